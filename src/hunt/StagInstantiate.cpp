/*
 * Supplies the table for one scene of stags and rabbits, and on waking sets the time scale to 1
 * and logs a flag before the base class applies the rows.
 */
#include "hunt/StagInstantiate.h"

#include <string>

#include "platform/console/Names.h"

using namespace setup;
using missions::AnimalKind;

namespace {

// With rabbit flag 2 alone at 1, Rabbit0 and Rabbit4 to Rabbit7 are on, the other six rabbits and
// all ten stags are off, and the player stands at Rabbitcampoint2.
const Scheme kLevel5{
    .groups = All({Span("Stag", 1, 10), Span("Rabbit", 0, 10)}),
    .scenery = {},
    .spots = {"campoint1", "campoint2", "Rabbitcampoint", "Rabbitcampoint2"},
    .chains = Alone({
        {Flag(AnimalKind::Stag, 3), nullptr, "campoint1", {"Stag1", "Stag2"}},
        {Flag(AnimalKind::Stag, 4), nullptr, "campoint1", All({Span("Stag", 1, 6), {"Stag8", "Stag10"}})},
        {Flag(AnimalKind::Stag, 7), nullptr, "campoint2", Span("Stag", 1, 8)},
        {Flag(AnimalKind::Rabbit, 1), nullptr, "Rabbitcampoint", {"Rabbit0", "Rabbit1"}},
        {Flag(AnimalKind::Rabbit, 2), nullptr, "Rabbitcampoint2", All({{"Rabbit0"}, Span("Rabbit", 4, 7)})},
        {Flag(AnimalKind::Rabbit, 4), nullptr, "Rabbitcampoint", Span("Rabbit", 0, 4)},
        {Flag(AnimalKind::Rabbit, 6), nullptr, "Rabbitcampoint2", Span("Rabbit", 2, 10)},
        {Flag(AnimalKind::Rabbit, 7), nullptr, "Rabbitcampoint2", Span("Rabbit", 0, 10)},
    }),
    .nightvisionFlags = {},
};

}  // namespace

StagInstantiate::StagInstantiate() : SetupScheme(kLevel5) {}

void StagInstantiate::Awake() {
  rl::Time::SetTimeScale(1);
  // For the log only: no row of the table tests stag flag 1.
  rl::Log(std::to_string(rl::Prefs::GetInt(Flag(AnimalKind::Stag, 1))));
  SetupScheme::Awake();
}

void StagInstantiate::RegisterNames(rl::NameRegistry& names) { names.AddClass<StagInstantiate>("StagInstantiate"); }
