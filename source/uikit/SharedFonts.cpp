/*
 * Builds each embedded League Spartan weight from the binary resources the first time its accessor
 * runs, keeps it in a function-local static, and returns a reference to that same object on every
 * later call; regularTypeface hands on the typeface inside regular().
 */
#include "SharedFonts.h"

#include <BinaryData.h>

namespace orbm::SharedFonts
{
    namespace
    {
        juce::Font makeFont (const char* data, int size)
        {
            auto typeface = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);

            // If the bytes cannot be made into a typeface, a plain font of the same height 14
            // stands in, so callers still get a usable font.
            if (typeface == nullptr)
                return juce::Font (14.0f);

            return juce::Font (typeface).withHeight (14.0f);
        }
    }

    const juce::Font& regular()
    {
        static const juce::Font font = makeFont (BinaryData::LeagueSpartanRegular_otf,
                                                 BinaryData::LeagueSpartanRegular_otfSize);
        return font;
    }

    const juce::Font& semiBold()
    {
        static const juce::Font font = makeFont (BinaryData::LeagueSpartanSemiBold_otf,
                                                 BinaryData::LeagueSpartanSemiBold_otfSize);
        return font;
    }

    const juce::Font& bold()
    {
        static const juce::Font font = makeFont (BinaryData::LeagueSpartanBold_otf,
                                                 BinaryData::LeagueSpartanBold_otfSize);
        return font;
    }

    juce::Typeface::Ptr regularTypeface()
    {
        return regular().getTypefacePtr();
    }
}
