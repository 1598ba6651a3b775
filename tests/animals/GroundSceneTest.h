#pragma once
// The animals' flat ground with a running hunt: its conductor, the player, an in-memory store,
// the shared hunt state reset, and animated bodies with a body collider.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AnimalSceneTest.h"
#include "hunt/DragonCounter.h"
#include "hunt/GUI_Controller.h"
#include "hunt/PlayerHealth.h"
#include "platform/anim/Animation.h"
#include "platform/physics/Physics.h"
#include "platform/store/SettingsStore.h"
#include "player/FPSInputController.h"
#include "player/Hit_Body.h"

class GroundSceneTest : public AnimalSceneTest {
 protected:
  void SetUp() override {
    AnimalSceneTest::SetUp();
    store = rl::SettingsStore::OpenInMemory();
    rl::Prefs::Use(store.get());
    rl::log::Clear();
    rl::Random::Seed(7);
    FPSInputController::firestatus = false;
    Hit_Body::name.clear();
    DragonCounter::killedanimals = DragonCounter::headshoots = DragonCounter::bodyshoots = 0;
    PlayerHealth::playerhealth = 100;

    FlatGround(kGround);

    conductor = world().CreateObject("conductor")->AddComponent<GUI_Controller>();
    player = world().CreateObject("Player");
    player->transform().SetPosition({0, kGround, 0});
    Frames(1);
    conductor->gameover = false;  // the hunt runs
  }
  void TearDown() override {
    engine.reset();
    rl::Prefs::Use(nullptr);
  }
  // A new ground for the next case of a table.
  void Fresh() {
    TearDown();
    SetUp();
  }

  // An animated body named `name` under `parent` with every clip these animals play and a body
  // collider.
  rl::GameObject* BodyOf(rl::GameObject* parent, const std::string& name) {
    rl::GameObject* body = Body(name, At(parent), {"walk", "run", "Run", "idle1", "idle2", "idleNormal", "howl", "death",
                                                    "die", "4LegsDeath", "2LegsBiteAttack"});
    body->transform().SetParent(&parent->transform());
    body->AddComponent<rl::BoxCollider>();
    return body;
  }
  // A root object named `name` at `position` with an audio source for its death sound.
  rl::GameObject* Root(const std::string& name, rl::Vector3 position) {
    rl::GameObject* root = world().CreateObject(name);
    root->transform().SetPosition(position);
    root->AddComponent<rl::AudioSource>();
    return root;
  }

  static rl::Animation& Anim(rl::GameObject* body) { return *body->GetComponent<rl::Animation>(); }
  static bool ColliderOn(rl::GameObject* body) { return body->GetComponent<rl::Collider>()->enabled(); }
  static rl::Vector3 At(rl::GameObject* o) { return o->transform().position(); }

  // A bullet's body zone struck the object `name` (after the first shot of the hunt).
  void HitBody(const std::string& name) {
    FPSInputController::firestatus = true;
    Hit_Body::name = name;
  }
  // Death sounds recorded so far.
  int SoundsPlayed() {
    return static_cast<int>(dynamic_cast<rl::RecordingAudio&>(engine->audio()).played().size());
  }
  std::unique_ptr<rl::SettingsStore> store;
  GUI_Controller* conductor = nullptr;
  rl::GameObject* player = nullptr;
};
