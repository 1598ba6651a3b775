#pragma once
// The eight rifles as the designer wrote them in assets/rifles.json: how each looks (read by the
// content recipe that builds its model), how it handles (read by the recipe and by Gun) and how
// the weapon shop offers it (its name, price and ratings).
//
// Index: Records · The game's rifles

#include <string>
#include <vector>

#include "platform/math/Math.h"

// --- Records ---

// The parts of a rifle's model. Lengths are metres; the root's origin is the grip.
struct RifleLooks {
  rl::Color stock, metal, scope;  // wood or synthetic, barrel and receiver, scope tube
  float barrelLength = 0, barrelRadius = 0;
  float scopeLength = 0, scopeRadius = 0, objectiveRadius = 0;
  float stockDepth = 0;           // height of the butt
  float magazineDepth = 0;        // how far the magazine hangs below the receiver
  bool muzzleBrake = false;       // a wider block at the muzzle (the stronger rifles)
  bool cheekRest = false;         // a raised comb on the stock
  bool pistolGrip = false;        // an upright grip instead of the stock's wrist
};

// How the weapon shop shows a rifle: its name, price and three ratings as the designer wrote
// them. The fourth, its zoom, is read off the zoom ladder, so the shop never promises another
// power than the scope gives.
struct RifleShopEntry {
  std::string name;
  int price = 0;  // cash
  std::string power, capacity, stability;
};

// One rifle of the file.
struct RifleRecord {
  int number = 0;                 // 1 to 8, its position in the file and in the shop
  bool semiAutomatic = false;     // no bolt cycle; a case flies out at every shot
  int roundsPerBolt = 0;          // rounds a bolt cycle makes ready; 0 for a semi-automatic
  float fireRate = 0;             // minimum seconds between two shots
  float cooldown = 0;             // seconds after a shot before a bolt-action rifle is ready
  float kick = 0;                 // degrees of upward kick per shot
  int clipSize = 0;               // rounds in a full magazine
  int ammoPack = 0;               // spare rounds
  std::vector<float> zoom;        // fields of view of the zoom ladder, degrees, widest first
  RifleLooks looks;
  RifleShopEntry shop;
};

inline constexpr int kRifleCount = 8;

// --- The game's rifles ---

std::string DefaultRifleFile();  // RIDGELINE_ASSETS_DIR + "/rifles.json"
// Reads the eight records; on any fault the rifles already loaded stay and error names the file
// and key, e.g. ".../rifles.json: rifles[2].kick: expected a number, found string".
bool LoadRifles(const std::string& file, std::string* error);
// Rifle `number`, or nullptr outside 1 … 8. Before any load the shipped file is read on this first
// use (a set-up without a start-up, such as a unit test); when even that fails the answer is nullptr.
const RifleRecord* FindRifle(int number);
