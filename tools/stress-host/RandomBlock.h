#pragma once

#include "ClapAbi.h"
#include "host/ClapEventList.h"
#include "host/ClapPluginHost.h"

#include <cstdint>
#include <random>
#include <vector>

namespace solvane::stress
{
// What an audio thread sends with each block: input of random level with now
// and then a non-finite sample, parameter value and modulation events at
// random times (now and then out of range, not a number, or for an id the
// plug-in does not have), and a transport that plays, stops, jumps and changes
// tempo. Everything is allocated up front for the largest block.
class RandomBlock
{
public:
    RandomBlock (uint64_t seed, std::vector<host::ParamInfo> params, uint32_t maxFrames);

    std::mt19937_64& random() noexcept          { return rng; }

    // A block length from 1 to maxFrames: the usual powers of two, odd sizes,
    // single frames and the largest block.
    uint32_t nextLength (uint32_t maxFrames);

    // Fills the inputs (both sample types) of this many channels and frames.
    // True when a non-finite sample went in.
    bool fillInput (uint32_t channels, uint32_t frames);

    // Adds the events of the next block; counts what it added.
    void addEvents (host::ClapEventList& events, uint32_t frames, uint64_t& values, uint64_t& modulations);

    // The transport of the next block, advanced by the last one's length.
    const clap_event_transport* nextTransport (uint32_t frames, double sampleRate, bool& jumped);

    float* const* input32() noexcept            { return in32; }
    float* const* output32() noexcept           { return out32; }
    double* const* input64() noexcept           { return in64; }
    double* const* output64() noexcept          { return out64; }

private:
    double chance() { return std::uniform_real_distribution<double> (0.0, 1.0) (rng); }
    double eventValue (const host::ParamInfo& info);

    std::mt19937_64 rng;
    std::vector<host::ParamInfo> params;

    std::vector<float> buffer32;
    std::vector<double> buffer64;
    float* in32[2] {};
    float* out32[2] {};
    double* in64[2] {};
    double* out64[2] {};

    std::vector<uint32_t> times;

    clap_event_transport transport {};
    bool playing = false;
    double beats = 0.0;
};
}
