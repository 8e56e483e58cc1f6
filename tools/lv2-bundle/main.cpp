// solvane-lv2-bundle BUNDLE_FOLDER
//
// Mends the .ttl files the framework's helper has just written into the LV2
// bundle and adds the built-in presets (see Lv2BundleFixes.h, Lv2Presets.h).
// Run again on a finished bundle it changes nothing.

#include "Lv2BundleFixes.h"
#include "Lv2Presets.h"

#include <iostream>
#include <memory>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
    bool replaceFile (const juce::File& file, const juce::String& text)
    {
        if (file.loadFileAsString() == text)
            return true;

        if (file.replaceWithText (text, false, false, "\n"))
            return true;

        std::cerr << "solvane-lv2-bundle: cannot write " << file.getFullPathName() << "\n";
        return false;
    }

    bool readFile (const juce::File& file, juce::String& text)
    {
        if (! file.existsAsFile())
        {
            std::cerr << "solvane-lv2-bundle: missing " << file.getFullPathName() << "\n";
            return false;
        }

        text = file.loadFileAsString();
        return true;
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: solvane-lv2-bundle BUNDLE_FOLDER\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const auto bundle = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const juce::String pluginUri (SOLVANE_LV2_URI);

    juce::String dsp, manifest, ui;

    if (! readFile (bundle.getChildFile ("dsp.ttl"), dsp)
        || ! readFile (bundle.getChildFile ("manifest.ttl"), manifest)
        || ! readFile (bundle.getChildFile ("ui.ttl"), ui))
        return 1;

    const std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    dsp = Lv2BundleFixes::parametersInTheirOwnUnits (dsp, *processor);
    dsp = Lv2BundleFixes::pluginAsProject (Lv2BundleFixes::mailboxAsMailto (dsp));

    const auto presets = Lv2Presets::builtIn (pluginUri);
    manifest = Lv2BundleFixes::withoutPresets (manifest) + "\n" + Lv2Presets::manifestEntries (pluginUri, presets);

    const auto ok = replaceFile (bundle.getChildFile ("dsp.ttl"), dsp)
                 && replaceFile (bundle.getChildFile ("manifest.ttl"), manifest)
                 && replaceFile (bundle.getChildFile ("ui.ttl"), Lv2BundleFixes::uiFeaturesInTheirPlaces (ui))
                 && replaceFile (bundle.getChildFile ("presets.ttl"), Lv2Presets::presetsTtl (pluginUri, presets));

    return ok ? 0 : 1;
}
