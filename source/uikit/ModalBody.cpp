/*
 * Lays out and paints the modal panel. resized() sizes the picture strip from the panel height and
 * places the caller's content, and paint() draws the background, picture, text and title. Both use
 * contentArea(), so the content and the text share one slot: below the title, above the button row
 * and right of the picture.
 */
#include "ModalBody.h"

#include "ModalFlags.h"
#include "SharedColours.h"
#include "SharedFonts.h"

namespace orbm
{
bool ModalBody::showsPicture() const
{
    // Both conditions must hold: the caller supplied a picture, and the flags do not turn it off.
    return hasPicture && (flags & ModalFlags::noPicture) == 0;
}

juce::Rectangle<int> ModalBody::contentArea (bool fill) const
{
    const auto w = getWidth(), h = getHeight();
    juce::Rectangle<int> area (0, 0, w, h);

    if (! fill || (flags & ModalFlags::contentFillsPanel) == 0)
    {
        // Worked example with height 100, a title and an OK button: free starts at 80 and top at
        // 10. The title takes 30 (top 40, free 50), the buttons take 20 (free 30), and the two
        // 5-unit gaps leave top 45 and free 20, so the area is (15, 45, w - 30, 20).
        auto free = juce::jmax (0, h - 20);
        auto top = 10;

        // take() never hands out more than is left, so on a short panel the later reservations
        // shrink to zero and the height never goes negative.
        const auto take = [&free] (int wanted)
        {
            const auto taken = juce::jmin (wanted, free);
            free -= taken;
            return taken;
        };

        if ((flags & ModalFlags::title) != 0)
            top += take (30);

        if ((flags & (ModalFlags::okButton | ModalFlags::cancelButton)) != 0)
            take (20);

        top += take (5);
        take (5);

        area = { 15, top, juce::jmax (0, w - 30), free };
    }

    // The picture strip comes off the left side even when the content fills the panel.
    if (showsPicture())
        area.removeFromLeft (juce::jmin (area.getWidth(), pictureWidth + 20));

    return area;
}

void ModalBody::resized()
{
    // pictureWidth is a third of the height, for example 30 on a 90-high panel. paint() and
    // contentArea() read it, so they depend on resized() having run.
    pictureWidth = showsPicture() ? (int) (getHeight() / 3.0) : 0;

    if (content != nullptr)
        content->setBounds (contentArea (true));
}

void ModalBody::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();

    g.setColour (juce::Colour (darkGrey));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 2.0f);

    if (showsPicture() && picture.isValid() && picture.getWidth() > 0 && picture.getHeight() > 0)
    {
        // The picture is scaled to fit both the strip width and the panel height, keeping its
        // aspect ratio, and is drawn from the top-left corner.
        const auto scale = juce::jmin ((float) juce::jmin (pictureWidth, w) / (float) picture.getWidth(),
                                       (float) h / (float) picture.getHeight());
        g.drawImageTransformed (picture, juce::AffineTransform::scale (scale));
    }

    g.setColour (juce::Colours::white);

    if ((flags & ModalFlags::text) != 0)
    {
        // The text always uses the margin layout, because contentFillsPanel only applies to the
        // content component.
        const auto area = contentArea (false);
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (area);
        g.setFont (SharedFonts::regular().withHeight (10.0f));
        g.drawFittedText (text, area, juce::Justification::topLeft, 100, 0.0f);
    }

    if ((flags & ModalFlags::title) != 0)
    {
        // The title is inset 10 from the picture strip, or 10 from the panel edge when there is no
        // picture.
        const auto x0 = showsPicture() ? pictureWidth + 10 : 10;
        const auto w0 = showsPicture() ? w - 20 - pictureWidth : w - 20;
        g.setFont (SharedFonts::semiBold().withHeight (15.0f));
        g.drawText (title, x0, 10, w0, 20, juce::Justification::topLeft, true);
    }
}
}
