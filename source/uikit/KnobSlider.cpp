/*
 * Gives the picture knobs their shared behaviour: a vertical-drag rotary slider with no text box,
 * a round hit area that subclasses set through hitCentre and hitRadius, and a ring of tick
 * pictures. updateTickPositions turns the sweep and tickCount into unit directions, and nothing
 * else rebuilds them, so it must run again after either changes. drawTicks walks those directions
 * in order while stepping a deciding value and angle alongside. For each tick it chooses the lit,
 * unlit or hue-turned picture that tickStyle calls for. Subclasses call drawTicks from paint with
 * the origin already at the knob's centre.
 */
#include "KnobSlider.h"

#include "PictureCache.h"

#include <algorithm>
#include <cmath>

namespace orbm::UIKit
{
    KnobSlider::KnobSlider()
    {
        setSliderStyle (juce::Slider::RotaryVerticalDrag);
        setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);

        auto pictures = PictureCache::acquire();
        litTick = pictures->get (PictureId::tickLit);
        unlitTick = pictures->get (PictureId::tickUnlit);
        // The green and red bipolar ticks are made once here as hue-turned copies of the lit tick.
        positiveTick = pictures->hueTurned (PictureId::tickLit, positiveHueTurn);
        negativeTick = pictures->hueTurned (PictureId::tickLit, negativeHueTurn);

        updateTickPositions();
    }

    bool KnobSlider::hitTest (int x, int y)
    {
        const auto dx = (double) x - (double) hitCentre.x;
        const auto dy = (double) y - (double) hitCentre.y;
        // hitRadius stays 0 until a subclass sets it, and until then no point counts as inside.
        return std::sqrt (dx * dx + dy * dy) < (double) hitRadius;
    }

    void KnobSlider::enablementChanged()
    {
        setMouseCursor (isEnabled() ? juce::MouseCursor::UpDownResizeCursor
                                    : juce::MouseCursor::NormalCursor);
    }

    void KnobSlider::updateTickPositions()
    {
        tickPositions.clear();

        if (tickCount < 1)
            return;

        // The ticks include both ends of the sweep, so n ticks leave n - 1 gaps; 216 to 504
        // degrees with 5 ticks steps by 72 degrees. A single tick sits at startAngle.
        const auto step = tickCount > 1 ? (endAngle - startAngle) / (double) (tickCount - 1) : 0.0;
        auto angle = startAngle;

        for (int i = 0; i < tickCount; ++i)
        {
            const auto radians = angle * degreesToRadians;
            // Angles run clockwise from 12 o'clock with y pointing down, so sin gives x and -cos
            // gives y; 216 degrees gives about (-0.59, 0.81), down and to the left.
            tickPositions.emplace_back (std::sin (radians), -std::cos (radians));
            angle += step;
        }
    }

    float KnobSlider::getValueAngle() const
    {
        const auto lo = getMinimum();
        const auto hi = getMaximum();
        const auto proportion = (float) ((getValue() - lo) / (std::max (hi, lo) - lo));
        // Halfway through the default 216 to 504 sweep gives 360 degrees, pointing straight up,
        // which is 2*pi in radians.
        return (float) ((startAngle + proportion * (endAngle - startAngle)) * degreesToRadians);
    }

    void KnobSlider::drawTicks (juce::Graphics& g, float scale, float radius)
    {
        // Half the unlit tick's height in pixels; the same offset centres every tick picture on
        // its position.
        const auto half = unlitTick.isValid() ? unlitTick.getHeight() / 2 : 0;
        const auto n = (double) tickCount;
        const auto lo = getMinimum();
        const auto hi = getMaximum();
        const auto value = getValue();

        // The deciding value and angle of each tick step by 1/n of the sweep while the
        // ticks themselves sit 1/(n-1) apart, so the last ticks light a little early.
        const auto dv = (std::max (hi, lo) - lo) / n;
        const auto da = (endAngle - startAngle) / n;
        // The value's angle is brought back to whole degrees so it can be compared with each
        // tick's rounded angle.
        const auto cur = (int) std::round ((double) (getValueAngle() * 180.0f) / juce::MathConstants<double>::pi);
        // A disabled knob draws every tick unlit, as style 1 does.
        const auto style = isEnabled() ? tickStyle : 1;

        auto x = lo;
        auto a = startAngle;

        for (const auto& [ux, uy] : tickPositions)
        {
            const auto ra = std::round (a);
            const juce::Image* picture = &unlitTick;
            auto glowOpacity = -1.0f; // below zero: not a glow style

            const auto glowAt = [&]
            {
                // The glow fades linearly to 0 at one step of da from the value's angle; with da
                // at 72 and the value 36 degrees past a tick, that tick glows at 0.5.
                if (a - da <= cur && cur <= a + da)
                    return (float) juce::jlimit (0.0, 1.0, 1.0 - std::abs (cur - a) / da);
                return 0.0f;
            };

            const auto bipolar = [&] (const juce::Image& positive, const juce::Image& negative) -> const juce::Image*
            {
                // For a negative value, a tick lights only when it lies at or past the value's
                // angle and its deciding value is not above zero, so the lit run stretches from
                // the value up to zero.
                if (value < 0.0)
                {
                    if (cur > ra || x > 0.0)
                        return &unlitTick;
                    return &negative;
                }

                // A value at zero, to within a millionth, lights nothing.
                if (value <= 0.000001)
                    return &unlitTick;

                // For a positive value, ticks light from the step just below zero up to the value;
                // ticks whose deciding value lies above the value stay unlit.
                if (cur > a && x < -dv)
                    return &unlitTick;
                if (x >= 0.0 && value > x)
                    return &positive;
                if (x > 0.0 && x > value)
                    return &unlitTick;
                return &positive;
            };

            switch (style)
            {
                case 2: picture = cur >= ra ? &litTick : &unlitTick; break;
                case 3: picture = ra >= cur ? &litTick : &unlitTick; break;
                case 4: picture = &litTick; glowOpacity = glowAt(); break;
                case 5: picture = bipolar (positiveTick, negativeTick); break;
                case 6: picture = bipolar (litTick, litTick); break;
                case 7: picture = bipolar (negativeTick, positiveTick); break;
                case 8: picture = value < 0.0 ? &negativeTick : &positiveTick; glowOpacity = glowAt(); break;
                case 9: picture = value >= 0.0 ? &negativeTick : &positiveTick; glowOpacity = glowAt(); break;
                default: break;
            }

            const auto cornerX = radius * (float) ux - (float) half * scale;
            const auto cornerY = radius * (float) uy - (float) half * scale;
            const auto placement = juce::AffineTransform::scale (scale).translated (cornerX, cornerY);

            // Glow styles first draw the unlit tick at full opacity and then the chosen picture
            // over it at the glow opacity, so a tick far from the value looks plainly unlit.
            if (glowOpacity >= 0.0f)
            {
                g.setOpacity (1.0f);
                unlitTrim.draw (g, unlitTick, placement);
                g.setOpacity (glowOpacity);
            }

            // Each picture is drawn through its own TrimmedPicture, chosen by which image the
            // pointer names.
            auto& trim = picture == &litTick        ? litTrim
                         : picture == &positiveTick ? positiveTrim
                         : picture == &negativeTick ? negativeTrim
                                                    : unlitTrim;
            trim.draw (g, *picture, placement);

            x += dv;
            a += da;
        }
    }
}
