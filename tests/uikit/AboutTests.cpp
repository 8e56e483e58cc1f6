/*
 * Tests the About panel, where credits read from an embedded text scroll upward through a window.
 * A fixture builds the About with chosen text and size, and ticks calls the window's timerCallback
 * directly so scrolling advances without a message loop. Synthetic mouse presses with chosen
 * buttons drive pausing and speeding up, and the tests read the window's scrollPosition, speed and
 * held state after each step. Layout, wrapping at the top, restarting on resize and the painted
 * colour are checked as well.
 */
#include <gtest/gtest.h>

#include "BinaryData.h"
#include "About.h"

namespace
{
    // A synthetic single press at (10, 10) on c, with c as both event and originating component
    // and both times set to now.
    juce::MouseEvent mouseEventOn (juce::Component& c, juce::ModifierKeys mods)
    {
        const auto now = juce::Time::getCurrentTime();
        const juce::Point<float> at (10.0f, 10.0f);
        return { juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                 &c, &c, now, at, now, 1, false };
    }

    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    const auto ctrlLeft = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);

    juce::String creditsText()
    {
        // Decodes the embedded about.txt as UTF-8, using its stored size.
        return juce::String::fromUTF8 (BinaryData::about_txt, BinaryData::about_txtSize);
    }

    // The About at the size the modal gives it when the editor is at full size.
    struct AboutFixture
    {
        explicit AboutFixture (juce::String text = creditsText(), int w = 297, int h = 250)
        {
            // The text is set before setSize, so the layout that resizing triggers measures this
            // text.
            about.window.scroller.text = text;
            about.setSize (w, h);
        }

        orbm::About about;
        // Declared after about, so it binds to a window that already exists.
        orbm::AboutWindow& window = about.window;
    };

    void ticks (orbm::AboutWindow& w, int count)
    {
        for (int i = 0; i < count; ++i)
            w.timerCallback();
    }
}

TEST (About, CreditsResourceHasTwentyLinesAndBothPlaceholders)
{
    const auto text = creditsText();
    const auto lines = juce::StringArray::fromLines (text);

    // Exactly twenty lines; the first ends with the version placeholder, one line is {{VST}}
    // alone, and no carriage return may slip in.
    EXPECT_EQ (lines.size(), 20);
    EXPECT_TRUE (lines[0].endsWith (" {{versionString}}"));
    EXPECT_TRUE (lines.contains ("{{VST}}"));
    EXPECT_FALSE (text.contains ("\r"));
}

TEST (About, WindowFillsTheAboutAndStartsTheStripBelowIt)
{
    struct Case { int w, h; };
    const Case cases[] { { 297, 250 }, { 180, 196 }, { 40, 30 } };

    for (const auto& c : cases)
    {
        AboutFixture f (creditsText(), c.w, c.h);
        EXPECT_EQ (f.window.getBounds(), juce::Rectangle<int> (0, 0, c.w, c.h));
        // The crawl starts at the window's height, with the strip just below the visible area.
        EXPECT_FLOAT_EQ (f.window.scrollPosition, (float) c.h);

        const auto strip = f.window.scroller.getBounds();
        EXPECT_EQ (strip.getPosition(), juce::Point<int> (0, c.h));
        // The strip is 20 px narrower than the window, and over 14 px per line tall.
        EXPECT_EQ (strip.getWidth(), c.w - 20);
        EXPECT_GT (strip.getHeight(), 20 * 14) << "twenty lines or more once wrapped";
    }

    // A narrower column wraps more, so the strip gets taller.
    AboutFixture wide (creditsText(), 297, 250), narrow (creditsText(), 180, 196);
    // At 180 wide the text wraps onto more lines than at 297, so the strip is taller.
    EXPECT_GT (narrow.window.scroller.getHeight(), wide.window.scroller.getHeight());
}

TEST (About, TimerRunsEvery33MillisecondsOnlyWhileTheAboutIsInTheModal)
{
    AboutFixture f;
    EXPECT_FALSE (f.window.isTimerRunning()) << "a closed About wakes nobody";

    juce::Component modalBody;
    modalBody.addAndMakeVisible (f.about);
    // Gaining a parent starts the timer at 33 ms, about 30 ticks a second; losing it stops the
    // timer.
    EXPECT_TRUE (f.window.isTimerRunning());
    EXPECT_EQ (f.window.getTimerInterval(), 33);

    modalBody.removeChildComponent (&f.about);
    EXPECT_FALSE (f.window.isTimerRunning());

    bool clicks = true, childClicks = true;
    // The strip ignores clicks, for itself and its children.
    f.window.scroller.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks);
}

TEST (About, CrawlsHalfAPixelPerTick)
{
    AboutFixture f;
    ticks (f.window, 10);

    // Ten ticks at 0.5 px each: 250 - 5 = 245.
    EXPECT_FLOAT_EQ (f.window.scrollPosition, 250.0f - 5.0f);
    EXPECT_EQ (f.window.scroller.getY(), 245);

    f.window.timerCallback();
    EXPECT_FLOAT_EQ (f.window.scrollPosition, 244.5f);
    // 244.5 is placed at 244: the position is truncated, not rounded.
    EXPECT_EQ (f.window.scroller.getY(), 244);   // truncated
}

TEST (About, HoldingPausesAndReleasingReturnsToNormalSpeed)
{
    // The pop-up-menu button speeds up: the right button, and on macOS also a
    // control-click; any other press pauses.
    struct Case { juce::ModifierKeys mods; float heldSpeed; };
    // Whether ctrl-left speeds up depends on the platform's pop-up-menu modifier including ctrl.
    const Case cases[] { { left, 0.0f }, { right, 1.7f },
                         { ctrlLeft, juce::ModifierKeys (juce::ModifierKeys::popupMenuClickModifier).isCtrlDown() ? 1.7f : 0.0f } };

    for (const auto& c : cases)
    {
        AboutFixture f;
        auto& w = f.window;

        w.mouseDown (mouseEventOn (w, c.mods));
        // Forty ticks is well past the ten-tick ramp, so the held speed has settled.
        ticks (w, 40);
        EXPECT_NEAR (w.speed, c.heldSpeed, 1.0e-4) << c.mods.getRawFlags();

        // Steady: the held speed does not drift any further.
        const auto before = w.scrollPosition;
        ticks (w, 4);
        // Four steady ticks move 4 × speed: 0 px paused, 6.8 px at 1.7.
        EXPECT_NEAR (before - w.scrollPosition, 4 * c.heldSpeed, 1.0e-3);

        w.mouseUp (mouseEventOn (w, c.mods));
        EXPECT_FALSE (w.held);
        ticks (w, 30);
        EXPECT_NEAR (w.speed, 0.5f, 1.0e-5);
    }
}

// After nine ticks of a press the speed is still above 0.04 and reaches 0 on the tenth; release
// mirrors this back up to 0.5.
TEST (About, PausingAndResumingTakeTenTicksEach)
{
    AboutFixture f;
    auto& w = f.window;
    w.mouseDown (mouseEventOn (w, left));

    ticks (w, 9);
    EXPECT_GT (w.speed, 0.04f);
    ticks (w, 1);
    EXPECT_NEAR (w.speed, 0.0f, 1.0e-5);

    w.mouseUp (mouseEventOn (w, left));
    ticks (w, 9);
    EXPECT_LT (w.speed, 0.46f);
    ticks (w, 1);
    EXPECT_NEAR (w.speed, 0.5f, 1.0e-5);
}

TEST (About, WrapsToTheBottomOnceTheStripHasLeftTheTop)
{
    for (const auto& text : { creditsText(), juce::String() })
    {
        AboutFixture f (text);
        auto& w = f.window;
        const auto stripHeight = (float) w.scroller.getHeight();

        // Half a pixel short of the strip's bottom passing the window's top.
        w.scrollPosition = -stripHeight + 0.5f;
        w.timerCallback();
        // Sitting exactly at -stripHeight does not wrap yet; the wrap comes once the position goes
        // past it.
        EXPECT_FLOAT_EQ (w.scrollPosition, -stripHeight);   // not yet past

        w.timerCallback();
        EXPECT_FLOAT_EQ (w.scrollPosition, 250.0f);          // the window's height, not 0
        EXPECT_EQ (w.scroller.getY(), 250);
    }

    AboutFixture empty { juce::String() };
    // Empty text still leaves a 20 px strip.
    EXPECT_EQ (empty.window.scroller.getHeight(), 20);
}

TEST (About, ResizingAgainRestartsFromTheBottom)
{
    AboutFixture f;
    // A hundred ticks move the strip well off its start before the resize.
    ticks (f.window, 100);
    f.about.setSize (180, 196);

    EXPECT_FLOAT_EQ (f.window.scrollPosition, 196.0f);
    EXPECT_EQ (f.window.scroller.getBounds().getTopLeft(), juce::Point<int> (0, 196));
}

TEST (About, StripDrawsTheCreditsInWhite)
{
    AboutFixture f;
    auto& strip = f.window.scroller;

    // A transparent ARGB canvas the strip's size, so unpainted pixels stay at alpha 0.
    juce::Image image (juce::Image::ARGB, strip.getWidth(), strip.getHeight(), true);
    {
        juce::Graphics g (image);
        strip.paintEntireComponent (g, false);
    }

    int whitePixels = 0, otherPixels = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            // Fully transparent pixels are background and counted as neither.
            if (p.getAlpha() == 0)
                continue;
            // getPixelAt un-premultiplies, so antialiased white stays white.
            if (juce::jmin (p.getRed(), p.getGreen(), p.getBlue()) >= 250)
                ++whitePixels;
            else
                ++otherPixels;
        }

    // Over a thousand white pixels and no opaque pixel of any other colour.
    EXPECT_GT (whitePixels, 1000);
    EXPECT_EQ (otherPixels, 0);
}
