/*
 * Exercises the processor's host state and preset loading. saveState and loadState pass blobs in
 * the framework's binary XML wrapping, and wrapAsBlob builds such blobs from any text, with any
 * length field. documentWith builds documents from id and value pairs, an optional root tag and
 * root attributes. Values are read back with valueOf and allValues. Each test starts a fresh
 * processor. Many first move every value or the GUI size away from its default, so that any change
 * a load makes, or fails to make, shows.
 */
#include "StateTestSupport.h"

#include "PresetFile.h"
#include "StateDocument.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace StateTestSupport;

namespace
{
// A processor moved away from every default, so that a reset to defaults shows.
void moveEveryValueAwayFromDefault (SolvanePhaserAudioProcessor& p)
{
    // Each value differs from its entry in defaults below, for example phase 2.75 against 2 and
    // lfo_amount -42 against 50.
    setAsHost (p, "min_freq", 777.7f);
    setAsHost (p, "max_freq", 15000.0f);
    setAsHost (p, "poles", 40.0f);
    setAsHost (p, "feedback", 61.5f);
    setAsHost (p, "stereo_width", 3.25f);
    setAsHost (p, "lfo_sync", 1.0f);
    setAsHost (p, "lfo_speed", 7.5f);
    setAsHost (p, "lfo_amount", -42.0f);
    setAsHost (p, "lfo_shape", 3.0f);
    setAsHost (p, "depth", 12.5f);
    setAsHost (p, "manual", 1.0f);
    setAsHost (p, "phase", 2.75f);
    setAsHost (p, "mix_amount", 40.0f);
    setAsHost (p, "gain", -7.2f);
}

// What a fresh processor holds, matching the saved document in the first test; tests copy this and
// set only the values a document changes.
const std::map<juce::String, float> defaults {
    { "min_freq", 303.0f }, { "max_freq", 10000.0f }, { "poles", 14.0f }, { "feedback", 24.0f },
    { "stereo_width", 51.0f }, { "lfo_sync", 0.0f }, { "lfo_speed", 1.0f }, { "lfo_amount", 50.0f },
    { "lfo_shape", 1.0f }, { "depth", 50.0f }, { "manual", 0.0f }, { "phase", 2.0f },
    { "mix_amount", 101.0f }, { "gain", 0.0f },
};

// A well-formed document that would set gui_size 1 and depth 7 if it were read.
const juce::String telltaleDocument = documentWith ({ { "depth", "7" } }, "solvanePhaser", "gui_size=\"1\"");
}

// Checks the blob's layout byte by byte, then the document inside it.
TEST (HostState, BlobIsTheFrameworkWrappingOfAOneLineDocument)
{
    SolvanePhaserAudioProcessor p;
    p.setGuiSize (0.666f);
    const auto blob = saveState (p);
    const auto* bytes = static_cast<const char*> (blob.getData());

    // Eight header bytes, at least one byte of text, and a final zero byte.
    ASSERT_GT (blob.getSize(), 9u);
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    // The stored length counts the text alone: the total size less the 8 header bytes and the
    // trailing zero byte.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    // The size is written as the decimal form of the float 0.666. The PARAM children come in
    // alphabetical order of id, every value has a ".0" when whole, and one space follows the XML
    // declaration.
    EXPECT_EQ (documentTextOf (blob),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <solvanePhaser gui_size=\"0.6660000085830688\">"
               "<PARAM id=\"depth\" value=\"50.0\"/><PARAM id=\"feedback\" value=\"24.0\"/>"
               "<PARAM id=\"gain\" value=\"0.0\"/><PARAM id=\"lfo_amount\" value=\"50.0\"/>"
               "<PARAM id=\"lfo_shape\" value=\"1.0\"/><PARAM id=\"lfo_speed\" value=\"1.0\"/>"
               "<PARAM id=\"lfo_sync\" value=\"0.0\"/><PARAM id=\"manual\" value=\"0.0\"/>"
               "<PARAM id=\"max_freq\" value=\"10000.0\"/><PARAM id=\"min_freq\" value=\"303.0\"/>"
               "<PARAM id=\"mix_amount\" value=\"101.0\"/><PARAM id=\"phase\" value=\"2.0\"/>"
               "<PARAM id=\"poles\" value=\"14.0\"/><PARAM id=\"stereo_width\" value=\"51.0\"/>"
               "</solvanePhaser>");
}

TEST (HostState, AllFourteenValuesAndTheSizeRoundTrip)
{
    struct Case { const char* id; float value; };
    // The first two sets press values to the ends of their ranges, with min_freq equal to max_freq
    // in the second. The third uses values between steps. Comparing with source's own values, not
    // the numbers set, lets any snapping on the way in stand.
    const std::vector<std::vector<Case>> valueSets {
        { { "min_freq", 50.0f }, { "max_freq", 18000.0f }, { "poles", 4.0f }, { "feedback", 101.0f },
          { "stereo_width", 1.0f }, { "lfo_sync", 1.0f }, { "lfo_speed", 31.75f }, { "lfo_amount", -100.0f },
          { "lfo_shape", 4.0f }, { "depth", 0.0f }, { "manual", 1.0f }, { "phase", 3.0f },
          { "mix_amount", 1.0f }, { "gain", -30.0f } },
        { { "min_freq", 4000.0f }, { "max_freq", 4000.0f }, { "poles", 64.0f }, { "feedback", 1.0f },
          { "stereo_width", 101.0f }, { "lfo_sync", 0.0f }, { "lfo_speed", 0.0f }, { "lfo_amount", 100.0f },
          { "lfo_shape", 0.0f }, { "depth", 100.0f }, { "manual", 0.0f }, { "phase", 1.0f },
          { "mix_amount", 101.0f }, { "gain", 6.0f } },
        { { "min_freq", 1234.5f }, { "max_freq", 12345.6f }, { "poles", 37.0f }, { "feedback", 33.33f },
          { "stereo_width", 12.34567f }, { "lfo_sync", 1.0f }, { "lfo_speed", 0.6543f }, { "lfo_amount", 12.345f },
          { "lfo_shape", 2.0f }, { "depth", 66.666f }, { "manual", 1.0f }, { "phase", 1.2345f },
          { "mix_amount", 34.3f }, { "gain", -0.1f } },
    };

    for (const auto& values : valueSets)
    {
        SolvanePhaserAudioProcessor source;
        source.setGuiSize (0.5f);

        for (const auto& v : values)
            setAsHost (source, v.id, v.value);

        SolvanePhaserAudioProcessor restored;
        loadState (restored, saveState (source));

        EXPECT_EQ (allValues (restored), allValues (source));
        // Unlike a preset load, a host state restore carries the GUI size.
        EXPECT_EQ (restored.getGuiSize(), 0.5f);
    }
}

TEST (HostState, MalformedBlobsChangeNothingNotEvenTheSize)
{
    const auto valid = wrapAsBlob (telltaleDocument);
    const auto* validBytes = static_cast<const char*> (valid.getData());
    // Byte length of the document, used to cut the declared length to half.
    const auto length = (juce::int32) telltaleDocument.getNumBytesAsUTF8();

    // Copies the valid blob and overwrites its four magic bytes.
    auto withMagic = [&] (const char* magic)
    {
        auto blob = valid;
        blob.copyFrom (magic, 0, 4);
        return blob;
    };

    // 200000 opening tags with no closing ones, 3000000 characters in all.
    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "<solvanePhaser>";

    struct Case { const char* what; juce::MemoryBlock blob; };
    // Every blob here must leave all fourteen values and the GUI size exactly as they were,
    // including telltaleDocument's depth 7 and gui_size 1.
    const std::vector<Case> cases {
        { "empty", {} },
        { "exactly the eight header bytes", juce::MemoryBlock (validBytes, 8) },
        { "wrong magic", withMagic ("VC2?") },
        { "magic in the wrong byte order", withMagic ("!2CV") },
        { "zero length", wrapAsBlob (telltaleDocument, 0) },
        { "negative length", wrapAsBlob (telltaleDocument, -1) },
        { "most negative length", wrapAsBlob (telltaleDocument, std::numeric_limits<juce::int32>::min()) },
        { "text that is not XML", wrapAsBlob ("gui_size=2 depth=7") },
        { "only the zero byte", wrapAsBlob ("", 1) },
        { "document cut short by its length", wrapAsBlob (telltaleDocument, length / 2) },
        { "unterminated root", wrapAsBlob (telltaleDocument.upToLastOccurrenceOf ("</", false, false)) },
        { "nesting deep enough to exhaust the parser's stack", wrapAsBlob (juce::String (deep)) },
        { "processing instruction and text inside the root, which loops the parser",
          wrapAsBlob ("<solvanePhaser gui_size=\"1\"><?pi?>text<PARAM id=\"depth\" value=\"7\"/></solvanePhaser>") },
        { "hexadecimal character reference cut off by the end, read past by the parser",
          wrapAsBlob (telltaleDocument.upToLastOccurrenceOf ("</", false, false) + "&#x1F60") },
        { "a DTD", wrapAsBlob ("<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY v \"7\">]>"
                               "<solvanePhaser gui_size=\"1\"><PARAM id=\"depth\" value=\"&v;\"/></solvanePhaser>") },
        { "processing instruction inside an entity's text",
          wrapAsBlob ("<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY e \"<a><?pi?>text</a>\">]>"
                      "<solvanePhaser gui_size=\"1\"><PARAM id=\"depth\" value=\"7\"/>&e;</solvanePhaser>") },
    };

    for (const auto& c : cases)
    {
        SolvanePhaserAudioProcessor p;
        moveEveryValueAwayFromDefault (p);
        p.setGuiSize (0.5f);
        const auto before = allValues (p);

        loadState (p, c.blob);

        EXPECT_EQ (allValues (p), before) << c.what;
        EXPECT_EQ (p.getGuiSize(), 0.5f) << c.what;
    }

    // A null data pointer with a nonzero size must also leave the size alone.
    SolvanePhaserAudioProcessor p;
    p.setGuiSize (0.5f);
    p.setStateInformation (nullptr, 100);
    EXPECT_EQ (p.getGuiSize(), 0.5f);
}

TEST (HostState, UsableBlobsThatAreNotQuiteWhatWeWrite)
{
    struct Case { const char* what; juce::MemoryBlock blob; };
    // Each blob differs from what saveState writes, yet must apply telltaleDocument's depth 7 and
    // gui_size 1. A length past the end is read to the end of the blob, a missing zero byte is
    // tolerated, and bytes after the declared length are ignored.
    const std::vector<Case> cases {
        { "length past the end is read up to the end", wrapAsBlob (telltaleDocument, 1 << 30) },
        { "no zero byte at the end", [] { auto b = wrapAsBlob (telltaleDocument); b.setSize (b.getSize() - 1); return b; }() },
        { "trailing bytes after the length", [] { auto b = wrapAsBlob (telltaleDocument); b.append ("junk", 4); return b; }() },
    };

    for (const auto& c : cases)
    {
        SolvanePhaserAudioProcessor p;
        p.setGuiSize (0.5f);
        loadState (p, c.blob);
        EXPECT_EQ (valueOf (p, "depth"), 7.0f) << c.what;
        EXPECT_EQ (p.getGuiSize(), 1.0f) << c.what;
    }
}

TEST (HostState, SizeFactorFromTheDocument)
{
    constexpr float before = 0.8f;
    // Named for the cases where the document's size is refused and 0.8 must remain.
    constexpr float unchanged = before;

    struct Case { const char* attributes; float expected; };
    // A missing, zero, empty or non-numeric gui_size counts as none and gives 1.0. Values from 0.5
    // to 1 apply, in decimal or exponent form. Anything outside that span, nan and inf included,
    // leaves the earlier size.
    const Case cases[] = {
        { "", 1.0f },
        { "gui_size=\"0\"", 1.0f },
        { "gui_size=\"-0\"", 1.0f },
        { "gui_size=\"\"", 1.0f },
        { "gui_size=\"abc\"", 1.0f },
        { "gui_size=\"6.660000085830688e-1\"", 0.666f },
        { "gui_size=\"0.6660000085830688\"", 0.666f },
        { "gui_size=\"0.5\"", 0.5f },
        { "gui_size=\"1\"", 1.0f },
        // Past the menu's sizes: an editor too large to paint in time, or too small to use.
        { "gui_size=\"1.01\"", unchanged },
        { "gui_size=\"1.5\"", unchanged },
        { "gui_size=\"4\"", unchanged },
        { "gui_size=\"0.49\"", unchanged },
        { "gui_size=\"0.25\"", unchanged },
        { "gui_size=\"-1\"", unchanged },
        { "gui_size=\"nan\"", unchanged },
        { "gui_size=\"inf\"", unchanged },
        { "gui_size=\"1e300\"", unchanged },
    };

    for (const auto& c : cases)
    {
        // The size is read under a foreign root tag too, even though that root's parameters are
        // not applied, as the next test shows.
        for (const char* rootTag : { "solvanePhaser", "someOtherPlugin" })
        {
            SolvanePhaserAudioProcessor p;
            p.setGuiSize (before);
            loadState (p, wrapAsBlob (documentWith ({ { "depth", "7" } }, rootTag, c.attributes)));
            EXPECT_EQ (p.getGuiSize(), c.expected) << c.attributes << " under " << rootTag;
        }
    }
}

TEST (HostState, RootTagIsComparedWithoutRegardToCase)
{
    struct Case { const char* rootTag; bool applies; };
    const Case cases[] = {
        { "solvanePhaser", true },
        { "SOLVANEPHASER", true },
        { "solvanephaser", true },
        { "solvanePhaserX", false },
        { "PARAM", false },
        { "someOtherPlugin", false },
    };

    for (const auto& c : cases)
    {
        const auto document = documentWith ({ { "depth", "7" } }, c.rootTag, "gui_size=\"0.5\"");
        // 50 is depth's default; a root that does not match leaves it there.
        const float expectedDepth = c.applies ? 7.0f : 50.0f;

        SolvanePhaserAudioProcessor fromHost;
        loadState (fromHost, wrapAsBlob (document));
        EXPECT_EQ (valueOf (fromHost, "depth"), expectedDepth) << c.rootTag;
        // The blob's size applies whether or not the root tag matches.
        EXPECT_EQ (fromHost.getGuiSize(), 0.5f) << c.rootTag;

        SolvanePhaserAudioProcessor fromPreset;
        fromPreset.setGuiSize (0.666f);
        fromPreset.loadPresetXml (document);
        EXPECT_EQ (valueOf (fromPreset, "depth"), expectedDepth) << c.rootTag;
        // A preset load never changes the size, matching or not.
        EXPECT_EQ (fromPreset.getGuiSize(), 0.666f) << c.rootTag;
    }
}

// What replacing the tree does with each kind of PARAM child, through both entries.
TEST (HostState, DocumentValuesAreClampedSnappedOrDefaulted)
{
    struct Case { const char* id; const char* text; float expected; };
    // As these cases show, leading spaces, a plus sign and an upper-case E parse. Out-of-range
    // values clamp, and stepped parameters snap: poles 4.6 becomes 5, gain 0.06 becomes 0.1,
    // lfo_sync 0.7 becomes 1. Text that is no number, or empty, reads as 0 and then clamps, so
    // min_freq gets 50. nan lands on the low end, inf and 1e999 on the high end, and "12abc" keeps
    // its leading 12.
    const Case cases[] = {
        { "max_freq", "1e4", 10000.0f },
        { "mix_amount", "1.01e2", 101.0f },
        { "feedback", "2.4E1", 24.0f },
        { "depth", "  5e1", 50.0f },
        { "depth", "+33", 33.0f },
        { "max_freq", "99999", 18000.0f },
        { "min_freq", "-5", 50.0f },
        { "poles", "100", 64.0f },
        { "poles", "4.6", 5.0f },
        { "lfo_shape", "9", 4.0f },
        { "lfo_shape", "-3", 0.0f },
        { "lfo_sync", "0.7", 1.0f },
        { "lfo_sync", "0.3", 0.0f },
        { "feedback", "50.004", 50.0f },
        { "gain", "0.06", 0.1f },
        { "phase", "2.00004", 2.0f },
        { "depth", "abc", 0.0f },
        { "min_freq", "abc", 50.0f },
        { "depth", "", 0.0f },
        { "depth", "nan", 0.0f },
        { "min_freq", "nan", 50.0f },
        { "poles", "nan", 4.0f },
        { "lfo_sync", "nan", 0.0f },
        { "lfo_shape", "-nan", 0.0f },
        { "depth", "inf", 100.0f },
        { "gain", "-inf", -30.0f },
        { "max_freq", "1e999", 18000.0f },
        { "lfo_speed", "12abc", 12.0f },
    };

    for (const auto& c : cases)
    {
        // The same one-child document goes through both entries, preset and blob, which must
        // agree.
        const auto document = documentWith ({ { c.id, c.text } });

        SolvanePhaserAudioProcessor fromPreset;
        moveEveryValueAwayFromDefault (fromPreset);
        fromPreset.loadPresetXml (document);
        EXPECT_EQ (valueOf (fromPreset, c.id), c.expected) << c.id << " = \"" << c.text << "\"";

        SolvanePhaserAudioProcessor fromHost;
        moveEveryValueAwayFromDefault (fromHost);
        loadState (fromHost, wrapAsBlob (document));
        EXPECT_EQ (valueOf (fromHost, c.id), c.expected) << c.id << " = \"" << c.text << "\" from a blob";
    }
}

TEST (HostState, MissingParametersTakeTheirDefaults)
{
    // A document with only depth, one whose gain child has no value, and one with children lacking
    // an id. Each must leave every other parameter at its default.
    const juce::String documents[] = {
        documentWith ({ { "depth", "7" } }),
        "<solvanePhaser><PARAM id=\"depth\" value=\"7\"/><PARAM id=\"gain\"/></solvanePhaser>",
        "<solvanePhaser><PARAM id=\"depth\" value=\"7\"/><PARAM value=\"3\"/><PARAM/></solvanePhaser>",
    };

    for (const auto& document : documents)
    {
        SolvanePhaserAudioProcessor p;
        moveEveryValueAwayFromDefault (p);
        p.loadPresetXml (document);

        auto expected = defaults;
        expected["depth"] = 7.0f;
        EXPECT_EQ (allValues (p), expected) << document;

        // The tree is whole again: every parameter has its child in the next state.
        const auto saved = documentTextOf (saveState (p));
        for (const auto& [id, value] : defaults)
            EXPECT_TRUE (saved.contains ("id=\"" + id + "\"")) << id;
    }
}

TEST (HostState, UnknownChildrenAndAttributesAreKeptAndIgnored)
{
    SolvanePhaserAudioProcessor p;
    // An unknown root attribute, an extra attribute on a known child, a child with an unknown id
    // and a nested foreign element. All must survive into the saved state, and none may change a
    // value.
    p.loadPresetXml ("<solvanePhaser note=\"kept\">"
                     "<PARAM id=\"depth\" value=\"7\" colour=\"blue\"/>"
                     "<PARAM id=\"warp_drive\" value=\"9\"/>"
                     "<EXTRA><INNER/></EXTRA>"
                     "</solvanePhaser>");

    auto expected = defaults;
    expected["depth"] = 7.0f;
    EXPECT_EQ (allValues (p), expected);

    const auto saved = documentTextOf (saveState (p));
    EXPECT_TRUE (saved.contains ("note=\"kept\"")) << saved;
    EXPECT_TRUE (saved.contains ("colour=\"blue\"")) << saved;
    EXPECT_TRUE (saved.contains ("<PARAM id=\"warp_drive\" value=\"9\"/>")) << saved;
    EXPECT_TRUE (saved.contains ("<EXTRA><INNER/></EXTRA>")) << saved;

    // Saved and restored, the extras change nothing either.
    SolvanePhaserAudioProcessor restored;
    loadState (restored, saveState (p));
    EXPECT_EQ (allValues (restored), expected);
}

TEST (HostState, CommentsAndWhitespaceBetweenElementsDoNotMatter)
{
    const juce::String singleLine = documentWith ({ { "depth", "7" }, { "poles", "33" }, { "gain", "-3" } });
    const juce::String spread =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<!-- saved by hand -->\r\n"
        "\r\n"
        "<solvanePhaser>\r\n"
        "\t<PARAM id=\"depth\"   value=\"7\" />\n"
        "  <!-- poles next -->\n"
        "  <PARAM\n     id=\"poles\"\n     value=\"33\"/>\n"
        "  <PARAM id='gain' value='-3'/>\n"
        "</solvanePhaser>\r\n\r\n";

    SolvanePhaserAudioProcessor a, b;
    moveEveryValueAwayFromDefault (a);
    moveEveryValueAwayFromDefault (b);
    a.loadPresetXml (singleLine);
    b.loadPresetXml (spread);

    EXPECT_EQ (valueOf (a, "depth"), 7.0f);
    EXPECT_EQ (valueOf (a, "poles"), 33.0f);
    EXPECT_EQ (valueOf (a, "gain"), -3.0f);
    EXPECT_EQ (allValues (b), allValues (a));
}

TEST (HostState, PresetSizeAttributeStaysInTheTreeButIsOverwrittenOnSave)
{
    SolvanePhaserAudioProcessor p;
    p.setGuiSize (0.5f);
    // The preset's gui_size="2" is not applied, but the attribute stays in the tree.
    p.loadPresetXml (documentWith ({ { "depth", "7" } }, "solvanePhaser", "gui_size=\"2\""));
    EXPECT_EQ (p.getGuiSize(), 0.5f);

    const auto saved = documentTextOf (saveState (p));
    // On save the current size replaces the preset's value, and only one gui_size appears.
    EXPECT_TRUE (saved.contains ("gui_size=\"0.5\"")) << saved;
    EXPECT_EQ (saved.indexOf ("gui_size"), saved.lastIndexOf ("gui_size")) << saved;

    // A preset file saved from the tree carries what the tree holds.
    const auto presetText = PresetFile::toText (*StateDocument::fromCurrentTree (p.getParameterTree()));
    // Serialising the tree directly, not through saveState, shows the preset's attribute still in
    // place.
    EXPECT_TRUE (presetText.contains ("gui_size=\"2\"")) << presetText;
}

// A host may change a value and ask for the state straight away, with no message
// loop or timer in between (a headless render, a host without timers).
TEST (HostState, SavedStateHoldsChangesMadeAMomentAgo)
{
    SolvanePhaserAudioProcessor p;

    setAsHost (p, "depth", 12.0f);
    EXPECT_TRUE (documentTextOf (saveState (p)).contains ("<PARAM id=\"depth\" value=\"12.0\"/>"));

    // Applied on the audio thread, with the listeners told only later.
    auto* poles = p.getParameterTree().getParameter ("poles");
    // Sets the value with no host notification. The next saveState must still show 40 without
    // waiting for listeners to catch up.
    poles->setValue (poles->convertTo0to1 (40.0f));
    EXPECT_TRUE (documentTextOf (saveState (p)).contains ("<PARAM id=\"poles\" value=\"40.0\"/>"));

    SolvanePhaserAudioProcessor restored;
    loadState (restored, saveState (p));
    EXPECT_EQ (valueOf (restored, "depth"), 12.0f);
    EXPECT_EQ (valueOf (restored, "poles"), 40.0f);
}

TEST (HostState, SavedStateSaysWhatEveryParameterHolds)
{
    SolvanePhaserAudioProcessor p;
    setAsHost (p, "poles", 40.0f);
    setAsHost (p, "gain", -6.0f);

    // Two value attributes and two ids (the first is the one read), a child
    // without a value for a parameter that keeps its value, and a value that
    // is no number.
    p.loadPresetXml ("<solvanePhaser><PARAM id=\"lfo_speed\" value=\"2\" value=\"30\"/>"
                     "<PARAM id=\"poles\" value=\"40\"/><PARAM id=\"depth\" value=\"nan\"/>"
                     "<PARAM id=\"phase\" id=\"mix_amount\" value=\"2.5\"/></solvanePhaser>");
    // The child's first id wins, so the 2.5 goes to phase and mix_amount keeps its value.
    EXPECT_EQ (valueOf (p, "phase"), 2.5f);

    const auto saved = documentTextOf (saveState (p));
    // The first value attribute, 2, is the one kept, and its text stays as the document gave it.
    // The depth nan is rewritten as the 0.0 it applied as.
    EXPECT_TRUE (saved.contains ("<PARAM id=\"lfo_speed\" value=\"2\"/>")) << saved;
    EXPECT_TRUE (saved.contains ("<PARAM id=\"depth\" value=\"0.0\"/>")) << saved;
    // gain was set to -6 before the load, but the document has no gain child, so it took its
    // default and the save says 0.0.
    EXPECT_TRUE (saved.contains ("<PARAM id=\"gain\" value=\"0.0\"/>")) << saved;

    const auto document = juce::parseXML (saved);
    ASSERT_NE (document, nullptr);
    // Every child, including those the document gave without a usable value, has a value attribute
    // after saving.
    for (auto* child : document->getChildIterator())
        EXPECT_TRUE (child->hasAttribute ("value")) << child->getStringAttribute ("id");

    SolvanePhaserAudioProcessor restored;
    loadState (restored, saveState (p));
    // The saved state restores exactly what the processor holds after that odd document.
    EXPECT_EQ (allValues (restored), allValues (p));
}

TEST (HostState, LoadAppliesAValueEqualToOneTheTreeHasNotSeenChange)
{
    SolvanePhaserAudioProcessor p;
    auto* poles = p.getParameterTree().getParameter ("poles");
    // The tree is not told of this change, so it still believes poles holds its default of 14.
    poles->setValue (poles->convertTo0to1 (40.0f));

    // The document asks for the value the tree still believes in.
    p.loadPresetXml (documentWith ({ { "poles", "14" } }));
    // Loading a document equal to the tree's stale value must still apply it, bringing poles back
    // from 40 to 14.
    EXPECT_EQ (valueOf (p, "poles"), 14.0f);
}

TEST (HostState, ReasonablyNestedExtrasStillApply)
{
    juce::String nested;
    // Forty levels of foreign elements are accepted; the deep case above had 200000.
    for (int i = 0; i < 40; ++i)
        nested << "<EXTRA>";
    for (int i = 0; i < 40; ++i)
        nested << "</EXTRA>";

    SolvanePhaserAudioProcessor p;
    p.loadPresetXml ("<solvanePhaser><PARAM id=\"depth\" value=\"7\"/>" + nested + "</solvanePhaser>");
    EXPECT_EQ (valueOf (p, "depth"), 7.0f);
}

TEST (HostState, BytesThatAreNotUtf8AreReadAsReplacementCharacters)
{
    // Invalid UTF-8 bytes in a comment, in an attribute, in text after a child, and as a cut-off
    // sequence after the root. None of them may stop the depth 7 from applying.
    const char* documents[] = {
        "<solvanePhaser><!-- caf\xe9 --><PARAM id=\"depth\" value=\"7\"/></solvanePhaser>",
        "<solvanePhaser note=\"\xff\xff\xff\"><PARAM id=\"depth\" value=\"7\"/></solvanePhaser>",
        "<solvanePhaser><PARAM id=\"depth\" value=\"7\"/>\xf0</solvanePhaser>",
        "<solvanePhaser><PARAM id=\"depth\" value=\"7\"/></solvanePhaser>\xe2\x82",
    };

    for (const auto* document : documents)
    {
        // Taken byte for byte, as from a blob or a file.
        const auto text = juce::String::fromUTF8 (document, (int) std::strlen (document));

        SolvanePhaserAudioProcessor fromPreset;
        fromPreset.loadPresetXml (text);
        EXPECT_EQ (valueOf (fromPreset, "depth"), 7.0f) << document;

        SolvanePhaserAudioProcessor fromHost;
        // The same text, wrapped as a blob, must load the same way through the host entry.
        loadState (fromHost, wrapAsBlob (text));
        EXPECT_EQ (valueOf (fromHost, "depth"), 7.0f) << document;
    }
}
