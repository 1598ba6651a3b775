// "AnimalSelection": a showcase at dusk. Each kind stands on its own plinth on a little patch
// of ground in a ring of trees, all six on the same spot; the screen shows one at a time, and
// the orbit camera circles the one chosen.

#include "content/AnimalModels.h"
#include "content/Scenery.h"
#include "content/SelectionScenes.h"
#include "content/Sounds.h"
#include "menus/AnimalSecletion.h"
#include "platform/render/Rendering.h"
#include "player/CameraRotate.h"

using namespace rl;

namespace content {
namespace {

// The shown kinds, in the screen's order, each scaled so that it fills the plinth: the stag
// a little smaller, so its antlers keep clear of its name, the small kinds made larger.
struct Showcase {
  const char* name;     // the object the screen switches, named after its field
  const char* title;    // the kind's name, over the top of the screen
  AnimalKind kind;
  float scale;          // of the model on the plinth
  float lift;           // a bird hovers this far above the plinth
};
constexpr Showcase kShowcases[] = {
    {"stag", "STAG", AnimalKind::Stag, 0.85f, 0},      {"rabbit", "RABBIT", AnimalKind::Rabbit, 2.6f, 0},
    {"wolf", "WOLF", AnimalKind::Wolf, 1.35f, 0},      {"boar", "BOAR", AnimalKind::Boar, 1.3f, 0},
    {"eagle", "EAGLE", AnimalKind::Eagle, 1.15f, 0.5f}, {"duck", "DUCK", AnimalKind::Duck, 2.2f, 0.35f},
};

constexpr float kPlinthHeight = 0.35f, kPlinthRadius = 1.5f;
constexpr Vector3 kSpot{0, 0, 0};  // where the plinths stand

void SetTheLight(World& world) {
  RenderSettingsState& settings = RenderSettings();
  settings.skybox = "night";
  settings.ambientLight = {0.36f, 0.38f, 0.44f, 1};
  settings.fog = true;
  settings.fogColor = {0.10f, 0.13f, 0.18f, 1};
  settings.fogDensity = 0.02f;
  GameObject* light = world.CreateObject("moonlight");
  light->transform().localRotation = Euler({38, 30, 0});
  Light* moon = light->AddComponent<Light>();
  moon->color = {0.95f, 0.93f, 0.88f, 1};
  moon->intensity = 0.95f;
}

// A clearing of grass with a ring of pines and rocks round it, far enough not to hide the plinth.
void BuildClearing(World& world) {
  AddPart(world, nullptr, "ground", Primitives::Cylinder(48), {0.20f, 0.30f, 0.16f, 1}, kSpot + Vector3(0, -0.05f, 0),
          {60, 0.05f, 60});
  constexpr int kTrees = 14;
  for (int i = 0; i < kTrees; ++i) {
    const float angle = glm::radians(360.0f * static_cast<float>(i) / kTrees + 9.0f * static_cast<float>(i % 3));
    const float distance = 14 + 3.0f * static_cast<float>(i % 4);
    const Vector3 at = kSpot + Vector3(std::sin(angle) * distance, 0, std::cos(angle) * distance);
    BuildPine(world, nullptr, at, 6 + static_cast<float>(i % 3) * 1.5f, 40 + static_cast<std::uint32_t>(i));
    if (i % 3 == 1) BuildRock(world, nullptr, at + Vector3(2.5f, 0, -1.5f), 1.2f, 70 + static_cast<std::uint32_t>(i));
  }
}

// One kind's showcase: an object named after the screen's field, holding the plinth, the
// kind's name on the screen and the model, unstaged and without a controller.
GameObject* BuildShowcase(World& world, const Showcase& show, const AnimalClipBook& clips) {
  GameObject* holder = world.CreateObject(show.name);
  holder->transform().localPosition = kSpot;
  AddPart(world, &holder->transform(), "plinth", Primitives::Cylinder(32), {0.46f, 0.44f, 0.40f, 1},
          {0, kPlinthHeight / 2, 0}, {2 * kPlinthRadius, kPlinthHeight / 2, 2 * kPlinthRadius});
  AddPart(world, &holder->transform(), "plinthEdge", Primitives::Cylinder(32), {0.34f, 0.32f, 0.29f, 1},
          {0, 0.04f, 0}, {2 * kPlinthRadius + 0.2f, 0.04f, 2 * kPlinthRadius + 0.2f});
  const std::string kindName = show.name;
  Animal animal = BuildAnimal(world, show.kind, kindName + "Model", kSpot + Vector3(0, kPlinthHeight + show.lift, 0), clips.of(show.kind),
                              {}, false);
  animal.root->transform().localScale = Vector3(show.scale);
  // Three-quarters towards the camera's first view, which looks along +Z.
  animal.root->transform().localRotation = Euler({0, 150, 0});
  animal.root->transform().SetParent(&holder->transform());
  auto* name = world.CreateObject(kindName + "Name", &holder->transform())->AddComponent<UIText>();
  name->rect = {312, 66, 400, 56};  // below the advert banner
  name->anchor = Anchor::Top;
  name->text = show.title;
  name->style = Looks::GetStyle("animalName");
  return holder;
}

}  // namespace

void BuildAnimalSelection(World& world) {
  SetTheLight(world);
  BuildClearing(world);
  const std::shared_ptr<const AnimalClipBook> clips = AnimalClips();
  std::vector<Ref<GameObject>> showcases;
  for (const Showcase& show : kShowcases) showcases.emplace_back(BuildShowcase(world, show, *clips));
  // The stag is shown first; the screen switches the others on as the arrows reach them.
  for (std::size_t i = 1; i < showcases.size(); ++i) showcases[i]->SetActive(false);

  // The orbit camera, a little above the plinth and looking down at the model's middle.
  GameObject* eye = world.CreateObject("Main Camera");
  eye->SetTag("MainCamera");
  constexpr float kPitch = 14, kDistance = 5.6f;
  constexpr Vector3 kLookAt = kSpot + Vector3(0, kPlinthHeight + 0.8f, 0);
  eye->transform().localRotation = Euler({kPitch, 0, 0});
  eye->transform().localPosition = kLookAt - eye->transform().localRotation * kForward * kDistance;
  auto* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = 50;
  auto* orbit = eye->AddComponent<CameraRotate>();
  orbit->objs = showcases;
  orbit->targetObject = showcases.front();
  orbit->targetOffset = kSpot - kLookAt;  // the orbit's centre is the target less the offset
  orbit->averageDistance = kDistance;
  orbit->xSpeed = 120;

  GameObject* screenObject = world.CreateObject("AnimalSecletion");
  auto* screen = screenObject->AddComponent<AnimalSecletion>();
  screenObject->AddComponent<AudioSource>();
  const std::size_t count = showcases.size();
  Ref<GameObject>* fields[] = {&screen->stag, &screen->rabbit, &screen->wolf, &screen->boar, &screen->eagle, &screen->duck};
  for (std::size_t i = 0; i < count; ++i) *fields[i] = showcases[i];
  screen->moonlight = world.Find("moonlight")->GetComponent<Light>();
  screen->bg = Looks::GetTexture("animalBg");
  screen->bglogo = Looks::GetTexture("bglogo");
  screen->huntbtn = Looks::GetStyle("huntbtn");
  screen->RightArrowStyle = Looks::GetStyle("RightArrowStyle");
  screen->LeftArrowStyle = Looks::GetStyle("LeftArrowStyle");
  screen->backbutton = Looks::GetStyle("backbutton");
  screen->btnClick = sounds::ButtonClick;
}

}  // namespace content
