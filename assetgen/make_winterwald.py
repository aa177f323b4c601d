#!/usr/bin/env python3
"""Writes the level pack "Im Winterwald": dat/packs/winterwald/wald01.map ..
its pack.ini, and its texts in English and French (en.po, fr.po: the
pack's own catalogues, keyed by the German).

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

# The pack's texts in the other languages the game speaks, keyed by their
# German. French puts a no-break space before : ! ? so that a line never
# starts with one.
NBSP = '\u00a0'
TRANSLATIONS = {
    'en': {
        PACK_NAME: 'In the Winter Woods',
        AUTHOR: 'The Yulehop Team',
        DESCRIPTION: ('Eight new levels in the snowy woods: ice, crumbling snow bridges, '
                      'flame bowls, spikes and the jump in mid-fall.'),
        'Am Waldrand': 'At the Edge of the Woods',
        'Hinauf in die Wipfel': 'Up into the treetops',
        'Die Dornenhecke': 'The Thorn Hedge',
        'Vorsicht, spitz!': "Careful, it's sharp!",
        'Die Eisterrassen': 'The Ice Terraces',
        'Rutschige Stufen': 'Slippery steps',
        'Morsche Br\u00fccken': 'Crumbling Bridges',
        'Nur nicht stehen!': "Don't stand still!",
        'Der gefrorene Teich': 'The Frozen Pond',
        'Glatt wie Glas': 'Smooth as glass',
        'Die Feuerschalen': 'The Flame Bowls',
        'Hoch hinaus': 'Up, up and away',
        'Das Schalenkarussell': 'The Bowl Carousel',
        'Hoch, rechts, links': 'Up, right, left',
        'Die Lichtung': 'The Clearing',
        'Von allem etwas': 'A bit of everything',
    },
    'fr': {
        PACK_NAME: "Dans la for\u00eat d'hiver",
        AUTHOR: "L'\u00e9quipe Yulehop",
        DESCRIPTION: (f"Huit nouveaux niveaux dans la for\u00eat enneig\u00e9e{NBSP}: glace, ponts de neige "
                      "qui s'effritent, vasques de feu, pics et le saut en pleine chute."),
        'Am Waldrand': "\u00c0 l'or\u00e9e du bois",
        'Hinauf in die Wipfel': "Grimpe jusqu'aux cimes",
        'Die Dornenhecke': "La haie d'\u00e9pines",
        'Vorsicht, spitz!': f'Attention, \u00e7a pique{NBSP}!',
        'Die Eisterrassen': 'Les terrasses de glace',
        'Rutschige Stufen': 'Des marches glissantes',
        'Morsche Br\u00fccken': 'Les ponts fragiles',
        'Nur nicht stehen!': f"Surtout, ne t'arr\u00eate pas{NBSP}!",
        'Der gefrorene Teich': "L'\u00e9tang gel\u00e9",
        'Glatt wie Glas': 'Lisse comme du verre',
        'Die Feuerschalen': 'Les vasques de feu',
        'Hoch hinaus': 'Toujours plus haut',
        'Das Schalenkarussell': 'Le man\u00e8ge des vasques',
        'Hoch, rechts, links': 'En haut, \u00e0 droite, \u00e0 gauche',
        'Die Lichtung': 'La clairi\u00e8re',
        'Von allem etwas': 'Un peu de tout',
    },
}


def level(name, comment, rows, stamps=()):
    LEVELS.append({'name': name, 'comment': comment, 'rows': rows, 'stamps': stamps})


# --- the edge of the forest -----------------------------------------
# Three floors of the wood, one above the other, and the only way up is at
# the far end of each: along the ground to the logs on the right, up onto
# the long stone ledge, back along it to the logs on the left and up onto
# the top ledge, where the exit waits. Nothing here can kill him; the way
# is long, and a jump onto a log is all he needs.
level("Am Waldrand", "Hinauf in die Wipfel", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    ".........................",  # 2
    ".........................",  # 3
    ".........................",  # 4
    ".........................",  # 5
    "...........q.......X.....",  # 6
    "ww.SSSSSSSSSSSSSSSSSSSSSS",  # 7
    ".........................",  # 8
    "ww.......................",  # 9
    "...........c.............",  # 10
    "SSSSSSSSSSSSSSSSSSSSSS.ww",  # 11
    ".........................",  # 12
    "......................ww.",  # 13
    ".@.........h.............",  # 14
    "#########################",  # 15
    "#########################",  # 16
    "#########################",  # 17
    "#########################",  # 18
], [('smallfir', 5, 14), ('stump', 8, 14), ('snowman', 15, 13), ('bush', 19, 14),
     ('icicles', 4, 12), ('icicles', 10, 12), ('icicles', 17, 12),
     ('icicles', 6, 8), ('icicles', 14, 8), ('icicles', 20, 8), ('lantern', 7, 10),
     ('fir', 22, 4), ('sign', 17, 6),
     ('moon', 20, 1), ('star', 4, 2), ('star', 13, 3), ('flake', 9, 4)])

# --- the thorn hedge ----------------------------------------------------
# Along the top boards to the right, hopping the spikes set into them; off
# their end onto the stone steps, which fall to the left, each three rows
# lower and three tiles away across a pit of spikes: walk off the edge and
# jump while falling. The fir on the far left is climbed branch by branch,
# and the whole way along the top is run again to reach the exit.
level("Die Dornenhecke", "Vorsicht, spitz!", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    "...@.......c.............",  # 2
    "======^======^====^====..",  # 3
    ".........................",  # 4
    "......................X..",  # 5
    ".Www.................SSSS",  # 6
    ".....................SSSS",  # 7
    "...................q.SSSS",  # 8
    ".Www...........SSS...SSSS",  # 9
    "...............SSS...SSSS",  # 10
    ".............p.SSS...SSSS",  # 11
    ".Www.....SSS...SSS...SSSS",  # 12
    ".........SSS...SSS...SSSS",  # 13
    "....h....SSS...SSS...SSSS",  # 14
    "SSSSSS...SSS...SSS...SSSS",  # 15
    "SSSSSS...SSS...SSS...SSSS",  # 16
    "SSSSSS^^^SSS^^^SSS^^^SSSS",  # 17
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 18
], tall_fir(0, 4, 14, right=(6, 9, 12)) + [
     ('bush', 21, 5), ('snowballs', 24, 5), ('rocks', 16, 8), ('smallfir', 10, 11),
     ('icicles', 7, 4), ('icicles', 16, 4),
     ('moon', 17, 1), ('star', 8, 1), ('flake', 14, 6)])

# --- the ice terraces ------------------------------------------------------
# The thorn hedge's steps again, falling to the right now and topped with
# ice: he lands sliding, so he must stop at once or jump on while he still
# can, and each pit is crossed by a jump while falling. The tall fir on the
# right leads up to the boards along the top, spikes between them, which
# are walked to their far left end for the candy cane and all the way back
# to the exit.
level("Die Eisterrassen", "Rutschige Stufen", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    "c.......................X",  # 2
    "=====^=====^=====^=====..",  # 3
    ".........................",  # 4
    ".....................wwW.",  # 5
    ".........................",  # 6
    ".@.......................",  # 7
    "iiii.................wwW.",  # 8
    "SSSS.....................",  # 9
    "SSSS.h...................",  # 10
    "SSSS...iii...........wwW.",  # 11
    "SSSS...SSS...............",  # 12
    "SSSS...SSS....p..........",  # 13
    "SSSS...SSS...iii.....wwW.",  # 14
    "SSSS...SSS...SSS.........",  # 15
    "SSSS...SSS...SSS....q....",  # 16
    "SSSS...SSS...SSS...iiiiii",  # 17
    "SSSS^^^SSS^^^SSS^^^SSSSSS",  # 18
], tall_fir(23, 4, 16, left=(5, 8, 11, 14)) + [
     ('snowballs', 2, 7), ('rocks', 8, 10), ('lantern', 21, 16),
     ('icicles', 8, 4), ('icicles', 14, 4),
     ('moon', 10, 1), ('star', 3, 1), ('star', 16, 1), ('flake', 12, 6)])

# --- the rotten snow bridges -------------------------------------------
# Three floors of rock, each with pits of ice shards bridged by snow that
# crumbles under his feet: he must keep walking, and a bridge once crossed
# is gone. Right along the bottom, up the boards at the right end, left
# along the middle floor, up at the left and right again along the top.
level("Morsche Br\u00fccken", "Nur nicht stehen!", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    ".........c.............X.",  # 2
    "==.SSSSbbSSSSSbbSSSSbbSSS",  # 3
    "...SSSSvvSSSSSvvSSSSvvSSS",  # 4
    "...SSSSSSSSSSSSSSSSSSSSSS",  # 5
    "==.......................",  # 6
    ".........................",  # 7
    "...........q.............",  # 8
    "SSSSSbbSSSSSbbSSSSbbSS.==",  # 9
    "SSSSSvvSSSSSvvSSSSvvSS...",  # 10
    "SSSSSSSSSSSSSSSSSSSSSS...",  # 11
    ".......................==",  # 12
    ".........................",  # 13
    ".@.........h.............",  # 14
    "SSSSSbbSSSSSbbSSSSSbbSSSS",  # 15
    "SSSSSvvSSSSSvvSSSSSvvSSSS",  # 16
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 17
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 18
], [('lantern', 0, 14), ('snowballs', 10, 14), ('smallfir', 16, 14),
     ('bush', 2, 8), ('rocks', 16, 8), ('sign', 22, 2),
     ('icicles', 6, 6), ('icicles', 13, 6), ('icicles', 21, 6),
     ('icicles', 3, 12), ('icicles', 10, 12), ('icicles', 17, 12),
     ('moon', 15, 1), ('star', 5, 1), ('star', 20, 1)])

# --- the frozen pond --------------------------------------------------
# Three sheets of ice, one above the other, with holes where the ice broke
# and shards of ice waiting in every hole. The way up is a ladder of boards
# at the right, so the lower sheets are run to their far end for a present
# and back again. On ice he slides on after letting go, so he takes the
# holes at a run or jumps them, and stops in time at the wall.
level("Der gefrorene Teich", "Glatt wie Glas", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    "...........hc..........X.",  # 2
    "iiiiii..iiiiiii..iiiii.==",  # 3
    "SSSSSSvvSSSSSSSvvSSSSS...",  # 4
    "SSSSSSSSSSSSSSSSSSSSSS...",  # 5
    ".......................==",  # 6
    ".........................",  # 7
    ".q...........p...........",  # 8
    "iiiiiiiii..iiiiiii..iii==",  # 9
    "SSSSSSSSSvvSSSSSSSvvSSS..",  # 10
    "SSSSSSSSSSSSSSSSSSSSSSS..",  # 11
    "......................===",  # 12
    ".........................",  # 13
    ".h.........c..........@..",  # 14
    "iiiiii..iiiiiii..iiiiiiii",  # 15
    "SSSSSSvvSSSSSSSvvSSSSSSSS",  # 16
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 17
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 18
], [('snowballs', 4, 2), ('smallfir', 20, 2), ('bush', 5, 8), ('rocks', 16, 8), ('snowman', 18, 13),
     ('icicles', 3, 6), ('icicles', 10, 6), ('icicles', 17, 6), ('icicles', 4, 12), ('icicles', 14, 12),
     ('moon', 8, 1), ('star', 17, 1), ('flake', 12, 7)])

# --- the flame bowls ------------------------------------------------------
# The elves' fixed bowls. Along the ground to its far left end and back to
# the upright bowl at the right, which throws him high above the rock; back
# along its top, hopping the spikes, to the bowl tilted right, which throws
# him onto the island in the sky, and from there the bowl tilted left
# throws him home to the exit on the island at the left.
level("Die Feuerschalen", "Hoch hinaus", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    ".........................",  # 2
    ".X..........c....L.......",  # 3
    "gggg........gggggg.......",  # 4
    ".........................",  # 5
    ".........................",  # 6
    "...........h.............",  # 7
    "....R....................",  # 8
    "SSSSSS^SSSSSSSSSS^SSSS...",  # 9
    "SSSSSSSSSSSSSSSSSSSSSS...",  # 10
    "SSSSSSSSSSSSSSSSSSSSSS...",  # 11
    ".........................",  # 12
    ".........................",  # 13
    "p......^.....q.....^@.U..",  # 14
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 15
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 16
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 17
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 18
], [('sign', 4, 14), ('smallfir', 10, 14), ('bush', 16, 14), ('snowballs', 24, 14),
     ('icicles', 3, 12), ('icicles', 12, 12), ('icicles', 19, 12), ('icicles', 1, 5), ('icicles', 14, 5),
     ('fir', 8, 6),
     ('moon', 7, 1), ('star', 20, 1), ('star', 10, 2), ('flake', 22, 6)])

# --- the turning bowls --------------------------------------------------
# The same rock, but the bowl on it turns one step after each use: right,
# left, up. The fixed one at the end of the ground throws him up; the
# turning one throws him right, onto the island with the present, and only
# when used again, left to the exit. So he must come back to it.
level("Das Schalenkarussell", "Hoch, rechts, links", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    ".........................",  # 2
    ".X............c..........",  # 3
    "gggg........gggggg.......",  # 4
    ".........................",  # 5
    ".........................",  # 6
    "...........h......c......",  # 7
    "....r....................",  # 8
    "SSSSSS^SSSSSSSSSS^SSSS...",  # 9
    "SSSSSSSSSSSSSSSSSSSSSS...",  # 10
    "SSSSSSSSSSSSSSSSSSSSSS...",  # 11
    ".........................",  # 12
    ".........................",  # 13
    "p......^.....q.....^@.U..",  # 14
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 15
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 16
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 17
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 18
], [('lamp', 3, 13), ('snowman', 9, 13), ('smallfir', 16, 14),
     ('icicles', 2, 12), ('icicles', 11, 12), ('icicles', 18, 12), ('icicles', 2, 5), ('icicles', 15, 5),
     ('fir', 15, 6),
     ('moon', 12, 1), ('star', 5, 2), ('star', 21, 2), ('flake', 19, 5)])

# --- the clearing -------------------------------------------------------------
# Everything once more. Along the ground to its far left end and back, over
# ice with holes full of shards; up the boards and left along the middle
# floor, hopping the spikes under its low roof; the upright bowl at its end
# throws him up onto the top floor, where snow bridges over shards lead to
# the exit on the right.
level("Die Lichtung", "Von allem etwas", [
    # 0123456789012345678901234
    ".........................",  # 0
    ".........................",  # 1
    "......^.....c..........X.",  # 2
    "...SSSSSSbbSSSSSbbSSSSSSS",  # 3
    "...SSSSSSvvSSSSSvvSSSSSSS",  # 4
    "...SSSSSSSSSSSSSSSSSSSSSS",  # 5
    ".........................",  # 6
    ".........................",  # 7
    ".U......^....q.....^.....",  # 8
    "SSSSSSSSSSSSSSSSSSSSSS.==",  # 9
    "SSSSSSSSSSSSSSSSSSSSSS...",  # 10
    "SSSSSSSSSSSSSSSSSSSSSS...",  # 11
    ".......................==",  # 12
    ".........................",  # 13
    "c..........h.......@..p..",  # 14
    "SSSSSS..iiiiiii..SSSSSSSS",  # 15
    "SSSSSSvvSSSSSSSvvSSSSSSSS",  # 16
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 17
    "SSSSSSSSSSSSSSSSSSSSSSSSS",  # 18
], [('lantern', 2, 14), ('smallfir', 13, 14), ('snowballs', 24, 14),
     ('bush', 4, 8), ('rocks', 16, 8), ('sign', 22, 2),
     ('icicles', 6, 6), ('icicles', 13, 6), ('icicles', 20, 6),
     ('icicles', 3, 12), ('icicles', 10, 12), ('icicles', 18, 12),
     ('moon', 10, 1), ('star', 3, 1), ('star', 17, 1), ('flake', 1, 4)])


# The order of play, by name: each level brings a new trick or puts two
# together, and the solver's routes grow longer level by level.
PLAY_ORDER = [
    "Am Waldrand",
    "Die Dornenhecke",
    "Die Eisterrassen",
    "Morsche Br\u00fccken",
    "Der gefrorene Teich",
    "Die Feuerschalen",
    "Das Schalenkarussell",
    "Die Lichtung",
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


def po_text(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def catalogue(language):
    """The pack's catalogue in that language: its name, author and
    description, then each level's name and comment in the order of play."""
    translations = TRANSLATIONS[language]
    german = [PACK_NAME, AUTHOR, DESCRIPTION]
    for entry in LEVELS:
        german += [entry['name'], entry['comment']]
    lines = ['# The texts of the pack "Im Winterwald" in this language; written by',
             '# assetgen/make_winterwald.py: change them there.',
             'msgid ""', 'msgstr ""',
             f'"Language: {language}\\n"',
             '"MIME-Version: 1.0\\n"',
             '"Content-Type: text/plain; charset=UTF-8\\n"',
             '"Content-Transfer-Encoding: 8bit\\n"']
    for text in german:
        lines += ['', f'msgid {po_text(text)}', f'msgstr {po_text(translations[text])}']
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
    for language in TRANSLATIONS:
        with open(os.path.join(folder, f'{language}.po'), 'w', encoding='utf-8', newline='\n') as f:
            f.write(catalogue(language))


if __name__ == '__main__':
    main()
