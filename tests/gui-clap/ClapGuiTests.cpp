// The editor inside our own CLAP host on a real (virtual) X server: embedded
// through the gui extension in a top-level window, driven by the host's poll
// loop through posix-fd and timer support, and operated with the server's own
// pointer as a user would.

#include "GuiHostFixture.h"

#include "ClapParamId.h"
#include "DefaultSizeFile.h"

using namespace gui_clap_test;
using solvane::clap::paramIdFor;
using solvane::host::GuiHostFeatures;

namespace
{
const clap_id depthId = paramIdFor ("depth");

// Returns the depth knob's layout box at the given scale, taken from the same table the editor
// lays out from, so pointer positions track the editor's layout.
juce::Point<int> depthKnobCentre (float scale)
{
    return ControlLayout::boundsOf (ControlLayout::controls[ControlLayout::depth], scale).getCentre();
}

// The value is given in the parameter's own units and converted to 0..1 before it is set and
// reported to the host.
void setDepth (SolvanePhaserAudioProcessor& processor, float depth)
{
    auto* parameter = processor.getParameterTree().getParameter ("depth");
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (depth));
}

// Keeps only each event's type, so the sequence can be compared at its two ends.
std::vector<uint16_t> typesOf (const std::vector<solvane::host::SentParamEvent>& events)
{
    std::vector<uint16_t> types;

    for (const auto& e : events)
        types.push_back (e.type);

    return types;
}
}

TEST_F (GuiHostTest, ShowsTheEditorAsItsHeadlessPictureAtTheHostsScale)
{
    struct Case
    {
        // A null pointer means no file is written, so the editor falls back to its default size.
        const char* defaultSize;        // the ".uidefault" file, if any
        // nullopt means the host reports no scale at all.
        std::optional<double> hostScale;
        float guiSize, hostScaleFactor;
        uint32_t width, height;
    };

    // The sizes follow from the layout. At 0.666 the 1192×433 editor becomes 793×288. A host scale
    // of 1.5 multiplies that to 1190×432 after rounding, and 2.0 to 1586×576. 150 is read the same
    // as 1.5.
    const Case cases[] {
        { nullptr, std::nullopt, 0.666f, 1.0f, 793, 288 },
        { "1", std::nullopt, 1.0f, 1.0f, 1192, 433 },
        { nullptr, 1.5, 0.666f, 1.5f, 1190, 432 },
        { nullptr, 150.0, 0.666f, 1.5f, 1190, 432 },    // as a percentage
        { nullptr, 2.0, 0.666f, 2.0f, 1586, 576 },      // above 1: the 2x pictures
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.guiSize) + " at host scale " + juce::String (c.hostScale.value_or (0.0)));

        const auto defaultFile = orbm::Legacy::DefaultSizeFile::location();
        // Deleting first keeps a file written by an earlier case from changing this one.
        defaultFile.deleteFile();

        if (c.defaultSize != nullptr)
            defaultFile.replaceWithText (c.defaultSize);

        newHost();
        openEditor (c.hostScale);

        uint32_t width = 0, height = 0;
        ASSERT_TRUE (gui().get_size (&plugin(), &width, &height));
        EXPECT_EQ (width, c.width);
        EXPECT_EQ (height, c.height);
        // The editor's window must already be a child of the host window once set_parent has run,
        // before show is called.
        EXPECT_EQ (window().childWindowCount(), 1) << "embedded at set_parent";
        EXPECT_TRUE (gui().show (&plugin()));

        // The editor keeps its size: the host may confirm it, not change it.
        EXPECT_FALSE (gui().can_resize (&plugin()));
        // set_size succeeds only for the current size. Even 10 more pixels of width are refused.
        EXPECT_TRUE (gui().set_size (&plugin(), c.width, c.height));
        EXPECT_FALSE (gui().set_size (&plugin(), c.width + 10, c.height));

        // The framework's descriptors are watched for reading only, one timer runs.
        const auto& fds = host->eventLoop().fds();
        EXPECT_GE (fds.size(), 2u) << "the message queue and the X connection";

        // Each registered descriptor must be watched for reading and nothing else.
        for (const auto& [fd, flags] : fds)
            EXPECT_EQ (flags, CLAP_POSIX_FD_READ) << "descriptor " << fd;

        EXPECT_EQ (host->eventLoop().timerCount(), 1u);

        // The embedded window must match an offscreen render of the editor at the same GUI size
        // and host scale.
        EXPECT_TRUE (windowShows (headlessEditor (c.guiSize, c.hostScaleFactor), "editor"));
        // The event loop has counted no calls made against its rules.
        EXPECT_EQ (host->eventLoop().misuseCount(), 0);
    }
}

TEST_F (GuiHostTest, CreateFailsCleanlyWhenTheHostCannotRunTheEventLoopOrTheWindow)
{
    struct Case
    {
        GuiHostFeatures features;
        const char* api;
        bool floating;
    };

    // Judging from the first two comments, the second and third flags are posix-fd and timer
    // support. Every row lacks one of them, asks for a floating window, or names a window API
    // other than X11.
    const Case refused[] {
        { { true, false, true }, CLAP_WINDOW_API_X11, false },     // no posix-fd support
        { { true, true, false }, CLAP_WINDOW_API_X11, false },     // no timer support
        { { true, false, false }, CLAP_WINDOW_API_X11, false },
        { {}, CLAP_WINDOW_API_X11, true },                         // floating
        { {}, "win32", false },
        { {}, "wayland", false },
    };

    for (const auto& c : refused)
    {
        SCOPED_TRACE (juce::String (c.api) + (c.floating ? " floating" : "") + " fd " + juce::String ((int) c.features.posixFd)
                      + " timer " + juce::String ((int) c.features.timer));
        newHost (c.features);

        // Each refused create must leave no size, nothing to show, no descriptors and no timers
        // behind, and destroy must still be callable afterwards.
        EXPECT_FALSE (gui().create (&plugin(), c.api, c.floating));

        uint32_t width, height;
        EXPECT_FALSE (gui().get_size (&plugin(), &width, &height));
        EXPECT_FALSE (gui().show (&plugin()));
        EXPECT_TRUE (host->eventLoop().fds().empty());
        EXPECT_EQ (host->eventLoop().timerCount(), 0u);
        gui().destroy (&plugin());
    }

    // The full host gets one editor at a time.
    newHost();
    // Floating windows are never supported, even on a host that has every feature.
    EXPECT_FALSE (gui().is_api_supported (&plugin(), CLAP_WINDOW_API_X11, true));
    EXPECT_TRUE (gui().create (&plugin(), CLAP_WINDOW_API_X11, false));
    // A second create while the first editor exists is refused.
    EXPECT_FALSE (gui().create (&plugin(), CLAP_WINDOW_API_X11, false));
    EXPECT_FALSE (gui().show (&plugin())) << "not attached yet";
    gui().destroy (&plugin());
    EXPECT_TRUE (host->eventLoop().fds().empty());
    EXPECT_EQ (host->eventLoop().misuseCount(), 0);
}

TEST_F (GuiHostTest, CreateFailsCleanlyWithoutAnXServer)
{
    newHost();

    // DISPLAY is saved before it is pointed at a display that create cannot connect to, and
    // restored right after.
    const juce::String display (std::getenv ("DISPLAY"));
    ::setenv ("DISPLAY", ":4093", 1);
    EXPECT_FALSE (gui().create (&plugin(), CLAP_WINDOW_API_X11, false));
    ::setenv ("DISPLAY", display.toRawUTF8(), 1);

    // The failed connection registers no descriptor and no timer with the host.
    EXPECT_TRUE (host->eventLoop().fds().empty());
    EXPECT_EQ (host->eventLoop().timerCount(), 0u);
}

TEST_F (GuiHostTest, SmallFromTheOptionsMenuAsksTheHostToResize)
{
    openEditor();
    const auto editorShot = settledScreenshot();

    // The menu opens inside the editor, then its "UI Size" submenu beside it;
    // both are found by what changed on the screen.
    click (ControlLayout::optionsBounds (0.666f).getCentre());
    const auto menuShot = nextChangeFrom (editorShot);
    ASSERT_TRUE (menuShot.has_value()) << "the menu did not open";
    // The menu's box is whatever changed between the two screenshots.
    const auto menu = changedArea (editorShot, *menuShot);

    // The menu has three rows, so each row is a third of its height and the first row's centre
    // lies at half a row.
    const auto rowHeight = menu.getHeight() / 3;    // "UI Size", "Presets", "About..."
    click ({ menu.getCentreX(), menu.getY() + rowHeight / 2 });

    ASSERT_TRUE (host->runUntil ([&] { return ! changedArea (*menuShot, window().screenshot(), menu).isEmpty(); }, 5000))
        << "the submenu did not open";
    const auto submenu = changedArea (*menuShot, settledScreenshot(), menu);

    // The submenu is assumed to use the same row height, so this clicks the centre of its first
    // row.
    click ({ submenu.getCentreX(), submenu.getY() + rowHeight / 2 });    // "Small"
    ASSERT_TRUE (host->runUntil ([&] { return ! host->resizeRequests.empty(); }, 3000));

    // Small is the 0.5 size, 1192×433 halved and rounded down to 596×216. It must be requested
    // exactly once.
    EXPECT_EQ (host->resizeRequests, (std::vector<std::pair<uint32_t, uint32_t>> { { 596, 216 } }));
    uint32_t width = 0, height = 0;
    EXPECT_TRUE (gui().get_size (&plugin(), &width, &height));
    EXPECT_EQ (width, 596u);
    EXPECT_EQ (height, 216u);
    EXPECT_EQ (host->setSizeRefusals, 0) << "the host's confirmation of the new size is taken";

    movePointerAway();
    EXPECT_TRUE (windowShows (headlessEditor (0.5f), "small"));
}

TEST_F (GuiHostTest, AboutFadesInAndItsCreditsCrawlOnTheHostsTimers)
{
    openEditor();
    const auto editorShot = settledScreenshot();

    click (ControlLayout::optionsBounds (0.666f).getCentre());
    const auto menuShot = nextChangeFrom (editorShot);
    ASSERT_TRUE (menuShot.has_value()) << "the menu did not open";
    const auto menu = changedArea (editorShot, *menuShot);

    // Five sixths of the height is the centre of the third row.
    click ({ menu.getCentreX(), menu.getY() + menu.getHeight() * 5 / 6 });    // "About..."
    movePointerAway();

    // Nothing but the framework's timers moves the picture from here on.
    host->run (1000);
    // Taken after the fade-in has had a second, so later changes come from the crawl.
    const auto first = window().screenshot();

    // Looked at every 50 ms, the crawl moves in most looks: a window drawn
    // only on a slow frame timer would move once a second at best.
    auto previous = first;
    auto looksThatMoved = 0;

    for (int look = 0; look < 12; ++look)
    {
        host->run (50);
        auto shot = window().screenshot();
        // Each look counts as moved if anything changed since the previous screenshot.
        looksThatMoved += changedArea (previous, shot).isEmpty() ? 0 : 1;
        previous = std::move (shot);
    }

    // The panel is 400×250, centred in the 793×288 window of the default size.
    const auto panel = juce::Rectangle<int> (400, 250).withCentre (juce::Point<int> (793, 288) / 2);
    const auto moved = changedArea (first, previous);
    EXPECT_FALSE (moved.isEmpty()) << "the credits stand still";
    EXPECT_GE (looksThatMoved, 4) << "the credits move in jumps";
    EXPECT_TRUE (panel.contains (moved)) << moved.toString() << " changed outside the panel " << panel.toString();
    EXPECT_FALSE (changedArea (editorShot, first).isEmpty()) << "the overlay did not show";
}

TEST_F (GuiHostTest, ATooltipShowsWhileThePointerRestsOnTheSyncSwitch)
{
    openEditor();
    host->run (300);
    // Counted before hovering, so the tooltip shows as exactly one more top-level window.
    const auto windowsBefore = window().shownTopLevelWindowCount();

    // In a fresh window, with the keyboard elsewhere and nothing clicked yet:
    // resting the pointer is enough.
    const auto sync = ControlLayout::boundsOf (ControlLayout::controls[ControlLayout::lfoSync], 0.666f);
    window().movePointer (sync.getCentreX(), sync.getCentreY());
    // Gives the pointer motion a moment to reach the editor before the wait starts.
    host->run (50);

    // A window of its own, shown after the pointer has rested a while.
    EXPECT_TRUE (host->runUntil ([&] { return window().shownTopLevelWindowCount() == windowsBefore + 1; }, 3000));

    movePointerAway();
    EXPECT_TRUE (host->runUntil ([&] { return window().shownTopLevelWindowCount() == windowsBefore; }, 3000));
}

TEST_F (GuiHostTest, DraggingAKnobSendsAGestureAndItsValuesToTheHost)
{
    for (const auto processing : { false, true })
    {
        SCOPED_TRACE (processing ? "while processing" : "while not processing");
        // Each pass starts from a fresh host, so no events from the first pass carry over.
        newHost();

        if (processing)
        {
            ASSERT_TRUE (host->startProcessing());
        }

        openEditor();
        host->run (300);

        const auto centre = depthKnobCentre (0.666f);
        // Dragging 60 pixels upward from the knob's centre.
        drag (centre, centre.translated (0, -60));
        movePointerAway();

        // Waits until the gesture has been closed, since the events arrive over several loop
        // turns.
        ASSERT_TRUE (host->runUntil ([&]
        {
            return ! host->sentParamEvents.empty() && host->sentParamEvents.back().type == CLAP_EVENT_PARAM_GESTURE_END;
        }, 3000)) << host->sentParamEvents.size() << " events";

        const auto& sent = host->sentParamEvents;
        const auto types = typesOf (sent);
        ASSERT_GE (sent.size(), 3u);
        EXPECT_EQ (types.front(), CLAP_EVENT_PARAM_GESTURE_BEGIN);
        EXPECT_EQ (types.back(), CLAP_EVENT_PARAM_GESTURE_END);

        // The first value must exceed 50, and each later value the one before.
        double previous = 50.0;

        for (size_t i = 0; i < sent.size(); ++i)
        {
            EXPECT_EQ (sent[i].id, depthId);

            if (i > 0 && i + 1 < sent.size())
            {
                EXPECT_EQ (sent[i].type, CLAP_EVENT_PARAM_VALUE);
                EXPECT_GT (sent[i].value, previous) << "dragging up turns the knob up";
                previous = sent[i].value;
            }
        }

        // The next-to-last event is the last value sent before the gesture end, and the plug-in
        // must hold that value.
        EXPECT_EQ (host->plugin().paramValue (depthId), sent[sent.size() - 2].value);
    }
}

TEST_F (GuiHostTest, HostAutomationMovesTheControls)
{
    // The reference picture is rendered once with depth at 100, for comparison in both passes.
    const auto turnedUp = headlessEditor (0.666f, 1.0f, [] (auto& p) { setDepth (p, 100.0f); });

    for (const auto processing : { false, true })
    {
        SCOPED_TRACE (processing ? "while processing" : "while not processing");
        newHost();

        if (processing)
        {
            ASSERT_TRUE (host->startProcessing());
        }

        openEditor();
        ASSERT_TRUE (windowShows (headlessEditor (0.666f), "before"));

        host->automate (depthId, 100.0);
        EXPECT_TRUE (windowShows (turnedUp, processing ? "automated-processing" : "automated"));
        EXPECT_EQ (host->plugin().paramValue (depthId), 100.0);
        // A change made by the host's automation must not be echoed back to it.
        EXPECT_TRUE (host->sentParamEvents.empty()) << "the host's own change is not sent back";
    }
}

TEST_F (GuiHostTest, TwoInstancesRunTheirEditorsSideBySide)
{
    openEditor();
    // The first host is kept alive aside while the next openEditor runs a second instance.
    auto first = std::move (host);

    // The second instance shares the framework with the first, and registers
    // the same descriptors with its own host.
    openEditor();
    EXPECT_EQ (first->eventLoop().fds(), host->eventLoop().fds());

    first->closeEditor();
    // Closing one editor removes only that host's descriptors, and the other host keeps its own.
    EXPECT_TRUE (first->eventLoop().fds().empty());
    EXPECT_FALSE (host->eventLoop().fds().empty());

    host->automate (depthId, 100.0);
    EXPECT_TRUE (windowShows (headlessEditor (0.666f, 1.0f, [] (auto& p) { setDepth (p, 100.0f); }), "second"));

    // The first instance is destroyed entirely, and the second must still follow automation.
    first.reset();
    host->automate (depthId, 0.0);
    EXPECT_TRUE (windowShows (headlessEditor (0.666f, 1.0f, [] (auto& p) { setDepth (p, 0.0f); }), "second-alone"));
}

TEST_F (GuiHostTest, EditorClosesAndOpensAgainLeavingNothingBehind)
{
    const auto picture = headlessEditor (0.666f);
    newHost();

    // Five open and close cycles, each of which must leave no descriptor, timer or child window
    // behind.
    for (int round = 0; round < 5; ++round)
    {
        SCOPED_TRACE (round);
        openEditor();
        ASSERT_TRUE (windowShows (picture, "reopened"));

        host->closeEditor();
        EXPECT_TRUE (host->eventLoop().fds().empty());
        EXPECT_EQ (host->eventLoop().timerCount(), 0u);
        EXPECT_TRUE (host->runUntil ([&] { return window().childWindowCount() == 0; }, 2000)) << "the editor's window stays";
    }

    // A host that destroys the plug-in with the editor still open.
    openEditor();
    host->run (200);
    // The plug-in goes away while its editor is still open, and the same clean state is expected.
    host->destroyPlugin (false);
    EXPECT_TRUE (host->eventLoop().fds().empty());
    EXPECT_EQ (host->eventLoop().timerCount(), 0u);
    EXPECT_EQ (host->eventLoop().misuseCount(), 0);
    EXPECT_TRUE (host->runUntil ([&] { return window().childWindowCount() == 0; }, 2000));
}
