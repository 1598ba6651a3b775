#pragma once
// A running engine with a flat piece of ground, for tests of the animals: points to walk to,
// tagged objects and bodies with an animation player, built in code.

#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/render/Rendering.h"
#include "support/EmptySceneTest.h"

class AnimalSceneTest : public EmptySceneTest {
 protected:
  static constexpr float kGround = 2;  // height of the flat ground

  // A flat terrain 1000 units square centred on the origin, at kGround.
  rl::Terrain* FlatGround(float height = kGround) {
    rl::GameObject* object = world().CreateObject("Terrain");
    object->transform().SetPosition({-500, 0, -500});
    auto* terrain = object->AddComponent<rl::Terrain>();
    terrain->field.resolution = 2;
    terrain->field.size = 1000;
    terrain->field.heights = {height, height, height, height};
    return terrain;
  }
  rl::GameObject* Point(const std::string& name, rl::Vector3 at, const std::string& tag = "") {
    rl::GameObject* object = world().CreateObject(name);
    object->transform().SetPosition(at);
    if (!tag.empty()) object->SetTag(tag);
    return object;
  }
  // An animated body with every clip named (each a second long, looping), so tests can ask
  // which one plays.
  rl::GameObject* Body(const std::string& name, rl::Vector3 at, const std::vector<std::string>& clips) {
    rl::GameObject* body = Point(name, at);
    auto* animation = body->AddComponent<rl::Animation>();
    animation->playAutomatically = false;
    for (const std::string& clip : clips) {
      rl::AnimationClip c;
      c.name = clip;
      c.length = 1;
      c.loop = true;
      animation->AddClip(std::move(c));
    }
    return body;
  }
  static bool Plays(rl::GameObject* body, const char* clip) {
    return body->GetComponent<rl::Animation>()->IsPlaying(clip);
  }
  // Runs frames until `done` holds (at most `limit`); the number of frames run.
  template <class Done>
  int FramesUntil(Done done, int limit = 6000) {
    int n = 0;
    while (!done() && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }
};
