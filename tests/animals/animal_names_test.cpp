// The console reads each animal's state as OBJECT.Class.field: every class names its flags, and a
// name finds only the class it names, not another kind built on the same walk.

#include <gtest/gtest.h>

#include <string>

#include "GroundSceneTest.h"
#include "animals/BearEnemy.h"
#include "animals/BearEnemy1.h"
#include "animals/BoarController_Idle.h"
#include "animals/BoarController_Walk.h"
#include "animals/Rabbit_Controller.h"
#include "animals/Rabbit_ControllerNew.h"
#include "animals/Rabbit_Idle.h"
#include "animals/StagController_Walking.h"
#include "animals/StagHeadShoot_Controller.h"
#include "animals/Wolf_Controller_New.h"
#include "animals/Wolf_Idle.h"
#include "content/Content.h"
#include "platform/console/Commands.h"
#include "platform/console/Names.h"

using namespace rl;

namespace {

class AnimalNamesTest : public GroundSceneTest {
 protected:
  // The text the console shows for `classAndField` of the object `o`; "missing" when the name
  // does not find a component of its class there.
  std::string Read(const std::string& classAndField, GameObject* o) {
    const NameRegistry::Field* field = names.FindField(classAndField);
    if (!field) return "unregistered";
    Component* c = field->find(*o);
    return c ? field->get(*c) : "missing";
  }
  void SetUp() override {
    GroundSceneTest::SetUp();
    content::RegisterGameNames(names, commands);
  }
  NameRegistry names;
  CommandTable commands;
};

TEST_F(AnimalNamesTest, EachClassNamesItsStateAndFindsOnlyItsOwnKind) {
  GameObject* o = world().CreateObject("a");
  o->AddComponent<BearEnemy>()->playertarget = true;
  o->AddComponent<BoarController_Walk>()->number = 3;
  o->AddComponent<StagHeadShoot_Controller>()->headshoot = true;
  o->AddComponent<Rabbit_Idle>()->animstatus = false;
  EXPECT_EQ(Read("BearEnemy.playertarget", o), "1");
  EXPECT_EQ(Read("BearEnemy.death", o), "0");
  EXPECT_EQ(Read("BoarController_Walk.number", o), "3");
  EXPECT_EQ(Read("StagHeadShoot_Controller.headshoot", o), "1");
  EXPECT_EQ(Read("Rabbit_Idle.animstatus", o), "0");
  // Kinds that share a walk do not answer for each other.
  for (const char* other : {"BearEnemy1.death", "Rabbit_Controller.death", "Wolf_Controller_New.number",
                            "Rabbit_ControllerNew.number", "StagController_Walking.headshoot"})
    EXPECT_EQ(Read(other, o), "missing") << other;
  for (const char* name : {"Wolf_Idle.animstate", "BoarController_Idle.death", "BearEnemy1.point", "Rabbit_Controller.path"})
    EXPECT_NE(Read(name, o), "unregistered") << name;
}

}  // namespace
