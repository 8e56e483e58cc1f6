/*
 * Exercises how the editor lives alongside the processor. The tests cover creation through
 * createEditor, the tooltip window that open editors share, the desktop's default look-and-feel
 * while editors come and go, binding to a parameter tree that lacks most ids, and the about text.
 * Tests that build a processor directly do so inside a TemporaryHome, matching the expectation
 * that no default-size file is present. Pointer events are built by hand and fed straight to each
 * editor's tooltip object, so no real mouse or window is involved.
 */
#include "EditorTestSupport.h"

#include "AboutText.h"
#include "SharedTooltipWindow.h"

#include <gtest/gtest.h>

using namespace editor_test;
namespace Layout = ControlLayout;

TEST (EditorLifecycle, CreateEditorGivesTheDesignedEditorAtTheProcessorsSize)
{
    TemporaryHome home;
    SolvanePhaserAudioProcessor processor;

    // A new processor without a default-size file opens at the middle size.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto* designed = dynamic_cast<SolvanePhaserAudioProcessorEditor*> (editor.get());

    ASSERT_NE (designed, nullptr);
    // Scale 0.666 truncates 1192 and 433 to 793 by 288. The editor is not resizable, has its panel
    // image loaded and holds three preset categories.
    EXPECT_FLOAT_EQ (designed->scale, 0.666f);
    EXPECT_EQ (designed->getWidth(), 793);
    EXPECT_EQ (designed->getHeight(), 288);
    EXPECT_FALSE (designed->isResizable());
    EXPECT_TRUE (designed->panelImage.isValid());
    EXPECT_EQ (designed->presetCategories.size(), 3u);
}

namespace
{
    // A pointer event over an editor's child, at a point in the editor's own coordinates.
    juce::MouseEvent pointerEvent (SolvanePhaserAudioProcessorEditor& editor, juce::Component& over, juce::Point<int> inEditor)
    {
        // The point is converted from editor coordinates into the child's, because a MouseEvent's
        // position is relative to its event component.
        const auto position = over.getLocalPoint (&editor, inEditor).toFloat();
        const auto now = juce::Time::getCurrentTime();

        // The child is both event component and originator, and the down position equals the
        // position. Both times are now, with zero clicks and no drag, and pressure, orientation,
        // rotation and both tilts are zero.
        return { juce::Desktop::getInstance().getMainMouseSource(), position, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                 &over, &over, now, position, now, 0, false };
    }
}

TEST (EditorLifecycle, TheSharedTooltipWindowLivesWhileThePointerIsOverAnEditor)
{
    // No editor exists yet, so the test starts with no shared window.
    EXPECT_EQ (findSharedTooltipWindow(), nullptr);

    {
        EditorFixture first, second;
        auto& knob = first.component (Layout::lfoSync);
        // One centre point serves both editors, since both fixtures use the same default scale.
        const auto onKnob = knob.getBoundsInParent().getCentre();

        EXPECT_EQ (first.editor->tooltip.window(), nullptr) << "nobody points at a new editor";
        EXPECT_EQ (findSharedTooltipWindow(), nullptr);

        first.editor->tooltip.mouseEnter (pointerEvent (*first.editor, knob, onKnob));
        second.editor->tooltip.mouseEnter (pointerEvent (*second.editor, second.component (Layout::lfoSync), onKnob));

        ASSERT_NE (first.editor->tooltip.window(), nullptr);
        // Both editors hand out the very same window, and it is not opaque.
        EXPECT_EQ (first.editor->tooltip.window(), second.editor->tooltip.window());
        EXPECT_FALSE (first.editor->tooltip.window()->isOpaque());

        // Leaving a control for its neighbour or for a menu over the editor keeps it.
        first.editor->tooltip.mouseExit (pointerEvent (*first.editor, knob, onKnob.translated (0, 40)));
        // This exit point lies 40 below the control but still inside the editor, so the window is
        // kept.
        EXPECT_NE (first.editor->tooltip.window(), nullptr);

        // Leaving the editor, over any edge, lets go of it; the other editor still holds it.
        const auto bounds = first.editor->getLocalBounds();

        // Each point lies one pixel past an edge: x −1, x = width, y −1 and y = height, since
        // getRight and getBottom already fall outside the local bounds.
        for (const auto outside : { juce::Point<int> (-1, 10), juce::Point<int> (bounds.getRight(), 10),
                                    juce::Point<int> (10, -1), juce::Point<int> (10, bounds.getBottom()) })
        {
            // Re-entering first means each edge case starts from an editor that holds the window.
            first.editor->tooltip.mouseEnter (pointerEvent (*first.editor, knob, onKnob));
            first.editor->tooltip.mouseExit (pointerEvent (*first.editor, knob, outside));
            EXPECT_EQ (first.editor->tooltip.window(), nullptr) << outside.toString();
        }

        // The window survives because the second editor still holds it from its own enter.
        EXPECT_NE (findSharedTooltipWindow(), nullptr);

        // Closed while pointed at, an editor lets go of it too.
        second.editor.reset();
        // Destroying the last holder must also remove the window.
        EXPECT_EQ (findSharedTooltipWindow(), nullptr);
    }
}

TEST (EditorLifecycle, LookAndFeelIsTheDesktopDefaultWhileAnEditorIsOpen)
{
    auto& desktop = juce::Desktop::getInstance();

    EditorFixture first;
    // An open editor installs its own look-and-feel as the desktop default.
    EXPECT_EQ (&desktop.getDefaultLookAndFeel(), &first.editor->editorLookAndFeel);

    {
        EditorFixture second;
        EXPECT_EQ (&desktop.getDefaultLookAndFeel(), &second.editor->editorLookAndFeel);
    }

    // Closing the newer editor hands the default back to the one still open.
    EXPECT_EQ (&desktop.getDefaultLookAndFeel(), &first.editor->editorLookAndFeel);

    first.editor.reset();
    // With no editor left, the default is no longer any ORBMLaF.
    EXPECT_EQ (dynamic_cast<orbm::ORBMLaF*> (&desktop.getDefaultLookAndFeel()), nullptr);
}

namespace
{
    // A processor whose tree lacks most of the plug-in's parameters and calls
    // "depth" by another name, as a host with a different build might.
    class PartialProcessor : public juce::AudioProcessor
    {
    public:
        // The tree is built from a two-parameter layout, and only "feedback" shares an id with the
        // plug-in's table.
        PartialProcessor() : tree (*this, nullptr, "solvanePhaser", layout()) {}

        static juce::AudioProcessorValueTreeState::ParameterLayout layout()
        {
            juce::AudioProcessorValueTreeState::ParameterLayout parameters;
            // A value of 50 in 0..100 normalises to 0.5, which is the value checked after the
            // depth knob is moved.
            parameters.add (std::make_unique<juce::AudioParameterFloat> ("depth_renamed", "Depth", 0.0f, 100.0f, 50.0f));
            parameters.add (std::make_unique<juce::AudioParameterFloat> ("feedback", "Feedback", 1.0f, 101.0f, 24.0f));
            return parameters;
        }

        const juce::String getName() const override                      { return "partial"; }
        void prepareToPlay (double, int) override                         {}
        void releaseResources() override                                  {}
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        double getTailLengthSeconds() const override                      { return 0.0; }
        bool acceptsMidi() const override                                 { return false; }
        bool producesMidi() const override                                { return false; }
        juce::AudioProcessorEditor* createEditor() override               { return nullptr; }
        bool hasEditor() const override                                   { return false; }
        int getNumPrograms() override                                     { return 1; }
        int getCurrentProgram() override                                  { return 0; }
        void setCurrentProgram (int) override                             {}
        const juce::String getProgramName (int) override                  { return {}; }
        void changeProgramName (int, const juce::String&) override        {}
        void getStateInformation (juce::MemoryBlock&) override            {}
        void setStateInformation (const void*, int) override              {}

        juce::AudioProcessorValueTreeState tree;
    };
}

TEST (EditorLifecycle, UnknownParameterIdsStillGiveACompleteDrawableEditor)
{
    TemporaryHome home;
    SolvanePhaserAudioProcessor processor;
    PartialProcessor partial;
    // Scale 1 makes the snapshot 1192 by 433 and lets bounds be compared with Layout::boundsOf at
    // 1.0.
    processor.setGuiSize (1.0f);

    // The editor serves the real processor but binds to the partial tree, so a control attaches
    // only where its id is found there.
    SolvanePhaserAudioProcessorEditor editor (processor, partial.tree);

    for (int i = 0; i < Layout::numControls; ++i)
    {
        const auto& row = Layout::controls[(size_t) i];
        auto* control = editor.control ((Layout::Index) i);
        // Of the table's ids, only feedback exists in the partial tree.
        const bool known = juce::String (row.parameterId) == "feedback";

        ASSERT_NE (control->getComponent(), nullptr) << row.parameterId;
        // Unbound controls are still created and placed from their row.
        EXPECT_EQ (control->getComponent()->getBounds(), Layout::boundsOf (row, 1.0f)) << row.parameterId;
        EXPECT_EQ (control->sliderAttachment != nullptr || control->buttonAttachment != nullptr, known) << row.parameterId;
    }

    const auto picture = snapshot (editor);
    EXPECT_EQ (picture.getWidth(), 1192);
    EXPECT_EQ (picture.getHeight(), 433);

    // Moving an unbound control changes no parameter anywhere.
    const auto depthBefore = processor.getParameterTree().getParameter ("depth")->getValue();
    // Moving the unbound depth knob to its maximum and turning the unbound sync button on must
    // reach neither tree.
    editor.control (Layout::depth)->slider->setValue (editor.control (Layout::depth)->slider->getMaximum(),
                                                      juce::sendNotificationSync);
    editor.control (Layout::lfoSync)->button->setToggleState (true, juce::sendNotificationSync);

    EXPECT_EQ (processor.getParameterTree().getParameter ("depth")->getValue(), depthBefore);
    EXPECT_EQ (partial.tree.getParameter ("depth_renamed")->getValue(), 0.5f);
    EXPECT_EQ (processor.getParameterTree().getParameter ("lfo_sync")->getValue(), 0.0f);
}

TEST (EditorLifecycle, AboutTextNamesTheVersionAndTheVstTrademarkOnlyInVst3)
{
    struct Case { juce::AudioProcessor::WrapperType wrapper; bool trademark; };

    for (const auto c : { Case { juce::AudioProcessor::wrapperType_VST3, true },
                          Case { juce::AudioProcessor::wrapperType_Undefined, false },
                          Case { juce::AudioProcessor::wrapperType_LV2, false },
                          Case { juce::AudioProcessor::wrapperType_Standalone, false } })
    {
        // For each wrapper type, the version line comes first and no placeholder braces remain.
        // The trademark line appears only for VST3.
        const auto text = AboutText::make (c.wrapper);

        EXPECT_TRUE (text.startsWith ("solvanePhaser v1.1.3\n"));
        EXPECT_FALSE (text.contains ("{{"));
        EXPECT_EQ (text.contains ("VST is a trademark of Steinberg Media Technologies GmbH, "
                                  "registered in Europe and other countries.\n"), c.trademark);
    }

    // Every placeholder is replaced, wherever it stands.
    EXPECT_EQ (AboutText::fillIn ("{{versionString}}|{{VST}}|{{versionString}}",
                                  juce::AudioProcessor::wrapperType_Undefined),
               "v1.1.3||v1.1.3");

    // The editor's about window shows exactly the text made for its processor's wrapper, and the
    // modal's body carries a 100 by 300 picture.
    EditorFixture f;
    EXPECT_EQ (f.editor->about.window.scroller.text, AboutText::make (f.processor.wrapperType));
    EXPECT_TRUE (f.editor->modal.body.hasPicture);
    EXPECT_EQ (f.editor->modal.body.picture.getWidth(), 100);
    EXPECT_EQ (f.editor->modal.body.picture.getHeight(), 300);
}
