#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <optional>

// What the host says about each parameter: whether it is mapped to a hardware
// controller (and in which colour), and the state of its automation. The
// editor shows both as small marks on the controls. Message thread only.
class ParameterIndications
{
public:
    enum class Automation
    {
        none,
        present,
        playing,
        recording,
        overriding
    };

    struct Indication
    {
        bool mapped = false;
        std::optional<juce::Colour> mappingColour;
        juce::String mappingLabel;
        Automation automation = Automation::none;
        std::optional<juce::Colour> automationColour;
    };

    void setMapping (const juce::String& parameterId, bool mapped, std::optional<juce::Colour> colour, const juce::String& label);
    void setAutomation (const juce::String& parameterId, Automation state, std::optional<juce::Colour> colour);

    // A parameter the host said nothing about has no mapping and no automation.
    Indication get (const juce::String& parameterId) const;

    struct Listener
    {
        virtual ~Listener() = default;
        virtual void indicationsChanged() = 0;
    };

    void addListener (Listener* listener)       { listeners.add (listener); }
    void removeListener (Listener* listener)    { listeners.remove (listener); }

private:
    void changed();

    std::map<juce::String, Indication> byParameter;
    juce::ListenerList<Listener> listeners;
};
