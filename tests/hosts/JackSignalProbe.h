#pragma once

#include <string>
#include <vector>

typedef struct _jack_client jack_client_t;

namespace host_test
{
class PrivateJackServer;

// A JACK client that plays a stereo test signal into another client's inputs
// and records what comes back from its outputs.
class JackSignalProbe
{
public:
    struct Recording
    {
        std::vector<float> sentLeft, sentRight, receivedLeft, receivedRight;
        std::string failure;   // empty when the run went through
    };

    // Sends for about `seconds` of JACK time (the dummy backend runs in real
    // time) and gives back what was sent and received, aligned by cycle.
    static Recording run (PrivateJackServer& server,
                          const std::vector<std::string>& targetInputs,
                          const std::vector<std::string>& targetOutputs,
                          double seconds);

    // How far the received left channel is from the sent one: the smallest RMS of
    // the difference over a few whole-cycle delays, relative to the RMS of
    // what was sent. Near 0 for a plain wire, large for a changed signal.
    static double relativeDifference (const Recording& recording, int periodSize);

    static double rms (const std::vector<float>& samples);
};
}
