/*
 * A sample-by-sample phaser used as the reference for the processor. It ramps gain, manual phase
 * and mix from the previous block's values, and maps the oscillator or the manual position to an
 * all-pass coefficient between the frequency limits. It then runs a chain of first-order all-pass
 * stages with feedback and blends the wet signal with the dry input. Settings carries one block's
 * parameter values and Transport the host position, while Phaser keeps the filter state, feedback
 * samples, last values and oscillator from one process call to the next; prepare sets the sample
 * rate first.
 */
#pragma once

// The phaser worked out the plain way, written from the formulas rather than
// from the processor's code: per channel, then per sample, every step in the
// order and precision it is defined in. The processor is checked against it.

#include "SolvanePhaserAudioProcessor.h"
#include "LFO.h"
#include "processor/ProcessorProbe.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace reference
{
// The parameter values one block reads, in their own units.
struct Settings
{
    float minFreq = 303.0f, maxFreq = 10000.0f;
    int poles = 14;
    float feedback = 24.0f, stereoWidth = 51.0f;
    bool sync = false;
    float speed = 1.0f, amount = 50.0f;
    int shapeIndex = 1;
    float depth = 50.0f;
    bool manual = false;
    float phase = 2.0f, mix = 101.0f, gain = 0.0f;

    static Settings of (SolvanePhaserAudioProcessor& p)
    {
        Settings s;
        s.minFreq = probe (p).minFreqParam->get();
        s.maxFreq = probe (p).maxFreqParam->get();
        s.poles = probe (p).polesParam->get();
        s.feedback = probe (p).feedbackParam->get();
        s.stereoWidth = probe (p).stereoWidthParam->get();
        s.sync = probe (p).lfoSyncParam->get();
        s.speed = probe (p).lfoSpeedParam->get();
        s.amount = probe (p).lfoAmountParam->get();
        s.shapeIndex = probe (p).lfoShapeParam->getIndex();
        s.depth = probe (p).depthParam->get();
        s.manual = probe (p).manualParam->get();
        s.phase = probe (p).phaseParam->get();
        s.mix = probe (p).mixAmountParam->get();
        s.gain = probe (p).gainParam->get();
        return s;
    }
};

struct Transport
{
    double bpm = 120.0;
    juce::int64 timeInSamples = 0;
    bool playing = false;
};

// A linear ramp from `from` to `to` over `length` samples, the last one
// landing exactly on `to`; none at all when the two are within a float epsilon.
class Ramp
{
public:
    Ramp (float from, float to, int length)
        : value (from), target (from)
    {
        const float diff = std::abs (to - from);
        // A difference below the smallest normal float, or within an epsilon relative to the
        // larger magnitude, counts as no change, so both value and target stay at from.
        const bool same = diff <= std::numeric_limits<float>::min()
                       || diff <= std::numeric_limits<float>::epsilon() * std::max (std::abs (to), std::abs (from));

        if (same)
            return;

        // A zero-length block jumps straight to the target, so the next block ramps from there.
        if (length <= 0)
        {
            value = target = to;
            return;
        }

        target = to;
        remaining = length;
        // Example: a ramp from 0 to 6 over 4 samples steps by 1.5 and gives 1.5, 3, 4.5 and 6.
        step = (to - from) / (float) length;
    }

    float next()
    {
        if (remaining == 0)
            return target;

        --remaining;
        // The last step returns target itself rather than value plus step, so accumulated float
        // error never leaves the ramp short of its target.
        value = remaining > 0 ? value + step : target;
        return value;
    }

private:
    float value, target, step = 0.0f;
    int remaining = 0;
};

class Phaser
{
public:
    void prepare (double rate)
    {
        sampleRate = rate;
        lfo.lfoSampleRate = rate;
        lfo.phase = 0.0;
        lfo.slewSamples = 10.0;
    }

    template <typename Sample>
    void process (Sample* const* channels, int numChannels, int numSamples, const Settings& p, Transport t = {})
    {
        const juce::ScopedNoDenormals noDenormals;

        lfo.amount = (double) p.amount / 100.0;
        lfo.shape.store (p.shapeIndex + 1);
        lfo.setRate (p.sync, p.speed, t.bpm);

        // Plain values carry an offset of 1: feedback 101 gives fb of 1.0, and a stereo width of
        // 51 gives an offset of 0.5.
        const float fb = (p.feedback - 1.0f) / 100.0f;
        const int n = p.poles;
        const float lowHz = std::min (p.minFreq, p.maxFreq);
        // Equal limits are widened by one hertz so the range is never zero; for example,
        // 4000..4000 sweeps 4000..4001 Hz.
        const float highHz = p.minFreq == p.maxFreq ? lowHz + 1.0f : std::max (p.minFreq, p.maxFreq);
        const float depthF = p.depth / 100.0f;
        const double depth = depthF;
        const float offset = (p.stereoWidth - 1.0f) / 100.0f;

        const double nyquist = sampleRate * 0.5;
        const float lowN = (float) (lowHz / nyquist);
        const float range = (float) (highHz / nyquist) - lowN;

        for (int c = 0; c < numChannels; ++c)
        {
            // Channel 0 saves the oscillator and each later channel restores it, so every channel
            // starts the block from the same oscillator state.
            if (c == 0)
                lfo.saveState();
            else
                lfo.restoreState();

            Ramp gainRamp (lastGain, p.gain, numSamples);
            Ramp phaseRamp (lastPhase, p.phase, numSamples);
            Ramp mixRamp (lastMix, p.mix, numSamples);

            for (int j = 0; j < numSamples; ++j)
            {
                const Sample x = channels[c][j];

                // The restart lands on the sample where host time reaches zero: time -100 resets
                // before sample 100, and a block that never covers zero never resets.
                if (t.playing && t.timeInSamples + j == 0)
                    lfo.resetPhase();

                double u;
                if constexpr (std::is_same_v<Sample, float>)
                    u = (double) (feedbackSample[c] * fb + x);
                else
                    u = (double) (feedbackSample[c] * fb) + x;

                float m;
                if (p.manual)
                    m = phaseRamp.next() - 2.0f;
                else
                    m = (float) std::clamp (lfo.current * lfo.amount, -1.0, 1.0);

                if (c == 1)
                {
                    // Only the second channel gets the offset, and a position past 1 folds back:
                    // 0.8 plus 0.5 gives 1.3, which reflects to 0.7.
                    m = m + offset;
                    if (m > 1.0f)
                        m = 1.0f - (m - 1.0f);
                }

                // Example at 48 kHz with limits of 1000 and 5000 Hz: lowN is 1000/24000 and range
                // is 4000/24000. Then m = 0 gives pos = 0.125, which is 3000 Hz, and a =
                // 0.875/1.125, about 0.778.
                const float pos = (m + 1.0f) * 0.5f * range + lowN;
                const double a = (1.0 - (double) pos) / ((double) pos + 1.0);

                double y = u;
                // Stages run from the highest in use down to 0. Stages at or above n are untouched
                // and keep their state for when the pole count rises again.
                for (int i = n - 1; i >= 0; --i)
                {
                    const double out = -a * y + state[c][i];
                    state[c][i] = a * out + y;
                    y = out;
                }

                feedbackSample[c] = (float) y;
                lfo.tick();

                const double wet = y * depth + (double) x;
                // Gain is ramped in decibels and converted to linear per sample; -6 dB gives about
                // 0.501.
                const double g = std::pow (10.0, (double) (gainRamp.next() / 20.0f));
                // Mix 1 gives w = 0, only the dry input; mix 101 gives w = 1, only the wet signal.
                const float w = (mixRamp.next() - 1.0f) / 100.0f;

                if constexpr (std::is_same_v<Sample, float>)
                    channels[c][j] = (float) (wet * g * (double) w + (double) (x * (1.0f - w)));
                else
                    channels[c][j] = x * (double) (1.0f - w) + wet * g * (double) w;
            }
        }

        // One extra tick after the block makes the oscillator advance numSamples + 1 per call, so
        // even an empty block moves it.
        lfo.tick();
        lastGain = p.gain;
        lastPhase = p.phase;
        lastMix = p.mix;
    }

    double sampleRate = 44100.0;
    orbm::Legacy::LFO lfo;
    double state[2][64] {};
    float feedbackSample[2] {};
    // A fresh phaser therefore ramps its first block from the dry signal, 1 dB of gain and the
    // centre phase.
    float lastMix = 1.0f, lastGain = 1.0f, lastPhase = 2.0f;

    Phaser() { lfo.shape.store (2); }
};
} // namespace reference
