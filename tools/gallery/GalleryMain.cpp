// Draws the whole widget kit into one picture so the look can be judged at a
// glance: the panel with every control at the three editor sizes, each widget
// at several values and states, and the look-and-feel's menu, tooltip, bubble
// and framework controls.
//
//     solvane_gallery [output.png]

#include "ControlSet.h"

#include "ORBMLaF.h"
#include "SharedColours.h"
#include "SharedFonts.h"
#include "HorizontalMultiSwitch.h"
#include "PushButton.h"
#include "VerticalSwitch.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
    using namespace orbm::UIKit;

    // The canvas is 1450 wide and 4000 tall; anything drawn below 4000 pixels falls outside it,
    // and finish() crops the height to what was used.
    constexpr int canvasWidth = 1450;
    constexpr int margin = 20;
    const juce::Colour background (0xff18191b);
    const juce::Colour labelColour (0xff9a9a9a);

    // Lays cells out left to right on one large canvas. x and y mark the next cell's top-left
    // corner, and rowHeight is the tallest cell in the current row, including its caption. title
    // and heading move y down, place and draw add cells and wrap through newRow, and finish crops
    // the result.
    class Gallery
    {
    public:
        // canvas is declared before g, so it already exists when g is constructed to draw into it;
        // g is then filled with the background colour.
        Gallery() : canvas (juce::Image::ARGB, canvasWidth, 4000, true), g (canvas)
        {
            g.fillAll (background);
        }

        void title (const juce::String& text)
        {
            g.setColour (juce::Colour (0xffd0d0d0));
            g.setFont (orbm::SharedFonts::bold().withHeight (22.0f));
            g.drawText (text, margin, y, canvasWidth - 2 * margin, 30, juce::Justification::centredLeft);
            // The 30-pixel text line plus 10 pixels of space; x is left as it is, so a title is
            // meant to come before any row.
            y += 40;
        }

        // Leaves 12 pixels above, draws the text and a one-pixel rule 22 below its top, moves y
        // down 32 and starts a fresh row.
        void heading (const juce::String& text)
        {
            y += 12;
            g.setColour (juce::Colour (0xffc8c8c8));
            g.setFont (orbm::SharedFonts::semiBold().withHeight (15.0f));
            g.drawText (text, margin, y, canvasWidth - 2 * margin, 20, juce::Justification::centredLeft);
            g.setColour (juce::Colour (0xff333438));
            g.fillRect (margin, y + 22, canvasWidth - 2 * margin, 1);
            y += 32;
            x = margin;
            rowHeight = 0;
        }

        // Moves below the tallest cell plus 12 pixels of spacing; with no cells in the row, only
        // the 12 is added.
        void newRow()
        {
            y += rowHeight + 12;
            x = margin;
            rowHeight = 0;
        }

        // Paints a component with its children at the cursor, with a caption below.
        void place (juce::Component& c, const juce::String& caption, int width = 0)
        {
            // A cell is at least 70 wide, or wider if width or the component asks, and the
            // component is centred in it. A 32-wide button with width 0 gets a 70 cell and sits
            // (70 - 32) / 2 = 19 in from its left edge.
            const auto cellWidth = juce::jmax (width, c.getWidth(), 70);

            // Wraps before drawing when the cell would cross the right margin. A cell wider than a
            // whole row still starts a new row and runs past the margin.
            if (x + cellWidth > canvasWidth - margin)
                newRow();

            {
                juce::Graphics::ScopedSaveState state (g);
                g.setOrigin (x + (cellWidth - c.getWidth()) / 2, y);
                c.paintEntireComponent (g, false);
            }

            // The caption sits 4 below the component in a 14-pixel line, so rowHeight adds 22 = 4
            // + 14 + 4 to the component's height.
            label (caption, x, y + c.getHeight() + 4, cellWidth);
            x += cellWidth + 16;
            rowHeight = juce::jmax (rowHeight, c.getHeight() + 22);
        }

        // Draws something of the given size through a callback, captioned like a component.
        template <typename Draw>
        void draw (int w, int h, const juce::String& caption, Draw drawIt)
        {
            // Unlike place, this applies no 70-pixel minimum and no centring. The clip keeps the
            // callback's drawing inside its w by h cell.
            if (x + w > canvasWidth - margin)
                newRow();

            {
                juce::Graphics::ScopedSaveState state (g);
                g.setOrigin (x, y);
                g.reduceClipRegion (0, 0, w, h);
                drawIt (g);
            }

            label (caption, x, y + h + 4, w);
            x += w + 16;
            rowHeight = juce::jmax (rowHeight, h + 22);
        }

        void label (const juce::String& text, int lx, int ly, int w)
        {
            g.setColour (labelColour);
            g.setFont (orbm::SharedFonts::regular().withHeight (12.0f));
            // The final true lets drawText shorten a caption that is too long for its cell with an
            // ellipsis.
            g.drawText (text, lx, ly, w, 14, juce::Justification::centred, true);
        }

        juce::Image finish()
        {
            // Calls newRow first so that y lies 12 below the last row. Cropping at y + margin - 12
            // then leaves exactly margin (20) below it. createCopy gives the picture its own
            // pixels instead of a view into the canvas.
            newRow();
            return canvas.getClippedImage ({ 0, 0, canvasWidth, y + margin - 12 }).createCopy();
        }

        juce::Image canvas;
        juce::Graphics g;
        int x = margin, y = margin, rowHeight = 0;
    };

    // Positions are design coordinates scaled and truncated to whole pixels, as layOut does, so
    // the labels line up with the knobs at each scale.
    void drawSpeedLabels (juce::Graphics& g, float scale)
    {
        // The free-running speed ends, as the editor prints them over the panel.
        g.setFont (orbm::SharedFonts::bold().withHeight (8.0f * scale));
        g.setColour (juce::Colour (0xff717171));
        g.drawText ("0Hz", juce::Rectangle<float> ((float) (int) (535 * scale), (float) (int) (155 * scale),
                                                   (float) (int) (100 * scale), (float) (int) (20 * scale)),
                    juce::Justification::centredRight, true);
        g.drawText ("31.75Hz", juce::Rectangle<float> ((float) (int) (695 * scale), (float) (int) (155 * scale),
                                                       (float) (int) (100 * scale), (float) (int) (20 * scale)),
                    juce::Justification::centredLeft, true);
    }

    // One ControlSet is laid out again for each scale. The 1.0 picture, 1192 wide, gets a row of
    // its own. The 0.666 and 0.5 pictures, 793 and 596 wide, share the next row: 20 + 793 + 16 +
    // 596 = 1425, within 1450 - 20.
    void panels (Gallery& gallery)
    {
        gallery.heading ("The panel with every control, at the three editor sizes (1.0, 0.666, 0.5)");
        gallery::ControlSet set;
        const auto panel = gallery::ControlSet::decodePanel();

        for (auto scale : { 1.0f, 0.666f, 0.5f })
        {
            set.layOut (scale);
            const auto w = (int) (1192 * scale), h = (int) (433 * scale);
            // The callback captures set, panel and scale by reference; draw calls it at once, so
            // all three are still alive.
            gallery.draw (w, h, "scale " + juce::String (scale), [&] (juce::Graphics& g)
            {
                set.paint (g, panel, scale);
                drawSpeedLabels (g, scale);
            });

            if (scale == 1.0f)
                gallery.newRow();
        }
        gallery.newRow();
    }

    // Builds any knob type from the trailing constructor arguments, sets it up as ControlSet sets
    // up the panel's knobs, and gives it a square of the given side at the origin. The caller owns
    // the result.
    template <typename Knob, typename... Args>
    std::unique_ptr<Knob> knob (int side, int style, int ticks, double lo, double hi, double value, Args... args)
    {
        auto k = std::make_unique<Knob> (args...);
        gallery::ControlSet::setUpKnob (*k, style, ticks, lo, hi, value);
        k->setBounds (0, 0, side, side);
        return k;
    }

    void knobs (Gallery& gallery)
    {
        gallery.heading ("Small knob: dark and light, style 2 (from the start up to the value), hue-turned ticks, disabled");
        // The temporary unique_ptr lives until the end of the statement, so place paints a live
        // knob, which is destroyed right after.
        for (double v : { 0.0, 0.25, 0.5, 0.75, 1.0 })
            gallery.place (*knob<SmallKnob> (116, 2, 21, 0, 1, v, false), "dark " + juce::String (v));
        for (double v : { 0.0, 0.5, 1.0 })
            gallery.place (*knob<SmallKnob> (116, 2, 21, 0, 1, v, true), "light " + juce::String (v));
        {
            auto k = knob<SmallKnob> (88, 2, 21, 0, 1, 0.6, false);
            rotateHue (k->litTick, 60.0f);
            // The extra width makes a 100-wide cell for the 88-pixel knob, centred 6 pixels in, so
            // the caption has room.
            gallery.place (*k, "min freq (+60)", 100);
        }
        {
            auto k = knob<SmallKnob> (88, 2, 21, 0, 1, 0.6, false);
            rotateHue (k->litTick, -30.0f);
            gallery.place (*k, "max freq (-30)", 100);
        }
        {
            auto k = knob<SmallKnob> (116, 2, 21, 0, 1, 0.6, false);
            k->setEnabled (false);
            gallery.place (*k, "disabled");
        }
        gallery.newRow();

        gallery.heading ("Bipolar style 5 on -1 .. 1 (green above zero, red below), and the glow style 4");
        // The values straddle zero closely, at -0.01, 0 and 0.01, to show how the bipolar style
        // treats the point where the sign changes.
        for (double v : { -1.0, -0.5, -0.2, -0.01, 0.0, 0.01, 0.5, 1.0 })
            gallery.place (*knob<SmallKnob> (116, 5, 21, -1, 1, v, false), juce::String (v));
        for (double v : { 0.33, 0.6 })
            gallery.place (*knob<SmallKnob> (116, 4, 21, 0, 1, v, false), "glow " + juce::String (v));
        gallery.newRow();

        gallery.heading ("Big knob (indicator is a rotated child) and metal knob (64 ticks at half size; style 1)");
        for (double v : { 0.0, 0.5, 1.0 })
            gallery.place (*knob<BigKnob> (274, 2, 21, 0, 1, v, false), "big dark " + juce::String (v));
        gallery.place (*knob<BigKnob> (274, 2, 21, 0, 1, 0.35, true), "big light 0.35");
        {
            auto k = knob<BigKnob> (200, 2, 21, 0, 1, 0.5, false);
            k->setEnabled (false);
            gallery.place (*k, "big disabled");
        }
        gallery.newRow();
        for (double v : { 0.0, 0.4, 1.0 })
            gallery.place (*knob<MetalKnob> (190, 2, 64, 4, 64, 4 + 60 * v), "poles " + juce::String (v));
        gallery.place (*knob<MetalKnob> (190, 1, 21, -1, 1, 0.3), "manual phase, style 1");
        {
            auto k = knob<MetalKnob> (190, 2, 21, 0, 1, 0.7);
            k->setEnabled (false);
            gallery.place (*k, "metal disabled");
        }
        // Two smaller sides with the full 64 ticks, to show how the tick ring holds up when
        // shrunk.
        for (int side : { 95, 126 })
            gallery.place (*knob<MetalKnob> (side, 2, 64, 4, 64, 40), juce::String (side) + " px");
        gallery.newRow();
    }

    void switches (Gallery& gallery)
    {
        gallery.heading ("Switches: toggles off and on (editor size and 3x), lit track, multi-switches at 0 .. 4");

        // Two sizes times two states give four switches, each a local that place paints before it
        // goes out of scope.
        for (int k : { 1, 3 })
            for (bool on : { false, true })
            {
                HorizontalSwitch s;
                s.setBounds (0, 0, 25 * k, 16 * k);
                s.setToggleState (on, juce::dontSendNotification);
                gallery.place (s, juce::String (on ? "on" : "off") + " " + juce::String (k) + "x");
            }
        {
            HorizontalSwitch s;
            s.litWhenOn = true;
            s.setToggleState (true, juce::dontSendNotification);
            s.setBounds (0, 0, 75, 48);
            gallery.place (s, "lit when on");
        }
        for (bool on : { false, true })
        {
            VerticalSwitch s;
            s.setBounds (0, 0, 48, 75);
            s.setToggleState (on, juce::dontSendNotification);
            gallery.place (s, on ? "vertical on" : "vertical off");
        }
        {
            VerticalSwitch s;
            s.litWhenOn = true;
            s.setToggleState (true, juce::dontSendNotification);
            s.setBounds (0, 0, 48, 75);
            // A cell width of 80 instead of the 70 floor gives the longer caption room.
            gallery.place (s, "lit when on", 80);
        }
        gallery.newRow();

        for (int v = 0; v <= 4; ++v)
        {
            VerticalMultiSwitch s;
            s.setRange (0.0, 4.0, 1.0);
            s.setValue (v);
            s.setBounds (0, 0, 18, 152);
            // The requested 54 is below place's 70 floor, so each of these cells is still 70 wide.
            gallery.place (s, "shape " + juce::String (v), 54);
        }
        {
            VerticalMultiSwitch s;
            s.setRange (0.0, 4.0, 1.0);
            s.setValue (3);
            s.setBounds (0, 0, 36, 304);
            gallery.place (s, "2x", 54);
        }
        for (int v = 0; v <= 4; v += 2)
        {
            HorizontalMultiSwitch s;
            s.setRange (0.0, 4.0, 1.0);
            s.setValue (v);
            s.setBounds (0, 0, 152, 18);
            gallery.place (s, "horizontal " + juce::String (v));
        }
        gallery.newRow();
    }

    void buttonsAndSlider (Gallery& gallery)
    {
        gallery.heading ("Push button, icon button (off, on, pressed, disabled) and the mix slider at 1, 51, 101");

        for (bool down : { false, true })
        {
            PushButton b;
            b.setBounds (0, 0, 85, 85);
            b.setToggleState (down, juce::dontSendNotification);
            gallery.place (b, down ? "push down" : "push up");
        }

        struct IconCase { bool on, pressed, enabled; const char* what; };
        for (const auto& c : { IconCase { false, false, true, "off" }, IconCase { true, false, true, "on" },
                               IconCase { false, true, true, "off pressed" }, IconCase { true, true, true, "on pressed" },
                               IconCase { true, false, false, "on, disabled" } })
        {
            IconButton b;
            b.setBounds (0, 0, 69, 69);
            b.setToggleState (c.on, juce::dontSendNotification);
            b.setEnabled (c.enabled);
            // Setting buttonDown directly shows the pressed look without any mouse input.
            if (c.pressed)
                b.setState (juce::Button::buttonDown);
            gallery.place (b, c.what, 80);
        }
        for (bool on : { false, true })
        {
            IconButton b;
            b.setBounds (0, 0, 32, 32);
            b.setToggleState (on, juce::dontSendNotification);
            gallery.place (b, on ? "manual on" : "manual off");
        }
        gallery.newRow();

        for (double v : { 1.0, 51.0, 101.0 })
        {
            HorizontalSlider s;
            s.setRange (1.0, 101.0);
            s.setValue (v);
            s.setBounds (0, 0, 287, 40);
            gallery.place (s, "mix " + juce::String (v));
        }
        {
            HorizontalSlider s;
            s.setRange (1.0, 101.0);
            s.setValue (70.0);
            s.setBounds (0, 0, 143, 20);
            // A half-size slider, 143 by 20, at a value of 70 on the same 1..101 range.
            gallery.place (s, "at 0.5");
        }
        gallery.newRow();
    }

    void lookAndFeel (Gallery& gallery, orbm::ORBMLaF& laf)
    {
        gallery.heading ("Look-and-feel: popup menu, tooltip, value bubble, combo box, text button, tick boxes");

        // Separators carry empty text; the one item with active set to false shows the greyed-out
        // state.
        struct Item { const char* text; bool ticked, separator, submenu, active; };
        const Item items[] = {
            { "Small", false, false, false, true }, { "Medium", true, false, false, true },
            { "Large", false, false, false, true }, { "", false, true, false, true },
            { "Save current size as default", false, false, false, true },
            { "Factory presets", false, false, true, true }, { "User presets", false, false, true, false },
            { "", false, true, false, true }, { "About...", false, false, false, true },
        };

        // The menu height is 8 plus each row's height: 8 + 7 * 24 + 2 * 8 = 192. Rows start at 4,
        // leaving 4 pixels above and below.
        const int itemHeight = 24, separatorHeight = 8, menuWidth = 240;
        int menuHeight = 8;
        for (const auto& item : items)
            menuHeight += item.separator ? separatorHeight : itemHeight;

        gallery.draw (menuWidth, menuHeight, "options menu (Medium ticked)", [&] (juce::Graphics& g)
        {
            laf.drawPopupMenuBackground (g, menuWidth, menuHeight);
            int iy = 4, index = 0;
            for (const auto& item : items)
            {
                const auto h = item.separator ? separatorHeight : itemHeight;
                // index counts separators too, so index 4 highlights "Save current size as
                // default".
                laf.drawPopupMenuItem (g, { 0, iy, menuWidth, h }, item.separator, item.active, index == 4,
                                       item.ticked, item.submenu, item.text, {}, nullptr, nullptr);
                iy += h;
                ++index;
            }
        });

        {
            const juce::String tip ("Sync to host");
            // Bounds are asked for at the origin inside a 1000 square only to learn the tooltip's
            // size. The cell adds 40 to the width, and the tooltip is drawn at (20, 18) within it.
            const auto bounds = laf.getTooltipBounds (tip, { 0, 0 }, { 0, 0, 1000, 1000 });
            gallery.draw (bounds.getWidth() + 40, 60, "tooltip", [&] (juce::Graphics& g)
            {
                g.setOrigin (20, 18);
                laf.drawTooltip (g, tip, bounds.getWidth(), bounds.getHeight());
            });
        }

        {
            auto k = knob<SmallKnob> (88, 2, 21, 0, 1, 0.62, false);
            k->setTopLeftPosition (0, 10);
            // A minimal BubbleComponent exists only so drawBubble has one to draw; its content is
            // empty, and the text is drawn separately afterwards.
            struct Bubble : juce::BubbleComponent
            {
                void getContentSize (int& w, int& h) override { w = 50; h = 18; }
                void paintContent (juce::Graphics&, int, int) override {}
            } bubble;
            bubble.setLookAndFeel (&laf);

            gallery.draw (180, 108, "value bubble beside a knob", [&] (juce::Graphics& g)
            {
                {
                    juce::Graphics::ScopedSaveState state (g);
                    g.setOrigin (k->getPosition());
                    k->paintEntireComponent (g, false);
                }
                // The knob sits at (0, 10) with side 88, so its right edge is at 88 and its centre
                // at y 54. The tip points from 93, and the body spans y 41 to 67, centred on the
                // same 54.
                const juce::Point<float> tip (93.0f, 54.0f);
                const juce::Rectangle<float> body (105.0f, 41.0f, 64.0f, 26.0f);
                laf.drawBubble (g, bubble, tip, body);
                g.setColour (juce::Colours::black);
                g.setFont (laf.getSliderPopupFont (*k));
                g.drawText ("62 %", body, juce::Justification::centred);
            });
            // The look-and-feel is cleared before bubble goes out of scope at the end of the
            // block.
            bubble.setLookAndFeel (nullptr);
        }

        {
            juce::ComboBox box;
            box.setLookAndFeel (&laf);
            box.addItemList ({ "Sine", "Triangle", "Square", "Ramp", "Random" }, 1);
            // Item ids start at 1, so id 2 selects "Triangle".
            box.setSelectedId (2, juce::dontSendNotification);
            box.setBounds (0, 0, 140, 24);
            gallery.place (box, "combo box", 150);
            box.setLookAndFeel (nullptr);
        }
        {
            juce::TextButton button ("Options");
            button.setLookAndFeel (&laf);
            button.setBounds (0, 0, 80, 26);
            gallery.place (button, "text button");
            button.setLookAndFeel (nullptr);
        }
        for (bool ticked : { false, true })
        {
            juce::ToggleButton toggle (ticked ? "ticked" : "not ticked");
            toggle.setLookAndFeel (&laf);
            toggle.setToggleState (ticked, juce::dontSendNotification);
            toggle.setBounds (0, 0, 110, 26);
            gallery.place (toggle, "tick box");
            toggle.setLookAndFeel (nullptr);
        }
        gallery.newRow();
    }
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI framework;

    // A relative argument is resolved against the current folder; with no argument, the path comes
    // from SOLVANE_GALLERY_DEFAULT_OUTPUT.
    const juce::File output (argc > 1 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])
                                      : juce::File (SOLVANE_GALLERY_DEFAULT_OUTPUT));

    juce::Image picture;
    {
        orbm::ORBMLaF laf;
        // Made the default before any widget is built, and reset to null at the end of the block,
        // before laf is destroyed.
        juce::LookAndFeel::setDefaultLookAndFeel (&laf);

        Gallery gallery;
        gallery.title ("solvanePhaser - widget gallery");
        panels (gallery);
        knobs (gallery);
        switches (gallery);
        buttonsAndSlider (gallery);
        lookAndFeel (gallery, laf);
        // The picture is taken out before the block ends, while gallery and laf still exist.
        picture = gallery.finish();

        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    output.getParentDirectory().createDirectory();
    // The old file is deleted first because FileOutputStream appends to an existing file; the
    // parent folder is created beforehand so the stream can open.
    output.deleteFile();
    juce::FileOutputStream stream (output);

    if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (picture, stream))
    {
        std::cerr << "could not write " << output.getFullPathName() << "\n";
        return 1;
    }

    std::cout << "wrote " << output.getFullPathName() << " (" << picture.getWidth() << " x "
              << picture.getHeight() << ")\n";
    return 0;
}
