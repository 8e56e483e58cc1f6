// Applying presets: the one path that the options menu and a host's preset
// browser both take, so either leaves the same parameters and the same record
// of which preset is current.

#include "SolvanePhaserAudioProcessor.h"

#include "StateDocument.h"

void SolvanePhaserAudioProcessor::applyBuiltInPreset (const PresetCatalogue::BuiltIn& preset)
{
    loadPresetXml (preset.document);
    appliedPreset.record (AppliedPreset::Source::builtIn, preset.name, preset.loadKey, *this);
}

bool SolvanePhaserAudioProcessor::applyPresetFile (const juce::File& file, juce::String& whyNot)
{
    const auto document = PresetCatalogue::readPresetFile (file, whyNot);

    if (document == nullptr)
        return false;

    StateDocument::replaceTree (parameters, *document);
    appliedPreset.record (AppliedPreset::Source::file, file.getFileNameWithoutExtension(), file.getFullPathName(), *this);
    return true;
}
