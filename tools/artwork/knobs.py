"""Knob bodies, faces, indicators and the tick dots."""

import numpy as np

import gfx

ORANGE_CORE = gfx.rgb(0xffe3a8)
ORANGE = gfx.rgb(0xefa132)   # the tick colour: red 239, green 161, blue 50
ORANGE_GLOW = gfx.rgb(0xff7a14)


def _knob_body(size, ss, radius, profile, albedo, cap_radius, shadow, seed, cap_brush=0.08,
               specular=0.22, specular2=0.55, light_body=False):
    """A round knob seen from above, lit from the top left, with its soft shadow."""
    n = size * ss
    c = size / 2.0 * ss
    x, y = gfx.grid(n, n, c, c)
    r = np.sqrt(x * x + y * y) / ss
    h = gfx.radial_profile(r, profile)
    h = gfx.blur(h, 0.5 * ss)
    # Fine concentric brushing on the cap, a matte grain on the skirt.
    brush, _, _ = gfx.radial_brush(n, n, c, c, seed, scale=0.3 * ss)
    grain = gfx.blur(gfx.noise(n, n, seed + 5), 0.7 * ss)
    grain = gfx.normalise(grain)
    on_cap = gfx.smoothstep(cap_radius + 1.0, cap_radius - 2.0, r)
    tex = on_cap * brush * cap_brush + (1.0 - on_cap) * grain * (0.012 if light_body else 0.05)
    alb = np.asarray(albedo, dtype=np.float32)[None, None, :] * (1.0 + tex[..., None])
    col, (nx, ny, nz) = gfx.shade(h, alb, px=1.0 / ss, ambient=0.42 if light_body else 0.5,
                                  diffuse=0.62 if light_body else 0.55, specular=specular, shininess=14.0,
                                  specular2=specular2, shininess2=260.0)
    # Spun-metal sheen on the cap: a soft bow tie along the light's axis.
    th = np.arctan2(y, x)
    sheen = np.exp(-(np.sin(th - gfx.LIGHT_ANGLE) ** 2) / 0.08) * on_cap
    col = col + (0.05 if not light_body else 0.08) * sheen[..., None] * (1.0 + 0.6 * brush[..., None])
    # Darken the crease where the cap stands on the skirt.
    crease = np.exp(-((r - cap_radius - 2.5) / 3.0) ** 2)
    col = col * (1.0 - 0.45 * crease[..., None])
    col = np.clip(col, 0.0, 1.0)

    body = gfx.circle(n, n, c, c, radius * ss)
    out = gfx.empty(n, n)
    sdx, sdy, ssig, sop = shadow
    gfx.over(out, gfx.layer(gfx.drop_shadow(body, int(sdx * ss), int(sdy * ss), ssig * ss, sop),
                            (0, 0, 0)))
    gfx.over(out, gfx.layer(gfx.drop_shadow(body, int(1 * ss), int(2 * ss), 1.5 * ss, 0.55),
                            (0, 0, 0)))
    gfx.over(out, gfx.layer(body, col))
    return gfx.downsample(out, ss)


def small_knob_body(light):
    profile = [(0, 22.0), (40, 21.3), (62, 19.8), (69, 18.6), (72.5, 16.0), (74.5, 11.0),
               (77, 9.0), (80, 9.6), (86, 12.6), (118, 13.4), (127, 12.6), (132, 10.0),
               (135.5, 5.5), (137.5, 0.0), (200, 0.0)]
    albedo = gfx.rgb(0xb9babc) if light else gfx.rgb(0x1d1e21)
    return _knob_body(361, 4, 137.0, profile, albedo, 74.0, (6, 10, 9, 0.7), seed=11 + light,
                      light_body=light, specular=0.12 if light else 0.2, specular2=0.35 if light else 0.5)


def big_knob_body(light):
    profile = [(0, 34.0), (70, 32.6), (105, 29.5), (114, 26.5), (118.5, 19.0), (122, 14.5),
               (126, 15.0), (134, 19.0), (176, 20.5), (192, 19.0), (200, 15.0), (205, 8.0),
               (208, 0.0), (400, 0.0)]
    albedo = gfx.rgb(0xb9babc) if light else gfx.rgb(0x1d1e21)
    return _knob_body(800, 3, 207.5, profile, albedo, 118.0, (22, 32, 26, 0.75), seed=21 + light,
                      light_body=light, specular=0.12 if light else 0.2, specular2=0.35 if light else 0.5)


def _pill_indicator(size, cx, cy, pw, ph, ss=4):
    n = size * ss
    pill = gfx.rounded_rect(n, n, (cx - pw / 2.0) * ss, (cy - ph / 2.0) * ss, pw * ss, ph * ss,
                            pw / 2.0 * ss)
    out = gfx.empty(n, n)
    halo = gfx.glow(pill, 2.5 * ss, 7.0 * ss, core=0.55, halo=0.45)
    gfx.over(out, gfx.layer(np.clip(halo, 0, 1), ORANGE_GLOW))
    # The pill itself: hot centre fading to orange at its edge.
    inner = gfx.blur(gfx.rounded_rect(n, n, (cx - pw / 4.0) * ss, (cy - ph / 2.0 + pw / 4.0) * ss,
                                      pw / 2.0 * ss, (ph - pw / 2.0) * ss, pw / 4.0 * ss), 1.6 * ss)
    col = ORANGE[None, None, :] * (1 - inner[..., None]) + ORANGE_CORE[None, None, :] * inner[..., None]
    gfx.over(out, gfx.layer(pill, col))
    return gfx.downsample(out, ss)


def small_knob_indicator():
    return _pill_indicator(361, 180.5, 119.5, 15.0, 23.0)


def big_knob_indicator():
    return _pill_indicator(405, 202.5, 116.5, 15.0, 46.0)


def metal_knob_indicator():
    size, ss = 370, 4
    n = size * ss
    dot = gfx.circle(n, n, 184.5 * ss, 76.5 * ss, 4.5 * ss)
    out = gfx.empty(n, n)
    gfx.over(out, gfx.layer(np.clip(gfx.glow(dot, 2.0 * ss, 6.0 * ss, 0.6, 0.5), 0, 1), ORANGE_GLOW))
    hot = gfx.blur(gfx.circle(n, n, 184.5 * ss, 76.5 * ss, 2.0 * ss), 1.0 * ss)
    col = ORANGE[None, None, :] * (1 - hot[..., None]) + ORANGE_CORE[None, None, :] * hot[..., None]
    gfx.over(out, gfx.layer(dot, col))
    return gfx.downsample(out, ss)


def _metal_disc(n, ss, c, radius, seed, dome=6.0):
    """Brushed aluminium disc with concentric grooves and the spun-metal sheen."""
    x, y = gfx.grid(n, n, c, c)
    r = np.sqrt(x * x + y * y) / ss
    th = np.arctan2(y, x)
    brush, _, _ = gfx.radial_brush(n, n, c, c, seed, scale=0.3 * ss)
    h = dome * (1.0 - (r / radius) ** 2)
    h += 2.0 * gfx.smoothstep(radius, radius - 3.0, r)  # a chamfered edge
    h = gfx.blur(h, 0.4 * ss)
    base = gfx.rgb(0x8c9096)
    alb = base[None, None, :] * (1.0 + 0.05 * brush[..., None])
    col, _ = gfx.shade(h, alb, px=1.0 / ss, ambient=0.55, diffuse=0.5, specular=0.1, shininess=10.0,
                       specular2=0.35, shininess2=220.0)
    # Anisotropic reflection of the grooves: bright wedges towards and away from the light,
    # with a weaker cross lobe; the grooves show most inside the bright wedges.
    d = th - gfx.LIGHT_ANGLE
    sheen = 0.85 * np.exp(-(np.sin(d) ** 2) / 0.05) + 0.25 * np.exp(-(np.cos(d) ** 2) / 0.03)
    sheen *= 0.75 + 0.25 * np.cos(d)  # the half facing the light is a little brighter
    col = col * (0.82 + 0.06 * brush[..., None]) + (sheen * (0.36 + 0.08 * brush))[..., None]
    return np.clip(col, 0.0, 1.0), r


def metal_knob_face():
    size, ss = 370, 4
    n = size * ss
    c = 185.0 * ss
    col, r = _metal_disc(n, ss, c, 122.5, seed=31)
    disc = gfx.circle(n, n, c, c, 122.5 * ss)
    out = gfx.layer(disc, col)
    return gfx.downsample(out, ss)


def metal_knob_body():
    size, ss = 370, 4
    n = size * ss
    c = 185.0 * ss
    x, y = gfx.grid(n, n, c, c)
    r = np.sqrt(x * x + y * y) / ss
    # Dark anodised bezel around the metal cap.
    profile = [(0, 18.0), (121, 18.0), (123, 17.0), (126, 19.5), (131, 18.5), (135.5, 11.0),
               (138, 0.0), (200, 0.0)]
    h = gfx.blur(gfx.radial_profile(r, profile), 0.5 * ss)
    grain = gfx.normalise(gfx.blur(gfx.noise(n, n, 41), 0.7 * ss))
    alb = gfx.rgb(0x1b1c1e)[None, None, :] * (1.0 + 0.05 * grain[..., None])
    bezel_col, _ = gfx.shade(h, alb, px=1.0 / ss, ambient=0.5, diffuse=0.55, specular=0.2,
                             shininess=14.0, specular2=0.55, shininess2=260.0)
    metal_col, _ = _metal_disc(n, ss, c, 122.5, seed=31)
    on_metal = gfx.circle(n, n, c, c, 122.0 * ss)
    col = bezel_col * (1 - on_metal[..., None]) + metal_col * on_metal[..., None]
    # Shadow the bezel casts onto the metal's edge.
    crease = np.exp(-((r - 122.0) / 2.0) ** 2)
    col = col * (1.0 - 0.5 * crease[..., None])
    body = gfx.circle(n, n, c, c, 138.0 * ss)
    out = gfx.empty(n, n)
    gfx.over(out, gfx.layer(gfx.drop_shadow(body, 7 * ss, 11 * ss, 10 * ss, 0.75), (0, 0, 0)))
    gfx.over(out, gfx.layer(gfx.drop_shadow(body, 1 * ss, 2 * ss, 1.5 * ss, 0.55), (0, 0, 0)))
    gfx.over(out, gfx.layer(body, np.clip(col, 0, 1)))
    return gfx.downsample(out, ss)


def lit_tick():
    size, ss = 81, 8
    n = size * ss
    c = 40.5 * ss
    core = gfx.circle(n, n, c, c, 6.5 * ss)
    out = gfx.empty(n, n)
    halo = gfx.glow(core, 3.0 * ss, 10.0 * ss, core=0.55, halo=0.55)
    gfx.over(out, gfx.layer(np.clip(halo, 0, 1), ORANGE_GLOW))
    hot = gfx.blur(gfx.circle(n, n, c - 1.0 * ss, c - 1.0 * ss, 2.5 * ss), 1.5 * ss)
    col = ORANGE[None, None, :] * (1 - hot[..., None]) + ORANGE_CORE[None, None, :] * hot[..., None]
    gfx.over(out, gfx.layer(core, col))
    return gfx.downsample(out, ss)


def unlit_tick():
    size, ss = 81, 8
    n = size * ss
    c = 40.5 * ss
    core = gfx.circle(n, n, c, c, 6.5 * ss)
    out = gfx.empty(n, n)
    # A dark recessed dot: darkest at its upper-left inner edge, as if sunk into the surface.
    x, y = gfx.grid(n, n, c, c)
    shade = 0.6 + 0.4 * np.clip((x + y) / (6.5 * ss * 1.4) * 0.5 + 0.5, 0, 1)
    alpha = 72.0 / 255.0 * (1.15 - 0.15 * shade)
    gfx.over(out, gfx.layer(core, gfx.rgb(0x0b1010), alpha=np.clip(alpha, 0, 72.0 / 255.0)))
    return gfx.downsample(out, ss)
