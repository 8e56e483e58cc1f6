// The spectrogram's analysis, picture and file: a sine lands on its own row
// and nowhere else, silence is a flat floor, the axes put frequencies and
// times where their labels say, and a picture that cannot be written leaves
// nothing behind.

#include "spectrogram/SpectrogramAnalyser.h"
#include "spectrogram/SpectrogramFile.h"
#include "spectrogram/SpectrogramPicture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace solvane::render;

namespace
{
// The sample rate behind every generated signal, every analyser and every seconds-to-samples
// conversion below; at 48000, two seconds of audio is 96000 samples.
constexpr double rate = 48000.0;

// Builds a buffer of `seconds * rate` samples, truncated, with the sine on channel 0 from
// startSeconds onward and every later channel a copy of channel 0, silent lead-in included. The
// phase is counted from sample 0, not from the start point. Example: sine (1000, 0.5, 4.0, 2, 1.0)
// gives two channels of 192000 samples, zero for the first 48000 of each.
juce::AudioBuffer<float> sine (double hz, float amplitude, double seconds, int channels = 1, double startSeconds = 0.0)
{
    juce::AudioBuffer<float> audio (channels, (int) (seconds * rate));
    // The loop below writes only from startSeconds on, so the lead-in relies on this clear; a new
    // AudioBuffer's contents are not zeroed.
    audio.clear();

    for (int i = (int) (startSeconds * rate); i < audio.getNumSamples(); ++i)
        audio.setSample (0, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * hz * i / rate));

    for (int ch = 1; ch < channels; ++ch)
        audio.copyFrom (ch, 0, audio, 0, 0, audio.getNumSamples());

    return audio;
}

// Scans one column and keeps the first row of the highest level, because only a strictly louder
// row replaces it; a one-row grid gives 0.
int loudestRow (const SpectrogramGrid& grid, int column)
{
    int best = 0;

    for (int r = 1; r < grid.frequencies.rows; ++r)
        if (grid.level (column, r) > grid.level (column, best))
            best = r;

    return best;
}
}

// Seven frequencies from deep bass to near the top of the axis, each at three row counts, so rows
// run from wider than a bin to much narrower than one.
TEST (SpectrogramAnalysis, ASineShowsOnItsOwnRowAndNothingLoudElsewhere)
{
    SpectrogramAnalyser analyser (rate);
    const auto bin = analyser.binHz();
    // The window's main lobe, and one bin more: rows narrower than a bin blend the two bins around them.
    const auto lobe = (SpectrogramAnalyser::mainLobeHalfWidthBins + 1) * bin;

    for (const auto hz : { 31.0, 100.0, 440.0, 1000.0, 3517.0, 9000.0, 17000.0 })
    {
        for (const auto rows : { 120, 480, 1500 })
        {
            // Two seconds at half scale, analysed into 100 columns over 20 Hz to 20 kHz, with a
            // -120 dB floor.
            const auto grid = analyser.analyse (sine (hz, 0.5f, 2.0), 100, { 20.0, 20000.0, rows }, -120.0f);
            const auto& axis = grid.frequencies;

            // Columns whose frames lie wholly inside the signal: its abrupt ends splash.
            for (int c = 10; c < 90; c += 7)
            {
                const auto peak = loudestRow (grid, c);
                // The peak row may sit up to one bin away on either side: its lower edge minus a
                // bin must not pass the sine, and its upper edge plus a bin must reach it.
                EXPECT_LE (axis.edge (peak) - bin, hz) << hz << " Hz, " << rows << " rows, column " << c;
                EXPECT_GE (axis.edge (peak + 1) + bin, hz) << hz << " Hz, " << rows << " rows, column " << c;

                for (int r = 0; r < rows; ++r)
                {
                    // Only rows lying wholly outside hz ± lobe are checked; a row that touches the
                    // lobe may carry the window's leakage and is skipped.
                    if (axis.edge (r + 1) < hz - lobe || axis.edge (r) > hz + lobe)
                    {
                        // "Nothing loud" means under 60 dB above the floor, i.e. below -60 dB
                        // here. ASSERT ends the whole test at the first loud row rather than
                        // reporting hundreds.
                        ASSERT_LT (grid.level (c, r), grid.floorDb + 60.0f) << hz << " Hz, " << rows << " rows, row " << r
                                                                           << " at " << axis.centre (r) << " Hz";
                    }
                }
            }
        }
    }
}

TEST (SpectrogramAnalysis, LevelsAreInDecibelsOfAFullScaleSine)
{
    SpectrogramAnalyser analyser (rate);

    // On a bin, and on rows much narrower than a bin, the peak reads the sine's level.
    const auto hz = 93 * analyser.binHz();

    for (const auto amplitude : { 1.0f, 0.5f, 0.01f })
    {
        const auto grid = analyser.analyse (sine (hz, amplitude, 1.0), 20, { 20.0, 20000.0, 4000 }, -150.0f);
        // Amplitudes 1, 0.5 and 0.01 must read about 0, -6.02 and -40 dB, within half a decibel.
        EXPECT_NEAR (grid.level (10, loudestRow (grid, 10)), juce::Decibels::gainToDecibels (amplitude), 0.5f) << amplitude;
    }
}

TEST (SpectrogramAnalysis, SilenceAndEmptyInputGiveAFlatFloor)
{
    SpectrogramAnalyser analyser (rate);
    juce::AudioBuffer<float> silence (2, (int) rate);
    silence.clear();

    // The zero-length buffer lives on the heap so both inputs fit one list of pointers; only that
    // one is deleted, since the silence buffer is on the stack.
    for (const auto* audio : { &silence, new juce::AudioBuffer<float> (2, 0) })
    {
        const auto grid = analyser.analyse (*audio, 50, { 20.0, 20000.0, 200 }, -100.0f);
        // levels is flat, one value per column and row: 50 × 200 = 10000 whatever the input
        // length, even zero.
        ASSERT_EQ (grid.levels.size(), 50u * 200u);

        // Exact equality: silence must land on the floor itself, not merely close to it.
        for (const auto level : grid.levels)
            ASSERT_EQ (level, -100.0f);

        if (audio != &silence)
            delete audio;
    }
}

TEST (SpectrogramAnalysis, ChannelsAloneOrAveraged)
{
    SpectrogramAnalyser analyser (rate);
    auto leftOnly = sine (1000.0, 0.5f, 1.0, 2);
    // Channel 1 is cleared, so only the left channel carries the sine.
    leftOnly.clear (1, 0, leftOnly.getNumSamples());
    const LogFrequencyAxis axis { 20.0, 20000.0, 300 };

    // A trailing channel index picks one channel (0 left, 1 right); without it the channels are
    // combined.
    const auto left = analyser.analyse (leftOnly, 20, axis, -120.0f, 0);
    const auto right = analyser.analyse (leftOnly, 20, axis, -120.0f, 1);
    const auto both = analyser.analyse (leftOnly, 20, axis, -120.0f);
    const auto row = loudestRow (left, 10);

    // The silent right channel, analysed alone, has the floor as its loudest value.
    EXPECT_EQ (*std::max_element (right.levels.begin(), right.levels.end()), -120.0f);
    // Combining a sine with silence lands 10·log10(0.5) ≈ -3.01 dB below the sine alone, the
    // result of averaging power; averaging amplitudes would give -6.02 dB.
    EXPECT_NEAR (both.level (10, row), left.level (10, row) - 3.01f, 0.05f);
}

TEST (SpectrogramAnalysis, ChangeFromDryToProcessedIsTheirDifference)
{
    SpectrogramAnalyser analyser (rate);
    const LogFrequencyAxis axis { 20.0, 20000.0, 300 };
    const auto dry = analyser.analyse (sine (1000.0, 0.5f, 1.0), 20, axis, -120.0f);
    const auto halved = analyser.analyse (sine (1000.0, 0.25f, 1.0), 20, axis, -120.0f);
    // levelChange is checked as processed minus dry, cell by cell.
    const auto change = levelChange (dry, halved);
    const auto row = loudestRow (dry, 10);

    // Halving the amplitude: 20·log10(0.25 / 0.5) ≈ -6.02 dB.
    EXPECT_NEAR (change.level (10, row), -6.02f, 0.05f);

    // Far from the sine the dry signal is silent: nothing to compare, no change shown.
    EXPECT_EQ (change.level (10, 5), 0.0f);
}

TEST (SpectrogramLayoutTest, SizesAndPlotsAsAsked)
{
    using K = PanelKind;

    // One request: the picture's size, the kinds of the stacked panels in order, and whether make
    // should accept it.
    struct Case
    {
        int width, height;
        std::vector<PanelKind> kinds;
        bool fits;
    };

    // 480 by 300 fits where 479 by 400 does not, so width alone refuses the latter; 150 high is
    // too short for one panel, and 400 for four where 1100 fits; 10001 wide and an empty list are
    // refused.
    const Case cases[] = {
        { 1200, 560, { K::level }, true },
        { 1200, 1100, { K::level, K::level, K::change, K::change }, true },
        { 480, 300, { K::level }, true },
        { 479, 400, { K::level }, false },
        { 1200, 150, { K::level }, false },
        { 1200, 400, { K::level, K::level, K::change, K::change }, false },
        { 10001, 600, { K::level }, false },
        { 1200, 600, {}, false },
    };

    for (const auto& c : cases)
    {
        std::string error;
        const auto layout = SpectrogramLayout::make (c.width, c.height, c.kinds, error);
        // The error text is printed with the case, so a wrong outcome shows make's own reason.
        ASSERT_EQ (layout.has_value(), c.fits) << c.width << "x" << c.height << " " << error;

        if (! layout)
        {
            // Every refusal, the empty panel list included, is expected to say "needs a size".
            EXPECT_NE (error.find ("needs a size"), std::string::npos) << error;
            continue;
        }

        const juce::Rectangle<int> picture (c.width, c.height);
        ASSERT_EQ (layout->plots.size(), c.kinds.size());

        for (size_t i = 0; i < c.kinds.size(); ++i)
        {
            // Each plot must lie inside the picture, match the first plot's size, and not overlap
            // the plot before it.
            EXPECT_TRUE (picture.contains (layout->plots[i]));
            EXPECT_EQ (layout->plots[i].getWidth(), layout->plots[0].getWidth());
            EXPECT_EQ (layout->plots[i].getHeight(), layout->plots[0].getHeight());

            if (i > 0)
            {
                EXPECT_FALSE (layout->plots[i].intersects (layout->plots[i - 1]));
            }
        }

        // One legend per run of plots of a kind, spanning exactly those plots.
        ASSERT_EQ (layout->colourBars.size(), c.kinds.back() == c.kinds.front() ? 1u : 2u);
        // A single bar must span from the first plot's top to the last plot's bottom; with two
        // bars, the first starts with the first plot and the last ends with the last.
        EXPECT_EQ (layout->colourBars.front().bounds.getY(), layout->plots.front().getY());
        EXPECT_EQ (layout->colourBars.back().bounds.getBottom(), layout->plots.back().getBottom());

        // Expanded by a pixel, so each bar leaves at least one pixel to the picture's edge.
        for (const auto& bar : layout->colourBars)
            EXPECT_TRUE (picture.contains (bar.bounds.expanded (1)));
    }
}

namespace
{
// Grey level of a pixel, to find the brightest one in a plot.
float brightness (const juce::Image& image, int x, int y)
{
    // Perceived brightness is between 0 and 1; the tests below treat 0.5 as lit.
    return image.getPixelAt (x, y).getPerceivedBrightness();
}
}

TEST (SpectrogramPicture, FrequenciesAndTimesSitWhereTheAxesSay)
{
    SpectrogramRequest request;
    request.width = 900;
    request.height = 500;

    // Four seconds: silent for the first, then a 1 kHz sine.
    const auto audio = sine (1000.0, 0.5f, 4.0, 2, 1.0);
    std::string error;
    // No second buffer is passed; the test then reads the picture through a one-level-panel layout
    // of the same size.
    const auto picture = makeSpectrogram (audio, nullptr, rate, request, error);
    ASSERT_TRUE (picture.has_value()) << error;
    EXPECT_EQ (picture->getWidth(), 900);
    EXPECT_EQ (picture->getHeight(), 500);

    const auto layout = SpectrogramLayout::make (900, 500, { PanelKind::level }, error);
    ASSERT_TRUE (layout.has_value());
    const auto plot = layout->plots.front();
    const auto axis = layout->frequencyAxis();
    // Maps seconds to pixels across the plot's width for the four-second span.
    const TimeAxis times { 4.0, plot.getWidth() };

    // The sine's row, in the middle of its stretch.
    const auto x = plot.getX() + (int) times.position (2.5);
    int brightestY = plot.getY();

    for (int y = plot.getY(); y < plot.getBottom(); ++y)
        if (brightness (*picture, x, y) > brightness (*picture, x, brightestY))
            brightestY = y;

    // Pixel y grows downwards while the axis counts up from the plot's bottom, hence the
    // subtraction; one pixel of slack.
    EXPECT_NEAR (brightestY, plot.getBottom() - axis.position (1000.0), 1.0);

    // Where it starts: the first column lit on that row, within a frame's half length.
    int firstLit = plot.getX();

    // Walks right along the sine's row to the first pixel of brightness 0.5 or more, stopping at
    // the plot's right edge if none is lit.
    while (firstLit < plot.getRight() && brightness (*picture, firstLit, brightestY) < 0.5f)
        ++firstLit;

    // Half an FFT frame in seconds: a frame centred up to this far before 1 s already overlaps the
    // onset.
    const auto halfFrame = SpectrogramAnalyser (rate).fftSize() / 2 / rate;
    // The onset must show between 1 s minus and plus half a frame, with a pixel of slack each way.
    EXPECT_GE (firstLit, plot.getX() + times.position (1.0 - halfFrame) - 1.0);
    EXPECT_LE (firstLit, plot.getX() + times.position (1.0 + halfFrame) + 1.0);
}

TEST (SpectrogramPicture, SilenceIsOneUniformColour)
{
    juce::AudioBuffer<float> silence (2, (int) rate * 2);
    silence.clear();
    SpectrogramRequest request;
    request.width = 800;
    request.height = 900;
    std::string error;

    // Silence goes in as both inputs, so the picture also carries change panels;
    // spectrogramPanelKinds (true, 2) gives the matching layout.
    const auto picture = makeSpectrogram (silence, &silence, rate, request, error);
    ASSERT_TRUE (picture.has_value()) << error;

    const auto layout = SpectrogramLayout::make (800, 900, spectrogramPanelKinds (true, 2), error);
    ASSERT_TRUE (layout.has_value());

    for (const auto& plot : layout->plots)
    {
        // Each plot's top-left pixel is the colour every other pixel of that plot must equal
        // exactly.
        const auto colour = picture->getPixelAt (plot.getX(), plot.getY());

        for (int y = plot.getY(); y < plot.getBottom(); ++y)
            for (int x = plot.getX(); x < plot.getRight(); ++x)
                ASSERT_EQ (picture->getPixelAt (x, y), colour) << x << ", " << y;
    }

    // The level plots sit at the bottom of their scale, the change plots at no change.
    EXPECT_LT (picture->getPixelAt (layout->plots[0].getX(), layout->plots[0].getY()).getPerceivedBrightness(), 0.05f);
    // Plot 0 is a level panel and plot 2 a change panel; the floor colour and the no-change colour
    // must differ.
    EXPECT_NE (picture->getPixelAt (layout->plots[0].getX(), layout->plots[0].getY()),
               picture->getPixelAt (layout->plots[2].getX(), layout->plots[2].getY()));
}

TEST (SpectrogramPicture, ImpossibleRequestsAreRefused)
{
    const auto audio = sine (1000.0, 0.5f, 0.5);
    std::string error;
    SpectrogramRequest request;

    // Only the height is set, to 100, which is too short; the error is expected to name the size
    // range.
    request.height = 100;
    EXPECT_FALSE (makeSpectrogram (audio, nullptr, rate, request, error).has_value());
    EXPECT_NE (error.find ("needs a size from"), std::string::npos) << error;

    // Back to defaults, so only the floor is wrong: 0 dB is not below the scale's top.
    request = {};
    request.floorDb = 0.0f;
    EXPECT_FALSE (makeSpectrogram (audio, nullptr, rate, request, error).has_value());
    EXPECT_NE (error.find ("below its top"), std::string::npos) << error;
}

class SpectrogramFileTest : public ::testing::Test
{
protected:
    // createTempFile only picks an unused name; SetUp makes it a folder. Each test gets its own
    // fixture, hence its own folder.
    juce::File folder = juce::File::createTempFile ("solvane-spectrogram-test");
    // A 40 by 30 RGB picture, cleared; the second test writes it unchanged.
    juce::Image picture { juce::Image::RGB, 40, 30, true };

    void SetUp() override     { ASSERT_TRUE (folder.createDirectory()); }
    void TearDown() override  { folder.deleteRecursively(); }

    // Counts files and folders at any depth, without following links.
    int filesInFolder() const
    {
        return folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no).size();
    }
};

TEST_F (SpectrogramFileTest, WritesTheWholePictureInPlaceOfTheOld)
{
    const auto target = folder.getChildFile ("new/sub/picture.png");
    // An empty string means the target is usable, even though new/sub does not exist yet.
    EXPECT_EQ (checkPngTarget (target), "");
    EXPECT_EQ (writePngAtomically (picture, target), "");

    auto read = juce::ImageFileFormat::loadFrom (target);
    EXPECT_EQ (read.getWidth(), 40);

    // Over an existing file.
    picture = juce::Image (juce::Image::RGB, 50, 20, true);
    // Writing over an existing file must replace it with the new 50-wide picture.
    EXPECT_EQ (writePngAtomically (picture, target), "");
    read = juce::ImageFileFormat::loadFrom (target);
    EXPECT_EQ (read.getWidth(), 50);

    // Two folders and the picture; a leftover temporary file from the replace would make four.
    EXPECT_EQ (filesInFolder(), 3) << "new, new/sub and the picture; no temporary file";
}

TEST_F (SpectrogramFileTest, AnUnwritablePathIsAClearErrorAndWritesNothing)
{
    // A plain file stands where a folder is needed, and a folder stands where a png should go.
    folder.getChildFile ("a-file").replaceWithText ("in the way");
    folder.getChildFile ("a-folder.png").createDirectory();

    struct Case
    {
        const char* path;
        const char* message;
    };

    // Two paths need a folder inside the plain file, one deeper than the other; the third points
    // at the folder itself.
    const Case cases[] = {
        { "a-file/picture.png", "cannot create the folder" },
        { "a-file/deeper/picture.png", "cannot create the folder" },
        { "a-folder.png", "is a folder" },
    };

    for (const auto& c : cases)
    {
        const auto target = folder.getChildFile (c.path);
        // checkPngTarget is called again only to print its message when the expectation fails.
        EXPECT_NE (checkPngTarget (target).find (c.message), std::string::npos) << c.path << ": " << checkPngTarget (target);
        EXPECT_NE (writePngAtomically (picture, target).find (c.message), std::string::npos) << c.path;
    }

    // The file that was in the way keeps its contents.
    EXPECT_EQ (folder.getChildFile ("a-file").loadFileAsString(), "in the way");
    // Only a-file and a-folder.png remain: no folder, partial picture or temporary file was left.
    EXPECT_EQ (filesInFolder(), 2);
}
