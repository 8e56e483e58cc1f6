#!/usr/bin/python3
"""Writes every picture of the plug-in into resources/images.

Run with Debian's python3 (python3-numpy, python3-cairo, python3-pil):
    /usr/bin/python3 tools/artwork/generate.py [name ...]
With names, only those pictures are written (e.g. `panel tick_lit`).
The output is deterministic: every random texture has a fixed seed.

The pictures that are drawn larger than their own size once the editor's
scale times the display's reaches 2 (the panel, the About strip, the metal
knob and the mix slider) are also written at twice the resolution, as
<name>@2x.png. The others already have at least twice the pixels they are
drawn with and have no second copy.
"""

import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import gfx  # noqa: E402
import knobs  # noqa: E402
import panel  # noqa: E402
import widgets  # noqa: E402

OUT = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "images"))


def switch_set(light):
    horizontal, vertical = widgets.switch_pieces(light)
    tone = "light" if light else "dark"
    names = [f"switch_{tone}_left", f"switch_{tone}_hmiddle", f"switch_{tone}_right",
             f"switch_{tone}_top", f"switch_{tone}_vmiddle", f"switch_{tone}_bottom"]
    return dict(zip(names, list(horizontal) + list(vertical)))


def slider_set():
    left, groove, right = widgets.slider_groove_pieces()
    return {"slider_left": left, "slider_groove": groove, "slider_right": right}


# name -> (expected width, height, maker). Makers returning several pictures are
# listed once under a group key and expanded.
PICTURES = {
    "panel": ((1192, 433), panel.panel),
    "about": ((100, 300), panel.about_strip),
    "small_knob_dark": ((361, 361), lambda: knobs.small_knob_body(False)),
    "small_knob_light": ((361, 361), lambda: knobs.small_knob_body(True)),
    "small_knob_indicator": ((361, 361), knobs.small_knob_indicator),
    "big_knob_dark": ((800, 800), lambda: knobs.big_knob_body(False)),
    "big_knob_light": ((800, 800), lambda: knobs.big_knob_body(True)),
    "big_knob_indicator": ((405, 405), knobs.big_knob_indicator),
    "metal_knob_body": ((370, 370), knobs.metal_knob_body),
    "metal_knob_face": ((370, 370), knobs.metal_knob_face),
    "metal_knob_indicator": ((370, 370), knobs.metal_knob_indicator),
    "tick_lit": ((81, 81), knobs.lit_tick),
    "tick_unlit": ((81, 81), knobs.unlit_tick),
    "switch_thumb": ((95, 95), widgets.switch_thumb),
    "push_button_up": ((85, 85), lambda: widgets.push_button(False)),
    "push_button_down": ((85, 85), lambda: widgets.push_button(True)),
    "icon_button_off": ((69, 69), lambda: widgets.icon_button(False, False)),
    "icon_button_off_pressed": ((69, 69), lambda: widgets.icon_button(False, True)),
    "icon_button_on": ((69, 69), lambda: widgets.icon_button(True, False)),
    "icon_button_on_pressed": ((69, 69), lambda: widgets.icon_button(True, True)),
    "slider_thumb": ((83, 53), widgets.slider_thumb),
}

GROUPS = {
    "switch_dark": (lambda: switch_set(False),
                    {"switch_dark_left": (39, 95), "switch_dark_hmiddle": (76, 95),
                     "switch_dark_right": (39, 95), "switch_dark_top": (95, 39),
                     "switch_dark_vmiddle": (95, 76), "switch_dark_bottom": (95, 39)}),
    "switch_light": (lambda: switch_set(True),
                     {"switch_light_left": (39, 95), "switch_light_hmiddle": (77, 95),
                      "switch_light_right": (39, 95), "switch_light_top": (95, 39),
                      "switch_light_vmiddle": (95, 77), "switch_light_bottom": (95, 39)}),
    "slider": (slider_set, {"slider_left": (16, 16), "slider_groove": (188, 16),
                            "slider_right": (16, 16)}),
}


# Pictures and groups that also get a copy at twice the resolution.
DOUBLED = {"panel", "about", "metal_knob_body", "metal_knob_face", "metal_knob_indicator",
           "slider_thumb", "slider"}


def write(name, img, size, scale):
    h, w = img.shape[:2]
    expected = (size[0] * scale, size[1] * scale)
    if (w, h) != expected:
        raise SystemExit(f"{name}: made {w} x {h}, expected {expected[0]} x {expected[1]}")
    suffix = "" if scale == 1 else f"@{scale}x"
    gfx.save(img, os.path.join(OUT, name + suffix + ".png"))


def main(wanted):
    start = time.time()
    for scale in (1, 2):
        gfx.set_output_scale(scale)
        for name, (size, make) in PICTURES.items():
            if (wanted and name not in wanted) or (scale != 1 and name not in DOUBLED):
                continue
            write(name, make(), size, scale)
            print(f"{name + ('' if scale == 1 else f' @{scale}x'):28s} {time.time() - start:6.1f} s")
        for group, (make, sizes) in GROUPS.items():
            if wanted and group not in wanted and not (wanted & set(sizes)):
                continue
            if scale != 1 and group not in DOUBLED:
                continue
            for name, img in make().items():
                write(name, img, sizes[name], scale)
                print(f"{name + ('' if scale == 1 else f' @{scale}x'):28s} {time.time() - start:6.1f} s")


if __name__ == "__main__":
    main(set(sys.argv[1:]))
