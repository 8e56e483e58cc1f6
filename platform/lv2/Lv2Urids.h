#pragma once

#include <lv2/urid/urid.h>

#include <string>

namespace solvane::lv2
{
// The plug-in's URIs, under the state key its earlier builds used.
namespace Lv2Uris
{
    inline constexpr const char* plugin = SOLVANE_LV2_URI;
    inline constexpr const char* ui     = SOLVANE_LV2_URI ":UI";
    inline constexpr const char* state  = SOLVANE_LV2_URI ":StateString";
}

// The URIs the plug-in reads, mapped once by the host's urid:map.
struct Lv2Urids
{
    explicit Lv2Urids (const LV2_URID_Map& map);

    LV2_URID atomBlank, atomObject, atomFloat, atomDouble, atomInt, atomLong, atomString;
    LV2_URID timePosition, timeBeatsPerMinute, timeSpeed, timeBar, timeBarBeat, timeBeatsPerBar, timeBeatUnit, timeFrame;
    LV2_URID maxBlockLength, nominalBlockLength, sampleRate;
    LV2_URID stateString;
};
}
