/*
 * Turns a looks file into two maps keyed by name and serves textures and styles from them by
 * reference. Load passes ReadLooks to the data layer; ReadLooks fills a separate LookSet through
 * ReadTexture and ReadStyle, while the getters search the shared looks object. A getter that
 * misses adds a plain look to that object, so even a lookup can change it. References handed out
 * earlier do not outlive the set's replacement by a reload.
 */
#include "platform/gui/Style.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/data/DataFile.h"

namespace rl::Looks {
namespace {
using data::Value;

using TextureMap = std::map<std::string, Texture, std::less<>>;
using StyleMap = std::map<std::string, GUIStyle, std::less<>>;

// The looks in use. A reload builds a fresh set and swaps it in only when the whole file is good.
struct LookSet {
  TextureMap textures;
  StyleMap styles;
};
LookSet looks;

TextAnchor ReadAnchor(const Value& value) {
  // Static, so the table is built on the first call only. Names match exactly, case included:
  // "upperleft" is not found.
  static const std::map<std::string, TextAnchor, std::less<>> anchors = {
      {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight}};
  const std::string text = value.String();
  auto found = anchors.find(text);
  // Relies on Fail not returning, as the next line would otherwise dereference end().
  if (found == anchors.end()) value.Fail("unknown alignment \"" + text + "\"");
  return found->second;
}

TexturePattern ReadPattern(const Value& value) {
  const std::string text = value.String();
  if (text == "none") return TexturePattern::None;
  if (text == "scope") return TexturePattern::Scope;
  if (text == "padlock") return TexturePattern::Padlock;
  if (text == "cornerPadlock") return TexturePattern::CornerPadlock;
  value.Fail("unknown pattern \"" + text + "\" (none, scope, padlock, cornerPadlock)");
}

Texture ReadTexture(const std::string& name, const Value& t) {
  t.OnlyKeys({"color", "caption", "captionColor", "cornerRadius", "pattern", "lineColor", "edgeColor"});
  Texture texture;
  texture.name = name;
  // Unlike color, the keys below go through Find and may be absent, which leaves Texture's
  // defaults: without cornerRadius the radius stays 8.
  texture.color = t["color"].ColorValue();
  if (auto v = t.Find("caption")) texture.caption = v->String();
  if (auto v = t.Find("captionColor")) texture.captionColor = v->ColorValue();
  if (auto v = t.Find("cornerRadius")) texture.cornerRadius = v->Float(0, 10000);
  if (auto v = t.Find("pattern")) texture.pattern = ReadPattern(*v);
  if (auto v = t.Find("lineColor")) texture.lineColor = v->ColorValue();
  if (auto v = t.Find("edgeColor")) texture.edgeColor = v->ColorValue();
  return texture;
}

// Searches the map passed in, not the shared looks, so a style can name only textures from its own
// file.
const Texture& NamedTexture(const TextureMap& textures, const Value& value) {
  const std::string name = value.String();
  auto found = textures.find(name);
  if (found == textures.end()) value.Fail("no texture named \"" + name + "\"");
  return found->second;
}

GUIStyle ReadStyle(const std::string& name, const Value& s, const TextureMap& textures) {
  s.OnlyKeys({"textColor", "fontSize", "alignment", "wordWrap", "background", "activeBackground"});
  GUIStyle style;
  style.name = name;
  if (auto v = s.Find("textColor")) style.textColor = v->ColorValue();
  if (auto v = s.Find("fontSize")) style.fontSize = v->Float(1, 1000);
  if (auto v = s.Find("alignment")) style.alignment = ReadAnchor(*v);
  if (auto v = s.Find("wordWrap")) style.wordWrap = v->Bool();
  // Copied by value: the style carries its own texture and does not depend on the map's entry
  // afterwards.
  if (auto v = s.Find("background")) style.background = NamedTexture(textures, *v);
  if (auto v = s.Find("activeBackground")) style.activeBackground = NamedTexture(textures, *v);
  return style;
}

LookSet ReadLooks(const Value& top) {
  top.OnlyKeys({"textures", "styles"});
  LookSet read;
  // Textures come first because ReadStyle looks up backgrounds in read.textures; the other way
  // round, a style with a background would fail.
  for (const auto& [name, t] : top["textures"].Members()) read.textures[name] = ReadTexture(name, t);
  for (const auto& [name, s] : top["styles"].Members()) read.styles[name] = ReadStyle(name, s, read.textures);
  return read;
}
}  // namespace

bool Load(const std::string& file, std::string* error) { return data::LoadFile(file, looks, ReadLooks, error); }

const Texture& GetTexture(std::string_view name) {
  auto found = looks.textures.find(name);
  if (found != looks.textures.end()) return found->second;
  Log("No texture named " + std::string(name) + "; drawing it plain");
  Texture plain;
  plain.name = std::string(name);
  plain.color = {0.5f, 0.5f, 0.5f, 1};
  // Storing the plain texture lets the next lookup of this name succeed without logging. Map nodes
  // do not move, so references to other entries stay valid.
  return looks.textures.emplace(std::string(name), plain).first->second;
}

const GUIStyle& GetStyle(std::string_view name) {
  auto found = looks.styles.find(name);
  if (found != looks.styles.end()) return found->second;
  Log("No GUI style named " + std::string(name) + "; drawing it plain");
  // Both backgrounds keep an empty name, so their empty() is true.
  GUIStyle plain;
  plain.name = std::string(name);
  return looks.styles.emplace(std::string(name), plain).first->second;
}

}  // namespace rl::Looks
