// What the editor's window glue on Linux (platform/clap/linux/) takes from the
// framework and from the X library beyond their public promises, checked on
// the framework of this process and the test's own X server. Each reliance is
// kept in one file there; when a new version of the framework changes one,
// the test named after it fails here rather than the editor going quiet,
// slow or blank inside a host.

#include "ClapLinuxEventLoop.h"
#include "ClapRepaintTracker.h"
#include "ClapX11Display.h"
#include "FrameworkDisplayAccess.h"
#include "FrameworkEventLoopAccess.h"
#include "PrivateXServer.h"
#include "editor/XErrorsTolerated.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

using namespace solvane::clap;

namespace
{
// A host's event loop that only notes what the plug-in registered.
class RecordingHost : public ClapEventLoopHost
{
public:
    bool canRunEventLoop() const override                   { return true; }

    bool registerFd (int fd, clap_posix_fd_flags_t flags) const override
    {
        return fds.emplace (fd, flags).second;
    }

    bool unregisterFd (int fd) const override               { return fds.erase (fd) == 1; }

    bool registerTimer (uint32_t, clap_id& id) const override
    {
        id = timerId;
        timerRunning = true;
        return true;
    }

    bool unregisterTimer (clap_id id) const override
    {
        timerRunning = timerRunning && id != timerId;
        return true;
    }

    static constexpr clap_id timerId = 7;
    mutable std::map<int, clap_posix_fd_flags_t> fds;
    mutable bool timerRunning = false;
};

// The framework reads its display list anew when the screens or their
// settings change; this does what it then does.
struct DisplayListReread : juce::ComponentPeer
{
    static void now()                                       { forceDisplayUpdate(); }
};

// A round trip to the X server: the framework asks where the pointer is and
// waits for the answer, reading whatever came before it.
void roundTrip()
{
    juce::Desktop::getMousePosition();
}

bool contains (const std::vector<int>& fds, int fd)
{
    return std::find (fds.begin(), fds.end(), fd) != fds.end();
}

// Whether every display in the framework's list, and the one a window at the
// top left reads, has that refresh rate.
::testing::AssertionResult everyDisplayRunsAt (double hz)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();

    for (const auto& d : displays.displays)
        if (d.verticalFrequencyHz != hz)
            return ::testing::AssertionFailure() << "a display has " << d.verticalFrequencyHz.value_or (-1.0) << " Hz";

    const auto* forWindow = displays.getDisplayForRect ({ 0, 0, 100, 100 });

    if (forWindow == nullptr || forWindow->verticalFrequencyHz != hz)
        return ::testing::AssertionFailure() << "the display a window reads is not at " << hz << " Hz";

    return ::testing::AssertionSuccess();
}

struct PaintCounter : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        ++paints;
        g.fillAll (juce::Colours::darkgrey);
    }

    int paints = 0;
};

// A window of this process on the test's X server, shown, with a child.
struct ShownWindow
{
    ShownWindow()
    {
        content.setOpaque (true);
        content.setBounds (0, 0, 120, 80);
        content.addAndMakeVisible (child);
        child.setBounds (10, 10, 40, 30);
        content.addToDesktop (0);
        content.setVisible (true);
    }

    PaintCounter content, child;
};

class FrameworkReliance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The server first: the framework connects once, to whatever DISPLAY names then.
        const auto& xServer = gui_clap_test::PrivateXServer::get();
        ASSERT_TRUE (xServer.isRunning()) << xServer.failure();
        ASSERT_TRUE (X11Display::connect());
        xErrors.emplace();
    }

    void TearDown() override
    {
        // The event loop slows every display's rate; later tests in this
        // process draw at the framework's own.
        DisplayListReread::now();
        xErrors.reset();
    }

    std::optional<editor_test::XErrorsTolerated> xErrors;
};
}

TEST_F (FrameworkReliance, TheEventLoopListsItsQueueAndXConnectionAndServingThemRunsMessagesAndXEvents)
{
    const auto xFd = X11Display::descriptor();
    ASSERT_GE (xFd, 0);
    const auto fds = FrameworkEventLoop::registeredFds();
    EXPECT_TRUE (contains (fds, xFd)) << "the X connection is not among the descriptors the framework waits on";

    // Posted messages, the framework's timers among them, arrive through a
    // descriptor of its own.
    const auto ran = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([ran] { *ran = true; });

    for (const auto fd : fds)
        if (fd != xFd)
            FrameworkEventLoop::serveFd (fd);

    EXPECT_TRUE (*ran) << "no descriptor but the X connection's delivers posted messages";

    // Mapping a window makes the server send events; a round trip after it
    // has the X library read them into its queue, where the descriptor shows
    // nothing. Serving the descriptor must handle those as well.
    ShownWindow window;
    roundTrip();
    ASSERT_TRUE (X11Display::hasQueuedEvents()) << "the round trip left no event queued; the test proves nothing";

    FrameworkEventLoop::serveFd (xFd);
    EXPECT_FALSE (X11Display::hasQueuedEvents()) << "serving the X connection left the events already read unhandled";
}

TEST_F (FrameworkReliance, EveryDescriptorTheFrameworkAddsOrRemovesReachesTheHostWhileTheLoopIsAttached)
{
    RecordingHost host;
    ClapLinuxEventLoop loop (host);
    ASSERT_TRUE (loop.attach());

    const auto fds = FrameworkEventLoop::registeredFds();
    EXPECT_EQ (host.fds.size(), fds.size());
    EXPECT_EQ (host.fds.count (X11Display::descriptor()), 1u);

    for (const auto& [fd, flags] : host.fds)
        EXPECT_EQ (flags, (clap_posix_fd_flags_t) CLAP_POSIX_FD_READ) << fd;

    // Added on the main thread: reported at once, and served when the host
    // reports it readable.
    int served = -1;
    juce::LinuxEventLoop::registerFdCallback (0, [&served] (int fd) { served = fd; });
    EXPECT_EQ (host.fds.count (0), 1u) << "the framework did not report a descriptor added on the main thread";
    loop.onFd (0);
    EXPECT_EQ (served, 0) << "the host's report did not run the framework's callback";

    juce::LinuxEventLoop::unregisterFdCallback (0);
    EXPECT_EQ (host.fds.count (0), 0u) << "the framework did not report a descriptor removed";

    // Added on another thread: the host hears of it on its next timer tick.
    std::thread ([] { juce::LinuxEventLoop::registerFdCallback (0, [] (int) {}); }).join();
    EXPECT_EQ (host.fds.count (0), 0u) << "registered from outside the main thread";
    loop.onTimer (RecordingHost::timerId);
    EXPECT_EQ (host.fds.count (0), 1u) << "the framework did not report a descriptor added on another thread";
    juce::LinuxEventLoop::unregisterFdCallback (0);

    loop.detach();
    EXPECT_TRUE (host.fds.empty());
    EXPECT_FALSE (host.timerRunning);
}

TEST_F (FrameworkReliance, ARateWrittenToTheDisplayListHoldsAndTheLoopWritesItAgainAfterTheListIsReadAnew)
{
    ASSERT_FALSE (juce::Desktop::getInstance().getDisplays().displays.isEmpty());

    FrameworkDisplays::setRefreshRateOfEveryDisplay (2.0);
    EXPECT_TRUE (everyDisplayRunsAt (2.0)) << "the desktop does not hand out the list it keeps";

    // The framework fills the list anew, from the server, when the screens change.
    DisplayListReread::now();
    ASSERT_FALSE (everyDisplayRunsAt (2.0)) << "the list was not read anew; the rest proves nothing";

    RecordingHost host;
    ClapLinuxEventLoop loop (host);
    ASSERT_TRUE (loop.attach());
    EXPECT_TRUE (everyDisplayRunsAt (ClapLinuxEventLoop::frameTimerHz)) << "attached";

    DisplayListReread::now();
    loop.onTimer (RecordingHost::timerId);
    EXPECT_TRUE (everyDisplayRunsAt (ClapLinuxEventLoop::frameTimerHz)) << "after a timer tick";

    DisplayListReread::now();
    loop.onFd (X11Display::descriptor());
    EXPECT_TRUE (everyDisplayRunsAt (ClapLinuxEventLoop::frameTimerHz)) << "after the X connection's callback";
}

TEST_F (FrameworkReliance, RepaintsOfAWindowsComponentAndItsChildrenPassTheTrackerAndGoOnToTheWindow)
{
    ShownWindow window;
    ClapRepaintTracker::installOn (window.content);
    auto* tracker = ClapRepaintTracker::of (window.content);
    ASSERT_NE (tracker, nullptr);
    EXPECT_EQ (ClapRepaintTracker::of (window.child), nullptr);
    tracker->takeRepaintRequest();

    EXPECT_FALSE (tracker->takeRepaintRequest()) << "nothing asked since";

    window.child.repaint();
    EXPECT_TRUE (tracker->takeRepaintRequest()) << "a child's repaint did not pass the window's component";
    EXPECT_FALSE (tracker->takeRepaintRequest()) << "taking the request did not clear it";

    window.content.repaint (5, 5, 10, 10);
    EXPECT_TRUE (tracker->takeRepaintRequest()) << "a repaint of part of the component";

    window.content.repaint();
    EXPECT_TRUE (tracker->takeRepaintRequest()) << "a repaint of the whole component";

    // The request goes on to the window, which draws what was asked for.
    auto* peer = window.content.getPeer();
    ASSERT_NE (peer, nullptr);
    window.child.repaint();
    peer->performAnyPendingRepaintsNow();
    EXPECT_GE (window.child.paints, 1) << "the tracker kept the repaint from the window";
}

TEST_F (FrameworkReliance, FlushIsNeededExactlyWhileARequestWaitsToBeSent)
{
    ShownWindow window;
    X11Display::flush();
    EXPECT_FALSE (X11Display::requestsWaiting()) << "just flushed";

    // A new title: requests the framework leaves in the X library's buffer.
    window.content.setName ("retitled");
    EXPECT_TRUE (X11Display::requestsWaiting()) << "a request waits, and flush would not send it";

    X11Display::flush();
    EXPECT_FALSE (X11Display::requestsWaiting()) << "flushed again";

    window.content.setName ("retitled again");
    roundTrip();
    EXPECT_FALSE (X11Display::requestsWaiting()) << "a round trip sent the requests and the server answered";
}
