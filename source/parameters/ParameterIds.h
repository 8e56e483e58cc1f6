#pragma once

// The ids under which parameter values travel everywhere: host, state, presets,
// editor attachments and the audio path. The order here is the host's order.
namespace ParameterIds
{
    inline constexpr const char* minFreq     = "min_freq";
    inline constexpr const char* maxFreq     = "max_freq";
    inline constexpr const char* poles       = "poles";
    inline constexpr const char* feedback    = "feedback";
    inline constexpr const char* stereoWidth = "stereo_width";
    inline constexpr const char* lfoSync     = "lfo_sync";
    inline constexpr const char* lfoSpeed    = "lfo_speed";
    inline constexpr const char* lfoAmount   = "lfo_amount";
    inline constexpr const char* lfoShape    = "lfo_shape";
    inline constexpr const char* depth       = "depth";
    inline constexpr const char* manual      = "manual";
    inline constexpr const char* phase       = "phase";
    inline constexpr const char* mixAmount   = "mix_amount";
    inline constexpr const char* gain        = "gain";

    inline constexpr const char* all[] = { minFreq, maxFreq, poles, feedback, stereoWidth, lfoSync, lfoSpeed,
                                           lfoAmount, lfoShape, depth, manual, phase, mixAmount, gain };
}
