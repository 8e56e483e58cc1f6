/*
 * Names every embedded picture. Each enumerator is an index into the picture table in
 * PictureCache.cpp, so adding, removing or reordering one needs the same change to that table.
 */
#pragma once

namespace orbm::UIKit
{
    // Every picture embedded in the plug-in.
    enum class PictureId
    {
        panel,
        about,
        smallKnobDark, smallKnobLight, smallKnobIndicator,
        bigKnobDark, bigKnobLight, bigKnobIndicator,
        metalKnobBody, metalKnobFace, metalKnobIndicator,
        tickLit, tickUnlit,
        switchDarkLeft, switchDarkHMiddle, switchDarkRight, switchDarkTop, switchDarkVMiddle, switchDarkBottom,
        switchLightLeft, switchLightHMiddle, switchLightRight, switchLightTop, switchLightVMiddle, switchLightBottom,
        switchThumb,
        pushButtonUp, pushButtonDown,
        iconButtonOff, iconButtonOffPressed, iconButtonOn, iconButtonOnPressed,
        sliderLeft, sliderGroove, sliderRight, sliderThumb,
        // count is the number of pictures. It sizes the table and bounds the ids that get() and
        // hasDoubledCopy() accept.
        count
    };
}
