/*
 * Stores CLAP events of differing sizes back to back in one buffer allocated at construction, and
 * keeps a vector of their byte offsets. The same object appears to a plug-in as a
 * clap_input_events and as a clap_output_events, through capture-less lambdas that recover the
 * object from ctx. add copies an event in, get hands back a pointer into the buffer, and clear
 * forgets all events while keeping the memory.
 */
#include "ClapEventList.h"

#include <cstring>

namespace solvane::host
{
ClapEventList::ClapEventList (size_t capacityBytes, size_t maxEvents)
    : storage ((capacityBytes + sizeof (std::max_align_t) - 1) / sizeof (std::max_align_t))
{
    // The number of events is limited by this reserved capacity, which is at least maxEvents,
    // because add refuses events once it is reached rather than let the vector grow.
    offsets.reserve (maxEvents);

    // Both lists carry this object's address as ctx, which is why copying is deleted: a copy would
    // still point at the original.
    inputList.ctx = this;
    inputList.size = [] (const clap_input_events* list) { return static_cast<const ClapEventList*> (list->ctx)->size(); };
    inputList.get = [] (const clap_input_events* list, uint32_t index) { return static_cast<const ClapEventList*> (list->ctx)->get (index); };

    outputList.ctx = this;
    outputList.try_push = [] (const clap_output_events* list, const clap_event_header* event)
    {
        return event != nullptr && static_cast<ClapEventList*> (list->ctx)->add (*event);
    };
}

void ClapEventList::clear() noexcept
{
    used = 0;
    offsets.clear();
}

bool ClapEventList::add (const clap_event_header& event) noexcept
{
    constexpr auto alignment = alignof (std::max_align_t);
    // Each event's slot is rounded up to the alignment, so the next event starts aligned. A
    // 40-byte event with 16-byte alignment takes 48 bytes.
    const auto slot = (event.size + alignment - 1) / alignment * alignment;

    // Refuses a size smaller than a header, a full offset list, and an event that would overrun
    // the buffer. On refusal nothing is stored.
    if (event.size < sizeof (clap_event_header) || offsets.size() == offsets.capacity()
        || used + slot > storage.size() * sizeof (std::max_align_t))
        return false;

    auto* bytes = reinterpret_cast<unsigned char*> (storage.data());
    std::memcpy (bytes + used, &event, event.size);
    offsets.push_back (used);
    used += slot;
    return true;
}

bool ClapEventList::addParamValue (clap_id id, double value, uint32_t time, uint16_t spaceId) noexcept
{
    clap_event_param_value event {};
    event.header = { sizeof (event), time, spaceId, CLAP_EVENT_PARAM_VALUE, 0 };
    event.param_id = id;
    // -1 in the note, port, channel and key fields is CLAP's wildcard, so the value applies to
    // every note and channel.
    event.note_id = -1;
    event.port_index = -1;
    event.channel = -1;
    event.key = -1;
    event.value = value;
    return add (event.header);
}

bool ClapEventList::addParamMod (clap_id id, double amount, int32_t noteId, uint32_t time) noexcept
{
    clap_event_param_mod event {};
    event.header = { sizeof (event), time, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_MOD, 0 };
    event.param_id = id;
    event.note_id = noteId;
    event.port_index = -1;
    event.channel = -1;
    event.key = -1;
    event.amount = amount;
    return add (event.header);
}

const clap_event_header* ClapEventList::get (uint32_t index) const noexcept
{
    if (index >= offsets.size())
        return nullptr;

    return reinterpret_cast<const clap_event_header*> (reinterpret_cast<const unsigned char*> (storage.data()) + offsets[index]);
}
}
