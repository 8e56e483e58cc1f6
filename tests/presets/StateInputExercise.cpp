/*
 * Implements the two checks declared in the header, sharing one processor across every step so
 * each load starts from the state the previous one left. exerciseStateInput hands the same bytes
 * to three loading paths in turn: a raw host blob, preset text and the text inside a wrapped blob.
 * After each path checkParameters confirms every parameter and the GUI size are legal; a save and
 * restore must then reproduce the normalised values exactly. exerciseValueText parses the bytes as
 * typed text for each parameter, applies the result and checks that the displayed text is stable.
 * Each step returns the first failure as text, or empty text.
 */
#include "StateInputExercise.h"

#include "ParameterTexts.h"
#include "HostState.h"

#include <algorithm>
#include <climits>
#include <string>
#include <cmath>

namespace
{
// Returns the first problem found, prefixed with step so the message names the loading path. Empty
// text means each parameter's normalised value is finite and in 0..1, its plain value is finite,
// lies inside its range and equals its own snapped value, so a value between two legal steps is
// reported. The GUI size must also be finite and between HostState::minGuiSize and maxGuiSize.
juce::String checkParameters (SolvanePhaserAudioProcessor& processor, const char* step)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        const auto normalised = ranged->getValue();
        const auto value = ranged->convertFrom0to1 (normalised);
        const auto& range = ranged->getNormalisableRange();

        if (! std::isfinite (normalised) || normalised < 0.0f || normalised > 1.0f
            || ! std::isfinite (value) || value < range.start || value > range.end
            || range.snapToLegalValue (value) != value)
        {
            return juce::String (step) + ": " + ranged->getParameterID() + " holds " + juce::String (value)
                 + " (normalised " + juce::String (normalised) + ")";
        }
    }

    if (! std::isfinite (processor.getGuiSize()) || processor.getGuiSize() < (float) HostState::minGuiSize || processor.getGuiSize() > (float) HostState::maxGuiSize)
        return juce::String (step) + ": guiSize is " + juce::String (processor.getGuiSize());

    return {};
}

// Collects values in getParameters order, so two snapshots from one processor can be compared
// index by index.
std::vector<float> normalisedValues (SolvanePhaserAudioProcessor& processor)
{
    std::vector<float> values;

    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());

    return values;
}

// Lays out a blob the same way as StateTestSupport::wrapAsBlob, but takes the length field from
// size and writes the bytes exactly as given, including any zero bytes inside them.
juce::MemoryBlock wrap (const void* data, size_t size)
{
    juce::MemoryBlock blob;
    // false makes the stream write from the start of blob instead of appending to its contents.
    juce::MemoryOutputStream out (blob, false);
    out.write ("VC2!", 4);
    out.writeInt ((int) size);
    out.write (data, size);
    out.writeByte (0);
    out.flush();
    return blob;
}
}

juce::String exerciseStateInput (SolvanePhaserAudioProcessor& processor, const void* data, size_t size)
{
    // setStateInformation and String::fromUTF8 take an int size, so sizes past INT_MAX are capped
    // rather than wrapping to a negative number.
    const auto clampedSize = (int) std::min (size, (size_t) INT_MAX);

    processor.setStateInformation (data, clampedSize);

    if (auto failure = checkParameters (processor, "host blob"); failure.isNotEmpty())
        return failure;

    const auto sizeBefore = processor.getGuiSize();
    processor.loadPresetXml (juce::String::fromUTF8 (static_cast<const char*> (data), clampedSize));

    if (auto failure = checkParameters (processor, "preset text"); failure.isNotEmpty())
        return failure;

    if (processor.getGuiSize() != sizeBefore)
        return "preset text changed guiSize";

    // Tries the arbitrary bytes a third time, as the text of a blob that has a valid magic and a
    // length field.
    const auto wrapped = wrap (data, size);
    processor.setStateInformation (wrapped.getData(), (int) std::min (wrapped.getSize(), (size_t) INT_MAX));

    if (auto failure = checkParameters (processor, "wrapped text"); failure.isNotEmpty())
        return failure;

    // The snapshot is taken after the wrapped load; that state's save and restore must be
    // lossless.
    const auto values = normalisedValues (processor);
    const auto guiSize = processor.getGuiSize();

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    // Restoring into the same processor means any value that is written imprecisely or read back
    // differently shows up as a changed normalised value.
    processor.setStateInformation (saved.getData(), (int) saved.getSize());

    const auto restored = normalisedValues (processor);

    // The comparison is exact. NaN cannot cause a false mismatch, because checkParameters has
    // already required finite values.
    for (size_t i = 0; i < values.size(); ++i)
        if (restored[i] != values[i])
            return "saving and restoring changed "
                 + dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[(int) i])->getParameterID()
                 + " from " + juce::String (values[i]) + " to " + juce::String (restored[i])
                 + " (normalised) in " + juce::String::fromUTF8 (static_cast<const char*> (saved.getData()) + 8);

    if (processor.getGuiSize() != guiSize)
        return "saving and restoring changed guiSize from " + juce::String (guiSize) + " to " + juce::String (processor.getGuiSize());

    return {};
}

// Parameters are handled one after another, so later ones are checked while earlier ones already
// hold values set from the same text. Each pass parses, applies, rechecks all parameters, and then
// reads the shown text back.
juce::String exerciseValueText (SolvanePhaserAudioProcessor& processor, const void* data, size_t size)
{
    // Typed text is short; a longer input is cut so the run spends its time
    // on many texts rather than on long ones. It arrives as a host hands it over.
    const std::string bytes (static_cast<const char*> (data), std::min (size, (size_t) 256));
    // c_str() hands fromHostText a zero-terminated pointer, as a host would, even though bytes may
    // hold zeros inside it.
    const auto text = ParameterTexts::fromHostText (bytes.c_str());

    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        const auto id = ranged->getParameterID();
        const auto typed = ranged->getValueForText (text);

        // The parse result is checked before it is applied, so a bad value is reported against the
        // text that produced it.
        if (! std::isfinite (typed) || typed < 0.0f || typed > 1.0f)
            return "typed text: " + id + " read \"" + text + "\" as " + juce::String (typed) + " (normalised)";

        ranged->setValueNotifyingHost (typed);

        if (auto failure = checkParameters (processor, "typed text"); failure.isNotEmpty())
            return failure + " after \"" + text + "\"";

        // The check is shown text to value to shown text, not equality with the typed value.
        // "1.00" and "1" may both read as one value, but the text shown for that value must be
        // stable.
        const auto shown = ranged->getCurrentValueAsText();
        const auto readBack = ranged->getValueForText (shown);
        const auto shownAgain = ranged->getText (readBack, 0);

        if (shownAgain != shown)
            return "typed text: " + id + " shows \"" + shown + "\" after \"" + text + "\", which reads back as \""
                 + shownAgain + "\"";
    }

    return {};
}
