#pragma once

#include <lv2/core/lv2.h>

#include <cstring>

namespace solvane::lv2
{
// The data of the host feature with this URI, or nullptr when the host did
// not offer it.
inline const void* featureData (const LV2_Feature* const* features, const char* uri) noexcept
{
    if (features != nullptr)
        for (auto* const* f = features; *f != nullptr; ++f)
            if (std::strcmp ((*f)->URI, uri) == 0)
                return (*f)->data;

    return nullptr;
}
}
