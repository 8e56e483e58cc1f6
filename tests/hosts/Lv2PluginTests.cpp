// The LV2 as lilv hosts read and run it: a phaser without MIDI input, one
// control port per parameter in the panel's order and units, converted
// exactly to the parameters; the nine presets set what the options menu sets;
// the state is the document every format stores, and a state saved by the
// framework-wrapped LV2 of 1.1.3 restores unchanged.

#include "Lv2LilvHost.h"

#include "FactoryPresets.h"
#include "HostState.h"
#include "SolvanePhaserAudioProcessor.h"

#include <gtest/gtest.h>

#include <lv2/midi/midi.h>
#include <lv2/port-props/port-props.h>
#include <lv2/presets/presets.h>
#include <lv2/units/units.h>

#include <cmath>
#include <map>
#include <memory>

namespace host_test
{
namespace
{
    // Maps each PARAM child's `id` to its `value`; for a repeated id the last one wins.
    std::map<juce::String, double> parametersIn (const juce::XmlElement& document)
    {
        std::map<juce::String, double> values;

        for (auto* param : document.getChildWithTagNameIterator ("PARAM"))
            values[param->getStringAttribute ("id")] = param->getDoubleAttribute ("value");

        return values;
    }

    // The parameters' own values, as the state document holds them.
    std::map<juce::String, double> parametersOf (juce::AudioProcessor& processor)
    {
        std::map<juce::String, double> values;

        for (auto* p : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                values[ranged->getParameterID()] = (double) ranged->convertFrom0to1 (ranged->getValue());

        return values;
    }

    std::string stringOf (const LilvNode* node)
    {
        // A null node reads as an empty string.
        return node != nullptr ? lilv_node_as_string (node) : "";
    }

    std::vector<std::pair<std::string, float>> scalePointsOf (const LilvPlugin* plugin, const LilvPort* port)
    {
        std::vector<std::pair<std::string, float>> points;
        auto* all = lilv_port_get_scale_points (plugin, port);

        LILV_FOREACH (scale_points, i, all)
        {
            const auto* point = lilv_scale_points_get (all, i);
            points.emplace_back (lilv_node_as_string (lilv_scale_point_get_label (point)),
                                 lilv_node_as_float (lilv_scale_point_get_value (point)));
        }

        lilv_scale_points_free (all);
        // Sorted by value, so comparisons do not depend on the order in the Turtle file.
        std::sort (points.begin(), points.end(), [] (const auto& a, const auto& b) { return a.second < b.second; });
        return points;
    }

    struct ExpectedPort
    {
        const char* symbol;
        const char* name;
        float minimum, maximum, defaultValue;
        const char* unit;              // units: name, or empty
        std::vector<const char*> properties;
    };

    // What the panel shows, in its order: feedback, offset and mix in percent
    // from 0, the manual phase from -1 to 1.
    const std::vector<ExpectedPort> expectedPorts {
        { "min_freq", "Minimum frequency", 50.0f, 4000.0f, 303.0f, LV2_UNITS__hz, { LV2_PORT_PROPS__logarithmic } },
        { "max_freq", "Maximum frequency", 4000.0f, 18000.0f, 10000.0f, LV2_UNITS__hz, { LV2_PORT_PROPS__logarithmic } },
        { "poles", "Number of poles", 4.0f, 64.0f, 14.0f, "", { LV2_CORE__integer, LV2_CORE__enumeration } },
        { "feedback", "Feedback amount", 0.0f, 100.0f, 23.0f, LV2_UNITS__pc, {} },
        { "stereo_width", "Stereo Phase Offset", 0.0f, 100.0f, 50.0f, LV2_UNITS__pc, {} },
        { "lfo_sync", "LFO Sync", 0.0f, 1.0f, 0.0f, "", { LV2_CORE__toggled } },
        { "lfo_speed", "LFO Speed", 0.0f, 31.75f, 1.0f, LV2_UNITS__hz, {} },
        { "lfo_amount", "LFO Amount", -100.0f, 100.0f, 50.0f, LV2_UNITS__pc, {} },
        { "lfo_shape", "LFO Shape", 0.0f, 4.0f, 1.0f, "", { LV2_CORE__integer, LV2_CORE__enumeration } },
        { "depth", "Phaser Depth", 0.0f, 100.0f, 50.0f, LV2_UNITS__pc, {} },
        { "manual", "Manual Mode", 0.0f, 1.0f, 0.0f, "", { LV2_CORE__toggled } },
        { "phase", "Manual Phase", -1.0f, 1.0f, 0.0f, "", {} },
        { "mix_amount", "Mix Amount", 0.0f, 100.0f, 100.0f, LV2_UNITS__pc, {} },
        { "gain", "Output Gain", -30.0f, 6.0f, 0.0f, LV2_UNITS__db, {} },
    };

    juce::File oldStateFolder()
    {
        return juce::File (SOLVANE_SOURCE_DIR).getChildFile ("tests/hosts/fixtures/lv2-state-1.1.3");
    }

    // The document inside the old build's state file.
    std::unique_ptr<juce::XmlElement> oldStateDocument()
    {
        // Takes the text between the first pair of quotes after ":StateString>" in the fixture
        // file.
        const auto text = oldStateFolder().getChildFile ("state.ttl").loadFileAsString()
                              .fromFirstOccurrenceOf (":StateString>", false, false)
                              .fromFirstOccurrenceOf ("\"", false, false)
                              .upToFirstOccurrenceOf ("\"", false, false);
        juce::MemoryBlock blob;
        // Null if that text is not valid base64.
        return blob.fromBase64Encoding (text) ? HostState::unwrap (blob.getData(), (int) blob.getSize()) : nullptr;
    }
}

TEST (Lv2Plugin, IsAPhaserByItsMaintainerWithoutMidiInput)
{
    Lv2LilvHost host;
    ASSERT_NE (host.plugin(), nullptr) << "lilv found no plug-in in " << Lv2LilvHost::bundleUri();
    const auto* plugin = host.plugin();

    // Compares the class URI with the core `PhaserPlugin` class.
    EXPECT_EQ (stringOf (lilv_plugin_class_get_uri (lilv_plugin_get_class (plugin))), LV2_CORE__PhaserPlugin);

    auto* name = lilv_plugin_get_name (plugin);
    EXPECT_EQ (stringOf (name), "solvanePhaser");
    lilv_node_free (name);
    auto* author = lilv_plugin_get_author_name (plugin);
    EXPECT_EQ (stringOf (author), "Orbelline Machines");
    lilv_node_free (author);

    // The version is read as `lv2:minorVersion` and `lv2:microVersion` on the plug-in's subject.
    auto* minor = lilv_world_get (host.world(), lilv_plugin_get_uri (plugin), host.uri (LV2_CORE__minorVersion), nullptr);
    auto* micro = lilv_world_get (host.world(), lilv_plugin_get_uri (plugin), host.uri (LV2_CORE__microVersion), nullptr);
    EXPECT_EQ (lilv_node_as_int (minor), 1);
    EXPECT_EQ (lilv_node_as_int (micro), 3);
    lilv_node_free (minor);
    lilv_node_free (micro);

    // No port takes MIDI: hosts treat the plug-in as a plain audio effect.
    auto* midiEvent = host.uri (LV2_MIDI__MidiEvent);
    auto* supports = host.uri ("http://lv2plug.in/ns/ext/atom#supports");

    // No port may list MIDI events among the types it supports.
    for (uint32_t i = 0; i < lilv_plugin_get_num_ports (plugin); ++i)
    {
        auto* supported = lilv_port_get_value (plugin, lilv_plugin_get_port_by_index (plugin, i), supports);
        EXPECT_FALSE (lilv_nodes_contains (supported, midiEvent)) << "port " << i;
        lilv_nodes_free (supported);
    }

    // The class list is variadic and ends with a null pointer; two audio inputs and two audio
    // outputs are required.
    EXPECT_EQ (lilv_plugin_get_num_ports_of_class (plugin, host.uri (LV2_CORE__AudioPort), host.uri (LV2_CORE__InputPort), nullptr), 2u);
    EXPECT_EQ (lilv_plugin_get_num_ports_of_class (plugin, host.uri (LV2_CORE__AudioPort), host.uri (LV2_CORE__OutputPort), nullptr), 2u);
}

TEST (Lv2Plugin, ControlPortsReadLikeThePanelInItsOrder)
{
    Lv2LilvHost host;
    ASSERT_NE (host.plugin(), nullptr);
    const auto* plugin = host.plugin();
    auto* unitNode = host.uri (LV2_UNITS__unit);
    auto* controlClass = host.uri (LV2_CORE__ControlPort);
    auto* inputClass = host.uri (LV2_CORE__InputPort);

    // Exactly 14 control ports.
    ASSERT_EQ (lilv_plugin_get_num_ports_of_class (plugin, controlClass, nullptr), expectedPorts.size());
    auto processor = std::make_unique<SolvanePhaserAudioProcessor>();

    // The loop assumes ports 0 to 13 are the control ports in panel order and that processor
    // parameter i belongs to port i.
    for (uint32_t i = 0; i < expectedPorts.size(); ++i)
    {
        const auto& expected = expectedPorts[i];
        SCOPED_TRACE (expected.symbol);
        const auto* port = lilv_plugin_get_port_by_index (plugin, i);
        ASSERT_NE (port, nullptr);

        EXPECT_TRUE (lilv_port_is_a (plugin, port, controlClass));
        EXPECT_TRUE (lilv_port_is_a (plugin, port, inputClass));
        EXPECT_EQ (stringOf (lilv_port_get_symbol (plugin, port)), expected.symbol);
        auto* name = lilv_port_get_name (plugin, port);
        EXPECT_EQ (stringOf (name), expected.name);
        lilv_node_free (name);

        LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
        lilv_port_get_range (plugin, port, &def, &min, &max);
        // Bounds and default are compared as exact floats.
        EXPECT_EQ (lilv_node_as_float (min), expected.minimum);
        EXPECT_EQ (lilv_node_as_float (max), expected.maximum);
        EXPECT_EQ (lilv_node_as_float (def), expected.defaultValue);
        lilv_node_free (def);
        lilv_node_free (min);
        lilv_node_free (max);

        auto* units = lilv_port_get_value (plugin, port, unitNode);
        // The first unit the port names, or an empty string when it names none.
        EXPECT_EQ (units != nullptr && lilv_nodes_size (units) > 0 ? stringOf (lilv_nodes_get_first (units)) : "", expected.unit);
        lilv_nodes_free (units);

        auto* properties = lilv_port_get_properties (plugin, port);
        // The property count must match exactly, so an extra property fails the test.
        EXPECT_EQ (lilv_nodes_size (properties), expected.properties.size());

        for (const auto* property : expected.properties)
            EXPECT_TRUE (lilv_nodes_contains (properties, host.uri (property))) << property;

        lilv_nodes_free (properties);

        // Named choices carry the panel's names at their port values.
        const auto points = scalePointsOf (plugin, port);
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processor->getParameters()[(int) i]);
        ASSERT_NE (parameter, nullptr);

        if (expected.symbol == std::string ("lfo_shape"))
            EXPECT_EQ (points, (std::vector<std::pair<std::string, float>> { { "Sine", 0.0f }, { "Triangle", 1.0f }, { "Square", 2.0f }, { "Ramp", 3.0f }, { "Random", 4.0f } }));
        else if (expected.symbol == std::string ("lfo_sync") || expected.symbol == std::string ("manual"))
            EXPECT_EQ (points, (std::vector<std::pair<std::string, float>> { { "Off", 0.0f }, { "On", 1.0f } }));
        else if (expected.symbol == std::string ("poles"))
        {
            // One point per pole count from 4 to 64 inclusive, which is 61 points; index 10 is 4 +
            // 10 = 14.
            ASSERT_EQ (points.size(), 61u);
            EXPECT_EQ (points.front(), (std::pair<std::string, float> { "4 poles", 4.0f }));
            EXPECT_EQ (points[10], (std::pair<std::string, float> { "14 poles", 14.0f }));
            EXPECT_EQ (points.back(), (std::pair<std::string, float> { "64 poles", 64.0f }));
        }
        else
            EXPECT_TRUE (points.empty());
    }
}

// Each port value reaches its parameter in the parameter's own units, and the
// value the plug-in saves is the one the panel shows plus its offset.
TEST (Lv2Plugin, PortValuesBecomeTheParametersOwnValues)
{
    Lv2LilvHost host;
    // With a largest block of 512, the options feature is passed.
    ASSERT_TRUE (host.instantiate (512));

    struct Case { const char* symbol; float port; double parameter; };
    // Each case is a port value and the parameter value expected from it, the port value plus the
    // panel offset. For example, feedback 69 gives 70 and phase -0.6 gives 1.4; float casts keep
    // the expected value at float precision.
    const Case cases[] = {
        { "feedback", 69.0f, 70.0 },
        { "stereo_width", 0.0f, 1.0 },
        { "mix_amount", 33.3f, (double) 34.3f },
        { "phase", -0.6f, (double) 1.4f },
        { "phase", 1.0f, 3.0 },
        { "min_freq", 612.3f, (double) 612.3f },
        { "poles", 33.0f, 33.0 },
        { "lfo_shape", 3.0f, 3.0 },
        { "lfo_sync", 1.0f, 1.0 },
        { "gain", -4.5f, -4.5 },
        { "lfo_amount", -100.0f, -100.0 },
        // Out of range: clamped, as the parameter clamps.
        { "feedback", 250.0f, 101.0 },
        { "phase", -3.0f, 1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.symbol) + " = " + std::to_string (c.port));
        host.control (c.symbol) = c.port;
        // One block is run so the plug-in reads the new port value before its state is saved.
        host.run (64);
        const auto document = host.savedDocument();
        ASSERT_NE (document, nullptr);
        // The tolerance is relative to the expected value.
        EXPECT_NEAR (parametersIn (*document)[c.symbol], c.parameter, std::abs (c.parameter) * 2.0e-7);
    }
}

TEST (Lv2Plugin, PresetsSetWhatTheOptionsMenuSets)
{
    // The default document comes first, followed by every factory preset, flattened by category.
    std::vector<std::pair<juce::String, juce::String>> expected { { "Default", FactoryPresets::defaultDocument } };
    std::vector<juce::String> categories;
    std::vector<std::vector<juce::String>> names, documents;
    FactoryPresets::fillTables (categories, names, documents);

    for (size_t g = 0; g < names.size(); ++g)
        for (size_t p = 0; p < names[g].size(); ++p)
            expected.emplace_back (names[g][p], documents[g][p]);

    ASSERT_EQ (expected.size(), 9u);

    Lv2LilvHost host;
    // Instantiated without options.
    ASSERT_TRUE (host.instantiate());
    auto* presets = lilv_plugin_get_related (host.plugin(), host.uri (LV2_PRESETS__Preset));
    ASSERT_EQ (lilv_nodes_size (presets), expected.size());
    std::map<std::string, const LilvNode*> byLabel;

    LILV_FOREACH (nodes, i, presets)
    {
        const auto* preset = lilv_nodes_get (presets, i);
        // Each preset's resource is loaded so its label and its state can be read from the world.
        lilv_world_load_resource (host.world(), preset);
        auto* label = lilv_world_get (host.world(), preset, host.uri (LILV_NS_RDFS "label"), nullptr);
        // If two presets shared a label, the later one would replace the earlier here.
        byLabel[stringOf (label)] = preset;
        lilv_node_free (label);
    }

    // Away from every preset first, with the small editor.
    for (const auto& port : expectedPorts)
        host.control (port.symbol) = port.minimum + 0.37f * (port.maximum - port.minimum);

    host.run (64);

    for (const auto& [name, document] : expected)
    {
        SCOPED_TRACE (name);
        ASSERT_EQ (byLabel.count (name.toStdString()), 1u) << "no preset labelled " << name;
        auto* state = lilv_state_new_from_world (host.world(), host.map(), byLabel[name.toStdString()]);
        ASSERT_NE (state, nullptr);
        // A preset may carry only port values, with no other state properties.
        EXPECT_EQ (lilv_state_get_num_properties (state), 0u) << "the preset carries more than port values";
        host.restore (state);
        lilv_state_free (state);
        host.run (64);

        // A fresh processor loads the same document the options menu would load; its parameters
        // are the reference.
        auto throughMenu = std::make_unique<SolvanePhaserAudioProcessor>();
        throughMenu->loadPresetXml (document);
        const auto saved = host.savedDocument();
        ASSERT_NE (saved, nullptr);
        const auto values = parametersIn (*saved);

        for (const auto& [id, value] : parametersOf (*throughMenu))
            EXPECT_EQ ((float) values.at (id), (float) value) << id;
    }

    lilv_nodes_free (presets);
}

// A project saved with the framework-wrapped LV2 of 1.1.3 (by Ardour 7.3, see
// the fixture's script) restores the same parameters and editor size, and the
// ports' values, which that build never had, do not undo it; a port the host
// moves afterwards still reaches its parameter.
TEST (Lv2Plugin, StateSavedByTheFrameworkBuildRestoresUnchanged)
{
    const auto old = oldStateDocument();
    ASSERT_NE (old, nullptr) << "cannot read the fixture in " << oldStateFolder().getFullPathName();
    const auto oldValues = parametersIn (*old);
    // The fixture must hold all 14 parameters, with feedback at 70.
    ASSERT_EQ (oldValues.size(), 14u);
    ASSERT_NEAR (oldValues.at ("feedback"), 70.0, 1.0e-6);

    Lv2LilvHost host;
    ASSERT_TRUE (host.instantiate (256));
    // One block is run before restoring, as a host would already be running.
    host.run (256);

    auto* state = lilv_state_new_from_file (host.world(), host.map(), nullptr,
                                            oldStateFolder().getChildFile ("state.ttl").getFullPathName().toRawUTF8());
    ASSERT_NE (state, nullptr);
    host.restore (state);
    lilv_state_free (state);

    // Blocks after the restore, in which the old port values would get a chance to override the
    // restored state.
    for (int block = 0; block < 3; ++block)
        host.run (256);

    auto restored = host.savedDocument();
    ASSERT_NE (restored, nullptr);
    EXPECT_EQ (parametersIn (*restored), oldValues);
    EXPECT_EQ (restored->getDoubleAttribute ("gui_size"), old->getDoubleAttribute ("gui_size"));

    // Saved again, the same document: the state round trip keeps it whole.
    EXPECT_EQ (restored->toString(), old->toString());

    host.control ("depth") = 80.0f;
    host.run (256);
    const auto moved = host.savedDocument();
    ASSERT_NE (moved, nullptr);
    auto expected = oldValues;
    expected["depth"] = 80.0;
    // Only depth changes; every other parameter keeps its restored value.
    EXPECT_EQ (parametersIn (*moved), expected);
}

// A host that gives a largest block gets longer runs split into blocks of
// that length: the same sound as when the host runs those blocks itself.
TEST (Lv2Plugin, SplitsRunsLongerThanTheHostsLargestBlock)
{
    Lv2LilvHost split, byHost;
    // `split` declares a largest block of 64, while `byHost` declares 4096 and is given 64-frame
    // blocks.
    ASSERT_TRUE (split.instantiate (64));
    ASSERT_TRUE (byHost.instantiate (4096));

    for (auto* host : { &split, &byHost })
    {
        host->control ("manual") = 1.0f;
        host->control ("phase") = 0.4f;
    }

    // One 1000-frame call to an instance that declared 64 frames as its largest block.
    split.run (1000);

    // Fifteen blocks of 64 frames, then one of 40 (1000 − 960).
    for (uint32_t done = 0; done < 1000; done += 64)
        byHost.run (std::min (64u, 1000 - done));

    ASSERT_EQ (split.recorded().size(), 1000u);
    ASSERT_EQ (byHost.recorded().size(), 1000u);
    double largest = 0.0;

    for (size_t i = 0; i < 1000; ++i)
    {
        ASSERT_TRUE (std::isfinite (split.recorded()[i]));
        // Both hosts start the sine at phase 0, so equal processing must give bit-identical
        // output.
        EXPECT_EQ (split.recorded()[i], byHost.recorded()[i]) << "sample " << i;
        largest = std::max (largest, (double) std::abs (split.recorded()[i]));
    }

    // The output must not be silent, so the equality above is not met trivially.
    EXPECT_GT (largest, 0.01);
}
// The host's transport reaches the tempo-synchronised oscillator: the same
// division sweeps at another speed under another tempo, and the same tempo
// gives the same sound.
TEST (Lv2Plugin, SynchronisedSweepFollowsTheHostsTempo)
{
    Lv2LilvHost slow, slowAgain, fast;

    for (auto* host : { &slow, &slowAgain, &fast })
    {
        ASSERT_TRUE (host->instantiate (256));
        host->control ("lfo_sync") = 1.0f;
        host->control ("lfo_speed") = 1.0f;     // a quarter bar
        host->control ("lfo_amount") = 100.0f;
        // Tempos of 60 and 180 BPM; the transport starts at frame 0 in every host.
        host->sendTransport (host == &fast ? 180.0 : 60.0);

        // 40 blocks of 256 frames, 10240 frames in all.
        for (int block = 0; block < 40; ++block)
            host->run (256);
    }

    // The same tempo must give the same output, bit for bit.
    EXPECT_EQ (slow.recorded(), slowAgain.recorded());

    double largest = 0.0;

    for (size_t i = 0; i < slow.recorded().size(); ++i)
        largest = std::max (largest, (double) std::abs (slow.recorded()[i] - fast.recorded()[i]));

    // Some sample must differ by more than 0.05 between the two tempos.
    EXPECT_GT (largest, 0.05) << "the tempo made no difference";
}
}
