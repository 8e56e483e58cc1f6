#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// What the arrow, page and Home/End keys do to a control's value. Steps are
// taken along the control's travel (so a skewed range steps evenly under the
// finger): an arrow moves 1 % of it, Shift with an arrow 0.1 %, Page Up/Down
// 10 %; a stepped range moves at least one step. Home and End go to the ends.
// Up and right raise the value, down and left lower it.
namespace KeyboardStep
{
    inline constexpr double arrowStep = 0.01;
    inline constexpr double fineArrowStep = 0.001;
    inline constexpr double pageStep = 0.1;

    // The value after the key, or nothing when the key is not one of these
    // (or carries modifiers other than Shift on an arrow).
    std::optional<float> valueAfter (const juce::KeyPress& key, const juce::NormalisableRange<float>& range, float value);
}
