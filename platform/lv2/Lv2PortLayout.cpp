/*
 * Builds one control port description per ranged parameter of the processor and converts values
 * between a parameter's own units and the units its panel shows. A fixed table gives each known
 * parameter id its offset, unit and logarithmic flag. controlPortsOf combines that table with the
 * parameter's range, default and type to produce the limits and scale points. The conversion
 * methods are what the instance uses to read parameters into ports and to set them from ports.
 */
#include "Lv2PortLayout.h"

#include "ParameterIds.h"

#include <cmath>
#include <cstring>

namespace solvane::lv2
{
namespace
{
    struct PanelUnits
    {
        const char* id;
        double offset;
        const char* unit;
        bool logarithmic;
    };

    // How the panel shows each parameter: what it subtracts, and the unit.
    constexpr PanelUnits panelUnits[] = {
        { ParameterIds::minFreq,     0.0, "hz", true },
        { ParameterIds::maxFreq,     0.0, "hz", true },
        { ParameterIds::poles,       0.0, nullptr, false },
        { ParameterIds::feedback,    1.0, "pc", false },
        { ParameterIds::stereoWidth, 1.0, "pc", false },
        { ParameterIds::lfoSync,     0.0, nullptr, false },
        { ParameterIds::lfoSpeed,    0.0, "hz", false },
        { ParameterIds::lfoAmount,   0.0, "pc", false },
        { ParameterIds::lfoShape,    0.0, nullptr, false },
        { ParameterIds::depth,       0.0, "pc", false },
        { ParameterIds::manual,      0.0, nullptr, false },
        { ParameterIds::phase,       2.0, nullptr, false },
        { ParameterIds::mixAmount,   1.0, "pc", false },
        { ParameterIds::gain,        0.0, "db", false },
    };

    // Linear search by parameter id. An unlisted id gives nullptr, and its port then gets offset
    // 0, no unit and no logarithmic flag.
    const PanelUnits* panelUnitsOf (const juce::String& id)
    {
        for (const auto& u : panelUnits)
            if (id == u.id)
                return &u;

        return nullptr;
    }

    // A range may give back -0 for 0, which hosts would show as "-0".
    float withoutNegativeZero (float v) noexcept
    {
        // -0.0f compares equal to 0.0f, so both come back as positive zero.
        return v == 0.0f ? 0.0f : v;
    }
}

float Lv2ControlPort::toPort (float parameterValue) const noexcept
{
    // Example: feedback 24 with offset 1 gives a port value of 23.
    return withoutNegativeZero ((float) ((double) parameterValue - offset));
}

float Lv2ControlPort::toParameter (float portValue) const noexcept
{
    const auto& range = parameter->getNormalisableRange();
    // A non-finite port value falls back to the bottom of the range. Any other value gets the
    // offset added back and is clamped, so a port outside the declared range still yields a valid
    // parameter value.
    const auto value = std::isfinite (portValue) ? (double) portValue + offset : (double) range.start;
    return juce::jlimit (range.start, range.end, (float) value);
}

float Lv2ControlPort::currentPortValue() const noexcept
{
    // getValue is normalised to 0..1, so it is converted to the parameter's units before the
    // offset is taken off.
    return toPort (parameter->convertFrom0to1 (parameter->getValue()));
}

void Lv2ControlPort::applyPortValue (float portValue) const noexcept
{
    parameter->setValue (parameter->convertTo0to1 (toParameter (portValue)));
}

std::vector<Lv2ControlPort> controlPortsOf (juce::AudioProcessor& processor)
{
    std::vector<Lv2ControlPort> ports;

    // Parameters that are not ranged get no port. index counts only the ports made, so indices
    // stay contiguous from firstControl.
    for (auto* p : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);

        if (ranged == nullptr)
            continue;

        const auto* units = panelUnitsOf (ranged->getParameterID());
        const auto& range = ranged->getNormalisableRange();

        Lv2ControlPort port;
        port.parameter = ranged;
        port.index = PortIndex::firstControl + (uint32_t) ports.size();
        port.symbol = ranged->getParameterID().toStdString();
        // Names are limited to 64 characters.
        port.name = ranged->getName (64).toStdString();
        port.offset = units != nullptr ? units->offset : 0.0;
        port.unit = units != nullptr ? units->unit : nullptr;
        port.logarithmic = units != nullptr && units->logarithmic;
        // Limits and default go through toPort, so they are in the same units the host sees on the
        // port.
        port.minimum = port.toPort (range.start);
        port.maximum = port.toPort (range.end);
        port.defaultValue = port.toPort (ranged->convertFrom0to1 (ranged->getDefaultValue()));

        // Each choice's text labels its index in the choice list.
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (ranged))
        {
            port.integer = port.enumeration = true;

            for (int i = 0; i < choice->choices.size(); ++i)
                port.scalePoints.emplace_back (choice->choices[i].toStdString(), (float) i);
        }
        else if (dynamic_cast<juce::AudioParameterBool*> (ranged) != nullptr)
        {
            port.toggled = true;
            port.scalePoints = { { "Off", 0.0f }, { "On", 1.0f } };
        }
        else if (dynamic_cast<juce::AudioParameterInt*> (ranged) != nullptr)
        {
            // Every count named as the panel names it ("14 poles").
            port.integer = port.enumeration = true;

            // Every integer from start to end gets a point (a range of 2 to 14 gives 13), each
            // labelled with the parameter's own text for that value.
            for (auto v = (int) range.start; v <= (int) range.end; ++v)
                port.scalePoints.emplace_back (ranged->getText (ranged->convertTo0to1 ((float) v), 64).toStdString(), (float) v);
        }

        ports.push_back (std::move (port));
    }

    return ports;
}
}
