#!/usr/bin/env python3
"""Writes the avatar skins: resources/Skins/<Name>.json and their materials in
resources/Skins/Materials/<Name><Part>.json.

Every skin is the same hand holding a remote, so the game's code finds the same objects in each
(Eyes/Camera, Eyes/Aim, Eyes/Remote/<Button> with its ButtonId, Eyes/Remote/Power whose first child
is the pressed-in "Off" cap, Eyes/Remote/ChargeDisplay/Charges, Eyes/BonusButton/BonusFace/BonusIcon).
What differs is the remote itself: the shape of its body and keys, the key pitch, its ornaments
(antenna, grips, bands...), and the colours of the remote, the hand, the sleeve and the laser.

Usage: make_skins.py [resources folder]   (default: the repository's resources/)
"""
import json
import os
import sys

KEY_ROWS = [["Swap", "Sound", "Bonus"], ["Plus", None, "Minus"], ["One", "Two", "Three"],
            ["Four", "Five", "Six"], ["Seven", "Eight", "Nine"]]
ICONS = {"Swap": "Sprites/Remote/IconSwap", "Sound": "Sprites/Remote/IconSound", "Bonus": "Sprites/Remote/IconStar"}
LABELS = {"Plus": "+", "Minus": "-", "One": "1", "Two": "2", "Three": "3", "Four": "4", "Five": "5",
          "Six": "6", "Seven": "7", "Eight": "8", "Nine": "9"}
ICON_GREY = [0.55, 0.55, 0.6, 1]

# Colours: part -> (colour, emission). Parts every skin has.
PARTS = ["Body", "Cuff", "Hand", "Key", "KeyLit", "Power", "PowerSpent", "Sleeve", "Tip", "Trim"]
POWER = ([0.9, 0.12, 0.1, 1], [0.35, 0.02, 0.02, 1])
SPENT = ([0.22, 0.22, 0.24, 1], [0, 0, 0, 1])
DARK = [0, 0, 0, 1]

# One entry per skin, in the store's order (the first one is everybody's from the start).
# body/trim/tip: (mesh, position, scale) of the remote's shell; keys: (mesh, scale, column pitch,
# row pitch, top row height); extras: ornaments (name, mesh, position, rotation, scale, part).
SKINS = [
    {"name": "SkinClassic", "sky": [0.45, 0.68, 0.9, 1], "icon": [1, 1, 1, 1],
     "laser": [[1, 0.15, 0.1, 1], [1, 0.55, 0.1, 0.6]],
     "colors": {"Body": ([0.08, 0.08, 0.1, 1], DARK), "Cuff": ([0.9, 0.9, 0.92, 1], DARK),
                "Hand": ([0.96, 0.76, 0.6, 1], DARK), "Key": ([0.32, 0.33, 0.38, 1], DARK),
                "KeyLit": ([0.2, 0.75, 1.0, 1], [0.05, 0.35, 0.55, 1]), "Sleeve": ([0.15, 0.3, 0.75, 1], DARK),
                "Tip": ([1, 0.15, 0.1, 1], [0.6, 0.09, 0.06, 1]), "Trim": ([0.25, 0.25, 0.3, 1], DARK)},
     "body": ("Cube", [0, 0.06, 0.012], [0.2, 0.46, 0.05]),
     "trim": ("Cube", [0, 0.06, 0.02], [0.212, 0.472, 0.045]),
     "tip": ("Cube", [0, 0.29, 0.012], [0.12, 0.012, 0.03]),
     "keys": ("Cube", [0.05, 0.04, 0.02], 0.062, 0.06, 0.13),
     "extras": []},
    {"name": "SkinGold", "sky": [0.95, 0.72, 0.55, 1], "icon": [0.2, 0.12, 0.02, 1],
     "laser": [[0.2, 1, 0.3, 1], [0.7, 1, 0.2, 0.6]],
     "colors": {"Body": ([0.93, 0.92, 0.88, 1], DARK), "Cuff": ([0.95, 0.85, 0.3, 1], DARK),
                "Hand": ([0.62, 0.42, 0.28, 1], DARK), "Key": ([0.62, 0.62, 0.6, 1], DARK),
                "KeyLit": ([1.0, 0.78, 0.15, 1], [0.5, 0.35, 0.02, 1]), "Sleeve": ([0.2, 0.55, 0.25, 1], DARK),
                "Tip": ([0.2, 1, 0.3, 1], [0.12, 0.6, 0.18, 1]), "Trim": ([0.75, 0.6, 0.2, 1], DARK)},
     # a rounded pearl remote with domed keys and two gold bands
     "body": ("Capsule", [0, 0.06, 0.012], [0.2, 0.25, 0.05]),
     "trim": ("Capsule", [0, 0.06, 0.02], [0.214, 0.26, 0.045]),
     "tip": ("Sphere", [0, 0.3, 0.012], [0.06, 0.03, 0.03]),
     "keys": ("Sphere", [0.05, 0.04, 0.02], 0.062, 0.06, 0.13),
     "extras": [("BandTop", "Cube", [0, 0.195, 0.012], [0, 0, 0], [0.206, 0.01, 0.056], "Trim"),
                ("BandBottom", "Cube", [0, -0.145, 0.012], [0, 0, 0], [0.206, 0.01, 0.056], "Trim")]},
    {"name": "SkinRetro", "sky": [0.96, 0.86, 0.66, 1], "icon": [0.25, 0.12, 0.04, 1],
     "laser": [[1, 0.6, 0.1, 1], [1, 0.85, 0.3, 0.6]],
     "colors": {"Body": ([0.45, 0.26, 0.12, 1], DARK), "Cuff": ([0.85, 0.3, 0.15, 1], DARK),
                "Hand": ([0.88, 0.66, 0.5, 1], DARK), "Key": ([0.93, 0.88, 0.74, 1], DARK),
                "KeyLit": ([1.0, 0.62, 0.12, 1], [0.5, 0.25, 0.02, 1]), "Sleeve": ([0.55, 0.45, 0.2, 1], DARK),
                "Tip": ([1, 0.6, 0.1, 1], [0.6, 0.3, 0.04, 1]), "Trim": ([0.75, 0.7, 0.62, 1], DARK)},
     # a wide wooden box with big cream keys and a pull-out antenna
     "body": ("Cube", [0, 0.05, 0.01], [0.24, 0.44, 0.07]),
     "trim": ("Cube", [0, 0.05, 0.025], [0.25, 0.45, 0.06]),
     "tip": ("Cube", [0, 0.28, 0.01], [0.16, 0.016, 0.05]),
     "keys": ("Cube", [0.058, 0.042, 0.024], 0.07, 0.06, 0.13),
     "extras": [("Antenna", "Cylinder", [0.085, 0.36, 0.012], [0, 0, -12], [0.008, 0.09, 0.008], "Trim"),
                ("AntennaKnob", "Sphere", [0.1, 0.45, 0.012], [0, 0, 0], [0.02, 0.02, 0.02], "Tip")]},
    {"name": "SkinNeon", "sky": [0.16, 0.1, 0.3, 1], "icon": [1, 1, 1, 1],
     "laser": [[1, 0.2, 0.9, 1], [0.3, 0.9, 1, 0.6]],
     "colors": {"Body": ([0.05, 0.04, 0.08, 1], DARK), "Cuff": ([0.2, 1, 0.9, 1], [0.05, 0.4, 0.35, 1]),
                "Hand": ([0.8, 0.62, 0.52, 1], DARK), "Key": ([0.18, 0.1, 0.28, 1], DARK),
                "KeyLit": ([1.0, 0.25, 0.9, 1], [0.55, 0.05, 0.5, 1]), "Sleeve": ([0.1, 0.1, 0.14, 1], DARK),
                "Tip": ([0.3, 0.9, 1, 1], [0.15, 0.55, 0.65, 1]), "Trim": ([0.2, 1, 0.9, 1], [0.08, 0.5, 0.45, 1])},
     # a slim dark wand with round glowing keys and a glowing edge
     "body": ("Capsule", [0, 0.06, 0.012], [0.17, 0.26, 0.04]),
     "trim": ("Capsule", [0, 0.06, 0.018], [0.18, 0.265, 0.036]),
     "tip": ("Sphere", [0, 0.32, 0.012], [0.05, 0.05, 0.05]),
     "keys": ("Sphere", [0.042, 0.036, 0.018], 0.052, 0.058, 0.13),
     "extras": [("Stripe", "Cube", [0, -0.17, 0.012], [0, 0, 0], [0.12, 0.006, 0.046], "Trim")]},
    {"name": "SkinCandy", "sky": [0.98, 0.8, 0.88, 1], "icon": [0.45, 0.1, 0.3, 1],
     "laser": [[1, 0.4, 0.7, 1], [1, 0.9, 0.4, 0.6]],
     "colors": {"Body": ([1.0, 0.55, 0.75, 1], DARK), "Cuff": ([1, 1, 1, 1], DARK),
                "Hand": ([0.98, 0.8, 0.68, 1], DARK), "Key": ([0.6, 0.9, 1.0, 1], DARK),
                "KeyLit": ([1.0, 0.95, 0.4, 1], [0.5, 0.45, 0.1, 1]), "Sleeve": ([0.55, 0.85, 0.6, 1], DARK),
                "Tip": ([1, 0.4, 0.7, 1], [0.5, 0.15, 0.3, 1]), "Trim": ([1, 1, 1, 1], DARK)},
     # a chubby rounded toy with a ball on top and a white belly
     "body": ("Capsule", [0, 0.05, 0.012], [0.23, 0.24, 0.07]),
     "trim": ("Sphere", [0, 0.02, 0.03], [0.22, 0.36, 0.06]),
     "tip": ("Sphere", [0, 0.33, 0.012], [0.07, 0.07, 0.07]),
     "keys": ("Sphere", [0.054, 0.044, 0.026], 0.064, 0.06, 0.13),
     "extras": [("EarLeft", "Sphere", [-0.1, 0.25, 0.012], [0, 0, 0], [0.05, 0.05, 0.05], "Key"),
                ("EarRight", "Sphere", [0.1, 0.25, 0.012], [0, 0, 0], [0.05, 0.05, 0.05], "Key")]},
    {"name": "SkinArmy", "sky": [0.7, 0.76, 0.6, 1], "icon": [0.9, 0.95, 0.7, 1],
     "laser": [[0.5, 1, 0.2, 1], [1, 1, 0.3, 0.6]],
     "colors": {"Body": ([0.3, 0.36, 0.18, 1], DARK), "Cuff": ([0.2, 0.2, 0.15, 1], DARK),
                "Hand": ([0.7, 0.5, 0.36, 1], DARK), "Key": ([0.16, 0.17, 0.12, 1], DARK),
                "KeyLit": ([0.55, 1.0, 0.2, 1], [0.25, 0.5, 0.05, 1]), "Sleeve": ([0.42, 0.38, 0.22, 1], DARK),
                "Tip": ([0.5, 1, 0.2, 1], [0.25, 0.55, 0.08, 1]), "Trim": ([0.12, 0.12, 0.1, 1], DARK)},
     # a rugged field unit: square body, rubber side grips, a stubby aerial
     "body": ("Cube", [0, 0.06, 0.012], [0.21, 0.47, 0.06]),
     "trim": ("Cube", [0, 0.06, 0.03], [0.2, 0.46, 0.05]),
     "tip": ("Cylinder", [0, 0.3, 0.012], [0.05, 0.01, 0.05]),
     "keys": ("Cube", [0.048, 0.038, 0.024], 0.062, 0.06, 0.13),
     "extras": [("GripLeft", "Cylinder", [-0.112, 0.04, 0.012], [0, 0, 0], [0.03, 0.2, 0.07], "Trim"),
                ("GripRight", "Cylinder", [0.112, 0.04, 0.012], [0, 0, 0], [0.03, 0.2, 0.07], "Trim"),
                ("Aerial", "Cylinder", [-0.07, 0.33, 0.012], [0, 0, 0], [0.03, 0.05, 0.03], "Trim")]},
    {"name": "SkinIce", "sky": [0.82, 0.92, 1.0, 1], "icon": [0.05, 0.2, 0.35, 1],
     "laser": [[0.4, 0.85, 1, 1], [0.9, 1, 1, 0.6]],
     "colors": {"Body": ([0.78, 0.92, 1.0, 1], [0.05, 0.1, 0.15, 1]), "Cuff": ([0.6, 0.8, 0.95, 1], DARK),
                "Hand": ([0.93, 0.78, 0.7, 1], DARK), "Key": ([0.35, 0.6, 0.85, 1], DARK),
                "KeyLit": ([0.4, 0.95, 1.0, 1], [0.1, 0.45, 0.55, 1]), "Sleeve": ([0.9, 0.95, 1.0, 1], DARK),
                "Tip": ([0.4, 0.85, 1, 1], [0.15, 0.45, 0.6, 1]), "Trim": ([0.55, 0.75, 0.92, 1], DARK)},
     # a thin tall frosted slab with flat keys and a pointed crystal on top
     "body": ("Cube", [0, 0.05, 0.01], [0.18, 0.5, 0.035]),
     "trim": ("Cube", [0, 0.05, 0.016], [0.19, 0.51, 0.03]),
     "tip": ("Cube", [0, 0.315, 0.01], [0.03, 0.03, 0.03]),
     "keys": ("Cube", [0.046, 0.036, 0.014], 0.056, 0.062, 0.135),
     "extras": [("Crystal", "Cube", [0, 0.33, 0.01], [0, 0, 45], [0.045, 0.045, 0.025], "Tip")]},
]


def asset(path):
    return {"asset": path}


def material(skin, part):
    return asset("Skins/Materials/" + skin + part)


def shape(name, mesh, mat, position, rotation=None, scale=None):
    t = {"position": position}
    if rotation is not None:
        t["rotation"] = rotation
    if scale is not None:
        t["scale"] = scale
    return {"name": name, "transform": t,
            "components": [{"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer", "materials": [mat]}]}


def key_face(button):
    icon = {"type": "Image", "color": ICON_GREY, "raycastTarget": False}
    if button in ICONS:
        icon["sprite"] = asset(ICONS[button])
        return [{"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [34, 34]}, icon]}]
    return [{"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [36, 6]}, icon]},
            {"name": "Label", "components": [
                {"type": "RectTransform", "anchoredPosition": [0, 5], "sizeDelta": [50, 40]},
                {"type": "Text", "text": LABELS[button], "fontSize": 30, "color": [1, 1, 1, 0.95], "alignment": 4,
                 "raycastTarget": False}]}]


def tidy(v):
    """Rounds away float noise so the files read like hand-written numbers."""
    r = round(v, 6)
    return int(r) if r == int(r) and not isinstance(v, float) else r


def keys(s):
    mesh, scale, pitch_x, pitch_y, top = s["keys"]
    # The face canvas is a thousandth of a unit per pixel whatever the key's size.
    face_scale = [round(0.001 / c, 6) for c in scale]
    out = []
    for r, row in enumerate(KEY_ROWS):
        for c, button in enumerate(row):
            if button is None:
                continue
            position = [round((c - 1) * pitch_x, 6) or 0, round(top - r * pitch_y, 6), -0.022]
            key = shape(button, mesh, material(s["name"], "Key"), position, [0, 0, 0], list(scale))
            key["components"].append({"type": "ButtonId", "id": button})
            key["children"] = [{"name": "Face",
                                "transform": {"position": [0, 0, -0.52], "rotation": [0, 0, 0], "scale": face_scale},
                                "components": [{"type": "RectTransform", "anchoredPosition": [0, 0],
                                                "sizeDelta": [60, 50]},
                                               {"type": "Canvas", "renderMode": "WorldSpace"}],
                                "children": key_face(button)}]
            out.append(key)
    return out


def power_key(s):
    _, _, _, _, top = s["keys"]
    y = round(top + 0.115, 6)
    off = shape("Off", "Cylinder", material(s["name"], "PowerSpent"), [0, 0, -0.001], [90, 0, 0], [0.062, 0.013, 0.062])
    off["active"] = False
    cap = shape("Cap", "Cylinder", material(s["name"], "Power"), [0, 0, 0], [90, 0, 0], [0.055, 0.012, 0.055])
    face = {"name": "Face", "transform": {"position": [0, 0, -0.0135], "rotation": [0, 0, 0],
                                          "scale": [0.001, 0.001, 0.001]},
            "components": [{"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [40, 40]},
                           {"type": "Canvas", "renderMode": "WorldSpace"}],
            "children": [{"name": "Icon", "components": [
                {"type": "RectTransform", "sizeDelta": [30, 30]},
                {"type": "Image", "color": ICON_GREY, "raycastTarget": False,
                 "sprite": asset("Sprites/Remote/IconPower")}]}]}
    power = {"name": "Power", "transform": {"position": [-0.05, y, -0.022]},
             "components": [{"type": "ButtonId", "id": "Power"}], "children": [off, cap, face]}
    charges = {"name": "ChargeDisplay",
               "transform": {"position": [0.055, y, -0.021], "rotation": [0, 0, 0], "scale": [0.001, 0.001, 0.001]},
               "components": [{"type": "RectTransform", "anchoredPosition": [0.055, y], "sizeDelta": [110, 50]},
                              {"type": "Canvas", "renderMode": "WorldSpace"}],
               "children": [{"name": "Back", "components": [{"type": "RectTransform", "sizeDelta": [110, 50]},
                                                            {"type": "Image", "color": [0.02, 0.05, 0.03, 1],
                                                             "raycastTarget": False}]},
                            {"name": "Charges", "components": [
                                {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [110, 50]},
                                {"type": "Text", "text": "0/0", "fontSize": 34, "color": [0.3, 1, 0.4, 1],
                                 "alignment": 4, "raycastTarget": False}]}]}
    return [power, charges]


def skin(s):
    n = s["name"]
    m = lambda part: material(n, part)
    remote_parts = [shape("Body", s["body"][0], m("Body"), s["body"][1], [0, 0, 0], s["body"][2]),
                    shape("Trim", s["trim"][0], m("Trim"), s["trim"][1], [0, 0, 0], s["trim"][2]),
                    shape("Tip", s["tip"][0], m("Tip"), s["tip"][1], [0, 0, 0], s["tip"][2])]
    remote_parts += power_key(s) + keys(s)
    remote_parts += [shape(e[0], e[1], m(e[5]), e[2], e[3], e[4]) for e in s["extras"]]
    camera = {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0.1, -0.25]},
              "components": [{"type": "Camera", "fieldOfView": 72, "nearClipPlane": 0.05, "farClipPlane": 200,
                              "backgroundColor": s["sky"]}, {"type": "AudioListener"}]}
    aim = {"name": "Aim", "transform": {"position": [0.22, -0.02, 1.22]},
           "components": [{"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 35]], "useWorldSpace": True,
                           "startWidth": 0.012, "endWidth": 0.05, "materials": [m("Tip")]}]}
    arm = {"name": "Arm", "transform": {}, "children": [
        shape("Hand", "Sphere", m("Hand"), [0.235, -0.225, 0.8], [0, 0, 0], [0.15, 0.12, 0.18]),
        shape("Thumb", "Capsule", m("Hand"), [0.17, -0.17, 0.83], [60, 0, -70], [0.045, 0.055, 0.045]),
        shape("Cuff", "Cylinder", m("Cuff"), [0.26, -0.3, 0.66], [60, -10, 0], [0.14, 0.03, 0.14]),
        shape("Sleeve", "Capsule", m("Sleeve"), [0.31, -0.46, 0.4], [58, -10, 0], [0.19, 0.3, 0.19])]}
    remote = {"name": "Remote", "transform": {"position": [0.22, -0.14, 0.95], "rotation": [66, -10, 0]},
              "children": remote_parts}
    bonus = {"name": "BonusButton", "active": False, "transform": {"position": [0.062, 0.13, -0.03]},
             "children": [{"name": "BonusFace", "transform": {"position": [0, 0, 0], "rotation": [0, 0, 0],
                                                              "scale": [0.001, 0.001, 0.001]},
                           "components": [{"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [60, 60]},
                                          {"type": "Canvas", "renderMode": "WorldSpace"}],
                           "children": [{"name": "BonusIcon", "components": [
                               {"type": "RectTransform", "sizeDelta": [56, 56]},
                               {"type": "Image", "color": [1, 1, 1, 1], "raycastTarget": False}]}]}]}
    return {"name": n, "layer": "Avatar", "transform": {},
            "components": [
                {"type": "Skin", "key": n, "sprite": asset("Sprites/Skins/" + n)},
                {"type": "Character", "buttonPowerObject": {"ref": "Eyes/Remote/Power"},
                 "tPowerLimit": {"ref": "Eyes/Remote/ChargeDisplay/Charges"}, "matActiveButton": m("KeyLit"),
                 "colorActiveIcon": s["icon"], "lasterActif": s["laser"],
                 "buttonBonus": {"ref": "Eyes/BonusButton"}, "iBonus": {"ref": "Eyes/BonusButton/BonusFace/BonusIcon"}},
                {"type": "Animator", "controller": asset("Skins/AvatarAnimator")}],
            "children": [{"name": "Eyes", "transform": {"position": [0, 1.7, 0]},
                          "children": [camera, aim, arm, remote, bonus]}]}


def colours(s):
    c = dict(s["colors"])
    c.setdefault("Power", POWER)
    c.setdefault("PowerSpent", SPENT)
    return c


def write(root):
    os.makedirs(os.path.join(root, "Skins", "Materials"), exist_ok=True)
    for s in SKINS:
        with open(os.path.join(root, "Skins", s["name"] + ".json"), "w") as f:
            json.dump(skin(s), f, indent=1)
            f.write("\n")
        for part, (colour, emission) in colours(s).items():
            with open(os.path.join(root, "Skins", "Materials", s["name"] + part + ".json"), "w") as f:
                json.dump({"kind": "Material", "color": colour, "emission": emission}, f)
                f.write("\n")


def names():
    return [s["name"] for s in SKINS]


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources"))
