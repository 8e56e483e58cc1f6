// The host's side of the controls in the editor: its mapping and automation
// marks, drawn inside the controls only, and its menu asked for on a right
// click, which never changes a value.

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

using namespace editor_test;
using widget_test::leftButton;
using widget_test::mouseEvent;
using widget_test::rightButton;
namespace Layout = ControlLayout;

namespace
{
    // Normalised value of every parameter, so a before/after comparison catches any change a click
    // made.
    std::vector<float> allValues (SolvanePhaserAudioProcessor& processor)
    {
        std::vector<float> values;

        for (auto* parameter : processor.getParameters())
            values.push_back (parameter->getValue());

        return values;
    }

    struct MenuRequest
    {
        juce::String parameterId;
        juce::Point<int> position;
    };

    // Pixels that differ between two pictures, outside an area.
    int changedOutside (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        int n = 0;

        // Walks every pixel of a and reads b at the same place, so b must be at least as large as
        // a; pixels inside area are skipped.
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (! area.contains (x, y) && a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    ++n;

        return n;
    }

    // Counts the pixels inside area that keep accepts, for example how many look blue within one
    // control's bounds.
    template <typename Predicate>
    int countIn (const juce::Image& image, juce::Rectangle<int> area, Predicate keep)
    {
        int n = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (keep (image.getPixelAt (x, y)))
                    ++n;

        return n;
    }
}

TEST (HostParameterMenu, ARightClickOnAnyControlAsksTheHostForItsMenuAndChangesNothing)
{
    EditorFixture f;
    std::vector<MenuRequest> requests;
    // The host menu callback only records each request, so the test can check its parameter ID and
    // position.
    f.processor.setHostParameterMenu ([&] (const juce::String& id, juce::Point<int> position)
    {
        requests.push_back ({ id, position });
    });

    for (int i = 0; i < Layout::numControls; ++i)
    {
        const auto& row = Layout::controls[(size_t) i];
        SCOPED_TRACE (row.parameterId);
        auto& control = f.component ((Layout::Index) i);
        const auto before = allValues (f.processor);
        const juce::Point<float> at (control.getWidth() * 0.5f, control.getHeight() * 0.5f);

        requests.clear();
        // The right click goes to the editor's hostMenuOpener and then to the control, as both
        // would see it. Across the three events exactly one request must come out, and no value
        // may move.
        f.editor->hostMenuOpener->mouseDown (mouseEvent (control, at, rightButton, at));
        control.mouseDown (mouseEvent (control, at, rightButton, at));
        control.mouseUp (mouseEvent (control, at, rightButton, at));

        ASSERT_EQ (requests.size(), 1u);
        EXPECT_EQ (requests[0].parameterId, row.parameterId);
        // The position is in editor coordinates: the control's top-left plus the click point,
        // rounded. A control at (40, 30) clicked at (30, 20) must report (70, 50).
        EXPECT_EQ (requests[0].position, (control.getPosition().toFloat() + at).roundToInt());
        EXPECT_EQ (allValues (f.processor), before);

        // The left button is the widget's own.
        requests.clear();
        // A left press on the opener must ask the host for nothing, leaving the button to the
        // widget.
        f.editor->hostMenuOpener->mouseDown (mouseEvent (control, at, leftButton, at));
        EXPECT_TRUE (requests.empty());
    }
}

TEST (HostParameterMenu, WithoutAHostMenuARightClickDoesNothing)
{
    EditorFixture f;
    auto& knob = f.component (Layout::depth);
    const auto before = allValues (f.processor);
    const juce::Point<float> at (5.0f, 5.0f);

    // No host menu was installed on this processor, so the right click has nowhere to go and must
    // leave every value alone.
    f.editor->hostMenuOpener->mouseDown (mouseEvent (knob, at, rightButton, at));
    knob.mouseDown (mouseEvent (knob, at, rightButton, at));
    knob.mouseUp (mouseEvent (knob, at, rightButton, at));
    EXPECT_EQ (allValues (f.processor), before);
}

TEST (ParameterIndicationMarks, DrawnInsideTheirControlInTheHostsColourAndGoneWhenCleared)
{
    using A = ParameterIndications::Automation;

    // Loose channel thresholds accept any shade clearly of that colour, such as the host's pure
    // (0, 0, 255) blue after blending.
    const auto isBlue = [] (juce::Colour c) { return c.getBlue() > 200 && c.getRed() < 60 && c.getGreen() < 60; };
    const auto isRed = [] (juce::Colour c) { return c.getRed() > 180 && c.getGreen() < 60 && c.getBlue() < 60; };
    const auto isGreen = [] (juce::Colour c) { return c.getGreen() > 160 && c.getRed() < 60 && c.getBlue() < 90; };
    const auto isOrange = [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 100 && c.getGreen() < 180 && c.getBlue() < 60; };

    struct Case
    {
        const char* what;
        Layout::Index control;
        std::function<void (ParameterIndications&, const juce::String&)> set;
        std::function<bool (juce::Colour)> expectedColour;
    };

    // Recording and playing pass no colour and expect the code's own red and green. Mapping and
    // overriding pass a host colour and expect to see that colour drawn.
    const Case cases[] = {
        { "mapped, host colour", Layout::depth,
          [] (auto& i, auto& id) { i.setMapping (id, true, juce::Colour (0, 0, 255), "CC 7"); }, isBlue },
        { "automation recording", Layout::feedback,
          [] (auto& i, auto& id) { i.setAutomation (id, A::recording, std::nullopt); }, isRed },
        { "automation playing", Layout::mixAmount,
          [] (auto& i, auto& id) { i.setAutomation (id, A::playing, std::nullopt); }, isGreen },
        { "automation overriding, host colour", Layout::gain,
          [] (auto& i, auto& id) { i.setAutomation (id, A::overriding, juce::Colour (255, 140, 0)); }, isOrange },
        { "mapped switch", Layout::lfoSync,
          [] (auto& i, auto& id) { i.setMapping (id, true, juce::Colour (0, 0, 255), {}); }, isBlue },
    };

    // Both sizes run, so the marks are checked at the editor's smallest size as well as at full
    // size.
    for (const auto scale : { 0.5f, 1.0f })
    {
        EditorFixture f (scale);

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.what) + " at " + juce::String (scale));
            const juce::String id (Layout::controls[(size_t) c.control].parameterId);
            // The control's bounds are in editor coordinates, which match the snapshot's pixels
            // because snapshots are taken at scale 1.0.
            const auto area = f.component (c.control).getBounds();

            const auto plain = snapshot (*f.editor);
            c.set (f.processor.getIndications(), id);
            const auto marked = snapshot (*f.editor);

            // More than two pixels of the expected colour must appear inside the control, and not
            // one pixel may change outside it.
            EXPECT_GT (countIn (marked, area, c.expectedColour), 2) << "no mark in the expected colour";
            EXPECT_EQ (changedOutside (plain, marked, area), 0) << "drawn outside the control";

            // Clearing both mapping and automation is the host's "no indication" state, so the
            // editor must then match the plain snapshot everywhere.
            f.processor.getIndications().setMapping (id, false, std::nullopt, {});
            f.processor.getIndications().setAutomation (id, A::none, std::nullopt);
            const auto cleared = snapshot (*f.editor);
            EXPECT_FALSE (differIn (plain, cleared, cleared.getBounds())) << "the mark stayed after the host cleared it";
        }
    }
}
