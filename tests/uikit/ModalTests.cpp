/*
 * Tests Modal: how its flags pick and place the OK and Cancel buttons, how the panel is centred
 * and sized, and which result each way of closing reports through onResult. It also covers how
 * content is laid out and swapped, the timed fade with its growing blur, and ButtonWithLabel.
 * ModalFixture gives the modal an editor-sized area. settingsWith sets instant, so show() opens
 * without a timer unless a test clears it. Animation tests call timerCallback by hand, one tick
 * per call, and read pixels back through renderOf.
 */
#include <gtest/gtest.h>

#include "Modal.h"
#include "StackBlur.h"
#include "SharedFonts.h"

namespace
{
    using orbm::Modal;
    namespace Flags = orbm::ModalFlags;

    // The event's component and original component are both c, with one click and both times now.
    juce::MouseEvent mouseEventOn (juce::Component& c, juce::ModifierKeys mods, juce::Point<float> at = { 2.0f, 2.0f })
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                 &c, &c, now, at, now, 1, false };
    }

    // Calls the handlers directly, skipping hit testing, so c reacts whatever child lies under the
    // point.
    void click (juce::Component& c, juce::ModifierKeys mods)
    {
        c.mouseDown (mouseEventOn (c, mods));
        c.mouseUp (mouseEventOn (c, mods));
    }

    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    const auto middle = juce::ModifierKeys (juce::ModifierKeys::middleButtonModifier);
    // Ctrl together with the left button, to show that a modifier key does not stop a left click
    // from counting.
    const auto ctrlLeft = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);

    // A white 20 x 20 icon, so any colour seen on the icon comes from the button.
    std::unique_ptr<juce::Drawable> whiteSquare()
    {
        auto square = std::make_unique<juce::DrawableRectangle>();
        square->setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0.0f, 0.0f, 20.0f, 20.0f)));
        square->setFill (juce::Colours::white);
        return square;
    }

    // A modal covering an editor, by default one at full size.
    struct ModalFixture
    {
        ModalFixture (int w = 1192, int h = 433)
        {
            modal.setBounds (0, 0, w, h);
        }

        Modal modal;
    };

    // The strongest pixel of a button's icon square, drawn plain or hovered.
    juce::Colour iconColour (orbm::ButtonWithLabel& button, bool highlighted)
    {
        juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
        {
            juce::Graphics g (image);
            button.paintButton (g, highlighted, false);
        }

        juce::Colour strongest (0x00000000);
        // Both loops stop at the height, so only the square at the left where the icon sits is
        // scanned, and the label is skipped.
        for (int y = 0; y < button.getHeight(); ++y)
            for (int x = 0; x < button.getHeight(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > strongest.getAlpha())
                    strongest = image.getPixelAt (x, y);
        return strongest;
    }

    orbm::ModalSettings settingsWith (int flags, juce::String text = {}, int width = 0, int height = 0)
    {
        orbm::ModalSettings s;
        s.flags = flags;
        s.text = text;
        s.width = width;
        s.height = height;
        // Instant, so show() needs no timer ticks; animation tests set it back to false.
        s.instant = true;
        return s;
    }

    juce::String linesOfText (int lines)
    {
        juce::StringArray a;
        for (int i = 0; i < lines; ++i)
            a.add ("line " + juce::String (i));
        // Lines joined with no trailing newline, so n lines measure as n lines.
        return a.joinIntoString ("\n");
    }

    juce::Image renderOf (juce::Component& c)
    {
        juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
        juce::Graphics g (image);
        // Paints the component with its children, such as the panel over the veil.
        c.paintEntireComponent (g, false);
        return image;
    }

    // Black left half, white right half: a blur widens the grey band between.
    juce::Image stepEdge (int w, int h)
    {
        // A cleared RGB image is black. The right part from w / 2 is then made white: 401 wide
        // gives black 0..199 and white 200..400.
        juce::Image image (juce::Image::RGB, w, h, true);
        image.clear ({ w / 2, 0, w - w / 2, h }, juce::Colours::white);
        return image;
    }

    int edgeWidth (const juce::Image& image)
    {
        int grey = 0;
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto red = image.getPixelAt (x, image.getHeight() / 2).getRed();
            // Reads only the middle row. Red strictly between 0 and 255 counts as grey, so a sharp
            // step gives 0.
            grey += (red > 0 && red < 255) ? 1 : 0;
        }
        return grey;
    }

    bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        // Images of different sizes never match, which also keeps the pixel reads inside b.
        if (a.getBounds() != b.getBounds())
            return false;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    }
}

TEST (Modal, FlagsChooseTheButtonsAndPlaceThemAtTheBottomRight)
{
    struct Case { int flags; bool okShown, cancelShown, okEnabled; };
    // Flags 0 shows neither button. okEnabled stays true whenever okDisabled is absent, even for a
    // hidden OK.
    const Case cases[] {
        { 0,                                   false, false, true },
        { Flags::okButton,                     true,  false, true },
        { Flags::cancelButton,                 false, true,  true },
        { Flags::okButton | Flags::cancelButton, true, true, true },
        { Flags::okButton | Flags::okDisabled, true,  false, false },
        { Flags::text | Flags::title,          false, false, true },
    };

    for (const auto& c : cases)
    {
        ModalFixture f;
        auto& m = f.modal;
        m.show (settingsWith (c.flags, {}, 300, 100));

        EXPECT_EQ (m.okButton.isVisible(), c.okShown) << c.flags;
        EXPECT_EQ (m.cancelButton.isVisible(), c.cancelShown) << c.flags;
        EXPECT_EQ (m.okButton.isEnabled(), c.okEnabled) << c.flags;
        // A disabled OK must lose the pointing-hand cursor.
        EXPECT_EQ (m.okButton.getMouseCursor() == juce::MouseCursor (juce::MouseCursor::PointingHandCursor), c.okEnabled);

        const auto panel = m.body.getBounds();
        // The panel is centred: (1192 / 2 - 150, 433 / 2 - 50) = (446, 166) for a 300 x 100 panel.
        EXPECT_EQ (panel, juce::Rectangle<int> (1192 / 2 - 150, 433 / 2 - 50, 300, 100));

        const auto rightMost = c.okShown ? m.okButton.getBounds() : m.cancelButton.getBounds();
        if (c.okShown || c.cancelShown)
        {
            // The rightmost visible button sits 10 px in from the panel's right and bottom edges.
            EXPECT_EQ (rightMost.getRight(), panel.getRight() - 10) << c.flags;
            EXPECT_EQ (rightMost.getBottom(), panel.getBottom() - 10) << c.flags;
        }

        if (c.okShown && c.cancelShown)
        {
            // With both buttons shown, Cancel sits 10 px to the left of OK on the same row.
            EXPECT_EQ (m.cancelButton.getRight(), m.okButton.getX() - 10);
            EXPECT_EQ (m.cancelButton.getY(), m.okButton.getY());
        }
    }
}

TEST (Modal, DisabledOkLooksFadedAndIgnoresClicks)
{
    ModalFixture f;
    auto& m = f.modal;
    int results = 0;
    m.onResult = [&] (Modal::results, Modal*) { ++results; };

    const auto iconAlpha = [&m] { return iconColour (m.okButton, false).getAlpha(); };

    m.show (settingsWith (Flags::okButton));
    const auto enabledAlpha = iconAlpha();

    m.show (settingsWith (Flags::okButton | Flags::okDisabled));
    // Showing again while open reports replaced through onResult, so the count is cleared before
    // the click.
    results = 0;
    click (m.okButton, left);

    EXPECT_EQ (results, 0);
    EXPECT_TRUE (m.isVisible());
    EXPECT_EQ (enabledAlpha, 255);
    // The disabled icon is drawn at 0.3 alpha, about 76 out of 255.
    EXPECT_NEAR (iconAlpha(), 0.3 * 255, 2.0);
}

TEST (Modal, ButtonsCloseWithTheirResult)
{
    struct Case { int which; Modal::results expected; };
    const Case cases[] { { 0, Modal::results::ok }, { 1, Modal::results::cancel } };

    for (const auto& c : cases)
    {
        ModalFixture f;
        auto& m = f.modal;
        juce::Component content;
        orbm::ModalSettings s = settingsWith (Flags::okButton | Flags::cancelButton);
        s.content = &content;
        m.show (s);

        std::vector<Modal::results> seen;
        // onResult is set after show(), since the show itself may report through it.
        m.onResult = [&] (Modal::results r, Modal* from) { seen.push_back (r); EXPECT_EQ (from, &m); };

        // The cast gives both branches the common Button type.
        click (c.which == 0 ? static_cast<juce::Button&> (m.okButton) : m.cancelButton, left);

        EXPECT_EQ (seen, std::vector<Modal::results> { c.expected });
        EXPECT_FALSE (m.isVisible());
        // Closing clears the callback and takes the content out of the panel, detaching it.
        EXPECT_FALSE (m.onResult);
        EXPECT_EQ (m.body.content, nullptr);
        EXPECT_EQ (content.getParentComponent(), nullptr);
    }
}

TEST (Modal, ClickOnTheVeilClosesOnlyWithFlag4AndTheLeftButton)
{
    struct Case { int flags; juce::ModifierKeys mods; bool closes; };
    const Case cases[] {
        { Flags::closeOnClickOutside, left,     true },
        { Flags::closeOnClickOutside, ctrlLeft, true },
        { Flags::closeOnClickOutside, right,    false },
        { Flags::closeOnClickOutside, middle,   false },
        { 0,                          left,     false },
        { Flags::okButton,            left,     false },
    };

    for (const auto& c : cases)
    {
        ModalFixture f;
        auto& m = f.modal;
        m.show (settingsWith (c.flags));

        std::vector<Modal::results> seen;
        m.onResult = [&] (Modal::results r, Modal*) { seen.push_back (r); };

        click (m, c.mods);

        // Only the left button closes the modal, with or without ctrl, and only with
        // closeOnClickOutside. Other flags, such as okButton, do not close on a veil click.
        EXPECT_EQ (! m.isVisible(), c.closes) << c.flags << " " << c.mods.getRawFlags();
        EXPECT_EQ (seen, c.closes ? std::vector<Modal::results> { Modal::results::clickedOutside }
                                  : std::vector<Modal::results> {});
    }

    // The panel takes its own clicks, so they never reach the veil.
    ModalFixture f;
    f.modal.show (settingsWith (Flags::closeOnClickOutside));
    // Real clicks at the panel's centre resolve to the body, so only points outside the panel
    // reach the modal's own handler.
    EXPECT_EQ (f.modal.getComponentAt (f.modal.body.getBounds().getCentre()), &f.modal.body);
    EXPECT_EQ (f.modal.getComponentAt (5, 5), &f.modal);
}

TEST (Modal, ShowingAgainReportsReplacedAndSwapsTheContent)
{
    ModalFixture f;
    auto& m = f.modal;
    juce::Component first, second;

    auto s = settingsWith (Flags::closeOnClickOutside | Flags::contentFillsPanel);
    s.content = &first;
    m.show (s);

    std::vector<Modal::results> seen;
    m.onResult = [&] (Modal::results r, Modal*) { seen.push_back (r); };

    s.content = &second;
    m.show (s);

    EXPECT_EQ (seen, std::vector<Modal::results> { Modal::results::replaced });
    // A replacement keeps the callback, so the same listener later gets the closing result.
    EXPECT_TRUE (m.onResult);   // a replaced callback stays until the modal closes
    EXPECT_EQ (first.getParentComponent(), nullptr);
    EXPECT_EQ (second.getParentComponent(), &m.body);
    EXPECT_EQ (m.body.content, &second);

    click (m, left);
    EXPECT_EQ (seen, (std::vector<Modal::results> { Modal::results::replaced, Modal::results::clickedOutside }));
    EXPECT_EQ (second.getParentComponent(), nullptr);
}

TEST (Modal, TextRaisesThePanelHeightUpToTheModalHeight)
{
    // Each line of the measure is one font height of the Regular font.
    const auto lineHeight = orbm::SharedFonts::regular().getHeight();
    // Measured text is the line count times the Regular font height, rounded up.
    const auto textHeight = [&] (int lines) { return (int) std::ceil (lines * lineHeight); };

    struct Case { int lines, flags, modalHeight, expected; };
    const Case cases[] {
        { 1,  Flags::text,                                     433, 100 },   // fits: keeps 100
        { 10, Flags::text,                                     433, textHeight (10) + 20 },
        { 10, Flags::text | Flags::okButton,                   433, textHeight (10) + 45 },
        { 10, Flags::text | Flags::cancelButton | Flags::title, 433, textHeight (10) + 75 },
        { 10, Flags::text | Flags::title,                      433, textHeight (10) + 50 },
        { 60, Flags::text | Flags::okButton,                   433, 433 },   // never beyond the modal
        { 60, Flags::text | Flags::okButton,                   216, 216 },
    };

    for (const auto& c : cases)
    {
        ModalFixture f (1192, c.modalHeight);
        f.modal.show (settingsWith (c.flags, linesOfText (c.lines), 300, 100));
        EXPECT_EQ (f.modal.bodyHeight, c.expected) << c.lines << " lines, flags " << c.flags;
        EXPECT_EQ (f.modal.body.getHeight(), c.expected);
    }
}

TEST (Modal, ZeroSizeKeepsThePanelSizeAndTallPanelsStayTall)
{
    ModalFixture f;
    auto& m = f.modal;

    m.show (settingsWith (0, {}, 400, 250));
    // A zero width or height keeps the previous panel size instead of collapsing it.
    m.show (settingsWith (0, {}, 0, 0));
    EXPECT_EQ (m.body.getBounds().getWidth(), 400);
    EXPECT_EQ (m.bodyHeight, 250);

    m.show (settingsWith (Flags::text, linesOfText (30), 0, 0));
    const auto raised = m.bodyHeight;
    m.show (settingsWith (Flags::text, "short", 0, 0));
    // Text that is now short does not shrink a raised panel; only the explicit 120 of the next
    // show lowers it.
    EXPECT_EQ (m.bodyHeight, raised);   // only a given height lowers it again
    m.show (settingsWith (Flags::text, "short", 0, 120));
    EXPECT_EQ (m.bodyHeight, 120);
}

TEST (Modal, BodyPlacesContentAroundTitlePictureAndButtons)
{
    struct Case { int flags; bool picture; juce::Rectangle<int> expected; };
    const Case cases[] {
        // 400 x 250 panel; the picture takes 250 / 3 = 83 pixels and 20 more.
        { Flags::contentFillsPanel,                     true,  { 103, 0, 297, 250 } },
        { Flags::contentFillsPanel | Flags::noPicture,  true,  { 0, 0, 400, 250 } },
        { Flags::contentFillsPanel,                     false, { 0, 0, 400, 250 } },
        { 0,                                            false, { 15, 15, 370, 220 } },
        { Flags::title,                                 false, { 15, 45, 370, 190 } },
        { Flags::title | Flags::okButton,               false, { 15, 45, 370, 170 } },
        { Flags::title | Flags::cancelButton,           true,  { 15 + 103, 45, 370 - 103, 170 } },
    };

    for (const auto& c : cases)
    {
        ModalFixture f;
        juce::Component content;
        f.modal.body.hasPicture = c.picture;
        f.modal.body.picture = juce::Image (juce::Image::ARGB, 100, 300, true);

        auto s = settingsWith (c.flags, {}, 400, 250);
        s.content = &content;
        f.modal.show (s);

        EXPECT_EQ (content.getBounds(), c.expected) << "flags " << c.flags << " picture " << c.picture;
        EXPECT_TRUE (content.isVisible());
    }
}

TEST (Modal, SmallPanelsNeverGiveNegativeContentAreas)
{
    struct Case { int w, h, flags; };
    const Case cases[] { { 20, 20, Flags::title | Flags::okButton }, { 10, 5, 0 }, { 0, 0, Flags::contentFillsPanel } };

    for (const auto& c : cases)
    {
        // A bare body with resized() called directly, so the tiny sizes reach the layout without a
        // Modal clamping them.
        orbm::ModalBody body;
        juce::Component content;
        body.hasPicture = true;
        body.flags = c.flags;
        body.content = &content;
        body.addAndMakeVisible (content);
        body.setSize (c.w, c.h);
        body.resized();

        EXPECT_TRUE (content.getWidth() >= 0 && content.getHeight() >= 0) << c.w << "x" << c.h;
        // The bounds allow the fixed 15 px inset and 10 px margin to stick out of panels smaller
        // than that, as long as no size goes negative.
        EXPECT_TRUE (content.getRight() <= juce::jmax (c.w, 15) && content.getBottom() <= juce::jmax (c.h, 10))
            << c.w << "x" << c.h << " gives " << content.getBounds().toString();
    }
}

TEST (Modal, OpeningFadesInOverTenTicksWithNineGrowingBlurs)
{
    ModalFixture f (200, 100);
    auto& m = f.modal;
    // 401 x 101 halves, rounding down, to the 200 x 50 expected below.
    const auto background = stepEdge (401, 101);

    auto s = settingsWith (Flags::closeOnClickOutside);
    s.background = &background;
    s.instant = false;
    m.show (s);

    // Half the size (rounded down), with an alpha channel added.
    EXPECT_EQ (m.reducedSnapshot.getBounds(), juce::Rectangle<int> (0, 0, 200, 50));
    EXPECT_EQ (m.reducedSnapshot.getFormat(), juce::Image::ARGB);
    EXPECT_TRUE (m.isTimerRunning());
    EXPECT_EQ (m.getTimerInterval(), 40);
    EXPECT_FLOAT_EQ (m.fade, 0.0f);

    // Radii 1, 2, 4 ... 40, each a blur of the sharp half-size picture; a
    // radius of 1 blurs as 2, so the first two ticks look alike.
    auto previousWidth = edgeWidth (m.reducedSnapshot);
    // The sharp half-size snapshot has no grey in its middle row.
    EXPECT_EQ (previousWidth, 0);

    for (int tick = 1; tick <= 10; ++tick)
    {
        m.timerCallback();
        EXPECT_NEAR (m.fade, 0.1 * tick, 1.0e-5) << tick;
        // blurStep stops at 9, where the radius reaches 40, while the fade keeps growing up to 1.0
        // at tick 10.
        EXPECT_EQ (m.blurStep, std::min (tick, 9)) << tick;
        EXPECT_TRUE (m.isTimerRunning()) << tick;

        const auto width = edgeWidth (m.blurredSnapshot);
        // Tick 2 matches tick 1 because radius 1 blurs like 2. Tick 10 matches tick 9 because the
        // step no longer grows.
        if (tick == 2 || tick == 10)
            EXPECT_EQ (width, previousWidth) << tick;
        else
            EXPECT_GT (width, previousWidth) << "blur did not grow at tick " << tick;
        previousWidth = width;
    }

    auto expected = m.reducedSnapshot.createCopy();
    orbm::stackBlur (expected, 40);
    // Each step blurs the sharp half-size picture afresh, so the final image must equal a single
    // radius-40 blur of it.
    EXPECT_TRUE (samePixels (m.blurredSnapshot, expected));

    EXPECT_GE (m.fade, 1.0f);
    // The tick after the fade has reached 1 stops the timer.
    m.timerCallback();
    EXPECT_FALSE (m.isTimerRunning());
}

TEST (Modal, BackgroundVeilAndShadowFadeInTogether)
{
    ModalFixture f (200, 100);
    auto& m = f.modal;
    const auto white = [] { juce::Image i (juce::Image::RGB, 200, 100, false); i.clear (i.getBounds(), juce::Colours::white); return i; }();

    // A 60 x 30 panel centred in 200 x 100 covers (70..130, 35..65), leaving the corner and the
    // area just below the panel as veil.
    auto s = settingsWith (Flags::closeOnClickOutside, {}, 60, 30);
    s.background = &white;
    s.instant = false;
    m.show (s);

    const auto cornerAlpha = [&m] { return renderOf (m).getPixelAt (1, 1).getAlpha(); };
    const auto panelColour = [&m] { return renderOf (m).getPixelAt (100, 50); };

    EXPECT_EQ (cornerAlpha(), 0);                                 // nothing behind the panel yet
    EXPECT_EQ (panelColour(), juce::Colour (0xff222222));         // the panel is there at once

    for (int tick = 0; tick < 5; ++tick)
        m.timerCallback();

    // Half the white picture, and half the veil over what is left.
    const auto fade = 0.5, veil = fade * 0x4c / 255.0;
    // At fade 0.5 the veil is 0.5 x 76 / 255 = 0.149, so the expected alpha is 255 x (0.5 + 0.149
    // x 0.5), about 146.
    EXPECT_NEAR (renderOf (m).getPixelAt (1, 1).getAlpha(), 255 * (fade + veil * (1.0 - fade)), 3);

    for (int tick = 0; tick < 6; ++tick)
        m.timerCallback();

    // White under a 0x4c black veil.
    const auto done = renderOf (m).getPixelAt (1, 1);
    EXPECT_EQ (done.getAlpha(), 255);
    // At full fade the white is darkened by the 0x4c (76) veil: 255 x (1 - 76 / 255) = 179.
    EXPECT_NEAR (done.getRed(), 255 * (1.0 - 0x4c / 255.0), 2);

    // The shadow darkens the veil just below the panel, 5 pixels lower than centred.
    const auto below = renderOf (m).getPixelAt (100, 50 + 15 + 4);
    EXPECT_LT (below.getRed(), done.getRed());
}

TEST (Modal, WithoutBackgroundTheFirstTickTakesASnapshot)
{
    juce::Component window;
    window.setSize (120, 80);
    ModalFixture f (120, 80);
    // The modal needs a parent to take the snapshot from.
    window.addChildComponent (f.modal);

    auto s = settingsWith (Flags::closeOnClickOutside);
    s.instant = false;
    f.modal.show (s);

    EXPECT_FALSE (f.modal.reducedSnapshot.isValid());
    f.modal.timerCallback();
    // 120 x 80 halves to 60 x 40; the first tick spends itself on the snapshot, so fade and
    // blurStep stay at 0.
    EXPECT_EQ (f.modal.reducedSnapshot.getBounds(), juce::Rectangle<int> (0, 0, 60, 40));
    EXPECT_FLOAT_EQ (f.modal.fade, 0.0f);   // the snapshot tick does not fade yet
    EXPECT_EQ (f.modal.blurStep, 0);
}

TEST (Modal, EmptyOrInstantOpeningsAreSafe)
{
    ModalFixture f (200, 100);
    auto& m = f.modal;

    // Too small to halve: no background, but the animation still runs to the end.
    const juce::Image tiny (juce::Image::ARGB, 1, 1, true);
    auto s = settingsWith (Flags::closeOnClickOutside, {}, 60, 30);
    s.background = &tiny;
    s.instant = false;
    m.show (s);

    for (int tick = 0; tick < 11; ++tick)
        m.timerCallback();

    EXPECT_FALSE (m.isTimerRunning());
    EXPECT_FALSE (m.blurredSnapshot.isValid());
    EXPECT_GE (m.fade, 1.0f);
    // With no picture behind it, the corner shows only the finished 0x4c veil.
    EXPECT_EQ (renderOf (m).getPixelAt (1, 1).getAlpha(), 0x4c);

    // Instant: no timer, the fade stays where it was.
    click (m, left);
    // The fade is set by hand to show that an instant show leaves it untouched rather than
    // resetting it.
    m.fade = 0.4f;
    s.instant = true;
    m.show (s);
    EXPECT_FALSE (m.isTimerRunning());
    EXPECT_FLOAT_EQ (m.fade, 0.4f);

    // Showing again while open keeps the background and the fade.
    s.instant = false;
    // The modal is already open, so no new fade-in starts even though instant is false.
    m.show (s);
    EXPECT_FALSE (m.isTimerRunning());
    EXPECT_FLOAT_EQ (m.fade, 0.4f);
}

TEST (Modal, ButtonsComeWithTheirIconsLabelsAndColours)
{
    Modal m;
    // OK brightens by 0.35 and Cancel by 0.25 for hover; the icon must show the plain colour
    // normally and the bright one when hovered.
    const juce::Colour green (0xff0cca23), red (0xffde1919);

    struct Case { orbm::ButtonWithLabel& button; const char* label; juce::Colour colour, highlight; };
    const Case cases[] {
        { m.okButton, "OK", green, green.brighter (0.35f) },
        { m.cancelButton, "Cancel", red, red.brighter (0.25f) },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.button.label, c.label);
        EXPECT_EQ (c.button.colour, c.colour);
        EXPECT_EQ (c.button.highlightColour, c.highlight);
        EXPECT_EQ (iconColour (c.button, false), c.colour) << c.label;
        EXPECT_EQ (iconColour (c.button, true), c.highlight) << c.label;
        // Both buttons start hidden as children of the modal; show() decides which become visible.
        EXPECT_FALSE (c.button.isVisible());
        EXPECT_EQ (c.button.getParentComponent(), &m);
    }

    EXPECT_EQ (m.okButton.getHeight(), m.cancelButton.getHeight());
    // Same height from the shared font; Cancel is wider because its label is longer.
    EXPECT_GT (m.cancelButton.getWidth(), m.okButton.getWidth());
}

TEST (ButtonWithLabel, SizesItselfToIconAndLabelAndTakesItsColours)
{
    const auto font = orbm::SharedFonts::bold();
    // The bold font's height, cut to whole pixels, is both the button height and the icon's square
    // side.
    const auto h = (int) font.getHeight();

    struct Case { const char* label; juce::Colour colour; };
    const Case cases[] { { "OK", juce::Colour (0xff0cca23) }, { "Cancel", juce::Colour (0xffde1919) }, { "", juce::Colours::white } };

    for (const auto& c : cases)
    {
        orbm::ButtonWithLabel button;
        button.setTopLeftPosition (7, 9);
        // setup keeps the top-left position and sets the size from the icon and the label.
        button.setup (*whiteSquare(), c.label, c.colour, c.colour.brighter (0.3f));

        // Width is the label width rounded up, plus h for the icon and 3 px of gap; an empty label
        // gives h + 3.
        EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (7, 9, (int) std::ceil (font.getStringWidthFloat (c.label)) + h + 3, h))
            << c.label;

        // The middle of the icon square must show the button's colour over the white square.
        const auto iconPixel = renderOf (button).getPixelAt (h / 2, h / 2);
        EXPECT_EQ (iconPixel, c.colour) << c.label;

        button.setEnabled (false);
        EXPECT_EQ (button.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
        // Disabled, the button drops the hand cursor and draws its icon at 0.3 alpha, about 76.
        EXPECT_NEAR (renderOf (button).getPixelAt (h / 2, h / 2).getAlpha(), 0.3 * 255, 2.0) << c.label;
    }
}
