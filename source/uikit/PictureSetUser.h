#pragma once

#include "PictureSet.h"

namespace orbm::UIKit
{
    // A widget with pictures that also exist at twice the resolution. It starts
    // with the normal set; the window it lives in switches it when its
    // effective scale crosses 1. Widgets whose pictures all cover twice their
    // design size already have nothing to switch.
    class PictureSetUser
    {
    public:
        virtual ~PictureSetUser() = default;
        virtual void usePictureSet (PictureSet set) = 0;
    };
}
