// What the host hears from the mouse: a gesture only around a real change.

#include "EditorTestSupport.h"
#include "GestureLog.h"

#include <gtest/gtest.h>

using namespace editor_test;
namespace Layout = ControlLayout;

namespace
{
    using Lines = std::vector<std::string>;
    using juce::ModifierKeys;

    // An editor fixture at scale 1 whose log gathers lines such as "begin depth", "depth 50" and
    // "end depth", which the cases compare as a whole.
    struct MouseFixture : EditorFixture
    {
        MouseFixture() : EditorFixture (1.0f), log (processor) {}
        GestureLog log;
    };
}

TEST (EditorMouse, AGestureReachesTheHostOnlyAroundARealChange)
{
    MouseFixture f;
    const ModifierKeys left (ModifierKeys::leftButtonModifier);
    const ModifierKeys ctrlLeft (ModifierKeys::ctrlModifier | ModifierKeys::leftButtonModifier);

    struct Case
    {
        const char* what;
        Layout::Index control;
        float startValue;
        std::function<void (juce::Component&, juce::Point<float>)> act;
        Lines expected;
    };

    // Builds an action that presses and releases at one spot with the given modifiers, with no
    // movement between.
    const auto click = [] (ModifierKeys mods)
    {
        return [mods] (juce::Component& c, juce::Point<float> at)
        {
            c.mouseDown (widget_test::mouseEvent (c, at, mods, at));
            c.mouseUp (widget_test::mouseEvent (c, at, mods, at));
        };
    };

    // Two clicks, the second a double-click, as the window delivers them.
    const auto doubleClick = [left] (juce::Component& c, juce::Point<float> at)
    {
        c.mouseDown (widget_test::mouseEvent (c, at, left, at));
        c.mouseUp (widget_test::mouseEvent (c, at, left, at));
        c.mouseDown (widget_test::mouseEvent (c, at, left, at));
        c.mouseDoubleClick (widget_test::mouseEvent (c, at, left, at));
        c.mouseUp (widget_test::mouseEvent (c, at, left, at));
    };

    const auto dragUp = [left] (juce::Component& c, juce::Point<float> at)
    {
        // Drags 30 pixels straight up from the start point between press and release.
        widget_test::pressDragRelease (c, at, at.translated (0.0f, -30.0f), left);
    };

    // A click, with or without Ctrl, tells the host nothing. A double-click away from the default
    // resets the value inside one gesture, putting depth back to 50 and poles to 14. A
    // double-click already on the default sends nothing.
    const Case cases[] {
        { "a click",                         Layout::depth,     30.0f,  click (left),      {} },
        { "a Ctrl-click",                    Layout::depth,     30.0f,  click (ctrlLeft),  {} },
        { "a click on the fader",            Layout::mixAmount, 50.0f,  click (left),      {} },
        { "a click on the shape switch",     Layout::lfoShape,  2.0f,   click (left),      {} },
        { "a double-click resets",           Layout::depth,     30.0f,  doubleClick,       { "begin depth", "depth 50", "end depth" } },
        { "a double-click on the default",   Layout::depth,     50.0f,  doubleClick,       {} },
        { "a double-click on the poles",     Layout::poles,     30.0f,  doubleClick,       { "begin poles", "poles 14", "end poles" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& component = f.component (c.control);
        // Each case sets its own start value, then clears the log so the setup's changes are not
        // counted.
        f.setParameter (Layout::controls[(size_t) c.control].parameterId, c.startValue);
        f.log.lines.clear();
        c.act (component, component.getLocalBounds().getCentre().toFloat());
        EXPECT_EQ (f.log.lines, c.expected);
    }

    // A drag that changes the value is one gesture from its first change to the release.
    auto& depth = f.component (Layout::depth);
    f.setParameter ("depth", 30.0f);
    f.log.lines.clear();
    dragUp (depth, depth.getLocalBounds().getCentre().toFloat());
    ASSERT_GE (f.log.lines.size(), 3u) << "the drag changed the value";
    EXPECT_EQ (f.log.lines.front(), "begin depth");
    EXPECT_EQ (f.log.lines.back(), "end depth");
    // However many value lines the drag produced, it must open with exactly one begin.
    EXPECT_EQ (std::count (f.log.lines.begin(), f.log.lines.end(), "begin depth"), 1);
    EXPECT_GT (f.parameterValue ("depth"), 30.0f);

    // A change from the host moves the control and tells the host nothing back.
    f.log.lines.clear();
    auto* parameter = f.processor.getParameterTree().getParameter ("depth");
    // The host writes the parameter and the control is then moved to match, and neither step may
    // add anything to the log.
    parameter->setValue (0.2f);
    f.editor->control (Layout::depth)->slider->setValue (20.0, juce::sendNotificationSync);
    EXPECT_TRUE (f.log.lines.empty());
}
