// solvane-render: renders audio offline through a CLAP plug-in, loaded the way
// a DAW loads it (clap_entry, factory, instance), with parameters set by id.

#include "DemoSignal.h"
#include "ParameterSettings.h"
#include "RenderOptions.h"
#include "host/ClapModule.h"
#include "host/ClapPluginHost.h"
#include "FactoryPresets.h"
#include "spectrogram/SpectrogramFile.h"
#include "spectrogram/SpectrogramPicture.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstring>
#include <iostream>

namespace solvane::render
{
namespace
{
    // Sample rate of the built-in demo when there is no input file and no rate was asked for.
    constexpr double demoSampleRate = 48000.0;

    // Renders longer than this show a progress bar.
    constexpr double progressBarSeconds = 20.0;

    // Carries every failure of the tool up to main, which prints the message and exits with 1.
    struct RenderError
    {
        std::string message;
    };

    juce::File fileFromArgument (const std::string& path)
    {
        // Relative paths resolve against the working directory, and absolute paths are used as
        // they are.
        return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str()));
    }

    // The plug-in this build makes: build/solvanePhaser.clap, two folders above
    // build/tools/render/solvane-render. Installed, the tool is PREFIX/bin and
    // the plug-in PREFIX/lib/clap.
    juce::File defaultPluginFile()
    {
        const auto exe = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
        const auto inBuild = exe.getParentDirectory().getParentDirectory().getParentDirectory().getChildFile ("solvanePhaser.clap");
        const auto installed = exe.getParentDirectory().getSiblingFile ("lib/clap/solvanePhaser.clap");
        // The build location is chosen when it exists, and also when neither file exists, so the
        // "no plug-in" error then names the build path.
        return inBuild.existsAsFile() || ! installed.existsAsFile() ? inBuild : installed;
    }

    struct InputAudio
    {
        juce::AudioBuffer<float> audio;
        double sampleRate;
    };

    InputAudio readInput (const RenderOptions& options)
    {
        if (options.inputPath.empty())
        {
            const auto rate = options.sampleRate.value_or (demoSampleRate);
            // The demo is made directly at the requested rate, so it never goes through the
            // resampling below.
            return { makeDemoSignal (rate, options.tempo), rate };
        }

        const auto file = fileFromArgument (options.inputPath);

        if (! file.existsAsFile())
            throw RenderError { "no input file " + options.inputPath };

        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

        if (reader == nullptr)
            throw RenderError { "cannot read " + options.inputPath + " as a WAV file" };

        // Only one or two channels are accepted; other counts stop the run here.
        if (reader->numChannels < 1 || reader->numChannels > 2)
            throw RenderError { options.inputPath + " has " + std::to_string (reader->numChannels) + " channels; mono or stereo please" };

        // This bound keeps the int casts of the length below in range with room to spare; a zero
        // or negative rate would break the resampling ratio.
        if (reader->lengthInSamples > std::numeric_limits<int>::max() / 2 || reader->sampleRate <= 0.0)
            throw RenderError { options.inputPath + " is too long or has no sample rate" };

        InputAudio input { juce::AudioBuffer<float> ((int) reader->numChannels, (int) reader->lengthInSamples), reader->sampleRate };

        // The two trailing true arguments ask the reader for both its left and right channels.
        if (! reader->read (&input.audio, 0, (int) reader->lengthInSamples, 0, true, true))
            throw RenderError { "cannot read the audio of " + options.inputPath };

        if (options.sampleRate && *options.sampleRate != reader->sampleRate)
        {
            // Converts the file to the requested rate before it is rendered.
            const auto ratio = reader->sampleRate / *options.sampleRate;
            const auto frames = (int) std::floor (input.audio.getNumSamples() / ratio);
            juce::AudioBuffer<float> converted (input.audio.getNumChannels(), frames);

            for (int ch = 0; ch < converted.getNumChannels(); ++ch)
            {
                // A new interpolator per channel keeps one channel's filter history out of the
                // next.
                juce::WindowedSincInterpolator interpolator;
                interpolator.process (ratio, input.audio.getReadPointer (ch), converted.getWritePointer (ch), frames,
                                      input.audio.getNumSamples(), 0);
            }

            // From here on, input.sampleRate is the requested rate, which the render and the
            // output files use.
            input = { std::move (converted), *options.sampleRate };
        }

        return input;
    }

    void writeWav (const std::string& path, const juce::AudioBuffer<float>& audio, double sampleRate)
    {
        const auto file = fileFromArgument (path);
        // Makes the target folder first, so an output path inside a folder that does not exist yet
        // still works.
        file.getParentDirectory().createDirectory();
        // The old file is removed because JUCE's FileOutputStream writes after any existing
        // content rather than replacing it.
        file.deleteFile();

        auto stream = std::make_unique<juce::FileOutputStream> (file);

        if (! stream->openedOk())
            throw RenderError { "cannot write " + path };

        juce::WavAudioFormat wav;
        // Asks for 32 bits per sample, with no metadata and quality index 0.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), 32, {}, 0));

        if (writer == nullptr)
            throw RenderError { "cannot write a WAV file to " + path };

        // Once createWriterFor has succeeded, the writer owns the stream, so the unique_ptr gives
        // it up so that the stream is not deleted twice.
        stream.release();

        if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
            throw RenderError { "writing " + path + " failed" };
    }

    // A saved host state is passed on as it is; a preset document (XML text) is
    // first given the framework's binary wrapping that the plug-in's state uses.
    std::vector<uint8_t> stateFromData (juce::MemoryBlock data, const std::string& path)
    {
        // Leading whitespace is ignored when deciding whether the data is an XML document.
        const auto text = data.toString().trimStart();

        if (text.startsWithChar ('<') || text.startsWith (juce::CharPointer_UTF8 ("\xef\xbb\xbf<")))
        {
            const auto xml = juce::parseXML (text);

            if (xml == nullptr)
                throw RenderError { path + " is not a valid XML document" };

            // Only XML data is replaced by its binary wrapping; any other data passes through byte
            // for byte.
            data.reset();
            juce::AudioProcessor::copyXmlToBinary (*xml, data);
        }

        const auto* bytes = static_cast<const uint8_t*> (data.getData());
        return { bytes, bytes + data.getSize() };
    }

    std::vector<uint8_t> readState (const std::string& path)
    {
        const auto file = fileFromArgument (path);
        juce::MemoryBlock data;

        // A missing file and an unreadable file give the same error.
        if (! file.existsAsFile() || ! file.loadFileAsData (data))
            throw RenderError { "cannot read the state file " + path };

        return stateFromData (std::move (data), path);
    }

    // The document of a built-in preset, by the name the options menu shows it
    // under, given to the plug-in as a host would give a saved preset.
    std::vector<uint8_t> builtInPresetState (const std::string& name)
    {
        std::vector<juce::String> groups;
        std::vector<std::vector<juce::String>> names, documents;
        FactoryPresets::fillTables (groups, names, documents);

        juce::String document;
        // Collects every valid name for the error message, with "Default" first.
        juce::String known = "Default";

        // "Default" is not in the factory tables, so its document is taken separately.
        if (name == "Default")
            document = juce::CharPointer_UTF8 (FactoryPresets::defaultDocument);

        for (size_t g = 0; g < names.size(); ++g)
        {
            for (size_t p = 0; p < names[g].size(); ++p)
            {
                known << ", " << names[g][p];

                // The loop does not stop at a match, so if a name appears twice the last one wins.
                if (names[g][p] == juce::String::fromUTF8 (name.c_str()))
                    document = documents[g][p];
            }
        }

        // An empty document here means no name matched.
        if (document.isEmpty())
            throw RenderError { "no built-in preset \"" + name + "\"; they are " + known.toStdString() };

        const auto utf8 = document.toRawUTF8();
        // The preset goes through stateFromData like a state file, so its XML gets the same binary
        // wrapping.
        return stateFromData (juce::MemoryBlock (utf8, std::strlen (utf8)), "the preset " + name);
    }

    SpectrogramRequest spectrogramRequest (const RenderOptions& options)
    {
        SpectrogramRequest request;
        request.width = options.spectrogramWidth;
        // The height defaults to 560, or to 1100 when a dry file is written, because the dry audio
        // is then drawn as well.
        request.height = options.spectrogramHeight > 0 ? options.spectrogramHeight
                                                       : (options.dryOutputPath.empty() ? 560 : 1100);
        request.floorDb = options.spectrogramFloorDb;
        return request;
    }

    // A bad picture size or an unwritable path fails before the render, not after it.
    void checkSpectrogramOptions (const RenderOptions& options, int channels)
    {
        if (options.spectrogramPath.empty())
            return;

        const auto request = spectrogramRequest (options);
        std::string error;

        // Builds the layout with the same panel kinds and size writeSpectrogram will use, so a
        // size that cannot fit them fails before any audio is processed.
        if (! SpectrogramLayout::make (request.width, request.height,
                                       spectrogramPanelKinds (! options.dryOutputPath.empty(), channels), error))
            throw RenderError { error };

        if (const auto problem = checkPngTarget (fileFromArgument (options.spectrogramPath)); ! problem.empty())
            throw RenderError { "cannot write the spectrogram: " + problem };
    }

    void writeSpectrogram (const RenderOptions& options, const juce::String& title, const InputAudio& input,
                           const juce::AudioBuffer<float>& output)
    {
        // Sets the framework up for the drawing and shuts it down again when the function returns.
        juce::ScopedJuceInitialiser_GUI framework;

        auto request = spectrogramRequest (options);
        request.title = title;

        std::string error;
        // The dry input is passed only when a dry output file is written; otherwise only the
        // processed audio is drawn.
        const auto picture = makeSpectrogram (output, options.dryOutputPath.empty() ? nullptr : &input.audio,
                                              input.sampleRate, request, error);

        if (! picture)
            throw RenderError { error };

        if (const auto problem = writePngAtomically (*picture, fileFromArgument (options.spectrogramPath)); ! problem.empty())
            throw RenderError { "cannot write the spectrogram: " + problem };
    }

    juce::String spectrogramTitle (const RenderOptions& options, const std::string& pluginName, const InputAudio& input,
                                   const std::string& settings)
    {
        auto source = options.inputPath.empty() ? juce::String ("the built-in demo")
                                                : fileFromArgument (options.inputPath).getFileName();
        // Example: "song.wav, 48000 Hz, 12.50 s", with the length given to two decimals.
        source << ", " << (int) input.sampleRate << " Hz, "
               << juce::String ((double) input.audio.getNumSamples() / input.sampleRate, 2) << " s";

        if (! options.statePath.empty())
            source << ", state " << fileFromArgument (options.statePath).getFileName();

        if (! options.presetName.empty())
            source << ", preset \"" << juce::String::fromUTF8 (options.presetName.c_str()) << "\"";

        // The second line of the title is the settings line, so the picture records the values it
        // was rendered with.
        return juce::String (pluginName) + ": " + source + "\n" + juce::String (settings);
    }

    clap_event_transport transportAt (int64_t frame, double sampleRate, double tempo)
    {
        const auto seconds = (double) frame / sampleRate;
        const auto beats = seconds * tempo / 60.0;
        // Assumes 4/4 throughout. Example at 48000 Hz and 120 BPM: frame 96000 is 2 s, which is 4
        // beats, so bar index 1 starts at beat 4.
        const auto bar = std::floor (beats / 4.0);

        clap_event_transport t {};
        t.header = { sizeof (t), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_TRANSPORT, 0 };
        // Every block is reported as playing, with tempo, beat and second positions and the time
        // signature all marked as present.
        t.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_HAS_BEATS_TIMELINE | CLAP_TRANSPORT_HAS_SECONDS_TIMELINE
                | CLAP_TRANSPORT_HAS_TIME_SIGNATURE | CLAP_TRANSPORT_IS_PLAYING;
        // Positions are converted to CLAP's fixed-point beat and second units by their factors and
        // rounded to the nearest step.
        t.song_pos_beats = (clap_beattime) std::llround (beats * (double) CLAP_BEATTIME_FACTOR);
        t.song_pos_seconds = (clap_sectime) std::llround (seconds * (double) CLAP_SECTIME_FACTOR);
        t.tempo = tempo;
        t.bar_start = (clap_beattime) std::llround (bar * 4.0 * (double) CLAP_BEATTIME_FACTOR);
        t.bar_number = (int32_t) bar;
        t.tsig_num = 4;
        t.tsig_denom = 4;
        return t;
    }

    class ProgressBar
    {
    public:
        explicit ProgressBar (bool shown) : visible (shown) {}

        void update (double fraction)
        {
            // Redraws only when the whole percent changes, so a render prints at most 101 frames
            // whatever its block count.
            const auto percent = (int) std::floor (fraction * 100.0);

            if (! visible || percent == lastPercent)
                return;

            lastPercent = percent;
            // Example: at 37%, 37 * 40 / 100 = 14 '#' marks, followed by 26 spaces.
            const auto filled = percent * width / 100;
            std::cerr << "\rrendering [" << std::string ((size_t) filled, '#') << std::string ((size_t) (width - filled), ' ')
                      << "] " << percent << "%" << std::flush;

            // Ends the bar's line once it reaches 100%, so later messages start on a fresh line.
            if (percent >= 100)
                std::cerr << '\n';
        }

    private:
        static constexpr int width = 40;
        bool visible;
        int lastPercent = -1;
    };

    juce::AudioBuffer<float> render (host::ClapPluginHost& plugin, const juce::AudioBuffer<float>& input,
                                     double sampleRate, int blockSize, double tempo)
    {
        const auto channels = input.getNumChannels();
        const auto total = input.getNumSamples();

        // Activation takes the block size as the largest frame count any process call will ask
        // for.
        if (! plugin.activate (sampleRate, (uint32_t) blockSize))
            throw RenderError { "the plug-in refused to start at " + std::to_string ((int) sampleRate) + " Hz" };

        if (! plugin.startProcessing())
            throw RenderError { "the plug-in refused to start processing" };

        juce::AudioBuffer<float> output (channels, total);
        juce::AudioBuffer<float> inBlock (channels, blockSize);
        juce::AudioBuffer<float> outBlock (channels, blockSize);
        // The bar is shown only when the input lasts longer than progressBarSeconds of audio.
        ProgressBar progress ((double) total / sampleRate > progressBarSeconds);

        for (int start = 0; start < total; start += blockSize)
        {
            // The last block may be shorter than blockSize; only its frames are copied in and out.
            const auto frames = std::min (blockSize, total - start);

            for (int ch = 0; ch < channels; ++ch)
                inBlock.copyFrom (ch, 0, input, ch, start, frames);

            const auto transport = transportAt (start, sampleRate, tempo);
            // The plug-in gets its transport with every block, and the position always comes from
            // the block's first frame.
            const auto status = plugin.process (inBlock.getArrayOfWritePointers(), outBlock.getArrayOfWritePointers(),
                                                (uint32_t) channels, (uint32_t) frames, &transport);

            // Only CLAP_PROCESS_ERROR stops the render; any other status carries on.
            if (status == CLAP_PROCESS_ERROR)
                throw RenderError { "the plug-in failed to process audio" };

            for (int ch = 0; ch < channels; ++ch)
                output.copyFrom (ch, start, outBlock, ch, 0, frames);

            plugin.runMainThreadCallback();
            progress.update ((double) (start + frames) / total);
        }

        // Processing is stopped before deactivation, which reverses the order of starting.
        plugin.stopProcessing();
        plugin.deactivate();
        return output;
    }

    // The plug-in file loaded as a DAW loads it, and the first plug-in in it.
    // The instance goes before the module that holds its code.
    struct LoadedPlugin
    {
        // Members are destroyed in reverse order of declaration, so putting module first means the
        // plugin is destroyed before the module.
        std::unique_ptr<host::ClapModule> module;
        std::unique_ptr<host::ClapPluginHost> plugin;
        std::string name;
    };

    LoadedPlugin loadPlugin (const RenderOptions& options)
    {
        const auto pluginFile = options.pluginPath.empty() ? defaultPluginFile() : fileFromArgument (options.pluginPath);
        const auto pluginPath = pluginFile.getFullPathName().toStdString();

        if (! pluginFile.existsAsFile())
            throw RenderError { "no plug-in at " + pluginPath };

        LoadedPlugin loaded;
        std::string error;
        loaded.module = host::ClapModule::load (pluginPath, error);

        if (loaded.module == nullptr)
            throw RenderError { error };

        const auto& factory = loaded.module->factory();

        // Only the first plug-in in the file is used, even when the factory offers more.
        if (factory.get_plugin_count (&factory) < 1)
            throw RenderError { pluginPath + " holds no plug-in" };

        const auto* descriptor = factory.get_plugin_descriptor (&factory, 0);

        if (descriptor == nullptr || descriptor->id == nullptr)
            throw RenderError { pluginPath + " describes no plug-in" };

        loaded.plugin = host::ClapPluginHost::create (*loaded.module, descriptor->id, error);

        if (loaded.plugin == nullptr)
            throw RenderError { error };

        loaded.plugin->echoLog = true;
        // Falls back to the plug-in id when the descriptor has no name.
        loaded.name = descriptor->name != nullptr ? std::string (descriptor->name) : std::string (descriptor->id);
        return loaded;
    }

    // The state as a host keeps it in its project: the very bytes the plug-in
    // gives, which --state (here, or in a build for another processor) loads.
    void saveState (const host::ClapPluginHost& plugin, const std::string& path)
    {
        const auto state = plugin.saveState();

        if (! state)
            throw RenderError { "the plug-in did not save its state" };

        // The bytes are written as the plug-in gave them, replacing any existing file.
        if (! fileFromArgument (path).replaceWithData (state->data(), state->size()))
            throw RenderError { "cannot write the state to " + path };

        std::cerr << "wrote the state to " << path << '\n';
    }

    // The whole state from a saved state or a built-in preset, if one was given.
    void loadStartingState (host::ClapPluginHost& plugin, const RenderOptions& options)
    {
        // The state file is loaded before the preset, so when both are given the preset is applied
        // on top of the state.
        if (! options.statePath.empty() && ! plugin.loadState (readState (options.statePath)))
            throw RenderError { "the plug-in refused the state in " + options.statePath };

        if (! options.presetName.empty() && ! plugin.loadState (builtInPresetState (options.presetName)))
            throw RenderError { "the plug-in refused the preset " + options.presetName };
    }

    // The --set options, in order, each echoed with the text the parameter then shows.
    void applySettings (host::ClapPluginHost& plugin, const std::vector<NamedParam>& params, const RenderOptions& options)
    {
        std::string error;

        // Settings are applied in command-line order, so a later --set of the same id overrides an
        // earlier one.
        for (const auto& [id, value] : options.settings)
        {
            const auto shown = applySetting (plugin, params, id, value, error);

            if (! shown)
                throw RenderError { error };

            std::cerr << id << " = " << *shown << '\n';
        }
    }

    // Mono material is rendered in mono if the plug-in offers it, else as stereo.
    void matchChannels (host::ClapPluginHost& plugin, InputAudio& input)
    {
        const auto channels = (uint32_t) input.audio.getNumChannels();

        // Mono input that the plug-in cannot take in mono is copied into both channels of a stereo
        // buffer. Stereo input whose configuration is refused is left as it is for the check
        // below.
        if (! plugin.selectPortsConfig (channels) && channels == 1)
        {
            juce::AudioBuffer<float> stereo (2, input.audio.getNumSamples());
            stereo.copyFrom (0, 0, input.audio, 0, 0, input.audio.getNumSamples());
            stereo.copyFrom (1, 0, input.audio, 0, 0, input.audio.getNumSamples());
            input.audio = std::move (stereo);
        }

        // Fails here unless the plug-in's main output width equals the input's channel count.
        if (plugin.mainOutputChannels() != (uint32_t) input.audio.getNumChannels())
            throw RenderError { "the plug-in cannot process " + std::to_string (input.audio.getNumChannels()) + " channels" };
    }

    void writeAudio (const RenderOptions& options, const InputAudio& input, const juce::AudioBuffer<float>& output)
    {
        writeWav (options.outputPath, output, input.sampleRate);

        if (! options.dryOutputPath.empty())
            writeWav (options.dryOutputPath, input.audio, input.sampleRate);

        std::cerr << "wrote " << options.outputPath << " (" << output.getNumChannels() << " channels, "
                  << (int) input.sampleRate << " Hz, " << juce::String ((double) output.getNumSamples() / input.sampleRate, 2)
                  << " s)\n";
    }

    int run (const RenderOptions& options)
    {
        // loaded stays alive for the whole run because plugin refers into it, and it keeps the
        // instance-before-module teardown order.
        const auto loaded = loadPlugin (options);
        auto& plugin = *loaded.plugin;

        // Listing parameters needs no input audio and ends the run before anything is read or
        // rendered.
        if (options.listParams)
        {
            std::cout << paramTable (plugin);
            return 0;
        }

        auto input = readInput (options);
        // Starting state and preset come before the --set options, so the settings change what the
        // state or preset left.
        loadStartingState (plugin, options);

        const auto params = namedParams (plugin);
        applySettings (plugin, params, options);

        // The state is saved after the settings, so the saved file includes them.
        if (! options.saveStatePath.empty())
            saveState (plugin, options.saveStatePath);

        matchChannels (plugin, input);
        // The channel count is matched and the spectrogram options are checked before the render,
        // so these failures come before any long processing.
        checkSpectrogramOptions (options, input.audio.getNumChannels());

        const auto output = render (plugin, input.audio, input.sampleRate, options.blockSize, options.tempo);
        writeAudio (options, input, output);

        if (! options.spectrogramPath.empty())
        {
            // The settings line is read after the render, showing the values the plug-in holds at
            // its end.
            writeSpectrogram (options, spectrogramTitle (options, loaded.name, input, currentSettingsLine (plugin, params)), input, output);
            std::cerr << "wrote " << options.spectrogramPath << '\n';
        }

        return 0;
    }
}
}

int main (int argc, char** argv)
{
    using namespace solvane::render;

    std::string error;
    // argv[0] is skipped, so only the arguments reach the parser.
    const auto options = parseRenderOptions ({ argv + 1, argv + argc }, error);

    if (! options)
    {
        std::cerr << "solvane-render: " << error << "\n\n" << renderUsage();
        // Exit codes: 2 for a bad command line, 1 for any RenderError, and 0 for success or help.
        return 2;
    }

    if (options->help)
    {
        std::cout << renderUsage();
        return 0;
    }

    try
    {
        return run (*options);
    }
    catch (const RenderError& e)
    {
        std::cerr << "solvane-render: " << e.message << '\n';
        return 1;
    }
}
