/*
 * Keeps the choice and scroll of a two-column list of packs and their levels, for opening or for
 * saving, and turns keys, clicks and wheel turns into a BrowserStep naming the deed the caller
 * should do. ShowPacks fills the list. ChoosePack and ChooseLevel then move the choice, clamping
 * it and keeping its row among the shown rows. Save As lists only own packs, with an extra row for
 * a new pack and, in a pack not yet full, one for a new level. Overwriting or removing a level
 * takes the same row twice: the first returns kAskAgain and arms it, and choosing another level or
 * any pack disarms it.
 */
#include "editor/pack_browser.h"

#include <algorithm>

#include "levels/level_file.h"
#include "platform/language.h"
#include "shell/text_layout.h"

namespace {

// Clamps each scroll so the chosen row is among the shown rows; with five rows shown and pack 7,
// packScroll stays in 3..7.
void KeepRowsShown(PackBrowser& browser) {
    browser.packScroll = std::clamp(browser.packScroll, std::max(0, browser.pack - kPackRowsShown + 1), browser.pack);
    browser.levelScroll =
        std::clamp(browser.levelScroll, std::max(0, browser.level - kLevelRowsShown + 1), std::max(0, browser.level));
}

// The names of the chosen pack's levels, read from their headers.
void ReadLevelNames(PackBrowser& browser) {
    // Unreadable files still get a name, so levelNames stays index-aligned with the pack's level
    // paths.
    browser.levelNames.clear();
    const BrowserPack* pack = ChosenPack(browser);
    if (!pack) return;
    for (const std::string& path : pack->levelPaths) {
        LevelFile level;
        std::string error;
        if (LoadLevelFile(path, level, error))
            browser.levelNames.push_back(level.header.levelName);
        else
            // ISO 8859-1, as the names read from the files.
            // Room: 340 editor-small
            browser.levelNames.push_back(Latin1FromUtf8(Tr("(nicht lesbar)")));
    }
}

// Enter or a repeated click: in the pack column, the Save As row past the packs asks for a new
// pack and a real pack moves the choice into its levels if there are any.
BrowserStep Act(PackBrowser& browser) {
    if (!browser.inLevels) {
        if (!ChosenPack(browser)) return {BrowserDeed::kNewPack, 0};
        browser.inLevels = LevelRowCount(browser) > 0;
        return {};
    }
    // Opening acts only on an existing level, never on the Save As row past the last level.
    if (browser.mode == BrowserMode::kOpen)
        return browser.level < ChosenPackLevelCount(browser) ? BrowserStep{BrowserDeed::kOpenLevel, 0} : BrowserStep{};
    // Saving over an existing level needs a second confirmation of the same row; the row past the
    // last level saves at once.
    if (browser.level < ChosenPackLevelCount(browser) && browser.armed != browser.level) {
        browser.armed = browser.level;
        return {BrowserDeed::kAskAgain, 0};
    }
    return {BrowserDeed::kSaveLevel, 0};
}

// Moves and removals work only while opening, in the levels column of a chosen pack, and only in
// the player's own packs.
BrowserStep Change(PackBrowser& browser, BrowserDeed deed, int to) {
    const BrowserPack* pack = ChosenPack(browser);
    if (browser.mode != BrowserMode::kOpen || !browser.inLevels || !pack) return {};
    if (!pack->own) return {BrowserDeed::kNotOwnPack, 0};
    if (deed == BrowserDeed::kMoveLevel) {
        // A move past either end of the pack does nothing, so no confirmation is asked.
        if (to < 0 || to >= ChosenPackLevelCount(browser)) return {};
        return {deed, to};
    }
    if (browser.armed != browser.level) {
        browser.armed = browser.level;
        return {BrowserDeed::kAskAgain, 0};
    }
    return {deed, 0};
}

}  // namespace

// Save As keeps only own packs, since it can write only into them.
void ShowPacks(PackBrowser& browser, BrowserMode mode, std::vector<BrowserPack> packs, const std::string& packId,
               int levelRow) {
    browser.open = true;
    browser.mode = mode;
    browser.packs.clear();
    for (BrowserPack& pack : packs)
        if (mode == BrowserMode::kOpen || pack.own) browser.packs.push_back(std::move(pack));
    int row = 0;
    // The last pack with a matching id is chosen; with no match the first row is.
    for (size_t i = 0; i < browser.packs.size(); ++i)
        if (browser.packs[i].pack.id == packId) row = int(i);
    // -1 makes ChoosePack always see a change, so the level names are read for the new list.
    browser.pack = -1;
    browser.packScroll = 0;
    ChoosePack(browser, row);
    ChooseLevel(browser, levelRow);
}

int PackRowCount(const PackBrowser& browser) {
    return int(browser.packs.size()) + (browser.mode == BrowserMode::kSaveAs ? 1 : 0);
}

const BrowserPack* ChosenPack(const PackBrowser& browser) {
    return browser.pack >= 0 && browser.pack < int(browser.packs.size()) ? &browser.packs[size_t(browser.pack)]
                                                                        : nullptr;
}

int ChosenPackLevelCount(const PackBrowser& browser) {
    const BrowserPack* pack = ChosenPack(browser);
    return pack ? int(pack->pack.levelFiles.size()) : 0;
}

int LevelRowCount(const PackBrowser& browser) {
    const int count = ChosenPackLevelCount(browser);
    // The bool adds the extra Save As row for a new level, only when the pack has room for
    // another.
    return count + (ChosenPack(browser) && browser.mode == BrowserMode::kSaveAs && count < kMaxPackLevels);
}

void ChoosePack(PackBrowser& browser, int row) {
    const int before = browser.pack;
    // With no packs in Open mode this still gives 0, which ChosenPack then reports as no pack.
    browser.pack = std::clamp(row, 0, std::max(0, PackRowCount(browser) - 1));
    if (browser.pack != before) {
        browser.level = 0;
        browser.levelScroll = 0;
        ReadLevelNames(browser);
    }
    browser.armed = -1;
    KeepRowsShown(browser);
}

void ChooseLevel(PackBrowser& browser, int row) {
    browser.level = std::clamp(row, 0, std::max(0, LevelRowCount(browser) - 1));
    // Confirmation survives only when the same level row is chosen again.
    if (browser.armed != browser.level) browser.armed = -1;
    KeepRowsShown(browser);
}

int PackRowAt(const PackBrowser& browser, int x, int y) {
    if (x < kPackColumnX || x >= kPackColumnX + kPackColumnWidth || y < kPackRowsTop) return -1;
    // For example, y at kPackRowsTop plus two and a half row heights gives shown 2, so row is
    // packScroll + 2; -1 past the shown rows or the existing ones.
    const int shown = (y - kPackRowsTop) / kPackRowHeight, row = browser.packScroll + shown;
    return shown < kPackRowsShown && row < PackRowCount(browser) ? row : -1;
}

int LevelRowAt(const PackBrowser& browser, int x, int y) {
    if (x < kLevelColumnX || x >= kLevelColumnX + kLevelColumnWidth || y < kLevelRowsTop) return -1;
    const int shown = (y - kLevelRowsTop) / kLevelRowHeight, row = browser.levelScroll + shown;
    return shown < kLevelRowsShown && row < LevelRowCount(browser) ? row : -1;
}

BrowserStep PressBrowserKey(PackBrowser& browser, BrowserKey key) {
    // Page keys move by one screenful of the column that has focus.
    const int rows = browser.inLevels ? kLevelRowsShown : kPackRowsShown;
    int step = 0;
    switch (key) {
        case BrowserKey::kUp: step = -1; break;
        case BrowserKey::kDown: step = 1; break;
        case BrowserKey::kPageUp: step = -rows; break;
        case BrowserKey::kPageDown: step = rows; break;
        case BrowserKey::kLeft: browser.inLevels = false; return {};
        // Focus moves to the levels only when the pack has at least one level row.
        case BrowserKey::kRight: browser.inLevels = LevelRowCount(browser) > 0; return {};
        case BrowserKey::kEnter: return Act(browser);
        case BrowserKey::kDelete: return Change(browser, BrowserDeed::kRemoveLevel, 0);
        case BrowserKey::kMoveUp: return Change(browser, BrowserDeed::kMoveLevel, browser.level - 1);
        case BrowserKey::kMoveDown: return Change(browser, BrowserDeed::kMoveLevel, browser.level + 1);
    }
    if (browser.inLevels) ChooseLevel(browser, browser.level + step);
    else ChoosePack(browser, browser.pack + step);
    return {};
}

BrowserStep ClickBrowser(PackBrowser& browser, int x, int y) {
    if (int row = PackRowAt(browser, x, y); row >= 0) {
        // Clicking the pack already chosen in the pack column acts, as does any click on the
        // new-pack row.
        const bool again = row == browser.pack && !browser.inLevels;
        ChoosePack(browser, row);
        browser.inLevels = false;
        return again || !ChosenPack(browser) ? Act(browser) : BrowserStep{};
    }
    if (int row = LevelRowAt(browser, x, y); row >= 0) {
        // A second click on the chosen level acts, as Enter does.
        const bool again = row == browser.level && browser.inLevels;
        ChooseLevel(browser, row);
        browser.inLevels = true;
        return again ? Act(browser) : BrowserStep{};
    }
    return {};
}

// Clicks at or right of the level column scroll the levels; a positive notch count moves the
// choice toward the first row.
void ScrollBrowser(PackBrowser& browser, int x, int notches) {
    if (x >= kLevelColumnX) ChooseLevel(browser, browser.level - notches);
    else ChoosePack(browser, browser.pack - notches);
}
