#pragma once

#include "ModalFlags.h"

#include <array>

// The item ids of the options menu and the editor sizes behind its size items.
namespace orbm::Legacy::OptionsMenuItems
{
    inline constexpr int smallSize = 1;
    inline constexpr int mediumSize = 2;
    inline constexpr int largeSize = 3;
    inline constexpr int saveSizeAsDefault = 4;
    inline constexpr int about = 5;
    inline constexpr int loadPreset = 6;
    inline constexpr int savePreset = 7;
    inline constexpr int defaultPreset = 9;
    inline constexpr int firstUserPreset = 1000000;

    struct Size
    {
        int menuId;
        const char* name;
        float factor;
        int width, height;   // fixed numbers, not computed from the factor
    };

    inline constexpr std::array<Size, 3> sizes {{
        { smallSize,  "Small",  0.5f,   596, 216 },
        { mediumSize, "Medium", 0.666f, 793, 288 },
        { largeSize,  "Large",  1.0f,  1192, 433 },
    }};

    // The About panel's size: the editor's, at most 420 x 270, less 20 each way.
    inline constexpr int aboutMaxWidth = 420, aboutMaxHeight = 270, aboutMargin = 20;

    inline constexpr int aboutModalFlags = ModalFlags::closeOnClickOutside | ModalFlags::contentFillsPanel;
}
