#!/usr/bin/env python3
"""Writes the ten level files dat/Santa.map0 .. dat/Santa.map9.

Every level is drawn below as 19 lines of 25 characters, one character per
tile, top row first; LEGEND says what each character is. Rock ('#' earth,
'S' stone) is drawn with the right top, edge and fill pieces by looking at
its neighbours, so the art only says where rock is. Scenery that plays no
part (the house, trees, torches, icicles...) is listed per level as stamps:
a piece's name and the column and row of its top-left cell. A stamp may only
cover air, so decorating can never change how a level plays.

Walls: Santa counts as landing when he presses against a rock face while
falling past it, so every face he can get next to is a ladder. A face that
must not be climbed has to be out of reach, or spikes.

Run from anywhere:  python3 assetgen/make_levels.py [--out FOLDER] [LEVEL...]
Then prove the levels with yulehop-solve (and write the routes under
tests/routes/) and look at them with yulehop-render-level.
"""
import os
import sys

# The codes the maker's own checks rely on, as playfield/tile_codes.h names
# them. tests/assetgen/level_legend_test.cpp holds these and the tables below
# to that header.
START_MARKER = 254        # kStartMarker
EXIT_MARKER = 252         # kExitMarker
FLOOR = range(97, 193)    # kFirstFloor .. kLastFloor
PRESENTS = range(225, 229)  # kRedPresent .. kCandyCane
EXIT_SHUT = (224, 229)    # counted as presents at level entry, but nothing collects them

# What matters for play.
LEGEND = {
    '.': 0,     # air
    '@': 254,   # Santa's start; floor must lie under it
    'X': 252,   # where the exit star appears once every present is taken
    'p': 225,   # red present
    'q': 226,   # yellow present
    'h': 227,   # heart
    'c': 228,   # candy cane
    '=': 116,   # wooden boards: floor Santa can jump up through
    'g': 133,   # floating island: the same
    'w': 138,   # a log (tree branch): the same
    'W': 138,   # the same log where it grows out of a trunk: no cut end
    'b': 105,   # snow bridge: crumbles while stood on
    'i': 168,   # ice: Santa keeps sliding on it
    '^': 193,   # spikes: deadly
    'v': 197,   # ice shards: deadly
    'V': 198,   # big ice crystal: deadly
    'L': 236, 'U': 237, 'R': 238,   # fixed flame bowls: left, up, right
    'l': 233, 'u': 234, 'r': 235,   # turning flame bowls: left, up, right
    'd': 33,    # dark brick behind a castle passage (scenery)
    't': 34,    # dark brick with a burning torch (scenery)
    'o': 36,    # dark brick with a barred window (scenery)
    'D': 240,   # open arched door (scenery)
    '<': 203,   # spikes pointing left: deadly
    '>': 204,   # spikes pointing right: deadly
    '~': 195,   # lava surface: deadly
    '%': 196,   # lava below the surface: deadly
    '*': 202,   # fire: deadly
}

# Rock that picks its own pieces: snowy tops, side edges and fill.
MATERIALS = {
    '#': {'top': (150, 151, 152), 'single_top': 184, 'fill': 149, 'edge': (174, 175)},   # earth
    'S': {'top': (146, 147, 148), 'single_top': 192, 'fill': 145, 'edge': (172, 173),
          'single_fill': 191},                                                            # stone
    'G': {'top': (124, 125, 126), 'single_top': 142, 'fill': 100, 'edge': (127, 128)},   # grass over earth:
    # boards, not rock, so only for flat ground that nobody walks into sideways
}

# Ends of a row of boards, islands, logs and ice: left, middle, right, alone.
# A branch's log is written 'W' where it meets its trunk, so only its outer
# end shows a cut.
RUNS = {
    '=': (115, 116, 117, 118),
    'g': (132, 133, 134, 131),
    'w': (137, 138, 139, 138),
    'i': (167, 168, 169, 168),
    '~': (206, 195, 207, 195),   # the ends show the stone rim of the rock they lap against
}

# Scenery pieces, rows of codes from their top-left cell (0 leaves a cell
# alone). One-row pieces with three codes are a left end, a middle that
# repeats and a right end; give their length as a fourth stamp field.
PIECES = {
    'cabin': [[26, 27, 28, 29], [42, 43, 44, 45], [58, 59, 60, 61]],
    'snowman': [[24, 25], [40, 41]],
    'fir': [[30, 31], [46, 47], [62, 63]],
    'xmas': [[56, 57], [72, 73], [88, 89]],
    'round': [[48], [64]],
    'trunk': [[64]],
    'fir_tip': [[30, 31]], 'fir_boughs': [[46, 47]], 'fir_foot': [[62, 63]],
    'fir_boughs_left': [[46]], 'fir_boughs_right': [[0, 47]],
    'lamp': [[54], [70]],
    'sleigh': [[90, 91]],
    'mound': [[2]], 'bush': [[14]], 'holly': [[15]], 'rocks': [[16]], 'smallfir': [[32]],
    'sign': [[55]], 'logs': [[71]], 'mailbox': [[77]], 'stump': [[78]], 'tuft': [[79]],
    'bells': [[80]], 'snowballs': [[81]], 'sled': [[82]], 'lantern': [[83]], 'candles': [[84]],
    'moon': [[92]], 'star': [[93]], 'flake': [[94]], 'bow': [[95]], 'stocking': [[96]],
    'icicles': [[9]], 'hedgeball': [[13]], 'torch': [[34]], 'window': [[36]],
    'drift': (3, 4, 5), 'fence': (74, 75, 76), 'hedge': (10, 11, 12),
    'lights': (85, 85, 85), 'bunting': (86, 86, 86), 'garland': (87, 87, 87), 'cap': (6, 7, 8),
    'ice_row': (9, 9, 9),
}

LEVELS = []


def level(name, comment, rows, stamps=()):
    LEVELS.append({'name': name, 'comment': comment, 'rows': rows, 'stamps': stamps})


def tall_fir(column, top, bottom, right=(), left=()):
    """A fir two cells wide from row top to row bottom: the tip, as many rows
    of boughs as fit, and the foot with the trunk standing on the ground.
    In the rows named in right a branch grows out to the right: its log
    ('W') takes the fir's right-hand cell and only the left half of the
    boughs is drawn; left is the same the other way round."""
    stamps = [('fir_tip', column, top), ('fir_foot', column, bottom)]
    for row in range(top + 1, bottom):
        piece = 'fir_boughs_left' if row in right else 'fir_boughs_right' if row in left else 'fir_boughs'
        stamps.append((piece, column, row))
    return stamps


# --- 0: Santa's house at the North Pole, snowy hills to hop across --------
# Steps of one or two tiles and one-tile dips; nothing can kill him here.
level("Am Nordpol", "Von H\u00fcgel zu H\u00fcgel", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    ".........................",  # 2
    ".........................",  # 3
    ".........................",  # 4
    ".........................",  # 5
    ".........................",  # 6
    ".........................",  # 7
    ".........................",  # 8
    ".........................",  # 9
    "............h....c.......",  # 10
    "................###......",  # 11
    "........p..###..###....X.",  # 12
    ".......###.###.####..####",  # 13
    ".....@.###q########.p####",  # 14
    "#########################",  # 15
    "#########################",  # 16
    "#########################",  # 17
    "#########################",  # 18
], [
    ('cabin', 0, 12),
    ('lamp', 4, 13),
    ('sled', 6, 14),
    ('mound', 9, 12),
    ('tuft', 11, 11),
    ('rocks', 13, 11),
    ('bush', 16, 10),
    ('smallfir', 19, 14),
    ('fir', 21, 10),
    ('star', 7, 3),
    ('flake', 15, 2),
    ('star', 22, 4),
])

# --- 1: higher hills, farther apart -----------------------------------------
# The gap after the second hill is three tiles wide and three rows down. A
# jump from the edge lands about ten pixels short; walking off the edge and
# jumping once while falling clears it with room to spare.
level("Hohe H\u00fcgel", "Der Sprung im Fallen", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    ".........................",  # 2
    ".........................",  # 3
    ".........................",  # 4
    ".........................",  # 5
    ".........................",  # 6
    ".........................",  # 7
    "......q..................",  # 8
    "................c......X.",  # 9
    "..p..###.............####",  # 10
    ".@...###.......##...p####",  # 11
    "####.###...h...##..######",  # 12
    "####.###...###.##..######",  # 13
    "####.###...###.##..######",  # 14
    "####.###...###.##..######",  # 15
    "####.###...###.##..######",  # 16
    "####.###...###.##..######",  # 17
    "####.###...###.##..######",  # 18
], [
    ('smallfir', 0, 11),
    ('sign', 3, 11),
    ('bush', 5, 9),
    ('snowman', 12, 11),
    ('mound', 15, 10),
    ('tuft', 19, 11),
    ('fir', 21, 7),
    ('smallfir', 24, 9),
    ('star', 4, 3),
    ('flake', 10, 4),
    ('flake', 19, 3),
])

# --- 2: the deserted castle --------------------------------------------------
# Three one-tile passages, joined by shafts with a board on one side to climb
# and a hole on the other to drop back down; the roof is the way out.
level("Die alte Burg", "Durch dunkle G\u00e4nge", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    ".........................",  # 2
    ".........................",  # 3
    ".....S...S..h..S...S.....",  # 4
    ".....SSSSSSSSSSSS=SS.....",  # 5
    ".....SSSSSSSSSSSddSS.....",  # 6
    ".....SSSSSSSSSSSd=SS.....",  # 7
    ".....SSdtdddpddtddSS.....",  # 8
    ".....SS=dSSSSSSSSSSS.....",  # 9
    ".....SSddSSSSSSSSSSS.....",  # 10
    ".....SS=dSSSSSSSSSSS.....",  # 11
    ".....SSddodqdtddddSS.....",  # 12
    ".....SSSSSSSSSSSd=SS.....",  # 13
    ".....SSSSSSSSSSSddSS.....",  # 14
    ".....Sdtdddodddtd=dS.....",  # 15
    "..@..DdddddcdddddddD..X..",  # 16
    "#########################",  # 17
    "#########################",  # 18
], [
    ('fir', 0, 13),
    ('lantern', 3, 16),
    ('snowballs', 20, 16),
    ('fir', 22, 13),
    ('moon', 21, 2),
    ('flake', 3, 5),
    ('star', 12, 2),
])

# --- 3: cold ice rocks with a ledge ----------------------------------------
# Santa starts in a crevice under a one-tile ledge. Its end overhangs a pit,
# so the only way up is to jump out past the end and steer straight back
# onto the ledge. The pit walls are spikes: a face he could press against
# while falling would be a ladder, and the trick a detour.
level("Eisfelsen", "Unterm Sims hervor", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    ".........................",  # 2
    ".........................",  # 3
    ".........................",  # 4
    ".........................",  # 5
    ".........................",  # 6
    ".........................",  # 7
    "...h.....................",  # 8
    "..SSSS.......c...........",  # 9
    "..SSSS..X.............q..",  # 10
    "SSSSSSSSSSSSSSSSS..SSSSSS",  # 11
    ".@....p.....q......<SSSSS",  # 12
    "SSSSSSSSSSSSSSSSS..<SSSSS",  # 13
    "SSSSSSSSSSSSSSSS>..<SSSSS",  # 14
    "SSSSSSSSSSSSSSSS>..<SSSSS",  # 15
    "SSSSSSSSSSSSSSSS>..<SSSSS",  # 16
    "SSSSSSSSSSSSSSSSSvvSSSSSS",  # 17
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 18
], [
    ('smallfir', 0, 10),
    ('rocks', 6, 10),
    ('mound', 15, 10),
    ('fir', 23, 8),
    ('flake', 9, 3),
    ('flake', 17, 4),
    ('star', 5, 2),
    ('moon', 21, 3),
])

# --- 4: the icy gorge --------------------------------------------------------
# Small ice floes over the spikes: he lands sliding and has to stop or jump
# on at once. The cliff edge at the start is ice as well.
level("Die Eisschlucht", "Glatt und tief", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    ".........................",  # 2
    ".........................",  # 3
    ".........................",  # 4
    ".........................",  # 5
    ".........................",  # 6
    ".........................",  # 7
    "..p...................q..",  # 8
    ".@.....................X.",  # 9
    "SSSii............ii.SSSSS",  # 10
    "SSSSS..h......c.....SSSSS",  # 11
    "SSSSS.iii.....ii....SSSSS",  # 12
    "SSSSS......p........SSSSS",  # 13
    "SSSSS.....iii.......SSSSS",  # 14
    "SSSSS...............SSSSS",  # 15
    "SSSSS...............SSSSS",  # 16
    "SSSSSvvvvvvvvvvvvvvvSSSSS",  # 17
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 18
], [
    ('ice_row', 6, 13, 3),
    ('ice_row', 14, 13, 2),
    ('ice_row', 17, 11, 2),
    ('ice_row', 10, 15, 3),
    ('smallfir', 0, 9),
    ('fir', 20, 7),
    ('snowballs', 24, 9),
    ('flake', 8, 4),
    ('flake', 16, 6),
    ('star', 12, 2),
])

# --- 5: the entrance of the ice cave -----------------------------------------
# Solid ground only at both ends. The first gap (three tiles, three rows
# down) needs the jump while falling; the floes are snow bridges that last
# about a quarter of a second under his feet, and the last gap is crossed
# by walking off a bridge and jumping again.
level("Die Eish\u00f6hle", "Schneebr\u00fccken", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 2
    "SSSS..SSSSSSSSSSS..SSSSSS",  # 3
    "SS.....SS.....SS.......SS",  # 4
    ".........................",  # 5
    ".........................",  # 6
    ".........................",  # 7
    ".@.p.....................",  # 8
    "SSSSSS...................",  # 9
    "SSSSSS....q..............",  # 10
    "SSSSSS........p..........",  # 11
    "SSSSSS...bbb.bbb......hX.",  # 12
    "SSSSSS..............cSSSS",  # 13
    "SSSSSS...............SSSS",  # 14
    "SSSSSS.............bbSSSS",  # 15
    "SSSSSS...............SSSS",  # 16
    "SSSSSS...............SSSS",  # 17
    "SSSSSSvvvvvvvvvvvvvvvSSSS",  # 18
], [
    ('icicles', 0, 5),
    ('icicles', 1, 5),
    ('icicles', 7, 5),
    ('icicles', 8, 5),
    ('icicles', 14, 5),
    ('icicles', 15, 5),
    ('icicles', 23, 5),
    ('icicles', 24, 5),
    ('ice_row', 9, 4, 5),
    ('ice_row', 19, 4, 4),
    ('ice_row', 2, 4, 2),
    ('rocks', 0, 8),
    ('snowballs', 5, 8),
])

# --- 6: the valley of spikes and the fixed bowls -----------------------------
# A bowl throws him about eleven tiles; walking against the throw lands him on
# the pillar, whose bowl carries him on. The upright bowl on the far side
# lifts him to the floating island.
level("Das Tal der Schalen", "Feste Flammenschalen", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    ".........................",  # 2
    ".........................",  # 3
    ".........................",  # 4
    "....................h.X..",  # 5
    "...................gggg..",  # 6
    ".........................",  # 7
    ".........................",  # 8
    "...........p.R...........",  # 9
    "..........SSSS...........",  # 10
    "..........SSSS...........",  # 11
    ".@q.R.....SSSS.......c.U.",  # 12
    "#####.....SSSS......#####",  # 13
    "#####VVVVV####VVVVVV#####",  # 14
    "#########################",  # 15
    "#########################",  # 16
    "#########################",  # 17
    "#########################",  # 18
], [
    ('smallfir', 0, 12),
    ('sign', 3, 12),
    ('bush', 10, 9),
    ('rocks', 12, 9),
    ('smallfir', 20, 12),
    ('snowballs', 22, 12),
    ('smallfir', 24, 12),
    ('moon', 3, 3),
    ('star', 9, 2),
    ('star', 16, 3),
])

# --- 7: the lava gorge and the turning bowls ---------------------------------
# Stone towers over a river of lava, lit by the elves' lamps. Both bowls are
# turning ones. The bowl on the first cliff points left at first: it throws
# him against the screen edge, past the present up there, and back onto the
# cliff; then it points up, and when he falls back into it, it points right
# and throws him on. Left alone, that throw would carry him over the needle
# tower into the lava, so he must hold left in flight to come down on it. The
# tower's bowl does the same once more, up and then right, and the throw must
# again be held back to land on the last rock instead of in the lava at the
# edge. No rock face lies within reach of an upward throw, however it is
# steered (see Walls above), so each crossing is a sideways throw held back
# in flight.
level("Das zweite Tal", "Drehende Schalen", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    "....c........h...........",  # 2
    ".........................",  # 3
    ".........................",  # 4
    "q........................",  # 5
    ".........................",  # 6
    ".........................",  # 7
    "...........p.u...........",  # 8
    "...........SSS...........",  # 9
    "...........SSS.......pX..",  # 10
    ".@..l.......S.......###..",  # 11
    "#####.......S.......SSS..",  # 12
    "SSSSS.......S.......SSS..",  # 13
    "SSSSS.......S.......SSS..",  # 14
    "SSSSS.......S.......SSS..",  # 15
    "SSSSS...*...S...*...SSS.*",  # 16
    "SSSSS~~~~~~~S~~~~~~~SSS~~",  # 17
    "SSSSS%%%%%%%S%%%%%%%SSS%%",  # 18
], [
    ('lamp', 0, 10),
    ('sign', 2, 11),
    ('lantern', 3, 11),
    ('lamp', 12, 7),
    ('icicles', 11, 11),
    ('icicles', 13, 11),
    ('lamp', 20, 9),
    ('moon', 19, 3),
    ('star', 8, 4),
    ('star', 24, 5),
    ('flake', 22, 2),
])

# --- 8: rural land with tall trees -------------------------------------------
# Two tall firs with branches to stand on, all far above a jump from the
# ground. The fixed upright bowl lifts him into the first fir, onto its top
# branch beside a turning bowl; the lower branches are reached by dropping
# and climbed again by jumping from side to side through the boughs. The
# turning bowl throws him across to the second fir: left alone he comes
# down on its highest branch, held back he reaches the heart on its left
# one, and from there the branches are climbed the same way. Nothing here
# can kill him: a throw that misses only drops him on the grass, and the
# bowl, turned on, waits for the next climb.
level("Hohe B\u00e4ume", "Seltsam vertraut", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    ".........................",  # 2
    "......................q..",  # 3
    "........r..........Wwww..",  # 4
    ".....Wwww......h.........",  # 5
    ".c.............wwwW......",  # 6
    ".wwwW....................",  # 7
    ".........p............p..",  # 8
    ".....Wwwww.........Wwww..",  # 9
    ".........................",  # 10
    ".........................",  # 11
    ".@.....U...............X.",  # 12
    "GGGGGGGGGGGGGGGGGGGGGGGGG",  # 13
    "GGGGGGGGGGGGGGGGGGGGGGGGG",  # 14
    "GGGGGGGGGGGGGGGGGGGGGGGGG",  # 15
    "GGGGGGGGGGGGGGGGGGGGGGGGG",  # 16
    "GGGGGGGGGGGGGGGGGGGGGGGGG",  # 17
    "GGGGGGGGGGGGGGGGGGGGGGGGG",  # 18
], tall_fir(4, 2, 12, right=(5, 9), left=(7,)) + tall_fir(18, 1, 12, right=(4, 9), left=(6,)) + [
    ('sign', 0, 12),
    ('hedge', 2, 12, 2),
    ('stump', 9, 12),
    ('logs', 10, 12),
    ('fence', 12, 12, 4),
    ('round', 16, 11),
    ('lamp', 21, 11),
    ('mailbox', 22, 12),
    ('smallfir', 24, 12),
    ('moon', 12, 2),
    ('star', 2, 3),
    ('star', 15, 1),
    ('flake', 9, 1),
])

# --- 9: home again at the North Pole -----------------------------------------
# A little of everything: ice before a wide gap, a snow bridge over a pit,
# and a bowl up to the last present on the island above.
level("Wieder daheim", "Frohe Weihnachten", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    ".........................",  # 2
    ".........................",  # 3
    "................h........",  # 4
    "..............ggggg......",  # 5
    ".........................",  # 6
    ".........................",  # 7
    ".........................",  # 8
    ".........................",  # 9
    ".........................",  # 10
    ".........................",  # 11
    "....................p....",  # 12
    "....................##...",  # 13
    ".....@.c.....q...U..##.X.",  # 14
    "########ii..bbb##########",  # 15
    "##########.....##########",  # 16
    "##########.....##########",  # 17
    "##########vvvvv##########",  # 18
], [
    ('cabin', 0, 12),
    ('lamp', 4, 13),
    ('xmas', 8, 12),
    ('snowman', 15, 13),
    ('lights', 0, 11, 4),
    ('star', 8, 11),
    ('sleigh', 18, 14),
    ('fir', 11, 12),
    ('bells', 21, 12),
    ('candles', 24, 14),
    ('moon', 3, 3),
    ('star', 11, 2),
    ('star', 20, 3),
    ('flake', 7, 6),
    ('flake', 22, 7),
    ('garland', 14, 6, 5),
])


def solid(rows, r, c):
    if c < 0 or c >= 25:
        return True   # the screen edge reads as more rock
    if r < 0 or r >= 19:
        return r >= 19
    return rows[r][c] in MATERIALS


def rock_code(rows, r, c):
    m = MATERIALS[rows[r][c]]
    left, right = solid(rows, r, c - 1), solid(rows, r, c + 1)
    if not solid(rows, r - 1, c):
        if left and right:
            return m['top'][1]
        if right:
            return m['top'][0]
        if left:
            return m['top'][2]
        return m['single_top']
    if not left and not right:
        return m.get('single_fill', m['fill'])
    if not left:
        return m['edge'][0]
    if not right:
        return m['edge'][1]
    return m['fill']


def run_code(rows, r, c):
    ch = rows[r][c]
    run = ch + ('W' if ch == 'w' else '')
    left = c > 0 and rows[r][c - 1] in run
    right = c < 24 and rows[r][c + 1] in run
    ends = RUNS[ch]
    if left and right:
        return ends[1]
    if right:
        return ends[0]
    if left:
        return ends[2]
    return ends[3]


def code_rows(entry):
    name, rows = entry['name'], entry['rows']
    if len(rows) != 19:
        sys.exit(f"{name}: {len(rows)} rows, not 19")
    grid = []
    for r, row in enumerate(rows):
        if len(row) != 25:
            sys.exit(f"{name}: row {r} has {len(row)} tiles, not 25")
        out = []
        for c, ch in enumerate(row):
            if ch in MATERIALS:
                out.append(rock_code(rows, r, c))
            elif ch in RUNS:
                out.append(run_code(rows, r, c))
            elif ch in LEGEND:
                out.append(LEGEND[ch])
            else:
                sys.exit(f"{name}: row {r}: no code for '{ch}'")
        grid.append(out)
    for stamp in entry['stamps']:
        piece, c0, r0 = stamp[0], stamp[1], stamp[2]
        shape = PIECES[piece]
        if isinstance(shape, tuple):
            length = stamp[3] if len(stamp) > 3 else 1
            shape = [[shape[0]] + [shape[1]] * (length - 2) + [shape[2]]] if length > 1 else [[shape[1]]]
        for dr, codes in enumerate(shape):
            for dc, code in enumerate(codes):
                r, c = r0 + dr, c0 + dc
                if code == 0:
                    continue
                if not (0 <= r < 19 and 0 <= c < 25) or grid[r][c] != 0:
                    sys.exit(f"{name}: stamp {piece} at ({c0}, {r0}) covers ({c}, {r}), which is not air")
                grid[r][c] = code
    return grid


def check(name, grid):
    flat = [c for row in grid for c in row]
    if flat.count(START_MARKER) != 1 or flat.count(EXIT_MARKER) != 1:
        sys.exit(f"{name}: needs exactly one start and one exit marker")
    if any(c in flat for c in EXIT_SHUT):
        sys.exit(f"{name}: codes {EXIT_SHUT} would keep the exit shut")
    if not any(c in PRESENTS for c in flat):
        sys.exit(f"{name}: no present")
    if any(grid[0]):
        sys.exit(f"{name}: the status line covers the top row")
    for r, row in enumerate(grid):
        if START_MARKER in row:
            c = row.index(START_MARKER)
            if r == 18 or grid[r + 1][c] not in FLOOR:
                sys.exit(f"{name}: no floor under the start")


def text_field(text):
    data = text.encode('latin-1')
    if len(data) > 20:
        sys.exit(f"'{text}' is longer than 20 bytes")
    return data + b'\0' * (20 - len(data))


def level_bytes(entry, author='Yulehop-Team'):
    grid = code_rows(entry)
    check(entry['name'], grid)
    # Tag and version of this maker, the tile size, "25" CR, "19" LF, no item
    # layer, the tileset's file name, two reserved bytes and the three texts.
    header = (b'YLE' + b' 10 ' + bytes([32]) + b'25\r' + b'19\n' + bytes([0]) + b'tiles.png\n' + b'\0\0' +
              text_field(entry['name']) + text_field(author) + text_field(entry['comment']))
    return header + bytes(c for row in grid for c in row)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    args = sys.argv[1:]
    folder = os.path.join(root, 'dat')
    if len(args) >= 2 and args[0] == '--out':   # elsewhere, to compare with dat/
        folder, args = args[1], args[2:]
    only = [int(a) for a in args]
    for index, entry in enumerate(LEVELS):
        if only and index not in only:
            continue
        path = os.path.join(folder, f'Santa.map{index}')
        with open(path, 'wb') as f:
            f.write(level_bytes(entry))


if __name__ == '__main__':
    main()
