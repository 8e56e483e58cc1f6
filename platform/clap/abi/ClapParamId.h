#pragma once

#include "ClapAbi.h"

#include <string_view>

namespace solvane::clap
{
// A parameter's CLAP id is the 32-bit FNV-1a hash of its id string ("depth",
// "lfo_speed", ...): offset basis 2166136261, prime 16777619, over the string's
// bytes. It depends on nothing but the id string, so hosts find automation and
// mappings again after parameters are added, removed or reordered. A test makes
// sure that no two of our ids collide and that none is CLAP_INVALID_ID.
constexpr clap_id paramIdFor (std::string_view idString) noexcept
{
    uint32_t hash = 2166136261u;

    for (const char c : idString)
    {
        hash ^= (uint8_t) c;
        hash *= 16777619u;
    }

    return hash;
}
}
