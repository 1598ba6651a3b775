/*
 * Turns lines of text, loaded from a script or typed, into calls of the commands in the shared
 * table, and reads and writes named values for them. The loop calls BeforeFrame(), which executes
 * lines until one has queued a frame, then draws that frame and calls AfterFrame(), which takes
 * any screenshot due. Queued frames come first, then typed lines, then the script, so a command's
 * frames have run before the next line is read. Faults go through Fail(), which stops a script but
 * lets typed lines carry on. The constructor fills the command table and the name registry, both
 * shared, so names can be read once a Console exists.
 */
#include "platform/console/Console.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/audio/Audio.h"
#include "platform/console/Names.h"
#include "platform/core/FileRead.h"
#include "platform/core/Scenes.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/gui/Gui.h"
#include "platform/input/Screen.h"
#include "platform/services/LocalAdverts.h"
#include "platform/services/Platform.h"
#include "platform/services/Purchasing.h"
#include "platform/core/Log.h"
#include "platform/render/Rendering.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Ui.h"
#include "platform/store/SettingsStore.h"

namespace rl {
namespace {

// Splits a line as a shell splits words: blanks separate, "double quotes" group (with \n for a
// line break and \" for a quote), and # outside quotes starts a comment.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string* error) {
  words.clear();
  std::string word;
  bool inWord = false, quoted = false;
  // Quotes group within a word and do not end it: a"b c"d is the one word `ab cd`. A # outside
  // quotes ends the line even in the middle of a word, so a#b gives just `a`.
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
    // Counting '\r' as a blank lets a script with CRLF line ends work, since lines are cut at '\n'
    // alone.
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      if (inWord) words.push_back(std::move(word));
      // The word has just been moved from, which leaves its content unspecified, so it is cleared
      // before the next one is built.
      word.clear();
      inWord = false;
      continue;
    }
    // Set before the quote is looked at, so that "" counts as an argument that is empty and not as
    // no argument.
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

// ---- Names with a prefix: a kind of value, then the object it is read from ----

std::string NoObject(std::string_view name) { return std::string("no scene object is named ").append(name); }

// The first object named `name` that has a component of the class `find` finds, an active one
// before an inactive one (a hit zone shares its animal's name, as the game's rules need).
Component* FindOnObject(const World& world, std::string_view name, NameRegistry::ClassFinder find,
                        std::string_view className, std::string* error) {
  // The first inactive match is only remembered while the search goes on for an active one.
  // `named` records whether the object existed at all, which decides between the two messages: no
  // such object, or an object without that class.
  Component* inactive = nullptr;
  bool named = false;
  for (const auto& o : world.objects()) {
    if (!o || o->destroying() || o->name != name) continue;
    named = true;
    if (Component* c = find(*o)) {
      if (o->activeInHierarchy()) return c;
      if (!inactive) inactive = c;
    }
  }
  if (!inactive && error)
    *error = named ? std::string("the object ").append(name).append(" has no ").append(className) : NoObject(name);
  return inactive;
}

// Gives the camera lookup the plain function type that FindOnObject takes. As it returns nothing
// but Cameras, the `fov.` reader may cast the result back with static_cast.
Component* CameraOf(const GameObject& o) { return o.GetComponent<Camera>(); }

using PrefixReader = std::optional<std::string> (*)(World& world, std::string_view object, std::string* error);

GameObject* NeedObject(World& world, std::string_view object, std::string* error) {
  GameObject* found = world.FindAny(object);
  if (!found && error) *error = NoObject(object);
  return found;
}

// ReadName tries these before the registry, and the first prefix that fits settles the answer,
// even when its reader fails. A registered name that began with one of them could therefore not be
// read. The readers capture nothing, which is what lets them be plain function pointers.
const struct {
  std::string_view prefix;
  PrefixReader read;
} kPrefixedNames[] = {
    {"store.", [](World&, std::string_view key, std::string*) -> std::optional<std::string> {
       return FormatValue(Prefs::GetInt(key));
     }},
    // A destroyed or never made object is not active.
    {"active.", [](World& world, std::string_view object, std::string*) -> std::optional<std::string> {
       // A missing object is an answer here, false, and not an error as it is for `pos.` or
       // `rot.`, so a script can check that something is gone.
       const GameObject* o = world.FindAny(object);
       return FormatValue(o && o->activeInHierarchy());
     }},
    // sounds.CLIP: voices of the clip started so far, whether or not a device plays them.
    {"sounds.", [](World&, std::string_view clip, std::string*) -> std::optional<std::string> {
       return FormatValue(ServiceLocator::Get<AudioBackend>().timesStarted(clip));
     }},
    {"count.", [](World& world, std::string_view object, std::string*) -> std::optional<std::string> {
       int count = 0;
       // Adds 1 for each match, inactive objects included; those already being destroyed are left
       // out.
       for (const auto& o : world.objects()) count += o && !o->destroying() && o->name == object;
       return FormatValue(count);
     }},
    {"pos.", [](World& world, std::string_view object, std::string* error) -> std::optional<std::string> {
       GameObject* o = NeedObject(world, object, error);
       if (!o) return std::nullopt;
       return FormatValue(o->transform().position());
     }},
    {"rot.", [](World& world, std::string_view object, std::string* error) -> std::optional<std::string> {
       GameObject* o = NeedObject(world, object, error);
       if (!o) return std::nullopt;
       return FormatValue(o->transform().eulerAngles());
     }},
    {"fov.", [](World& world, std::string_view object, std::string* error) -> std::optional<std::string> {
       auto* camera = static_cast<Camera*>(FindOnObject(world, object, CameraOf, "Camera", error));
       if (!camera) return std::nullopt;
       return FormatValue(camera->fieldOfView);
     }},
    {"ui.", [](World& world, std::string_view object, std::string* error) -> std::optional<std::string> {
       GameObject* o = NeedObject(world, object, error);
       if (!o) return std::nullopt;
       // Text goes before button: an object with both gives the UIText's text, not the button's
       // label.
       if (auto* text = o->GetComponent<UIText>()) return text->text;
       if (auto* button = o->GetComponent<UIButton>()) return button->label;
       if (error) *error = "the object " + o->name + " has no text element";
       return std::nullopt;
     }},
    // enabled.OBJECT.Class
    {"enabled.", [](World& world, std::string_view rest, std::string* error) -> std::optional<std::string> {
       // Splits at the last dot, so an object's name may hold dots itself: `Big.Tree.Camera` is
       // the class Camera on the object `Big.Tree`.
       const std::size_t dot = rest.rfind('.');
       const std::string_view className = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
       const NameRegistry::ClassFinder find = Names().FindClass(className);
       if (!find) {
         if (error) *error = std::string("no component class is named \"").append(className).append("\"");
         return std::nullopt;
       }
       Component* c = FindOnObject(world, rest.substr(0, dot), find, className, error);
       if (!c) return std::nullopt;
       return FormatValue(c->enabled());
     }},
};

// OBJECT.Class.field: the registered field "Class.field" and the object's name before it.
struct ObjectField {
  // These views point into the name that was split, so they must not outlive that string.
  std::string_view object;
  std::string_view className;
  const NameRegistry::Field* field = nullptr;
};
// Works from the right, so dots in the object's name do no harm. For `A.B.Door.open` the last dot
// is at 8 and the middle one at 3: the object is `A.B`, the class `Door` (4 characters from index
// 4), and the field looked up is `Door.open`.
std::optional<ObjectField> SplitObjectField(std::string_view name) {
  const std::size_t last = name.rfind('.');
  // A dot at index 0 has to be refused here: `last - 1` would wrap round and the next search would
  // start from the end again.
  if (last == std::string_view::npos || last == 0) return std::nullopt;
  const std::size_t middle = name.rfind('.', last - 1);
  // A middle dot at index 0 would leave an empty object name, so that is no object field either.
  if (middle == std::string_view::npos || middle == 0) return std::nullopt;
  const NameRegistry::Field* field = Names().FindField(name.substr(middle + 1));
  if (!field) return std::nullopt;
  return ObjectField{name.substr(0, middle), name.substr(middle + 1, last - middle - 1), field};
}

// The local advert service's state and settings ("none" when the engine runs another service).
void AddAdvertNames(NameRegistry& names) {
  // Looks the service up at each read or write and not once here, so the names follow whichever
  // service is registered at that moment. Another kind of service, or none, gives null.
  auto local = [] { return dynamic_cast<LocalAdverts*>(ServiceLocator::Find<AdvertService>()); };
  // Wraps a getter so that it is called only with a local service at hand; otherwise the name
  // reads "none".
  auto read = [local](auto get) {
    return [local, get]() -> std::string {
      LocalAdverts* adverts = local();
      return adverts ? get(*adverts) : std::string("none");
    };
  };
  // Makes a readable and writable name from a pointer to member. `names` is taken by reference
  // because it is used only during this call, while the two accessors outlive the function and so
  // hold copies of `local` and `field`.
  auto setting = [&names, local, read](const char* name, auto field) {
    names.Add(
        name, read([field](LocalAdverts& a) { return FormatValue(a.settings().*field); }),
        [local, field](std::string_view text) {
          LocalAdverts* adverts = local();
          // Without the local service the write fails, and the pointer is not followed.
          return adverts && ParseValue(text, adverts->settings().*field);
        });
  };
  setting("Adverts.network", &LocalAdverts::Settings::network);
  setting("Adverts.fill", &LocalAdverts::Settings::fill);
  setting("Adverts.loadSeconds", &LocalAdverts::Settings::loadSeconds);
  names.Add("Adverts.card", read([](LocalAdverts& a) { return std::string(CardName(a.card())); }));
  names.Add("Adverts.interstitial", read([](LocalAdverts& a) { return a.interstitialState(); }));
  names.Add("Adverts.banners", read([](LocalAdverts& a) { return FormatValue(a.bannersShown()); }));
  names.Add("Adverts.initializations", read([](LocalAdverts& a) { return FormatValue(a.initializations()); }));
}

}  // namespace

Console::Console() {
  // Prints to stdout until the owner assigns another function; Fail() and ExpectFailed() write
  // through it as well.
  output = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
  AddBuiltinCommands(Commands());
  NameRegistry& names = Names();
  names.Add("scene", [] { return SceneManager::GetActiveScene().name; });
  names.Add("Time.time", [] { return FormatValue(Time::time()); });
  names.Add("Time.deltaTime", [] { return FormatValue(Time::deltaTime()); });
  names.Add("Time.unscaledTime", [] { return FormatValue(Time::unscaledTime()); });
  names.Add("Time.frameCount", [] { return FormatValue(static_cast<double>(Time::frameCount())); });
  names.Add("Time.timeScale", [] { return FormatValue(Time::timeScale()); },
            [](std::string_view text) {
              float scale;
              // Parsed into a local first, so text that is not a number leaves the time scale as
              // it was.
              if (!ParseValue(text, scale)) return false;
              Time::SetTimeScale(scale);
              return true;
            });
  names.Add("Time.fixedDeltaTime", [] { return FormatValue(Time::fixedDeltaTime()); });
  // The drawable's size in pixels: a window's own, 1024 × 768 headless.
  names.Add("Screen.width", [] { return FormatValue(Screen::width()); });
  names.Add("Screen.height", [] { return FormatValue(Screen::height()); });
  names.Add("render.sky", [] { return RenderSettings().skybox; },
            [](std::string_view text) {
              // An unknown sky is refused before anything is assigned, so the current one stays.
              if (!FindSky(std::string(text))) return false;
              RenderSettings().skybox = std::string(text);
              return true;
            });
  // The names from here to `render.grassDensity` are given addresses taken once, now.
  // RenderSettings() and the functions beside it must keep returning the same objects for the
  // names to follow them.
  names.AddStatic("render.fog", &RenderSettings().fog);
  names.AddStatic("render.snowfall", &RenderSettings().snowfall);
  names.AddStatic("render.clouds", &RenderSettings().clouds);  // below 0: the sky's own
  names.AddStatic("render.fogDensity", &RenderSettings().fogDensity);
  names.AddStatic("render.haze", &RenderSettings().hazeDensity);  // the air's haze per world unit
  names.AddStatic("render.antialias", &AntialiasSamples());  // samples per pixel, 0 for none, -1 the renderer's choice
  names.AddStatic("render.quality", &QualityTier());  // 1 low, 2 medium, 3 high: what the renderer draws
  names.AddStatic("render.qualityAuto", &QualityAutomatic());  // 1 while the window chooses the tier from its frames' times
  names.AddStatic("render.windX", &RenderSettings().wind.x);  // world units a second the leaves and grass lean with
  names.AddStatic("render.windZ", &RenderSettings().wind.z);
  names.AddStatic("render.grassDensity", &RenderSettings().grass.density);  // tufts a cell against the tier's, 0 for none; a scene load sets it
  names.Add("render.ambient", [] {
    const Color c = RenderSettings().ambientLight;
    return FormatValue(c.r) + " " + FormatValue(c.g) + " " + FormatValue(c.b) + " " + FormatValue(c.a);
  });
  names.AddClass<Camera>("Camera");
  AddAdvertNames(names);
  // The phone's buzzes asked for so far, and the length of the last one in milliseconds.
  names.Add("platform.vibrations", [] { return FormatValue(ServiceLocator::Get<PlatformServices>().vibrations()); });
  names.Add("platform.lastVibration",
            [] { return FormatValue(ServiceLocator::Get<PlatformServices>().lastVibrationMilliseconds()); });
  // The local purchase service's simulation settings and its open dialogue.
  auto local = [] { return ServiceLocator::Find<LocalPurchasing>(); };
  // `names` is captured by reference for use during this constructor only; the accessors keep
  // copies of `local` and `setting`. Without a local purchase service a read gives "none" and a
  // write fails.
  auto addSetting = [&](const char* name, bool LocalPurchasing::*setting) {
    names.Add(name, [local, setting] { return local() ? FormatValue(local()->*setting) : std::string("none"); },
              [local, setting](std::string_view text) { return local() && ParseValue(text, local()->*setting); });
  };
  addSetting("Purchasing.offline", &LocalPurchasing::offline);
  addSetting("Purchasing.declinePayments", &LocalPurchasing::declinePayments);
  addSetting("Purchasing.loseAcknowledgements", &LocalPurchasing::loseAcknowledgements);
  // The product the open dialogue sells, "closed" while none is open.
  names.Add("Purchasing.dialogue", [local] {
    // "none" means there is no such service, "closed" that there is one with no dialogue open.
    if (!local()) return std::string("none");
    return local()->dialogueOpen() ? local()->dialogueProduct() : std::string("closed");
  });
}

// ---- Sources of commands ----

namespace {
// The most a file of commands may hold: the longest shipped scenario is a few tens of KB.
constexpr std::size_t kScriptLimit = 4 * 1024 * 1024;

// Reads a file of commands whole; false, naming it, when it is missing, a folder, a pipe or a
// device (which would wait for ever or never end), too large or unreadable.
bool ReadScript(const std::string& path, std::string& text, std::string* error) {
  int errorNumber = 0;
  const FileReadFault fault = ReadRegularFile(path, kScriptLimit, text, &errorNumber);
  if (fault == FileReadFault::None) return true;
  if (error)
    *error = path + ": " +
             (fault == FileReadFault::Folder ? "is a folder, not a file of commands"
                                             : FileReadProblem(fault, kScriptLimit, errorNumber));
  return false;
}
}  // namespace

// Reads the whole file and throws the text away, so the verdict comes from the same checks as
// LoadFile's. LoadFile still checks for itself, as the file may change in between.
bool Console::CanLoad(const std::string& path, std::string* error) {
  std::string text;
  return ReadScript(path, text, error);
}

bool Console::LoadFile(const std::string& path, std::string* error) {
  std::string text;
  if (!ReadScript(path, text, error)) return false;
  std::vector<ScriptLine> lines;
  int number = 0;
  // Lines end at '\n'; a last line without one still counts, an empty end makes no line.
  for (std::size_t begin = 0; begin < text.size();) {
    // For "a\nb" the first line ends at 1 and the second, having no '\n', at the text's size, 3.
    // Blank lines are stored too, which keeps the numbers in step with the file.
    const std::size_t end = std::min(text.find('\n', begin), text.size());
    lines.push_back({path, ++number, text.substr(begin, end - begin)});
    begin = end + 1;
  }
  // Replaced only once the file has been read, so a failed load leaves the earlier script in
  // place. Not to be called from inside a script's command: the call being carried out holds a
  // reference to a line in this vector.
  script_ = std::move(lines);
  next_ = 0;
  return true;
}

// The count goes up before use, so the first typed line is reported as console:1.
void Console::Submit(const std::string& line) { typed_.push_back({"console", ++typedCount_, line, true}); }

// ---- Driving ----

bool Console::scriptFinished() const { return stopped_ || (next_ >= script_.size() && frames_.empty()); }

bool Console::RunQueuedFrame() {
  // Starts at most one frame a call and drops finished runs on the way. With `frames` at 2, two
  // calls run input(0) and input(1) and return true; the third finds `done` at 2, calls `expired`
  // and moves on to the next run.
  while (!frames_.empty()) {
    // A reference stays good even if a callback queues more frames, since adding at the end of a
    // deque does not move its elements. A vector would not allow this.
    FrameRun& run = frames_.front();
    // Asked before the limit is checked, so a condition that comes true in the very last frame
    // still counts as held and `expired` is not called.
    if (run.until && run.until()) {
      frames_.pop_front();
      continue;
    }
    if (run.done >= run.frames) {
      // Taken out before pop_front() destroys the run that owns it. The run is already gone when
      // the callback is called, so whatever it queues stands behind the remaining runs only.
      auto expired = std::move(run.expired);
      frames_.pop_front();
      if (expired) expired();
      continue;
    }
    if (run.input) run.input(run.done);
    ++run.done;
    return true;
  }
  return false;
}

bool Console::BeforeFrame() {
  while (true) {
    if (RunQueuedFrame()) return true;
    if (!typed_.empty()) {
      // This copy lives only until the command returns, while the frames it queued run later. A
      // callback in a FrameRun that needs the line must therefore hold a copy, not a reference.
      const ScriptLine line = std::move(typed_.front());
      typed_.pop_front();
      // The result is ignored on purpose: a fault in a typed line has been shown and ends nothing.
      Execute(line);
      continue;
    }
    // Comes after the queue and the typed lines, so both are still served when the script has
    // stopped or run out.
    if (stopped_ || next_ >= script_.size()) return false;
    // `next_` moves on before the command runs, so a line is carried out once whatever its
    // outcome.
    if (!Execute(script_[next_++])) {
      stopped_ = true;
      return false;
    }
  }
}

void Console::AfterFrame() {
  // The flag is raised by the screenshot's own queued run just before its frame, so frames queued
  // ahead of it pass through here without being captured.
  if (!captureThisFrame_) return;
  captureThisFrame_ = false;
  std::string error;
  // A failed capture is reported against the line that asked for it, some frames after its command
  // returned; in a script it sets exit code 2 and stops the run.
  if (!captureScreenshot(*screenshotFile_, &error)) Fail(*screenshotLine_, "screenshot: " + error);
  else output("screenshot written to " + *screenshotFile_);
  screenshotFile_.reset();
}

bool Console::Execute(const ScriptLine& line) {
  std::vector<std::string> words;
  std::string error;
  if (!SplitWords(line.text, words, &error)) {
    Fail(line, error);
    return false;
  }
  // A blank line or one with just a comment succeeds. The check must come before words[0] and
  // `words.size() - 1`, which need at least one word.
  if (words.empty()) return true;
  const ConsoleCommand* command = Commands().Find(words[0]);
  if (!command) {
    Fail(line, "unknown command " + words[0]);
    return false;
  }
  if (words.size() - 1 < command->fewest || words.size() - 1 > command->most) {
    Fail(line, "usage: " + command->usage);
    return false;
  }
  CommandCall call(*this, line, std::move(words));
  // Comparing this count shows whether the command reported its own fault. The exit code could not
  // tell, as a typed line does not change it.
  const std::size_t faultsBefore = faults_;
  if (command->run(call)) return true;
  // A command reports its own fault; one that did not must still not end the run as a success.
  if (faults_ == faultsBefore) Fail(line, call.command() + ": failed");
  return false;
}

// ---- What the commands use ----

void Console::Fail(const ScriptLine& line, const std::string& message) {
  output(line.where() + ": error: " + message);
  ++faults_;
  // A script's fault sets 2 outright, above a 1 left by an earlier expectation. A typed line's
  // fault is printed and counted but leaves the script and the exit code alone.
  if (!line.typed) {
    exitCode_ = 2;
    stopped_ = true;
  }
}

void Console::ExpectFailed(const ScriptLine& line, const std::string& what) {
  output("expect failed (" + line.where() + "): " + what);
  // Takes the larger value so that a 2 already set is not lowered to 1.
  if (!line.typed) exitCode_ = std::max(exitCode_, 1);
}

void Console::Queue(FrameRun run) { frames_.push_back(std::move(run)); }

void Console::Stop(const ScriptLine& line) {
  // Ending a script leaves the exit code as it is, so expectations that failed earlier still show
  // in it.
  if (line.typed) ServiceLocator::Get<PlatformServices>().Quit();
  else stopped_ = true;
}

std::optional<std::string> Console::ReadName(const std::string& name, std::string* error) const {
  // Order matters: prefixes, then registered names, then OBJECT.Class.field. A registered name
  // with dots, such as `Time.time`, is thus found before it could be taken apart.
  for (const auto& [prefix, read] : kPrefixedNames)
    if (name.starts_with(prefix)) return read(World::Current(), std::string_view(name).substr(prefix.size()), error);
  if (auto value = Names().Get(name)) return value;
  if (auto split = SplitObjectField(name)) {
    Component* c = FindOnObject(World::Current(), split->object, split->field->find, split->className, error);
    if (!c) return std::nullopt;
    return split->field->get(*c);
  }
  if (error) *error = "no value is named " + name;
  return std::nullopt;
}

bool Console::WriteName(const std::string& name, const std::string& text, std::string* error) {
  // A registered name wins over an object's field, as in ReadName. The prefixes are not looked at
  // here: they are for reading.
  if (!Names().Has(name))
    if (auto split = SplitObjectField(name)) {
      Component* c = FindOnObject(World::Current(), split->object, split->field->find, split->className, error);
      // When no component was found, FindOnObject has already given the reason and SetField is not
      // reached.
      return c && NameRegistry::SetField(*split->field, *c, name, text, error);
    }
  return Names().Set(name, text, error);
}

bool Console::LogHas(const std::string& text) const {
  // Compares whole lines, not parts of them, and passes over an index for which the log returns no
  // line.
  for (std::size_t i = logSeen_; i < log::Count(); ++i)
    if (const std::string* line = log::LineAt(i); line && *line == text) return true;
  return false;
}

// Moves a mark and deletes nothing. Dump() keeps a mark of its own, so lines cleared here can
// still appear in the next dump.
void Console::ClearLog() { logSeen_ = log::Count(); }

bool Console::RequestScreenshot(const ScriptLine& line, const std::string& file) {
  if (!captureScreenshot) return false;
  screenshotFile_ = file;
  // A copy, because the capture happens after the command has returned and a typed line is gone by
  // then.
  screenshotLine_ = line;
  FrameRun run;
  run.frames = 1;
  // The capture cannot be taken now, as the frame is not drawn yet. The run only raises the flag
  // right before its single frame, and AfterFrame() does the work. One slot for the file is enough
  // because no further command is read while frames are queued.
  run.input = [this](std::int64_t) { captureThisFrame_ = true; };
  Queue(std::move(run));
  return true;
}

std::string Console::Dump() {
  using nlohmann::json;
  json doc;
  doc["scene"] = SceneManager::GetActiveScene().name;
  doc["frame"] = Time::frameCount();
  doc["time"] = Time::time();
  doc["timeScale"] = Time::timeScale();
  json store = json::object();
  // With no store at hand, "store" is still written, as an empty object.
  if (SettingsStore* s = Prefs::Current())
    for (const auto& [key, value] : s->All()) store[key] = value;
  doc["store"] = store;
  json values = json::object();
  // Calls every registered getter, so a getter should be cheap and must work in whatever state the
  // game is in when a dump is asked for.
  for (const auto& [name, accessors] : Names().all()) values[name] = accessors.first();
  doc["values"] = values;
  json gui = json::array();
  for (const GuiWidget& w : ServiceLocator::Get<GuiCore>().lastPass())
    gui.push_back({{"kind", KindName(w.kind)},
                   {"rect", {w.rect.x, w.rect.y, w.rect.width, w.rect.height}},
                   {"text", w.text},
                   {"style", w.style.name},
                   {"texture", w.texture.name}});
  doc["gui"] = gui;
  json ui = json::array();
  for (UIElement* e : ShownElements()) {
    std::string text;
    // An element that is neither text nor button is listed with an empty text.
    if (auto* t = dynamic_cast<UIText*>(e)) text = t->text;
    if (auto* b = dynamic_cast<UIButton*>(e)) text = b->label;
    ui.push_back({{"object", e->gameObject().name}, {"kind", KindName(e->kind())}, {"text", text}});
  }
  doc["ui"] = ui;
  json objects = json::array();
  // Takes inactive objects too, and does not filter out those being destroyed, so its tally can
  // differ from `count.`.
  for (const auto& o : World::Current().objects()) {
    if (!o) continue;
    const Vector3 p = o->transform().position();
    objects.push_back({{"name", o->name}, {"active", o->activeInHierarchy()}, {"position", {p.x, p.y, p.z}}});
  }
  doc["objects"] = objects;
  json lines = json::array();
  // Starts where the last dump ended, so each dump shows the log lines added since the one before.
  for (std::size_t i = logDumped_; i < log::Count(); ++i)
    if (const std::string* text = log::LineAt(i)) lines.push_back(*text);
  logDumped_ = log::Count();
  doc["log"] = lines;
  // An indent of -1 keeps everything on one line, with line breaks inside strings escaped. The
  // `replace` handler puts a replacement character for bytes that are not valid UTF-8, where the
  // default would throw.
  return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace rl
