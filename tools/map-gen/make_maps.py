"""Writes the shipped map templates (resources/Maps, resources/MapsBoss) and their materials
(resources/Materials/Map*.json) from primitives: a floor with a navigation source, stations in play
order holding robots, kill zones beside, beyond and below the floor, and decor.

    python3 tools/map-gen/make_maps.py [RESOURCES_DIR]
"""
import json
import os
import sys

# The resources folder to write into (default: the repository's).
R = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'resources')

def write(rel, obj):
    path = os.path.join(R, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        json.dump(obj, f, indent=1)
        f.write('\n')

MATS = {
    # shared
    'MapStripe': ([1.0, 0.86, 0.2, 1], None),
    'MapPad': ([0.2, 0.85, 0.95, 1], [0.05, 0.25, 0.3, 1]),
    'MapPadRing': ([1, 1, 1, 1], None),
    'MapScreen': ([0.25, 0.9, 1.0, 1], [0.2, 0.6, 0.7, 1]),
    'MapScreenPink': ([1.0, 0.4, 0.75, 1], [0.6, 0.15, 0.4, 1]),
    'MapPole': ([0.25, 0.26, 0.3, 1], None),
    'MapSkyline': ([0.32, 0.36, 0.55, 1], None),
    'MapSkylineDark': ([0.22, 0.24, 0.4, 1], None),
    'MapWindow': ([1.0, 0.92, 0.55, 1], [0.5, 0.42, 0.15, 1]),
    # studio
    'MapStudioFloor': ([0.86, 0.8, 0.7, 1], None),
    'MapStudioTile': ([0.76, 0.69, 0.58, 1], None),
    'MapStudioWall': ([0.55, 0.75, 0.95, 1], None),
    # rooftop
    'MapRoofFloor': ([0.55, 0.58, 0.62, 1], None),
    'MapRoofTile': ([0.47, 0.5, 0.55, 1], None),
    'MapRoofWall': ([0.95, 0.55, 0.3, 1], None),
    # warehouse
    'MapWarehouseFloor': ([0.62, 0.48, 0.34, 1], None),
    'MapWarehouseTile': ([0.54, 0.41, 0.29, 1], None),
    'MapCrate': ([0.8, 0.6, 0.3, 1], None),
    'MapCrateBand': ([0.45, 0.3, 0.15, 1], None),
    # arena
    'MapArenaFloor': ([0.36, 0.3, 0.45, 1], None),
    'MapArenaTile': ([0.3, 0.25, 0.38, 1], None),
    'MapArenaRing': ([1.0, 0.3, 0.3, 1], [0.5, 0.08, 0.08, 1]),
}
for name, (color, emission) in MATS.items():
    m = {'kind': 'Material', 'color': color}
    if emission: m['emission'] = emission
    write('Materials/%s.json' % name, m)

def mat(name): return {'asset': 'Materials/' + name}

def box(name, pos, scale, material, collider=False, nav=False, layer=None, rot=None):
    comps = [{'type': 'MeshFilter', 'mesh': 'Cube'}, {'type': 'MeshRenderer', 'materials': [mat(material)]}]
    if collider: comps.append({'type': 'BoxCollider'})
    if nav: comps.append({'type': 'NavMeshSource', 'shape': 'Box'})
    t = {'position': pos, 'scale': scale}
    if rot: t['rotation'] = rot
    o = {'name': name, 'transform': t, 'components': comps}
    if layer is not None: o['layer'] = layer
    return o

def cyl(name, pos, scale, material, collider=False):
    comps = [{'type': 'MeshFilter', 'mesh': 'Cylinder'}, {'type': 'MeshRenderer', 'materials': [mat(material)]}]
    if collider: comps.append({'type': 'CapsuleCollider'})
    return {'name': name, 'transform': {'position': pos, 'scale': scale}, 'components': comps}

def group(name, children, pos=None):
    o = {'name': name, 'transform': {'position': pos} if pos else {}, 'children': children}
    return o

def killzone(name, pos, size):
    return {'name': name, 'layer': 'KillZone', 'transform': {'position': pos},
            'components': [{'type': 'BoxCollider', 'isTrigger': True, 'size': size},
                           {'type': 'Killer', 'killEnemy': True, 'killAlly': True}]}

def robot(i, pos, template='Robots/RobotBasic', extra=None):
    o = {'template': template, 'name': 'Robot%d' % i, 'transform': {'position': pos, 'rotation': [0, 180, 0]}}
    if extra: o.update(extra)
    return o

def tv_billboard(name, pos, screen_mat, yaw=0):
    # a big TV screen on two poles beside the track
    return {'name': name, 'transform': {'position': pos, 'rotation': [0, yaw, 0]}, 'children': [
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

def skyline(z0, length, side):
    out = []
    x = 18 * side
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

def build_map(name, theme, stations, power, add_sono=False, boss=None, width=12.0):
    floor, tile, wall = {'studio': ('MapStudioFloor', 'MapStudioTile', 'MapStudioWall'),
                         'roof': ('MapRoofFloor', 'MapRoofTile', 'MapRoofWall'),
                         'warehouse': ('MapWarehouseFloor', 'MapWarehouseTile', 'MapCrate'),
                         'arena': ('MapArenaFloor', 'MapArenaTile', 'MapArenaRing')}[theme]
    spacing = 16.0
    n = len(stations)
    z_start, z_end = -6.0, (n - 1) * spacing + 18.0
    length = z_end - z_start
    zc = (z_start + z_end) / 2
    half = width / 2
    geo = [box('Floor', [0, -0.5, zc], [width, 1, length], floor, collider=True, nav=True)]
    # tiles: darker squares in a checker along the track, flush on the floor
    tiles = []
    k = 0
    z = z_start + 1.5
    while z < z_end - 1.5:
        for xi, x in enumerate([-half + 1.5, -half + 4.5, half - 4.5, half - 1.5] if width >= 12 else [-half + 1.5, half - 1.5]):
            if (xi + k) % 2 == 0:
                tiles.append(box('Tile%d_%d' % (k, xi), [x, 0.005, z], [2.9, 0.01, 2.9], tile))
        z += 3
        k += 1
    geo.append(group('Tiles', tiles))
    geo.append(box('StripeL', [-half + 0.25, 0.01, zc], [0.3, 0.02, length], 'MapStripe'))
    geo.append(box('StripeR', [half - 0.25, 0.01, zc], [0.3, 0.02, length], 'MapStripe'))
    # a back wall behind the start so the camera sees a closed set
    geo.append(box('BackWall', [0, 2.0, z_start - 0.5], [width + 2, 4, 1], wall, collider=True))
    # posts along the edges (gaps between them let pushed robots fall off)
    posts = []
    for i, z in enumerate(range(int(z_start) + 4, int(z_end), 8)):
        for side in (-1, 1):
            posts.append(box('Post%d%s' % (i, 'L' if side < 0 else 'R'), [side * (half - 0.3), 0.6, z], [0.5, 1.2, 0.5], wall))
    geo.append(group('Posts', posts))
    if theme == 'warehouse':
        crates = []
        for i, (x, z, s) in enumerate([(-half - 7.5, 6, 2.2), (-half - 7.2, 9, 1.6), (half + 7.4, 20, 2.4),
                                        (half + 7.0, 23, 1.5), (-half - 7.6, 38, 2.0), (half + 7.5, 44, 2.2)]):
            crates.append(box('Crate%d' % i, [x, s / 2 - 1.5, z], [s, s, s], 'MapCrate'))
            crates.append(box('CrateBand%d' % i, [x, s / 2 - 1.5, z], [s * 1.02, s * 0.2, s * 1.02], 'MapCrateBand'))
        geo.append(group('Crates', crates))
        # the crates stand on side ledges, a gap away from the track
        geo.append(box('LedgeL', [-half - 8, -2, zc], [5, 1, length], tile, collider=True))
        geo.append(box('LedgeR', [half + 8, -2, zc], [5, 1, length], tile, collider=True))
    deco = []
    if theme == 'studio':
        # studio lights on stands beside the track
        for i, z in enumerate(range(2, int(z_end), 12)):
            for side in (-1, 1):
                x = side * (half + 1.6)
                deco.append({'name': 'Light%d%s' % (i, 'L' if side < 0 else 'R'), 'transform': {'position': [x, 0, z]},
                             'children': [
                                 box('Stand', [0, 1.6, 0], [0.15, 3.2, 0.15], 'MapPole'),
                                 box('Lamp', [-side * 0.25, 3.3, 0], [0.6, 0.45, 0.45], 'MapPole', rot=[0, 0, side * 25]),
                                 box('Glow', [-side * 0.5, 3.2, 0], [0.05, 0.35, 0.35], 'MapWindow', rot=[0, 0, side * 25]),
                             ]})
    if theme == 'roof':
        # air vents and a water tower on the neighbouring roofs
        for i, (x, z) in enumerate([(-half - 7, 4), (half + 7, 14), (-half - 7.5, 26), (half + 7.2, 36)]):
            deco.append(box('Vent%d' % i, [x, -0.9, z], [1.6, 1.2, 1.6], 'MapRoofTile'))
            deco.append(box('VentTop%d' % i, [x, -0.2, z], [1.8, 0.2, 1.8], 'MapRoofWall'))
        deco.append({'name': 'WaterTower', 'transform': {'position': [half + 8.5, -1.5, 24]}, 'children': [
            box('LegA', [-0.8, 1.5, -0.8], [0.2, 3, 0.2], 'MapPole'),
            box('LegB', [0.8, 1.5, -0.8], [0.2, 3, 0.2], 'MapPole'),
            box('LegC', [-0.8, 1.5, 0.8], [0.2, 3, 0.2], 'MapPole'),
            box('LegD', [0.8, 1.5, 0.8], [0.2, 3, 0.2], 'MapPole'),
            cyl('Tank', [0, 4.2, 0], [2.4, 1.2, 2.4], 'MapRoofWall'),
            cyl('Roof', [0, 5.5, 0], [2.6, 0.15, 2.6], 'MapPole'),
        ]})
        geo.append(box('RoofL', [-half - 8.5, -2, zc], [6, 1, length], 'MapRoofTile', collider=True))
        geo.append(box('RoofR', [half + 8.5, -2, zc], [6, 1, length], 'MapRoofTile', collider=True))
    for i in range(n):
        side = -1 if i % 2 == 0 else 1
        deco.append(tv_billboard('Billboard%d' % i, [side * (half + 3.2), 0, i * spacing + 10],
                                 'MapScreen' if i % 2 == 0 else 'MapScreenPink', yaw=-side * 20))
    deco += skyline(z_start - 10, length + 40, -1)
    deco += skyline(z_start - 6, length + 40, 1)
    deco.append(box('FarSkyline', [0, -1, z_end + 22], [60, 14, 6], 'MapSkylineDark'))
    geo.append(group('Decor', deco))

    steps = []
    for i, (robots, jump) in enumerate(stations):
        z = i * spacing
        kids = [cyl('Pad', [0, 0.02, 0], [3.2, 0.02, 3.2], 'MapArenaRing' if theme == 'arena' else 'MapPad'),
                cyl('PadRing', [0, 0.01, 0], [3.8, 0.015, 3.8], 'MapPadRing')]
        for j, r in enumerate(robots):
            kids.append(r(j))
        step = {'name': 'Step%d' % i, 'transform': {'position': [0, 0, z]},
                'components': [dict({'type': 'Step'}, **jump)], 'children': kids}
        steps.append(step)
    kill = [
        killzone('KillLeft', [-half - 8, -2.5, zc], [15, 3, length + 20]),
        killzone('KillRight', [half + 8, -2.5, zc], [15, 3, length + 20]),
        killzone('KillFar', [0, -2.5, z_end + 6], [width + 22, 3, 10]),
        killzone('KillBelow', [0, -7, zc], [width + 40, 2, length + 40]),
    ]
    comps = [{'type': 'Map', 'powerLimit': power, 'stepsParent': {'ref': 'Steps'}, 'addSono': add_sono},
             {'type': 'NavMeshSurface'}]
    if boss:
        comps[0]['boss'] = {'ref': boss, 'component': 'Boss'}
    root = {'name': name, 'transform': {}, 'components': comps,
            'children': [group('Geometry', geo), group('Steps', steps), group('KillZones', kill)]}
    if name in AD_BOARD_MAPS:
        root['children'].append(ad_boards(AD_BOARD_MAPS[name]))
    return root

def rb(x, dz, template='Robots/RobotBasic', extra=None):
    return lambda j: robot(j, [x, 0, dz], template, extra)

write('Maps/Map0.json', build_map('Map0', 'studio', [
    ([rb(0, 10)], {}),
    ([rb(-2, 10), rb(2, 11)], {}),
    ([rb(-3, 10), rb(0, 12), rb(3, 10)], {}),
], power=3))
write('Maps/Map1.json', build_map('Map1', 'roof', [
    ([rb(-1.5, 10), rb(1.5, 11, 'Robots/RobotRunner')], {}),
    ([rb(-3, 11), rb(0, 9, 'Robots/RobotTank'), rb(3, 11)], {'jumpPower': 5}),
    ([rb(-2, 10), rb(2, 10), rb(0, 13, extra={'set': {'Enemy': {'dangerBase': True}}})], {}),
], power=3))
write('Maps/Map2.json', build_map('Map2', 'warehouse', [
    ([rb(0, 9), rb(-2.5, 12, 'Robots/RobotSpider')], {}),
    ([rb(-3, 10), rb(0, 12, 'Robots/RobotDrum'), rb(3, 10)], {}),
    ([rb(-2, 9, 'Robots/RobotRunner'), rb(2, 9), rb(0, 12, 'Robots/RobotCarrier')], {'jumpPower': 5}),
    ([rb(-3, 10), rb(-1, 12, extra={'set': {'Enemy': {'dangerBase': True}}}),
      rb(1, 12, extra={'set': {'Enemy': {'dangerBase': True}}}), rb(3, 10)], {}),
], power=4, add_sono=True))

def boss_object():
    # The robots' boss template at the far end of the arena, facing the avatar.
    # Its spawns come a little slower than the template's, so the station's allies get to it.
    return {'template': 'Robots/Boss', 'name': 'Boss', 'transform': {'position': [0, 0, 15], 'rotation': [0, 180, 0]},
            'set': {'Spawner': {'firstSpawn': 6, 'spawnDelay': 7}}}

boss_map = build_map('MapBoss0', 'arena', [
    ([rb(-3.5, 8), rb(-1.2, 9.5), rb(1.2, 9.5, 'Robots/RobotTank'), rb(3.5, 8)], {}),
], power=8, boss='Boss')
boss_map['children'].append(boss_object())
# Idle allies beside the avatar: dark and still until the Power button wakes them to fight the boss.
boss_map['children'].append(group('Allies', [
    robot(i, [x, 0, z], 'Robots/RobotBasic', {'set': {'Enemy': {'isAlly': True}}, 'transform': {
        'position': [x, 0, z], 'rotation': [0, 0, 0]}})
    for i, (x, z) in enumerate([(-4, 1.5), (4, 1.5), (-4.5, -2), (4.5, -2)])]))
write('MapsBoss/MapBoss0.json', boss_map)
