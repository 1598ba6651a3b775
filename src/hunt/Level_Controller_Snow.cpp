/*
 * Fills in one scene's table and leaves the work to the base class, whose Awake reads the flags
 * and applies the rows; this class adds only a reset of nightmode before that.
 */
#include "hunt/Level_Controller_Snow.h"

#include "platform/console/Names.h"

using namespace setup;
using missions::AnimalKind;

namespace {

// With stag flag 1 and wolf flag 5 both at 1, the stag row applies first and the wolf row then
// undoes it: Wolf1 to Wolf4 and Wolf6 end up on, and the stags and campaignAnimals off.
const Scheme kLevel6{
    // The campaign's eagles and bears stand in their own group, which no row names.
    .groups = All({Span("Stag", 1, 4), Span("Wolf", 1, 6), {"campaignAnimals"}}),
    .scenery = {},
    .spots = {"stagcampoint", "WolfCamPoint"},
    .chains = Alone({
        {Flag(AnimalKind::Stag, 1), nullptr, "stagcampoint", {"Stag1", "Stag2"}, kNoNightVision, ""},
        {Flag(AnimalKind::Stag, 6), nullptr, "stagcampoint", Span("Stag", 1, 4), kNoNightVision, "Staglevel6) == 1"},
        {Flag(AnimalKind::Wolf, 5), nullptr, "WolfCamPoint", All({Span("Wolf", 1, 4), {"Wolf6"}}), kNoNightVision, ""},
        {Flag(AnimalKind::Wolf, 7), nullptr, "WolfCamPoint", Span("Wolf", 1, 6), kNoNightVision, ""},
    }),
    // Offered on every mission, with no label.
    .nightvisionFlags = {{"", NightVisionButton{{112, 112}, false}}},
};

}  // namespace

Level_Controller_Snow::Level_Controller_Snow() : SetupScheme(kLevel6) {}

void Level_Controller_Snow::Awake() {
  nightmode = false;
  SetupScheme::Awake();
}

void Level_Controller_Snow::RegisterNames(rl::NameRegistry& names) {
  names.AddFieldOf<Level_Controller_Snow>("Level_Controller_Snow.nightmode", &SetupScheme::nightmode);
}
