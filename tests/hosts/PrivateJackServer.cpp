/*
 * Starts a private jackd on the dummy backend under a name built from this process's id, then
 * opens a watcher client every 100 ms until the server answers, jackd exits or ten seconds pass;
 * any failure ends up as text in error. The watcher client then serves waitForPorts, which lists
 * matching ports again every 100 ms. environment() points child programs at this server and keeps
 * them from starting a server of their own. The destructor closes the watcher before it stops the
 * server.
 */
#include "PrivateJackServer.h"

#include <jack/jack.h>

#include <chrono>
#include <thread>
#include <unistd.h>

namespace host_test
{
// The process id makes the name differ between test processes that run at the same time, so each
// one gets its own server.
PrivateJackServer::PrivateJackServer()
    : serverName ("solvane-test-" + std::to_string (::getpid()))
{
    // With jackd missing, server and watcher both stay null, so waitForPorts returns nothing and
    // the destructor has nothing to stop.
    if (const auto missing = missingProgramMessage ("jackd", "jackd2"); ! missing.empty())
    {
        error = missing;
        return;
    }

    // These are jackd's dummy-driver options: -r sample rate, -p period size, -C capture channels
    // and -P playback channels.
    server = std::make_unique<BackgroundProgram> (std::vector<std::string> {
        "jackd", "--no-realtime", "--name", serverName, "-d", "dummy",
        "-r", std::to_string (sampleRate), "-p", std::to_string (periodSize),
        "-C", "2", "-P", "2" }, Environment {});

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);

    // The check on server->isRunning() ends the wait at once if jackd exits, instead of polling a
    // dead server for ten seconds.
    while (watcher == nullptr && std::chrono::steady_clock::now() < deadline && server->isRunning())
    {
        watcher = openClient ("solvane-test-watcher");

        if (watcher == nullptr)
            std::this_thread::sleep_for (std::chrono::milliseconds (100));
    }

    // A null watcher is the only sign of failure, so error holds jackd's output.
    if (watcher == nullptr)
        error = "the JACK dummy server did not start: " + server->output();
}

PrivateJackServer::~PrivateJackServer()
{
    if (watcher != nullptr)
        jack_client_close (watcher);

    if (server != nullptr)
        server->stop();
}

Environment PrivateJackServer::environment() const
{
    // With JACK_NO_START_SERVER, a client that cannot reach this server fails instead of starting
    // a default one.
    return { { "JACK_DEFAULT_SERVER", serverName }, { "JACK_NO_START_SERVER", "1" } };
}

jack_client_t* PrivateJackServer::openClient (const std::string& clientName)
{
    jack_status_t status {};
    // JackUseExactName makes the open fail, not rename the client, when the name is taken. Failure
    // returns null and the status is dropped.
    return jack_client_open (clientName.c_str(),
                             (jack_options_t) (JackNoStartServer | JackServerName | JackUseExactName),
                             &status, serverName.c_str());
}

std::vector<std::string> PrivateJackServer::waitForPorts (const std::string& pattern, size_t atLeast, double seconds)
{
    std::vector<std::string> found;

    if (watcher == nullptr)
        return found;

    // The seconds are truncated to whole milliseconds, for example 2.5 gives 2500.
    const auto deadline = std::chrono::steady_clock::now()
                        + std::chrono::milliseconds ((int) (seconds * 1000.0));

    for (;;)
    {
        found.clear();

        if (const char** ports = jack_get_ports (watcher, pattern.c_str(), nullptr, 0))
        {
            for (auto** p = ports; *p != nullptr; ++p)
                found.emplace_back (*p);

            jack_free (ports);
        }

        // A short list is still returned once the deadline passes. An atLeast of 0 returns after
        // the first pass.
        if (found.size() >= atLeast || std::chrono::steady_clock::now() > deadline)
            return found;

        std::this_thread::sleep_for (std::chrono::milliseconds (100));
    }
}
}
