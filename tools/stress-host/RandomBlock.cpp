/*
 * Generates the random material for each block of one audio thread's run: block lengths, input
 * samples, parameter events and a transport. Every value is drawn from the one seeded generator,
 * so the same seed and the same order of calls replay the same blocks. The sample buffers are
 * carved out of two vectors in the constructor and only overwritten afterwards, so drawing a block
 * never allocates. The transport and the play position persist from one call of nextTransport to
 * the next.
 */
#include "RandomBlock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace solvane::stress
{
// Each vector holds four runs of maxFrames samples: two inputs, then two outputs. With maxFrames
// 8192, in32[0] starts at 0, in32[1] at 8192, out32[0] at 16384 and out32[1] at 24576.
RandomBlock::RandomBlock (uint64_t seed, std::vector<host::ParamInfo> p, uint32_t maxFrames)
    : rng (seed), params (std::move (p)),
      buffer32 ((size_t) maxFrames * 4), buffer64 ((size_t) maxFrames * 4)
{
    for (size_t c = 0; c < 2; ++c)
    {
        in32[c] = buffer32.data() + c * maxFrames;
        out32[c] = buffer32.data() + (2 + c) * maxFrames;
        in64[c] = buffer64.data() + c * maxFrames;
        out64[c] = buffer64.data() + (2 + c) * maxFrames;
    }

    // Reserved for addEvents, which draws at most 24 times, so that filling it never allocates.
    times.reserve (64);
    transport.header = { sizeof (transport), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_TRANSPORT, 0 };
    transport.tempo = 120.0;
    transport.tsig_num = 4;
    transport.tsig_denom = 4;
}

uint32_t RandomBlock::nextLength (uint32_t maxFrames)
{
    const auto pick = chance();
    uint32_t frames;

    // Half the blocks are powers of two, 40% are any length from 1 to 8192, 5% a single frame and
    // 5% maxFrames.
    if (pick < 0.5)
        frames = 1u << std::uniform_int_distribution<int> (5, 13) (rng);          // 32 to 8192
    else if (pick < 0.9)
        frames = std::uniform_int_distribution<uint32_t> (1, 8192) (rng);
    else if (pick < 0.95)
        frames = 1;
    else
        frames = maxFrames;

    // Keeps every pick within the activated size; with maxFrames 512, a drawn 8192 becomes 512.
    return std::clamp<uint32_t> (frames, 1, maxFrames);
}

bool RandomBlock::fillInput (uint32_t channels, uint32_t frames)
{
    // Silence, quiet noise, full-scale noise, or far past full scale.
    const double levels[] = { 0.0, 1.0e-3, 1.0, 1.0e4 };
    // One level for the whole block, shared by all its channels.
    const auto level = levels[std::uniform_int_distribution<int> (0, 3) (rng)];
    std::uniform_real_distribution<double> noise (-level, level);

    for (uint32_t c = 0; c < channels; ++c)
    {
        for (uint32_t i = 0; i < frames; ++i)
        {
            const auto sample = noise (rng);
            in32[c][i] = (float) sample;
            in64[c][i] = sample;
        }
    }

    // Only about 3% of blocks get non-finite samples, written over the noise at one to four random
    // places.
    if (chance() >= 0.03)
        return false;

    const double bad[] = { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity() };
    const auto count = std::uniform_int_distribution<int> (1, 4) (rng);

    for (int n = 0; n < count; ++n)
    {
        const auto c = std::uniform_int_distribution<uint32_t> (0, channels - 1) (rng);
        const auto i = std::uniform_int_distribution<uint32_t> (0, frames - 1) (rng);
        const auto sample = bad[std::uniform_int_distribution<int> (0, 2) (rng)];
        in32[c][i] = (float) sample;
        in64[c][i] = sample;
    }

    return true;
}

double RandomBlock::eventValue (const host::ParamInfo& info)
{
    const auto pick = chance();

    if (pick < 0.02)
        return std::numeric_limits<double>::quiet_NaN();

    if (pick < 0.04)
        return pick < 0.03 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();

    // About 6% of values land in [max - 2·range, max + 2·range), which may fall outside the range;
    // with min 0, max 1 and a chance of 0.9, the value is 2.6.
    if (pick < 0.10)
        return info.maxValue + (info.maxValue - info.minValue) * (chance() * 4.0 - 2.0);

    auto value = std::uniform_real_distribution<double> (info.minValue, info.maxValue) (rng);
    // Stepped parameters get whole numbers, as a host would send them.
    return (info.flags & CLAP_PARAM_IS_STEPPED) != 0 ? std::round (value) : value;
}

void RandomBlock::addEvents (host::ClapEventList& events, uint32_t frames, uint64_t& values, uint64_t& modulations)
{
    if (params.empty() || chance() < 0.5)
        return;

    // Events must come in time order; the times are drawn first, then sorted.
    times.clear();
    const auto count = std::uniform_int_distribution<int> (1, 24) (rng);

    for (int n = 0; n < count; ++n)
        times.push_back (std::uniform_int_distribution<uint32_t> (0, frames - 1) (rng));

    std::sort (times.begin(), times.end());

    for (const auto time : times)
    {
        const auto& info = params[std::uniform_int_distribution<size_t> (0, params.size() - 1) (rng)];
        // About 3% of events carry a random id in place of the parameter's own.
        const auto id = chance() < 0.03 ? (clap_id) std::uniform_int_distribution<uint32_t> () (rng) : info.id;

        if (chance() < 0.3)
        {
            // Global modulation (no note), by an amount up to the whole range either way.
            const auto amount = (info.maxValue - info.minValue) * (chance() * 2.0 - 1.0);

            // A count goes up only when the list accepted the event.
            if (events.addParamMod (id, amount, -1, time))
                ++modulations;
        }
        else if (events.addParamValue (id, eventValue (info), time))
        {
            ++values;
        }
    }
}

const clap_event_transport* RandomBlock::nextTransport (uint32_t frames, double sampleRate, bool& jumped)
{
    jumped = false;

    if (chance() < 0.05)
        return nullptr;     // a host with no transport for this block

    // Advances by the previous tempo before any change to it: 480 frames at 48 kHz and 120 BPM add
    // 0.01 s × 2 beats/s, which is 0.02 beats.
    if (playing)
        beats += (double) frames / sampleRate * transport.tempo / 60.0;

    if (chance() < 0.02)
        playing = ! playing;

    if (chance() < 0.02)
    {
        // Back to the start, a loop's jump back, or far ahead.
        const double targets[] = { 0.0, std::max (0.0, beats - 16.0), beats + 1.0e6, -4.0 };
        beats = targets[std::uniform_int_distribution<int> (0, 3) (rng)];
        jumped = true;
    }

    if (chance() < 0.05)
    {
        const double tempos[] = { 20.0, 60.0, 120.0, 174.0, 300.0, 999.0, 1.0e-3, 0.0, -120.0 };
        transport.tempo = tempos[std::uniform_int_distribution<int> (0, 8) (rng)];
    }

    transport.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_HAS_BEATS_TIMELINE | CLAP_TRANSPORT_HAS_SECONDS_TIMELINE
                    | CLAP_TRANSPORT_HAS_TIME_SIGNATURE | (playing ? CLAP_TRANSPORT_IS_PLAYING : 0u);
    transport.song_pos_beats = (clap_beattime) std::llround (beats * (double) CLAP_BEATTIME_FACTOR);
    // A tempo of zero or below gives a position of 0 seconds rather than a division by it.
    const auto seconds = transport.tempo > 0.0 ? beats * 60.0 / transport.tempo : 0.0;
    // Clamped so the rounding stays in range: 1e6 beats at a tempo of 1e-3 would give 6e10 s,
    // which becomes 1e9 s.
    transport.song_pos_seconds = (clap_sectime) std::llround (std::clamp (seconds, -1.0e9, 1.0e9) * (double) CLAP_SECTIME_FACTOR);
    // Bars are taken as four beats, which matches the fixed 4/4 signature; at 9.5 beats, the bar
    // number is 2 and the bar starts at beat 8.
    transport.bar_start = (clap_beattime) std::llround (std::floor (beats / 4.0) * 4.0 * (double) CLAP_BEATTIME_FACTOR);
    transport.bar_number = (int32_t) std::floor (beats / 4.0);
    return &transport;
}
}
