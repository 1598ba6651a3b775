// Clips: sampling, shape checks and the JSON clip files.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/anim/Animation.h"

namespace rl {

PartKey PartKey::Degrees(float time, Vector3 eulerDegrees, Vector3 offset) {
  return PartKey{time, Euler(eulerDegrees), offset};
}

PartKey SampleTrack(const PartTrack& track, float seconds) {
  if (track.keys.empty()) return PartKey{seconds};
  // The first key later than `seconds`; equal times make a jump, never a division by zero.
  auto next = std::upper_bound(track.keys.begin(), track.keys.end(), seconds,
                               [](float t, const PartKey& key) { return t < key.time; });
  if (next == track.keys.begin()) return PartKey{seconds, next->rotation, next->offset};
  if (next == track.keys.end()) return PartKey{seconds, track.keys.back().rotation, track.keys.back().offset};
  const PartKey& from = *(next - 1);
  const float u = (seconds - from.time) / (next->time - from.time);
  return PartKey{seconds, glm::slerp(from.rotation, next->rotation, u), glm::mix(from.offset, next->offset, u)};
}

bool CheckAnimationClip(const AnimationClip& clip, std::string* error) {
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return false;
  };
  if (clip.name.empty()) return fail("name: a clip needs a name");
  if (!(clip.length > 0) || !std::isfinite(clip.length)) return fail("length: must be more than 0 seconds");
  for (std::size_t t = 0; t < clip.tracks.size(); ++t) {
    const PartTrack& track = clip.tracks[t];
    const std::string where = "tracks[" + std::to_string(t) + "]";
    if (track.part.empty() || track.part.front() == '/' || track.part.back() == '/' ||
        track.part.find("//") != std::string::npos)
      return fail(where + ".part: must name a part below the model root, like \"head/ear_l\"");
    if (track.keys.empty()) return fail(where + ".keys: a track needs at least one key");
    for (std::size_t k = 0; k < track.keys.size(); ++k) {
      const float time = track.keys[k].time;
      const std::string keyWhere = where + ".keys[" + std::to_string(k) + "]";
      if (!(time >= 0) || time > clip.length)
        return fail(keyWhere + ".time: must lie within the clip (0 to " + std::to_string(clip.length) + " s)");
      if (k > 0 && time < track.keys[k - 1].time) return fail(keyWhere + ".time: keys must be in time order");
    }
  }
  return true;
}

// ---- the JSON clip files ----

namespace {

// A fault in the file, already naming its key.
struct BadKey : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const nlohmann::json& Member(const nlohmann::json& object, const char* key, const std::string& where) {
  if (!object.contains(key)) throw BadKey(where + "." + key + ": missing");
  return object[key];
}

float Number(const nlohmann::json& value, const std::string& where) {
  if (!value.is_number()) throw BadKey(where + ": must be a number");
  return value.get<float>();
}

template <int N>
glm::vec<N, float> Numbers(const nlohmann::json& value, const std::string& where) {
  if (!value.is_array() || value.size() != N)
    throw BadKey(where + ": must be a list of " + std::to_string(N) + " numbers");
  glm::vec<N, float> v;
  for (int i = 0; i < N; ++i) v[i] = Number(value[static_cast<std::size_t>(i)], where + "[" + std::to_string(i) + "]");
  return v;
}

// An optional true/false key; false when absent.
bool Flag(const nlohmann::json& object, const char* key, const std::string& where) {
  if (!object.contains(key)) return false;
  if (!object[key].is_boolean()) throw BadKey(where + "." + key + ": must be true or false");
  return object[key].get<bool>();
}

void CheckKnownKeys(const nlohmann::json& object, std::initializer_list<const char*> known, const std::string& where) {
  if (!object.is_object()) throw BadKey(where + ": must be an object");
  for (const auto& [key, value] : object.items()) {
    (void)value;
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
      throw BadKey(where + "." + key + ": unknown key");
  }
}

PartKey ReadKey(const nlohmann::json& json, const std::string& where) {
  CheckKnownKeys(json, {"time", "rotation", "quaternion", "offset"}, where);
  PartKey key;
  key.time = Number(Member(json, "time", where), where + ".time");
  if (json.contains("rotation") && json.contains("quaternion"))
    throw BadKey(where + ".quaternion: give either rotation or quaternion, not both");
  if (json.contains("rotation")) key.rotation = Euler(Numbers<3>(json["rotation"], where + ".rotation"));
  if (json.contains("quaternion")) {
    const Vector4 q = Numbers<4>(json["quaternion"], where + ".quaternion");
    const Quaternion rotation(q[0], q[1], q[2], q[3]);  // w, x, y, z
    if (!(glm::length(rotation) > 1e-6f)) throw BadKey(where + ".quaternion: must not be all zero");
    key.rotation = glm::normalize(rotation);
  }
  if (json.contains("offset")) key.offset = Numbers<3>(json["offset"], where + ".offset");
  return key;
}

AnimationClip ReadClip(const nlohmann::json& json, const std::string& where) {
  CheckKnownKeys(json, {"name", "length", "loop", "hold", "tracks"}, where);
  AnimationClip clip;
  const nlohmann::json& name = Member(json, "name", where);
  if (!name.is_string()) throw BadKey(where + ".name: must be text");
  clip.name = name.get<std::string>();
  clip.length = Number(Member(json, "length", where), where + ".length");
  clip.loop = Flag(json, "loop", where);
  clip.holdAtEnd = Flag(json, "hold", where);
  const nlohmann::json& tracks = Member(json, "tracks", where);
  if (!tracks.is_array()) throw BadKey(where + ".tracks: must be a list");
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const std::string trackWhere = where + ".tracks[" + std::to_string(t) + "]";
    CheckKnownKeys(tracks[t], {"part", "keys"}, trackWhere);
    PartTrack track;
    const nlohmann::json& part = Member(tracks[t], "part", trackWhere);
    if (!part.is_string()) throw BadKey(trackWhere + ".part: must be text");
    track.part = part.get<std::string>();
    const nlohmann::json& keys = Member(tracks[t], "keys", trackWhere);
    if (!keys.is_array()) throw BadKey(trackWhere + ".keys: must be a list");
    for (std::size_t k = 0; k < keys.size(); ++k)
      track.keys.push_back(ReadKey(keys[k], trackWhere + ".keys[" + std::to_string(k) + "]"));
    clip.tracks.push_back(std::move(track));
  }
  std::string fault;
  if (!CheckAnimationClip(clip, &fault)) throw BadKey(where + "." + fault);
  return clip;
}

// The file's name as messages show it: designers know their files by name, not full path.
std::string ShownName(const std::string& file) {
  const std::size_t slash = file.find_last_of('/');
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

}  // namespace

bool LoadAnimationClips(const std::string& file, std::vector<AnimationClip>& out, std::string* error) {
  const std::string shown = ShownName(file);
  std::ifstream in(file);
  if (!in) {
    if (error) *error = file + ": cannot be read";
    return false;
  }
  try {
    const nlohmann::json doc = nlohmann::json::parse(in);
    if (!doc.is_object()) throw BadKey("the file must hold an object with a \"clips\" list");
    if (!doc.contains("clips")) throw BadKey("clips: missing");
    const nlohmann::json& clips = doc["clips"];
    if (!clips.is_array()) throw BadKey("clips: must be a list");
    std::vector<AnimationClip> read;
    for (std::size_t c = 0; c < clips.size(); ++c) {
      const std::string where = "clips[" + std::to_string(c) + "]";
      read.push_back(ReadClip(clips[c], where));
      for (std::size_t earlier = 0; earlier + 1 < read.size(); ++earlier)
        if (read[earlier].name == read.back().name)
          throw BadKey(where + ".name: \"" + read.back().name + "\" is also the name of clips[" +
                       std::to_string(earlier) + "]");
    }
    // Nothing is appended until the whole file has been read, so a bad file leaves `out` as it was.
    for (AnimationClip& clip : read) out.push_back(std::move(clip));
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    if (error) *error = shown + ": not valid JSON (" + e.what() + ")";
  } catch (const std::exception& e) {
    if (error) *error = shown + ": " + e.what();
  }
  return false;
}

}  // namespace rl
