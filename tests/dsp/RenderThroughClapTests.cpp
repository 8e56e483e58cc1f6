// The phaser as a host hears it: audio rendered through the built CLAP plug-in
// by solvane-render, against the plain per-sample computation of the same
// formulas with the same settings, block layout and transport.

#include "PhaserTestSupport.h"
#include "ReferencePhaser.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace phasertest;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr double tempo = 120.0;

struct Setting
{
    const char* id;
    float value;
};

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio)
{
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (file.createOutputStream().release(), rate, (unsigned int) audio.getNumChannels(), 32, {}, 0));

    return writer != nullptr && writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

juce::AudioBuffer<float> readWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    juce::AudioBuffer<float> audio;

    if (reader != nullptr)
    {
        audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    }

    return audio;
}

int runRender (const std::string& arguments, std::string& output)
{
    const auto command = std::string ("'") + SOLVANE_RENDER_PATH + "' --plugin '" + SOLVANE_CLAP_PLUGIN_PATH + "' "
                       + arguments + " 2>&1";
    auto* pipe = popen (command.c_str(), "r");

    if (pipe == nullptr)
        return -1;

    char chunk[4096];
    while (auto n = std::fread (chunk, 1, sizeof (chunk), pipe))
        output.append (chunk, n);

    return pclose (pipe);
}

// The settings as the plug-in ends up holding them, through the same
// normalised values a host sends.
reference::Settings settingsAfter (const std::vector<Setting>& settings)
{
    SolvanePhaserAudioProcessor p;

    for (const auto& s : settings)
        set (p, s.id, s.value);

    return reference::Settings::of (p);
}

void renderAndCompare (const std::vector<Setting>& settings)
{
    const juce::TemporaryFile inputFile (".wav");
    const juce::TemporaryFile outputFile (".wav");

    // Half a second of stereo noise: 46 full blocks and a short one.
    const auto input = noise<float> (2, 24000, 11);
    ASSERT_TRUE (writeWav (inputFile.getFile(), input));

    std::string arguments = "--input '" + inputFile.getFile().getFullPathName().toStdString() + "' --output '"
                          + outputFile.getFile().getFullPathName().toStdString() + "' --block 512 --tempo 120";

    for (const auto& s : settings)
        arguments += " --set " + std::string (s.id) + "=" + juce::String (s.value, 6).toStdString();

    std::string log;
    ASSERT_EQ (runRender (arguments, log), 0) << log;

    const auto rendered = readWav (outputFile.getFile());
    ASSERT_EQ (rendered.getNumChannels(), 2) << log;
    ASSERT_EQ (rendered.getNumSamples(), input.getNumSamples()) << log;

    // The same formulas, per sample and per channel, block by block; the
    // render host plays from zero at 120 bpm.
    reference::Phaser ref;
    ref.prepare (rate);
    const auto p = settingsAfter (settings);
    auto expected = input;

    for (int start = 0; start < expected.getNumSamples(); start += blockSize)
    {
        const int frames = std::min (blockSize, expected.getNumSamples() - start);
        float* channels[] = { expected.getWritePointer (0, start), expected.getWritePointer (1, start) };
        ref.process (channels, 2, frames, p, { tempo, start, true });
    }

    double largestDifference = 0.0;
    double largestChange = 0.0;

    for (int c = 0; c < 2; ++c)
    {
        for (int j = 0; j < rendered.getNumSamples(); ++j)
        {
            largestDifference = std::max (largestDifference, (double) std::abs (rendered.getSample (c, j) - expected.getSample (c, j)));
            largestChange = std::max (largestChange, (double) std::abs (rendered.getSample (c, j) - input.getSample (c, j)));
        }
    }

    // Fused multiply-adds in the plug-in's chains may differ in the last bits.
    EXPECT_LE (largestDifference, 1e-5);
    EXPECT_GT (largestChange, 0.05) << "the plug-in left the audio nearly untouched";
}
} // namespace

TEST (RenderThroughClap, ManualSweepMatchesThePlainComputation)
{
    renderAndCompare ({ { "manual", 1.0f }, { "phase", 2.5f }, { "min_freq", 1000.0f }, { "max_freq", 5000.0f },
                        { "feedback", 61.0f }, { "depth", 80.0f }, { "gain", -3.0f }, { "mix_amount", 81.0f },
                        { "poles", 20.0f } });
}

TEST (RenderThroughClap, OscillatorSweepMatchesThePlainComputation)
{
    renderAndCompare ({ { "lfo_speed", 2.5f }, { "lfo_amount", 100.0f }, { "lfo_shape", 0.0f }, { "poles", 24.0f },
                        { "stereo_width", 76.0f }, { "feedback", 41.0f } });
}
