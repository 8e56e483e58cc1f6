"""Switch tracks and thumb, push and icon buttons, and the horizontal slider pieces."""

import numpy as np

import gfx

GREEN_RING = gfx.rgb(0x3dff6e)
GREEN_GLOW = gfx.rgb(0x1ee04a)


# ------------------------------------------------------------------ switch ----

def _track(length, thickness, radius, light, ss):
    """A horizontal recessed pill-shaped track, `length` x `thickness` picture pixels."""
    n_w, n_h = length * ss, thickness * ss
    cy = thickness / 2.0
    x0 = 39.0 - radius
    pill = gfx.rounded_rect(n_h, n_w, x0 * ss, (cy - radius) * ss, (length - 2 * x0) * ss,
                            2 * radius * ss, radius * ss)
    outer = gfx.rounded_rect(n_h, n_w, (x0 - 1.6) * ss, (cy - radius - 1.6) * ss,
                             (length - 2 * x0 + 3.2) * ss, (2 * radius + 3.2) * ss,
                             (radius + 1.6) * ss)
    out = gfx.empty(n_h, n_w)
    # Lip catching the light under the recess, then the black outline.
    lip = np.clip(gfx.shift(outer, 0, int(1.6 * ss)) - outer, 0, 1)
    gfx.over(out, gfx.layer(gfx.blur(lip, 0.4 * ss), (1, 1, 1), alpha=0.16))
    gfx.over(out, gfx.layer(outer, gfx.rgb(0x030303), alpha=0.95))
    _, y = gfx.grid(n_h, n_w, 0, 0)
    t = np.clip((y / ss - (cy - radius)) / (2 * radius), 0, 1)[..., None]
    if light:
        top, bottom = gfx.rgb(0x9c9ea1), gfx.rgb(0xc9cacc)
    else:
        top, bottom = gfx.rgb(0x0b0c0d), gfx.rgb(0x1f2022)
    col = top[None, None, :] * (1 - t) + bottom[None, None, :] * t
    gfx.over(out, gfx.layer(pill, col))
    # Inner shadow from the upper edge of the recess.
    inner = np.clip(pill - gfx.shift(gfx.blur(pill, 3.0 * ss), int(1.0 * ss), int(4.0 * ss)), 0, 1)
    gfx.over(out, gfx.layer(inner * pill, (0, 0, 0), alpha=0.75 if light else 0.9))
    return gfx.downsample(out, ss)


def switch_pieces(light):
    """Left cap, middle and right cap of the horizontal track, and the upright ones."""
    ss = 8
    middle_len = 77 if light else 76
    long_track = _track(39 + 200 + 39, 95, 37.0, light, ss)
    left = long_track[:, :39]
    right = long_track[:, -39:]
    column = long_track[:, 39 + 100:39 + 101]
    middle = np.repeat(column, middle_len, axis=1)
    horizontal = (left, middle, right)
    vertical = tuple(np.ascontiguousarray(np.transpose(p, (1, 0, 2))) for p in horizontal)
    return horizontal, vertical


def _metal_cap(n, ss, cx, cy, radius, rim, seed):
    """A small brushed-metal cap with a dark rim, as used by the switch thumb."""
    x, y = gfx.grid(n, n, cx, cy)
    r = np.sqrt(x * x + y * y) / ss
    th = np.arctan2(y, x)
    brush, _, _ = gfx.radial_brush(n, n, cx, cy, seed, scale=0.3 * ss)
    inner = radius - rim
    prof = [(0, 10.0), (inner - 2, 9.0), (inner, 8.0), (inner + 1, 9.5), (radius - 2, 8.5),
            (radius, 0.0), (radius + 10, 0.0)]
    h = gfx.blur(gfx.radial_profile(r, prof), 0.5 * ss)
    metal = gfx.rgb(0x8e9298)[None, None, :] * (1 + 0.06 * brush[..., None])
    dark = gfx.rgb(0x1a1b1d)[None, None, :] * np.ones_like(brush)[..., None]
    on_metal = gfx.smoothstep(inner + 0.5, inner - 0.5, r)[..., None]
    alb = metal * on_metal + dark * (1 - on_metal)
    col, _ = gfx.shade(h, alb, px=1.0 / ss, ambient=0.55, diffuse=0.55, specular=0.15, shininess=12.0,
                       specular2=0.5, shininess2=200.0)
    d = th - gfx.LIGHT_ANGLE
    sheen = (0.8 * np.exp(-(np.sin(d) ** 2) / 0.06) + 0.2 * np.exp(-(np.cos(d) ** 2) / 0.04))
    col = col + (sheen * 0.3 * on_metal[..., 0])[..., None]
    return np.clip(col, 0, 1)


def switch_thumb():
    size, ss = 95, 8
    n = size * ss
    cx = cy = 43.5 * ss
    disc = gfx.circle(n, n, cx, cy, 33.0 * ss)
    out = gfx.empty(n, n)
    gfx.over(out, gfx.layer(gfx.drop_shadow(disc, 3 * ss, 5 * ss, 4.0 * ss, 0.75), (0, 0, 0)))
    gfx.over(out, gfx.layer(gfx.drop_shadow(disc, 1 * ss, 1 * ss, 1.0 * ss, 0.6), (0, 0, 0)))
    gfx.over(out, gfx.layer(disc, _metal_cap(n, ss, cx, cy, 33.0, 5.0, seed=51)))
    return gfx.downsample(out, ss)


# ----------------------------------------------------------------- buttons ----

def push_button(down):
    size, ss = 85, 8
    n = size * ss
    c = 42.5 * ss
    x, y = gfx.grid(n, n, c, c)
    r = np.sqrt(x * x + y * y) / ss
    # Black ring with a bevelled top, the button sunk inside it.
    if down:
        prof = [(0, 9.0), (14, 8.6), (20, 7.6), (22, 5.0), (23.5, 4.0), (25, 10.5), (28, 10.0),
                (30, 0.0), (60, 0.0)]
    else:
        prof = [(0, 14.0), (12, 13.3), (19, 11.5), (22, 8.0), (23.5, 4.0), (25, 10.5), (28, 10.0),
                (30, 0.0), (60, 0.0)]
    h = gfx.blur(gfx.radial_profile(r, prof), 0.4 * ss)
    alb = gfx.rgb(0x18191b)
    col, _ = gfx.shade(h, alb, px=1.0 / ss, ambient=0.5, diffuse=0.6,
                       specular=0.12 if down else 0.25, shininess=10.0,
                       specular2=0.25 if down else 0.6, shininess2=120.0 if down else 240.0)
    crease = np.exp(-((r - 23.6) / 1.2) ** 2)
    col = np.clip(col * (1 - 0.6 * crease[..., None]), 0, 1)
    body = gfx.circle(n, n, c, c, 30.0 * ss)
    out = gfx.empty(n, n)
    gfx.over(out, gfx.layer(gfx.drop_shadow(body, 3 * ss, 5 * ss, 4.5 * ss, 0.75), (0, 0, 0)))
    gfx.over(out, gfx.layer(body, col))
    return gfx.downsample(out, ss)


def icon_button(on, pressed):
    size, ss = 69, 8
    n = size * ss
    c = 34.5 * ss
    x, y = gfx.grid(n, n, c, c)
    r = np.sqrt(x * x + y * y) / ss
    if pressed:
        prof = [(0, 6.0), (20, 5.6), (27, 4.2), (29.5, 2.5), (31, 0.0), (50, 0.0)]
    else:
        prof = [(0, 12.0), (12, 11.4), (22, 9.2), (27, 6.0), (30, 2.5), (31, 0.0), (50, 0.0)]
    h = gfx.blur(gfx.radial_profile(r, prof), 0.5 * ss)
    alb = gfx.rgb(0x3a3b3e) if not pressed else gfx.rgb(0x38393c)
    col, _ = gfx.shade(h, alb, px=1.0 / ss, ambient=0.75 if pressed else 0.55, diffuse=0.4 if pressed else 0.55,
                       specular=0.0 if pressed else 0.12, shininess=8.0,
                       specular2=0.0 if pressed else 0.22, shininess2=60.0)
    if not pressed:
        # Soft highlight of a domed cap.
        hl = gfx.blur(gfx.circle(n, n, c - 8 * ss, c - 9 * ss, 9 * ss), 6 * ss)
        col = col + 0.12 * hl[..., None]
    body = gfx.circle(n, n, c, c, 31.0 * ss)
    out = gfx.empty(n, n)
    gfx.over(out, gfx.layer(gfx.drop_shadow(body, 2 * ss, 3 * ss, 2.5 * ss,
                                             0.45 if pressed else 0.7), (0, 0, 0)))
    gfx.over(out, gfx.layer(body, np.clip(col, 0, 1)))
    if pressed:
        # Pushed in: the rim shades the cap from the top left, a faint rim light at the bottom right.
        inner = np.clip(body - gfx.shift(gfx.blur(body, 3.0 * ss), int(2.5 * ss), int(3.0 * ss)), 0, 1)
        gfx.over(out, gfx.layer(inner * body, (0, 0, 0), alpha=0.85))
        rim = np.clip(body - gfx.shift(body, -int(1.0 * ss), -int(1.2 * ss)), 0, 1)
        gfx.over(out, gfx.layer(gfx.blur(rim, 0.6 * ss) * body, (1, 1, 1), alpha=0.10))
    if on:
        band = gfx.ring(n, n, c, c, 30.2 * ss, 28.2 * ss)
        gfx.over(out, gfx.layer(np.clip(gfx.glow(band, 1.2 * ss, 3.0 * ss, 0.6, 0.5), 0, 1) * 0.9,
                                GREEN_GLOW))
        hot = gfx.ring(n, n, c, c, 29.7 * ss, 28.7 * ss)
        col_ring = GREEN_RING[None, None, :] * np.ones((n, n, 1), dtype=np.float32)
        gfx.over(out, gfx.layer(band, GREEN_GLOW))
        gfx.over(out, gfx.layer(hot, col_ring, alpha=0.9))
    return gfx.downsample(out, ss)


# ------------------------------------------------------------------ slider ----

def slider_groove_pieces():
    ss = 8
    length, height = 16 + 400 + 16, 16
    n_w, n_h = length * ss, height * ss
    frame = gfx.rounded_rect(n_h, n_w, 1.0 * ss, 1.0 * ss, (length - 2) * ss, 14.0 * ss, 7.0 * ss)
    inside = gfx.rounded_rect(n_h, n_w, 2.6 * ss, 2.6 * ss, (length - 5.2) * ss, 10.8 * ss, 5.4 * ss)
    out = gfx.empty(n_h, n_w)
    _, y = gfx.grid(n_h, n_w, 0, 0)
    t = np.clip((y / ss - 1.0) / 14.0, 0, 1)[..., None]
    frame_col = gfx.rgb(0x8a8b8e)[None, None, :] * (1 - t) + gfx.rgb(0xc2c3c6)[None, None, :] * t
    gfx.over(out, gfx.layer(gfx.drop_shadow(frame, 0, int(1 * ss), 1.0 * ss, 0.6), (0, 0, 0)))
    gfx.over(out, gfx.layer(frame, frame_col))
    groove_col = gfx.rgb(0x050506)[None, None, :] * (1 - t) + gfx.rgb(0x141517)[None, None, :] * t
    gfx.over(out, gfx.layer(inside, groove_col))
    inner = np.clip(inside - gfx.shift(gfx.blur(inside, 1.2 * ss), 0, int(1.5 * ss)), 0, 1)
    gfx.over(out, gfx.layer(inner * inside, (0, 0, 0), alpha=0.8))
    img = gfx.downsample(out, ss)
    k = gfx.OUTPUT_SCALE
    left, right = img[:, :16 * k], img[:, -16 * k:]
    groove = np.repeat(img[:, 200 * k:200 * k + 1], 188 * k, axis=1)
    return left, groove, right


def slider_thumb():
    w, h, ss = 83, 53, 8
    n_w, n_h = w * ss, h * ss
    x0, x1, y0, y1 = 4.0, 76.0, 5.0, 45.0
    cy = (y0 + y1) / 2.0
    rad = (y1 - y0) / 2.0
    x, y = gfx.grid(n_h, n_w, 0, 0)
    xp, yp = x / ss, y / ss
    # Cylinder across the groove, ribbed in the middle, plain metal rings at both ends.
    dy = np.clip((yp - cy) / rad, -1, 1)
    hcyl = rad * np.sqrt(np.clip(1 - dy * dy, 0, 1))
    ends = (xp < x0 + 9) | (xp > x1 - 9)
    rib_phase = (xp - (x0 + 9)) / 3.5
    ribs = 0.5 - 0.5 * np.cos(2 * np.pi * rib_phase)
    hh = hcyl - np.where(ends, 0.0, 1.6 * ribs) - np.where(ends, 0.0, 0.8)
    hh = gfx.blur(hh.astype(np.float32), 0.3 * ss)
    brush = gfx.normalise(gfx.blur(gfx.noise(n_h, n_w, 61), 0.3 * ss, 6.0 * ss))
    metal = np.where(ends[..., None], gfx.rgb(0xb5b8bd)[None, None, :], gfx.rgb(0x5f6267)[None, None, :])
    alb = metal * (1 + 0.06 * brush[..., None])
    col, (nx, ny, nz) = gfx.shade(hh, alb, px=1.0 / ss, ambient=0.45, diffuse=0.6, specular=0.2,
                                  shininess=10.0, specular2=0.6, shininess2=120.0)
    # Gaps between the end rings and the ribbed body.
    gap = np.exp(-((xp - (x0 + 9)) / 0.5) ** 2) + np.exp(-((xp - (x1 - 9)) / 0.5) ** 2)
    col = np.clip(col * (1 - 0.7 * np.clip(gap, 0, 1)[..., None]), 0, 1)
    body = gfx.rounded_rect(n_h, n_w, x0 * ss, y0 * ss, (x1 - x0) * ss, (y1 - y0) * ss, 3.0 * ss)
    out = gfx.empty(n_h, n_w)
    gfx.over(out, gfx.layer(gfx.drop_shadow(body, 2 * ss, 4 * ss, 2.5 * ss, 0.75), (0, 0, 0)))
    gfx.over(out, gfx.layer(body, col))
    # a fine dark outline keeps the edge crisp over the light groove frame
    edge = np.clip(body - gfx.rounded_rect(n_h, n_w, (x0 + 0.6) * ss, (y0 + 0.6) * ss,
                                           (x1 - x0 - 1.2) * ss, (y1 - y0 - 1.2) * ss, 2.5 * ss), 0, 1)
    gfx.over(out, gfx.layer(edge, (0.05, 0.05, 0.06), alpha=0.6))
    return gfx.downsample(out, ss)
