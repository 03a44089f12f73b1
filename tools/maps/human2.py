#!/usr/bin/env python3
"""Writes the maps of the human side's second stretch: the long road with the
keeper of the pass (22), the field before the second village (23), the second
village (211) and its head's house (311), the field of the memorial stone
(24), the gate (402), the old gatekeeper's house in the first village (302),
the first village at night (251) and the trial cave (601..610).

The written files are the source of truth and are kept in the repository; this
script is only a convenience for laying them out again. Run from the
repository root: python3 tools/maps/human2.py

The maps are drawn with the symbols of tools/maps/mapkit.py; slots, warps and
landings follow docs/world-plan.md (sections 1 and 2b).
"""
import human
import mapkit


class Map(mapkit.Map):
    pass


def wander(turn):
    return [0, turn, 0, 0, 0, 0, 0, 0, 0, 0]


# Ordinary enemies of the stretch and boss 9, built to the balance rules of
# docs/world-plan.md (section 4) against the arrival figures the play-through
# measures (attack / defence / HP, noted per group): a hit costs 1 near a
# region's entrance and 2 deeper in, two to four clean strikes fell an enemy,
# wanderers move at most 1.0 px a frame and chasers 0.6.
KINDS = {
    # the long road, the field before the second village and the memorial
    # stone's field, level 16 with the 光の棒, ピーコート, ブレスレット: 180 / 172 / 121
    'crow': dict(image=12, w=16, h=16, hit=(2, 2, 12, 12), speed=10, routine=0,
                 hp=96, atk=173, **{'def': 148}, exp=62, params=wander(60)),
    'wolf': dict(image=13, w=16, h=16, hit=(1, 3, 14, 12), speed=6, routine=1,
                 hp=100, atk=174, **{'def': 146}, exp=70),
    'boar': dict(image=14, w=16, h=16, hit=(1, 3, 14, 12), speed=8, routine=0,
                 hp=108, atk=174, **{'def': 145}, exp=72, params=wander(90)),
    'bandit': dict(image=15, w=16, h=16, hit=(2, 2, 12, 14), speed=5, routine=2,
                   hp=100, atk=174, **{'def': 147}, exp=80),
    'scarecrow': dict(image=16, w=16, h=16, hit=(2, 1, 12, 15), speed=3, routine=3,
                      hp=100, atk=174, **{'def': 148}, exp=78,
                      params=[70, 0, 0, 0, 0, 12, 0, 0, 0, 0]),
    # the trial cave, level 17 with the tier-3 gear: 183 / 175 / 126; the
    # ファイヤーリング (602) brings her defence to 181, the ファイヤーロープ
    # (605) to 190, the ファイヤーソード (606) her attack to 198
    'spirit': dict(image=21, w=16, h=16, hit=(2, 2, 12, 12), speed=10, routine=0,
                   hp=110, atk=173, **{'def': 150}, exp=150, params=wander(60)),
    'lavaslime': dict(image=22, w=16, h=16, hit=(1, 4, 14, 12), speed=5, routine=0,
                      hp=120, atk=177, **{'def': 148}, exp=160, params=wander(120)),
    'salamander': dict(image=23, w=16, h=16, hit=(1, 3, 14, 12), speed=6, routine=1,
                       hp=120, atk=182, **{'def': 152}, exp=175),
    # deeper in, from 606 on, with the ファイヤーロープ: 186 / 193 / 132, and
    # 201 / 193 with the ファイヤーソード (level 18)
    'imp': dict(image=24, w=16, h=16, hit=(2, 2, 12, 13), speed=4, routine=3,
                hp=124, atk=195, **{'def': 150}, exp=190,
                params=[60, 0, 0, 0, 0, 12, 0, 0, 0, 0]),
    'salamander2': dict(image=23, w=16, h=16, hit=(1, 3, 14, 12), speed=6, routine=1,
                        hp=104, atk=195, **{'def': 160}, exp=185),
    'lavaslime2': dict(image=22, w=16, h=16, hit=(1, 4, 14, 12), speed=5, routine=0,
                       hp=140, atk=194, **{'def': 160}, exp=180, params=wander(120)),
    # Boss 9, the summoner of the trial cave (routine 13), level 19 with the
    # fire gear: 204 / 195 / 137. It never walks: it stands at the end of a
    # causeway into a lava lake and calls bats up onto an island in the lava
    # (the program's walker minions: hp 180, attack 220, defence 150, 2 px a
    # frame), which the lava keeps from her, and fires aimed shots of damage
    # 192 along the causeway. Its sprite is 32 x 32; width and height 16 put
    # the point it fires from on the causeway (the point it summons at, 20 px
    # right and 16 down of its top-left, lies on the island); its body is
    # 14 x 14 in the causeway's lower two rows. It faces west, down the
    # causeway: a blow level with its face is a head-on clash that costs her
    # 3, a blow on its shoulder from the causeway's upper row is clean, and if
    # she stands against it, it throws her back along the causeway.
    'boss9': dict(image=54, w=16, h=16, hit=(1, 1, 14, 14), speed=0, routine=13,
                  hp=240, atk=198, **{'def': 182}, exp=3000,
                  params=[30, 50, 0, 0, 0, 0, 0, 0, 0, 0]),
}
Map.KINDS = KINDS


# ---- the long road --------------------------------------------------------------
# 310 x 70 cells. From the first village (west, rows 19..22) the road winds
# north across a meadow, over the river, down to a southern meadow, through a
# wood and over the hills, and comes down to the keeper's post in the south
# east: the way past him is three rows high (59..61) where he stands (cols
# 292..293); once he steps down into the niche below (rows 62..64) it is open.
def road22():
    m = Map(22, 301, 70, fill='T', floor=None)
    # A: the meadow by the village
    m.rect(1, 10, 36, 32, ',')
    m.rect(1, 19, 40, 22, '=')
    m.rect(12, 26, 20, 29, '*')
    # B: a valley east
    m.rect(36, 14, 72, 28, ',')
    m.rect(36, 19, 66, 22, '=')
    m.rect(46, 25, 50, 28, 'T')
    m.rect(56, 14, 60, 16, 'T')
    # C: up to the north meadow and east along it
    m.rect(52, 3, 108, 14, ',')
    m.rect(63, 6, 66, 22, '=')
    m.rect(63, 6, 109, 9, '=')
    m.rect(74, 11, 80, 14, 'c')
    m.rect(90, 3, 96, 4, 'c')
    # D: the river with its bridge
    m.rect(110, 1, 115, 68, '~')
    m.rect(110, 6, 115, 9, 'B')
    # E: east of the river, then south
    m.rect(116, 3, 160, 30, ',')
    m.rect(116, 6, 150, 9, '=')
    m.rect(147, 6, 150, 40, '=')
    m.rect(124, 14, 136, 24, 'T')
    m.rect(154, 16, 160, 22, 'c')
    # F: the southern meadow and its pond
    m.rect(118, 31, 200, 52, ',')
    m.rect(116, 31, 118, 52, ',')
    m.rect(147, 37, 200, 40, '=')
    m.rect(122, 44, 134, 49, '~')
    m.rect(121, 43, 135, 43, '*')
    m.rect(166, 44, 172, 50, 'T')
    m.rect(182, 31, 190, 33, 'T')
    # G: the wood
    m.rect(196, 33, 224, 45, ',')
    for x in (200, 208, 216):
        m.rect(x, 33, x + 3, 35, 'T')
        m.rect(x + 4, 42, x + 7, 45, 'T')
    m.rect(196, 37, 224, 40, '=')
    # H: over the hills
    m.rect(220, 14, 264, 46, ',')
    m.rect(221, 20, 224, 40, '=')
    m.rect(221, 20, 256, 23, '=')
    m.rect(253, 20, 256, 61, '=')
    m.rect(230, 28, 246, 40, 'c')
    m.rect(232, 30, 244, 38, 'T')
    m.rect(258, 14, 264, 18, 'c')
    # things along the way: boulders, flowers, a spring pool, a lone tree
    for x, y in [(30, 28), (33, 12), (70, 26), (100, 12), (120, 27), (158, 26), (188, 48),
                 (228, 44), (262, 40), (250, 26)]:
        m.rect(x, y, x + 1, y + 1, 'o')
    for x0, y0, x1, y1 in [(54, 25, 58, 27), (96, 5, 102, 6), (138, 3, 146, 4), (176, 45, 182, 48),
                           (226, 15, 232, 17), (256, 45, 262, 47)]:
        m.rect(x0, y0, x1, y1, '*')
    m.rect(82, 4, 86, 6, '~')
    m.rect(156, 30, 160, 33, 'T')
    m.rect(194, 48, 198, 51, 'T')
    # I: down to the keeper's post, and the pass cut through the rock
    m.rect(236, 47, 288, 64, ',')
    m.rect(253, 58, 288, 61, '=')
    m.rect(240, 50, 248, 54, '*')
    m.house(276, 49, w=8, h=5, door=False)       # the keeper's hut
    m.rect(289, 46, 295, 67, 'c')
    m.rect(289, 59, 295, 61, '=')                # the pass, three rows high
    m.rect(292, 62, 293, 64, ',')                # the niche he steps down into
    # J: beyond the pass the road turns north
    m.rect(296, 44, 299, 66, ',')
    m.rect(296, 44, 299, 61, '=')

    m.warp('west to the first village (map 201)', 1, 18, 1, 6, 201, 48, 20)   # slot 0
    m.warp('on to the field before the second village (map 23)', 296, 44, 4, 1,
           23, 5, 20)                                                          # slot 1
    m.thing('signpost by the village', 1, 8, 15)                               # slot 2
    m.thing('signpost at the bend north', 1, 68, 17)                           # slot 3
    m.thing('signpost at the bridge', 1, 104, 3)                               # slot 4
    m.person('traveller resting in the southern meadow', 47, 152, 44, d=3)     # slot 5
    m.thing('signpost in the wood', 1, 198, 34)                                # slot 6
    m.thing("signpost before the keeper's post", 1, 284, 55)                   # slot 7
    # slot 8: the keeper. His box (16 x 24) closes the pass at rows 59..61;
    # at progress 133 he walks to (2336, 496), into the niche below it, and
    # the fix-up puts him there (y + 24) from progress 134 on.
    m.ev('the keeper of the pass (番人)', 1, 1, 25, 292, 59, (0, 0, 16, 24), speed=5, d=1)
    m.events[8][1][7] = 24
    m.thing('signpost beyond the pass', 1, 298, 64)                            # slot 9

    m.enemy('crow', 'crow', 26, 14, d=2)
    m.enemy('crow', 'crow', 44, 17, d=3)
    m.enemy('wolf', 'wolf', 86, 11, d=2)
    m.enemy('boar', 'boar', 58, 9, d=3)
    m.enemy('crow', 'crow', 130, 27, d=2)
    m.enemy('boar', 'boar', 140, 11, d=2)
    m.enemy('wolf', 'wolf', 160, 46, d=2)
    m.enemy('scarecrow', 'scarecrow', 184, 45, d=2)
    m.enemy('bandit', 'bandit', 234, 18, d=2)
    m.enemy('boar', 'boar', 210, 38, d=3)
    m.enemy('bandit', 'bandit', 259, 30, d=0)
    m.enemy('scarecrow', 'scarecrow', 268, 55, d=2)
    return m


# ---- the field before the second village ------------------------------------------
def field23():
    m = Map(23, 60, 40, fill='T', floor=None)
    m.rect(1, 4, 58, 36, ',')
    m.rect(1, 19, 32, 22, '=')
    m.rect(29, 19, 32, 30, '=')
    m.rect(29, 27, 58, 30, '=')
    m.rect(40, 8, 48, 14, '~')
    m.rect(39, 7, 49, 7, '*')
    m.rect(10, 28, 18, 34, 'c')
    m.rect(2, 4, 8, 9, 'T')
    m.rect(50, 4, 58, 11, 'T')
    m.rect(36, 32, 40, 36, 'T')
    m.warp('west to the long road (map 22)', 1, 16, 1, 10, 22, 297, 50)        # slot 0
    m.warp('east to the second village (map 211)', 58, 25, 1, 8, 211, 5, 22)  # slot 1
    m.thing('signpost by the pass', 1, 6, 16)                                 # slot 2
    m.thing('signpost before the village', 1, 52, 24)                         # slot 3
    m.person('woodcutter taking a rest', 47, 28, 8, d=1)                     # slot 4
    m.enemy('crow', 'crow', 20, 9, d=3)
    m.enemy('wolf', 'wolf', 44, 19, d=2)
    m.enemy('bandit', 'bandit', 22, 30, d=3)
    m.enemy('scarecrow', 'scarecrow', 50, 33, d=2)
    return m


# ---- the second village and its head's house -------------------------------------
def village211():
    m = Map(211, 64, 48, fill='T', floor=',')
    m.rect(1, 21, 62, 24, '=')
    m.rect(30, 1, 33, 21, '=')
    hx, hy = m.house(36, 8, w=12, h=6)          # the head's house (map 311)
    m.rect(hx, hy + 1, hx + 1, 20, '=')
    m.house(8, 8, w=10, h=5, door=False)
    m.house(8, 30, w=10, h=5, door=False)
    m.house(44, 30, w=10, h=5, door=False)
    m.rect(22, 30, 36, 38, ':')                 # the fields
    m.rect(23, 31, 35, 37, '*')
    m.rect(50, 2, 56, 5, '~')
    m.rect(49, 6, 57, 6, '*')
    m.warp('west to the field (map 23)', 1, 19, 1, 8, 23, 53, 28)             # slot 0
    m.warp('north to the gate (map 402)', 30, 1, 4, 1, 402, 21, 49)           # slot 1
    m.warp('east to the hill of the memorial (map 24)', 62, 20, 1, 6, 24, 5, 20)  # slot 2
    m.door("door of the village head's house (map 311)", hx, hy, 311, 17, 16)  # slot 3
    m.thing('village sign', 1, 6, 17)                                          # slot 4
    m.person('villager man by the road', 47, 20, 17, d=1)                      # slot 5
    m.person('villager woman at the well', 48, 24, 26, d=3)                    # slot 6
    m.person('village child', 22, 12, 38, d=1)                                 # slot 7
    m.person('farmer in the fields', 47, 38, 34, d=2)                          # slot 8
    m.person("old woman who knew the head's daughter", 21, 52, 14, d=2)        # slot 9
    m.thing('village well', 61, 27, 26)                                        # slot 10
    m.thing('signpost at the road north', 1, 27, 12)                           # slot 11
    m.thing('signpost at the road east', 1, 58, 18)                            # slot 12
    return m


def house311():
    m = Map(311, 36, 22, fill='#', floor=None)
    m.rect(6, 4, 29, 19, '.')
    m.rect(16, 19, 19, 19, 'd')
    m.rect(14, 6, 21, 10, ':')
    m.warp('the way out to the village', 16, 19, 4, 1, 211, 41, 16)            # slot 0
    m.person('head of the second village', 34, 17, 7, d=1)                     # slot 1
    m.person("the head's housekeeper", 48, 25, 12, d=2)                        # slot 2
    m.thing("flowers from the hill in a vase", 60, 8, 5)                       # slot 3
    m.blocker('table', 59, 10, 12)                                             # slot 4
    m.thing("the daughter's bookshelf", 57, 27, 4)                             # slot 5
    return m


# ---- the hill of the memorial stone --------------------------------------------------
def field24():
    m = Map(24, 56, 44, fill='T', floor=None)
    m.rect(1, 14, 30, 32, ',')
    m.rect(1, 18, 24, 21, '=')
    m.rect(21, 5, 24, 21, '=')
    m.rect(12, 3, 52, 12, ',')
    m.rect(21, 5, 40, 8, '=')
    m.rect(38, 3, 50, 10, '*')                  # the flower hill
    m.rect(32, 13, 52, 36, ',')
    m.rect(24, 26, 36, 30, ',')
    m.rect(4, 26, 10, 30, '~')
    m.rect(2, 14, 6, 15, 'T')
    m.rect(36, 32, 40, 36, 'T')
    m.warp('west to the second village (map 211)', 1, 16, 1, 8, 211, 57, 22)  # slot 0
    # slot 1: the keepsake pendant hanging at the memorial (present from
    # progress 135 until it is taken: the fix-up)
    m.thing('the keepsake pendant at the memorial', 53, 46, 4)
    m.thing('signpost at the foot of the hill', 1, 17, 15)                    # slot 2
    m.thing("the memorial stone of the head's daughter", 65, 43, 4)           # slot 3
    m.enemy('boar', 'boar', 14, 27, d=3)
    m.enemy('wolf', 'wolf', 30, 6, d=2)
    m.enemy('crow', 'crow', 46, 28, d=0)
    m.enemy('bandit', 'bandit', 46, 18, d=2)
    return m


# ---- the gate ------------------------------------------------------------------------------
# The fortress wall (rows 26..29) across the map; its passage (cols 20..23) is
# closed by the gate (slot 3, 32 x 16, over rows 28..29). North of it lies the
# strip (slot 4) that shuts the gate behind her, and a yard whose way on is
# still buried under a rockslide.
def gate402():
    m = Map(402, 44, 56, fill='#', floor=None)
    m.rect(6, 30, 37, 46, ',')
    m.rect(20, 30, 23, 54, '=')
    m.rect(20, 26, 23, 29, '=')
    m.rect(20, 14, 23, 25, '=')
    m.rect(8, 4, 35, 13, ',')
    m.rect(20, 1, 23, 13, '=')                  # the way north to the hidden shop
    m.rect(6, 26, 19, 29, 'w')
    m.rect(24, 26, 37, 29, 'w')
    for x in (8, 14, 29, 35):
        m.rect(x, 32, x, 33, 'p')
    m.warp('south to the second village (map 211)', 19, 54, 6, 1, 211, 31, 5)  # slot 0
    m.thing('signpost on the way north', 1, 25, 5)                            # slot 1
    m.person('the gatekeeper (門番)', 38, 25, 31, d=2)                        # slot 2
    m.thing('the gate', 26, 20, 28, hit=(0, 0, 32, 16), size=(32, 16))        # slot 3
    m.strip('beyond the gate: the gate shuts behind her', 20, 22, 4, 2)       # slot 4
    m.thing('notice at the gate', 1, 16, 36)                                  # slot 5
    m.person('soldier of the gate', 38, 10, 40, d=3)                          # slot 6
    m.warp('north to the hidden shop (map 261)', 20, 1, 4, 1, 261, 19, 33)   # slot 7
    return m


# ---- the old gatekeeper's house in the first village ----------------------------------
def house302():
    m = Map(302, 36, 22, fill='#', floor=None)
    m.rect(6, 4, 29, 19, '.')
    m.rect(16, 19, 19, 19, 'd')
    m.rect(20, 6, 26, 10, ':')
    m.warp('the way out to the village', 16, 19, 4, 1, 201, 12, 11)            # slot 0
    m.person('the old gatekeeper (元門番)', 23, 17, 7, d=1)                    # slot 1
    m.thing('his old armour and spear', 57, 8, 4)                              # slot 2
    m.blocker('table', 59, 23, 8)                                              # slot 3
    m.blocker('bed', 58, 27, 15)                                               # slot 4
    return m


# ---- the first village at night ---------------------------------------------------------
# Loaded instead of 201 from progress 160 on, and for good once its hidden
# scene has been seen (flag 107): the same ground with every way out of 201
# at the same cells, and at night a path of starlight south through the wood
# to the star shrine, where the hidden scene (slot 4, a strip across the
# path) and the gate key (slot 3) wait.
def village251():
    m = Map(251, 56, 58, fill='T', floor=None)
    (hx, hy), (kx, ky) = human.village_ground(m)
    m.rect(26, 43, 29, 47, '=')                 # the path of starlight
    m.rect(18, 47, 37, 55, ',')                 # the shrine's clearing
    m.rect(23, 48, 32, 54, 'm')
    m.warp('west to the field (map 18)', 1, 18, 1, 6, 18, 53, 31)             # slot 0
    m.door("door of the village head's house (map 301)", hx, hy, 301, 17, 16)  # slot 1
    m.door("door of the old gatekeeper's house (map 302)", kx, ky, 302, 17, 16)  # slot 2
    m.thing("the offering box at the star shrine: the gate key", 0, 27, 49)    # slot 3
    m.strip('the hidden scene on the path of starlight (flag 107)', 26, 44, 4, 2)  # slot 4
    m.warp('east along the long road (map 22)', 54, 19, 1, 4, 22, 5, 20)      # slot 5
    m.thing('village sign', 1, 6, 15)                                          # slot 6
    m.thing('the star shrine', 5, 27, 51)                                      # slot 7
    m.person('night watchman with a lantern', 20, 49, 25, d=0)                 # slot 8
    m.person('the priest praying at the well', 49, 22, 26, d=2)                # slot 9
    m.person('a child who cannot sleep', 22, 30, 38, d=1)                      # slot 10
    m.thing('village well', 61, 20, 26)                                        # slot 11
    m.thing('sign at the road east', 1, 48, 16)                                # slot 12
    m.blocker('lamp post', 62, 22, 16)                                         # slot 13
    m.blocker('lamp post', 62, 38, 16)                                         # slot 14
    m.blocker('lamp post', 62, 24, 40)                                         # slot 15
    return m


# ---- the trial cave ----------------------------------------------------------------------------
# Rooms of 40 x 28 entered from below (a band over row 26, cols 18..21,
# arriving at (19, 21)) and left above (a band over row 1; coming back from
# above she stands at (19, 5)). The two locked doors (605, 608) close ways
# three cells wide (cols 18..20) at rows 8..9; beyond them she arrives at
# (18, 5). Lava (~) is a wall; the cave has no regeneration, so a spring
# stands before boss 9's hall.
def cave_room(mid, back, top=4):
    m = Map(mid, 40, 28, fill='#', floor=None)
    m.rect(3, top, 36, 23, '.')
    m.rect(18, 24, 21, 26, '=')
    m.warp('back (map %d)' % back[0], 18, 26, 4, 1, *back)
    return m


def door_way(m, on):
    """The way on north through a locked door: a corridor three cells wide."""
    m.rect(18, 1, 20, 10, '=')
    m.warp('on (map %d)' % on[0], 18, 1, 3, 1, *on)


def cave():
    out = []
    # 601: the mouth of the cave (no script)
    m = cave_room(601, (21, 37, 8))
    m.rect(18, 1, 21, 3, '=')
    m.warp('on into the cave (map 602)', 18, 1, 4, 1, 602, 19, 21)
    m.rect(5, 6, 10, 9, '~')
    m.rect(29, 15, 34, 19, '~')
    m.rect(12, 4, 13, 5, 'T')
    m.rect(26, 21, 27, 23, 'T')
    m.enemy('fire spirit', 'spirit', 9, 17, d=3)
    m.enemy('fire spirit', 'spirit', 29, 8, d=2)
    out.append(m)

    # 602: the ring on a ledge between two lava streams
    m = cave_room(602, (601, 19, 5))
    m.rect(18, 1, 21, 3, '=')
    m.warp('on (map 604)', 18, 1, 4, 1, 604, 19, 21)
    m.thing('chest: the fire ring', 0, 6, 5)                                 # slot 2
    m.thing('carving on the wall', 65, 30, 4)                               # slot 3
    m.rect(9, 4, 10, 12, '~')
    m.rect(3, 9, 8, 9, '~')
    m.rect(4, 9, 6, 9, '.')                     # a ledge of rock across the stream
    m.rect(28, 14, 36, 16, '~')
    m.enemy('fire spirit', 'spirit', 14, 16, d=3)
    m.enemy('lava slime', 'lavaslime', 30, 9, d=2)
    out.append(m)

    # 604: the silver key at the end of a lava-lit hall
    m = cave_room(604, (602, 19, 5))
    m.rect(18, 1, 21, 3, '=')
    m.warp('on (map 605)', 18, 1, 4, 1, 605, 19, 21)
    m.thing('chest: the silver key of the trial cave', 0, 33, 5)              # slot 2
    m.rect(3, 4, 8, 8, '~')
    m.rect(12, 12, 14, 14, 'b')
    m.rect(25, 12, 27, 14, 'b')
    m.rect(29, 8, 36, 9, '~')
    m.rect(33, 8, 35, 9, '.')
    m.rect(30, 4, 30, 7, '~')
    m.enemy('lava slime', 'lavaslime', 8, 18, d=3)
    m.enemy('salamander', 'salamander', 30, 18, d=2)
    out.append(m)

    # 605: the robe, and the silver door across the way on
    m = cave_room(605, (604, 19, 5), top=11)
    door_way(m, (606, 19, 21))
    m.thing('chest: the fire robe', 0, 33, 12)                                # slot 2
    m.thing('the silver door', 29, 18, 8, hit=(0, 0, 24, 16), size=(24, 16))  # slot 3
    m.thing('carving beside the door', 65, 23, 11)                           # slot 4
    m.rect(3, 11, 7, 14, '~')
    m.rect(26, 18, 30, 21, '~')
    m.enemy('salamander', 'salamander', 10, 19, d=3)
    m.enemy('lava slime', 'lavaslime', 13, 13, d=2)
    out.append(m)

    # 606: the sword on an island in a lava lake, reached by a bridge of rock
    m = cave_room(606, (605, 18, 5))
    m.rect(18, 1, 21, 3, '=')
    m.warp('on (map 607)', 18, 1, 4, 1, 607, 19, 21)
    m.rect(25, 4, 36, 12, '~')
    m.rect(30, 6, 34, 9, '.')
    m.rect(25, 7, 29, 8, '.')
    m.thing('chest: the fire sword', 0, 32, 7)                                # slot 2
    m.enemy('salamander', 'salamander2', 9, 9, d=3)
    m.enemy('imp', 'imp', 29, 18, d=2)
    m.enemy('lava slime', 'lavaslime', 8, 19, d=0)
    out.append(m)

    # 607: the gold key, guarded
    m = cave_room(607, (606, 19, 5))
    m.rect(18, 1, 21, 3, '=')
    m.thing('chest: the gold key of the trial cave', 0, 5, 5)                 # slot 1
    m.warp('on (map 608)', 18, 1, 4, 1, 608, 19, 21)
    for x, y in [(12, 9), (26, 9), (12, 17), (26, 17)]:
        m.rect(x, y, x + 1, y + 1, 'T')
    m.rect(3, 8, 9, 8, '~')
    m.enemy('imp', 'imp', 31, 6, d=2)
    m.enemy('salamander', 'salamander2', 8, 14, d=3)
    m.enemy('lava slime', 'lavaslime2', 31, 20, d=2)
    out.append(m)

    # 608: the spring before the last hall, and the gold door
    m = cave_room(608, (607, 19, 5), top=11)
    door_way(m, (609, 34, 62))
    m.thing('the gold door', 30, 18, 8, hit=(0, 0, 24, 16), size=(24, 16))   # slot 2
    m.thing('a cool spring in the rock', 18, 5, 12)                          # slot 3
    m.thing('tablet: the master of the trial', 65, 24, 11)                   # slot 4
    m.rect(30, 17, 36, 23, '~')
    m.rect(3, 20, 8, 23, '~')
    m.enemy('imp', 'imp', 12, 18, d=3)
    m.enemy('salamander', 'salamander2', 30, 13, d=2)
    out.append(m)

    # 609: boss 9's hall. Between the gates of rows 13/14 and 55/56 (cols
    # 33..36): the hall (cols 12..37 x rows 26..47) and, east of it, a lava
    # lake with a causeway (cols 38..47 x rows 39..41) out to the summoner
    # (cols 46..47 x rows 40..41) and an island (cols 48..51 x rows 42..47)
    # where its bats appear. The strip (slot 2) spans the hall at rows
    # 44..45, so that the summoner is in view when the fight begins.
    m = Map(609, 56, 70, fill='#', floor=None)
    m.rect(24, 57, 45, 66, '.')
    m.rect(33, 48, 36, 67, '=')
    m.rect(33, 55, 36, 56, 'g')
    m.rect(12, 26, 37, 47, '.')
    m.rect(38, 24, 53, 47, '~')
    m.rect(38, 39, 47, 41, '.')
    m.rect(48, 42, 51, 47, 'm')
    m.rect(33, 1, 36, 25, '=')
    m.rect(33, 13, 36, 14, 'g')
    for x, y in [(16, 30), (16, 40), (28, 30), (28, 40)]:
        m.rect(x, y, x + 1, y + 1, 'p')
    m.warp('back (map 608)', 33, 67, 4, 1, 608, 18, 5)                       # slot 0
    m.warp('on to the statue (map 610)', 33, 1, 4, 1, 610, 19, 21)           # slot 1
    m.strip('boss 9: the master of the trial', 12, 44, 26, 2, action=9)      # slot 2
    m.thing('tablet before the last hall', 65, 27, 59)                       # slot 3
    m.enemy('boss 9: the summoner', 'boss9', 46, 40, d=2, boss=9)
    out.append(m)

    # 610: the statue of the trial, and a circle out of the cave
    m = Map(610, 40, 28, fill='#', floor=None)
    m.rect(8, 4, 31, 23, '.')
    m.rect(18, 24, 21, 26, '=')
    m.rect(16, 5, 23, 10, 'm')
    for x in (10, 29):
        m.rect(x, 6, x, 7, 'p')
        m.rect(x, 16, x, 17, 'p')
    m.warp('back (map 609)', 18, 26, 4, 1, 609, 34, 5)                        # slot 0
    m.thing('the statue of the trial', 71, 19, 6)                            # slot 1
    m.ev('the magic circle out of the cave (map 21)', 0, 1, 73, 26, 14, (0, 0, 16, 16),
         kind=1, dest=(21, 37, 8))                                            # slot 2
    m.thing('tablet beside the statue', 65, 13, 6)                           # slot 3
    out.append(m)
    return out


def main():
    maps = [road22(), field23(), village211(), house311(), field24(), gate402(),
            house302(), village251()] + cave()
    for m in maps:
        m.write()
    print('wrote', ' '.join(str(m.mid) for m in maps))


if __name__ == '__main__':
    main()
