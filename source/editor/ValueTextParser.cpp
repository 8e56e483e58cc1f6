#include "ValueTextParser.h"

namespace ValueTextParser
{
namespace
{
    // The length of the number the text starts with: an optional sign, digits
    // with an optional decimal part, or a decimal part alone; 0 when there is none.
    int leadingNumberLength (const juce::String& text)
    {
        auto p = text.getCharPointer();
        int length = 0;

        if (*p == '+' || *p == '-')
        {
            ++p;
            ++length;
        }

        int digits = 0;

        while (juce::CharacterFunctions::isDigit (*p))
        {
            ++p;
            ++length;
            ++digits;
        }

        if (*p == '.')
        {
            ++p;
            ++length;

            while (juce::CharacterFunctions::isDigit (*p))
            {
                ++p;
                ++length;
                ++digits;
            }
        }

        return digits > 0 ? length : 0;
    }

    // The unit word right after a text's leading number: "dB" of "+6.0 dB",
    // "%" of "23.0%", "W" of "80W/20D"; empty when none follows.
    juce::String unitAfterNumber (const juce::String& text)
    {
        const auto rest = text.substring (leadingNumberLength (text)).trimStart();
        int length = 0;

        while (length < rest.length() && (juce::CharacterFunctions::isLetter (rest[length]) || rest[length] == '%'))
            ++length;

        return rest.substring (0, length);
    }

    bool sameWords (const juce::String& a, const juce::String& b)
    {
        return a.trim().equalsIgnoreCase (b.trim());
    }

    std::optional<float> parseNumber (const juce::RangedAudioParameter& parameter, const juce::String& text)
    {
        const auto typedUnit = unitAfterNumber (text);
        const auto rest = text.substring (leadingNumberLength (text)).trim();

        // Something other than a unit after the number ("12 apples", "3x")
        // is no value; the unit may be shortened ("3 pole") or left out.
        if (rest.isNotEmpty())
        {
            const auto shownUnit = unitAfterNumber (parameter.getCurrentValueAsText());

            // The wet part of "80W/20D" is a percentage too.
            const auto wetPercent = shownUnit == "W" && typedUnit == "%";

            if (! wetPercent
                && (typedUnit.isEmpty() || shownUnit.isEmpty()
                    || ! (shownUnit.startsWithIgnoreCase (typedUnit) || typedUnit.startsWithIgnoreCase (shownUnit))))
                return std::nullopt;
        }

        return juce::jlimit (0.0f, 1.0f, parameter.getValueForText (text));
    }
}

std::optional<float> parse (const juce::RangedAudioParameter& parameter, const juce::String& typed)
{
    const auto text = typed.trim();

    if (text.isEmpty())
        return std::nullopt;

    if (dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr)
    {
        const auto word = text.toLowerCase();

        if (word == "on" || word == "true" || word == "yes" || word == "1")
            return 1.0f;

        if (word == "off" || word == "false" || word == "no" || word == "0")
            return 0.0f;

        return std::nullopt;
    }

    if (leadingNumberLength (text) > 0 && dynamic_cast<const juce::AudioParameterChoice*> (&parameter) == nullptr)
        if (auto value = parseNumber (parameter, text))
            return value;

    // A word the parameter shows, such as a shape or a tempo division: it
    // counts when the value it reads as shows that same word again.
    const auto value = juce::jlimit (0.0f, 1.0f, parameter.getValueForText (text));

    if (sameWords (parameter.getText (value, 0), text))
        return value;

    return std::nullopt;
}
}
