#include <gtest/gtest.h>

#include <vector>

#include "platform/frame_drawing.h"
#include "platform/present_software.h"

namespace {

constexpr size_t kSpanFlags = size_t(kScreenHeight) * kBlockColumns;

std::vector<uint8_t> SpansAt(const std::vector<size_t>& changed) {
    std::vector<uint8_t> spans(kSpanFlags, 0);
    for (size_t span : changed) spans[span] = 1;
    return spans;
}

std::vector<size_t> SetSpans(const uint8_t* spans) {
    std::vector<size_t> set;
    for (size_t span = 0; span < kSpanFlags; ++span)
        if (spans[span]) set.push_back(span);
    return set;
}

// A software presenter compares only the spans a frame changed, so spans of
// frames that never reached the window (a minimised window has no pixels)
// must be compared with the next frame's; until one frame is drawn, and after
// a frame whose changes are not known, the whole picture is compared.
TEST(SoftwarePicture, ChangesOfFramesNeverDrawnAreComparedWithTheNextFrame) {
    struct Frame {
        std::vector<size_t> changed;  // the frame's own changed spans
        bool known;                   // the frame said which spans changed
        bool drawn;                   // its pixels reached the window
        bool expectKnown;             // the drawing compared only some spans
        std::vector<size_t> expected;
    };
    const Frame frames[] = {
        {{5}, true, true, false, {}},             // nothing drawn yet: compared whole
        {{7}, true, true, true, {7}},             // the frame's own
        {{9}, true, false, true, {9}},            // not drawn: kept
        {{11, 9000}, true, false, true, {9, 11, 9000}},
        {{3}, true, true, true, {3, 9, 11, 9000}},  // drawn at last, with all before it
        {{4}, true, true, true, {4}},
        {{}, false, true, false, {}},             // unknown: compared whole
        {{6}, true, true, true, {6}},
        {{}, false, false, false, {}},            // unknown and not drawn
        {{8}, true, true, false, {}},             // still whole
        {{2}, true, true, true, {2}},
    };
    SoftwarePicture software;
    int index = 0;
    for (const Frame& frame : frames) {
        SCOPED_TRACE(index++);
        std::vector<uint8_t> spans = SpansAt(frame.changed);
        BeginFrameChanges(software, frame.known ? spans.data() : nullptr);
        const uint8_t* compared = KnownChanges(software);
        ASSERT_EQ(compared != nullptr, frame.expectKnown);
        if (compared) {
            EXPECT_EQ(SetSpans(compared), frame.expected);
        }
        if (frame.drawn) NoteChangesDrawn(software);
        EndFrameChanges(software);
    }
}

TEST(SoftwarePicture, OnlyAnAllBlackPictureIsBlack) {
    std::vector<uint16_t> picture(size_t(kScreenWidth) * kScreenHeight, 0);
    EXPECT_TRUE(PictureIsBlack(picture.data()));
    for (size_t at : {size_t(0), size_t(kScreenWidth) * kScreenHeight / 2 + 17, picture.size() - 1}) {
        picture[at] = Rgb565(0, 0, 8);
        EXPECT_FALSE(PictureIsBlack(picture.data())) << at;
        picture[at] = 0;
    }
}

}  // namespace
