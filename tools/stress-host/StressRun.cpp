/*
 * Drives a set of StressInstance objects from the main thread as a busy host does, while each
 * instance's own audio thread keeps processing. run creates options.instances instances and crawls
 * the presets, then until the time is up turns every instance's GUI loop and does one action,
 * chosen with pick and chance, on one instance: state round trips, value text conversion, typed
 * text, editor changes, reactivation, presets, or adding and removing instances. Every plug-in
 * call goes through report.timed with the run's single ThreadSlot, and every broken check goes to
 * report.fail. The rng seeded from options.seed and the presets of the latest crawl are shared by
 * all the actions.
 */
#include "StressRun.h"

#include "host/X11HostWindow.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace solvane::stress
{
namespace
{
    // The state blob is the framework's wrapping of the document: a magic
    // number, the length of the text with its terminating zero, the text.
    constexpr size_t blobHeader = 8;

    // The document inside a state blob; empty when the blob has none.
    std::string documentOf (const std::vector<uint8_t>& blob)
    {
        // A blob no longer than its 8-byte header holds no text; otherwise the text runs from byte
        // 8 to the first zero byte, or to the end when there is none.
        if (blob.size() <= blobHeader)
            return {};

        std::string text (blob.begin() + (long) blobHeader, blob.end());
        return text.substr (0, text.find ('\0'));
    }

    // Returns blob with the value of its first gui_size attribute replaced by size, or blob as it
    // was when there is no header, no such attribute or no closing quote.
    std::vector<uint8_t> withGuiSize (const std::vector<uint8_t>& blob, const char* size)
    {
        if (blob.size() <= blobHeader)
            return blob;

        auto text = documentOf (blob);
        const std::string attribute = "gui_size=\"";
        const auto start = text.find (attribute);

        if (start == std::string::npos)
            return blob;

        const auto valueStart = start + attribute.size();
        const auto valueEnd = text.find ('"', valueStart);

        if (valueEnd == std::string::npos)
            return blob;

        // Example: replacing "1.0" with "0.25" makes the text one byte longer, and the length
        // written below grows by one with it.
        text.replace (valueStart, valueEnd - valueStart, size);

        // Keeps the first four header bytes and overwrites bytes 4 to 7 with the new length,
        // terminating zero included, in the machine's byte order; bytes after the first zero of
        // the old blob are dropped.
        std::vector<uint8_t> result (blob.begin(), blob.begin() + (long) blobHeader);
        const auto length = (uint32_t) text.size() + 1;
        std::memcpy (result.data() + 4, &length, 4);
        result.insert (result.end(), text.begin(), text.end());
        result.push_back (0);
        return result;
    }

    // What users type into a host's value field, and worse.
    const char* const typedTexts[] = {
        "", " ", "abc", "1e999", "-1e999", "nan", "inf", "-inf", "1/0", "0x10", "+", "-", "1,5", "\xc2\xbd",
        "99999999999999999999999999999999999999", "-0", "+0%", "0.0 dB", "-0.0 dB", "+96 dB", "14 poles",
        "64 poles", "3 poles", "1 bar", "2 bars", "1/16 Triplet", "1/4 dotted", "On", "off", "100W/0D",
        "33W/67D", "-100%", "  303   Hz  ", "20000 Hz", "1.5e3", "\xff\xfe\xfd", "\xe2\x80\x8b" "5",
        "100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
    };
}

StressRun::StressRun (const host::ClapModule& m, const StressOptions& o, StressReport& r)
    : module (m), options (o), report (r), slot (r), rng (o.seed)
{
    // When the factory has no descriptor at index 0, pluginId keeps its default value.
    if (const auto* descriptor = module.factory().get_plugin_descriptor (&module.factory(), 0))
        pluginId = descriptor->id;
}

StressRun::~StressRun()
{
    // Each remaining instance is destroyed and timed as destroyInstance.
    while (! instances.empty())
        removeInstance();
}

void StressRun::addInstance()
{
    std::string error;
    const auto serial = nextSerial++;
    // Each instance's seed comes from the run's seed and its serial: seed 1 and serial 2 give
    // 1000005, so instances get different seeds.
    auto instance = StressInstance::create (module, pluginId, serial, options.seed * 1000003u + (uint64_t) serial,
                                            options.speed, report, slot, error);

    // A failed creation is reported and leaves the set one short; its serial is still used up, so
    // serials can have gaps.
    if (instance == nullptr)
    {
        report.fail ("instance %d could not be created: %s", serial, error.c_str());
        return;
    }

    instances.push_back (std::move (instance));
    report.noteInstancesAlive (instances.size());
}

void StressRun::removeInstance()
{
    const auto index = pick (instances.size());
    // Moved out of the vector before destruction, so destroyInstance times the destruction alone.
    // Called only while instances is not empty.
    auto instance = std::move (instances[index]);
    instances.erase (instances.begin() + (long) index);
    report.timed (slot, Call::destroyInstance, 0.0, [&] { instance.reset(); });
}

void StressRun::turnLoops()
{
    for (size_t i = 0; i < instances.size(); ++i)
    {
        auto& gui = instances[i]->gui();

        // One loop waits a little, so that the main thread is not all busy.
        report.timed (slot, Call::loopTurn, 0.0, [&] { gui.turn (i == 0 ? 1 : 0); });
    }
}

void StressRun::run()
{
    // The fractional seconds are converted to the clock's ticks with duration_cast, which
    // truncates.
    const auto end = std::chrono::steady_clock::now()
                   + std::chrono::duration_cast<std::chrono::steady_clock::duration> (std::chrono::duration<double> (options.seconds));
    // The count removeInstance keeps above in the loop: instances 4 gives 2, 5 gives 3, 1 gives 1.
    const auto fewest = (size_t) std::max (1, (options.instances + 1) / 2);

    while (instances.size() < (size_t) options.instances)
        addInstance();

    // Crawls once before the loop, so applyPreset has presets and writeUserPreset has a folder
    // from the start.
    crawlPresets();

    uint64_t step = 0;

    while (std::chrono::steady_clock::now() < end && ! instances.empty())
    {
        turnLoops();

        auto& instance = *instances[pick (instances.size())];
        // The ranges below are tested in order, so a skipped one falls through: with editors off,
        // what from 0.44 to 0.70 reactivates; with the set full, what from 0.88 on removes an
        // instance when more than fewest remain; at fewest and not full, what from 0.94 on does
        // nothing.
        const auto what = chance();

        if (what < 0.16)
            saveAndCompare (instance);
        else if (what < 0.28)
            convertValues (instance);
        else if (what < 0.36)
            typeText (instance);
        else if (what < 0.44)
            loadOtherSize (instance);
        else if (what < 0.56 && options.editors)
            openOrCloseEditor (instance);
        else if (what < 0.62 && options.editors)
            resizeEditor (instance);
        else if (what < 0.70)
            reactivate (instance);
        else if (what < 0.80)
            applyPreset (instance);
        else if (what < 0.85)
            writeUserPreset (instance);
        else if (what < 0.88)
            crawlPresets();
        else if (what < 0.94 && instances.size() < (size_t) options.instances)
            addInstance();
        else if (what < 1.00 && instances.size() > fewest)
            removeInstance();

        if (options.verbose && ++step % 1000 == 0)
            std::printf ("%llu main-thread steps, %zu instances\n", (unsigned long long) step, instances.size());
    }

    // Instances still alive when time runs out are destroyed here, each destruction timed.
    while (! instances.empty())
        removeInstance();
}

//==============================================================================
void StressRun::saveAndCompare (StressInstance& instance)
{
    // Hosts read the stream in pieces of any size.
    const size_t pieces[] = { SIZE_MAX, 1, 7, 4096 };
    // One piece size for this save; the fresh instance draws another for its load, so save and
    // load may read the stream in different pieces.
    const auto piece = pieces[pick (std::size (pieces))];

    const auto saved = report.timed (slot, Call::saveState, 0.0, [&] { return instance.plugin().saveState (piece); });

    if (! saved.has_value())
    {
        report.fail ("instance %d: saving the state failed", instance.serial());
        return;
    }

    // A fresh instance loads it and must save the very same bytes.
    report.timed (slot, Call::freshInstanceCheck, 0.0, [&]
    {
        // The fresh instance is destroyed when the lambda ends, so its creation, load, save and
        // destruction all count toward freshInstanceCheck.
        std::string error;
        auto fresh = host::ClapPluginHost::create (module, pluginId, error);

        if (fresh == nullptr)
        {
            report.fail ("a fresh instance could not be created: %s", error.c_str());
            return;
        }

        if (! fresh->loadState (*saved, pieces[pick (std::size (pieces))]))
        {
            report.fail ("a fresh instance refused the state instance %d saved", instance.serial());
            return;
        }

        // Saved in one go and compared byte for byte, header included; a mismatch is reported with
        // the two documents rather than the bytes.
        const auto again = fresh->saveState();

        if (! again.has_value() || *again != *saved)
        {
            const auto first = documentOf (*saved);
            const auto second = again.has_value() ? documentOf (*again) : std::string ("(nothing)");
            report.fail ("instance %d: its state saved again by a fresh instance differs:\n  %s\n  %s",
                         instance.serial(), first.c_str(), second.c_str());
        }

        // Counted whenever the fresh instance took the state, even when the two saves differ.
        ++report.statesCompared;
    });

    // And another instance, running, takes it over.
    auto& other = *instances[pick (instances.size())];
    // The other instance may be the one that saved the state.
    const auto loaded = report.timed (slot, Call::loadState, 0.0, [&] { return other.plugin().loadState (*saved); });

    if (! loaded)
        report.fail ("instance %d refused the state instance %d saved", other.serial(), instance.serial());
}

void StressRun::loadOtherSize (StressInstance& instance)
{
    // A state with another editor size, while the editor may be open: the
    // editor changes its size and asks the host for a window to match.
    const char* sizes[] = { "0.5", "0.666", "1.0", "0.25", "4", "nan", "-1", "1e40" };
    // The saved state is the base; only its gui_size value changes below.
    const auto saved = report.timed (slot, Call::saveState, 0.0, [&] { return instance.plugin().saveState(); });

    if (! saved.has_value())
    {
        report.fail ("instance %d: saving the state failed", instance.serial());
        return;
    }

    // The sizes include out-of-range and non-numeric values.
    const auto changed = withGuiSize (*saved, sizes[pick (std::size (sizes))]);
    // Whether the plug-in takes or refuses the changed state is not checked, only how long it
    // took; when withGuiSize found no attribute this reloads the state as saved.
    report.timed (slot, Call::loadState, 0.0, [&] { return instance.plugin().loadState (changed); });
}

void StressRun::convertValues (StressInstance& instance)
{
    // Every text a parameter shows must read back to a value that shows the
    // same text: hosts check a text entry that way.
    const auto params = instance.plugin().params();

    if (params.empty())
    {
        report.fail ("instance %d lists no parameters", instance.serial());
        return;
    }

    const auto& info = params[pick (params.size())];
    // A value drawn over the parameter's range, rounded for a stepped parameter, so 2.6 becomes 3.
    auto value = std::uniform_real_distribution<double> (info.minValue, info.maxValue) (rng);

    if ((info.flags & CLAP_PARAM_IS_STEPPED) != 0)
        value = std::round (value);

    // The speed's text follows the sync switch, which the audio thread's
    // random events may flip in the middle of a round trip: a text that does
    // not read back to itself fails only if it does so twice in a row.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const auto text = report.timed (slot, Call::valueText, 0.0, [&] { return instance.plugin().valueToText (info.id, value); });

        if (! text.has_value())
        {
            report.fail ("instance %d: %s (%g) has no text", instance.serial(), info.name.c_str(), value);
            return;
        }

        const auto back = report.timed (slot, Call::textToValue, 0.0, [&] { return instance.plugin().textToValue (info.id, *text); });

        if (! back.has_value())
        {
            report.fail ("instance %d: %s does not read its own text \"%s\"", instance.serial(), info.name.c_str(), text->c_str());
            return;
        }

        // This conversion is not timed; the two optionals compare equal only when both hold the
        // same text.
        const auto again = instance.plugin().valueToText (info.id, *back);

        if (again == text)
            return;

        // A first mismatch retries with the same value, and only a second one is reported.
        if (attempt == 1)
            report.fail ("instance %d: %s shows \"%s\" for %.17g, which reads back as %.17g, shown \"%s\"", instance.serial(),
                         info.name.c_str(), text->c_str(), value, *back, again.value_or ("(nothing)").c_str());
    }
}

void StressRun::typeText (StressInstance& instance)
{
    const auto params = instance.plugin().params();

    if (params.empty())
        return;

    const auto& info = params[pick (params.size())];
    std::string text;

    // Seven times in ten a text from typedTexts, otherwise up to 23 random bytes.
    if (chance() < 0.7)
    {
        text = typedTexts[pick (std::size (typedTexts))];
    }
    else
    {
        // Bytes run from 1 to 255, so no zero byte cuts the text short where the failure message
        // prints it with c_str.
        text.resize (pick (24));

        for (auto& c : text)
            c = (char) std::uniform_int_distribution<int> (1, 255) (rng);
    }

    const auto value = report.timed (slot, Call::textToValue, 0.0, [&] { return instance.plugin().textToValue (info.id, text); });

    // A refusal is accepted; only a value that is not finite or lies outside the parameter's range
    // fails.
    if (value.has_value() && ! (std::isfinite (*value) && *value >= info.minValue && *value <= info.maxValue))
        report.fail ("instance %d: %s reads \"%s\" as %g, outside %g to %g", instance.serial(), info.name.c_str(),
                     text.c_str(), *value, info.minValue, info.maxValue);
}

void StressRun::openOrCloseEditor (StressInstance& instance)
{
    auto& gui = instance.gui();

    // Each call toggles the editor: closes an open one, otherwise opens it.
    if (gui.editorIsOpen())
    {
        report.timed (slot, Call::closeEditor, 0.0, [&] { gui.closeEditor(); });
        return;
    }

    const double scales[] = { 1.0, 1.5, 2.0 };
    std::optional<double> scale;

    // Half of the openings pass no scale, leaving the choice to openEditor.
    if (chance() < 0.5)
        scale = scales[pick (std::size (scales))];

    std::string error;
    const auto opened = report.timed (slot, Call::openEditor, 0.0, [&] { return gui.openEditor (error, scale); });

    if (! opened)
        report.fail ("instance %d: the editor did not open: %s", instance.serial(), error.c_str());
    else
        ++report.editorsOpened;
}

void StressRun::resizeEditor (StressInstance& instance)
{
    auto& gui = instance.gui();

    if (! gui.editorIsOpen() || gui.gui() == nullptr)
        return;

    // A host dragging the window's corner: the plug-in may refuse or adjust.
    const auto width = std::uniform_int_distribution<uint32_t> (0, 3000) (rng);
    // Widths and heights of zero are among the sizes tried.
    const auto height = std::uniform_int_distribution<uint32_t> (0, 1200) (rng);
    const auto& plugin = instance.plugin().plugin();

    report.timed (slot, Call::editorSize, 0.0, [&]
    {
        auto w = width, h = height;

        // When the plug-in cannot resize or refuses to adjust, the raw size is set anyway;
        // set_size's answer is not checked.
        if (gui.gui()->can_resize (&plugin) && gui.gui()->adjust_size (&plugin, &w, &h))
            gui.gui()->set_size (&plugin, w, h);
        else
            gui.gui()->set_size (&plugin, width, height);
    });
}

void StressRun::reactivate (StressInstance& instance)
{
    // Audio pauses first so the audio thread makes no calls while the instance is inactive;
    // resumeAudio at the end runs even when activation failed.
    instance.pauseAudio();
    report.timed (slot, Call::deactivate, 0.0, [&] { instance.deactivate(); });

    if (chance() < 0.3)
    {
        const auto channels = chance() < 0.5 ? 1u : 2u;

        // Ports change only here, between deactivate and activate.
        if (! report.timed (slot, Call::selectPorts, 0.0, [&] { return instance.selectChannels (channels); }))
            report.fail ("instance %d: no ports configuration with %u channels", instance.serial(), channels);
    }

    if (chance() < 0.5)
    {
        // An inactive plug-in takes parameter changes through flush on the main thread.
        const auto params = instance.plugin().params();

        // Up to four queued values, which flushParams then delivers while the instance is
        // inactive.
        for (int n = 0; n < 4 && ! params.empty(); ++n)
        {
            const auto& info = params[pick (params.size())];
            instance.plugin().inputEvents().addParamValue (info.id, std::uniform_real_distribution<double> (info.minValue, info.maxValue) (rng));
        }

        report.timed (slot, Call::mainFlush, 0.0, [&] { instance.plugin().flushParams(); });
    }

    const double rates[] = { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 };
    // The largest block size passed to activate, from a single frame to 8192.
    const uint32_t largest[] = { 1, 64, 256, 1024, 4096, 8192 };
    const auto rate = rates[pick (std::size (rates))];
    const auto frames = largest[pick (std::size (largest))];

    if (! report.timed (slot, Call::activate, 0.0, [&] { return instance.activate (rate, frames); }))
        report.fail ("instance %d: activating at %.0f Hz with blocks up to %u frames failed", instance.serial(), rate, frames);

    instance.resumeAudio();
}
//==============================================================================
void StressRun::crawlPresets()
{
    // As a host's preset browser does, while the instances run.
    std::vector<host::ClapPresetIndexer::Preset> found;
    std::string folder;

    report.timed (slot, Call::crawlPresets, 0.0, [&]
    {
        // The indexer lives only inside the lambda, so its destruction counts toward crawlPresets;
        // its results are copied out before it goes.
        host::ClapPresetIndexer indexer (module.entry());

        if (! indexer.hasFactory())
        {
            report.fail ("the plug-in offers no preset-discovery factory");
            return;
        }

        if (! indexer.crawl())
            report.fail ("the preset crawl failed");

        // When several file locations are listed, the last one becomes the user folder.
        for (const auto& location : indexer.locations)
            if (location.kind == CLAP_PRESET_DISCOVERY_LOCATION_FILE)
                folder = location.location;

        found = indexer.presets;
    });

    // Replaced even after a failed crawl; without a factory the list becomes empty and applyPreset
    // does nothing.
    presets = std::move (found);
    userPresetFolder = folder;
    // Adds each crawl's whole count, so a preset found by several crawls is counted each time.
    report.presetsCrawled += presets.size();
}

void StressRun::writeUserPreset (StressInstance& instance)
{
    // A user saving a preset file, or a stray file landing in the folder.
    if (userPresetFolder.empty())
        return;

    // Names come from a small set, so later writes overwrite or remove earlier files.
    const auto path = userPresetFolder + "/stress " + std::to_string (pick (12)) + ".xml";
    const auto what = chance();
    std::string text;

    // Seven in ten write the instance's current document, then 15 in 100 another plug-in's
    // document, 10 in 100 a cut-off one, and 5 in 100 delete the file.
    if (what < 0.7)
    {
        const auto saved = report.timed (slot, Call::saveState, 0.0, [&] { return instance.plugin().saveState(); });

        if (! saved.has_value() || saved->size() <= blobHeader)
            return;

        text = documentOf (*saved);
    }
    else if (what < 0.85)
    {
        text = "<?xml version=\"1.0\"?><someOtherPlugin><PARAM id=\"depth\" value=\"7\"/></someOtherPlugin>";
    }
    else if (what < 0.95)
    {
        text = "<solvanePhaser><PARAM id=\"depth\" value=";
    }
    else
    {
        std::remove (path.c_str());
        return;
    }

    // A file that cannot be opened is skipped without a failure.
    if (auto* file = std::fopen (path.c_str(), "wb"))
    {
        std::fwrite (text.data(), 1, text.size(), file);
        std::fclose (file);
    }
}

void StressRun::applyPreset (StressInstance& instance)
{
    if (presets.empty())
        return;

    const auto& preset = presets[pick (presets.size())];
    auto& plugin = instance.plugin();
    // Counted before the load, so a report added by this load can be told from older ones.
    const auto reportsBefore = plugin.presetLoadReports.size();

    const auto loaded = report.timed (slot, Call::loadPreset, 0.0, [&]
    {
        return plugin.loadPreset (preset.locationKind, preset.location.c_str(),
                                  preset.loadKey.empty() ? nullptr : preset.loadKey.c_str());
    });

    ++report.presetsApplied;

    // A built-in preset always loads; a user file may have been replaced by a
    // stray one or removed since the crawl, and then the plug-in must say so.
    const auto reported = plugin.presetLoadReports.size() > reportsBefore;
    // Failed only when this load added a report and the latest report says it failed.
    const auto failed = reported && plugin.presetLoadReports.back().failed;

    if (preset.locationKind == CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN && ! loaded)
        report.fail ("instance %d: the built-in preset \"%s\" did not load", instance.serial(), preset.name.c_str());

    if (! loaded && ! failed)
        report.fail ("instance %d: \"%s\" did not load and the plug-in told the host nothing", instance.serial(),
                     preset.name.c_str());

    // Cleared past 64 entries to keep the list from growing through the run; each call reads its
    // count afresh before loading.
    if (plugin.presetLoadReports.size() > 64)
        plugin.presetLoadReports.clear();
}
}
