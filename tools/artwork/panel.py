"""The 1192 x 433 background panel and the 100 x 300 about strip."""

import math

import numpy as np

import gfx

W, H = 1192, 433
SS = 4
CAPTION = gfx.rgb(0x848484)
CAPTION_SIZE = 12.5
LABEL_SIZE = 9.0

# Control placements in design pixels (centre and side of each knob's box).
SMALL_BODY = 137.0 / 361.0   # visible body radius per side of a small knob box
BIG_BODY = 207.5 / 800.0
METAL_BODY = 138.0 / 370.0

KNOBS = {
    "stereo_width": (80, 193, 116, SMALL_BODY),
    "feedback": (206, 193, 116, SMALL_BODY),
    "poles": (363, 171, 190, METAL_BODY),
    "min_freq": (534, 232, 88, SMALL_BODY),
    "max_freq": (534, 137, 88, SMALL_BODY),
    "lfo_speed": (665, 137, 88, SMALL_BODY),
    "lfo_amount": (665, 232, 88, SMALL_BODY),
    "phase": (934, 171, 190, METAL_BODY),
    "depth": (1097, 167, 274, BIG_BODY),
    "gain": (772, 355, 88, SMALL_BODY),
}
SYNC_SWITCH = (642, 80, 25, 16)
SHAPE_SWITCH = (805, 107, 18, 152)
MANUAL_BUTTON = (890, 279, 32)
MIX_SLIDER = (365, 332, 287, 40)


class Painter:
    """Collects the panel's ink (captions, scale lines) as one coverage mask."""

    def __init__(self):
        self.ink = np.zeros((H * SS, W * SS), dtype=np.float32)

    def add(self, mask):
        np.maximum(self.ink, mask, out=self.ink)

    def text(self, s, x, y, size=CAPTION_SIZE, weight="semibold", anchor="ms"):
        self.add(gfx.text_mask(H * SS, W * SS, s, weight, size * SS, x * SS, y * SS, anchor))

    def label(self, s, x, y, anchor="ms"):
        self.text(s, x, y, LABEL_SIZE, "bold", anchor)

    def lines(self, segments, width=1.0):
        def d(ctx):
            ctx.set_line_width(width * SS)
            ctx.set_line_cap(1)  # round
            ctx.set_line_join(1)
            for seg in segments:
                ctx.move_to(seg[0][0] * SS, seg[0][1] * SS)
                for p in seg[1:]:
                    ctx.line_to(p[0] * SS, p[1] * SS)
                ctx.stroke()
        self.add(gfx.cairo_mask(H * SS, W * SS, d))


def body_radius(name):
    cx, cy, side, k = KNOBS[name]
    return side * k


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return (cx + r * math.sin(a), cy - r * math.cos(a))


def chevron(p, name, clearance, apex, reach, hole=None):
    """An inverted-V scale line over a knob: two legs from an apex above the knob,
    tangent to a circle of the given clearance and running out to `reach` to either side.
    `hole` (x, y, w, h) leaves out the part under another control."""
    cx, cy, _, _ = KNOBS[name]
    phi = math.asin(clearance / apex)  # half the opening, from the vertical
    dx, dy = math.sin(phi), math.cos(phi)
    t = reach / dx
    top = (cx, cy - apex)
    left = (cx - reach, cy - apex + t * dy)
    right = (cx + reach, cy - apex + t * dy)
    if hole is None:
        p.lines([[left, top, right]])
        return
    q = Painter()
    q.lines([[left, top, right]])
    hx, hy, hw, hh = hole
    q.ink[int(hy * SS):int((hy + hh) * SS), int(hx * SS):int((hx + hw) * SS)] = 0.0
    p.add(q.ink)


def end_labels(p, name, lo, hi, dist):
    """Scale-end labels at the lower ends of the sweep, as the editor places its speed labels."""
    cx, cy, side, _ = KNOBS[name]
    k = body_radius(name) / body_radius("lfo_speed")
    y = cy + 28.0 * k + 3.2
    if lo:
        p.label(lo, cx - dist * k, y, "rs")
    if hi:
        p.label(hi, cx + dist * k, y, "ls")


def caption(p, name, lines, gap=13.0):
    cx, cy, side, _ = KNOBS[name]
    y = cy + body_radius(name) + gap + 6
    for i, s in enumerate(lines):
        p.text(s, cx, y + i * 13.0)


def draw_ink(p):
    # Small knobs with their inverted-V scales.
    for name, lo, hi in (("stereo_width", "0%", "100%"), ("feedback", "0%", "100%"),
                         ("max_freq", "4kHz", "18kHz"), ("min_freq", "50Hz", "4kHz"),
                         ("lfo_amount", "-100%", "+100%")):
        r = body_radius(name)
        chevron(p, name, r + 3.0, r + 8.5, r + 11.0)
        end_labels(p, name, lo, hi, 30.0)
    # The speed knob's scale is tucked in tighter: the sync switch sits just above
    # it, and in sync mode the editor prints "2 Bars" and "Triplet" beside its ends.
    sx, sy, sw, sh = SYNC_SWITCH
    chevron(p, "lfo_speed", 35.5, 39.5, 23.0)

    caption(p, "stereo_width", ["stereo phase", "offset"])
    caption(p, "feedback", ["feedback"])
    caption(p, "max_freq", ["max freq"], gap=2.0)
    caption(p, "min_freq", ["min freq"])
    caption(p, "lfo_speed", ["lfo speed"], gap=2.0)
    caption(p, "lfo_amount", ["lfo depth"])

    # Poles: short ticks at both ends of the sweep, the pole counts beyond them.
    cx, cy, _, _ = KNOBS["poles"]
    p.lines([[polar(cx, cy, 80, 225), polar(cx, cy, 87, 225)],
             [polar(cx, cy, 80, 135), polar(cx, cy, 87, 135)]])
    x, y = polar(cx, cy, 93, 225)
    p.label("4", x - 1, y + 6, "rs")
    x, y = polar(cx, cy, 93, 135)
    p.label("64", x + 1, y + 6, "ls")
    caption(p, "poles", ["number", "of poles"], gap=16.0)

    # Manual phase: -1.0, 0 and +1.0 around the knob.
    cx, cy, _, _ = KNOBS["phase"]
    p.lines([[polar(cx, cy, 80, 225), polar(cx, cy, 87, 225)],
             [polar(cx, cy, 80, 135), polar(cx, cy, 87, 135)],
             [polar(cx, cy, 80, 0), polar(cx, cy, 86, 0)]])
    x, y = polar(cx, cy, 93, 225)
    p.label("-1.0", x - 1, y + 6, "rs")
    x, y = polar(cx, cy, 93, 135)
    p.label("+1.0", x + 1, y + 6, "ls")
    x, y = polar(cx, cy, 91, 0)
    p.label("0", x, y, "ms")
    bx, by, bs = MANUAL_BUTTON
    p.text("manual", bx + bs / 2 + 8, by + 4.5, anchor="ls")

    # Phaser depth.
    r = body_radius("depth")
    chevron(p, "depth", r + 4.0, r + 13.0, r + 6.0)
    end_labels(p, "depth", "0%", "100%", 30.0)
    caption(p, "depth", ["phaser", "depth"], gap=22.0)

    # Sync switch and the lfo shape selector.
    p.text("sync", sx + sw + 5, sy + sh / 2 + 4.3, anchor="ls")
    vx, vy, vw, vh = SHAPE_SWITCH
    s = vw / 95.0
    travel = vh - 83.0 * s
    for i, name in enumerate(("sine", "triangle", "square", "ramp", "random")):
        p_ = i / 4.0
        ty = vy + (1 - p_) * travel - 3.0 * s + 43.5 * s
        p.lines([[(vx - 13, ty), (vx - 4, ty)]])
        p.label(name, vx - 17, ty + 3.2, "rs")
    p.text("lfo type", vx + vw / 2, vy + vh + 19, anchor="ms")

    # Mix: nine marks along the thumb's travel, dry and wet at its ends.
    mx, my, mw, mh = MIX_SLIDER
    k = mh / 53.0
    hw = 83.0 * k * 0.5
    marks = []
    for i in range(9):
        x = mx + hw + i * (mw - 2 * hw) / 8.0
        long = i in (0, 4, 8)
        marks.append([(x, my - (8 if long else 6)), (x, my - 2)])
    p.lines(marks, width=1.1)
    p.text("dry", mx + hw, my + mh + 16, anchor="ms")
    p.text("wet", mx + mw - hw, my + mh + 16, anchor="ms")
    p.text("mix amount", mx + mw / 2, my + mh + 16, anchor="ms")

    caption(p, "gain", ["output gain"], gap=4.0)


def logo_masks(h, w, cx, cy, r, ss):
    """The maker's round mark: an outer ring, an orb and a tilted orbit with its moon."""
    tilt = math.radians(-22)

    def mark(ctx):
        ctx.set_line_width(0.05 * r * ss)
        ctx.arc(cx * ss, cy * ss, r * 0.96 * ss, 0, 2 * math.pi)
        ctx.stroke()
        ctx.arc(cx * ss, cy * ss, 0.34 * r * ss, 0, 2 * math.pi)
        ctx.fill()
        ctx.save()
        ctx.translate(cx * ss, cy * ss)
        ctx.rotate(tilt)
        ctx.scale(1.0, 0.32)
        ctx.arc(0, 0, r * 0.72 * ss, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_line_width(0.035 * r * ss)
        ctx.stroke()
        a = math.radians(215)
        ex, ey = 0.72 * r * math.cos(a), 0.72 * r * 0.32 * math.sin(a)
        mx = cx + ex * math.cos(tilt) - ey * math.sin(tilt)
        my = cy + ex * math.sin(tilt) + ey * math.cos(tilt)
        ctx.arc(mx * ss, my * ss, 0.08 * r * ss, 0, 2 * math.pi)
        ctx.fill()

    def gap(ctx):
        # the orbit passes in front of the orb: cut a thin channel either side of it
        ctx.save()
        ctx.translate(cx * ss, cy * ss)
        ctx.rotate(tilt)
        ctx.scale(1.0, 0.32)
        ctx.arc(0, 0, r * 0.72 * ss, 0, math.pi)
        ctx.restore()
        ctx.set_line_width(0.09 * r * ss)
        ctx.stroke()

    m = gfx.cairo_mask(h * ss, w * ss, mark)
    cut = gfx.cairo_mask(h * ss, w * ss, gap)
    orb = gfx.circle(h * ss, w * ss, cx * ss, cy * ss, 0.345 * r * ss)

    def front(ctx):
        ctx.save()
        ctx.translate(cx * ss, cy * ss)
        ctx.rotate(tilt)
        ctx.scale(1.0, 0.32)
        ctx.arc(0, 0, r * 0.72 * ss, 0, math.pi)
        ctx.restore()
        ctx.set_line_width(0.035 * r * ss)
        ctx.stroke()
    fr = gfx.cairo_mask(h * ss, w * ss, front)
    return np.maximum(m * (1 - cut * orb), fr)


def screw(out, x, y, r, angle, seed):
    n_h, n_w = out.shape[:2]
    head = gfx.circle(n_h, n_w, x * SS, y * SS, r * SS)
    gfx.over(out, gfx.layer(gfx.drop_shadow(head, 1 * SS, 2 * SS, 1.5 * SS, 0.8), (0, 0, 0)))
    gx, gy = gfx.grid(n_h, n_w, x * SS, y * SS)
    t = np.clip((gx + gy) / (2 * r * SS) * 0.5 + 0.5, 0, 1)[..., None]
    col = gfx.rgb(0x9a9b9e)[None, None, :] * (1 - t) + gfx.rgb(0x3e3f42)[None, None, :] * t
    gfx.over(out, gfx.layer(head, col))

    def slot(ctx):
        ctx.translate(x * SS, y * SS)
        ctx.rotate(math.radians(angle))
        for a in (0, 90):
            ctx.save()
            ctx.rotate(math.radians(a))
            ctx.rectangle(-0.62 * r * SS, -0.12 * r * SS, 1.24 * r * SS, 0.24 * r * SS)
            ctx.restore()
        ctx.fill()
    m = gfx.cairo_mask(n_h, n_w, slot)
    gfx.over(out, gfx.layer(gfx.shift(m, int(0.5 * SS), int(0.5 * SS)), (0.75, 0.75, 0.78), alpha=0.5))
    gfx.over(out, gfx.layer(m, (0.06, 0.06, 0.07)))


def panel():
    n_h, n_w = H * SS, W * SS
    x, y = gfx.grid(n_h, n_w, 0, 0)
    xp, yp = x / SS, y / SS
    # Dark brushed metal, lighter towards the top left where the light comes from.
    light = np.exp(-(((xp - 150) / 900.0) ** 2 + ((yp + 120) / 520.0) ** 2))
    base = 0.108 + 0.105 * light - 0.02 * (yp / H)
    brush = gfx.linear_brush(n_h, n_w, 7, streak=70.0 * SS)
    v = base * (1.0 + 0.055 * brush)
    # slight vignette
    vig = ((xp / W - 0.5) ** 2 * 0.6 + (yp / H - 0.5) ** 2 * 0.9)
    v = v * (1.0 - 0.35 * vig)
    tint = np.array([0.985, 1.0, 1.03], dtype=np.float32)
    col = np.clip(v[..., None] * tint[None, None, :], 0, 1)
    out = gfx.layer(np.ones((n_h, n_w), dtype=np.float32), col)

    # The maker's mark as a faint watermark across the left half, slightly embossed.
    mark = logo_masks(H, W, 300, 214, 205, SS)
    mark = gfx.blur(mark, 0.6 * SS)
    gfx.over(out, gfx.layer(gfx.shift(mark, -int(1 * SS), -int(1 * SS)), (0, 0, 0), alpha=0.10))
    gfx.over(out, gfx.layer(gfx.shift(mark, int(1 * SS), int(1 * SS)), (1, 1, 1), alpha=0.035))
    gfx.over(out, gfx.layer(mark, col * 0.80 + 0.02))

    # Edge bevel: a fine highlight along the top and left, shade along the bottom and right.
    edge = np.zeros((n_h, n_w), dtype=np.float32)
    edge[:SS, :] = 1.0
    edge[:, :SS] = 1.0
    gfx.over(out, gfx.layer(edge, (1, 1, 1), alpha=0.10))
    edge[:] = 0
    edge[-SS:, :] = 1.0
    edge[:, -SS:] = 1.0
    gfx.over(out, gfx.layer(edge, (0, 0, 0), alpha=0.45))

    for i, (sx, sy) in enumerate(((12, 12), (W - 12, 12), (12, H - 12), (W - 12, H - 12))):
        screw(out, sx, sy, 5.5, 20 + 37 * i, i)

    # Captions and scales, printed in light grey with a faint shadow under the ink.
    p = Painter()
    draw_ink(p)
    # names, top right
    p.text("solvanePhaser", W - 24, 47, size=25, weight="bold", anchor="rs")
    p.text("orbelline machines", W - 25, 63, size=10.5, weight="semibold", anchor="rs")
    ink = p.ink
    gfx.over(out, gfx.layer(gfx.shift(gfx.blur(ink, 0.5 * SS), 0, int(1 * SS)), (0, 0, 0), alpha=0.7))
    gfx.over(out, gfx.layer(ink, CAPTION))

    img = gfx.downsample(out, SS)
    img[..., 3] = 1.0
    return img


def about_strip():
    w, h, ss = 100, 300, 4
    n_w, n_h = w * ss, h * ss
    x, y = gfx.grid(n_h, n_w, 0, 0)
    xp, yp = x / ss, y / ss
    v = 0.06 + 0.03 * np.exp(-((yp - 40) / 120.0) ** 2)
    col = np.repeat(v[..., None], 3, axis=2) * np.array([0.95, 1.0, 1.08], dtype=np.float32)
    out = gfx.layer(np.ones((n_h, n_w), dtype=np.float32), col)

    # Abstract waves: bundles of thin curves flowing down the strip.
    def waves(ctx, phase, amp, freq, count, spread, x0):
        for i in range(count):
            ctx.move_to((x0 + i * spread) * ss, 0)
            for t in range(0, h + 4, 2):
                xx = x0 + i * spread + amp * math.sin(t * freq + phase + i * 0.18) \
                    + 0.4 * amp * math.sin(t * freq * 2.3 + phase * 1.7)
                ctx.line_to(xx * ss, t * ss)
        ctx.set_line_width(0.6 * ss)
        ctx.stroke()
    for phase, amp, freq, count, spread, x0, colour, a in (
            (0.0, 22, 0.021, 14, 2.4, 20, gfx.rgb(0x5a6068), 0.55),
            (2.1, 16, 0.028, 10, 3.0, 48, gfx.rgb(0xef8f2a), 0.45),
            (4.0, 26, 0.017, 12, 2.0, 62, gfx.rgb(0x41474f), 0.6)):
        m = gfx.cairo_mask(n_h, n_w, lambda ctx: waves(ctx, phase, amp, freq, count, spread, x0))
        fade = gfx.smoothstep(90, 160, yp)
        gfx.add_light(out, gfx.blur(m, 2.5 * ss) * fade, colour, 0.35 * a)
        gfx.over(out, gfx.layer(m * fade, colour, alpha=a))

    # The round mark at the top.
    mark = gfx.blur(logo_masks(h, w, 50, 46, 34, ss), 0.3 * ss)
    gfx.over(out, gfx.layer(gfx.shift(mark, int(0.5 * ss), int(1 * ss)), (0, 0, 0), alpha=0.8))
    gfx.over(out, gfx.layer(mark, gfx.rgb(0xe6e6e8)))

    # The product name, reading from the bottom up.
    name = gfx.text_mask(n_h, n_w, "solvanePhaser", "bold", 26 * ss, 56 * ss, 196 * ss, rotate=90)
    gfx.over(out, gfx.layer(gfx.shift(gfx.blur(name, 1.5 * ss), int(1 * ss), int(1 * ss)), (0, 0, 0),
                            alpha=0.8))
    gfx.over(out, gfx.layer(name, (1, 1, 1)))
    img = gfx.downsample(out, ss)
    img[..., 3] = 1.0
    return img
