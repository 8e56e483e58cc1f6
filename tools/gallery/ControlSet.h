/*
 * Builds a fixed set of widgets with their ranges, values, tick styles and hue turns, and keeps
 * each one with a Placement in design coordinates. add() keeps the two vectors aligned by index.
 * layOut() turns placements into bounds for a given scale, and paint() draws the panel image and
 * then each control at its position into one Graphics. layOut must therefore run for the wanted
 * scale before paint. decodePanel() loads the background, which paint draws from its 1192 by 433
 * source region.
 */
#pragma once

// The fourteen controls of the plug-in's panel, built from the widget kit and
// placed at their design positions, without the editor or any parameter. The
// gallery draws it to show the look; the paint benchmark times it.

#include "BigKnob.h"
#include "HorizontalSlider.h"
#include "HorizontalSwitch.h"
#include "IconButton.h"
#include "LeftClickOnly.h"
#include "MetalKnob.h"
#include "RotateHue.h"
#include "SmallKnob.h"
#include "VerticalMultiSwitch.h"

#include <BinaryData.h>

#include <memory>
#include <vector>

namespace gallery
{
    using namespace orbm::UIKit;

    // Knobs are placed by centre and side, taken from x, y and w; other controls use x and y as
    // their top-left corner and w, h as their size. A knob's h is not read by layOut.
    struct Placement
    {
        bool isKnob;
        float x, y, w, h; // knobs: centre and side in x, y, w
    };

    struct ControlSet
    {
        ControlSet()
        {
            // Builds a left-click-only small knob, sets it up and registers it, then returns a raw
            // pointer so the caller can adjust it after ownership has moved into controls. The
            // pointer stays valid because moving the unique_ptr does not move the knob.
            auto small = [this] (float cx, float cy, float side, int style, double lo, double hi, double value)
            {
                auto knob = std::make_unique<LeftClickOnly<SmallKnob>> (false);
                setUpKnob (*knob, style, 21, lo, hi, value);
                auto* raw = knob.get();
                add (std::move (knob), { true, cx, cy, side, side });
                return raw;
            };

            small (80, 193, 116, 2, 0, 1, 0.5);                     // stereo phase offset
            small (206, 193, 116, 2, 0, 1, 0.35);                   // feedback
            auto poles = std::make_unique<LeftClickOnly<MetalKnob>>();
            // Runs from 4 to 64 with 64 ticks, starting at 24.
            setUpKnob (*poles, 2, 64, 4, 64, 24);
            add (std::move (poles), { true, 363, 171, 190, 190 });
            // The lit-tick pictures of the two frequency knobs are hue-turned, one by 60 and one
            // by -30, through the pointer small returns.
            rotateHue (small (534, 232, 88, 2, 0, 1, 0.2)->litTick, 60.0f);   // min freq
            rotateHue (small (534, 137, 88, 2, 0, 1, 0.8)->litTick, -30.0f);  // max freq

            auto sync = std::make_unique<LeftClickOnly<HorizontalSwitch>>();
            add (std::move (sync), { false, 642, 80, 25, 16 });

            small (665, 137, 88, 2, 0, 1, 0.45);                    // lfo speed
            small (665, 232, 88, 5, -1, 1, 0.6);                    // lfo depth

            auto shape = std::make_unique<LeftClickOnly<VerticalMultiSwitch>>();
            shape->setRange (0.0, 4.0, 1.0);
            shape->setValue (1.0);
            add (std::move (shape), { false, 805, 107, 18, 152 });

            auto phase = std::make_unique<LeftClickOnly<MetalKnob>>();
            setUpKnob (*phase, 1, 21, -1, 1, 0.3);
            add (std::move (phase), { true, 934, 171, 190, 190 });

            auto manual = std::make_unique<LeftClickOnly<IconButton>>();
            manual->toggleOnClick = true;
            manual->setToggleState (true, juce::dontSendNotification);
            // Placed as a knob, so (890, 279) is the centre of a 32-pixel square.
            add (std::move (manual), { true, 890, 279, 32, 32 });

            auto depth = std::make_unique<LeftClickOnly<BigKnob>> (false);
            setUpKnob (*depth, 2, 21, 0, 1, 0.7);
            add (std::move (depth), { true, 1097, 167, 274, 274 });

            auto mix = std::make_unique<LeftClickOnly<HorizontalSlider>>();
            mix->setRange (1.0, 101.0);
            mix->setValue (60.0);
            add (std::move (mix), { false, 365, 332, 287, 40 });

            small (772, 355, 88, 5, -1, 1, -0.4);                   // output gain
        }

        // The value is set first, with a synchronous notification so listeners run before this
        // returns. updateTickPositions runs once after the angles are set and again after the tick
        // count changes, so the final positions reflect both.
        static void setUpKnob (KnobSlider& knob, int style, int ticks, double lo, double hi, double value)
        {
            knob.setRange (lo, hi);
            knob.setValue (value, juce::sendNotificationSync);
            knob.startAngle = 585.0;
            knob.endAngle = 855.0;
            knob.updateTickPositions();
            knob.tickCount = ticks;
            knob.updateTickPositions();
            knob.tickStyle = style;
        }

        void add (std::unique_ptr<juce::Component> c, Placement p)
        {
            controls.push_back (std::move (c));
            placements.push_back (p);
        }

        // Coordinates are scaled and then truncated. At scale 0.5 the poles knob at (363, 171),
        // side 190, gets side 95 and top-left (181 - 47, 85 - 47) = (134, 38).
        void layOut (float scale)
        {
            for (size_t i = 0; i < controls.size(); ++i)
            {
                const auto& p = placements[i];

                if (p.isKnob)
                {
                    const auto s = (int) (p.w * scale);
                    controls[i]->setBounds ((int) (p.x * scale) - s / 2, (int) (p.y * scale) - s / 2, s, s);
                }
                else
                {
                    controls[i]->setBounds ((int) (p.x * scale), (int) (p.y * scale),
                                            (int) (p.w * scale), (int) (p.h * scale));
                }
            }
        }

        // Background plus every control, as the editor would show them at this scale.
        void paint (juce::Graphics& g, const juce::Image& panel, float scale)
        {
            // Scales the 1192 by 433 source region of the panel to the scaled size, truncated like
            // layOut.
            g.drawImage (panel, 0, 0, (int) (1192 * scale), (int) (433 * scale), 0, 0, 1192, 433);

            for (auto& c : controls)
            {
                // Each control gets its own saved state, so its origin shift is undone before the
                // next control is drawn.
                juce::Graphics::ScopedSaveState state (g);
                g.setOrigin (c->getPosition());
                c->paintEntireComponent (g, false);
            }
        }

        static juce::Image decodePanel()
        {
            // Decoded again on each call; callers keep the result and pass it to paint.
            return juce::ImageFileFormat::loadFrom (BinaryData::panel_png, (size_t) BinaryData::panel_pngSize);
        }

        // controls[i] belongs to placements[i]. Only add() appends to either vector, which keeps
        // them aligned.
        std::vector<std::unique_ptr<juce::Component>> controls;
        std::vector<Placement> placements;
    };
}
