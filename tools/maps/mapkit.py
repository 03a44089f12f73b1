"""The small map kit shared by the region generators (home.py, human.py).

A Map is drawn with symbols on a grid of cells, given events and enemies, and
written as data/map/<id>/map.dat, events.csv and enemy.csv. The tile scheme is
docs/tiles.md.

Symbols used while drawing (translated to tile bytes on writing):
  open ground: ',' plain ground 0   '.' floor 0   '=' path 1   'g' gate floor 1
               '*' flowers 3   'd' doormat 8   ':' texture 2   'k' cobbles 10
               'q' plaza tiles 12   'R' red carpet 13   'm' magic pattern 16
               'B' bridge 6   's' steps 7   'x' shallow water 14
               (ground below a wall is shaded, 9; plain ground gets a few tufts, 2)
  walls:       '#' main wall 21 (its top 22 where no ground lies below)
               'c' cliff, as '#'   'T' tree 23   '~' water 24
               'h' house wall 26   'r' roof 27   'f' fence 28
               'b' solid block 29   'p' pillar 37   'v' darkness 38
               'w' wall with a torch 39   'o' boulder 25
"""
import os

TILE = {
    ',': '0', '.': '0', '=': '1', 'g': '1', '*': '3', 'd': '8', ':': '2',
    '#': 'E', 'c': 'E', 'T': 'G', '~': 'H', 'h': 'J', 'r': 'K', 'f': 'L',
    'k': ':', 'q': '<', 'R': '=', 'm': '@', 'B': '6', 's': '7', 'x': '>',
    'b': 'M', 'p': 'U', 'v': 'V', 'w': 'W', 'o': 'I',
}

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')


class Map:
    # The region's enemy kinds by name: a generator sets it on its subclass.
    KINDS = {}

    def __init__(self, mid, w, h, fill='#', floor=','):
        self.mid, self.w, self.h = mid, w, h
        self.g = [[fill] * w for _ in range(h)]
        self.events = []      # (comment, [30 values])
        self.enemies = []     # (comment, [31 values])
        if floor:
            self.rect(1, 1, w - 2, h - 2, floor)

    def rect(self, x0, y0, x1, y1, ch):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.g[y][x] = ch

    def frame(self, x0, y0, x1, y1, ch):
        for x in range(x0, x1 + 1):
            self.g[y0][x] = ch
            self.g[y1][x] = ch
        for y in range(y0, y1 + 1):
            self.g[y][x0] = ch
            self.g[y][x1] = ch

    def put(self, x, y, ch):
        self.g[y][x] = ch

    def house(self, x, y, w=10, h=5, door=True):
        """A house block; its door notch is 2 cells at the bottom centre."""
        self.rect(x, y, x + w - 1, y + h - 2, 'r')
        self.rect(x, y + h - 1, x + w - 1, y + h - 1, 'h')
        dx = x + w // 2 - 1
        if door:
            self.put(dx, y + h - 1, 'd')
            self.put(dx + 1, y + h - 1, 'd')
        return dx, y + h - 1

    # ---- events --------------------------------------------------------
    def ev(self, note, walks, pattern, image, x, y, hit, speed=0, d=1, visible=1,
           kind=0, dest=(0, 0, 0), action=0, timer=0):
        slot = len(self.events)
        hx, hy, hw, hh = hit
        rec = [slot, walks, pattern, image, x, y, 16, 16, hx, hy, hw, hh, speed, d,
               visible, kind, dest[0], dest[1], dest[2], 0, action, timer, 0, 0,
               0, 0, 0, 0, 0, 0]
        if kind in (1, 2) and not visible:
            rec[6], rec[7] = hw, hh
        self.events.append((note, rec))
        return slot

    def warp(self, note, x, y, wc, hc, dest_map, dx, dy):
        """An invisible warp band of wc x hc cells at cell (x, y)."""
        return self.ev(note, 0, 1, 0, x, y, (0, 0, wc * 8, hc * 8), visible=0, kind=1,
                       dest=(dest_map, dx, dy))

    def door(self, note, dx, dy, dest_map, lx, ly):
        """A house door: the band covers the notch and the face of the wall
        beside it, so walking up anywhere along four cells enters."""
        return self.ev(note, 0, 1, 0, dx - 1, dy, (0, 0, 32, 12), visible=0, kind=1,
                       dest=(dest_map, lx, ly))

    def person(self, note, image, x, y, d=1, speed=0, timer=0):
        """A character sheet. With speed 0 the person stays on the spot and
        looks about (the random walk turns it every 240 frames)."""
        return self.ev(note, 1, 0, image, x, y, (1, 1, 14, 14), speed=speed, d=d,
                       timer=timer)

    def thing(self, note, image, x, y, kind=0, hit=(0, 0, 16, 16), size=(16, 16)):
        """A single picture: chest, sign, spring, rock, door, furniture.
        `size` is the picture's size (the rock, the cave door and the barrier
        are drawn as large as their boxes)."""
        slot = self.ev(note, 0, 1, image, x, y, hit, kind=kind)
        self.events[slot][1][6], self.events[slot][1][7] = size
        return slot

    def strip(self, note, x, y, wc, hc, action=0):
        return self.ev(note, 0, 1, 0, x, y, (0, 0, wc * 8, hc * 8), visible=0,
                       action=action)

    def blocker(self, note, image, x, y, hit=(0, 0, 16, 16)):
        return self.ev(note, 0, 1, image, x, y, hit, kind=2)

    # ---- enemies -------------------------------------------------------
    def enemy(self, note, kind, x, y, d=1, boss=0, **over):
        base = dict(self.KINDS[kind])
        base.update(over)
        slot = len(self.enemies)
        p = base.get('params', [0] * 10)
        rec = [slot, base.get('motion', 0), base['image'], x, y, base['w'], base['h'],
               *base['hit'], base['speed'], d, 1, base['routine'], base['hp'],
               base['atk'], base['def'], base['exp'], base.get('ghost', 0), boss, *p]
        assert len(rec) == 31
        self.enemies.append((note, rec))

    # ---- output ----------------------------------------------------------
    def tile_at(self, x, y):
        """The byte of a cell: main walls show their flat top (22) unless open
        ground lies below them (then the face, 21); ground at the foot of a
        wall is shaded (9); plain ground gets a few tufts (2)."""
        c = self.g[y][x]
        below = self.g[y + 1][x] if y + 1 < self.h else c
        above = self.g[y - 1][x] if y > 0 else c
        if c in '#c':
            return 'E' if TILE[below] < 'A' else 'F'
        if c in ',.' and TILE[above] >= 'A' and above not in 'GHIJ':
            return '9'
        if c == ',' and (x * 7 + y * 13) % 17 == 0:
            return '2'
        return TILE[c]

    def write(self):
        d = os.path.join(ROOT, 'data', 'map', str(self.mid))
        os.makedirs(d, exist_ok=True)
        with open(os.path.join(d, 'map.dat'), 'w', newline='\n') as f:
            for y, row in enumerate(self.g):
                f.write(''.join(self.tile_at(x, y) for x in range(self.w)) + '\n')
        with open(os.path.join(d, 'events.csv'), 'w', newline='\n') as f:
            f.write('// id,walks,pattern,image,x,y,draw_w,draw_h,hit_x,hit_y,hit_w,hit_h,'
                    'speed,dir,visible,kind,dest_map,dest_x,dest_y,reserved,action,'
                    'timer,inner_w,inner_h,r24,r25,r26,r27,r28,r29\n')
            for note, rec in self.events:
                f.write('// slot %d: %s\n' % (rec[0], note))
                f.write(','.join(str(v) for v in rec) + '\n')
        with open(os.path.join(d, 'enemy.csv'), 'w', newline='\n') as f:
            f.write('// no,motion,image,x,y,w,h,hit_x,hit_y,hit_w,hit_h,speed,dir,visible,'
                    'routine,hp,attack,defence,exp,ghost,boss,p0,p1,p2,p3,p4,p5,p6,p7,p8,p9\n')
            for note, rec in self.enemies:
                f.write('// %s\n' % note)
                f.write(','.join(str(v) for v in rec) + '\n')
