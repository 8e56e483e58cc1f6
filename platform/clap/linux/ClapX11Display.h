#pragma once

namespace solvane::clap::X11Display
{
// The framework's own connection to the X server, which every editor window of
// the process shares. Main thread only.

// Opens the connection if it is not open yet; false when there is no X server.
bool connect();

// Sends the requests queued on the connection to the server now, rather than
// whenever the framework next reads from it. Costs nothing when none wait.
void flush();

// Whether flush would send anything: true whenever a request waits to be sent,
// and now and then when the framework has sent them already; false when there
// is no connection.
bool requestsWaiting();

// The connection's file descriptor; -1 while there is none.
int descriptor();

// Whether the X library holds events it has already read from the connection
// (while waiting for a reply, say): the descriptor shows nothing for those.
// Looks at the library's queue only; reads nothing from the server.
bool hasQueuedEvents();
}
