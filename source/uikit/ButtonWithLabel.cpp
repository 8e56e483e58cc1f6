/*
 * Builds a flat icon-and-label button. setup makes two recoloured copies of a white icon and sizes
 * the button from the bold shared font. paintButton then picks the hover or normal copy and text
 * colour, dimming both while disabled, and the cursor follows enablement so a disabled button
 * stops showing a pointing hand.
 */
#include "ButtonWithLabel.h"

#include "SharedFonts.h"

namespace orbm
{
ButtonWithLabel::ButtonWithLabel()
    : LeftClickOnly<juce::Button> (juce::String())
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void ButtonWithLabel::setup (const juce::Drawable& icon, const juce::String& newLabel,
                             juce::Colour newColour, juce::Colour newHighlightColour)
{
    // Two separate copies are needed because replaceColour changes a drawable in place, and each
    // look keeps its own colour.
    normalIcon = icon.createCopy();
    highlightIcon = icon.createCopy();
    colour = newColour;
    highlightColour = newHighlightColour;

    normalIcon->replaceColour (juce::Colours::white, colour);
    highlightIcon->replaceColour (juce::Colours::white, highlightColour);

    label = newLabel;

    const auto font = SharedFonts::bold();
    const auto h = font.getHeight();
    // The width is the label's width rounded up, plus an icon square as wide as the font height,
    // plus a 3-pixel gap. For example, a 14-high font and a 40.2-wide label give 41 + 14 + 3 = 58
    // by 14.
    setSize ((int) std::ceil (font.getStringWidthFloat (label)) + (int) h + 3, (int) h);
}

void ButtonWithLabel::enablementChanged()
{
    setMouseCursor (isEnabled() ? juce::MouseCursor::PointingHandCursor
                                : juce::MouseCursor::NormalCursor);
    repaint();
}

void ButtonWithLabel::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool)
{
    // Pressing has no look of its own: the hover look already says "this one".
    const auto font = SharedFonts::bold();
    const auto h = font.getHeight();
    const juce::Rectangle<float> iconArea (0.0f, 0.0f, h, h);
    const bool enabled = isEnabled();

    juce::Colour textColour;

    if (shouldDrawButtonAsHighlighted && enabled)
    {
        if (highlightIcon != nullptr)
            highlightIcon->drawWithin (g, iconArea, juce::RectanglePlacement::centred, 1.0f);

        textColour = highlightColour;
    }
    else
    {
        if (normalIcon != nullptr)
            normalIcon->drawWithin (g, iconArea, juce::RectanglePlacement::centred, enabled ? 1.0f : 0.3f);

        // 0x4c is 76 of 255, so the disabled text sits close to the 0.3 opacity given to the
        // disabled icon.
        textColour = enabled ? colour : colour.withAlpha ((juce::uint8) 0x4c);
    }

    g.setColour (textColour);
    g.setFont (font);
    // The text starts past the icon square and the 3-pixel gap and gets the width left over; the
    // last argument shortens it with an ellipsis if it does not fit.
    g.drawText (label, juce::Rectangle<float> (3.0f + h, 0.0f, (float) getWidth() - h - 3.0f, h),
                juce::Justification::centredLeft, true);
}
}
