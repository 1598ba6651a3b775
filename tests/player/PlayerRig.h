#pragma once
// A hunting player for tests: a one-scene engine whose recipe builds the player object (motor,
// look, input, gun handler), its eye and rifle-view cameras, eight rifles with the game's rifle
// clips, bullet and case templates, the fire button and a stand-in conductor whose flags a
// test sets. Fingers are driven through the engine's input as a phone would report them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "content/RifleAnimations.h"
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

struct PlayerRig {
  rl::GameObject* player = nullptr;
  FPSController* look = nullptr;
  FPSInputController* input = nullptr;
  GunHanddle* handler = nullptr;
  rl::Camera* eye = nullptr;
  rl::Camera* gunView = nullptr;
  std::vector<Gun*> rifles;  // rifle number n is rifles[n - 1]
  rl::ScreenTexture* fireButton = nullptr;
  rl::GameObject* bullet = nullptr;  // inactive template
  rl::GameObject* shell = nullptr;   // inactive template
  GUI_Controller* conductor = nullptr;  // never wakes; only its flags are read
};

class PlayerRigTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60;
  static inline const rl::Rect kFireRect{850, 550, 140, 140};  // reference canvas = the 1024 × 768 screen

  void SetUp() override {
    store = rl::SettingsStore::OpenInMemory();
    rl::Prefs::Use(store.get());
    rl::log::Clear();
    rl::Random::Seed(7);
    rl::Prefs::SetInt(keys::FX, 1);
  }
  void TearDown() override {
    engine.reset();
    rl::Prefs::Use(nullptr);
  }

  // Opens the rig's scene with `storedGun` under "Gun"; `tweak` adjusts it before anything wakes.
  void OpenRig(int storedGun, std::function<void(PlayerRig&)> tweak = {}) {
    engine.reset();  // the old engine goes first: engines restore the one they replaced
    rl::Prefs::SetInt(keys::Gun, storedGun);
    rl::BuildList scenes;
    scenes.Add("Hunt", [this, tweak](rl::World& world) {
      Build(world);
      if (tweak) tweak(rig);
    });
    engine = std::make_unique<rl::Engine>(std::move(scenes), rl::PrefabLibrary{});
    engine->Start();
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kStep);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // A rifle fires only once game time is past its first fire-rate window.
  void PastFirstFireWindow() { Seconds(0.25f); }

  bool Logged(const std::string& line) const {
    for (std::size_t i = 0; i < rl::log::Count(); ++i)
      if (const std::string* l = rl::log::LineAt(i); l && *l == line) return true;
    return false;
  }

  // Fingers, in touch coordinates (pixels from the bottom-left corner)
  void Down(int finger, rl::Vector2 at) { engine->input().FingerDown(finger, at); }
  void MoveTo(int finger, rl::Vector2 at) { engine->input().FingerMove(finger, at); }
  void Up(int finger, rl::Vector2 at) { engine->input().FingerUp(finger, at); }
  static rl::Vector2 FireTouch() {
    const rl::Vector2 c = kFireRect.center();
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
  std::unique_ptr<rl::SettingsStore> store;
  std::unique_ptr<rl::Engine> engine;

 private:
  void Build(rl::World& world) {
    using namespace rl;
    rig = PlayerRig{};
    GameObject* ground = world.CreateObject("Ground");
    ground->transform().localPosition = {0, -0.5f, 0};
    ground->AddComponent<BoxCollider>()->size = {100, 1, 100};

    GameObject* player = rig.player = world.CreateObject("Player");
    player->transform().localPosition = {0, 1, 0};
    player->AddComponent<CharacterController>();
    player->AddComponent<CharacterMotor>();
    rig.look = player->AddComponent<FPSController>();
    rig.input = player->AddComponent<FPSInputController>();
    rig.handler = player->AddComponent<GunHanddle>();

    GameObject* eye = world.CreateObject("FPSCamera", &player->transform());
    eye->transform().localPosition = {0, 0.7f, 0};
    rig.eye = eye->AddComponent<Camera>();  // found by the look controller as the first child camera
    GameObject* gunCamera = world.CreateObject("GunCamera", &eye->transform());
    rig.gunView = gunCamera->AddComponent<Camera>();
    rig.look->GunView = rig.gunView;

    rig.bullet = world.CreateObject("Bullet");
    rig.bullet->SetActive(false);
    rig.shell = world.CreateObject("Case");
    rig.shell->AddComponent<SphereCollider>()->radius = 0.01f;
    rig.shell->AddComponent<Rigidbody>();
    rig.shell->AddComponent<ShellDrop>();
    rig.shell->SetActive(false);
    GameObject* spawn = world.CreateObject("CaseSpawn", &player->transform());
    spawn->transform().localPosition = {0.6f, 0, 0.3f};  // clear of the player's capsule

    for (int n = 1; n <= 8; ++n) {
      GameObject* object = world.CreateObject("Rifle" + std::to_string(n), &player->transform());
      object->transform().localPosition = {0.3f, -0.2f, 0.5f};
      object->AddComponent<AudioSource>();
      auto* animation = object->AddComponent<Animation>();
      for (AnimationClip& clip : content::MakeRifleClips()) animation->AddClip(std::move(clip));
      animation->clip = content::kRifleIdle;
      Gun* gun = object->AddComponent<Gun>();
      gun->NormalCamera = eye;
      gun->Bullets = rig.bullet;
      gun->Shell = rig.shell;
      gun->ShellSpawn = spawn;
      gun->ZoomFOVLists = {40, 20, 10, 5};
      gun->SemiAuto = n == 8;
      gun->SoundGunFire = sounds::RifleShot;
      gun->SoundBoltStart = sounds::BoltStart;
      gun->SoundBoltEnd = sounds::BoltEnd;
      gun->SoundReloadStart = sounds::ReloadStart;
      gun->SoundReloadEnd = sounds::ReloadEnd;
      rig.rifles.push_back(gun);
      rig.handler->Guns.emplace_back(gun);
    }

    GameObject* fire = world.CreateObject("FireButton");
    rig.fireButton = fire->AddComponent<ScreenTexture>();
    rig.fireButton->rect = kFireRect;
    rig.input->btn_Textures[0].name = "fire_released";
    rig.input->btn_Textures[1].name = "fire_pressed";

    GameObject* conductor = world.CreateObject("Conductor");
    conductor->SetActive(false);
    rig.conductor = conductor->AddComponent<GUI_Controller>();
    rig.conductor->gameover = false;  // the hunt is on
    GUI_Controller::Instance = rig.conductor;
  }
};
