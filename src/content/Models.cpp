/*
 * Builds a four-legged animal from scaled boxes, cones and cylinders under one root, which sits at
 * ground level and faces +Z. Every size and offset derives from the look's length and shoulder
 * height, so one layout serves any build. Snout, ears and antlers are children of the head and
 * follow it when it moves, while the other parts hang directly from the root.
 */
#include "content/Models.h"

#include "content/Scenery.h"

using namespace rl;

namespace content {

GameObject* BuildQuadruped(World& world, Transform* parent, const std::string& name, const AnimalLook& look,
                           Vector3 position, float yawDegrees) {
  GameObject* root = world.CreateObject(name, parent);
  root->transform().localPosition = position;
  root->transform().localRotation = Euler({0, yawDegrees, 0});
  Transform* r = &root->transform();
  const float l = look.length, h = look.shoulder;
  // With the default shoulder of 1.1, the legs are 0.605 tall and the body 0.418, so the body's
  // centre lies at 0.814 and its top at 1.023, a little below the shoulder height.
  const float legLength = h * 0.55f, bodyHeight = h * 0.38f;
  const float bodyY = legLength + bodyHeight / 2;

  AddPart(world, r, "body", Primitives::Box(), look.coat, {0, bodyY, -l * 0.05f}, {l * 0.26f, bodyHeight, l * 0.62f});
  AddPart(world, r, "chest", Primitives::Box(), look.belly, {0, bodyY - bodyHeight * 0.1f, l * 0.22f},
          {l * 0.24f, bodyHeight * 0.9f, l * 0.2f});
  GameObject* neck = AddPart(world, r, "neck", Primitives::Box(), look.coat, {0, bodyY + bodyHeight * 0.45f, l * 0.32f},
                             {l * 0.12f, bodyHeight * 1.1f, l * 0.12f}, {-35, 0, 0});
  GameObject* head = AddPart(world, r, "head", Primitives::Box(), look.coat, {0, bodyY + bodyHeight * 0.95f, l * 0.42f},
                             {l * 0.14f, l * 0.13f, l * 0.22f});
  (void)neck;
  // Offsets and sizes under the head are fractions of its scale. At length 1.6 the head is 0.352
  // deep, so the snout's 0.55 puts its centre about 0.19 ahead of the head's.
  Transform* headT = &head->transform();
  // Parts of the head are placed in the head's own (scaled) space.
  AddPart(world, headT, "snout", Primitives::Box(), look.dark, {0, -0.15f, 0.55f}, {0.6f, 0.5f, 0.3f});
  AddPart(world, headT, "ear_l", Primitives::Cone(), look.dark, {-0.35f, 0.45f, -0.2f}, {0.3f, 0.7f, 0.15f}, {0, 0, 20});
  // The right side mirrors the left by flipping the signs of both x and roll; change the pair
  // together.
  AddPart(world, headT, "ear_r", Primitives::Cone(), look.dark, {0.35f, 0.45f, -0.2f}, {0.3f, 0.7f, 0.15f}, {0, 0, -20});
  if (look.antlers) {
    AddPart(world, headT, "antler_l", Primitives::Cylinder(6), look.belly, {-0.3f, 1.2f, -0.1f}, {0.08f, 0.7f, 0.08f}, {0, 0, 25});
    AddPart(world, headT, "antler_r", Primitives::Cylinder(6), look.belly, {0.3f, 1.2f, -0.1f}, {0.08f, 0.7f, 0.08f}, {0, 0, -25});
  }
  // The hind legs stand 1.2 times as far from the root as the front ones: at length 1.6, z is
  // 0.384 in front and about -0.461 behind.
  const float legX = l * 0.09f, legZ = l * 0.24f;
  const struct {
    const char* part;
    float x, z;
  } legs[] = {{"leg_fl", -legX, legZ}, {"leg_fr", legX, legZ}, {"leg_bl", -legX, -legZ * 1.2f}, {"leg_br", legX, -legZ * 1.2f}};
  for (const auto& leg : legs)
    AddPart(world, r, leg.part, Primitives::Box(), look.dark, {leg.x, legLength / 2, leg.z}, {l * 0.06f, legLength, l * 0.07f});
  AddPart(world, r, "tail", Primitives::Box(), look.coat, {0, bodyY + bodyHeight * 0.2f, -l * 0.4f},
          {l * 0.05f, l * 0.05f, l * 0.16f}, {30, 0, 0});
  return root;
}

}  // namespace content
