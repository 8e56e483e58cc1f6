#include "ValueTextParser.h"

#include <cmath>

namespace ValueTextParser
{
namespace
{
    // A number as people type it: an optional sign (the typographic minus
    // too), digits with a decimal point or comma, and an exponent ("1e3").
    struct TypedNumber
    {
        double value = 0.0;
        bool plusSign = false;
        int length = 0;     // characters of the text it takes; 0 when there is none
    };

    bool isMinus (juce::juce_wchar c)
    {
        return c == '-' || c == 0x2212 || c == 0x2013;
    }

    TypedNumber leadingNumber (const juce::String& text)
    {
        TypedNumber number;
        juce::String plain;
        int at = 0;
        const auto length = text.length();

        if (at < length && (text[at] == '+' || isMinus (text[at])))
        {
            number.plusSign = text[at] == '+';
            plain << (number.plusSign ? "+" : "-");
            ++at;
        }

        int digits = 0;

        const auto readDigits = [&]
        {
            while (at < length && juce::CharacterFunctions::isDigit (text[at]))
            {
                plain << juce::String::charToString (text[at++]);
                ++digits;
            }
        };

        readDigits();

        if (at < length && (text[at] == '.' || text[at] == ','))
        {
            plain << ".";
            ++at;
            readDigits();
        }

        if (digits == 0)
            return {};

        // An exponent counts only with digits after it: "3e" is 3 and a stray "e".
        if (at < length && (text[at] == 'e' || text[at] == 'E'))
        {
            auto end = at + 1;

            if (end < length && (text[end] == '+' || isMinus (text[end])))
                ++end;

            if (end < length && juce::CharacterFunctions::isDigit (text[end]))
            {
                plain << "e" << (isMinus (text[at + 1]) ? "-" : "");
                at = end;

                while (at < length && juce::CharacterFunctions::isDigit (text[at]))
                    plain << juce::String::charToString (text[at++]);
            }
        }

        number.value = std::strtod (plain.toRawUTF8(), nullptr);
        number.length = at;
        return number;
    }

    // The unit word at the start of a text: "dB" of "dB", "%" of "%", "W" of "W/20D".
    juce::String leadingUnit (const juce::String& text)
    {
        int length = 0;

        while (length < text.length() && (juce::CharacterFunctions::isLetter (text[length]) || text[length] == '%'))
            ++length;

        return text.substring (0, length);
    }

    // The unit word right after a shown text's leading number: "dB" of "+6.0 dB".
    juce::String unitAfterNumber (const juce::String& text)
    {
        return leadingUnit (text.substring (leadingNumber (text).length).trimStart());
    }

    bool sameWords (const juce::String& a, const juce::String& b)
    {
        return a.trim().equalsIgnoreCase (b.trim());
    }

    bool isWholeNumberParameter (const juce::RangedAudioParameter& parameter)
    {
        return dynamic_cast<const juce::AudioParameterInt*> (&parameter) != nullptr;
    }

    std::optional<float> parseNumber (const juce::RangedAudioParameter& parameter, const juce::String& text)
    {
        const auto number = leadingNumber (text);

        if (! std::isfinite (number.value))
            return std::nullopt;

        auto value = number.value;
        const auto rest = text.substring (number.length).trim();
        auto typedUnit = leadingUnit (rest);
        const auto shownUnit = unitAfterNumber (parameter.getCurrentValueAsText());

        // Frequencies in kilohertz, as the panel's scales print them: "12k", "1.5 kHz".
        if (shownUnit.equalsIgnoreCase ("Hz") && (typedUnit.equalsIgnoreCase ("k") || typedUnit.equalsIgnoreCase ("kHz")))
        {
            value *= 1000.0;
            typedUnit = "Hz";
        }

        // Something other than a unit after the number ("12 apples", "3x")
        // is no value; the unit may be shortened ("3 pole") or left out.
        if (rest.isNotEmpty())
        {
            // The wet part of "80W/20D" is a percentage too.
            const auto wetPercent = shownUnit == "W" && typedUnit == "%";

            if (! wetPercent
                && (typedUnit.isEmpty() || shownUnit.isEmpty()
                    || ! (shownUnit.startsWithIgnoreCase (typedUnit) || typedUnit.startsWithIgnoreCase (shownUnit))))
                return std::nullopt;
        }

        // The parameter reads the number at the start of its text; it is
        // given the number as it was meant, whole where the parameter counts.
        value = juce::jlimit (-1.0e9, 1.0e9, value);
        const auto plain = isWholeNumberParameter (parameter) ? juce::String ((int) std::lround (value))
                                                              : juce::String (value, 6);
        const auto sign = number.plusSign && ! plain.startsWithChar ('-') ? "+" : "";

        return juce::jlimit (0.0f, 1.0f, parameter.getValueForText (sign + plain));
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

    if (leadingNumber (text).length > 0 && dynamic_cast<const juce::AudioParameterChoice*> (&parameter) == nullptr)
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
