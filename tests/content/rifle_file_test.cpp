// The rifles' file: the shipped one gives each rifle its handling, a bad one names the key and
// leaves the rifles in use, and the game refuses to start on a bad data file of its assets folder
// (the animals' clips among them) with one line on standard error and exit status 2.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "content/DesignerData.h"
#include "content/Rifles.h"
#include "platform/anim/Animation.h"
#include "player/RifleBook.h"
#include "support/GameFixture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Reads from the shipped assets folder on each call, so a test may spoil the document it gets
// without changing the file or what the next call returns. A file that cannot be opened reaches
// the parser as empty input, and json::parse throws, so the test fails there.
json ShippedFile(const std::string& name) {
  std::ifstream in(content::DefaultAssetsDir() + "/" + name);
  return json::parse(in);
}

// Gives each test a scratch folder. The loaded rifles are shared by the whole process: LoadRifles
// replaces what FindRifle and Gun::RoundsPerBolt answer, so a test that loads its own file has to
// be followed by the reload in TearDown.
class RifleFileTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The process id keeps test processes running side by side apart, and the test's name keeps
    // the tests of one process apart.
    dir = fs::temp_directory_path() /
          ("rl_rifles_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::string error;
    // EXPECT rather than ASSERT: a failed reload is reported, yet the folder is still removed and
    // the base fixture still torn down.
    EXPECT_TRUE(LoadRifles(DefaultRifleFile(), &error)) << error;  // later suites see the shipped rifles
    fs::remove_all(dir);
    GameFixture::TearDown();
  }
  // Returns the full path because the loader's messages begin with it. The stream is a temporary
  // that closes at the end of its statement, so the text is on disk before a caller loads it.
  // Writing the same name again replaces the earlier document.
  std::string Write(const std::string& name, const json& doc) {
    std::ofstream((dir / name).string()) << doc.dump(2);
    return (dir / name).string();
  }
  fs::path dir;
};

TEST_F(RifleFileTest, TheShippedFileKeepsTheRiflesHandling) {
  // Rifle 5 was tuned to eight rounds a bolt, not five; rifle 8 alone has no bolt.
  const int roundsPerBolt[] = {1, 2, 3, 4, 8, 6, 10, 0};
  // Rifles are numbered from 1 and the array from 0, hence n - 1. The array has to hold one entry
  // for each of the kRifleCount rifles.
  for (int n = 1; n <= kRifleCount; ++n) {
    SCOPED_TRACE("rifle " + std::to_string(n));
    const RifleRecord* rifle = FindRifle(n);
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->number, n);
    EXPECT_EQ(rifle->roundsPerBolt, roundsPerBolt[n - 1]);
    EXPECT_EQ(rifle->semiAutomatic, n == 8);
    EXPECT_EQ(rifle->looks.pistolGrip, n == 8);
    EXPECT_GE(rifle->zoom.size(), 3u) << "the rig opens at ladder step 2";
  }
  // The numbers on either side of the range 1 to 8 give null rather than the nearest rifle.
  EXPECT_EQ(FindRifle(0), nullptr);
  EXPECT_EQ(FindRifle(9), nullptr);
}

// Follows changed values the whole way: from the file through LoadRifles into the records, and
// from there through BuildRifle into the Gun.
TEST_F(RifleFileTest, ABuiltRifleHandlesAsItsRecordSays) {
  json doc = ShippedFile("rifles.json");
  // The list is in number order, so index 2 is rifle 3 and index 7 below is rifle 8. The reference
  // stays good because the later edits change values and do not resize the list.
  json& third = doc["rifles"][2];
  third["kick"] = 42;
  third["fireRate"] = 0.5;
  third["clipSize"] = 3;
  third["zoom"] = {50, 30, 10};
  // These two change together: the loader refuses a bolt count other than 0 on a semi-automatic
  // rifle, and a count of 0 on any other.
  doc["rifles"][7]["semiAutomatic"] = false;
  doc["rifles"][7]["roundsPerBolt"] = 2;
  std::string error;
  ASSERT_TRUE(LoadRifles(Write("rifles.json", doc), &error)) << error;

  rl::World& world = engine->world();
  const Gun* gun = content::BuildRifle(world, nullptr, 3, {});
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->KickPower, 42);
  EXPECT_EQ(gun->FireRate, 0.5f);
  EXPECT_EQ(gun->ClipSize, 3);
  // A newly built rifle comes with a full clip: 3 rounds, as its clipSize says.
  EXPECT_EQ(gun->Clip, 3);
  EXPECT_EQ(gun->ZoomFOVLists, (std::vector<float>{50, 30, 10}));
  EXPECT_FALSE(gun->SemiAuto);
  EXPECT_FALSE(content::BuildRifle(world, nullptr, 8, {})->SemiAuto) << "semi-automatic is the file's, not rifle 8's";
  // Asked by number, without a Gun, so the count follows the file loaded last.
  EXPECT_EQ(Gun::RoundsPerBolt(8), 2);
}

// Each case breaks a fresh document in one place and expects the load to fail with one exact
// message. Indices in messages count from 0, so rifles[3] is rifle 4.
TEST_F(RifleFileTest, ABadFileNamesTheKeyAndTheRiflesInUseStay) {
  struct Case {
    const char* name;
    std::function<void(json&)> spoil;
    const char* fault;
  };
  // Some cases also fix which check answers. Erasing index 6 leaves rifle 8 in seventh place, yet
  // the message is about the count, not the number. Swapping indices 1 and 2 misplaces two rifles,
  // and only the first, rifles[1], is named.
  const Case cases[] = {
      {"missing field", [](json& d) { d["rifles"][3].erase("kick"); }, "rifles[3].kick: missing key"},
      {"wrong type", [](json& d) { d["rifles"][3]["kick"] = "strong"; }, "rifles[3].kick: expected a number, found string"},
      {"fraction of a round", [](json& d) { d["rifles"][0]["clipSize"] = 5.5; },
       "rifles[0].clipSize: expected an integer, found a fractional number"},
      {"semi-automatic as text", [](json& d) { d["rifles"][7]["semiAutomatic"] = "yes"; },
       "rifles[7].semiAutomatic: expected true or false, found string"},
      {"a bolt on a semi-automatic", [](json& d) { d["rifles"][7]["roundsPerBolt"] = 3; },
       "rifles[7].roundsPerBolt: must be 0: a semi-automatic rifle has no bolt cycle"},
      {"a bolt that readies nothing", [](json& d) { d["rifles"][4]["roundsPerBolt"] = 0; },
       "rifles[4].roundsPerBolt: must be from 1 to 1000, found 0"},
      {"seven rifles", [](json& d) { d["rifles"].erase(6); }, "rifles: expected 8 rifles, found 7"},
      {"out of order", [](json& d) { std::swap(d["rifles"][1], d["rifles"][2]); },
       "rifles[1].number: must be 2, its place in the list"},
      {"misspelt key", [](json& d) { d["rifles"][2]["kickPower"] = 4; }, "rifles[2].kickPower: unknown key"},
      {"short zoom ladder", [](json& d) { d["rifles"][5]["zoom"] = {40, 20}; },
       "rifles[5].zoom: expected at least 3 steps, found 2"},
      {"colour out of range", [](json& d) { d["rifles"][6]["looks"]["stock"][2] = 255; },
       "rifles[6].looks.stock[2]: must be from 0 to 1, found 255"},
      {"part of no size", [](json& d) { d["rifles"][6]["looks"]["barrelLength"] = 0; },
       "rifles[6].looks.barrelLength: must be more than 0 metres"},
      {"no looks", [](json& d) { d["rifles"][1].erase("looks"); }, "rifles[1].looks: missing key"},
      {"a shop price as text", [](json& d) { d["rifles"][2]["shop"]["price"] = "cheap"; },
       "rifles[2].shop.price: expected an integer, found string"},
      {"a shop price below nothing", [](json& d) { d["rifles"][5]["shop"]["price"] = -5; },
       "rifles[5].shop.price: must be from 0 to 100000000, found -5"},
      {"a rifle without a shop name", [](json& d) { d["rifles"][0]["shop"]["name"] = ""; },
       "rifles[0].shop.name: must not be empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json doc = ShippedFile("rifles.json");
    c.spoil(doc);
    const std::string file = Write("rifles.json", doc);
    std::string error;
    EXPECT_FALSE(LoadRifles(file, &error));
    EXPECT_EQ(error, file + ": " + c.fault);
  }
  // Both values belong to rifles that cases above spoiled: rifle 5's bolt count was set to 0 and
  // rifle 4's kick was erased or made text. A loader that stored records before checking the whole
  // file would show here.
  EXPECT_EQ(Gun::RoundsPerBolt(5), 8);
  EXPECT_EQ(FindRifle(4)->kick, ShippedFile("rifles.json")["rifles"][3]["kick"].get<float>());
}

// --- start-up ---

// Takes the clip named `name` out of a clip file's list.
void Erase(json& clips, const std::string& name) {
  // Erasing invalidates the iterator, so the function returns at once and takes out only the first
  // clip of that name.
  for (auto it = clips.begin(); it != clips.end(); ++it)
    if ((*it)["name"] == name) {
      clips.erase(it);
      return;
    }
  // Without this a clip renamed in the shipped file would leave the case with nothing spoiled, and
  // the failure would seem to be the game's.
  ADD_FAILURE() << "no clip " << name;
}

// The game binary beside the test binary's folder (build/ridgeline for build/tests/ridgeline_tests).
fs::path GameBinary() {
  // With the error code overload a failed read gives an empty path instead of throwing. Callers
  // test whether the result exists and skip if it does not.
  std::error_code ignored;
  return fs::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "ridgeline";
}

// A status of -1 means the run did not exit normally; it cannot be confused with an exit code,
// which is from 0 to 255.
struct GameRun {
  int status = -1;
  std::string stderrText;
};

// Runs the real game as a child process and waits for it. The script and the captured errors go
// into `work`, which the tests keep outside the assets folder so that recopying the assets leaves
// them alone.
GameRun RunGame(const fs::path& assets, const fs::path& work) {
  const fs::path script = work / "run.cfg", errors = work / "stderr.txt";
  std::ofstream(script.string()) << "frames 1\nexpect scene Newmenu\n";
  // A run that waits for ever (on a pipe given as a data file) is ended and fails, rather than
  // hanging the suite.
  const std::string command = "timeout -k 5 300 '" + GameBinary().string() + "' --headless --memory-store --assets '" +
                              assets.string() + "' --exec '" + script.string() + "' >/dev/null 2>'" +
                              errors.string() + "'";
  GameRun run;
  // std::system returns a wait status, not the exit code: on Linux an exit with 2 comes back as
  // 512, and WEXITSTATUS takes the 2 out again. A run past its time limit ends with timeout's own
  // 124, or 137 if it had to be killed, so it matches neither 0 nor 2.
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(errors.string());
  std::stringstream text;
  // Copies the text whole, final newline included, which the exact comparisons rely on. An empty
  // file leaves the string empty.
  text << in.rdbuf();
  run.stderrText = text.str();
  return run;
}

TEST_F(RifleFileTest, TheGameRefusesABadDataFileWithOneLineAndStatusTwo) {
  if (!fs::exists(GameBinary())) GTEST_SKIP() << "no game binary at " << GameBinary();
  const fs::path assets = dir / "assets";
  // The old folder has to go first: fs::copy reports an error on files that already exist, and the
  // last case's spoiled file would otherwise remain.
  auto freshCopy = [&] {
    fs::remove_all(assets);
    fs::copy(content::DefaultAssetsDir(), assets, fs::copy_options::recursive);
  };
  // `file` is relative to the assets folder and serves three times: to read the shipped document,
  // to place the spoiled one and to build the expected message.
  struct Case {
    const char* name;
    const char* file;
    std::function<void(json&)> spoil;
    const char* fault;  // after "ridgeline: ASSETS/FILE: "
  };
  // Values are chosen so that one rule alone is broken. 2147483647 still fits a 32-bit int, so it
  // is the range 1 to 36000 that refuses it; the misspelt mission list is a copy of a good one, so
  // only its key is at fault. The clip cases check a file against the animals that use it: the
  // clips they play and the parts their models have.
  const Case cases[] = {
      {"a rifle without its kick", "rifles.json", [](json& d) { d["rifles"][3].erase("kick"); },
       "rifles[3].kick: missing key"},
      {"a rifle's rounds as text", "rifles.json", [](json& d) { d["rifles"][0]["roundsPerBolt"] = "one"; },
       "rifles[0].roundsPerBolt: expected an integer, found string"},
      {"a campaign level's scene", "campaign.json", [](json& d) { d["campaign"][2]["scene"] = "three"; },
       "campaign[2].scene: expected an integer, found string"},
      {"a mission's huge time", "missions.json",
       [](json& d) { d["WolfLevelSelection"]["levelinfo"][2]["timeLimit"] = 2147483647; },
       "WolfLevelSelection.levelinfo[2].timeLimit: must be from 1 to 36000, found 2147483647"},
      {"a look's colour", "gui.json", [](json& d) { d["textures"]["panel"]["color"] = "green"; },
       "textures.panel.color: expected an array, found string"},
      {"an advert unit without its identifier", "adverts.json", [](json& d) { d.erase("interstitialId"); },
       "interstitialId: missing key"},
      {"an empty application identifier", "adverts.json", [](json& d) { d["appId"] = ""; },
       "appId: must not be empty"},
      {"a cash pack's type", "products.json", [](json& d) { d["products"][1]["type"] = "Consumible"; },
       "products[1].type: must be Consumable, NonConsumable or Subscription, found \"Consumible\""},
      {"a store page that is not https", "store_pages.json",
       [](json& d) { d["gamePage"] = "http://ridgeline.example/store"; },
       "gamePage: must be an https:// address, found \"http://ridgeline.example/store\""},
      {"an animal clip's key time", "animals/four_legged.json",
       [](json& d) { d["clips"][0]["tracks"][0]["keys"][1]["time"] = "soon"; },
       "clips[0].tracks[0].keys[1].time: expected a number, found string"},
      // Keys the game would otherwise ignore, and what it would otherwise lack at play.
      {"a misspelt mission list", "missions.json", [](json& d) { d["BearLevelSelection"] = d["WolfLevelSelection"]; },
       "BearLevelSelection: unknown key"},
      {"a misspelt mission record key", "missions.json",
       [](json& d) { d["DuckLevelSelection"]["levelinfo"][3]["hints"] = "Two ducks"; },
       "DuckLevelSelection.levelinfo[3].hints: unknown key"},
      {"a cash pack left out", "products.json", [](json& d) { d["products"].erase(1); },
       "products: no product \"ridgeline.cash.5000\", which cash pack 2 sells"},
      {"the four-legged kinds without a death", "animals/four_legged.json",
       [](json& d) { Erase(d["clips"], "death"); }, "clips: no clip \"death\", which the lion plays"},
      {"the bear without its own death", "animals/four_legged.json",
       [](json& d) { Erase(d["clips"], "4LegsDeath"); }, "clips: no clip \"4LegsDeath\", which the bear plays"},
      {"the birds without a fall", "animals/birds.json", [](json& d) { Erase(d["clips"], "falling"); },
       "clips: no clip \"falling\", which the eagle plays"},
      {"a shared track moving the stag's antlers", "animals/four_legged.json",
       [](json& d) { d["clips"][3]["tracks"][1]["part"] = "model/pose/neck/head/antlers"; },
       "clips[3].tracks[1].part: the lion has no part \"model/pose/neck/head/antlers\""},
      {"a rabbit track moving a long tail", "animals/rabbit.json",
       [](json& d) { d["clips"][0]["tracks"][6]["part"] = "model/pose/tail/tail_mesh"; },
       "clips[0].tracks[6].part: the rabbit has no part \"model/pose/tail/tail_mesh\""},
      {"a misspelt part", "animals/birds.json", [](json& d) { d["clips"][0]["tracks"][0]["part"] = "model/pose/wing/wing_l"; },
       "clips[0].tracks[0].part: the eagle has no part \"model/pose/wing/wing_l\""},
      {"more clips than a file may hold", "animals/four_legged.json",
       [](json& d) {
         // Starts at the present count and includes the limit itself, so the list ends one over:
         // 1001 for a limit of 1000. The added clips have distinct names and no tracks, leaving
         // the count as the fault.
         for (std::size_t i = d["clips"].size(); i <= rl::kMostClipsPerFile; ++i)
           d["clips"].push_back({{"name", "extra" + std::to_string(i)}, {"length", 1}, {"tracks", json::array()}});
       },
       "clips: expected at most 1000 clips, found 1001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshCopy();
    json doc = ShippedFile(c.file);
    c.spoil(doc);
    std::ofstream((assets / c.file).string()) << doc.dump(2);
    const GameRun run = RunGame(assets, dir);
    EXPECT_EQ(run.status, 2);
    // Comparing the whole text shows that nothing else is printed, before or after the line.
    EXPECT_EQ(run.stderrText, "ridgeline: " + (assets / c.file).string() + ": " + c.fault + "\n");
  }

  // A file that is not JSON at all is one line too.
  freshCopy();
  std::ofstream((assets / "campaign.json").string()) << "{\"campaign\": [\n";
  GameRun run = RunGame(assets, dir);
  EXPECT_EQ(run.status, 2);
  // The parser's own wording follows the prefix, so only the start is compared: rfind from
  // position 0 can match at 0 or not at all.
  EXPECT_EQ(run.stderrText.rfind("ridgeline: " + (assets / "campaign.json").string() + ": not valid JSON:", 0), 0u)
      << run.stderrText;
  // The prefix says nothing of what follows it, so the newlines are counted as well.
  EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;

  // A missing file, and the good copy runs.
  freshCopy();
  fs::remove(assets / "rifles.json");
  run = RunGame(assets, dir);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.stderrText, "ridgeline: " + (assets / "rifles.json").string() + ": cannot be read\n");
  // The control for every refusal above: the same command on an unspoiled copy exits with 0 and
  // prints no error.
  freshCopy();
  run = RunGame(assets, dir);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.stderrText, "");
}

// A pipe or a device in place of a data file would wait for ever or fill the memory; a file far
// larger than any designer's is a mistake. Each is refused, naming it, before the game starts.
TEST_F(RifleFileTest, TheGameRefusesAPipeADeviceOrAnOversizedDataFile) {
  if (!fs::exists(GameBinary())) GTEST_SKIP() << "no game binary at " << GameBinary();
  const fs::path assets = dir / "assets";
  struct Case {
    const char* name;
    const char* file;
    // Puts the replacement at the path where the data file was. An ASSERT inside leaves only the
    // lambda, not the test.
    std::function<void(const fs::path&)> make;
    const char* fault;
  };
  const Case cases[] = {
      {"a pipe", "rifles.json", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
       "is a pipe or a device, not a regular file"},
      {"an endless device", "animals/four_legged.json", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
       "is a pipe or a device, not a regular file"},
      {"a file over 4 MB", "gui.json",
       [](const fs::path& at) {
         // Valid JSON but for its length: the limit, not the parser, refuses it.
         std::ofstream(at.string()) << ShippedFile("gui.json").dump() << std::string(4 * 1024 * 1024, ' ');
       },
       "is larger than 4 MB, the most such a file may be"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also clears the last case's pipe or link; remove_all deletes a symbolic link itself and does
    // not follow it to the device.
    fs::remove_all(assets);
    fs::copy(content::DefaultAssetsDir(), assets, fs::copy_options::recursive);
    // The shipped file has to make way, since mkfifo and create_symlink both fail on a path that
    // exists.
    fs::remove(assets / c.file);
    c.make(assets / c.file);
    const GameRun run = RunGame(assets, dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.stderrText, "ridgeline: " + (assets / c.file).string() + ": " + c.fault + "\n");
  }
  // Just within the limit, a padded file is read.
  fs::remove_all(assets);
  fs::copy(content::DefaultAssetsDir(), assets, fs::copy_options::recursive);
  const std::string gui = ShippedFile("gui.json").dump();
  // Pads to exactly 4 * 1024 * 1024 = 4194304 bytes, so the limit itself is still allowed. The
  // document must be shorter than that, as the unsigned subtraction would wrap.
  std::ofstream((assets / "gui.json").string()) << gui << std::string(4 * 1024 * 1024 - gui.size(), ' ');
  const GameRun run = RunGame(assets, dir);
  EXPECT_EQ(run.status, 0) << run.stderrText;
}

}  // namespace
