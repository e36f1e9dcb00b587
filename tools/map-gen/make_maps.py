"""Writes the shipped map templates (resources/Maps, resources/MapsBoss) and their materials
(resources/Materials/Map*.json) from primitives: floors with a navigation source (flat blocks,
ramps, gaps and pits between them), stations in play order holding robots, kill zones beside,
beyond and below every floor and inside every gap and pit, and decor.

    python3 tools/map-gen/make_maps.py [RESOURCES_DIR]

A level is laid out along +z: station i stands at (0, y, z_i) and its robots 9-13 m ahead of it,
facing the avatar. The floors of a level are pieces along the track (a flat block, a ramp from
one height to another, or a gap to jump over); a flat block may have pits cut into it. Robots
and stations are placed on the floor's height at their spot, and the script refuses a robot or
a station over a gap or a pit, so every level stays playable when a layout is edited.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from generated_json import resources_root, write_json  # noqa: E402

# The resources folder to write into (default: the repository's).
R = resources_root(__file__)


def write(rel, obj):
    write_json(R, rel, obj)


MATS = {
    # shared
    'MapStripe': ([1.0, 0.86, 0.2, 1], None),
    'MapHazard': ([0.12, 0.12, 0.14, 1], None),
    'MapPad': ([0.2, 0.85, 0.95, 1], [0.05, 0.25, 0.3, 1]),
    'MapPadRing': ([1, 1, 1, 1], None),
    'MapScreen': ([0.25, 0.9, 1.0, 1], [0.2, 0.6, 0.7, 1]),
    'MapScreenPink': ([1.0, 0.4, 0.75, 1], [0.6, 0.15, 0.4, 1]),
    'MapPole': ([0.25, 0.26, 0.3, 1], None),
    'MapSkyline': ([0.32, 0.36, 0.55, 1], None),
    'MapSkylineDark': ([0.22, 0.24, 0.4, 1], None),
    'MapWindow': ([1.0, 0.92, 0.55, 1], [0.5, 0.42, 0.15, 1]),
    'MapPit': ([0.06, 0.06, 0.1, 1], None),
    'MapChevron': ([1.0, 1.0, 1.0, 1], [0.35, 0.35, 0.35, 1]),
    # studio
    'MapStudioFloor': ([0.86, 0.8, 0.7, 1], None),
    'MapStudioTile': ([0.76, 0.69, 0.58, 1], None),
    'MapStudioWall': ([0.55, 0.75, 0.95, 1], None),
    'MapStudioRamp': ([0.45, 0.62, 0.85, 1], None),
    # rooftop
    'MapRoofFloor': ([0.55, 0.58, 0.62, 1], None),
    'MapRoofTile': ([0.47, 0.5, 0.55, 1], None),
    'MapRoofWall': ([0.95, 0.55, 0.3, 1], None),
    'MapRoofRamp': ([0.8, 0.42, 0.22, 1], None),
    # warehouse
    'MapWarehouseFloor': ([0.62, 0.48, 0.34, 1], None),
    'MapWarehouseTile': ([0.54, 0.41, 0.29, 1], None),
    'MapWarehouseRamp': ([0.4, 0.42, 0.46, 1], None),
    'MapCrate': ([0.8, 0.6, 0.3, 1], None),
    'MapCrateBand': ([0.45, 0.3, 0.15, 1], None),
    # harbour: wooden piers over the water
    'MapDockFloor': ([0.72, 0.56, 0.38, 1], None),
    'MapDockTile': ([0.62, 0.47, 0.31, 1], None),
    'MapDockWall': ([0.9, 0.9, 0.92, 1], None),
    'MapDockRamp': ([0.5, 0.4, 0.3, 1], None),
    'MapWater': ([0.1, 0.45, 0.75, 1], [0.02, 0.12, 0.22, 1]),
    'MapBuoy': ([1.0, 0.3, 0.2, 1], [0.3, 0.06, 0.04, 1]),
    # factory: steel decks over a glowing furnace floor
    'MapFactoryFloor': ([0.42, 0.45, 0.5, 1], None),
    'MapFactoryTile': ([0.35, 0.38, 0.43, 1], None),
    'MapFactoryWall': ([0.95, 0.75, 0.1, 1], None),
    'MapFactoryRamp': ([0.3, 0.32, 0.36, 1], None),
    'MapMolten': ([1.0, 0.4, 0.08, 1], [0.9, 0.3, 0.05, 1]),
    # garden: lawns, hedges and a pond
    'MapGardenFloor': ([0.45, 0.75, 0.35, 1], None),
    'MapGardenTile': ([0.38, 0.66, 0.3, 1], None),
    'MapGardenWall': ([0.2, 0.45, 0.2, 1], None),
    'MapGardenRamp': ([0.78, 0.7, 0.55, 1], None),
    'MapFlower': ([1.0, 0.45, 0.7, 1], [0.3, 0.1, 0.2, 1]),
    'MapPond': ([0.25, 0.55, 0.7, 1], [0.05, 0.15, 0.2, 1]),
    # boss arenas, one colour per boss (its screen's colour)
    'MapArenaFloor': ([0.36, 0.3, 0.45, 1], None),
    'MapArenaTile': ([0.3, 0.25, 0.38, 1], None),
    'MapArenaRing': ([1.0, 0.3, 0.3, 1], [0.5, 0.08, 0.08, 1]),
    'MapArenaRamp': ([0.26, 0.22, 0.32, 1], None),
}
# the five bosses: screen, head shell and body colours, as their icons show them
BOSS_LOOKS = [
    ([1.0, 0.27, 0.24, 1], [0.35, 0.16, 0.19, 1], [0.86, 0.92, 0.97, 1]),
    ([0.75, 0.35, 1.0, 1], [0.22, 0.15, 0.35, 1], [0.85, 0.8, 0.95, 1]),
    ([0.27, 0.9, 0.47, 1], [0.12, 0.29, 0.2, 1], [0.82, 0.95, 0.86, 1]),
    ([0.27, 0.67, 1.0, 1], [0.12, 0.2, 0.38, 1], [0.8, 0.88, 1.0, 1]),
    ([1.0, 0.67, 0.16, 1], [0.39, 0.24, 0.09, 1], [0.97, 0.9, 0.78, 1]),
]
for k, (screen, shell, body) in enumerate(BOSS_LOOKS):
    MATS['MapBoss%dScreen' % k] = (screen, [c * 0.3 for c in screen[:3]] + [1])
    MATS['MapBoss%dShell' % k] = (shell, None)
    MATS['MapBoss%dBody' % k] = (body, None)
    if k:
        MATS['MapArenaRing%d' % k] = (screen, [c * 0.45 for c in screen[:3]] + [1])
MATS['MapCrown'] = ([1.0, 0.84, 0.16, 1], [0.4, 0.3, 0.02, 1])
MATS['MapHorn'] = ([0.93, 0.9, 0.82, 1], None)
for name, (color, emission) in MATS.items():
    m = {'kind': 'Material', 'color': color}
    if emission: m['emission'] = emission
    write('Materials/%s.json' % name, m)

def mat(name): return {'asset': 'Materials/' + name}

def r2(v): return round(v, 3)
def v3(p): return [r2(c) for c in p]

def box(name, pos, scale, material, collider=False, nav=False, layer=None, rot=None):
    comps = [{'type': 'MeshFilter', 'mesh': 'Cube'}, {'type': 'MeshRenderer', 'materials': [mat(material)]}]
    if collider: comps.append({'type': 'BoxCollider'})
    if nav: comps.append({'type': 'NavMeshSource', 'shape': 'Box'})
    t = {'position': v3(pos), 'scale': v3(scale)}
    if rot: t['rotation'] = v3(rot)
    o = {'name': name, 'transform': t, 'components': comps}
    if layer is not None: o['layer'] = layer
    return o

def cyl(name, pos, scale, material, collider=False, mesh='Cylinder', rot=None):
    comps = [{'type': 'MeshFilter', 'mesh': mesh}, {'type': 'MeshRenderer', 'materials': [mat(material)]}]
    if collider: comps.append({'type': 'CapsuleCollider'})
    t = {'position': v3(pos), 'scale': v3(scale)}
    if rot: t['rotation'] = v3(rot)
    return {'name': name, 'transform': t, 'components': comps}

def group(name, children, pos=None):
    o = {'name': name, 'transform': {'position': v3(pos)} if pos else {}, 'children': children}
    return o

def killzone(name, pos, size):
    return {'name': name, 'layer': 'KillZone', 'transform': {'position': v3(pos)},
            'components': [{'type': 'BoxCollider', 'isTrigger': True, 'size': v3(size)},
                           {'type': 'Killer', 'killEnemy': True, 'killAlly': True}]}

def robot(i, pos, template='Robots/RobotBasic', extra=None):
    o = {'template': template, 'name': 'Robot%d' % i, 'transform': {'position': v3(pos), 'rotation': [0, 180, 0]}}
    if extra: o.update(extra)
    return o

def tv_billboard(name, pos, screen_mat, yaw=0):
    # a big TV screen on two poles beside the track
    return {'name': name, 'transform': {'position': v3(pos), 'rotation': [0, yaw, 0]}, 'children': [
        box('PoleL', [-1.6, 2.5, 0], [0.25, 5, 0.25], 'MapPole'),
        box('PoleR', [1.6, 2.5, 0], [0.25, 5, 0.25], 'MapPole'),
        box('Frame', [0, 5.4, 0], [4.4, 2.8, 0.3], 'MapPole'),
        box('Screen', [0, 5.4, -0.17], [4.0, 2.4, 0.05], screen_mat),
    ]}

def ad_board(name, pos, scale, yaw=0, placement=''):
    # an in-game ad surface: a lit screen (the surface, with its collider for touches) in a dark frame
    screen = box('Screen', [0, 0, 0], scale, 'AdBoard', collider=True)
    screen['components'][1]['materials'] = [{'asset': 'Ads/AdBoard'}]
    screen['components'].append({'type': 'InGameAdSurface', 'placementId': placement})
    frame = box('Frame', [0, 0, 0.08], [scale[0] + 0.3, scale[1] + 0.3, 0.1], 'AdBoardFrame')
    frame['components'][1]['materials'] = [{'asset': 'Ads/AdBoardFrame'}]
    return {'name': name, 'transform': {'position': pos, 'rotation': [0, yaw, 0]}, 'children': [screen, frame]}

def ad_boards(boards):
    # shown only to the players of the in-game advertising sample
    return {'name': 'AdBoards', 'transform': {}, 'components': [{'type': 'InappAdDisplay'}], 'children': boards}

# maps that carry in-game ad surfaces: a board over the track ahead of the first station
AD_BOARD_MAPS = {
    'Map0': [ad_board('AdBoard0', [0, 7.5, 26], [7, 3.5, 0.05], placement='map0-gantry')],
    'Map1': [ad_board('AdBoard0', [0, 7.5, 26], [7, 3.5, 0.05], placement='map1-gantry')],
}

def skyline(z0, length, side, x0=18):
    out = []
    x = x0 * side
    z = z0
    k = 0
    heights = [9, 14, 7, 12, 16, 8, 11]
    while z < z0 + length:
        h = heights[k % len(heights)]
        w = 5 + (k % 3)
        out.append(box('Tower%d' % k, [x + side * (k % 2) * 3, h / 2 - 8, z], [w, h, 5], 'MapSkyline' if k % 2 else 'MapSkylineDark'))
        out.append(box('Windows%d' % k, [x + side * (k % 2) * 3 - side * (w / 2 + 0.02), h - 8 - 2, z], [0.05, 1.2, 3], 'MapWindow'))
        z += 7
        k += 1
    return out

THEMES = {
    # floor, tile, edge (walls and posts), ramp, what lies below the floors (pit colour, its height)
    'studio': ('MapStudioFloor', 'MapStudioTile', 'MapStudioWall', 'MapStudioRamp', 'MapPit', -9),
    'roof': ('MapRoofFloor', 'MapRoofTile', 'MapRoofWall', 'MapRoofRamp', 'MapPit', -9),
    'warehouse': ('MapWarehouseFloor', 'MapWarehouseTile', 'MapCrate', 'MapWarehouseRamp', 'MapPit', -9),
    'dock': ('MapDockFloor', 'MapDockTile', 'MapDockWall', 'MapDockRamp', 'MapWater', -2.2),
    'factory': ('MapFactoryFloor', 'MapFactoryTile', 'MapFactoryWall', 'MapFactoryRamp', 'MapMolten', -5),
    'garden': ('MapGardenFloor', 'MapGardenTile', 'MapGardenWall', 'MapGardenRamp', 'MapPond', -2.5),
    'arena': ('MapArenaFloor', 'MapArenaTile', 'MapArenaRing', 'MapArenaRamp', 'MapPit', -9),
}
# each boss's arena has its rings in that boss's colour
for k in range(1, len(BOSS_LOOKS)):
    THEMES['arena%d' % k] = THEMES['arena'][:2] + ('MapArenaRing%d' % k,) + THEMES['arena'][3:]

# ---- the track: floor pieces along +z ----

class Piece:
    def __init__(self, kind, z0, z1, y0, y1, w, holes=(), x=0.0):
        self.kind, self.z0, self.z1, self.y0, self.y1, self.w, self.x = kind, z0, z1, y0, y1, w, x
        self.holes = list(holes)  # (x0, x1, z0, z1) cut out of a flat piece

    def height(self, z):
        if self.kind == 'ramp':
            return self.y0 + (self.y1 - self.y0) * (z - self.z0) / (self.z1 - self.z0)
        return self.y0

def S(robots, y=0.0, before=None, width=12.0, jump=None, holes=(), deck=None, front=14.0):
    """One station: its robots (makers taking an index), its floor height and width, how it joins
    the previous station (None: the same floor goes on; ('ramp', length) or ('gap', length)),
    pits cut into its floor (x, dz, width, length around (x, z + dz); the floor nearer than about 8 m
    is hidden under the remote, so a pit that should be seen lies further; the robots wait a few
    metres past it, clear of the lanes beside it), and a deck: (dz, ramp
    length, rise, ramp width): a ramp dz ahead of the station up to a raised floor (its robots stand
    beside the ramp's head, not on it, so a robot thrown up there can come back down)."""
    return dict(robots=robots, y=y, before=before, width=width, jump=jump or {}, holes=holes, deck=deck,
                front=front)

BRIDGE = 2.2  # width of the plank beside a gap

def lay_out(stations):
    """The floor pieces and the stations' positions of a level."""
    pieces, spots = [], []
    end = end_y = end_w = None
    for i, st in enumerate(stations):
        y, w = st['y'], st['width']
        if i == 0:
            z, seg0 = 0.0, -6.0
        elif st['before'] is None:
            assert abs(y - end_y) < 1e-6, 'station %d joins the floor before it at another height' % i
            z, seg0 = end + 2, end
        else:
            kind, length = st['before']
            seg0 = end + length
            z = seg0 + 3
            if kind == 'ramp':
                pieces.append(Piece('ramp', end, seg0, end_y, y, min(w, end_w)))
            else:
                assert kind == 'gap', kind
                pieces.append(Piece('gap', end, seg0, end_y, y, max(w, end_w)))
                # A plank along one side keeps the floors one walkable whole: a robot pushed
                # across the gap walks back instead of staying out of reach.
                side = 1 if i % 2 else -1
                narrow = min(w, end_w)
                pieces.append(Piece('ramp', end, seg0, end_y, y, BRIDGE, x=side * (narrow / 2 - BRIDGE / 2)))
        holes = [(hx - hw / 2, hx + hw / 2, z + dz - hl / 2, z + dz + hl / 2) for hx, dz, hw, hl in st['holes']]
        top = z + st['front']
        if st['deck']:
            dz, rl, rise, rw = st['deck']
            pieces.append(Piece('flat', seg0, z + dz, y, y, w, [h for h in holes if h[3] <= z + dz]))
            pieces.append(Piece('ramp', z + dz, z + dz + rl, y, y + rise, rw))
            pieces.append(Piece('flat', z + dz + rl, top, y + rise, y + rise, w, [h for h in holes if h[2] >= z + dz + rl]))
            end_y = y + rise
        else:
            pieces.append(Piece('flat', seg0, top, y, y, w, holes))
            end_y = y
        end, end_w = top, w
        spots.append((z, y))
    return pieces, spots

def ground(pieces, x, z):
    """The floor's height under (x, z), or None over a gap, a pit or beside the floor."""
    for p in pieces:
        if p.kind == 'gap' or not (p.z0 <= z <= p.z1) or abs(x - p.x) > p.w / 2:
            continue
        if any(h[0] <= x <= h[1] and h[2] <= z <= h[3] for h in p.holes):
            return None
        return p.height(z)
    return None

def standing(pieces, x, z, margin):
    """The floor's height where something of this half-size stands, refusing a spot near an edge."""
    for dx in (-margin, 0, margin):
        for dz in (-margin, 0, margin):
            assert ground(pieces, x + dx, z + dz) is not None, 'nothing to stand on near (%.1f, %.1f)' % (x, z)
    return ground(pieces, x, z)

def flat_blocks(p):
    """Boxes (x0, x1, z0, z1) covering a flat piece minus its pits."""
    xs = sorted({-p.w / 2, p.w / 2} | {h[0] for h in p.holes} | {h[1] for h in p.holes})
    zs = sorted({p.z0, p.z1} | {h[2] for h in p.holes} | {h[3] for h in p.holes})
    cells = []
    for zi in range(len(zs) - 1):
        row = []
        for xi in range(len(xs) - 1):
            cx, cz = (xs[xi] + xs[xi + 1]) / 2, (zs[zi] + zs[zi + 1]) / 2
            solid = not any(h[0] <= cx <= h[1] and h[2] <= cz <= h[3] for h in p.holes)
            row.append(solid)
        cells.append(row)
    # merge each row's runs, then equal runs of consecutive rows
    runs = []
    for zi, row in enumerate(cells):
        xi = 0
        while xi < len(row):
            if not row[xi]:
                xi += 1
                continue
            x0 = xi
            while xi < len(row) and row[xi]: xi += 1
            runs.append([xs[x0], xs[xi], zs[zi], zs[zi + 1]])
    merged = []
    for r in runs:
        for m in merged:
            if m[0] == r[0] and m[1] == r[1] and abs(m[3] - r[2]) < 1e-9:
                m[3] = r[3]
                break
        else:
            merged.append(r)
    return merged

def build_floor(pieces, theme):
    floor, tile, edge, ramp, _, _ = THEMES[theme]
    geo, tiles, lips, kills = [], [], [], []
    low = min(min(p.y0, p.y1) for p in pieces)
    base = low - 1.0  # every block reaches down to here, so raised floors read as solid
    for i, p in enumerate(pieces):
        half = p.w / 2
        if p.kind == 'flat':
            for j, (x0, x1, z0, z1) in enumerate(flat_blocks(p)):
                h = p.y0 - base
                geo.append(box('Floor%d_%d' % (i, j), [(x0 + x1) / 2, p.y0 - h / 2, (z0 + z1) / 2],
                               [x1 - x0, h, z1 - z0], floor, collider=True, nav=True))
            # the tiles: darker squares in a checker along the piece, flush on the floor
            z, k = p.z0 + 1.5, 0
            cols = [-half + 1.5 + 3 * c for c in range(int(p.w // 3))] if p.w >= 6 else []
            while z < p.z1 - 1.4:
                for xi, x in enumerate(cols):
                    if (xi + k) % 2 == 0 and ground(pieces, x, z) is not None and \
                            all(ground(pieces, x + dx, z + dz) is not None for dx in (-1.5, 1.5) for dz in (-1.5, 1.5)):
                        tiles.append(box('Tile%d_%d_%d' % (i, k, xi), [x, p.y0 + 0.005, z], [2.9, 0.01, 2.9], tile))
                z += 3
                k += 1
            for side, nm in ((-1, 'L'), (1, 'R')):
                lips.append(box('Stripe%d%s' % (i, nm), [side * (half - 0.25), p.y0 + 0.01, (p.z0 + p.z1) / 2],
                                [0.3, 0.02, p.z1 - p.z0], 'MapStripe'))
            # the rims of each pit: yellow and black hazard bands
            for j, (x0, x1, z0, z1) in enumerate(p.holes):
                lips += hazard_band('Pit%d_%dNear' % (i, j), x0, x1, z0 - 0.35, p.y0)
                lips += hazard_band('Pit%d_%dFar' % (i, j), x0, x1, z1 + 0.35, p.y0)
                for side, x in (('L', x0 - 0.2), ('R', x1 + 0.2)):
                    if abs(x) < half - 0.3:
                        lips.append(box('Pit%d_%d%s' % (i, j, side), [x, p.y0 + 0.01, (z0 + z1) / 2],
                                        [0.3, 0.02, z1 - z0], 'MapStripe'))
                kills.append(killzone('KillPit%d_%d' % (i, j), [(x0 + x1) / 2, p.y0 - 2.5, (z0 + z1) / 2],
                                      [x1 - x0, 3, z1 - z0]))
        elif p.kind == 'ramp':
            length = p.z1 - p.z0 + 0.6
            rise = p.y1 - p.y0
            slope = math.atan2(rise, p.z1 - p.z0)
            thick = 3.0 if p.x == 0 else 0.6  # a plank beside a gap is thin
            run = math.hypot(length, rise * length / (p.z1 - p.z0))
            # the top face runs along the ramp's line, the block hangs below it
            cz = (p.z0 + p.z1) / 2 + math.sin(slope) * thick / 2
            cy = (p.y0 + p.y1) / 2 - math.cos(slope) * thick / 2
            geo.append(box('Ramp%d' % i, [p.x, cy, cz], [p.w, thick, run], ramp, collider=True, nav=True,
                           rot=[-math.degrees(slope), 0, 0]))
            # white chevrons up the ramp show its way
            chevrons = []
            along = (p.z1 - p.z0) / math.cos(slope)
            c = 0
            while (c + 1) * 2 < along:
                t = (c + 1) * 2 - along / 2
                for side in (-1, 1):
                    chevrons.append(box('Chevron%d%s' % (c, 'L' if side < 0 else 'R'),
                                        [side * min(0.7, p.w / 6), 0.02, t], [min(1.8, p.w / 3), 0.02, 0.3],
                                        'MapChevron', rot=[0, side * 35, 0]))
                c += 1
            if p.x == 0: lips.append({'name': 'Chevrons%d' % i, 'transform': {
                'position': v3([0, (p.y0 + p.y1) / 2, (p.z0 + p.z1) / 2]), 'rotation': v3([-math.degrees(slope), 0, 0])},
                'children': chevrons})
            for side, nm in ((-1, 'L'), (1, 'R')):
                lips.append(box('RampEdge%d%s' % (i, nm), [p.x + side * (half - 0.2), (p.y0 + p.y1) / 2 + 0.02, (p.z0 + p.z1) / 2],
                                [0.3, 0.02, run], 'MapStripe', rot=[-math.degrees(slope), 0, 0]))
        else:  # a gap: hazard bands on both lips, a kill zone inside
            before = next(q for q in pieces if abs(q.z1 - p.z0) < 1e-6 and q.x == 0)
            after = next(q for q in pieces if abs(q.z0 - p.z1) < 1e-6 and q.x == 0)
            lips += hazard_band('Gap%dNear' % i, -before.w / 2, before.w / 2, p.z0 - 0.35, before.height(p.z0))
            lips += hazard_band('Gap%dFar' % i, -after.w / 2, after.w / 2, p.z1 + 0.35, after.height(p.z1))
            kills.append(killzone('KillGap%d' % i, [0, min(p.y0, p.y1) - 2.5, (p.z0 + p.z1) / 2],
                                  [p.w + 30, 3, p.z1 - p.z0]))
        if p.kind != 'gap' and p.x == 0:
            # beside the piece, a little below its floor
            y = min(p.y0, p.y1) - 2.5
            for side, nm in ((-1, 'Left'), (1, 'Right')):
                kills.append(killzone('Kill%s%d' % (nm, i), [side * (half + 8), y, (p.z0 + p.z1) / 2],
                                      [15, 3, p.z1 - p.z0 + 0.01]))
    geo.append(group('Tiles', tiles))
    geo.append(group('Edges', lips))
    return geo, kills, base

def hazard_band(name, x0, x1, z, y):
    out = []
    n = max(2, int(round((x1 - x0) / 0.8)))
    w = (x1 - x0) / n
    for k in range(n):
        out.append(box('%s%d' % (name, k), [x0 + w * (k + 0.5), y + 0.012, z], [w, 0.025, 0.5],
                       'MapStripe' if k % 2 == 0 else 'MapHazard'))
    return out

def theme_decor(theme, pieces, z_start, z_end, wmax, base):
    half = wmax / 2
    zc, length = (z_start + z_end) / 2, z_end - z_start
    deco, geo = [], []
    edge = THEMES[theme][2]
    # posts along the edges of the flat floors (gaps between them let pushed robots fall off)
    posts = []
    for i, p in enumerate(pieces):
        if p.kind != 'flat': continue
        z = p.z0 + 3
        k = 0
        while z < p.z1 - 2:
            for side in (-1, 1):
                if ground(pieces, side * (p.w / 2 - 0.3), z) is not None:
                    posts.append(box('Post%d_%d%s' % (i, k, 'L' if side < 0 else 'R'),
                                     [side * (p.w / 2 - 0.3), p.y0 + 0.6, z], [0.5, 1.2, 0.5], edge))
            z += 8
            k += 1
    geo.append(group('Posts', posts))
    if theme == 'warehouse':
        crates = []
        spots = [(-half - 7.5, 6, 2.2), (-half - 7.2, 9, 1.6), (half + 7.4, 20, 2.4), (half + 7.0, 23, 1.5),
                 (-half - 7.6, 38, 2.0), (half + 7.5, 44, 2.2), (-half - 7.4, 58, 1.8), (half + 7.2, 66, 2.3)]
        for i, (x, z, s) in enumerate(spots):
            if z > z_end: continue
            crates.append(box('Crate%d' % i, [x, s / 2 - 1.5, z], [s, s, s], 'MapCrate'))
            crates.append(box('CrateBand%d' % i, [x, s / 2 - 1.5, z], [s * 1.02, s * 0.2, s * 1.02], 'MapCrateBand'))
        geo.append(group('Crates', crates))
        # the crates stand on side ledges, a gap away from the track
        geo.append(box('LedgeL', [-half - 8, -2, zc], [5, 1, length], 'MapWarehouseTile', collider=True))
        geo.append(box('LedgeR', [half + 8, -2, zc], [5, 1, length], 'MapWarehouseTile', collider=True))
    if theme == 'studio':
        # studio lights on stands beside the track
        for i, z in enumerate(range(2, int(z_end), 12)):
            y = max((ground(pieces, 0, z) or 0), 0)
            for side in (-1, 1):
                x = side * (half + 1.6)
                deco.append({'name': 'Light%d%s' % (i, 'L' if side < 0 else 'R'), 'transform': {'position': v3([x, y, z])},
                             'children': [
                                 box('Stand', [0, 1.6, 0], [0.15, 3.2, 0.15], 'MapPole'),
                                 box('Lamp', [-side * 0.25, 3.3, 0], [0.6, 0.45, 0.45], 'MapPole', rot=[0, 0, side * 25]),
                                 box('Glow', [-side * 0.5, 3.2, 0], [0.05, 0.35, 0.35], 'MapWindow', rot=[0, 0, side * 25]),
                             ]})
    if theme == 'roof':
        # air vents and a water tower on the neighbouring roofs
        for i, (x, z) in enumerate([(-half - 7, 4), (half + 7, 14), (-half - 7.5, 26), (half + 7.2, 36), (-half - 7, 50), (half + 7.4, 62)]):
            if z > z_end: continue
            deco.append(box('Vent%d' % i, [x, -0.9, z], [1.6, 1.2, 1.6], 'MapRoofTile'))
            deco.append(box('VentTop%d' % i, [x, -0.2, z], [1.8, 0.2, 1.8], 'MapRoofWall'))
        deco.append({'name': 'WaterTower', 'transform': {'position': v3([half + 8.5, -1.5, 24])}, 'children': [
            box('LegA', [-0.8, 1.5, -0.8], [0.2, 3, 0.2], 'MapPole'),
            box('LegB', [0.8, 1.5, -0.8], [0.2, 3, 0.2], 'MapPole'),
            box('LegC', [-0.8, 1.5, 0.8], [0.2, 3, 0.2], 'MapPole'),
            box('LegD', [0.8, 1.5, 0.8], [0.2, 3, 0.2], 'MapPole'),
            cyl('Tank', [0, 4.2, 0], [2.4, 1.2, 2.4], 'MapRoofWall'),
            cyl('Roof', [0, 5.5, 0], [2.6, 0.15, 2.6], 'MapPole'),
        ]})
        geo.append(box('RoofL', [-half - 8.5, -2, zc], [6, 1, length], 'MapRoofTile', collider=True))
        geo.append(box('RoofR', [half + 8.5, -2, zc], [6, 1, length], 'MapRoofTile', collider=True))
    if theme == 'dock':
        # mooring posts and buoys in the water
        for i, z in enumerate(range(4, int(z_end), 10)):
            side = -1 if i % 2 == 0 else 1
            deco.append(cyl('Bollard%d' % i, [side * (half + 2.5), -1.2, z], [0.6, 1.6, 0.6], 'MapPole'))
            deco.append(cyl('Buoy%d' % i, [-side * (half + 5), -2.1, z + 4], [0.9, 0.5, 0.9], 'MapBuoy', mesh='Sphere'))
        for i, z in enumerate(range(10, int(z_end), 24)):
            deco.append({'name': 'Boat%d' % i, 'transform': {'position': v3([(-1) ** i * (half + 10), -2.0, z])}, 'children': [
                box('Hull', [0, 0.3, 0], [3, 1.2, 7], 'MapDockWall'),
                box('Cabin', [0, 1.4, -0.8], [2, 1.2, 2.5], 'MapScreen'),
                box('Mast', [0, 3.2, 1.2], [0.15, 4, 0.15], 'MapPole')]})
    if theme == 'factory':
        # chimneys and pipes around the decks
        for i, z in enumerate(range(6, int(z_end), 14)):
            side = -1 if i % 2 == 0 else 1
            deco.append(cyl('Chimney%d' % i, [side * (half + 9), 2, z], [2.2, 8, 2.2], 'MapFactoryTile'))
            deco.append(cyl('ChimneyBand%d' % i, [side * (half + 9), 7, z], [2.3, 0.5, 2.3], 'MapFactoryWall'))
            deco.append(box('Pipe%d' % i, [side * (half + 4.5), 3.5, z], [7, 0.5, 0.5], 'MapPole'))
    if theme == 'garden':
        # hedges and flower beds beside the lawns
        for i, z in enumerate(range(0, int(z_end), 9)):
            side = -1 if i % 2 == 0 else 1
            deco.append(box('Hedge%d' % i, [side * (half + 3), -0.3, z], [2, 1.6, 6], 'MapGardenWall'))
            deco.append(cyl('Flowers%d' % i, [-side * (half + 3), -0.4, z + 3], [1.6, 0.4, 1.6], 'MapFlower', mesh='Sphere'))
        for i, z in enumerate(range(14, int(z_end), 20)):
            deco.append({'name': 'Tree%d' % i, 'transform': {'position': v3([(-1) ** i * (half + 7), -1.5, z])}, 'children': [
                cyl('Trunk', [0, 1.5, 0], [0.5, 1.5, 0.5], 'MapCrateBand'),
                cyl('Crown', [0, 4.2, 0], [3.4, 2.6, 3.4], 'MapGardenWall', mesh='Sphere')]})
    if theme != 'garden':
        deco += skyline(z_start - 10, length + 40, -1, 18 + max(0, half - 6))
        deco += skyline(z_start - 6, length + 40, 1, 18 + max(0, half - 6))
        deco.append(box('FarSkyline', [0, -1, z_end + 22], [60, 14, 6], 'MapSkylineDark'))
    geo.append(group('Decor', deco))
    return geo

def build_map(name, theme, stations, power, add_sono=False, boss=None):
    pieces, spots = lay_out(stations)
    floor_mat, tile, wall, _, pit, pit_y = THEMES[theme]
    z_start, z_end = pieces[0].z0, pieces[-1].z1
    length = z_end - z_start
    zc = (z_start + z_end) / 2
    wmax = max(p.w for p in pieces)
    half = wmax / 2
    geo, kill, base = build_floor(pieces, theme)
    # a back wall behind the start so the camera sees a closed set
    geo.insert(0, box('BackWall', [0, 2.0 + spots[0][1], z_start - 0.5], [pieces[0].w + 2, 4 + 2 * max(0, spots[0][1]), 1], wall, collider=True))
    # what lies below the floors: deep ground, water or a furnace, seen through every gap
    geo.append(box('Below', [0, pit_y - 0.5, zc], [wmax + 60, 1, length + 60], pit))
    geo += theme_decor(theme, pieces, z_start, z_end, wmax, base)
    deco = next(g for g in geo if g['name'] == 'Decor')
    for i, (z, y) in enumerate(spots):
        side = -1 if i % 2 == 0 else 1
        deco['children'].append(tv_billboard('Billboard%d' % i, [side * (half + 3.2), y - 1, z + 10],
                                             'MapScreen' if i % 2 == 0 else 'MapScreenPink', yaw=-side * 20))

    steps = []
    for i, st in enumerate(stations):
        z, y = spots[i]
        standing(pieces, 0, z, 1.6)
        kids = [cyl('Pad', [0, 0.02, 0], [3.2, 0.02, 3.2], wall if theme.startswith('arena') else 'MapPad'),
                cyl('PadRing', [0, 0.01, 0], [3.8, 0.015, 3.8], 'MapPadRing')]
        for j, r in enumerate(st['robots']):
            kids.append(r(j, pieces, z, y))
        step = {'name': 'Step%d' % i, 'transform': {'position': v3([0, y, z])},
                'components': [dict({'type': 'Step'}, **st['jump'])], 'children': kids}
        steps.append(step)
    top = max(max(p.y0, p.y1) for p in pieces)
    kill += [
        killzone('KillFar', [0, pieces[-1].y1 - 2.5, z_end + 6], [wmax + 22, 3 + 2 * max(0, top), 10]),
        killzone('KillBelow', [0, min(base, pit_y) - 6, zc], [wmax + 40, 2, length + 40]),
    ]
    comps = [{'type': 'Map', 'powerLimit': power, 'stepsParent': {'ref': 'Steps'}, 'addSono': add_sono},
             {'type': 'NavMeshSurface'}]
    if boss:
        comps[0]['boss'] = {'ref': boss, 'component': 'Boss'}
    root = {'name': name, 'transform': {}, 'components': comps,
            'children': [group('Geometry', geo), group('Steps', steps), group('KillZones', kill)]}
    if name in AD_BOARD_MAPS:
        root['children'].append(ad_boards(AD_BOARD_MAPS[name]))
    return root, pieces, spots

# ---- robots: makers placed relative to their station, on the floor's height there ----

KINDS = {'b': 'Robots/RobotBasic', 't': 'Robots/RobotTank', 'r': 'Robots/RobotRunner', 'd': 'Robots/RobotDrum',
         'c': 'Robots/RobotCarrier', 's': 'Robots/RobotSpider'}

def rb(x, dz, kind='b', danger=False):
    template = KINDS.get(kind, kind)
    def make(j, pieces, z, y):
        wy = standing(pieces, x, z + dz, 0.7)
        extra = {'set': {'Enemy': {'dangerBase': True}}} if danger else None
        return robot(j, [x, wy - y, dz], template, extra)
    return make

def row(kinds, dz=10, spacing=2.5, x0=None):
    """Robots side by side: kinds is a string of kinds ('bbr'); upper case ones start dangerous."""
    n = len(kinds)
    x0 = -(n - 1) * spacing / 2 if x0 is None else x0
    return [rb(x0 + k * spacing, dz + (k % 2) * 1.5, c.lower(), c.isupper()) for k, c in enumerate(kinds)]

def write_map(path, *args, **kw):
    root, _, _ = build_map(*args, **kw)
    write(path, root)
    return root

# ---- the normal levels, in play order; each is built around one button the player has by then ----

# Level 1 (Power): robots come one, two, then three at a time; the last station stands up a ramp.
write_map('Maps/Map0.json', 'Map0', 'studio', [
    S([rb(0, 10)]),
    S([rb(-2, 10), rb(2, 11)]),
    S([rb(-3, 10), rb(0, 12), rb(3, 10)], y=1.2, before=('ramp', 5)),
], power=3)
# Level 2 (Swap): tight groups, so a robot switched to a friendly channel has others to fight;
# a gap between the rooftops.
write_map('Maps/Map1.json', 'Map1', 'roof', [
    S([rb(-1.5, 10), rb(1.5, 11, 'r')]),
    S([rb(-2, 11), rb(0, 9, 't'), rb(2, 11)], before=('gap', 4), jump={'jumpPower': 5}),
    S([rb(-2, 10), rb(2, 10), rb(0, 12, danger=True)], y=1.5, before=('ramp', 6)),
], power=3)
# Level 3 (One): narrow piers over the water; a push sends a robot off the side.
write_map('Maps/Map2.json', 'Map2', 'dock', [
    S([rb(0, 9), rb(0, 12, 'r')], width=6),
    S([rb(-1, 10), rb(1, 12), rb(0, 9, 's')], width=6, before=('gap', 3), jump={'jumpPower': 4.5}),
    S([rb(-1.2, 10), rb(1.2, 10, 't'), rb(0, 13)], width=5, before=('gap', 3), jump={'jumpPower': 4.5}),
], power=3)
# Level 4 (Sound): drum carriers in a warehouse, up to the loading dock.
write_map('Maps/Map3.json', 'Map3', 'warehouse', [
    S([rb(0, 9), rb(-2.5, 12, 'd')]),
    S([rb(-3, 10), rb(0, 12, 'd'), rb(3, 10, 's')]),
    S([rb(-4, 11, 'r'), rb(4, 11), rb(0, 13, 'd')], deck=(5, 4, 1.5, 6), jump={'jumpPower': 5}),
], power=4, add_sono=True)
# Level 5 (2, rockets): robots on raised decks in a factory, a furnace pit before each.
write_map('Maps/Map4.json', 'Map4', 'factory', [
    S([rb(-2, 12), rb(2, 12.5), rb(0, 14.5, 't')], holes=[(0, 8.5, 6, 2.5)], front=16),
    S([rb(-3, 10, 'r'), rb(0, 12), rb(3, 10, 'r')], y=1.5, before=('ramp', 5)),
    S([rb(-2, 12), rb(2, 12, 's'), rb(0, 14.5, danger=True)], y=1.5, before=('gap', 3), holes=[(0, 8.5, 5, 2.5)],
      front=16),
], power=3)
# Level 6 (3, black hole): two crowds on the lawns; the hole swallows the robots around its target.
write_map('Maps/Map5.json', 'Map5', 'garden', [
    S(row('bbtb', 11, 2.2), width=14),
    S(row('brbbrb', 11, 2.1), width=16, before=('ramp', 5), y=1.2, jump={'jumpPower': 5}),
], power=3)
# Level 7 (+ and -): runners that a bigger size slows down; a pit in the middle of the studio.
write_map('Maps/Map6.json', 'Map6', 'studio', [
    S([rb(-2, 11, 'r'), rb(2, 11)]),
    S([rb(-3.5, 12.5, 'r'), rb(3.5, 12.5, 'r'), rb(0, 13, 't')], holes=[(0, 8.5, 5, 3)], front=16),
    S([rb(-2, 10, 'r'), rb(2, 10, 'r'), rb(0, 13, 's')], y=2, before=('ramp', 7)),
    S([rb(-2.5, 10, 'r'), rb(2.5, 10, 'r'), rb(0, 12, 'r', True)], y=2, before=('gap', 4)),
], power=4)
# Level 8: rooftops far apart, a robot carrier calling more robots.
write_map('Maps/Map7.json', 'Map7', 'roof', [
    S([rb(-2, 10), rb(2, 10, 'r'), rb(0, 13, 'c')]),
    S([rb(-2.5, 10, 't'), rb(2.5, 11), rb(0, 12, 's')], before=('gap', 5), jump={'jumpPower': 5.5}),
    S([rb(-3, 10), rb(0, 9, 'r'), rb(3, 10)], y=2, before=('ramp', 7), width=10),
    S([rb(-2, 11, danger=True), rb(2, 11, 'd'), rb(0, 9, 'r')], y=2, before=('gap', 5), jump={'jumpPower': 5.5}),
], power=4, add_sono=True)
# Level 9 (4, the cat): the warehouse's high racks, pits between the aisles.
write_map('Maps/Map8.json', 'Map8', 'warehouse', [
    S([rb(-2, 10), rb(2, 10, 's'), rb(0, 13, 't')]),
    S([rb(-3.5, 12.5), rb(3.5, 12.5), rb(0, 14, 'c')], holes=[(0, 8.5, 4, 3)], front=16),
    S([rb(-4, 11, 'r'), rb(4, 11, 'r'), rb(0, 13, 'd')], deck=(4, 4, 2, 5)),
    S([rb(-3, 10), rb(0, 11, 't'), rb(3, 10, danger=True)], y=2, before=('gap', 4), jump={'jumpPower': 5}),
], power=4, add_sono=True)
# Level 10: a long harbour, piers and a ramp up to the lighthouse quay. The robots of a pier leave a
# lane free, so one thrown on beyond them can walk back past them.
write_map('Maps/Map9.json', 'Map9', 'dock', [
    S([rb(-1, 10), rb(1, 12, 'r')], width=7),
    S([rb(-1.5, 10, 's'), rb(1.5, 11), rb(0, 13, 't')], width=8, before=('gap', 3), jump={'jumpPower': 4.5}),
    S([rb(-2.5, 10, 'r'), rb(2.5, 10, 'r'), rb(0, 13, 'c')], width=10, before=('ramp', 6), y=1.5),
    S([rb(-2, 10), rb(2, 11, danger=True), rb(0, 13, 'd')], width=8, before=('gap', 4), y=1.5,
      jump={'jumpPower': 5}),
    S([rb(-1.5, 10, 'r'), rb(1.5, 13, 't', True)], width=8, before=('gap', 3), y=1.5),
], power=5, add_sono=True)
# Level 11: the furnace hall, decks and pits at every station.
write_map('Maps/Map10.json', 'Map10', 'factory', [
    S([rb(-2.5, 12, 'r'), rb(2.5, 12), rb(0, 14, 't')], holes=[(0, 8.5, 5, 2.5)], front=16),
    S([rb(-3, 11, 's'), rb(3, 11, 's'), rb(0, 13, 'c')], before=('gap', 4), jump={'jumpPower': 5}),
    S([rb(-4, 11), rb(4, 11, 'r'), rb(0, 13, 'd')], deck=(4, 5, 2, 5)),
    S([rb(-3, 12.5, 'r'), rb(3, 12.5, 'r'), rb(0, 14, danger=True)], y=2, before=('gap', 4),
      holes=[(0, 8.5, 4, 2.5)], front=16),
    S([rb(-2, 10, 't'), rb(2, 10, 'r', True)], y=2),
], power=5, add_sono=True)
# Level 12: the garden's terraces, the whole robot family.
write_map('Maps/Map11.json', 'Map11', 'garden', [
    S(row('brb', 10, 2.5)),
    S([rb(-3, 11, 's'), rb(3, 11, 's'), rb(0, 12, 'c')], width=14, before=('ramp', 5), y=1),
    S([rb(-3.5, 12.5, 'r'), rb(3.5, 12.5, 'r'), rb(0, 14, 'd')], width=14, y=1, holes=[(0, 8.5, 5, 3)], front=16),
    S([rb(-3, 10, 't'), rb(0, 12, danger=True), rb(3, 10, 't')], before=('gap', 4), y=2.5, jump={'jumpPower': 5.5}),
    S([rb(-2, 10, 'r', True), rb(2, 10, 'r'), rb(0, 13, 'c')], y=2.5),
], power=5, add_sono=True)

# ---- the boss maps: one station facing the boss; idle allies beside the avatar wait for the Power button ----

def boss_object(k, pieces, z, hp, spawn_delay, first_spawn, spawns):
    # The robots' boss template at the far end of the arena, facing the avatar, dressed as its icon.
    y = standing(pieces, 0, z, 1.6)
    shell, screen = 'MapBoss%dShell' % k, 'MapBoss%dScreen' % k
    o = {'template': 'Robots/Boss', 'name': 'Boss', 'transform': {'position': v3([0, y, z]), 'rotation': [0, 180, 0]},
         'set': {'Boss': {'hp': hp, 'bossIconSprite': {'asset': 'BossIcons/BossIcon%d' % k}},
                 'Spawner': {'firstSpawn': first_spawn, 'spawnDelay': spawn_delay,
                             'enemiesToSpawn': [{'asset': KINDS[s]} for s in spawns]},
                 'Model/Head/Shell:MeshRenderer': {'materials': [mat(shell)]},
                 'Model/Head/Screen:MeshRenderer': {'materials': [mat(screen)]},
                 'Model/Body:MeshRenderer': {'materials': [mat('MapBoss%dBody' % k)]},
                 'Model/Door/Panel:MeshRenderer': {'materials': [mat('MapBoss%dBody' % k)]}}}
    extras = []
    if k != 0:
        for part in ('AntennaL', 'AntennaR', 'TipL', 'TipR'):
            o['set']['Model/Head/%s:MeshRenderer' % part] = {'enabled': False}
    if k == 1:  # horns
        for side, nm in ((-1, 'L'), (1, 'R')):
            extras.append(cyl('Horn%s' % nm, [side * 1.0, 6.2, 0], [0.35, 0.6, 0.35], 'MapHorn', rot=[0, 0, -side * 30]))
            extras.append(cyl('HornTip%s' % nm, [side * 1.3, 6.7, 0], [0.25, 0.25, 0.25], 'MapHorn', mesh='Sphere'))
    elif k == 2:  # one antenna
        extras.append(cyl('Antenna', [0, 6.4, 0], [0.08, 0.6, 0.08], 'MapPole'))
        extras.append(cyl('AntennaTip', [0, 7.05, 0], [0.4, 0.4, 0.4], screen, mesh='Sphere'))
    elif k == 4:  # a crown
        extras.append(box('CrownBand', [0, 6.05, 0], [2.0, 0.35, 0.9], 'MapCrown'))
        for x in (-0.8, 0, 0.8):
            extras.append(box('CrownPoint%d' % int(x * 10 + 10), [x, 6.5, 0], [0.35, 0.6 if x else 0.8, 0.35], 'MapCrown',
                              rot=[0, 45, 0]))
    if extras:
        o['children'] = [group('Dress', extras)]
    return o

def write_boss_map(k, stations, boss_dz, hp, spawn_delay, first_spawn, spawns, allies, power):
    name = 'MapBoss%d' % k
    root, pieces, spots = build_map(name, 'arena%d' % k if k else 'arena', stations, power=power, boss='Boss')
    z, y = spots[0]
    root['children'].append(boss_object(k, pieces, z + boss_dz, hp, spawn_delay, first_spawn, spawns))
    # Idle allies beside the avatar: dark and still until the Power button wakes them to fight the boss.
    kids = []
    for i, (x, dz) in enumerate(allies):
        wy = standing(pieces, x, z + dz, 0.7)
        kids.append(robot(i, [x, wy, z + dz], 'Robots/RobotBasic', {'set': {'Enemy': {'isAlly': True}}, 'transform': {
            'position': v3([x, wy, z + dz]), 'rotation': [0, 0, 0]}}))
    root['children'].append(group('Allies', kids))
    write('MapsBoss/%s.json' % name, root)

# The first boss: a plain arena.
write_boss_map(0, [
    S([rb(-3.5, 8), rb(-1.2, 9.5), rb(1.2, 9.5, 't'), rb(3.5, 8)], front=18),
], boss_dz=15, hp=12, spawn_delay=7, first_spawn=6, spawns='br',
   allies=[(-4, 1.5), (4, 1.5), (-4.5, -2), (4.5, -2)], power=8)
# The horned boss: a pit between the avatar and the boss, robots come round it.
write_boss_map(1, [
    S([rb(-4.5, 8), rb(-2, 11), rb(2, 11, 't'), rb(4.5, 8)], width=14, front=19, holes=[(0, 7, 4, 4)]),
], boss_dz=16, hp=12, spawn_delay=7, first_spawn=6, spawns='br',
   allies=[(-4, 1.5), (4, 1.5), (-4.5, -2), (4.5, -2)], power=8)
# The one-antenna boss: on a raised stage, up a wide ramp.
write_boss_map(2, [
    S([rb(-3.5, 8), rb(-1.2, 9.5, 's'), rb(1.2, 9.5), rb(3.5, 8, 'r')], width=14, front=20, deck=(11, 4, 1.2, 10)),
], boss_dz=17.5, hp=13, spawn_delay=7, first_spawn=6, spawns='brs',
   allies=[(-4, 1.5), (4, 1.5), (-4.5, -2), (4.5, -2), (0, -3.5)], power=8)
# The toothy boss: an arena with a pit on each side of the middle lane.
write_boss_map(3, [
    S([rb(-4, 8, 't'), rb(-1.2, 9.5), rb(1.2, 9.5, 'r'), rb(4, 8, 't')], width=16, front=20,
      holes=[(-5.5, 11.5, 3, 5), (5.5, 11.5, 3, 5)]),
], boss_dz=16, hp=14, spawn_delay=6.5, first_spawn=6, spawns='brt',
   allies=[(-4, 1.5), (4, 1.5), (-4.5, -2), (4.5, -2), (0, -3.5)], power=9)
# The crowned boss: its throne stands up a ramp, a pit before it.
write_boss_map(4, [
    S([rb(-4, 8, 'r'), rb(-1.5, 10.5, 't'), rb(1.5, 10.5, 's'), rb(4, 8, 'r'), rb(0, 12.5)], width=16, front=21,
      holes=[(0, 8, 5, 2.5)], deck=(11, 4, 1.5, 12)),
], boss_dz=18.5, hp=15, spawn_delay=6.5, first_spawn=6, spawns='brst',
   allies=[(-4, 1.5), (4, 1.5), (-4.5, -2), (4.5, -2), (-1.5, -3.5), (1.5, -3.5)], power=10)
