#pragma once

#include "ClapAbi.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace solvane::clap
{
// The host's transport of the current block, as the processor's play head.
// Without a transport there is no position at all, and the processor keeps
// its own fallbacks (120 BPM, not playing).
class ClapPlayHead : public juce::AudioPlayHead
{
public:
    // Audio thread, before each block; copies what it needs.
    void setTransport (const clap_event_transport* transport, double sampleRate) noexcept;

    juce::Optional<PositionInfo> getPosition() const override;

private:
    clap_event_transport current {};
    bool hasTransport = false;
    double rate = 44100.0;
};
}
