// The phone's buzzes for bites: an animal bites every frame it is at the player, and the bite is
// felt once as it begins; a pause of half a second makes the next bite a new one; the vibration
// switch silences it without losing track of the bite under way.

#include <gtest/gtest.h>

#include <memory>

#include "animals/Movement.h"
#include "hunt/PlayerHealth.h"
#include "platform/store/SettingsStore.h"
#include "player/Haptics.h"
#include "progress/Keys.h"
#include "support/EmptySceneTest.h"

using namespace rl;

namespace {

class BiteHapticsTest : public EmptySceneTest {
 protected:
  void SetUp() override {
    EmptySceneTest::SetUp();
    store = SettingsStore::OpenInMemory();
    Prefs::Use(store.get());
    PlayerHealth::playerhealth = 100000;  // bites never run the health out here
  }
  void TearDown() override {
    PlayerHealth::playerhealth = 100;
    Prefs::Use(nullptr);
    EmptySceneTest::TearDown();
  }
  // An animal bites in each of `frames` frames.
  void Bites(int frames) {
    for (int i = 0; i < frames; ++i) {
      animals::BitePlayer(1);
      Frames(1);
    }
  }
  int Felt() const { return engine->services().vibrations(); }
  std::unique_ptr<SettingsStore> store;
};

TEST_F(BiteHapticsTest, ABiteIsFeltOnceAsItBeginsAndAgainAfterAPause) {
  Frames(1);
  Bites(60);
  EXPECT_EQ(Felt(), 1) << "a second of biting is one bite";
  EXPECT_EQ(engine->services().lastVibrationMilliseconds(), Haptics::kBiteMilliseconds);
  Frames(24);  // 0.4 s without a bite: the same bite goes on
  Bites(10);
  EXPECT_EQ(Felt(), 1);
  Frames(36);  // 0.6 s
  Bites(10);
  EXPECT_EQ(Felt(), 2) << "a bite after half a second's pause is a new one";
}

TEST_F(BiteHapticsTest, WithTheVibrationOffNoBiteIsFeltAndTheBiteUnderWayIsStillKnown) {
  Frames(1);
  Prefs::SetInt(keys::Vibration, 2);
  Bites(30);
  EXPECT_EQ(Felt(), 0);
  Prefs::SetInt(keys::Vibration, 1);
  Bites(30);
  EXPECT_EQ(Felt(), 0) << "switched on in the middle of a bite: that bite began unfelt";
  Frames(36);
  Bites(1);
  EXPECT_EQ(Felt(), 1);
}

TEST_F(BiteHapticsTest, AFreshClockBehindTheLastBiteStartsANewOne) {
  Haptics::lastBiteAt = 1e6;  // a bite of an earlier run of the clock
  Frames(1);
  Bites(1);
  EXPECT_EQ(Felt(), 1);
}

}  // namespace
