#pragma once

namespace orbm::UIKit
{
    // Which copy of the pictures a window draws from. Most pictures exist once;
    // those that would be drawn larger than their own size at twice the design
    // size (the panel, the About strip, the metal knob, the mix slider) also
    // exist at twice the resolution.
    enum class PictureSet
    {
        normal,
        doubled
    };

    // The effective scale is the editor's size factor times the scale the host
    // or the display applies to the window. Above 1 a design pixel covers more
    // than one screen pixel and the normal pictures would be stretched.
    constexpr PictureSet pictureSetFor (float effectiveScale) noexcept
    {
        return effectiveScale > 1.0f ? PictureSet::doubled : PictureSet::normal;
    }

    // Half as many picture pixels per design pixel in the doubled set.
    constexpr float pixelsPerDesignPixel (PictureSet set) noexcept
    {
        return set == PictureSet::doubled ? 2.0f : 1.0f;
    }
}
