// The hunting scenes' animals: every mission of the game opens its scene with enough animals of
// the hunted kind standing (or flying) in clear sight of where the player is put, and a visit
// that taps several missions of one list still finds enough, whichever row sets the scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include "content/AnimalPrefabs.h"
#include "content/Herds.h"
#include "hunt/SetupScheme.h"
#include "menus/MissionCatalogue.h"
#include "platform/physics/Physics.h"
#include "player/AS_Bullet.h"
#include "player/Hit_Body.h"
#include "support/GameFixture.h"

using namespace rl;
using content::AnimalKind;

namespace {

AnimalKind HuntedKind(missions::AnimalKind kind) {
  switch (kind) {
    case missions::AnimalKind::Stag: return AnimalKind::Stag;
    case missions::AnimalKind::Rabbit: return AnimalKind::Rabbit;
    case missions::AnimalKind::Wolf: return AnimalKind::Wolf;
    case missions::AnimalKind::Boar: return AnimalKind::Boar;
    case missions::AnimalKind::Eagle: return AnimalKind::Eagle;
    case missions::AnimalKind::Duck: return AnimalKind::Duck;
  }
  return AnimalKind::Wolf;
}

// The kind a campaign level's text names.
AnimalKind CampaignKind(const std::string& hint) {
  for (AnimalKind kind : content::kAnimalKinds) {
    std::string name = content::KindName(kind);
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (hint.find(name) != std::string::npos) return kind;
  }
  ADD_FAILURE() << "no kind in " << hint;
  return AnimalKind::Wolf;
}

// An animal of `kind` whose kill counts (the bear that only frightens does not).
bool Counts(const content::Herd& herd, AnimalKind kind) {
  AnimalKind k;
  return content::ControllerKind(herd.controller, k) && k == kind && std::string_view(herd.controller) != "BearEnemy";
}

int CountIn(const content::SceneHerds& scene, const std::vector<std::string>& groups, AnimalKind kind) {
  int n = 0;
  for (const content::Herd& herd : scene.herds)
    if (Counts(herd, kind) && std::find(groups.begin(), groups.end(), herd.group) != groups.end()) n += herd.count;
  return n;
}

class HerdsTest : public GameFixture {
 protected:
  // Opens the scene the hand-over named and lists the animals of `kind` that are on and that
  // the player's eye sees, and those it cannot see.
  struct Seen {
    int standing = 0;
    std::string hidden;
  };
  Seen Look(const std::string& scene, AnimalKind kind) {
    Open(scene);
    Seen seen;
    const content::SceneHerds* herds = content::HerdsOf(scene);
    GameObject* eye = engine->world().FindAny("FPSCamera");
    if (!herds || !eye) return seen;
    const Vector3 from = eye->transform().position();
    for (const content::Herd& herd : herds->herds) {
      if (!Counts(herd, kind)) continue;
      for (int i = 1; i <= herd.count; ++i) {
        const std::string name = std::string(herd.group) + "_" + std::to_string(i);
        GameObject* animal = engine->world().FindAny(name);
        if (!animal || !animal->activeInHierarchy()) continue;
        ++seen.standing;
        const Collider* body = animal->GetComponent<Collider>();
        const Vector3 at = animal->transform().position() + (body ? body->center * animal->transform().localScale : Vector3(0));
        RaycastHit hit;
        const Vector3 d = at - from;
        const bool clear = Physics::Raycast(from, glm::normalize(d), hit, glm::length(d) + 3, AS_Bullet::RayMask()) &&
                           hit.gameObject() == animal;
        if (!clear) seen.hidden += " " + name + "(" + (hit.gameObject() ? hit.gameObject()->name : "-") + ")";
      }
    }
    return seen;
  }
};

TEST_F(HerdsTest, EveryAnimalMissionFindsItsAnimalsInSight) {
  for (missions::AnimalKind kind : missions::kAllKinds)
    for (int n = 1; n <= missions::kMissionsPerKind; ++n) {
      for (missions::AnimalKind k : missions::kAllKinds)
        for (int m = 1; m <= missions::kMissionsPerKind; ++m) Prefs::SetInt(missions::MissionFlagKey(k, m), 0);
      const missions::Levelinfo& info = missions::AuthoredLevelinfo(kind)[static_cast<std::size_t>(n - 1)];
      const std::optional<std::string> scene = missions::HandOverAnimalMission(kind, n, info);
      ASSERT_TRUE(scene);
      const Seen seen = Look(*scene, HuntedKind(kind));
      EXPECT_GE(seen.standing, info.totalanimals) << missions::MissionFlagKey(kind, n) << " in " << *scene;
      EXPECT_EQ(seen.hidden, "") << missions::MissionFlagKey(kind, n) << " in " << *scene << ": out of sight (behind what)";
    }
}

TEST_F(HerdsTest, EveryCampaignLevelFindsItsAnimalsInSight) {
  for (int k = 1; k <= missions::kCampaignLevelCount; ++k) {
    const missions::CampaignLevel* level = missions::FindCampaignLevel(k);
    ASSERT_TRUE(level);
    const std::optional<std::string> scene = missions::HandOverCampaignLevel(k, 100);
    ASSERT_TRUE(scene);
    const Seen seen = Look(*scene, CampaignKind(level->hint));
    EXPECT_GE(seen.standing, level->animals) << "campaign " << k << " in " << *scene;
    EXPECT_EQ(seen.hidden, "") << "campaign " << k << " in " << *scene << ": out of sight (behind what)";
  }
}

// Several missions of a list tapped in one visit: the row of the lowest (or, where each flag
// stands alone, the highest) sets the scene while the last tapped mission's count is hunted, so
// every row must show as many animals as the largest mission of its kind in that scene asks. A
// campaign level writes its own flag alone, so its row needs only its own level's animals.
TEST_F(HerdsTest, EveryRowShowsAsManyAnimalsAsTheLargestMissionOfItsKind) {
  for (const content::SceneHerds& herds : content::HuntingHerds()) {
    Open(herds.scene);
    GameObject* object = engine->world().FindAny("LevelSetUp");
    ASSERT_TRUE(object) << herds.scene;
    const SetupScheme* setup = object->GetComponent<SetupScheme>();
    ASSERT_TRUE(setup) << herds.scene;
    // The largest count asked for in this scene, by the flag of each mission or campaign level.
    struct Need {
      AnimalKind kind;
      int animals;
      bool campaign;
    };
    std::map<std::string, Need> asked;
    for (missions::AnimalKind kind : missions::kAllKinds)
      for (int n = 1; n <= missions::kMissionsPerKind; ++n)
        if ("Level" + std::to_string(*missions::MissionSceneNumber(kind, n)) == herds.scene)
          asked[missions::MissionFlagKey(kind, n)] = {
              HuntedKind(kind), missions::AuthoredLevelinfo(kind)[static_cast<std::size_t>(n - 1)].totalanimals, false};
    for (int k = 1; k <= missions::kCampaignLevelCount; ++k) {
      const missions::CampaignLevel* level = missions::FindCampaignLevel(k);
      if ("Level" + std::to_string(level->scene) == herds.scene && !asked.count(level->variantFlag))
        asked[level->variantFlag] = {CampaignKind(level->hint), level->animals, true};
    }
    for (const setup::Chain& chain : setup->scheme().chains)
      for (const setup::Row& row : chain) {
        ASSERT_TRUE(asked.count(row.flag)) << herds.scene << " reads " << row.flag << ", which no mission there sets";
        const Need& mine = asked[row.flag];
        int largest = mine.animals;
        for (const auto& [flag, need] : asked)
          if (!mine.campaign && !need.campaign && need.kind == mine.kind) largest = std::max(largest, need.animals);
        const AnimalKind kind = mine.kind;
        EXPECT_GE(CountIn(herds, row.on, kind), largest) << herds.scene << " row " << row.flag;
      }
  }
}

}  // namespace
