/*
 * Runs the roaming animals' shared frame: ground snap, flag copies, freeze and death checks, then
 * one beat step with the kind's plan. Stags replace the flag and death hooks, so one Update serves
 * both sorts.
 */
#include "animals/Roaming.h"

#include "player/Hit_Head.h"

using namespace rl;

namespace animals {

// ---- Roamer ----

void Roamer::Start() {
  death = false;
  animstate = true;
  if (myTransform) transformname = myTransform->name;
}

void Roamer::Update() {
  SnapBody();
  // Comes before the death test, which for stags is handed these flags in the same frame.
  CopyFlags();
  if (HuntFrozen() || death) return;
  if (DeathTest()) return;
  Beat(plan());
}

bool Roamer::DeathTest() {
  return DiesIfNamed(*this, myTransform.get(), transformname, "death", deathsound, animstate, death);
}

// ---- RoamingStag ----

RoamingStag::RoamingStag(const RoamingStag& other)
    : Roamer(other), bodyhit(other.bodyhit), headhit(other.headhit), labelobject(other.labelobject) {}

void RoamingStag::RemapReferences(const CopyMap& copies) {
  Roamer::RemapReferences(copies);
  copies.Remap(bodyhit);
  copies.Remap(headhit);
  copies.Remap(labelobject);
}

void RoamingStag::Start() {
  Roamer::Start();
  runnumber = 1;
  if (const Hit_Head* zone = HeadZoneOf(headhit.get())) headshoot = zone->headshoot;
}

StagKill RoamingStag::kill() const {
  // Built afresh on each call from the current references, so no raw pointer is kept between
  // frames.
  return StagKill{headhit.get(), bodyhit.get(), labelobject.get(), headText(), bodyText()};
}

void RoamingStag::CopyFlags() { CopyStagFlags(kill(), headshoot, bodyshoot); }

bool RoamingStag::DeathTest() {
  return StagDeathTest(*this, myTransform.get(), kill(), headshoot, bodyshoot, transformname, deathsound, animstate, death);
}

}  // namespace animals
