/*
 * Implements the host's parameter-indication callbacks. Each one resolves the plug-in instance and
 * the CLAP parameter id to the processor's indications store and the parameter's string id, then
 * hands over the mapping or automation state with the host's optional colour. A call is dropped
 * silently when it comes on the audio thread, when the instance has no phaser processor, or when
 * the id is unknown.
 */
#include "ClapExtensions.h"
#include "ClapPluginInstance.h"
#include "SolvanePhaserAudioProcessor.h"

namespace solvane::clap
{
// The host tells which parameters it has mapped to a controller and how their
// automation stands; the editor shows it on the controls.
namespace
{
    std::optional<juce::Colour> colourOf (const clap_color* c)
    {
        // A null colour becomes an empty optional, not a default colour.
        if (c == nullptr)
            return std::nullopt;

        return juce::Colour (c->red, c->green, c->blue, c->alpha);
    }

    // The indications and parameter id a call is about, on the main thread only.
    ParameterIndications* indicationsFor (const clap_plugin* plugin, clap_id id, juce::String& parameterId)
    {
        auto* instance = ClapPluginInstance::from (plugin);

        // The audio-thread check comes before any lookup, so these calls never reach the
        // indications from the audio thread.
        if (instance == nullptr || instance->getPhaser() == nullptr || instance->getHost().isAudioThread())
            return nullptr;

        auto* parameter = instance->getParameters().parameterFor (id);

        if (parameter == nullptr)
            return nullptr;

        // The out string is written only on the path that returns a pointer; on a null return the
        // caller's string is left as it was.
        parameterId = parameter->getParameterID();
        return &instance->getPhaser()->getIndications();
    }

    // The host's description, the last argument, is ignored; a null label is passed on as an empty
    // string.
    void setMapping (const clap_plugin* plugin, clap_id id, bool hasMapping, const clap_color* colour, const char* label,
                     const char*)
    {
        juce::String parameterId;

        if (auto* indications = indicationsFor (plugin, id, parameterId))
            indications->setMapping (parameterId, hasMapping, colourOf (colour),
                                     juce::String::fromUTF8 (label != nullptr ? label : ""));
    }

    void setAutomation (const clap_plugin* plugin, clap_id id, uint32_t state, const clap_color* colour)
    {
        using A = ParameterIndications::Automation;
        juce::String parameterId;

        if (auto* indications = indicationsFor (plugin, id, parameterId))
        {
            // Any state other than these four maps to none, including the explicit "none" state
            // and any value this code does not know.
            const auto automation = state == CLAP_PARAM_INDICATION_AUTOMATION_PRESENT     ? A::present
                                  : state == CLAP_PARAM_INDICATION_AUTOMATION_PLAYING     ? A::playing
                                  : state == CLAP_PARAM_INDICATION_AUTOMATION_RECORDING   ? A::recording
                                  : state == CLAP_PARAM_INDICATION_AUTOMATION_OVERRIDING  ? A::overriding
                                                                                          : A::none;
            indications->setAutomation (parameterId, automation, colourOf (colour));
        }
    }
}

const clap_plugin_param_indication& paramIndicationExtension()
{
    // A function-local static is built once, so the returned reference stays valid for the life of
    // the program.
    static const clap_plugin_param_indication extension { setMapping, setAutomation };
    return extension;
}
}
