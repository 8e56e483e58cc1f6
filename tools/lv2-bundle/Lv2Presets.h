#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The nine built-in presets as LV2 presets: "Default" and the grouped ones, in
// the options menu's order, each carrying the state that the processor's
// setStateInformation turns into exactly what choosing the preset in the menu
// gives: the preset's parameter values, with the editor size left as it is.
namespace Lv2Presets
{
    struct Preset
    {
        juce::String name;
        juce::String uri;
        juce::String stateString;   // the framework's base64 of the host state blob
    };

    std::vector<Preset> builtIn (const juce::String& pluginUri);

    // The blob that setStateInformation takes for a preset document: the
    // document with a gui_size that the state load reads as "keep the current
    // size", because the menu never changes the editor size.
    juce::MemoryBlock stateBlobFor (const juce::String& presetDocument);

    // presets.ttl: one pset:Preset per preset, with its label and state.
    juce::String presetsTtl (const juce::String& pluginUri, const std::vector<Preset>& presets);

    // The manifest's entries announcing the presets and pointing at presets.ttl.
    juce::String manifestEntries (const juce::String& pluginUri, const std::vector<Preset>& presets);
}
