/*
 * Holds eight grouped presets and one default as XML state texts, and lays the grouped ones out
 * for the options menu. groups() builds the group list once. fillTables copies that list into
 * three parallel tables kept by the editor, where names[g][i] and documents[g][i] describe the
 * same preset. documentAt reads a document back by a Position that positionOf derives from a menu
 * id. The order of groups and presets in groups() therefore fixes every grouped menu id, so moving
 * one entry renumbers the entries after it.
 */
#include "FactoryPresets.h"

namespace
{
    // Value texts are kept exactly as the presets were first saved: plain and
    // exponent forms side by side.
    const char* const deepManual =
        R"(<?xml version="1.0" encoding="UTF-8"?><solvanePhaser>)"
        R"(<PARAM id="depth" value="1e2"/>)"
        R"(<PARAM id="feedback" value="2.4e1"/>)"
        R"(<PARAM id="gain" value="0"/>)"
        R"(<PARAM id="lfo_amount" value="0"/>)"
        R"(<PARAM id="lfo_shape" value="1"/>)"
        R"(<PARAM id="lfo_speed" value="6.660000085830688e-1"/>)"
        R"(<PARAM id="lfo_sync" value="0"/>)"
        R"(<PARAM id="manual" value="1"/>)"
        R"(<PARAM id="max_freq" value="1.1111900390625e4"/>)"
        R"(<PARAM id="min_freq" value="3.03e2"/>)"
        R"(<PARAM id="mix_amount" value="1.01e2"/>)"
        R"(<PARAM id="phase" value="1"/>)"
        R"(<PARAM id="poles" value="4.8e1"/>)"
        R"(<PARAM id="stereo_width" value="7.98436975479126"/>)"
        R"(</solvanePhaser>)";

    // Each document lists all fourteen parameter ids in the same alphabetical order under the root
    // tag solvanePhaser; only the values differ from one preset to the next.
    const char* const ukPreBrexshit =
        R"(<?xml version="1.0" encoding="UTF-8"?><solvanePhaser>)"
        R"(<PARAM id="depth" value="1e2"/>)"
        R"(<PARAM id="feedback" value="3.427000045776367e1"/>)"
        R"(<PARAM id="gain" value="0"/>)"
        R"(<PARAM id="lfo_amount" value="1e2"/>)"
        R"(<PARAM id="lfo_shape" value="1"/>)"
        R"(<PARAM id="lfo_speed" value="3.290868401527405e-1"/>)"
        R"(<PARAM id="lfo_sync" value="0"/>)"
        R"(<PARAM id="manual" value="0"/>)"
        R"(<PARAM id="max_freq" value="1.3999400390625e4"/>)"
        R"(<PARAM id="min_freq" value="1.458999938964844e2"/>)"
        R"(<PARAM id="mix_amount" value="7.17734375e1"/>)"
        R"(<PARAM id="phase" value="2"/>)"
        R"(<PARAM id="poles" value="6.4e1"/>)"
        R"(<PARAM id="stereo_width" value="3.274600028991699"/>)"
        R"(</solvanePhaser>)";

    // Synced: lfo_speed 1.144 times 3 is 3.43, so TempoDivision index 4, four sixteenths, shown as
    // "1/4", as the menu name says.
    const char* const randomPlinks =
        R"(<?xml version="1.0" encoding="UTF-8"?><solvanePhaser>)"
        R"(<PARAM id="depth" value="1e2"/>)"
        R"(<PARAM id="feedback" value="7.356999969482422e1"/>)"
        R"(<PARAM id="gain" value="0"/>)"
        R"(<PARAM id="lfo_amount" value="1e2"/>)"
        R"(<PARAM id="lfo_shape" value="4"/>)"
        R"(<PARAM id="lfo_speed" value="1.143991708755493"/>)"
        R"(<PARAM id="lfo_sync" value="1"/>)"
        R"(<PARAM id="manual" value="0"/>)"
        R"(<PARAM id="max_freq" value="6.810400390625e3"/>)"
        R"(<PARAM id="min_freq" value="1.71e2"/>)"
        R"(<PARAM id="mix_amount" value="1.01e2"/>)"
        R"(<PARAM id="phase" value="2"/>)"
        R"(<PARAM id="poles" value="4.9e1"/>)"
        R"(<PARAM id="stereo_width" value="1.396875e1"/>)"
        R"(</solvanePhaser>)";

    // lfo_sync is 0 here, so lfo_speed 5.85 is a rate and not a division; ParameterTexts::lfoSpeed
    // shows it as "5.85 Hz".
    const char* const fmEnhancer =
        R"(<?xml version="1.0" encoding="UTF-8"?><solvanePhaser>)"
        R"(<PARAM id="depth" value="100.0"/>)"
        R"(<PARAM id="feedback" value="55.18000030517578"/>)"
        R"(<PARAM id="gain" value="0"/>)"
        R"(<PARAM id="lfo_amount" value="100.0"/>)"
        R"(<PARAM id="lfo_shape" value="1.0"/>)"
        R"(<PARAM id="lfo_speed" value="5.852594375610352"/>)"
        R"(<PARAM id="lfo_sync" value="0"/>)"
        R"(<PARAM id="manual" value="0"/>)"
        R"(<PARAM id="max_freq" value="13989.7998046875"/>)"
        R"(<PARAM id="min_freq" value="1715.300048828125"/>)"
        R"(<PARAM id="mix_amount" value="7.17734375e1"/>)"
        R"(<PARAM id="phase" value="2"/>)"
        R"(<PARAM id="poles" value="32.0"/>)"
        R"(<PARAM id="stereo_width" value="11.62615966796875"/>)"
        R"(</solvanePhaser>)";

    // gain is 0 here, as it is in every document in this file.
    const char* const subtleSquare =
        R"(<?xml version="1.0" encoding="UTF-8"?><solvanePhaser>)"
        R"(<PARAM id="depth" value="74.70625305175781"/>)"
        R"(<PARAM id="feedback" value="52.19999694824219"/>)"
        R"(<PARAM id="gain" value="0"/>)"
        R"(<PARAM id="lfo_amount" value="47.64688110351562"/>)"
        R"(<PARAM id="lfo_shape" value="2.0"/>)"
        R"(<PARAM id="lfo_speed" value="13.54452800750732"/>)"
        R"(<PARAM id="lfo_sync" value="0"/>)"
        R"(<PARAM id="manual" value="0"/>)"
        R"(<PARAM id="max_freq" value="9985.599609375"/>)"
        R"(<PARAM id="min_freq" value="432.8999938964844"/>)"
        R"(<PARAM id="mix_amount" value="50.77187347412109"/>)"
        R"(<PARAM id="phase" value="2"/>)"
        R"(<PARAM id="poles" value="64.0"/>)"
        R"(<PARAM id="stereo_width" value="9.998040199279785"/>)"
        R"(</solvanePhaser>)";

    // lfo_amount -100 is the only negative value in these documents; the synced lfo_speed 0.5826
    // times 3 is 1.75, so index 2, shown as "1/8".
    const char* const tequilaJagerbomb =
        R"(<?xml version="1.0" encoding="UTF-8"?><solvanePhaser>)"
        R"(<PARAM id="depth" value="100.0"/>)"
        R"(<PARAM id="feedback" value="79.97999572753906"/>)"
        R"(<PARAM id="gain" value="0"/>)"
        R"(<PARAM id="lfo_amount" value="-100.0"/>)"
        R"(<PARAM id="lfo_shape" value="4.0"/>)"
        R"(<PARAM id="lfo_speed" value="0.5825902223587036"/>)"
        R"(<PARAM id="lfo_sync" value="1.0"/>)"
        R"(<PARAM id="manual" value="0"/>)"
        R"(<PARAM id="max_freq" value="11052.900390625"/>)"
        R"(<PARAM id="min_freq" value="131.8999938964844"/>)"
        R"(<PARAM id="mix_amount" value="101.0"/>)"
        R"(<PARAM id="phase" value="2"/>)"
        R"(<PARAM id="poles" value="24.0"/>)"
        R"(<PARAM id="stereo_width" value="51.75116729736328"/>)"
        R"(</solvanePhaser>)";

    // The root carries gui_size 0.666, inside HostState's 0.5 to 1 span; the synced lfo_speed 0
    // gives index 1, shown as "1/16". HostState::write sets gui_size on the document it saves,
    // replacing any such attribute.
    const char* const sixteenthMovement =
        R"(<?xml version="1.0" encoding="UTF-8"?><solvanePhaser gui_size="6.660000085830688e-1">)"
        R"(<PARAM id="depth" value="3.840000152587891e1"/>)"
        R"(<PARAM id="feedback" value="4.759999847412109e1"/>)"
        R"(<PARAM id="gain" value="0"/>)"
        R"(<PARAM id="lfo_amount" value="6.519999694824219e1"/>)"
        R"(<PARAM id="lfo_shape" value="4"/>)"
        R"(<PARAM id="lfo_speed" value="0"/>)"
        R"(<PARAM id="lfo_sync" value="1"/>)"
        R"(<PARAM id="manual" value="0"/>)"
        R"(<PARAM id="max_freq" value="1e4"/>)"
        R"(<PARAM id="min_freq" value="3.03e2"/>)"
        R"(<PARAM id="mix_amount" value="1.01e2"/>)"
        R"(<PARAM id="phase" value="2"/>)"
        R"(<PARAM id="poles" value="1e1"/>)"
        R"(<PARAM id="stereo_width" value="6.380000686645508e1"/>)"
        R"(</solvanePhaser>)";

    // The unsynced lfo_speed 1 shows as "1.00 Hz"; this document and the one before it are the
    // only ones with gui_size.
    const char* const softDoubler =
        R"(<?xml version="1.0" encoding="UTF-8"?><solvanePhaser gui_size="6.660000085830688e-1">)"
        R"(<PARAM id="depth" value="5e1"/>)"
        R"(<PARAM id="feedback" value="5.439999771118164e1"/>)"
        R"(<PARAM id="gain" value="0"/>)"
        R"(<PARAM id="lfo_amount" value="5e1"/>)"
        R"(<PARAM id="lfo_shape" value="1"/>)"
        R"(<PARAM id="lfo_speed" value="1"/>)"
        R"(<PARAM id="lfo_sync" value="0"/>)"
        R"(<PARAM id="manual" value="0"/>)"
        R"(<PARAM id="max_freq" value="1e4"/>)"
        R"(<PARAM id="min_freq" value="3.03e2"/>)"
        R"(<PARAM id="mix_amount" value="1.01e2"/>)"
        R"(<PARAM id="phase" value="2"/>)"
        R"(<PARAM id="poles" value="2.3e1"/>)"
        R"(<PARAM id="stereo_width" value="3.379999923706055e1"/>)"
        R"(</solvanePhaser>)";

    // This document is kept out of groups(), so it has no grouped menu id; defaultDocument exposes
    // it for the menu's Default item, id 9.
    const char* const defaultPresetDocument =
        R"(<?xml version="1.0" encoding="UTF-8"?><solvanePhaser>)"
        R"(<PARAM id="depth" value="5e1"/>)"
        R"(<PARAM id="feedback" value="2.4e1"/>)"
        R"(<PARAM id="gain" value="0"/>)"
        R"(<PARAM id="lfo_amount" value="5e1"/>)"
        R"(<PARAM id="lfo_shape" value="1"/>)"
        R"(<PARAM id="lfo_speed" value="6.660000085830688e-1"/>)"
        R"(<PARAM id="lfo_sync" value="0"/>)"
        R"(<PARAM id="manual" value="0"/>)"
        R"(<PARAM id="max_freq" value="1e4"/>)"
        R"(<PARAM id="min_freq" value="3.03e2"/>)"
        R"(<PARAM id="mix_amount" value="1.01e2"/>)"
        R"(<PARAM id="phase" value="2"/>)"
        R"(<PARAM id="poles" value="1.4e1"/>)"
        R"(<PARAM id="stereo_width" value="5.1e1"/>)"
        R"(</solvanePhaser>)";

    // One menu entry: the name it is shown under and the state text applied when it is chosen.
    struct Preset
    {
        // Points at a string literal, so it stays valid for the whole program.
        const char* name;
        const char* document;
    };

    // A submenu: its title and its presets in menu order; a preset's position in presets becomes
    // the index part of its menu id.
    struct Group
    {
        const char* name;
        std::vector<Preset> presets;
    };

    // Built on the first call and shared afterwards; the local static is initialised only once,
    // and the returned reference stays valid for the rest of the program.
    const std::vector<Group>& groups()
    {
        // Group order and preset order here set the ids: the second group's second preset gets
        // menuIdFor (1, 1) = 2001.
        static const std::vector<Group> all {
            { "Telvorin", { { "Deep Manual", deepManual },
                            { "UK Pre-Brexshit", ukPreBrexshit },
                            { "Random Plinks (1/4)", randomPlinks } } },
            { "MaRu", { { "FM Enhancer", fmEnhancer },
                        { "Subtle Square", subtleSquare },
                        { "Tequila Jagerbomb", tequilaJagerbomb } } },
            { "Brambleworthy", { { "16th Movement", sixteenthMovement },
                                 { "Soft Doubler", softDoubler } } },
        };

        return all;
    }
}

namespace FactoryPresets
{
// Gives the exported name the default document above, which is itself only visible inside this
// file.
const char* const defaultDocument = defaultPresetDocument;

void fillTables (std::vector<juce::String>& categories,
                 std::vector<std::vector<juce::String>>& names,
                 std::vector<std::vector<juce::String>>& documents)
{
    // Clearing first makes a second call refill the tables rather than append to them, which keeps
    // all three the same length.
    categories.clear();
    names.clear();
    documents.clear();

    for (const auto& group : groups())
    {
        categories.emplace_back (group.name);
        // emplace_back returns the new element, so each group's names and documents are filled in
        // place at the same outer index as its category.
        auto& groupNames = names.emplace_back();
        auto& groupDocuments = documents.emplace_back();

        for (const auto& preset : group.presets)
        {
            // CharPointer_UTF8 makes the framework read the bytes as UTF-8; a plain char pointer
            // is expected to hold ASCII only.
            groupNames.emplace_back (juce::CharPointer_UTF8 (preset.name));
            groupDocuments.emplace_back (juce::CharPointer_UTF8 (preset.document));
        }
    }
}

juce::String documentAt (const std::vector<std::vector<juce::String>>& documents, Position position)
{
    // A negative part gives empty text, as does a part past the table's end. positionOf gives a
    // negative part for ids below firstMenuId: 999 gives q = -1, so group 0 and index -1.
    if (position.group < 0 || (size_t) position.group >= documents.size())
        return {};

    const auto& group = documents[(size_t) position.group];

    if (position.index < 0 || (size_t) position.index >= group.size())
        return {};

    // Id 2001 gives q = 1001, so group 1 and index 1: the second group's second document.
    return group[(size_t) position.index];
}
}
