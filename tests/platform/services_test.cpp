// Toasts, the busy indicator and the URL opener.

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/Platform.h"

using namespace rl;

namespace {

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildList scenes;
    scenes.Add("A", [](World&) {});
    scenes.Add("B", [](World&) {});
    engine = std::make_unique<Engine>(std::move(scenes), PrefabLibrary{});
    engine->Start();
    // Drops anything logged during start-up, so the URL test can count its own lines from index 0.
    log::Clear();
  }
  // Adding 0.5 rounds to the nearest whole frame, so float error can't drop one: 1.9 s gives 114
  // frames, and 1/60 s gives exactly one.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine->Frame(1.0f / 60);
  }
  std::unique_ptr<Engine> engine;
};

TEST_F(ServicesTest, ToastsLastTheirLengthInRealTimeEvenWhenTheGameIsPaused) {
  Time::SetTimeScale(0);
  Platform::ShowToast("short one");
  Platform::ShowToast("long one", ToastLength::Long);
  // The checks fall at 1.9, 2.1 and 3.6 s in total, bracketing the end of the short toast, then of
  // the long one.
  Seconds(1.9f);
  EXPECT_EQ(engine->services().visibleToasts().size(), 2u);
  Seconds(0.2f);
  ASSERT_EQ(engine->services().visibleToasts().size(), 1u);
  EXPECT_EQ(engine->services().visibleToasts()[0].text, "long one");
  Seconds(1.5f);
  EXPECT_TRUE(engine->services().visibleToasts().empty());
}

TEST_F(ServicesTest, TheBusyIndicatorShowsUntilTheRequestedSceneOpens) {
  Platform::ShowBusyIndicator(BusyStyle::Small);
  SceneManager::LoadScene("B");
  EXPECT_TRUE(engine->services().busyShown());
  EXPECT_EQ(engine->services().busyStyle(), BusyStyle::Small);
  // The load is only requested above; this single frame opens the scene and hides the indicator.
  Seconds(1.0f / 60);
  EXPECT_FALSE(engine->services().busyShown());
}

TEST_F(ServicesTest, OnlyAddressesAreOpened) {
  Platform::OpenURL("https://example.invalid/game");
  Platform::OpenURL("--help");
  // Stops here on a wrong count, before the lines are dereferenced.
  ASSERT_EQ(log::Count(), 2u);
  EXPECT_EQ(*log::LineAt(0), "Open URL: https://example.invalid/game");
  EXPECT_EQ(*log::LineAt(1), "Not an address, so not opened: --help");
}

}  // namespace
