#!/usr/bin/env python3
"""Writes the maps of the far side's first stretch: the hidden shop in the
wood north of the gate (261), the approach to the towers (81) and the hall of
the code door (411).

The written files are the source of truth and are kept in the repository; this
script is only a convenience for laying them out again. Run from the
repository root: python3 tools/maps/far.py

The maps are drawn with the symbols of tools/maps/mapkit.py; slots, warps and
landings follow docs/world-plan.md (sections 1 and 2c).
"""
import mapkit


class Map(mapkit.Map):
    pass


# ---- the hidden shop in the wood (strip 9) ---------------------------------------
# A path through the wood from the gate's yard (south) to the approach of the
# towers (north). Half way a clearing, and in it a merchant's stall: the three
# goods under the awning, the merchant below them. Across the way north, a
# strip (slot 7) where rir looks back at the gate.
def shop261():
    m = Map(261, 40, 40, fill='T', floor=None)
    m.rect(18, 1, 21, 12, '=')
    m.rect(6, 13, 33, 31, ',')
    m.rect(18, 13, 21, 38, '=')
    m.rect(8, 15, 17, 16, 'r')                  # the stall's awning
    m.rect(8, 17, 17, 18, ':')
    for x, y in ((28, 16), (30, 18), (8, 28), (29, 27)):
        m.put(x, y, 'T')
    m.rect(24, 22, 27, 24, '*')
    m.warp('south to the gate (map 402)', 18, 38, 4, 1, 402, 21, 5)          # slot 0
    m.warp('north to the approach of the towers (map 81)', 18, 1, 4, 1, 81, 19, 37)  # slot 1
    m.thing('signpost in the clearing', 1, 23, 30)                             # slot 2
    m.person('the merchant (商人)', 36, 12, 21, d=1)                          # slot 3
    m.thing('goods: 実戦用ナイフ', 54, 9, 17)                                  # slot 4
    m.thing('goods: ライトプレート', 55, 12, 17)                               # slot 5
    m.thing('goods: 髪飾り', 56, 15, 17)                                       # slot 6
    m.strip('across the way north: the last look back (progress 201)', 18, 10, 4, 2)  # slot 7
    return m


# ---- the approach to the towers (strip 10) ---------------------------------------
# From the wood (south) a passage with the entrance strip (slot 2) across it
# leads into a stone court. The pendant (slot 3) lies beside the straight way
# north to the code door's hall; the memo (slot 1) waits on a pedestal at the
# end of a blind alcove to the west.
def approach81():
    m = Map(81, 40, 44, fill='#', floor=None)
    m.rect(18, 29, 21, 42, '=')
    m.rect(6, 8, 33, 28, 'k')
    m.rect(18, 1, 21, 27, '=')
    m.rect(1, 12, 5, 16, 'm')                   # the memo's alcove
    for x in (9, 14, 25, 30):
        m.rect(x, 10, x, 11, 'p')
        m.rect(x, 24, x, 25, 'p')
    m.warp('south to the hidden shop (map 261)', 18, 42, 4, 1, 261, 19, 5)    # slot 0
    m.thing('the memo on its pedestal (暗証番号メモ)', 68, 2, 13)             # slot 1
    m.strip('the entrance strip (progress 202)', 18, 31, 4, 2)               # slot 2
    m.thing('chest: 想い出のペンダント', 0, 23, 20)                            # slot 3
    m.warp("north to the code door's hall (map 411)", 18, 1, 4, 1, 411, 17, 25)  # slot 4
    m.thing('signpost in the court', 1, 16, 26)                                # slot 5
    return m


# ---- the hall of the code door (strip 8) -----------------------------------------
# A hall with the way back south to 81 (slot 0) and a corridor north closed by
# the code door (slot 2, 32 x 16 across its four cells). Behind it the tower
# door (slot 3) closes the corridor again until the towers are built: the
# warp beyond (slot 1) then leads back into this hall.
def hall411():
    m = Map(411, 36, 32, fill='#', floor=None)
    m.rect(10, 13, 25, 29, '.')
    m.rect(16, 1, 19, 12, '=')
    m.rect(16, 30, 19, 30, 'd')
    for x in (12, 22):
        for y in (16, 22):
            m.rect(x, y, x, y + 1, 'p')
    m.warp('south, back to the approach (map 81)', 16, 30, 4, 1, 81, 19, 5)  # slot 0
    m.warp('north into the towers (kept in the hall until they are built)', 16, 1, 4, 1,
           411, 17, 25)                                                       # slot 1
    m.thing('the code door', 46, 16, 9, hit=(0, 0, 32, 16), size=(32, 16))   # slot 2
    m.thing('the tower door', 35, 16, 4, hit=(0, 0, 32, 16), size=(32, 16))  # slot 3
    m.thing('tablet beside the code door', 65, 21, 13)                         # slot 4
    return m


def main():
    maps = [shop261(), approach81(), hall411()]
    for m in maps:
        m.write()
    print('wrote', ' '.join(str(m.mid) for m in maps))


if __name__ == '__main__':
    main()
