#include "DemoSignal.h"

#include <cmath>

namespace solvane::render
{
namespace
{
    constexpr double twoPi = juce::MathConstants<double>::twoPi;
    constexpr int bars = 4;
    constexpr int stepsPerBar = 16;

    double noteFrequency (int midiNote)
    {
        return 440.0 * std::pow (2.0, (midiNote - 69) / 12.0);
    }

    // Adds one sound starting at a sample, shaped by a per-sample function.
    template <typename Voice>
    void addVoice (juce::AudioBuffer<float>& out, int start, int length, float left, float right, Voice&& voice)
    {
        const auto end = std::min (out.getNumSamples(), start + length);

        for (int i = start; i < end; ++i)
        {
            const auto s = (float) voice (i - start);
            out.addSample (0, i, s * left);
            out.addSample (1, i, s * right);
        }
    }

    // Where a sixteenth-note step starts, in samples.
    int stepStart (int step, double stepSamples)
    {
        return (int) std::lround (step * stepSamples);
    }

    // Drums: kick on the beats with a push before the third, snare on two and
    // four, closed hats on every eighth and an open hat at the end of each bar.
    // The snare and hats draw their noise from random in the order they are
    // added, so the demo is the same on every run.
    void addDrums (juce::AudioBuffer<float>& out, double stepSamples, double sr, juce::Random& random)
    {
        for (int bar = 0; bar < bars; ++bar)
        {
            for (int step = 0; step < stepsPerBar; ++step)
            {
                const auto start = stepStart (bar * stepsPerBar + step, stepSamples);

                if (step == 0 || step == 8 || step == 7 || (step == 10 && bar % 2 == 1))
                {
                    addVoice (out, start, (int) (0.35 * sr), 0.9f, 0.9f, [sr, phase = 0.0] (int i) mutable
                    {
                        const auto t = i / sr;
                        phase += twoPi * (45.0 + 110.0 * std::exp (-t * 30.0)) / sr;
                        return std::sin (phase) * std::exp (-t * 9.0);
                    });
                }

                if (step == 4 || step == 12)
                {
                    addVoice (out, start, (int) (0.25 * sr), 0.55f, 0.6f, [sr, &random] (int i)
                    {
                        const auto t = i / sr;
                        const auto noise = random.nextFloat() * 2.0f - 1.0f;
                        return (0.7 * noise * std::exp (-t * 18.0)) + 0.4 * std::sin (twoPi * 190.0 * t) * std::exp (-t * 25.0);
                    });
                }

                if (step % 2 == 0 || step == 15)
                {
                    const auto open = step == 14;
                    addVoice (out, start, (int) ((open ? 0.2 : 0.05) * sr), 0.18f, 0.25f, [sr, open, &random, last = 0.0f] (int i) mutable
                    {
                        // First difference of noise: a crude high-pass that leaves the fizz.
                        const auto noise = random.nextFloat() * 2.0f - 1.0f;
                        const auto fizz = noise - last;
                        last = noise;
                        return fizz * std::exp (-(i / sr) * (open ? 14.0 : 60.0));
                    });
                }
            }
        }
    }

    // Chords, one bar each (A minor, F, C, G), as detuned saw pads with a soft
    // attack, and the roots an octave below as bass notes on the eighths.
    void addChordsAndBass (juce::AudioBuffer<float>& out, double stepSamples, double sr)
    {
        const int chords[bars][3] = { { 57, 60, 64 }, { 53, 57, 60 }, { 48, 52, 55 }, { 55, 59, 62 } };

        for (int bar = 0; bar < bars; ++bar)
        {
            const auto start = stepStart (bar * stepsPerBar, stepSamples);
            const auto length = stepStart ((bar + 1) * stepsPerBar, stepSamples) - start;

            for (int n = 0; n < 3; ++n)
            {
                for (const auto detune : { -0.004, 0.004 })
                {
                    const auto f = noteFrequency (chords[bar][n]) * (1.0 + detune);
                    const auto pan = detune < 0 ? 0.7f : 0.45f;

                    addVoice (out, start, length, 0.06f * pan, 0.06f * (1.15f - pan), [sr, f, length, phase = 0.0, low = 0.0] (int i) mutable
                    {
                        phase = std::fmod (phase + f / sr, 1.0);
                        low += 0.12 * ((2.0 * phase - 1.0) - low);
                        const auto attack = std::min (1.0, i / (0.08 * sr));
                        const auto release = std::min (1.0, (length - i) / (0.05 * sr));
                        return low * attack * release;
                    });
                }
            }

            for (int eighth = 0; eighth < 8; ++eighth)
            {
                const auto f = noteFrequency (chords[bar][0] - 24);
                addVoice (out, stepStart (bar * stepsPerBar + eighth * 2, stepSamples), (int) (stepSamples * 1.8), 0.25f, 0.25f, [sr, f] (int i)
                {
                    const auto t = i / sr;
                    return std::sin (twoPi * f * t) * std::exp (-t * 6.0);
                });
            }
        }
    }
}

juce::AudioBuffer<float> makeDemoSignal (double sampleRate, double tempo)
{
    const auto stepSeconds = 60.0 / tempo / 4.0;
    const auto stepSamples = stepSeconds * sampleRate;
    const auto total = (int) std::ceil (stepSamples * bars * stepsPerBar + sampleRate * 0.5);

    juce::AudioBuffer<float> out (2, total);
    out.clear();
    juce::Random random (20240519);

    addDrums (out, stepSamples, sampleRate, random);
    addChordsAndBass (out, stepSamples, sampleRate);

    const auto peak = out.getMagnitude (0, out.getNumSamples());

    if (peak > 0.0f)
        out.applyGain (0.7f / peak);

    return out;
}
}
