#include "StateTestSupport.h"

#include "FactoryPresets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace StateTestSupport;

// A host loading a project or a preset during playback: state calls on this
// thread while another thread runs blocks. Meant to be run under
// ThreadSanitizer as well; on its own it checks that the last load wins.
TEST (StateConcurrency, LoadsWhileTheAudioThreadProcesses)
{
    SolvanePhaserAudioProcessor p;
    p.prepareToPlay (48000.0, 256);

    std::vector<juce::String> categories;
    std::vector<std::vector<juce::String>> names, documents;
    FactoryPresets::fillTables (categories, names, documents);

    std::vector<juce::MemoryBlock> blobs;
    for (const auto& group : documents)
    {
        for (const auto& document : group)
        {
            SolvanePhaserAudioProcessor source;
            source.loadPresetXml (document);
            blobs.push_back (saveState (source));
        }
    }

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        while (! stop.load())
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (ch, i, (float) ((i % 64) - 32) / 64.0f);

            p.processBlock (buffer, midi);
            blocks.fetch_add (1);
        }
    });

    while (blocks.load() < 1)
        std::this_thread::yield();

    juce::MemoryBlock saved;

    for (int round = 0; round < 40; ++round)
    {
        for (const auto& blob : blobs)
        {
            loadState (p, blob);
            p.getStateInformation (saved);
        }

        p.loadPresetXml (FactoryPresets::defaultDocument);
    }

    loadState (p, blobs.back());

    while (blocks.load() < 10)
        std::this_thread::yield();

    stop.store (true);
    audio.join();

    SolvanePhaserAudioProcessor expected;
    loadState (expected, blobs.back());
    EXPECT_EQ (allValues (p), allValues (expected));
}
