/*
 * Drives the world and its subsystems from one clock, which Frame advances before it runs them. A
 * scene request made during a frame is just remembered in requestedScene_; the scene opens after
 * the end-of-frame destroys, so the world is not replaced while its frame hooks run. The free
 * functions at the end reach everything through Engine::Current, so they need a constructed
 * engine.
 */
#include "platform/core/Engine.h"

#include <cassert>

#include "platform/core/Log.h"
#include "platform/anim/Animation.h"
#include "platform/physics/Physics.h"
#include "platform/render/Rendering.h"
#include "platform/store/Prefs.h"
#include "platform/store/SettingsStore.h"

namespace rl {
namespace {
Engine* current = nullptr;
// A frame may cover at most this many physics steps; the rest of a long stall is dropped,
// so a slow frame cannot snowball into slower ones.
constexpr int kMaxPhysicsStepsPerFrame = 8;
}  // namespace

// The new engine becomes current at once and restarts the shared clock. It remembers the one
// before it, so nested engines must be destroyed in reverse order for the right one to become
// current again.
Engine::Engine(BuildList scenes, PrefabLibrary prefabs)
    : scenes_(std::move(scenes)),
      prefabs_(std::move(prefabs)),
      audio_(std::make_unique<RecordingAudio>()),
      services_(std::make_unique<PlatformServices>()),
      previous_(current) {
  current = this;
  Time::clock() = Clock{};
}

Engine::~Engine() {
  // Objects go while the engine they may call is still current.
  world_.DestroyAllButPersistent();
  current = previous_;
}

Engine& Engine::Current() {
  assert(current && "no engine is running");
  return *current;
}

void Engine::Start() { OpenSceneNow(0); }

void Engine::Frame(float realDeltaSeconds) {
  Clock& clock = Time::clock();
  // A negative delta counts as 0 and a long one is cut to maximumDeltaTime. Scaled time follows
  // from it: 0.02 s at a timeScale of 0.5 advances time by 0.01 s, and at 0 no physics debt builds
  // up.
  const float realStep = std::clamp(realDeltaSeconds, 0.0f, clock.maximumDeltaTime);
  clock.frameCount += 1;
  clock.unscaledDeltaTime = realStep;
  clock.unscaledTime += realStep;
  clock.deltaTime = realStep * clock.timeScale;
  clock.time += clock.deltaTime;

  input_.BeginFrame();
  uiInput_.Process(input_.touches(), input_.pointerPosition());

  RunPhysicsSteps();
  world_.RunUpdate();
  world_.RunRoutines();
  StepAnimation(clock.deltaTime);
  world_.RunLateUpdate();
  if (onRender) onRender();

  gui_.BeginPass(input_.touches(), screenHeight_);
  world_.RunGui();
  gui_.EndPass();
  if (painter_) painter_->Paint();

  world_.RunEndOfFrame();
  OpenRequestedScene();
  // Committing after the scene opens puts values stored by the old scene's OnDestroy hooks and the
  // new scene's recipe into the same commit.
  if (SettingsStore* store = Prefs::Current()) store->Commit();
}

void Engine::RunPhysicsSteps() {
  Clock& clock = Time::clock();
  clock.physicsDebt += clock.deltaTime;
  int steps = 0;
  // The 1e-9 lets a step run when rounding left the debt a hair short.
  while (clock.physicsDebt + 1e-9 >= clock.fixedDeltaTime) {
    if (++steps > kMaxPhysicsStepsPerFrame) {
      clock.physicsDebt = 0;
      break;
    }
    clock.physicsDebt -= clock.fixedDeltaTime;
    clock.fixedTime += clock.fixedDeltaTime;
    Time::EnterFixedStep(true);
    world_.RunFixedUpdate();
    StepPhysics(clock.fixedDeltaTime);
    Time::EnterFixedStep(false);
  }
}

void Engine::Shutdown() {
  if (SettingsStore* store = Prefs::Current()) store->Commit();
}

// ---- scenes ----

void Engine::RequestScene(std::string_view name) {
  if (auto index = scenes_.IndexOf(name)) {
    // A later request in the same frame replaces this one; a refused name leaves an earlier
    // request standing.
    requestedScene_ = *index;
    return;
  }
  Log("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
}

void Engine::RequestScene(int buildIndex) {
  if (scenes_.At(buildIndex)) {
    requestedScene_ = buildIndex;
    return;
  }
  Log("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it is not in the build list");
}

void Engine::OpenRequestedScene() {
  if (!requestedScene_) return;
  const int index = *requestedScene_;
  // Cleared before opening, so a request made while the scene is being built is kept for the end
  // of the next frame.
  requestedScene_.reset();
  OpenSceneNow(index);
}

void Engine::OpenSceneNow(int buildIndex) {
  const SceneEntry* entry = scenes_.At(buildIndex);
  if (!entry) return;
  world_.DestroyAllButPersistent();
  world_.RunEndOfFrame();  // destroys that the old scene's OnDestroy hooks asked for
  activeScene_ = {entry->name, buildIndex};
  RenderSettings() = RenderSettingsState{};  // each scene sets its own sky, light and fog
  world_.BeginBuild();
  entry->recipe(world_);
  world_.EndBuild();
  // The busy indicator is shown while a scene loads; the opened scene takes it down.
  services_->HideBusyIndicator();
}

// Sizes stay at 1 or more: 0 by 600 is kept as 1 by 600.
void Engine::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

// ---- facades ----

namespace SceneManager {
void LoadScene(std::string_view name) { Engine::Current().RequestScene(name); }
void LoadScene(int buildIndex) { Engine::Current().RequestScene(buildIndex); }
const ActiveScene& GetActiveScene() { return Engine::Current().activeScene(); }
}  // namespace SceneManager

namespace Input {
int touchCount() { return static_cast<int>(Engine::Current().input().touches().size()); }
// index must lie in 0 to touchCount() - 1.
const Touch& GetTouch(int index) { return Engine::Current().input().touches()[static_cast<std::size_t>(index)]; }
std::span<const Touch> touches() { return Engine::Current().input().touches(); }
bool GetKeyDown(KeyCode key) { return Engine::Current().input().GetKeyDown(key); }
}  // namespace Input

namespace Screen {
int width() { return Engine::Current().screenWidth(); }
int height() { return Engine::Current().screenHeight(); }
}  // namespace Screen

GameObject* Instantiate(std::string_view prefab, Vector3 position, Quaternion rotation) {
  Engine& engine = Engine::Current();
  return engine.prefabs().Instantiate(engine.world(), prefab, position, rotation);
}
GameObject* Instantiate(const GameObject& original) { return Engine::Current().world().Instantiate(original); }
void Destroy(GameObject* object, float delay) { Engine::Current().world().Destroy(object, delay); }
void Destroy(Component* component) { Engine::Current().world().Destroy(component); }
void DontDestroyOnLoad(GameObject* object) { Engine::Current().world().DontDestroyOnLoad(object); }
GameObject* FindObject(std::string_view name) { return Engine::Current().world().Find(name); }

}  // namespace rl
