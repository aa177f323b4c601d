#!/usr/bin/env python3
"""Writes the level pack "Im Winterwald": dat/packs/winterwald/wald01.map ..
and its pack.ini.

The levels are drawn as in make_levels.py (same legend, rock, runs and
scenery stamps; read its header first); PLAY_ORDER below numbers them. Each level's texts are its story: the name says where Santa is, the
comment what he has to do there. Both are ISO 8859-1 in the file and at most
20 bytes long.

The [proofs] of pack.ini are the frames of each level's route, counted from
tests/routes/winterwald/waldNN.keys; a level without a route file is left
out of them, unproven. So after changing a level:

  python3 assetgen/make_winterwald.py
  ./build/yulehop-solve dat/packs/winterwald/waldNN.map --out tests/routes/winterwald/waldNN.keys
  ./build/yulehop-solve dat/packs/winterwald/waldNN.map --check-traps --hold 4
  python3 assetgen/make_winterwald.py      # again, for the new proof
  ./build/yulehop-render-level dat/packs/winterwald/waldNN.map waldNN.png

Run from anywhere:  python3 assetgen/make_winterwald.py [--out FOLDER]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_levels import level_bytes, tall_fir  # noqa: E402

PACK_ID = 'winterwald'
PACK_NAME = 'Im Winterwald'
AUTHOR = 'Das Yulehop-Team'
DESCRIPTION = ('Acht neue Level im verschneiten Wald: Eis, morsche Schneebrücken, '
               'Feuerschalen, Stacheln und der Sprung im Fallen.')

LEVELS = []


def level(name, comment, rows, stamps=()):
    LEVELS.append({'name': name, 'comment': comment, 'rows': rows, 'stamps': stamps})


# --- the edge of the forest -----------------------------------------
# Branches and floating islands stacked three rows apart, each reached by a
# jump up through the one below where the two overlap, so the way up runs to
# and fro: right along the ground, up the fir on the right, left along the
# long branch, up at its left end and right again along the top. Nothing
# here can kill him.
level("Am Waldrand", "Hinauf in die Wipfel", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    "...............c.......X.",  # 2
    ".....gggggggggggggggggg..",  # 3
    ".........................",  # 4
    ".h.......................",  # 5
    "gggggg...................",  # 6
    ".........................",  # 7
    "......q..................",  # 8
    ".....===========.........",  # 9
    ".........................",  # 10
    "....................p....",  # 11
    ".................wwwwwW..",  # 12
    ".........................",  # 13
    ".@.........q.............",  # 14
    "#########################",  # 15
    "#########################",  # 16
    "#########################",  # 17
    "#########################",  # 18
], [
] + tall_fir(22, 10, 14, left=(12,)) + [
    ('sign', 0, 14),
    ('smallfir', 3, 14),
    ('stump', 6, 14),
    ('drift', 8, 14, 3),
    ('snowman', 14, 13),
    ('bush', 17, 14),
    ('logs', 19, 14),
    ('moon', 20, 1),
    ('star', 3, 2),
    ('flake', 9, 5),
    ('star', 19, 7),
])


# --- the frozen pond --------------------------------------------------
# Three sheets of ice, one above the other, with holes where the ice broke:
# spikes of ice wait in every hole. On ice he slides on after letting go, so
# a present between two holes is taken at a run, and every hole is jumped
# from the ice. Boards at the ends of the sheets are the way up.
level("Der gefrorene Teich", "Glatt wie Glas", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    ".........................",  # 2
    "..X.........c......h...q.",  # 3
    "====SSSSS.iiiiii.SSSSSSSS",  # 4
    "....SSSSSvSSSSSSvSSSSSSSS",  # 5
    "===......................",  # 6
    ".........................",  # 7
    "......q..........p.......",  # 8
    "SSSiiiiiii.iiiiiiii.=====",  # 9
    "SSSSSSSSSSvSSSSSSSSv.....",  # 10
    ".........................",  # 11
    "......................==.",  # 12
    "...........h.........c...",  # 13
    ".@....iiiiiii.iiiiiiii...",  # 14
    "SSSSSSSSSSSSSvSSSSSSSSSSS",  # 15
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 16
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 17
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 18
], [
    ('smallfir', 0, 13),
    ('rocks', 3, 13),
    ('snowballs', 23, 13),
    ('icicles', 4, 11), ('icicles', 8, 11), ('icicles', 16, 11),
    ('icicles', 5, 6), ('icicles', 13, 6), ('icicles', 20, 6), ('icicles', 23, 6),
    ('bush', 21, 3),
    ('moon', 5, 1),
    ('star', 16, 1),
    ('flake', 10, 7),
])

# --- the rotten snow bridges -------------------------------------------
# A ravine with spikes at the bottom, crossed twice: out along the lower
# bridges, up through the middle ones onto the far rock, and back along the
# upper ones to the rock of the start. A bridge carries him for
# only a quarter of a second, so he must keep going and jump on before it
# is gone; a present over a gap is taken in the jump.
level("Morsche Br\u00fccken", "Nur nicht stehen!", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    ".........................",  # 2
    ".........................",  # 3
    ".........................",  # 4
    ".X.......................",  # 5
    "SSS.....c.....h.......q..",  # 6
    "SSS.bbbbb.bbbbb.bbbbbb...",  # 7
    "SSS......................",  # 8
    "SSS.....p............SSSS",  # 9
    "SSSS..bbb...bbb...bbbSSSS",  # 10
    "SSSS.................SSSS",  # 11
    ".@.q.......h.........SSSS",  # 12
    "SSSSSS.bbbb.bbbb.bbbbSSSS",  # 13
    "SSSSSS...............SSSS",  # 14
    "SSSSSS..............cSSSS",  # 15
    "SSSSSS.............bbSSSS",  # 16
    "SSSSSSvvvvvvvvvvvvvvvSSSS",  # 17
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 18
], [
    ('lantern', 0, 12),
    ('icicles', 6, 14), ('icicles', 20, 14),
    ('icicles', 4, 11), ('icicles', 20, 11),
    ('smallfir', 23, 8),
    ('smallfir', 0, 5),
    ('moon', 12, 2),
    ('star', 5, 2),
    ('flake', 17, 1),
])


# --- the flame bowls in the fir wood ------------------------------------
# The elves' fixed bowls: the one by the start throws him right across the
# spikes, either far onto the right bank or, held back, onto the rock in the
# middle; the upright ones lift him high above the firs, and steering while
# he falls brings him down on the islands up there. From the rock the bowl
# tilted left throws him home again, and the exit is on the far island, so
# the whole round is flown twice.
level("Die Feuerschalen", "Hoch hinaus", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    ".........................",  # 2
    ".X.....................c.",  # 3
    "ggg.............h..ggggg.",  # 4
    "..........ggggggg........",  # 5
    ".........................",  # 6
    ".........................",  # 7
    ".........................",  # 8
    ".........Lp..............",  # 9
    ".........SSSS............",  # 10
    ".........SSSS.......q....",  # 11
    "U@q.R....SSSS..........U.",  # 12
    "#####....SSSS.....#######",  # 13
    "#####VVVVSSSSVVVVV#######",  # 14
    "#########################",  # 15
    "#########################",  # 16
    "#########################",  # 17
    "#########################",  # 18
], [
    ('sign', 3, 12),
    ('smallfir', 18, 12),
    ('fir', 21, 10),
    ('snowballs', 24, 12),
    ('bush', 12, 9),
    ('icicles', 10, 6), ('icicles', 13, 6), ('icicles', 20, 5), ('icicles', 1, 5),
    ('moon', 7, 2),
    ('star', 13, 2),
    ('flake', 4, 8),
    ('star', 19, 8),
])

# --- the thorn hedge ----------------------------------------------------
# Stone steps down to the right, each three rows lower and three tiles away
# across a pit with spikes at the bottom: walk off the edge and jump while
# falling. The fir on the far side is climbed branch by branch, and the way
# home along the top is boards with gaps and spikes between them to jump.
level("Die Dornenhecke", "Vorsicht, spitz!", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    "...........c...........h.",  # 2
    "====.===^===.=^====.=====",  # 3
    ".........................",  # 4
    ".@.......................",  # 5
    "SSSS.....................",  # 6
    "SSSS..............wwwW...",  # 7
    "SSSS....q................",  # 8
    "SSSS...SSS...............",  # 9
    "SSSS...SSS........wwwW...",  # 10
    "SSSS...SSS....p..........",  # 11
    "SSSS...SSS...SSS.........",  # 12
    "SSSS...SSS...SSS..wwwW...",  # 13
    "SSSS...SSS...SSS....c...X",  # 14
    "SSSS...SSS...SSS...SSSSSS",  # 15
    "SSSS...SSS...SSS...SSSSSS",  # 16
    "SSSS^^^SSS^^^SSS^^^SSSSSS",  # 17
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 18
], tall_fir(21, 5, 14, left=(7, 10, 13)) + [
    ('bush', 0, 5),
    ('rocks', 9, 8),
    ('snowballs', 15, 11),
    ('smallfir', 19, 14),
    ('moon', 5, 1),
    ('star', 17, 1),
    ('flake', 9, 5),
])


# --- the turning bowls --------------------------------------------------
# Two turning bowls, one on each bank, and a rock between them over the
# spikes. Each use turns a bowl on: the left one throws up,
# then right, then left; the right one left, then up, then right. So the
# order of the throws is the puzzle: up to the heart, across onto the ice,
# and over to the far bank and its island.
level("Das Schalenkarussell", "Hoch, rechts, links", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    ".h....................c..",  # 2
    "ggg..................ggg.",  # 3
    ".........................",  # 4
    ".........................",  # 5
    ".........................",  # 6
    "..........q..............",  # 7
    ".........SSSSS...........",  # 8
    ".........SSSSS...........",  # 9
    ".........SSSSS...........",  # 10
    ".........SSSSS...........",  # 11
    ".@..u....SSSSS.....u..X..",  # 12
    "SSSSSS...SSSSS...SSSSSSSS",  # 13
    "SSSSSSvvvSSSSSvvvSSSSSSSS",  # 14
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 15
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 16
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 17
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 18
], [
    ('lamp', 0, 11),
    ('sign', 2, 12),
    ('fir', 23, 10),
    ('smallfir', 17, 12),
    ('icicles', 1, 4), ('icicles', 22, 4),
    ('moon', 11, 2),
    ('star', 6, 1),
    ('star', 17, 5),
    ('flake', 5, 7),
])

# --- the ice terraces ------------------------------------------------------
# Terraces of rock topped with ice step down to the left, each three rows
# lower across a pit of spikes: he lands sliding, so he must stop at once or
# jump on while he still can. Boards on the left lead up again, and the way
# along the top is boards and an ice floe, gap after gap.
level("Die Eisterrassen", "Rutschige Stufen", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    ".c.....h.......q.......X.",  # 2
    "====.====.iiiii.====.====",  # 3
    ".........................",  # 4
    ".......................@.",  # 5
    "..====...............iiii",  # 6
    ".....................SSSS",  # 7
    "...............p.....SSSS",  # 8
    "..====........iiii...SSSS",  # 9
    "..............SSSS...SSSS",  # 10
    ".........q....SSSS...SSSS",  # 11
    "..====.iiii...SSSS...SSSS",  # 12
    ".......SSSS...SSSS...SSSS",  # 13
    ".h.....SSSS...SSSS...SSSS",  # 14
    "iiii...SSSS...SSSS...SSSS",  # 15
    "SSSS...SSSS...SSSS...SSSS",  # 16
    "SSSS^^^SSSS^^^SSSS^^^SSSS",  # 17
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 18
], [
    ('icicles', 5, 4), ('icicles', 12, 4), ('icicles', 18, 4),
    ('snowballs', 0, 14),
    ('lantern', 24, 5),
    ('moon', 10, 1),
    ('star', 4, 1),
    ('star', 19, 1),
    ('flake', 12, 6),
])

# --- the clearing -------------------------------------------------------------
# Everything once more. Down the icy steps to the right, each pit jumped
# while falling; across the snow bridges over the last pit; the upright
# bowl throws him up to the island in the sky, and the way home along the
# top runs over bridges and boards with spikes between.
level("Die Lichtung", "Von allem etwas", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    ".X.......c.......h.....c.",  # 2
    "====.====.===^===.==.gggg",  # 3
    ".........................",  # 4
    ".@.......................",  # 5
    "SSSS.....................",  # 6
    "SSSS.....................",  # 7
    "SSSS....q................",  # 8
    "SSSSiiiiiii..............",  # 9
    "SSSS...SSSS..............",  # 10
    "SSSS...SSSS....p.........",  # 11
    "SSSS...SSSS...iiiiii.....",  # 12
    "SSSS...SSSS...SSSS.......",  # 13
    "SSSS...SSSS...SSSS...h.U.",  # 14
    "SSSS...SSSS...SSSS.bbSSSS",  # 15
    "SSSS...SSSS...SSSS...SSSS",  # 16
    "SSSS^^^SSSS^^^SSSS^^^SSSS",  # 17
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 18
], [
    ('bush', 2, 5),
    ('lantern', 22, 14),
    ('icicles', 5, 4), ('icicles', 11, 4), ('icicles', 22, 4),
    ('moon', 13, 1),
    ('star', 5, 1),
    ('star', 20, 1),
    ('flake', 11, 7),
])

# The order of play, by name: the solver's routes grow longer level by level.
PLAY_ORDER = [
    "Das Schalenkarussell",
    "Die Feuerschalen",
    "Die Eisterrassen",
    "Die Lichtung",
    "Morsche Br\u00fccken",
    "Die Dornenhecke",
    "Am Waldrand",
    "Der gefrorene Teich",
]
LEVELS.sort(key=lambda entry: PLAY_ORDER.index(entry['name']))


def pack_ini(root):
    lines = ['; Written by assetgen/make_winterwald.py: change the levels there.',
             '[pack]', f'name = {PACK_NAME}', f'author = {AUTHOR}', f'description = {DESCRIPTION}', '',
             '[levels]']
    lines += [f'level{n} = wald{n:02}.map' for n in range(1, len(LEVELS) + 1)]
    lines += ['', '[proofs]', '; the frames of each level\'s route in tests/routes/winterwald/']
    for n in range(1, len(LEVELS) + 1):
        route = os.path.join(root, 'tests', 'routes', PACK_ID, f'wald{n:02}.keys')
        if os.path.exists(route):
            with open(route) as f:
                frames = sum(1 for line in f)   # a blank line is a frame with no key held
            lines.append(f'wald{n:02}.map = {frames}')
    return '\n'.join(lines) + '\n'


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    folder = os.path.join(root, 'dat', 'packs', PACK_ID)
    if len(sys.argv) == 3 and sys.argv[1] == '--out':   # elsewhere, to compare with dat/packs/
        folder = sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    # Every level is made, and checked, before any file is written.
    files = [level_bytes(entry, AUTHOR) for entry in LEVELS]
    for n, data in enumerate(files, start=1):
        with open(os.path.join(folder, f'wald{n:02}.map'), 'wb') as f:
            f.write(data)
    with open(os.path.join(folder, 'pack.ini'), 'w', encoding='utf-8', newline='\n') as f:
        f.write(pack_ini(root))


if __name__ == '__main__':
    main()
