#pragma once
// Scenes: recipes that build a scene's objects, listed in build order, and the loader that
// replaces the running scene at the end of a frame. Prefabs: recipes for object templates.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace rl {

class Component;
class GameObject;
class World;

using SceneRecipe = std::function<void(World&)>;
using PrefabRecipe = std::function<GameObject*(World&)>;  // builds and returns the root object

struct SceneEntry {
  std::string name;
  SceneRecipe recipe;
};

// The build list: scene names in build order with their recipes.
class BuildList {
 public:
  void Add(std::string name, SceneRecipe recipe);  // takes the next build position
  std::optional<int> IndexOf(std::string_view name) const;
  const SceneEntry* At(int buildIndex) const;
  int size() const { return static_cast<int>(entries_.size()); }
  const std::vector<SceneEntry>& entries() const { return entries_; }

 private:
  std::vector<SceneEntry> entries_;
};

// The running scene and the request for the next one.
struct ActiveScene {
  std::string name;
  int buildIndex = -1;
};

// What opens scenes: the engine, which game code reaches through SceneManager::.
class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  virtual void RequestScene(std::string_view name) = 0;  // opens at the end of this frame
  virtual void RequestScene(int buildIndex) = 0;
  virtual const ActiveScene& activeScene() const = 0;
  virtual bool HasScene(std::string_view name) const = 0;  // in the build list
};

namespace SceneManager {
void LoadScene(std::string_view name);   // opens at the end of this frame; unknown names are logged
void LoadScene(int buildIndex);
const ActiveScene& GetActiveScene();
}  // namespace SceneManager

// Object templates by name.
class PrefabLibrary {
 public:
  void Add(std::string name, PrefabRecipe recipe);
  bool Has(std::string_view name) const;
  std::vector<std::string> names() const;
  // A fresh copy of the template at a world pose; nullptr (and a log line) for an unknown name.
  GameObject* Instantiate(World& world, std::string_view name, Vector3 position,
                          Quaternion rotation = Quaternion(1, 0, 0, 0)) const;

 private:
  std::vector<std::pair<std::string, PrefabRecipe>> recipes_;
};

// ---- objects, for game code (in the running engine's world) ----

GameObject* Instantiate(std::string_view prefab, Vector3 position, Quaternion rotation = Quaternion(1, 0, 0, 0));
GameObject* Instantiate(const GameObject& original);
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);
GameObject* FindObject(std::string_view name);  // first active object of that name

}  // namespace rl
