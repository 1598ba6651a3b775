// The screen effects: an impact burst flies out of its surface, falls, thins and is gone; the hit
// mark shows at once, holds and fades; the edge flash adds up, holds while it is held and fades
// in real time. A scene opening clears what shows and keeps the counts.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Effects.h"

using namespace rl;

namespace {

constexpr float kFrame = 1.0f / 60;

BurstLook Puff() {
  BurstLook look;
  look.name = "dust";
  look.count = 30;
  look.speed = 4;
  look.spread = 0.5f;
  look.gravity = 9.8f;
  look.life = 0.8f;
  return look;
}

void Advance(ScreenEffects& effects, float seconds, float timeScale = 1) {
  for (float t = 0; t < seconds - 1e-5f; t += kFrame) effects.Step(kFrame * timeScale, kFrame);
}

TEST(ScreenEffects, ABurstFliesOutOfItsSurfaceFallsAndIsGoneByTheEndOfItsLongestLife) {
  ScreenEffects effects;
  const Vector3 point{10, 2, 5};
  effects.Burst(Puff(), point, Vector3(0, 0, -1));  // a wall facing back along the shot
  ASSERT_EQ(effects.particles().size(), 30u);
  Advance(effects, 0.1f);
  float highest = -1e9f;
  for (const Particle& p : effects.particles()) {
    EXPECT_LT(p.position.z, point.z) << "every particle leaves on the surface's own side";
    EXPECT_LT(p.opacity(), 1.0f);
    highest = std::max(highest, p.velocity.y);
  }
  Advance(effects, 0.3f);
  for (const Particle& p : effects.particles()) EXPECT_LT(p.velocity.y, highest) << "they fall";
  Advance(effects, 0.8f * 1.3f - 0.4f + kFrame);
  EXPECT_TRUE(effects.particles().empty());
  EXPECT_EQ(effects.bursts(), 1);
  EXPECT_EQ(effects.lastBurst(), "dust");
}

TEST(ScreenEffects, AHeldGameHoldsTheBurstsInTheAirWhileTheMarkAndTheEdgeGoOnFading) {
  ScreenEffects effects;
  effects.Burst(Puff(), {0, 0, 0}, {0, 1, 0});
  effects.Mark(MarkLook{});
  effects.FlashEdge({1, 0, 0, 1}, 0.6f, 0.5f);
  const std::vector<Particle> before = effects.particles();
  Advance(effects, 2, 0);  // time scale 0: a pause
  ASSERT_EQ(effects.particles().size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(effects.particles()[i].position, before[i].position);
  EXPECT_EQ(effects.markOpacity(), 0);
  EXPECT_EQ(effects.edgeStrength(), 0);
}

TEST(ScreenEffects, TheMarkShowsInItsFirstFrameHoldsAndFadesAway) {
  ScreenEffects effects;
  MarkLook look;
  look.name = "head";
  look.fadeIn = 0.04f, look.hold = 0.1f, look.fadeOut = 0.25f;
  effects.Mark(look);
  EXPECT_GT(effects.markOpacity(), 0);
  EXPECT_GT(effects.markScale(), 1);
  Advance(effects, 0.1f);
  EXPECT_EQ(effects.markOpacity(), 1);
  Advance(effects, 0.15f);
  EXPECT_GT(effects.markOpacity(), 0);
  EXPECT_LT(effects.markOpacity(), 1);
  Advance(effects, 0.15f + kFrame);
  EXPECT_EQ(effects.markOpacity(), 0);
  EXPECT_FALSE(effects.markShown());
  EXPECT_EQ(effects.marks(), 1);
  EXPECT_EQ(effects.lastMark(), "head");
}

TEST(ScreenEffects, FlashesAddUpToFullHoldWhileHeldAndFadeOverTheirTime) {
  const struct {
    const char* what;
    float first, second;  // strengths of two flashes a frame apart
    float expected;       // the strength after the second
  } cases[] = {
      {"one flash", 0.6f, 0.0f, 0.6f - 0.6f / 0.5f * kFrame},
      {"two add up", 0.3f, 0.4f, 0.7f - 0.3f / 0.5f * kFrame},
      {"never past full", 0.8f, 0.8f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenEffects effects;
    effects.FlashEdge({1, 0, 0, 1}, c.first, 0.5f);
    effects.Step(kFrame, kFrame);  // the frame it starts in counts whole
    EXPECT_FLOAT_EQ(effects.edgeStrength(), std::min(1.0f, c.first));
    effects.Step(kFrame, kFrame);
    if (c.second > 0) effects.FlashEdge({1, 0, 0, 1}, c.second, 0.5f);
    EXPECT_NEAR(effects.edgeStrength(), c.expected, 1e-5f);
  }
  ScreenEffects effects;
  effects.FlashEdge({1, 0, 0, 1}, 0.6f, 0.5f);
  for (int frame = 0; frame < 120; ++frame) {  // a bite that goes on for two seconds
    effects.HoldEdge();
    effects.Step(kFrame, kFrame);
  }
  EXPECT_FLOAT_EQ(effects.edgeStrength(), 0.6f);
  Advance(effects, 0.45f);
  EXPECT_GT(effects.edgeStrength(), 0);
  Advance(effects, 0.05f + kFrame);
  EXPECT_EQ(effects.edgeStrength(), 0);
  EXPECT_EQ(effects.edgeFlashes(), 1);
}

TEST(ScreenEffects, ASceneOpeningClearsWhatShowsAndKeepsTheCounts) {
  ScreenEffects effects;
  effects.Burst(Puff(), {0, 0, 0}, {0, 1, 0});
  effects.Burst(Puff(), {0, 0, 0}, {0, 1, 0}, false);  // the bits that fly with it
  effects.Mark(MarkLook{});
  effects.FlashEdge({1, 0, 0, 1}, 1, 0.5f);
  effects.Clear();
  EXPECT_TRUE(effects.particles().empty());
  EXPECT_EQ(effects.markOpacity(), 0);
  EXPECT_EQ(effects.edgeStrength(), 0);
  EXPECT_EQ(effects.bursts(), 1);
  EXPECT_EQ(effects.marks(), 1);
  EXPECT_EQ(effects.edgeFlashes(), 1);
}

TEST(ScreenEffects, ManyBurstsKeepOnlyTheNewestParticles) {
  ScreenEffects effects;
  for (int i = 0; i < 100; ++i) effects.Burst(Puff(), {static_cast<float>(i), 0, 0}, {0, 1, 0});
  ASSERT_EQ(effects.particles().size(), ScreenEffects::kMostParticles);
  EXPECT_NEAR(effects.particles().back().position.x, 99, 0.5f);
  EXPECT_GT(effects.particles().front().position.x, 30);
}

}  // namespace
