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
#include "content/Adverts.h"
#include "content/AnimalModels.h"
#include "content/AnimalPrefabs.h"
#include "content/AutoHunt.h"
#include "content/CampaignMapScene.h"
#include "content/Content.h"
#include "content/DesignerData.h"
#include "content/GunSelectionScene.h"
#include "content/Herds.h"
#include "content/HuntRig.h"
#include "content/HuntingGrounds.h"
#include "content/Models.h"
#include "content/NewmenuScene.h"
#include "content/Scenery.h"
#include "content/SelectionScenes.h"
#include "content/Targets.h"
#include "content/UiBuilder.h"
#include "hunt/DuckLevelController.h"
#include "hunt/LevelController.h"
#include "hunt/Level_2_Controller.h"
#include "hunt/Level_8_Controller.h"
#include "hunt/Level_9_Controller.h"
#include "hunt/Level_Controller_Snow.h"
#include "hunt/StagInstantiate.h"
#include "hunt/WolfInstantiate.h"
#include "hunt/Coins.h"
#include "hunt/DragonCounter.h"
#include "hunt/GUI_Controller.h"
#include "hunt/GUI_Score.h"
#include "hunt/LoadingImage.h"
#include "hunt/PlayerHealth.h"
#include "menus/AnimalSecletion.h"
#include "menus/LevelSelection.h"
#include "menus/MenuScript.h"
#include "menus/NewBehaviourScript.h"
#include "menus/SelectLevelScript.h"
#include "menus/levelselect.h"
#include "player/AS_ActionCamera.h"
#include "player/FPSController.h"
#include "player/FPSInputController.h"
#include "player/HuntHud.h"
#include "player/GunHanddle.h"
#include "player/Hit_Body.h"
#include "player/Hit_Head.h"
#include "player/HitMarker.h"
#include "player/ImpactSurface.h"
#include "player/NightVision.h"
#include "player/PlayerCommands.h"
#include "player/Status.h"
#include "progress/Keys.h"
#include "shop/Admob.h"
#include "shop/Gun_Select.h"
#include "shop/ProductButton.h"
#include "shop/Purchaser.h"

using namespace rl;

namespace content {
namespace {

// Stands a range object on the ground `distance` units ahead of the shooter and `across` to the
// side, turned by `yaw` degrees (180 faces the shooter).
void PlaceOnRange(GameObject* object, float distance, float across, float yaw) {
  const Terrain* ground = Terrain::activeTerrain();
  const float x = kPlayerSpotX + across, z = kPlayerSpotZ + distance;
  object->transform().localPosition = {x, ground ? ground->SampleHeight(x, z) : 0, z};
  object->transform().localRotation = Euler({0, yaw, 0});
}

// A notice board on a post beside the firing line that turns to face the shooter's eye.
void AddNoticeBoard(World& world) {
  GameObject* post = world.CreateObject("noticePost");
  PlaceOnRange(post, 16, 10, 0);
  Transform* t = &post->transform();
  AddPart(world, t, "noticePole", Primitives::Box(), {0.42f, 0.30f, 0.18f, 1}, {0, 0.9f, 0}, {0.12f, 1.8f, 0.12f}, {0, 0, 0});
  GameObject* board =
      AddPart(world, t, "noticeBoard", Primitives::Box(), {0.86f, 0.78f, 0.58f, 1}, {0, 2.1f, 0}, {1.6f, 0.9f, 0.06f}, {0, 0, 0});
  if (GameObject* eye = world.Find("FPSCamera")) board->AddComponent<NewBehaviourScript>()->target = eye;
}

// The shooting range, where a new player tries the rifles: practice boards in a fan at growing
// distances, a row of steel plates that fall and stand up again, and straw deer that fall as
// ragdolls; a button leads back to the menu.
void BuildRange(World& world) {
  // A new player comes here straight from the menu: the range lends the first rifle, which
  // animal selection gives only on the way to a hunt.
  if (Prefs::GetInt(keys::Gun) == 0) Prefs::SetInt(keys::Gun, 1);
  BuildHuntingGrounds(world, "Game");
  const struct {
    float distance, across;
  } boards[] = {{25, -6}, {50, 4}, {100, -10}, {200, 12}, {300, 0}};
  int board = 0;
  for (const auto& b : boards) PlaceOnRange(BuildPracticeTarget(world, "target" + std::to_string(++board)), b.distance, b.across, 180);
  for (int plate = 0; plate < 4; ++plate)
    PlaceOnRange(BuildKnockOverPlate(world, "plate" + std::to_string(plate + 1)), 30, -17 + 1.4f * static_cast<float>(plate), 180);
  GameObject* ragdoll = BuildStrawDeerRagdoll(world);
  PlaceOnRange(BuildStrawDeer(world, "deer1", ragdoll), 45, 14, 90);
  PlaceOnRange(BuildStrawDeer(world, "deer2", ragdoll), 120, -24, -90);
  AddNoticeBoard(world);
  Pin(MakeButton(world, "back", nullptr, {20, 100, 150, 60}, "MENU", "secondaryButton",
                 {[] { SceneManager::LoadScene("Newmenu"); }}),
      Anchor::Left);
  AddAdverts(world);
  AddRangeMenuBar(world);
}

void BuildHuntingScene(World& world, const std::string& scene) {
  BuildHuntingGrounds(world, scene, HerdClearings(scene));
  BuildHuntRig(world);
  AddHerds(world, scene);
  AddAdverts(world);
}

}  // namespace

BuildList MakeBuildList() {
  BuildList list;
  list.Add("Newmenu", BuildNewmenu);
  for (const char* scene : kHuntingScenes)
    list.Add(scene, [name = std::string(scene)](World& world) { BuildHuntingScene(world, name); });
  list.Add("AnimalSelection", BuildAnimalSelection);
  list.Add("LevelSelection", BuildLevelSelection);
  list.Add("GunSelection", BuildGunSelection);
  list.Add("CampaignMap", BuildCampaignMap);
  list.Add("Menu", BuildChooser);
  list.Add("Game", BuildRange);
  return list;
}

PrefabLibrary MakePrefabs() {
  PrefabLibrary prefabs;
  // An animal-sized model of a dozen parts, for trying out scenes and measuring frames.
  prefabs.Add("quadruped", [](World& world) { return BuildQuadruped(world, nullptr, "quadruped", AnimalLook{}, {}, 0); });
  // A practice target whose head and body zones sit on objects named "target" (spawn renames
  // the root; the zones keep the name the animals' body objects would have).
  prefabs.Add("target", [](World& world) { return BuildPracticeTarget(world, "target"); });
  // The animals by kind ("spawn wolf X Y Z NAME"), staged by the rule in content/AnimalModels.h.
  const std::shared_ptr<const AnimalClipBook> book = AnimalClips();
  AddAnimalPrefabs(prefabs, book);
  AddAnimalControllerPrefabs(prefabs, book);  // and by controller: "spawn Wolf_Controller X Y Z NAME"
  return prefabs;
}

void RegisterGameNames(NameRegistry& names, CommandTable& commands) {
  // Each class registers its own names beside its code; here are the classes that have some.
  GUI_Controller::RegisterNames(names);
  DragonCounter::RegisterNames(names);
  Coins::RegisterNames(names);
  GUI_Score::RegisterNames(names);
  PlayerHealth::RegisterNames(names);
  LevelController::RegisterNames(names);
  Level_2_Controller::RegisterNames(names);
  Level_Controller_Snow::RegisterNames(names);
  Level_8_Controller::RegisterNames(names);
  Level_9_Controller::RegisterNames(names);
  DuckLevelController::RegisterNames(names);
  WolfInstantiate::RegisterNames(names);
  StagInstantiate::RegisterNames(names);
  LoadingImage::RegisterNames(names);
  MenuScript::RegisterNames(names);
  SelectLevelScript::RegisterNames(names);
  FPSInputController::RegisterNames(names);
  HuntHud::RegisterNames(names);
  FPSController::RegisterNames(names);
  GunHanddle::RegisterNames(names);
  Gun::RegisterNames(names);
  Hit_Body::RegisterNames(names);
  Hit_Head::RegisterNames(names);
  HitMarker::RegisterNames(names);
  ImpactSurface::RegisterNames(names);
  Status::RegisterNames(names);
  AS_ActionCamera::RegisterNames(names);
  NightVision::RegisterNames(names);
  LionController::RegisterNames(names);
  Wolf_Controller::RegisterNames(names);
  Stag_Controller::RegisterNames(names);
  Stag_Controller_Snow::RegisterNames(names);
  Bear_Controller_Snow::RegisterNames(names);
  Eagle_controllerNew::RegisterNames(names);
  Duck_ControllerNew::RegisterNames(names);
  Eagle_Controller::RegisterNames(names);
  Duck_Controller::RegisterNames(names);
  DuckFly::RegisterNames(names);
  MenuDuck::RegisterNames(names);
  MenuEagle::RegisterNames(names);
  BearEnemy::RegisterNames(names);
  BearEnemy1::RegisterNames(names);
  Rabbit_Controller::RegisterNames(names);
  Wolf_Controller_New::RegisterNames(names);
  BoarController_Walk::RegisterNames(names);
  Rabbit_ControllerNew::RegisterNames(names);
  StagController_Walking::RegisterNames(names);
  StagHeadShoot_Controller::RegisterNames(names);
  BoarController_Idle::RegisterNames(names);
  Wolf_Idle::RegisterNames(names);
  Rabbit_Idle::RegisterNames(names);
  Admob::RegisterNames(names);
  Gun_Select::RegisterNames(names);
  Purchaser::RegisterNames(names);
  ProductButton::RegisterNames(names);
  AnimalSecletion::RegisterNames(names);
  StagLevelSelection::RegisterNames(names);
  RabbitLevelSelection::RegisterNames(names);
  WolfLevelSelection::RegisterNames(names);
  BoarLevelSelection::RegisterNames(names);
  EagleLevelSelection::RegisterNames(names);
  DuckLevelSelection::RegisterNames(names);
  levelselect::RegisterNames(names);
  RegisterPlayerCommands(commands);
  RegisterAutoHuntCommand(commands);
}

}  // namespace content
