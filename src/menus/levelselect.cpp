/*
 * Draws the level chooser and handles its presses in the same pass. Start takes the number of open
 * slots from the store once, so a later change of the store shows only when a chooser starts
 * again. OnGUI picks the slots of the current page, and DrawSlot compares each with levels to
 * offer its scene or the lock.
 */
#include "menus/levelselect.h"

#include <algorithm>
#include <climits>

#include "platform/console/Names.h"
#include "progress/Keys.h"

using namespace rl;

namespace {
constexpr int kSlotsPerPage = 4;
}  // namespace

// ---- creation and start ----

void levelselect::Awake() { no = 1; }

void levelselect::Start() {
  no = 1;
  // The first slot is always open, a negative "LastLevel" (a damaged store) included.
  levels = std::max(Prefs::GetInt(keys::LastLevel), 1);
}

// ---- each frame ----

void levelselect::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) Platform::Quit();
}

// ---- GUI pass ----

void levelselect::OnGUI() {
  const float W = originalWidth, H = originalHeight;
  // The matrix is shared GUI state: without putting it back at the end, later drawing would
  // inherit this canvas's scale.
  const Matrix4x4 saved = GUI::matrix();
  GUI::matrix() = GUI::ReferenceCanvasMatrix(W, H);
  GUI::DrawTexture(GUI::Anchored({0, 0, W, H}, Anchor::Fill), bg);
  GUI::Label({W / 1.48f, H / 4.3f - 42, 300, 100}, "SELECT LEVEL", SelectLevelStyle);
  if (no == 1 || no == 2) {
    const int first = (no - 1) * kSlotsPerPage;
    for (int j = first; j < first + kSlotsPerPage; ++j) DrawSlot(j);
  }
  if (GUI::Button({W / 2 + 380, H / 2 + 250, 75, 75}, "", NextButton) && no < INT_MAX) no += 1;  // pages past the second are empty
  if (GUI::Button({W / 4 - 185, H / 3 - 20, 90, 90}, "", homestyle)) SceneManager::LoadScene("Menu");
  GUI::matrix() = saved;
}

void levelselect::DrawSlot(int j) {
  const float W = originalWidth, H = originalHeight;
  // s is the place within the page: slot 5 gives 1, so when open it sits at x = 512 - 375 + 204 =
  // 341 and y = 600 on the default canvas.
  const float s = static_cast<float>(j % kSlotsPerPage), y = H / 1.28f;
  // With levels at 3, slots 0 to 2 are open and start scenes 1 to 3.
  if (j < levels) {
    if (GUI::Button({W / 2 - 375 + 200 * s * 1.02f, y, 150, 150}, level[static_cast<std::size_t>(j)])) {
      Platform::ShowBusyIndicator(BusyStyle::Large);
      SceneManager::LoadScene(j + 1);
    }
  } else {
    GUI::Button({W / 2 - 375 + 200 * s * 1.026f, y, 140, 140}, locked);
  }
}

void levelselect::RegisterNames(NameRegistry& names) {
  auto shown = [] { return World::Current().FindObjectOfType<levelselect>(); };
  names.AddLiveField("levelselect.levels", shown, &levelselect::levels);
  names.AddLiveField("levelselect.no", shown, &levelselect::no);
}
