/*
 * Answers the host's remote-controls requests from a fixed table of pages, mapping each parameter
 * name to its CLAP id with paramIdFor.
 */
#include "ClapExtensions.h"
#include "ClapParamId.h"
#include "ClapPluginInstance.h"

#include <cstring>

namespace solvane::clap
{
// Two pages of eight for a controller's knobs, in the order of the panel:
// the sweep and its sound, then the oscillator.
namespace
{
    struct Page
    {
        const char* name;
        const char* params[CLAP_REMOTE_CONTROLS_COUNT];
    };

    constexpr Page pages[] = {
        { "Sweep", { "min_freq", "max_freq", "poles", "feedback", "stereo_width", "depth", "mix_amount", "gain" } },
        { "LFO", { "lfo_speed", "lfo_amount", "lfo_shape", "lfo_sync", "manual", "phase", nullptr, nullptr } },
    };

    uint32_t count (const clap_plugin* plugin)
    {
        // An unknown plug-in pointer reports no pages.
        return ClapPluginInstance::from (plugin) != nullptr ? (uint32_t) std::size (pages) : 0;
    }

    bool get (const clap_plugin* plugin, uint32_t index, clap_remote_controls_page* page)
    {
        if (ClapPluginInstance::from (plugin) == nullptr || page == nullptr || index >= std::size (pages))
            return false;

        const auto& source = pages[index];
        // Zeroing first and copying at most CLAP_NAME_SIZE − 1 bytes leaves each name
        // null-terminated, even when a source is too long.
        std::memset (page, 0, sizeof (*page));
        std::strncpy (page->section_name, "solvanePhaser", CLAP_NAME_SIZE - 1);
        page->page_id = index;
        std::strncpy (page->page_name, source.name, CLAP_NAME_SIZE - 1);

        // Empty slots get CLAP_INVALID_ID, so the LFO page fills six knobs and leaves two
        // unassigned.
        for (uint32_t i = 0; i < CLAP_REMOTE_CONTROLS_COUNT; ++i)
            page->param_ids[i] = source.params[i] != nullptr ? paramIdFor (source.params[i]) : CLAP_INVALID_ID;

        page->is_for_preset = false;
        return true;
    }
}

const clap_plugin_remote_controls& remoteControlsExtension()
{
    static const clap_plugin_remote_controls extension { count, get };
    return extension;
}
}
