#pragma once
// The hunting scenes' set-ups. A hunting scene is authored once and hosts several missions; its
// set-up reads the mission flags once when the scene opens and turns the scene into the chosen
// mission: which animal groups are on, night or day, where the player stands, and whether the
// night-vision button is offered during the hunt.
//
// One scheme serves every scene. A member is a table of rows in chains: the chains are tested in
// table order, and in each the first row whose flag reads 1 applies, so a later chain's row
// overrides an earlier one's. A member whose flags all stand alone (each the whole of its chain)
// lets the last flag that reads 1 decide. With no flag at 1 the scene stays as authored.
//
// The set-up applies its rows as the scene wakes, before the first frame. A row applies in this
// order: its diagnostic note, the player moved to its spot (position, then rotation), its
// environment (sky, fog, ambient light, the sun), every group of the member in field order
// (those the row names on, all others off), then the scenery its environment switches.
//
// The groups, scenery, spots and the sun are scene objects named after their fields; a field
// the scene did not set is looked up by that name (active or not) when the set-up wakes, and
// one that is still missing is skipped. The player is the object tagged "Player".
//
// Index: Tables · The component

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "progress/Missions.h"

namespace setup {

// --- Tables ---

// What a row makes of the sky, the light and the fog.
struct Environment {
  bool day = false;              // the sky becomes skyboxday, else skyboxnight
  enum class Fog { Untouched, On, Off } fog = Fog::Untouched;
  rl::Color ambient;             // the ambient light
  bool mainlight = false;        // the sun on or off
  std::vector<std::string> sceneryOn, sceneryOff;  // scenery that goes with it
};

inline constexpr rl::Color kNightAmbient{0.074f, 0.073f, 0.073f, 1};
inline constexpr rl::Color kDayAmbient{0.64f, 0.665f, 0.687f, 1};

// The night-vision button: at x 874, y 240 of the 1024 × 768 canvas, with the label
// "equip nightvision goggles" beneath while night vision is off.
struct NightVisionButton {
  rl::Vector2 size{0, 0};  // 0 × 0: none offered
  bool label = true;
  bool offered() const { return size.x > 0 && size.y > 0; }
};
inline constexpr NightVisionButton kNoNightVision{};
inline constexpr NightVisionButton kNightVision{{112, 112}, true};

struct Row {
  std::string flag;                    // the mission flag that chooses the row
  const Environment* environment;      // nullptr: sky, light and fog stay
  std::string spot;                    // where the player stands; empty: the player stays
  std::vector<std::string> on;         // groups on; every other group of the member off
  NightVisionButton nightvision;       // offered while this row set the scene
  std::string note;                    // a diagnostic line written before the row applies

  Row(std::string flag, const Environment* environment, std::string spot, std::vector<std::string> on,
      NightVisionButton nightvision = kNoNightVision, std::string note = {})
      : flag(std::move(flag)), environment(environment), spot(std::move(spot)), on(std::move(on)),
        nightvision(nightvision), note(std::move(note)) {}
};
using Chain = std::vector<Row>;

struct Scheme {
  std::vector<std::string> groups;   // the animal groups, in field order
  std::vector<std::string> scenery;  // scene objects the environments switch
  std::vector<std::string> spots;    // the player's spots
  std::vector<Chain> chains;         // tested in this order
  // Buttons offered besides the rows': one for each of these flags that reads 1, an empty flag
  // always; tested in this order, each on its own.
  std::vector<std::pair<std::string, NightVisionButton>> nightvisionFlags;
  // The same, counted only on the scene as it was made (no row's flag read 1): a campaign
  // level's variant flag, which the mission lists leave set, so that a later animal mission in
  // this scene does not take its button too.
  std::vector<std::pair<std::string, NightVisionButton>> authoredNightvisionFlags = {};
};

// Table helpers: Flag(Wolf, 3) is "Wolflevel3"; Span("boar", 1, 3) is boar1, boar2, boar3;
// All({...}) joins lists; Alone(rows) makes each row a chain of its own.
std::string Flag(missions::AnimalKind kind, int n);
std::vector<std::string> Span(std::string_view stem, int first, int last);
std::vector<std::string> All(std::initializer_list<std::vector<std::string>> lists);
std::vector<Chain> Alone(std::vector<Row> rows);

}  // namespace setup

// --- The component ---

class SetupScheme : public rl::Component {
 public:
  // Scene values
  std::string skyboxday = "day", skyboxnight = "night";  // sky materials by name
  rl::Ref<rl::GameObject> mainlight;                     // the sun ("mainlight")
  rl::Ref<rl::GameObject> player;                        // the player rig's root; tagged "Player"
  rl::Ref<rl::Component> nightvision, nightvision1;      // the two NightVision screen effects
  rl::GUIStyle nightstyle;                               // the night-vision button's picture
  rl::GUIStyle textstyle;                                // its label
  float originalWidth = 1024, originalHeight = 768;      // the reference canvas

  // State
  bool nightmode = false;  // night vision is on; only the button changes it

  // A group, scenery or spot field by its name; nullptr for a name the member does not have.
  rl::Ref<rl::GameObject>* Field(std::string_view name);
  const setup::Scheme& scheme() const { return *scheme_; }
  // The buttons the rows and flags offered, in drawing order.
  const std::vector<setup::NightVisionButton>& offered() const { return offered_; }

  // Reads the flags once and applies the chosen rows, as the scene wakes: before any start,
  // so the player's look takes the spot's rotation as its own and switched-off animals never start.
  void Awake() override;
  void OnGUI() override;  // the night-vision buttons, while the hunt runs

 protected:
  explicit SetupScheme(const setup::Scheme& scheme);

 private:
  void LookUpFields();
  void Apply(const setup::Row& row);
  void PlacePlayer(const rl::GameObject& spot);
  void SetEnvironment(const setup::Environment& environment);
  void Switch(std::string_view field, bool on);
  void ToggleNightVision();

  const setup::Scheme* scheme_;
  std::vector<std::pair<std::string, rl::Ref<rl::GameObject>>> fields_;  // groups, scenery, spots
  std::vector<setup::NightVisionButton> offered_;
};
