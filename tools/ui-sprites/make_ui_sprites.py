#!/usr/bin/env python3
"""Draws the UI sprites as PNG files: the framework's (language flags, rating stars) and the
game screens' (game_sprites.py).

Usage: make_ui_sprites.py [RESOURCES_DIR]   (default: the repository's resources/)
The output is deterministic; rerun it after changing a drawing and commit the PNGs.
"""
import argparse
import math
import os
import sys

import game_sprites
from png_io import write_png


W, H = 48, 32
BLUE, WHITE, RED = (0, 35, 149, 255), (255, 255, 255, 255), (237, 41, 57, 255)
YELLOW, BLACK, GOLD = (255, 196, 0, 255), (0, 0, 0, 255), (255, 206, 0, 255)


def flag_en(x, y):
    # a plain cross flag: blue field, white band, red centre cross
    cx, cy = abs(x - W / 2 + 0.5), abs(y - H / 2 + 0.5)
    if cx < 3 or cy < 3:
        return RED
    if cx < 6 or cy < 6:
        return WHITE
    d1 = abs((x - W / 2) * H / W - (y - H / 2))
    d2 = abs((x - W / 2) * H / W + (y - H / 2))
    if d1 < 1.5 or d2 < 1.5:
        return RED
    if d1 < 3.5 or d2 < 3.5:
        return WHITE
    return BLUE


def vertical(a, b, c):
    return lambda x, y: (a, b, c)[min(2, x * 3 // W)]


def horizontal(bands):
    total = sum(h for h, _ in bands)
    def pixel(x, y):
        acc = 0
        for h, colour in bands:
            acc += h
            if y * total < acc * H:
                return colour
        return bands[-1][1]
    return pixel


FLAGS = {
    "EN": flag_en,
    "FR": vertical(BLUE, WHITE, RED),
    "ES": horizontal([(1, RED), (2, YELLOW), (1, RED)]),
    "DE": horizontal([(1, BLACK), (1, RED), (1, GOLD)]),
}


def star(filled):
    size = 64
    points = []
    for i in range(10):
        r = 30 if i % 2 == 0 else 12
        a = -math.pi / 2 + i * math.pi / 5
        points.append((32 + r * math.cos(a), 33 + r * math.sin(a)))

    def inside(px, py):
        hit = False
        for i in range(len(points)):
            (x1, y1), (x2, y2) = points[i], points[i - 1]
            if (y1 > py) != (y2 > py) and px < (x2 - x1) * (py - y1) / (y2 - y1) + x1:
                hit = not hit
        return hit

    def edge(px, py):
        return any(inside(px + dx, py + dy) for dx in (-2, 0, 2) for dy in (-2, 0, 2))

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        if inside(px, py):
            return (255, 200, 40, 255) if filled else (255, 255, 255, 60)
        if edge(px, py):
            return (200, 140, 0, 255)
        return (0, 0, 0, 0)
    return size, pixel


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(
        description="Draws the UI sprites (language flags, rating stars, the game's buttons and icons) "
        "as PNG files below RESOURCES.")
    parser.add_argument("resources", nargs="?", default=os.path.join(here, "..", "..", "resources"),
                        help="the resources folder to write into (default: the repository's resources/)")
    root = parser.parse_args(argv).resources
    if not os.path.isdir(root):
        parser.error("no such directory: " + root)
    for code, pixel in FLAGS.items():
        write_png(os.path.join(root, "Sprites", "I18n", code + ".png"), W, H, pixel)
    for name, filled in (("StarFull", True), ("StarEmpty", False)):
        size, pixel = star(filled)
        write_png(os.path.join(root, "Sprites", "RatePopup", name + ".png"), size, size, pixel)
    for rel, draw in game_sprites.sprites():
        draw().save(os.path.join(root, rel + ".png"))


if __name__ == "__main__":
    main()
