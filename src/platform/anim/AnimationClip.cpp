// Clips: sampling, shape checks and the JSON clip files.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/anim/Animation.h"
#include "platform/data/DataFile.h"

namespace rl {

PartKey PartKey::Degrees(float time, Vector3 eulerDegrees, Vector3 offset) {
  return PartKey{time, Euler(eulerDegrees), offset};
}

// Finds the two keys around the moment by binary search, so the keys must already be in time
// order, as CheckAnimationClip demands. The returned key carries the time asked for, not that of a
// stored key. A track without keys gives no turn and no offset.
PartKey SampleTrack(const PartTrack& track, float seconds) {
  if (track.keys.empty()) return PartKey{seconds};
  // The first key later than `seconds`; equal times make a jump, never a division by zero.
  auto next = std::upper_bound(track.keys.begin(), track.keys.end(), seconds,
                               [](float t, const PartKey& key) { return t < key.time; });
  if (next == track.keys.begin()) return PartKey{seconds, next->rotation, next->offset};
  if (next == track.keys.end()) return PartKey{seconds, track.keys.back().rotation, track.keys.back().offset};
  const PartKey& from = *(next - 1);
  // Here from.time <= seconds < next->time, so the divisor is above zero and u lies from 0 up to
  // 1. Keys at 0.2 and 0.6 sampled at 0.3 give u = 0.25, a quarter of the way to the later key.
  const float u = (seconds - from.time) / (next->time - from.time);
  return PartKey{seconds, glm::slerp(from.rotation, next->rotation, u), glm::mix(from.offset, next->offset, u)};
}

// Stops at the first fault. Each message has the form "key: problem", and ReadClip splits it at
// the first ": ", so keep that form when adding a check.
bool CheckAnimationClip(const AnimationClip& clip, std::string* error) {
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return false;
  };
  if (clip.name.empty()) return fail("name: a clip needs a name");
  // Written as !(length > 0) so that NaN is refused too. The player divides by the length and
  // wraps looping time with it, so zero must not get through.
  if (!(clip.length > 0) || !std::isfinite(clip.length)) return fail("length: must be more than 0 seconds");
  for (std::size_t t = 0; t < clip.tracks.size(); ++t) {
    const PartTrack& track = clip.tracks[t];
    const std::string where = "tracks[" + std::to_string(t) + "]";
    // These are the paths with an empty name in them, such as "/head" or "head//ear_l", which the
    // player's path search could never match to a part.
    if (track.part.empty() || track.part.front() == '/' || track.part.back() == '/' ||
        track.part.find("//") != std::string::npos)
      return fail(where + ".part: must name a part below the model root, like \"head/ear_l\"");
    if (track.keys.empty()) return fail(where + ".keys: a track needs at least one key");
    for (std::size_t k = 0; k < track.keys.size(); ++k) {
      const float time = track.keys[k].time;
      const std::string keyWhere = where + ".keys[" + std::to_string(k) + "]";
      // The negated comparison also catches NaN. A key exactly at the clip's end is allowed, so a
      // last pose can sit at time == length.
      if (!(time >= 0) || time > clip.length)
        return fail(keyWhere + ".time: must lie within the clip (0 to " + std::to_string(clip.length) + " s)");
      // Equal times pass on purpose: with keys at 0, 0.5, 0.5 and 1, sampling at 0.5 starts from
      // the second of the pair, which makes the pose jump there.
      if (k > 0 && time < track.keys[k - 1].time) return fail(keyWhere + ".time: keys must be in time order");
    }
  }
  return true;
}

// ---- the JSON clip files ----

namespace {

template <int N>
glm::vec<N, float> Numbers(const data::Value& value) {
  // N is given as both the lower and the upper bound of the count, which the indexing below relies
  // on.
  const std::vector<data::Value> elements = value.Elements(N, N, "numbers");
  glm::vec<N, float> v;
  for (int i = 0; i < N; ++i) v[i] = elements[static_cast<std::size_t>(i)].Float();
  return v;
}

// An optional true/false key; false when left out.
bool Flag(const data::Value& object, std::string_view key) {
  const std::optional<data::Value> value = object.Find(key);
  return value && value->Bool();
}

PartKey ReadKey(const data::Value& json) {
  json.OnlyKeys({"time", "rotation", "quaternion", "offset"});
  PartKey key;
  key.time = json["time"].Float();
  const std::optional<data::Value> rotation = json.Find("rotation"), quaternion = json.Find("quaternion");
  if (rotation && quaternion) quaternion->Fail("give either rotation or quaternion, not both");
  if (rotation) key.rotation = Euler(Numbers<3>(*rotation));
  if (quaternion) {
    const Vector4 q = Numbers<4>(*quaternion);
    const Quaternion turn(q[0], q[1], q[2], q[3]);  // w, x, y, z
    // Checked before normalizing, which would divide by a length near zero; the negated form
    // refuses NaN as well. Other lengths are accepted and scaled to 1, so [2, 0, 0, 0] becomes [1,
    // 0, 0, 0].
    if (!(glm::length(turn) > 1e-6f)) quaternion->Fail("must not be all zero");
    key.rotation = glm::normalize(turn);
  }
  if (const std::optional<data::Value> offset = json.Find("offset")) key.offset = Numbers<3>(*offset);
  return key;
}

AnimationClip ReadClip(const data::Value& json) {
  json.OnlyKeys({"name", "length", "loop", "hold", "tracks"});
  AnimationClip clip;
  clip.name = json["name"].String();
  clip.length = json["length"].Float();
  clip.loop = Flag(json, "loop");
  clip.holdAtEnd = Flag(json, "hold");
  for (const data::Value& trackJson : json["tracks"].Elements()) {
    trackJson.OnlyKeys({"part", "keys"});
    PartTrack track;
    track.part = trackJson["part"].String();
    for (const data::Value& key : trackJson["keys"].Elements()) track.keys.push_back(ReadKey(key));
    clip.tracks.push_back(std::move(track));
  }
  std::string fault;
  if (!CheckAnimationClip(clip, &fault)) {
    // The check names the key below the clip ("tracks[0].keys[1].time: …").
    const std::size_t colon = fault.find(": ");
    if (colon == std::string::npos) json.Fail(fault);
    // Joins the clip's own path to the key in the fault: "clips[2]" and "tracks[0].keys[1].time:
    // ..." give "clips[2].tracks[0].keys[1].time", with the text after the colon as the problem.
    throw data::Fault(json.path() + "." + fault.substr(0, colon), fault.substr(colon + 2));
  }
  return clip;
}

std::vector<AnimationClip> ReadClips(const data::Value& doc) {
  doc.OnlyKeys({"clips"});
  std::vector<AnimationClip> read;
  std::unordered_map<std::string, std::size_t> named;  // each name's first clip
  for (const data::Value& clipJson : doc["clips"].Elements(0, kMostClipsPerFile, "clips")) {
    read.push_back(ReadClip(clipJson));
    // The clip is already in the list, so its index is size - 1. emplace keeps the earlier entry
    // when the name is taken: if clips[0] and clips[3] share a name, the fault is raised at
    // clips[3] and points to clips[0].
    const auto [earlier, fresh] = named.emplace(read.back().name, read.size() - 1);
    if (!fresh)
      clipJson["name"].Fail("\"" + read.back().name + "\" is also the name of clips[" + std::to_string(earlier->second) + "]");
  }
  return read;
}

}  // namespace

// Names are compared only within this one file; a clip whose name is already in `out` is still
// appended, and Animation::AddClip lets the later one replace the earlier.
bool LoadAnimationClips(const std::string& file, std::vector<AnimationClip>& out, std::string* error) {
  std::optional<std::vector<AnimationClip>> read = data::ReadFile(file, ReadClips, error);
  if (!read) return false;
  // Nothing is appended until the whole file has been read, so a bad file leaves `out` as it was.
  for (AnimationClip& clip : *read) out.push_back(std::move(clip));
  return true;
}

}  // namespace rl
