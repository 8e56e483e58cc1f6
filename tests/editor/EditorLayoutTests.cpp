/*
 * Checks the editor's geometry and wiring against the ControlLayout table. Each test builds an
 * EditorFixture at a given scale, then compares bounds, child order, knob settings, value-bubble
 * placement and the drawing of the speed labels with fixed expectations. Controls are looked up by
 * their index in Layout::controls, so the table's row order is what links the parameter ids used
 * here to the components the editor made. Whole-editor snapshots are compared region by region to
 * see what a switch changes on screen.
 */
#include "EditorTestSupport.h"

#include "ControlArea.h"

#include "SpeedScaleLabels.h"
#include "IconButton.h"
#include "KnobSlider.h"
#include "processor/ProcessorProbe.h"

#include <gtest/gtest.h>

using namespace editor_test;
namespace Layout = ControlLayout;

namespace
{
    // One expected rectangle for one named thing at one editor scale, resolved through boundsOf.
    struct Placement
    {
        float scale;
        const char* what;      // a control's parameter id, "options" or "editor"
        juce::Rectangle<int> expected;
    };

    // Resolves a Placement name to bounds in the editor's coordinates. The two fixed names are
    // checked first, then the id is searched linearly through Layout::controls, whose row index is
    // also the control's Layout::Index. An id absent from the table records a non-fatal failure
    // and yields an empty rectangle, so the comparison that follows fails too and the test keeps
    // running.
    juce::Rectangle<int> boundsOf (const EditorFixture& f, const juce::String& what)
    {
        if (what == "editor")
            return f.editor->getBounds();

        if (what == "options")
            return f.editor->optionsMenu.getBounds();

        for (int i = 0; i < Layout::numControls; ++i)
            if (what == Layout::controls[(size_t) i].parameterId)
                return f.component ((Layout::Index) i).getBounds();

        ADD_FAILURE() << "no such control " << what;
        return {};
    }
}

TEST (EditorLayout, PlacesTheEditorAndItsChildrenAtEverySize)
{
    // Editor sizes follow the scale with truncation: 1192 × 0.666 = 793.87 gives a width of 793,
    // and 433 × 0.5 = 216.5 gives 216. The child rectangles are fixed expectations per scale.
    const Placement cases[] {
        { 0.666f, "editor",       { 0, 0, 793, 288 } },
        { 0.666f, "stereo_width", { 15, 90, 77, 77 } },
        { 0.666f, "depth",        { 639, 20, 182, 182 } },
        { 0.666f, "lfo_sync",     { 427, 53, 16, 10 } },
        { 0.666f, "mix_amount",   { 243, 221, 191, 26 } },
        { 0.666f, "options",      { 601, 228, 40, 14 } },
        { 0.5f,   "editor",       { 0, 0, 596, 216 } },
        { 0.5f,   "poles",        { 134, 38, 95, 95 } },
        { 1.0f,   "editor",       { 0, 0, 1192, 433 } },
        { 1.0f,   "gain",         { 728, 311, 88, 88 } },
        { 1.0f,   "lfo_shape",    { 805, 107, 18, 152 } },
        { 1.0f,   "manual",       { 874, 263, 32, 32 } },
        { 1.0f,   "options",      { 903, 343, 61, 22 } },
        { 1.5f,   "editor",       { 0, 0, 1788, 649 } },
        { 1.5f,   "depth",        { 1440, 45, 411, 411 } },
        { 1.5f,   "mix_amount",   { 547, 498, 430, 60 } },
    };

    for (const auto& c : cases)
    {
        // A fresh fixture for each case, so nothing laid out at one scale carries into the next.
        EditorFixture f (c.scale);
        EXPECT_EQ (boundsOf (f, c.what), c.expected) << c.what << " at " << c.scale;
    }
}

TEST (EditorLayout, BuildsEveryControlFromItsRow)
{
    EditorFixture f (1.0f);

    for (int i = 0; i < Layout::numControls; ++i)
    {
        const auto& row = Layout::controls[(size_t) i];
        auto* control = f.editor->control ((Layout::Index) i);
        SCOPED_TRACE (row.parameterId);

        ASSERT_NE (control, nullptr);
        EXPECT_EQ (control->kind, row.kind);
        // Only kinds ordered before Kind::firstButton own a slider, so the enum must keep every
        // slider kind ahead of every button kind.
        EXPECT_EQ (control->slider != nullptr, row.kind < Layout::Kind::firstButton);
        // The fixture's processor has every id, so each control must be bound through one of the
        // two attachment kinds.
        EXPECT_TRUE (control->sliderAttachment != nullptr || control->buttonAttachment != nullptr);
        EXPECT_EQ (control->getComponent()->getParentComponent(), f.editor.get());
        EXPECT_TRUE (control->getComponent()->isVisible());

        if (auto* knob = dynamic_cast<orbm::UIKit::KnobSlider*> (control->slider.get()))
        {
            // Every knob shares one sweep, 270 between its start and end angles. Its tick count
            // and style come from its row, with one stored position per tick.
            EXPECT_EQ (knob->startAngle, 585.0);
            EXPECT_EQ (knob->endAngle, 855.0);
            EXPECT_EQ (knob->tickCount, row.tickCount);
            EXPECT_EQ ((int) knob->tickPositions.size(), row.tickCount);
            EXPECT_EQ (knob->tickStyle, row.tickStyle);
        }
    }

    // The children lie in creation order: the host's marks over the controls,
    // the options button above them, then the hidden bubble, focus mark and
    // value field, and the hidden modal above everything.
    auto& editor = *f.editor;
    EXPECT_EQ (editor.getIndexOfChildComponent (&f.component (Layout::stereoWidth)), 0);
    EXPECT_EQ (editor.getIndexOfChildComponent (&f.component (Layout::gain)), Layout::numControls - 1);
    EXPECT_EQ (editor.getIndexOfChildComponent (editor.indicationOverlay.get()), Layout::numControls);
    EXPECT_EQ (editor.getIndexOfChildComponent (&editor.optionsMenu), Layout::numControls + 1);
    EXPECT_EQ (editor.getChildComponent (editor.getNumChildComponents() - 1), &editor.modal);
    EXPECT_FALSE (editor.modal.isVisible());
    // The hidden modal is already sized to the editor's full local area.
    EXPECT_EQ (editor.modal.getBounds(), editor.getLocalBounds());

    auto* manual = dynamic_cast<orbm::UIKit::IconButton*> (f.editor->control (Layout::manual)->button.get());
    ASSERT_NE (manual, nullptr);
    EXPECT_TRUE (manual->toggleOnClick);
}

TEST (EditorLayout, MinAndMaxFrequencyKnobsLightInTheirOwnColours)
{
    EditorFixture f (1.0f);

    // Reads the pixel at the middle of a knob's lit-tick image as that knob's lit colour.
    const auto litColourOf = [&] (Layout::Index index)
    {
        auto* knob = dynamic_cast<orbm::UIKit::KnobSlider*> (f.editor->control (index)->slider.get());
        const auto& tick = knob->litTick;
        return tick.getPixelAt (tick.getWidth() / 2, tick.getHeight() / 2);
    };

    const auto plain = litColourOf (Layout::lfoSpeed);
    const auto minFreq = litColourOf (Layout::minFreq);
    const auto maxFreq = litColourOf (Layout::maxFreq);

    // Hues are compared in degrees. The min-frequency knob sits 60 above the plain knob's hue and
    // the max-frequency knob 330 above it, that is 30 below, with fmod wrapping past 360. For a
    // plain hue of 320 the min-frequency target is 20. Each check allows 3 degrees either way.
    EXPECT_NEAR (minFreq.getHue() * 360.0f, std::fmod (plain.getHue() * 360.0f + 60.0f, 360.0f), 3.0f);
    EXPECT_NEAR (maxFreq.getHue() * 360.0f, std::fmod (plain.getHue() * 360.0f + 330.0f, 360.0f), 3.0f);
}

TEST (EditorLayout, ValueBubblesPointAtTheirAnchorForTheCurrentSize)
{
    // Several scales are needed because the anchor's x is scaled from the row, while its y comes
    // from the laid-out slider.
    for (const auto scale : { 0.5f, 0.666f, 1.0f })
    {
        EditorFixture f (scale);

        for (int i = 0; i < Layout::numControls; ++i)
        {
            const auto& row = Layout::controls[(size_t) i];
            auto* control = f.editor->control ((Layout::Index) i);

            // Layout::noBubble in bubbleX marks a row without a value bubble, and such a control
            // must have no anchor at all.
            if (row.bubbleX == Layout::noBubble)
            {
                EXPECT_EQ (control->bubbleAnchor, nullptr) << row.parameterId;
                continue;
            }

            ASSERT_NE (control->bubbleAnchor, nullptr) << row.parameterId;
            // x is the row's bubbleX scaled and truncated, so a bubbleX of 100 at 0.666 gives 66.
            // y is half the slider's current height.
            EXPECT_EQ (control->bubbleAnchor->getAnchor(),
                       juce::Point<int> ((int) ((float) row.bubbleX * scale), control->slider->getHeight() / 2))
                << row.parameterId << " at " << scale;
        }
    }
}

TEST (EditorLayout, ValueBubblesShowInsideTheEditorBesideTheirControl)
{
    for (const auto scale : { 0.5f, 0.666f, 1.0f })
    {
        EditorFixture f (scale);
        auto& bubble = f.editor->valueBubble;

        for (int i = 0; i < Layout::numControls; ++i)
        {
            const auto& row = Layout::controls[(size_t) i];
            auto* control = f.editor->control ((Layout::Index) i);

            if (row.bubbleX == Layout::noBubble)
                continue;

            SCOPED_TRACE (juce::String (row.parameterId) + " at " + juce::String (scale));
            auto& slider = *control->slider;
            // Showing through the anchor is what places the editor's single bubble beside this
            // slider and fills in its text.
            control->bubbleAnchor->show();

            // No window of its own: it is drawn into the editor's.
            ASSERT_TRUE (bubble.isVisible());
            EXPECT_EQ (bubble.getParentComponent(), f.editor.get());
            EXPECT_FALSE (bubble.isOnDesktop());
            bool takesClicks = true, childrenTakeClicks = true;
            bubble.getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
            EXPECT_FALSE (takesClicks) << "the pointer passes through";
            EXPECT_EQ (bubble.shownFor(), &slider);
            // The text is the slider's own formatting of its current value.
            EXPECT_EQ (bubble.getText(), slider.getTextFromValue (slider.getValue()));

            // Beside the control, at half its height or, clear of a neighbour's
            // caption, a little above or below, never over what shows of it.
            const auto bounds = bubble.getBounds();
            // Edges may touch, since juce rectangles that only share an edge do not intersect.
            EXPECT_FALSE (bounds.intersects (visibleAreaOf (slider))) << bounds.toString();
            EXPECT_TRUE (slider.getBounds().getVerticalRange().contains (bounds.getCentreY())) << bounds.toString();

            // The arrow points at the anchor (on the left) or its mirror image
            // (on the right); at the mix slider, whose thumb reaches both
            // ends of its box, at the box's edge.
            const auto anchor = control->bubbleAnchor->getAnchor();
            // With an anchor x of 10 on a slider spanning 200 to 300, the bubble's right edge must
            // be 210 or its left edge 290. For the mix fader both offsets are zero, so the box's
            // own edges are used.
            const auto left = slider.getX() + (i == Layout::mixAmount ? 0 : anchor.x);
            const auto right = slider.getRight() - (i == Layout::mixAmount ? 0 : anchor.x);
            EXPECT_TRUE (bounds.getRight() == left || bounds.getX() == right) << bounds.toString();

            // It follows the value, wherever the value comes from.
            slider.setValue (slider.getMaximum(), juce::sendNotificationSync);
            EXPECT_EQ (bubble.getText(), slider.getTextFromValue (slider.getMaximum()));
            EXPECT_FALSE (bubble.getBounds().intersects (visibleAreaOf (slider)));
        }
    }
}

TEST (EditorLayout, LfoShapeSwitchSetsTheOscillatorShape)
{
    EditorFixture f (1.0f);
    auto& shapeSwitch = *f.editor->control (Layout::lfoShape)->slider;

    // The switch has five detents, 0 to 4 in steps of 1.
    EXPECT_EQ (shapeSwitch.getMinimum(), 0.0);
    EXPECT_EQ (shapeSwitch.getMaximum(), 4.0);
    EXPECT_EQ (shapeSwitch.getInterval(), 1.0);

    struct Case { double position; int shape; };

    // Positions are visited out of order so each one is a change from the last. The oscillator's
    // shape is the switch position plus one, so position 4 sets shape 5.
    for (const auto c : { Case { 4, 5 }, Case { 0, 1 }, Case { 2, 3 }, Case { 3, 4 }, Case { 1, 2 } })
    {
        shapeSwitch.setValue (c.position, juce::sendNotificationSync);
        EXPECT_EQ (probe (f.processor).lfo.shape.load(), c.shape) << "switch at " << c.position;
        // The parameter stores the switch position itself, not the shifted shape.
        EXPECT_EQ ((int) f.parameterValue ("lfo_shape"), (int) c.position);
    }

    // A preset or the host moving the parameter goes through the same callback.
    f.processor.loadPresetXml (R"(<?xml version="1.0" encoding="UTF-8"?><solvanePhaser><PARAM id="lfo_shape" value="4"/></solvanePhaser>)");
    // A stored value of 4 gives shape 5, by the same plus-one rule.
    EXPECT_EQ (probe (f.processor).lfo.shape.load(), 5);
    f.setParameter ("lfo_shape", 2.0f);
    EXPECT_EQ (probe (f.processor).lfo.shape.load(), 3);
}

TEST (EditorLayout, SyncSwitchSwapsTheSpeedLabels)
{
    EditorFixture f (1.0f);

    // Where only the sync labels, lines and arcs are drawn, and where a label
    // appears in both modes.
    const juce::Rectangle<int> twoBars (533, 102, 100, 20), aboveTheKnob (620, 95, 90, 20),
                               rightEnd (695, 155, 100, 20);

    f.setParameter ("lfo_sync", 0.0f);
    // The free-mode picture of the whole editor is the reference both for the sync picture and for
    // the return to free mode.
    const auto free = snapshot (*f.editor);
    EXPECT_FALSE (f.editor->control (Layout::lfoSync)->button->getToggleState());

    f.setParameter ("lfo_sync", 1.0f);
    EXPECT_TRUE (f.editor->control (Layout::lfoSync)->button->getToggleState());
    const auto synced = snapshot (*f.editor);

    EXPECT_TRUE (differIn (free, synced, twoBars));
    EXPECT_TRUE (differIn (free, synced, aboveTheKnob));
    EXPECT_TRUE (differIn (free, synced, rightEnd));

    f.setParameter ("lfo_sync", 0.0f);
    // Switching back must restore every pixel, so nothing of the sync drawing may be left behind.
    EXPECT_FALSE (differIn (free, snapshot (*f.editor), f.editor->getLocalBounds()));

    EXPECT_EQ (f.editor->control (Layout::lfoSync)->button->getTooltip(), "Sync to host");
}

TEST (SpeedScaleLabels, DrawOnlyTheirOwnModesMarks)
{
    // Each case paints the labels alone onto a transparent canvas the size of the editor at scale
    // 1, then asks whether any pixel in the area got ink.
    struct Case { bool sync; juce::Rectangle<int> area; bool inked; };

    const Case cases[] {
        { false, { 535, 155, 100, 20 }, true },    // "0Hz"
        { false, { 695, 155, 100, 20 }, true },    // "31.75Hz"
        { false, { 533, 90, 200, 30 },  false },   // nothing above the knob
        { true,  { 533, 102, 100, 20 }, true },    // "2 Bars"
        { true,  { 690, 94, 100, 20 },  true },    // "Triplet"
        { true,  { 626, 99, 76, 20 },   true },    // the lines' and arcs' upper ends
    };

    for (const auto& c : cases)
    {
        juce::Image image (juce::Image::ARGB, 1192, 433, true);
        {
            juce::Graphics g (image);
            SpeedScaleLabels::paint (g, 1.0f, c.sync);
        }

        bool inked = false;

        // Both loops stop at the first pixel with non-zero alpha.
        for (int y = c.area.getY(); y < c.area.getBottom() && ! inked; ++y)
            for (int x = c.area.getX(); x < c.area.getRight() && ! inked; ++x)
                inked = image.getPixelAt (x, y).getAlpha() > 0;

        EXPECT_EQ (inked, c.inked) << "sync " << c.sync << " in " << c.area.toString();
    }
}

TEST (SpeedScaleLabels, ArcsRunClockwiseFromTwelveOClock)
{
    // The arc has centre (100, 100) and radius 10, and runs from angle 0 to a quarter turn.
    const auto arc = SpeedScaleLabels::arcPath ({ 100.0f, 100.0f }, 10.0f, 0.0f, juce::MathConstants<float>::halfPi);
    const auto start = arc.getPointAlongPath (0.0f);
    const auto end = arc.getPointAlongPath (arc.getLength());

    // Angle 0 lands straight above the centre, at y 90 because screen y grows downward. A quarter
    // turn lands to the right at (110, 100), so positive angles run clockwise on screen.
    EXPECT_NEAR (start.x, 100.0f, 1e-3f);
    EXPECT_NEAR (start.y, 90.0f, 1e-3f);
    EXPECT_NEAR (end.x, 110.0f, 1e-3f);
    EXPECT_NEAR (end.y, 100.0f, 1e-3f);
}
