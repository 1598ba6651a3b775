// The designer-data reader: every fault names the file and the key path, a bad file is refused
// whole, and the caller's data changes only after a clean read.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data/DataFile.h"

namespace fs = std::filesystem;
using rl::data::Value;

namespace {

// A small record file as a designer would write one.
struct Shot {
  std::string name;
  int rounds = 0;
  float kick = 0;
  bool loud = false;
  // May stay empty, as the second record of the good file shows; its length has no limit here.
  std::vector<float> zoom;
};

// Reads strictly in order and the first fault met is the one reported, so the order of these calls
// decides which message a file with several faults gives. A record holding only "rounds" lacks
// three more keys, yet the fault named is the missing "name".
std::vector<Shot> ReadShots(const Value& top) {
  top.OnlyKeys({"shots"});
  std::vector<Shot> shots;
  // Both ends of the count are allowed, and the third argument is the noun in the message. The
  // count is checked before any element is read: five plain numbers give "at most 4 shots, found
  // 5", not a complaint about shots[0].
  for (const Value& v : top["shots"].Elements(1, 4, "shots")) {
    // "note" has to be listed although it is optional, or the good file's second record would be
    // refused. Checking keys before fields makes a misspelt key show up as unknown, not as another
    // key missing.
    v.OnlyKeys({"name", "rounds", "kick", "loud", "zoom", "note"});
    Shot shot;
    shot.name = v["name"].NonEmptyString();
    // The range includes its ends: 1 and 10 pass, 0 and 11 are refused.
    shot.rounds = v["rounds"].Int(1, 10);
    shot.kick = v["kick"].Float(0, 90);
    shot.loud = v["loud"].Bool();
    // Only the type is checked when the key is present; the text itself is not kept in the record.
    if (const auto note = v.Find("note")) note->String();
    // No range is given, yet a number too big for a float, such as 1e300, is still refused with
    // its index in the path.
    for (const Value& fov : v["zoom"].Elements()) shot.zoom.push_back(fov.Float());
    shots.push_back(shot);
  }
  return shots;
}

// Sits on the edges of what the reader accepts: rounds at 1 and 10, an empty zoom list, a note on
// one record only. Other tests load or pad it, so it must stay valid.
const char* const kGood = R"({"shots": [
  {"name": "first", "rounds": 1, "kick": 8, "loud": true, "zoom": [40, 20]},
  {"name": "second", "rounds": 10, "kick": 0.5, "loud": false, "zoom": [], "note": "quiet"}
]})";

// Gives each test its own folder, named by process id and test name, so that tests run side by
// side do not touch each other's files.
class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("rl_data_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // path is returned. Opening truncates, so a name used again replaces the old file.
    std::ofstream((dir / name).string()) << text;
    return (dir / name).string();
  }
  fs::path dir;
};

TEST_F(DataFileTest, AGoodFileReadsEveryField) {
  std::string error;
  const auto shots = rl::data::ReadFile(Write("shots.json", kGood), ReadShots, &error);
  // Must be an ASSERT: the lines below dereference the result.
  ASSERT_TRUE(shots) << error;
  ASSERT_EQ(shots->size(), 2u);
  EXPECT_EQ((*shots)[0].name, "first");
  EXPECT_EQ((*shots)[0].zoom, (std::vector<float>{40, 20}));
  EXPECT_EQ((*shots)[1].rounds, 10);
  EXPECT_FLOAT_EQ((*shots)[1].kick, 0.5f);
  EXPECT_FALSE((*shots)[1].loud);
}

TEST_F(DataFileTest, EachFaultNamesTheFileAndTheKeyPath) {
  struct Case {
    const char* text;
    const char* fault;
  };
  // Each text is good up to the fault it tests, in the order ReadShots reads. 4294967296 is 2 to
  // the power 32, which cut down to 32 bits would be 0; the expected message shows it is caught
  // before narrowing and not reported as "found 0".
  const Case cases[] = {
      {R"([])", "expected an object, found array"},
      {R"({"shot": []})", "shot: unknown key"},
      {R"({})", "shots: missing key"},
      {R"({"shots": {}})", "shots: expected an array, found object"},
      {R"({"shots": []})", "shots: expected at least 1 shots, found 0"},
      {R"({"shots": [1, 2, 3, 4, 5]})", "shots: expected at most 4 shots, found 5"},
      {R"({"shots": [7]})", "shots[0]: expected an object, found number"},
      {R"({"shots": [{"rounds": 1}]})", "shots[0].name: missing key"},
      {R"({"shots": [{"name": ""}]})", "shots[0].name: must not be empty"},
      {R"({"shots": [{"name": 3}]})", "shots[0].name: expected a string, found number"},
      {R"({"shots": [{"name": "a", "rounds": "2"}]})", "shots[0].rounds: expected an integer, found string"},
      {R"({"shots": [{"name": "a", "rounds": 2.5}]})", "shots[0].rounds: expected an integer, found a fractional number"},
      {R"({"shots": [{"name": "a", "rounds": 11}]})", "shots[0].rounds: must be from 1 to 10, found 11"},
      {R"({"shots": [{"name": "a", "rounds": 0}]})", "shots[0].rounds: must be from 1 to 10, found 0"},
      {R"({"shots": [{"name": "a", "rounds": 4294967296}]})", "shots[0].rounds: does not fit a 32-bit integer"},
      {R"({"shots": [{"name": "a", "rounds": -4294967296}]})", "shots[0].rounds: does not fit a 32-bit integer"},
      {R"({"shots": [{"name": "a", "rounds": 1, "kick": null}]})", "shots[0].kick: expected a number, found null"},
      {R"({"shots": [{"name": "a", "rounds": 1, "kick": 90.5}]})", "shots[0].kick: must be from 0 to 90, found 90.5"},
      {R"({"shots": [{"name": "a", "rounds": 1, "kick": 1, "loud": 1}]})",
       "shots[0].loud: expected true or false, found number"},
      {R"({"shots": [{"name": "a", "rounds": 1, "kick": 1, "loud": true, "zoom": [40, 1e300]}]})",
       "shots[0].zoom[1]: does not fit a 32-bit number"},
      {R"({"shots": [{"name": "a", "rounds": 1, "kick": 1, "loud": true, "zoom": [], "nose": 1}]})",
       "shots[0].nose: unknown key"},
      {R"({"shots": [{"name": "a", "rounds": 1, "kick": 1, "loud": true, "zoom": [], "note": false}]})",
       "shots[0].note: expected a string, found boolean"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string file = Write("shots.json", c.text);
    std::string error;
    EXPECT_FALSE(rl::data::ReadFile(file, ReadShots, &error));
    // Compares the whole message, so a second fault or extra text would fail too.
    EXPECT_EQ(error, file + ": " + c.fault);
  }
}

TEST_F(DataFileTest, AFileThatCannotBeReadOrParsedSaysWhy) {
  std::string error;
  const std::string missing = (dir / "absent.json").string();
  EXPECT_FALSE(rl::data::ReadFile(missing, ReadShots, &error));
  EXPECT_EQ(error, missing + ": cannot be read");

  EXPECT_FALSE(rl::data::ReadFile(dir.string(), ReadShots, &error));
  EXPECT_EQ(error, dir.string() + ": is a folder, not a data file");

  // A pipe or a device is refused without waiting for it; a file past the limit without parsing it.
  const std::string pipe = (dir / "pipe.json").string();
  // Nothing opens this pipe for writing, so a plain blocking open for reading would hang the test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(rl::data::ReadFile(pipe, ReadShots, &error));
  EXPECT_EQ(error, pipe + ": is a pipe or a device, not a regular file");
  // Trailing spaces are valid JSON, so only the size can be the reason for refusal.
  const std::string padded = Write("padded.json", std::string(kGood) + std::string(rl::data::kDataFileLimit, ' '));
  EXPECT_FALSE(rl::data::ReadFile(padded, ReadShots, &error));
  EXPECT_EQ(error, padded + ": is larger than 4 MB, the most such a file may be");

  const std::string broken = Write("broken.json", "{\n  \"shots\": [\n    {\"name\": \"a\",}\n");
  EXPECT_FALSE(rl::data::ReadFile(broken, ReadShots, &error));
  // Searching backwards from position 0 tests for a prefix; the parser's own wording after it is
  // left open.
  EXPECT_EQ(error.rfind(broken + ": not valid JSON:", 0), 0u) << error;
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
}

TEST_F(DataFileTest, TheTargetChangesOnlyAfterACleanRead) {
  std::vector<Shot> shots;
  std::string error;
  ASSERT_TRUE(rl::data::LoadFile(Write("good.json", kGood), shots, ReadShots, &error)) << error;
  ASSERT_EQ(shots.size(), 2u);

  // The first record is good and the second is not: nothing of the file is taken.
  const std::string bad = Write("bad.json", R"({"shots": [
    {"name": "new", "rounds": 3, "kick": 1, "loud": true, "zoom": []},
    {"name": "broken", "rounds": 3, "kick": "hard", "loud": true, "zoom": []}]})");
  EXPECT_FALSE(rl::data::LoadFile(bad, shots, ReadShots, &error));
  EXPECT_EQ(error, bad + ": shots[1].kick: expected a number, found string");
  ASSERT_EQ(shots.size(), 2u);
  // Had the reader filled the target directly, "new" would stand here.
  EXPECT_EQ(shots[0].name, "first");
  EXPECT_EQ(shots[1].name, "second");

  const std::string other = Write("other.json", R"({"shots": [{"name": "only", "rounds": 2, "kick": 1, "loud": true, "zoom": []}]})");
  ASSERT_TRUE(rl::data::LoadFile(other, shots, ReadShots, &error)) << error;
  // One record, not three: a load replaces the old contents instead of adding to them.
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].name, "only");
}

}  // namespace
