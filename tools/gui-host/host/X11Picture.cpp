/*
 * Reads an X window's contents with XGetImage and converts each pixel, whatever the channel masks
 * of the window's visual, into the 0xffRRGGBB form of HostPicture.
 */
#include "X11Picture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace solvane::host
{
namespace
{
    // Scales a channel to 0..255 by its mask: for a red mask of 0xf800 the shift is 11 and the
    // largest value 31, so 31 gives 255 and 16 gives 131; a mask of 0 gives 0.
    uint32_t channel (unsigned long pixel, unsigned long mask)
    {
        if (mask == 0)
            return 0;

        int shift = 0;

        while (((mask >> shift) & 1u) == 0)
            ++shift;

        return (uint32_t) (((pixel & mask) >> shift) * 255u / (mask >> shift));
    }
}

HostPicture pictureOfX11Window (Display* display, unsigned long window, int width, int height)
{
    HostPicture picture;
    // Syncs first so drawing requests already sent are done before the read.
    XSync (display, False);

    auto* image = XGetImage (display, window, 0, 0, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap);

    // When the read fails, the picture keeps its width and height of 0, which writePng refuses.
    if (image == nullptr)
        return picture;

    picture.width = width;
    picture.height = height;
    picture.pixels.reserve ((size_t) width * (size_t) height);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto p = XGetPixel (image, x, y);
            picture.pixels.push_back (0xff000000u | channel (p, image->red_mask) << 16
                                      | channel (p, image->green_mask) << 8 | channel (p, image->blue_mask));
        }

    XDestroyImage (image);
    return picture;
}
}
