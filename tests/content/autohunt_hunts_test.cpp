// The automated hunter's hunts as it tells them: it shoots only at animals whose kill counts for
// the mission, reports each hit on the zone the bullet struck, and its table's cash column is
// what each hunt paid.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "hunt/DragonCounter.h"
#include "platform/console/Console.h"
#include "platform/core/Random.h"
#include "support/GameFixture.h"

using namespace rl;

namespace {

// The lines that set up a hunt on the autumn ridge with `hint` as the mission text, needing
// `kills` kills, and then the spawn lines.
std::vector<std::string> HuntOn(const std::string& hint, int kills, const std::vector<std::string>& spawns) {
  std::vector<std::string> lines = {"set DragonCounter.totalanimals " + std::to_string(kills),
                                    "set GUI_Controller.time_Limit 120",
                                    "set GUI_Controller.hint \"" + hint + "\"",
                                    "store Gun 1",
                                    "load Level4",
                                    "frames 2"};
  lines.insert(lines.end(), spawns.begin(), spawns.end());
  return lines;
}

// What one shot report says: "autohunt: shot N at NAME, D units: ZONE".
struct ShotReport {
  std::string at, zone;
};

class AutoHuntHunts : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    content::RegisterGameNames(Names(), Commands());
    Random::Seed(1);  // as the scenarios run
  }

  // Runs console lines as the headless loop does and keeps what they printed, a line each.
  void Run(const std::vector<std::string>& lines) {
    Console console;
    printed.clear();
    console.output = [this](const std::string& line) { printed.push_back(line); };
    for (const std::string& line : lines) console.Submit(line);
    while (console.BeforeFrame()) {
      engine->Frame(1.0f / 60.0f);
      console.AfterFrame();
    }
    EXPECT_EQ(console.exitCode(), 0) << Printed();
  }

  // A fresh game runs `lines`, then the hunter plays the hunt they set up.
  void HuntAfresh(std::vector<std::string> lines) {
    TearDown();
    SetUp();
    lines.push_back("autohunt 100");
    Run(lines);
  }

  std::vector<ShotReport> Shots() const {
    std::vector<ShotReport> shots;
    for (const std::string& line : printed) {
      const std::string prefix = "autohunt: shot ";
      if (line.rfind(prefix, 0) != 0) continue;
      const auto at = line.find(" at "), comma = line.find(", "), colon = line.rfind(": ");
      shots.push_back({line.substr(at + 4, comma - at - 4), line.substr(colon + 2)});
    }
    return shots;
  }
  bool PrintedLine(const std::string& start) const {
    for (const std::string& line : printed)
      if (line.rfind(start, 0) == 0) return true;
    return false;
  }
  std::string Printed() const {
    std::string all;
    for (const std::string& line : printed) all += line + "\n";
    return all;
  }

  std::vector<std::string> printed;
};

// A kill of the wrong kind would not bring the mission nearer; a nearer such animal is passed by.
TEST_F(AutoHuntHunts, ShootsOnlyAtAnimalsWhoseKillCountsForTheMission) {
  const struct {
    const char* what;
    std::vector<std::string> lines;
    const char* spared;
  } cases[] = {
      {"a deer hunt passes a nearer wolf",
       HuntOn("Hunt One Deer by Sniper Gun.", 1,
              {"spawn Wolf_Idle 310 0 340 wolf1", "spawn Stag_Controller 280 0 370 stag1"}),
       "wolf1"},
      {"a wolf hunt passes a nearer stag",
       HuntOn("Hunt Two Wolves by Sniper Gun.", 2,
              {"spawn Stag_Controller 310 0 340 stag1", "spawn Wolf_Idle 280 0 370 wolf1",
               "spawn Wolf_Idle 250 0 345 wolf2"}),
       "stag1"},
      {"a hunt naming no kind passes a nearer bear that counts nowhere",
       HuntOn("Hunt One Animal by Sniper Gun.", 1,
              {"spawn BearEnemy 310 0 340 bear1", "spawn Wolf_Idle 280 0 370 wolf1"}),
       "bear1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HuntAfresh(c.lines);
    EXPECT_TRUE(PrintedLine("autohunt: won")) << Printed();
    EXPECT_FALSE(Shots().empty()) << Printed();
    for (const ShotReport& shot : Shots()) EXPECT_NE(shot.at, c.spared) << Printed();
  }
}

// A stag counts its head and body shots apart and the other animals count their kills: the zones
// the hunter reports add up to those counts, and to its tally of hits.
TEST_F(AutoHuntHunts, ReportsEachHitOnTheZoneItStruck) {
  const struct {
    const char* what;
    std::vector<std::string> lines;
    int heads, bodies;  // what the hunt is known to come to, so both zones are met
  } cases[] = {
      {"standing stags are taken in the head",
       HuntOn("Hunt Two Stags by Sniper Gun.", 2,
              {"spawn Stag_Controller 320 0 360 stag1", "spawn Stag_Controller 360 0 320 stag2"}),
       2, 0},
      {"running stags are taken in the body",
       HuntOn("Hunt Two Stags by Sniper Gun.", 2,
              {"spawn Stag_Controller 320 0 360 stag1", "spawn Stag_Controller 360 0 320 stag2", "press play",
               "run 1.5", "press FireButton", "until stag1.Stag_Controller.runmode 1 5",
               "until stag2.Stag_Controller.runmode 1 5", "run 0.5"}),
       0, 2},
      {"a wolf has a body zone only",
       HuntOn("Hunt One Wolf by Sniper Gun.", 1, {"spawn Wolf_Controller 330 0 355 wolf1"}), 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HuntAfresh(c.lines);
    int heads = 0, bodies = 0;
    for (const ShotReport& shot : Shots()) {
      heads += shot.zone == "head";
      bodies += shot.zone == "body";
    }
    EXPECT_EQ(heads, DragonCounter::headshoots) << Printed();
    EXPECT_EQ(bodies, DragonCounter::bodyshoots + DragonCounter::killedanimals) << Printed();
    EXPECT_EQ(heads, c.heads) << Printed();
    EXPECT_EQ(bodies, c.bodies) << Printed();
    const int hits = heads + bodies;
    EXPECT_TRUE(PrintedLine("autohunt: won (" + std::to_string(Shots().size()) + " shot" +
                            (Shots().size() == 1 ? ", " : "s, ") + std::to_string(hits) + " hit" +
                            (hits == 1 ? ")" : "s)")))
        << Printed();
  }
}

// Two hunts in one run, the first started with cash already saved: each row's cash is what that
// hunt added, not the cash the player holds.
TEST_F(AutoHuntHunts, TheTablesCashColumnIsWhatEachHuntPaid) {
  std::vector<std::string> lines = {"store Earnings 1000"};
  for (int hunt = 0; hunt < 2; ++hunt) {
    const auto hunting = HuntOn("Hunt One Wolf by Sniper Gun.", 1, {"spawn Wolf_Controller 330 0 355 wolf1"});
    lines.insert(lines.end(), hunting.begin(), hunting.end());
    lines.push_back("autohunt 100");
    lines.push_back("print store.Earnings");
  }
  lines.push_back("autohunt-table");
  Run(lines);

  std::vector<int> cash = {1000};
  std::vector<std::string> rows;
  for (const std::string& line : printed) {
    if (line.rfind("store.Earnings = ", 0) == 0) cash.push_back(std::stoi(line.substr(17)));
    if (line.rfind("| ", 0) == 0 && line.rfind("| #", 0) != 0) rows.push_back(line);
  }
  ASSERT_EQ(cash.size(), 3u) << Printed();
  ASSERT_GE(rows.size(), 2u) << Printed();  // earlier tests of this process may have hunted too
  for (int hunt = 0; hunt < 2; ++hunt) {
    SCOPED_TRACE(hunt + 1);
    const std::string& row = rows[rows.size() - 2 + static_cast<std::size_t>(hunt)];
    std::vector<std::string> cells;
    std::istringstream split(row);
    for (std::string cell; std::getline(split, cell, '|');) cells.push_back(cell);
    ASSERT_EQ(cells.size(), 8u) << row;  // empty before the first bar, then seven columns
    EXPECT_EQ(cells[4], " won ") << row;
    const int paid = cash[static_cast<std::size_t>(hunt) + 1] - cash[static_cast<std::size_t>(hunt)];
    EXPECT_GT(paid, 0) << Printed();
    EXPECT_EQ(std::stoi(cells[7]), paid) << row;
  }
}

}  // namespace
