// The pointer, the back key and typed text as a frame sees them, driven the way the test driver
// drives them: no window, against the virtual screen.
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // Simulated points are fractions of this size: {0.25, 0.5} becomes 0.25 * 540 = 135 and
        // 0.5 * 960 = 480.
        Window::SetVirtualSize(540, 960);
    }
    // Input is static state, so a press left held here would leak into the next test.
    void TearDown() override { Input::Reset(); }

    struct Frame {
        bool down, held, up;
    };
    // Queued events take effect in BeginFrame, so the three flags are read only after it.
    static Frame Next() {
        Input::BeginFrame();
        return {Input::PointerDown(), Input::PointerHeld(), Input::PointerUp()};
    }
};

TEST_F(InputTest, ATapIsDownThenUpOnTheNextFrameAtTheScreenPoint) {
    Input::SimulateTap({0.25f, 0.5f});
    const Frame first = Next();
    EXPECT_TRUE(first.down);
    EXPECT_TRUE(first.held);
    EXPECT_FALSE(first.up);
    EXPECT_EQ(Input::PointerPosition(), Vec2(135, 480));
    const Frame second = Next();
    EXPECT_FALSE(second.down);
    EXPECT_FALSE(second.held);
    EXPECT_TRUE(second.up);
    const Frame third = Next();
    EXPECT_FALSE(third.down || third.held || third.up);
}

TEST_F(InputTest, APressIsHeldUntilReleasedAndMovesAreFollowed) {
    Input::SimulatePointerDown({0.0f, 0.0f});
    EXPECT_TRUE(Next().down);
    Input::SimulatePointerMove({1.0f, 1.0f});
    const Frame moved = Next();
    EXPECT_TRUE(moved.held);
    EXPECT_FALSE(moved.down);
    EXPECT_EQ(Input::PointerPosition(), Vec2(540, 960));
    Input::SimulatePointerDown({0.5f, 0.5f});  // already down: not a second press
    EXPECT_FALSE(Next().down);
    // {2, -1} is clamped to {1, 0}, which is the pixel (540, 0).
    Input::SimulatePointerUp({2.0f, -1.0f});  // outside the screen: clamped to its edge
    EXPECT_TRUE(Next().up);
    EXPECT_EQ(Input::PointerPosition(), Vec2(540, 0));
}

TEST_F(InputTest, TwoTapsInOneFrameAreSeenAsTwoPresses) {
    Input::SimulateTap({0.1f, 0.1f});
    Input::SimulateTap({0.9f, 0.9f});
    std::vector<Frame> frames;
    // Two taps need three frames, since a press and its own release never share one: press,
    // release with second press, release. The fourth frame shows the queue is empty.
    for (int i = 0; i < 4; ++i) frames.push_back(Next());
    EXPECT_TRUE(frames[0].down);
    // The position is that of the second tap: 0.9 * 540 = 486 and 0.9 * 960 = 864.
    EXPECT_EQ(Input::PointerPosition(), Vec2(486, 864));
    EXPECT_TRUE(frames[1].up && frames[1].down);  // the first release and the second press
    EXPECT_TRUE(frames[2].up);
    EXPECT_FALSE(frames[3].down || frames[3].up || frames[3].held);
}

TEST_F(InputTest, BackKeyAndTextLastOneFrame) {
    Input::StartTextInput();
    Input::SimulateBackKey();
    Input::SimulateText("Nam");
    Input::SimulateText("ё");
    // Backspaces are counted beside the text, not applied to it: the typed text stays whole and
    // the count is 2.
    Input::SimulateBackspace();
    Input::SimulateBackspace();
    Input::SimulateEnter();
    Input::BeginFrame();
    EXPECT_TRUE(Input::BackKeyDown());
    // Text from several events in one frame is joined in order; the last letter takes two bytes in
    // UTF-8 and must arrive undivided.
    EXPECT_EQ(Input::TextTyped(), "Namё");
    EXPECT_EQ(Input::BackspaceCount(), 2);
    EXPECT_TRUE(Input::EnterPressed());
    Input::BeginFrame();
    EXPECT_FALSE(Input::BackKeyDown());
    EXPECT_EQ(Input::TextTyped(), "");
    EXPECT_EQ(Input::BackspaceCount(), 0);
    EXPECT_FALSE(Input::EnterPressed());
    Input::StopTextInput();
    EXPECT_FALSE(Input::TextInputActive());
}

}  // namespace
