/*
 * Plays a generated stereo test signal into another JACK client and records, sample for sample,
 * what that client sends back. `run` opens a client on the private server and registers two output
 * and two input ports. It hands a shared `ProbeState` to the real-time `process` callback and
 * connects the ports to the targets, then polls until the callback has filled the buffers or a
 * deadline passes. The callback writes each generated sample and the input sample of the same
 * frame at the same index. A round trip through the target therefore shows up as a delay of whole
 * periods, which `relativeDifference` searches over. `rms` gives the level that difference is
 * measured against.
 */
#include "JackSignalProbe.h"

#include "PrivateJackServer.h"

#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace host_test
{
namespace
{
    // State shared between `run` and the real-time callback; `run` sizes every buffer to
    // `capacity` before the client is activated.
    struct ProbeState
    {
        jack_port_t* out[2] {};
        jack_port_t* in[2] {};
        std::vector<float> sent[2], received[2];
        // Count of frames recorded so far, stored by the callback and read by the polling loop in
        // `run`; it never exceeds `capacity`.
        std::atomic<size_t> written { 0 };
        size_t capacity = 0;
        double phase = 0.0;
        // Seed of the noise generator, so every run produces the same signal.
        unsigned noise = 12345u;
    };

    // A 220 Hz saw with a little noise: every band a phaser touches has energy.
    float nextSample (ProbeState& state, int channel)
    {
        // The saw phase advances only for channel 0, so both channels share one saw; the noise
        // advances on every call, so the two channels differ in their noise.
        if (channel == 0)
            state.phase = std::fmod (state.phase + 220.0 / PrivateJackServer::sampleRate, 1.0);

        // One linear congruential step on the 32-bit state, wrapping by unsigned overflow.
        state.noise = state.noise * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^24 give a value in [0, 1); subtracting 0.5 centres it on
        // [-0.5, 0.5).
        const auto noise = ((float) (state.noise >> 8) / (float) (1u << 24)) - 0.5f;
        // The saw spans ±0.4 and the noise ±0.05, so a sample stays within ±0.45.
        return 0.4f * (float) (2.0 * state.phase - 1.0) + 0.1f * noise;
    }

    // JACK process callback: fills both outputs for every frame and records only while room is
    // left.
    int process (jack_nframes_t frames, void* arg)
    {
        auto& state = *static_cast<ProbeState*> (arg);
        const auto start = state.written.load();
        // Frames still to record in this cycle. For example, with capacity 1000, 900 written and a
        // 256-frame period, count is 100; once full, count is 0.
        const auto count = std::min ((size_t) frames, state.capacity - start);

        float* out[2] = { (float*) jack_port_get_buffer (state.out[0], frames),
                          (float*) jack_port_get_buffer (state.out[1], frames) };
        const float* in[2] = { (const float*) jack_port_get_buffer (state.in[0], frames),
                               (const float*) jack_port_get_buffer (state.in[1], frames) };

        // The signal is generated for every frame, even past the recording, so the target keeps
        // getting input until deactivation.
        for (jack_nframes_t i = 0; i < frames; ++i)
        {
            const auto left = nextSample (state, 0);
            const auto right = nextSample (state, 1);
            out[0][i] = left;
            out[1][i] = right;

            if (i < count)
            {
                state.sent[0][start + i] = left;
                state.sent[1][start + i] = right;
                // The input read in the same cycle goes to the same index as the sample sent, so
                // any latency of the target appears as an offset between `sent` and `received`.
                state.received[0][start + i] = in[0][i];
                state.received[1][start + i] = in[1][i];
            }
        }

        // Published only after the samples are stored, so the waiting thread sees the new count
        // after the data.
        state.written = start + count;
        return 0;
    }
}

// Returns a `Recording` whose `failure` names the first step that failed; on failure the vectors
// may be empty or partly zero.
JackSignalProbe::Recording JackSignalProbe::run (PrivateJackServer& server,
                                                 const std::vector<std::string>& targetInputs,
                                                 const std::vector<std::string>& targetOutputs,
                                                 double seconds)
{
    Recording recording;
    auto* client = server.openClient ("solvane-test-probe");

    if (client == nullptr)
    {
        recording.failure = "cannot open the probe's JACK client";
        return recording;
    }

    ProbeState state;
    // Frames to record, truncated from seconds times the server's sample rate.
    state.capacity = (size_t) (seconds * PrivateJackServer::sampleRate);

    for (int c = 0; c < 2; ++c)
    {
        // Zero-filled to full length before activation, because `process` writes by index without
        // resizing.
        state.sent[c].assign (state.capacity, 0.0f);
        state.received[c].assign (state.capacity, 0.0f);
        state.out[c] = jack_port_register (client, c == 0 ? "out_1" : "out_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        state.in[c] = jack_port_register (client, c == 0 ? "in_1" : "in_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    }

    // Set before `jack_activate`, so the callback receives `&state` from its first cycle on.
    jack_set_process_callback (client, process, &state);

    if (jack_activate (client) != 0)
    {
        jack_client_close (client);
        recording.failure = "cannot activate the probe's JACK client";
        return recording;
    }

    // Connects at most two channel pairs, fewer if either list is shorter; the results of
    // `jack_connect` are not checked.
    for (size_t c = 0; c < 2 && c < targetInputs.size() && c < targetOutputs.size(); ++c)
    {
        jack_connect (client, jack_port_name (state.out[c]), targetInputs[c].c_str());
        jack_connect (client, targetOutputs[c].c_str(), jack_port_name (state.in[c]));
    }

    // The recording starts once both directions are connected.
    state.written = 0;
    // The deadline allows four times the requested length plus five seconds before giving up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double> (seconds * 4 + 5);

    while (state.written.load() < state.capacity && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (20));

    // Deactivated before `state` leaves scope, since the callback holds a pointer to it.
    jack_deactivate (client);
    jack_client_close (client);

    // A recording cut short still returns its buffers; frames never reached stay zero.
    if (state.written.load() < state.capacity)
        recording.failure = "the JACK server stopped running the probe";

    recording.sentLeft = std::move (state.sent[0]);
    recording.sentRight = std::move (state.sent[1]);
    recording.receivedLeft = std::move (state.received[0]);
    recording.receivedRight = std::move (state.received[1]);
    return recording;
}

double JackSignalProbe::rms (const std::vector<float>& samples)
{
    double sum = 0.0;

    for (auto s : samples)
        sum += (double) s * s;

    // An empty input gives 0 instead of dividing by zero.
    return samples.empty() ? 0.0 : std::sqrt (sum / (double) samples.size());
}

// Compares only the left channels.
double JackSignalProbe::relativeDifference (const Recording& recording, int periodSize)
{
    const auto& sent = recording.sentLeft;
    const auto& received = recording.receivedLeft;
    const auto sentRms = rms (sent);

    // A silent send or unequal lengths return 0, the same value a perfect match would give.
    if (sentRms == 0.0 || sent.size() != received.size())
        return 0.0;

    // The first second is left out: connections settle and the plug-in ramps.
    const size_t skip = std::min (sent.size() / 2, (size_t) PrivateJackServer::sampleRate / 2);
    // Stays at 1e9 if no delay leaves any sample to compare.
    double best = 1.0e9;

    for (int delayCycles = 0; delayCycles <= 3; ++delayCycles)
    {
        // For example, with a period of 256 and two cycles the delay is 512, so `received[i]` is
        // compared with `sent[i - 512]`.
        const size_t delay = (size_t) (delayCycles * periodSize);
        double sum = 0.0;
        size_t n = 0;

        for (size_t i = skip + delay; i < received.size(); ++i, ++n)
        {
            const double d = (double) received[i] - sent[i - delay];
            sum += d * d;
        }

        // RMS of the difference divided by the sent RMS; the smallest over the four delays wins.
        if (n > 0)
            best = std::min (best, std::sqrt (sum / (double) n) / sentRms);
    }

    return best;
}
}
