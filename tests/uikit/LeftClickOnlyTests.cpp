/*
 * Checks that wrapping a widget in LeftClickOnly makes right-button drags and clicks do nothing,
 * while left-button ones still act. valueAfterDrag builds each slider-based widget at 0.5 and
 * drags it. stateAfterClick clicks the middle of each button and reads its toggle state.
 */
#include "WidgetTestSupport.h"

#include "BigKnob.h"
#include "HorizontalMultiSwitch.h"
#include "HorizontalSlider.h"
#include "HorizontalSwitch.h"
#include "IconButton.h"
#include "LeftClickOnly.h"
#include "MetalKnob.h"
#include "PushButton.h"
#include "SmallKnob.h"
#include "VerticalMultiSwitch.h"
#include "VerticalSwitch.h"

#include <gtest/gtest.h>

using namespace orbm::UIKit;
using widget_test::leftButton;
using widget_test::rightButton;

namespace
{
    // Drags a slider-based widget up and to the right, which moves every one of them.
    template <typename Widget, typename... Args>
    double valueAfterDrag (juce::ModifierKeys mods, Args... args)
    {
        // The constructor arguments are passed through, so the knobs get their bool argument and
        // the others get none.
        LeftClickOnly<Widget> widget (args...);
        widget.setRange (0.0, 1.0);
        widget.setValue (0.5);
        widget.setBounds (0, 0, 200, 200);
        // A drag of +60 in x and -60 in y, so both horizontal and vertical widgets see movement in
        // their increasing direction.
        widget_test::pressDragRelease (widget, { 100.0f, 100.0f }, { 160.0f, 40.0f }, mods);
        return widget.getValue();
    }

    template <typename Widget>
    bool stateAfterClick (juce::ModifierKeys mods)
    {
        LeftClickOnly<Widget> widget;
        widget.setBounds (0, 0, 100, 100);
        // IconButton toggles only when toggleOnClick is set, so without this line the left-click
        // case could not turn true.
        if constexpr (std::is_same_v<Widget, IconButton>)
            widget.toggleOnClick = true;
        // Press and release at the same point, so the gesture is a plain click.
        widget_test::pressDragRelease (widget, { 50.0f, 50.0f }, { 50.0f, 50.0f }, mods);
        return widget.getToggleState();
    }
}

TEST (LeftClickOnly, RightButtonDragMovesNoSlider)
{
    EXPECT_EQ (valueAfterDrag<SmallKnob> (rightButton, false), 0.5);
    EXPECT_EQ (valueAfterDrag<BigKnob> (rightButton, false), 0.5);
    EXPECT_EQ (valueAfterDrag<MetalKnob> (rightButton), 0.5);
    EXPECT_EQ (valueAfterDrag<HorizontalSlider> (rightButton), 0.5);
    EXPECT_EQ (valueAfterDrag<VerticalMultiSwitch> (rightButton), 0.5);
    EXPECT_EQ (valueAfterDrag<HorizontalMultiSwitch> (rightButton), 0.5);
}

TEST (LeftClickOnly, LeftButtonDragMovesEverySlider)
{
    EXPECT_GT (valueAfterDrag<SmallKnob> (leftButton, false), 0.5);
    EXPECT_GT (valueAfterDrag<BigKnob> (leftButton, false), 0.5);
    EXPECT_GT (valueAfterDrag<MetalKnob> (leftButton), 0.5);
    EXPECT_GT (valueAfterDrag<HorizontalSlider> (leftButton), 0.5);
    EXPECT_GT (valueAfterDrag<VerticalMultiSwitch> (leftButton), 0.5);
    EXPECT_GT (valueAfterDrag<HorizontalMultiSwitch> (leftButton), 0.5);
}

TEST (LeftClickOnly, RightButtonClickTogglesNoButton)
{
    EXPECT_FALSE (stateAfterClick<HorizontalSwitch> (rightButton));
    EXPECT_FALSE (stateAfterClick<VerticalSwitch> (rightButton));
    EXPECT_FALSE (stateAfterClick<IconButton> (rightButton));
    // PushButton is checked only for the right button here; its left press is checked in the next
    // test, while the button is still held.
    EXPECT_FALSE (stateAfterClick<PushButton> (rightButton));

    EXPECT_TRUE (stateAfterClick<HorizontalSwitch> (leftButton));
    EXPECT_TRUE (stateAfterClick<VerticalSwitch> (leftButton));
    EXPECT_TRUE (stateAfterClick<IconButton> (leftButton));
}

TEST (LeftClickOnly, RightButtonPressDoesNotHoldThePushButton)
{
    LeftClickOnly<PushButton> button;
    button.setBounds (0, 0, 85, 85);
    // mouseDown is called directly with no release, so the state is read while the button is held.
    button.mouseDown (widget_test::mouseEvent (button, { 42.0f, 42.0f }, rightButton, { 42.0f, 42.0f }));
    EXPECT_FALSE (button.getToggleState());
    button.mouseDown (widget_test::mouseEvent (button, { 42.0f, 42.0f }, leftButton, { 42.0f, 42.0f }));
    EXPECT_TRUE (button.getToggleState());
}
