/*
 * Maps the atom, time, buffer-size and parameter URIs the plug-in reads, plus its own state key,
 * to URIDs through the host's urid:map. This happens once, in the constructor, so later code
 * compares integers instead of strings.
 */
#include "Lv2Urids.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/parameters/parameters.h>
#include <lv2/time/time.h>

namespace solvane::lv2
{
Lv2Urids::Lv2Urids (const LV2_URID_Map& map)
{
    // Each URI goes through the host's map function with the host's handle; only the resulting
    // integers are kept, not the map.
    const auto m = [&map] (const char* uri) { return map.map (map.handle, uri); };

    atomBlank = m (LV2_ATOM__Blank);
    atomObject = m (LV2_ATOM__Object);
    atomFloat = m (LV2_ATOM__Float);
    atomDouble = m (LV2_ATOM__Double);
    atomInt = m (LV2_ATOM__Int);
    atomLong = m (LV2_ATOM__Long);
    atomString = m (LV2_ATOM__String);
    timePosition = m (LV2_TIME__Position);
    timeBeatsPerMinute = m (LV2_TIME__beatsPerMinute);
    timeSpeed = m (LV2_TIME__speed);
    timeBar = m (LV2_TIME__bar);
    timeBarBeat = m (LV2_TIME__barBeat);
    timeBeatsPerBar = m (LV2_TIME__beatsPerBar);
    timeBeatUnit = m (LV2_TIME__beatUnit);
    timeFrame = m (LV2_TIME__frame);
    maxBlockLength = m (LV2_BUF_SIZE__maxBlockLength);
    nominalBlockLength = m (LV2_BUF_SIZE__nominalBlockLength);
    sampleRate = m (LV2_PARAMETERS__sampleRate);
    stateString = m (Lv2Uris::state);
}
}
