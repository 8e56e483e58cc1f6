"""Small raster toolkit for the artwork generator.

Pictures are built as premultiplied float32 RGBA arrays (H, W, 4) in 0..1 at a
supersampled resolution and box-filtered down at the end. Shapes and text are
rasterised by cairo and Pillow into coverage masks; lighting, brushing, blur,
shadows and glows are done here with numpy.
"""

import math
import os

import cairo
import numpy as np
from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONT_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "fonts"))
FONTS = {
    "regular": os.path.join(FONT_DIR, "LeagueSpartan-Regular.otf"),
    "semibold": os.path.join(FONT_DIR, "LeagueSpartan-SemiBold.otf"),
    "bold": os.path.join(FONT_DIR, "LeagueSpartan-Bold.otf"),
}

# Light comes from the top left, slightly in front; viewer straight above.
LIGHT = np.array([-0.55, -0.65, 0.85])
LIGHT = LIGHT / np.linalg.norm(LIGHT)
LIGHT_ANGLE = math.atan2(LIGHT[1], LIGHT[0])  # screen angle towards the light


def rgb(hexcode):
    return np.array([((hexcode >> 16) & 255) / 255.0,
                     ((hexcode >> 8) & 255) / 255.0,
                     (hexcode & 255) / 255.0], dtype=np.float32)


# ---------------------------------------------------------------- layers ----

def empty(h, w):
    return np.zeros((h, w, 4), dtype=np.float32)


def layer(mask, colour, alpha=1.0):
    """Premultiplied layer from a coverage mask and a colour (rgb triple or (H,W,3) field)."""
    a = np.clip(mask * alpha, 0.0, 1.0).astype(np.float32)
    out = np.empty(a.shape + (4,), dtype=np.float32)
    col = np.asarray(colour, dtype=np.float32)
    if col.ndim == 1:
        out[..., :3] = a[..., None] * col[None, None, :]
    else:
        out[..., :3] = a[..., None] * np.clip(col, 0.0, 1.0)
    out[..., 3] = a
    return out


def over(dst, src):
    """Source-over compositing of premultiplied src onto dst, in place."""
    dst *= (1.0 - src[..., 3:4])
    dst += src
    return dst


def add_light(dst, mask, colour, amount=1.0):
    """Additive light (a glow), clipped; adds coverage too so it shows on transparent ground."""
    col = np.asarray(colour, dtype=np.float32)
    m = np.clip(mask * amount, 0.0, None)
    dst[..., :3] += m[..., None] * col[None, None, :]
    dst[..., 3] = np.maximum(dst[..., 3], np.clip(m * 1.0, 0.0, 1.0))
    np.clip(dst, 0.0, 1.0, out=dst)
    dst[..., :3] = np.minimum(dst[..., :3], dst[..., 3:4])
    return dst


def multiply_alpha(img, mask):
    img *= mask[..., None]
    return img


def shift(a, dx, dy):
    """Integer shift with zero fill (dx right, dy down)."""
    out = np.zeros_like(a)
    h, w = a.shape[:2]
    xs0, xd0 = (0, dx) if dx >= 0 else (-dx, 0)
    ys0, yd0 = (0, dy) if dy >= 0 else (-dy, 0)
    cw, ch = w - abs(dx), h - abs(dy)
    if cw > 0 and ch > 0:
        out[yd0:yd0 + ch, xd0:xd0 + cw] = a[ys0:ys0 + ch, xs0:xs0 + cw]
    return out


def _box1d(a, r, axis):
    if r < 1:
        return a
    n = a.shape[axis]
    pad = [(0, 0)] * a.ndim
    pad[axis] = (r + 1, r)
    c = np.cumsum(np.pad(a, pad, mode="constant"), axis=axis, dtype=np.float64)
    hi = np.take(c, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
    lo = np.take(c, np.arange(0, n), axis=axis)
    return ((hi - lo) / (2 * r + 1)).astype(np.float32)


def blur(a, sigma, sigma_y=None):
    """Gaussian-like blur by three box passes per axis; zero outside."""
    sy = sigma if sigma_y is None else sigma_y
    out = a
    for s, axis in ((sigma, 1), (sy, 0)):
        if s <= 0.3:
            continue
        r = max(1, int(round(math.sqrt(12.0 * s * s / 3.0 + 1.0) / 2.0 - 0.5)))
        for _ in range(3):
            out = _box1d(out, r, axis)
    return out


# How many output pixels each picture pixel becomes: 1 for the normal set, 2 for
# the double-resolution set. Every picture is drawn at a supersampled resolution
# anyway; the double set is the same drawing box-filtered down by half as much,
# so it is drawn at twice the resolution rather than enlarged, and its every 2 x 2
# block averages to the normal picture's pixel.
OUTPUT_SCALE = 1


def set_output_scale(scale):
    global OUTPUT_SCALE
    OUTPUT_SCALE = scale


def downsample(a, ss):
    if ss % OUTPUT_SCALE != 0:
        raise ValueError(f"supersampling {ss} does not divide by the output scale {OUTPUT_SCALE}")
    ss //= OUTPUT_SCALE
    if ss == 1:
        return a
    h, w = a.shape[0] // ss, a.shape[1] // ss
    return a[:h * ss, :w * ss].reshape(h, ss, w, ss, -1).mean(axis=(1, 3))


def save(img, path):
    """Un-premultiply and write an 8-bit RGBA PNG."""
    a = np.clip(img[..., 3], 0.0, 1.0)
    col = np.where(a[..., None] > 1e-6, img[..., :3] / np.maximum(a[..., None], 1e-6), 0.0)
    out = np.empty(img.shape[:2] + (4,), dtype=np.uint8)
    out[..., :3] = np.clip(np.round(col * 255.0), 0, 255).astype(np.uint8)
    out[..., 3] = np.clip(np.round(a * 255.0), 0, 255).astype(np.uint8)
    # Fully transparent pixels carry no colour, which keeps the files small.
    out[out[..., 3] == 0] = 0
    os.makedirs(os.path.dirname(path), exist_ok=True)
    Image.fromarray(out, "RGBA").save(path, optimize=True)


# ----------------------------------------------------------------- masks ----

def cairo_mask(h, w, draw):
    """Coverage mask of whatever draw(ctx) fills or strokes (any source colour)."""
    surface = cairo.ImageSurface(cairo.FORMAT_A8, w, h)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    ctx.set_source_rgba(0, 0, 0, 1)
    draw(ctx)
    surface.flush()
    stride = surface.get_stride()
    buf = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride)[:, :w]
    return buf.astype(np.float32) / 255.0


def circle(h, w, cx, cy, r):
    def d(ctx):
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.fill()
    return cairo_mask(h, w, d)


def ring(h, w, cx, cy, r_out, r_in):
    def d(ctx):
        ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        ctx.arc(cx, cy, r_out, 0, 2 * math.pi)
        ctx.new_sub_path()
        ctx.arc(cx, cy, r_in, 0, 2 * math.pi)
        ctx.fill()
    return cairo_mask(h, w, d)


def rounded_rect_path(ctx, x, y, w, h, r):
    r = min(r, w / 2.0, h / 2.0)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def rounded_rect(h, w, x, y, rw, rh, r):
    def d(ctx):
        rounded_rect_path(ctx, x, y, rw, rh, r)
        ctx.fill()
    return cairo_mask(h, w, d)


_font_cache = {}


def font(weight, size):
    key = (weight, int(round(size)))
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(FONTS[weight], key[1])
    return _font_cache[key]


def text_size(text, weight, size):
    f = font(weight, size)
    l, t, r, b = f.getbbox(text)
    return r - l, b - t


def text_mask(h, w, text, weight, size, x, y, anchor="ls", rotate=0):
    """Mask of a text line. anchor follows Pillow: l/m/r + a/m/s/d (s = baseline)."""
    f = font(weight, size)
    if rotate == 0:
        im = Image.new("L", (w, h), 0)
        ImageDraw.Draw(im).text((x, y), text, font=f, fill=255, anchor=anchor)
        return np.asarray(im, dtype=np.float32) / 255.0
    # Rotated text: draw into a scratch image, turn it, and paste it centred at (x, y).
    l, t, r, b = f.getbbox(text, anchor="mm")
    pad = 4
    tw, th = r - l + 2 * pad, b - t + 2 * pad
    im = Image.new("L", (tw, th), 0)
    ImageDraw.Draw(im).text((tw / 2, th / 2), text, font=f, fill=255, anchor="mm")
    im = im.rotate(rotate, resample=Image.BICUBIC, expand=True)
    canvas = Image.new("L", (w, h), 0)
    canvas.paste(im, (int(round(x - im.width / 2)), int(round(y - im.height / 2))))
    return np.asarray(canvas, dtype=np.float32) / 255.0


# ---------------------------------------------------------------- fields ----

def grid(h, w, cx, cy):
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    x += 0.5 - cx
    y += 0.5 - cy
    return x, y


def noise(h, w, seed):
    return np.random.default_rng(seed).standard_normal((h, w)).astype(np.float32)


def normalise(a):
    a = a - a.mean()
    s = a.std()
    return a / s if s > 0 else a


def linear_brush(h, w, seed, streak=120.0):
    """Horizontal brushing: fine noise smeared along x, with a few longer scratches."""
    fine = blur(noise(h, w, seed), streak, 0.6)
    coarse = blur(noise(h, w, seed + 1), streak * 4.0, 2.0)
    scratches = blur((np.random.default_rng(seed + 2).random((h, w)) > 0.9985).astype(np.float32)
                     * 40.0, streak * 1.5, 0.5)
    return normalise(normalise(fine) + 0.5 * normalise(coarse) + 0.35 * normalise(scratches))


def radial_brush(h, w, cx, cy, seed, scale=1.0):
    """Concentric brushing (spun metal): grooves follow circles around (cx, cy).

    A 1-d groove profile along the radius, with its strength and phase drifting
    slowly around the circle so the grooves do not look machined-perfect.
    """
    x, y = grid(h, w, cx, cy)
    r = np.sqrt(x * x + y * y)
    th = np.arctan2(y, x)
    rng = np.random.default_rng(seed)
    n = int(r.max() / scale) + 8
    g1 = rng.standard_normal(n)
    g2 = np.convolve(rng.standard_normal(n), np.ones(3) / 3, mode="same")
    # slow changes of groove depth along the radius: some bands read stronger
    depth = np.convolve(rng.standard_normal(n), np.ones(60) / 60, mode="same")
    depth = 1.0 + 0.6 * normalise(depth)
    profile = (normalise(g1) + 0.4 * normalise(g2)) * np.clip(depth, 0.2, None)
    rs = r / scale
    base = np.interp(rs, np.arange(n), profile)
    # second set of grooves shifted with angle, blended in by a slow angular wave
    wobble = 0.0
    for k, a in ((3, 0.8), (7, 0.5), (13, 0.3)):
        wobble = wobble + a * np.sin(k * th + rng.uniform(0, 6.28))
    alt = np.interp(rs + 1.7, np.arange(n), profile)
    mix = 0.5 + 0.5 * np.tanh(wobble)
    return normalise(base * (1 - mix) + alt * mix), r, th


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


# --------------------------------------------------------------- shading ----

def normals(height, px=1.0):
    gy, gx = np.gradient(height.astype(np.float32), px)
    nz = np.ones_like(gx)
    inv = 1.0 / np.sqrt(gx * gx + gy * gy + 1.0)
    return -gx * inv, -gy * inv, nz * inv


def shade(height, albedo, px=1.0, ambient=0.28, diffuse=0.75, specular=0.35, shininess=24.0,
          specular2=0.0, shininess2=200.0, light=LIGHT):
    """Lambert plus two Blinn-Phong lobes for a height field (heights in pixels)."""
    nx, ny, nz = normals(height, px)
    ndl = np.clip(nx * light[0] + ny * light[1] + nz * light[2], 0.0, 1.0)
    hv = light + np.array([0.0, 0.0, 1.0])
    hv = hv / np.linalg.norm(hv)
    ndh = np.clip(nx * hv[0] + ny * hv[1] + nz * hv[2], 0.0, 1.0)
    alb = np.asarray(albedo, dtype=np.float32)
    if alb.ndim == 1:
        alb = alb[None, None, :]
    col = alb * (ambient + diffuse * ndl)[..., None]
    s = specular * ndh ** shininess
    if specular2 > 0:
        s = s + specular2 * ndh ** shininess2
    col = col + s[..., None]
    return np.clip(col, 0.0, 1.0), (nx, ny, nz)


def radial_profile(r, points):
    """Piecewise-smooth height along the radius from (radius, height) control points."""
    rs = np.array([p[0] for p in points], dtype=np.float32)
    hs = np.array([p[1] for p in points], dtype=np.float32)
    return np.interp(r, rs, hs).astype(np.float32)


def glow(mask, sigma_core, sigma_halo, core=1.0, halo=0.6):
    return np.clip(blur(mask, sigma_core) * core + blur(mask, sigma_halo) * halo, 0.0, None)


def drop_shadow(mask, dx, dy, sigma, opacity):
    return np.clip(shift(blur(mask, sigma), dx, dy) * opacity, 0.0, 1.0)
