/*
 * Turns a key press into a control's next value by moving along the range's normalised position
 * and snapping the result back to a legal value. travelOf picks the signed distance in 0 to 1, and
 * valueAfter applies it.
 */
#include "KeyboardStep.h"

namespace KeyboardStep
{
namespace
{
    // The travel, in 0 to 1, a key moves; 0 for keys that do not step.
    double travelOf (const juce::KeyPress& key)
    {
        const auto mods = key.getModifiers();
        // Shift alone makes the arrows fine; any other modifier, with or without Shift, turns
        // stepping off.
        const auto shiftOnly = mods.isShiftDown() && ! (mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown());
        const auto plain = ! mods.isAnyModifierKeyDown();

        if (! plain && ! shiftOnly)
            return 0.0;

        const auto arrow = shiftOnly ? fineArrowStep : arrowStep;
        const auto code = key.getKeyCode();

        if (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)     return arrow;
        if (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey)    return -arrow;

        // Page keys step only with no modifier, so Shift with Page Up or Page Down does nothing.
        if (plain && code == juce::KeyPress::pageUpKey)     return pageStep;
        if (plain && code == juce::KeyPress::pageDownKey)   return -pageStep;

        return 0.0;
    }
}

std::optional<float> valueAfter (const juce::KeyPress& key, const juce::NormalisableRange<float>& range, float value)
{
    // Home and End are checked before the empty-range test, so even a range whose end is not above
    // its start returns that start or end.
    if (! key.getModifiers().isAnyModifierKeyDown())
    {
        if (key.getKeyCode() == juce::KeyPress::homeKey)
            return range.start;

        if (key.getKeyCode() == juce::KeyPress::endKey)
            return range.end;
    }

    const auto travel = travelOf (key);

    if (travel == 0.0 || range.end <= range.start)
        return std::nullopt;

    // The value is clamped first, so a value outside the range steps from the nearest end.
    const auto position = (double) range.convertTo0to1 (juce::jlimit (range.start, range.end, value));
    const auto moved = (float) juce::jlimit (0.0, 1.0, position + travel);
    // Example: with start 0, end 10, interval 1 and value 5, an arrow lands on 5.1, which snaps
    // back to 5, so the step below raises it to 6.
    auto next = range.snapToLegalValue (range.convertFrom0to1 (moved));

    // A coarse range would snap a small step back to where it was.
    if (range.interval > 0.0f && next == range.snapToLegalValue (value))
        next = juce::jlimit (range.start, range.end, range.snapToLegalValue (value) + (travel > 0.0 ? range.interval : -range.interval));

    return next;
}
}
