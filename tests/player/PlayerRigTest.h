#pragma once
// The hunting player as the scenes ship it, for tests: a one-scene engine whose recipe lays flat
// ground and builds the rig through the scenes' own content function (player, eye and gun-view
// cameras, the eight rifles with their zoom ladders and magazines, bullet and case templates,
// the fire button, the kill camera), plus a stand-in conductor whose flags a test sets. A test
// may tweak the built rig before anything wakes. Fingers are driven through the engine's input
// as a phone would report them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/PlayerRig.h"
#include "platform/engine/Engine.h"
#include "content/Sounds.h"
#include "hunt/GUI_Controller.h"
#include "platform/Platform.h"
#include "platform/physics/Physics.h"
#include "platform/render/Rendering.h"
#include "platform/store/SettingsStore.h"
#include "player/CharacterMotor.h"
#include "player/FPSController.h"
#include "player/FPSInputController.h"
#include "player/Gun.h"
#include "player/GunHanddle.h"
#include "player/ShellDrop.h"
#include "progress/Keys.h"

// The rig's parts, found on what the content function built.
struct PlayerRig {
  rl::GameObject* player = nullptr;
  FPSController* look = nullptr;
  FPSInputController* input = nullptr;
  GunHanddle* handler = nullptr;
  rl::Camera* eye = nullptr;
  rl::Camera* gunView = nullptr;
  rl::Vector3 eyeRest{};                // the eye's local position as built
  std::vector<Gun*> rifles;             // rifle number n is rifles[n - 1]
  std::vector<rl::Vector3> rifleRests;  // each rifle's local position as built
  rl::ScreenTexture* fireButton = nullptr;
  rl::GameObject* bullet = nullptr;  // inactive template
  rl::GameObject* shell = nullptr;   // inactive template
  GUI_Controller* conductor = nullptr;  // never wakes; only its flags are read
};

class PlayerRigTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60;

  void SetUp() override {
    store = rl::SettingsStore::OpenInMemory();
    rl::log::Clear();
    rl::Random::Seed(7);
    store->SetInt(keys::FX, 1);
  }
  void TearDown() override { engine.reset(); }

  // Opens the rig's scene with `storedGun` under "Gun"; `tweak` adjusts it before anything wakes.
  void OpenRig(int storedGun, std::function<void(PlayerRig&)> tweak = {}) {
    engine.reset();  // the old engine goes first: engines restore the one they replaced
    store->SetInt(keys::Gun, storedGun);
    rl::BuildList scenes;
    scenes.Add("Hunt", [this, tweak](rl::World& world) {
      Build(world);
      if (tweak) tweak(rig);
    });
    engine = std::make_unique<rl::Engine>(std::move(scenes), rl::PrefabLibrary{});
    engine->SetScreenSize(screen.width, screen.height);
    rl::Prefs::Use(store.get());
    engine->Start();
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kStep);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // A rifle fires only once game time is past its first fire-rate window.
  void PastFirstFireWindow() {
    const Gun* gun = rig.handler->CurrentGun.get();
    Seconds((gun ? gun->FireRate : 0.2f) + 0.05f);
  }

  bool Logged(const std::string& line) const {
    for (std::size_t i = 0; i < rl::log::Count(); ++i)
      if (const std::string* l = rl::log::LineAt(i); l && *l == line) return true;
    return false;
  }

  // Fingers, in touch coordinates (pixels from the bottom-left corner)
  void Down(int finger, rl::Vector2 at) { engine->input().FingerDown(finger, at); }
  void MoveTo(int finger, rl::Vector2 at) { engine->input().FingerMove(finger, at); }
  void Up(int finger, rl::Vector2 at) { engine->input().FingerUp(finger, at); }
  // The middle of the fire button (its rectangle is on the 1024 × 768 reference screen).
  rl::Vector2 FireTouch() const {
    const rl::Vector2 c = rig.fireButton->rect.center();
    return {c.x, 768 - c.y};
  }
  // A tap on a GUI rectangle (top-left origin) as a finger would make it.
  void Tap(rl::Rect guiRect) {
    const rl::Vector2 c = guiRect.center();
    Down(5, {c.x, 768 - c.y});
    Frames(1);
    Up(5, {c.x, 768 - c.y});
    Frames(1);
  }

  int Played(const std::string& clip) const {
    int count = 0;
    for (const auto& p : static_cast<rl::RecordingAudio&>(engine->audio()).played()) count += p.clip == clip;
    return count;
  }
  int ActiveCopies(const std::string& name) const {
    int count = 0;
    for (const auto& o : engine->world().objects()) count += o->name == name && o->activeInHierarchy() && !o->destroying();
    return count;
  }

  PlayerRig rig;
  rl::ScreenSize screen;  // the rig's screen, set before OpenRig (the helpers above assume 1024 × 768)
  std::unique_ptr<rl::SettingsStore> store;
  std::unique_ptr<rl::Engine> engine;

 private:
  void Build(rl::World& world) {
    using namespace rl;
    rig = PlayerRig{};
    GameObject* ground = world.CreateObject("Ground");
    ground->transform().localPosition = {0, -0.5f, 0};
    ground->AddComponent<BoxCollider>()->size = {100, 1, 100};

    GameObject* player = rig.player = content::BuildPlayerRig(world, {0, 0, 0}, 0);
    rig.look = player->GetComponent<FPSController>();
    rig.input = player->GetComponent<FPSInputController>();
    rig.handler = player->GetComponent<GunHanddle>();
    rig.eye = rig.look->FPSCamera.get();
    rig.eyeRest = rig.eye->transform().localPosition;
    rig.gunView = rig.look->GunView.get();
    for (const Ref<Gun>& gun : rig.handler->Guns) {
      rig.rifles.push_back(gun.get());
      rig.rifleRests.push_back(gun->transform().localPosition);
    }
    rig.fireButton = rig.input->fireButton.get();
    rig.bullet = rig.rifles.front()->Bullets.get();
    rig.shell = rig.rifles.front()->Shell.get();

    GameObject* conductor = world.CreateObject("Conductor");
    conductor->SetActive(false);
    rig.conductor = conductor->AddComponent<GUI_Controller>();
    rig.conductor->gameover = false;  // the hunt is on
    GUI_Controller::Instance = rig.conductor;
  }
};
