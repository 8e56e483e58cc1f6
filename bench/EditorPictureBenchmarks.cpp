// What the shared pictures buy: the time and heap to open an editor, first in
// the process (every picture it shows is decoded) and second (another
// instance's editor while the first is open: nothing is decoded again), at
// each menu size and at an effective scale of 2 (the Large size in a host that
// scales its windows by 2, drawn from the doubled pictures); one full repaint
// at 1 and at 2. Opening ends with the first paint, which is when a window's
// scale is known and the doubled pictures are fetched.

#include "SolvanePhaserAudioProcessor.h"
#include "SolvanePhaserAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

namespace
{
    struct Size
    {
        float guiSize, hostScale;
    };

    // Index by the benchmark's argument: the three menu sizes, then Large at 2.
    constexpr Size sizes[] { { 0.5f, 1.0f }, { 0.666f, 1.0f }, { 1.0f, 1.0f }, { 1.0f, 2.0f } };

    constexpr double megabyte = 1024.0 * 1024.0;

    double heapBytesInUse()
    {
        const auto info = mallinfo2();
        return (double) (info.uordblks + info.hblkhd);
    }

    std::string labelFor (const Size& size)
    {
        return "effective scale " + juce::String (size.guiSize * size.hostScale, 3).toStdString();
    }

    // An editor in a plain window-sized holder, as the plug-in's window holds
    // it, with the host's scale set and one frame painted.
    struct OpenEditor
    {
        OpenEditor (SolvanePhaserAudioProcessor& processor, float hostScale, juce::Image& frame)
            : editor (processor, processor.getParameterTree())
        {
            holder.addAndMakeVisible (editor);
            editor.setScaleFactor (hostScale);
            holder.setBounds (holder.getLocalArea (&editor, editor.getLocalBounds()));
            paint (frame);
        }

        ~OpenEditor()
        {
            holder.removeChildComponent (&editor);
        }

        void paint (juce::Image& frame)
        {
            juce::Graphics g (frame);
            holder.paintEntireComponent (g, true);
        }

        SolvanePhaserAudioProcessorEditor editor;
        juce::Component holder;
    };

    juce::Image frameFor (const Size& size)
    {
        const auto scale = size.guiSize * size.hostScale;
        return { juce::Image::ARGB, (int) (1192 * scale) + 1, (int) (433 * scale) + 1, true };
    }

    void openEditor (benchmark::State& state, bool second)
    {
        const auto& size = sizes[state.range (0)];
        SolvanePhaserAudioProcessor firstProcessor, processor;
        firstProcessor.setGuiSize (size.guiSize);
        processor.setGuiSize (size.guiSize);
        auto frame = frameFor (size);

        // The other instance's editor, open during the whole run.
        std::unique_ptr<OpenEditor> first;

        if (second)
            first = std::make_unique<OpenEditor> (firstProcessor, size.hostScale, frame);

        double heapGrowth = 0.0;

        for (auto _ : state)
        {
            const auto before = heapBytesInUse();
            auto editor = std::make_unique<OpenEditor> (processor, size.hostScale, frame);
            benchmark::DoNotOptimize (frame.getPixelData());

            state.PauseTiming();
            heapGrowth = heapBytesInUse() - before;
            editor.reset();   // without the other editor, this releases every picture
            state.ResumeTiming();
        }

        state.counters["heap_MB"] = heapGrowth / megabyte;
        state.SetLabel (labelFor (size));
    }

    void BM_OpenFirstEditor (benchmark::State& state)    { openEditor (state, false); }
    void BM_OpenSecondEditor (benchmark::State& state)   { openEditor (state, true); }
    BENCHMARK (BM_OpenFirstEditor)->DenseRange (0, 3)->Unit (benchmark::kMillisecond);
    BENCHMARK (BM_OpenSecondEditor)->DenseRange (0, 3)->Unit (benchmark::kMillisecond);

    // One full frame of an open editor, as after the window was uncovered.
    void BM_RepaintEditor (benchmark::State& state)
    {
        const auto& size = sizes[state.range (0)];
        SolvanePhaserAudioProcessor processor;
        processor.setGuiSize (size.guiSize);
        auto frame = frameFor (size);
        OpenEditor open (processor, size.hostScale, frame);

        for (auto _ : state)
        {
            open.paint (frame);
            benchmark::DoNotOptimize (frame.getPixelData());
        }

        state.SetLabel (labelFor (size));
    }
    BENCHMARK (BM_RepaintEditor)->Arg (2)->Arg (3)->Unit (benchmark::kMillisecond);
}
