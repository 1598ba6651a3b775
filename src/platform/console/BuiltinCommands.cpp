// The console's built-in commands, one small function each, and the table that names them.

#include <cmath>
#include <optional>
#include <sstream>

#include "platform/console/Commands.h"
#include "platform/console/Console.h"
#include "platform/console/Names.h"
#include "platform/core/Scenes.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/Rendering.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Ui.h"

namespace rl {
namespace {

constexpr int kConsoleFinger = 0;

// ---- Values ----

std::vector<std::string> SplitBlanks(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> parts;
  for (std::string part; in >> part;) parts.push_back(part);
  return parts;
}

// A number or a blank-separated list of numbers; nullopt when any part is not a number.
std::optional<std::vector<double>> Numbers(const std::string& text) {
  std::vector<double> numbers;
  for (const std::string& part : SplitBlanks(text)) {
    double x;
    if (!ParseValue(part, x)) return std::nullopt;
    numbers.push_back(x);
  }
  if (numbers.empty()) return std::nullopt;
  return numbers;
}

// Numbers and lists of numbers compare within 1e-4; anything else as exact text.
bool ValuesMatch(const std::string& actual, const std::string& expected) {
  const auto a = Numbers(actual), e = Numbers(expected);
  if (a && e && a->size() == e->size()) {
    for (std::size_t i = 0; i < a->size(); ++i)
      if (std::abs((*a)[i] - (*e)[i]) > 1e-4) return false;
    return true;
  }
  return actual == expected;
}

// What an expectation on a named value found: "NAME is ACTUAL, expected VALUE".
std::string Mismatch(const std::string& name, const std::string& actual, const std::string& expected) {
  return name + " is " + actual + ", expected " + expected;
}

// Reads NAME, failing the command when there is no such value.
std::optional<std::string> Read(CommandCall& c, const std::string& name) {
  std::string error;
  auto value = c.console().ReadName(name, &error);
  if (!value) c.Fail(error);
  return value;
}

// An expected VALUE, or the current value of OTHER when it is written @OTHER.
std::optional<std::string> Expected(CommandCall& c, const std::string& word) {
  if (word.size() > 1 && word[0] == '@') return Read(c, word.substr(1));
  return word;
}

// ---- Touches ----

// GUI points are pixels from the top-left corner; touches from the bottom-left.
Vector2 ToTouch(Vector2 gui) { return {gui.x, static_cast<float>(Screen::height()) - gui.y}; }

bool GuiPoint(CommandCall& c, std::size_t index, Vector2& out) {
  return c.Number(index, out.x) && c.Number(index + 1, out.y);
}

// A finger touches `point` in one frame and lifts in the next.
void Tap(CommandCall& c, Vector2 point) {
  InputState& input = ServiceLocator::Get<InputState>();
  const Vector2 p = ToTouch(point);
  c.RunFrames(2, [&input, p](std::int64_t frame) {
    if (frame == 0) input.FingerDown(kConsoleFinger, p);
    else input.FingerUp(kConsoleFinger, p);
  });
}

bool WidgetMatches(const GuiWidget& w, const std::string& label) {
  return w.text == label || (!w.style.name.empty() && w.style.name == label) ||
         (!w.texture.name.empty() && w.texture.name == label);
}

// ---- The commands ----

bool Store(CommandCall& c) {
  int value;
  if (!ParseValue(c.word(2), value)) return c.Fail("\"" + c.word(2) + "\" is not a whole number");
  Prefs::SetInt(c.word(1), value);
  return true;
}

bool Set(CommandCall& c) {
  std::string error;
  return c.console().WriteName(c.word(1), c.word(2), &error) || c.Fail(error);
}

bool Load(CommandCall& c) {
  if (!ServiceLocator::Get<SceneLoader>().HasScene(c.word(1))) return c.Fail("no scene named " + c.word(1) + " in the build list");
  ServiceLocator::Get<SceneLoader>().RequestScene(c.word(1));
  return true;
}

bool Frames(CommandCall& c) {
  std::int64_t count;
  if (!c.FrameCount(1, 0, count)) return false;
  c.RunFrames(count);
  return true;
}

bool Run(CommandCall& c) {
  std::int64_t count;
  if (!c.SecondsAsFrames(1, count)) return false;
  c.RunFrames(count);
  return true;
}

bool TapCommand(CommandCall& c) {
  Vector2 p;
  if (!GuiPoint(c, 1, p)) return false;
  Tap(c, p);
  return true;
}

// Down at the start, `steps` moves along the straight line, up at the end.
bool Drag(CommandCall& c) {
  Vector2 from, to;
  std::int64_t steps;
  if (!GuiPoint(c, 1, from) || !GuiPoint(c, 3, to) || !c.FrameCount(5, 1, steps)) return false;
  InputState& input = ServiceLocator::Get<InputState>();
  const Vector2 a = ToTouch(from), b = ToTouch(to);
  c.RunFrames(steps + 2, [&input, a, b, steps](std::int64_t frame) {
    if (frame == 0) input.FingerDown(kConsoleFinger, a);
    else if (frame <= steps)
      input.FingerMove(kConsoleFinger, a + (b - a) * (static_cast<float>(frame) / static_cast<float>(steps)));
    else input.FingerUp(kConsoleFinger, b);
  });
  return true;
}

bool Hold(CommandCall& c) {
  Vector2 at;
  std::int64_t frames;
  if (!GuiPoint(c, 1, at) || !c.FrameCount(3, 1, frames)) return false;
  InputState& input = ServiceLocator::Get<InputState>();
  const Vector2 p = ToTouch(at);
  c.RunFrames(frames + 1, [&input, p, frames](std::int64_t frame) {
    if (frame == 0) input.FingerDown(kConsoleFinger, p);
    else if (frame == frames) input.FingerUp(kConsoleFinger, p);
  });
  return true;
}

// The first widget of the last GUI pass with that label, else the shown retained element of
// that object name.
bool Press(CommandCall& c) {
  const std::string& label = c.word(1);
  for (const GuiWidget& w : ServiceLocator::Get<GuiCore>().lastPass())
    if (WidgetMatches(w, label)) {
      Tap(c, w.screenRect.center());
      return true;
    }
  for (UIElement* e : ShownElements())
    if (e->gameObject().name == label) {
      Tap(c, e->screenRect().center());
      return true;
    }
  return c.Fail("nothing on the screen is labelled " + label);
}

bool Key(CommandCall& c) {
  const KeyCode key = KeyFromName(c.word(1));
  if (key == KeyCode::None) return c.Fail("unknown key " + c.word(1));
  InputState& input = ServiceLocator::Get<InputState>();
  c.RunFrames(1, [&input, key](std::int64_t) { input.KeyDown(key); });
  return true;
}

bool Print(CommandCall& c) {
  auto value = Read(c, c.word(1));
  if (!value) return false;
  c.console().output(c.word(1) + " = " + *value);
  return true;
}

bool Expect(CommandCall& c) {
  auto actual = Read(c, c.word(1));
  if (!actual) return false;
  auto expected = Expected(c, c.word(2));
  if (!expected) return false;
  c.Expect(ValuesMatch(*actual, *expected), Mismatch(c.word(1), *actual, *expected));
  return true;
}

// Each number of the value lies in [LO, HI]; lists are bounded element by element.
bool ExpectBetween(CommandCall& c) {
  const auto low = Numbers(c.word(2)), high = Numbers(c.word(3));
  if (!low || !high) return c.Fail("LO and HI must be finite numbers, or lists of them");
  if (low->size() != high->size()) return c.Fail("LO and HI must hold as many numbers");
  for (std::size_t i = 0; i < low->size(); ++i)
    if ((*low)[i] > (*high)[i]) return c.Fail("LO is above HI");
  auto actual = Read(c, c.word(1));
  if (!actual) return false;
  const auto value = Numbers(*actual);
  bool held = value && value->size() == low->size();
  for (std::size_t i = 0; held && i < value->size(); ++i) held = (*low)[i] <= (*value)[i] && (*value)[i] <= (*high)[i];
  c.Expect(held, Mismatch(c.word(1), *actual, "between " + c.word(2) + " and " + c.word(3)));
  return true;
}

// Runs frames until NAME equals VALUE (as expect compares), asked before each frame, for at
// most SECONDS of frames; an expectation that fails naming the value it last had.
bool Until(CommandCall& c) {
  std::int64_t frames;
  if (!c.SecondsAsFrames(3, frames) || !Read(c, c.word(1)) || !Expected(c, c.word(2))) return false;
  Console& console = c.console();
  const ScriptLine line = c.line();
  const std::string name = c.word(1), wanted = c.word(2);
  const std::string within = " within " + c.word(3) + " s";
  FrameRun run;
  run.frames = frames;
  run.until = [&console, line, name, wanted] {
    std::string error;
    const bool reference = wanted.size() > 1 && wanted[0] == '@';
    const auto actual = console.ReadName(name, &error);
    const auto expected = reference ? console.ReadName(wanted.substr(1), &error) : wanted;
    if (!actual || !expected) console.Fail(line, "until: " + error);  // a value that went away
    return !actual || !expected || ValuesMatch(*actual, *expected);
  };
  run.expired = [&console, line, name, wanted, within] {
    const std::string actual = console.ReadName(name, nullptr).value_or("?");
    const bool reference = wanted.size() > 1 && wanted[0] == '@';
    const std::string expected = reference ? console.ReadName(wanted.substr(1), nullptr).value_or("?") : wanted;
    console.ExpectFailed(line, Mismatch(name, actual, expected + within));
  };
  c.Queue(std::move(run));
  return true;
}

bool ExpectLog(CommandCall& c) {
  const bool wanted = c.command() == "expect-log";
  const bool seen = c.console().LogHas(c.word(1));
  c.Expect(seen == wanted, std::string("the log ") + (seen ? "has" : "has no") + " line \"" + c.word(1) + "\"");
  return true;
}

bool ClearLog(CommandCall& c) {
  c.console().ClearLog();
  return true;
}

bool ExpectGui(CommandCall& c) {
  const bool wanted = c.command() == "expect-gui";
  if (c.arguments() != 1 && c.arguments() != 5) {
    c.console().Fail(c.line(), "usage: expect-gui LABEL [X Y W H]");
    return false;
  }
  std::optional<Rect> at;
  if (c.arguments() == 5) {
    Rect r{};
    if (!c.Number(2, r.x) || !c.Number(3, r.y) || !c.Number(4, r.width) || !c.Number(5, r.height)) return false;
    at = r;
  }
  bool found = false;
  for (const GuiWidget& w : ServiceLocator::Get<GuiCore>().lastPass()) {
    if (!WidgetMatches(w, c.word(1))) continue;
    if (at && (std::abs(w.rect.x - at->x) > 1e-3 || std::abs(w.rect.y - at->y) > 1e-3 ||
               std::abs(w.rect.width - at->width) > 1e-3 || std::abs(w.rect.height - at->height) > 1e-3))
      continue;
    found = true;
    break;
  }
  c.Expect(found == wanted, std::string("the last GUI pass drew ") + (found ? "a" : "no") + " widget labelled " +
                                c.word(1) + (at ? " at the given rectangle" : ""));
  return true;
}

bool Dump(CommandCall& c) {
  c.console().output(c.console().Dump());
  return true;
}

bool Screenshot(CommandCall& c) {
  return c.console().RequestScreenshot(c.line(), c.word(1)) || c.Fail("nothing is drawn in a headless run");
}

bool Spawn(CommandCall& c) {
  Vector3 at;
  if (!c.Number(2, at.x) || !c.Number(3, at.y) || !c.Number(4, at.z)) return false;
  const std::string& prefab = c.word(1);
  if (!ServiceLocator::Get<PrefabLibrary>().Has(prefab)) return c.Fail("no prefab named " + prefab);
  // The names are given inside the build, so what wakes (an animal's controller) sees them.
  World::Current().BeginBuild();
  GameObject* root = ServiceLocator::Get<PrefabLibrary>().Instantiate(World::Current(), prefab, at);
  if (root && c.arguments() == 5) {
    // The root takes the name, and so do the parts named after the prefab (a target's hit
    // zones), as an animal's body objects carry the animal's name.
    std::vector<Transform*> open{&root->transform()};
    while (!open.empty()) {
      Transform* t = open.back();
      open.pop_back();
      if (t->gameObject().name == prefab) t->gameObject().SetName(c.word(5));
      open.insert(open.end(), t->children().begin(), t->children().end());
    }
    root->SetName(c.word(5));
  }
  World::Current().EndBuild();
  return true;
}

bool Quit(CommandCall& c) {
  c.console().Stop(c.line());
  return true;
}

}  // namespace

void AddBuiltinCommands(CommandTable& table) {
  const struct {
    const char* name;
    const char* usage;
    std::size_t fewest, most;
    bool (*run)(CommandCall&);
  } builtins[] = {
      {"store", "store KEY VALUE", 2, 2, Store},
      {"set", "set NAME VALUE", 2, 2, Set},
      {"load", "load SCENE", 1, 1, Load},
      {"frames", "frames N", 1, 1, Frames},
      {"run", "run SECONDS", 1, 1, Run},
      {"tap", "tap X Y", 2, 2, TapCommand},
      {"drag", "drag X1 Y1 X2 Y2 N", 5, 5, Drag},
      {"hold", "hold X Y N", 3, 3, Hold},
      {"press", "press LABEL", 1, 1, Press},
      {"key", "key NAME", 1, 1, Key},
      {"print", "print NAME", 1, 1, Print},
      {"expect", "expect NAME VALUE", 2, 2, Expect},
      {"expect-between", "expect-between NAME LO HI", 3, 3, ExpectBetween},
      {"until", "until NAME VALUE SECONDS", 3, 3, Until},
      {"expect-log", "expect-log TEXT", 1, 1, ExpectLog},
      {"expect-no-log", "expect-no-log TEXT", 1, 1, ExpectLog},
      {"clear-log", "clear-log", 0, 0, ClearLog},
      {"expect-gui", "expect-gui LABEL [X Y W H]", 1, 5, ExpectGui},
      {"expect-no-gui", "expect-no-gui LABEL", 1, 1, ExpectGui},
      {"dump", "dump", 0, 0, Dump},
      {"screenshot", "screenshot FILE", 1, 1, Screenshot},
      {"spawn", "spawn PREFAB X Y Z [NAME]", 4, 5, Spawn},
      {"quit", "quit", 0, 0, Quit},
  };
  for (const auto& b : builtins) table.Add(b.name, {b.usage, b.fewest, b.most, b.run});
}

}  // namespace rl
