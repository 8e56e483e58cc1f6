#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The framework's LV2 helper writes manifest.ttl and dsp.ttl from the
// processor, with three faults that hosts and lv2_validate trip over:
//  - scale points of stepped parameters at normalised values (0, 0.25 ... 1)
//    while the range next to them is the parameter's own (lfo_shape: 0 to 4);
//  - the maintainer's e-mail as a bare address, which Turtle reads as a file
//    inside the bundle;
//  - one preset per program of the processor, and the processor has a single
//    unnamed one: a blank entry in the hosts' preset menus.
//  - port properties (enumeration, toggled) on parameters, where LV2 allows
//    them only on ports, and the plug-in not typed as the doap:Project that
//    its maintainer and release belong to;
//  - in ui.ttl, a feature listed as extension data and the other way round.
// These functions take the written text and give it back mended.
namespace Lv2BundleFixes
{
    // dsp.ttl with every rdf:value of a parameter's scale points in the
    // parameter's own units and no port properties on parameters. Parameters
    // are found by their ids, which the helper uses as the names after "plug:".
    juce::String parametersInTheirOwnUnits (const juce::String& dspTtl, juce::AudioProcessor& processor);

    // dsp.ttl with the plug-in also typed as a doap:Project.
    juce::String pluginAsProject (const juce::String& dspTtl);

    // ui.ttl with ui:noUserResize out of the extension data and opts:interface
    // out of the optional features.
    juce::String uiFeaturesInTheirPlaces (const juce::String& uiTtl);

    // dsp.ttl with the maintainer's foaf:mbox as a mailto: URI.
    juce::String mailboxAsMailto (const juce::String& dspTtl);

    // manifest.ttl without the entries of type pset:Preset.
    juce::String withoutPresets (const juce::String& manifestTtl);
}
