// The wrapper driven in this test's own process, where the processor behind
// the CLAP instance can be reached: changes made as the editor makes them,
// host changes reaching the parameters' listeners, and the play head.

#include "ClapParamId.h"
#include "ClapPluginInstance.h"
#include "ClapTestSupport.h"

#include <gtest/gtest.h>

using namespace clap_test;
using solvane::clap::paramIdFor;

namespace
{
// Reaches the JUCE processor through the in-process wrapper, so only instances from
// newInProcessInstance may be passed.
juce::AudioProcessor& processorOf (const solvane::host::ClapPluginHost& plugin)
{
    return solvane::clap::ClapPluginInstance::from (&plugin.plugin())->getProcessor();
}

// A linear search by parameter ID. It throws when nothing matches, which ends the test with an
// error instead of handing back a reference to nothing.
juce::RangedAudioParameter& parameter (const solvane::host::ClapPluginHost& plugin, const char* id)
{
    for (auto* p : processorOf (plugin).getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p); ranged != nullptr && ranged->getParameterID() == id)
            return *ranged;

    throw std::runtime_error (std::string ("no parameter ") + id);
}

// What the editor's attachments do for one drag.
void dragAsTheEditorDoes (juce::RangedAudioParameter& p, float plainValue)
{
    // Begin, value, end: this is the order the host is expected to receive. The plain value is
    // converted to the 0..1 range the parameter stores.
    p.beginChangeGesture();
    p.setValueNotifyingHost (p.convertTo0to1 (plainValue));
    p.endChangeGesture();
}

struct SentEvent
{
    uint16_t type;
    clap_id id;
    double value;

    bool operator== (const SentEvent& other) const
    {
        return type == other.type && id == other.id && value == other.value;
    }
};

std::ostream& operator<< (std::ostream& out, const SentEvent& e)
{
    return out << "{type " << e.type << ", id " << e.id << ", value " << e.value << "}";
}

// Reads what the last flush or process call left in the output queue, keeping only the type, id
// and value of each event.
std::vector<SentEvent> sentEvents (const solvane::host::ClapPluginHost& plugin)
{
    std::vector<SentEvent> result;
    const auto& events = plugin.outputEvents();

    for (uint32_t i = 0; i < events.size(); ++i)
    {
        const auto* header = events.get (i);
        EXPECT_EQ (header->space_id, CLAP_CORE_EVENT_SPACE_ID);

        if (header->type == CLAP_EVENT_PARAM_VALUE)
        {
            const auto* e = reinterpret_cast<const clap_event_param_value*> (header);
            result.push_back ({ header->type, e->param_id, e->value });
        }
        else
        {
            // Every event that is not a value change is read as a gesture event, with its value
            // recorded as 0.0 so it compares equal to the expected gesture entries.
            const auto* e = reinterpret_cast<const clap_event_param_gesture*> (header);
            result.push_back ({ header->type, e->param_id, 0.0 });
        }
    }

    return result;
}

// Counts value notifications and keeps the last normalised value; gesture notifications are
// ignored.
struct CountingListener : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float newValue) override
    {
        ++changes;
        lastValue = newValue;
    }

    void parameterGestureChanged (int, bool) override {}

    int changes = 0;
    float lastValue = -1.0f;
};
}

TEST (ClapWrapper, EditorGesturesAndChangesReachTheHostInOrder)
{
    auto plugin = newInProcessInstance();
    const auto depth = paramIdFor ("depth");
    const auto expected = std::vector<SentEvent> {
        { CLAP_EVENT_PARAM_GESTURE_BEGIN, depth, 0.0 },
        { CLAP_EVENT_PARAM_VALUE, depth, 75.0 },
        { CLAP_EVENT_PARAM_GESTURE_END, depth, 0.0 },
    };

    // Not processing: the host is asked for a flush, which carries the events.
    dragAsTheEditorDoes (parameter (*plugin, "depth"), 75.0f);
    // Outside processing, the wrapper has no block to carry its events, so it asks the host to
    // call flush.
    EXPECT_GE (plugin->flushRequests.load(), 1);
    plugin->flushParams();
    EXPECT_EQ (sentEvents (*plugin), expected);

    // A second flush must find the queue drained, which shows each event is sent only once.
    plugin->flushParams();
    EXPECT_TRUE (sentEvents (*plugin).empty()) << "sent twice";

    // Processing: the next block carries them, without a flush request.
    ASSERT_TRUE (plugin->activate (48000.0, 64));
    ASSERT_TRUE (plugin->startProcessing());
    const auto requestsBefore = plugin->flushRequests.load();
    // Setting 0 first makes the drag to 75 a real change. This also queues a value event, which
    // appears ahead of the gesture; neither change asks for a flush while processing.
    parameter (*plugin, "depth").setValueNotifyingHost (0.0f);
    dragAsTheEditorDoes (parameter (*plugin, "depth"), 75.0f);
    EXPECT_EQ (plugin->flushRequests.load(), requestsBefore);

    ChannelBuffers<float> audio (2, 64);
    ASSERT_EQ (plugin->process (audio.get(), audio.get(), 2, 64), CLAP_PROCESS_SLEEP);
    auto withLeadingChange = expected;
    withLeadingChange.insert (withLeadingChange.begin(), { CLAP_EVENT_PARAM_VALUE, depth, 0.0 });
    // The block carries four events: value 0, gesture begin, value 75, gesture end.
    EXPECT_EQ (sentEvents (*plugin), withLeadingChange);
}

TEST (ClapWrapper, HostChangesReachTheListenersOnTheMainThreadWithoutEcho)
{
    auto plugin = newInProcessInstance();
    auto& gain = parameter (*plugin, "gain");
    CountingListener listener;
    gain.addListener (&listener);

    ASSERT_TRUE (plugin->activate (48000.0, 64));
    ASSERT_TRUE (plugin->startProcessing());
    ChannelBuffers<float> audio (2, 64);

    plugin->inputEvents().addParamValue (paramIdFor ("gain"), -6.0);
    ASSERT_EQ (plugin->process (audio.get(), audio.get(), 2, 64), CLAP_PROCESS_SLEEP);

    // The audio path sees the value at once; listeners wait for the main thread.
    EXPECT_EQ (gain.convertFrom0to1 (gain.getValue()), -6.0f);
    // Inside process, listeners hear nothing; the wrapper asks for exactly one main-thread
    // callback instead.
    EXPECT_EQ (listener.changes, 0);
    EXPECT_EQ (plugin->callbackRequests.load(), 1);

    plugin->runMainThreadCallback();
    EXPECT_EQ (listener.changes, 1);
    EXPECT_EQ (gain.convertFrom0to1 (listener.lastValue), -6.0f);

    ASSERT_EQ (plugin->process (audio.get(), audio.get(), 2, 64), CLAP_PROCESS_SLEEP);
    // The next block sends no output event, so the host's own change is not echoed back to it.
    EXPECT_TRUE (sentEvents (*plugin).empty());

    gain.removeListener (&listener);
}

TEST (ClapWrapper, LoadingStateIsNotReportedAsTheUsersChanges)
{
    auto plugin = newInProcessInstance();
    auto source = newInProcessInstance();
    source->inputEvents().addParamValue (paramIdFor ("poles"), 40.0);
    source->inputEvents().addParamValue (paramIdFor ("depth"), 10.0);
    source->flushParams();
    const auto saved = source->saveState();
    ASSERT_TRUE (saved);

    ASSERT_TRUE (plugin->loadState (*saved));
    EXPECT_EQ (plugin->paramValue (paramIdFor ("poles")), 40.0);
    // The whole load gives a single rescan, not one per parameter.
    EXPECT_EQ (plugin->paramRescans.load(), 1);

    plugin->flushParams();
    // A flush after loading sends nothing, so the loaded values are not reported to the host as
    // edits by the user.
    EXPECT_TRUE (sentEvents (*plugin).empty());
}

TEST (ClapWrapper, TheTransportBecomesThePlayHead)
{
    auto plugin = newInProcessInstance();
    ASSERT_TRUE (plugin->activate (48000.0, 64));
    ASSERT_TRUE (plugin->startProcessing());
    ChannelBuffers<float> audio (2, 64);

    const auto positionAfter = [&] (const clap_event_transport* transport)
    {
        EXPECT_EQ (plugin->process (audio.get(), audio.get(), 2, 64, transport), CLAP_PROCESS_SLEEP);
        return processorOf (*plugin).getPlayHead()->getPosition();
    };

    // With no transport event, the play head has no position at all.
    EXPECT_FALSE (positionAfter (nullptr).hasValue());

    auto playing = playingTransport (2.5, 90.0);
    const auto position = positionAfter (&playing);
    ASSERT_TRUE (position.hasValue());
    EXPECT_EQ (position->getBpm(), 90.0);
    // 2.5 s × 48000 Hz = 120000 samples.
    EXPECT_EQ (position->getTimeInSamples(), 120000);
    EXPECT_TRUE (position->getIsPlaying());
    // 2.5 s × 90 / 60 = 3.75 quarter notes.
    EXPECT_NEAR (*position->getPpqPosition(), 3.75, 1e-9);
    EXPECT_EQ (position->getTimeSignature()->numerator, 4);

    auto stoppedWithoutTempo = playing;
    // Clearing the playing and tempo flags still leaves a position, but one with no bpm that
    // reports stopped.
    stoppedWithoutTempo.flags &= ~(CLAP_TRANSPORT_IS_PLAYING | CLAP_TRANSPORT_HAS_TEMPO);
    const auto stopped = positionAfter (&stoppedWithoutTempo);
    ASSERT_TRUE (stopped.hasValue());
    EXPECT_FALSE (stopped->getBpm().hasValue());
    EXPECT_FALSE (stopped->getIsPlaying());

    // A later block without a transport clears the position again instead of keeping the last one.
    EXPECT_FALSE (positionAfter (nullptr).hasValue());
}
