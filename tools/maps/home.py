#!/usr/bin/env python3
"""Writes the maps of the home side: data/map/<id>/map.dat, events.csv, enemy.csv.

The written files are the source of truth and are kept in the repository; this
script is only a convenience for laying them out again. Run from the
repository root: python3 tools/maps/home.py

The maps are drawn with the symbols of tools/maps/mapkit.py.
"""
import mapkit


class Map(mapkit.Map):
    pass


# Ordinary enemies of the region and the three bosses. The numbers follow the
# balance rules of docs/world-plan.md (section 4): at the level and equipment a
# player has on arrival an ordinary enemy's hit costs 1 or 2 points, it falls
# to two or three clean strikes, and it moves at most half her walking speed.
# Arrival figures (attack / defence / HP) are noted per group.
KINDS = {
    # map 1, level 1 with the starting clothes: 120 / 115 / 40
    'slime': dict(image=1, w=16, h=16, hit=(2, 4, 12, 12), speed=4, routine=0,
                  hp=30, atk=116, **{'def': 104}, exp=10, params=[0, 120, 0, 0, 0, 0, 0, 0, 0, 0]),
    'rat': dict(image=3, w=16, h=16, hit=(2, 4, 12, 12), speed=5, routine=1,
                hp=28, atk=117, **{'def': 106}, exp=14),
    # map 2, level 2..3 with the 重ね着: 123..126 / 121..124 / 45..51
    'redslime': dict(image=44, w=16, h=16, hit=(2, 4, 12, 12), speed=5, routine=0,
                     hp=36, atk=123, **{'def': 110}, exp=14, params=[0, 90, 0, 0, 0, 0, 0, 0, 0, 0]),
    # dog village fields (15), level 5 with the グローブ: 137 / 129 / 62
    'bee': dict(image=5, w=16, h=16, hit=(2, 2, 12, 12), speed=9, routine=0,
                hp=36, atk=130, **{'def': 118}, exp=16, params=[0, 60, 0, 0, 0, 0, 0, 0, 0, 0]),
    'snake': dict(image=7, w=16, h=16, hit=(2, 4, 12, 12), speed=5, routine=2,
                  hp=48, atk=131, **{'def': 120}, exp=18),
    'mushroom': dict(image=6, w=16, h=16, hit=(2, 2, 12, 14), speed=4, routine=3,
                     hp=44, atk=131, **{'def': 121}, exp=22,
                     params=[60, 0, 0, 0, 0, 12, 0, 0, 0, 0]),
    # caves 104, 106: level 6: 140 / 132 / 67
    'bat': dict(image=8, w=16, h=16, hit=(2, 2, 12, 12), speed=10, routine=0,
                hp=38, atk=133, **{'def': 121}, exp=20, params=[0, 60, 0, 0, 0, 0, 0, 0, 0, 0]),
    'cslime': dict(image=11, w=16, h=16, hit=(2, 4, 12, 12), speed=5, routine=0,
                   hp=46, atk=134, **{'def': 124}, exp=22),
    # caves 109.., level 6..7 with the オーバーオール and the イヤリング: 143..148 / 135..140 / 67..72
    'spider': dict(image=9, w=16, h=16, hit=(1, 3, 14, 12), speed=5, routine=1,
                   hp=48, atk=134, **{'def': 126}, exp=26),
    'golem': dict(image=10, w=16, h=16, hit=(1, 1, 14, 14), speed=4, routine=4,
                  hp=52, atk=141, **{'def': 130}, exp=32,
                  params=[90, 0, 0, 0, 0, 12, 0, 0, 0, 0]),
    # boss 1, level 4 with the 重ね着: 129 / 126 / 56. Trots (0.6) and charges
    # (1.6) by turns, 240 frames each, turning at random; no shots.
    'boss1': dict(image=2, w=32, h=32, hit=(4, 6, 24, 22), speed=6, routine=7,
                  hp=140, atk=128, **{'def': 115}, exp=150,
                  params=[0, 6, 16, 0, 0, 0, 0, 0, 0, 0]),
    # boss 2, level 7..8 with the 鉄の棒, オーバーオール, イヤリング: 148..151 / 140..143 / 72..78
    'boss2': dict(image=35, w=32, h=32, hit=(2, 4, 28, 26), speed=8, routine=5,
                  hp=160, atk=141, **{'def': 133}, exp=500,
                  params=[0, 0, 0, 0, 0, 2, 0, 0, 0, 0]),
    # boss 3, level 9..10 with the ネックレス: 154..157 / 147..150 / 83..88
    'boss3': dict(image=4, w=32, h=32, hit=(3, 3, 26, 26), speed=7, routine=6,
                  hp=180, atk=148, **{'def': 140}, exp=800,
                  params=[90, 0, 0, 0, 0, 14, 0, 0, 0, 2]),
}


Map.KINDS = KINDS


def house_interior(mid, floor='.'):
    """A room of 24 x 16 cells in a 36 x 22 map; the way out is at the bottom."""
    m = Map(mid, 36, 22, fill='#', floor=None)
    m.rect(6, 4, 29, 19, floor)
    m.rect(16, 19, 19, 19, 'd')
    m.warp('the way out to the town', 16, 19, 4, 1, 0, *HOUSE_LANDING[mid])
    return m


# Doors of the town: house map -> (door notch x, door row). Landing outside is
# two rows below the notch; landing inside every house is (17, 16).
HOUSES = {3: (4, 3), 4: (18, 3), 6: (34, 3), 7: (4, 16), 8: (44, 16), 9: (4, 28), 10: (44, 28)}
HOUSE_LANDING = {}


def town():
    m = Map(0, 64, 40, fill='T', floor=',')
    # roads
    m.rect(1, 10, 62, 11, '=')
    m.rect(1, 23, 62, 24, '=')
    m.rect(30, 4, 33, 38, '=')
    m.rect(49, 4, 50, 10, '=')
    # houses
    doors = {}
    for hid, (x, y) in HOUSES.items():
        doors[hid] = m.house(x, y)
    doors[5] = m.house(45, 0, w=10, h=4)      # rir's house, against the north edge
    m.rect(45, 0, 54, 0, 'T')
    for hid, (dx, dy) in doors.items():
        HOUSE_LANDING[hid] = (dx, dy + 2)
    # the pond in the middle of the square, with flowers round it
    m.rect(18, 14, 27, 20, '*')
    m.rect(20, 15, 25, 19, '~')
    m.rect(36, 14, 41, 20, '*')
    # a fenced yard for the chickens (south-east)
    m.frame(55, 27, 62, 35, 'f')
    m.rect(56, 28, 61, 34, ',')
    m.rect(57, 35, 60, 35, ',')                # the yard's gate
    # trees
    for x, y in [(16, 30), (17, 31), (24, 33), (40, 30), (41, 33), (60, 5), (58, 14), (2, 13), (14, 36)]:
        m.put(x, y, 'T')
    # the way out to the fields
    m.rect(29, 38, 34, 38, '=')
    m.warp('the way to the fields (map 1)', 29, 38, 6, 1, 1, 31, 5)
    order = [3, 4, 5, 6, 7, 8, 9, 10]
    names = {3: 'the inn', 4: "Mei's house", 5: "rir's house", 6: 'the general store',
             7: 'the tabby family', 8: "Nekojii's house", 9: "granny's house", 10: 'the watch house'}
    for hid in order:
        dx, dy = doors[hid]
        m.door('door of %s (map %d)' % (names[hid], hid), dx, dy, hid, 17, 16)
    m.thing('sign at the way out', 1, 27, 34)
    m.person('orange tabby man by the road', 11, 34, 12, d=1)
    m.person('white cat woman at the pond', 12, 24, 13, d=1)
    m.person('black kitten in the square', 13, 36, 21, d=2)
    m.person('calico granny on her bench', 14, 12, 25, d=1)
    m.person('grey cat kid playing', 51, 42, 12, d=2)
    m.person('watchcat at the way out', 44, 35, 34, d=1)
    m.person('chicken in the yard', 66, 57, 29, d=3)
    m.thing('the well', 61, 40, 26, hit=(0, 0, 16, 16))
    m.thing('notice board', 63, 27, 8)
    m.thing('cat statue', 71, 38, 16)
    m.person('chicken in the yard', 66, 60, 31, d=2, timer=120)
    return m


def houses():
    maps = []
    # 3 the inn
    m = house_interior(3)
    m.person('innkeeper', 43, 10, 7, d=1)
    m.person('dog traveller staying at the inn', 52, 24, 8, d=2)
    m.blocker('bed', 58, 26, 14)
    m.blocker('bed', 58, 22, 14)
    maps.append(m)
    # 4 Mei's house
    m = house_interior(4)
    m.person("Mei's mother", 12, 10, 8, d=1)
    m.person('Mei', 7, 22, 8, d=1)
    m.thing("Mei's bookshelf", 57, 14, 4)
    m.blocker('bed', 58, 26, 5)
    maps.append(m)
    # 5 rir's house
    m = house_interior(5)
    m.thing("rir's bed", 58, 8, 5)
    m.thing("rir's desk and diary", 59, 20, 5)
    m.blocker('potted plant', 60, 28, 5)
    maps.append(m)
    # 6 general store
    m = house_interior(6)
    m.person('shopkeeper', 43, 12, 8, d=1)
    m.person('customer', 11, 22, 13, d=0)
    m.thing('barrel of dried fish', 70, 26, 5)
    m.blocker('shelf', 57, 8, 4)
    maps.append(m)
    # 7 the tabby family
    m = house_interior(7)
    m.person('black kitten playing', 13, 12, 12, d=3)
    m.person('tabby father', 11, 22, 6, d=1)
    m.blocker('table', 59, 18, 8)
    maps.append(m)
    # 8 Nekojii
    m = house_interior(8)
    m.person('Nekojii', 6, 17, 7, d=1)
    m.thing("Nekojii's bookshelf", 57, 8, 4)
    m.blocker('potted plant', 60, 28, 4)
    maps.append(m)
    # 9 granny
    m = house_interior(9)
    m.person('calico granny at home', 14, 12, 6, d=1)
    m.person('grey cat kid', 51, 22, 12, d=2)
    m.blocker('potted plant', 60, 6, 18)
    maps.append(m)
    # 10 the watch house
    m = house_interior(10)
    m.person('captain of the watch', 44, 17, 6, d=1)
    m.person('young watchcat', 44, 24, 12, d=2)
    m.thing('duty roster', 63, 8, 4)
    maps.append(m)
    return maps


def field1():
    m = Map(1, 60, 40, fill='T', floor=',')
    m.rect(29, 1, 34, 20, '=')
    m.rect(1, 17, 58, 22, '=')
    m.rect(40, 28, 50, 34, '~')
    m.rect(8, 28, 16, 34, 'T')
    m.rect(10, 4, 20, 9, 'T')
    m.rect(42, 4, 50, 10, 'T')
    for x, y in [(24, 30), (25, 31), (36, 27), (52, 13), (6, 13), (20, 26)]:
        m.put(x, y, 'T')
    m.warp('north to the town (map 0)', 29, 1, 6, 1, 0, 31, 35)
    m.warp('east to the next village (map 12)', 58, 17, 1, 6, 12, 4, 17)
    m.warp('west to the watch field (map 2)', 1, 17, 1, 6, 2, 41, 27)
    m.thing('signpost at the crossroads', 1, 37, 14)
    m.thing('signpost towards the watch', 1, 8, 14)
    m.person('cat traveller resting', 11, 26, 14, d=3)
    m.enemy('slime', 'slime', 44, 20, d=2)
    m.enemy('slime', 'slime', 20, 30, d=3)
    m.enemy('rat', 'rat', 12, 20, d=3)
    m.enemy('slime', 'slime', 53, 26, d=0)
    m.enemy('rat', 'rat', 28, 34, d=2)
    return m


def village12():
    m = Map(12, 48, 36, fill='T', floor=',')
    m.rect(1, 15, 46, 20, '=')
    m.rect(22, 4, 25, 32, '=')
    m.house(26, 3, w=12, h=6, door=False)      # the head's house
    m.house(8, 4, w=9, h=5, door=False)
    m.house(8, 24, w=9, h=5, door=False)
    m.house(30, 24, w=10, h=5, door=False)
    m.rect(40, 8, 44, 12, '~')
    m.warp('west to the field (map 1)', 1, 15, 1, 6, 1, 53, 19)
    m.thing('village sign', 1, 7, 13)
    m.person('head of the village', 9, 31, 10, d=1)
    m.person('villager by the pond', 11, 38, 14, d=1)
    m.person('old villager', 14, 18, 22, d=1)
    m.person('tailor', 12, 12, 10, d=1)
    m.person('village kid', 13, 28, 30, d=3)
    m.thing('village well', 61, 18, 12)
    m.person('head of the village\'s wife', 12, 35, 10, d=1)
    return m


def field2():
    m = Map(2, 48, 40, fill='T', floor=',')
    # north strip (behind the guard) rows 1..6, the wall row 7
    # the watch post: a band of cliffs rows 7..12 with one pass, columns
    # 17..19, and beside it the alcove (20..22 x 8..9) the guard steps into
    m.rect(1, 7, 46, 12, 'c')
    m.rect(17, 7, 19, 12, '=')
    m.rect(20, 8, 22, 9, '=')
    m.rect(17, 13, 19, 24, '=')
    m.rect(17, 24, 46, 25, '=')
    m.rect(20, 1, 27, 6, '=')
    # tree mazes with charms in the south field
    m.rect(2, 30, 10, 37, 'T'); m.rect(3, 31, 8, 36, ','); m.rect(6, 30, 8, 30, ',')
    m.rect(36, 31, 45, 37, 'T'); m.rect(38, 32, 44, 36, ','); m.rect(38, 31, 40, 31, ',')
    m.rect(24, 30, 30, 33, '~')
    # the flower garden behind two fence pieces (south-west of the passage)
    m.frame(2, 15, 12, 23, 'f')
    m.rect(3, 16, 11, 22, '*')
    m.rect(4, 23, 5, 23, '*')
    m.rect(9, 23, 10, 23, '*')
    m.warp('east to the crossroads (map 1)', 46, 24, 1, 6, 1, 5, 19)
    m.warp('north to the boar field (map 11)', 22, 1, 4, 1, 11, 23, 43)
    m.rect(22, 0, 25, 0, 'T')
    m.thing('signpost before the watch', 1, 22, 20)
    m.thing('signpost in the north strip', 1, 29, 3)
    m.person('watchcat by the fire', 44, 26, 18, d=2)
    m.person('watchcat on the lookout', 44, 40, 15, d=1)
    # his box is as wide as the pass; he steps aside into the alcove
    m.ev('the guard of the watch', 1, 1, 24, 17, 8, (0, 0, 24, 16), speed=5, d=1)
    m.thing('red charm', 19, 2, 2)
    m.blocker('lamp post', 62, 14, 20)
    m.blocker('lamp post', 62, 22, 15)
    m.blocker('barrel', 70, 30, 19)
    m.blocker('barrel', 70, 32, 19)
    m.blocker('fence piece at the west garden gate', 64, 4, 23, hit=(0, 0, 16, 8))
    m.blocker('fence piece at the east garden gate', 64, 9, 23, hit=(0, 0, 16, 8))
    m.blocker('lamp post', 62, 40, 20)
    m.blocker('lamp post', 62, 12, 3)
    m.thing('blue charm', 19, 45, 2)
    m.thing('yellow charm', 19, 4, 32)
    m.thing('green charm', 19, 42, 33)
    m.thing('purple charm', 19, 14, 17)
    m.thing('brown charm', 19, 1, 26)
    m.thing('white charm', 19, 35, 2)
    m.thing('black charm', 19, 20, 37)
    m.enemy('rat', 'rat', 30, 26, d=2)
    m.enemy('red slime', 'redslime', 14, 34, d=3)
    m.enemy('rat', 'rat', 34, 24, d=2)
    m.enemy('red slime', 'redslime', 40, 3, d=2)
    m.enemy('rat', 'rat', 7, 3, d=3)
    return m


def field11():
    m = Map(11, 56, 50, fill='T', floor=None)
    m.rect(22, 1, 25, 1, 'g')
    m.rect(22, 48, 25, 48, 'g')
    # the way north: four cells, then a neck of three the boar cannot pass
    m.rect(22, 2, 25, 9, '=')
    m.rect(22, 10, 24, 11, '=')
    # the clearing, 32 x 18 cells, where the boar trots and charges
    m.rect(12, 12, 43, 29, ',')
    m.rect(22, 12, 24, 29, '=')
    for x, y in [(15, 14), (39, 15), (16, 26), (38, 26)]:
        m.rect(x, y, x + 2, y + 1, '*')
    # the way in from the south: a neck of three, then the approach
    m.rect(22, 30, 24, 32, '=')
    m.rect(19, 33, 28, 47, ',')
    m.rect(22, 33, 25, 47, '=')
    m.warp('south to the watch field (map 2)', 22, 48, 4, 2, 2, 23, 5)
    m.warp('north to the dog village (map 14)', 22, 0, 4, 2, 14, 23, 35)
    m.strip('boss 1 warning strip', 19, 38, 10, 2, action=1)
    m.enemy('boss 1: the great boar (trots and charges)', 'boss1', 30, 18, d=2, boss=1)
    return m


def village14():
    m = Map(14, 56, 40, fill='T', floor=',')
    m.rect(22, 20, 25, 38, '=')
    m.rect(1, 8, 54, 13, '=')
    m.rect(14, 14, 45, 20, '=')
    m.house(20, 1, w=14, h=6, door=False)       # the head's house
    m.house(4, 16, w=8, h=5, door=False)
    m.house(4, 28, w=9, h=5, door=False)        # the smithy
    m.house(36, 24, w=10, h=5, door=False)
    m.frame(40, 30, 52, 37, 'f')                # the puppies' run
    m.rect(41, 31, 51, 36, ',')
    m.rect(47, 30, 48, 30, ',')                # the run's gate
    m.rect(46, 22, 50, 23, '~')
    m.rect(22, 39, 25, 39, 'T')
    m.rect(22, 38, 25, 38, '=')
    m.warp('south to the boar field (map 11)', 22, 38, 4, 1, 11, 23, 5)
    m.warp('east to the rock field (map 15)', 54, 8, 1, 6, 15, 5, 10)
    m.person('head of the dog village', 10, 27, 7, d=1)
    m.thing('village sign', 1, 26, 33)
    m.person('brown dog man', 15, 16, 14, d=1)
    m.person('white dog woman', 16, 34, 17, d=2)
    m.person('puppy in the run', 17, 45, 33, d=3)
    m.person('dog traveller', 52, 44, 7, d=1)
    m.thing('village well', 61, 30, 22)
    m.person('blacksmith', 45, 8, 33, d=1)
    m.person('dog villager at the gate', 15, 50, 14, d=2)
    m.thing('bone pile', 70, 14, 33)
    m.person('Wantaro (back home)', 8, 32, 14, d=1)
    m.person("Wantaro's mother", 16, 10, 22, d=1)
    return m


def field15():
    m = Map(15, 48, 36, fill='T', floor=',')
    m.rect(1, 8, 23, 13, '=')
    m.rect(18, 14, 23, 19, '=')
    # the cliff across the map with one gap (rows 17..18) closed by the rock
    m.rect(24, 1, 25, 34, 'c')
    m.rect(24, 17, 25, 19, '=')
    m.rect(26, 17, 40, 19, '=')
    m.rect(34, 2, 37, 16, '=')
    m.rect(38, 19, 41, 28, '=')
    m.rect(38, 26, 46, 29, '=')
    m.rect(5, 24, 12, 30, '~')
    m.rect(30, 28, 34, 32, 'T')
    m.rect(34, 0, 37, 0, 'T')
    m.warp('west to the dog village (map 14)', 1, 8, 1, 6, 14, 51, 10)
    m.warp('north to the barrier field (map 16)', 34, 1, 4, 1, 16, 5, 15)
    m.thing('the rock', 2, 24, 17, hit=(0, 0, 16, 24), size=(16, 24))
    m.warp('into the cave (map 104)', 46, 26, 1, 4, 104, 5, 18)
    m.thing('signpost before the rock', 1, 20, 21)
    m.thing('signpost beyond the rock', 1, 30, 14)
    m.enemy('bee', 'bee', 12, 16, d=3)
    m.enemy('snake', 'snake', 8, 18, d=0)
    m.enemy('mushroom', 'mushroom', 30, 22, d=3)
    m.enemy('bee', 'bee', 40, 8, d=1)
    m.enemy('snake', 'snake', 43, 14, d=2)
    return m


def field16():
    m = Map(16, 48, 36, fill='T', floor=None)
    # the way in from the west (gate columns 2/3), a neck of three rows at 9..11
    m.rect(1, 14, 8, 17, '=')
    m.rect(2, 14, 3, 17, 'g')
    m.rect(0, 14, 0, 17, 'T')
    m.rect(9, 14, 11, 16, '=')
    # the field: 33 x 19 cells
    m.rect(12, 9, 44, 27, ',')
    for x, y in [(17, 12), (39, 12), (17, 24), (31, 25)]:
        m.rect(x, y, x + 1, y + 1, 'T')
    m.rect(35, 21, 43, 26, '*')
    # the way north through the barrier: a neck of three, then four cells
    m.rect(22, 7, 24, 8, '=')
    m.rect(22, 1, 25, 6, '=')
    m.rect(22, 0, 25, 0, 'T')
    m.warp('west to the rock field (map 15)', 0, 14, 2, 4, 15, 35, 5)
    m.warp('north through the barrier (map 18)', 22, 1, 4, 1, 18, 24, 56)
    m.thing('the barrier', 4, 22, 4, hit=(0, 0, 32, 16), size=(32, 16))
    m.thing('signpost before the barrier', 1, 27, 10)
    m.thing('the charm stone', 5, 40, 23)
    m.strip('boss 3 warning strip', 7, 14, 2, 4, action=3)
    m.enemy('boss 3: the thorn beetle (double volley)', 'boss3', 30, 16, d=2, boss=3)
    return m


# ---- the caves ---------------------------------------------------------------
def cave(mid, rooms, fill='#'):
    m = Map(mid, 40, 24, fill=fill, floor=None)
    for r in rooms:
        m.rect(*r, '.')
    return m


def caves():
    out = []
    # 104: entrance from the rock field (west), key chest, spring, on to 106 (north-east)
    m = cave(104, [(1, 11, 15, 21), (10, 1, 38, 10), (24, 11, 37, 21)])
    m.warp('back out to the rock field (map 15)', 1, 17, 1, 4, 15, 41, 27)
    m.thing('chest: the cave key', 0, 36, 19)
    m.thing('spring', 18, 26, 18)
    m.warp('deeper (map 106)', 38, 3, 1, 4, 106, 5, 18)
    m.enemy('bat', 'bat', 20, 4, d=3)
    m.enemy('cave slime', 'cslime', 12, 10, d=1)
    m.enemy('bat', 'bat', 31, 17, d=2)
    out.append(m)
    # 106
    m = cave(106, [(1, 12, 12, 21), (8, 7, 31, 14), (14, 1, 25, 8), (26, 12, 38, 21)])
    m.warp('back (map 104)', 1, 17, 1, 4, 104, 33, 4)
    m.warp('deeper (map 109)', 38, 17, 1, 4, 109, 5, 18)
    m.thing('claw marks on the wall', 1, 19, 2)
    m.thing('spring', 18, 20, 5)
    m.enemy('bat', 'bat', 20, 10, d=2)
    m.enemy('bat', 'bat', 28, 18, d=2)
    m.enemy('cave slime', 'cslime', 10, 11, d=3)
    out.append(m)
    # 109
    m = cave(109, [(1, 10, 12, 21), (9, 1, 38, 9), (17, 9, 22, 12), (14, 12, 28, 21)])
    m.warp('back (map 106)', 1, 17, 1, 4, 106, 33, 18)
    m.thing('chest: overalls', 0, 24, 18)
    m.warp('deeper (map 114)', 38, 3, 1, 4, 114, 5, 4)
    m.enemy('cave slime', 'cslime', 18, 17, d=3)
    m.enemy('bat', 'bat', 26, 4, d=2)
    m.enemy('spider', 'spider', 9, 12, d=1)
    out.append(m)
    # 114
    m = cave(114, [(1, 1, 13, 9), (9, 9, 14, 14), (9, 13, 38, 21), (28, 1, 37, 13)])
    m.warp('back (map 109)', 1, 3, 1, 4, 109, 33, 4)
    m.warp('deeper (map 118)', 38, 17, 1, 4, 118, 5, 18)
    m.thing('chest: earrings', 0, 36, 4)
    m.thing('spring', 18, 8, 2)
    m.enemy('spider', 'spider', 20, 18, d=2)
    m.enemy('cave slime', 'cslime', 32, 10, d=1)
    m.enemy('bat', 'bat', 11, 12, d=0)
    out.append(m)
    # 118
    m = cave(118, [(1, 10, 16, 21), (11, 1, 38, 9), (22, 9, 35, 16)])
    m.warp('back (map 114)', 1, 17, 1, 4, 114, 33, 18)
    m.warp('deeper (map 119)', 38, 3, 1, 4, 119, 5, 18)
    m.thing('spring', 18, 30, 12)
    m.enemy('golem', 'golem', 24, 4, d=3)
    m.enemy('cave slime', 'cslime', 10, 18, d=3)
    m.enemy('spider', 'spider', 13, 12, d=1)
    out.append(m)
    # 119: the locked door in a passage two cells wide
    m = cave(119, [(1, 12, 16, 21), (10, 6, 20, 13), (21, 9, 24, 11), (25, 2, 38, 15)])
    m.warp('back (map 118)', 1, 17, 1, 4, 118, 33, 4)
    m.warp('beyond the door (map 124)', 38, 6, 1, 4, 124, 5, 18)
    m.thing('the locked cave door', 3, 22, 9, hit=(0, 0, 16, 24), size=(16, 24))
    m.enemy('bat', 'bat', 10, 18, d=3)
    m.enemy('spider', 'spider', 30, 11, d=2)
    out.append(m)
    # 124
    m = cave(124, [(1, 10, 13, 21), (9, 1, 31, 9), (26, 9, 31, 13), (22, 13, 38, 21)])
    m.warp('back (map 119)', 1, 17, 1, 4, 119, 33, 6)
    m.thing('chest: iron rod', 0, 20, 4)
    m.warp('to the crystal hall (map 125)', 38, 17, 1, 4, 125, 17, 25)
    m.enemy('golem', 'golem', 28, 12, d=1)
    m.enemy('cave slime', 'cslime', 15, 5, d=2)
    m.enemy('bat', 'bat', 28, 18, d=2)
    out.append(m)
    # 125: the crystal hall (boss 2). Arena cols 2..33 x rows 2..19, gates at
    # columns 16..19 of rows 0/1 and 20/21, the approach below.
    m = Map(125, 36, 32, fill='#', floor=None)
    m.rect(2, 2, 33, 19, '.')
    m.rect(16, 1, 19, 1, 'g')
    m.rect(16, 20, 19, 21, 'g')
    m.rect(14, 22, 21, 30, '.')
    for x, y in [(5, 5), (29, 5), (5, 15), (29, 15)]:
        m.rect(x, y, x + 1, y + 1, '#')
    m.warp('back (map 124)', 14, 30, 8, 1, 124, 33, 19)
    m.warp('north to the deepest cave (map 126)', 16, 0, 4, 2, 126, 17, 16)
    m.strip('boss 2 warning strip', 2, 15, 32, 2, action=2)
    m.enemy('boss 2: the crystal crab (guard and spray)', 'boss2', 16, 9, d=3, boss=2)
    out.append(m)
    # 126: Mei and Wantaro
    m = Map(126, 36, 22, fill='#', floor=None)
    m.rect(8, 4, 27, 19, '.')
    m.rect(28, 4, 32, 7, '.')
    m.warp('back to the crystal hall (map 125)', 16, 19, 4, 1, 125, 17, 5)
    m.person('Mei, found', 7, 16, 8, d=1)
    m.warp('the way out to the rock field (map 15)', 32, 4, 1, 4, 15, 38, 22)
    m.person('Wantaro, found', 8, 19, 8, d=1)
    out.append(m)
    return out


def main():
    maps = [town()] + houses() + [field1(), village12(), field2(), field11(), village14(),
                                  field15(), field16()] + caves()
    for m in maps:
        m.write()
    print('wrote', ' '.join(str(m.mid) for m in maps))


if __name__ == '__main__':
    main()
