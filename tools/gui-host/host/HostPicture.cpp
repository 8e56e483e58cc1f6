/*
 * Turns a HostPicture into an 8-bit RGB PNG file through libpng's simplified write API, with any
 * failure reported in the error string.
 */
#include "HostPicture.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace solvane::host
{
bool writePng (const HostPicture& picture, const std::string& path, std::string& error)
{
    if (picture.width <= 0 || picture.height <= 0)
    {
        error = "there is no picture to write";
        return false;
    }

    // The file is closed on every return, a libpng failure included.
    std::unique_ptr<FILE, int (*) (FILE*)> file (std::fopen (path.c_str(), "wb"), std::fclose);

    if (file == nullptr)
    {
        error = "cannot write " + path;
        return false;
    }

    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32) picture.width;
    image.height = (png_uint_32) picture.height;
    image.format = PNG_FORMAT_RGB;

    std::vector<png_byte> rgb;
    rgb.reserve (picture.pixels.size() * 3);

    // Each 0xffRRGGBB pixel gives its red, green and blue bytes in that order; the alpha byte is
    // dropped.
    for (const auto p : picture.pixels)
    {
        rgb.push_back ((png_byte) (p >> 16));
        rgb.push_back ((png_byte) (p >> 8));
        rgb.push_back ((png_byte) p);
    }

    // A row stride of 0 lets libpng take the rows as packed, three bytes per pixel.
    if (png_image_write_to_stdio (&image, file.get(), 0, rgb.data(), 0, nullptr) == 0)
    {
        error = "cannot write " + path + ": " + image.message;
        return false;
    }

    return true;
}
}
