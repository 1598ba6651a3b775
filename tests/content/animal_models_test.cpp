// The hunted animals as they are built: each kind stands on the ground facing +Z with its zones
// named after it, has every clip its controllers play (each track finding its part), dies into a
// pose that lies down and stays, and a spawned one gets the points the staging rule promises.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/AnimalModels.h"
#include "content/DesignerData.h"
#include "platform/console/Console.h"
#include "platform/physics/Physics.h"
#include "platform/render/Rendering.h"
#include "player/Hit_Body.h"
#include "player/Hit_Head.h"
#include "player/PlayerCommands.h"
#include "support/GameFixture.h"

using namespace rl;
using content::AnimalKind;

namespace {

// The clips each kind's controllers ask for by name.
struct KindCase {
  AnimalKind kind;
  std::vector<const char*> clips;
  std::vector<const char*> deaths;  // the clips that must end lying down and stay so
};

const KindCase kKinds[] = {
    {AnimalKind::Lion, {"walk", "run", "idle", "death", "clawsAttackCombo"}, {"death"}},
    {AnimalKind::Wolf, {"walk", "run", "idleLookAround", "idleNormal", "howl", "death", "standBite"}, {"death"}},
    {AnimalKind::Stag, {"walk", "run", "idle1", "idle2", "death"}, {"death"}},
    {AnimalKind::Bear, {"walk", "run", "Run", "idle4Legs", "4LegsDeath", "2LegsBiteAttack", "die"}, {"4LegsDeath", "die"}},
    {AnimalKind::Rabbit, {"run", "idle1", "idle2", "death"}, {"death"}},
    {AnimalKind::Boar, {"walk", "idle1", "idle2", "death"}, {"death"}},
    {AnimalKind::Eagle, {"flyNormal", "falling", "hitTheGround"}, {"hitTheGround"}},
    {AnimalKind::Duck, {"fly", "falling", "FallingToHitTheFloor"}, {"FallingToHitTheFloor"}},
};

// The part at `path` below `root` ("model/pose/legs/leg_fl"), or null.
Transform* PartAt(Transform& root, const std::string& path) {
  Transform* at = &root;
  std::size_t from = 0;
  while (at && from <= path.size()) {
    const std::size_t slash = std::min(path.find('/', from), path.size());
    at = at->Find(path.substr(from, slash - from));
    from = slash + 1;
  }
  return at;
}

// The lowest and highest world heights of the model's drawn parts (each a unit mesh scaled).
std::pair<float, float> DrawnHeights(GameObject& root) {
  float low = 1e9f, high = -1e9f;
  std::vector<Transform*> open{&root.transform()};
  while (!open.empty()) {
    Transform* t = open.back();
    open.pop_back();
    open.insert(open.end(), t->children().begin(), t->children().end());
    if (!t->gameObject().GetComponent<MeshRenderer>()) continue;
    for (float x : {-0.5f, 0.5f})
      for (float y : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) {
          const Vector3 corner = Vector3(t->localToWorldMatrix() * Vector4(x, y, z, 1));
          low = std::min(low, corner.y), high = std::max(high, corner.y);
        }
  }
  return {low, high};
}

class AnimalModels : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Open("Game");  // the range: a terrain and a player
  }
  content::Animal Build(AnimalKind kind, const std::string& name, Vector3 at, bool staged = true) {
    std::vector<AnimationClip> clips;
    std::string error;
    EXPECT_TRUE(content::LoadAnimalClips(kind, content::DefaultAssetsDir(), clips, &error)) << error;
    return content::BuildAnimal(engine->world(), kind, name, at, clips, {}, staged);
  }
  float Ground(Vector3 at) { return Terrain::activeTerrain()->SampleHeight(at); }
  int CountNamed(const std::string& name, bool (*has)(GameObject&)) {
    int n = 0;
    for (const auto& o : engine->world().objects())
      if (o && o->name == name && has(*o)) ++n;
    return n;
  }
};

TEST_F(AnimalModels, EveryKindStandsOnTheGroundFacingForwardWithItsZonesNamedAfterIt) {
  float x = 240;
  std::vector<float> heights, bulks;
  for (const KindCase& c : kKinds) {
    const std::string name = std::string(content::KindName(c.kind)) + "7";
    SCOPED_TRACE(name);
    x += 9;
    // Put 40 units too high: a four-legged animal is stood on the ground, a bird keeps its height.
    const Vector3 at{x, 50, 330};
    content::Animal a = Build(c.kind, name, at);
    Frames(1);
    const Vector3 root = a.root->transform().position();
    const bool bird = content::IsBird(c.kind);
    EXPECT_NEAR(root.y, bird ? 50 : Ground(at), 1e-3f);
    const auto [low, high] = DrawnHeights(*a.root);
    if (!bird) {
      EXPECT_NEAR(low, root.y, 0.03f) << "its feet touch the ground, neither sunk nor floating";
    }
    heights.push_back(high - low);
    const BoxCollider* box = dynamic_cast<BoxCollider*>(a.collider);
    ASSERT_NE(box, nullptr);
    bulks.push_back(box->size.x * box->size.y * box->size.z);

    Transform* head = PartAt(a.root->transform(), "model/pose/neck/head");
    Transform* body = PartAt(a.root->transform(), "model/pose/body");
    ASSERT_TRUE(head && body);
    EXPECT_GT(head->position().z, body->position().z + 0.1f) << "it faces +Z";

    // The body zone: the root itself, the only body zone of that name.
    ASSERT_EQ(a.root->name, name);
    EXPECT_EQ(a.root->GetComponent<Hit_Body>(), a.body);
    EXPECT_EQ(a.body->RootObject.get(), a.root);
    EXPECT_EQ(CountNamed(name, [](GameObject& o) { return o.GetComponent<Hit_Body>() != nullptr; }), 1);
    const int heads = CountNamed(name, [](GameObject& o) { return o.GetComponent<Hit_Head>() != nullptr; });
    EXPECT_EQ(heads, c.kind == AnimalKind::Stag ? 1 : 0);
    if (a.head) {
      EXPECT_EQ(a.head->gameObject().name, name);
    }

    if (bird) {
      // The box's bottom is the origin: a landed bird lies with its origin on the ground.
      EXPECT_NEAR(box->center.y - box->size.y / 2, 0, 0.3f);
      // Measured from inside its own collider, the ray down meets the ground below it.
      RaycastHit hit;
      ASSERT_TRUE(Physics::RaycastDown(root, *a.root, hit));
      EXPECT_NEAR(hit.distance, 50 - Ground(at), 0.05f);
    }
  }
  // The rabbit is the smallest of the four-legged kinds by far, the bear the bulkiest.
  const auto height = [&](AnimalKind kind) { return heights[static_cast<std::size_t>(kind)]; };
  for (AnimalKind kind : {AnimalKind::Lion, AnimalKind::Wolf, AnimalKind::Stag, AnimalKind::Bear, AnimalKind::Boar}) {
    EXPECT_LT(height(AnimalKind::Rabbit), height(kind) * 0.6f) << content::KindName(kind);
    if (kind != AnimalKind::Bear) {
      EXPECT_GT(bulks[static_cast<std::size_t>(AnimalKind::Bear)], bulks[static_cast<std::size_t>(kind)]) << content::KindName(kind);
    }
  }
}

TEST_F(AnimalModels, EveryClipAKindPlaysIsThereAndMovesOnlyPartsItHas) {
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(content::KindName(c.kind));
    content::Animal a = Build(c.kind, content::KindName(c.kind), {260, 0, 340}, false);
    for (const char* name : c.clips) EXPECT_NE(a.animation->GetClip(name), nullptr) << name;
    // A misspelt part in a clip file would leave that part still without a word.
    for (const char* name : c.clips) {
      const AnimationClip* clip = a.animation->GetClip(name);
      if (!clip) continue;
      for (const PartTrack& track : clip->tracks) EXPECT_NE(PartAt(a.root->transform(), track.part), nullptr) << name << ": " << track.part;
    }
    Destroy(a.root);
    Frames(1);
  }
}

// The parts a clip file's tracks are checked against are the parts the model is built with.
TEST_F(AnimalModels, EachKindsListOfPartsIsItsBuiltModel) {
  for (AnimalKind kind : content::kAnimalKinds) {
    SCOPED_TRACE(content::KindName(kind));
    content::Animal a = Build(kind, content::KindName(kind), {260, 0, 340}, false);
    std::set<std::string> built;
    std::vector<std::pair<Transform*, std::string>> open{{&a.root->transform(), ""}};
    while (!open.empty()) {
      auto [at, path] = open.back();
      open.pop_back();
      for (Transform* child : at->children()) {
        if (child->gameObject().name == a.root->name) continue;  // the stag's head zone
        const std::string below = path.empty() ? child->gameObject().name : path + "/" + child->gameObject().name;
        built.insert(below);
        open.emplace_back(child, below);
      }
    }
    const std::vector<std::string>& listed = content::PartPaths(kind);
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), built);
    Destroy(a.root);
    Frames(1);
  }
}

TEST_F(AnimalModels, AWalkSwingsTheLegsInDiagonalPairs) {
  content::Animal a = Build(AnimalKind::Wolf, "wolf1", {270, 0, 330}, false);
  Frames(1);
  ASSERT_TRUE(a.animation->Play("walk"));
  Transform* fl = PartAt(a.root->transform(), "model/pose/legs/leg_fl");
  Transform* fr = PartAt(a.root->transform(), "model/pose/legs/leg_fr");
  Transform* br = PartAt(a.root->transform(), "model/pose/legs/leg_br");
  ASSERT_TRUE(fl && fr && br);
  Seconds(0.25f);  // a quarter of the stride: the legs are furthest apart
  const float flPitch = glm::degrees(glm::pitch(fl->localRotation));
  EXPECT_GT(std::abs(flPitch), 12) << "the fore leg swings";
  EXPECT_NEAR(glm::degrees(glm::pitch(br->localRotation)), flPitch, 3) << "with its diagonal partner";
  EXPECT_NEAR(glm::degrees(glm::pitch(fr->localRotation)), -flPitch, 3) << "against the other fore leg";
}

TEST_F(AnimalModels, EveryDeathEndsLyingDownAndStaysSo) {
  for (const KindCase& c : kKinds)
    for (const char* death : c.deaths) {
      SCOPED_TRACE(std::string(content::KindName(c.kind)) + " " + death);
      content::Animal a = Build(c.kind, "dying", {280, content::IsBird(c.kind) ? 0.0f : 50.0f, 335}, false);
      Frames(1);
      Transform* body = PartAt(a.root->transform(), "model/pose/body");
      const float standing = body->position().y - a.root->transform().position().y;
      ASSERT_TRUE(a.animation->Play(death));
      Seconds(a.animation->GetClip(death)->length + 0.5f);
      const float lying = body->position().y - a.root->transform().position().y;
      EXPECT_LT(std::abs(body->up().y), 0.3f) << "on its side";
      // A bird's body already rides at its origin; a four-legged one comes down off its legs.
      if (!content::IsBird(c.kind)) {
        EXPECT_LT(lying, standing * 0.6f) << "down on the ground";
      }
      EXPECT_GT(lying, 0) << "not under it";
      const Quaternion held = body->rotation();
      Seconds(2);
      EXPECT_TRUE(a.animation->IsPlaying(death)) << "the death holds";
      EXPECT_LT(glm::angle(held * glm::inverse(body->rotation())), 1e-3f) << "and does not stand up again";
      Destroy(a.root);
      Frames(1);
    }
}

TEST_F(AnimalModels, ASpawnedAnimalTakesItsNameAndTheStagingRulesPoints) {
  const Vector3 player = engine->world().FindWithTag("Player").front()->transform().position();
  Console console;
  std::string printed;
  console.output = [&printed](const std::string& line) { printed += line + "\n"; };
  console.Submit("spawn stag 240 0 360 stag4");
  console.Submit("spawn wolf 360 0 380 wolf4");
  while (console.BeforeFrame()) Frames(1);
  ASSERT_EQ(printed, "");
  Frames(1);
  GameObject* stag = engine->world().Find("stag4");
  ASSERT_NE(stag, nullptr);
  const Vector3 s = stag->transform().position();
  EXPECT_NEAR(s.y, Ground(s), 1e-3f);
  EXPECT_EQ(CountNamed("stag4", [](GameObject& o) { return o.GetComponent<Hit_Head>() != nullptr; }), 1) << "the head zone took the name";
  EXPECT_EQ(CountNamed("stag", [](GameObject&) { return true; }), 0) << "nothing keeps the prefab's name";

  auto at = [&](const std::string& name) {
    GameObject* o = engine->world().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->transform().position() : Vector3(0);
  };
  const struct {
    const char* marker;
    float dx, dz;
  } corners[] = {{"stag4_way1", -15, 15}, {"stag4_way2", 15, 15}, {"stag4_way3", 15, -15}, {"stag4_way4", -15, -15}};
  for (const auto& c : corners) {
    const Vector3 p = at(c.marker);
    EXPECT_NEAR(p.x, s.x + c.dx, 1e-3f) << c.marker;
    EXPECT_NEAR(p.z, s.z + c.dz, 1e-3f) << c.marker;
    EXPECT_NEAR(p.y, Ground(p), 1e-3f) << c.marker;
  }
  const auto flat = [](Vector3 v) { return Vector3(v.x, 0, v.z); };
  float last = glm::distance(flat(s), flat(player));
  for (int k = 1; k <= 5; ++k) {
    const Vector3 p = at("stag4_approach" + std::to_string(k));
    const float left = glm::distance(flat(p), flat(player));
    EXPECT_NEAR(left, glm::distance(flat(s), flat(player)) * (1 - k / 6.0f), 0.01f) << "approach " << k;
    EXPECT_LT(left, last) << "each approach point is nearer the player";
    last = left;
  }
  float away = glm::distance(flat(s), flat(player));
  for (int k = 1; k <= 3; ++k) {
    const float d = glm::distance(flat(at("stag4_escape" + std::to_string(k))), flat(player));
    EXPECT_GT(d, away + 15) << "each escape point is farther from the player";
    away = d;
  }
  // The shared points, made once by the first animal, on its square and toward the player.
  for (const char* tag : {"target1", "target2", "target3", "Attack1", "Attack2", "Attack3", "Attack5"})
    EXPECT_EQ(engine->world().FindWithTag(tag).size(), 1u) << tag;
  EXPECT_EQ(flat(engine->world().FindWithTag("target1").front()->transform().position()), flat(at("stag4_way1")));
}

// The scene's shared points serve the ground animals (a wandering bear runs at its attack points
// in full 3D), so they stand on the ground even when a bird, which keeps its height, makes them.
TEST_F(AnimalModels, TheSharedPointsStandOnTheGroundWhicheverAnimalIsStagedFirst) {
  for (AnimalKind first : {AnimalKind::Eagle, AnimalKind::Duck, AnimalKind::Wolf}) {
    SCOPED_TRACE(content::KindName(first));
    Open("Game");  // a fresh range: no shared points yet
    Build(first, "first", {260, 60, 380});
    Frames(1);
    Build(AnimalKind::Bear, "second", {330, 0, 390});
    Frames(1);
    for (const char* tag : {"target1", "target2", "target3", "Attack1", "Attack2", "Attack3", "Attack5"}) {
      const std::vector<GameObject*> points = engine->world().FindWithTag(tag);
      ASSERT_EQ(points.size(), 1u) << tag;
      const Vector3 p = points.front()->transform().position();
      EXPECT_NEAR(p.y, Ground(p), 1e-3f) << tag;
    }
  }
}

TEST_F(AnimalModels, RealShotsAtAStagReportItsNameFromTheBodyAndTheHead) {
  content::Animal stag = Build(AnimalKind::Stag, "stag9", {300, 0, 330});
  Seconds(0.5f);
  // A shot leaves the rifle a little left of and below the eye, and flies parallel to the look.
  const Vector3 muzzleOffset{0.23f, 0.16f, 0};
  const Vector3 body = PartAt(stag.root->transform(), "model/pose/body")->position();
  std::string error;
  ASSERT_TRUE(AimPlayerAt(body + muzzleOffset, &error)) << error;
  Seconds(1.5f);
  Press("FireButton");
  for (int frame = 0; frame < 120 && !stag.body->bodyshoot; ++frame) Frames(1);
  EXPECT_TRUE(stag.body->bodyshoot);
  EXPECT_EQ(Hit_Body::name, "stag9");
  EXPECT_FALSE(stag.head->headshoot);

  const Vector3 head = stag.head->transform().position();
  ASSERT_TRUE(AimPlayerAt(head + muzzleOffset, &error)) << error;
  Seconds(2.5f);
  Press("FireButton");
  for (int frame = 0; frame < 120 && !stag.head->headshoot; ++frame) Frames(1);
  EXPECT_TRUE(stag.head->headshoot);
  EXPECT_EQ(stag.head->headname, "stag9");
}

TEST(AnimalClipFiles, AFaultyKindFileIsRefusedNamingTheFileAndKeyAndAddsNothing) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ridgeline_animal_clips";
  std::filesystem::create_directories(dir / "animals");
  for (const char* file : {"four_legged.json", "birds.json"})
    std::filesystem::copy_file(std::filesystem::path(content::DefaultAssetsDir()) / "animals" / file, dir / "animals" / file,
                               std::filesystem::copy_options::overwrite_existing);
  std::ofstream(dir / "animals" / "boar.json") << R"({"clips": [{"name": "walk", "length": 1, "tracks": [{"part": "body", "keys": [{"time": 2}]}]}]})";
  std::vector<AnimationClip> clips;
  std::string error;
  EXPECT_FALSE(content::LoadAnimalClips(AnimalKind::Boar, dir.string(), clips, &error));
  EXPECT_NE(error.find("boar.json"), std::string::npos) << error;
  EXPECT_NE(error.find("clips[0].tracks[0].keys[0].time"), std::string::npos) << error;
  EXPECT_TRUE(clips.empty());
  // A kind without a file of its own takes the shared clips only.
  EXPECT_TRUE(content::LoadAnimalClips(AnimalKind::Lion, dir.string(), clips, &error)) << error;
  EXPECT_FALSE(clips.empty());

  // A clip the kind plays, in neither its own file nor the shared one; a track of its own file
  // moving a part another kind has.
  clips.clear();
  nlohmann::json shared = nlohmann::json::parse(std::ifstream(dir / "animals" / "four_legged.json"));
  auto& list = shared["clips"];
  list.erase(std::find_if(list.begin(), list.end(), [](const nlohmann::json& c) { return c["name"] == "idle2"; }));
  std::ofstream(dir / "animals" / "four_legged.json") << shared.dump();
  std::ofstream(dir / "animals" / "rabbit.json") << R"({"clips": [{"name": "run", "length": 1, "tracks": []}]})";
  EXPECT_FALSE(content::LoadAnimalClips(AnimalKind::Rabbit, dir.string(), clips, &error));
  EXPECT_EQ(error, (dir / "animals" / "four_legged.json").string() +
                       ": clips: no clip \"idle2\" (nor in rabbit.json), which the rabbit plays");
  std::ofstream(dir / "animals" / "boar.json")
      << R"({"clips": [{"name": "walk", "length": 1, "tracks": [{"part": "model/pose/neck/ruff", "keys": [{"time": 0}]}]}]})";
  EXPECT_FALSE(content::LoadAnimalClips(AnimalKind::Boar, dir.string(), clips, &error));
  EXPECT_EQ(error, (dir / "animals" / "boar.json").string() +
                       ": clips[0].tracks[0].part: the boar has no part \"model/pose/neck/ruff\"");
  EXPECT_TRUE(clips.empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
