// solvane-lv2-bundle BUNDLE_FOLDER
//
// Writes the LV2 bundle's .ttl files next to its library: the manifest, the
// plug-in with its ports from the parameter layout, the UI and the built-in
// presets. Run again on a finished bundle it changes nothing.

#include "Lv2Presets.h"
#include "Lv2Turtle.h"

#include "SolvanePhaserAudioProcessor.h"

#include <iostream>
#include <memory>

namespace
{
    bool replaceFile (const juce::File& file, const std::string& text)
    {
        const juce::String content (juce::CharPointer_UTF8 (text.c_str()));

        if (file.existsAsFile() && file.loadFileAsString() == content)
            return true;

        if (file.replaceWithText (content, false, false, "\n"))
            return true;

        std::cerr << "solvane-lv2-bundle: cannot write " << file.getFullPathName() << "\n";
        return false;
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

    if (! bundle.isDirectory())
    {
        std::cerr << "solvane-lv2-bundle: no folder " << bundle.getFullPathName() << "\n";
        return 1;
    }

    using namespace solvane::lv2;
    const auto processor = std::make_unique<SolvanePhaserAudioProcessor>();
    const auto presets = Lv2Presets::builtIn();

    const auto ok = replaceFile (bundle.getChildFile ("manifest.ttl"), Lv2Turtle::manifest (presets))
                 && replaceFile (bundle.getChildFile ("dsp.ttl"), Lv2Turtle::plugin (controlPortsOf (*processor)))
                 && replaceFile (bundle.getChildFile ("ui.ttl"), Lv2Turtle::ui())
                 && replaceFile (bundle.getChildFile ("presets.ttl"), Lv2Turtle::presets (presets));

    return ok ? 0 : 1;
}
