#pragma once

#include "uikit/Pictures.h"

#include <BinaryData.h>

namespace orbm::UIKit::SwitchPictures
{
    // The track pictures are 95 px across; caps 39 px long, the middle 76 px.
    constexpr float across = 95.0f;
    constexpr float capLength = 39.0f;
    constexpr float middleLength = 76.0f;
    constexpr float thumbInset = 7.0f;

    struct Track
    {
        juce::Image firstCap, middle, secondCap;
    };

    inline Track darkHorizontal()
    {
        return { loadPicture (BinaryData::switch_dark_left_png, BinaryData::switch_dark_left_pngSize),
                 loadPicture (BinaryData::switch_dark_hmiddle_png, BinaryData::switch_dark_hmiddle_pngSize),
                 loadPicture (BinaryData::switch_dark_right_png, BinaryData::switch_dark_right_pngSize) };
    }

    inline Track lightHorizontal()
    {
        return { loadPicture (BinaryData::switch_light_left_png, BinaryData::switch_light_left_pngSize),
                 loadPicture (BinaryData::switch_light_hmiddle_png, BinaryData::switch_light_hmiddle_pngSize),
                 loadPicture (BinaryData::switch_light_right_png, BinaryData::switch_light_right_pngSize) };
    }

    inline Track darkVertical()
    {
        return { loadPicture (BinaryData::switch_dark_top_png, BinaryData::switch_dark_top_pngSize),
                 loadPicture (BinaryData::switch_dark_vmiddle_png, BinaryData::switch_dark_vmiddle_pngSize),
                 loadPicture (BinaryData::switch_dark_bottom_png, BinaryData::switch_dark_bottom_pngSize) };
    }

    inline Track lightVertical()
    {
        return { loadPicture (BinaryData::switch_light_top_png, BinaryData::switch_light_top_pngSize),
                 loadPicture (BinaryData::switch_light_vmiddle_png, BinaryData::switch_light_vmiddle_pngSize),
                 loadPicture (BinaryData::switch_light_bottom_png, BinaryData::switch_light_bottom_pngSize) };
    }

    inline juce::Image thumb()
    {
        return loadPicture (BinaryData::switch_thumb_png, BinaryData::switch_thumb_pngSize);
    }
}
