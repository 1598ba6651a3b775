/*
 * Keeps scene and prefab recipes in insertion-ordered lists searched by linear scan, and gives
 * game code free functions that forward to the running engine's services. Scene loads are passed
 * on as requests to the SceneLoader, while object calls act on the current World. Creating a
 * prefab by name finds the library through the locator and runs the matching recipe in that world.
 */
#include "platform/core/Scenes.h"

#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"

namespace rl {

void BuildList::Add(std::string name, SceneRecipe recipe) {
  entries_.push_back({std::move(name), std::move(recipe)});
}

// When two entries share a name the earlier one wins; the later can still be reached by its index.
std::optional<int> BuildList::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return std::nullopt;
}

// The result points into the vector, so a later Add may leave it dangling.
const SceneEntry* BuildList::At(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= size()) return nullptr;
  return &entries_[static_cast<std::size_t>(buildIndex)];
}

void PrefabLibrary::Add(std::string name, PrefabRecipe recipe) {
  recipes_.emplace_back(std::move(name), std::move(recipe));
}

bool PrefabLibrary::Has(std::string_view name) const {
  for (const auto& [n, r] : recipes_)
    if (n == name) return true;
  return false;
}

std::vector<std::string> PrefabLibrary::names() const {
  std::vector<std::string> all;
  for (const auto& [n, r] : recipes_) all.push_back(n);
  return all;
}

GameObject* PrefabLibrary::Instantiate(World& world, std::string_view name, Vector3 position,
                                       Quaternion rotation) const {
  for (const auto& [n, recipe] : recipes_) {
    if (n != name) continue;
    // The pose is applied before EndBuild, so the root is already placed when the build closes. A
    // recipe may return null: the pose is then skipped, EndBuild still balances BeginBuild, and
    // the caller gets null without a log line.
    world.BeginBuild();
    GameObject* root = recipe(world);
    if (root) {
      root->transform().SetPosition(position);
      root->transform().SetRotation(rotation);
    }
    world.EndBuild();
    return root;
  }
  Log("No prefab named " + std::string(name));
  return nullptr;
}

namespace SceneManager {
void LoadScene(std::string_view name) { ServiceLocator::Get<SceneLoader>().RequestScene(name); }
void LoadScene(int buildIndex) { ServiceLocator::Get<SceneLoader>().RequestScene(buildIndex); }
const ActiveScene& GetActiveScene() { return ServiceLocator::Get<SceneLoader>().activeScene(); }
}  // namespace SceneManager

// ---- objects, for game code ----

GameObject* Instantiate(std::string_view prefab, Vector3 position, Quaternion rotation) {
  return ServiceLocator::Get<PrefabLibrary>().Instantiate(World::Current(), prefab, position, rotation);
}
GameObject* Instantiate(const GameObject& original) { return World::Current().Instantiate(original); }
void Destroy(GameObject* object, float delay) { World::Current().Destroy(object, delay); }
void Destroy(Component* component) { World::Current().Destroy(component); }
void DontDestroyOnLoad(GameObject* object) { World::Current().DontDestroyOnLoad(object); }
GameObject* FindObject(std::string_view name) { return World::Current().Find(name); }

}  // namespace rl
