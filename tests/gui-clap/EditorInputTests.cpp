// The editor in our own CLAP host, operated with the X server's own pointer
// and keyboard (XTest) as a user would: the value bubble on hover, keys and
// their gestures, typed values and fine adjustment.

#include "GuiHostFixture.h"

#include "ClapParamId.h"

#include <X11/X.h>
#include <X11/keysym.h>

using namespace gui_clap_test;
using solvane::clap::paramIdFor;
using solvane::host::SentParamEvent;
namespace Layout = ControlLayout;

namespace
{
// The layout scale every test here passes to the layout, so all boxes, hit circles and bubble
// positions are computed at this one editor size.
constexpr float scale = 0.666f;

juce::Rectangle<int> boxOf (Layout::Index index)
{
    // The index is cast to size_t to pick its row from the layout table, whose bounds are then
    // scaled by the file's scale.
    return Layout::boundsOf (Layout::controls[(size_t) index], scale);
}

// What shows of a control: a knob's round body (its hit circle and a little
// room), the whole box of the mix slider.
juce::Rectangle<int> visiblePartOf (Layout::Index index)
{
    // The knob kinds get a share of the box side as their hit radius, which is then widened by a
    // tenth and rounded up. For example, a smallKnobDark box 90 wide gives 125/361*90 = 31.16,
    // truncated to 31, times 1.1 = 34.1, rounded up to 35. That makes a 70 by 70 square centred in
    // the box and clipped to it.
    const auto& row = Layout::controls[(size_t) index];
    const auto box = boxOf (index);
    const auto side = (float) box.getWidth();

    float hitShare = 0.0f;

    switch (row.kind)
    {
        case Layout::Kind::smallKnobDark:  hitShare = 125.0f / 361.0f; break;
        case Layout::Kind::bigKnobDark:    hitShare = 165.0f / 800.0f; break;
        case Layout::Kind::metalKnob:      hitShare = 125.0f / 370.0f; break;
        // Any kind not listed, such as the mix slider, counts as wholly visible, so its full box
        // must stay clear of the bubble.
        default:                           return box;
    }

    const auto radius = (int) std::ceil ((float) (int) (hitShare * side) * 1.1f);
    return juce::Rectangle<int> (2 * radius, 2 * radius).withCentre (box.getCentre()).getIntersection (box);
}

// Collects, in layout order, every control whose row has a bubble position. Controls marked
// noBubble are left out, so the hover test never waits on a bubble that cannot appear.
std::vector<Layout::Index> controlsWithBubbles()
{
    std::vector<Layout::Index> result;

    for (int i = 0; i < Layout::numControls; ++i)
        if (Layout::controls[(size_t) i].bubbleX != Layout::noBubble)
            result.push_back ((Layout::Index) i);

    return result;
}

// The parameter events since `from`, as "begin", a value, "end".
std::vector<std::string> eventsSince (const std::vector<SentParamEvent>& sent, size_t from, clap_id id)
{
    // Events for other ids still take a line, so a stray event makes the list longer and fails the
    // comparison instead of going unseen. Values are printed with two decimals, so 51 becomes
    // "51.00" and 60.9 becomes "60.90".
    std::vector<std::string> lines;

    for (size_t i = from; i < sent.size(); ++i)
    {
        if (sent[i].id != id)
        {
            lines.push_back ("another parameter");
            continue;
        }

        if (sent[i].type == CLAP_EVENT_PARAM_GESTURE_BEGIN)
            lines.push_back ("begin");
        else if (sent[i].type == CLAP_EVENT_PARAM_GESTURE_END)
            lines.push_back ("end");
        else
            lines.push_back (juce::String (sent[i].value, 2).toStdString());
    }

    return lines;
}

// Compares packed colours channel by channel, using bits 16 to 23, 8 to 15 and 0 to 7. Each
// channel may differ by up to 12. For example, 0x808080 and 0x8c7480 match, since their channel
// differences are 12, 12 and 0, but 0x808080 and 0x8d8080 do not.
bool sameColour (uint32_t a, uint32_t b)
{
    const auto channel = [] (uint32_t c, int shift) { return (int) ((c >> shift) & 0xff); };
    return std::abs (channel (a, 16) - channel (b, 16)) <= 12 && std::abs (channel (a, 8) - channel (b, 8)) <= 12
        && std::abs (channel (a, 0) - channel (b, 0)) <= 12;
}

class EditorInputTest : public GuiHostTest
{
protected:
    // The editor open, with a picture of it at rest.
    void openAndSettle()
    {
        // The 300 ms run lets the first paint finish before the reference picture is taken. Every
        // later changedArea call compares against that picture, so the editor must be at rest
        // here.
        openEditor();
        host->run (300);
        restingPicture = settledScreenshot();
    }

    // Waits for the value bubble to show and returns where it is.
    std::optional<juce::Rectangle<int>> bubbleArea (int timeoutMs = 2000)
    {
        // Any difference from the resting picture counts as the bubble, so callers must make sure
        // nothing else on screen has changed. After the first difference, 100 ms more are run so
        // the bubble finishes drawing before its area is measured.
        if (! host->runUntil ([&] { return ! changedArea (restingPicture, window().screenshot()).isEmpty(); }, timeoutMs))
            return std::nullopt;

        host->run (100);
        return changedArea (restingPicture, window().screenshot());
    }

    bool bubbleIsShown()
    {
        // An empty changed area means the screen matches the resting picture, so no bubble is
        // shown.
        return ! changedArea (restingPicture, window().screenshot()).isEmpty();
    }

    void rest (juce::Point<int> at)
    {
        window().movePointer (at.x, at.y);
        // The 60 ms run lets the host handle the pointer move before the caller looks at the
        // screen.
        host->run (60);
    }

    size_t eventCount() const   { return host->sentParamEvents.size(); }

    // Runs the host until `count` parameter events arrived after `from`.
    std::vector<std::string> waitForEvents (size_t from, clap_id id, size_t count)
    {
        // The runUntil result is ignored. On timeout the events that did arrive are returned
        // anyway, so the comparison in the caller shows what went missing.
        host->runUntil ([&] { return eventCount() >= from + count; }, 2000);
        host->run (100);
        return eventsSince (host->sentParamEvents, from, id);
    }

    double valueOf (const char* parameterId)
    {
        // Gives -1000 when the plugin reports no value, which matches none of the values these
        // tests expect.
        return host->plugin().paramValue (paramIdFor (parameterId)).value_or (-1000.0);
    }

    solvane::host::HostPicture restingPicture;
};

// A spot of the panel away from every control.
const juce::Point<int> emptyPanel { 10, 10 };
}

// Visits the controls in layout order without going back to empty panel in between, so each bubble
// is measured while the last one may still be fading.
TEST_F (EditorInputTest, HoveringAControlShowsItsBubbleBesideItWithNothingBlackAround)
{
    openAndSettle();

    // From control to control: each one's bubble takes the place of the last.
    for (const auto index : controlsWithBubbles())
    {
        SCOPED_TRACE (Layout::controls[(size_t) index].parameterId);
        const auto box = boxOf (index);
        rest (box.getCentre());
        // The extra 400 ms on top of rest's 60 ms leaves time for the hover to register before
        // bubbleArea starts waiting.
        host->run (400);
        const auto bubble = bubbleArea();
        ASSERT_TRUE (bubble.has_value()) << "no bubble while the pointer rests on the control";

        // Beside the control, at its height, never over it.
        EXPECT_FALSE (bubble->intersects (visiblePartOf (index))) << bubble->toString() << " over " << visiblePartOf (index).toString();
        // Vertically centred within 3 px of the control's centre and under 40 px tall.
        EXPECT_NEAR (bubble->getCentreY(), box.getCentreY(), 3) << bubble->toString();
        EXPECT_LT (bubble->getHeight(), 40);

        // Beside the arrow the panel shows through: the corners of the
        // bubble's box on the arrow's side are the panel's own pixels.
        const auto picture = window().screenshot();
        // When the bubble lies right of the control, its left edge faces the control; otherwise
        // its right edge does. That edge is the arrow's side.
        const auto arrowSide = bubble->getCentreX() > box.getCentreX() ? bubble->getX() : bubble->getRight() - 1;

        for (const auto y : { bubble->getY(), bubble->getBottom() - 1 })
            EXPECT_TRUE (sameColour (picture.at (arrowSide, y), restingPicture.at (arrowSide, y)))
                << "at " << arrowSide << ", " << y << ": " << std::hex << picture.at (arrowSide, y) << " instead of "
                << restingPicture.at (arrowSide, y);
    }
}

TEST_F (EditorInputTest, WhileDraggingTheBubbleShowsBesideTheKnobWithNothingBlackAround)
{
    openAndSettle();
    const auto box = boxOf (Layout::feedback);

    // Held down in the middle of a drag; the knob itself turns, so only the
    // change outside its box is the bubble's.
    window().movePointer (box.getCentreX(), box.getCentreY());
    host->run (80);
    // The button is held down for the whole pointer walk that follows, so the whole walk is one
    // drag.
    window().pressButton();
    host->run (80);

    // Moves upward 4 px at a time, from 4 to 24 px above the centre, which turns the knob.
    for (int dy = 4; dy <= 24; dy += 4)
    {
        window().movePointer (box.getCentreX(), box.getCentreY() - dy);
        host->run (40);
    }

    host->run (300);
    // The picture is taken before the release, since the bubble is checked while the drag is still
    // held.
    const auto picture = window().screenshot();
    // The box passed as the third argument keeps the turning knob out of the measured area, as the
    // note above says.
    const auto bubble = changedArea (restingPicture, picture, box);
    window().releaseButton();
    host->run (100);

    ASSERT_FALSE (bubble.isEmpty()) << "no bubble while dragging";
    EXPECT_NEAR (bubble.getCentreY(), box.getCentreY(), 3) << bubble.toString();
    const auto arrowSide = bubble.getCentreX() > box.getCentreX() ? bubble.getX() : bubble.getRight() - 1;

    for (const auto y : { bubble.getY(), bubble.getBottom() - 1 })
        EXPECT_TRUE (sameColour (picture.at (arrowSide, y), restingPicture.at (arrowSide, y)))
            << "at " << arrowSide << ", " << y << ": " << std::hex << picture.at (arrowSide, y) << " instead of "
            << restingPicture.at (arrowSide, y);
}

TEST_F (EditorInputTest, TheBubbleStaysWhileThePointerRestsAndTwoSecondsAfterItLeaves)
{
    openAndSettle();

    for (const auto index : { Layout::feedback, Layout::depth, Layout::mixAmount })
    {
        SCOPED_TRACE (Layout::controls[(size_t) index].parameterId);
        rest (emptyPanel);
        // Waits up to 4 s for any earlier bubble to clear, so each control starts from the resting
        // screen.
        ASSERT_TRUE (host->runUntil ([&] { return ! bubbleIsShown(); }, 4000));

        rest (boxOf (index).getCentre());
        const auto shown = bubbleArea();
        ASSERT_TRUE (shown.has_value());

        // After 2.6 s of rest the bubble must still cover exactly the area it had when it
        // appeared.
        host->run (2600);
        EXPECT_EQ (changedArea (restingPicture, window().screenshot()), *shown) << "gone while the pointer rests";

        rest (emptyPanel);
        // The bubble must still be there 1.2 s after leaving and gone within a further 2 s, so it
        // disappears somewhere between 1.2 and about 3.2 s after the pointer leaves.
        host->run (1200);
        EXPECT_EQ (changedArea (restingPicture, window().screenshot()), *shown) << "gone at once after leaving";
        EXPECT_TRUE (host->runUntil ([&] { return ! bubbleIsShown(); }, 2000)) << "still there long after leaving";
    }
}

TEST_F (EditorInputTest, KeysChangeTheFocusedControlAsGesturesAndTheRestGoToTheHost)
{
    openAndSettle();
    const auto depth = paramIdFor ("depth");
    const auto mix = paramIdFor ("mix_amount");
    const auto sync = paramIdFor ("lfo_sync");

    // Until a control is clicked, the keyboard stays with the host.
    window().takeFocus();
    rest (boxOf (Layout::depth).getCentre());
    window().tapKey (XK_Up);
    host->run (200);
    EXPECT_EQ (eventCount(), 0u);
    ASSERT_FALSE (window().receivedKeys().empty());
    EXPECT_EQ (window().receivedKeys().front().keySymbol, (unsigned long) XK_Up);

    click (boxOf (Layout::depth).getCentre());
    host->run (200);
    // The click's own events are cleared, so the steps below count only key gestures.
    host->sentParamEvents.clear();

    struct Step
    {
        unsigned long key;
        unsigned int modifiers;
        clap_id id;
        std::vector<std::string> expected;
    };

    // The expected values trace from depth at 50: Up adds 1 to give 51, Page Up adds 10 to give
    // 61, Shift+Down takes off 0.1 to give 60.90, and End gives 100. The Tab rows expect nothing,
    // so waitForEvents returns after its 100 ms run and the list must be empty.
    const Step steps[] {
        { XK_Up,        0,         depth,  { "begin", "51.00", "end" } },
        { XK_Page_Up,   0,         depth,  { "begin", "61.00", "end" } },
        { XK_Down,      ShiftMask, depth,  { "begin", "60.90", "end" } },
        { XK_End,       0,         depth,  { "begin", "100.00", "end" } },
        { XK_Tab,       0,         depth,  {} },                                    // on to the mix slider
        { XK_Home,      0,         mix,    { "begin", "1.00", "end" } },
        { XK_Tab,       ShiftMask, mix,    {} },                                    // back to depth
        { XK_Home,      0,         depth,  { "begin", "0.00", "end" } },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (std::to_string (step.key) + " with " + std::to_string (step.modifiers));
        const auto before = eventCount();
        window().tapKey (step.key, step.modifiers);
        EXPECT_EQ (waitForEvents (before, step.id, step.expected.size()), step.expected);
    }

    // Nine stops from depth round to the sync switch (mix, gain, Options, then
    // the upper columns); Space toggles it.
    for (int i = 0; i < 9; ++i)
        window().tapKey (XK_Tab);

    // The wait lets all nine focus moves be handled before Space is pressed.
    host->run (200);
    auto before = eventCount();
    window().tapKey (XK_space);
    EXPECT_EQ (waitForEvents (before, sync, 3), (std::vector<std::string> { "begin", "1.00", "end" }));

    // Keys the editor has no use for reach the host's window, modifiers and all.
    window().forgetReceivedKeys();
    before = eventCount();
    window().tapKey (XK_x);
    window().tapKey (XK_s, ControlMask);
    window().tapKey (XK_Up, ControlMask);
    // Waits for six key events, a press and a release for each of the three taps. Only the presses
    // are compared below.
    host->runUntil ([&] { return window().receivedKeys().size() >= 6; }, 2000);
    EXPECT_EQ (eventCount(), before);

    std::vector<std::pair<unsigned long, bool>> presses;

    for (const auto& k : window().receivedKeys())
        if (k.press)
            presses.emplace_back (k.keySymbol, (k.state & ControlMask) != 0);

    EXPECT_EQ (presses, (std::vector<std::pair<unsigned long, bool>> { { XK_x, false }, { XK_s, true }, { XK_Up, true } }));
}

TEST_F (EditorInputTest, EscapeClosesTheAboutPanel)
{
    openAndSettle();

    click (Layout::optionsBounds (scale).getCentre());
    const auto menuShot = nextChangeFrom (restingPicture);
    ASSERT_TRUE (menuShot.has_value()) << "the menu did not open";
    // The menu's area is whatever changed when it opened.
    const auto menu = changedArea (restingPicture, *menuShot);
    // With three equal rows, the third row's centre lies at 2/3 + 1/6 = 5/6 of the menu's height.
    // For a 60 px menu that is 50 px below its top.
    click ({ menu.getCentreX(), menu.getY() + menu.getHeight() * 5 / 6 });    // "About..."
    // The pointer is moved away so that no hover bubble stays in the picture. After that, only the
    // About panel can differ from the resting picture.
    movePointerAway();
    host->run (800);
    ASSERT_FALSE (changedArea (restingPicture, window().screenshot()).isEmpty()) << "the About panel did not open";

    window().tapKey (XK_Escape);
    // Closing counts only once the screen matches the resting picture again, within 3 s.
    EXPECT_TRUE (host->runUntil ([&] { return changedArea (restingPicture, window().screenshot()).isEmpty(); }, 3000))
        << "the About panel stays";
}

TEST_F (EditorInputTest, TypedValuesApplyOnReturnAsOneGesture)
{
    openAndSettle();
    const auto depth = paramIdFor ("depth");
    const auto gain = paramIdFor ("gain");

    // Return on the focused control opens the field with the value selected.
    click (boxOf (Layout::depth).getCentre());
    host->run (200);
    // Clearing here makes the typed value's gesture the first three events, which is why
    // waitForEvents starts at 0.
    host->sentParamEvents.clear();
    window().tapKey (XK_Return);
    host->run (200);
    window().typeText ("80%");
    window().tapKey (XK_Return);
    EXPECT_EQ (waitForEvents (0, depth, 3), (std::vector<std::string> { "begin", "80.00", "end" }));

    // Text that is no value changes nothing and the field says so; Escape closes it.
    movePointerAway();
    window().tapKey (XK_Return);
    host->run (200);
    window().typeText ("abc");
    // The picture holds the field with "abc" in it. After Return, something must differ from it,
    // for the message.
    const auto typed = settledScreenshot();
    window().tapKey (XK_Return);
    host->run (300);
    EXPECT_FALSE (changedArea (typed, settledScreenshot()).isEmpty()) << "the field shows no message";
    window().tapKey (XK_Escape);
    host->run (300);
    // Still only the three events from "80%", with depth left at 80, so neither the rejected text
    // nor Escape sent anything.
    EXPECT_EQ (eventCount(), 3u);
    EXPECT_EQ (valueOf ("depth"), 80.0);

    // A Ctrl-click opens it too.
    const auto before = eventCount();
    const auto gainCentre = boxOf (Layout::gain).getCentre();
    window().movePointer (gainCentre.x, gainCentre.y);
    host->run (80);
    // Left Ctrl is held across the click so that the click arrives as a Ctrl-click.
    window().pressKey (XK_Control_L);
    click (gainCentre);
    window().releaseKey (XK_Control_L);
    host->run (200);
    window().typeText ("-6 dB");
    window().tapKey (XK_Return);
    // Up to five events are awaited, allowing for the click's own begin and end before the typed
    // gesture. Only the last three are compared.
    const auto events = waitForEvents (before, gain, 5);
    ASSERT_GE (events.size(), 3u);
    EXPECT_EQ (std::vector<std::string> (events.end() - 3, events.end()), (std::vector<std::string> { "begin", "-6.00", "end" }))
        << "the click itself may send an empty gesture first";
    EXPECT_EQ (valueOf ("gain"), -6.0);
}

TEST_F (EditorInputTest, ShiftMovesAKnobAtATenthOfTheRate)
{
    openAndSettle();
    const auto centre = boxOf (Layout::depth).getCentre();

    const auto dragChange = [&] (bool fine)
    {
        // Depth is reset to 50 by automation before each measurement, so plain and Shift runs
        // start from the same value and return the change from 50.
        host->automate (paramIdFor ("depth"), 50.0);
        host->run (100);

        if (fine)
            window().pressKey (XK_Shift_L);

        // Each drag goes 40 px straight up from the knob's centre.
        drag (centre, centre.translated (0, -40));

        if (fine)
            window().releaseKey (XK_Shift_L);

        host->run (100);
        return valueOf ("depth") - 50.0;
    };

    const auto normal = dragChange (false);
    const auto fineDrag = dragChange (true);
    ASSERT_GT (normal, 5.0);
    // For example, a plain change of 20 needs a fine change of 2 within 0.5, that is, between 1.5
    // and 2.5.
    EXPECT_NEAR (fineDrag, normal / 10.0, normal / 40.0);

    const auto wheelChange = [&] (bool fine)
    {
        host->automate (paramIdFor ("depth"), 50.0);
        host->run (100);
        rest (centre);

        if (fine)
            window().pressKey (XK_Shift_L);

        // One wheel notch upward; the 150 ms run lets the value settle before it is read.
        window().scrollWheel (true);
        host->run (150);

        if (fine)
            window().releaseKey (XK_Shift_L);

        return valueOf ("depth") - 50.0;
    };

    const auto notch = wheelChange (false);
    const auto fineNotch = wheelChange (true);
    ASSERT_GT (notch, 1.0);
    // The same ratio is required for one wheel notch with Shift held as for the drag.
    EXPECT_NEAR (fineNotch, notch / 10.0, notch / 40.0);
}
