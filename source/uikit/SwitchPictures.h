/*
 * Hands out the switch pictures from the shared picture cache: each track function returns one
 * tone and orientation as two end caps and a middle, and thumb() returns the single thumb picture.
 * The constants are the pictures' sizes in picture pixels, which the switches scale by width /
 * across.
 */
#pragma once

#include "PictureCache.h"
#include "Pictures.h"

namespace orbm::UIKit::SwitchPictures
{
    // The track pictures are 95 px across; caps 39 px long, the middle 76 px.
    constexpr float across = 95.0f;
    constexpr float capLength = 39.0f;
    constexpr float middleLength = 76.0f;
    constexpr float thumbInset = 7.0f;

    struct Track
    {
        // firstCap is the left or top end and secondCap the right or bottom end, as the functions
        // below fill them.
        juce::Image firstCap, middle, secondCap;
    };

    inline Track darkHorizontal()
    {
        auto pictures = PictureCache::acquire();
        return { pictures->get (PictureId::switchDarkLeft),
                 pictures->get (PictureId::switchDarkHMiddle),
                 pictures->get (PictureId::switchDarkRight) };
    }

    inline Track lightHorizontal()
    {
        auto pictures = PictureCache::acquire();
        return { pictures->get (PictureId::switchLightLeft),
                 pictures->get (PictureId::switchLightHMiddle),
                 pictures->get (PictureId::switchLightRight) };
    }

    inline Track darkVertical()
    {
        auto pictures = PictureCache::acquire();
        return { pictures->get (PictureId::switchDarkTop),
                 pictures->get (PictureId::switchDarkVMiddle),
                 pictures->get (PictureId::switchDarkBottom) };
    }

    inline Track lightVertical()
    {
        auto pictures = PictureCache::acquire();
        return { pictures->get (PictureId::switchLightTop),
                 pictures->get (PictureId::switchLightVMiddle),
                 pictures->get (PictureId::switchLightBottom) };
    }

    inline juce::Image thumb()
    {
        auto pictures = PictureCache::acquire();
        return pictures->get (PictureId::switchThumb);
    }
}
