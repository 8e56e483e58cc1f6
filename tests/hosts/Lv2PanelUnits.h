#pragma once

#include <vector>

namespace host_test
{
// The LV2's control ports as the panel shows the parameters, in the panel's
// order: feedback, stereo offset and mix in percent from 0 (one below the
// parameter's own value), the manual phase from -1 to 1 (two below).
struct PanelPort
{
    const char* symbol;
    float minimum, maximum, defaultValue;
    double offset;      // the parameter's own value minus the port's
};

inline const std::vector<PanelPort> panelPorts {
    { "min_freq", 50.0f, 4000.0f, 303.0f, 0.0 },
    { "max_freq", 4000.0f, 18000.0f, 10000.0f, 0.0 },
    { "poles", 4.0f, 64.0f, 14.0f, 0.0 },
    { "feedback", 0.0f, 100.0f, 23.0f, 1.0 },
    { "stereo_width", 0.0f, 100.0f, 50.0f, 1.0 },
    { "lfo_sync", 0.0f, 1.0f, 0.0f, 0.0 },
    { "lfo_speed", 0.0f, 31.75f, 1.0f, 0.0 },
    { "lfo_amount", -100.0f, 100.0f, 50.0f, 0.0 },
    { "lfo_shape", 0.0f, 4.0f, 1.0f, 0.0 },
    { "depth", 0.0f, 100.0f, 50.0f, 0.0 },
    { "manual", 0.0f, 1.0f, 0.0f, 0.0 },
    { "phase", -1.0f, 1.0f, 0.0f, 2.0 },
    { "mix_amount", 0.0f, 100.0f, 100.0f, 1.0 },
    { "gain", -30.0f, 6.0f, 0.0f, 0.0 },
};
}
