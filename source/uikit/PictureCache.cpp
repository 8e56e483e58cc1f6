/*
 * Shares decoded pictures within the process. The static table maps each PictureId to its embedded
 * PNG and, where present, a doubled copy. acquire() and find() hand out one cache through a weak
 * pointer, so it lives only while some holder keeps a strong pointer. get() decodes a picture on
 * first request and keeps it under a (picture, set, hue) key. hueTurned() builds on get().
 * releaseUnused() drops entries only the cache still holds, along with their remembered visible
 * areas.
 */
#include "PictureCache.h"

#include "RotateHue.h"
#include "TrimmedPicture.h"

#include <BinaryData.h>

#include <array>

namespace orbm::UIKit
{
    namespace
    {
        struct Embedded
        {
            const char* data;
            int size;
        };

        struct Source
        {
            Embedded normal;
            Embedded doubled;   // { nullptr, 0 } when the normal copy covers twice the design size
            // Only the panel is marked opaque.
            bool opaque;        // held without alpha, so the renderer copies it rather than blends it
        };

        // Pastes the stem into the names of the embedded PNG and its 2x copy, for example
        // panel_png and panel2x_png.
        #define SOLVANE_PICTURE(name)   Embedded { BinaryData::name##_png, BinaryData::name##_pngSize }
        #define SOLVANE_DOUBLED(name)   Embedded { BinaryData::name##2x_png, BinaryData::name##2x_pngSize }
        constexpr Embedded none { nullptr, 0 };

        // Indexed by (size_t) PictureId, so the rows must stay in the same order as the
        // enumerators.
        const std::array<Source, (size_t) PictureId::count>& sources()
        {
            static const std::array<Source, (size_t) PictureId::count> table {{
                { SOLVANE_PICTURE (panel), SOLVANE_DOUBLED (panel), true },
                { SOLVANE_PICTURE (about), SOLVANE_DOUBLED (about), false },
                { SOLVANE_PICTURE (small_knob_dark), none, false },
                { SOLVANE_PICTURE (small_knob_light), none, false },
                { SOLVANE_PICTURE (small_knob_indicator), none, false },
                { SOLVANE_PICTURE (big_knob_dark), none, false },
                { SOLVANE_PICTURE (big_knob_light), none, false },
                { SOLVANE_PICTURE (big_knob_indicator), none, false },
                { SOLVANE_PICTURE (metal_knob_body), SOLVANE_DOUBLED (metal_knob_body), false },
                { SOLVANE_PICTURE (metal_knob_face), SOLVANE_DOUBLED (metal_knob_face), false },
                { SOLVANE_PICTURE (metal_knob_indicator), SOLVANE_DOUBLED (metal_knob_indicator), false },
                { SOLVANE_PICTURE (tick_lit), none, false },
                { SOLVANE_PICTURE (tick_unlit), none, false },
                { SOLVANE_PICTURE (switch_dark_left), none, false },
                { SOLVANE_PICTURE (switch_dark_hmiddle), none, false },
                { SOLVANE_PICTURE (switch_dark_right), none, false },
                { SOLVANE_PICTURE (switch_dark_top), none, false },
                { SOLVANE_PICTURE (switch_dark_vmiddle), none, false },
                { SOLVANE_PICTURE (switch_dark_bottom), none, false },
                { SOLVANE_PICTURE (switch_light_left), none, false },
                { SOLVANE_PICTURE (switch_light_hmiddle), none, false },
                { SOLVANE_PICTURE (switch_light_right), none, false },
                { SOLVANE_PICTURE (switch_light_top), none, false },
                { SOLVANE_PICTURE (switch_light_vmiddle), none, false },
                { SOLVANE_PICTURE (switch_light_bottom), none, false },
                { SOLVANE_PICTURE (switch_thumb), none, false },
                { SOLVANE_PICTURE (push_button_up), none, false },
                { SOLVANE_PICTURE (push_button_down), none, false },
                { SOLVANE_PICTURE (icon_button_off), none, false },
                { SOLVANE_PICTURE (icon_button_off_pressed), none, false },
                { SOLVANE_PICTURE (icon_button_on), none, false },
                { SOLVANE_PICTURE (icon_button_on_pressed), none, false },
                { SOLVANE_PICTURE (slider_left), SOLVANE_DOUBLED (slider_left), false },
                { SOLVANE_PICTURE (slider_groove), SOLVANE_DOUBLED (slider_groove), false },
                { SOLVANE_PICTURE (slider_right), SOLVANE_DOUBLED (slider_right), false },
                { SOLVANE_PICTURE (slider_thumb), SOLVANE_DOUBLED (slider_thumb), false },
            }};
            return table;
        }

        #undef SOLVANE_PICTURE
        #undef SOLVANE_DOUBLED

        // The lock guards only the weak pointer. The pictures themselves are used on the message
        // thread.
        juce::SpinLock sharedCacheLock;
        std::weak_ptr<PictureCache> sharedCache;
    }

    std::shared_ptr<PictureCache> PictureCache::acquire()
    {
        const juce::SpinLock::ScopedLockType lock (sharedCacheLock);

        // Once the last strong holder lets go, lock() returns null and a new, empty cache is built
        // here. Its pictures are decoded again on demand.
        if (auto cache = sharedCache.lock())
            return cache;

        auto cache = std::make_shared<PictureCache>();
        sharedCache = cache;
        return cache;
    }

    std::shared_ptr<PictureCache> PictureCache::find()
    {
        const juce::SpinLock::ScopedLockType lock (sharedCacheLock);
        return sharedCache.lock();
    }

    bool PictureCache::hasDoubledCopy (PictureId id) noexcept
    {
        // Ids at or past count answer false instead of indexing past the table.
        return id < PictureId::count && sources()[(size_t) id].doubled.data != nullptr;
    }

    juce::Image PictureCache::decode (PictureId id, PictureSet set) const
    {
        const auto& source = sources()[(size_t) id];
        // get() and hueTurned() have already mapped doubled to normal for pictures without a
        // doubled copy, so the doubled entry chosen here has data.
        const auto& embedded = set == PictureSet::doubled ? source.doubled : source.normal;
        auto image = juce::ImageFileFormat::loadFrom (embedded.data, (size_t) embedded.size);

        // Dropping the alpha channel lets an opaque picture be copied instead of blended. A failed
        // decode stays null.
        if (source.opaque && image.isValid())
            image = image.convertedToFormat (juce::Image::RGB);

        return image;
    }

    juce::Image PictureCache::get (PictureId id, PictureSet set)
    {
        if (id >= PictureId::count)
            return {};

        // Mapping the set first means a doubled request for a single-copy picture reuses the
        // normal entry instead of adding a second one.
        if (! hasDoubledCopy (id))
            set = PictureSet::normal;

        // A hue of 0 marks the unturned picture, which is why hueTurned() sends 0 degrees here.
        const Key key { (int) id, (int) set, 0.0f };

        if (const auto found = pictures.find (key); found != pictures.end())
            return found->second;

        auto image = decode (id, set);
        // Null results are stored as well, so a picture that fails to decode is tried only once.
        pictures[key] = image;
        return image;
    }

    juce::Image PictureCache::hueTurned (PictureId id, float degrees, PictureSet set)
    {
        if (degrees == 0.0f)
            return get (id, set);

        if (! hasDoubledCopy (id))
            set = PictureSet::normal;

        // Turns are keyed by their exact float value. For example, 30 and 390 degrees give the
        // same colours but make separate entries.
        const Key key { (int) id, (int) set, degrees };

        if (const auto found = pictures.find (key); found != pictures.end())
            return found->second;

        // Copying first leaves the cached unturned picture alone, and the copy's single reference
        // lets rotateHue work in place.
        auto image = get (id, set).createCopy();
        rotateHue (image, degrees);
        pictures[key] = image;
        return image;
    }

    void PictureCache::releaseUnused()
    {
        for (auto it = pictures.begin(); it != pictures.end();)
        {
            // A count of 1 is the map's own reference, so no widget is drawing the picture any
            // more.
            if (it->second.getReferenceCount() <= 1)
            {
                // The area is erased before the picture, so a pixel address freed here cannot keep
                // an old area for a later picture.
                visibleAreas.erase (it->second.getPixelData());
                it = pictures.erase (it);
            }
            else
            {
                ++it;
            }
        }
    }

    bool PictureCache::isDecoded (PictureId id, PictureSet set) const
    {
        // The set is checked exactly as given and only the unturned entry is looked at.
        return pictures.count ({ (int) id, (int) set, 0.0f }) != 0;
    }

    size_t PictureCache::decodedBytes() const
    {
        size_t bytes = 0;

        // Counts 3 bytes per pixel for RGB and 4 otherwise. For example, a 100 x 50 ARGB picture
        // adds 20000. Hue-turned copies count separately.
        for (const auto& entry : pictures)
            if (entry.second.isValid())
                bytes += (size_t) entry.second.getWidth() * (size_t) entry.second.getHeight()
                       * (size_t) (entry.second.getFormat() == juce::Image::RGB ? 3 : 4);

        return bytes;
    }

    juce::Rectangle<int> PictureCache::visibleArea (const juce::Image& picture)
    {
        const auto* pixels = picture.getPixelData();

        // The lookup is keyed by pixel data, so any image sharing the cache's pixels finds the
        // remembered area.
        if (const auto found = visibleAreas.find (pixels); found != visibleAreas.end())
            return found->second;

        // The search runs on every call for pictures the cache does not own, since their areas are
        // not stored.
        const auto area = TrimmedPicture::findVisibleArea (picture);

        // Only the cache's own pictures are remembered: their pixels stay while
        // the entry does, so the address cannot come back for another picture.
        for (const auto& entry : pictures)
            if (entry.second.getPixelData() == pixels)
                visibleAreas[pixels] = area;

        return area;
    }
}
