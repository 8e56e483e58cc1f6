#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where the editor's controls sit on the 1192 x 433 panel, in design pixels, and
// how each one is set up. Every on-screen number is a design number times the
// editor's scale, truncated.
namespace ControlLayout
{
    inline constexpr int designWidth = 1192;
    inline constexpr int designHeight = 433;

    // The widget a control is made of; see AttachedControl.
    namespace Kind
    {
        inline constexpr int smallKnobDark = 0;
        inline constexpr int smallKnobLight = 1;
        inline constexpr int bigKnobDark = 2;
        inline constexpr int bigKnobLight = 3;
        inline constexpr int metalKnob = 4;
        inline constexpr int horizontalSlider = 6;
        inline constexpr int verticalMultiSwitch = 7;
        inline constexpr int horizontalMultiSwitch = 8;
        inline constexpr int verticalSwitch = 10;
        inline constexpr int horizontalSwitch = 11;
        inline constexpr int pushButton = 12;
        inline constexpr int iconButton = 13;

        // Kinds below this one are sliders, the others buttons.
        inline constexpr int firstButton = 10;
    }

    struct Control
    {
        const char* parameterId;
        int kind;
        bool placedByCentre;    // knobs: (x, y) is the centre and w the side; others: a box
        float x, y, w, h;
        int tickCount;          // knobs only
        int tickStyle;          // knobs only
        int bubbleX;            // where the value bubble points, along the control; -1: no bubble
        float litTickHueTurn;   // degrees; 0 leaves the lit ticks orange
    };

    inline constexpr int noBubble = -1;

    // In the order the editor creates them, which is also the order in which
    // they lie above each other.
    enum Index
    {
        stereoWidth, feedback, poles, minFreq, maxFreq, lfoSync, lfoSpeed,
        lfoAmount, lfoShape, phase, manual, depth, mixAmount, gain, numControls
    };

    inline constexpr std::array<Control, numControls> controls {{
        { "stereo_width", Kind::smallKnobDark,       true,   80.0f, 193.0f, 116.0f, 116.0f, 21, 2, 10,       0.0f },
        { "feedback",     Kind::smallKnobDark,       true,  206.0f, 193.0f, 116.0f, 116.0f, 21, 2, 10,       0.0f },
        { "poles",        Kind::metalKnob,           true,  363.0f, 171.0f, 190.0f, 190.0f, 64, 2, 15,       0.0f },
        { "min_freq",     Kind::smallKnobDark,       true,  534.0f, 232.0f,  88.0f,  88.0f, 21, 2, 5,       60.0f },
        { "max_freq",     Kind::smallKnobDark,       true,  534.0f, 137.0f,  88.0f,  88.0f, 21, 2, 5,      -30.0f },
        { "lfo_sync",     Kind::horizontalSwitch,    false, 642.0f,  80.0f,  25.0f,  16.0f,  0, 0, noBubble, 0.0f },
        { "lfo_speed",    Kind::smallKnobDark,       true,  665.0f, 137.0f,  88.0f,  88.0f, 21, 2, 5,        0.0f },
        { "lfo_amount",   Kind::smallKnobDark,       true,  665.0f, 232.0f,  88.0f,  88.0f, 21, 5, 5,        0.0f },
        { "lfo_shape",    Kind::verticalMultiSwitch, false, 805.0f, 107.0f,  18.0f, 152.0f,  0, 0, noBubble, 0.0f },
        { "phase",        Kind::metalKnob,           true,  934.0f, 171.0f, 190.0f, 190.0f, 21, 1, 20,       0.0f },
        { "manual",       Kind::iconButton,          true,  890.0f, 279.0f,  32.0f,  32.0f,  0, 0, noBubble, 0.0f },
        { "depth",        Kind::bigKnobDark,         true, 1097.0f, 167.0f, 274.0f, 274.0f, 21, 2, 60,       0.0f },
        { "mix_amount",   Kind::horizontalSlider,    false, 365.0f, 332.0f, 287.0f,  40.0f,  0, 0, 15,       0.0f },
        { "gain",         Kind::smallKnobDark,       true,  772.0f, 355.0f,  88.0f,  88.0f, 21, 5, 5,        0.0f },
    }};

    // The options button's box.
    inline constexpr float optionsX = 903.0f, optionsY = 343.0f, optionsW = 61.0f, optionsH = 22.0f;

    // Every knob sweeps from the 225-degree to the 135-degree position through the top.
    inline constexpr double knobStartAngle = 585.0;
    inline constexpr double knobEndAngle = 855.0;

    inline int scaled (float designValue, float scale)   { return (int) (designValue * scale); }

    inline juce::Rectangle<int> scaledBox (float x, float y, float w, float h, float scale)
    {
        return { scaled (x, scale), scaled (y, scale), scaled (w, scale), scaled (h, scale) };
    }

    // A knob keeps its centre: the side is truncated first, then halved as an integer.
    inline juce::Rectangle<int> scaledSquareAround (float cx, float cy, float side, float scale)
    {
        const auto s = scaled (side, scale);
        return { scaled (cx, scale) - s / 2, scaled (cy, scale) - s / 2, s, s };
    }

    inline juce::Rectangle<int> boundsOf (const Control& c, float scale)
    {
        return c.placedByCentre ? scaledSquareAround (c.x, c.y, c.w, scale)
                                : scaledBox (c.x, c.y, c.w, c.h, scale);
    }

    inline juce::Rectangle<int> optionsBounds (float scale)
    {
        return scaledBox (optionsX, optionsY, optionsW, optionsH, scale);
    }

    inline juce::Rectangle<int> editorBounds (float scale)
    {
        return { 0, 0, scaled ((float) designWidth, scale), scaled ((float) designHeight, scale) };
    }
}
