#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace solvane::host
{
// Pixels read back from a window: opaque 0xffRRGGBB, row by row.
struct HostPicture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t at (int x, int y) const    { return pixels[(size_t) y * (size_t) width + (size_t) x]; }
};

// Writes an 8-bit RGB PNG; false, with the reason in error, when it cannot.
bool writePng (const HostPicture& picture, const std::string& path, std::string& error);
}
