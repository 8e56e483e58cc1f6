#pragma once

#include "TrimmedPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

namespace orbm::UIKit
{
    // A rotary slider drawn from pictures: the base of the small, big and metal
    // knobs. It adds the sweep in degrees (clockwise from 12 o'clock), a round
    // hit area and the ring of tick pictures that light up with the value.
    class KnobSlider : public juce::Slider
    {
    public:
        KnobSlider();

        bool hitTest (int x, int y) override;
        void enablementChanged() override;

        // Rebuilds tickPositions from startAngle, endAngle and tickCount.
        void updateTickPositions();

        // The angle of the current value in radians; linear in the value, the
        // range's skew is not applied.
        float getValueAngle() const;

        juce::Point<int> hitCentre;
        float hitRadius = 0.0f;
        double startAngle = 216.0;
        double endAngle = 504.0;
        const double degreesToRadians = 0.017453292519943295;

        // Which ticks light: 0 none drawn, 1 all unlit, 2 start to value,
        // 3 value to end, 4 glow around the value, 5-7 bipolar from zero,
        // 8 and 9 glow with the bipolar pictures.
        int tickStyle = 0;

        juce::Image litTick, unlitTick, positiveTick, negativeTick;

        // The hue turns that make the bipolar ticks green and red from the orange one.
        static constexpr float positiveHueTurn = 80.0f, negativeHueTurn = -25.0f;
        int tickCount = 2;
        std::vector<std::pair<double, double>> tickPositions;

    protected:
        // Draws the tick ring around the graphics origin (already moved to the
        // knob's centre), each picture scaled by `scale`, at `radius`.
        void drawTicks (juce::Graphics& g, float scale, float radius);

    private:
        TrimmedPicture litTrim, unlitTrim, positiveTrim, negativeTrim;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobSlider)
    };
}
