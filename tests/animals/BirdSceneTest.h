#pragma once
// A small hunting ground for the birds: a running hunt (its conductor past the hint), a flat
// ground at height 0 (terrain and its collider), and birds built the way the models are: the
// controller, the animation player and the collider on one object, the collider's bottom at
// the object's origin.

#include <string>

#include "hunt/DragonCounter.h"
#include "hunt/GUI_Controller.h"
#include "hunt/PlayerHealth.h"
#include "platform/anim/Animation.h"
#include "platform/physics/Physics.h"
#include "platform/render/Rendering.h"
#include "player/Hit_Body.h"
#include "AnimalSceneTest.h"

// The clips a bird flies and lands with: an eagle's, or a duck's.
struct BirdClips {
  const char* fly;
  const char* landing;
};
inline constexpr BirdClips kEagleClips{"flyNormal", "hitTheGround"};
inline constexpr BirdClips kDuckClips{"fly", "FallingToHitTheFloor"};

class BirdSceneTest : public AnimalSceneTest {
 protected:
  void SetUp() override {
    AnimalSceneTest::SetUp();
    Hit_Body::name.clear();
    DragonCounter::killedanimals = 0;
    PlayerHealth::playerhealth = 100;
    GUI_Controller::time_Limit = 100000;
    conductor = world().CreateObject("GUI_Controller")->AddComponent<GUI_Controller>();
    conductor->gameover = false;  // the hunt runs
  }

  // The flat ground at height 0 and, unless `solid` is false, its collider.
  void Ground(bool solid = true) {
    rl::Terrain* terrain = FlatGround(0);
    if (solid) terrain->gameObject().AddComponent<rl::TerrainCollider>();
  }

  // A bird's object named `name` at `at` carrying controller C: a 1 × 0.5 × 1 box from its
  // origin up, and every flying, falling and landing clip of the birds (the landings hold).
  template <class C>
  C* Bird(const std::string& name, rl::Vector3 at) {
    rl::GameObject* bird = Body(name, at, {"fly", "flyNormal", "falling"});
    auto* box = bird->AddComponent<rl::BoxCollider>();
    box->size = {1, 0.5f, 1};
    box->center = {0, 0.25f, 0};
    for (const char* landing : {"hitTheGround", "FallingToHitTheFloor"}) {
      rl::AnimationClip clip;
      clip.name = landing;
      clip.holdAtEnd = true;
      bird->GetComponent<rl::Animation>()->AddClip(std::move(clip));
    }
    auto* controller = bird->AddComponent<C>();
    controller->myobject = bird;
    controller->falltogroud = "falling";
    return controller;
  }

  static rl::Animation& AnimationOf(rl::Component& controller) { return *controller.GetComponent<rl::Animation>(); }
  static rl::Vector3 PositionOf(rl::Component& controller) { return controller.transform().position(); }

  GUI_Controller* conductor = nullptr;
};
