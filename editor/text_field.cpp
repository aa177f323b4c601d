/*
 * Applies a frame's typing steps to a form of TextFields. TypeIntoForm takes the focused field
 * anew for each step, clamps its caret, and hands text to Insert and editing keys to Press; focus
 * moves wrap around the count fields.
 */
#include "editor/text_field.h"

#include <cstdint>

namespace {

void Insert(TextField& field, const std::string& latin1, size_t most) {
    for (char c : latin1) {
        // Typing stops at the limit. With most 10 and 8 characters already present, "abc" puts in
        // only "ab"; skipped control characters take no room.
        if (field.text.size() >= most) return;
        if (uint8_t(c) < 32 || uint8_t(c) == 127) continue;
        field.text.insert(field.caret, 1, c);
        ++field.caret;
    }
}

void Press(TextField& field, FieldKey key) {
    std::string& text = field.text;
    size_t& caret = field.caret;
    switch (key) {
        case FieldKey::kBackspace:
            // The caret moves back first, and the character it then stands on is erased.
            if (caret > 0) text.erase(--caret, 1);
            break;
        case FieldKey::kDelete:
            if (caret < text.size()) text.erase(caret, 1);
            break;
        case FieldKey::kLeft:
            if (caret > 0) --caret;
            break;
        case FieldKey::kRight:
            if (caret < text.size()) ++caret;
            break;
        case FieldKey::kHome: caret = 0; break;
        case FieldKey::kEnd: caret = text.size(); break;
        default: break;
    }
}

}  // namespace

TextField FieldWith(const std::string& latin1) { return TextField{latin1, latin1.size()}; }

bool TypeIntoForm(TextField fields[], int count, int& focus, const size_t most[], const std::vector<FieldStep>& steps) {
    for (const FieldStep& step : steps) {
        // Looked up for each step, so text after a kNext step goes into the next field.
        TextField& field = fields[focus];
        // A field set from outside (a name read from a file) keeps its caret inside it.
        if (field.caret > field.text.size()) field.caret = field.text.size();
        switch (step.key) {
            case FieldKey::kText: Insert(field, step.text, most[focus]); break;
            // Adding count - 1 keeps the operand non-negative: focus 0 of 3 goes to 2.
            case FieldKey::kPrevious: focus = (focus + count - 1) % count; break;
            case FieldKey::kNext: focus = (focus + 1) % count; break;
            // The steps after this one are left unapplied.
            case FieldKey::kFinish: return true;
            default: Press(field, step.key); break;
        }
    }
    return false;
}
