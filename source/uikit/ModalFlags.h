#pragma once

namespace orbm
{
    // The bits of the `flags` handed to the modal overlay.
    namespace ModalFlags
    {
        constexpr int okButton = 1;
        constexpr int cancelButton = 2;
        constexpr int closeOnClickOutside = 4;
        constexpr int title = 8;
        constexpr int text = 16;
        constexpr int okDisabled = 32;
        constexpr int contentFillsPanel = 64;
        constexpr int noPicture = 128;
    }
}
