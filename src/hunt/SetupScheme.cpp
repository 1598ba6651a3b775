/*
 * Turns a member's table of rows into changes of the scene. The constructor lists the table's
 * object names, Awake ties them to scene objects and applies the rows whose flags read 1, and
 * OnGUI later draws the buttons those rows and flags offered. Rows reach objects only by name
 * through Field, so the look-up has to come before the first row.
 */
#include "hunt/SetupScheme.h"

#include <algorithm>

#include "hunt/GUI_Controller.h"
#include "platform/render/Rendering.h"

using namespace rl;

// --- Tables ---

namespace setup {

std::string Flag(missions::AnimalKind kind, int n) { return missions::MissionFlagKey(kind, n); }

// Both ends are included, and a last below first gives an empty list.
std::vector<std::string> Span(std::string_view stem, int first, int last) {
  std::vector<std::string> names;
  for (int i = first; i <= last; ++i) names.push_back(std::string(stem) + std::to_string(i));
  return names;
}

std::vector<std::string> All(std::initializer_list<std::vector<std::string>> lists) {
  std::vector<std::string> joined;
  for (const auto& list : lists) joined.insert(joined.end(), list.begin(), list.end());
  return joined;
}

std::vector<Chain> Alone(std::vector<Row> rows) {
  std::vector<Chain> chains;
  for (Row& row : rows) chains.push_back({std::move(row)});
  return chains;
}

}  // namespace setup

// --- The component ---

SetupScheme::SetupScheme(const setup::Scheme& scheme) : scheme_(&scheme) {
  // Only a pointer to the scheme is kept, so the table must outlive the component. The list of
  // fields never grows after this, which keeps the pointers Field returns valid.
  for (const auto* names : {&scheme.groups, &scheme.scenery, &scheme.spots})
    for (const std::string& name : *names) fields_.emplace_back(name, nullptr);
}

Ref<GameObject>* SetupScheme::Field(std::string_view name) {
  for (auto& [fieldName, ref] : fields_)
    if (fieldName == name) return &ref;
  return nullptr;
}

void SetupScheme::Awake() {
  LookUpFields();
  // The flags are read here once: a flag written during the hunt changes neither the scene nor
  // the buttons.
  bool authored = true;
  // With flags 0, 1, 1 in one chain the second row applies and the break passes over the third;
  // the next chain is still tested. Buttons add up across chains, even when a later row overrides
  // the scene.
  for (const setup::Chain& chain : scheme_->chains)
    for (const setup::Row& row : chain) {
      if (Prefs::GetInt(row.flag) != 1) continue;
      Apply(row);
      authored = false;
      if (row.nightvision.offered()) offered_.push_back(row.nightvision);
      break;
    }
  for (const auto& [flag, button] : scheme_->nightvisionFlags)
    if (flag.empty() || Prefs::GetInt(flag) == 1) offered_.push_back(button);
  if (authored)
    for (const auto& [flag, button] : scheme_->authoredNightvisionFlags)
      if (flag.empty() || Prefs::GetInt(flag) == 1) offered_.push_back(button);
}

void SetupScheme::LookUpFields() {
  World& world = gameObject().world();
  // A reference the scene set and whose object has since gone stays empty: it named that object.
  for (auto& [name, ref] : fields_)
    if (!ref && !ref.gone()) ref = world.FindAny(name);
  if (!mainlight && !mainlight.gone()) mainlight = world.FindAny("mainlight");
  if (!player && !player.gone()) {
    const std::vector<GameObject*> tagged = world.FindWithTag("Player");
    if (!tagged.empty()) player = tagged.front();
  }
}

void SetupScheme::Apply(const setup::Row& row) {
  if (!row.note.empty()) Log(row.note);
  // A spot that was not found leaves the player in place, and the rest of the row still applies.
  if (!row.spot.empty())
    if (Ref<GameObject>* spot = Field(row.spot); spot && *spot) PlacePlayer(**spot);
  if (row.environment) SetEnvironment(*row.environment);
  // Writing every group, not just the row's own, undoes what an earlier chain's row switched on.
  // In the "Level8" table, a row naming Stag1 and Stag2 also turns off Stag3, Stag4, both lions
  // and the rabbit.
  for (const std::string& group : scheme_->groups)
    Switch(group, std::find(row.on.begin(), row.on.end(), group) != row.on.end());
  if (row.environment) {
    // Scenery comes last, so its switch wins over the group pass for a name in both; a name in
    // both scenery lists ends up off.
    for (const std::string& scenery : row.environment->sceneryOn) Switch(scenery, true);
    for (const std::string& scenery : row.environment->sceneryOff) Switch(scenery, false);
  }
}

void SetupScheme::PlacePlayer(const GameObject& spot) {
  GameObject* rig = player.get();
  if (!rig) return;
  rig->transform().SetPosition(spot.transform().position());
  rig->transform().SetRotation(spot.transform().rotation());
}

void SetupScheme::SetEnvironment(const setup::Environment& environment) {
  RenderSettingsState& settings = RenderSettings();
  settings.skybox = environment.day ? skyboxday : skyboxnight;
  // Untouched fog keeps the scene's value, whereas sky, ambient light and sun are written by every
  // environment.
  if (environment.fog != setup::Environment::Fog::Untouched)
    settings.fog = environment.fog == setup::Environment::Fog::On;
  settings.ambientLight = environment.ambient;
  if (GameObject* sun = mainlight.get()) sun->SetActive(environment.mainlight);
}

void SetupScheme::Switch(std::string_view field, bool on) {
  if (Ref<GameObject>* ref = Field(field))
    if (GameObject* object = ref->get()) object->SetActive(on);
}

void SetupScheme::OnGUI() {
  if (offered_.empty()) return;
  // The buttons belong to a running hunt: none in the hint phase, after an outcome, or in a
  // scene without the hunt's conductor.
  const GUI_Controller* conductor = GUI_Controller::Instance.get();
  if (!conductor || conductor->gameover) return;
  // The matrix is shared GUI state: it is put back after the buttons so that later drawing is not
  // scaled to this canvas.
  const Matrix4x4 saved = GUI::matrix();
  GUI::matrix() = GUI::ReferenceCanvasMatrix(originalWidth, originalHeight);
  for (const setup::NightVisionButton& button : offered_) {
    // At the right edge of any screen, under the health box.
    if (!nightmode && button.label)
      GUI::Label(GUI::Anchored({864, 300, 150, 100}, Anchor::Right), "equip nightvision goggles", textstyle);
    if (GUI::Button(GUI::Anchored({874, 240, button.size.x, button.size.y}, Anchor::Right), "", nightstyle)) ToggleNightVision();
  }
  GUI::matrix() = saved;
}

void SetupScheme::ToggleNightVision() {
  nightmode = !nightmode;
  // Both effects are set from nightmode rather than flipped one by one, so they cannot drift
  // apart; a missing one is skipped.
  for (Component* effect : {nightvision.get(), nightvision1.get()})
    if (effect) effect->SetEnabled(nightmode);
}
