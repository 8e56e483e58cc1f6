#pragma once

#include "ControlLayout.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where the captions and scale texts of the panel are, and whose they are, in
// design pixels (the panel picture's texts, and the speed labels the editor
// draws for either state of the sync switch), each box a pixel larger than
// the text all round. The value bubble keeps clear of them.
namespace PanelLabels
{
    struct Label
    {
        ControlLayout::Index owner;
        juce::Rectangle<int> box;
    };

    namespace Layout = ControlLayout;

    inline constexpr int numLabels = 43;

    inline const std::array<Label, numLabels>& all()
    {
        static const std::array<Label, numLabels> labels {{
            { Layout::stereoWidth, {   28, 226,  13,   8 } },   // 0%
            { Layout::stereoWidth, {  119, 226,  22,   8 } },   // 100%
            { Layout::stereoWidth, {   46, 247,  68,  23 } },   // stereo phase offset
            { Layout::feedback,    {  154, 226,  13,   8 } },   // 0%
            { Layout::feedback,    {  245, 226,  22,   8 } },   // 100%
            { Layout::feedback,    {  181, 247,  49,  10 } },   // feedback
            { Layout::poles,       {  291, 227,  16,  16 } },   // 4
            { Layout::poles,       {  419, 227,  21,  17 } },   // 64
            { Layout::poles,       {  342, 255,  42,  25 } },   // number of poles
            { Layout::maxFreq,     {  484, 161,  20,   8 } },   // 4kHz
            { Layout::maxFreq,     {  563, 161,  23,   8 } },   // 18kHz
            { Layout::maxFreq,     {  510, 169,  48,  13 } },   // max freq
            { Layout::minFreq,     {  484, 256,  20,   8 } },   // 50Hz
            { Layout::minFreq,     {  563, 256,  20,   8 } },   // 4kHz
            { Layout::minFreq,     {  511, 275,  46,  13 } },   // min freq
            { Layout::lfoSync,     {  672,  86,  23,  10 } },   // sync
            { Layout::lfoSpeed,    {  641, 169,  48,  13 } },   // lfo speed
            { Layout::lfoSpeed,    {  616, 159,  20,  11 } },   // 0Hz
            { Layout::lfoSpeed,    {  694, 159,  37,  11 } },   // 31.75Hz
            { Layout::lfoSpeed,    {  605, 159,  31,  11 } },   // 1/16th
            { Layout::lfoSpeed,    {  696, 159,  32,  11 } },   // Dotted
            { Layout::lfoSpeed,    {  599, 106,  35,  11 } },   // 2 Bars
            { Layout::lfoSpeed,    {  689,  98,  34,  11 } },   // Triplet
            { Layout::lfoAmount,   {  614, 256,  18,   8 } },   // -100%
            { Layout::lfoAmount,   {  695, 256,  26,   8 } },   // +100%
            { Layout::lfoAmount,   {  641, 275,  48,  13 } },   // lfo depth
            { Layout::lfoShape,    {  757, 110,  45,  10 } },   // random
            { Layout::lfoShape,    {  757, 145,  31,  10 } },   // ramp
            { Layout::lfoShape,    {  757, 178,  32,  10 } },   // square
            { Layout::lfoShape,    {  757, 211,  31,  12 } },   // triangle
            { Layout::lfoShape,    {  757, 246,  30,  10 } },   // sine
            { Layout::lfoShape,    {  794, 269,  40,  12 } },   // lfo type
            { Layout::phase,       {  931,  73,   6,   8 } },   // 0
            { Layout::phase,       {  853, 227,  25,  17 } },   // -1.0
            { Layout::phase,       {  990, 227,  27,  16 } },   // +1.0
            { Layout::manual,      {  914, 274,  40,  10 } },   // manual
            { Layout::depth,       { 1020, 223,  14,   8 } },   // 0%
            { Layout::depth,       { 1161, 223,  16,   8 } },   // 100%
            { Layout::depth,       { 1079, 257,  37,  25 } },   // phaser depth
            { Layout::mixAmount,   {  387, 379,  18,  12 } },   // dry
            { Layout::mixAmount,   {  477, 379,  64,  10 } },   // mix amount
            { Layout::mixAmount,   {  610, 380,  20,   9 } },   // wet
            { Layout::gain,        {  741, 390,  62,  12 } },   // output gain
        }};

        return labels;
    }

    // A label's box at an editor size: the design box scaled outwards to whole pixels.
    inline juce::Rectangle<int> scaledBox (const Label& label, float scale)
    {
        return label.box.toFloat().transformedBy (juce::AffineTransform::scale (scale)).getSmallestIntegerContainer();
    }
}
