// The shot's flash and smoke: a puff is counted apart from the strikes' bursts and never changes
// them, its particles drift with the air; on a rifle, each shot shows a flame at the barrel's
// mouth for a frame or two and leaves smoke there that drifts downwind, and a rifle without the
// flash (as headless runs build them) shows nothing.

#include <gtest/gtest.h>

#include <numeric>

#include "PlayerRigTest.h"
#include "content/Rifles.h"
#include "player/RifleBook.h"
#include "platform/render/Effects.h"

using namespace rl;

namespace {

BurstLook Dust() {
  BurstLook look;
  look.name = "dust";
  look.count = 12;
  return look;
}

TEST(Puffs, APuffIsNotCountedAsABurstAndLeavesTheBurstsThatFollowAsTheyWere) {
  ScreenEffects plain, puffed;
  puffed.Puff(Dust(), {0, 1, 0}, {0, 0, 1}, {1, 0, 0});
  EXPECT_EQ(puffed.puffs(), 1);
  EXPECT_EQ(puffed.bursts(), 0);
  EXPECT_EQ(puffed.lastBurst(), "");
  const std::size_t puffParticles = puffed.particles().size();
  plain.Burst(Dust(), {5, 0, 5}, {0, 1, 0});
  puffed.Burst(Dust(), {5, 0, 5}, {0, 1, 0});
  ASSERT_EQ(puffed.particles().size(), puffParticles + plain.particles().size());
  for (std::size_t i = 0; i < plain.particles().size(); ++i) {
    EXPECT_EQ(puffed.particles()[puffParticles + i].velocity, plain.particles()[i].velocity);
    EXPECT_EQ(puffed.particles()[puffParticles + i].size, plain.particles()[i].size);
  }
}

TEST(Puffs, APuffsParticlesAreCarriedByTheAirOnceTheDragHasSlowedThem) {
  struct Case {
    Vector3 drift;
  };
  for (const Case& c : {Case{{2, 0, 0}}, Case{{0, 0, -1.5f}}, Case{{0, 0, 0}}}) {
    ScreenEffects effects;
    BurstLook look = Dust();
    look.gravity = 0;
    look.drag = 3;
    look.life = 5;
    effects.Puff(look, {0, 0, 0}, {0, 1, 0}, c.drift);
    for (int frame = 0; frame < 180; ++frame) effects.Step(1.0f / 60, 1.0f / 60);
    ASSERT_FALSE(effects.particles().empty());
    for (const Particle& p : effects.particles()) EXPECT_NEAR(glm::distance(p.velocity, c.drift), 0, 0.02f);
  }
}

class MuzzleFlashTest : public PlayerRigTest {
 protected:
  // Where rifle `number`'s barrel ends, in the world: the primitive barrel's far end.
  Vector3 BarrelEnd(int number) {
    Transform* barrel = rig.rifles[number - 1]->transform().Find("body")->Find("barrel");
    return barrel->position() + barrel->up() * barrel->localScale.y;  // a cylinder two units tall, scaled
  }
  GameObject* Flame(int number) {
    Transform* flame = rig.rifles[number - 1]->transform().Find("body")->Find("muzzle_flash");
    return flame ? &flame->gameObject() : nullptr;
  }
  void Fire() {
    PastFirstFireWindow();
    Down(9, FireTouch());
    Frames(1);
    Up(9, FireTouch());
  }
};

TEST_F(MuzzleFlashTest, EachShotFlashesBrieflyAtTheMuzzleAndLeavesSmokeDriftingDownwind) {
  // A plain barrel, one with a brake, and the semi-automatic.
  for (const int number : {1, 6, 8}) {
    SCOPED_TRACE("rifle " + std::to_string(number));
    OpenRig(number, [number](PlayerRig& built) {
      content::AddMuzzleFlash(built.rifles[number - 1]->gameObject(), FindRifle(number)->looks);
    });
    RenderSettings().wind = {2, 0, 0};
    GameObject* flame = Flame(number);
    ASSERT_NE(flame, nullptr);
    EXPECT_FALSE(flame->activeSelf()) << "no flame before a shot";
    EXPECT_EQ(flame->layer, content::kRifleLayer) << "drawn with the rifle, by its camera";
    const int puffs = Effects().puffs(), bursts = Effects().bursts();
    Fire();
    const Vector3 end = BarrelEnd(number);
    ASSERT_TRUE(flame->activeInHierarchy());
    EXPECT_LT(glm::distance(flame->transform().position(), end), 0.08f) << "at the muzzle";
    EXPECT_EQ(rig.rifles[number - 1]->GetComponent<content::MuzzleFlash>()->shots(), 1);
    ASSERT_EQ(Effects().puffs(), puffs + 1) << "the smoke";
    EXPECT_EQ(Effects().bursts(), bursts);
    ASSERT_FALSE(Effects().particles().empty());
    for (const Particle& p : Effects().particles()) EXPECT_LT(glm::distance(p.position, end), 0.15f) << "from the muzzle";
    Frames(content::MuzzleFlash::kFrames);
    EXPECT_FALSE(flame->activeSelf()) << "the flame lasts a frame or two";
    Seconds(1);
    ASSERT_FALSE(Effects().particles().empty()) << "the smoke stays";
    Vector3 middle{0};
    for (const Particle& p : Effects().particles()) middle += p.position;
    middle /= static_cast<float>(Effects().particles().size());
    EXPECT_GT(middle.x - end.x, 0.5f) << "downwind";
    EXPECT_GT(middle.y, end.y) << "it rises";
  }
}

TEST_F(MuzzleFlashTest, ARifleWithoutTheFlashPutsNothingOnTheScreen) {
  // Headless rifles are built without it: the effects the console counts stay the strikes'.
  OpenRig(1);
  EXPECT_EQ(rig.rifles[0]->GetComponent<content::MuzzleFlash>(), nullptr);
  EXPECT_EQ(Flame(1), nullptr);
  const int puffs = Effects().puffs();
  const std::size_t particles = Effects().particles().size();
  Fire();
  EXPECT_EQ(Effects().puffs(), puffs);
  EXPECT_EQ(Effects().particles().size(), particles);
}

}  // namespace
