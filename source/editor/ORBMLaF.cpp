/*
 * Sets the framework's colour ids and default typeface in the constructor, then overrides the
 * drawing hooks for buttons, tick boxes, text editor outlines, value bubbles, menu items, combo
 * boxes, tooltips and the corner resizer. The drawing methods read colours back through
 * findColour, so a component that sets its own colour id changes only its own drawing.
 * getTickShape serves both the tick box and ticked menu items. layoutTooltipText serves both
 * getTooltipBounds and drawTooltip, so a tooltip is measured exactly as it is drawn.
 */
#include "ORBMLaF.h"

#include "SharedColours.h"
#include "SharedFonts.h"

namespace orbm
{
    ORBMLaF::ORBMLaF()
    {
        const juce::Colour popup (popupGrey), dark (darkGrey);
        // The lighter dark grey is shared by focused outlines, pressed buttons and scrollbar
        // thumbs, so they all match.
        const auto darkLifted = dark.brighter (0.4f);

        setColour (juce::PopupMenu::backgroundColourId, popup);
        setColour (juce::PopupMenu::textColourId, juce::Colours::black);
        setColour (juce::TooltipWindow::backgroundColourId, popup);
        setColour (juce::TooltipWindow::textColourId, juce::Colours::black);
        setColour (juce::BubbleComponent::backgroundColourId, popup);
        setColour (juce::BubbleComponent::outlineColourId, juce::Colours::black);
        setColour (juce::TextEditor::backgroundColourId, dark);
        setColour (juce::TextEditor::outlineColourId, dark);
        setColour (juce::TextEditor::focusedOutlineColourId, darkLifted);
        setColour (juce::TextEditor::textColourId, juce::Colours::white);
        setColour (juce::CaretComponent::caretColourId, juce::Colours::white);
        setColour (juce::TextButton::buttonColourId, dark);
        setColour (juce::TextButton::buttonOnColourId, darkLifted);
        setColour (juce::TextButton::textColourOffId, juce::Colours::white);
        setColour (juce::ListBox::backgroundColourId, dark);
        setColour (juce::ComboBox::backgroundColourId, dark);
        // drawButtonBackground also reads this outline colour for every button edge, so buttons
        // and combo boxes share one frame colour.
        setColour (juce::ComboBox::outlineColourId, popup);
        setColour (juce::ScrollBar::thumbColourId, darkLifted);

        // Fonts that ask for the default sans-serif typeface get this one.
        setDefaultSansSerifTypeface (SharedFonts::regularTypeface());
    }

    // A check mark made of two thick segments inside a 2h by 2h square: a short stroke from the
    // left down to the bottom, and a long one up to the top right. Every coordinate scales with h,
    // and both callers here scale the shape to fit, so the height they pass does not change what
    // they show.
    juce::Path ORBMLaF::getTickShape (float height)
    {
        const auto h = height;
        juce::Path tick;
        // The two segments overlap between 0.95h and 1.05h, so the joint at the bottom has no gap.
        tick.addLineSegment ({ 0.0f, 1.2f * h, 1.05f * h, 2.0f * h }, 0.5f * h);
        tick.addLineSegment ({ 0.95f * h, 2.0f * h, 2.0f * h, 0.0f }, 0.5f * h);
        return tick;
    }

    void ORBMLaF::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                        const juce::Colour& backgroundColour,
                                        bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
    {
        auto base = backgroundColour;

        // Hovering moves the colour slightly away from its own brightness (0.05), and pressing
        // moves it further (0.2).
        if (shouldDrawButtonAsHighlighted || shouldDrawButtonAsDown)
            base = base.contrasting (shouldDrawButtonAsDown ? 0.2f : 0.05f);

        const auto w = (float) button.getWidth();
        const auto h = (float) button.getHeight();

        // The vertical gradient runs from the darkened base at the top to the panel's dark grey
        // two thirds of the way down, and stays dark grey below that.
        g.setGradientFill (juce::ColourGradient (base.darker (0.4f), 0.0f, 0.0f,
                                                 juce::Colour (darkGrey), 0.0f, 0.666f * h, false));
        g.fillRect (button.getLocalBounds());

        g.setColour (button.findColour (juce::ComboBox::outlineColourId));

        // Edges joined to a neighbour are left open, so a row of connected buttons shows no
        // dividing lines between them.
        if (! button.isConnectedOnLeft())
            g.drawLine (0.0f, 0.0f, 0.0f, h);
        if (! button.isConnectedOnRight())
            g.drawLine (w, 0.0f, w, h);
        if (! button.isConnectedOnTop())
            g.drawLine (0.0f, 0.0f, w, 0.0f);
        if (! button.isConnectedOnBottom())
            g.drawLine (0.0f, h, w, h);
    }

    void ORBMLaF::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w,
                               float h, bool ticked, bool, bool, bool)
    {
        const juce::Rectangle<float> box (x, y, w, h);

        // The box is always outlined in the disabled tick colour; only the tick itself takes
        // tickColourId.
        g.setColour (component.findColour (juce::ToggleButton::tickDisabledColourId));
        g.drawRect (box, 1.0f);

        if (ticked)
        {
            g.setColour (component.findColour (juce::ToggleButton::tickColourId));
            auto tick = getTickShape (0.75f);
            // The tick is inset by 4 horizontally and 5 vertically, and stretched without keeping
            // its proportions, so it fills a box of any shape.
            g.fillPath (tick, tick.getTransformToScaleToFit (box.reduced (4.0f, 5.0f), false));
        }
    }

    void ORBMLaF::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
    {
        // A disabled editor gets no outline or bevel at all.
        if (! editor.isEnabled())
            return;

        const auto shadow = editor.findColour (juce::TextEditor::shadowColourId);

        // Focus lifts the outline only in an editable editor, and there the bevel is softened to
        // three quarters of the shadow's alpha.
        if (editor.hasKeyboardFocus (true) && ! editor.isReadOnly())
        {
            g.setColour (editor.findColour (juce::TextEditor::focusedOutlineColourId));
            g.drawRect (0, 0, width, height, 1);

            g.setOpacity (1.0f);
            const auto faded = shadow.withMultipliedAlpha (0.75f);
            // Height plus two moves the bevel's bottom edge two pixels past the editor, where
            // painting is clipped.
            drawBevel (g, 0, 0, width, height + 2, 3, faded, faded);
        }
        else
        {
            g.setOpacity (1.0f);
            drawBevel (g, 0, 0, width, height + 2, 3, shadow, shadow);
        }
    }

    void ORBMLaF::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble,
                              const juce::Point<float>& tip, const juce::Rectangle<float>& body)
    {
        juce::Path p;
        // The corner radius is a fifth of the body's smaller side, at most 15: a 60 by 20 body
        // gets 4. The second area includes the tip point, and the body is inset half a pixel so
        // the 1-pixel stroke stays inside it.
        p.addBubble (body.reduced (0.5f), body.getUnion ({ tip.x, tip.y, 1.0f, 1.0f }), tip, 2.0f,
                     juce::jmin (15.0f, body.getWidth() * 0.2f, body.getHeight() * 0.2f));

        g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
        g.fillPath (p);

        g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
        g.strokePath (p, juce::PathStrokeType (1.0f));
    }

    void ORBMLaF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                     bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                     const juce::String& text, const juce::String& shortcutKeyText,
                                     const juce::Drawable* icon, const juce::Colour* textColourToUse)
    {
        // Separators and items without an icon are drawn by the base class; only items with an
        // icon use the layout below.
        if (isSeparator || icon == nullptr)
        {
            LookAndFeel_V4::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked,
                                               hasSubMenu, text, shortcutKeyText, icon, textColourToUse);
            return;
        }

        // Items with an icon get a narrow tick column of their own in front of
        // the icon, so a ticked item shows both.
        const auto textColour = textColourToUse == nullptr ? findColour (juce::PopupMenu::textColourId)
                                                           : *textColourToUse;
        auto r = area.reduced (1);

        // Only an item that is both active and highlighted gets the highlight fill; an inactive
        // one is drawn at half alpha.
        if (isHighlighted && isActive)
        {
            g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
            g.fillRect (r);
            g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
        }
        else
        {
            g.setColour (textColour.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
        }

        // The side margins are a twentieth of the width, at most 5: a 60-pixel-wide item gets 3.
        r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

        auto font = getPopupMenuFont();
        // m is the reference size for everything below, the reduced row height over 1.3: a height
        // of 26 gives 20, and a taller font is shrunk to it.
        const auto m = (float) r.getHeight() / 1.3f;

        if (font.getHeight() > m)
            font.setHeight (m);

        g.setFont (font);

        // The tick column is two thirds of m wide and shifted 2 pixels left. Its space is taken
        // even when the item is unticked, so the icons stay aligned.
        const auto tickArea = r.removeFromLeft (juce::roundToInt (0.666f * m)).translated (-2, 0).toFloat();

        if (isTicked)
        {
            auto tick = getTickShape (1.0f);
            g.fillPath (tick, tick.getTransformToScaleToFit (tickArea, true));
        }

        // The icon gets a square m wide and is centred and only shrunk, never enlarged; half of m
        // is then left as a gap before the text.
        const auto iconArea = r.removeFromLeft (juce::roundToInt (m)).toFloat();
        icon->drawWithin (g, iconArea,
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
        r.removeFromLeft (juce::roundToInt (m * 0.5f));

        if (hasSubMenu)
        {
            // The submenu chevron is 0.6 of the font's ascent tall, and its width is taken off the
            // right of the text area.
            const auto arrowH = 0.6f * getPopupMenuFont().getAscent();
            const auto x = (float) r.removeFromRight ((int) arrowH).getX();
            const auto halfH = (float) r.getCentreY();

            juce::Path path;
            path.startNewSubPath (x, halfH - arrowH * 0.5f);
            path.lineTo (x + arrowH * 0.6f, halfH);
            path.lineTo (x, halfH + arrowH * 0.5f);
            g.strokePath (path, juce::PathStrokeType (2.0f));
        }

        // Three pixels keep the text clear of the arrow or the right edge.
        r.removeFromRight (3);
        g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

        if (shortcutKeyText.isNotEmpty())
        {
            auto f2 = font;
            // The shortcut shares the text's area, right-aligned in a font three quarters as tall
            // and slightly narrowed.
            f2.setHeight (f2.getHeight() * 0.75f);
            f2.setHorizontalScale (0.95f);
            g.setFont (f2);
            g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
        }
    }

    void ORBMLaF::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                juce::ComboBox& box)
    {
        // The button position is ignored: one flat box is drawn, and the arrow is placed from the
        // width and height alone.
        g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
        g.fillRect (0, 0, width, height);

        g.setColour (box.findColour (juce::ComboBox::outlineColourId));
        g.drawRect (0, 0, width, height, 1);

        // a is the arrow's height: a height of 24 gives (18 - 6) / 2 = 6, with height / 4 in
        // integer division. The triangle is 1.33a wide, its right end sits 1.17a from the right
        // edge, and its top lies at 40 % of the height.
        const auto a = (0.75f * (float) height - (float) (height / 4)) * 0.5f;
        const auto left = (float) width - 2.5f * a;
        const auto top = 0.4f * (float) height;

        juce::Path arrow;
        arrow.addTriangle (left, top, left + 1.33f * a, top, left + 0.665f * a, top + a);

        g.setColour (box.findColour (juce::ComboBox::arrowColourId)
                         .withAlpha (box.isEnabled() ? 0.9f : 0.2f));
        g.fillPath (arrow);
    }

    juce::Font ORBMLaF::getSliderPopupFont (juce::Slider&)
    {
        return SharedFonts::semiBold().withHeight (12.0f);
    }

    int ORBMLaF::getSliderPopupPlacement (juce::Slider&)
    {
        // Only the left and right placements are offered for value bubbles.
        return juce::BubbleComponent::left | juce::BubbleComponent::right;
    }

    juce::TextLayout ORBMLaF::layoutTooltipText (const juce::String& text, juce::Colour colour)
    {
        juce::AttributedString s;
        s.setJustification (juce::Justification::centred);
        s.append (text, SharedFonts::regular().withHeight (11.0f), colour);

        juce::TextLayout layout;
        // Balanced lines break a long tip into lines of similar length, none wider than 400
        // pixels, rather than one full line and a short last one.
        layout.createLayoutWithBalancedLineLengths (s, 400.0f);
        return layout;
    }

    juce::Rectangle<int> ORBMLaF::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                    juce::Rectangle<int> parentArea)
    {
        const auto layout = layoutTooltipText (tipText, juce::Colours::black);
        // The padding is 7 pixels on each side and 3 above and below the laid-out text.
        const auto w = (int) (layout.getWidth() + 14.0f);
        const auto h = (int) (layout.getHeight() + 6.0f);

        // The tip opens away from the pointer's side of the parent area: past the centre it goes
        // left or up, otherwise 24 pixels to the right or 6 down. In an 800-wide area, a pointer
        // at x 600 with a 100-wide tip puts it at x 488; the result is then kept inside the area.
        return juce::Rectangle<int> (screenPos.x > parentArea.getCentreX() ? screenPos.x - (w + 12)
                                                                          : screenPos.x + 24,
                                     screenPos.y > parentArea.getCentreY() ? screenPos.y - (h + 6)
                                                                          : screenPos.y + 6,
                                     w, h)
            .constrainedWithin (parentArea);
    }

    void ORBMLaF::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
    {
        const juce::Rectangle<float> bounds ((float) width, (float) height);

        g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
        g.fillRoundedRectangle (bounds, 2.0f);

        g.setColour (findColour (juce::TooltipWindow::outlineColourId));
        // The outline is inset half a pixel so its 1-pixel stroke stays inside the window.
        g.drawRoundedRectangle (bounds.reduced (0.5f), 2.0f, 1.0f);

        // The same layout function as in getTooltipBounds makes the text fit the size measured
        // there.
        layoutTooltipText (text, findColour (juce::TooltipWindow::textColourId)).draw (g, bounds);
    }

    void ORBMLaF::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool)
    {
        const juce::Colour base (midGrey);

        juce::Path triangle;
        // The triangle has its right angle at the bottom right, 2 pixels in from each edge;
        // hovering lightens it, and dragging changes nothing.
        triangle.addTriangle ((float) w - 2.0f, 2.0f, (float) w - 2.0f, (float) h - 2.0f, 2.0f, (float) h - 2.0f);

        g.setColour (isMouseOver ? base.brighter (0.4f) : base);
        g.fillPath (triangle);
    }
}
