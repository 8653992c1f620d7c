/*
 * Draws on a paint box through its canvas and counts the repaints asked of its peer: the first
 * visible change asks once, and later ones stay silent until Painted is called.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/controls.h"

namespace {

class TCountingPeer : public TPaintBoxPeer {
public:
    explicit TCountingPeer(int& requests) : requests_(requests) {}
    void Invalidate() override { ++requests_; }

private:
    // A reference to the test's counter, because the paint box takes ownership of the peer.
    int& requests_;
};

TEST(PaintBox, AsksForOneRepaintForAllTheChangesBeforeIt) {
    TPaintBox paintBox(nullptr);
    paintBox.Width = 20;
    paintBox.Height = 10;
    // Drawing before there is a window asks nothing of anyone.
    paintBox.Canvas().FillRect({0, 0, 5, 5});

    int requests = 0;
    paintBox.AttachPeer(std::make_unique<TCountingPeer>(requests));
    ASSERT_NE(paintBox.Surface(), nullptr);
    EXPECT_EQ(requests, 0);

    TCanvas& canvas = paintBox.Canvas();
    canvas.FillRect({0, 0, 20, 10});
    canvas.Rectangle(1, 1, 5, 5);
    canvas.Rectangle(6, 1, 9, 5);
    EXPECT_EQ(requests, 1);
    // Nothing visible changes nothing.
    paintBox.Painted();
    // Starts at x = 30, beyond the width of 20.
    canvas.Rectangle(30, 1, 40, 5);
    EXPECT_EQ(requests, 1);

    canvas.Rectangle(2, 2, 3, 3);
    canvas.FillRect({0, 0, 20, 10});
    EXPECT_EQ(requests, 2);
}

}  // namespace
