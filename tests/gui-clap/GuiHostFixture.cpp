/*
 * Builds reference pictures of the editor drawn off screen, compares them with screenshots of a
 * CLAP host's X11 window, and drives that host from tests. headlessEditor renders the expected
 * image, and picturesMatch and changedArea compare host pictures pixel by pixel under the
 * tolerance in differVisibly. GuiHostTest gives each test its own host and polls screenshots
 * through run or runUntil until the window matches, settles or changes. The pointer helpers run
 * the host briefly after every move, press and release, so each event is handled before the next
 * one is sent. Most helpers need a host; openEditor makes one itself if newHost has not been
 * called.
 */
#include "GuiHostFixture.h"

#include "clap/ClapTestSupport.h"

#include <cstdlib>

namespace gui_clap_test
{
using solvane::host::HostPicture;

juce::Image headlessEditor (float guiSize, float hostScale,
                            const std::function<void (SolvanePhaserAudioProcessor&)>& setUp)
{
    // The editor holds a reference to this processor; it is declared after it, so it is destroyed
    // first and the snapshot is taken while both are alive.
    SolvanePhaserAudioProcessor processor;

    if (setUp)
        setUp (processor);

    // The size is set before the editor is constructed, so the editor is built at that size.
    processor.setGuiSize (guiSize);
    SolvanePhaserAudioProcessorEditor editor (processor, processor.getParameterTree());

    // At host scale 1 the editor snapshots itself at its own bounds; the final 1.0f is the
    // snapshot scale, giving one image pixel per logical unit.
    if (hostScale == 1.0f)
        return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);

    // Scaled by a transform inside a plain parent, as in the host's window.
    juce::Component holder;
    holder.addAndMakeVisible (editor);
    editor.setScaleFactor (hostScale);
    // The holder takes the editor's bounds mapped into its own coordinates, so a 200 x 100 editor
    // scaled by 0.5 gives a 100 x 50 holder and image.
    holder.setBounds (holder.getLocalArea (&editor, editor.getLocalBounds()));
    return holder.createComponentSnapshot (holder.getLocalBounds(), true, 1.0f);
}

namespace
{
    // Areas of the window are repainted separately as they change, and the
    // panel's picture, drawn scaled into a smaller area, can come out a level
    // or two apart; only larger differences count.
    constexpr int levelsAllowed = 12;

    // Alpha is ignored and only the largest channel difference counts, so red 100 against 113
    // differs while 100 against 112 does not.
    bool differVisibly (juce::Colour a, juce::Colour b)
    {
        return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                           std::abs (a.getBlue() - b.getBlue())) > levelsAllowed;
    }
}

juce::Image toImage (const HostPicture& picture)
{
    // An Image needs a positive size, so an empty picture becomes a 1 x 1 image whose pixel is not
    // cleared and never written.
    juce::Image image (juce::Image::RGB, juce::jmax (1, picture.width), juce::jmax (1, picture.height), false);

    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            image.setPixelAt (x, y, juce::Colour (picture.at (x, y)));

    return image;
}

bool picturesMatch (const HostPicture& shot, const juce::Image& expected, juce::String& why)
{
    // A size mismatch fails at once, before any pixel is read, and reports both sizes.
    if (shot.width != expected.getWidth() || shot.height != expected.getHeight())
    {
        why = "the window is " + juce::String (shot.width) + " x " + juce::String (shot.height) + ", the picture "
            + juce::String (expected.getWidth()) + " x " + juce::String (expected.getHeight());
        return false;
    }

    int differing = 0;

    const juce::Image::BitmapData pixels (expected, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < shot.height; ++y)
    {
        for (int x = 0; x < shot.width; ++x)
        {
            if (differVisibly (juce::Colour (shot.at (x, y)), pixels.getPixelColour (x, y)))
                ++differing;
        }
    }

    // One pixel in a thousand.
    const auto allowed = shot.width * shot.height / 1000;
    // The limit uses integer division: 793 x 288 is 228384 pixels and allows 228, and a picture
    // under 1000 pixels allows none. The reason is written even when the pictures match.
    why = juce::String (differing) + " pixels differ by more than " + juce::String (levelsAllowed) + " levels ("
        + juce::String (allowed) + " may)";
    return differing <= allowed;
}

juce::Rectangle<int> changedArea (const HostPicture& before, const HostPicture& after, juce::Rectangle<int> ignored)
{
    // The edges start beyond the picture and right starts at -1, so the first changed pixel moves
    // all four; a right still below 0 means nothing changed.
    int left = after.width, top = after.height, right = -1, bottom = -1;

    // Only the overlap of the two sizes is compared, so pixels that only the larger picture has
    // never count.
    for (int y = 0; y < juce::jmin (before.height, after.height); ++y)
    {
        for (int x = 0; x < juce::jmin (before.width, after.width); ++x)
        {
            if (ignored.contains (x, y) || ! differVisibly (juce::Colour (before.at (x, y)), juce::Colour (after.at (x, y))))
                continue;

            left = juce::jmin (left, x);
            top = juce::jmin (top, y);
            right = juce::jmax (right, x);
            bottom = juce::jmax (bottom, y);
        }
    }

    // right and bottom are inclusive, hence the +1: a single changed pixel at (4, 7) gives a 1 x 1
    // rectangle at (4, 7).
    return right < 0 ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}

//==============================================================================
void GuiHostTest::SetUp()
{
    // A fatal failure in SetUp keeps the test body from running.
    const auto& xServer = PrivateXServer::get();
    ASSERT_TRUE (xServer.isRunning()) << xServer.failure();
}

solvane::host::ClapGuiHost& GuiHostTest::newHost (solvane::host::GuiHostFeatures features)
{
    // The old host is destroyed before the new one is created, so two plug-in instances never
    // exist at once; if create fails, host stays null.
    host.reset();

    std::string error;
    host = solvane::host::ClapGuiHost::create (clap_test::builtPlugin(), clap_test::pluginId, error, features);

    // This returns a reference, so failure throws instead of asserting, and the test framework
    // reports the exception as a failure.
    if (host == nullptr)
        throw std::runtime_error (error);

    return *host;
}

void GuiHostTest::openEditor (std::optional<double> scale)
{
    // A default host is made only when none exists, so a test can call newHost with features
    // first.
    if (host == nullptr)
        newHost();

    std::string error;
    ASSERT_TRUE (host->openEditor (error, scale)) << error;
    // Moving the pointer off the window keeps hover effects out of the first pictures.
    movePointerAway();
}

::testing::AssertionResult GuiHostTest::windowShows (const juce::Image& expected, const char* name, int timeoutMs)
{
    HostPicture shot;
    juce::String why;

    // Every poll takes a new screenshot, so after a timeout shot and why describe the last
    // attempt.
    if (host->runUntil ([&] { shot = window().screenshot(); return picturesMatch (shot, expected, why); }, timeoutMs))
        return ::testing::AssertionSuccess();

    // Failure pictures go to a fixed folder in the system's temporary directory, not under the
    // test's home.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("solvane-gui-clap");
    folder.createDirectory();

    for (const auto& [suffix, image] : { std::pair<const char*, juce::Image> { "-window.png", toImage (shot) },
                                         std::pair<const char*, juce::Image> { "-expected.png", expected } })
    {
        const auto file = folder.getChildFile (juce::String (name) + suffix);
        // The file is deleted first because a FileOutputStream on an existing file writes at its
        // end.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }

    return ::testing::AssertionFailure() << name << ": " << why << "; pictures in " << folder.getFullPathName();
}

HostPicture GuiHostTest::settledScreenshot()
{
    auto shot = window().screenshot();

    // This runs at most 50 rounds of 60 ms, about 3 seconds. It stops when two pictures in a row
    // are exactly equal, not just within tolerance; otherwise it returns the last picture taken.
    for (int i = 0; i < 50; ++i)
    {
        host->run (60);
        auto next = window().screenshot();

        if (next.width == shot.width && next.height == shot.height && next.pixels == shot.pixels)
            break;

        shot = std::move (next);
    }

    return shot;
}

std::optional<HostPicture> GuiHostTest::nextChangeFrom (const HostPicture& before)
{
    // This waits up to 5 seconds for any visible change, with no area ignored, then settles, so
    // the result shows the end of the change and not its first frame.
    const auto changed = host->runUntil ([&]
    {
        const auto shot = window().screenshot();
        return ! changedArea (before, shot).isEmpty();
    }, 5000);

    if (! changed)
        return std::nullopt;

    return settledScreenshot();
}

void GuiHostTest::movePointerAway()
{
    // The target is 100 pixels past the bottom right corner; the 50 ms run lets the host handle
    // the pointer leaving.
    window().movePointer (window().width() + 100, window().height() + 100);
    host->run (50);
}

void GuiHostTest::click (juce::Point<int> at)
{
    // Each step is followed by 80 ms of host running, so the press lands on a control the editor
    // already knows is under the pointer.
    window().movePointer (at.x, at.y);
    host->run (80);
    window().pressButton();
    host->run (80);
    window().releaseButton();
    host->run (80);
}

void GuiHostTest::drag (juce::Point<int> from, juce::Point<int> to)
{
    window().movePointer (from.x, from.y);
    host->run (80);
    window().pressButton();
    host->run (80);

    // The points use integer arithmetic: from (0, 0) to (40, 0), step 1 gives (3, 0), step 6 gives
    // (20, 0) and step 12 lands exactly on (40, 0).
    constexpr int steps = 12;

    for (int i = 1; i <= steps; ++i)
    {
        const auto p = from + (to - from) * i / steps;
        window().movePointer (p.x, p.y);
        host->run (30);
    }

    window().releaseButton();
    host->run (80);
}
}
