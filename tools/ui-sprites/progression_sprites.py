"""The progression panels' sprites: the lock of a locked skin, the gift of the bonus offer,
and each skin's picture in the skin menu (the skin's hand holding its remote)."""
from game_sprites import Picture, WHITE, circle, minus, polygon, ring, rounded_box, segment, shade, union, vertical


def icon_lock(s):
    p = Picture(s, s)
    k = s / 100
    p.paint(minus(ring(50 * k, 38 * k, 18 * k, 9 * k), rounded_box(50 * k, 52 * k, 40 * k, 10 * k, 1)), WHITE)
    p.paint(minus(rounded_box(50 * k, 64 * k, 30 * k, 24 * k, 6 * k),
                  union(circle(50 * k, 60 * k, 6 * k), segment(50 * k, 60 * k, 50 * k, 74 * k, 5 * k))), WHITE)
    return p


def icon_gift(s):
    p = Picture(s, s)
    k = s / 100
    box = rounded_box(50 * k, 64 * k, 32 * k, 24 * k, 4 * k)
    lid = rounded_box(50 * k, 36 * k, 38 * k, 8 * k, 3 * k)
    ribbon = union(segment(50 * k, 28 * k, 50 * k, 88 * k, 10 * k))
    bows = union(ring(38 * k, 20 * k, 9 * k, 6 * k), ring(62 * k, 20 * k, 9 * k, 6 * k))
    p.paint(minus(union(box, lid), ribbon), WHITE)
    p.paint(minus(bows, segment(0, 36 * k, 100 * k, 36 * k, 14 * k)), WHITE)
    return p


def skin_picture(s, sleeve, cuff, hand, body, tip):
    """A hand coming up from the bottom, holding a remote that points up and to the right."""
    p = Picture(s, s)
    k = s / 100
    p.paint(rounded_box(50 * k, 50 * k, 48 * k, 48 * k, 14 * k), (255, 255, 255, 40))
    p.paint(polygon([(20 * k, 100 * k), (52 * k, 100 * k), (58 * k, 78 * k), (30 * k, 70 * k)]), sleeve)
    p.paint(segment(30 * k, 72 * k, 58 * k, 80 * k, 9 * k), cuff)
    p.paint(rounded_box(46 * k, 62 * k, 15 * k, 12 * k, 7 * k), hand)
    p.paint(segment(38 * k, 66 * k, 74 * k, 22 * k, 16 * k), vertical(shade(body, 1.2), shade(body, 0.8), 14 * k, 74 * k))
    p.paint(circle(74 * k, 22 * k, 6 * k), tip)
    for i in range(3):
        p.paint(circle((52 + 6 * i) * k, (46 - 7.3 * i) * k, 2.6 * k), shade(body, 0.5) if body[0] > 128 else shade(body, 2.2))
    p.paint(segment(40 * k, 56 * k, 54 * k, 54 * k, 7 * k), hand)
    return p


def rgb(c):
    return tuple(int(round(v * 255)) for v in c) + (255,)


SKINS = {
    "SkinClassic": ((0.15, 0.3, 0.75), (0.9, 0.9, 0.92), (0.96, 0.76, 0.6), (0.08, 0.08, 0.1), (1, 0.15, 0.1)),
    "SkinGold": ((0.2, 0.55, 0.25), (0.95, 0.85, 0.3), (0.62, 0.42, 0.28), (0.93, 0.92, 0.88), (0.2, 1, 0.3)),
    "SkinRetro": ((0.55, 0.45, 0.2), (0.85, 0.3, 0.15), (0.88, 0.66, 0.5), (0.45, 0.26, 0.12), (1, 0.6, 0.1)),
    "SkinNeon": ((0.1, 0.1, 0.14), (0.2, 1, 0.9), (0.8, 0.62, 0.52), (0.05, 0.04, 0.08), (0.3, 0.9, 1)),
    "SkinCandy": ((0.55, 0.85, 0.6), (1, 1, 1), (0.98, 0.8, 0.68), (1.0, 0.55, 0.75), (1, 0.4, 0.7)),
    "SkinArmy": ((0.42, 0.38, 0.22), (0.2, 0.2, 0.15), (0.7, 0.5, 0.36), (0.3, 0.36, 0.18), (0.5, 1, 0.2)),
    "SkinIce": ((0.9, 0.95, 1.0), (0.6, 0.8, 0.95), (0.93, 0.78, 0.7), (0.78, 0.92, 1.0), (0.4, 0.85, 1)),
}


def sprites():
    out = [
        ("Sprites/Menus/IconLock", lambda: icon_lock(96)),
        ("Sprites/Menus/IconGift", lambda: icon_gift(96)),
    ]
    for name, colours in SKINS.items():
        out.append(("Sprites/Skins/" + name, lambda c=colours: skin_picture(200, *[rgb(x) for x in c])))
    return out
