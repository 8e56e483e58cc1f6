#pragma once

#include "Lv2Urids.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <lv2/atom/atom.h>

namespace solvane::lv2
{
// The host's transport as the processor's play head. LV2 hosts send a
// time:Position when the transport changes (start, stop, a jump, a new tempo)
// and not in every block, so the position moves on by itself between them.
// Until the host sends one there is no position, and the processor keeps its
// own fallbacks (120 BPM, not playing). Audio thread only.
class Lv2PlayHead : public juce::AudioPlayHead
{
public:
    // Reads the time:Position objects of a block's event sequence.
    void read (const LV2_Atom_Sequence* events, const Lv2Urids& urids) noexcept;

    // After the block: the transport moved on by this many frames.
    void advance (uint32_t frames, double sampleRate) noexcept;

    juce::Optional<PositionInfo> getPosition() const override;

private:
    void readPosition (const LV2_Atom_Object& position, const Lv2Urids& urids) noexcept;

    bool known = false;
    double bpm = 120.0, speed = 0.0, beatsPerBar = 4.0, barBeat = 0.0;
    int beatUnit = 4;
    int64_t bar = 0, frame = 0;
};
}
