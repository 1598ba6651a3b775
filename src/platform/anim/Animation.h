#pragma once
// Animation clips and the animation player of a model.
//
// A model is a hierarchy of named parts below its root object. A clip moves some of those
// parts: each track names a part by its path below the root ("head", "head/ear_l") and holds
// keyframes of a rotation applied on top of the part's rest rotation and an offset added to
// its rest position. The Animation component on the model's root plays clips, cross-fades
// between them and poses the parts once per frame (the engine steps them after the routines).
//
// Playing a clip that is already playing goes on playing it, so a controller may ask for its
// clip every frame; PlayFromStart is the way to start it over.
//
// Index: Clips · Clip data files · Animation component · The players the engine steps

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace rl {

// ---- Clips ----

// One keyframe of a part: at `time` seconds into the clip, the part is turned by `rotation`
// (on top of its rest rotation) and moved by `offset` (from its rest position, parent space).
struct PartKey {
  float time = 0;                     // seconds from the clip's start
  Quaternion rotation{1, 0, 0, 0};    // rest × rotation is the part's local rotation
  Vector3 offset{0, 0, 0};            // rest position + offset is the part's local position

  // A key written with Euler angles in degrees (yaw about Y, pitch about X, roll about Z).
  static PartKey Degrees(float time, Vector3 eulerDegrees, Vector3 offset = {0, 0, 0});
};

// The keys of one part, in time order; the pose between two keys is slerped and lerped.
struct PartTrack {
  std::string part;            // path below the model root, child names joined by '/'
  std::vector<PartKey> keys;   // at least one; before the first and after the last key they hold
};

struct AnimationClip {
  std::string name;                // what Play and CrossFade call it
  float length = 1;                // seconds
  bool loop = false;               // a looping clip starts over at its end; others stop there
  std::vector<PartTrack> tracks;
  // A clip that ends keeps its last pose and stays playing until stopped or replaced (a death
  // or a landing ends lying down and stays so); without it the parts go back to rest.
  bool holdAtEnd = false;
};

// The pose of a track at `seconds` into its clip (already wrapped or clamped to the clip).
PartKey SampleTrack(const PartTrack& track, float seconds);
// Checks a clip's shape: a name, a positive length, tracks naming a part, keys in time order
// within the clip. On a fault, `error` names the field ("tracks[0].keys[1].time: ...").
bool CheckAnimationClip(const AnimationClip& clip, std::string* error);

// ---- Clip data files ----

// The most clips one clip file may hold: far more than a model plays, few enough that a file of
// them (within the data files' size limit) loads at once.
inline constexpr std::size_t kMostClipsPerFile = 1000;

// Reads clips from a JSON file of the form
//   {"clips": [{"name": "Shoot", "length": 0.25, "loop": false, "hold": false,
//               "tracks": [{"part": "body", "keys": [{"time": 0, "rotation": [pitch, yaw, roll],
//                                                     "offset": [x, y, z]}]}]}]}
// where "rotation" is Euler degrees (x, y, z as rl::Euler takes them) or, instead,
// "quaternion": [w, x, y, z]; both default to no change; "hold" is holdAtEnd. Appends to `out` only when the whole
// file is good; otherwise `error` names the file and key, e.g.
// "rifles.json: clips[2].tracks[0].keys[1].time: keys must be in time order". Two clips of one
// name, or more than kMostClipsPerFile clips, refuse the file.
bool LoadAnimationClips(const std::string& file, std::vector<AnimationClip>& out, std::string* error);

// ---- Animation component ----

// The animation player of a model, on its root object.
class Animation : public Component {
 public:
  Animation() = default;
  // A copy takes the clips and scene values; it plays nothing and finds its own parts.
  Animation(const Animation& other);
  ~Animation() override;

  // Scene values
  std::string clip;               // the default clip, played at start when playAutomatically
  bool playAutomatically = true;

  // Clips
  void AddClip(AnimationClip clip);                        // a clip of the same name is replaced
  const AnimationClip* GetClip(std::string_view name) const;  // nullptr for an unknown name
  std::size_t clipCount() const { return slots_.size(); }

  // Playing
  // At full weight, stopping the others; a clip already playing (or fading) goes on from where
  // it is, one that is not starts from its beginning. False for an unknown name.
  bool Play(std::string_view name);
  bool PlayFromStart(std::string_view name);  // as Play, but always from the beginning
  // Fades `name` in over `fadeLength` seconds while the others fade out; a clip not already
  // playing starts from its beginning. False for an unknown name.
  bool CrossFade(std::string_view name, float fadeLength = 0.3f);
  void Stop();                                    // stops every clip; the parts go back to rest
  bool IsPlaying(std::string_view name) const;    // playing, fading in or fading out
  bool isPlaying() const;                         // any clip is playing
  // Time over length: keeps counting for a looping clip (2.5 is the middle of its third loop);
  // stays at 1 once a clip that ends has ended (held or not). 0 for an unknown or stopped clip.
  float normalizedTime(std::string_view name) const;
  float weight(std::string_view name) const;      // blend weight from 0 to 1; 0 when not playing
  void SetSpeed(std::string_view name, float speed);  // play rate, 1 by default, 0 or more
  float speed(std::string_view name) const;

  // Engine use
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Advance(float seconds);    // moves the clocks and fades by `seconds` of game time
  void ApplyPose();               // writes the blended pose into the parts

 private:
  struct State {
    bool playing = false;
    float time = 0;          // seconds since the clip started, not wrapped
    float speed = 1;
    float weight = 0;
    float targetWeight = 0;
    float fadeRate = 0;      // weight per second towards targetWeight; 0 jumps at once
  };
  struct Slot {
    AnimationClip clip;
    State state;
    bool resolved = false;
    std::vector<int> trackParts;  // per track: index into parts_, or -1 for a missing part
  };
  struct PosedPart {
    Ref<GameObject> object;
    Vector3 restPosition;
    Quaternion restRotation;
  };

  Slot* Find(std::string_view name);
  const Slot* Find(std::string_view name) const;
  void Resolve(Slot& slot);            // looks the clip's parts up once, remembering rest poses
  int PartIndex(const std::string& path);
  void Register();
  void Unregister();

  // Clip names to their slots, so that adding and finding a clip cost the same for a model of
  // many clips as of few.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::vector<Slot> slots_;
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> slotOf_;
  std::vector<PosedPart> parts_;              // every part some clip has touched
  std::vector<std::string> reportedMissing_;  // paths already logged as missing
  bool restPending_ = false;                  // the parts must go back to rest once
  bool registered_ = false;
};

// ---- The players the engine steps ----

// Every enabled Animation of the run, in the order they were enabled.
class AnimationPlayers {
 public:
  // The running engine's players (the engine owns them and steps them once a frame).
  static AnimationPlayers& Get();

  void Add(Animation& player);     // from OnEnable; a second Add is ignored
  void Remove(Animation& player);  // from OnDisable and the destructor
  // Every enabled player: Advance by `seconds` of game time, then ApplyPose.
  void Step(float seconds);
  std::size_t count() const { return players_.size(); }

 private:
  std::vector<Animation*> players_;
};


}  // namespace rl
