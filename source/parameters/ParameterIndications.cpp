/*
 * Keeps one Indication per parameter id in a map, and makes the entry when a setter first names
 * the id. Each setter overwrites only its own half of the entry, then tells every listener, and
 * listeners read the new state back with get.
 */
#include "ParameterIndications.h"

void ParameterIndications::setMapping (const juce::String& parameterId, bool mapped, std::optional<juce::Colour> colour,
                                       const juce::String& label)
{
    auto& indication = byParameter[parameterId];
    indication.mapped = mapped;
    // A colour or label passed with mapped false is dropped, so an unmapped control shows no stale
    // mapping mark.
    indication.mappingColour = mapped ? colour : std::nullopt;
    indication.mappingLabel = mapped ? label : juce::String();
    changed();
}

void ParameterIndications::setAutomation (const juce::String& parameterId, Automation state, std::optional<juce::Colour> colour)
{
    auto& indication = byParameter[parameterId];
    indication.automation = state;
    indication.automationColour = state != Automation::none ? colour : std::nullopt;
    changed();
}

ParameterIndications::Indication ParameterIndications::get (const juce::String& parameterId) const
{
    const auto found = byParameter.find (parameterId);
    // An unknown id gives a default Indication and adds no entry to the map.
    return found != byParameter.end() ? found->second : Indication {};
}

void ParameterIndications::changed()
{
    listeners.call ([] (Listener& l) { l.indicationsChanged(); });
}
