#pragma once

#include "HostPicture.h"

struct _XDisplay;

namespace solvane::host
{
// The pixels of an X window of this size as the server has them now (its
// children included); an empty picture when the server cannot read them.
HostPicture pictureOfX11Window (_XDisplay* display, unsigned long window, int width, int height);
}
