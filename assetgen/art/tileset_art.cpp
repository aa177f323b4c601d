// make-tileset: draws the game's tileset (assets/tileset.png) with cairo.
//
//   make-tileset OUTPUT_FOLDER     writes OUTPUT_FOLDER/tileset.png
//
// The sheet is 512 x 512: 16 x 16 cells of 32 x 32. Tile code m (2..255)
// shows cell m - 1, counted row by row, so code m sits in column (m-1) % 16
// of row (m-1) / 16. Black (0,0,0) is the colour key; every drawn pixel is
// at least (8,8,8) so none turns into the key on the 16-bit screen.
//
// Multi-cell pieces are given by their top-left code "WxH": the cell to the
// right of code m is m+1, the cell below is m+16. Place them in the level in
// the same arrangement and they join without a seam. "L/M/R" pieces are a
// left end, a middle that repeats as often as needed, and a right end.
// Every ground and wall texture repeats every 32 px both ways, so fill
// pieces stack and sit side by side, and top pieces sit on their fills.
//
// Each family below is drawn by a file of its own (tile_families.h). What
// this catalogue says a code does in play is what playfield/tile_codes.h
// says; tests/assetgen/tileset_catalogue_test.cpp reads it to hold it there.
//
// SCENERY (2..96, no effect in play)
//   1      never drawn (left empty)
//   2      small snow mound          3/4/5  snow drift L/M/R (sits on the ground)
//   6/7/8  thin snow cap L/M/R: put it in the cell above a block top
//   9      icicles hanging from the cell top (under a ledge)
//   10/11/12 green hedge L/M/R       13  single round hedge
//   14     snowy bush                15  holly bush with berries   16  snowy rocks
//   17     red brick wall (repeats)  18  brick wall + burning torch
//   19     brick wall top with snow  20  brick wall + wreath
//   21     dark brick arch, 3x2: 21 22 23 / 37 38 39 (opening in the middle
//          column, ground at the bottom); its sides join dark brick 33
//   24     snowman, 2x2: 24 25 / 40 41
//   26     log cabin, 4x3: roof with snow and chimney 26 27 28 29 /
//          wall with lit window, red door top, lantern 42 43 44 45 /
//          base with the door bottom and step 58 59 60 61
//   30     snow-laden fir, 2x3: 30 31 / 46 47 / 62 63 (trunk at the bottom)
//   32     small snowy fir           33  dark brick wall (repeats)
//   34     dark brick + torch        35  brick wall + lit arched window
//   36     dark brick + barred window
//   48     round tree, 1x2: crown 48 / trunk 64
//   49     back earth (darker than the solid earth blocks; repeats)
//   50     back earth, snowy top     65/66  back earth snowy top, left/right end
//   51     cave mouth in back earth, 2x2: 51 52 / 67 68 (snowy top row)
//   53     back earth with a small cave hole      69  back earth, roots, stone
//   54     street lamp, 1x2: lamp 54 / post 70
//   55     signpost                  56  decorated Christmas tree, 2x3:
//                                        56 57 / 72 73 / 88 89
//   71     log pile                  74/75/76  picket fence L/M/R
//   77     red mailbox               78  tree stump      79  grass tuft in snow
//   80     hanging bells             81  snowball pile   82  sled
//   83     lantern on the ground     84  candles
//   85     string of lights          86  bunting         87  fir garland
//          (85-87 hang from the cell top and repeat side by side)
//   90     Santa's sleigh, 2x1: 90 91
//   92     moon   93 gold star   94 snowflake   95 red bow   96 stocking
//   Codes not named above (37-47, 52, 57-64, 67-68, 70, 72-73, 88-89, 91)
//   are the other cells of the multi-cell pieces.
//
// PLATFORMS (97..144: stand on top, pass through sideways and from below)
//   97/98/99    grass with snow, top L/M/R     100  earth fill (under them)
//   127/128     earth fill, left/right edge    142  grass + snow, 1 wide top
//   124/125/126 grass without snow, top L/M/R (same earth fill below)
//   131    floating island, single   132/133/134  floating island L/M/R
//   101    barrel                    135  barrel with snow     136  crate
//   102/103/104 snow bank top L/M/R  129  snow bank fill
//   130    snow bank, single block   143  snow bank, 1 wide top
//   105..112 snow bridge, whole (105) to nearly gone (112); repeats L/M/R
//   113    stone (crumbles to 114)   114  cracked stone
//   115/116/117 wooden boards L/M/R  118  single board   144  boards + snow (M)
//   119    stone sign EXIT, 2x1: 119 120               141  EXIT sign, 1 cell
//   121/122/123 stone ledge L/M/R    140  stone pillar (stacks under a ledge)
//   137/138/139 log L/M/R
//
// BLOCKS (145..192: solid)
//   145    grey stone wall fill      146/147/148  stone wall, snowy top L/M/R
//   172/173 stone wall fill, left/right edge      160  stone block, single
//   185    stone block without snow  191  stone pillar (left+right edges)
//   192    stone pillar top with snow (put 191 below)
//   149    earth fill                150/151/152  earth, snowy top L/M/R
//   174/175 earth fill, left/right edge           184  earth block, single
//   153    pipe across               154  pipe up-down
//   155/156/157/158 pipe bends: right+down, left+down, right+up, left+up
//   159    pipe open end at the top (snowy)   189  open end at the bottom
//   176    pipe open end on the left          188  open end on the right
//   166    chimney top (snowy)       182  chimney shaft (repeats down)
//   161    blue/white chequer        162  chequer with snow on top
//   177    chequer, single block     181  chequer single with snow
//   163    large red block, 2x2: 163 164 / 179 180
//   165    red block                 178  red block with snow
//   167/168/169 ICE L/M/R (slippery)
//   170    front of Santa's red truck, 2x2: 170 171 / 186 187
//   183    riveted steel block       190  steel block with snow
//
// HAZARDS (193..208: touching kills)
//   193 spikes up (repeats)   194 spikes down   203 spikes left   204 spikes right
//   195 lava surface (repeats)  196 lava fill   206/207 lava with stone rim L/R
//   197 ice shards (repeats)  198 big ice crystal   202 fire
//   199 red rock with glowing cracks   200 red block with spikes on top
//   201 chequer block with spikes on top   205 red studded block
//   208 red hot chequer
//
// BACKGROUND BLOCKS (209..224, no effect; dimmer than the solid ones)
//   209 chequer  210 red/white chequer  211 large red block, 2x1: 211 212
//   213 red block  214 chequer + snow  215 red/gold chequer
//   216 green/white chequer  217 chequer single  218 red block + snow
//   219..224 empty. Do not place 224: it counts as a present that nothing
//   collects, and the exit would never open.
//
// ITEMS AND SPECIALS (225..240)
//   225 red present   226 yellow present   227 heart   228 candy cane
//   229 white star: the exit (appears on 252 once every item is taken)
//   230/231/232 split chequer L/M/R (black gap, red wire)
//   233/234/235 turning gold flame bowl: flings left / up / right
//   236/237/238 fixed red flame bowl:    flings left / up / right
//   239 blue arched door, closed   240 the same door, open
//
// LAST ROW (241..255)
//   251 small NOEL label   253 white cross on blue
//   252 exit marker and 254 start marker: invisible (all black)
//   241..250, 255 empty
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "image_io.h"
#include "tile_families.h"

namespace {

// The whole sheet, family by family; each piece is clipped to its own cells.
void DrawTileset(cairo_t* cr) {
    TileSheet sheet;
    sheet.cr = cr;
    DrawNatureScenery(sheet);
    DrawBuildingScenery(sheet);
    DrawChristmasScenery(sheet);
    DrawPlatformTiles(sheet);
    DrawBlockTiles(sheet);
    DrawHazardTiles(sheet);
    DrawBackgroundTiles(sheet);
    DrawItemTiles(sheet);
}

bool CellIsBlack(const RgbImage& img, int cell) {
    int x0 = (cell % 16) * kCell, y0 = (cell / 16) * kCell;
    for (int y = y0; y < y0 + kCell; ++y)
        for (int x = x0; x < x0 + kCell; ++x) {
            const uint8_t* p = &img.rgb[(size_t(y) * img.width + x) * 3];
            if (p[0] | p[1] | p[2]) return false;
        }
    return true;
}

// What the game relies on: the sheet size, the invisible marker cells, and
// no drawn pixel that the 16-bit screen would turn into the colour key.
bool CheckSheet(const RgbImage& img) {
    bool ok = true;
    if (img.width != 512 || img.height != 512) {
        std::fprintf(stderr, "tileset: size %dx%d, want 512x512\n", img.width, img.height);
        ok = false;
    }
    for (int cell : {251, 253, 255}) {
        if (!CellIsBlack(img, cell)) {
            std::fprintf(stderr, "tileset: cell %d (code %d) must be all black\n", cell, cell + 1);
            ok = false;
        }
    }
    long vanishing = 0;
    for (size_t i = 0; i + 2 < img.rgb.size(); i += 3) {
        int r = img.rgb[i], g = img.rgb[i + 1], b = img.rgb[i + 2];
        if ((r | g | b) != 0 && r < 8 && g < 4 && b < 8) ++vanishing;
    }
    if (vanishing) {
        std::fprintf(stderr, "tileset: %ld drawn pixels turn black in RGB565\n", vanishing);
        ok = false;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 512, 512);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    DrawTileset(cr);
    cairo_destroy(cr);
    RgbImage image = KeyedImageFromSurface(surface);
    cairo_surface_destroy(surface);
    if (!CheckSheet(image)) return 1;
    std::string path = std::string(argv[1]) + "/tileset.png";
    if (!WritePngRgb(path, image)) {
        std::fprintf(stderr, "tileset: cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("wrote %s\n", path.c_str());
    return 0;
}
