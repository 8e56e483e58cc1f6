// The .deb and the .tar.gz that CPack makes of this build: the four formats
// where Linux hosts look, the tools in bin, and the Debian dependencies of
// the binaries.

#include "hosts/HostPrograms.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace
{
using host_test::runProgram;

struct TemporaryFolder
{
    juce::File folder = juce::File::createTempFile ("solvane-packages");
    TemporaryFolder()  { folder.createDirectory(); }
    ~TemporaryFolder() { folder.deleteRecursively(); }
};

juce::File packageEndingIn (const juce::File& folder, const juce::String& suffix)
{
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*" + suffix))
        return f;

    return {};
}

juce::StringArray listing (const std::vector<std::string>& command)
{
    const auto run = runProgram (command, {}, 120);
    EXPECT_EQ (run.exitCode, 0) << run.output;
    return juce::StringArray::fromLines (juce::String (run.output));
}

bool lists (const juce::StringArray& lines, const juce::String& path)
{
    for (const auto& line : lines)
        if (line.endsWith (path))
            return true;

    return false;
}

// Where each format and tool belongs, under the prefix.
const char* const installedPaths[] = {
    "usr/lib/clap/solvanePhaser.clap",
    "usr/lib/vst3/solvanePhaser.vst3/Contents/" SOLVANE_VST3_ARCHITECTURE_FOLDER "/solvanePhaser.so",
    "usr/lib/lv2/solvanePhaser.lv2/libsolvanePhaser.so",
    "usr/lib/lv2/solvanePhaser.lv2/manifest.ttl",
    "usr/lib/lv2/solvanePhaser.lv2/dsp.ttl",
    "usr/lib/lv2/solvanePhaser.lv2/presets.ttl",
    "usr/lib/lv2/solvanePhaser.lv2/ui.ttl",
    "usr/bin/solvanePhaser",
    "usr/bin/solvane-render",
};

// One CPack run (about a minute on two cores) makes both packages.
TEST (Packages, DebAndArchiveHoldTheFourFormatsAndTheDebNamesItsDependencies)
{
    const auto missing = host_test::missingProgramMessage ("dpkg-deb", "dpkg");
    ASSERT_TRUE (missing.empty()) << missing;

    const TemporaryFolder temporary;
    const auto& folder = temporary.folder;

    // Installs this build into CPack's staging tree and packs it both ways.
    const auto packing = runProgram ({ SOLVANE_CPACK_COMMAND, "--config", SOLVANE_CPACK_CONFIG,
                                       "-G", "DEB;TGZ", "-B", folder.getFullPathName().toStdString() }, {}, 400);
    ASSERT_EQ (packing.exitCode, 0) << packing.output;

    const auto deb = packageEndingIn (folder, "_" SOLVANE_DEB_ARCHITECTURE ".deb");
    ASSERT_TRUE (deb.existsAsFile()) << packing.output;
    const auto debContents = listing ({ "dpkg-deb", "--contents", deb.getFullPathName().toStdString() });

    const auto archive = packageEndingIn (folder, ".tar.gz");
    ASSERT_TRUE (archive.existsAsFile()) << packing.output;
    const auto archiveContents = listing ({ "tar", "--list", "--gzip", "--file", archive.getFullPathName().toStdString() });

    for (const auto* path : installedPaths)
    {
        EXPECT_TRUE (lists (debContents, path)) << path << " is not in the .deb:\n" << debContents.joinIntoString ("\n");
        EXPECT_TRUE (lists (archiveContents, juce::String (path).fromFirstOccurrenceOf ("usr/", false, false)))
            << path << " is not in the archive:\n" << archiveContents.joinIntoString ("\n");
    }

    const auto fields = listing ({ "dpkg-deb", "--field", deb.getFullPathName().toStdString(), "Package", "Version", "Architecture", "Depends" })
                            .joinIntoString ("\n");
    EXPECT_TRUE (fields.contains ("Package: solvanephaser")) << fields;
    EXPECT_TRUE (fields.contains ("Version: " SOLVANE_VERSION_STRING)) << fields;
    EXPECT_TRUE (fields.contains ("Architecture: " SOLVANE_DEB_ARCHITECTURE)) << fields;

    for (const auto* dependency : { "libc6", "libstdc++6", "libasound2", "libfreetype6", "libx11-6" })
        EXPECT_TRUE (fields.contains (dependency)) << dependency << " missing from " << fields;

    // The package must carry this build's binaries: a cross build that packed
    // the build machine's (or the other way round) has all the right names.
    // The ELF header's e_machine, at byte 18, says which processor a binary is for.
    const auto expectedMachine = juce::String (SOLVANE_DEB_ARCHITECTURE) == "arm64" ? 183 /* EM_AARCH64 */ : 62 /* EM_X86_64 */;

    for (const auto* path : { "usr/lib/clap/solvanePhaser.clap", "usr/bin/solvane-render" })
    {
        const auto header = runProgram ({ "sh", "-c", "dpkg-deb --fsys-tarfile \"$0\" 2>/dev/null | tar -xOf - \"./$1\" 2>/dev/null | head -c 20 | od -An -tu1",
                                          deb.getFullPathName().toStdString(), path }, {}, 120);
        auto bytes = juce::StringArray::fromTokens (juce::String (header.output), true);
        bytes.removeEmptyStrings();
        ASSERT_EQ (bytes.size(), 20) << path << ": " << header.output;
        EXPECT_EQ (bytes[18].getIntValue() + 256 * bytes[19].getIntValue(), expectedMachine)
            << path << " in the .deb is not built for " SOLVANE_DEB_ARCHITECTURE;
    }
}
}
