// The right hand of a drawn rifle works the bolt: through the bolt clip it leaves the grip, holds
// the bolt's knob while the bolt lifts, draws and pushes, and is back on the grip at the end;
// without hands the clip moves only the rifle's own parts. The bolt goes with the receiver when
// the shot kicks it and the reload rolls it.

#include <gtest/gtest.h>

#include <memory>

#include "content/RifleAnimations.h"
#include "platform/Platform.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"

using namespace rl;

namespace {

class RifleHandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildList scenes;
    scenes.Add("Empty", [](World&) {});
    engine = std::make_unique<Engine>(std::move(scenes), PrefabLibrary{});
    engine->Start();
  }
  void TearDown() override { engine.reset(); }

  // A rifle's moving parts as Rifles.cpp hangs them: the body at the root, the bolt at its pivot,
  // the right hand on the body at the grip.
  void Build(const content::BoltHand& hand) {
    World& world = engine->world();
    root = world.CreateObject("rifle");
    root->transform().localPosition = {3, 1.5f, 2};
    root->transform().localRotation = Euler({0, 40, 0});
    Transform* body = &world.CreateObject("body", &root->transform())->transform();
    bolt = &world.CreateObject("bolt", &root->transform())->transform();
    bolt->localPosition = hand.boltPivot;
    palm = &world.CreateObject("hand_right", body)->transform();
    palm->localPosition = hand.grip;
    player = root->AddComponent<Animation>();
    for (AnimationClip& clip : content::MakeRifleClips(&hand)) player->AddClip(std::move(clip));
  }
  Vector3 Knob(const content::BoltHand& hand) const {
    return Vector3(bolt->localToWorldMatrix() * Vector4(hand.knob, 1));
  }

  std::unique_ptr<Engine> engine;
  GameObject* root = nullptr;
  Transform *bolt = nullptr, *palm = nullptr;
  Animation* player = nullptr;
};

TEST_F(RifleHandsTest, TheRightHandHoldsTheKnobWhileTheBoltWorksAndIsBackOnTheGripAtTheEnd) {
  // A wrist-held rifle and a pistol-gripped one: the hand starts from different grips.
  const content::BoltHand hands[] = {{{0, 0, -0.012f}, {0, 0.03f, 0.02f}, {0.066f, -0.024f, 0.01f}},
                                     {{0, -0.05f, -0.02f}, {0, 0.03f, 0.02f}, {0.066f, -0.024f, 0.01f}}};
  for (const content::BoltHand& hand : hands) {
    Build(hand);
    const Vector3 rest = palm->position();
    ASSERT_TRUE(player->PlayFromStart(content::kRifleBolt));
    float farthest = 0;
    // From the moment the bolt turns until it is down again, the hand is on the knob (within the
    // body's small roll, which the bolt does not share).
    for (int frame = 1; frame <= 48; ++frame) {
      engine->Frame(1.0f / 60);
      const float t = player->normalizedTime(content::kRifleBolt) * player->GetClip(content::kRifleBolt)->length;
      if (t >= 0.06f && t <= 0.7f) {
        EXPECT_LT(glm::distance(palm->position(), Knob(hand)), 0.012f) << "at " << t << " s";
      }
      farthest = std::max(farthest, glm::distance(palm->position(), rest));
    }
    EXPECT_GT(farthest, 0.1f) << "the hand went to the bolt and drew it";
    engine->Frame(1.0f / 60);
    EXPECT_LT(glm::distance(palm->position(), rest), 1e-4f) << "back on the grip";
    engine->world().Destroy(root);
    engine->Frame(1.0f / 60);
  }
}

TEST_F(RifleHandsTest, TheBoltKicksAndRollsWithTheReceiverItSitsIn) {
  // Seen from the body, the bolt stays where it rests through the shot's kick and the reload's
  // roll: it never floats out of the receiver.
  Build({{0, 0, -0.012f}, content::kBoltPivot, {0.066f, -0.024f, 0.01f}});
  Transform* body = root->transform().Find("body");
  for (const char* clip : {content::kRifleShoot, content::kRifleReload}) {
    SCOPED_TRACE(clip);
    ASSERT_TRUE(player->PlayFromStart(clip));
    float moved = 0;
    for (int frame = 0; frame < 100 && player->IsPlaying(clip); ++frame) {
      engine->Frame(1.0f / 60);
      const Matrix4x4 seen = glm::inverse(body->localToWorldMatrix()) * bolt->localToWorldMatrix();
      // Within a millimetre: between keys the turn is slerped and the offset lerped.
      EXPECT_LT(glm::distance(Vector3(seen[3]), content::kBoltPivot), 1e-3f);
      EXPECT_NEAR(glm::length(Vector3(seen[0]) - Vector3(1, 0, 0)), 0, 1e-4f);
      moved = std::max(moved, glm::length(body->localPosition));
    }
    EXPECT_GT(moved, 0.01f) << "the body moved";
  }
}

TEST_F(RifleHandsTest, WithoutHandsTheBoltClipMovesOnlyTheRiflesParts) {
  for (const AnimationClip& clip : content::MakeRifleClips())
    for (const PartTrack& track : clip.tracks) EXPECT_NE(track.part, "body/hand_right") << clip.name;
}

}  // namespace
