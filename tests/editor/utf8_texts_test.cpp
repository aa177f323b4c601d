// The editor's texts are UTF-8, as the message box and the terminal want
// them, and reach the text service, which draws ISO 8859-1, converted.
#include <gtest/gtest.h>

#include <dirent.h>
#include <iconv.h>

#include <fstream>
#include <iterator>

#include "editor/palette.h"
#include "shell/text_layout.h"

namespace {

bool IsUtf8(std::string text) {
    iconv_t convert = iconv_open("UTF-32LE", "UTF-8");
    std::string out(text.size() * 4 + 4, '\0');
    char *from = text.data(), *to = out.data();
    size_t left = text.size(), room = out.size();
    bool whole = iconv(convert, &from, &left, &to, &room) != size_t(-1) && left == 0;
    iconv_close(convert);
    return whole;
}

TEST(EditorText, ThePalettesGroupNamesAreUtf8) {
    for (const PaletteGroup& group : PaletteGroups()) EXPECT_TRUE(IsUtf8(group.name)) << group.name;
    EXPECT_EQ(Latin1FromUtf8(GroupName(TileGroup::kSnowBridges)), "Schneebr\xFC" "cken");
}

// A byte escape of 0x80 or more in the editor's sources is a Latin-1 text
// that the window, the message box and the terminal would garble.
TEST(EditorText, TheEditorsSourcesHoldNoLatin1) {
    std::string folder = std::string(YULEHOP_SOURCE_DIR) + "/editor/";
    DIR* dir = opendir(folder.c_str());
    ASSERT_NE(dir, nullptr);
    int files = 0;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.size() < 3 || (name.substr(name.size() - 2) != ".h" && name.substr(name.size() - 4) != ".cpp"))
            continue;
        ++files;
        std::ifstream in(folder + name, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(IsUtf8(text)) << name;
        for (size_t at = text.find("\\x"); at != std::string::npos; at = text.find("\\x", at + 2))
            EXPECT_EQ(std::string("89ABCDEFabcdef").find(text[at + 2]), std::string::npos) << name << ": "
                                                                                           << text.substr(at, 12);
    }
    closedir(dir);
    EXPECT_GT(files, 5);
}

}  // namespace
