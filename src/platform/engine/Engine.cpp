#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/LocalAdverts.h"
#include "platform/store/Prefs.h"
#include "platform/store/SettingsStore.h"

namespace rl {
namespace {
// A frame may cover at most this many physics steps; the rest of a long stall is dropped,
// so a slow frame cannot snowball into slower ones.
constexpr int kMaxPhysicsStepsPerFrame = 8;
}  // namespace

Engine::Engine(BuildList scenes, PrefabLibrary prefabs)
    : scenes_(std::move(scenes)),
      prefabs_(std::move(prefabs)),
      physics_(std::make_unique<physics_detail::PhysicsWorld>()),
      audio_(std::make_unique<RecordingAudio>()),
      services_(std::make_unique<PlatformServices>()),
      adverts_(std::make_unique<LocalAdverts>()),
      purchasing_(std::make_unique<LocalPurchasing>()) {
  // The busiest first: every component reads the world and the clock.
  locator_.Provide<World>(&world_);
  locator_.Provide<Clock>(&clock_);
  locator_.Provide<InputState>(&input_);
  locator_.Provide<ScreenSize>(&screen_);
  locator_.Provide<GuiCore>(&gui_);
  locator_.Provide<RenderSettingsState>(&renderSettings_);
  locator_.Provide<ScreenEffects>(&effects_);
  locator_.Provide<AnimationPlayers>(&animation_);
  locator_.Provide<physics_detail::PhysicsWorld>(physics_.get());
  locator_.Provide<AudioBackend>(audio_.get());
  locator_.Provide<PlatformServices>(services_.get());
  locator_.Provide<AdvertService>(adverts_.get());
  locator_.Provide<PurchasingService>(purchasing_.get());
  locator_.Provide<LocalPurchasing>(dynamic_cast<LocalPurchasing*>(purchasing_.get()));
  locator_.Provide<SceneLoader>(this);
  locator_.Provide<PrefabLibrary>(&prefabs_);
  locator_.Provide<NameRegistry>(&names_);
  locator_.Provide<CommandTable>(&commands_);
}

Engine::~Engine() {
  // Objects go while every subsystem they may call is still here and current.
  world_.DestroyAllButPersistent();
}

void Engine::Start() { OpenSceneNow(0); }

void Engine::Frame(float realDeltaSeconds) {
  Clock& clock = clock_;
  const float realStep = std::clamp(realDeltaSeconds, 0.0f, clock.maximumDeltaTime);
  // Behind a full-screen advert the game waits where it was, as an app behind a phone's advert
  // is paused; the time scale stays as the game set it.
  const bool covered = adverts_->coversGame();
  clock.frameCount += 1;
  clock.unscaledDeltaTime = realStep;
  clock.unscaledTime += realStep;
  clock.deltaTime = covered ? 0 : realStep * clock.timeScale;
  clock.time += clock.deltaTime;

  input_.BeginFrame();
  adverts_->BeginFrame(input_);
  // The store's dialogue covers the screen too: the buttons beneath it take no touches.
  const bool dialogue = purchasing_->dialogueOpen();
  uiInput_.Process(input_, dialogue ? std::span<const Touch>{} : input_.touches(),
                   covered || dialogue ? Vector2{-1, -1} : input_.pointerPosition(), gui_.topModalDepth());

  RunPhysicsSteps();
  world_.RunUpdate();
  world_.RunRoutines();
  purchasing_->Update();
  animation_.Step(clock.deltaTime);
  world_.RunLateUpdate();
  effects_.Step(clock.deltaTime, realStep);
  if (onRender) onRender();

  // Every finger reaches the pass: the adverts, drawn first, take the presses on them and, while
  // one covers the game, every other.
  gui_.BeginPass(input_.rawTouches(), screen_.height);
  // A retained modal panel lies over the game's widgets (they are painted beneath it): one shown
  // now, or one that was shown when this frame's touches came (a tap on its CLOSE is its own).
  const std::vector<UIElement*> shown = ShownElements();
  gui_.CoverGameWidgets(uiInput_.modalShown() || FirstModal(shown) < shown.size());
  adverts_->OnGui(gui_);
  purchasing_->OnGui(gui_);
  world_.RunGui();
  gui_.EndPass();
  if (painter_) painter_->Paint();

  world_.RunEndOfFrame();
  OpenRequestedScene();
  if (SettingsStore* store = Prefs::Current()) store->Commit();
}

void Engine::RunPhysicsSteps() {
  Clock& clock = clock_;
  clock.physicsDebt += clock.deltaTime;
  int steps = 0;
  while (clock.physicsDebt + 1e-9 >= clock.fixedDeltaTime) {
    if (++steps > kMaxPhysicsStepsPerFrame) {
      clock.physicsDebt = 0;
      break;
    }
    clock.physicsDebt -= clock.fixedDeltaTime;
    clock.fixedTime += clock.fixedDeltaTime;
    clock.inFixedStep = true;
    world_.RunFixedUpdate();
    physics_->Step(clock.fixedDeltaTime);
    clock.inFixedStep = false;
  }
}

void Engine::Shutdown() {
  if (SettingsStore* store = Prefs::Current()) store->Commit();
}

// ---- subsystems ----

void Engine::SetAudio(std::unique_ptr<AudioBackend> audio) {
  audio_ = std::move(audio);
  locator_.Provide<AudioBackend>(audio_.get());
}

void Engine::SetServices(std::unique_ptr<PlatformServices> services) {
  services_ = std::move(services);
  locator_.Provide<PlatformServices>(services_.get());
}

void Engine::SetAdverts(std::unique_ptr<AdvertService> adverts) {
  adverts_ = std::move(adverts);
  locator_.Provide<AdvertService>(adverts_.get());
}

void Engine::SetPurchasing(std::unique_ptr<PurchasingService> purchasing) {
  purchasing_ = std::move(purchasing);
  locator_.Provide<PurchasingService>(purchasing_.get());
  locator_.Provide<LocalPurchasing>(dynamic_cast<LocalPurchasing*>(purchasing_.get()));
}

// ---- scenes ----

void Engine::RequestScene(std::string_view name) {
  if (auto index = scenes_.IndexOf(name)) {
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
  requestedScene_.reset();
  OpenSceneNow(index);
}

void Engine::OpenSceneNow(int buildIndex) {
  const SceneEntry* entry = scenes_.At(buildIndex);
  if (!entry) return;
  world_.DestroyAllButPersistent();
  world_.RunEndOfFrame();  // destroys that the old scene's OnDestroy hooks asked for
  activeScene_ = {entry->name, buildIndex};
  renderSettings_ = RenderSettingsState{};  // each scene sets its own sky, light and fog
  effects_.Clear();  // no puff or flash carries into the next scene
  world_.BeginBuild();
  entry->recipe(world_);
  world_.EndBuild();
  // The busy indicator is shown while a scene loads; the opened scene takes it down.
  services_->HideBusyIndicator();
}

void Engine::SetScreenSize(int width, int height) {
  screen_.width = std::max(1, width);
  screen_.height = std::max(1, height);
}

}  // namespace rl
