// The reference canvas on screens of any shape: scaled evenly and centred, with anchored
// rectangles kept at their edge and Fill covering the whole screen. The retained UI, the GUI
// pass's matrix and the pure mapping must agree, since a finger is tested against one of them
// and the picture is painted from another.

#include <gtest/gtest.h>

#include "platform/gui/Gui.h"
#include "platform/ui/Ui.h"
#include "support/EmptySceneTest.h"

using namespace rl;

namespace {

struct ScreenSize {
  float width, height;
};
const ScreenSize kScreens[] = {{1024, 768}, {1600, 720}, {1280, 720}, {1560, 720}, {768, 1024}, {2048, 1536}, {800, 1200}};
const Anchor kAnchors[] = {Anchor::Centre, Anchor::Left,     Anchor::Right,      Anchor::Top,        Anchor::Bottom,
                           Anchor::TopLeft, Anchor::TopRight, Anchor::BottomLeft, Anchor::BottomRight};

bool AtLeft(Anchor a) { return a == Anchor::Left || a == Anchor::TopLeft || a == Anchor::BottomLeft; }
bool AtRight(Anchor a) { return a == Anchor::Right || a == Anchor::TopRight || a == Anchor::BottomRight; }
bool AtTop(Anchor a) { return a == Anchor::Top || a == Anchor::TopLeft || a == Anchor::TopRight; }
bool AtBottom(Anchor a) { return a == Anchor::Bottom || a == Anchor::BottomLeft || a == Anchor::BottomRight; }

// The pause button of the hunt: a round button 60 from the right, 12 from the top.
constexpr Rect kNearTopRight{950, 12, 60, 60};

TEST(CanvasLayout, ARoundButtonStaysRoundAndAnchoredRectsKeepTheirMarginOnEveryScreen) {
  for (const ScreenSize screen : kScreens) {
    const CanvasLayout layout = CanvasLayout::For(screen.width, screen.height);
    EXPECT_FLOAT_EQ(layout.scale, std::min(screen.width / 1024, screen.height / 768));
    for (const Anchor anchor : kAnchors) {
      SCOPED_TRACE(testing::Message() << screen.width << " x " << screen.height << ", anchor " << static_cast<int>(anchor));
      const Rect r = layout.ToScreen(layout.Anchored(kNearTopRight, anchor));
      EXPECT_NEAR(r.width, r.height, 1e-3);  // round, not an oval
      EXPECT_NEAR(r.width, 60 * layout.scale, 1e-3);
      // The margin from each edge the rectangle keeps to, in reference units, is the one it has
      // on the 1024 × 768 canvas.
      const float s = layout.scale;
      if (AtLeft(anchor)) {
        EXPECT_NEAR(r.x / s, 950, 1e-2);
      }
      if (AtRight(anchor)) {
        EXPECT_NEAR((screen.width - r.x - r.width) / s, 1024 - 1010, 1e-2);
      }
      if (AtTop(anchor)) {
        EXPECT_NEAR(r.y / s, 12, 1e-2);
      }
      if (AtBottom(anchor)) {
        EXPECT_NEAR((screen.height - r.y - r.height) / s, 768 - 72, 1e-2);
      }
      // Across the other axis it stays where the centred canvas puts it.
      if (!AtLeft(anchor) && !AtRight(anchor)) {
        EXPECT_NEAR(r.x, layout.offset.x + 950 * s, 1e-2);
      }
      if (!AtTop(anchor) && !AtBottom(anchor)) {
        EXPECT_NEAR(r.y, layout.offset.y + 12 * s, 1e-2);
      }
    }
    // Fill covers the screen exactly: a backdrop, the scope's mask, a dimmed panel.
    const Rect all = layout.ToScreen(layout.Anchored({0, 0, 1024, 768}, Anchor::Fill));
    EXPECT_NEAR(all.x, 0, 1e-2);
    EXPECT_NEAR(all.y, 0, 1e-2);
    EXPECT_NEAR(all.width, screen.width, 1e-2);
    EXPECT_NEAR(all.height, screen.height, 1e-2);
  }
}

TEST(CanvasLayout, TheReferenceScreenMovesNothing) {
  const CanvasLayout layout = CanvasLayout::For(1024, 768);
  for (const Anchor anchor : kAnchors) EXPECT_EQ(layout.ToScreen(layout.Anchored(kNearTopRight, anchor)), kNearTopRight);
  EXPECT_EQ(layout.ToScreen(layout.Anchored({0, 0, 1024, 768}, Anchor::Fill)), (Rect{0, 0, 1024, 768}));
  // Twice the size in both directions is a pure scale.
  const CanvasLayout doubled = CanvasLayout::For(2048, 1536);
  EXPECT_EQ(doubled.ToScreen(doubled.Anchored(kNearTopRight, Anchor::TopLeft)), (Rect{1900, 24, 120, 120}));
}

// The GUI pass (its matrix and anchors) and the retained UI place one rectangle alike.
class CanvasOnScreenTest : public EmptySceneTest {};

TEST_F(CanvasOnScreenTest, GuiWidgetsAndRetainedElementsLandOnTheSamePoints) {
  for (const ScreenSize screen : kScreens) {
    SCOPED_TRACE(testing::Message() << screen.width << " x " << screen.height);
    engine->SetScreenSize(static_cast<int>(screen.width), static_cast<int>(screen.height));
    EXPECT_FLOAT_EQ(GUI::ReferenceScale(), std::min(screen.width / 1024, screen.height / 768));
    auto* element = world().CreateObject("element")->AddComponent<UIImage>();
    element->rect = kNearTopRight;
    element->anchor = Anchor::BottomRight;
    GuiCore gui;
    gui.BeginPass({}, static_cast<int>(screen.height));
    gui.matrix = GUI::ReferenceCanvasMatrix();
    gui.DrawTexture(GUI::Anchored(kNearTopRight, Anchor::BottomRight), Texture{});
    gui.DrawTexture(GUI::FullScreen(), Texture{});
    gui.EndPass();
    const Rect drawn = gui.lastPass()[0].screenRect, placed = element->screenRect();
    EXPECT_NEAR(drawn.x, placed.x, 1e-2);
    EXPECT_NEAR(drawn.y, placed.y, 1e-2);
    EXPECT_NEAR(drawn.width, placed.width, 1e-2);
    EXPECT_NEAR(drawn.height, placed.height, 1e-2);
    EXPECT_NEAR(drawn.width, drawn.height, 1e-3);
    const Rect all = gui.lastPass()[1].screenRect;
    EXPECT_NEAR(all.width, screen.width, 1e-2);
    EXPECT_NEAR(all.height, screen.height, 1e-2);
    world().Destroy(&element->gameObject());
    Frames(1);
  }
}

}  // namespace
