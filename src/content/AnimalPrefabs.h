#pragma once
// Every animal controller as a prefab: `spawn CLASS X Y Z NAME` (for example
// `spawn Wolf_Controller 300 0 250 wolf1`) builds the model of the controller's kind, staged by
// the rule in content/AnimalModels.h, with the controller on its root, wired as follows:
//   body        myTransform / Myself / myobject: the root (the animated, colliding body)
//   beat        starttarget, target2 … target4 (StagHeadShoot_Controller: target1 … target4;
//               DuckFly: one … four; the menu birds: point1 … point3): NAME_way1 … NAME_way4
//   approach    attackpoint1 … (lion 2, wolf 5): NAME_approach1 …
//   escape      runpoint1 … runpoint3 (the stags): NAME_escape1 … NAME_escape3
//   zones       a stag's headhit and bodyhit: its head zone and its body zone
//   player      player / myplayer: the object tagged "Player", found when the animal wakes;
//               without one the field stays empty and the animal stands (the controllers skip it)
//   sounds      deathsound: the kind's death call
//   labels      labelobject: an inactive WorldLabel template 3 units above the stag's root,
//               copied and switched on by the controller at the kill
//   falling     falltogroud: "falling" (the clip whose playing releases a bird to physics)
//   scene       LionController.attackdistance 5; every other value keeps its default
// The wandering animals (BearEnemy, BearEnemy1, Rabbit_Controller, Eagle_Controller,
// Duck_Controller) find their tagged points target1 … target3 and Attack1 … Attack5 by tag;
// the first animal staged in a scene makes them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/AnimalModels.h"
#include "platform/Platform.h"

namespace content {

// The spawn distance of a stag's reward label above its root, world units.
inline constexpr float kRewardLabelHeight = 3;
// The bite range a lion prefab is given.
inline constexpr float kPrefabAttackDistance = 5;

// Registers one prefab per animal controller class, under the class's name.
void AddAnimalControllerPrefabs(rl::PrefabLibrary& prefabs, std::shared_ptr<const AnimalClipBook> book);

// The class names registered, in the order of the controllers' families.
const std::vector<const char*>& AnimalControllerPrefabNames();

// Builds the animal of controller class `controller` named `name` standing at `point`, wired as
// its prefab is, with the game's clips; nullptr for a class no prefab has. A scene recipe
// places its herds with this.
rl::GameObject* BuildControlledAnimal(rl::World& world, std::string_view controller, const std::string& name,
                                      rl::Vector3 point);
// The kind of animal a controller class moves; false for a class no prefab has.
bool ControllerKind(std::string_view controller, AnimalKind& kind);

}  // namespace content
