#pragma once
// The hunted animals: a model per kind built from named parts, its hit zones, its clips (read
// from the designer's files in assets/animals/), its death call, and the points a spawned animal
// walks, charges along and flees to.
//
// Index: Kinds · The model's shape · Clips · Building an animal · Staging · Prefabs
//
// ---- The model's shape ----
// Every animal is one root object named NAME, standing with its origin on the ground (a bird:
// at the bottom of its body collider) and facing +Z. The root carries everything a controller
// reaches: the Animation with the kind's clips, the AudioSource, the body collider and its
// Hit_Body zone (RootObject is the root), so a struck body reports NAME. A stag also carries a
// Hit_Head zone on a child object named NAME that rides on the head. Below the root:
//   model                  unanimated; scaled by the kind's size, so the clips fit every kind
//     pose                 the whole body: a death rolls it onto its side and lays it down
//       body               the trunk (every kind)
//       neck/head          the head hangs from the neck; ears, snout, mane, antlers, beak on it
//       legs/leg_fl … leg_br   four-legged kinds: pivots at the hips (a bird: legs, tucked)
//       wings/wing_l, wing_r   birds: pivots at the shoulders
//       tail
//
// ---- Staging ----
// A built animal gets its own marker objects, placed when the root wakes (after a spawn has put
// it where it stands), from the root's position S and the player's position P (the object
// tagged "Player", else the hunting grounds' player spot):
//   waypoints  NAME_way1 … NAME_way4: the corners of a square of side 30 centred on S, in
//              loop order S+(−15,+15), S+(+15,+15), S+(+15,−15), S+(−15,−15) (x, z); way1 is the
//              first waypoint (`starttarget`, `target1` of a stag that starts on its second leg).
//   approach   NAME_approach1 … NAME_approach5: on the line from S to P, approach k at the
//              fraction k/6 of the way, so a charge passes them in order and ends at P; a
//              controller with fewer approach points takes the first ones.
//   escape     NAME_escape1 … NAME_escape3: straight away from P, 20, 40 and 60 units from S,
//              the middle one 10 units to the side, so a flight doglegs.
//   tagged     objects TAG_point carrying the tags "target1" … "target3" (the random walk's
//              waypoints) on way1 … way3; "Attack1", "Attack2", "Attack3" a quarter of the way
//              from S to P, 10 units to one side, on the line and 10 to the other; "Attack5"
//              half the way. The first animal of a scene that finds no object with a tag makes
//              it; the later ones share it. They stand on the terrain whichever animal makes them.
// Ground animals stand their root and every marker on the terrain (when the scene has one); a
// bird keeps the height it was put at, and its waypoints and escape points fly at that height.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"
#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Collider.h"

class Hit_Body;
class Hit_Head;

namespace content {

// ---- Kinds ----

enum class AnimalKind { Lion, Wolf, Stag, Bear, Rabbit, Boar, Eagle, Duck };
inline constexpr AnimalKind kAnimalKinds[] = {AnimalKind::Lion,   AnimalKind::Wolf, AnimalKind::Stag,  AnimalKind::Bear,
                                              AnimalKind::Rabbit, AnimalKind::Boar, AnimalKind::Eagle, AnimalKind::Duck};

const char* KindName(AnimalKind kind);   // "lion", "wolf", … as the prefabs and clip files name it
bool IsBird(AnimalKind kind);            // eagle and duck: they fly and are not stood on the ground
rl::AudioClip DeathCall(AnimalKind kind);  // the call played once at its death

// ---- Clips ----

// The clips of every kind, read once from the files of an assets folder.
struct AnimalClipBook {
  std::array<std::vector<rl::AnimationClip>, std::size(kAnimalKinds)> clips;
  const std::vector<rl::AnimationClip>& of(AnimalKind kind) const { return clips[static_cast<std::size_t>(kind)]; }
};

// The clips the game plays on a kind: its controllers' (content/AnimalPrefabs.cpp lists which
// controllers move which kind) and the clip it plays when it wakes. A kind without one of them
// would stand still where it should run, or die standing.
const std::vector<std::string_view>& ClipsPlayed(AnimalKind kind);
// The paths below the root of every part of a kind's model ("model/pose/neck/head"), which a
// clip's tracks may move (the stag's head zone, named after the animal, is no part).
const std::vector<std::string>& PartPaths(AnimalKind kind);

// A kind's clips: assets/animals/four_legged.json (or birds.json), then assets/animals/KIND.json
// when it exists, whose clips replace those of the same name (the rabbit hops). Appends nothing
// on a fault; `error` names the file and key. A track must move a part of every kind that reads
// its file, and the kind must end up with every clip of ClipsPlayed.
bool LoadAnimalClips(AnimalKind kind, const std::string& assetsDir, std::vector<rl::AnimationClip>& out,
                     std::string* error);
// Every kind's clips from `assetsDir`; false (with the first fault) if any file is bad.
bool LoadAnimalClipBook(const std::string& assetsDir, AnimalClipBook& book, std::string* error);

// The book the game's animals play from: the one last read cleanly by UseAnimalClips (the
// designer data's assets folder), or else the shipped folder's, read on first use.
bool UseAnimalClips(const std::string& assetsDir, std::string* error);
std::shared_ptr<const AnimalClipBook> AnimalClips();

// ---- Building an animal ----

// The points of the staging rule above (empty when the animal was built unstaged).
struct AnimalStage {
  std::array<rl::Ref<rl::GameObject>, 4> waypoints;
  std::array<rl::Ref<rl::GameObject>, 5> approach;
  std::array<rl::Ref<rl::GameObject>, 3> escape;
};

// What a controller is wired to.
struct Animal {
  AnimalKind kind = AnimalKind::Lion;
  rl::GameObject* root = nullptr;       // named NAME: the moving, animated body with the collider
  rl::Collider* collider = nullptr;     // the body zone's collider, on the root
  Hit_Body* body = nullptr;             // on the root
  Hit_Head* head = nullptr;             // a stag's head zone (its object is named NAME too); else null
  rl::Animation* animation = nullptr;   // on the root
  rl::AudioSource* audio = nullptr;     // on the root
  rl::AudioClip deathsound;             // the kind's death call
  rl::AudioClip call;                   // the wolf's howl (empty for the others)
  rl::AudioClip growl;                  // the growl of a predator's charge (wolf, lion, bear; empty for the others)
  AnimalStage stage;
};

// Attaches a component (a controller) to the root and wires it, before anything of the animal wakes.
using AnimalHook = std::function<void(Animal&)>;

// Builds an animal named `name` standing at `point` (on the ground for the four-legged kinds),
// facing +Z, with `clips`; `hook`, when given, runs last, inside the build. With `staged` the
// markers of the staging rule are made too.
Animal BuildAnimal(rl::World& world, AnimalKind kind, const std::string& name, rl::Vector3 point,
                   const std::vector<rl::AnimationClip>& clips, const AnimalHook& hook = {}, bool staged = true);

// Stands the root and places the staging markers (making the tagged points a scene lacks) when
// the animal wakes, after a recipe or a spawn has put it where it stands.
class AnimalPlacement : public rl::Component {
 public:
  bool onGround = true;  // stand the root and the markers on the terrain (not a bird)
  AnimalKind kind = AnimalKind::Lion;  // what the model looks like
  AnimalStage stage;     // this animal's own markers, named after the root when placed

  void Awake() override;
};

// ---- Prefabs ----

// Registers `spawn KIND X Y Z NAME` for each kind ("lion", "wolf", …): a staged animal of that
// kind whose root, body zone (and stag head zone) take NAME. The clips come from `book`.
void AddAnimalPrefabs(rl::PrefabLibrary& prefabs, std::shared_ptr<const AnimalClipBook> book);

}  // namespace content
