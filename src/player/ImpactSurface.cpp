#include "player/ImpactSurface.h"

#include <algorithm>
#include <cmath>

#include "platform/console/Names.h"
#include "platform/render/Effects.h"
#include "platform/render/Rendering.h"

using namespace rl;

namespace {

// The looks of the kinds: a small puff that hangs and thins, and the bits that fly out and fall.
// Sizes are world units: a puff starts a hand or two wide and spreads to about three times that,
// the bits are the size of a fingernail, so a miss a hundred units off reads through the scope
// without hiding what it missed.
//                     name      colour                        var  count size  grow speed spread grav drag life
const BurstLook kDustPuff{"dust", {0.62f, 0.54f, 0.42f, 0.80f}, 0.12f, 30, 0.24f, 2.4f, 2.8f, 0.55f, 2.0f, 3.0f, 1.0f};
const BurstLook kDustClods{"dust", {0.34f, 0.27f, 0.19f, 1.00f}, 0.15f, 16, 0.06f, 0.0f, 6.0f, 0.45f, 9.8f, 0.6f, 0.7f};
const BurstLook kSnowPuff{"snow", {0.96f, 0.97f, 1.00f, 0.85f}, 0.04f, 30, 0.15f, 2.0f, 3.0f, 0.6f, 2.0f, 2.6f, 1.0f};
const BurstLook kSnowFlecks{"snow", {1.00f, 1.00f, 1.00f, 1.00f}, 0.03f, 18, 0.05f, 0.0f, 5.0f, 0.5f, 7.0f, 1.2f, 0.8f};
const BurstLook kSplashColumn{"splash", {0.84f, 0.91f, 0.96f, 0.90f}, 0.06f, 40, 0.11f, 0.6f, 7.0f, 0.22f, 9.8f, 0.5f, 0.9f};
const BurstLook kSplashMist{"splash", {0.90f, 0.94f, 0.98f, 0.45f}, 0.04f, 16, 0.30f, 2.0f, 1.6f, 1.0f, 0.5f, 3.0f, 0.8f};
const BurstLook kBarkChips{"bark", {0.42f, 0.30f, 0.19f, 1.00f}, 0.18f, 20, 0.06f, 0.2f, 4.5f, 0.7f, 9.8f, 1.0f, 0.7f};
const BurstLook kBarkDust{"bark", {0.66f, 0.55f, 0.42f, 0.60f}, 0.08f, 12, 0.12f, 1.6f, 1.2f, 0.6f, 1.0f, 3.0f, 0.6f};
const BurstLook kStoneChips{"stone", {0.55f, 0.54f, 0.52f, 1.00f}, 0.15f, 16, 0.05f, 0.0f, 6.0f, 0.7f, 9.8f, 0.8f, 0.6f};
const BurstLook kStoneDust{"stone", {0.74f, 0.72f, 0.69f, 0.65f}, 0.06f, 16, 0.13f, 1.8f, 1.8f, 0.6f, 1.5f, 3.0f, 0.7f};

// The kind's scene value on the struck object or the nearest parent that has one.
const ImpactSurface* SurfaceOf(const GameObject* object) {
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (const auto* surface = t->gameObject().GetComponent<ImpactSurface>(); surface && surface->isActiveAndEnabled())
      return surface;
  return nullptr;
}

// Where a shot that ended at `point`, flying along `shot`, crossed a water surface above it.
bool UnderWater(const ImpactSurface& surface, Vector3 point, Vector3 shot, Vector3& crossing) {
  const MeshRenderer* renderer = surface.GetComponent<MeshRenderer>();
  if (!renderer || !renderer->mesh) return false;
  const Transform& t = surface.transform();
  const Vector3 centre = t.position(), scale = t.localScale;
  const Vector3 low = centre + renderer->mesh->boundsMin * scale, high = centre + renderer->mesh->boundsMax * scale;
  if (point.y >= centre.y || point.x < low.x || point.x > high.x || point.z < low.z || point.z > high.z) return false;
  crossing = {point.x, centre.y, point.z};
  if (shot.y < -1e-4f) crossing = point + shot * ((centre.y - point.y) / shot.y);
  return true;
}

}  // namespace

ImpactSurface::Looks ImpactSurface::LooksOf(std::string_view kind) {
  if (kind == "dust") return {&kDustPuff, &kDustClods};
  if (kind == "snow") return {&kSnowPuff, &kSnowFlecks};
  if (kind == "splash") return {&kSplashColumn, &kSplashMist};
  if (kind == "bark") return {&kBarkChips, &kBarkDust};
  if (kind == "stone") return {&kStoneChips, &kStoneDust};
  return {};
}

ImpactSurface::Answer ImpactSurface::Classify(const RaycastHit& hit, Vector3 shot) {
  for (const ImpactSurface* surface : World::Current().FindObjectsOfType<ImpactSurface>()) {
    Vector3 crossing;
    if (surface->water && UnderWater(*surface, hit.point, shot, crossing)) return {surface->kind, crossing, Vector3(0, 1, 0)};
  }
  const ImpactSurface* surface = SurfaceOf(hit.gameObject());
  return {surface && !surface->water ? surface->kind : std::string("dust"), hit.point, hit.normal};
}

void ImpactSurface::Show(const RaycastHit& hit, Vector3 shot) {
  const Answer answer = Classify(hit, shot);
  const Looks looks = LooksOf(answer.kind);
  if (!looks.first) return;
  ScreenEffects& effects = Effects();
  effects.Burst(*looks.first, answer.point, answer.normal);
  // The bits fly with the puff; the puff alone counts as the impact.
  if (looks.second) effects.Burst(*looks.second, answer.point, answer.normal, false);
}

void ImpactSurface::RegisterNames(NameRegistry& names) {
  names.Add("effects.impacts", [] { return FormatValue(Effects().bursts()); });
  names.Add("effects.lastImpact", [] { return Effects().lastBurst(); });
  names.Add("effects.lastImpactPoint", [] { return FormatValue(Effects().lastBurstPoint()); });
  names.Add("effects.particles", [] { return FormatValue(static_cast<int>(Effects().particles().size())); });
}
