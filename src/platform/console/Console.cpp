#include "platform/console/Console.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/console/Names.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Rendering.h"
#include "platform/store/Prefs.h"
#include "platform/store/SettingsStore.h"

namespace rl {
namespace {

constexpr int kConsoleFinger = 0;
constexpr float kFrameSeconds = 1.0f / 60.0f;

// Splits a line as a shell splits words: blanks separate, "double quotes" group (with \n for a
// line break and \" for a quote), and # outside quotes starts a comment.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string* error) {
  words.clear();
  std::string word;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char ch = line[i];
    if (quoted) {
      if (ch == '"') {
        quoted = false;
      } else if (ch == '\\' && i + 1 < line.size() && (line[i + 1] == 'n' || line[i + 1] == '"' || line[i + 1] == '\\')) {
        word += line[i + 1] == 'n' ? '\n' : line[i + 1];
        ++i;
      } else {
        word += ch;
      }
      continue;
    }
    if (ch == '#') break;
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (ch == '"') quoted = true;
    else word += ch;
  }
  if (quoted) {
    if (error) *error = "a double quote is not closed";
    return false;
  }
  if (inWord) words.push_back(std::move(word));
  return true;
}

bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(out);
}

std::vector<std::string> SplitBlanks(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> parts;
  for (std::string part; in >> part;) parts.push_back(part);
  return parts;
}

// Numbers and lists of numbers compare within 1e-4; anything else as exact text.
bool ValuesMatch(const std::string& actual, const std::string& expected) {
  const auto a = SplitBlanks(actual), e = SplitBlanks(expected);
  if (!a.empty() && a.size() == e.size()) {
    bool numeric = true, equal = true;
    for (std::size_t i = 0; i < a.size() && numeric; ++i) {
      double x, y;
      numeric = ParseNumber(a[i], x) && ParseNumber(e[i], y);
      if (numeric && std::abs(x - y) > 1e-4) equal = false;
    }
    if (numeric) return equal;
  }
  return actual == expected;
}

Vector2 ToTouch(double x, double y) {
  return {static_cast<float>(x), static_cast<float>(Screen::height() - y)};
}

bool WidgetMatches(const GuiWidget& w, const std::string& label) {
  return w.text == label || (!w.style.name.empty() && w.style.name == label) ||
         (!w.texture.name.empty() && w.texture.name == label);
}

}  // namespace

Console::Console(Engine& engine) : engine_(engine) {
  output = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
  NameRegistry& names = Names();
  names.Add("scene", [this] { return engine_.activeScene().name; });
  names.Add("Time.time", [] { return FormatValue(Time::time()); });
  names.Add("Time.deltaTime", [] { return FormatValue(Time::deltaTime()); });
  names.Add("Time.unscaledTime", [] { return FormatValue(Time::unscaledTime()); });
  names.Add("Time.frameCount", [] { return FormatValue(static_cast<double>(Time::frameCount())); });
  names.Add("Time.timeScale", [] { return FormatValue(Time::timeScale()); },
            [](std::string_view text) {
              float scale;
              if (!ParseValue(text, scale)) return false;
              Time::SetTimeScale(scale);
              return true;
            });
  names.Add("Time.fixedDeltaTime", [] { return FormatValue(Time::fixedDeltaTime()); });
  names.Add("render.sky", [] { return RenderSettings().skybox; },
            [](std::string_view text) {
              if (!FindSky(std::string(text))) return false;
              RenderSettings().skybox = std::string(text);
              return true;
            });
  names.AddStatic("render.fog", &RenderSettings().fog);
  names.AddStatic("render.fogDensity", &RenderSettings().fogDensity);
  names.Add("render.ambient", [] {
    const Color c = RenderSettings().ambientLight;
    return FormatValue(c.r) + " " + FormatValue(c.g) + " " + FormatValue(c.b) + " " + FormatValue(c.a);
  });
}

bool Console::LoadFile(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = path + ": cannot be read";
    return false;
  }
  script_.clear();
  next_ = 0;
  int number = 0;
  for (std::string text; std::getline(in, text);) script_.push_back({path, ++number, text});
  return true;
}

void Console::Submit(const std::string& line) {
  typed_.push_back({"console", ++typedCount_, line});
}

bool Console::scriptFinished() const {
  return stopped_ || (next_ >= script_.size() && frameInputs_.empty());
}

bool Console::BeforeFrame() {
  while (true) {
    if (!frameInputs_.empty()) {
      auto input = std::move(frameInputs_.front());
      frameInputs_.erase(frameInputs_.begin());
      input();
      return true;
    }
    if (!typed_.empty()) {
      Line line = std::move(typed_.front());
      typed_.erase(typed_.begin());
      typedLineRunning_ = true;
      Execute(line);
      typedLineRunning_ = false;
      continue;
    }
    if (stopped_ || next_ >= script_.size()) return false;
    const Line& line = script_[next_++];
    if (!Execute(line)) {
      stopped_ = true;
      return false;
    }
  }
}

void Console::AfterFrame() {
  if (!captureThisFrame_) return;
  captureThisFrame_ = false;
  std::string error;
  if (!captureScreenshot(*screenshotFile_, &error)) Fail(*screenshotLine_, "screenshot: " + error);
  else output("screenshot written to " + *screenshotFile_);
  screenshotFile_.reset();
}

void Console::Fail(const Line& line, const std::string& message) {
  output(line.file + ":" + std::to_string(line.number) + ": error: " + message);
  if (!typedLineRunning_) {
    exitCode_ = 2;
    stopped_ = true;
  }
}

std::optional<std::string> Console::ReadName(const std::string& name, std::string* error) const {
  World& world = engine_.world();
  auto object = [&](std::string_view prefix) -> GameObject* {
    GameObject* found = world.FindAny(std::string_view(name).substr(prefix.size()));
    if (!found && error) *error = "no scene object is named " + name.substr(prefix.size());
    return found;
  };
  if (name.rfind("store.", 0) == 0) return FormatValue(Prefs::GetInt(std::string_view(name).substr(6)));
  if (name.rfind("active.", 0) == 0) {
    GameObject* o = object("active.");
    if (!o) return std::nullopt;
    return FormatValue(o->activeInHierarchy());
  }
  if (name.rfind("pos.", 0) == 0) {
    GameObject* o = object("pos.");
    if (!o) return std::nullopt;
    return FormatValue(o->transform().position());
  }
  if (name.rfind("ui.", 0) == 0) {
    GameObject* o = object("ui.");
    if (!o) return std::nullopt;
    if (auto* text = o->GetComponent<UIText>()) return text->text;
    if (auto* button = o->GetComponent<UIButton>()) return button->label;
    if (error) *error = "the object " + o->name + " has no text element";
    return std::nullopt;
  }
  if (auto value = Names().Get(name)) return value;
  if (error) *error = "no value is named " + name;
  return std::nullopt;
}

bool Console::Execute(const Line& line) {
  std::vector<std::string> words;
  std::string error;
  if (!SplitWords(line.text, words, &error)) {
    Fail(line, error);
    return false;
  }
  if (words.empty()) return true;
  const std::string& command = words[0];
  const std::size_t args = words.size() - 1;
  auto usage = [&](const char* form) {
    Fail(line, std::string("usage: ") + form);
    return false;
  };
  auto number = [&](std::size_t index, double& out) {
    if (ParseNumber(words[index], out)) return true;
    Fail(line, command + ": \"" + words[index] + "\" is not a number");
    return false;
  };
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) frameInputs_.emplace_back([] {});
  };
  InputState& input = engine_.input();

  if (command == "store") {
    if (args != 2) return usage("store KEY VALUE");
    int value;
    if (!ParseValue(words[2], value)) {
      Fail(line, "store: \"" + words[2] + "\" is not a whole number");
      return false;
    }
    Prefs::SetInt(words[1], value);
    return true;
  }
  if (command == "set") {
    if (args != 2) return usage("set NAME VALUE");
    if (!Names().Set(words[1], words[2], &error)) {
      Fail(line, "set: " + error);
      return false;
    }
    return true;
  }
  if (command == "load") {
    if (args != 1) return usage("load SCENE");
    if (!engine_.buildList().IndexOf(words[1])) {
      Fail(line, "load: no scene named " + words[1] + " in the build list");
      return false;
    }
    engine_.RequestScene(words[1]);
    return true;
  }
  if (command == "frames" || command == "run") {
    if (args != 1) return usage(command == "frames" ? "frames N" : "run SECONDS");
    double n;
    if (!number(1, n)) return false;
    if (n < 0) {
      Fail(line, command + ": the count cannot be negative");
      return false;
    }
    frames(command == "frames" ? static_cast<int>(n) : static_cast<int>(std::ceil(n * 60 - 1e-9)));
    return true;
  }
  if (command == "tap") {
    double x, y;
    if (args != 2) return usage("tap X Y");
    if (!number(1, x) || !number(2, y)) return false;
    const Vector2 p = ToTouch(x, y);
    frameInputs_.emplace_back([&input, p] { input.FingerDown(kConsoleFinger, p); });
    frameInputs_.emplace_back([&input, p] { input.FingerUp(kConsoleFinger, p); });
    return true;
  }
  if (command == "drag") {
    double x1, y1, x2, y2, n;
    if (args != 5) return usage("drag X1 Y1 X2 Y2 N");
    if (!number(1, x1) || !number(2, y1) || !number(3, x2) || !number(4, y2) || !number(5, n)) return false;
    const int steps = std::max(1, static_cast<int>(n));
    const Vector2 from = ToTouch(x1, y1), to = ToTouch(x2, y2);
    frameInputs_.emplace_back([&input, from] { input.FingerDown(kConsoleFinger, from); });
    for (int i = 1; i <= steps; ++i) {
      const Vector2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
      frameInputs_.emplace_back([&input, p] { input.FingerMove(kConsoleFinger, p); });
    }
    frameInputs_.emplace_back([&input, to] { input.FingerUp(kConsoleFinger, to); });
    return true;
  }
  if (command == "hold") {
    double x, y, n;
    if (args != 3) return usage("hold X Y N");
    if (!number(1, x) || !number(2, y) || !number(3, n)) return false;
    const Vector2 p = ToTouch(x, y);
    const int count = std::max(1, static_cast<int>(n));
    frameInputs_.emplace_back([&input, p] { input.FingerDown(kConsoleFinger, p); });
    frames(count - 1);
    frameInputs_.emplace_back([&input, p] { input.FingerUp(kConsoleFinger, p); });
    return true;
  }
  if (command == "press") {
    if (args != 1) return usage("press LABEL");
    std::optional<Vector2> centre;
    for (const GuiWidget& w : engine_.gui().lastPass())
      if (WidgetMatches(w, words[1])) {
        centre = w.screenRect.center();
        break;
      }
    if (!centre)
      for (UIElement* e : ShownElements())
        if (e->gameObject().name == words[1]) {
          centre = e->screenRect().center();
          break;
        }
    if (!centre) {
      Fail(line, "press: nothing on the screen is labelled " + words[1]);
      return false;
    }
    const Vector2 p = ToTouch(centre->x, centre->y);
    frameInputs_.emplace_back([&input, p] { input.FingerDown(kConsoleFinger, p); });
    frameInputs_.emplace_back([&input, p] { input.FingerUp(kConsoleFinger, p); });
    return true;
  }
  if (command == "key") {
    if (args != 1) return usage("key NAME");
    const KeyCode key = KeyFromName(words[1]);
    if (key == KeyCode::None) {
      Fail(line, "key: unknown key " + words[1]);
      return false;
    }
    frameInputs_.emplace_back([&input, key] { input.KeyDown(key); });
    return true;
  }
  if (command == "print") {
    if (args != 1) return usage("print NAME");
    auto value = ReadName(words[1], &error);
    if (!value) {
      Fail(line, "print: " + error);
      return false;
    }
    output(words[1] + " = " + *value);
    return true;
  }
  if (command == "expect") {
    if (args != 2) return usage("expect NAME VALUE");
    auto actual = ReadName(words[1], &error);
    if (!actual) {
      Fail(line, "expect: " + error);
      return false;
    }
    std::string expected = words[2];
    if (expected.size() > 1 && expected[0] == '@') {
      auto other = ReadName(expected.substr(1), &error);
      if (!other) {
        Fail(line, "expect: " + error);
        return false;
      }
      expected = *other;
    }
    if (!ValuesMatch(*actual, expected)) {
      output("expect failed (" + line.file + ":" + std::to_string(line.number) + "): " + words[1] + " is " +
             *actual + ", expected " + expected);
      if (!typedLineRunning_) exitCode_ = std::max(exitCode_, 1);
    }
    return true;
  }
  if (command == "expect-log" || command == "expect-no-log") {
    if (args != 1) return usage(command == "expect-log" ? "expect-log TEXT" : "expect-no-log TEXT");
    bool seen = false;
    for (std::size_t i = logSeen_; i < log::Count() && !seen; ++i)
      if (const std::string* text = log::LineAt(i)) seen = *text == words[1];
    if (seen != (command == "expect-log")) {
      output("expect failed (" + line.file + ":" + std::to_string(line.number) + "): the log " +
             (seen ? "has" : "has no") + " line \"" + words[1] + "\"");
      if (!typedLineRunning_) exitCode_ = std::max(exitCode_, 1);
    }
    return true;
  }
  if (command == "clear-log") {
    logSeen_ = log::Count();
    return true;
  }
  if (command == "expect-gui" || command == "expect-no-gui") {
    const bool wanted = command == "expect-gui";
    if (!(args == 1 || (wanted && args == 5))) return usage(wanted ? "expect-gui LABEL [X Y W H]" : "expect-no-gui LABEL");
    std::optional<Rect> at;
    if (args == 5) {
      double x, y, w, h;
      if (!number(2, x) || !number(3, y) || !number(4, w) || !number(5, h)) return false;
      at = Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    }
    bool found = false;
    for (const GuiWidget& w : engine_.gui().lastPass()) {
      if (!WidgetMatches(w, words[1])) continue;
      if (at && (std::abs(w.rect.x - at->x) > 1e-3 || std::abs(w.rect.y - at->y) > 1e-3 ||
                 std::abs(w.rect.width - at->width) > 1e-3 || std::abs(w.rect.height - at->height) > 1e-3))
        continue;
      found = true;
      break;
    }
    if (found != wanted) {
      output("expect failed (" + line.file + ":" + std::to_string(line.number) + "): the last GUI pass drew " +
             (found ? "a" : "no") + " widget labelled " + words[1] + (at ? " at the given rectangle" : ""));
      if (!typedLineRunning_) exitCode_ = std::max(exitCode_, 1);
    }
    return true;
  }
  if (command == "dump") {
    if (args != 0) return usage("dump");
    output(Dump());
    return true;
  }
  if (command == "screenshot") {
    if (args != 1) return usage("screenshot FILE");
    if (!captureScreenshot) {
      Fail(line, "screenshot: nothing is drawn in a headless run");
      return false;
    }
    screenshotFile_ = words[1];
    screenshotLine_ = line;
    frameInputs_.emplace_back([this] { captureThisFrame_ = true; });
    return true;
  }
  if (command == "spawn") {
    if (args != 4 && args != 5) return usage("spawn PREFAB X Y Z [NAME]");
    double x, y, z;
    if (!number(2, x) || !number(3, y) || !number(4, z)) return false;
    if (!engine_.prefabs().Has(words[1])) {
      Fail(line, "spawn: no prefab named " + words[1]);
      return false;
    }
    GameObject* root = engine_.prefabs().Instantiate(
        engine_.world(), words[1], {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    if (root && args == 5) {
      // The root takes the name, and so do the parts named after the prefab (a target's hit
      // zones), as an animal's body objects carry the animal's name.
      std::vector<Transform*> open{&root->transform()};
      while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        if (t->gameObject().name == words[1]) t->gameObject().SetName(words[5]);
        open.insert(open.end(), t->children().begin(), t->children().end());
      }
      root->SetName(words[5]);
    }
    return true;
  }
  if (command == "quit") {
    // A script stops here; a line typed into the overlay quits the game.
    if (typedLineRunning_) engine_.services().Quit();
    else stopped_ = true;
    return true;
  }
  if (auto added = GameCommands().find(command); added != GameCommands().end()) {
    const ConsoleCommand& game = added->second;
    if (args != game.arguments) return usage(game.usage.c_str());
    if (!game.handler(words, &error)) {
      Fail(line, command + ": " + error);
      return false;
    }
    frames(game.frames);
    return true;
  }
  Fail(line, "unknown command " + command);
  return false;
}

std::string Console::Dump() {
  using nlohmann::json;
  json doc;
  doc["scene"] = engine_.activeScene().name;
  doc["frame"] = Time::frameCount();
  doc["time"] = Time::time();
  doc["timeScale"] = Time::timeScale();
  json store = json::object();
  if (SettingsStore* s = Prefs::Current())
    for (const auto& [key, value] : s->All()) store[key] = value;
  doc["store"] = store;
  json values = json::object();
  for (const auto& [name, accessors] : Names().all()) values[name] = accessors.first();
  doc["values"] = values;
  json gui = json::array();
  for (const GuiWidget& w : engine_.gui().lastPass())
    gui.push_back({{"kind", KindName(w.kind)},
                   {"rect", {w.rect.x, w.rect.y, w.rect.width, w.rect.height}},
                   {"text", w.text},
                   {"style", w.style.name},
                   {"texture", w.texture.name}});
  doc["gui"] = gui;
  json ui = json::array();
  for (UIElement* e : ShownElements()) {
    std::string text;
    if (auto* t = dynamic_cast<UIText*>(e)) text = t->text;
    if (auto* b = dynamic_cast<UIButton*>(e)) text = b->label;
    ui.push_back({{"object", e->gameObject().name}, {"kind", KindName(e->kind())}, {"text", text}});
  }
  doc["ui"] = ui;
  json objects = json::array();
  for (const auto& o : engine_.world().objects()) {
    if (!o) continue;
    const Vector3 p = o->transform().position();
    objects.push_back({{"name", o->name}, {"active", o->activeInHierarchy()}, {"position", {p.x, p.y, p.z}}});
  }
  doc["objects"] = objects;
  json lines = json::array();
  for (std::size_t i = logDumped_; i < log::Count(); ++i)
    if (const std::string* text = log::LineAt(i)) lines.push_back(*text);
  logDumped_ = log::Count();
  doc["log"] = lines;
  return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace rl
