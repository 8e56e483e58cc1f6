/*
 * Checks and writes PNG targets for the spectrogram renderer. Both entry points first reject a
 * target that is itself a folder and make sure its parent folder exists, creating it if needed.
 * The write goes to a hidden temporary file beside the target, which replaces the target only
 * after encoding and flushing succeed. Every failure comes back as a message, and an empty string
 * means success.
 */
#include "SpectrogramFile.h"

namespace solvane::render
{
namespace
{
    std::string pathOf (const juce::File& f)
    {
        return f.getFullPathName().toStdString();
    }

    std::string prepareFolder (const juce::File& target)
    {
        if (target.isDirectory())
            return pathOf (target) + " is a folder";

        const auto folder = target.getParentDirectory();

        if (! folder.isDirectory() && ! folder.createDirectory())
            return "cannot create the folder " + pathOf (folder);

        return {};
    }
}

std::string checkPngTarget (const juce::File& target)
{
    if (auto problem = prepareFolder (target); ! problem.empty())
        return problem;

    // The probe is a hidden temporary file that is only opened for writing and is deleted when it
    // goes out of scope, so the check leaves nothing behind in the folder.
    juce::TemporaryFile probe (target, juce::TemporaryFile::useHiddenFile);
    juce::FileOutputStream stream (probe.getFile());

    if (! stream.openedOk())
        return "cannot write in " + pathOf (target.getParentDirectory());

    return {};
}

std::string writePngAtomically (const juce::Image& image, const juce::File& target)
{
    if (auto problem = prepareFolder (target); ! problem.empty())
        return problem;

    // The temporary file is deleted when this goes out of scope, written or not.
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);

    {
        // The stream lives in its own block so that it is closed before the temporary file is
        // moved onto the target below.
        juce::FileOutputStream stream (temporary.getFile());

        if (! stream.openedOk())
            return "cannot write in " + pathOf (target.getParentDirectory());

        if (! juce::PNGImageFormat().writeImageToStream (image, stream))
            return "cannot encode the picture for " + pathOf (target);

        stream.flush();

        if (stream.getStatus().failed())
            return "writing " + pathOf (target) + " failed: " + stream.getStatus().getErrorMessage().toStdString();
    }

    if (! temporary.overwriteTargetFileWithTemporary())
        return "cannot replace " + pathOf (target);

    return {};
}
}
