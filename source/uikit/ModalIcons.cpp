/*
 * Builds the modal's tick and cross icons as drawables. Each path string is wrapped in a small SVG
 * document with a white fill and a 30 x 30 view box. Each call parses the document anew and hands
 * the caller a drawable it owns.
 */
#include "ModalIcons.h"

namespace orbm::ModalIcons
{
namespace
{
    // The paths are in view-box units.
    constexpr const char* tickPath =
        "M 26.980469 5.9902344 A 1.0001 1.0001 0 0 0 26.292969 6.2929688 L 11 21.585938 "
        "L 4.7070312 15.292969 A 1.0001 1.0001 0 1 0 3.2929688 16.707031 L 10.292969 23.707031 "
        "A 1.0001 1.0001 0 0 0 11.707031 23.707031 L 27.707031 7.7070312 "
        "A 1.0001 1.0001 0 0 0 26.980469 5.9902344 z";

    // Drawn on a 24-unit grid inside the 30-unit box, so it sits towards the
    // upper left.
    constexpr const char* crossPath =
        "M 4.7070312 3.2929688 L 3.2929688 4.7070312 L 10.585938 12 L 3.2929688 19.292969 "
        "L 4.7070312 20.707031 L 12 13.414062 L 19.292969 20.707031 L 20.707031 19.292969 "
        "L 13.414062 12 L 20.707031 4.7070312 L 19.292969 3.2929688 L 12 10.585938 "
        "L 4.7070312 3.2929688 z";

    std::unique_ptr<juce::Drawable> fromPath (const char* path)
    {
        // The width and height attributes set the drawable's nominal size. The path coordinates
        // are read in the 0 to 30 view box.
        const auto svg = juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                       "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 30 30\" "
                                       "width=\"20px\" height=\"20px\" fill=\"#fff\"><path d=\"")
                         + path + "\"/></svg>";

        if (auto drawable = juce::Drawable::createFromImageData (svg.toRawUTF8(), svg.getNumBytesAsUTF8()))
            return drawable;

        // If parsing fails, an empty composite is returned, so callers never get null.
        return std::make_unique<juce::DrawableComposite>();
    }
}

std::unique_ptr<juce::Drawable> tick()  { return fromPath (tickPath); }
std::unique_ptr<juce::Drawable> cross() { return fromPath (crossPath); }
}
