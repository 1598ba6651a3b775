#pragma once
// The engine: one world of scene objects and the services around it, run frame by frame.
//
// Each frame, in this order: input (touches, retained UI), physics steps (FixedUpdate, then
// the physics world), frame updates, timed routines, animation, late updates, rendering, the
// GUI pass, end of frame (destroys, a requested scene load, the settings store's commit).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Scenes.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/services/Platform.h"
#include "platform/ui/Ui.h"

namespace rl {

// A sink for what one frame shows: the window paints it; headless runs keep nothing.
class FramePainter {
 public:
  virtual ~FramePainter() = default;
  virtual void Paint() = 0;  // after the GUI pass; reads the engine's widgets and elements
};

class Engine {
 public:
  Engine(BuildList scenes, PrefabLibrary prefabs);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  static Engine& Current();  // the running engine

  // Running
  void Start();                          // opens build position 0 at once
  void Frame(float realDeltaSeconds);    // one whole frame
  bool quitRequested() const { return services_->quitRequested(); }
  void Shutdown();                       // commits the store; called on quit

  // Scenes
  void RequestScene(std::string_view name);  // opens at the end of this frame
  void RequestScene(int buildIndex);
  void OpenSceneNow(int buildIndex);         // tests and the engine's start
  const ActiveScene& activeScene() const { return activeScene_; }
  const BuildList& buildList() const { return scenes_; }
  const PrefabLibrary& prefabs() const { return prefabs_; }

  // Subsystems
  World& world() { return world_; }
  InputState& input() { return input_; }
  GuiCore& gui() { return gui_; }
  AudioBackend& audio() { return *audio_; }
  PlatformServices& services() { return *services_; }
  void SetAudio(std::unique_ptr<AudioBackend> audio) { audio_ = std::move(audio); }
  void SetServices(std::unique_ptr<PlatformServices> services) { services_ = std::move(services); }
  void SetPainter(FramePainter* painter) { painter_ = painter; }
  std::function<void()> onRender;        // the 3D view, drawn before the GUI

  // Screen
  void SetScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

 private:
  void RunPhysicsSteps();
  void OpenRequestedScene();

  BuildList scenes_;
  PrefabLibrary prefabs_;
  World world_;
  InputState input_;
  UiInput uiInput_;
  GuiCore gui_;
  std::unique_ptr<AudioBackend> audio_;
  std::unique_ptr<PlatformServices> services_;
  FramePainter* painter_ = nullptr;
  ActiveScene activeScene_;
  std::optional<int> requestedScene_;
  int screenWidth_ = 1024, screenHeight_ = 768;
  Engine* previous_ = nullptr;
};

// Helpers that game code calls.
GameObject* Instantiate(std::string_view prefab, Vector3 position, Quaternion rotation = Quaternion(1, 0, 0, 0));
GameObject* Instantiate(const GameObject& original);
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);
GameObject* FindObject(std::string_view name);  // first active object of that name

}  // namespace rl
