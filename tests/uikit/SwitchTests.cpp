/*
 * Exercises the toggle and multi-position switches through direct mouse calls, hitTest probes and
 * offscreen renders from widget_test. The thumb is found as the centroid of the bright, opaque
 * pixels of a render, so the position tests rely on the thumb being the only light area. The
 * toggle tests log listener clicks and onStateChange calls into one list, so their order can be
 * checked.
 */
#include "WidgetTestSupport.h"

#include "HorizontalMultiSwitch.h"
#include "HorizontalSwitch.h"
#include "LeftClickOnly.h"
#include "VerticalMultiSwitch.h"
#include "VerticalSwitch.h"

#include <gtest/gtest.h>

using namespace orbm::UIKit;

namespace
{
    // The thumb is the only light thing on the dark track.
    bool isThumbMetal (juce::Colour c)
    {
        // Alpha above 200 and brightness above 0.45 pick out opaque metal; the dark track and soft
        // edges fall below.
        return c.getAlpha() > 200 && c.getBrightness() > 0.45f;
    }

    juce::Point<float> thumbCentre (juce::Component& widget)
    {
        const auto image = widget_test::render (widget);
        return widget_test::centroid (image, image.getBounds(), isThumbMetal);
    }

    struct Listener : juce::Button::Listener
    {
        // Records the toggle state at the moment of the click, so "click 1" means the state had
        // already flipped.
        void buttonClicked (juce::Button* b) override { events.add ("click " + juce::String ((int) b->getToggleState())); }
        void buttonStateChanged (juce::Button*) override {}
        juce::StringArray events;
    };

    template <typename Toggle>
    void expectToggleOnReleaseAnywhere()
    {
        // The same press, drag and release sequence runs for whichever switch type the template is
        // given.
        LeftClickOnly<Toggle> toggle;
        toggle.setBounds (0, 0, 50, 100);
        Listener listener;
        toggle.addListener (&listener);
        toggle.onStateChange = [&] { listener.events.add ("state " + juce::String ((int) toggle.getToggleState())); };

        // Pressed on the switch, released far off it.
        const juce::Point<float> on (25.0f, 50.0f), off (400.0f, -300.0f);
        toggle.mouseDown (widget_test::mouseEvent (toggle, on, widget_test::leftButton, on));
        toggle.mouseDrag (widget_test::mouseEvent (toggle, off, widget_test::leftButton, on, true));
        toggle.mouseUp (widget_test::mouseEvent (toggle, off, widget_test::leftButton, on, true));

        // Releasing far off the switch still turns it on.
        EXPECT_TRUE (toggle.getToggleState());
        // The attachment hears the click (with the new state) before onStateChange runs.
        ASSERT_GE (listener.events.size(), 2);
        EXPECT_EQ (listener.events[0], "click 1");
        EXPECT_TRUE (listener.events.contains ("state 1"));
        EXPECT_LT (listener.events.indexOf ("click 1"), listener.events.indexOf ("state 1"));

        // A second press and release in place turns it back off, and the first event is then
        // "click 0".
        listener.events.clear();
        toggle.mouseDown (widget_test::mouseEvent (toggle, on, widget_test::leftButton, on));
        toggle.mouseUp (widget_test::mouseEvent (toggle, on, widget_test::leftButton, on));
        EXPECT_FALSE (toggle.getToggleState());
        EXPECT_EQ (listener.events[0], "click 0");
        toggle.removeListener (&listener);
    }
}

TEST (ToggleSwitch, ReleaseAnywhereTogglesAndClicksBeforeTheStateChange)
{
    expectToggleOnReleaseAnywhere<HorizontalSwitch>();
    expectToggleOnReleaseAnywhere<VerticalSwitch>();
}

TEST (SwitchHitArea, OuterMarginsDoNotTakeClicks)
{
    // Each switch at 300 x 300, so fractions read directly: (x, y, hits).
    struct Probe { int x, y; bool hits; };
    // Each case pairs a widget with probe points that bracket each margin edge by one pixel: the
    // horizontal toggle takes x 11 and 289 but not 9 or 291.
    struct Case { const char* what; juce::Component* widget; std::vector<Probe> probes; };

    HorizontalSwitch horizontal;
    VerticalSwitch vertical;
    VerticalMultiSwitch verticalMulti;
    HorizontalMultiSwitch horizontalMulti;

    const Case cases[] = {
        { "horizontal toggle", &horizontal,
          { { 150, 150, true }, { 9, 150, false }, { 11, 150, true }, { 289, 150, true }, { 291, 150, false },
            { 150, 29, false }, { 150, 31, true }, { 150, 269, true }, { 150, 271, false } } },
        { "vertical toggle", &vertical,
          { { 150, 150, true }, { 44, 150, false }, { 46, 150, true }, { 254, 150, true }, { 256, 150, false },
            { 150, 29, false }, { 150, 31, true }, { 150, 271, false } } },
        { "vertical multi-switch", &verticalMulti,
          { { 150, 150, true }, { 44, 150, false }, { 46, 150, true }, { 150, 9, false }, { 150, 11, true },
            { 150, 289, true }, { 150, 291, false } } },
        { "horizontal multi-switch", &horizontalMulti,
          { { 150, 150, true }, { 29, 150, false }, { 31, 150, true }, { 271, 150, false }, { 150, 29, false },
            { 150, 271, false } } },
    };

    for (const auto& c : cases)
    {
        // Bounds are set before probing, since each probe is read against the current 300 x 300
        // size.
        c.widget->setBounds (0, 0, 300, 300);
        for (const auto& p : c.probes)
            EXPECT_EQ (c.widget->hitTest (p.x, p.y), p.hits) << c.what << " at " << p.x << ", " << p.y;
    }
}

TEST (ToggleSwitch, ThumbSitsAtTheOnEnd)
{
    // Drawn four times the editor's sync switch size so the thumb is easy to find.
    HorizontalSwitch horizontal;
    horizontal.setBounds (0, 0, 100, 64);
    const auto offX = thumbCentre (horizontal).x;
    horizontal.setToggleState (true, juce::dontSendNotification);
    const auto onX = thumbCentre (horizontal).x;
    // The thumb centre must lie in the outer 40% at each end: below x 40 when off, above x 60 when
    // on.
    EXPECT_LT (offX, 100.0f * 0.4f);
    EXPECT_GT (onX, 100.0f * 0.6f);

    VerticalSwitch vertical;
    vertical.setBounds (0, 0, 64, 100);
    const auto offY = thumbCentre (vertical).y;
    vertical.setToggleState (true, juce::dontSendNotification);
    const auto onY = thumbCentre (vertical).y;
    EXPECT_GT (offY, 100.0f * 0.6f);  // off: bottom
    EXPECT_LT (onY, 100.0f * 0.4f);   // on: top
}

TEST (MultiSwitch, ThumbPositionsFollowTheValue)
{
    // The editor's lfo shape switch: 18 x 152 over 0..4 in steps of 1, drawn four times larger.
    VerticalMultiSwitch vertical;
    vertical.setRange (0.0, 4.0, 1.0);
    vertical.setBounds (0, 0, 72, 608);

    std::vector<float> ys;
    for (double v : { 0.0, 2.0, 4.0 })
    {
        vertical.setValue (v);
        ys.push_back (thumbCentre (vertical).y);
    }

    // s = 72 / 95, about 0.758, so 55 * s is about 41.7: at value 0 the thumb must sit below y
    // 566.3, and at value 4 above y 41.7.
    const auto s = 72.0f / 95.0f;
    EXPECT_GT (ys[0], 608.0f - 55.0f * s);          // bottom
    EXPECT_LT (ys[2], 55.0f * s);                   // top
    // Value 2 of 0..4 must fall midway between the ends, within 1.5 px.
    EXPECT_NEAR (ys[1], (ys[0] + ys[2]) * 0.5f, 1.5f); // half way
    // Expected travel is 608 - 83 * s, about 545.1 px.
    EXPECT_NEAR (ys[0] - ys[2], 608.0f - 83.0f * s, 2.0f); // travel

    HorizontalMultiSwitch horizontal;
    horizontal.setRange (0.0, 4.0, 1.0);
    horizontal.setBounds (0, 0, 608, 72);

    std::vector<float> xs;
    for (double v : { 0.0, 2.0, 4.0 })
    {
        horizontal.setValue (v);
        xs.push_back (thumbCentre (horizontal).x);
    }

    // Horizontally, value 0 is at the left, while the vertical switch puts 0 at the bottom.
    EXPECT_LT (xs[0], 55.0f * s);
    EXPECT_GT (xs[2], 608.0f - 55.0f * s);
    EXPECT_NEAR (xs[1], (xs[0] + xs[2]) * 0.5f, 1.5f);
    // Expected travel is 608 - 87 * s, about 542.1 px.
    EXPECT_NEAR (xs[2] - xs[0], 608.0f - 87.0f * s, 2.0f);
}

TEST (ToggleSwitch, LightTrackOnlyWhenLitWhenOnAndOn)
{
    HorizontalSwitch toggle;
    toggle.setBounds (0, 0, 200, 95);
    const juce::Point<int> trackSpot (120, 60); // on the middle piece, clear of the thumb at the left

    // Brightness at the track spot with litWhenOn left false is the dark reference.
    const auto dark = widget_test::render (toggle).getPixelAt (trackSpot.x, trackSpot.y).getBrightness();
    toggle.litWhenOn = true;
    const auto litOff = widget_test::render (toggle).getPixelAt (trackSpot.x, trackSpot.y).getBrightness();
    toggle.setToggleState (true, juce::dontSendNotification);
    // Once on, the thumb moves to the right end, so the sample is taken 60 px further left, at
    // (60, 60).
    const auto litOn = widget_test::render (toggle).getPixelAt (trackSpot.x - 60, trackSpot.y).getBrightness();

    // litWhenOn alone changes nothing while the switch is off: the two readings must be exactly
    // equal.
    EXPECT_FLOAT_EQ (dark, litOff);
    // Lit and on must raise the track's brightness by more than 0.3.
    EXPECT_GT (litOn, dark + 0.3f);
}
