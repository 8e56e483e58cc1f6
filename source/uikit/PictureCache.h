#pragma once

#include "PictureId.h"
#include "PictureSet.h"

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <memory>
#include <tuple>

namespace orbm::UIKit
{
    // The decoded pictures of the process, shared by every widget and every
    // editor: a picture is decoded the first time someone asks for it, in the
    // set asked for, and handed out as a shared image (the pixels exist once).
    // The cache lives as long as someone holds it; each editor does, so the
    // pictures go when the last editor closes. A widget made outside an editor
    // takes the cache while it builds itself and keeps only its images.
    //
    // Pictures are shared, so nobody may change one in place: rotateHue gives
    // the caller its own copy of a shared picture, and hueTurned() shares the
    // turned copies too. Message thread only.
    class PictureCache
    {
    public:
        // The process's cache, made when nobody holds one.
        static std::shared_ptr<PictureCache> acquire();

        // The process's cache if someone holds it, else null.
        static std::shared_ptr<PictureCache> find();

        // The picture in the given set; a picture without a doubled copy
        // answers with its normal one. Null if it does not decode.
        juce::Image get (PictureId id, PictureSet set = PictureSet::normal);

        // The picture with its hue turned by the given degrees (as rotateHue).
        juce::Image hueTurned (PictureId id, float degrees, PictureSet set = PictureSet::normal);

        // Forgets the pictures that nobody but the cache holds any more, e.g.
        // the normal copies after every window switched to the doubled ones.
        void releaseUnused();

        // What is decoded now: one entry per picture, set and hue turn.
        int numDecoded() const noexcept                 { return (int) pictures.size(); }
        bool isDecoded (PictureId id, PictureSet set) const;
        size_t decodedBytes() const;

        static bool hasDoubledCopy (PictureId id) noexcept;

        // The part of a picture that is not fully transparent, as
        // TrimmedPicture::findVisibleArea, found once per picture of the cache.
        juce::Rectangle<int> visibleArea (const juce::Image& picture);

    private:
        using Key = std::tuple<int, int, float>;   // picture, set, hue turn

        juce::Image decode (PictureId id, PictureSet set) const;

        std::map<Key, juce::Image> pictures;
        std::map<const juce::ImagePixelData*, juce::Rectangle<int>> visibleAreas;
    };
}
