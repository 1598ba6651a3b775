#pragma once
// The game's heaviest hunting scene: "Level4" with every animal group its set-up knows switched
// on (three wolves, twelve boars, fourteen eagles: 29 animals), which no mission row does, since
// each row keeps the other kinds' groups off. The groups are switched on as the scene is built,
// before it wakes, so the animals wake and stage their points with the rest of the scene; the
// set-up, which finds no mission flag, leaves them as they are.

#include <string>
#include <utility>

#include "content/Herds.h"
#include "platform/Platform.h"

namespace bench {

inline constexpr const char* kHeaviestScene = "Level4";

// `scenes` with `scene`'s recipe followed by switching each of its animal groups on.
inline rl::BuildList WithEveryGroupOn(const rl::BuildList& scenes, const std::string& scene = kHeaviestScene) {
  rl::BuildList list;
  for (const rl::SceneEntry& entry : scenes.entries()) {
    if (entry.name != scene) {
      list.Add(entry.name, entry.recipe);
      continue;
    }
    list.Add(entry.name, [recipe = entry.recipe, scene](rl::World& world) {
      recipe(world);
      if (const content::SceneHerds* herds = content::HerdsOf(scene))
        for (const content::Herd& herd : herds->herds)
          if (rl::GameObject* group = world.FindAny(herd.group)) group->SetActive(true);
    });
  }
  return list;
}

}  // namespace bench
