#include "ParameterTexts.h"

#include "TempoDivision.h"
#include "Utf8Repair.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace ParameterTexts
{
namespace
{
    // The framework's fixed-decimal text, without the minus sign of a value that
    // rounds to zero ("-0.0" would read back as 0 and then show "0.0").
    juce::String fixed (double value, int decimals)
    {
        auto text = juce::String (value, decimals);

        if (text.startsWithChar ('-') && text.substring (1).containsOnly ("0."))
            return text.substring (1);

        return text;
    }

    juce::String whole (double value)
    {
        return juce::String ((int) value);
    }

    // The number at the start of typed text, 0 when there is none. The
    // framework reads "nan" as a number; as a value it is none, and passed on
    // it would become a parameter value that is not a number.
    double leadingNumber (const juce::String& text)
    {
        const auto number = text.trim().getDoubleValue();
        return std::isnan (number) ? 0.0 : number;
    }

}

juce::String hertzWhole (float value)          { return whole (value) + " Hz"; }
juce::String poles (int value)                 { return juce::String (value) + " poles"; }
juce::String offsetPercent (float value)       { return fixed ((double) value - 1.0, 1) + "%"; }
juce::String onOff (bool value)                { return value ? "On" : "Off"; }
juce::String percentWhole (float value)        { return whole (value) + "%"; }
juce::String centredPhase (float value)        { return fixed ((double) value - 2.0, 2); }

juce::String lfoSpeed (float value, bool synced)
{
    if (synced)
        return TempoDivision::fromSpeed (value).getText();

    return fixed (value, 2) + " Hz";
}

juce::String signedPercentWhole (float value)
{
    return (value > 0.0f ? "+" : "") + whole (value) + "%";
}

juce::String wetDry (float value)
{
    const double wet = (double) value - 1.0;
    return whole (wet) + "W/" + juce::String ((int) std::ceil (100.0 - wet)) + "D";
}

juce::String signedDecibels (float value)
{
    return (value > 0.0f ? "+" : "") + fixed (value, 1) + " dB";
}

juce::String fromHostText (const char* utf8)
{
    // With a length the framework copies the bytes as they are; without one it
    // measures them character by character and writes past the end of its copy
    // when they are not UTF-8.
    const auto size = utf8 != nullptr ? std::strlen (utf8) : 0;
    return Utf8Repair::withBrokenUtf8Replaced (juce::String::fromUTF8 (utf8, (int) std::min (size, (size_t) INT_MAX)));
}

float hertzWholeValue (const juce::String& text)
{
    return (float) leadingNumber (text);
}

int polesValue (const juce::String& text)
{
    return text.trim().getIntValue();
}

float offsetPercentValue (const juce::String& text)
{
    return (float) (leadingNumber (text) + 1.0);
}

float lfoSpeedValue (const juce::String& text, bool synced)
{
    if (synced)
        if (auto division = TempoDivision::fromText (text))
            return division->centreSpeed();

    return (float) leadingNumber (text);
}

float signedPercentWholeValue (const juce::String& text)
{
    // "+0%" is what a value just above zero shows; it must not read back as 0,
    // which shows "0%".
    const auto number = leadingNumber (text);

    if (number == 0.0 && text.trim().startsWithChar ('+'))
        return 0.5f;

    return (float) number;
}

float percentWholeValue (const juce::String& text)
{
    return (float) leadingNumber (text);
}

float centredPhaseValue (const juce::String& text)
{
    return (float) (leadingNumber (text) + 2.0);
}

float wetDryValue (const juce::String& text)
{
    // "33W/67D": the wet part alone decides the value.
    return (float) (leadingNumber (text) + 1.0);
}

float signedDecibelsValue (const juce::String& text)
{
    return (float) leadingNumber (text);
}
}
