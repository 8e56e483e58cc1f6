// Writes pictures of the editor, rendered headless from the real editor and
// processor: editor-<size>.png for each menu size, editor-sync.png with the LFO
// synced to the host tempo, and editor-about.png.
//
//   solvane-editor-shots [output folder]    (default: the current folder)

#include "EditorPictures.h"
#include "SolvanePhaserAudioProcessor.h"

#include <iostream>

namespace
{
    // Deletes any earlier file first, because FileOutputStream appends to an existing file. It
    // returns false when the stream cannot open, when the image is invalid, or when the PNG writer
    // fails.
    bool writePng (const juce::Image& image, const juce::File& file)
    {
        file.deleteFile();
        juce::FileOutputStream out (file);

        if (! out.openedOk() || ! image.isValid())
            return false;

        return juce::PNGImageFormat().writeImageToStream (image, out);
    }
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI framework;

    // A relative argument is resolved against the current folder; with no argument the current
    // folder itself is used.
    const auto folder = argc > 1 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])
                                 : juce::File::getCurrentWorkingDirectory();

    // createDirectory also reports success when the folder already exists, so only a real failure
    // stops the run here.
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    struct Shot
    {
        const char* name;
        float scale;
        enum { plain, sync, about } kind;
    };

    const Shot shots[] {
        { "editor-0.5.png",   0.5f,   Shot::plain },
        { "editor-0.666.png", 0.666f, Shot::plain },
        { "editor-1.0.png",   1.0f,   Shot::plain },
        { "editor-sync.png",  1.0f,   Shot::sync },
        { "editor-about.png", 1.0f,   Shot::about },
    };

    // One processor serves every shot in turn; each EditorPictures call sets its size again, and
    // inSyncMode restores the sync parameter, so the shots do not affect one another.
    SolvanePhaserAudioProcessor processor;
    int failures = 0;

    for (const auto& shot : shots)
    {
        // Picks the rendering for the shot's kind; plain shots differ only in their scale.
        const auto picture = shot.kind == Shot::about ? EditorPictures::withAboutOpen (processor, shot.scale)
                           : shot.kind == Shot::sync  ? EditorPictures::inSyncMode (processor, shot.scale)
                                                      : EditorPictures::atSize (processor, shot.scale);
        const auto file = folder.getChildFile (shot.name);

        if (writePng (picture, file))
        {
            std::cout << file.getFullPathName() << " (" << picture.getWidth() << " x " << picture.getHeight() << ")\n";
        }
        else
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            // A failed write is counted, and the remaining shots are still attempted.
            ++failures;
        }
    }

    // The exit status is 1 if any picture could not be written, even though the others were.
    return failures == 0 ? 0 : 1;
}
