"""Writes resources/Scenes/Game.json: the "Game" root (Game, DataManager, ResourcesManager with the
catalogue's tables, the Player and Cam templates) and the "Canvas" root (the four screens and the
rate popup).

    python3 tools/map-gen/make_game_scene.py [RESOURCES_DIR]
"""
import json
import os
import sys

# The resources folder to write into (default: the repository's).
ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'resources')
OUT = os.path.join(ROOT, 'Scenes', 'Game.json')
faces = ['FaceHostile', 'FaceAlly', 'FaceNeutral', 'FaceStun', 'FaceDanger', 'FaceDisco']
colors = [[1, 0.18, 0.15, 1], [0.2, 0.85, 0.35, 1], [0.85, 0.85, 0.85, 1], [1, 0.85, 0.15, 1],
          [1, 0.45, 0.05, 1], [0.9, 0.3, 1, 1]]
icon = lambda n: {'asset': 'Sprites/Remote/' + n}
power_icons = [{'asset': 'Sprites/Powers/NewPower' + n} for n in
               ['Power', 'Plus', 'Minus', 'Sound', 'One', 'Two', 'Three', 'Four', 'Five', 'Six', 'Seven', 'Eight',
                'Nine', 'Bonus']]
bonus_icons = [{'asset': 'Sprites/Bonus/Bonus' + n} for n in
               ['Push', 'Rocket', 'BlackHole', 'Cat', 'Satellite', 'Tornado', 'Ice', 'Hurricane', 'Disco']]
# the skins written by tools/skin-gen, in the store's order (the first is everybody's from the start)
skins = [{'asset': 'Skins/' + n} for n in
         ['SkinClassic', 'SkinGold', 'SkinRetro', 'SkinNeon', 'SkinCandy', 'SkinArmy', 'SkinIce']]
game = {
 'name': 'Game',
 'transform': {},
 'components': [
  {'type': 'Game',
   'ratePopup': {'ref': 'Canvas/RatePopup', 'component': 'QVRatePopup'},
   'menuHome': {'ref': 'Canvas/Home', 'component': 'MenuHome'},
   'menuGame': {'ref': 'Canvas/Game', 'component': 'MenuGame'},
   'menuLose': {'ref': 'Canvas/Lose', 'component': 'MenuLose'},
   'menuWin': {'ref': 'Canvas/Win', 'component': 'MenuWin'}},
  {'type': 'DataManager'},
  {'type': 'SkinModule', 'skins': skins},
  {'type': 'ResourcesManager',
   'faces': [{'asset': 'Robots/Faces/' + f} for f in faces],
   'Skin': skins,
   'colors': colors,
   # the first three maps each bring in a button; past the catalogue only the later ones come back
   'ignoreFirstMapRandom': 3,
   # Maps/Map0..11 and MapsBoss/MapBoss0..4 written by make_maps.py
   'numberMaps': 12,
   'numberMapsBoss': 5,
   'newPowersIcon': power_icons,
   'bonusIcon': bonus_icons}
 ],
 'children': [{'template': 'Prefabs/Player', 'name': 'Player'}, {'template': 'Prefabs/Cam', 'name': 'Cam'}]
}
canvas = {
 'name': 'Canvas',
 'components': [
  {'type': 'Canvas'},
  {'type': 'CanvasScaler', 'uiScaleMode': 1, 'referenceResolution': [1248, 2688], 'matchWidthOrHeight': 0}
 ],
 'children': [
  {'template': 'Prefabs/Menus/MenuHome', 'name': 'Home'},
  {'template': 'Prefabs/Menus/MenuGame', 'name': 'Game'},
  {'template': 'Prefabs/Menus/MenuLose', 'name': 'Lose'},
  {'template': 'Prefabs/Menus/MenuWin', 'name': 'Win'},
  {'template': 'Prefabs/QVRatePopup', 'name': 'RatePopup'}
 ]
}
# in-game ad surfaces in the home screen's view (shown only to the advertising sample's players);
# their manager and the coverage check stand alone on roots of their own
ad_screen = {'name': 'Screen', 'transform': {'position': [0, 0, 0], 'scale': [4, 2.25, 0.05]},
             'components': [{'type': 'MeshFilter', 'mesh': 'Cube'},
                            {'type': 'MeshRenderer', 'materials': [{'asset': 'Ads/AdBoard'}]},
                            {'type': 'BoxCollider'},
                            {'type': 'InGameAdSurface', 'placementId': 'home-side'}]}
ad_frame = {'name': 'Frame', 'transform': {'position': [0, 0, 0.08], 'scale': [4.3, 2.55, 0.1]},
            'components': [{'type': 'MeshFilter', 'mesh': 'Cube'},
                           {'type': 'MeshRenderer', 'materials': [{'asset': 'Ads/AdBoardFrame'}]}]}
game['children'].append({'name': 'AdBoards', 'transform': {}, 'components': [{'type': 'InappAdDisplay'}],
                         'children': [{'name': 'AdBoardHome',
                                       'transform': {'position': [-4.8, 4.2, 15], 'rotation': [0, -20, 0]},
                                       'children': [ad_screen, ad_frame]}]})
ads = [{'name': 'GadsmeManager', 'components': [{'type': 'GadsmeManager'}]},
       {'name': 'AdScreenProportion', 'components': [{'type': 'AdScreenProportion'}]}]
os.makedirs(os.path.dirname(OUT), exist_ok=True)
with open(OUT, 'w') as f:
    json.dump({'roots': [game, canvas] + ads}, f, indent=1)
    f.write('\n')
