#pragma once

#include "HostPrograms.h"

#include <memory>
#include <string>
#include <vector>

typedef struct _jack_client jack_client_t;

namespace host_test
{
// A JACK server of the test's own on the dummy backend (48 kHz, 256-sample
// periods, two capture and two playback ports), under a name nobody else
// uses. Programs started with environment() talk to it; it is stopped, and
// its files removed, on destruction.
class PrivateJackServer
{
public:
    PrivateJackServer();
    ~PrivateJackServer();

    // Empty when the server answers, otherwise why not.
    const std::string& failure() const noexcept     { return error; }
    const std::string& name() const noexcept        { return serverName; }
    Environment environment() const;

    // The ports whose names match the regular expression, waiting up to the
    // time limit for at least `atLeast` of them.
    std::vector<std::string> waitForPorts (const std::string& pattern, size_t atLeast, double seconds);

    // A client of this server, for the test's own ports.
    jack_client_t* openClient (const std::string& clientName);

    static constexpr int sampleRate = 48000;
    static constexpr int periodSize = 256;

private:
    std::string serverName;
    std::string error;
    std::unique_ptr<BackgroundProgram> server;
    jack_client_t* watcher = nullptr;
};
}
