// The animation player: clocks, fades and the blended pose of a model's parts.

#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"

namespace rl {
namespace {

// A child path like "head/ear_l" below `root`, or nullptr when a name along it is missing.
Transform* FindPath(Transform& root, const std::string& path) {
  Transform* at = &root;
  std::size_t begin = 0;
  while (at && begin <= path.size()) {
    const std::size_t slash = std::min(path.find('/', begin), path.size());
    if (slash == begin) return nullptr;  // an empty name never matches a part
    at = at->Find(std::string_view(path).substr(begin, slash - begin));
    begin = slash + 1;
  }
  return at;
}

}  // namespace

// ---- the players the engine steps ----

AnimationPlayers& AnimationPlayers::Get() { return ServiceLocator::Get<AnimationPlayers>(); }

void AnimationPlayers::Add(Animation& player) {
  if (std::find(players_.begin(), players_.end(), &player) == players_.end()) players_.push_back(&player);
}

void AnimationPlayers::Remove(Animation& player) { std::erase(players_, &player); }

void AnimationPlayers::Step(float seconds) {
  for (Animation* player : players_) {
    if (!player->isActiveAndEnabled()) continue;
    player->Advance(seconds);
    player->ApplyPose();
  }
}


// ---- creation ----

Animation::Animation(const Animation& other)
    : Component(other), clip(other.clip), playAutomatically(other.playAutomatically) {
  for (const Slot& slot : other.slots_) slots_.push_back(Slot{slot.clip, State{}, false, {}});
  slotOf_ = other.slotOf_;
}

Animation::~Animation() { Unregister(); }

void Animation::Start() {
  if (!playAutomatically || clip.empty()) return;
  if (!Play(clip)) Log("Animation: model " + gameObject().name + " has no clip \"" + clip + "\" to play");
}

void Animation::OnEnable() { Register(); }
void Animation::OnDisable() { Unregister(); }

void Animation::Register() {
  if (registered_) return;
  AnimationPlayers::Get().Add(*this);
  registered_ = true;
}

void Animation::Unregister() {
  if (!registered_) return;
  AnimationPlayers::Get().Remove(*this);
  registered_ = false;
}

// ---- clips ----

void Animation::AddClip(AnimationClip newClip) {
  if (Slot* existing = Find(newClip.name)) {
    existing->clip = std::move(newClip);
    existing->resolved = false;
    existing->trackParts.clear();
    if (existing->state.playing) Resolve(*existing);
    return;
  }
  slotOf_.emplace(newClip.name, slots_.size());
  slots_.push_back(Slot{std::move(newClip), State{}, false, {}});
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  const Slot* slot = Find(name);
  return slot ? &slot->clip : nullptr;
}

Animation::Slot* Animation::Find(std::string_view name) {
  const auto found = slotOf_.find(name);
  return found == slotOf_.end() ? nullptr : &slots_[found->second];
}

const Animation::Slot* Animation::Find(std::string_view name) const {
  return const_cast<Animation*>(this)->Find(name);
}

void Animation::Resolve(Slot& slot) {
  if (slot.resolved) return;
  slot.trackParts.clear();
  for (const PartTrack& track : slot.clip.tracks) slot.trackParts.push_back(PartIndex(track.part));
  slot.resolved = true;
}

int Animation::PartIndex(const std::string& path) {
  Transform* part = FindPath(transform(), path);
  if (!part) {
    // A model without the part still plays the rest of the clip; say so once, not every frame.
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), path) == reportedMissing_.end()) {
      reportedMissing_.push_back(path);
      Log("Animation: model " + gameObject().name + " has no part " + path);
    }
    return -1;
  }
  GameObject* object = &part->gameObject();
  for (std::size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i].object.get() == object) return static_cast<int>(i);
  // The first clip to touch a part fixes its rest pose; later clips share it.
  parts_.push_back(PosedPart{object, part->localPosition, part->localRotation});
  return static_cast<int>(parts_.size() - 1);
}

// ---- playing ----

bool Animation::Play(std::string_view name) {
  Slot* target = Find(name);
  if (!target) return false;
  Resolve(*target);
  for (Slot& slot : slots_) {
    if (&slot == target || !slot.state.playing) continue;
    slot.state = State{false, 0, slot.state.speed};
    restPending_ = true;
  }
  // Asked for again, it goes on: rewinding it every frame would freeze the pose.
  const float time = target->state.playing ? target->state.time : 0;
  target->state = State{true, time, target->state.speed, 1, 1, 0};
  return true;
}

bool Animation::PlayFromStart(std::string_view name) {
  if (!Play(name)) return false;
  Find(name)->state.time = 0;
  return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
  if (!(fadeLength > 0)) return Play(name);
  Slot* target = Find(name);
  if (!target) return false;
  Resolve(*target);
  const float rate = 1 / fadeLength;
  for (Slot& slot : slots_) {
    State& s = slot.state;
    if (&slot == target) {
      if (!s.playing) s = State{true, 0, s.speed, 0, 1, rate};
      s.targetWeight = 1;
      s.fadeRate = rate;
    } else if (s.playing) {
      s.targetWeight = 0;
      s.fadeRate = rate;
    }
  }
  return true;
}

void Animation::Stop() {
  for (Slot& slot : slots_) slot.state = State{false, 0, slot.state.speed};
  restPending_ = true;
  ApplyPose();
}

bool Animation::IsPlaying(std::string_view name) const {
  const Slot* slot = Find(name);
  return slot && slot->state.playing;
}

bool Animation::isPlaying() const {
  return std::any_of(slots_.begin(), slots_.end(), [](const Slot& s) { return s.state.playing; });
}

float Animation::normalizedTime(std::string_view name) const {
  const Slot* slot = Find(name);
  return slot ? slot->state.time / slot->clip.length : 0;
}

float Animation::weight(std::string_view name) const {
  const Slot* slot = Find(name);
  return slot && slot->state.playing ? slot->state.weight : 0;
}

void Animation::SetSpeed(std::string_view name, float newSpeed) {
  if (Slot* slot = Find(name)) slot->state.speed = std::max(0.0f, newSpeed);
}

float Animation::speed(std::string_view name) const {
  const Slot* slot = Find(name);
  return slot ? slot->state.speed : 1;
}

// ---- the frame's step ----

void Animation::Advance(float seconds) {
  for (Slot& slot : slots_) {
    State& s = slot.state;
    if (!s.playing) continue;
    s.time += seconds * s.speed;
    if (s.weight != s.targetWeight) {
      const float step = s.fadeRate > 0 ? s.fadeRate * seconds : 1;
      s.weight = s.weight < s.targetWeight ? std::min(s.targetWeight, s.weight + step)
                                           : std::max(s.targetWeight, s.weight - step);
    }
    if (s.weight <= 0 && s.targetWeight <= 0) {  // faded out
      s = State{false, 0, s.speed};
      restPending_ = true;
    } else if (!slot.clip.loop && s.time >= slot.clip.length) {
      // A clip that ends stops there, or holds its last pose; its time stays at the end so
      // normalizedTime reads 1.
      if (slot.clip.holdAtEnd) {
        s.time = slot.clip.length;
      } else {
        s = State{false, slot.clip.length, s.speed};
        restPending_ = true;
      }
    }
  }
}

void Animation::ApplyPose() {
  if (!restPending_ && !isPlaying()) return;  // parts at rest are left to the game's own code
  struct Blend {
    float weight = 0;
    Quaternion rotation{1, 0, 0, 0};
    Vector3 weightedOffset{0, 0, 0};
  };
  std::vector<Blend> blends(parts_.size());
  for (Slot& slot : slots_) {
    const State& s = slot.state;
    if (!s.playing || s.weight <= 0) continue;
    Resolve(slot);
    const float at = slot.clip.loop ? std::fmod(s.time, slot.clip.length) : std::min(s.time, slot.clip.length);
    for (std::size_t t = 0; t < slot.clip.tracks.size(); ++t) {
      if (slot.trackParts[t] < 0) continue;
      const PartKey key = SampleTrack(slot.clip.tracks[t], at);
      Blend& b = blends[static_cast<std::size_t>(slot.trackParts[t])];
      // A running weighted average of the rotations, so any number of clips blend evenly.
      b.rotation = glm::slerp(b.rotation, key.rotation, s.weight / (b.weight + s.weight));
      b.weightedOffset += key.offset * s.weight;
      b.weight += s.weight;
    }
  }
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    GameObject* object = parts_[i].object.get();
    if (!object) continue;  // the part was destroyed
    const Blend& b = blends[i];
    Quaternion rotation{1, 0, 0, 0};
    Vector3 offset{0, 0, 0};
    if (b.weight > 0) {
      // Weights short of 1 (a clip fading in from nothing) leave the rest pose the remainder.
      rotation = b.weight < 1 ? glm::slerp(Quaternion(1, 0, 0, 0), b.rotation, b.weight) : b.rotation;
      offset = b.weightedOffset / std::max(1.0f, b.weight);
    }
    Transform& part = object->transform();
    part.localRotation = parts_[i].restRotation * rotation;
    part.localPosition = parts_[i].restPosition + offset;
  }
  restPending_ = false;
}

}  // namespace rl
