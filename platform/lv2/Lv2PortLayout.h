#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace solvane::lv2
{
// The plug-in's ports: one input control port per parameter, in the host order
// of the parameters, then the stereo audio ports and the host's transport.
namespace PortIndex
{
    inline constexpr uint32_t firstControl = 0;
    inline constexpr uint32_t controlCount = 14;
    inline constexpr uint32_t audioIn1     = firstControl + controlCount;
    inline constexpr uint32_t audioIn2     = audioIn1 + 1;
    inline constexpr uint32_t audioOut1    = audioIn1 + 2;
    inline constexpr uint32_t audioOut2    = audioIn1 + 3;
    inline constexpr uint32_t transport    = audioIn1 + 4;
    inline constexpr uint32_t count        = transport + 1;
}

// One control port: a parameter in the units its panel shows. Some
// parameters keep their values one or two above what the panel shows
// (feedback 24 is "23.0%", phase 2 is "0.00"); the port shows the panel's
// number and the plug-in adds the offset back.
struct Lv2ControlPort
{
    juce::RangedAudioParameter* parameter = nullptr;
    uint32_t index = 0;
    std::string symbol;             // the parameter id
    std::string name;               // the parameter's name
    double offset = 0.0;            // parameter value = port value + offset
    float minimum = 0.0f, maximum = 1.0f, defaultValue = 0.0f;
    bool integer = false, enumeration = false, toggled = false, logarithmic = false;
    const char* unit = nullptr;     // an LV2 units: name, or none
    std::vector<std::pair<std::string, float>> scalePoints;

    // The port value for a value in the parameter's own units.
    float toPort (float parameterValue) const noexcept;

    // The parameter's own value for a port value, clamped into its range.
    float toParameter (float portValue) const noexcept;

    // The port value of the parameter's current value.
    float currentPortValue() const noexcept;

    // Sets the parameter from a port value, as a host's change sets it: the
    // parameter's listeners are not told (see Lv2PluginInstance).
    void applyPortValue (float portValue) const noexcept;
};

// The control ports of a processor, in the host order of its parameters.
std::vector<Lv2ControlPort> controlPortsOf (juce::AudioProcessor& processor);
}
