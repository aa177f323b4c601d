/*
 * Gives a pack's text as the player reads it: empty text stays empty, the built-in pack's goes
 * through Tr, and any other's is looked up in the pack by the spoken language's code.
 */
#include "shell/pack_texts.h"

#include "platform/language.h"
#include "shell/level_files.h"

std::string ShownPackText(const LevelPack& pack, const std::string& german) {
    if (german.empty()) return german;
    if (pack.id == kBuiltInPackId) return Tr(german.c_str());
    return PackText(pack, LanguageCode(SpokenLanguage()), german);
}
