// The rifle rig: equipping by the stored rifle number, the firing cycle of every rifle, the
// reload, the zoom ladder, bullets and cases, sound pitch, the touch buttons and console names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/Content.h"
#include "platform/console/Names.h"
#include "player/Buttons.h"
#include "player/PlayerRigTest.h"

using namespace rl;

namespace {

// Adds to the rig fixture a way to hold the trigger and log what the rifle did. A test opens a rig
// with a stored rifle number, steps it by frames or seconds, and reads rifle state, sound counts
// and live copies of bullets and cases. OpenRig runs again for each table row, so no row starts
// from the rifle state the last one left.
class RifleTest : public PlayerRigTest {
 protected:
  // Dereferences the equipped rifle, so call it only after opening a rig with a number from 1 to
  // 8; the other numbers tested leave CurrentGun empty.
  Gun& rifle() { return *rig.handler->CurrentGun; }

  // Holds the fire button for `seconds`: every frame asks for a shot, as a resting finger does.
  struct FireLog {
    std::vector<float> shots;         // game time of each shot
    std::vector<std::size_t> bolts;   // shots fired before each bolt cycle began
    std::vector<std::size_t> reloads; // shots fired before each reload began
  };
  // Steps one frame at a time and compares the rifle before and after each. A changed timefire
  // means a shot, and entering Bolting or Reloading means a cycle began; staying in the state adds
  // nothing. The frame count is cut to a whole number at 60 per second, so 0.99 seconds gives 59
  // frames.
  FireLog HoldFire(float seconds) {
    FireLog log;
    Gun& gun = rifle();
    Down(9, FireTouch());
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      const float lastShot = gun.timefire;
      const int state = gun.gunState;
      Frames(1);
      // The shot is logged before the state checks, so a bolt or reload that begins in the same
      // frame counts that shot as fired before it.
      if (gun.timefire != lastShot) log.shots.push_back(gun.timefire);
      if (gun.gunState == Gun::Bolting && state != Gun::Bolting) log.bolts.push_back(log.shots.size());
      if (gun.gunState == Gun::Reloading && state != Gun::Reloading) log.reloads.push_back(log.shots.size());
    }
    Up(9, FireTouch());
    Frames(1);
    return log;
  }
  // With fewer than two shots there is no gap and the result stays 1e9, which would pass every
  // "not closer than" check. Callers therefore need proof of several shots before they trust it.
  static float ShortestGap(const std::vector<float>& shots) {
    float gap = 1e9f;
    for (std::size_t i = 1; i < shots.size(); ++i) gap = std::min(gap, shots[i] - shots[i - 1]);
    return gap;
  }
};

// Stored numbers count from 1 and list positions from 0, so a stored 4 must equip rifles[3] and
// give a GunIndex of 3. The rows 0, 9 and -1 lie just outside the eight rifles and must equip
// none.
TEST_F(RifleTest, TheStoredRifleNumberEquipsThatRifleAlone) {
  const struct {
    int stored;
    bool equipped;
  } cases[] = {{1, true}, {4, true}, {8, true}, {0, false}, {9, false}, {-1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("Gun = " + std::to_string(c.stored));
    OpenRig(c.stored);
    EXPECT_TRUE(Logged(std::to_string(c.stored))) << "the equipped number is logged";
    if (!c.equipped) {
      EXPECT_FALSE(rig.handler->CurrentGun);
      for (const Gun* gun : rig.rifles) EXPECT_FALSE(gun->gameObject().activeSelf()) << "no rifle is taken out";
      // Waiting here makes the missing rifle the reason that no bullet appears, since even an
      // equipped rifle holds its fire during the first window.
      PastFirstFireWindow();
      rig.handler->Shoot();  // firing and zooming do nothing without a rifle
      rig.handler->Zoom();
      Frames(1);
      EXPECT_EQ(ActiveCopies("Bullet"), 0);
      continue;
    }
    EXPECT_EQ(rig.handler->CurrentGun.get(), rig.rifles[static_cast<std::size_t>(c.stored - 1)]);
    EXPECT_EQ(rig.handler->GunIndex, c.stored - 1);
    for (int n = 1; n <= 8; ++n) {
      const Gun* gun = rig.rifles[static_cast<std::size_t>(n - 1)];
      EXPECT_EQ(gun->Active, n == c.stored) << "rifle " << n;
      EXPECT_EQ(gun->gameObject().activeSelf(), n == c.stored) << "rifle " << n;
    }
    EXPECT_EQ(rifle().IndexZoom, 2);
    const float restY = rig.rifleRests[static_cast<std::size_t>(c.stored - 1)].y;
    EXPECT_NEAR(rifle().transform().localPosition.y, restY - 1, 0.1f) << "an equipped rifle starts a unit low";
    Seconds(3);
    // The tolerance is wider than the 0.015 offset: heights from 0.005 below the rest to 0.035
    // above it pass, which leaves room for a pose that is still moving slightly.
    EXPECT_NEAR(rifle().transform().localPosition.y, restY + 0.015f, 0.02f) << "and rises into its rest pose";
  }
}

// The two kinds of rifle account for rounds differently. A semi-automatic shot takes its round
// from Clip and leaves AmmoIn at 1. A bolt rifle fires the rounds counted in AmmoIn, and each bolt
// cycle refills that count at the price of a single round from Clip.
TEST_F(RifleTest, EachRifleFiresItsBoltCycleOrSemiAutomaticRounds) {
  const struct {
    int rifle;
    int roundsPerBolt;  // 0: semi-automatic, no bolt
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 8}, {6, 6}, {7, 10}, {8, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("rifle " + std::to_string(c.rifle));
    OpenRig(c.rifle);
    EXPECT_EQ(Gun::RoundsPerBolt(c.rifle), c.roundsPerBolt);
    const int magazine = rifle().ClipSize;
    if (c.roundsPerBolt == 0) {
      // Held for less than a magazine's worth of shots, so no reload comes between them.
      const FireLog log = HoldFire(rifle().FireRate * static_cast<float>(magazine));
      // Five shots give ShortestGap at least four real gaps to measure. The upper bound below
      // keeps the magazine from running dry, which would bring in a reload.
      ASSERT_GE(log.shots.size(), 5u);
      ASSERT_LT(log.shots.size(), static_cast<std::size_t>(magazine));
      EXPECT_GT(ShortestGap(log.shots), rifle().FireRate) << "shots never closer than the fire rate";
      // The 0.05 seconds allowed over the fire rate are three frames at 60 per second, as a shot
      // can only come on a frame.
      EXPECT_LT(ShortestGap(log.shots), rifle().FireRate + 0.05f) << "a held button keeps firing";
      EXPECT_TRUE(log.bolts.empty());
      EXPECT_TRUE(log.reloads.empty());
      EXPECT_EQ(rifle().Clip, magazine - static_cast<int>(log.shots.size())) << "each round comes from Clip";
      EXPECT_EQ(rifle().AmmoIn, 1);
      EXPECT_EQ(rifle().gunState, Gun::Ready);
      EXPECT_EQ(Played(sounds::BoltStart.name), 0);
      // Thrown cases vanish after five seconds, so this count equals the shots only while the
      // whole hold is shorter than that.
      EXPECT_EQ(ActiveCopies("Case"), static_cast<int>(log.shots.size())) << "a case at every shot";
      continue;
    }
    // The first window, the rounds each after a cooldown, and two bolt cycles.
    const float hold = rifle().FireRate + (rifle().CooldownTime + 0.05f) * static_cast<float>(c.roundsPerBolt + 1) + 2 * 1.6f;
    // For rifle 2 the hold covers the first window, three cooldowns (the one ready round and the
    // two from the first bolt) and 3.2 seconds for two bolt cycles. A slower bolt clip would need
    // a longer hold, or the second cycle would not be logged.
    const FireLog log = HoldFire(hold);
    ASSERT_GE(log.bolts.size(), 2u);
    // The log holds running totals of shots, not shots per cycle. Rifle 3 should give 1 for the
    // first bolt and 4 for the second: the ready round, then three more.
    EXPECT_EQ(log.bolts[0], 1u) << "the single ready round, then the bolt";
    EXPECT_EQ(log.bolts[1], 1u + static_cast<std::size_t>(c.roundsPerBolt)) << "a bolt readies the table's rounds";
    EXPECT_GE(ShortestGap(log.shots), rifle().CooldownTime - 1e-4f) << "each shot waits out the cooldown";
    // The price is one round per bolt however many shots the bolt readies: rifle 3, with 6 in its
    // magazine, has 4 left after two bolts although each readied three.
    EXPECT_EQ(rifle().Clip, magazine - static_cast<int>(log.bolts.size())) << "each bolt takes one round from Clip";
    EXPECT_EQ(Played(sounds::RifleShot.name), static_cast<int>(log.shots.size()));
    EXPECT_EQ(Played(sounds::BoltStart.name), static_cast<int>(log.bolts.size()));
    EXPECT_GE(ActiveCopies("Case"), 1) << "the bolt throws out the case";
    EXPECT_TRUE(FPSInputController::firestatus);
    EXPECT_EQ(Prefs::GetInt(keys::Shoot), 1);
  }
}

// Clip starts at 0 while one round is still ready, so a single shot brings the rifle to the
// reload. The reload moves rounds from AmmoPack up to the magazine size: 90 becomes 84 for a
// magazine of 6, and a pack of 3 gives 3 and ends at 0. With InfinityAmmo the pack stays at 90.
TEST_F(RifleTest, AnEmptyMagazineReloadsDroppingTheZoom) {
  const struct {
    const char* what;
    int rifle;
    bool infinity;
    int pack;
    int wantClip, wantPack;
    bool reloads;
  } cases[] = {
      // The shipped magazines: rifles 1 and 7 hold 5 rounds, rifle 3 holds 6, rifle 8 holds 10.
      {"endless spare rounds fill the magazine", 1, true, 90, 5, 90, true},
      {"a full pack gives a magazine", 3, false, 90, 6, 84, true},
      {"a short pack gives what is left", 7, false, 3, 3, 0, true},
      {"no spare rounds leaves the rifle waiting", 2, false, 0, 0, 0, false},
      {"the semi-automatic rifle reloads the same way", 8, false, 45, 10, 35, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenRig(c.rifle, [&](PlayerRig& r) {
      Gun* gun = r.rifles[static_cast<std::size_t>(c.rifle - 1)];
      gun->Clip = 0;
      gun->InfinityAmmo = c.infinity;
      gun->AmmoPack = c.pack;
    });
    rig.handler->Zoom();
    PastFirstFireWindow();
    ASSERT_TRUE(rifle().Zooming);
    rig.handler->Shoot();  // the last ready round
    Frames(1);
    EXPECT_EQ(rifle().AmmoIn, c.rifle == 8 ? 1 : 0) << "a semi-automatic shot never lowers AmmoIn";
    Seconds(1.2f);  // cooldown over: the rifle finds Clip empty
    if (!c.reloads) {
      // ReloadStart is the state of wanting a reload, and Reloading is the reload itself. Without
      // spare rounds the second is not reached, and so the zoom is kept too.
      EXPECT_EQ(rifle().gunState, Gun::ReloadStart);
      Seconds(3);
      EXPECT_EQ(rifle().gunState, Gun::ReloadStart) << "it stays there for good";
      EXPECT_TRUE(rifle().Zooming);
      continue;
    }
    EXPECT_EQ(rifle().gunState, Gun::Reloading);
    EXPECT_FALSE(rifle().Zooming) << "reloading drops the zoom";
    EXPECT_EQ(Played(sounds::ReloadStart.name), 1);
    // The limit of 120 frames, two seconds, lets a reload that does not finish fail the next check
    // instead of hanging the test.
    for (int frame = 0; frame < 120 && rifle().gunState == Gun::Reloading; ++frame) Frames(1);
    EXPECT_EQ(rifle().gunState, Gun::Ready);
    EXPECT_EQ(rifle().Clip, c.wantClip);
    EXPECT_EQ(rifle().AmmoPack, c.wantPack);
    EXPECT_EQ(Played(sounds::ReloadEnd.name), 1);
    // The reload fills Clip but not AmmoIn, so a bolt rifle starts its bolt in the frame after it
    // becomes Ready. Rifle 8 has no bolt and stays silent.
    Frames(1);
    EXPECT_EQ(Played(sounds::BoltStart.name), c.rifle == 8 ? 0 : 1) << "then the bolt readies a round";
  }
}

// IndexZoom starts at 2 and moves up on every press, also on the one that zooms out, until it
// reaches the last step. A ladder of five therefore gives 3, 4, 4, one of four gives 3, 3, 3, and
// one of three is already at its end and stays at 2.
TEST_F(RifleTest, TheZoomButtonTogglesAndClimbsTheLadderOneStepPerPress) {
  const Rect zoomButton{30, 600, 120, 140};
  const struct {
    const char* what;
    int rifle;
    std::vector<float> ladder;  // empty: the rifle's shipped ladder
    std::vector<int> steps;     // IndexZoom after each press; zoomed on odd presses
  } cases[] = {
      {"rifle 1's shipped ladder", 1, {}, {3, 4, 4}},
      {"rifle 7's shipped ladder", 7, {}, {3, 4, 4}},
      {"four steps stay on the last", 3, {40, 20, 10, 5}, {3, 3, 3}},
      {"three steps stay on the last", 3, {30, 15, 8}, {2, 2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenRig(c.rifle, [&](PlayerRig& r) {
      if (!c.ladder.empty()) r.rifles[static_cast<std::size_t>(c.rifle - 1)]->ZoomFOVLists = c.ladder;
    });
    const std::vector<float> ladder = rifle().ZoomFOVLists;
    ASSERT_EQ(ladder.size(), c.ladder.empty() ? 5u : c.ladder.size());
    for (std::size_t press = 0; press < c.steps.size(); ++press) {
      Tap(zoomButton);
      const bool zoomed = press % 2 == 0;
      EXPECT_EQ(rifle().Zooming, zoomed) << "press " << press + 1;
      EXPECT_EQ(rifle().IndexZoom, c.steps[press]) << "press " << press + 1;
      Seconds(2);
      const float wantFov = zoomed ? ladder[static_cast<std::size_t>(c.steps[press])] : 60.0f;
      EXPECT_NEAR(rig.eye->fieldOfView, wantFov, 0.1f) << "the field of view eases to the step";
      // Zoomed, the look multiplier is 0.016 times the field of view: a step of 5 gives 0.08 and a
      // step of 8 gives 0.128. Unzoomed it is exactly 1, not the 0.96 that the same formula would
      // give for 60.
      const float wantMult = zoomed ? 0.016f * wantFov : 1.0f;
      EXPECT_NEAR(rig.look->sensitivityXMult, wantMult, 1e-4) << "the look slows with the zoom";
      EXPECT_EQ(rig.gunView->enabled(), !zoomed) << "the rifle model hides while zoomed";
    }
    EXPECT_EQ(Prefs::GetInt(keys::Zoom), 1);
  }
}

// The camera gets two kicks in one bolt cycle: a roll of 20 when the bolt starts, then one of -5
// the other way when the case flies out. Both are set outright, not added to what is left of the
// earlier roll.
TEST_F(RifleTest, ABoltWhileZoomedRollsTheCameraAndThrowsTheCasePartWay) {
  OpenRig(2);
  rig.handler->Zoom();
  PastFirstFireWindow();
  rig.handler->Shoot();
  for (int frame = 0; frame < 120 && rifle().gunState != Gun::Bolting; ++frame) Frames(1);
  ASSERT_EQ(rifle().gunState, Gun::Bolting);
  // Exact equality works because the loop stops in the very frame that sets the roll. One more
  // frame would already have let it fade a little.
  EXPECT_EQ(rig.look->localCameraRotationOffset, Vector3(0, 0, 20));
  EXPECT_NEAR(rig.look->stunY, 0.2f, 1e-6);
  EXPECT_EQ(ActiveCopies("Case"), 0);
  Animation* animation = rifle().GetComponent<Animation>();
  EXPECT_EQ(animation->clip, "Bolt") << "the bolt clip becomes the default";
  // Once boltout turns true the case has been thrown, so stopping on that frame catches the clip
  // just past BoltTime, before it runs on.
  for (int frame = 0; frame < 120 && !rifle().boltout; ++frame) Frames(1);
  ASSERT_TRUE(rifle().boltout);
  EXPECT_GT(animation->normalizedTime("Bolt"), rifle().BoltTime);
  EXPECT_LT(animation->normalizedTime("Bolt"), rifle().BoltTime + 0.05f) << "the case flies at the bolt time";
  EXPECT_EQ(ActiveCopies("Case"), 1);
  EXPECT_EQ(rig.look->localCameraRotationOffset, Vector3(0, 0, -5));
  EXPECT_NEAR(rig.look->stunY, 0.1f, 1e-6);
}

// Rifles 1 and 7 ready 1 and 10 rounds, so the same end point is checked for the smallest and the
// largest count in the table.
TEST_F(RifleTest, TheBoltCycleEndsOnceItsClipIsPastNineTenths) {
  for (int number : {1, 7}) {
    SCOPED_TRACE("rifle " + std::to_string(number));
    OpenRig(number);
    PastFirstFireWindow();
    rig.handler->Shoot();
    for (int frame = 0; frame < 120 && rifle().gunState != Gun::Bolting; ++frame) Frames(1);
    ASSERT_EQ(rifle().gunState, Gun::Bolting);
    Animation* animation = rifle().GetComponent<Animation>();
    // The rifle reads the clip's progress as the previous frame left it.
    std::vector<float> progress{animation->normalizedTime("Bolt")};
    for (int frame = 0; frame < 240 && rifle().gunState == Gun::Bolting; ++frame) {
      Frames(1);
      progress.push_back(animation->normalizedTime("Bolt"));
    }
    ASSERT_EQ(rifle().gunState, Gun::Ready);
    ASSERT_GE(progress.size(), 3u);
    // The newest entry was written after the rifle had made its decision, so it is skipped. With
    // progress ending 0.89, 0.91, 0.93, the rifle ended the cycle on reading 0.91 and had stayed
    // in it on reading 0.89. The size check above keeps these unsigned subtractions from wrapping.
    const float seenAtTheEnd = progress[progress.size() - 2], seenBefore = progress[progress.size() - 3];
    EXPECT_GT(seenAtTheEnd, 0.9f) << "the cycle ends past nine tenths";
    EXPECT_LE(seenBefore, 0.9f) << "and not a frame earlier";
    EXPECT_EQ(rifle().AmmoIn, Gun::RoundsPerBolt(number)) << "the rounds the bolt readied";
    EXPECT_EQ(Played(sounds::BoltEnd.name), 1);
  }
}

TEST_F(RifleTest, TheCrosshairShowsUnzoomedAndTheScopeZoomedUntilGameOver) {
  OpenRig(4, [](PlayerRig& r) {
    r.rifles[3]->CrosshairImg.name = "cross";
    r.rifles[3]->CrosshairSize = {40, 20};
    r.rifles[3]->CrosshairZoom.name = "scope";
  });
  // Returns a pointer into the widgets of the last drawn pass, or null if that texture was not
  // drawn. Look it up again after each Frames call instead of keeping it.
  auto drawn = [&](const std::string& texture) -> const GuiWidget* {
    for (const GuiWidget& w : engine->gui().lastPass())
      if (w.kind == GuiWidget::Kind::Texture && w.texture.name == texture) return &w;
    return nullptr;
  };
  auto buttons = [&] {
    return std::count_if(engine->gui().lastPass().begin(), engine->gui().lastPass().end(),
                         [](const GuiWidget& w) { return w.kind == GuiWidget::Kind::Button; });
  };
  Frames(1);
  const GuiWidget* cross = drawn("cross");
  ASSERT_NE(cross, nullptr);
  // On the 1024 by 768 screen, (1024 - 40) / 2 is 492 and (768 - 20) / 2 is 374.
  EXPECT_EQ(cross->screenRect, (Rect{492, 374, 40, 20})) << "centred at its own size";
  EXPECT_FLOAT_EQ(cross->color.a, 0.8f);
  EXPECT_EQ(engine->gui().color, kWhite) << "the tint is restored";
  EXPECT_EQ(drawn("scope"), nullptr);
  EXPECT_EQ(buttons(), 2) << "the shoot and zoom buttons";
  rig.handler->Zoom();
  Frames(1);
  EXPECT_EQ(drawn("cross"), nullptr);
  ASSERT_NE(drawn("scope"), nullptr);
  EXPECT_EQ(drawn("scope")->screenRect, (Rect{0, 0, 1024, 768}));
  rig.conductor->gameover = true;
  Frames(1);
  EXPECT_EQ(drawn("scope"), nullptr);
  EXPECT_EQ(buttons(), 0);
  // Game over is lifted and the zoom toggled back off, so the crosshair would be drawn again; the
  // disabled eye camera is then the one thing that can hide it.
  rig.eye->SetEnabled(false);
  rig.conductor->gameover = false;
  rig.handler->Zoom();
  Frames(1);
  EXPECT_EQ(drawn("cross"), nullptr) << "nothing while the eye camera is off";
}

TEST_F(RifleTest, AShotLaunchesBulletsFromTheEyeThatExpire) {
  OpenRig(2, [](PlayerRig& r) {
    r.rifles[1]->BulletNum = 3;
    r.rifles[1]->LifeTimeBullet = 1;
  });
  // Set before the wait, so the frames in between turn the player and the eye to +X before the
  // shot reads their direction.
  rig.look->originalRotation = Euler({0, 90, 0});  // facing +X
  PastFirstFireWindow();
  // Viewport point (0, 0) is the lower left corner of the view, here on the near plane. It is
  // taken before the shot, as the kick moves the view afterwards.
  const Vector3 corner = rig.eye->ViewportToWorldPoint({0, 0, rig.eye->nearClipPlane});
  rig.handler->Shoot();
  EXPECT_EQ(ActiveCopies("Bullet"), 3);
  EXPECT_FALSE(rig.bullet->activeSelf()) << "the template stays put away";
  for (const auto& o : engine->world().objects()) {
    if (o->name != "Bullet" || !o->activeSelf()) continue;
    EXPECT_NEAR(glm::length(o->transform().position() - corner), 0, 1e-3);
    EXPECT_NEAR(glm::dot(o->transform().forward(), rig.eye->transform().forward()), 1, 1e-4);
    EXPECT_GT(o->transform().forward().x, 0.99f) << "along the player's view";
  }
  Frames(1);
  // One twentieth of the kick goes in the first frame: a KickPower of 2 would read 1.9 here.
  EXPECT_NEAR(rig.look->stunY, rifle().KickPower * 19.0f / 20, 1e-3) << "the kick, one frame into its decay";
  Seconds(1.1f);
  EXPECT_EQ(ActiveCopies("Bullet"), 0);
}

TEST_F(RifleTest, SoundPitchFollowsTheTimeScaleButNotBelowHalf) {
  const struct {
    float timeScale, pitch;
  } cases[] = {{1, 1}, {0.7f, 0.7f}, {0.5f, 0.5f}, {0.3f, 0.5f}, {0, 0.5f}};
  // The kill camera, idle, eases the time scale back to 1 within each frame: it stays out of this.
  OpenRig(8, [](PlayerRig& r) { r.player->world().FindAny("ActionCamera")->SetActive(false); });
  PastFirstFireWindow();
  rig.handler->Shoot();  // the semi-automatic rifle throws a case at once
  Frames(2);
  // Cases last five seconds of game time and the table takes five frames, so this pointer outlives
  // the loop.
  GameObject* thrown = nullptr;
  for (const auto& o : engine->world().objects())
    if (o->name == "Case" && o->activeSelf()) thrown = o.get();
  ASSERT_NE(thrown, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeScale);
    Time::SetTimeScale(c.timeScale);
    // Objects still update at a time scale of 0, so the frame brings the pitch to its floor of 0.5
    // instead of leaving the previous row's value.
    Frames(1);
    EXPECT_FLOAT_EQ(rifle().GetComponent<AudioSource>()->pitch(), c.pitch);
    EXPECT_FLOAT_EQ(thrown->GetComponent<AudioSource>()->pitch(), c.pitch);
  }
}

// The effect is hung on the shell template, so each thrown case carries it. Dust itself is
// inactive, and so ActiveCopies counts just the copies left by strikes.
TEST_F(RifleTest, AThrownCaseClinksWhereItLandsAndLeavesItsEffect) {
  OpenRig(8, [](PlayerRig& r) {
    GameObject* dust = r.shell->world().CreateObject("Dust");
    dust->SetActive(false);
    r.shell->GetComponent<ShellDrop>()->ParticleHit = dust;
  });
  Prefs::SetInt(keys::FX, 0);  // a case clinks whatever the sound setting says
  PastFirstFireWindow();
  rig.handler->Shoot();
  EXPECT_EQ(Played(sounds::ShellClink.name), 0);
  Seconds(1.5f);
  EXPECT_GE(Played(sounds::ShellClink.name), 1) << "the case struck the ground";
  EXPECT_EQ(Played(sounds::RifleShot.name), 0) << "the rifle itself obeys the setting";
  EXPECT_GE(ActiveCopies("Dust"), 1);
  // Added to the 1.5 seconds above, this makes 5.1 since the shot, just past a case's life. A
  // strike can come no later than the fifth second, so its effect is gone by the eighth, and the
  // next wait ends at 8.2.
  Seconds(3.6f);
  EXPECT_EQ(ActiveCopies("Case"), 0) << "cases go after five seconds";
  Seconds(3.1f);
  EXPECT_EQ(ActiveCopies("Dust"), 0) << "their effects three seconds after the last strike";
}

TEST_F(RifleTest, ThePausedOrDecidedHuntTakesNoFireAndGameOverHidesTheButton) {
  const struct {
    const char* what;
    bool paused, failed, success, gameover;
  } cases[] = {
      {"paused", true, false, false, false},
      {"failed", false, true, false, false},
      {"won", false, false, true, false},
      {"game over", false, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenRig(1);
    rig.conductor->paused = c.paused;
    rig.conductor->missionfailed = c.failed;
    rig.conductor->missionsuccess = c.success;
    rig.conductor->gameover = c.gameover;
    // firestatus belongs to the class and not to a rig, so a shot in an earlier test could have
    // left it true.
    FPSInputController::firestatus = false;
    const std::string image = rig.fireButton->texture.name;
    Down(9, FireTouch());
    Frames(2);
    EXPECT_EQ(rifle().timefire, 0) << "no shot";
    EXPECT_FALSE(FPSInputController::firestatus);
    EXPECT_EQ(rig.fireButton->texture.name, image) << "the image does not change";
    EXPECT_EQ(rig.fireButton->enabled(), !c.gameover);
    Up(9, FireTouch());
    Frames(1);
  }
  // The same finger in a running hunt presses, fires and releases.
  OpenRig(1);
  PastFirstFireWindow();
  Down(9, FireTouch());
  Frames(1);
  EXPECT_EQ(rig.fireButton->texture.name, rig.input->btn_Textures[1].name);
  EXPECT_GT(rifle().timefire, 0);
  Up(9, {10, 10});  // lifted anywhere
  Frames(1);
  EXPECT_EQ(rig.fireButton->texture.name, rig.input->btn_Textures[0].name);
  // If both images had the same name, the two checks above would pass without any change of image.
  EXPECT_NE(rig.input->btn_Textures[0].name, rig.input->btn_Textures[1].name);
}

TEST_F(RifleTest, TouchButtonsShootAndZoomTheHandlerWhileAFingerLiesOnThem) {
  OpenRig(8);
  // Each button's image is an element of its own; the components sit on the gun handler's object.
  auto addButton = [&](const char* name, Rect rect) {
    GameObject* object = engine->world().CreateObject(std::string(name) + "Button");
    auto* image = object->AddComponent<ScreenTexture>();
    image->rect = rect;
    // The component has to sit on the handler's own object, because on start it takes its handler
    // from there.
    auto* button = rig.handler->gameObject().AddComponent<Buttons>();
    button->btn_Name = name;
    button->btn_GUITexture = image;
    button->btn_Textures[0].name = "up";
    button->btn_Textures[1].name = "down";
    return image;
  };
  ScreenTexture* fire = addButton("Fire", {600, 100, 100, 100});
  ScreenTexture* zoom = addButton("Zoom", {600, 300, 100, 100});
  Frames(1);
  // Touches count y from the bottom and screen rectangles from the top. The button's centre is 150
  // down, so the finger goes to 768 - 150 = 618.
  Down(1, {650, 768 - 150});
  Frames(1);
  EXPECT_EQ(fire->texture.name, "down");
  Seconds(1);
  EXPECT_GE(rifle().ClipSize - rifle().Clip, 4) << "a resting finger keeps the semi-automatic rifle firing";
  Up(1, {650, 768 - 150});
  Frames(1);
  EXPECT_EQ(fire->texture.name, "up");
  Down(2, {650, 768 - 350});
  // Zoom has no wait between toggles, so the frames are stepped singly: the first one zooms in and
  // the second zooms out again. Two frames at once would look as if nothing had happened.
  Frames(1);
  EXPECT_TRUE(rifle().Zooming);
  Frames(1);
  EXPECT_FALSE(rifle().Zooming) << "every frame on the button toggles";
  EXPECT_EQ(zoom->texture.name, "down");
}

TEST_F(RifleTest, ATouchButtonActsOnlyOnTheGunHandlerOfItsOwnObject) {
  OpenRig(8);
  // A handler set elsewhere is replaced on start by the one on the button's object: here none.
  GameObject* object = engine->world().CreateObject("FireButtonElsewhere");
  auto* image = object->AddComponent<ScreenTexture>();
  image->rect = {600, 100, 100, 100};
  auto* button = object->AddComponent<Buttons>();
  button->btn_Name = "Fire";
  // Start overwrites this with whatever the button's own object holds, so the handler set here is
  // gone after the first frame.
  button->action = rig.handler;
  button->btn_Textures[0].name = "up";
  button->btn_Textures[1].name = "down";
  Frames(1);
  EXPECT_EQ(button->action.get(), nullptr);
  const int clip = rifle().Clip;
  Down(1, {650, 768 - 150});
  // A full second is long enough to matter: in the test above, the same rifle fires at least four
  // rounds in that time.
  Seconds(1);
  EXPECT_EQ(image->texture.name, "down") << "the image still follows the finger";
  EXPECT_EQ(rifle().Clip, clip) << "no shot without a handler of its own";
  Up(1, {650, 768 - 150});
  Frames(1);
}

TEST_F(RifleTest, ConsoleNamesReachTheLookAndTheCurrentRifle) {
  NameRegistry names;
  CommandTable commands;
  // Registered once, before any rig is open, yet the names follow each rig opened later: they find
  // the current rifle when they are read or set, not when they are registered.
  content::RegisterGameNames(names, commands);
  OpenRig(9);  // no rifle
  EXPECT_EQ(names.Get("Gun.Clip"), "none");
  std::string error;
  // Without a rifle there is nothing to write to, so Set returns false, while Get still answers
  // with a word.
  EXPECT_FALSE(names.Set("Gun.Clip", "3", &error));
  OpenRig(5);
  EXPECT_EQ(names.Get("GunHanddle.GunIndex"), "4");
  EXPECT_EQ(names.Get("Gun.gunState"), "0");
  EXPECT_EQ(names.Get("Gun.AmmoIn"), "1");
  EXPECT_EQ(names.Get("Gun.IndexZoom"), "2");
  EXPECT_EQ(names.Get("Gun.Zooming"), "0");
  ASSERT_TRUE(names.Set("Gun.Clip", "3", &error)) << error;
  EXPECT_EQ(rifle().Clip, 3);
  ASSERT_TRUE(names.Set("FPSController.rotationX", "12", &error)) << error;
  // No frame runs between the write and this check, so the look has not yet worked out its angles
  // anew.
  EXPECT_EQ(rig.look->rotationX, 12);
  EXPECT_EQ(names.Get("FPSController.rotationY"), "0");
  EXPECT_TRUE(names.Has("FPSInputController.firestatus"));
  // The counter is shared by the whole program and may hold moves from earlier tests, so it is
  // compared with its live value and not with zero.
  EXPECT_EQ(names.Get("FPSInputController.movingTime"), FormatValue(FPSInputController::movingTime));
}

}  // namespace
