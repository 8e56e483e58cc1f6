#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

// Helpers for headless widget tests: paint a component into an image, look at
// pixels, and hand a component synthetic mouse events.
namespace widget_test
{
    inline juce::Image render (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, false);
        return image;
    }

    enum class Tone { dark, orange, green, red, other };

    // Sorts a pixel of a tick into what the eye would call it, by brightness and hue.
    inline Tone toneOf (juce::Colour c)
    {
        if (juce::jmax (c.getRed(), c.getGreen(), c.getBlue()) < 100)
            return Tone::dark;
        if (c.getSaturation() < 0.2f)
            return Tone::other;

        const auto hue = c.getHue() * 360.0f;

        if (hue >= 24.0f && hue <= 55.0f)
            return Tone::orange;
        if (hue >= 70.0f && hue <= 170.0f)
            return Tone::green;
        if (hue < 22.0f || hue > 340.0f)
            return Tone::red;
        return Tone::other;
    }

    inline juce::MouseEvent mouseEvent (juce::Component& target, juce::Point<float> position,
                                        juce::ModifierKeys mods, juce::Point<float> downPosition,
                                        bool dragged = false)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &target, &target, now, downPosition, now, 1, dragged);
    }

    inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
    inline const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };

    // Press at `from`, drag to `to`, release there, all with the given buttons.
    inline void pressDragRelease (juce::Component& target, juce::Point<float> from, juce::Point<float> to,
                                  juce::ModifierKeys mods)
    {
        target.mouseDown (mouseEvent (target, from, mods, from));
        target.mouseDrag (mouseEvent (target, to, mods, from, true));
        target.mouseUp (mouseEvent (target, to, mods, from, true));
    }

    // Mean position of the pixels that pass `keep`, for finding a thumb or an indicator.
    template <typename Predicate>
    juce::Point<float> centroid (const juce::Image& image, juce::Rectangle<int> area, Predicate keep)
    {
        double sx = 0, sy = 0;
        int n = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (keep (image.getPixelAt (x, y)))
                {
                    sx += x;
                    sy += y;
                    ++n;
                }

        if (n == 0)
            return { -1.0f, -1.0f };

        return { (float) (sx / n), (float) (sy / n) };
    }

    inline bool isOrange (juce::Colour c)
    {
        return toneOf (c) == Tone::orange;
    }
}
