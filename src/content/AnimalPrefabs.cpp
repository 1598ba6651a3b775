#include "content/AnimalPrefabs.h"

#include <functional>
#include <string>
#include <vector>

#include "animals/BearEnemy.h"
#include "animals/BearEnemy1.h"
#include "animals/Bear_Controller_Snow.h"
#include "animals/BoarController_Idle.h"
#include "animals/BoarController_Walk.h"
#include "animals/DuckFly.h"
#include "animals/Duck_Controller.h"
#include "animals/Duck_ControllerNew.h"
#include "animals/Eagle_Controller.h"
#include "animals/Eagle_controllerNew.h"
#include "animals/LionController.h"
#include "animals/MenuDuck.h"
#include "animals/MenuEagle.h"
#include "animals/Rabbit_Controller.h"
#include "animals/Rabbit_ControllerNew.h"
#include "animals/Rabbit_Idle.h"
#include "animals/StagController_Walking.h"
#include "animals/StagHeadShoot_Controller.h"
#include "animals/Stag_Controller.h"
#include "animals/Stag_Controller_Snow.h"
#include "animals/Wolf_Controller.h"
#include "animals/Wolf_Controller_New.h"
#include "animals/Wolf_Idle.h"
#include "platform/gui/WorldLabel.h"
#include "player/Hit_Body.h"
#include "player/Hit_Head.h"

using namespace rl;

namespace content {
namespace {

// ---- The player, found when the animal wakes ----

// Fills a controller's player field with the object tagged "Player" when the animal wakes: a
// spawn into a hunt finds the rig already there, a recipe that builds the rig after its animals
// finds it too, since the whole recipe wakes together. No player: the field stays empty.
template <class C>
class PlayerLink : public Component {
 public:
  Ref<GameObject> C::*field = nullptr;  // the controller's player reference

  void Awake() override {
    C* controller = GetComponent<C>();
    if (!controller || !field || (controller->*field).get()) return;
    const std::vector<GameObject*> players = World::Current().FindWithTag("Player");
    if (!players.empty()) controller->*field = players.front();
  }
};

template <class C>
void LinkPlayer(Animal& a, Ref<GameObject> C::*field) {
  a.root->AddComponent<PlayerLink<C>>()->field = field;
}

// ---- Wiring by family ----

GameObject* Way(const Animal& a, std::size_t i) { return a.stage.waypoints[i].get(); }
GameObject* Approach(const Animal& a, std::size_t i) { return a.stage.approach[i].get(); }
GameObject* Escape(const Animal& a, std::size_t i) { return a.stage.escape[i].get(); }

// Body, the four waypoints of the beat, the death call, the kind's own call and a predator's growl.
template <class C>
C* BeatAnimal(Animal& a) {
  C* c = a.root->AddComponent<C>();
  c->myTransform = a.root;
  c->starttarget = Way(a, 0);
  c->target2 = Way(a, 1);
  c->target3 = Way(a, 2);
  c->target4 = Way(a, 3);
  c->deathsound = a.deathsound;
  c->callsound = a.call;
  if constexpr (requires { c->chargesound; }) c->chargesound = a.growl;
  return c;
}

// The reward label's template: switched off above the stag, copied and shown at the kill.
GameObject* RewardLabel(const Animal& a) {
  World& world = World::Current();
  GameObject* label = world.CreateObject("label", &a.root->transform());
  label->transform().localPosition = {0, kRewardLabelHeight, 0};
  auto* text = label->AddComponent<WorldLabel>();
  text->style.alignment = TextAnchor::MiddleCenter;
  text->style.fontSize = 24;
  label->SetActive(false);
  return label;
}

// A stag that flees: its zones, its escape points and its label.
template <class C>
void FleeingStag(Animal& a) {
  C* c = BeatAnimal<C>(a);
  c->runpoint1 = Escape(a, 0);
  c->runpoint2 = Escape(a, 1);
  c->runpoint3 = Escape(a, 2);
  c->headhit = a.head ? &a.head->gameObject() : nullptr;
  c->bodyhit = a.root;
  c->labelobject = RewardLabel(a);
  LinkPlayer<C>(a, &C::player);
}

// A stag that roams its beat: its zones and its label.
template <class C>
C* RoamingStag(Animal& a) {
  C* c = BeatAnimal<C>(a);
  c->headhit = a.head ? &a.head->gameObject() : nullptr;
  c->bodyhit = a.root;
  c->labelobject = RewardLabel(a);
  if constexpr (requires { &C::player; }) LinkPlayer<C>(a, &C::player);
  return c;
}

// A wandering animal: its body and its player; the tagged points are found by tag.
template <class C>
C* Wanderer(Animal& a) {
  C* c = a.root->AddComponent<C>();
  c->Myself = a.root;
  LinkPlayer<C>(a, &C::myplayer);
  return c;
}

// A bird that falls when hit: the body that receives physics and the clip that releases it.
template <class C>
void Falling(C* c, const Animal& a) {
  c->myobject = a.root;
  c->falltogroud = "falling";
}

// A bird that flies its loop of four waypoints and falls when hit.
template <class C>
void LoopBird(Animal& a) {
  auto* c = a.root->AddComponent<C>();
  c->myTransform = a.root;
  c->starttarget = Way(a, 0);
  c->target2 = Way(a, 1);
  c->target3 = Way(a, 2);
  c->target4 = Way(a, 3);
  Falling(c, a);
}

// A bird that wanders among the tagged points and falls when hit.
template <class C>
void WanderingBird(Animal& a) {
  auto* c = a.root->AddComponent<C>();
  c->Myself = a.root;
  Falling(c, a);
}

// ---- The table ----

struct ControllerPrefab {
  const char* name;
  AnimalKind kind;
  std::function<void(Animal&)> wire;
};

const std::vector<ControllerPrefab>& Prefabs() {
  static const std::vector<ControllerPrefab> kPrefabs = {
      // Stalking predators and the stags that flee
      {"LionController", AnimalKind::Lion,
       [](Animal& a) {
         auto* c = BeatAnimal<LionController>(a);
         c->attackpoint1 = Approach(a, 0);
         c->attackpoint2 = Approach(a, 1);
         c->attackdistance = kPrefabAttackDistance;
         LinkPlayer<LionController>(a, &LionController::player);
       }},
      {"Wolf_Controller", AnimalKind::Wolf,
       [](Animal& a) {
         auto* c = BeatAnimal<Wolf_Controller>(a);
         Ref<GameObject>* points[] = {&c->attackpoint1, &c->attackpoint2, &c->attackpoint3, &c->attackpoint4, &c->attackpoint5};
         for (std::size_t i = 0; i < std::size(points); ++i) *points[i] = Approach(a, i);
         LinkPlayer<Wolf_Controller>(a, &Wolf_Controller::player);
       }},
      {"Stag_Controller", AnimalKind::Stag, FleeingStag<Stag_Controller>},
      {"Stag_Controller_Snow", AnimalKind::Stag, FleeingStag<Stag_Controller_Snow>},
      {"Bear_Controller_Snow", AnimalKind::Bear,
       [](Animal& a) {
         BeatAnimal<Bear_Controller_Snow>(a);
         LinkPlayer<Bear_Controller_Snow>(a, &Bear_Controller_Snow::player);
       }},
      // Wanderers between the tagged points
      {"BearEnemy", AnimalKind::Bear, [](Animal& a) { Wanderer<BearEnemy>(a)->chargesound = a.growl; }},
      {"BearEnemy1", AnimalKind::Bear,
       [](Animal& a) {
         auto* c = Wanderer<BearEnemy1>(a);
         c->deathsound = a.deathsound;
         c->chargesound = a.growl;
       }},
      {"Rabbit_Controller", AnimalKind::Rabbit, [](Animal& a) { Wanderer<Rabbit_Controller>(a)->deathsound = a.deathsound; }},
      // Roaming animals
      {"Wolf_Controller_New", AnimalKind::Wolf,
       [](Animal& a) {
         BeatAnimal<Wolf_Controller_New>(a);
         LinkPlayer<Wolf_Controller_New>(a, &Wolf_Controller_New::player);
       }},
      {"BoarController_Walk", AnimalKind::Boar,
       [](Animal& a) {
         BeatAnimal<BoarController_Walk>(a);
         LinkPlayer<BoarController_Walk>(a, &BoarController_Walk::player);
       }},
      {"Rabbit_ControllerNew", AnimalKind::Rabbit,
       [](Animal& a) {
         BeatAnimal<Rabbit_ControllerNew>(a);
         LinkPlayer<Rabbit_ControllerNew>(a, &Rabbit_ControllerNew::player);
       }},
      {"StagController_Walking", AnimalKind::Stag, [](Animal& a) { RoamingStag<StagController_Walking>(a); }},
      {"StagHeadShoot_Controller", AnimalKind::Stag,
       [](Animal& a) {
         // Its loop starts at target1; it takes starttarget from it when it starts.
         auto* c = RoamingStag<StagHeadShoot_Controller>(a);
         c->target1 = Way(a, 0);
         c->starttarget = nullptr;
       }},
      // Animals that stand
      {"BoarController_Idle", AnimalKind::Boar,
       [](Animal& a) {
         auto* c = a.root->AddComponent<BoarController_Idle>();
         c->deathsound = a.deathsound;
         LinkPlayer<BoarController_Idle>(a, &BoarController_Idle::player);
       }},
      {"Wolf_Idle", AnimalKind::Wolf,
       [](Animal& a) {
         auto* c = a.root->AddComponent<Wolf_Idle>();
         c->myTransform = a.root;
         c->deathsound = a.deathsound;
       }},
      {"Rabbit_Idle", AnimalKind::Rabbit,
       [](Animal& a) {
         auto* c = a.root->AddComponent<Rabbit_Idle>();
         c->Myself = a.root;
         c->deathsound = a.deathsound;
         LinkPlayer<Rabbit_Idle>(a, &Rabbit_Idle::player);
       }},
      // Birds
      {"Eagle_controllerNew", AnimalKind::Eagle, LoopBird<Eagle_controllerNew>},
      {"Duck_ControllerNew", AnimalKind::Duck, LoopBird<Duck_ControllerNew>},
      {"Eagle_Controller", AnimalKind::Eagle, WanderingBird<Eagle_Controller>},
      {"Duck_Controller", AnimalKind::Duck, WanderingBird<Duck_Controller>},
      {"DuckFly", AnimalKind::Duck,
       [](Animal& a) {
         auto* c = a.root->AddComponent<DuckFly>();
         c->one = Way(a, 0);
         c->two = Way(a, 1);
         c->three = Way(a, 2);
         c->four = Way(a, 3);
       }},
      {"MenuDuck", AnimalKind::Duck,
       [](Animal& a) {
         auto* c = a.root->AddComponent<MenuDuck>();
         c->Myself = a.root;
         c->point1 = Way(a, 0);
         c->point2 = Way(a, 1);
         c->point3 = Way(a, 2);
         LinkPlayer<MenuDuck>(a, &MenuDuck::player);
       }},
      {"MenuEagle", AnimalKind::Eagle,
       [](Animal& a) {
         auto* c = a.root->AddComponent<MenuEagle>();
         c->Myself = a.root;
         c->point1 = Way(a, 0);
         c->point2 = Way(a, 1);
         c->point3 = Way(a, 2);
       }},
  };
  return kPrefabs;
}

}  // namespace

void AddAnimalControllerPrefabs(PrefabLibrary& prefabs, std::shared_ptr<const AnimalClipBook> book) {
  for (const ControllerPrefab& prefab : Prefabs())
    prefabs.Add(prefab.name, [&prefab, book](World& world) {
      return BuildAnimal(world, prefab.kind, prefab.name, {0, 0, 0}, book->of(prefab.kind), prefab.wire).root;
    });
}

namespace {
const ControllerPrefab* PrefabOf(std::string_view controller) {
  for (const ControllerPrefab& prefab : Prefabs())
    if (controller == prefab.name) return &prefab;
  return nullptr;
}
}  // namespace

GameObject* BuildControlledAnimal(World& world, std::string_view controller, const std::string& name, Vector3 point) {
  const ControllerPrefab* prefab = PrefabOf(controller);
  if (!prefab) return nullptr;
  const std::shared_ptr<const AnimalClipBook> book = AnimalClips();
  return BuildAnimal(world, prefab->kind, name, point, book->of(prefab->kind), prefab->wire).root;
}

bool ControllerKind(std::string_view controller, AnimalKind& kind) {
  const ControllerPrefab* prefab = PrefabOf(controller);
  if (prefab) kind = prefab->kind;
  return prefab != nullptr;
}

const std::vector<const char*>& AnimalControllerPrefabNames() {
  static const std::vector<const char*> kNames = [] {
    std::vector<const char*> names;
    for (const ControllerPrefab& prefab : Prefabs()) names.push_back(prefab.name);
    return names;
  }();
  return kNames;
}

}  // namespace content
