/*
 * Describes the night forest as data: which animals and scenery the set-up handles, and which of
 * them each mission flag keeps. The constructor hands this table to SetupScheme, and the class
 * adds no set-up logic of its own.
 */
#include "hunt/LevelController.h"

#include "platform/console/Names.h"

using namespace setup;
using missions::AnimalKind;

namespace {

const Environment kNight{.day = false, .fog = Environment::Fog::Untouched, .ambient = kNightAmbient,
                         .mainlight = false, .sceneryOn = {}, .sceneryOff = {"rocks"}};
// Used by the row of boar mission 6 alone; the other rows take the shared kNightVision.
constexpr NightVisionButton kTallNightVision{{116, 155}, true};

// A row's last span names the animals that stay. With the flag of boar mission 5 at 1, boar1 to
// boar4 remain, and boar5, boar6 and all seven wolves go.
const Scheme kLevel1{
    // The campaign's bear and lion stand in their own group, which no row names: every animal
    // mission takes them away.
    .groups = All({Span("wolfnight", 1, 7), Span("boar", 1, 6), {"campaignAnimals"}}),
    .scenery = {"rocks"},
    .spots = {},
    .chains =
        {
            {
                {Flag(AnimalKind::Wolf, 3), &kNight, "", Span("wolfnight", 1, 2), kNightVision},
                {Flag(AnimalKind::Wolf, 4), &kNight, "", Span("wolfnight", 1, 4), kNightVision},
                {Flag(AnimalKind::Wolf, 6), &kNight, "", Span("wolfnight", 1, 6), kNightVision},
                {Flag(AnimalKind::Wolf, 8), &kNight, "", Span("wolfnight", 1, 7), kNightVision},
            },
            {
                {Flag(AnimalKind::Boar, 3), &kNight, "", Span("boar", 1, 3), kNightVision},
                {Flag(AnimalKind::Boar, 5), &kNight, "", Span("boar", 1, 4), kNightVision},
                {Flag(AnimalKind::Boar, 6), &kNight, "", Span("boar", 1, 5), kTallNightVision},
                {Flag(AnimalKind::Boar, 7), &kNight, "", Span("boar", 1, 6), kNightVision},
            },
        },
    .nightvisionFlags = {},
};

}  // namespace

LevelController::LevelController() : SetupScheme(kLevel1) {}

void LevelController::RegisterNames(rl::NameRegistry& names) {
  // nightmode belongs to the base class, so the template argument is what ties this name to
  // LevelController.
  names.AddFieldOf<LevelController>("LevelController.nightmode", &SetupScheme::nightmode);
}
