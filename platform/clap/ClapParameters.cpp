/*
 * Bridges the processor's ranged parameters to CLAP. The constructor builds a table of entries
 * with CLAP ids, plus a map from the processor's parameter index to entry position, then listens
 * to every entry. Host value events set values on the calling thread and mark per-entry flags,
 * which notifyListenersOfHostChanges later turns into listener messages on the main thread. Editor
 * changes travel the other way through a lock-free fifo that sendEditorChanges drains into output
 * events. A thread-local marker makes the listener callbacks ignore changes replayed by this
 * class, so host values are not queued back.
 */
#include "ClapParameters.h"

#include "ClapParamId.h"
#include "ParameterTexts.h"

#include <cmath>
#include <cstring>

namespace solvane::clap
{
namespace
{
    // The instance whose parameter changes on this thread come from the host
    // or a state load rather than from the user.
    thread_local const ClapParameters* hostUnawareFor = nullptr;

    // Only integer, bool and choice parameters count as stepped; a float parameter with a snapping
    // interval is still reported as continuous.
    bool isStepped (const juce::RangedAudioParameter& p)
    {
        return dynamic_cast<const juce::AudioParameterInt*> (&p) != nullptr
            || dynamic_cast<const juce::AudioParameterBool*> (&p) != nullptr
            || dynamic_cast<const juce::AudioParameterChoice*> (&p) != nullptr;
    }

    // Plain values as the host sees them; a range may give back -0 for 0,
    // which hosts would show as "-0".
    double hostValue (float plain)
    {
        // The comparison is true for -0.0f as well, so both zeros come out as +0.0.
        return plain == 0.0f ? 0.0 : (double) plain;
    }

    double plainValueOf (const juce::RangedAudioParameter& p)
    {
        // getValue is normalised to 0..1 and the range converts it to plain units; for example, a
        // linear 0..100 range at 0.25 gives 25.
        return hostValue (p.convertFrom0to1 (p.getValue()));
    }
}

// Keeps the previous marker so scopes can nest, even for another instance on the same thread; the
// destructor puts it back.
ClapParameters::ScopedHostUnawareChanges::ScopedHostUnawareChanges (const ClapParameters& parameters)
    : previous (hostUnawareFor)
{
    hostUnawareFor = &parameters;
}

ClapParameters::ScopedHostUnawareChanges::~ScopedHostUnawareChanges()
{
    hostUnawareFor = previous;
}

ClapParameters::ClapParameters (juce::AudioProcessor& processor, const ClapHostExtensions& h,
                                const std::atomic<bool>& isProcessing, ParameterModulation* modulationTarget)
    : host (h), processing (isProcessing), modulation (modulationTarget)
{
    const auto& all = processor.getParameters();
    // Sized for every processor parameter. Non-ranged parameters keep -1, which the listener
    // callbacks treat as not shown to the host.
    entryOfParameterIndex.assign ((size_t) all.size(), -1);

    for (auto* p : all)
    {
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
        {
            entryOfParameterIndex[(size_t) p->getParameterIndex()] = (int) entries.size();
            // Entries follow the processor's parameter order. The CLAP id is computed from the
            // string parameter id alone, so reordering parameters does not change it.
            entries.push_back ({ ranged, paramIdFor (ranged->getParameterID().toStdString()) });
        }
    }

    // One flag per entry, allocated after all entries exist, so flag positions match entry
    // positions.
    changedByHost = std::make_unique<std::atomic<bool>[]> (entries.size());

    // Listeners are added only after both tables are complete, because the callbacks read them.
    for (auto& e : entries)
        e.parameter->addListener (this);
}

ClapParameters::~ClapParameters()
{
    for (auto& e : entries)
        e.parameter->removeListener (this);
}

uint32_t ClapParameters::count() const
{
    return (uint32_t) entries.size();
}

int ClapParameters::indexOf (clap_id id) const
{
    // Linear search. It returns the position in entries, not the processor's parameter index.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].id == id)
            return (int) i;

    return -1;
}

const ClapParameters::Entry* ClapParameters::find (clap_id id) const
{
    const auto index = indexOf (id);
    return index >= 0 ? &entries[(size_t) index] : nullptr;
}

juce::RangedAudioParameter* ClapParameters::parameterFor (clap_id id) const
{
    const auto* e = find (id);
    return e != nullptr ? e->parameter : nullptr;
}

bool ClapParameters::getInfo (uint32_t index, clap_param_info& info) const
{
    // The index is a position in entries, as the host enumerates from 0 to count() - 1.
    if (index >= entries.size())
        return false;

    const auto& e = entries[index];
    const auto& p = *e.parameter;
    const auto& range = p.getNormalisableRange();

    // Clears the whole struct first, so the fields not set below, such as the module path, are
    // zero.
    std::memset (&info, 0, sizeof (info));
    info.id = e.id;
    // Every parameter is automatable. A parameter is modulatable only when there is a modulation
    // target and that target accepts it.
    info.flags = CLAP_PARAM_IS_AUTOMATABLE | (isStepped (p) ? CLAP_PARAM_IS_STEPPED : 0u)
               | (isModulatable (p) ? CLAP_PARAM_IS_MODULATABLE : 0u);
    info.cookie = nullptr;
    // The name is limited to CLAP_NAME_SIZE - 1 characters, and the copy is terminated within the
    // buffer.
    p.getName (CLAP_NAME_SIZE - 1).copyToUTF8 (info.name, CLAP_NAME_SIZE);
    info.min_value = hostValue (range.start);
    info.max_value = hostValue (range.end);
    info.default_value = hostValue (p.convertFrom0to1 (p.getDefaultValue()));
    return true;
}

bool ClapParameters::getValue (clap_id id, double& value) const
{
    const auto* e = find (id);

    if (e == nullptr)
        return false;

    value = plainValueOf (*e->parameter);
    return true;
}

bool ClapParameters::valueToText (clap_id id, double value, char* text, uint32_t capacity) const
{
    const auto* e = find (id);

    if (e == nullptr || text == nullptr || capacity == 0 || ! std::isfinite (value))
        return false;

    const auto& p = *e->parameter;
    // The host value is in plain units and is converted to normalised for getText. A length of 0
    // asks for no truncation there; the copy is then cut to the given capacity.
    p.getText (p.convertTo0to1 ((float) value), 0).copyToUTF8 (text, capacity);
    return true;
}

bool ClapParameters::textToValue (clap_id id, const char* text, double& value) const
{
    const auto* e = find (id);

    if (e == nullptr || text == nullptr)
        return false;

    const auto& p = *e->parameter;
    // Host text is passed through ParameterTexts::fromHostText before parsing; a result that is
    // not finite rejects the text.
    const auto normalised = p.getValueForText (ParameterTexts::fromHostText (text));

    if (! std::isfinite (normalised))
        return false;

    value = hostValue (p.convertFrom0to1 (normalised));
    return true;
}

void ClapParameters::applyHostEvents (const clap_input_events* events)
{
    // A list without its size or get function is ignored as a whole.
    if (events == nullptr || events->size == nullptr || events->get == nullptr)
        return;

    bool anyApplied = false;
    const auto n = events->size (events);

    for (uint32_t i = 0; i < n; ++i)
    {
        const auto* header = events->get (events, i);

        if (header == nullptr || header->space_id != CLAP_CORE_EVENT_SPACE_ID)
            continue;

        if (header->type == CLAP_EVENT_PARAM_MOD)
        {
            applyModulation (*header);
            continue;
        }

        // The size check keeps a shorter event from being read as a full value event.
        if (header->type != CLAP_EVENT_PARAM_VALUE || header->size < sizeof (clap_event_param_value))
            continue;

        const auto& event = *reinterpret_cast<const clap_event_param_value*> (header);
        const auto index = indexOf (event.param_id);

        if (index < 0 || ! std::isfinite (event.value))
            continue;

        auto& p = *entries[(size_t) index].parameter;
        // setValue changes the value without calling listeners; the per-entry flag lets
        // notifyListenersOfHostChanges tell them later.
        p.setValue (p.convertTo0to1 ((float) event.value));
        changedByHost[(size_t) index].store (true);
        anyApplied = true;
    }

    if (anyApplied)
    {
        // Stored after the per-entry flags, so the main thread does not see this flag without the
        // flags behind it.
        anyChangedByHost.store (true);

        // The exchange asks the host only once, until notifyListenersOfHostChanges clears
        // callbackRequested.
        if (! callbackRequested.exchange (true))
            host.requestCallback();
    }
}

bool ClapParameters::isModulatable (const juce::RangedAudioParameter& parameter) const
{
    return modulation != nullptr && ParameterModulation::isModulatable (parameter);
}

void ClapParameters::applyModulation (const clap_event_header& header)
{
    if (modulation == nullptr || header.size < sizeof (clap_event_param_mod))
        return;

    const auto& event = reinterpret_cast<const clap_event_param_mod&> (header);

    // Only global modulation: this plug-in plays no notes, so an event aimed at
    // one note has nothing to apply to.
    if (event.note_id != -1)
        return;

    // Unknown ids are ignored; the amount is passed on unchanged.
    if (const auto* e = find (event.param_id))
        modulation->setOffset (*e->parameter, event.amount);
}

void ClapParameters::notifyListenersOfHostChanges()
{
    // Cleared before the check, so a host change that arrives after this point requests a fresh
    // callback.
    callbackRequested.store (false);

    if (! anyChangedByHost.exchange (false))
        return;

    // With the marker set, the listener callbacks these messages cause do not queue the values as
    // editor changes.
    ScopedHostUnawareChanges fromHost (*this);

    // Each message carries the parameter's current value, so when the host changed a parameter
    // twice the listeners hear only the latest value.
    for (size_t i = 0; i < entries.size(); ++i)
        if (changedByHost[i].exchange (false))
            entries[i].parameter->sendValueChangedMessageToListeners (entries[i].parameter->getValue());
}

void ClapParameters::sendEditorChanges (const clap_output_events* events)
{
    if (events == nullptr || events->try_push == nullptr)
        return;

    // Takes one change at a time and stops at the first push the host refuses, so that change is
    // tried again first next time and the order is kept.
    while (editorFifo.getNumReady() > 0)
    {
        int start1, size1, start2, size2;
        editorFifo.prepareToRead (1, start1, size1, start2, size2);
        const auto& change = editorChanges[(size_t) start1];
        const auto id = entries[change.index].id;
        bool pushed;

        if (change.type == CLAP_EVENT_PARAM_VALUE)
        {
            clap_event_param_value event {};
            // Header fields: size, time 0 (the start of the block), event space, type and no
            // flags.
            event.header = { sizeof (event), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
            event.param_id = id;
            event.cookie = nullptr;
            // -1 for note, port, channel and key makes the change apply to the whole parameter,
            // not to one note.
            event.note_id = -1;
            event.port_index = -1;
            event.channel = -1;
            event.key = -1;
            event.value = change.value;
            pushed = events->try_push (events, &event.header);
        }
        else
        {
            clap_event_param_gesture event {};
            // Gesture events carry only the parameter id; the value of a begin or end change is
            // unused.
            event.header = { sizeof (event), 0, CLAP_CORE_EVENT_SPACE_ID, change.type, 0 };
            event.param_id = id;
            pushed = events->try_push (events, &event.header);
        }

        if (! pushed)
            break;

        editorFifo.finishedRead (1);
    }
}

void ClapParameters::queue (const EditorChange& change)
{
    int start1, size1, start2, size2;
    // size1 comes back as zero when the fifo is full.
    editorFifo.prepareToWrite (1, start1, size1, start2, size2);

    // A host that neither processes nor flushes for a thousand changes loses
    // the newest ones rather than blocking the editor.
    if (size1 == 0)
        return;

    editorChanges[(size_t) start1] = change;
    editorFifo.finishedWrite (1);

    // While processing, the next block carries the change; otherwise the host
    // is asked for a flush (never from the audio thread, where it would be
    // inside process or flush already).
    if (! processing.load() && ! host.isAudioThread())
        host.requestFlush();
}

void ClapParameters::parameterValueChanged (int parameterIndex, float newValue)
{
    // Ignores changes made while a ScopedHostUnawareChanges for this instance is active on this
    // thread, and indices outside the table.
    if (hostUnawareFor == this || ! juce::isPositiveAndBelow (parameterIndex, (int) entryOfParameterIndex.size()))
        return;

    const auto index = entryOfParameterIndex[(size_t) parameterIndex];

    // The value is sent in plain units, converted the same way getValue converts it.
    if (index >= 0)
        queue ({ CLAP_EVENT_PARAM_VALUE, (uint16_t) index, hostValue (entries[(size_t) index].parameter->convertFrom0to1 (newValue)) });
}

void ClapParameters::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    if (hostUnawareFor == this || ! juce::isPositiveAndBelow (parameterIndex, (int) entryOfParameterIndex.size()))
        return;

    const auto index = entryOfParameterIndex[(size_t) parameterIndex];

    // A gesture change carries no value, so 0.0 only fills the field.
    if (index >= 0)
        queue ({ gestureIsStarting ? CLAP_EVENT_PARAM_GESTURE_BEGIN : CLAP_EVENT_PARAM_GESTURE_END, (uint16_t) index, 0.0 });
}
}
