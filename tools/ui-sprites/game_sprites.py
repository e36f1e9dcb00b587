"""The game screens' sprites: buttons and their icons, the remote's keys, the boss bar, the
boss pips and the boss icons. Shapes are signed distance functions (negative inside),
antialiased over one pixel and composited back to front, so every picture is a few lines.
"""
import math

from png_io import write_png


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def shade(colour, k):
    """Multiplies the colour's RGB by k (k > 1 lightens towards white)."""
    if k <= 1:
        return (colour[0] * k, colour[1] * k, colour[2] * k, colour[3])
    t = k - 1
    return tuple(colour[i] + (255 - colour[i]) * t for i in range(3)) + (colour[3],)


class Picture:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def paint(self, sdf, colour, box=None):
        """Composites `colour` (an RGBA tuple or a function of x, y) where sdf(x, y) < 0.
        `box` (x0, y0, x1, y1) bounds the pixels visited."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.w, int(math.ceil(x1)) + 1), min(self.h, int(math.ceil(y1)) + 1)
        for y in range(y0, y1):
            for x in range(x0, x1):
                px, py = x + 0.5, y + 0.5
                cover = clamp(0.5 - sdf(px, py))
                if cover <= 0:
                    continue
                c = colour(px, py) if callable(colour) else colour
                a = c[3] / 255.0 * cover
                dst = self.px[y * self.w + x]
                out_a = a + dst[3] * (1 - a)
                if out_a <= 0:
                    continue
                for i in range(3):
                    dst[i] = (c[i] * a + dst[i] * dst[3] * (1 - a)) / out_a
                dst[3] = out_a

    def pixel(self, x, y):
        p = self.px[y * self.w + x]
        return (int(round(clamp(p[0], 0, 255))), int(round(clamp(p[1], 0, 255))),
                int(round(clamp(p[2], 0, 255))), int(round(clamp(p[3]) * 255)))

    def save(self, path):
        write_png(path, self.w, self.h, self.pixel)


# ---- shapes (signed distances in pixels) ----

def rounded_box(cx, cy, hw, hh, r):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def segment(ax, ay, bx, by, width):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = clamp((px * vx + py * vy) / (vx * vx + vy * vy))
        return math.hypot(px - vx * t, py - vy * t) - width / 2
    return d


def polygon(points):
    def d(x, y):
        best, inside = 1e9, False
        for i in range(len(points)):
            (x1, y1), (x2, y2) = points[i], points[i - 1]
            vx, vy, px, py = x2 - x1, y2 - y1, x - x1, y - y1
            t = clamp((px * vx + py * vy) / (vx * vx + vy * vy))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
            if (y1 > y) != (y2 > y) and x < vx * (y - y1) / vy + x1:
                inside = not inside
        return -best if inside else best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def vertical(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, clamp((y - y0) / (y1 - y0)))


WHITE = (255, 255, 255, 255)
INK = (34, 30, 48, 255)


# ---- buttons ----

BUTTON_COLOURS = {
    "ButtonGreen": (76, 196, 74, 255),
    "ButtonBlue": (52, 128, 232, 255),
    "ButtonOrange": (250, 150, 30, 255),
    "ButtonPurple": (150, 84, 220, 255),
    "ButtonGrey": (120, 124, 140, 255),
}


def button(w, h, colour, radius):
    """A raised rounded button: dark lip below, gradient face, light gloss on top."""
    p = Picture(w, h)
    lip = 0.09 * h
    p.paint(rounded_box(w / 2, h / 2 + 1, w / 2 - 2, h / 2 - 3, radius), shade(colour, 0.55))
    face = rounded_box(w / 2, h / 2 - lip / 2, w / 2 - 2, h / 2 - 2 - lip / 2, radius)
    p.paint(face, vertical(shade(colour, 1.18), shade(colour, 0.9), 2, h - lip))
    gloss = rounded_box(w / 2, h * 0.26, w / 2 - radius * 0.8, h * 0.12, h * 0.12)
    p.paint(gloss, (255, 255, 255, 70))
    return p


# ---- icons (white on transparent, drawn over a button) ----

def icon_back(s):
    p = Picture(s, s)
    k = s / 100
    arrow = union(segment(30 * k, 50 * k, 74 * k, 50 * k, 14 * k),
                  segment(30 * k, 50 * k, 50 * k, 30 * k, 14 * k),
                  segment(30 * k, 50 * k, 50 * k, 70 * k, 14 * k))
    p.paint(arrow, WHITE)
    return p


def icon_gear(s):
    p = Picture(s, s)
    c = s / 2
    def gear(x, y):
        a = math.atan2(y - c, x - c)
        r = 0.34 * s + 0.07 * s * clamp(math.cos(8 * a) * 3, -1, 1)
        return math.hypot(x - c, y - c) - r
    p.paint(minus(gear, circle(c, c, 0.15 * s)), WHITE)
    return p


def icon_video(s):
    """A rewarded advertisement: a play triangle in a rounded screen."""
    p = Picture(s, s)
    k = s / 100
    p.paint(minus(rounded_box(50 * k, 50 * k, 40 * k, 30 * k, 10 * k),
                  rounded_box(50 * k, 50 * k, 32 * k, 22 * k, 5 * k)), WHITE)
    p.paint(polygon([(42 * k, 36 * k), (42 * k, 64 * k), (64 * k, 50 * k)]), WHITE)
    return p


def icon_shirt(s):
    p = Picture(s, s)
    k = s / 100
    p.paint(polygon([(32 * k, 18 * k), (44 * k, 18 * k), (50 * k, 26 * k), (56 * k, 18 * k), (68 * k, 18 * k),
                     (88 * k, 34 * k), (78 * k, 48 * k), (70 * k, 42 * k), (70 * k, 84 * k), (30 * k, 84 * k),
                     (30 * k, 42 * k), (22 * k, 48 * k), (12 * k, 34 * k)]), WHITE)
    return p


def icon_bolt(s):
    p = Picture(s, s)
    k = s / 100
    p.paint(polygon([(58 * k, 8 * k), (24 * k, 56 * k), (48 * k, 56 * k), (40 * k, 92 * k), (76 * k, 42 * k),
                     (52 * k, 42 * k)]), WHITE)
    return p


def icon_swap(s):
    p = Picture(s, s)
    k = s / 100
    top = union(segment(22 * k, 36 * k, 74 * k, 36 * k, 10 * k), segment(74 * k, 36 * k, 60 * k, 22 * k, 10 * k))
    bottom = union(segment(78 * k, 64 * k, 26 * k, 64 * k, 10 * k), segment(26 * k, 64 * k, 40 * k, 78 * k, 10 * k))
    p.paint(union(top, bottom), WHITE)
    return p


def icon_power(s):
    p = Picture(s, s)
    k = s / 100
    c = 50 * k
    def arc(x, y):
        a = math.atan2(x - c, -(y - c))  # 0 straight up
        d = abs(math.hypot(x - c, y - c) - 30 * k) - 6 * k
        return d if abs(a) > 0.6 else max(d, 9 * k - abs(x - c))
    p.paint(union(arc, segment(c, 14 * k, c, 48 * k, 12 * k)), WHITE)
    return p


def icon_sound(s):
    p = Picture(s, s)
    k = s / 100
    p.paint(polygon([(18 * k, 40 * k), (34 * k, 40 * k), (54 * k, 22 * k), (54 * k, 78 * k), (34 * k, 60 * k),
                     (18 * k, 60 * k)]), WHITE)
    for r in (14, 28):
        def wave(x, y, r=r):
            a = math.atan2(y - 50 * k, x - 58 * k)
            d = abs(math.hypot(x - 58 * k, y - 50 * k) - r * k) - 4 * k
            return d if abs(a) < 0.8 else max(d, 1e3)
        p.paint(wave, WHITE)
    return p


def icon_star(s):
    p = Picture(s, s)
    pts = []
    for i in range(10):
        r = 0.44 * s if i % 2 == 0 else 0.19 * s
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((s / 2 + r * math.cos(a), s * 0.53 + r * math.sin(a)))
    p.paint(polygon(pts), WHITE)
    return p


# ---- remote ----

def remote_key(s, colour):
    p = Picture(s, s)
    c = s / 2
    p.paint(circle(c, c + 2, c - 3), shade(colour, 0.5))
    p.paint(circle(c, c - 1, c - 5), vertical(shade(colour, 1.25), shade(colour, 0.85), 4, s - 6))
    p.paint(rounded_box(c, s * 0.3, s * 0.26, s * 0.1, s * 0.1), (255, 255, 255, 60))
    return p


def remote_body(w, h):
    p = Picture(w, h)
    r = 0.12 * w
    p.paint(rounded_box(w / 2, h / 2 + 3, w / 2 - 2, h / 2 - 5, r), (16, 16, 22, 235))
    p.paint(rounded_box(w / 2, h / 2, w / 2 - 6, h / 2 - 8, r - 4), vertical((74, 76, 88, 240), (44, 45, 54, 240), 0, h))
    p.paint(rounded_box(w / 2, h * 0.06, w * 0.2, h * 0.015, h * 0.015), (255, 90, 80, 255))  # the infrared eye
    return p


# ---- boss bar and pips ----

def bar(w, h, fill):
    p = Picture(w, h)
    r = h / 2 - 2
    if fill:
        p.paint(rounded_box(w / 2, h / 2, w / 2 - 8, h / 2 - 8, r - 6),
                vertical((255, 96, 72, 255), (196, 24, 40, 255), 8, h - 8))
        p.paint(rounded_box(w / 2, h * 0.32, w / 2 - 20, h * 0.08, h * 0.08), (255, 255, 255, 90))
    else:
        p.paint(rounded_box(w / 2, h / 2, w / 2 - 1, h / 2 - 1, r), (20, 18, 30, 255))
        p.paint(rounded_box(w / 2, h / 2, w / 2 - 8, h / 2 - 8, r - 6), (62, 56, 78, 255))
    return p


def pip(s, lit):
    p = Picture(s, s)
    c = s / 2
    if lit:
        p.paint(circle(c, c, c - 1), (255, 214, 60, 90))
        p.paint(circle(c, c, c * 0.72), vertical((255, 244, 150, 255), (250, 170, 20, 255), c * 0.3, s - c * 0.3))
        p.paint(circle(c * 0.8, c * 0.75, c * 0.2), (255, 255, 255, 150))
    else:
        p.paint(circle(c, c, c * 0.78), (20, 18, 30, 255))
        p.paint(circle(c, c, c * 0.6), (70, 66, 90, 255))
    return p


# ---- boss icons: TV-headed robots ----

BOSSES = [
    # (screen colour, body colour, eyes, extra)
    ((255, 70, 60, 255), (90, 40, 48, 255), "angry", "antennae"),
    ((190, 90, 255, 255), (56, 38, 90, 255), "round", "horns"),
    ((70, 230, 120, 255), (30, 74, 52, 255), "cyclops", "antenna"),
    ((70, 170, 255, 255), (30, 50, 96, 255), "angry", "teeth"),
    ((255, 170, 40, 255), (100, 60, 24, 255), "round", "crown"),
]


def boss_icon(s, screen, body, eyes, extra):
    p = Picture(s, s)
    k = s / 100
    # backdrop disc so the icon reads on any background
    p.paint(circle(50 * k, 52 * k, 47 * k), (24, 22, 34, 255))
    p.paint(ring(50 * k, 52 * k, 45 * k, 3 * k), shade(screen, 0.8))
    if extra == "antennae":
        p.paint(union(segment(36 * k, 30 * k, 26 * k, 12 * k, 4 * k), segment(64 * k, 30 * k, 74 * k, 12 * k, 4 * k)),
                (200, 200, 210, 255))
        p.paint(union(circle(26 * k, 12 * k, 5 * k), circle(74 * k, 12 * k, 5 * k)), screen)
    elif extra == "antenna":
        p.paint(segment(50 * k, 28 * k, 50 * k, 10 * k, 4 * k), (200, 200, 210, 255))
        p.paint(circle(50 * k, 10 * k, 6 * k), screen)
    elif extra == "horns":
        p.paint(union(polygon([(20 * k, 34 * k), (30 * k, 28 * k), (14 * k, 8 * k)]),
                      polygon([(80 * k, 34 * k), (70 * k, 28 * k), (86 * k, 8 * k)])), (236, 230, 210, 255))
    elif extra == "crown":
        p.paint(polygon([(28 * k, 30 * k), (28 * k, 12 * k), (39 * k, 22 * k), (50 * k, 8 * k), (61 * k, 22 * k),
                         (72 * k, 12 * k), (72 * k, 30 * k)]), (255, 214, 40, 255))
    # the TV head
    p.paint(rounded_box(50 * k, 56 * k, 36 * k, 28 * k, 9 * k), body)
    p.paint(rounded_box(50 * k, 55 * k, 29 * k, 21 * k, 7 * k),
            vertical(shade(screen, 1.2), shade(screen, 0.8), 34 * k, 76 * k))
    face = INK
    if eyes == "angry":
        p.paint(union(polygon([(30 * k, 46 * k), (46 * k, 52 * k), (44 * k, 58 * k), (32 * k, 56 * k)]),
                      polygon([(70 * k, 46 * k), (54 * k, 52 * k), (56 * k, 58 * k), (68 * k, 56 * k)])), face)
    elif eyes == "round":
        p.paint(union(circle(38 * k, 52 * k, 6 * k), circle(62 * k, 52 * k, 6 * k)), face)
        p.paint(union(circle(36 * k, 50 * k, 2 * k), circle(60 * k, 50 * k, 2 * k)), WHITE)
    else:
        p.paint(circle(50 * k, 52 * k, 10 * k), face)
        p.paint(circle(50 * k, 52 * k, 4 * k), screen)
    if extra == "teeth":
        p.paint(rounded_box(50 * k, 67 * k, 14 * k, 5 * k, 2 * k), face)
        for i in range(4):
            p.paint(rounded_box((41 + 6 * i) * k, 67 * k, 1.8 * k, 4 * k, 0.5 * k), WHITE)
    else:
        p.paint(segment(40 * k, 67 * k, 60 * k, 67 * k, 4 * k), face)
    return p


def boss_icon_random(s):
    p = Picture(s, s)
    k = s / 100
    grey = (150, 150, 168, 255)
    p.paint(circle(50 * k, 52 * k, 47 * k), (24, 22, 34, 255))
    p.paint(ring(50 * k, 52 * k, 45 * k, 3 * k), (230, 230, 240, 255))
    p.paint(rounded_box(50 * k, 56 * k, 36 * k, 28 * k, 9 * k), (60, 60, 72, 255))
    p.paint(rounded_box(50 * k, 55 * k, 29 * k, 21 * k, 7 * k), vertical(shade(grey, 1.2), shade(grey, 0.8), 34 * k, 76 * k))
    def hook(x, y):
        a = math.atan2(y - 47 * k, x - 50 * k)
        d = abs(math.hypot(x - 50 * k, y - 47 * k) - 8 * k) - 3.5 * k
        return d if not (0.3 < a < 2.2) else 1e3
    p.paint(union(hook, segment(53 * k, 55 * k, 50 * k, 60 * k, 7 * k)), INK)
    p.paint(circle(50 * k, 68 * k, 3.8 * k), INK)
    return p


# ---- icons of the buttons a player can unlock and of the bonuses ----

# Seven-segment strokes of each digit: a top, b top right, c bottom right, d bottom, e bottom
# left, f top left, g middle.
DIGITS = {1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg", 9: "abcdfg"}


def digit(p, d, cx, cy, h, width):
    w = h * 0.52
    x0, x1, y0, ym, y1 = cx - w / 2, cx + w / 2, cy - h / 2, cy, cy + h / 2
    strokes = {"a": (x0, y0, x1, y0), "b": (x1, y0, x1, ym), "c": (x1, ym, x1, y1), "d": (x0, y1, x1, y1),
               "e": (x0, ym, x0, y1), "f": (x0, y0, x0, ym), "g": (x0, ym, x1, ym)}
    p.paint(union(*[segment(*strokes[k], width) for k in DIGITS[d]]), WHITE)


def glyph_onto(p, picture):
    """Composites a white icon picture (same size as p) over p."""
    for i, px in enumerate(picture.px):
        if px[3] <= 0:
            continue
        dst = p.px[i]
        a = px[3]
        out_a = a + dst[3] * (1 - a)
        for c in range(3):
            dst[c] = (px[c] * a + dst[c] * dst[3] * (1 - a)) / out_a
        dst[3] = out_a


def new_power_icon(s, kind):
    colour = {"Power": (226, 52, 52, 255), "Bonus": (240, 180, 30, 255)}.get(kind, (112, 116, 134, 255))
    p = remote_key(s, colour)
    k = s / 100
    if kind.isdigit():
        digit(p, int(kind), 50 * k, 52 * k, 44 * k, 10 * k)
    elif kind == "Plus":
        p.paint(union(segment(30 * k, 52 * k, 70 * k, 52 * k, 11 * k), segment(50 * k, 32 * k, 50 * k, 72 * k, 11 * k)), WHITE)
    elif kind == "Minus":
        p.paint(segment(30 * k, 52 * k, 70 * k, 52 * k, 11 * k), WHITE)
    else:
        glyph_onto(p, {"Power": icon_power, "Sound": icon_sound, "Bonus": icon_star}[kind](s))
    return p


def bonus_icon(s, kind):
    colours = {"Push": (60, 150, 240), "Rocket": (230, 80, 50), "BlackHole": (90, 50, 160), "Cat": (240, 150, 40),
               "Satellite": (40, 170, 200), "Tornado": (120, 140, 160), "Ice": (120, 210, 250),
               "Hurricane": (170, 60, 220), "Disco": (230, 60, 170)}
    base = colours[kind] + (255,)
    p = Picture(s, s)
    k = s / 100
    p.paint(circle(50 * k, 52 * k, 46 * k), shade(base, 0.5))
    p.paint(circle(50 * k, 50 * k, 44 * k), vertical(shade(base, 1.25), shade(base, 0.85), 6 * k, 94 * k))
    if kind == "Push":  # a shock wave pushing out
        p.paint(union(ring(34 * k, 50 * k, 10 * k, 6 * k), segment(46 * k, 50 * k, 78 * k, 50 * k, 8 * k),
                      segment(78 * k, 50 * k, 66 * k, 38 * k, 8 * k), segment(78 * k, 50 * k, 66 * k, 62 * k, 8 * k)), WHITE)
    elif kind == "Rocket":
        p.paint(rounded_box(50 * k, 48 * k, 11 * k, 22 * k, 10 * k), WHITE)
        p.paint(union(polygon([(39 * k, 56 * k), (28 * k, 72 * k), (39 * k, 70 * k)]),
                      polygon([(61 * k, 56 * k), (72 * k, 72 * k), (61 * k, 70 * k)])), WHITE)
        p.paint(polygon([(44 * k, 72 * k), (56 * k, 72 * k), (50 * k, 86 * k)]), (255, 210, 60, 255))
        p.paint(circle(50 * k, 44 * k, 5 * k), shade(base, 0.8))
    elif kind == "BlackHole":
        def spiral(x, y):
            r, a = math.hypot(x - 50 * k, y - 50 * k), math.atan2(y - 50 * k, x - 50 * k)
            turns = (r / (9 * k) - a / math.pi) % 2
            return (abs(turns - 1) - 0.45) * 9 * k if r < 34 * k else 1e3
        p.paint(spiral, WHITE)
        p.paint(circle(50 * k, 50 * k, 8 * k), (20, 10, 30, 255))
    elif kind == "Cat":
        p.paint(union(circle(50 * k, 56 * k, 24 * k), polygon([(28 * k, 48 * k), (30 * k, 20 * k), (46 * k, 36 * k)]),
                      polygon([(72 * k, 48 * k), (70 * k, 20 * k), (54 * k, 36 * k)])), WHITE)
        p.paint(union(circle(41 * k, 52 * k, 4 * k), circle(59 * k, 52 * k, 4 * k), polygon([(46 * k, 62 * k), (54 * k, 62 * k), (50 * k, 67 * k)])), INK)
    elif kind == "Satellite":  # a satellite and its strike beam
        p.paint(union(rounded_box(50 * k, 28 * k, 8 * k, 8 * k, 2 * k), rounded_box(30 * k, 28 * k, 10 * k, 5 * k, 1 * k),
                      rounded_box(70 * k, 28 * k, 10 * k, 5 * k, 1 * k)), WHITE)
        p.paint(polygon([(46 * k, 38 * k), (54 * k, 38 * k), (62 * k, 82 * k), (38 * k, 82 * k)]), (255, 240, 120, 230))
    elif kind == "Tornado":
        p.paint(union(*[segment((50 - w) * k, y * k, (50 + w) * k, y * k, 7 * k)
                        for w, y in ((26, 24), (20, 38), (14, 52), (9, 66), (4, 80))]), WHITE)
    elif kind == "Ice":
        p.paint(union(polygon([(28 * k, 80 * k), (36 * k, 30 * k), (44 * k, 80 * k)]),
                      polygon([(42 * k, 80 * k), (50 * k, 16 * k), (58 * k, 80 * k)]),
                      polygon([(56 * k, 80 * k), (64 * k, 34 * k), (72 * k, 80 * k)])), (235, 250, 255, 255))
    elif kind == "Hurricane":  # a portal: two rings
        p.paint(union(ring(50 * k, 50 * k, 28 * k, 7 * k), ring(50 * k, 50 * k, 14 * k, 6 * k)), WHITE)
    elif kind == "Disco":
        p.paint(circle(50 * k, 54 * k, 26 * k), (220, 225, 235, 255))
        for i in range(-2, 3):
            p.paint(segment(28 * k, (54 + 10 * i) * k, 72 * k, (54 + 10 * i) * k, 2 * k), (120, 120, 140, 255))
            p.paint(segment((50 + 10 * i) * k, 30 * k, (50 + 10 * i) * k, 78 * k, 2 * k), (120, 120, 140, 255))
        p.paint(segment(50 * k, 10 * k, 50 * k, 28 * k, 3 * k), WHITE)
    return p


NEW_POWERS = ["Power", "Plus", "Minus", "Sound", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Bonus"]
POWER_NAMES = {"1": "One", "2": "Two", "3": "Three", "4": "Four", "5": "Five", "6": "Six", "7": "Seven", "8": "Eight",
               "9": "Nine"}
BONUSES = ["Push", "Rocket", "BlackHole", "Cat", "Satellite", "Tornado", "Ice", "Hurricane", "Disco"]


def sprites():
    """(relative path, picture maker) of every game sprite."""
    out = []
    for name, colour in BUTTON_COLOURS.items():
        out.append(("Sprites/Menus/" + name, lambda c=colour: button(360, 140, c, 46)))
    out.append(("Sprites/Menus/ButtonRound", lambda: button(140, 140, (52, 128, 232, 255), 60)))
    out += [
        ("Sprites/Menus/IconBack", lambda: icon_back(96)),
        ("Sprites/Menus/IconSettings", lambda: icon_gear(96)),
        ("Sprites/Menus/IconVideo", lambda: icon_video(96)),
        ("Sprites/Menus/IconSkin", lambda: icon_shirt(96)),
        ("Sprites/Menus/IconPower", lambda: icon_bolt(96)),
        ("Sprites/Remote/RemoteBody", lambda: remote_body(300, 200)),
        ("Sprites/Remote/KeyGrey", lambda: remote_key(96, (112, 116, 134, 255))),
        ("Sprites/Remote/KeyRed", lambda: remote_key(96, (226, 52, 52, 255))),
        ("Sprites/Remote/KeyBlue", lambda: remote_key(96, (50, 120, 230, 255))),
        ("Sprites/Remote/KeyGold", lambda: remote_key(96, (240, 180, 30, 255))),
        ("Sprites/Remote/IconSwap", lambda: icon_swap(64)),
        ("Sprites/Remote/IconPower", lambda: icon_power(64)),
        ("Sprites/Remote/IconSound", lambda: icon_sound(64)),
        ("Sprites/Remote/IconStar", lambda: icon_star(64)),
        ("Sprites/Boss/BossBarBack", lambda: bar(320, 48, False)),
        ("Sprites/Boss/BossBarFill", lambda: bar(320, 48, True)),
        ("Sprites/Boss/Pip", lambda: pip(48, False)),
        ("Sprites/Boss/PipOn", lambda: pip(48, True)),
        ("Sprites/Boss/PipLarge", lambda: pip(72, True)),
    ]
    for i, (screen, body, eyes, extra) in enumerate(BOSSES):
        out.append(("BossIcons/BossIcon%d" % i, lambda a=(screen, body, eyes, extra): boss_icon(128, *a)))
    out.append(("BossIcons/BossIconRandom", lambda: boss_icon_random(128)))
    for kind in NEW_POWERS:
        out.append(("Sprites/Powers/NewPower" + POWER_NAMES.get(kind, kind), lambda k=kind: new_power_icon(128, k)))
    for kind in BONUSES:
        out.append(("Sprites/Bonus/Bonus" + kind, lambda k=kind: bonus_icon(128, k)))
    import progression_sprites  # draws with this module's shapes
    out += progression_sprites.sprites()
    return out
