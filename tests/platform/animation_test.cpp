// Animation clips, the animation player and the rifle's clips.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "content/RifleAnimations.h"
#include "platform/Platform.h"
#include "platform/anim/Animation.h"

using namespace rl;

namespace {

// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped.
// For unit quaternions the dot is the cosine of half the angle between them, and the limit lets
// through about half a degree.
bool SameRotation(Quaternion a, Quaternion b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

::testing::AssertionResult PosedAs(const Transform& part, Vector3 position, Quaternion rotation) {
  // The position is compared first, so a part that is wrong in both place and turn is reported by
  // its place alone. Both checks use the transform relative to its parent, which is the space the
  // keys are written in.
  if (glm::length(part.localPosition - position) > 1e-3f)
    return ::testing::AssertionFailure() << part.gameObject().name << " at (" << part.localPosition.x << ", "
                                         << part.localPosition.y << ", " << part.localPosition.z << "), expected ("
                                         << position.x << ", " << position.y << ", " << position.z << ")";
  if (!SameRotation(part.localRotation, rotation)) {
    // The angles are only for the message. Equal rotations can have different Euler angles, so the
    // comparison itself stays on the quaternions.
    const Vector3 e = EulerAngles(part.localRotation), want = EulerAngles(rotation);
    return ::testing::AssertionFailure() << part.gameObject().name << " turned (" << e.x << ", " << e.y << ", " << e.z
                                         << "), expected (" << want.x << ", " << want.y << ", " << want.z << ")";
  }
  return ::testing::AssertionSuccess();
}

// Counts over the whole log as it stands, so a test that expects an exact number depends on SetUp
// having cleared it.
std::size_t LogLinesContaining(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < log::Count(); ++i)
    if (const std::string* line = log::LineAt(i); line && line->find(text) != std::string::npos) ++n;
  return n;
}

// A clip holding one part still at a constant key (for blends and stops).
AnimationClip Hold(std::string name, std::string part, Vector3 degrees, Vector3 offset, bool loop = true) {
  // With a single key at time 0 every moment of the clip gives the same pose, so only the clip's
  // weight can change what a test sees. It loops unless told otherwise, which keeps it from ending
  // in the middle of a fade.
  return {std::move(name), 1.0f, loop, {PartTrack{std::move(part), {PartKey::Degrees(0, degrees, offset)}}}};
}

// A model shaped like a rifle: body (turned at rest, so rest × key shows its order), a scope on
// the body, a bolt and a magazine.
class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log outlives the engine of one test, so lines left by an earlier test would be counted
    // in this one.
    log::Clear();
    BuildList scenes;
    scenes.Add("Empty", [](World&) {});
    // The one scene is empty, so the model built below is all a test has to reckon with. The
    // engine is started before its world is filled.
    engine = std::make_unique<Engine>(std::move(scenes), PrefabLibrary{});
    engine->Start();
    World& world = engine->world();
    root = world.CreateObject("rifle");
    // The model stands away from the origin, so a pose written in world space instead of the
    // part's own would miss the expected place.
    root->transform().localPosition = {5, 0, 5};
    body = &world.CreateObject("body", &root->transform())->transform();
    body->localPosition = kBodyRest;
    body->localRotation = BodyRestRotation();
    scope = &world.CreateObject("scope", body)->transform();
    scope->localPosition = {0, 0.1f, 0};
    bolt = &world.CreateObject("bolt", &root->transform())->transform();
    bolt->localPosition = {0.05f, 1.0f, 0.1f};
    magazine = &world.CreateObject("magazine", &root->transform())->transform();
    magazine->localPosition = kMagazineRest;
    // The player sits on the root, and tracks name parts by their path below it: "body", or
    // "body/scope" for the scope.
    player = root->AddComponent<Animation>();
  }
  void TearDown() override {
    // The time scale is shared by the whole process. It is put back here too, because a test that
    // fails while time is frozen would otherwise freeze the tests after it.
    Time::SetTimeScale(1);
    engine.reset();
  }
  void Frames(int n) {
    // The step is fixed at a sixtieth of a second, so frame counts turn into clip time directly:
    // 15 frames are 0.25 s, a quarter of a one-second clip.
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60.0f);
  }
  static Quaternion BodyRestRotation() { return Euler({0, 30, 0}); }

  static constexpr Vector3 kBodyRest{0, 1, 0};
  static constexpr Vector3 kMagazineRest{0, 0.8f, 0.2f};
  // Owns the world and so every object the raw pointers below refer to. They are valid only until
  // the engine is reset, or until a test destroys the root.
  std::unique_ptr<Engine> engine;
  GameObject* root = nullptr;
  Transform *body = nullptr, *scope = nullptr, *bolt = nullptr, *magazine = nullptr;
  Animation* player = nullptr;
};

// ---- playing a clip ----

TEST_F(AnimationTest, PosesPartsBetweenKeysOnTopOfTheirRest) {
  // Two tracks with different key times run in one clip, one of them on a child of the other's
  // part, so each must find its own pair of keys.
  player->AddClip({"Nod", 1.0f, false,
                   {PartTrack{"body",
                              {PartKey::Degrees(0, {0, 0, 0}), PartKey::Degrees(0.5f, {40, 0, 0}, {0, 0, 1}),
                               PartKey::Degrees(1, {0, 0, 0})}},
                    PartTrack{"body/scope", {PartKey::Degrees(0, {0, 0, 0}), PartKey::Degrees(1, {0, 0, 90})}}}});
  ASSERT_TRUE(player->Play("Nod"));
  const struct {
    int frames;  // frames since the start, at 60 a second
    // Values run straight between neighbouring keys. Frame 54 is 0.9 s, which is 0.8 of the way
    // from the key at 0.5 to the key at 1: pitch 40 × 0.2 = 8 and offset 0.2, while the scope has
    // turned 0.9 × 90 = 81.
    float pitch, offsetZ, scopeRoll;
  } cases[] = {{15, 20, 0.5f, 22.5f}, {30, 40, 1, 45}, {45, 20, 0.5f, 67.5f}, {54, 8, 0.2f, 81}};
  int run = 0;
  for (const auto& c : cases) {
    // The cases give frames since the start and share one run of the clip, so only the difference
    // is played and the table must stay in rising order.
    Frames(c.frames - run);
    run = c.frames;
    SCOPED_TRACE("frame " + std::to_string(c.frames));
    // The offset is added to the rest position unrotated, and the key's turn is applied after the
    // rest turn. With the body resting at 30 degrees of yaw, the opposite order would give another
    // rotation.
    EXPECT_TRUE(PosedAs(*body, kBodyRest + Vector3{0, 0, c.offsetZ}, BodyRestRotation() * Euler({c.pitch, 0, 0})));
    EXPECT_TRUE(PosedAs(*scope, {0, 0.1f, 0}, Euler({0, 0, c.scopeRoll})));
  }
}

TEST_F(AnimationTest, PlaysTheDefaultClipAtStartAndRefusesUnknownNames) {
  player->AddClip(Hold("Idle", "body", {0, 0, 0}, {0, 1, 0}));
  // Nothing calls Play here: naming the clip before the player's first frame is enough to start
  // it.
  player->clip = "Idle";
  Frames(1);
  EXPECT_TRUE(player->IsPlaying("Idle"));
  EXPECT_TRUE(PosedAs(*body, kBodyRest + Vector3{0, 1, 0}, BodyRestRotation()));
  // A refused name returns false and leaves the playing clip untouched.
  EXPECT_FALSE(player->Play("Sprint"));
  EXPECT_FALSE(player->CrossFade("Sprint"));
  EXPECT_TRUE(player->IsPlaying("Idle"));
}

TEST_F(AnimationTest, PlayStopsTheOthersAndUntouchedPartsReturnToRest) {
  player->AddClip({"Both", 1.0f, true,
                   {PartTrack{"body", {PartKey::Degrees(0, {10, 0, 0})}},
                    PartTrack{"magazine", {PartKey::Degrees(0, {0, 0, 0}, {0, -0.3f, 0})}}}});
  // This clip has no track for the magazine, so once it plays alone nothing drives that part and
  // it has to go back to its rest by itself.
  player->AddClip(Hold("BodyOnly", "body", {0, 20, 0}, {0, 0, 0}));
  player->Play("Both");
  Frames(2);
  ASSERT_TRUE(PosedAs(*magazine, kMagazineRest + Vector3{0, -0.3f, 0}, Quaternion(1, 0, 0, 0)));

  player->Play("BodyOnly");
  Frames(1);
  EXPECT_FALSE(player->IsPlaying("Both"));
  // A clip stopped by another is rewound to 0, unlike one that ran to its end, which stays at 1.
  EXPECT_EQ(player->normalizedTime("Both"), 0);
  EXPECT_TRUE(PosedAs(*magazine, kMagazineRest, Quaternion(1, 0, 0, 0)));
  EXPECT_TRUE(PosedAs(*body, kBodyRest, BodyRestRotation() * Euler({0, 20, 0})));

  // No frame runs between Stop and the checks, so Stop itself must put the parts back at rest.
  player->Stop();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(PosedAs(*body, kBodyRest, BodyRestRotation()));
}

TEST_F(AnimationTest, CrossFadeBlendsHalfwayAtHalfTheFade) {
  player->AddClip(Hold("Low", "body", {0, 0, 0}, {0, 2, 0}));
  player->AddClip(Hold("Turned", "body", {0, 90, 0}, {2, 0, 0}));
  player->Play("Low");
  Frames(1);
  ASSERT_TRUE(player->CrossFade("Turned", 1.0f));
  // Thirty frames are half of the one-second fade, so each clip weighs 0.5: offsets {0, 2, 0} and
  // {2, 0, 0} blend to {1, 1, 0}, and yaws 0 and 90 to 45.
  Frames(30);
  EXPECT_NEAR(player->weight("Low"), 0.5f, 1e-3f);
  EXPECT_NEAR(player->weight("Turned"), 0.5f, 1e-3f);
  EXPECT_TRUE(PosedAs(*body, kBodyRest + Vector3{1, 1, 0}, BodyRestRotation() * Euler({0, 45, 0})));

  // This makes 61 frames, one more than the fade needs, so rounding in the summed frame times
  // cannot leave it just short of its end.
  Frames(31);
  EXPECT_FALSE(player->IsPlaying("Low"));
  EXPECT_EQ(player->weight("Turned"), 1);
  EXPECT_TRUE(PosedAs(*body, kBodyRest + Vector3{2, 0, 0}, BodyRestRotation() * Euler({0, 90, 0})));
}

TEST_F(AnimationTest, CrossFadeFromNothingRisesFromRest) {
  player->AddClip(Hold("Turned", "body", {0, 90, 0}, {2, 0, 0}));
  player->CrossFade("Turned", 0.5f);
  // A quarter second of a half-second fade gives the clip a weight of 0.5. No other clip plays, so
  // the rest pose takes the other half: offset 2 becomes 1 and yaw 90 becomes 45.
  Frames(15);
  EXPECT_TRUE(PosedAs(*body, kBodyRest + Vector3{1, 0, 0}, BodyRestRotation() * Euler({0, 45, 0})));
}

TEST_F(AnimationTest, NormalizedTimeKeepsCountingForLoopsAndStopsClipsThatEnd) {
  // A loop counts its rounds, so 150 frames read 2.5, while a clip that ends stays at 1. The cases
  // use 59 and 61 frames because at exactly 60 rounding would decide whether the clip has ended.
  const struct {
    bool loop;
    int frames;
    float normalizedTime;
    bool playing;
  } cases[] = {{true, 30, 0.5f, true},  {true, 150, 2.5f, true},  {false, 30, 0.5f, true},
               {false, 59, 59 / 60.0f, true}, {false, 61, 1, false}, {false, 150, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE((c.loop ? "loop, frames " : "once, frames ") + std::to_string(c.frames));
    // Each case adds its clip under the same name, so it has to take the place of the one before,
    // including its loop setting.
    player->AddClip({"Clip", 1.0f, c.loop,
                     {PartTrack{"body", {PartKey::Degrees(0, {0, 0, 0}, {0, 0, 0}), PartKey::Degrees(1, {0, 0, 0}, {0, 0, 1})}}}});
    player->PlayFromStart("Clip");  // the case before may have left it playing
    Frames(c.frames);
    EXPECT_NEAR(player->normalizedTime("Clip"), c.normalizedTime, 1e-3f);
    EXPECT_EQ(player->IsPlaying("Clip"), c.playing);
    EXPECT_EQ(player->isPlaying(), c.playing);
    if (!c.playing) {
      // A clip that ends without being held lets the part go back to rest instead of leaving it at
      // the last key.
      EXPECT_TRUE(PosedAs(*body, kBodyRest, BodyRestRotation()));
    }
  }
}

// A clip moving the body from its rest along +Z by one unit over a second.
AnimationClip Slide(std::string name, bool loop, bool holdAtEnd = false) {
  // The body also rolls 90 degrees on the way, so a pose halfway through shows both: 0.5 along Z
  // and a roll of 45.
  AnimationClip clip{std::move(name), 1.0f, loop,
                     {PartTrack{"body", {PartKey::Degrees(0, {0, 0, 0}), PartKey::Degrees(1, {0, 0, 90}, {0, 0, 1})}}}};
  clip.holdAtEnd = holdAtEnd;
  return clip;
}

TEST_F(AnimationTest, PlayingTheClipThatPlaysGoesOnAndPlayFromStartRewinds) {
  player->AddClip(Slide("Walk", true));
  player->AddClip(Slide("Graze", true));
  // An animal asks for its clip every frame: the pose moves on instead of freezing at the start.
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(player->Play("Walk"));
    Frames(1);
  }
  EXPECT_NEAR(player->normalizedTime("Walk"), 0.5f, 1e-3f);
  EXPECT_TRUE(PosedAs(*body, kBodyRest + Vector3{0, 0, 0.5f}, BodyRestRotation() * Euler({0, 0, 45})));

  // One fading out is taken back at full weight from where it is.
  player->CrossFade("Graze", 1.0f);
  // After six frames of the fade Walk has moved on from 0.5 to 0.6 and has lost part of its
  // weight. Play must restore the weight at once, without a frame in between, and keep the time.
  Frames(6);
  player->Play("Walk");
  EXPECT_NEAR(player->normalizedTime("Walk"), 0.6f, 1e-3f);
  EXPECT_FLOAT_EQ(player->weight("Walk"), 1);
  EXPECT_FALSE(player->IsPlaying("Graze"));

  ASSERT_TRUE(player->PlayFromStart("Walk"));
  EXPECT_FLOAT_EQ(player->normalizedTime("Walk"), 0);
  Frames(6);
  EXPECT_NEAR(player->normalizedTime("Walk"), 0.1f, 1e-3f);
  EXPECT_FALSE(player->PlayFromStart("Sprint"));

  // A clip that ended has stopped: asked again, it starts over.
  player->AddClip(Slide("Jump", false));
  player->Play("Jump");
  // Seventy frames run past the one-second end, so Jump has stopped by itself before it is asked
  // for again.
  Frames(70);
  ASSERT_FALSE(player->IsPlaying("Jump"));
  player->Play("Jump");
  EXPECT_FLOAT_EQ(player->normalizedTime("Jump"), 0);
}

TEST_F(AnimationTest, HeldClipKeepsItsLastPoseUntilStopped) {
  const Vector3 endPosition = kBodyRest + Vector3{0, 0, 1};
  const Quaternion endRotation = BodyRestRotation() * Euler({0, 0, 90});
  player->AddClip(Slide("Die", false, /*holdAtEnd=*/true));
  player->Play("Die");
  // Half a second beyond the clip's length: an ordinary clip would have stopped and let the body
  // go back to rest.
  Frames(90);
  EXPECT_TRUE(PosedAs(*body, endPosition, endRotation));
  // A held clip still counts as playing. That is why asking for it again below goes on with it
  // instead of starting it over.
  EXPECT_TRUE(player->IsPlaying("Die"));
  EXPECT_FLOAT_EQ(player->normalizedTime("Die"), 1);
  // Still asked for every frame, it stays down.
  for (int i = 0; i < 30; ++i) {
    player->Play("Die");
    Frames(1);
  }
  EXPECT_TRUE(PosedAs(*body, endPosition, endRotation));
  EXPECT_FLOAT_EQ(player->normalizedTime("Die"), 1);
  // Something else moving the part is overwritten by the held pose each frame.
  body->localPosition = {9, 9, 9};
  Frames(1);
  EXPECT_TRUE(PosedAs(*body, endPosition, endRotation));
  player->Stop();
  EXPECT_TRUE(PosedAs(*body, kBodyRest, BodyRestRotation()));
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(AnimationTest, SpeedScalesTheClock) {
  player->AddClip(Hold("Clip", "body", {0, 0, 0}, {0, 0, 0}));
  // The speed is set before Play and must survive it: 15 frames are 0.25 s, doubled to 0.5 of the
  // one-second clip.
  player->SetSpeed("Clip", 2);
  player->Play("Clip");
  Frames(15);
  EXPECT_NEAR(player->normalizedTime("Clip"), 0.5f, 1e-3f);
}

TEST_F(AnimationTest, TimeScaleZeroFreezesThePose) {
  player->AddClip({"Swing", 1.0f, true,
                   {PartTrack{"body", {PartKey::Degrees(0, {0, 0, 0}), PartKey::Degrees(1, {0, 0, 60}, {0, 0, 1})}}}});
  player->Play("Swing");
  Frames(15);
  const Vector3 position = body->localPosition;
  const Quaternion rotation = body->localRotation;
  Time::SetTimeScale(0);
  // Frames still run at scale 0, but they add no time to the clip.
  Frames(30);
  EXPECT_TRUE(PosedAs(*body, position, rotation));
  EXPECT_NEAR(player->normalizedTime("Swing"), 0.25f, 1e-3f);
  Time::SetTimeScale(1);
  Frames(15);
  // 0.25 before the freeze and 0.25 after it make 0.5, so the frozen half second is not caught up
  // afterwards.
  EXPECT_NEAR(player->normalizedTime("Swing"), 0.5f, 1e-3f);
}

TEST_F(AnimationTest, DisabledPlayersWaitAndDestroyedOnesLeaveTheStep) {
  player->AddClip(Hold("Clip", "body", {0, 0, 0}, {0, 0, 0}));
  player->Play("Clip");
  Frames(6);
  player->SetEnabled(false);
  // These frames must not count: six before and six after the pause give 0.2, not 0.7.
  Frames(30);
  EXPECT_NEAR(player->normalizedTime("Clip"), 0.1f, 1e-3f);
  player->SetEnabled(true);
  Frames(6);
  EXPECT_NEAR(player->normalizedTime("Clip"), 0.2f, 1e-3f);
  // A player whose model is gone must not be stepped (the sanitizers watch this).
  Destroy(root);
  Frames(3);
}

TEST_F(AnimationTest, MissingPartsAreSkippedAndLoggedOnce) {
  player->AddClip({"Ears", 1.0f, true,
                   {PartTrack{"head/ear_q", {PartKey::Degrees(0, {0, 0, 30})}},
                    PartTrack{"body", {PartKey::Degrees(0, {0, 0, 0}, {0, 1, 0})}}}});
  // A second clip names the same missing part, and the first is played again after it, yet the log
  // may hold one line for that part in all.
  player->AddClip(Hold("MoreEars", "head/ear_q", {0, 0, 10}, {0, 0, 0}));
  player->Play("Ears");
  Frames(5);
  player->Play("MoreEars");
  player->Play("Ears");
  Frames(5);
  EXPECT_EQ(LogLinesContaining("Animation: model rifle has no part head/ear_q"), 1u);
  // The clip's other track still plays, so one missing part does not disable the whole clip.
  EXPECT_TRUE(PosedAs(*body, kBodyRest + Vector3{0, 1, 0}, BodyRestRotation()));
}

// ---- clip files ----

class AnimationFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the test's name, so tests of this fixture do not meet in each other's
    // files.
    dir = std::filesystem::temp_directory_path() /
          ("ridgeline_anim_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Write(const std::string& text) {
    const std::string file = (dir / "clips.json").string();
    // The stream is a temporary that closes at the end of this statement, so the text is all on
    // disk before a loader opens the file. Each call replaces the file written before.
    std::ofstream(file) << text;
    return file;
  }
  std::filesystem::path dir;
};

TEST_F(AnimationFileTest, ReadsClipsWithEulerAndQuaternionKeys) {
  // The first key gives only its time, so rotation and offset may be left out. The quaternion
  // lists w first: its third number is y, which makes it a half turn about the up axis.
  const std::string file = Write(R"({"clips": [
    {"name": "Shoot", "length": 0.25, "hold": true, "tracks": [{"part": "body", "keys": [
      {"time": 0}, {"time": 0.1, "rotation": [-8, 0, 0], "offset": [0, 0.01, -0.06]}]}]},
    {"name": "Idle", "length": 4, "loop": true, "tracks": [{"part": "body/scope", "keys": [
      {"time": 0, "quaternion": [0, 0, 2, 0]}]}]}]})");
  std::vector<AnimationClip> clips;
  std::string error;
  ASSERT_TRUE(LoadAnimationClips(file, clips, &error)) << error;
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0].name, "Shoot");
  // The file leaves out "loop" for the first clip and "hold" for the second, and both read as
  // false.
  EXPECT_FALSE(clips[0].loop);
  EXPECT_TRUE(clips[0].holdAtEnd);
  EXPECT_FALSE(clips[1].holdAtEnd);
  EXPECT_FLOAT_EQ(clips[0].length, 0.25f);
  const PartKey& kick = clips[0].tracks[0].keys[1];
  EXPECT_TRUE(SameRotation(kick.rotation, Euler({-8, 0, 0})));
  EXPECT_EQ(kick.offset, (Vector3{0, 0.01f, -0.06f}));
  EXPECT_TRUE(clips[1].loop);
  EXPECT_EQ(clips[1].tracks[0].part, "body/scope");
  EXPECT_TRUE(SameRotation(clips[1].tracks[0].keys[0].rotation, AngleAxis(180, kUp)));  // normalised
}

TEST_F(AnimationFileTest, ErrorsNameTheFileAndKeyAndKeepWhatWasLoaded) {
  // A valid clip to set beside a faulty one, so the error has to carry the index of the faulty
  // clip and the good one must not be kept.
  const std::string good = R"({"name": "A", "length": 1, "tracks": [{"part": "body", "keys": [{"time": 0}]}]})";
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"{\"clips\": [", "not valid JSON"},
      {"{}", "clips: missing key"},
      {R"({"clips": [)" + good + R"(, {"name": "B", "length": 1, "tracks": [{"part": "body", "keys": [
          {"time": 0.5}, {"time": 0.2}]}]}]})",
       "clips[1].tracks[0].keys[1].time: keys must be in time order"},
      {R"({"clips": [{"name": "A", "length": 0, "tracks": []}]})", "clips[0].length: must be more than 0"},
      {R"({"clips": [{"name": "A", "length": 1, "hold": 1, "tracks": []}]})", "clips[0].hold: expected true or false, found number"},
      {R"({"clips": [{"name": "A", "length": 1, "tracks": [{"part": "body", "keys": [{"time": 2}]}]}]})",
       "clips[0].tracks[0].keys[0].time: must lie within the clip"},
      {R"({"clips": [{"name": "A", "length": 1, "tracks": [{"part": "body", "keys": [{"time": 0, "rotation": [1, 2]}]}]}]})",
       "clips[0].tracks[0].keys[0].rotation: expected 3 numbers"},
      {R"({"clips": [{"name": "A", "length": 1, "tracks": [{"part": "body", "keys": [{"time": 0, "rotaton": [1, 2, 3]}]}]}]})",
       "clips[0].tracks[0].keys[0].rotaton: unknown key"},
      {R"({"clips": [{"name": "A", "length": 1, "tracks": [{"part": "body", "keys": [{"offset": [0, 0, 0]}]}]}]})",
       "clips[0].tracks[0].keys[0].time: missing key"},
      {R"({"clips": [{"name": "A", "length": 1, "tracks": [{"part": "", "keys": [{"time": 0}]}]}]})",
       "clips[0].tracks[0].part: must name a part"},
      {R"({"clips": [{"name": "A", "length": 1, "tracks": [{"part": "body", "keys": []}]}]})",
       "clips[0].tracks[0].keys: a track needs at least one key"},
      {R"({"clips": [)" + good + "," + good + "]}", "clips[1].name: \"A\" is also the name of clips[0]"},
      {R"({"clips": [)" + good + R"(, {"name": "B", "length": 1, "tracks": []}, )" + good + "]}",
       "clips[2].name: \"A\" is also the name of clips[0]"},
      // More clips than any model plays: a slip (or a generated file) that would slow every start.
      {[] {
         std::string many = R"({"clips": [)";
         // The loop includes the limit itself, so it writes one clip too many: c0 to c1000 are
         // 1001. The names all differ, so the file cannot be refused for a repeated name instead.
         for (std::size_t i = 0; i <= kMostClipsPerFile; ++i)
           many += (i ? ", " : "") + std::string(R"({"name": "c)") + std::to_string(i) + R"(", "length": 1, "tracks": []})";
         return many + "]}";
       }(),
       "clips: expected at most 1000 clips, found 1001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    std::vector<AnimationClip> clips(1);  // one clip already loaded from elsewhere
    std::string error;
    const std::string file = Write(c.text);
    EXPECT_FALSE(LoadAnimationClips(file, clips, &error));
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix: file, place and reason must lead the message, and further detail may follow.
    EXPECT_EQ(error.rfind(file + ": " + c.error, 0), 0u) << error;
    // A failed load adds nothing, even when clips ahead of the fault were good, and leaves what
    // the caller already had.
    EXPECT_EQ(clips.size(), 1u);
  }
  std::vector<AnimationClip> clips;
  std::string error;
  const std::string missing = (dir / "absent.json").string();
  EXPECT_FALSE(LoadAnimationClips(missing, clips, &error));
  EXPECT_EQ(error, missing + ": cannot be read");
}

// ---- the rifle's clips ----

TEST_F(AnimationTest, RifleClipsMoveOnlyTheRiflePartsAndEndAtRest) {
  const std::vector<AnimationClip> clips = content::MakeRifleClips();
  std::set<std::string> names;
  for (const AnimationClip& clip : clips) {
    SCOPED_TRACE(clip.name);
    names.insert(clip.name);
    std::string error;
    EXPECT_TRUE(CheckAnimationClip(clip, &error)) << error;
    // Idle alone repeats. The other clips must end by themselves, which the last check on the
    // player relies on.
    EXPECT_EQ(clip.loop, clip.name == "Idle");
    for (const PartTrack& track : clip.tracks) {
      EXPECT_TRUE(track.part == "body" || track.part == "bolt" || track.part == "magazine") << track.part;
      // A clip that ends (or loops) off its rest pose makes the rifle jump when it stops or wraps.
      for (float at : {0.0f, clip.length}) {
        const PartKey key = SampleTrack(track, at);
        EXPECT_TRUE(SameRotation(key.rotation, Quaternion(1, 0, 0, 0))) << track.part << " at " << at;
        EXPECT_LT(glm::length(key.offset), 1e-6f) << track.part << " at " << at;
      }
    }
    // The fixture's model has the same part names as the rifle, so the real clips can be played on
    // it below.
    player->AddClip(clip);
  }
  // Comparing whole sets fails for a clip that is missing as well as for one that was added
  // without being listed here.
  EXPECT_EQ(names, (std::set<std::string>{"Idle", "Shoot", "Reload", "Bolt"}));
  EXPECT_LE(player->GetClip("Shoot")->length, 0.3f);
  // The tolerances set ranges: a reload may take 1.25 to 1.75 s and working the bolt 0.6 to 1 s.
  EXPECT_NEAR(player->GetClip("Reload")->length, 1.5f, 0.25f);
  EXPECT_NEAR(player->GetClip("Bolt")->length, 0.8f, 0.2f);

  // The recoil lifts the muzzle and pushes the rifle back; the magazine drops out in the reload.
  player->Play("Shoot");
  Frames(3);
  // The body rests turned about the vertical only, so its forward direction is level at rest and
  // any height in it comes from the recoil. 0.05 is a lift of about 3 degrees.
  EXPECT_GT((body->localRotation * kForward).y, 0.05f);
  EXPECT_LT((body->localPosition - kBodyRest).z, -0.02f);
  player->Play("Reload");
  // 45 frames are 0.75 s, near the middle of the reload, when the magazine should be out.
  Frames(45);
  EXPECT_LT(magazine->localPosition.y, kMagazineRest.y - 0.1f);
  player->Play("Bolt");
  Frames(18);
  // The right-hand direction is level at rest; a height above 0.5 means the bolt has turned more
  // than 30 degrees.
  EXPECT_GT((bolt->localRotation * kRight).y, 0.5f);  // the handle is up
  // With the 18 frames before, this is 1.3 s, beyond the longest bolt clip allowed above, so the
  // clip must have ended.
  Frames(60);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(LogLinesContaining("has no part"), 0u);
}

}  // namespace
