/*
 * Runs a modal panel over the window. show fills the body with a title, text, optional child
 * content and OK and Cancel buttons, and grows the panel to fit the measured text. When opening
 * from hidden without instant, it starts a timer that fades in a blurred half-size snapshot of
 * what lies behind, a dark veil and a soft shadow. close and show each tell the current onResult
 * receiver its outcome (ok, cancel, clicked outside, or replaced by a newer show) before unhooking
 * the content. resized centres the body, places the buttons along its bottom right and rebuilds
 * the shadow picture.
 */
#include "Modal.h"

#include "ModalIcons.h"
#include "StackBlur.h"
#include "SharedColours.h"
#include "SharedFonts.h"

namespace orbm
{
namespace
{
    // The blur grows over the opening; each step blurs the unblurred half-size
    // picture afresh, so the table is of absolute radii.
    constexpr int blurRadii[] { 1, 2, 4, 7, 11, 19, 25, 32, 40 };
    constexpr int blurSteps = (int) std::size (blurRadii);

    constexpr float fadeStep = 0.1f;
    constexpr juce::uint32 veilColour = 0x4c000000;
    constexpr float shadowOpacity = 0.6f;
    constexpr int shadowMargin = 30;
    constexpr int shadowRadius = 9;
    constexpr int buttonMargin = 10;

    // Half the size, drawn scaled: an RGB picture gets an alpha channel so the
    // result can be blurred and drawn like any other. A picture too small to
    // halve gives nothing.
    juce::Image halfResolution (const juce::Image& source)
    {
        const auto w = source.getWidth() / 2, h = source.getHeight() / 2;

        if (w <= 0 || h <= 0)
            return {};

        // An RGB source is reduced into ARGB so it gains an alpha channel; other formats are kept.
        const auto format = source.getFormat() == juce::Image::RGB ? juce::Image::ARGB : source.getFormat();
        juce::Image reduced (format, w, h, true);

        juce::Graphics g (reduced);
        // A 1001 by 600 source gives 500 by 300, drawn at 500/1001 across and 0.5 down.
        g.addTransform (juce::AffineTransform::scale ((float) w / (float) source.getWidth(),
                                                      (float) h / (float) source.getHeight()));
        g.drawImageAt (source, 0, 0);
        return reduced;
    }

    bool hasArea (const juce::Image& image)
    {
        return image.isValid() && image.getWidth() > 0 && image.getHeight() > 0;
    }
}

Modal::Modal()
{
    okButton.iconSource = ModalIcons::tick();
    // Each button's hover colour is a brighter version of its own green or red.
    okButton.setup (*okButton.iconSource, "OK", juce::Colour (okGreen), juce::Colour (okGreen).brighter (0.35f));
    cancelButton.iconSource = ModalIcons::cross();
    cancelButton.setup (*cancelButton.iconSource, "Cancel", juce::Colour (cancelRed), juce::Colour (cancelRed).brighter (0.25f));

    // The body shows at once while both buttons start hidden, because each show decides which
    // buttons appear.
    body.setVisible (true);
    addAndMakeVisible (body);
    addChildComponent (okButton);
    addChildComponent (cancelButton);

    // Both buttons end the modal through close, so their result reaches onResult the same way as
    // dismiss and clicks outside.
    okButton.onClick = [this] { close (results::ok); };
    cancelButton.onClick = [this] { close (results::cancel); };
}

void Modal::close (results result)
{
    if (onResult)
    {
        // A copy, so the callback may assign a new one without pulling the
        // running function out from under itself.
        auto callback = onResult;
        callback (result, this);
    }

    // The content is only unhooked from the body here.
    if (body.content != nullptr)
    {
        body.removeChildComponent (body.content);
        body.content = nullptr;
    }

    // Cleared so that a later show does not report a replacement to this receiver.
    onResult = nullptr;
    setVisible (false);
}

void Modal::show (const ModalSettings& settings)
{
    // A supplied background is reduced at once; without one, an animated opening takes the
    // window's snapshot on its first timer tick instead.
    if (settings.background != nullptr)
        reducedSnapshot = halfResolution (*settings.background);

    // The receiver of an earlier opening learns it was replaced before the new settings take over;
    // onResult itself is not cleared here.
    if (onResult)
    {
        auto callback = onResult;
        callback (results::replaced, this);
    }

    if (body.content != nullptr)
    {
        body.removeChildComponent (body.content);
        body.content = nullptr;
    }

    if (settings.content != nullptr)
    {
        settings.content->setVisible (true);
        body.content = settings.content;
        body.addChildComponent (settings.content);
    }

    okButton.setEnabled ((settings.flags & ModalFlags::okDisabled) == 0);

    body.flags = settings.flags;
    body.title = settings.title;
    body.text = settings.text;

    // A width or height of zero keeps the size from the previous show.
    if (settings.width != 0)
        bodyWidth = settings.width;

    if (settings.height != 0)
        bodyHeight = settings.height;

    // The text is measured at the standard height over the panel's width; it
    // only decides how tall the panel must at least be.
    juce::AttributedString measured;
    measured.setJustification (juce::Justification::topLeft);
    measured.append (settings.text, SharedFonts::regular());
    juce::TextLayout layout;
    // A 400-wide panel lays the text out in 370 pixels.
    layout.createLayout (measured, (float) (bodyWidth - 30));
    const auto textHeight = (int) std::ceil (layout.getHeight());

    int neededHeight;

    if ((settings.flags & (ModalFlags::okButton | ModalFlags::cancelButton)) != 0)
    {
        okButton.setVisible ((settings.flags & ModalFlags::okButton) != 0);
        cancelButton.setVisible ((settings.flags & ModalFlags::cancelButton) != 0);
        // With buttons 45 pixels are added below the text, without them 20, and a title adds 30;
        // 52 pixels of text with buttons and a title need 52 + 45 + 30 = 127.
        neededHeight = textHeight + 45;
    }
    else
    {
        okButton.setVisible (false);
        cancelButton.setVisible (false);
        neededHeight = textHeight + 20;
    }

    if ((settings.flags & ModalFlags::title) != 0)
        neededHeight += 30;

    // The panel never shrinks here: it takes the needed height, capped at the modal's own height,
    // unless bodyHeight is already larger. Needing 127 in a 100-high modal with bodyHeight 80
    // gives 100.
    bodyHeight = juce::jmax (bodyHeight, juce::jmin (neededHeight, getHeight()));

    // Only an opening from hidden animates; a show while already visible, or one with instant,
    // keeps whatever fade and blur are current.
    if (! isVisible() && ! settings.instant)
    {
        fade = 0.0f;
        blurStep = 0;
        // Without a background, the first tick is spent taking the window's snapshot.
        snapshotPending = settings.background == nullptr;
        startTimer (tickMilliseconds);
    }

    setVisible (true);
    resized();
}

void Modal::takeOwnSnapshot()
{
    auto* window = getTopLevelComponent();
    // Snapshots the whole top-level window at scale 1 and keeps it at half resolution for
    // blurring.
    reducedSnapshot = halfResolution (window->createComponentSnapshot (window->getLocalBounds(), true, 1.0f));
}

void Modal::timerCallback()
{
    if (snapshotPending)
    {
        snapshotPending = false;
        takeOwnSnapshot();
        return;
    }

    // Once fully faded in, one more tick stops the timer and repaints.
    if (fade >= 1.0f)
    {
        stopTimer();
        repaint();
        return;
    }

    fade += fadeStep;

    // The fade rises by 0.1 per tick while the blur runs through its nine radii; after that, the
    // last blurred picture is kept.
    if (blurStep < blurSteps)
    {
        if (hasArea (reducedSnapshot))
        {
            auto blurred = reducedSnapshot.createCopy();
            stackBlur (blurred, blurRadii[blurStep]);
            blurredSnapshot = blurred;
        }
        else
        {
            // Nothing to show behind the panel: do not bring back a picture
            // from an earlier opening.
            blurredSnapshot = {};
        }

        ++blurStep;
    }

    repaint();
}

void Modal::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    // Clamped to 0..1 before it is used as an opacity.
    const auto opacity = juce::jlimit (0.0f, 1.0f, fade);

    if (hasArea (blurredSnapshot))
    {
        g.setOpacity (opacity);
        // The half-size picture is stretched back over the whole modal, each axis on its own.
        g.drawImageTransformed (blurredSnapshot,
                                juce::AffineTransform::scale ((float) w / (float) blurredSnapshot.getWidth(),
                                                              (float) h / (float) blurredSnapshot.getHeight()));
    }

    // The veil and the shadow fade in with the picture.
    const auto veil = juce::Colour (veilColour);
    g.setColour (veil.withMultipliedAlpha (opacity));
    g.fillAll();

    if (shadow.isValid())
    {
        g.setOpacity (shadowOpacity * opacity);
        // The shadow is centred on the modal like the body and dropped 5 pixels.
        g.drawImageTransformed (shadow, juce::AffineTransform::translation (
                                            (float) (w - shadow.getWidth()) / 2.0f,
                                            (float) (h - shadow.getHeight()) / 2.0f + 5.0f));
    }
}

void Modal::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto x = w / 2 - bodyWidth / 2;
    const auto y = h / 2 - bodyHeight / 2;

    body.setBounds (x, y, bodyWidth, bodyHeight);
    body.resized();

    // Both buttons share one top edge, set by the taller button, 10 pixels above the body's
    // bottom.
    const auto buttonTop = y + bodyHeight - juce::jmax (okButton.getHeight(), cancelButton.getHeight()) - buttonMargin;
    auto freeWidth = bodyWidth;

    if (okButton.isVisible())
    {
        okButton.setTopLeftPosition (x + bodyWidth - okButton.getWidth() - buttonMargin, buttonTop);
        // Cancel sits left of OK when both show, or at the right edge when OK is hidden; a
        // 400-wide body at x 0 with a 40-wide OK and a 60-wide Cancel places OK at 350 and Cancel
        // at 280.
        freeWidth = bodyWidth - okButton.getWidth() - buttonMargin;
    }

    if (cancelButton.isVisible())
        cancelButton.setTopLeftPosition (x + freeWidth - cancelButton.getWidth() - buttonMargin, buttonTop);

    // The 30-pixel margin on each side gives the blurred rounded rectangle room to spread.
    const auto shadowWidth = bodyWidth + 2 * shadowMargin, shadowHeight = bodyHeight + 2 * shadowMargin;

    if (shadowWidth <= 0 || shadowHeight <= 0)
    {
        shadow = {};
        return;
    }

    shadow = juce::Image (juce::Image::ARGB, shadowWidth, shadowHeight, true);
    {
        juce::Graphics g (shadow);
        g.setColour (juce::Colours::black);
        g.fillRoundedRectangle ((float) shadowMargin, (float) shadowMargin, (float) bodyWidth, (float) bodyHeight, 3.0f);
    }
    // The shadow is rebuilt and blurred on every resize, which includes each show, since show
    // calls resized.
    stackBlur (shadow, shadowRadius);
}

void Modal::dismiss()
{
    // A hidden modal is left alone, so its content and callback stay untouched.
    if (isVisible())
        close (results::cancel);
}

void Modal::mouseUp (const juce::MouseEvent& e)
{
    // In a mouse-up event the released button still shows as down.
    if ((body.flags & ModalFlags::closeOnClickOutside) != 0 && e.mods.isLeftButtonDown())
        close (results::clickedOutside);
}
}
