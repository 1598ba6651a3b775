#pragma once
// A running game for the menu screens: taps on the widgets of the last GUI pass (found by text,
// style or texture name, as the console finds them), the clicks played, and a probe that sees
// the busy indicator in the frame a scene is requested (the opened scene takes it down).

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "support/GameFixture.h"

class MenuSceneTest : public GameFixture {
 protected:
  // The first widget of the last GUI pass named `label`, or null.
  const rl::GuiWidget* Widget(const std::string& label) {
    for (const rl::GuiWidget& w : engine->gui().lastPass())
      if (w.text == label || w.style.name == label || w.texture.name == label) return &w;
    return nullptr;
  }
  bool Drawn(const std::string& label) { return Widget(label) != nullptr; }

  // A finger taps the centre of the widget `label` (two frames, as the console's tap).
  void Tap(const std::string& label) {
    const rl::GuiWidget* w = Widget(label);
    ASSERT_NE(w, nullptr) << "nothing drawn is named " << label;
    const rl::Vector2 c = w->screenRect.center();
    const rl::Vector2 touch{c.x, static_cast<float>(rl::Screen::height()) - c.y};
    engine->input().FingerDown(0, touch);
    Frames(1);
    engine->input().FingerUp(0, touch);
    Frames(1);
  }

  std::string Scene() { return rl::SceneManager::GetActiveScene().name; }

  // Clips played on the object `object` since the start.
  int Played(const std::string& clip, const std::string& object) {
    const auto& played = dynamic_cast<rl::RecordingAudio&>(engine->audio()).played();
    return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const rl::RecordingAudio::Played& p) {
      return p.clip == clip && p.object == object;
    }));
  }

  // Watches the busy indicator after the routines and after the GUI pass of every frame (it is
  // made after the screen, so its pass comes after the screen's), until the scene goes.
  class BusyProbe : public rl::Component {
   public:
    rl::PlatformServices* services = nullptr;
    std::optional<rl::BusyStyle>* seen = nullptr;
    void LateUpdate() override { Look(); }
    void OnGUI() override { Look(); }

   private:
    void Look() {
      if (services->busyShown()) *seen = services->busyStyle();
    }
  };
  // What the busy indicator showed while the running scene lasted (nullopt: never shown).
  std::optional<rl::BusyStyle> busySeen;
  void WatchBusy() {
    auto* probe = engine->world().CreateObject("busyProbe")->AddComponent<BusyProbe>();
    probe->services = &engine->services();
    probe->seen = &busySeen;
  }
  // A load that a routine makes `frames` frames from now: the running scene and no busy
  // indicator until the frame before, then the small indicator and the scene `next`.
  void ExpectDelayedLoad(int frames, const std::string& next) {
    const std::string running = Scene();
    WatchBusy();
    Frames(frames - 1);
    EXPECT_EQ(Scene(), running);
    EXPECT_FALSE(busySeen.has_value());
    Frames(1);
    EXPECT_EQ(busySeen, rl::BusyStyle::Small);
    EXPECT_EQ(Scene(), next);
  }
};
