/*
 * Describes the night meadows as data for SetupScheme: one chain of rabbit rows and one of eagle
 * rows, each row pairing a mission flag with the night, the animals that stay and the night-vision
 * button.
 */
#include "hunt/Level_2_Controller.h"

#include "platform/console/Names.h"

using namespace setup;
using missions::AnimalKind;

namespace {

// The meadows are authored by day; the moon comes up with the night.
const Environment kNight{.day = false, .fog = Environment::Fog::Untouched, .ambient = kNightAmbient,
                         .mainlight = false, .sceneryOn = {"moonlight"}, .sceneryOff = {}};

// Spans are inclusive, and rows that skip numbers list their animals by name: rabbit mission 5
// keeps 1, 2, 3, 6 and 8, so Rabbit4, Rabbit5 and Rabbit7 go. A mission's number is not its animal
// count, as eagle mission 8 keeps all ten.
const Scheme kLevel2{
    .groups = All({Span("Rabbit", 1, 8), Span("Eagle", 1, 10)}),
    .scenery = {"moonlight"},
    .spots = {},
    .chains =
        {
            {
                {Flag(AnimalKind::Rabbit, 3), &kNight, "", Span("Rabbit", 1, 3), kNightVision},
                {Flag(AnimalKind::Rabbit, 5), &kNight, "", {"Rabbit1", "Rabbit2", "Rabbit3", "Rabbit6", "Rabbit8"}, kNightVision},
                {Flag(AnimalKind::Rabbit, 8), &kNight, "", Span("Rabbit", 1, 8), kNightVision},
            },
            {
                {Flag(AnimalKind::Eagle, 5), &kNight, "", {"Eagle1", "Eagle2", "Eagle5", "Eagle7", "Eagle9"}, kNightVision},
                {Flag(AnimalKind::Eagle, 6), &kNight, "", {"Eagle2", "Eagle3", "Eagle5", "Eagle6", "Eagle7", "Eagle9", "Eagle10"}, kNightVision},
                {Flag(AnimalKind::Eagle, 8), &kNight, "", Span("Eagle", 1, 10), kNightVision},
            },
        },
    .nightvisionFlags = {},
};

}  // namespace

Level_2_Controller::Level_2_Controller() : SetupScheme(kLevel2) {}

void Level_2_Controller::RegisterNames(rl::NameRegistry& names) {
  names.AddFieldOf<Level_2_Controller>("Level_2_Controller.nightmode", &SetupScheme::nightmode);
}
