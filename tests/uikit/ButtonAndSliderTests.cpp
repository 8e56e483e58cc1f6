/*
 * Tests the round buttons and the horizontal slider: which points take clicks, how presses and
 * releases set the toggle state, what each state looks like when rendered, and where the slider's
 * thumb sits. Rendering and synthetic mouse events come from widget_test, sameImages compares two
 * renders pixel by pixel, and LeftClickOnly wraps a button for the press tests.
 */
#include "WidgetTestSupport.h"

#include "HorizontalSlider.h"
#include "IconButton.h"
#include "LeftClickOnly.h"
#include "PushButton.h"

#include <gtest/gtest.h>

using namespace orbm::UIKit;
using widget_test::leftButton;

namespace
{
    // Compares over a's size only; b must be at least that large.
    bool sameImages (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    }

    void click (juce::Component& c, juce::Point<float> at)
    {
        // Press, drag and release all at one point, with the left button.
        widget_test::pressDragRelease (c, at, at, leftButton);
    }
}

TEST (RoundButtons, OnlyTheCircleTakesClicks)
{
    // 90 x 60 boxes: the circle is measured on the shorter side, centred at (30, 30).
    PushButton push;
    push.setBounds (0, 0, 90, 60);
    EXPECT_TRUE (push.hitTest (30, 30));
    // 30 + 19 lies inside the radius of 20; 30 + 20 is on it and refused, so the edge is
    // exclusive.
    EXPECT_TRUE (push.hitTest (30 + 19, 30));   // radius 60 / 3 = 20
    EXPECT_FALSE (push.hitTest (30 + 20, 30));
    EXPECT_FALSE (push.hitTest (1, 1));
    // (58, 58) is about 39 px diagonally from the centre, far outside.
    EXPECT_FALSE (push.hitTest (58, 58));

    IconButton icon;
    icon.setBounds (0, 0, 90, 60);
    EXPECT_TRUE (icon.hitTest (30, 30));
    // Radius 21.8: 51 is inside, 52 is outside.
    EXPECT_TRUE (icon.hitTest (30 + 21, 30));   // radius 60 / 2.75 = 21.8
    EXPECT_FALSE (icon.hitTest (30 + 22, 30));
    EXPECT_FALSE (icon.hitTest (1, 1));
}

TEST (PushButton, IsOnExactlyWhileHeld)
{
    LeftClickOnly<PushButton> button;
    button.setBounds (0, 0, 85, 85);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    const juce::Point<float> centre (42.0f, 42.0f);

    button.mouseDown (widget_test::mouseEvent (button, centre, leftButton, centre));
    EXPECT_TRUE (button.getToggleState());
    const auto down = widget_test::render (button);

    // Released off the button: still turns off.
    button.mouseUp (widget_test::mouseEvent (button, { 300.0f, 300.0f }, leftButton, centre));
    EXPECT_FALSE (button.getToggleState());
    // One press and one release make two onClick calls.
    EXPECT_EQ (clicks, 2);
    EXPECT_FALSE (sameImages (down, widget_test::render (button)));
}

TEST (IconButton, TogglesOnReleaseOnlyWhenAskedAndEnabled)
{
    // -1 means no number of clicks turns the button on.
    struct Case { const char* what; bool toggleOnClick; bool enabled; int clicksNeededToTurnOn; };

    for (const auto& c : { Case { "toggling", true, true, 1 }, Case { "not toggling", false, true, -1 },
                           Case { "disabled", true, false, -1 } })
    {
        LeftClickOnly<IconButton> button;
        button.toggleOnClick = c.toggleOnClick;
        button.setEnabled (c.enabled);
        button.setBounds (0, 0, 69, 69);

        click (button, { 34.0f, 34.0f });
        // Only the enabled, toggling case is on after one click; a second click turns it off, and
        // the button returns to normal.
        EXPECT_EQ (button.getToggleState(), c.clicksNeededToTurnOn == 1) << c.what;
        click (button, { 34.0f, 34.0f });
        EXPECT_FALSE (button.getToggleState()) << c.what;
        EXPECT_EQ (button.getState(), juce::Button::buttonNormal) << c.what;
    }
}

TEST (IconButton, ShowsItsStateAndTheOffPictureWhenDisabled)
{
    IconButton button;
    button.setBounds (0, 0, 69, 69);
    const auto off = widget_test::render (button);
    button.setToggleState (true, juce::dontSendNotification);
    const auto on = widget_test::render (button);
    EXPECT_FALSE (sameImages (off, on));

    // The on picture has a green ring near the rim.
    EXPECT_EQ (widget_test::toneOf (on.getPixelAt (34, 34 - 29)), widget_test::Tone::green);

    button.setEnabled (false);
    // Disabled, it renders exactly as the off picture though its toggle state is on.
    EXPECT_TRUE (sameImages (off, widget_test::render (button)));
}

TEST (HorizontalSlider, ThumbRunsFromTheLeftEdgeToTheRightEdge)
{
    // The editor's mix slider: 287 x 40 over 1..101.
    HorizontalSlider slider;
    slider.setRange (1.0, 101.0);
    slider.setBounds (0, 0, 287, 40);
    // 83 × 40 / 53 ≈ 62.6, so 62 px wide; the thumb travels 287 - 62.6 ≈ 224.4 px.
    const auto thumbWidth = (int) (83.0f * 40.0f / 53.0f);

    struct Case { double value; int x; };
    // 1 is the left edge at 0, 51 is halfway (112), and 101 is the far end (224).
    for (const auto& c : { Case { 1.0, 0 }, Case { 51.0, (int) ((287.0f - 83.0f * 40.0f / 53.0f) * 0.5f) },
                           Case { 101.0, (int) (287.0f - 83.0f * 40.0f / 53.0f) } })
    {
        slider.setValue (c.value);
        EXPECT_EQ (slider.getThumbX(), c.x) << c.value;

        // And the picture agrees: the thumb's body covers its middle column.
        const auto image = widget_test::render (slider);
        // The middle column of the thumb is opaque at y 8 and not fully opaque at y 1.
        const auto middle = image.getPixelAt (c.x + thumbWidth / 2, 8); // above the groove
        EXPECT_GT (middle.getAlpha(), 250) << c.value;
        EXPECT_EQ (image.getPixelAt (c.x + thumbWidth / 2, 1).getAlpha() < 250, true) << c.value;
    }

    slider.setValue (101.0);
    // At the top value the thumb's right edge is 224 + 62 = 286, within 2 px of the slider's edge.
    EXPECT_LE (slider.getThumbX() + thumbWidth, 287);
    EXPECT_GE (slider.getThumbX() + thumbWidth, 285);
}
