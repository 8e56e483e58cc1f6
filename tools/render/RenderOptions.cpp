/*
 * Turns the program's argument list into a RenderOptions value, or into one error message.
 * parseRenderOptions walks the arguments with an ArgumentReader and looks each option up in a
 * table of handlers. Each handler takes its value through the reader and writes the result into a
 * Parsed record. The reader and the caller share the same error string, so the first failing
 * handler leaves its reason there and parsing stops. Once every argument is read, checkCombination
 * applies the rules that span several options, so the order in which options are given does not
 * matter.
 */
#include "RenderOptions.h"

#include <cmath>
#include <cstdlib>

namespace solvane::render
{
namespace
{
    // Accepts only text that strtod consumes completely. "1e3" gives 1000, but "12abc" stops at
    // 'a' and gives nothing. Empty text is refused before strtod runs. strtod itself skips leading
    // whitespace, so " 5" is still accepted.
    std::optional<double> parseNumber (const std::string& text)
    {
        if (text.empty())
            return std::nullopt;

        char* end = nullptr;
        const auto value = std::strtod (text.c_str(), &end);

        // The isfinite check refuses "inf" and "nan". It also refuses overflowing text such as
        // "1e999", which strtod turns into an infinite value.
        if (end != text.c_str() + text.size() || ! std::isfinite (value))
            return std::nullopt;

        return value;
    }
}

const char* renderUsage()
{
    // Each option listed here needs a matching entry in optionHandlers, and the defaults described
    // must agree with the RenderOptions initialisers.
    return "usage: solvane-render [options]\n"
           "  --plugin PATH     the CLAP plug-in (default: solvanePhaser.clap of this build)\n"
           "  --input WAV       audio to process (default: a built-in demo of drums and chords)\n"
           "  --output WAV      where to write the processed audio (32-bit float WAV)\n"
           "  --dry-output WAV  where to write the unprocessed input or demo\n"
           "  --set ID=VALUE    set a parameter by its id, in its own units or as a text it shows\n"
           "                    (\"--set depth=80\", \"--set lfo_shape=Square\"); may be repeated\n"
           "  --state FILE      load a saved host state or a preset XML document first\n"
           "  --save-state FILE write the plug-in's state, once the state and settings above are applied,\n"
           "                    to FILE as a host saves it (for --state)\n"
           "  --preset NAME     load one of the built-in presets first, by its menu name (\"Soft Doubler\")\n"
           "  --spectrogram PNG also draw the output's spectrum over time into a PNG picture,\n"
           "                    with --dry-output also the dry signal and the change from dry to processed\n"
           "  --spectrogram-size WxH   the picture's size in pixels (default 1200x560, 1200x1100 with dry)\n"
           "  --spectrogram-floor DB   the bottom of its colour scale, below 0 dB (default -100)\n"
           "  --rate HZ         sample rate (default: the input's, or 48000 for the demo)\n"
           "  --block FRAMES    frames per processed block (default 512)\n"
           "  --tempo BPM       host tempo (default 120)\n"
           "  --list-params     print the parameters with their ranges and defaults, then exit\n"
           "  --help            print this text\n";
}

namespace
{
    // What the reading has gathered so far: the options, and the last
    // --spectrogram-... option given, which only makes sense with a picture.
    struct Parsed
    {
        // The options gathered so far. Later occurrences of the same option overwrite earlier
        // ones, except --set, which appends.
        RenderOptions options;
        // Holds the name of the last --spectrogram-size or --spectrogram-floor option seen, so
        // checkCombination can name it in its error. An empty value means neither was given.
        std::string spectrogramSetting;
    };

    // Walks the arguments; an option's handler takes its value from here, and
    // every mistake leaves its reason in error and gives nothing back.
    class ArgumentReader
    {
    public:
        // Keeps references only, so both the argument list and the error string must outlive the
        // reader.
        ArgumentReader (const std::vector<std::string>& a, std::string& e) : args (a), error (e) {}

        bool atEnd() const noexcept                 { return index >= args.size(); }
        // Records where the option stands, so that value() and number() can name it in their
        // errors after the index has moved on to its value.
        const std::string& nextOption()             { optionIndex = index++; return option(); }
        const std::string& option() const           { return args[optionIndex]; }

        // Takes the next argument as the value whatever it looks like. "--output --rate" therefore
        // writes to a file named "--rate". The only failure is running out of arguments.
        std::optional<std::string> value()
        {
            if (atEnd())
            {
                fail (option() + " needs a value");
                return std::nullopt;
            }

            return args[index++];
        }

        // The bounds are inclusive. The error message prints them truncated to whole numbers: with
        // bounds 8000 and 768000, the text "44.1k" gives "--rate takes a number from 8000 to
        // 768000, not "44.1k"".
        std::optional<double> number (double min, double max)
        {
            const auto text = value();

            if (! text)
                return std::nullopt;

            const auto n = parseNumber (*text);

            if (! n || *n < min || *n > max)
            {
                fail (option() + " takes a number from " + std::to_string ((long long) min) + " to "
                      + std::to_string ((long long) max) + ", not \"" + *text + "\"");
                return std::nullopt;
            }

            return n;
        }

        // Returns false so that a handler can report and stop in one statement, as in "return
        // in.fail (...)".
        bool fail (std::string message)
        {
            error = std::move (message);
            return false;
        }

    private:
        const std::vector<std::string>& args;
        std::string& error;
        size_t index = 0;
        size_t optionIndex = 0;     // the option being read, whose value may follow it
    };

    using OptionHandler = bool (*) (ArgumentReader&, Parsed&);

    // Sets the boolean member named by the template argument, which lets one function serve every
    // flag in the table. Repeating a flag changes nothing.
    template <bool RenderOptions::*flag>
    bool setFlag (ArgumentReader&, Parsed& parsed)
    {
        parsed.options.*flag = true;
        return true;
    }

    // Refuses an empty value, because an empty path in RenderOptions means that the default is
    // used or that nothing is written.
    template <std::string RenderOptions::*path>
    bool readPath (ArgumentReader& in, Parsed& parsed)
    {
        const auto value = in.value();

        if (! value)
            return false;

        if (value->empty())
            return in.fail (in.option() + " needs a file name");

        parsed.options.*path = *value;
        return true;
    }

    // Splits at the first '=', so "a=b=c" gives the id "a" and the value "b=c". "=5", "depth=" and
    // "depth" are refused. Settings are appended in command-line order, and a repeated id is kept
    // twice.
    bool readSetting (ArgumentReader& in, Parsed& parsed)
    {
        const auto setting = in.value();

        if (! setting)
            return false;

        const auto equals = setting->find ('=');

        if (equals == std::string::npos || equals == 0 || equals + 1 == setting->size())
            return in.fail ("--set takes ID=VALUE, not \"" + *setting + "\"");

        parsed.options.settings.emplace_back (setting->substr (0, equals), setting->substr (equals + 1));
        return true;
    }

    bool readPreset (ArgumentReader& in, Parsed& parsed)
    {
        const auto name = in.value();

        if (! name)
            return false;

        parsed.options.presetName = *name;
        return true;
    }

    bool readSpectrogramSize (ArgumentReader& in, Parsed& parsed)
    {
        const auto size = in.value();

        if (! size)
            return false;

        // Only a lowercase 'x' separates the two numbers: "1200x600" gives 1200 by 600, while
        // "1200X600" has no separator and fails.
        const auto x = size->find ('x');
        const auto width = x == std::string::npos ? std::nullopt : parseNumber (size->substr (0, x));
        const auto height = x == std::string::npos ? std::nullopt : parseNumber (size->substr (x + 1));

        // Both numbers must be whole and between 1 and 100000. "1200.5x600" and "0x600" are
        // refused, as are signs or spaces around the 'x', because parseNumber must consume each
        // part completely.
        if (! width || ! height || *width != std::floor (*width) || *height != std::floor (*height)
            || *width < 1.0 || *height < 1.0 || *width > 1.0e5 || *height > 1.0e5)
            return in.fail ("--spectrogram-size takes WIDTHxHEIGHT in pixels, such as 1200x600, not \"" + *size + "\"");

        // Remembering the option here lets checkCombination demand --spectrogram, even when
        // --spectrogram comes later on the command line.
        parsed.spectrogramSetting = in.option();
        parsed.options.spectrogramWidth = (int) *width;
        parsed.options.spectrogramHeight = (int) *height;
        return true;
    }

    bool readSpectrogramFloor (ArgumentReader& in, Parsed& parsed)
    {
        // The floor must lie at or below -1 dB and no lower than -300 dB. It is stored as a float.
        const auto floor = in.number (-300.0, -1.0);

        if (! floor)
            return false;

        parsed.spectrogramSetting = in.option();
        parsed.options.spectrogramFloorDb = (float) *floor;
        return true;
    }

    bool readRate (ArgumentReader& in, Parsed& parsed)
    {
        // Without this option sampleRate stays empty, and the default is decided elsewhere from
        // the input or the demo.
        const auto rate = in.number (8000.0, 768000.0);

        if (! rate)
            return false;

        parsed.options.sampleRate = *rate;
        return true;
    }

    bool readBlock (ArgumentReader& in, Parsed& parsed)
    {
        const auto block = in.number (1.0, 65536.0);

        if (! block)
            return false;

        // The range check has already passed at this point, so "256.5" reaches this line and is
        // refused as a fractional number of frames.
        if (*block != std::floor (*block))
            return in.fail ("--block takes a whole number of frames");

        parsed.options.blockSize = (int) *block;
        return true;
    }

    bool readTempo (ArgumentReader& in, Parsed& parsed)
    {
        // Tempo is accepted from 20 to 999 BPM inclusive.
        const auto tempo = in.number (20.0, 999.0);

        if (! tempo)
            return false;

        parsed.options.tempo = *tempo;
        return true;
    }

    // Keep in step with renderUsage().
    const std::pair<const char*, OptionHandler> optionHandlers[] = {
        { "--help",               setFlag<&RenderOptions::help> },
        { "-h",                   setFlag<&RenderOptions::help> },
        { "--list-params",        setFlag<&RenderOptions::listParams> },
        { "--plugin",             readPath<&RenderOptions::pluginPath> },
        { "--input",              readPath<&RenderOptions::inputPath> },
        { "--output",             readPath<&RenderOptions::outputPath> },
        { "--dry-output",         readPath<&RenderOptions::dryOutputPath> },
        { "--state",              readPath<&RenderOptions::statePath> },
        { "--save-state",         readPath<&RenderOptions::saveStatePath> },
        { "--spectrogram",        readPath<&RenderOptions::spectrogramPath> },
        { "--set",                readSetting },
        { "--preset",             readPreset },
        { "--spectrogram-size",   readSpectrogramSize },
        { "--spectrogram-floor",  readSpectrogramFloor },
        { "--rate",               readRate },
        { "--block",              readBlock },
        { "--tempo",              readTempo },
    };

    // Compares names exactly and in table order. "--rate=48000" matches nothing and is reported as
    // an unknown option.
    OptionHandler handlerFor (const std::string& option)
    {
        for (const auto& [name, handler] : optionHandlers)
            if (option == name)
                return handler;

        return nullptr;
    }

    // Options that are each fine alone but do not go together, or something missing.
    bool checkCombination (const Parsed& parsed, std::string& error)
    {
        const auto& options = parsed.options;

        if (! options.help && ! options.listParams && options.outputPath.empty())
        {
            error = "--output is needed (or --list-params)";
            return false;
        }

        // A preset name counts as given only when it is non-empty, because readPreset stores
        // whatever text follows it.
        if (! options.presetName.empty() && ! options.statePath.empty())
        {
            error = "--preset and --state each set the whole state; give one of them";
            return false;
        }

        if (! parsed.spectrogramSetting.empty() && options.spectrogramPath.empty())
        {
            error = parsed.spectrogramSetting + " needs --spectrogram PNG";
            return false;
        }

        return true;
    }
}

// Leaves error untouched on success. On failure it returns nothing, and error holds the first
// reason found; later arguments are never read.
std::optional<RenderOptions> parseRenderOptions (const std::vector<std::string>& args, std::string& error)
{
    Parsed parsed;
    ArgumentReader in (args, error);

    while (! in.atEnd())
    {
        const auto& option = in.nextOption();
        const auto handler = handlerFor (option);

        if (handler == nullptr)
        {
            error = "unknown option \"" + option + "\"";
            return std::nullopt;
        }

        // A handler returns false only after it has set error, either through in.fail() or through
        // value() and number().
        if (! handler (in, parsed))
            return std::nullopt;
    }

    if (! checkCombination (parsed, error))
        return std::nullopt;

    return parsed.options;
}
}
