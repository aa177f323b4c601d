// The lines of text the editor's forms are typed into: a level's name and
// author, a pack's texts, a path. Each keeps its caret; every key that came
// in a frame is applied, in the order it came, among the text typed.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// A line of typed text, ISO 8859-1 as typed, and where the caret stands.
struct TextField {
    std::string text;
    size_t caret = 0;  // the characters before the caret
};

// The caret at the end, where typing goes on.
TextField FieldWith(const std::string& latin1);

// What a step of typing does to a form.
enum class FieldKey {
    kText,       // the step's text goes in at the caret
    kBackspace,  // the character before the caret goes
    kDelete,     // the character after it
    kLeft,
    kRight,
    kHome,
    kEnd,
    kPrevious,  // the focus to the field above
    kNext,      // to the field below
    kFinish,    // the form is done: the steps after this one are not the form's
    kNone,
};

struct FieldStep {
    FieldKey key = FieldKey::kText;
    std::string text;  // ISO 8859-1, for kText
};

// Applies the steps in order to the field with the focus (focus, one of
// count fields; most[i] the longest field i may grow). Characters below
// space and DEL are left out. True when a step finished the form.
bool TypeIntoForm(TextField fields[], int count, int& focus, const size_t most[], const std::vector<FieldStep>& steps);
