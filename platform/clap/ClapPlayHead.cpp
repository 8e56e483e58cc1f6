/*
 * Keeps a copy of the host's transport event for the current block and turns it into JUCE position
 * info on request. Only the fields whose flags say the host supplied them are set. setTransport
 * has to run before the processor asks for the position in that block.
 */
#include "ClapPlayHead.h"

#include <cmath>

namespace solvane::clap
{
namespace
{
    // CLAP times are fixed point; for example, a beat time of 2 * CLAP_BEATTIME_FACTOR gives 2.0
    // beats.
    double beats (clap_beattime t)  { return (double) t / (double) CLAP_BEATTIME_FACTOR; }
    double seconds (clap_sectime t) { return (double) t / (double) CLAP_SECTIME_FACTOR; }
}

void ClapPlayHead::setTransport (const clap_event_transport* transport, double sampleRate) noexcept
{
    // A null transport clears the flag but leaves the old copy in place, which getPosition then
    // ignores.
    hasTransport = transport != nullptr;

    if (hasTransport)
        current = *transport;

    rate = sampleRate;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> ClapPlayHead::getPosition() const
{
    if (! hasTransport)
        return {};

    const auto flags = current.flags;
    PositionInfo info;

    // Tempo must also be finite and positive; otherwise the BPM is left unset.
    if ((flags & CLAP_TRANSPORT_HAS_TEMPO) != 0 && std::isfinite (current.tempo) && current.tempo > 0.0)
        info.setBpm (current.tempo);

    if ((flags & CLAP_TRANSPORT_HAS_SECONDS_TIMELINE) != 0)
    {
        const auto position = seconds (current.song_pos_seconds);
        info.setTimeInSeconds (position);
        // The sample position comes from seconds and the stored sample rate, rounded; for example,
        // 1.5 s at 48000 Hz gives 72000.
        info.setTimeInSamples ((int64_t) std::llround (position * rate));
    }

    if ((flags & CLAP_TRANSPORT_HAS_BEATS_TIMELINE) != 0)
    {
        info.setPpqPosition (beats (current.song_pos_beats));
        info.setPpqPositionOfLastBarStart (beats (current.bar_start));
        info.setBarCount (current.bar_number);

        // Loop points are set only with a beats timeline, because they are given in beats.
        if ((flags & CLAP_TRANSPORT_IS_LOOP_ACTIVE) != 0)
            info.setLoopPoints (juce::AudioPlayHead::LoopPoints { beats (current.loop_start_beats), beats (current.loop_end_beats) });
    }

    // A time signature with a zero or negative numerator or denominator is dropped.
    if ((flags & CLAP_TRANSPORT_HAS_TIME_SIGNATURE) != 0 && current.tsig_num > 0 && current.tsig_denom > 0)
        info.setTimeSignature (juce::AudioPlayHead::TimeSignature { current.tsig_num, current.tsig_denom });

    info.setIsPlaying ((flags & CLAP_TRANSPORT_IS_PLAYING) != 0);
    info.setIsRecording ((flags & CLAP_TRANSPORT_IS_RECORDING) != 0);
    info.setIsLooping ((flags & CLAP_TRANSPORT_IS_LOOP_ACTIVE) != 0);
    return info;
}
}
