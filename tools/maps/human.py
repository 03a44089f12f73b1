#!/usr/bin/env python3
"""Writes the maps of the human side's first stretch: the field beyond the
barrier (18), the lost forest (20) and the way to the trial cave (21), the
first village (201) and its head's house (301), and the temple (501..534).

The written files are the source of truth and are kept in the repository; this
script is only a convenience for laying them out again. Run from the
repository root: python3 tools/maps/human.py

The maps are drawn with the symbols of tools/maps/mapkit.py; slots, warps and
landings follow docs/world-plan.md (section 7).
"""
import mapkit


class Map(mapkit.Map):
    pass


# Ordinary enemies of the stretch and boss 4, built to the balance rules of
# docs/world-plan.md (section 4): at the level and equipment a player has on
# arrival an ordinary enemy's hit costs 1 or 2 points, it falls to two to four
# clean strikes, and it moves at most half her walking speed. Arrival figures
# (attack / defence / HP) are noted per group.
KINDS = {
    # fields 18 and 20, level 12 with the 鉄の棒, オーバーオール, イヤリング: 163 / 154 / 99
    'crow': dict(image=12, w=16, h=16, hit=(2, 2, 12, 12), speed=10, routine=0,
                 hp=66, atk=155, **{'def': 141}, exp=40, params=[0, 60, 0, 0, 0, 0, 0, 0, 0, 0]),
    'wolf': dict(image=13, w=16, h=16, hit=(1, 3, 14, 12), speed=6, routine=1,
                 hp=66, atk=156, **{'def': 140}, exp=46),
    'boar': dict(image=14, w=16, h=16, hit=(1, 3, 14, 12), speed=8, routine=0,
                 hp=72, atk=156, **{'def': 139}, exp=50, params=[0, 90, 0, 0, 0, 0, 0, 0, 0, 0]),
    # the temple's first rooms (501, 503), the same figures: 163 / 154 / 99;
    # from 512 on with the 光の棒: 168 / 154, from 522 on with the ピーコート: 168 / 157
    'skeleton': dict(image=17, w=16, h=16, hit=(2, 2, 12, 14), speed=6, routine=0,
                     hp=80, atk=156, **{'def': 140}, exp=60, params=[0, 120, 0, 0, 0, 0, 0, 0, 0, 0]),
    'mummy': dict(image=18, w=16, h=16, hit=(2, 2, 12, 14), speed=4, routine=1,
                  hp=84, atk=156, **{'def': 142}, exp=64),
    'armour': dict(image=19, w=16, h=16, hit=(1, 1, 14, 15), speed=4, routine=3,
                   hp=90, atk=156, **{'def': 144}, exp=80,
                   params=[70, 0, 0, 0, 0, 12, 0, 0, 0, 0]),
    'eye': dict(image=20, w=16, h=16, hit=(2, 2, 12, 12), speed=10, routine=0,
                hp=70, atk=158, **{'def': 143}, exp=70, params=[0, 60, 0, 0, 0, 0, 0, 0, 0, 0]),
    # boss 4, level 13 with the 光の棒, ピーコート, ブレスレット: 171 / 164 / 105
    # (the temple's fights bring her from level 12 to 13).
    # The phantom fades out, waits, appears somewhere in its hall, stands, then
    # sprays shots for 100 frames or fires one ring of big shots, rests and
    # fades again; it can be touched only while it is fully shown. Its body
    # costs 3 and each shot 1 (param9 = her defence + 1: the ring's big shots
    # hit in every frame of overlap).
    'boss4': dict(image=42, w=32, h=32, hit=(4, 4, 24, 26), speed=0, routine=9,
                  hp=216, atk=167, **{'def': 150}, exp=1500,
                  params=[0, 0, 0, 0, 0, 0, 0, 0, 0, 165]),
}
Map.KINDS = KINDS


# ---- the field beyond the barrier --------------------------------------------
def field18():
    m = Map(18, 60, 64, fill='T', floor=',')
    # the road north from the barrier to the temple, and the crossroads
    m.rect(23, 1, 26, 62, '=')
    m.rect(1, 30, 58, 33, '=')
    m.rect(22, 62, 27, 62, '=')
    # woods and a pond
    m.rect(3, 3, 14, 11, 'T')
    m.rect(40, 3, 56, 12, 'T')
    m.rect(3, 40, 12, 52, 'T')
    m.rect(44, 44, 56, 58, 'T')
    m.rect(32, 40, 38, 45, '~')
    m.rect(31, 39, 39, 39, '*')
    for x, y in [(18, 6), (34, 8), (8, 22), (50, 22), (16, 56), (36, 56), (52, 38)]:
        m.rect(x, y, x + 1, y + 1, 'T')
    m.warp('south through the barrier (map 16)', 22, 62, 6, 1, 16, 23, 8)
    m.warp('north to the temple (map 501)', 23, 1, 4, 1, 501, 19, 21)
    m.warp('east to the first village (map 201)', 58, 29, 1, 6, 201, 5, 20)
    m.warp('west into the lost forest (map 20)', 1, 29, 1, 6, 20, 41, 19)
    m.thing('signpost at the crossroads', 1, 28, 27)
    m.thing('signpost beyond the barrier', 1, 28, 52)
    m.person('traveller resting by the road', 20, 19, 36, d=3)
    m.enemy('crow', 'crow', 14, 18, d=3)
    m.enemy('wolf', 'wolf', 40, 22, d=2)
    m.enemy('boar', 'boar', 16, 48, d=0)
    m.enemy('crow', 'crow', 46, 36, d=2)
    m.enemy('wolf', 'wolf', 33, 12, d=1)
    return m


def forest20():
    m = Map(20, 48, 40, fill='T', floor=None)
    # A loop of ways through the wood: without the compass the far end leads
    # back to the entrance.
    for r in [(30, 15, 46, 24), (30, 5, 35, 15), (6, 5, 35, 10), (6, 5, 11, 33),
              (6, 28, 28, 33), (23, 14, 28, 33), (1, 14, 28, 19)]:
        m.rect(*r, ',')
    for x, y in [(36, 17), (8, 30), (24, 6)]:
        m.rect(x, y, x, y, '*')
    m.warp('east out of the forest (map 18)', 46, 15, 1, 10, 18, 5, 31)
    m.warp('the far end: back to the entrance, or with the compass on to map 21',
           1, 14, 1, 6, 20, 41, 19)
    m.enemy('wolf', 'wolf', 13, 30, d=3)
    m.enemy('crow', 'crow', 30, 7, d=2)
    m.enemy('boar', 'boar', 25, 24, d=0)
    return m


def forest21():
    m = Map(21, 48, 40, fill='T', floor=None)
    m.rect(1, 28, 12, 37, ',')        # the clearing where the compass leads
    m.rect(2, 38, 5, 38, ',')
    m.rect(8, 12, 13, 30, ',')
    m.rect(8, 12, 40, 17, ',')
    # the cliff with the trial cave's mouth, four cells wide
    m.rect(30, 1, 46, 11, 'c')
    m.rect(36, 3, 39, 11, '=')
    m.rect(36, 2, 39, 2, 'v')
    m.warp('back into the lost forest (map 20)', 2, 38, 4, 1, 20, 5, 16)
    m.warp("into the trial cave (map 601)", 36, 3, 4, 1, 601, 19, 21)
    return m


# ---- the first village and its head's house --------------------------------
def village_ground(m):
    """The first village's ground, roads and houses: map 201 by day and map
    251 (the same village at night, loaded instead of 201 from progress 160
    or once its hidden scene has been seen) share it cell for cell, so every
    way out and every landing of 201 is there in 251 too. Returns the door
    notches of the head's house (map 301) and of the house of map 302."""
    m.rect(1, 1, 54, 42, ',')
    m.rect(1, 18, 51, 23, '=')
    m.rect(46, 19, 54, 22, '=')
    m.rect(52, 18, 54, 18, 'T')
    m.rect(52, 23, 54, 23, 'T')
    hx, hy = m.house(24, 4, w=12, h=6)          # the head's house (map 301)
    m.rect(hx, hy + 1, hx + 1, 17, '=')
    kx, ky = m.house(8, 5, w=10, h=5)           # the old gatekeeper's house (map 302)
    m.house(8, 28, w=9, h=5, door=False)
    m.house(34, 28, w=10, h=5, door=False)
    m.rect(42, 6, 47, 10, '~')
    m.rect(41, 5, 48, 5, '*')
    m.rect(18, 34, 24, 36, '*')
    return (hx, hy), (kx, ky)


def village201():
    m = Map(201, 56, 44, fill='T', floor=None)
    (hx, hy), (kx, ky) = village_ground(m)
    m.warp('west to the field (map 18)', 1, 18, 1, 6, 18, 53, 31)
    m.door("door of the village head's house (map 301)", hx, hy, 301, 17, 16)
    m.thing('village sign', 1, 6, 15)
    m.person('villager man by the road', 20, 18, 14, d=1)
    m.person('villager woman at the pond', 21, 40, 13, d=1)
    m.person('village child', 22, 26, 30, d=1)
    m.person('old man on the bench', 23, 12, 25, d=3)
    m.person('temple priest', 49, 36, 15, d=1)
    m.thing('village well', 61, 20, 26)
    m.thing('sign at the road east', 1, 48, 16)
    # The barricade across the road east: closed until the head sends her
    # to the pass (progress 131); from then on the watchman moves it aside
    # whenever she walks up to it.
    m.thing('barricade across the road east', 64, 52, 19)
    m.thing('barricade across the road east', 64, 52, 21)
    m.person('watchman at the road east', 20, 49, 25, d=0)
    m.door("door of the old gatekeeper's house (map 302)", kx, ky, 302, 17, 16)
    m.warp('east along the long road (map 22)', 54, 19, 1, 4, 22, 5, 20)
    return m


def house301():
    m = Map(301, 36, 22, fill='#', floor=None)
    m.rect(6, 4, 29, 19, '.')
    m.rect(16, 19, 19, 19, 'd')
    m.rect(14, 6, 21, 10, ':')
    m.warp('the way out to the village', 16, 19, 4, 1, 201, 29, 11)
    m.person('head of the first village', 32, 17, 7, d=1)
    m.person("the head's wife", 21, 9, 9, d=3)
    m.thing("the head's bookshelf", 57, 8, 4)
    m.blocker('table', 59, 24, 9)
    return m


# ---- the temple ----------------------------------------------------------------
# Every room is entered from below and left above: the way in is a band over
# row 26 (cols 18..21), the way on a band over row 1; arriving from below she
# stands at (19, 21), coming back from above at (19, 5).
def temple_room(mid, back, on):
    m = Map(mid, 40, 28, fill='#', floor=None)
    m.rect(3, 4, 36, 23, '.')
    m.rect(18, 1, 21, 3, '=')
    m.rect(18, 24, 21, 26, '=')
    m.rect(19, 4, 20, 23, '=')
    m.warp('back (map %d)' % back[0], 18, 26, 4, 1, *back)
    return m


def temple():
    out = []
    # 501: the entrance hall; the silver door closes the way on
    m = Map(501, 40, 28, fill='#', floor=None)
    m.rect(3, 12, 36, 23, '.')
    m.rect(18, 24, 21, 26, '=')
    m.rect(19, 8, 20, 23, 'R')
    m.rect(14, 1, 25, 6, '.')
    m.rect(19, 7, 20, 11, 'R')
    m.rect(21, 7, 21, 11, '.')       # the way on is three cells wide, as wide as the door
    for x in (4, 14, 25, 35):
        m.rect(x, 14, x, 15, 'p')
        m.rect(x, 20, x, 21, 'p')
    m.rect(4, 12, 35, 12, 'w')
    m.rect(4, 12, 17, 12, '#')
    m.rect(22, 12, 35, 12, '#')
    m.rect(4, 12, 4, 12, 'w')
    m.rect(35, 12, 35, 12, 'w')
    m.rect(18, 12, 18, 12, 'w')
    m.rect(22, 12, 22, 12, 'w')
    m.rect(19, 12, 20, 12, 'R')
    m.rect(21, 12, 21, 12, '.')
    m.warp('back out to the field (map 18)', 18, 26, 4, 1, 18, 24, 5)
    m.thing('the silver door', 27, 19, 9, hit=(0, 0, 24, 16), size=(24, 16))
    m.warp('on into the temple (map 503)', 18, 1, 4, 1, 503, 19, 21)
    m.thing('stone tablet at the entrance', 65, 24, 17)
    m.enemy('skeleton', 'skeleton', 9, 17, d=3)
    m.enemy('skeleton', 'skeleton', 30, 18, d=2)
    out.append(m)

    # 503: the hall of light, the 光の棒 on its altar
    m = temple_room(503, (501, 19, 5), None)
    m.rect(5, 6, 11, 9, 'm')
    m.thing('chest: the rod of light', 0, 8, 7)
    m.warp('on (map 512)', 18, 1, 4, 1, 512, 19, 21)
    for x, y in [(14, 8), (25, 8), (14, 18), (25, 18)]:
        m.rect(x, y, x, y + 1, 'p')
    m.enemy('skeleton', 'skeleton', 29, 8, d=2)
    m.enemy('mummy', 'mummy', 9, 18, d=3)
    m.enemy('skeleton', 'skeleton', 30, 18, d=0)
    out.append(m)

    # 512: the hall of ten chests, none of them the real one
    m = temple_room(512, (503, 19, 5), None)
    m.warp('on (map 513)', 18, 1, 4, 1, 513, 19, 21)
    for k, (x, y) in enumerate([(5, 6), (9, 6), (13, 6), (26, 6), (30, 6),
                                (34, 6), (5, 20), (9, 20), (30, 20), (34, 20)]):
        m.thing('decoy chest %d' % (k + 1), 37, x, y)
    m.enemy('mummy', 'mummy', 11, 13, d=3)
    m.enemy('skeleton', 'skeleton', 28, 13, d=2)
    out.append(m)

    # 513: the hall of water, the ピーコート on an island
    m = temple_room(513, (512, 19, 5), None)
    m.rect(4, 5, 12, 12, '~')
    m.rect(6, 7, 10, 10, '.')
    m.rect(7, 11, 8, 12, 'B')
    m.rect(27, 15, 35, 22, '~')
    m.thing('chest: the pea coat', 0, 8, 8)
    m.warp('on (map 522)', 18, 1, 4, 1, 522, 19, 21)
    m.enemy('armour', 'armour', 28, 8, d=2)
    m.enemy('mummy', 'mummy', 10, 18, d=3)
    out.append(m)

    # 522: the hall of pillars, the gold key at its far end
    m = temple_room(522, (513, 19, 5), None)
    for x in (5, 34):
        for y in (8, 13, 18):
            m.rect(x, y, x, y + 1, 'p')
    m.rect(33, 4, 36, 6, 'm')
    m.thing('chest: the gold temple key', 0, 34, 4)
    m.warp('on (map 531)', 18, 1, 4, 1, 531, 19, 21)
    m.enemy('eye', 'eye', 11, 10, d=3)
    m.enemy('armour', 'armour', 27, 16, d=2)
    m.enemy('skeleton', 'skeleton', 11, 19, d=0)
    out.append(m)

    # 531: the gold door, and the ブレスレット in an alcove
    m = Map(531, 40, 28, fill='#', floor=None)
    m.rect(3, 12, 36, 23, '.')
    m.rect(18, 24, 21, 26, '=')
    m.rect(19, 8, 20, 23, 'R')
    m.rect(14, 1, 25, 6, '.')
    m.rect(19, 7, 20, 11, 'R')
    m.rect(21, 7, 21, 11, '.')
    m.rect(31, 8, 35, 11, '.')
    m.warp('back (map 522)', 18, 26, 4, 1, 522, 19, 5)
    m.warp('on to the sanctum (map 532)', 18, 1, 4, 1, 532, 19, 21)
    m.thing('chest: the bracelet', 0, 33, 8)
    m.thing('the gold door', 28, 19, 9, hit=(0, 0, 24, 16), size=(24, 16))
    m.enemy('eye', 'eye', 8, 17, d=3)
    m.enemy('armour', 'armour', 29, 18, d=2)
    out.append(m)

    # 532: the sanctum before the depths: the dark staff, the circle down
    m = Map(532, 40, 28, fill='#', floor=None)
    m.rect(6, 4, 33, 23, '.')
    m.rect(18, 24, 21, 26, '=')
    m.rect(19, 8, 20, 23, 'R')
    m.rect(16, 3, 23, 7, 'm')
    for x, y in [(9, 8), (30, 8), (9, 17), (30, 17)]:
        m.rect(x, y, x, y + 1, 'p')
    m.warp('back (map 531)', 18, 26, 4, 1, 531, 19, 5)
    m.thing('stone tablet about the guardian', 65, 13, 12)
    m.thing('glowing crystal of the sanctum', 69, 26, 12, kind=2)
    m.ev('the magic circle down to the depths (map 534)', 0, 1, 73, 19, 4, (0, 0, 16, 16),
         kind=1, dest=(534, 15, 77))
    m.thing('chest: the dark staff', 0, 26, 20)
    out.append(m)

    # 534: the depths. The phantom's hall (cols 6..47 x rows 30..72; it
    # appears anywhere in cells 8..46 x 32..68), the way in through the gate
    # of row 73 from the entry hall, the way on through the gate of row 29 to
    # the one-way exit.
    m = Map(534, 54, 84, fill='#', floor=None)
    m.rect(6, 30, 47, 72, '.')
    m.rect(6, 73, 9, 73, 'g')
    m.rect(23, 29, 26, 29, 'g')
    m.rect(2, 74, 20, 81, '.')
    m.rect(23, 20, 26, 28, '=')
    m.rect(48, 47, 51, 54, '.')        # the orb's niche
    m.rect(2, 31, 5, 36, '.')          # the circle's niche
    m.rect(24, 48, 29, 53, 'm')
    for x, y in [(12, 36), (40, 36), (12, 64), (40, 64)]:
        m.rect(x, y, x + 1, y + 1, 'm')
    m.warp('back up to the sanctum (map 532)', 20, 75, 1, 6, 532, 19, 8)
    m.warp('the way on: out of the temple (map 18, one way)', 23, 20, 4, 1, 18, 29, 6)
    m.ev('the orb on its pedestal (its guardian: boss 4)', 0, 1, 31, 50, 50, (0, 0, 16, 16),
         action=4)
    m.ev('magic circle back to the entry hall', 0, 1, 73, 3, 33, (0, 0, 16, 16),
         kind=1, dest=(534, 15, 77))
    m.thing('stone tablet in the entry hall', 65, 4, 75)
    m.enemy('boss 4: the temple phantom', 'boss4', 25, 40, d=1, boss=4)
    out.append(m)
    return out


def main():
    maps = [field18(), forest20(), forest21(), village201(), house301()] + temple()
    for m in maps:
        m.write()
    print('wrote', ' '.join(str(m.mid) for m in maps))


if __name__ == '__main__':
    main()
