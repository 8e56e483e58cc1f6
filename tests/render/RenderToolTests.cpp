// solvane-render run as a user runs it: its answers to good and bad command
// lines, and the files it writes.

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>

namespace
{
// What the tool left behind: its exit code, or -1 when it could not be started or did not exit
// normally, and everything it wrote to standard output and standard error together.
struct RunResult
{
    int exitCode;
    std::string output;
};

// Runs the built tool through the shell, with the executable path in single quotes so that spaces
// keep it one word. Paths inside arguments must be quoted by the caller, which quoted() does.
// Standard error goes into the pipe so that error messages can be matched.
RunResult runRender (const std::string& arguments)
{
    const auto command = std::string ("'") + SOLVANE_RENDER_PATH + "' " + arguments + " 2>&1";
    auto* pipe = popen (command.c_str(), "r");

    if (pipe == nullptr)
        return { -1, "cannot run " + command };

    std::string output;
    char chunk[4096];

    // fread returns 0 at the end of the output, which ends the loop, so all output is collected
    // before pclose waits for the tool.
    while (auto n = std::fread (chunk, 1, sizeof (chunk), pipe))
        output.append (chunk, n);

    // pclose yields a wait status; a tool stopped by a signal gives -1 here instead of a
    // misleading code.
    const auto status = pclose (pipe);
    return { WIFEXITED (status) ? WEXITSTATUS (status) : -1, output };
}

// Single quotes make the shell take a path with spaces as one argument.
std::string quoted (const juce::File& f)
{
    return "'" + f.getFullPathName().toStdString() + "'";
}

// Zero fields and an empty buffer mean the file could not be read as WAV.
struct WavFile
{
    int channels = 0;
    double sampleRate = 0.0;
    int bitsPerSample = 0;
    bool isFloat = false;
    juce::AudioBuffer<float> audio;
};

// Reads a whole WAV into memory. On a file that is not WAV the reader is null and the zeroed
// WavFile comes back, so checks on its fields fail instead of the test crashing.
WavFile readWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    // On success the reader owns the released stream; true has the stream deleted when opening
    // fails as well.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    WavFile result;

    if (reader == nullptr)
        return result;

    result.channels = (int) reader->numChannels;
    result.sampleRate = reader->sampleRate;
    result.bitsPerSample = (int) reader->bitsPerSample;
    result.isFloat = reader->usesFloatingPointData;
    result.audio.setSize (result.channels, (int) reader->lengthInSamples);
    // Reads every sample from the start; the two true flags fill the left and right channels.
    reader->read (&result.audio, 0, (int) reader->lengthInSamples, 0, true, true);
    return result;
}

// Writes a 24-bit WAV. The writer owns the output stream and finishes the file when it is
// destroyed at the end of the function. A null writer fails the test and leaves the helper through
// ASSERT_NE.
void writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (file.createOutputStream().release(), sampleRate, (unsigned) audio.getNumChannels(), 24, {}, 0));
    ASSERT_NE (writer, nullptr);
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

// False on any NaN or infinity in any channel.
bool allFinite (const juce::AudioBuffer<float>& audio)
{
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (! std::isfinite (audio.getSample (ch, i)))
                return false;

    return true;
}

// Each test gets its own fixture instance and so a fresh temporary folder: createTempFile only
// picks an unused name, SetUp makes the folder, and TearDown deletes it with everything the tool
// wrote.
class RenderTool : public ::testing::Test
{
protected:
    juce::File folder = juce::File::createTempFile ("solvane-render-test");

    void SetUp() override     { ASSERT_TRUE (folder.createDirectory()); }
    void TearDown() override  { folder.deleteRecursively(); }

    juce::File file (const char* name) const   { return folder.getChildFile (name); }
};
}

// Exit code 2 marks a command line the tool rejects; 1 marks a failure while running, such as a
// missing or bad file, an unknown or out-of-range value, a refused state or an output that cannot
// be written. Each case matches part of the message, not the whole text.
TEST_F (RenderTool, MistakesGetAClearErrorAndAFailingExit)
{
    file ("not-audio.wav").replaceWithText ("this is no audio");
    file ("not-a-plugin.clap").replaceWithText ("this is no plug-in");
    file ("garbage.state").replaceWithText ("\x01\x02\x03 garbage");
    file ("broken.xml").replaceWithText ("<solvanePhaser><PARAM id=");
    file ("blocked").replaceWithText ("a file where a folder would have to be");
    // Every case that gets that far names an output, so only the mistake under test can stop it.
    const auto out = " --output " + quoted (file ("out.wav"));
    const auto picture = " --spectrogram " + quoted (file ("out.png"));

    struct Case
    {
        std::string arguments;
        int exitCode;
        const char* message;
    };

    const Case cases[] = {
        { "", 2, "--output is needed" },
        { "--output", 2, "--output needs a value" },
        { "--bogus" + out, 2, "unknown option" },
        { "--block 0" + out, 2, "--block takes a number" },
        { "--rate fast" + out, 2, "--rate takes a number" },
        { "--set depth" + out, 2, "--set takes ID=VALUE" },
        { "--plugin " + quoted (file ("missing.clap")) + out, 1, "no plug-in at" },
        { "--plugin " + quoted (file ("not-a-plugin.clap")) + out, 1, "cannot load the plug-in" },
        { "--input " + quoted (file ("missing.wav")) + out, 1, "no input file" },
        { "--input " + quoted (file ("not-audio.wav")) + out, 1, "as a WAV file" },
        { "--set nosuch=1" + out, 1, "unknown parameter id \"nosuch\"" },
        { "--set depth=150" + out, 1, "out of range (0 to 100)" },
        { "--set gain=-31" + out, 1, "out of range (-30 to 6)" },
        { "--set lfo_shape=Squiggle" + out, 1, "is not a value lfo_shape understands" },
        { "--state " + quoted (file ("garbage.state")) + out, 1, "refused the state" },
        { "--state " + quoted (file ("broken.xml")) + out, 1, "not a valid XML document" },
        { "--state " + quoted (file ("missing.state")) + out, 1, "cannot read the state file" },
        { out + " --spectrogram", 2, "--spectrogram needs a value" },
        { "--spectrogram-size 800x" + picture + out, 2, "--spectrogram-size takes WIDTHxHEIGHT" },
        { "--spectrogram-size 800x600.5" + picture + out, 2, "--spectrogram-size takes WIDTHxHEIGHT" },
        { "--spectrogram-floor 5" + picture + out, 2, "--spectrogram-floor takes a number" },
        { "--spectrogram-floor -60" + out, 2, "--spectrogram-floor needs --spectrogram PNG" },
        { "--preset Nonesuch" + out, 1, "no built-in preset \"Nonesuch\"; they are Default, Deep Manual" },
        { "--preset Default --state " + quoted (file ("broken.xml")) + out, 2, "give one of them" },
        { "--spectrogram-size 200x100" + picture + out, 1, "needs a size from" },
        { "--spectrogram-size 1200x300 --dry-output " + quoted (file ("dry.wav")) + picture + out, 1, "needs a size from" },
        { "--spectrogram " + quoted (file ("blocked/out.png")) + out, 1, "cannot write the spectrogram: cannot create the folder" },
        { "--spectrogram " + quoted (folder) + out, 1, "is a folder" },
    };

    for (const auto& c : cases)
    {
        const auto result = runRender (c.arguments);
        EXPECT_EQ (result.exitCode, c.exitCode) << c.arguments << "\n" << result.output;
        EXPECT_NE (result.output.find (c.message), std::string::npos) << c.arguments << "\n" << result.output;
    }

    // A picture that cannot be made stops the run before any audio is written.
    EXPECT_FALSE (file ("out.wav").exists());
    EXPECT_FALSE (file ("dry.wav").exists());
    // The folder holds only the five files written at the start, so no case left an output, a
    // picture or a partial file behind.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no).size(), 5);
}

TEST_F (RenderTool, ListsTheParametersOfTheBuiltPlugin)
{
    const auto result = runRender ("--list-params");
    ASSERT_EQ (result.exitCode, 0) << result.output;

    // Spot checks across the listing: ids, a full name, default texts, and 31.75 as the top of
    // lfo_speed's range.
    for (const char* expected : { "min_freq", "Minimum frequency", "303 Hz", "lfo_speed", "31.75", "1.00 Hz",
                                  "mix_amount", "100W/0D", "gain", "0.0 dB" })
        EXPECT_NE (result.output.find (expected), std::string::npos) << expected << "\n" << result.output;

    // No value is printed as a negative zero.
    EXPECT_EQ (result.output.find ("-0 "), std::string::npos) << result.output;
}

// With no input the tool renders its demo as 32-bit float stereo at 48000 Hz and creates the
// missing sub folder for the output. It echoes each --set as the parameter's shown text, and with
// sync on lfo_speed=1/4 is taken as a division.
TEST_F (RenderTool, RendersTheDemoToFloatWavs)
{
    const auto result = runRender ("--output " + quoted (file ("sub/phased.wav")) + " --dry-output " + quoted (file ("dry.wav"))
                                   + " --set depth=80 --set lfo_sync=On --set lfo_speed=1/4 --set lfo_shape=Square --tempo 100");
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_NE (result.output.find ("lfo_speed = 1/4"), std::string::npos) << result.output;
    EXPECT_NE (result.output.find ("lfo_shape = Square"), std::string::npos) << result.output;

    const auto phased = readWav (file ("sub/phased.wav"));
    const auto dry = readWav (file ("dry.wav"));

    for (const auto* wav : { &phased, &dry })
    {
        EXPECT_EQ (wav->channels, 2);
        EXPECT_EQ (wav->sampleRate, 48000.0);
        EXPECT_EQ (wav->bitsPerSample, 32);
        EXPECT_TRUE (wav->isFloat);
        EXPECT_TRUE (allFinite (wav->audio));
    }

    // A few seconds: four bars at 100 BPM, and the phaser changed the sound.
    EXPECT_GT (dry.audio.getNumSamples(), 48000 * 5);
    // Equal lengths let the two renders be compared sample by sample; the bound above is 5 s,
    // which is 240000 samples at 48000 Hz.
    EXPECT_EQ (phased.audio.getNumSamples(), dry.audio.getNumSamples());
    // A peak above 0.5 shows the demo is not near silence.
    EXPECT_GT (dry.audio.getMagnitude (0, dry.audio.getNumSamples()), 0.5f);

    float difference = 0.0f;

    for (int i = 0; i < dry.audio.getNumSamples(); ++i)
        difference = std::max (difference, std::abs (phased.audio.getSample (0, i) - dry.audio.getSample (0, i)));

    // Only the left channel is compared; a peak difference above 0.01 shows that the phaser acted.
    EXPECT_GT (difference, 0.01f);
}

TEST_F (RenderTool, LoadsABuiltInPresetByItsMenuName)
{
    // "Default" differs from a new instance only in its LFO speed.
    const auto plain = runRender ("--output " + quoted (file ("plain.wav")));
    // lfo_speed=1 is the fresh instance's default speed, so this render must equal the plain one
    // exactly.
    const auto preset = runRender ("--preset Default --set lfo_speed=1 --output " + quoted (file ("preset.wav")));
    // The preset name holds a space, so it is quoted for the shell.
    const auto deep = runRender ("--preset 'Deep Manual' --output " + quoted (file ("deep.wav")));
    ASSERT_EQ (plain.exitCode, 0) << plain.output;
    ASSERT_EQ (preset.exitCode, 0) << preset.output;
    ASSERT_EQ (deep.exitCode, 0) << deep.output;

    const auto a = readWav (file ("plain.wav")).audio;
    const auto b = readWav (file ("preset.wav")).audio;
    const auto c = readWav (file ("deep.wav")).audio;
    ASSERT_EQ (a.getNumSamples(), b.getNumSamples());
    ASSERT_EQ (a.getNumSamples(), c.getNumSamples());

    float sameDifference = 0.0f, deepDifference = 0.0f;

    for (int ch = 0; ch < 2; ++ch)
    {
        for (int i = 0; i < a.getNumSamples(); ++i)
        {
            sameDifference = std::max (sameDifference, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));
            deepDifference = std::max (deepDifference, std::abs (a.getSample (ch, i) - c.getSample (ch, i)));
        }
    }

    // Exact equality: the same settings render identical samples, so any difference comes from a
    // setting.
    EXPECT_EQ (sameDifference, 0.0f);
    EXPECT_GT (deepDifference, 0.05f);
}

// Renders with settings and saves the state, loads that state into a second run that saves again,
// and renders the defaults as a reference.
TEST_F (RenderTool, SavesAStateThatLoadsBackToTheSameStateAndSound)
{
    const auto saved = runRender ("--set depth=80 --set lfo_shape=Square --set poles=24 --output " + quoted (file ("set.wav"))
                                  + " --save-state " + quoted (file ("first.state")));
    ASSERT_EQ (saved.exitCode, 0) << saved.output;

    const auto loaded = runRender ("--state " + quoted (file ("first.state")) + " --output " + quoted (file ("loaded.wav"))
                                   + " --save-state " + quoted (file ("second.state")));
    ASSERT_EQ (loaded.exitCode, 0) << loaded.output;

    const auto plain = runRender ("--output " + quoted (file ("plain.wav")));
    ASSERT_EQ (plain.exitCode, 0) << plain.output;

    // Saved again after loading: the same bytes, so nothing was lost or added.
    juce::MemoryBlock first, second;
    ASSERT_TRUE (file ("first.state").loadFileAsData (first));
    ASSERT_TRUE (file ("second.state").loadFileAsData (second));
    EXPECT_GT (first.getSize(), 0u);
    // MemoryBlock comparison is byte for byte.
    EXPECT_TRUE (first == second);

    // The loaded state sounds as the settings did, and unlike the defaults.
    const auto set = readWav (file ("set.wav")).audio;
    const auto fromState = readWav (file ("loaded.wav")).audio;
    const auto defaults = readWav (file ("plain.wav")).audio;
    ASSERT_EQ (set.getNumSamples(), fromState.getNumSamples());
    ASSERT_EQ (set.getNumSamples(), defaults.getNumSamples());

    float loadedDifference = 0.0f, defaultDifference = 0.0f;

    for (int ch = 0; ch < 2; ++ch)
    {
        for (int i = 0; i < set.getNumSamples(); ++i)
        {
            loadedDifference = std::max (loadedDifference, std::abs (set.getSample (ch, i) - fromState.getSample (ch, i)));
            defaultDifference = std::max (defaultDifference, std::abs (set.getSample (ch, i) - defaults.getSample (ch, i)));
        }
    }

    EXPECT_EQ (loadedDifference, 0.0f);
    EXPECT_GT (defaultDifference, 0.05f);

    // A folder that does not exist cannot take the state: said, and a failing exit.
    const auto unwritable = runRender ("--output " + quoted (file ("x.wav")) + " --save-state " + quoted (file ("no/such/dir/s.state")));
    EXPECT_EQ (unwritable.exitCode, 1) << unwritable.output;
    EXPECT_NE (unwritable.output.find ("cannot write the state"), std::string::npos) << unwritable.output;
}

// The default picture is 1200x560; adding --dry-output raises the height to 1100, and
// --spectrogram-size sets both sizes, with --spectrogram-floor accepted beside it.
TEST_F (RenderTool, DrawsSpectrogramsOfTheSizeAsked)
{
    struct Case
    {
        std::string arguments;
        int width, height;
    };

    const Case cases[] = {
        { "", 1200, 560 },
        { " --dry-output " + quoted (file ("dry.wav")), 1200, 1100 },
        { " --spectrogram-size 640x360 --spectrogram-floor -80", 640, 360 },
    };

    for (const auto& c : cases)
    {
        // The pictures folder does not exist at first, so the tool must create it; the picture is
        // deleted before each run so the size checks read this run's file.
        const auto png = file ("pictures/demo.png");
        png.deleteFile();
        const auto result = runRender ("--output " + quoted (file ("phased.wav")) + " --spectrogram " + quoted (png) + c.arguments);
        ASSERT_EQ (result.exitCode, 0) << c.arguments << "\n" << result.output;
        EXPECT_NE (result.output.find ("wrote " + png.getFullPathName().toStdString()), std::string::npos) << result.output;

        const auto image = juce::ImageFileFormat::loadFrom (png);
        EXPECT_EQ (image.getWidth(), c.width) << c.arguments;
        EXPECT_EQ (image.getHeight(), c.height) << c.arguments;
        // Hidden files are skipped here and counted by the next check, which matches names
        // starting with a dot; together they show the picture is the only entry left.
        EXPECT_EQ (png.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles), 1)
            << "only the picture, no temporary file left beside it";
        EXPECT_EQ (png.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles, ".*"), 0);
    }
}

// Half a second of mono sine at 44100 Hz, 22050 samples, advancing 0.05 radians per sample.
TEST_F (RenderTool, RendersAMonoFileInMonoAndAtAnotherRate)
{
    juce::AudioBuffer<float> input (1, 44100 / 2);

    for (int i = 0; i < input.getNumSamples(); ++i)
        input.setSample (0, i, 0.5f * (float) std::sin (i * 0.05));

    writeWav (file ("mono.wav"), input, 44100.0);

    // A preset document is taken as well as a saved host state.
    file ("preset.xml").replaceWithText (R"(<?xml version="1.0" encoding="UTF-8"?>)"
                                         "\n<solvanePhaser>\n  <PARAM id=\"depth\" value=\"12.0\"/>\n</solvanePhaser>\n");

    // A block size of 77 splits 22050 samples into 286 full blocks and a last one of 28.
    auto result = runRender ("--input " + quoted (file ("mono.wav")) + " --output " + quoted (file ("out.wav"))
                             + " --state " + quoted (file ("preset.xml")) + " --block 77");
    ASSERT_EQ (result.exitCode, 0) << result.output;

    auto out = readWav (file ("out.wav"));
    // Mono in gives mono out at the input's rate and length.
    EXPECT_EQ (out.channels, 1);
    EXPECT_EQ (out.sampleRate, 44100.0);
    EXPECT_EQ (out.audio.getNumSamples(), input.getNumSamples());
    EXPECT_TRUE (allFinite (out.audio));

    // --rate 22050 renders at half the input rate and so about half the samples; the check allows
    // one sample of rounding.
    result = runRender ("--input " + quoted (file ("mono.wav")) + " --output " + quoted (file ("out.wav")) + " --rate 22050");
    ASSERT_EQ (result.exitCode, 0) << result.output;

    out = readWav (file ("out.wav"));
    EXPECT_EQ (out.sampleRate, 22050.0);
    EXPECT_NEAR (out.audio.getNumSamples(), input.getNumSamples() / 2, 1);
}
