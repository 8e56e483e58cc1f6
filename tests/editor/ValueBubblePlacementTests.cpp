// Where the value bubble goes: beside its control, inside the editor, and
// over no caption of another control, at every size.

#include "EditorTestSupport.h"

#include "PanelLabels.h"

#include <gtest/gtest.h>

using namespace editor_test;
namespace Layout = ControlLayout;

namespace
{
    // The smallest box around every pixel that differs visibly between two
    // pictures (the bubble's faint shadow on the dark panel does not count).
    juce::Rectangle<int> changedArea (const juce::Image& a, const juce::Image& b)
    {
        juce::Rectangle<int> area;

        const auto differs = [] (juce::Colour p, juce::Colour q)
        {
            return std::abs (p.getRed() - q.getRed()) > 40 || std::abs (p.getGreen() - q.getGreen()) > 40
                || std::abs (p.getBlue() - q.getBlue()) > 40;
        };

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (differs (a.getPixelAt (x, y), b.getPixelAt (x, y)))
                    area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : area.getUnion ({ x, y, 1, 1 });

        return area;
    }
}

TEST (ValueBubblePlacement, TheBubbleCoversNoOtherControlsCaptionAtAnySize)
{
    for (const auto scale : { 0.5f, 0.666f, 1.0f })
    {
        EditorFixture f (scale);
        auto& bubble = f.editor->valueBubble;

        for (int i = 0; i < Layout::numControls; ++i)
        {
            const auto index = (Layout::Index) i;
            auto* anchor = f.editor->control (index)->bubbleAnchor.get();

            if (anchor == nullptr)
                continue;

            // At both ends of the range, whose texts differ in width.
            for (const auto end : { 0.0f, 1.0f })
            {
                const auto* id = Layout::controls[(size_t) i].parameterId;
                SCOPED_TRACE (juce::String (scale) + " " + id + " at " + juce::String (end));
                f.processor.getParameterTree().getParameter (id)->setValueNotifyingHost (end);
                f.editor->control (index)->slider->setValue (
                    f.processor.getParameterTree().getParameter (id)->convertFrom0to1 (end), juce::sendNotificationSync);

                // What the bubble draws: where the picture changes when it shows.
                const auto without = snapshot (*f.editor);
                anchor->showBriefly();
                ASSERT_TRUE (bubble.isVisible());
                const auto box = changedArea (without, snapshot (*f.editor));
                ASSERT_FALSE (box.isEmpty());

                EXPECT_TRUE (f.editor->getLocalBounds().reduced (1).contains (box)) << box.toString();

                for (const auto& label : PanelLabels::all())
                    if (label.owner != index)
                        EXPECT_FALSE (PanelLabels::scaledBox (label, scale).intersects (box))
                            << "covers a caption of " << Layout::controls[(size_t) label.owner].parameterId
                            << ": bubble " << box.toString() << ", caption " << PanelLabels::scaledBox (label, scale).toString();

                // Beside the control, never above or below it.
                const auto control = f.component (index).getBounds();
                EXPECT_TRUE (box.getRight() <= control.getCentreX() || box.getX() >= control.getCentreX()) << box.toString();
                EXPECT_TRUE (box.getVerticalRange().intersects (control.getVerticalRange())) << box.toString();
                bubble.hide();
            }
        }
    }
}
