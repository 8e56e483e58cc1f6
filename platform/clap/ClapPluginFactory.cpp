/*
 * Publishes the plug-in's descriptor and a factory with one entry. The host looks up descriptors
 * by index and gets an instance only for the descriptor's own id, from a host with CLAP major
 * version 1 or later.
 */
#include "ClapPluginFactory.h"

#include "ClapPluginInstance.h"

#include <cstring>

namespace solvane::clap
{
const clap_plugin_descriptor& pluginDescriptor()
{
    // Hosts file plug-ins by one of CLAP's main categories; none of the first
    // three is one, so "audio-effect" follows them.
    static const char* const features[] = { "fx", "glitch", "random", CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, nullptr };

    // Static, so its string pointers and the features array stay valid while the host holds the
    // descriptor.
    static const clap_plugin_descriptor descriptor {
        pluginClapVersion,
        "com.orbellinemachines.solvanePhaser",
        "solvanePhaser",
        "Orbelline Machines",
        "",
        "",
        "",
        SOLVANE_VERSION_STRING,
        "solvanePhaser",
        features,
    };

    return descriptor;
}

namespace
{
    uint32_t pluginCount (const clap_plugin_factory*)
    {
        return 1;
    }

    const clap_plugin_descriptor* descriptorAt (const clap_plugin_factory*, uint32_t index)
    {
        // Any index other than 0 gives null.
        return index == 0 ? &pluginDescriptor() : nullptr;
    }

    const clap_plugin* createPlugin (const clap_plugin_factory*, const clap_host* host, const char* pluginId)
    {
        if (host == nullptr || pluginId == nullptr || host->clap_version.major < 1)
            return nullptr;

        // The id must match exactly, case included.
        if (std::strcmp (pluginId, pluginDescriptor().id) != 0)
            return nullptr;

        // create returns null instead of throwing when construction fails.
        return ClapPluginInstance::create (*host);
    }
}

const clap_plugin_factory& pluginFactory()
{
    static const clap_plugin_factory factory { pluginCount, descriptorAt, createPlugin };
    return factory;
}
}
