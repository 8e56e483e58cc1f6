// What a user feels of the editor: the time from the host asking for it until
// it is built, one full repaint, and the memory it holds, at each menu size.
// The controls' share (their pictures come from the shared cache) is measured apart.

#include "SolvanePhaserAudioProcessor.h"
#include "AttachedControl.h"
#include "ControlLayout.h"
#include "SolvanePhaserAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

namespace
{
    // Index into the menu sizes by the benchmark's argument.
    constexpr float sizes[] { 0.5f, 0.666f, 1.0f };

    double heapBytesInUse()
    {
        const auto info = mallinfo2();
        return (double) (info.uordblks + info.hblkhd);
    }

    constexpr double megabyte = 1024.0 * 1024.0;

    void BM_OpenEditor (benchmark::State& state)
    {
        SolvanePhaserAudioProcessor processor;
        processor.setGuiSize (sizes[state.range (0)]);
        double heapGrowth = 0.0;

        for (auto _ : state)
        {
            const auto before = heapBytesInUse();
            auto editor = std::unique_ptr<juce::AudioProcessorEditor> (processor.createEditor());
            benchmark::DoNotOptimize (editor.get());

            state.PauseTiming();
            heapGrowth = heapBytesInUse() - before;
            editor.reset();
            state.ResumeTiming();
        }

        state.counters["heap_MB"] = heapGrowth / megabyte;
        state.SetLabel ("scale " + juce::String (processor.getGuiSize()).toStdString());
    }
    BENCHMARK (BM_OpenEditor)->DenseRange (0, 2)->Unit (benchmark::kMillisecond);

    // The fourteen controls alone, with the pictures they take from the cache.
    void BM_CreateControls (benchmark::State& state)
    {
        SolvanePhaserAudioProcessor processor;
        double heapGrowth = 0.0;

        for (auto _ : state)
        {
            const auto before = heapBytesInUse();
            std::vector<std::unique_ptr<AttachedControl>> controls;

            for (const auto& row : ControlLayout::controls)
                controls.push_back (std::make_unique<AttachedControl> (processor.getParameterTree(), row.parameterId, row.kind));

            benchmark::DoNotOptimize (controls.data());

            state.PauseTiming();
            heapGrowth = heapBytesInUse() - before;
            controls.clear();
            state.ResumeTiming();
        }

        state.counters["heap_MB"] = heapGrowth / megabyte;
    }
    BENCHMARK (BM_CreateControls)->Unit (benchmark::kMillisecond);

    // One full frame: panel, speed labels and every control, as the window
    // would repaint after the editor is shown.
    void BM_PaintEditor (benchmark::State& state)
    {
        SolvanePhaserAudioProcessor processor;
        processor.setGuiSize (sizes[state.range (0)]);
        SolvanePhaserAudioProcessorEditor editor (processor, processor.getParameterTree());
        juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);

        for (auto _ : state)
        {
            juce::Graphics g (frame);
            editor.paintEntireComponent (g, true);
            benchmark::DoNotOptimize (frame.getPixelData());
        }

        state.SetLabel ("scale " + juce::String (processor.getGuiSize()).toStdString());
    }
    BENCHMARK (BM_PaintEditor)->DenseRange (0, 2)->Unit (benchmark::kMillisecond);

    // The same frame in sync mode, with the division labels, lines and dotted arcs.
    void BM_PaintEditorInSyncMode (benchmark::State& state)
    {
        SolvanePhaserAudioProcessor processor;
        processor.setGuiSize (1.0f);
        processor.getParameterTree().getParameter ("lfo_sync")->setValueNotifyingHost (1.0f);
        SolvanePhaserAudioProcessorEditor editor (processor, processor.getParameterTree());
        juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);

        for (auto _ : state)
        {
            juce::Graphics g (frame);
            editor.paintEntireComponent (g, true);
            benchmark::DoNotOptimize (frame.getPixelData());
        }
    }
    BENCHMARK (BM_PaintEditorInSyncMode)->Unit (benchmark::kMillisecond);
}
