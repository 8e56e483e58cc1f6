// The parameters as a host sees them through the built plug-in.

#include "ClapParamId.h"
#include "ClapTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace clap_test;
using solvane::clap::paramIdFor;

namespace
{
// Checks the parameter extension as a host uses it: info, values, text conversion and input
// events. expectedParams lists every parameter in the order the host enumerates them, and the info
// test compares it field by field, including the exact flag word and each default's text.
// expectTextsRoundTrip converts the range ends, the default and 40 random points of each range to
// text and back, once with the LFO free and once synced. The remaining tests feed unknown ids,
// short buffers, NaNs, foreign namespaces and truncated events, and expect refusal or no change.
struct ExpectedParam
{
    const char* id;
    const char* name;
    double min, max, defaultValue;
    // True for integer-valued switches, choices and the pole count. It decides whether the stepped
    // flag is expected, and together with the id whether the modulatable flag is expected.
    bool stepped;
    // The exact string value_to_text must give for the default; it can differ from the raw number,
    // e.g. feedback 24 on a 1–101 scale reads 23.0%, and mix 101 reads 100W/0D.
    const char* defaultText;
};

// Host order, in the parameters' own units.
const ExpectedParam expectedParams[] = {
    { "min_freq",     "Minimum frequency",   50.0,   4000.0,  303.0,   false, "303 Hz" },
    { "max_freq",     "Maximum frequency",   4000.0, 18000.0, 10000.0, false, "10000 Hz" },
    { "poles",        "Number of poles",     4.0,    64.0,    14.0,    true,  "14 poles" },
    { "feedback",     "Feedback amount",     1.0,    101.0,   24.0,    false, "23.0%" },
    { "stereo_width", "Stereo Phase Offset", 1.0,    101.0,   51.0,    false, "50.0%" },
    { "lfo_sync",     "LFO Sync",            0.0,    1.0,     0.0,     true,  "Off" },
    { "lfo_speed",    "LFO Speed",           0.0,    31.75,   1.0,     false, "1.00 Hz" },
    { "lfo_amount",   "LFO Amount",          -100.0, 100.0,   50.0,    false, "+50%" },
    { "lfo_shape",    "LFO Shape",           0.0,    4.0,     1.0,     true,  "Triangle" },
    { "depth",        "Phaser Depth",        0.0,    100.0,   50.0,    false, "50%" },
    { "manual",       "Manual Mode",         0.0,    1.0,     0.0,     true,  "Off" },
    { "phase",        "Manual Phase",        1.0,    3.0,     2.0,     false, "0.00" },
    { "mix_amount",   "Mix Amount",          1.0,    101.0,   101.0,   false, "100W/0D" },
    { "gain",         "Output Gain",         -30.0,  6.0,     0.0,     false, "0.0 dB" },
};

// Looks up the params extension through the host wrapper; EXPECT_NE records a missing extension as
// a test failure.
const clap_plugin_params& paramsOf (const solvane::host::ClapPluginHost& plugin)
{
    const auto* params = plugin.extension<clap_plugin_params> (CLAP_EXT_PARAMS);
    EXPECT_NE (params, nullptr);
    return *params;
}

// Checks that text -> value -> text gives the same text back, for a value of
// each parameter spread over its range.
void expectTextsRoundTrip (const solvane::host::ClapPluginHost& plugin, std::mt19937& rng)
{
    std::uniform_real_distribution<double> unit (0.0, 1.0);

    for (const auto& p : plugin.params())
    {
        // The range ends and the default are always tried. The 40 uniform draws that follow come
        // from the caller's generator, so a second call in the same test draws different values.
        std::vector<double> values { p.minValue, p.maxValue, p.defaultValue };

        for (int i = 0; i < 40; ++i)
            values.push_back (p.minValue + unit (rng) * (p.maxValue - p.minValue));

        for (const auto v : values)
        {
            const auto text = plugin.valueToText (p.id, v);
            // ASSERT inside a void helper returns only from this function; the test continues and
            // reports the failure.
            ASSERT_TRUE (text) << p.name << " " << v;

            const auto back = plugin.textToValue (p.id, *text);
            ASSERT_TRUE (back) << p.name << " \"" << *text << '"';
            // Parsed text must land inside the range, including texts made from the range ends.
            EXPECT_GE (*back, p.minValue);
            EXPECT_LE (*back, p.maxValue);
            // Text is compared rather than numbers, because formatting can map several values to
            // one text; parsing only has to return a value that shows the same text.
            EXPECT_EQ (plugin.valueToText (p.id, *back), text) << p.name << " " << v;
        }
    }
}
}

TEST (ClapParams, InfoMatchesTheParameterTable)
{
    auto plugin = newInstance();
    const auto params = plugin->params();
    ASSERT_EQ (params.size(), std::size (expectedParams));

    for (size_t i = 0; i < params.size(); ++i)
    {
        const auto& p = params[i];
        const auto& e = expectedParams[i];
        SCOPED_TRACE (e.id);

        EXPECT_EQ (p.id, paramIdFor (e.id));
        EXPECT_EQ (p.name, e.name);
        EXPECT_EQ (p.minValue, e.min);
        EXPECT_EQ (p.maxValue, e.max);
        EXPECT_EQ (p.defaultValue, e.defaultValue);
        EXPECT_FALSE (std::signbit (p.defaultValue)) << "a default of -0 shows as \"-0\" in hosts";
        // Continuous parameters and the pole count take host modulation; switches and choices do not.
        const bool modulatable = ! e.stepped || std::string (e.id) == "poles";
        // The whole flag word must match: automatable always, stepped from the table, and
        // modulatable unless the parameter is stepped and is not poles.
        EXPECT_EQ (p.flags, CLAP_PARAM_IS_AUTOMATABLE | (e.stepped ? CLAP_PARAM_IS_STEPPED : 0u)
                                | (modulatable ? CLAP_PARAM_IS_MODULATABLE : 0u));

        // A new instance holds its defaults, and says so in the default's text.
        EXPECT_EQ (plugin->paramValue (p.id), e.defaultValue);
        EXPECT_EQ (plugin->valueToText (p.id, p.defaultValue), e.defaultText);
    }

    clap_param_info info {};
    // The index one past the last is refused, so a host enumerating beyond count gets false.
    EXPECT_FALSE (paramsOf (*plugin).get_info (&plugin->plugin(), (uint32_t) params.size(), &info));
}

TEST (ClapParams, TextsRoundTripForEveryParameter)
{
    auto plugin = newInstance();
    // A fixed seed gives the same random values on every run.
    std::mt19937 rng (42);
    expectTextsRoundTrip (*plugin, rng);

    // Synced, the speed reads as tempo divisions, which must round-trip too.
    plugin->inputEvents().addParamValue (paramIdFor ("lfo_sync"), 1.0);
    // flushParams makes the queued lfo_sync event take effect before any text conversion is asked
    // for.
    plugin->flushParams();
    // If the text were still 1.00 Hz, sync would not have changed the display, and the second
    // round trip would only repeat the first.
    ASSERT_NE (plugin->valueToText (paramIdFor ("lfo_speed"), 1.0), "1.00 Hz");
    expectTextsRoundTrip (*plugin, rng);
}

TEST (ClapParams, BadRequestsAreRefused)
{
    auto plugin = newInstance();
    const auto& params = paramsOf (*plugin);
    const auto* p = &plugin->plugin();
    const auto depth = paramIdFor ("depth");
    const clap_id unknown = 12345;
    double value = 0.0;
    char text[64];

    EXPECT_FALSE (params.get_value (p, unknown, &value));
    EXPECT_FALSE (params.get_value (p, CLAP_INVALID_ID, &value));
    EXPECT_FALSE (params.value_to_text (p, unknown, 1.0, text, sizeof (text)));
    EXPECT_FALSE (params.text_to_value (p, unknown, "1", &value));
    // A zero-length buffer cannot hold even the terminator, so the call must fail.
    EXPECT_FALSE (params.value_to_text (p, depth, 50.0, text, 0));
    EXPECT_FALSE (params.value_to_text (p, depth, std::nan (""), text, sizeof (text)));
    EXPECT_FALSE (params.text_to_value (p, depth, nullptr, &value));

    // A short buffer gets a shortened, terminated text.
    char shortText[4] = { 'x', 'x', 'x', 'x' };
    // "10000 Hz" needs 8 characters plus a terminator; with 4 bytes the call still succeeds, and a
    // strlen below 4 shows the text was cut and terminated inside the buffer.
    ASSERT_TRUE (params.value_to_text (p, paramIdFor ("max_freq"), 10000.0, shortText, sizeof (shortText)));
    EXPECT_LT (std::strlen (shortText), sizeof (shortText));
}

TEST (ClapParams, ValueEventsApplyAndForeignOrBrokenOnesAreIgnored)
{
    auto plugin = newInstance();
    const auto depth = paramIdFor ("depth");
    const auto gain = paramIdFor ("gain");
    auto& events = plugin->inputEvents();

    events.addParamValue (depth, 80.0);
    events.addParamValue (gain, -12.0, 0, 7);                    // another namespace
    events.addParamValue (12345, 1.0);                           // unknown id
    events.addParamValue (paramIdFor ("poles"), std::nan (""));  // not a value
    events.addParamValue (paramIdFor ("phase"), 1e9);            // beyond the range: clamped

    // A header whose size covers only clap_event_header lacks the param_id and value fields, so
    // the event must be ignored and gain must stay at its default 0.
    clap_event_param_value truncated {};
    truncated.header = { sizeof (clap_event_header), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
    truncated.param_id = gain;
    events.add (truncated.header);

    plugin->flushParams();

    EXPECT_EQ (plugin->paramValue (depth), 80.0);
    // Gain at 0.0 shows that neither the foreign-namespace −12 nor the truncated event applied.
    EXPECT_EQ (plugin->paramValue (gain), 0.0);
    // Poles keeps its default of 14 after the NaN event.
    EXPECT_EQ (plugin->paramValue (paramIdFor ("poles")), 14.0);
    // The 1e9 event was clamped to phase's maximum of 3.
    EXPECT_EQ (plugin->paramValue (paramIdFor ("phase")), 3.0);

    // The same while processing, and nothing is sent back for host changes.
    ASSERT_TRUE (plugin->activate (48000.0, 256));
    ASSERT_TRUE (plugin->startProcessing());
    ChannelBuffers<float> audio (2, 256);

    events.addParamValue (gain, -6.0);
    // As with the gain event before, the trailing arguments put this event outside the core
    // namespace, so depth must stay at 80.
    events.addParamValue (depth, 20.0, 0, 1);
    // The same buffers serve as input and output, so this block is processed in place.
    EXPECT_EQ (plugin->process (audio.get(), audio.get(), 2, 256), CLAP_PROCESS_SLEEP);
    EXPECT_EQ (plugin->paramValue (gain), -6.0);
    EXPECT_EQ (plugin->paramValue (depth), 80.0);
    EXPECT_EQ (plugin->outputEvents().size(), 0u);

    // Runs any queued main-thread callback, then processes again, so an echo of the host change on
    // a later block would show in the output events.
    plugin->runMainThreadCallback();
    EXPECT_EQ (plugin->process (audio.get(), audio.get(), 2, 256), CLAP_PROCESS_SLEEP);
    EXPECT_EQ (plugin->outputEvents().size(), 0u) << "host automation came back as a user change";
}
