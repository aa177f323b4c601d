// The editor's forms take every step typed in a frame, in order: twelve
// Backspaces in one frame take twelve characters, the caret moves with the
// arrows, Home and End, Tab and the arrows move the focus, Return ends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/text_field.h"

namespace {

FieldStep Typed(const char* latin1) { return FieldStep{FieldKey::kText, latin1}; }
FieldStep Key(FieldKey key) { return FieldStep{key, {}}; }

TEST(TextField, AFormTakesEveryStepTypedInAFrameInOrder) {
    const FieldStep backspace = Key(FieldKey::kBackspace);
    struct Case {
        const char* name;
        std::vector<std::string> texts;  // the fields as opened, the caret at each end
        std::vector<FieldStep> steps;
        std::vector<std::string> expected;
        int focus;  // where the focus ends, from the first field
        bool finished;
        size_t most = 20;
    };
    const Case cases[] = {
        {"twelve Backspaces take twelve characters", {"Weihnachtsmann im Wald"},
         std::vector<FieldStep>(12, backspace), {"Weihnachts"}, 0, false},
        {"typed, then back two and Backspace, then typed in between", {""},
         {Typed("Schlitten"), Key(FieldKey::kLeft), Key(FieldKey::kLeft), backspace, Typed("X")}, {"SchlitXen"}, 0,
         false},
        {"Home, Delete twice, End, typed", {"Rentier"},
         {Key(FieldKey::kHome), Key(FieldKey::kDelete), Key(FieldKey::kDelete), Key(FieldKey::kEnd), Typed("e")},
         {"ntiere"}, 0, false},
        {"nothing before the start nor after the end", {"ab"},
         {Key(FieldKey::kHome), backspace, Key(FieldKey::kLeft), Key(FieldKey::kEnd), Key(FieldKey::kDelete),
          Key(FieldKey::kRight), Typed("c")},
         {"abc"}, 0, false},
        {"a full field takes no more", {"Lebkuchen und Stolle"}, {Typed("n"), backspace, Typed("xyz")},
         {"Lebkuchen und Stoll"
          "x"},
         0, false},
        {"control characters and DEL stay out", {""}, {Typed("a\tb\x7f\xe4")}, {"ab\xe4"}, 0, false},
        {"Tab and the arrows move the focus, the caret of each field stays", {"Name", "Autor"},
         {Typed("1"), Key(FieldKey::kNext), Typed("2"), Key(FieldKey::kPrevious), backspace}, {"Name", "Autor2"}, 0,
         false},
        {"the focus goes round", {"a", "b", "c"}, {Key(FieldKey::kPrevious), backspace}, {"a", "b", ""}, 2, false},
        {"Return ends the form; what came after is not the form's", {"Elf"}, {Typed("e"), Key(FieldKey::kFinish), Typed("n")},
         {"Elfe"}, 0, true},
        {"a key no field takes changes nothing", {"Stern"}, {Key(FieldKey::kNone)}, {"Stern"}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextField fields[3];
        for (size_t i = 0; i < c.texts.size(); ++i) fields[i] = FieldWith(c.texts[i]);
        const size_t most[3] = {c.most, c.most, c.most};
        int focus = 0;
        EXPECT_EQ(TypeIntoForm(fields, int(c.texts.size()), focus, most, c.steps), c.finished);
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(fields[i].text, c.expected[i]);
        EXPECT_EQ(focus, c.focus);
    }
}

// A field opened on a longer text than its caret says (set from outside) edits at its end.
TEST(TextField, ACaretPastTheEndIsTakenAtTheEnd) {
    TextField field{"Nordpol", 99};
    int focus = 0;
    const size_t most[1] = {20};
    TypeIntoForm(&field, 1, focus, most, {Key(FieldKey::kBackspace)});
    EXPECT_EQ(field.text, "Nordpo");
}

}  // namespace
