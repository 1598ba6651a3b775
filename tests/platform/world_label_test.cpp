// Labels anchored in the world: drawn in the GUI pass where the main camera sees their point,
// never when the point is behind it, and found by the console as any GUI label.

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "platform/console/Console.h"
#include "platform/gui/WorldLabel.h"
#include "platform/render/Rendering.h"
#include "support/EmptySceneTest.h"

using namespace rl;

namespace {

class WorldLabelTest : public EmptySceneTest {
 protected:
  void SetUp() override {
    EmptySceneTest::SetUp();
    GameObject* eyeObject = world().CreateObject("eye");
    eyeObject->SetTag("MainCamera");
    eye = eyeObject->AddComponent<Camera>();  // at the origin, looking along +Z
  }
  WorldLabel* AddLabel(Vector3 at, std::string text) {
    GameObject* o = world().CreateObject("label");
    o->transform().localPosition = at;
    auto* label = o->AddComponent<WorldLabel>();
    label->text = std::move(text);
    label->style.name = "rewardstyle";
    return label;
  }
  const GuiWidget* Drawn(const std::string& text) const {
    for (const GuiWidget& w : engine->gui().lastPass())
      if (w.text == text) return &w;
    return nullptr;
  }
  Camera* eye = nullptr;
};

TEST_F(WorldLabelTest, SitsCentredJustAboveItsPointOnTheScreen) {
  WorldLabel* ahead = AddLabel({0, -1, 10}, "+500 $");
  ahead->height = 1;  // the point it marks is the object's position plus this much up
  ahead->size = {120, 30};
  GUI::matrix() = GUI::ReferenceCanvasMatrix(512, 384);  // a matrix left set must not move it
  Frames(1);
  const GuiWidget* w = Drawn("+500 $");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->kind, GuiWidget::Kind::Label);
  EXPECT_EQ(w->style.name, "rewardstyle");
  // The point straight ahead is the screen's centre (1024 × 768 headless).
  EXPECT_NEAR(w->screenRect.x, 512 - 60, 1e-3);
  EXPECT_NEAR(w->screenRect.y, 384 - 30, 1e-3);
  EXPECT_NEAR(w->screenRect.width, 120, 1e-3);
  EXPECT_NEAR(w->screenRect.height, 30, 1e-3);

  // Up and to the right in the world is up and to the right on the screen.
  ahead->transform().localPosition = {2, 1, 10};
  Frames(1);
  w = Drawn("+500 $");
  ASSERT_NE(w, nullptr);
  EXPECT_GT(w->screenRect.x, 512 - 60);
  EXPECT_LT(w->screenRect.y, 384 - 30);
}

TEST_F(WorldLabelTest, IsNotDrawnBehindTheCameraNorWithoutOne) {
  AddLabel({0, 0, -10}, "behind");
  AddLabel({0, 0, 0.1f}, "too near");
  AddLabel({0, 0, 10}, "ahead");
  Frames(1);
  EXPECT_EQ(Drawn("behind"), nullptr) << "a point behind the camera would show mirrored";
  EXPECT_EQ(Drawn("too near"), nullptr);
  EXPECT_NE(Drawn("ahead"), nullptr);
  eye->gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(Drawn("ahead"), nullptr);
}

// A reward label belongs to the scene: the HUD's boxes, the hunt's panels and the scope's mask
// (a widget of depth 1) lie over it, and it grows with the screen as the rest of the GUI does.
TEST_F(WorldLabelTest, LiesBeneathTheScreensPicturesAndGrowsWithTheScreen) {
  AddLabel({0, 0, 10}, "+500 $")->size = {120, 30};
  Frames(1);
  const GuiWidget* w = Drawn("+500 $");
  ASSERT_NE(w, nullptr);
  EXPECT_GT(w->depth, 1) << "a widget of depth 0 is painted over the retained panels, 1 is the scope's mask";
  GuiWidget mask;
  mask.depth = 1;
  const std::vector<GuiWidget> pass{mask, *w};
  EXPECT_EQ(PaintOrder(pass).front()->text, "+500 $") << "painted first, so beneath";

  engine->SetScreenSize(2048, 1536);
  Frames(1);
  w = Drawn("+500 $");
  ASSERT_NE(w, nullptr);
  EXPECT_NEAR(w->screenRect.width, 240, 1e-3);
  EXPECT_NEAR(w->screenRect.height, 60, 1e-3);
  EXPECT_NEAR(w->screenRect.x, 1024 - 120, 1e-3);
}

TEST_F(WorldLabelTest, TheConsoleFindsItLikeAnyGuiLabel) {
  AddLabel({0, 0, 10}, "+500 $")->size = {120, 30};
  const std::string path = ::testing::TempDir() + "world_label_test-" + std::to_string(::getpid()) + ".cfg";
  std::ofstream(path) << "frames 1\nexpect-gui \"+500 $\"\nexpect-gui rewardstyle 452 354 120 30\nexpect-no-gui behind\n";
  Console console;
  std::string printed;
  console.output = [&](const std::string& line) { printed += line + "\n"; };
  std::string error;
  ASSERT_TRUE(console.LoadFile(path, &error)) << error;
  while (console.BeforeFrame()) {
    engine->Frame(1.0f / 60);
    console.AfterFrame();
  }
  EXPECT_EQ(console.exitCode(), 0) << printed;
}

}  // namespace
