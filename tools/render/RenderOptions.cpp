#include "RenderOptions.h"

#include <cmath>
#include <cstdlib>

namespace solvane::render
{
namespace
{
    std::optional<double> parseNumber (const std::string& text)
    {
        if (text.empty())
            return std::nullopt;

        char* end = nullptr;
        const auto value = std::strtod (text.c_str(), &end);

        if (end != text.c_str() + text.size() || ! std::isfinite (value))
            return std::nullopt;

        return value;
    }
}

const char* renderUsage()
{
    return "usage: solvane-render [options]\n"
           "  --plugin PATH     the CLAP plug-in (default: solvanePhaser.clap of this build)\n"
           "  --input WAV       audio to process (default: a built-in demo of drums and chords)\n"
           "  --output WAV      where to write the processed audio (32-bit float WAV)\n"
           "  --dry-output WAV  where to write the unprocessed input or demo\n"
           "  --set ID=VALUE    set a parameter by its id, in its own units or as a text it shows\n"
           "                    (\"--set depth=80\", \"--set lfo_shape=Square\"); may be repeated\n"
           "  --state FILE      load a saved host state or a preset XML document first\n"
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

std::optional<RenderOptions> parseRenderOptions (const std::vector<std::string>& args, std::string& error)
{
    RenderOptions options;
    std::string spectrogramSetting;   // the last --spectrogram-... option given

    for (size_t i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];

        const auto value = [&]() -> std::optional<std::string>
        {
            if (i + 1 >= args.size())
            {
                error = arg + " needs a value";
                return std::nullopt;
            }

            return args[++i];
        };

        const auto number = [&] (double min, double max) -> std::optional<double>
        {
            const auto text = value();

            if (! text)
                return std::nullopt;

            const auto n = parseNumber (*text);

            if (! n || *n < min || *n > max)
            {
                error = arg + " takes a number from " + std::to_string ((long long) min) + " to "
                      + std::to_string ((long long) max) + ", not \"" + *text + "\"";
                return std::nullopt;
            }

            return n;
        };

        if (arg == "--help" || arg == "-h")
        {
            options.help = true;
        }
        else if (arg == "--list-params")
        {
            options.listParams = true;
        }
        else if (arg == "--plugin" || arg == "--input" || arg == "--output" || arg == "--dry-output" || arg == "--state"
                 || arg == "--spectrogram")
        {
            const auto path = value();

            if (! path)
                return std::nullopt;

            if (path->empty())
            {
                error = arg + " needs a file name";
                return std::nullopt;
            }

            auto& target = arg == "--plugin" ? options.pluginPath
                         : arg == "--input"  ? options.inputPath
                         : arg == "--output" ? options.outputPath
                         : arg == "--state"  ? options.statePath
                         : arg == "--spectrogram" ? options.spectrogramPath
                                             : options.dryOutputPath;
            target = *path;
        }
        else if (arg == "--set")
        {
            const auto setting = value();

            if (! setting)
                return std::nullopt;

            const auto equals = setting->find ('=');

            if (equals == std::string::npos || equals == 0 || equals + 1 == setting->size())
            {
                error = "--set takes ID=VALUE, not \"" + *setting + "\"";
                return std::nullopt;
            }

            options.settings.emplace_back (setting->substr (0, equals), setting->substr (equals + 1));
        }
        else if (arg == "--preset")
        {
            const auto name = value();

            if (! name)
                return std::nullopt;

            options.presetName = *name;
        }
        else if (arg == "--spectrogram-size")
        {
            const auto size = value();

            if (! size)
                return std::nullopt;

            const auto x = size->find ('x');
            const auto width = x == std::string::npos ? std::nullopt : parseNumber (size->substr (0, x));
            const auto height = x == std::string::npos ? std::nullopt : parseNumber (size->substr (x + 1));

            if (! width || ! height || *width != std::floor (*width) || *height != std::floor (*height)
                || *width < 1.0 || *height < 1.0 || *width > 1.0e5 || *height > 1.0e5)
            {
                error = "--spectrogram-size takes WIDTHxHEIGHT in pixels, such as 1200x600, not \"" + *size + "\"";
                return std::nullopt;
            }

            spectrogramSetting = arg;
            options.spectrogramWidth = (int) *width;
            options.spectrogramHeight = (int) *height;
        }
        else if (arg == "--spectrogram-floor")
        {
            const auto floor = number (-300.0, -1.0);

            if (! floor)
                return std::nullopt;

            spectrogramSetting = arg;
            options.spectrogramFloorDb = (float) *floor;
        }
        else if (arg == "--rate")
        {
            const auto rate = number (8000.0, 768000.0);

            if (! rate)
                return std::nullopt;

            options.sampleRate = *rate;
        }
        else if (arg == "--block")
        {
            const auto block = number (1.0, 65536.0);

            if (! block)
                return std::nullopt;

            if (*block != std::floor (*block))
            {
                error = "--block takes a whole number of frames";
                return std::nullopt;
            }

            options.blockSize = (int) *block;
        }
        else if (arg == "--tempo")
        {
            const auto tempo = number (20.0, 999.0);

            if (! tempo)
                return std::nullopt;

            options.tempo = *tempo;
        }
        else
        {
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
    }

    if (! options.help && ! options.listParams && options.outputPath.empty())
    {
        error = "--output is needed (or --list-params)";
        return std::nullopt;
    }

    if (! options.presetName.empty() && ! options.statePath.empty())
    {
        error = "--preset and --state each set the whole state; give one of them";
        return std::nullopt;
    }

    if (! spectrogramSetting.empty() && options.spectrogramPath.empty())
    {
        error = spectrogramSetting + " needs --spectrogram PNG";
        return std::nullopt;
    }

    return options;
}
}
