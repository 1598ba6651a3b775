// Looking, blending, stepping and comparing vectors: the signs of the world (Y up, +X right,
// +Z forward) and the cases that must never give NaN.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/math/Math.h"

using namespace rl;

namespace {

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  // A NaN length compares false here, so a NaN in the actual vector ends in the failure below and
  // does not slip through.
  if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

bool Finite(Quaternion q) { return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z); }

// The same turn (q and −q turn alike).
::testing::AssertionResult SameTurn(Quaternion actual, Quaternion expected) {
  // For unit quaternions the dot product is the cosine of half the angle between the turns, so
  // this bound lets about half a degree through. Finite comes first because an infinite component
  // could make the dot infinite, which would pass the comparison.
  if (Finite(actual) && std::abs(glm::dot(actual, expected)) > 1 - 1e-5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "quaternion (" << actual.w << ", " << actual.x << ", " << actual.y << ", "
                                       << actual.z << ") is not (" << expected.w << ", " << expected.x << ", "
                                       << expected.y << ", " << expected.z << ")";
}

// ---- looking ----

TEST(LookRotation, PointsForwardAlongTheDirectionWithItsUpKeptUp) {
  // Several directions are not of unit length, such as back with length 2, so the result is
  // compared with the normalized direction.
  const struct {
    const char* name;
    Vector3 direction;
  } cases[] = {{"right", {1, 0, 0}},       {"left", {-1, 0, 0}},        {"back", {0, 0, -2}},
               {"up and ahead", {0, 1, 1}}, {"down and right", {3, -1, 0}}, {"anywhere", {-0.3f, 0.4f, 0.8f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Quaternion look = LookRotation(c.direction);
    EXPECT_TRUE(Near(look * kForward, glm::normalize(c.direction)));
    EXPECT_NEAR((look * kRight).y, 0, 1e-5f) << "no roll: right stays level";
    EXPECT_GT((look * kUp).y, 0) << "not upside down";
  }
}

TEST(LookRotation, SignsOfTheWorld) {
  // Looking along +X is a right turn: a yaw of +90°, the same as Euler gives.
  EXPECT_TRUE(SameTurn(LookRotation({1, 0, 0}), Euler({0, 90, 0})));
  // EulerAngles gives a yaw counted from 0 up to 360, so a left turn reads 270 and not -90.
  EXPECT_NEAR(EulerAngles(LookRotation({1, 0, 0})).y, 90, 1e-3f);
  EXPECT_NEAR(EulerAngles(LookRotation({-1, 0, 0})).y, 270, 1e-3f);
  // Looking up and ahead tips the forward up and the up backwards.
  const Quaternion up = LookRotation({0, 1, 1});
  // The direction lies 45° up, which makes the forward's y and the up's -z both 0.7071; the bound
  // of 0.7 is just below that.
  EXPECT_GT((up * kForward).y, 0.7f);
  EXPECT_LT((up * kUp).z, -0.7f);
  EXPECT_TRUE(SameTurn(LookRotation(kForward), Quaternion(1, 0, 0, 0)));
}

TEST(LookRotation, AlongTheUpAxisStillLooksThereWithoutNaN) {
  // The third direction is not exactly vertical: its cross product with the Y axis is about 1e-7
  // long, too short to normalize reliably, so a check for exact equality with the axis would miss
  // it.
  for (Vector3 direction : {Vector3(0, 1, 0), Vector3(0, -5, 0), Vector3(1e-7f, 1, 0)}) {
    const Quaternion look = LookRotation(direction);
    EXPECT_TRUE(Finite(look));
    EXPECT_TRUE(Near(look * kForward, glm::normalize(direction)));
  }
  // A chosen up that the direction runs along falls back the same way.
  const Quaternion along = LookRotation(kForward, kForward);
  EXPECT_TRUE(Finite(along));
  EXPECT_TRUE(Near(along * kForward, kForward));
}

TEST(LookRotation, NoDirectionKeepsTheCurrentHeading) {
  // The second argument picks the overload: a quaternion is the heading to keep, a vector is the
  // up to use. Without either, a direction that is too short or NaN gives the identity.
  const Quaternion current = Euler({10, 135, 0});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    Vector3 direction;
  } cases[] = {{"zero", {0, 0, 0}}, {"a hair", {1e-7f, 0, -1e-7f}}, {"NaN", {nan, 0, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(SameTurn(LookRotation(c.direction, current), current));
    EXPECT_TRUE(SameTurn(LookRotation(c.direction), Quaternion(1, 0, 0, 0)));
  }
  // Just above the threshold it really turns.
  EXPECT_TRUE(SameTurn(LookRotation({2e-6f, 0, 0}, current), Euler({0, 90, 0})));
}

TEST(YawLookRotation, TurnsAboutYOnlyAndKeepsTheHeadingWithoutAHorizontalPart) {
  // The yaw comes from x and z alone: {1, 5, 0} gives 90, and {-1, -2, -1} gives -135, which is
  // 225. When both are zero the yaw of current is kept and its pitch dropped, so Euler({-40, 200,
  // 0}) becomes a plain yaw of 200.
  const struct {
    const char* name;
    Vector3 direction;
    Quaternion current;
    float yaw;
  } cases[] = {
      {"right, from below", {1, 5, 0}, Quaternion(1, 0, 0, 0), 90},
      {"behind and left", {-1, -2, -1}, Quaternion(1, 0, 0, 0), 225},
      {"straight up keeps the heading", {0, 3, 0}, Euler({0, 30, 0}), 30},
      {"nothing keeps the heading, not the pitch", {0, 0, 0}, Euler({-40, 200, 0}), 200},
      {"a heading straight down gives none", {0, 0, 0}, Euler({90, 0, 0}), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Quaternion look = YawLookRotation(c.direction, c.current);
    EXPECT_TRUE(SameTurn(look, Euler({0, c.yaw, 0})));
    EXPECT_TRUE(Near(look * kUp, kUp)) << "stays upright";
  }
}

// ---- blending and stepping ----

TEST(Slerp, GoesByTheFactorAndNeverPastEitherEnd) {
  const Quaternion from = Quaternion(1, 0, 0, 0), to = Euler({0, 90, 0});
  // The ends are 90° apart about Y, so the expected yaw is 90 times t, with t held to 0 to 1: 0.25
  // gives 22.5, 3 gives 90 and -1 gives 0.
  const struct {
    float t, yaw;
  } cases[] = {{0, 0}, {0.5f, 45}, {0.25f, 22.5f}, {1, 90}, {3, 90}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("t " + std::to_string(c.t));
    EXPECT_TRUE(SameTurn(Slerp(from, to, c.t), Euler({0, c.yaw, 0})));
  }
  // The short way round: from 350° to 10° passes 0°, not 180°.
  EXPECT_TRUE(SameTurn(Slerp(Euler({0, 350, 0}), Euler({0, 10, 0}), 0.5f), Quaternion(1, 0, 0, 0)));
}

TEST(Lerp, GoesByTheFactorAndNeverPastEitherEnd) {
  EXPECT_TRUE(Near(Lerp(Vector3(0, 0, 0), Vector3(4, -8, 2), 0.25f), {1, -2, 0.5f}));
  EXPECT_TRUE(Near(Lerp(Vector3(0, 0, 0), Vector3(4, -8, 2), 7), {4, -8, 2}));
  EXPECT_TRUE(Near(Lerp(Vector3(1, 1, 1), Vector3(4, -8, 2), -2), {1, 1, 1}));
  EXPECT_FLOAT_EQ(Lerp(10.0f, 20.0f, 0.3f), 13);
  EXPECT_FLOAT_EQ(Lerp(10.0f, 20.0f, 1.5f), 20);
}

TEST(MoveTowards, StepsByAtMostTheDeltaAndStopsOnTheTarget) {
  // In the slanted step the offset is {0, 3, 4}, 5 long, so a delta of 2.5 goes half way, to {1,
  // 2.5, 3}. The step is measured along the line and not on each axis.
  const struct {
    const char* name;
    Vector3 current, target;
    float delta;
    Vector3 expected;
  } cases[] = {
      {"a step", {0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},
      {"a slanted step", {1, 1, 1}, {1, 4, 5}, 2.5f, {1, 2.5f, 3}},
      {"the last step lands on it", {0, 0, 0}, {0, 0, 2}, 3, {0, 0, 2}},
      {"exactly the distance", {0, 0, 0}, {0, 2, 0}, 2, {0, 2, 0}},
      {"already there", {5, 5, 5}, {5, 5, 5}, 1, {5, 5, 5}},
      {"no step", {0, 0, 0}, {10, 0, 0}, 0, {0, 0, 0}},
      {"a negative step backs away", {0, 0, 0}, {10, 0, 0}, -1, {-1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Near(MoveTowards(c.current, c.target, c.delta), c.expected));
  }
  // The number overload has to take its sign from the side the target is on: 10 towards 0 by 3 is
  // 7, while 0 towards 10 by -1 backs off to -1.
  const struct {
    float current, target, delta, expected;
  } numbers[] = {{0, 10, 3, 3}, {10, 0, 3, 7}, {0, 2, 3, 2}, {-1, -1, 1, -1}, {0, 10, -1, -1}, {5, -5, 0, 5}};
  for (const auto& n : numbers) {
    SCOPED_TRACE(std::to_string(n.current) + " towards " + std::to_string(n.target) + " by " + std::to_string(n.delta));
    EXPECT_FLOAT_EQ(MoveTowards(n.current, n.target, n.delta), n.expected);
  }
}

// ---- comparing ----

TEST(NearlyEqual, SquaredDistanceBelowTheEnginesThreshold) {
  // The cases close in on a distance of 1e-5 from both sides. The slanted one is about 8.96e-6
  // long, so it counts as equal by its whole length. Floats near these coordinates are at most
  // about 1.2e-7 apart, so rounding cannot push a case over the limit.
  const struct {
    const char* name;
    Vector3 offset;
    bool equal;
  } cases[] = {
      {"same", {0, 0, 0}, true},
      {"9e-6 apart", {9e-6f, 0, 0}, true},
      {"9e-6 apart along a slant", {0, 5.2e-6f, -7.3e-6f}, true},
      {"1.05e-5 apart", {0, 0, 1.05e-5f}, false},
      {"a millimetre apart", {0.001f, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 at(0.5f, -0.25f, 1);
    EXPECT_EQ(NearlyEqual(at, at + c.offset), c.equal);
    EXPECT_EQ(NearlyEqual(at + c.offset, at), c.equal);
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN compares false with everything, itself included, so two vectors with the same NaN must not
  // count as equal.
  EXPECT_FALSE(NearlyEqual(Vector3(nan, 0, 0), Vector3(nan, 0, 0)));
}

}  // namespace
