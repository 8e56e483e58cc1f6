/*
 * Checks the look-and-feel and the shared fonts against fixed numbers. These include the three
 * embedded font weights, a table of colour IDs, the tick shape's size, and where tooltips are
 * placed around the mouse. Other tests check pixels drawn for the combo-box arrow, a ticked menu
 * item, the tooltip and the value bubble. Drawing tests paint into a fresh ARGB image, usually in
 * a block that ends the Graphics before pixels are read, and then test brightness or alpha at
 * chosen points.
 */
#include "uikit/WidgetTestSupport.h"

#include "ORBMLaF.h"
#include "SharedColours.h"
#include "SharedFonts.h"

#include <gtest/gtest.h>

using orbm::ORBMLaF;

TEST (SharedFonts, AreTheThreeEmbeddedLeagueSpartanWeights)
{
    struct Case { const juce::Font& font; const char* style; };

    for (const auto& c : { Case { orbm::SharedFonts::regular(), "Regular" },
                           Case { orbm::SharedFonts::semiBold(), "SemiBold" },
                           Case { orbm::SharedFonts::bold(), "Bold" } })
    {
        EXPECT_EQ (c.font.getTypefaceName(), "League Spartan");
        EXPECT_EQ (c.font.getTypefaceStyle(), c.style);
        EXPECT_FLOAT_EQ (c.font.getHeight(), 14.0f);
        // A width above 50 pixels for this 19-character text shows the font measures real glyphs
        // at its 14-pixel height.
        EXPECT_GT (c.font.getStringWidthFloat ("stereo phase offset"), 50.0f);
    }

    // Heavier weights set the same text wider.
    EXPECT_LT (orbm::SharedFonts::regular().getStringWidthFloat ("feedback"),
               orbm::SharedFonts::bold().getStringWidthFloat ("feedback"));
}

TEST (ORBMLaF, ColourTable)
{
    ORBMLaF laf;
    struct Case { int id; juce::uint32 argb; };
    // Colours are compared as ARGB. The 0xf0 alpha on the popup, tooltip and combo outline greys
    // makes them slightly translucent.
    const Case cases[] = {
        { juce::PopupMenu::backgroundColourId, 0xf0aaaaaa },
        { juce::PopupMenu::textColourId, 0xff000000 },
        { juce::TooltipWindow::backgroundColourId, 0xf0aaaaaa },
        { juce::BubbleComponent::outlineColourId, 0xff000000 },
        { juce::TextEditor::focusedOutlineColourId, 0xff616161 }, // darkGrey made brighter by 0.4
        { juce::TextButton::buttonOnColourId, 0xff616161 },
        { juce::ScrollBar::thumbColourId, 0xff616161 },
        { juce::ComboBox::outlineColourId, 0xf0aaaaaa },
        { juce::ListBox::backgroundColourId, 0xff222222 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (laf.findColour (c.id).getARGB(), c.argb) << std::hex << c.id;

    // Any font asked of the look-and-feel resolves to the embedded typeface, here a plain 12-point
    // font.
    EXPECT_EQ (laf.getTypefaceForFont (juce::Font (12.0f))->getName(), "League Spartan");
}

TEST (ORBMLaF, TickShapeIsTwoStrokesAboutTwoHeightsSquare)
{
    ORBMLaF laf;
    // For a height of 10 the tick's bounds must be about 20 by 20 and start within a pixel of the
    // left edge.
    const auto bounds = laf.getTickShape (10.0f).getBounds();
    EXPECT_NEAR (bounds.getWidth(), 20.0f, 4.0f);
    EXPECT_NEAR (bounds.getHeight(), 20.0f, 6.0f);
    EXPECT_LT (bounds.getX(), 1.0f);
}

TEST (ORBMLaF, TooltipGoesAwayFromTheParentsCentre)
{
    ORBMLaF laf;
    const juce::String tip ("Sync to host");
    const auto layout = ORBMLaF::layoutTooltipText (tip, juce::Colours::black);
    // The expected box is the text layout plus 14 pixels of width and 6 of height.
    const auto w = (int) (layout.getWidth() + 14.0f);
    const auto h = (int) (layout.getHeight() + 6.0f);
    const juce::Rectangle<int> parent (0, 0, 1000, 800);

    struct Case { const char* where; juce::Point<int> mouse; int x, y; };
    // The box moves away from the parent's centre. In the left half it starts 24 right of the
    // mouse; in the right half it ends 12 before it. In the upper half it starts 6 below; in the
    // lower half it ends 6 above. Mouse (900, 700) thus gives (900 − w − 12, 700 − h − 6).
    const Case cases[] = {
        { "upper left", { 100, 100 }, 100 + 24, 100 + 6 },
        { "upper right", { 900, 100 }, 900 - (w + 12), 100 + 6 },
        { "lower left", { 100, 700 }, 100 + 24, 700 - (h + 6) },
        { "lower right", { 900, 700 }, 900 - (w + 12), 700 - (h + 6) },
    };

    for (const auto& c : cases)
    {
        const auto r = laf.getTooltipBounds (tip, c.mouse, parent);
        EXPECT_EQ (r, juce::Rectangle<int> (c.x, c.y, w, h)) << c.where;
    }

    // Near an edge the box stays inside the parent area.
    const auto r = laf.getTooltipBounds (tip, { 499, 795 }, parent);
    EXPECT_TRUE (parent.contains (r));

    // Long tips wrap at 400 pixels.
    const auto longTip = juce::String::repeatedString ("phase ", 200);
    // The 1200-character tip may be no wider than 400 wrapped pixels plus the 14-pixel padding.
    EXPECT_LE (laf.getTooltipBounds (longTip, { 10, 10 }, { 0, 0, 5000, 5000 }).getWidth(), 400 + 14);
}

TEST (ORBMLaF, ComboBoxArrowIsAFilledTriangleAtTheGivenPlace)
{
    ORBMLaF laf;
    juce::ComboBox box;
    box.setLookAndFeel (&laf);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::black);
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::black);
    box.setColour (juce::ComboBox::arrowColourId, juce::Colours::white);

    // 100 x 20: a = 5, so the arrow spans x 87.5 .. 94.15 at y = 8 with its tip at (90.825, 13).
    juce::Image image (juce::Image::ARGB, 100, 20, true);
    {
        juce::Graphics g (image);
        laf.drawComboBox (g, 100, 20, false, 0, 0, 0, 0, box);
    }
    const auto lit = [&] (int x, int y) { return image.getPixelAt (x, y).getBrightness() > 0.5f; };

    // Points along the arrow's top edge and down its middle must be lit.
    EXPECT_TRUE (lit (90, 8));
    EXPECT_TRUE (lit (88, 8));
    EXPECT_TRUE (lit (93, 8));
    EXPECT_TRUE (lit (90, 11));
    // Just past both ends, above, below, and beside the narrowing tip must stay dark.
    EXPECT_FALSE (lit (86, 8));
    EXPECT_FALSE (lit (95, 8));
    EXPECT_FALSE (lit (90, 6));
    EXPECT_FALSE (lit (90, 14));
    EXPECT_FALSE (lit (88, 12)); // beside the tip
    box.setLookAndFeel (nullptr);
}

TEST (ORBMLaF, ValueBubblesSitBesideTheirKnobInSemiBold)
{
    ORBMLaF laf;
    juce::Slider slider;
    // Value bubbles go only to the left or right of a knob, never above or below.
    EXPECT_EQ (laf.getSliderPopupPlacement (slider), juce::BubbleComponent::left | juce::BubbleComponent::right);
    const auto font = laf.getSliderPopupFont (slider);
    EXPECT_EQ (font.getTypefaceStyle(), "SemiBold");
    EXPECT_FLOAT_EQ (font.getHeight(), 12.0f);
}

TEST (ORBMLaF, TickedPopupMenuItemShowsTheTick)
{
    ORBMLaF laf;
    // Counts dark pixels (brightness under 0.3) inside an area, taken as ink on the light popup
    // grey.
    const auto inkIn = [] (const juce::Image& image, juce::Rectangle<int> area)
    {
        int dark = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getBrightness() < 0.3f)
                    ++dark;
        return dark;
    };

    const auto draw = [&] (bool ticked)
    {
        juce::Image image (juce::Image::ARGB, 200, 24, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (orbm::popupGrey));
        // Draws an active, unhighlighted, non-separator item labelled "Large", ticked or not,
        // without shortcut, icon or text colour.
        laf.drawPopupMenuItem (g, { 0, 0, 200, 24 }, false, true, false, ticked, false, "Large", {}, nullptr, nullptr);
        return image;
    };

    // The tick goes into the square left of the text (about the first 24 px).
    const juce::Rectangle<int> tickSquare (0, 0, 22, 24);
    // An unticked item leaves the tick square blank, while the text area has ink either way, so
    // only the tick can account for ink in the square.
    EXPECT_EQ (inkIn (draw (false), tickSquare), 0);
    EXPECT_GT (inkIn (draw (true), tickSquare), 15);
    EXPECT_GT (inkIn (draw (false), { 30, 0, 60, 24 }), 15); // the text
}

TEST (ORBMLaF, TooltipAndBubbleArePopupGreyWithBlackOutline)
{
    ORBMLaF laf;

    juce::Image tooltip (juce::Image::ARGB, 120, 24, true);
    {
        juce::Graphics g (tooltip);
        laf.drawTooltip (g, "Sync to host", 120, 24);
    }
    // (6, 3) lies inside the tooltip's fill, clear of its outline.
    const auto fill = tooltip.getPixelAt (6, 3);
    EXPECT_NEAR (fill.getAlpha(), 0xf0, 1);
    EXPECT_NEAR (fill.getRed(), 0xaa, 2);
    EXPECT_NEAR (fill.getBlue(), 0xaa, 2);

    struct Bubble : juce::BubbleComponent
    {
        void getContentSize (int& w, int& h) override { w = h = 10; }
        void paintContent (juce::Graphics&, int, int) override {}
    } bubbleOwner;
    bubbleOwner.setLookAndFeel (&laf);
    juce::Image bubble (juce::Image::ARGB, 100, 40, true);
    {
        juce::Graphics g (bubble);
        // The bubble's tip point is at (2, 20), left of a body spanning x 15 to 95 and y 5 to 35.
        laf.drawBubble (g, bubbleOwner, { 2.0f, 20.0f }, { 15.0f, 5.0f, 80.0f, 30.0f });
    }
    // The body's middle is popup grey, its top edge at y 5 is the dark outline, and the arrow
    // reaches x 8 only at the tip's height.
    EXPECT_NEAR (bubble.getPixelAt (55, 20).getBrightness(), juce::Colour (orbm::popupGrey).getBrightness(), 0.02f);
    EXPECT_LT (bubble.getPixelAt (55, 5).getBrightness(), 0.3f);   // the outline
    EXPECT_GT (bubble.getPixelAt (8, 20).getAlpha(), 100);         // the arrow towards the tip
    EXPECT_EQ (bubble.getPixelAt (8, 8).getAlpha(), 0);            // nothing beside the arrow
    bubbleOwner.setLookAndFeel (nullptr);
}
