#include "hunt/DuckLevelController.h"

#include "platform/console/Names.h"

using namespace setup;
using missions::AnimalKind;

namespace {

const Environment kDay{.day = true, .fog = Environment::Fog::On, .ambient = kDayAmbient,
                       .mainlight = true, .sceneryOn = {"DuckTree"}, .sceneryOff = {"StagTree", "moonlight"}};
const Environment kNight{.day = false, .fog = Environment::Fog::Off, .ambient = kNightAmbient,
                         .mainlight = false, .sceneryOn = {"StagTree", "moonlight"}, .sceneryOff = {"DuckTree"}};

const Scheme kLevel3{
    .groups = All({Span("Duck", 1, 12), Span("Stag", 1, 7)}),
    .scenery = {"DuckTree", "StagTree", "moonlight"},
    .spots = {},
    .chains =
        {
            {
                {Flag(AnimalKind::Duck, 1), &kDay, "", Span("Duck", 1, 3)},
                {Flag(AnimalKind::Duck, 2), &kDay, "", Span("Duck", 1, 4)},
                {Flag(AnimalKind::Duck, 3), &kDay, "", Span("Duck", 1, 6)},
                {Flag(AnimalKind::Duck, 4), &kNight, "", Span("Duck", 1, 4)},
                {Flag(AnimalKind::Duck, 5), &kNight, "", All({Span("Duck", 1, 3), Span("Duck", 10, 12)})},
                {Flag(AnimalKind::Duck, 6), &kDay, "", All({Span("Duck", 1, 6), Span("Duck", 9, 12)})},
                {Flag(AnimalKind::Duck, 7), &kNight, "", Span("Duck", 3, 10)},
                {Flag(AnimalKind::Duck, 8), &kNight, "", Span("Duck", 1, 12)},
            },
            {
                {Flag(AnimalKind::Stag, 2), &kNight, "", Span("Stag", 1, 4)},
                {Flag(AnimalKind::Stag, 5), &kNight, "", Span("Stag", 1, 5)},
                {Flag(AnimalKind::Stag, 8), &kNight, "", Span("Stag", 1, 7)},
            },
        },
    // Each night flag that reads 1 offers the button, whichever row set the scene.
    .nightvisionFlags =
        {
            {Flag(AnimalKind::Stag, 8), kNightVision},
            {Flag(AnimalKind::Stag, 5), kNightVision},
            {Flag(AnimalKind::Stag, 2), kNightVision},
            {Flag(AnimalKind::Duck, 4), kNightVision},
            {Flag(AnimalKind::Duck, 5), kNightVision},
            {Flag(AnimalKind::Duck, 7), kNightVision},
            {Flag(AnimalKind::Duck, 8), kNightVision},
        },
    // The campaign's night lake, which no row reads, offers it on the lake as it was made: the
    // mission lists leave its flag at 1, and a day duck hunt after it must not find goggles.
    .authoredNightvisionFlags = {{std::string(missions::kDuckNightVariantFlag), kNightVision}},
};

}  // namespace

DuckLevelController::DuckLevelController() : SetupScheme(kLevel3) {}

void DuckLevelController::RegisterNames(rl::NameRegistry& names) {
  names.AddFieldOf<DuckLevelController>("DuckLevelController.nightmode", &SetupScheme::nightmode);
}
