#pragma once
// The engine: one object that owns every subsystem — the world of scene objects with its
// routines, the clock, the physics world, the animation players, the render settings, the screen
// effects, audio, the GUI, the retained UI's input, touch input, the screen, the platform
// services, the advert service, the purchase service, the scene loader and the console's names
// and commands — holds the settings store in use (Prefs::Use), and runs them frame by frame.
//
// Each frame, in this order: input (touches, the adverts' events and the input they take, retained
// UI, which hears from the last GUI pass of its modal panels), physics steps (FixedUpdate, then
// the physics world), frame updates, timed routines, the purchase service's callbacks, animation,
// late updates, the screen effects' step, rendering, the GUI pass (the adverts first, then the
// purchase service's dialogue, so each takes the presses on it; the retained UI takes none while
// the dialogue is open; a retained modal panel shown covers the game's widgets), end of frame
// (destroys, a requested scene load, the settings store's commit). While a full-screen advert
// covers the game, game time stands still.
//
// Game code never includes this header: it reaches each subsystem through that subsystem's own
// accessor (`Time::`, `Input::`, `Screen::`, `Audio()`, `Platform::`, `Prefs::`,
// `SceneManager::`), which reads the running engine's service locator. Only the program's loop
// (main, the window) and tests hold the engine itself.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/console/Commands.h"
#include "platform/console/Names.h"
#include "platform/core/Scenes.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/Effects.h"
#include "platform/render/Rendering.h"
#include "platform/services/Adverts.h"
#include "platform/services/Platform.h"
#include "platform/services/Purchasing.h"
#include "platform/ui/Ui.h"

namespace rl {

namespace physics_detail {
class PhysicsWorld;
}

// A sink for what one frame shows: the window paints it; headless runs keep nothing.
class FramePainter {
 public:
  virtual ~FramePainter() = default;
  virtual void Paint() = 0;  // after the GUI pass; reads the engine's widgets and elements
};

class Engine final : public SceneLoader {
 public:
  Engine(BuildList scenes, PrefabLibrary prefabs);
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Running
  void Start();                          // opens build position 0 at once
  void Frame(float realDeltaSeconds);    // one whole frame
  bool quitRequested() const { return services_->quitRequested(); }
  void Shutdown();                       // commits the store; called on quit

  // Scenes (the scene loader game code reaches through SceneManager::)
  void RequestScene(std::string_view name) override;  // opens at the end of this frame
  void RequestScene(int buildIndex) override;
  const ActiveScene& activeScene() const override { return activeScene_; }
  bool HasScene(std::string_view name) const override { return scenes_.IndexOf(name).has_value(); }
  void OpenSceneNow(int buildIndex);         // tests and the engine's start
  const BuildList& buildList() const { return scenes_; }
  const PrefabLibrary& prefabs() const { return prefabs_; }

  // Subsystems
  World& world() { return world_; }
  Clock& clock() { return clock_; }
  InputState& input() { return input_; }
  GuiCore& gui() { return gui_; }
  RenderSettingsState& renderSettings() { return renderSettings_; }
  ScreenEffects& effects() { return effects_; }
  AudioBackend& audio() { return *audio_; }
  PlatformServices& services() { return *services_; }
  AdvertService& adverts() { return *adverts_; }  // a LocalAdverts unless one was set
  PurchasingService& purchasing() { return *purchasing_; }
  void SetAudio(std::unique_ptr<AudioBackend> audio);
  void SetServices(std::unique_ptr<PlatformServices> services);
  void SetAdverts(std::unique_ptr<AdvertService> adverts);
  void SetPurchasing(std::unique_ptr<PurchasingService> purchasing);  // a device's store
  void SetPainter(FramePainter* painter) { painter_ = painter; }
  std::function<void()> onRender;        // the 3D view, drawn before the GUI

  // Screen
  void SetScreenSize(int width, int height);
  int screenWidth() const { return screen_.width; }
  int screenHeight() const { return screen_.height; }

 private:
  void RunPhysicsSteps();
  void OpenRequestedScene();

  // Declared in the order they are made; they go in the reverse order, so the world's objects
  // (declared last) go while every subsystem they may call on the way out is still there.
  ServiceLocator locator_;
  BuildList scenes_;
  PrefabLibrary prefabs_;
  Clock clock_;
  ScreenSize screen_;
  InputState input_;
  UiInput uiInput_;
  GuiCore gui_;
  RenderSettingsState renderSettings_;
  ScreenEffects effects_;
  AnimationPlayers animation_;
  std::unique_ptr<physics_detail::PhysicsWorld> physics_;
  std::unique_ptr<AudioBackend> audio_;
  std::unique_ptr<PlatformServices> services_;
  std::unique_ptr<AdvertService> adverts_;
  std::unique_ptr<PurchasingService> purchasing_;
  NameRegistry names_;      // the console's named values
  CommandTable commands_;   // the console's commands
  FramePainter* painter_ = nullptr;
  ActiveScene activeScene_;
  std::optional<int> requestedScene_;
  World world_;
};

}  // namespace rl
