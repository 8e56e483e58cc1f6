/*
 * Checks the preset file writer: PresetFile::toText renders a StateDocument built from a
 * processor's parameter tree, and PresetFile::write stores that same text on disk. The tests pin
 * the exact layout, the wrapping of long attribute lists, the round trip from a written file back
 * through loadPresetXml, and the false result when the target's folder does not exist. The layout
 * is CR LF line ends, a blank line after the declaration, a two-space indent and ids in the order
 * the expected text lists them. Each test builds its own processor, so no state carries over
 * between them.
 */
#include "StateTestSupport.h"

#include "PresetFile.h"
#include "StateDocument.h"

#include <gtest/gtest.h>

using namespace StateTestSupport;

namespace
{
// Builds the document from the processor's current parameter tree and renders it, giving the text
// a written file is expected to equal, as the round-trip test checks.
juce::String presetFileTextOf (SolvanePhaserAudioProcessor& p)
{
    return PresetFile::toText (*StateDocument::fromCurrentTree (p.getParameterTree()));
}
}

TEST (PresetFile, ExactLineForm)
{
    SolvanePhaserAudioProcessor p;
    // Setting the GUI size shows it has no effect on the output: the expected text holds only
    // PARAM entries.
    p.setGuiSize (0.5f);

    // The expected values are those of a freshly built processor, one PARAM per line with every
    // line ended by CR LF.
    EXPECT_EQ (presetFileTextOf (p),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "\r\n"
               "<solvanePhaser>\r\n"
               "  <PARAM id=\"depth\" value=\"50.0\"/>\r\n"
               "  <PARAM id=\"feedback\" value=\"24.0\"/>\r\n"
               "  <PARAM id=\"gain\" value=\"0.0\"/>\r\n"
               "  <PARAM id=\"lfo_amount\" value=\"50.0\"/>\r\n"
               "  <PARAM id=\"lfo_shape\" value=\"1.0\"/>\r\n"
               "  <PARAM id=\"lfo_speed\" value=\"1.0\"/>\r\n"
               "  <PARAM id=\"lfo_sync\" value=\"0.0\"/>\r\n"
               "  <PARAM id=\"manual\" value=\"0.0\"/>\r\n"
               "  <PARAM id=\"max_freq\" value=\"10000.0\"/>\r\n"
               "  <PARAM id=\"min_freq\" value=\"303.0\"/>\r\n"
               "  <PARAM id=\"mix_amount\" value=\"101.0\"/>\r\n"
               "  <PARAM id=\"phase\" value=\"2.0\"/>\r\n"
               "  <PARAM id=\"poles\" value=\"14.0\"/>\r\n"
               "  <PARAM id=\"stereo_width\" value=\"51.0\"/>\r\n"
               "</solvanePhaser>\r\n");
}

TEST (PresetFile, AttributesWrapPastSixtyColumns)
{
    SolvanePhaserAudioProcessor p;
    // The test relies on the extra attributes surviving the load and the write, since they are
    // what make the line long enough to wrap.
    p.loadPresetXml ("<solvanePhaser><PARAM id=\"depth\" value=\"7\" first=\"aaaaaaaaaaaaaaaaaaaa\""
                     " second=\"bbbbbbbbbbbbbbbbbbbbbbbbbb\" third=\"c\"/></solvanePhaser>");

    // The line breaks before the attribute that starts past column 60, and the
    // continuation lines up under the first attribute.
    EXPECT_TRUE (presetFileTextOf (p).contains (
        "\r\n  <PARAM id=\"depth\" value=\"7\" first=\"aaaaaaaaaaaaaaaaaaaa\" second=\"bbbbbbbbbbbbbbbbbbbbbbbbbb\"\r\n"
        "         third=\"c\"/>\r\n"))
        << presetFileTextOf (p);
}

TEST (PresetFile, WrittenFileParsesBackToTheSameValues)
{
    SolvanePhaserAudioProcessor source;
    // setAsHost goes through convertTo0to1, so each parameter holds whatever its range makes of
    // these literals; the test compares the reloaded values with the source's, never with the
    // literals.
    setAsHost (source, "min_freq", 123.4f);
    setAsHost (source, "poles", 33.0f);
    setAsHost (source, "stereo_width", 12.34567f);
    setAsHost (source, "lfo_sync", 1.0f);
    setAsHost (source, "lfo_speed", 22.5f);
    setAsHost (source, "lfo_shape", 4.0f);
    setAsHost (source, "gain", -12.3f);
    source.setGuiSize (0.5f);

    // TemporaryFile removes its file when it goes out of scope.
    juce::TemporaryFile temporary (".xml");
    const auto file = temporary.getFile();
    ASSERT_TRUE (PresetFile::write (*StateDocument::fromCurrentTree (source.getParameterTree()), file));

    const auto text = file.loadFileAsString();
    EXPECT_EQ (text, presetFileTextOf (source));
    EXPECT_FALSE (text.contains ("gui_size"));

    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    // Comparing the raw bytes as well as the loaded text makes sure the file holds exactly the
    // text, with nothing before or after it.
    EXPECT_EQ (bytes.toString(), text) << "no byte-order mark, nothing but the text";

    SolvanePhaserAudioProcessor loaded;
    loaded.loadPresetXml (text);
    EXPECT_EQ (allValues (loaded), allValues (source));
}

TEST (PresetFile, UnwritableTargetIsReported)
{
    juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());

    SolvanePhaserAudioProcessor p;
    // The folder named "missing folder" is never created, so write has to fail rather than build
    // the path, and the next check confirms no file appeared.
    const auto target = folder.getFile().getChildFile ("missing folder").getChildFile ("preset.xml");
    EXPECT_FALSE (PresetFile::write (*StateDocument::fromCurrentTree (p.getParameterTree()), target));
    EXPECT_FALSE (target.exists());
    // Removes the folder made from the temporary file, along with anything under it.
    folder.getFile().deleteRecursively();
}
