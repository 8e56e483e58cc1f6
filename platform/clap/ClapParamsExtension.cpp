/*
 * Gives the host the params extension as a static table of plain functions. Each function finds
 * the instance's ClapParameters behind the clap_plugin and forwards to it. When the instance or an
 * out pointer is null, it returns false or zero, or does nothing. Flush goes through the instance,
 * because whether listeners hear of host values at once depends on whether it is active.
 */
#include "ClapExtensions.h"
#include "ClapPluginInstance.h"

namespace solvane::clap
{
namespace
{
    ClapParameters* parametersOf (const clap_plugin* plugin)
    {
        auto* instance = ClapPluginInstance::from (plugin);
        return instance != nullptr ? &instance->getParameters() : nullptr;
    }

    uint32_t count (const clap_plugin* plugin)
    {
        auto* p = parametersOf (plugin);
        return p != nullptr ? p->count() : 0;
    }

    bool getInfo (const clap_plugin* plugin, uint32_t index, clap_param_info* info)
    {
        auto* p = parametersOf (plugin);
        // && short-circuits, so getInfo is never called with a null info.
        return p != nullptr && info != nullptr && p->getInfo (index, *info);
    }

    bool getValue (const clap_plugin* plugin, clap_id id, double* value)
    {
        auto* p = parametersOf (plugin);
        return p != nullptr && value != nullptr && p->getValue (id, *value);
    }

    bool valueToText (const clap_plugin* plugin, clap_id id, double value, char* text, uint32_t capacity)
    {
        auto* p = parametersOf (plugin);
        // The null check on text is left to valueToText, which also rejects a zero capacity.
        return p != nullptr && p->valueToText (id, value, text, capacity);
    }

    bool textToValue (const clap_plugin* plugin, clap_id id, const char* text, double* value)
    {
        auto* p = parametersOf (plugin);
        return p != nullptr && value != nullptr && p->textToValue (id, text, *value);
    }

    void flush (const clap_plugin* plugin, const clap_input_events* in, const clap_output_events* out)
    {
        if (auto* instance = ClapPluginInstance::from (plugin))
            instance->flushParameters (in, out);
    }
}

const clap_plugin_params& paramsExtension()
{
    // The initialiser order follows clap_plugin_params: count, get_info, get_value, value_to_text,
    // text_to_value, flush.
    static const clap_plugin_params extension { count, getInfo, getValue, valueToText, textToValue, flush };
    return extension;
}
}
