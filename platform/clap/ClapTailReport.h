#pragma once

#include "ClapHostExtensions.h"

#include <atomic>
#include <cstdint>

namespace solvane::clap
{
// The tail as the host counts it, in frames, and what the host was told last:
// when a block's settings move the tail far enough from that, the host hears
// of it (clap_host_tail.changed, on the audio thread) and asks again.
class ClapTailReport
{
public:
    // Frames for a tail in seconds: 0 for none, INT32_MAX (CLAP's endless) for
    // an infinite tail or one too long to count.
    static uint32_t framesOf (double seconds, double sampleRate) noexcept;

    // A change the host needs to hear of: more than a tenth either way, or
    // between endless and not. Smaller ones only move the point where a host
    // stops processing by a little, and a knob turned slowly would otherwise
    // send a change every block.
    static bool matters (uint32_t told, uint32_t now) noexcept;

    // The host asked (main or audio thread), or the plug-in was activated.
    uint32_t tell (double seconds, double sampleRate) noexcept;

    // Audio thread, after every block.
    void afterBlock (double seconds, double sampleRate, const ClapHostExtensions& host) noexcept;

private:
    std::atomic<uint32_t> told { 0 };
};
}
