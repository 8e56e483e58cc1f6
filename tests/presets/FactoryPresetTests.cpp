/*
 * Checks the factory presets against a table of expected parameter values, one column per preset.
 * fillTables gives the grouped category names, preset names and documents. allDocuments flattens
 * them in menu order and puts the default document last, so a column index picks both a document
 * and its cells. The tests compare each document's stored text, and the values a processor takes
 * after loading it, with the table. They also pin the menu id scheme.
 */
#include "StateTestSupport.h"

#include "FactoryPresets.h"

#include <gtest/gtest.h>

using namespace StateTestSupport;

namespace
{
// Column order for every Row: groups in order, each group's presets in order, then the default
// document, as allDocuments builds them.
const char* const presetNames[] = { "Deep Manual", "UK Pre-Brexshit", "Random Plinks (1/4)",
                                    "FM Enhancer", "Subtle Square", "Tequila Jagerbomb",
                                    "16th Movement", "Soft Doubler", "Default" };
// Must equal the number of entries in presetNames and the documents allDocuments returns; the
// second test asserts the latter.
constexpr int numPresets = 9;

// One preset's expectation for one parameter: the exact text in the document and the float the
// processor ends up holding.
struct Cell
{
    const char* text;   // the value text stored in the document
    float applied;      // the value the parameter takes: clamped, snapped to its step if it has one
};

// One parameter's id and its cells in presetNames order. Rows are in the order of the PARAM
// children in every document, which the text test compares index by index.
struct Row
{
    const char* id;
    Cell cells[numPresets];
};

// Columns in the order of presetNames. Values of continuous parameters are
// kept as the document gives them, to float precision.
const Row table[] = {
    { "depth", {
        { "1e2", 100.0f },
        { "1e2", 100.0f },
        { "1e2", 100.0f },
        { "100.0", 100.0f },
        { "74.70625305175781", 74.70625f },
        { "100.0", 100.0f },
        { "3.840000152587891e1", 38.4f },
        { "5e1", 50.0f },
        { "5e1", 50.0f } } },
    { "feedback", {
        { "2.4e1", 24.0f },
        { "3.427000045776367e1", 34.2700005f },
        { "7.356999969482422e1", 73.5699997f },
        { "55.18000030517578", 55.1800003f },
        { "52.19999694824219", 52.2000008f },
        { "79.97999572753906", 79.9800034f },
        { "4.759999847412109e1", 47.5999985f },
        { "5.439999771118164e1", 54.4000015f },
        { "2.4e1", 24.0f } } },
    { "gain", {
        { "0", 0.0f },
        { "0", 0.0f },
        { "0", 0.0f },
        { "0", 0.0f },
        { "0", 0.0f },
        { "0", 0.0f },
        { "0", 0.0f },
        { "0", 0.0f },
        { "0", 0.0f } } },
    { "lfo_amount", {
        { "0", 0.0f },
        { "1e2", 100.0f },
        { "1e2", 100.0f },
        { "100.0", 100.0f },
        { "47.64688110351562", 47.64688f },
        { "-100.0", -100.0f },
        { "6.519999694824219e1", 65.2f },
        { "5e1", 50.0f },
        { "5e1", 50.0f } } },
    { "lfo_shape", {
        { "1", 1.0f },
        { "1", 1.0f },
        { "4", 4.0f },
        { "1.0", 1.0f },
        { "2.0", 2.0f },
        { "4.0", 4.0f },
        { "4", 4.0f },
        { "1", 1.0f },
        { "1", 1.0f } } },
    { "lfo_speed", {
        { "6.660000085830688e-1", 0.666f },
        { "3.290868401527405e-1", 0.32908684f },
        { "1.143991708755493", 1.1439917f },
        { "5.852594375610352", 5.8525944f },
        { "13.54452800750732", 13.544528f },
        { "0.5825902223587036", 0.5825902f },
        { "0", 0.0f },
        { "1", 1.0f },
        { "6.660000085830688e-1", 0.666f } } },
    { "lfo_sync", {
        { "0", 0.0f },
        { "0", 0.0f },
        { "1", 1.0f },
        { "0", 0.0f },
        { "0", 0.0f },
        { "1.0", 1.0f },
        { "1", 1.0f },
        { "0", 0.0f },
        { "0", 0.0f } } },
    { "manual", {
        { "1", 1.0f },
        { "0", 0.0f },
        { "0", 0.0f },
        { "0", 0.0f },
        { "0", 0.0f },
        { "0", 0.0f },
        { "0", 0.0f },
        { "0", 0.0f },
        { "0", 0.0f } } },
    { "max_freq", {
        { "1.1111900390625e4", 11111.9004f },
        { "1.3999400390625e4", 13999.4004f },
        { "6.810400390625e3", 6810.3999f },
        { "13989.7998046875", 13989.7998f },
        { "9985.599609375", 9985.59961f },
        { "11052.900390625", 11052.9004f },
        { "1e4", 10000.0f },
        { "1e4", 10000.0f },
        { "1e4", 10000.0f } } },
    { "min_freq", {
        { "3.03e2", 303.0f },
        { "1.458999938964844e2", 145.899994f },
        { "1.71e2", 171.0f },
        { "1715.300048828125", 1715.30005f },
        { "432.8999938964844", 432.899994f },
        { "131.8999938964844", 131.899994f },
        { "3.03e2", 303.0f },
        { "3.03e2", 303.0f },
        { "3.03e2", 303.0f } } },
    { "mix_amount", {
        { "1.01e2", 101.0f },
        { "7.17734375e1", 71.77344f },
        { "1.01e2", 101.0f },
        { "7.17734375e1", 71.77344f },
        { "50.77187347412109", 50.771873f },
        { "101.0", 101.0f },
        { "1.01e2", 101.0f },
        { "1.01e2", 101.0f },
        { "1.01e2", 101.0f } } },
    { "phase", {
        { "1", 1.0f },
        { "2", 2.0f },
        { "2", 2.0f },
        { "2", 2.0f },
        { "2", 2.0f },
        { "2", 2.0f },
        { "2", 2.0f },
        { "2", 2.0f },
        { "2", 2.0f } } },
    { "poles", {
        { "4.8e1", 48.0f },
        { "6.4e1", 64.0f },
        { "4.9e1", 49.0f },
        { "32.0", 32.0f },
        { "64.0", 64.0f },
        { "24.0", 24.0f },
        { "1e1", 10.0f },
        { "2.3e1", 23.0f },
        { "1.4e1", 14.0f } } },
    { "stereo_width", {
        { "7.98436975479126", 7.98437023f },
        { "3.274600028991699", 3.27460003f },
        { "1.396875e1", 13.96875f },
        { "11.62615966796875", 11.6261597f },
        { "9.998040199279785", 9.9980402f },
        { "51.75116729736328", 51.7511711f },
        { "6.380000686645508e1", 63.8000107f },
        { "3.379999923706055e1", 33.7999992f },
        { "5.1e1", 51.0f } } },
};

// A preset's menu name paired with its whole XML text.
struct Document
{
    juce::String name;
    juce::String text;
};

// Walks the groups in order, then each group's presets, and appends the default document. With the
// 3, 3 and 2 presets the first test expects, that gives nine entries, matching numPresets.
std::vector<Document> allDocuments()
{
    std::vector<juce::String> categories;
    std::vector<std::vector<juce::String>> names, documents;
    FactoryPresets::fillTables (categories, names, documents);

    std::vector<Document> all;

    for (size_t g = 0; g < names.size(); ++g)
        for (size_t p = 0; p < names[g].size(); ++p)
            all.push_back ({ names[g][p], documents[g][p] });

    // Kept last so that it lines up with the final "Default" column.
    all.push_back ({ "Default", FactoryPresets::defaultDocument });
    return all;
}
}

TEST (FactoryPresets, GroupsNamesAndMenuIds)
{
    std::vector<juce::String> categories;
    std::vector<std::vector<juce::String>> names, documents;
    FactoryPresets::fillTables (categories, names, documents);

    EXPECT_EQ (categories, (std::vector<juce::String> { "Telvorin", "MaRu", "Brambleworthy" }));
    EXPECT_EQ (names, (std::vector<std::vector<juce::String>> {
                          { "Deep Manual", "UK Pre-Brexshit", "Random Plinks (1/4)" },
                          { "FM Enhancer", "Subtle Square", "Tequila Jagerbomb" },
                          { "16th Movement", "Soft Doubler" } }));
    ASSERT_EQ (documents.size(), names.size());

    for (size_t g = 0; g < names.size(); ++g)
        EXPECT_EQ (documents[g].size(), names[g].size());

    struct Case { int group, index, menuId; };
    // The ids follow group and index as these cases show: group 1, index 2 gives 2002, and group
    // 998, index 999 gives 999999, the largest grouped id. Each id must map back to the same
    // position.
    const Case cases[] = { { 0, 0, 1000 }, { 0, 2, 1002 }, { 1, 0, 2000 }, { 1, 2, 2002 },
                           { 2, 0, 3000 }, { 2, 1, 3001 }, { 998, 999, 999999 } };

    for (const auto& c : cases)
    {
        EXPECT_EQ (FactoryPresets::menuIdFor (c.group, c.index), c.menuId);
        EXPECT_TRUE (FactoryPresets::isGroupedMenuId (c.menuId));
        EXPECT_EQ (FactoryPresets::positionOf (c.menuId).group, c.group);
        EXPECT_EQ (FactoryPresets::positionOf (c.menuId).index, c.index);
    }

    // Ids below 1000, from 1000000 up, and negative ids are not grouped ones.
    for (int id : { 0, 1, 9, 999, 1000000, -5 })
        EXPECT_FALSE (FactoryPresets::isGroupedMenuId (id)) << id;

    // The default entry's id, 9, lies outside the grouped range tested just above.
    EXPECT_EQ (FactoryPresets::defaultMenuId, 9);

    // Id 3001 is group 2, index 1, an existing preset. Id 3002 points past the end of that
    // two-preset group, 4000 names a group that does not exist, and a negative group must also
    // give an empty document.
    EXPECT_EQ (FactoryPresets::documentAt (documents, FactoryPresets::positionOf (3001)), documents[2][1]);
    EXPECT_TRUE (FactoryPresets::documentAt (documents, FactoryPresets::positionOf (3002)).isEmpty());
    EXPECT_TRUE (FactoryPresets::documentAt (documents, FactoryPresets::positionOf (4000)).isEmpty());
    EXPECT_TRUE (FactoryPresets::documentAt (documents, { -1, 0 }).isEmpty());
}

TEST (FactoryPresets, DocumentsHoldTheStoredTextsOnOneLine)
{
    const auto documents = allDocuments();
    ASSERT_EQ (documents.size(), (size_t) numPresets);

    for (int column = 0; column < numPresets; ++column)
    {
        const auto& document = documents[(size_t) column];
        SCOPED_TRACE (document.name);
        EXPECT_EQ (document.name, presetNames[column]);

        // Only these two documents carry a gui_size attribute on the root; the rest have a bare
        // root.
        const bool carriesSize = document.name == "16th Movement" || document.name == "Soft Doubler";
        EXPECT_TRUE (document.text.startsWith (carriesSize
            ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?><solvanePhaser gui_size=\"6.660000085830688e-1\"><PARAM "
            : "<?xml version=\"1.0\" encoding=\"UTF-8\"?><solvanePhaser><PARAM "));
        EXPECT_TRUE (document.text.endsWith ("/></solvanePhaser>"));
        // A single line with no whitespace between elements, so the stored text can be compared as
        // written.
        EXPECT_FALSE (document.text.containsAnyOf ("\r\n\t"));
        EXPECT_FALSE (document.text.contains ("> <"));

        const auto xml = juce::parseXML (document.text);
        ASSERT_NE (xml, nullptr);
        // Exactly one PARAM per table row, and no other children.
        ASSERT_EQ (xml->getNumChildElements(), (int) std::size (table));

        for (size_t row = 0; row < std::size (table); ++row)
        {
            const auto* param = xml->getChildElement ((int) row);
            EXPECT_EQ (param->getTagName(), "PARAM");
            EXPECT_EQ (param->getStringAttribute ("id"), table[row].id);
            EXPECT_EQ (param->getStringAttribute ("value"), table[row].cells[column].text) << table[row].id;
            // Only id and value; any extra attribute would fail here.
            EXPECT_EQ (param->getNumAttributes(), 2);
        }
    }
}

TEST (FactoryPresets, EachPresetAppliesExactlyItsValuesAndLeavesTheSize)
{
    const auto documents = allDocuments();

    for (int column = 0; column < numPresets; ++column)
    {
        SCOPED_TRACE (documents[(size_t) column].name);

        // Start from another preset, so that most values have to move.
        SolvanePhaserAudioProcessor p;
        // Loads a different preset first, four columns further on and wrapping round: column 6
        // starts from column (6 + 4) % 9 = 1.
        p.loadPresetXml (documents[(size_t) (column + 4) % numPresets].text);
        // Set after the first load, so that the second load has to leave 0.5 in place, even for
        // the two documents that carry gui_size.
        p.setGuiSize (0.5f);

        p.loadPresetXml (documents[(size_t) column].text);

        // Exact float comparison against the clamped or snapped value, not the stored text.
        for (const auto& row : table)
            EXPECT_EQ (valueOf (p, row.id), row.cells[column].applied) << row.id;

        EXPECT_EQ (p.getGuiSize(), 0.5f);

        // A second load of the same document must give identical values.
        const auto once = allValues (p);
        p.loadPresetXml (documents[(size_t) column].text);
        EXPECT_EQ (allValues (p), once);
    }
}

TEST (FactoryPresets, OnlyDeepManualIsInManualMode)
{
    for (const auto& document : allDocuments())
    {
        SolvanePhaserAudioProcessor p;
        p.loadPresetXml (document.text);
        const bool deepManual = document.name == "Deep Manual";
        // Deep Manual is the only preset with manual on and phase 1; every other preset has manual
        // off and phase 2, matching the table rows.
        EXPECT_EQ (valueOf (p, "manual"), deepManual ? 1.0f : 0.0f) << document.name;
        EXPECT_EQ (valueOf (p, "phase"), deepManual ? 1.0f : 2.0f) << document.name;
    }
}
