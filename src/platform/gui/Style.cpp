#include "platform/gui/Style.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace rl::Looks {
namespace {
std::map<std::string, Texture, std::less<>> textures;
std::map<std::string, GUIStyle, std::less<>> styles;

Color ReadColor(const nlohmann::json& value, const std::string& where) {
  if (!value.is_array() || value.size() < 3 || value.size() > 4)
    throw std::runtime_error(where + ": a colour is [r, g, b] or [r, g, b, a] with components from 0 to 1");
  Color c;
  c.r = value[0].get<float>();
  c.g = value[1].get<float>();
  c.b = value[2].get<float>();
  c.a = value.size() == 4 ? value[3].get<float>() : 1.0f;
  return c;
}

TextAnchor ReadAnchor(const std::string& text, const std::string& where) {
  static const std::map<std::string, TextAnchor> anchors = {
      {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight}};
  auto found = anchors.find(text);
  if (found == anchors.end()) throw std::runtime_error(where + ": unknown alignment \"" + text + "\"");
  return found->second;
}

TexturePattern ReadPattern(const std::string& text, const std::string& where) {
  if (text == "none") return TexturePattern::None;
  if (text == "scope") return TexturePattern::Scope;
  throw std::runtime_error(where + ": unknown pattern \"" + text + "\" (none, scope)");
}

const Texture& TextureOrMissing(const std::string& name, const std::string& where) {
  auto found = textures.find(name);
  if (found == textures.end()) throw std::runtime_error(where + ": no texture named \"" + name + "\"");
  return found->second;
}
}  // namespace

bool Load(const std::string& file, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    if (error) *error = file + ": cannot be read";
    return false;
  }
  try {
    const nlohmann::json doc = nlohmann::json::parse(in);
    textures.clear();
    for (const auto& [name, t] : doc.at("textures").items()) {
      const std::string where = "textures." + name;
      Texture texture;
      texture.name = name;
      texture.color = ReadColor(t.at("color"), where + ".color");
      if (t.contains("caption")) texture.caption = t["caption"].get<std::string>();
      if (t.contains("captionColor")) texture.captionColor = ReadColor(t["captionColor"], where + ".captionColor");
      if (t.contains("cornerRadius")) texture.cornerRadius = t["cornerRadius"].get<float>();
      if (t.contains("pattern")) texture.pattern = ReadPattern(t["pattern"].get<std::string>(), where + ".pattern");
      if (t.contains("lineColor")) texture.lineColor = ReadColor(t["lineColor"], where + ".lineColor");
      textures[name] = texture;
    }
    styles.clear();
    for (const auto& [name, s] : doc.at("styles").items()) {
      const std::string where = "styles." + name;
      GUIStyle style;
      style.name = name;
      if (s.contains("textColor")) style.textColor = ReadColor(s["textColor"], where + ".textColor");
      if (s.contains("fontSize")) style.fontSize = s["fontSize"].get<float>();
      if (s.contains("alignment")) style.alignment = ReadAnchor(s["alignment"].get<std::string>(), where + ".alignment");
      if (s.contains("wordWrap")) style.wordWrap = s["wordWrap"].get<bool>();
      if (s.contains("background"))
        style.background = TextureOrMissing(s["background"].get<std::string>(), where + ".background");
      if (s.contains("activeBackground"))
        style.activeBackground = TextureOrMissing(s["activeBackground"].get<std::string>(), where + ".activeBackground");
      styles[name] = style;
    }
  } catch (const std::exception& e) {
    if (error) *error = file + ": " + e.what();  // the messages name the key; this adds the file
    return false;
  }
  return true;
}

const Texture& GetTexture(std::string_view name) {
  auto found = textures.find(name);
  if (found != textures.end()) return found->second;
  Log("No texture named " + std::string(name) + "; drawing it plain");
  Texture plain;
  plain.name = std::string(name);
  plain.color = {0.5f, 0.5f, 0.5f, 1};
  return textures.emplace(std::string(name), plain).first->second;
}

const GUIStyle& GetStyle(std::string_view name) {
  auto found = styles.find(name);
  if (found != styles.end()) return found->second;
  Log("No GUI style named " + std::string(name) + "; drawing it plain");
  GUIStyle plain;
  plain.name = std::string(name);
  return styles.emplace(std::string(name), plain).first->second;
}

}  // namespace rl::Looks
