#!/usr/bin/env python3
"""Writes the robot, face, effect and material templates (resources/Robots, resources/Effects)."""
import math, os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from generated_json import resources_root, write_json  # noqa: E402

R = resources_root(__file__)


def write(rel, obj):
    write_json(R, rel, obj)


def mat(name, color, emission=None):
    m = {"kind": "Material", "color": color}
    if emission: m["emission"] = emission
    write(f"Robots/Materials/{name}.json", m)

def tr(pos=None, rot=None, scale=None):
    t = {}
    if pos: t["position"] = pos
    if rot: t["rotation"] = rot
    if scale is not None: t["scale"] = scale if isinstance(scale, list) else [scale] * 3
    return t

def prim(name, mesh, material, pos=None, rot=None, scale=None, children=None, active=None, extra=None):
    n = {"name": name, "transform": tr(pos, rot, scale),
         "components": [{"type": "MeshFilter", "mesh": mesh},
                        {"type": "MeshRenderer", "materials": [{"asset": material}]}] + (extra or [])}
    if children: n["children"] = children
    if active is not None: n["active"] = active
    return n

def node(name, pos=None, rot=None, scale=None, children=None, active=None, components=None):
    n = {"name": name, "transform": tr(pos, rot, scale)}
    if components: n["components"] = components
    if children: n["children"] = children
    if active is not None: n["active"] = active
    return n

M = "Robots/Materials/"
# ---- materials ----
mat("FaceInk", [0.04, 0.04, 0.08, 1])
mat("Teeth", [1, 1, 1, 1], [0.3, 0.3, 0.3, 1])
mat("BodyGrey", [0.62, 0.65, 0.70, 1])
mat("BodySteel", [0.36, 0.40, 0.48, 1])
mat("BodyBlue", [0.20, 0.38, 0.78, 1])
mat("BodyOrange", [0.95, 0.55, 0.15, 1])
mat("BodyBoss", [0.30, 0.16, 0.40, 1])
mat("BodyYellow", [0.95, 0.80, 0.20, 1])
mat("Dark", [0.12, 0.12, 0.14, 1])
mat("LampRed", [1, 0.2, 0.15, 1], [0.6, 0.05, 0.0, 1])
mat("DrumRed", [0.85, 0.12, 0.12, 1])
mat("DrumSkin", [0.96, 0.94, 0.88, 1])
mat("Gold", [0.95, 0.75, 0.25, 1], [0.15, 0.1, 0.0, 1])
mat("Ice", [0.65, 0.88, 1.0, 1], [0.2, 0.35, 0.45, 1])
mat("Shock", [1.0, 0.95, 0.3, 1], [0.8, 0.7, 0.1, 1])
mat("Hair", [0.20, 0.10, 0.05, 1])
mat("RocketBody", [0.88, 0.88, 0.92, 1])
mat("RocketNose", [0.9, 0.15, 0.1, 1])
mat("Flame", [1.0, 0.6, 0.1, 1], [1.0, 0.45, 0.0, 1])
mat("Puff", [0.92, 0.92, 0.95, 1], [0.3, 0.3, 0.3, 1])
mat("HoleCore", [0.02, 0.0, 0.05, 1])
mat("HoleRing", [0.55, 0.1, 0.9, 1], [0.45, 0.05, 0.75, 1])
mat("Spark", [1.0, 0.9, 0.4, 1], [0.9, 0.7, 0.2, 1])

# ---- faces: dark features in front of the screen (x right, y up, z toward the viewer) ----
def bar(name, x, y, w, h, rz=0, material=M + "FaceInk"):
    return prim(name, "Cube", material, [x, y, 0], [0, 0, rz] if rz else None, [w, h, 0.02])

def face(fid, title, parts):
    write(f"Robots/Faces/Face{title}.json", {"name": f"Face{title}", "children": parts})

face(0, "Hostile", [bar("EyeL", -0.2, 0.09, 0.24, 0.08, -18), bar("EyeR", 0.2, 0.09, 0.24, 0.08, 18),
                    bar("Mouth", 0, -0.15, 0.38, 0.07)])
face(1, "Ally", [bar("EyeL1", -0.25, 0.09, 0.14, 0.06, 40), bar("EyeL2", -0.15, 0.09, 0.14, 0.06, -40),
                 bar("EyeR1", 0.15, 0.09, 0.14, 0.06, 40), bar("EyeR2", 0.25, 0.09, 0.14, 0.06, -40),
                 bar("MouthL", -0.14, -0.12, 0.14, 0.06, -30), bar("Mouth", 0, -0.16, 0.16, 0.06),
                 bar("MouthR", 0.14, -0.12, 0.14, 0.06, 30)])
face(2, "Neutral", [bar("EyeL", -0.2, 0.08, 0.1, 0.1), bar("EyeR", 0.2, 0.08, 0.1, 0.1),
                    bar("Mouth", 0, -0.14, 0.24, 0.05)])
face(3, "Stun", [bar("EyeL1", -0.2, 0.08, 0.18, 0.05, 45), bar("EyeL2", -0.2, 0.08, 0.18, 0.05, -45),
                 bar("EyeR1", 0.2, 0.08, 0.18, 0.05, 45), bar("EyeR2", 0.2, 0.08, 0.18, 0.05, -45),
                 bar("Mouth1", -0.08, -0.15, 0.1, 0.05, 25), bar("Mouth2", 0.0, -0.15, 0.1, 0.05, -25),
                 bar("Mouth3", 0.08, -0.15, 0.1, 0.05, 25)])
face(4, "Danger", [bar("EyeL", -0.2, 0.11, 0.26, 0.09, -30), bar("EyeR", 0.2, 0.11, 0.26, 0.09, 30),
                   bar("Mouth", 0, -0.14, 0.40, 0.14),
                   bar("Tooth1", -0.12, -0.1, 0.06, 0.06, 0, M + "Teeth"),
                   bar("Tooth2", 0.0, -0.1, 0.06, 0.06, 0, M + "Teeth"),
                   bar("Tooth3", 0.12, -0.1, 0.06, 0.06, 0, M + "Teeth")])
face(5, "Disco", [bar("GlassL", -0.18, 0.08, 0.26, 0.14), bar("GlassR", 0.18, 0.08, 0.26, 0.14),
                  bar("Bridge", 0, 0.12, 0.12, 0.04), bar("MouthL", -0.13, -0.12, 0.12, 0.06, -25),
                  bar("Mouth", 0, -0.15, 0.18, 0.06), bar("MouthR", 0.13, -0.12, 0.12, 0.06, 25)])
FACES = ["Robots/Faces/FaceHostile", "Robots/Faces/FaceAlly", "Robots/Faces/FaceNeutral",
         "Robots/Faces/FaceStun", "Robots/Faces/FaceDanger", "Robots/Faces/FaceDisco"]

# ---- effects ----
def particles(name, color, count, speed, size, lifetime, gravity=0.0, pos=None, looping=False, rate=0, material=None):
    comp = {"type": "ParticleSystem", "duration": lifetime, "looping": looping, "playOnAwake": True,
            "startLifetime": lifetime, "startSpeed": speed, "startSize": size, "startColor": color,
            "gravityModifier": gravity, "rateOverTime": rate, "bursts": [{"time": 0, "count": count}] if count else []}
    return node(name, pos, components=[comp])

write("Effects/Puff.json", {"name": "Puff", "children": [
    particles("Smoke", [0.92, 0.92, 0.95, 1], 24, 3.0, 0.6, 0.7, -0.2, [0, 1, 0]),
    particles("Sparks", [1, 0.85, 0.3, 1], 12, 6.0, 0.2, 0.4, 0.5, [0, 1, 0])]})
write("Effects/Hit.json", {"name": "Hit", "children": [
    particles("Stars", [1, 0.95, 0.4, 1], 14, 5.0, 0.25, 0.35),
    particles("Flash", [1, 1, 1, 1], 6, 1.5, 0.7, 0.15)]})
write("Effects/RocketExplosion.json", {"name": "RocketExplosion", "children": [
    particles("Fire", [1, 0.55, 0.1, 1], 40, 7.0, 0.8, 0.6, 0.3),
    particles("Smoke", [0.35, 0.35, 0.38, 1], 20, 3.0, 1.0, 1.0, -0.1),
    particles("Sparks", [1, 0.95, 0.5, 1], 20, 10.0, 0.2, 0.5, 1.0)]})
write("Effects/RocketTrail.json", {"name": "RocketTrail", "children": [
    particles("Flame", [1, 0.6, 0.1, 1], 0, 4.0, 0.35, 0.25, 0, None, True, 40),
    particles("Smoke", [0.85, 0.85, 0.88, 1], 0, 2.0, 0.45, 0.8, -0.1, None, True, 20)]})
write("Effects/Rocket.json", {"name": "Rocket", "transform": tr(None, [0, 0, 0]), "children": [
    prim("Tube", "Cylinder", M + "RocketBody", [0, 0, 0], None, [0.22, 0.35, 0.22]),
    prim("Nose", "Sphere", M + "RocketNose", [0, 0.36, 0], None, [0.22, 0.3, 0.22]),
    prim("FinL", "Cube", M + "RocketNose", [-0.13, -0.25, 0], None, [0.08, 0.22, 0.03]),
    prim("FinR", "Cube", M + "RocketNose", [0.13, -0.25, 0], None, [0.08, 0.22, 0.03]),
    prim("Flame", "Sphere", M + "Flame", [0, -0.42, 0], None, [0.16, 0.28, 0.16]),
    {"template": "Effects/RocketTrail", "name": "Trail", "transform": tr([0, -0.5, 0], [180, 0, 0])}]})
write("Effects/BlackHole.json", {"name": "BlackHole", "children": [
    prim("Core", "Sphere", M + "HoleCore", [0, 0, 0], None, 1.6),
    prim("Ring", "Cylinder", M + "HoleRing", [0, 0, 0], [0, 0, 0], [2.6, 0.03, 2.6]),
    prim("Ring2", "Cylinder", M + "HoleRing", [0, 0, 0], [70, 0, 0], [2.2, 0.02, 2.2]),
    particles("Swirl", [0.7, 0.3, 1, 1], 0, -1.5, 0.25, 1.2, 0, None, True, 30)]})
write("Effects/SpawnFlash.json", {"name": "SpawnFlash", "children": [
    particles("Sparks", [0.5, 0.9, 1, 1], 0, 3.0, 0.2, 0.5, 0, None, True, 30)]})

# ---- robots ----
SCREEN = "Materials/Screen"
# Each robot's body model (its first child, "Model") rests this high above the robot's feet, its
# parts lowered to match: the disco drops the body to 0 (the robot sinks into its dance floor)
# and raises it back when the dance ends.
BODY_REST = 0.5

def lowered(children, h=BODY_REST):
    """The nodes moved down by h, so that under a body raised by h they stand where they did."""
    out = []
    for c in children:
        c = dict(c)
        t = dict(c.get("transform", {}))
        x, y, z = t.get("position", [0, 0, 0])
        t["position"] = [x, round(y - h, 4), z]
        c["transform"] = t
        out.append(c)
    return out

def about_feet(path, axis, pairs, lift=None, h=BODY_REST):
    """A turn of the raised body about the robot's feet (axis 0: x, 2: z): its rotation keys, and
    position keys that keep the feet where they were; `lift` adds the old keys' position."""
    rot, pos = [], []
    for i, (t, a) in enumerate(pairs):
        r = math.radians(a)
        rot.append([t] + [a if k == axis else 0 for k in range(3)])
        off = [0, h * math.cos(r), h * math.sin(r)] if axis == 0 else [-h * math.sin(r), h * math.cos(r), 0]
        base = lift[i] if lift else [0, 0, 0]
        pos.append([t] + [round(base[k] + off[k], 4) for k in range(3)])
    return [curve(path, "rotation", rot), curve(path, "position", pos)]

def head(width=1.1, height=0.82, depth=0.6, shell=M + "BodySteel", antenna=True):
    sw, sh = width * 0.84, height * 0.8
    kids = [prim("Screen", "Cube", SCREEN, [0, 0, depth / 2 + 0.005], None, [sw, sh, 0.02]),
            node("FacePos", [0, 0, depth / 2 + 0.03]),
            prim("Shell", "Cube", shell, None, None, [width, height, depth]),
            prim("Bezel", "Cube", M + "Dark", [0, 0, depth / 2 - 0.005], None, [sw + 0.08, sh + 0.08, 0.02])]
    if antenna:
        kids += [prim("Antenna", "Cylinder", M + "Dark", [0.3, height / 2 + 0.18, 0], None, [0.04, 0.18, 0.04]),
                 prim("AntennaTip", "Sphere", M + "LampRed", [0.3, height / 2 + 0.38, 0], None, 0.12)]
    return kids

def afro(above_head):
    """The disco's afro hair, hidden until then: on the head, so it stays on it when the body drops."""
    return node("AfroHair", [0, above_head, 0], active=False, children=[
        prim("Puff1", "Sphere", M + "Hair", [0, 0.25, 0], None, [1.3, 0.7, 1.0]),
        prim("Puff2", "Sphere", M + "Hair", [-0.5, 0.05, 0], None, 0.6),
        prim("Puff3", "Sphere", M + "Hair", [0.5, 0.05, 0], None, 0.6)])

def fx_children(top):
    """The inactive effect children every robot carries."""
    return [
        node("FxIce", active=False, children=[
            prim("Block", "Cube", M + "Ice", [0, top / 2 + 0.1, 0], [0, 15, 0], [1.5, top + 0.4, 1.2]),
            prim("Shard", "Cube", M + "Ice", [0.5, top + 0.3, 0.2], [20, 0, 35], [0.3, 0.6, 0.3])]),
        node("FxShock", active=False, children=[
            prim("Bolt1", "Cube", M + "Shock", [-0.5, top * 0.6, 0.3], [0, 0, 30], [0.06, 0.7, 0.06]),
            prim("Bolt2", "Cube", M + "Shock", [0.5, top * 0.7, 0.3], [0, 0, -30], [0.06, 0.7, 0.06]),
            prim("Bolt3", "Cube", M + "Shock", [0, top + 0.3, 0], [0, 0, 70], [0.06, 0.5, 0.06])]),
        node("FxShockwave", active=False, children=[
            prim("Wave", "Cylinder", M + "Shock", [0, 0.05, 0], None, [6, 0.02, 6]),
            particles("Sparks", [1, 0.95, 0.4, 1], 30, 8.0, 0.2, 0.4)]),
        node("RocketSpotL", [-0.35, 1.25, -0.35]),
        node("RocketSpotR", [0.35, 1.25, -0.35]),
        node("BlackHoleSpot", [0, 1.2, 0]),
    ]

def limbs(body, shoulder_y, hip_y, arm_len, leg_len, arm_x, leg_x, arm_w=0.18, leg_w=0.24, mat_limb=None):
    ml = mat_limb or M + "Dark"
    return [
        node("ArmL", [-arm_x, shoulder_y, 0], children=[
            prim("Mesh", "Capsule", ml, [0, -arm_len / 2, 0], None, [arm_w, arm_len / 2, arm_w]),
            prim("Hand", "Sphere", body, [0, -arm_len, 0], None, arm_w * 1.4)]),
        node("ArmR", [arm_x, shoulder_y, 0], children=[
            prim("Mesh", "Capsule", ml, [0, -arm_len / 2, 0], None, [arm_w, arm_len / 2, arm_w]),
            prim("Hand", "Sphere", body, [0, -arm_len, 0], None, arm_w * 1.4)]),
        node("LegL", [-leg_x, hip_y, 0], children=[
            prim("Mesh", "Cube", ml, [0, -leg_len / 2, 0], None, [leg_w, leg_len, leg_w]),
            prim("Foot", "Cube", body, [0, -leg_len + 0.05, 0.08], None, [leg_w + 0.06, 0.1, leg_w + 0.2])]),
        node("LegR", [leg_x, hip_y, 0], children=[
            prim("Mesh", "Cube", ml, [0, -leg_len / 2, 0], None, [leg_w, leg_len, leg_w]),
            prim("Foot", "Cube", body, [0, -leg_len + 0.05, 0.08], None, [leg_w + 0.06, 0.1, leg_w + 0.2])]),
    ]

def robot(name, body_mat, speed, hp=1, extra_model=None, head_kw=None, dims=None, is_sono=False, animator="Animators/Robot",
          extra_components=None, scale=1.0, extra_children=None):
    d = dict(head_y=1.95, body_y=1.2, body=[0.85, 0.8, 0.5], shoulder=1.5, hip=0.8, arm=0.7, leg=0.75, arm_x=0.55,
             leg_x=0.22, height=2.45, radius=0.55)
    d.update(dims or {})
    top = d["head_y"] + 0.45
    model = [node("Head", [0, d["head_y"], 0], children=head(**(head_kw or {})) + [afro(top - d["head_y"])])]
    model.append(prim("Body", "Cube", body_mat, [0, d["body_y"], 0], None, d["body"]))
    model += limbs(body_mat, d["shoulder"], d["hip"], d["arm"], d["leg"], d["arm_x"], d["leg_x"])
    model += extra_model or []
    enemy = {"type": "Enemy", "facePos": {"ref": "Model/Head/FacePos"}, "screenMatBase": {"asset": SCREEN},
             "hp": hp, "fxPuff": {"asset": "Effects/Puff"}, "isSono": is_sono,
             "afroHairCut": {"ref": "Model/Head/AfroHair"},
             "_rocketPrefab": {"asset": "Effects/Rocket"},
             "_rocketSpot": [{"ref": "RocketSpotL"}, {"ref": "RocketSpotR"}],
             "_rocketFx": {"asset": "Effects/RocketExplosion"}, "_hitFx": {"asset": "Effects/Hit"},
             "_prefBlackHole": {"asset": "Powers/BlackHole"}, "_spotBlackHole": {"ref": "BlackHoleSpot"},
             "fxIce": {"ref": "FxIce"}, "fxShock": {"ref": "FxShock"}, "fxShockwave": {"ref": "FxShockwave"}}
    comps = [{"type": "NavMeshAgent", "speed": speed, "acceleration": 12, "angularSpeed": 360,
              "radius": d["radius"], "height": d["height"]},
             {"type": "Rigidbody", "mass": 1, "isKinematic": True, "angularDrag": 0.5},
             {"type": "CapsuleCollider", "center": [0, d["height"] / 2, 0], "radius": d["radius"], "height": d["height"]},
             {"type": "Animator", "controller": {"asset": animator}},
             enemy, {"type": "SoundEnemy"}] + (extra_components or [])
    obj = {"name": name, "layer": 8, "transform": tr(scale=scale) if scale != 1.0 else {},
           "components": comps, "children": [node("Model", [0, BODY_REST, 0], children=lowered(model))] + fx_children(top) +
                       (extra_children or [])}
    write(f"Robots/{name}.json", obj)

robot("RobotBasic", M + "BodyGrey", 3.0)

# ---- animator controllers ----
def curve(path, prop, keys, smooth=True):
    return {"path": path, "property": prop, "smooth": smooth, "keys": keys}

def rot_x(path, pairs):
    return curve(path, "rotation", [[t, a, 0, 0] for t, a in pairs])

def controller(name, obj):
    obj = dict({"kind": "AnimatorController"}, **obj)
    write(f"Animators/{name}.json", obj)

def robot_states(head_y=1.95, walk_len=0.8, footstep="SoundFootstep"):
    h = walk_len / 2
    q = walk_len / 4
    return [
        {"name": "Idle", "length": 2.0, "loop": True, "curves": [
            curve("Model/Head", "rotation", [[0, 0, 0, -3], [1, 0, 0, 3], [2, 0, 0, -3]]),
            curve("Model/ArmL", "rotation", [[0, 0, 0, -4], [1, 0, 0, -8], [2, 0, 0, -4]]),
            curve("Model/ArmR", "rotation", [[0, 0, 0, 4], [1, 0, 0, 8], [2, 0, 0, 4]])]},
        {"name": "Walk", "length": walk_len, "loop": True,
         "events": [{"time": q, "function": footstep}, {"time": 3 * q, "function": footstep}],
         "curves": [
             rot_x("Model/LegL", [(0, 32), (h, -32), (walk_len, 32)]),
             rot_x("Model/LegR", [(0, -32), (h, 32), (walk_len, -32)]),
             rot_x("Model/ArmL", [(0, -30), (h, 30), (walk_len, -30)]),
             rot_x("Model/ArmR", [(0, 30), (h, -30), (walk_len, 30)]),
             curve("Model", "position", [[0, 0, BODY_REST, 0], [q, 0, BODY_REST + 0.09, 0], [h, 0, BODY_REST, 0],
                                         [3 * q, 0, BODY_REST + 0.09, 0], [walk_len, 0, BODY_REST, 0]]),
             curve("Model/Head", "rotation", [[0, 0, 0, 4], [h, 0, 0, -4], [walk_len, 0, 0, 4]])]},
        {"name": "Attack", "length": 0.7, "events": [{"time": 0.45, "function": "Damage"}], "curves": [
            rot_x("Model/ArmL", [(0, 0), (0.3, -165), (0.45, -60), (0.7, 0)]),
            rot_x("Model/ArmR", [(0, 0), (0.3, -165), (0.45, -60), (0.7, 0)]),
            *about_feet("Model", 0, [(0, 0), (0.3, -12), (0.45, 18), (0.7, 0)])]},
        {"name": "Off", "length": 0.8, "curves": [
            *about_feet("Model", 0, [(0, 0), (0.15, 8), (0.6, -84), (0.7, -78), (0.8, -82)]),
            curve("Model/ArmL", "rotation", [[0, 0, 0, 0], [0.6, -20, 0, -70]]),
            curve("Model/ArmR", "rotation", [[0, 0, 0, 0], [0.6, -20, 0, 70]]),
            rot_x("Model/LegL", [(0, 0), (0.6, -25)]),
            rot_x("Model/LegR", [(0, 0), (0.6, -10)]),
            curve("Model/Head", "rotation", [[0, 0, 0, 0], [0.6, 20, 0, 12]])]},
        {"name": "Swap", "length": 0.45, "curves": [
            curve("Model/Head", "rotation", [[0, 0, 0, 0], [0.1, 0, 25, 12], [0.22, 0, -25, -12], [0.34, 0, 15, 6],
                                             [0.45, 0, 0, 0]]),
            curve("Model/ArmL", "rotation", [[0, 0, 0, 0], [0.2, 0, 0, -60], [0.45, 0, 0, 0]]),
            curve("Model/ArmR", "rotation", [[0, 0, 0, 0], [0.2, 0, 0, 60], [0.45, 0, 0, 0]])]},
        {"name": "Spawn", "length": 1.2, "curves": [
            curve("Model/ArmL", "rotation", [[0, 0, 0, 0], [0.3, 0, 0, -160], [0.9, 0, 0, -160], [1.2, 0, 0, 0]]),
            curve("Model/ArmR", "rotation", [[0, 0, 0, 0], [0.3, 0, 0, 160], [0.9, 0, 0, 160], [1.2, 0, 0, 0]]),
            rot_x("Model/Head", [(0, 0), (0.3, -20), (0.9, -20), (1.2, 0)])]},
    ]

ROBOT_PARAMS = [{"name": "Walk", "type": "bool"}, {"name": "Attack", "type": "trigger"},
                {"name": "Off", "type": "trigger"}, {"name": "Swap", "type": "trigger"},
                {"name": "Spawn", "type": "trigger"}]
def back(frm):
    return [{"from": frm, "to": "Walk", "hasExitTime": True, "exitTime": 1.0, "duration": 0.12,
             "conditions": [{"parameter": "Walk"}]},
            {"from": frm, "to": "Idle", "hasExitTime": True, "exitTime": 1.0, "duration": 0.12}]
ROBOT_TRANSITIONS = (
    [{"from": "Any", "to": "Off", "duration": 0.08, "conditions": [{"parameter": "Off"}]},
     {"from": "Any", "to": "Attack", "duration": 0.08, "conditions": [{"parameter": "Attack"}]},
     {"from": "Any", "to": "Swap", "duration": 0.05, "conditions": [{"parameter": "Swap"}]},
     {"from": "Any", "to": "Spawn", "duration": 0.1, "conditions": [{"parameter": "Spawn"}]},
     {"from": "Idle", "to": "Walk", "duration": 0.15, "conditions": [{"parameter": "Walk"}]},
     {"from": "Walk", "to": "Idle", "duration": 0.15, "conditions": [{"parameter": "Walk", "mode": "ifNot"}]}]
    + back("Attack") + back("Swap") + back("Spawn"))

controller("Robot", {"parameters": ROBOT_PARAMS, "defaultState": "Idle", "states": robot_states(),
                     "transitions": ROBOT_TRANSITIONS})

# ---- more robot kinds ----
mat("BodyGreen", [0.25, 0.62, 0.45, 1])
mat("Dish", [0.85, 0.85, 0.9, 1], [0.1, 0.1, 0.1, 1])
robot("RobotTank", M + "BodyBlue", 2.2, hp=2,
      dims=dict(body=[1.35, 1.0, 0.85], body_y=1.25, shoulder=1.6, arm_x=0.82, arm=0.75, leg_x=0.36, leg=0.7,
                hip=0.78, head_y=2.15, radius=0.75, height=2.7),
      head_kw=dict(width=1.35, height=0.9, depth=0.7, shell=M + "BodySteel", antenna=False),
      extra_model=[prim("ShoulderL", "Sphere", M + "BodySteel", [-0.75, 1.62, 0], None, 0.45),
                   prim("ShoulderR", "Sphere", M + "BodySteel", [0.75, 1.62, 0], None, 0.45),
                   prim("Vent", "Cube", M + "Dark", [0, 1.25, 0.43], None, [0.7, 0.12, 0.02])])
robot("RobotRunner", M + "BodyYellow", 4.5,
      dims=dict(body=[0.55, 0.65, 0.4], body_y=1.35, shoulder=1.6, arm_x=0.4, arm=0.6, leg_x=0.16, leg=0.95,
                hip=1.0, head_y=2.05, radius=0.45, height=2.5),
      head_kw=dict(width=0.9, height=0.66, depth=0.5, shell=M + "Dark", antenna=True))
robot("RobotDrum", M + "BodyOrange", 2.5, is_sono=True,
      dims=dict(body=[0.9, 0.85, 0.55], body_y=1.2),
      extra_model=[node("Drum", [0, 1.05, 0.55], [90, 0, 0], children=[
                       prim("Shell", "Cylinder", M + "DrumRed", None, None, [0.85, 0.2, 0.85]),
                       prim("SkinFront", "Cylinder", M + "DrumSkin", [0, 0.205, 0], None, [0.8, 0.01, 0.8]),
                       prim("RimTop", "Cylinder", M + "Gold", [0, 0.19, 0], None, [0.88, 0.02, 0.88]),
                       prim("RimBottom", "Cylinder", M + "Gold", [0, -0.19, 0], None, [0.88, 0.02, 0.88])]),
                   prim("Strap", "Cube", M + "Dark", [0, 1.35, 0.0], [0, 0, 35], [0.1, 1.1, 0.56])])
robot("RobotCarrier", M + "BodyGreen", 2.0, hp=2,
      dims=dict(body=[1.0, 0.9, 0.6], body_y=1.25),
      extra_model=[node("DishMount", [0, 1.3, -0.42], [-20, 0, 0], children=[
                       prim("Dish", "Sphere", M + "Dish", [0, 0.3, 0], None, [0.9, 0.9, 0.25]),
                       prim("Mast", "Cylinder", M + "Dark", [0, 0, 0], None, [0.08, 0.3, 0.08]),
                       prim("Tip", "Sphere", M + "Shock", [0, 0.3, 0.18], None, 0.14)])],
      extra_components=[{"type": "Spawner", "enemiesToSpawn": [{"asset": "Robots/RobotBasic"},
                                                               {"asset": "Robots/RobotRunner"}],
                         "spawnDelay": 5, "firstSpawn": 4, "spawnFront": True, "fxSpawn": {"ref": "SpawnFx"}}],
      extra_children=[{"template": "Effects/SpawnFlash", "name": "SpawnFx", "active": False,
                       "transform": tr([0, 2.6, 0])}])

# ---- the boss: a walking freezer with a TV on top ----
mat("Freezer", [0.86, 0.92, 0.97, 1])
mat("FreezerDoor", [0.74, 0.84, 0.94, 1])
mat("FreezerInside", [0.35, 0.75, 0.95, 1], [0.25, 0.5, 0.65, 1])
mat("BossScreen", [1.0, 0.1, 0.1, 1], [0.3, 0.05, 0.05, 1])

def boss_face():
    return {"template": "Robots/Faces/FaceDanger", "name": "Face", "transform": tr([0, 0, 0.51], None, 2.2)}

boss_model = [
    node("Head", [0, 5.0, 0], children=[
        prim("Screen", "Cube", M + "BossScreen", [0, 0, 0.5], None, [2.0, 1.35, 0.02]),
        prim("Shell", "Cube", M + "BodySteel", None, None, [2.4, 1.7, 1.0]),
        prim("Bezel", "Cube", M + "Dark", [0, 0, 0.49], None, [2.15, 1.5, 0.02]),
        boss_face(),
        prim("AntennaL", "Cylinder", M + "Dark", [-0.6, 1.25, 0], [0, 0, 25], [0.06, 0.45, 0.06]),
        prim("AntennaR", "Cylinder", M + "Dark", [0.6, 1.25, 0], [0, 0, -25], [0.06, 0.45, 0.06]),
        prim("TipL", "Sphere", M + "LampRed", [-0.8, 1.65, 0], None, 0.22),
        prim("TipR", "Sphere", M + "LampRed", [0.8, 1.65, 0], None, 0.22)]),
    prim("Body", "Cube", M + "Freezer", [0, 2.6, 0], None, [2.6, 3.4, 1.8]),
    prim("Inside", "Cube", M + "FreezerInside", [0, 2.6, 0.86], None, [2.2, 3.0, 0.1]),
    node("Door", [-1.3, 2.6, 0.92], children=[
        prim("Panel", "Cube", M + "FreezerDoor", [1.3, 0, 0], None, [2.6, 3.4, 0.14]),
        prim("Handle", "Cube", M + "Dark", [2.35, 0, 0.12], None, [0.12, 1.0, 0.12])]),
    node("ArmL", [-1.55, 3.8, 0], children=[
        prim("Mesh", "Capsule", M + "Dark", [0, -0.9, 0], None, [0.45, 0.9, 0.45]),
        prim("Hand", "Sphere", M + "BodySteel", [0, -1.85, 0], None, 0.7)]),
    node("ArmR", [1.55, 3.8, 0], children=[
        prim("Mesh", "Capsule", M + "Dark", [0, -0.9, 0], None, [0.45, 0.9, 0.45]),
        prim("Hand", "Sphere", M + "BodySteel", [0, -1.85, 0], None, 0.7)]),
    node("LegL", [-0.7, 0.9, 0], children=[prim("Mesh", "Cube", M + "Dark", [0, -0.45, 0], None, [0.6, 0.9, 0.7])]),
    node("LegR", [0.7, 0.9, 0], children=[prim("Mesh", "Cube", M + "Dark", [0, -0.45, 0], None, [0.6, 0.9, 0.7])]),
]
write("Robots/Boss.json", {
    "name": "Boss", "layer": 8,
    "components": [
        {"type": "BoxCollider", "center": [0, 3.0, 0], "size": [3.2, 6.0, 2.2]},
        {"type": "Animator", "controller": {"asset": "Animators/Boss"}},
        {"type": "Boss", "hp": 12, "fxPuff": {"asset": "Effects/Puff"}, "bossIconSprite": {"asset": "BossIcons/BossIcon0"}},
        {"type": "Spawner", "enemiesToSpawn": [{"asset": "Robots/RobotBasic"}, {"asset": "Robots/RobotRunner"}],
         "spawnDelay": 6, "firstSpawn": 5, "animSpawn": True, "spawnFront": True, "fxSpawn": {"ref": "SpawnFx"}}],
    "children": [node("Model", children=boss_model),
                 {"template": "Effects/SpawnFlash", "name": "SpawnFx", "active": False, "transform": tr([0, 2.6, 1.2])}]})

def door(pairs):
    return curve("Model/Door", "rotation", [[t, 0, a, 0] for t, a in pairs])
controller("Boss", {
    "parameters": [{"name": "Damage", "type": "trigger"}, {"name": "Spawn", "type": "trigger"},
                   {"name": "Walk", "type": "bool"}],
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "length": 6.0, "loop": True,
         "events": [{"time": 3.0, "function": "SoundOpenDoor"}, {"time": 4.6, "function": "SoundCloseDoor"}],
         "curves": [door([(0, 0), (3.0, 0), (3.5, -70), (4.4, -70), (4.9, 0), (6, 0)]),
                    rot_x("Model/ArmL", [(0, 0), (1.5, -12), (3, 0), (4.5, -12), (6, 0)]),
                    rot_x("Model/ArmR", [(0, -12), (1.5, 0), (3, -12), (4.5, 0), (6, -12)]),
                    curve("Model/Head", "rotation", [[0, 0, -8, 0], [3, 0, 8, 0], [6, 0, -8, 0]])]},
        {"name": "Damage", "length": 0.4, "curves": [
            rot_x("Model", [(0, 0), (0.1, -8), (0.25, 4), (0.4, 0)]),
            curve("Model/Head", "scale", [[0, 1, 1, 1], [0.1, 1.12, 0.9, 1.12], [0.4, 1, 1, 1]])]},
        {"name": "Spawn", "length": 1.6,
         "events": [{"time": 0.1, "function": "SoundOpenDoor"}, {"time": 1.3, "function": "SoundCloseDoor"}],
         "curves": [door([(0, 0), (0.3, -110), (1.2, -110), (1.5, 0)]),
                    curve("Model/ArmL", "rotation", [[0, 0, 0, 0], [0.3, -30, 0, -60], [1.2, -30, 0, -60], [1.6, 0, 0, 0]]),
                    curve("Model/ArmR", "rotation", [[0, 0, 0, 0], [0.3, -30, 0, 60], [1.2, -30, 0, 60], [1.6, 0, 0, 0]])]}],
    "transitions": [
        {"from": "Any", "to": "Damage", "duration": 0.05, "canTransitionToSelf": True,
         "conditions": [{"parameter": "Damage"}]},
        {"from": "Any", "to": "Spawn", "duration": 0.1, "conditions": [{"parameter": "Spawn"}]},
        {"from": "Damage", "to": "Idle", "hasExitTime": True, "exitTime": 1.0, "duration": 0.1},
        {"from": "Spawn", "to": "Idle", "hasExitTime": True, "exitTime": 1.0, "duration": 0.1}]})

# ---- a four-legged spider robot: its walk calls the spider footsteps ----
mat("BodyPurple", [0.45, 0.25, 0.65, 1])
def spider_leg(name, x, z, yaw):
    return node(name, [x, 0.75, z], [0, yaw, 0], children=[
        node("Upper", [0, 0, 0], [0, 0, 0], children=[
            prim("Thigh", "Cube", M + "Dark", [0.35, 0.12, 0], [0, 0, 20], [0.7, 0.12, 0.12]),
            prim("Shin", "Cube", M + "BodyPurple", [0.72, -0.3, 0], [0, 0, -60], [0.12, 0.8, 0.12])])])
spider_legs = [spider_leg("LegFL", 0.35, 0.3, -35), spider_leg("LegFR", -0.35, 0.3, 215),
               spider_leg("LegBL", 0.35, -0.3, 35), spider_leg("LegBR", -0.35, -0.3, 145)]
spider_model = [node("Head", [0, 1.35, 0.05], children=head(width=1.0, height=0.75, depth=0.55) + [afro(1.8 - 1.35)]),
                prim("Body", "Sphere", M + "BodyPurple", [0, 0.8, 0], None, [1.0, 0.55, 1.1])] + spider_legs
spider_enemy = None
def spider():
    top = 1.8
    enemy = {"type": "Enemy", "facePos": {"ref": "Model/Head/FacePos"}, "screenMatBase": {"asset": SCREEN},
             "hp": 1, "fxPuff": {"asset": "Effects/Puff"}, "afroHairCut": {"ref": "Model/Head/AfroHair"},
             "_rocketPrefab": {"asset": "Effects/Rocket"},
             "_rocketSpot": [{"ref": "RocketSpotL"}, {"ref": "RocketSpotR"}],
             "_rocketFx": {"asset": "Effects/RocketExplosion"}, "_hitFx": {"asset": "Effects/Hit"},
             "_prefBlackHole": {"asset": "Powers/BlackHole"}, "_spotBlackHole": {"ref": "BlackHoleSpot"},
             "fxIce": {"ref": "FxIce"}, "fxShock": {"ref": "FxShock"}, "fxShockwave": {"ref": "FxShockwave"}}
    comps = [{"type": "NavMeshAgent", "speed": 3.5, "acceleration": 14, "angularSpeed": 360, "radius": 0.7,
              "height": 1.8},
             {"type": "Rigidbody", "mass": 1, "isKinematic": True, "angularDrag": 0.5},
             {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.7, "height": 1.8},
             {"type": "Animator", "controller": {"asset": "Animators/Spider"}}, enemy, {"type": "SoundEnemy"}]
    write("Robots/RobotSpider.json", {"name": "RobotSpider", "layer": 8, "components": comps,
                                      "children": [node("Model", [0, BODY_REST, 0], children=lowered(spider_model))] +
                                                  fx_children(top)})
spider()

def yaw_swing(path, base, amp, lift, length, phase):
    h = length / 2
    a, b = (base + amp, base - amp) if phase == 0 else (base - amp, base + amp)
    return [curve(path, "rotation", [[0, 0, a, lift if phase else 0], [h, 0, b, 0 if phase else lift],
                                     [length, 0, a, lift if phase else 0]])]
WL = 0.6
spider_walk = []
for name, base, phase in [("LegFL", -35, 0), ("LegFR", 215, 1), ("LegBL", 35, 1), ("LegBR", 145, 0)]:
    spider_walk += yaw_swing("Model/" + name, base, 18, 15, WL, phase)
spider_walk.append(curve("Model", "position", [[0, 0, BODY_REST, 0], [WL / 4, 0, BODY_REST + 0.06, 0],
                                               [WL / 2, 0, BODY_REST, 0], [3 * WL / 4, 0, BODY_REST + 0.06, 0],
                                               [WL, 0, BODY_REST, 0]]))
controller("Spider", {
    "parameters": ROBOT_PARAMS, "defaultState": "Idle",
    "states": [
        {"name": "Idle", "length": 2.0, "loop": True, "curves": [
            curve("Model/Head", "rotation", [[0, 0, -6, 0], [1, 0, 6, 0], [2, 0, -6, 0]])]},
        {"name": "Walk", "length": WL, "loop": True,
         "events": [{"time": WL / 4, "function": "SoundFootstepSpider"},
                    {"time": 3 * WL / 4, "function": "SoundFootstepSpider"}],
         "curves": spider_walk},
        {"name": "Attack", "length": 0.7, "events": [{"time": 0.45, "function": "Damage"}], "curves": [
            *about_feet("Model", 0, [(0, 0), (0.3, -20), (0.45, 25), (0.7, 0)]),
            curve("Model/Head", "position", [[0, 0, 1.35 - BODY_REST, 0.05], [0.3, 0, 1.5 - BODY_REST, -0.2],
                                             [0.45, 0, 1.2 - BODY_REST, 0.6], [0.7, 0, 1.35 - BODY_REST, 0.05]])]},
        {"name": "Off", "length": 0.8, "curves": [
            *about_feet("Model", 2, [(0, 0), (0.6, 170), (0.8, 178)], lift=[[0, 0, 0], [0, 1.6, 0], [0, 1.5, 0]])]},
        {"name": "Swap", "length": 0.45, "curves": [
            curve("Model/Head", "rotation", [[0, 0, 0, 0], [0.1, 0, 25, 12], [0.22, 0, -25, -12], [0.45, 0, 0, 0]])]},
        {"name": "Spawn", "length": 1.2, "curves": [
            rot_x("Model/Head", [(0, 0), (0.3, -20), (0.9, -20), (1.2, 0)])]}],
    "transitions": ROBOT_TRANSITIONS})
