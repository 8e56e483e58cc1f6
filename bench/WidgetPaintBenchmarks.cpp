// Cost of one repaint of the panel's controls at the largest editor size, where
// every picture is drawn scaled from its full-size source.

#include "ControlSet.h"

#include <benchmark/benchmark.h>

namespace
{
    constexpr float largest = 1.0f;

    struct Scene
    {
        Scene()
        {
            controls.layOut (largest);
        }

        gallery::ControlSet controls;
        juce::Image panel = gallery::ControlSet::decodePanel();
        juce::Image target { juce::Image::ARGB, 1192, 433, true };
    };

    // Background and all fourteen controls, as one full repaint of the editor.
    void BM_PaintPanelAndAllControls (benchmark::State& state)
    {
        Scene scene;

        for (auto _ : state)
        {
            juce::Graphics g (scene.target);
            scene.controls.paint (g, scene.panel, largest);
            benchmark::DoNotOptimize (scene.target.getPixelData());
        }
    }
    BENCHMARK (BM_PaintPanelAndAllControls)->Unit (benchmark::kMillisecond);

    void BM_PaintBackgroundOnly (benchmark::State& state)
    {
        Scene scene;

        for (auto _ : state)
        {
            juce::Graphics g (scene.target);
            g.drawImage (scene.panel, 0, 0, 1192, 433, 0, 0, 1192, 433);
            benchmark::DoNotOptimize (scene.target.getPixelData());
        }
    }
    BENCHMARK (BM_PaintBackgroundOnly)->Unit (benchmark::kMillisecond);

    // The same with the opaque panel held without alpha, which the renderer copies
    // instead of blending.
    void BM_PaintBackgroundOnlyWithoutAlpha (benchmark::State& state)
    {
        Scene scene;
        const auto opaque = scene.panel.convertedToFormat (juce::Image::RGB);

        for (auto _ : state)
        {
            juce::Graphics g (scene.target);
            g.drawImage (opaque, 0, 0, 1192, 433, 0, 0, 1192, 433);
            benchmark::DoNotOptimize (scene.target.getPixelData());
        }
    }
    BENCHMARK (BM_PaintBackgroundOnlyWithoutAlpha)->Unit (benchmark::kMillisecond);

    // One control at a time, in the editor's order (the argument is its index).
    void BM_PaintOneControl (benchmark::State& state)
    {
        Scene scene;
        auto& control = *scene.controls.controls[(size_t) state.range (0)];
        juce::Image target (juce::Image::ARGB, control.getWidth(), control.getHeight(), true);

        for (auto _ : state)
        {
            juce::Graphics g (target);
            control.paintEntireComponent (g, false);
            benchmark::DoNotOptimize (target.getPixelData());
        }

        state.SetLabel (typeid (control).name());
    }
    BENCHMARK (BM_PaintOneControl)->DenseRange (0, 13)->Unit (benchmark::kMicrosecond);
}
