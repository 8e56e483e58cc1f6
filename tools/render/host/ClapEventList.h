#pragma once

#include "ClapAbi.h"

#include <cstddef>
#include <vector>

namespace solvane::host
{
// A list of CLAP events in one preallocated block: events are copied in as
// they are added or pushed, and nothing allocates until the capacity is used
// up. The input list is what a process or flush call receives; the output
// list collects what the plug-in pushes.
class ClapEventList
{
public:
    explicit ClapEventList (size_t capacityBytes = 64 * 1024, size_t maxEvents = 1024);

    void clear() noexcept;

    // False when the event is malformed or the list is full.
    bool add (const clap_event_header& event) noexcept;

    // A parameter value event in the core namespace (or another, for tests).
    bool addParamValue (clap_id id, double value, uint32_t time = 0, uint16_t spaceId = CLAP_CORE_EVENT_SPACE_ID) noexcept;

    // A modulation amount for a parameter; note id -1 is global modulation.
    bool addParamMod (clap_id id, double amount, int32_t noteId = -1, uint32_t time = 0) noexcept;

    uint32_t size() const noexcept                                  { return (uint32_t) offsets.size(); }
    const clap_event_header* get (uint32_t index) const noexcept;

    const clap_input_events* input() const noexcept                 { return &inputList; }
    const clap_output_events* output() const noexcept               { return &outputList; }

    ClapEventList (const ClapEventList&) = delete;
    ClapEventList& operator= (const ClapEventList&) = delete;

private:
    std::vector<std::max_align_t> storage;
    size_t used = 0;
    std::vector<size_t> offsets;
    clap_input_events inputList {};
    clap_output_events outputList {};
};
}
