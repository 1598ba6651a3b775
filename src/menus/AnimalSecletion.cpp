#include "menus/AnimalSecletion.h"

#include "platform/console/Names.h"
#include "player/CameraRotate.h"
#include "progress/Keys.h"

using namespace rl;

namespace {
constexpr int kLastKind = 5;  // the duck
}  // namespace

// ---- creation and start ----

void AnimalSecletion::Awake() {
  originalWidth = 1024;
  originalHeight = 768;
}

void AnimalSecletion::Start() {
  // The rifle the hunt and the bullets read; a first run has none yet.
  if (Prefs::GetInt(keys::Gun) == 0) Prefs::SetInt(keys::Gun, 1);
  counter = 0;
  counerstring = "0";
}

// ---- GUI pass ----

void AnimalSecletion::OnGUI() {
  const float W = originalWidth, H = originalHeight;
  scale = {static_cast<float>(Screen::width()) / W, static_cast<float>(Screen::height()) / H, 1};
  const Matrix4x4 saved = GUI::matrix();
  GUI::matrix() = GUI::ReferenceCanvasMatrix(W, H);

  // 1. Background and logo.
  GUI::DrawTexture(GUI::Anchored({0, 0, W, H}, Anchor::Fill), bg);
  GUI::DrawTexture(GUI::Anchored({20, 100, 250, 100}, Anchor::TopLeft), bglogo);

  // 2. The model of the kind shown, and the hunt button.
  if (counter >= 0 && counter <= kLastKind) {
    const int k = counter;
    const std::array<GameObject*, 6> models = Models();
    for (int i = 0; i <= kLastKind; ++i)
      if (GameObject* model = models[static_cast<std::size_t>(i)]) model->SetActive(i == k);
    if (GUI::Button(GUI::Anchored({W - 225, H - 100, 200, 75}, Anchor::BottomRight), "HUNT", huntbtn)) {
      Prefs::SetInt(keys::SelectedAnimal, k);
      StartRoutine(waitforsound());
    }
  }

  // 3. and 4. The arrows, each only where there is a kind to step to.
  if (counter < kLastKind && GUI::Button(GUI::Anchored({W - 80, H / 2 - 35.5f, 53, 71}, Anchor::Right), "", RightArrowStyle)) Step(+1);
  if (counter >= 1 && GUI::Button(GUI::Anchored({29, H / 2 - 35.5f, 53, 71}, Anchor::Left), "", LeftArrowStyle)) Step(-1);

  // 5. Back to the main menu, at once.
  if (GUI::Button(GUI::Anchored({30, H - 100, 200, 75}, Anchor::BottomLeft), "BACK", backbutton)) {
    PlayClick();
    SceneManager::LoadScene("Newmenu");
  }
  GUI::matrix() = saved;
}

void AnimalSecletion::Step(int by) {
  PlayClick();
  counter += by;
  counerstring = std::to_string(counter);
  if (CameraRotate* orbit = CameraRotate::Instance.get()) orbit->showAnimal(counerstring);
}

Routine AnimalSecletion::waitforsound() {
  PlayClick();
  co_await Wait(0.5f);
  Platform::ShowBusyIndicator(BusyStyle::Small);
  SceneManager::LoadScene("LevelSelection");
}

// ---- helpers ----

std::array<GameObject*, 6> AnimalSecletion::Models() const {
  return {stag.get(), rabbit.get(), wolf.get(), boar.get(), eagle.get(), duck.get()};
}

void AnimalSecletion::PlayClick() {
  if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(btnClick);
}

void AnimalSecletion::RegisterNames(NameRegistry& names) {
  auto shown = [] { return World::Current().FindObjectOfType<AnimalSecletion>(); };
  names.AddLiveField("AnimalSecletion.counter", shown, &AnimalSecletion::counter);
  names.AddLiveField("AnimalSecletion.counerstring", shown, &AnimalSecletion::counerstring);
}
