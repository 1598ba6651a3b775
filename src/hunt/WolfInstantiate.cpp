/*
 * Supplies the table for one scene of wolves, boars and eagles; the base class does all the work
 * on waking, so the constructor only passes the table on.
 */
#include "hunt/WolfInstantiate.h"

#include "platform/console/Names.h"

using namespace setup;
using missions::AnimalKind;

namespace {

// The rows form three chains, one for each kind, so order matters within a chain and between
// chains. With wolf flags 1 and 2 both at 1, the first row wins and wolf3 stays off. If boar flag
// 4 is at 1 too, its chain comes later and overrides the wolves: boar1 to boar5 are on, all else
// is off, and the player moves to BoarCamPoint1.
const Scheme kLevel4{
    .groups = All({Span("wolf", 1, 3), Span("boar", 1, 8), Span("eagle", 1, 12)}),
    .scenery = {},
    .spots = {"wolfcampoint", "BoarCamPoint1", "eagle1campoint", "eagle1campoint2"},
    .chains =
        {
            {
                {Flag(AnimalKind::Wolf, 1), nullptr, "wolfcampoint", {"wolf1", "wolf2"}},
                {Flag(AnimalKind::Wolf, 2), nullptr, "wolfcampoint", Span("wolf", 1, 3)},
            },
            {
                {Flag(AnimalKind::Boar, 1), nullptr, "BoarCamPoint1", {"boar1", "boar2"}},
                {Flag(AnimalKind::Boar, 2), nullptr, "BoarCamPoint1", Span("boar", 1, 3)},
                {Flag(AnimalKind::Boar, 4), nullptr, "BoarCamPoint1", Span("boar", 1, 5)},
                {Flag(AnimalKind::Boar, 8), nullptr, "BoarCamPoint1", Span("boar", 1, 8)},
            },
            {
                {Flag(AnimalKind::Eagle, 1), nullptr, "eagle1campoint", {"eagle1", "eagle2", "eagle11", "eagle12"}},
                {Flag(AnimalKind::Eagle, 2), nullptr, "eagle1campoint", Span("eagle", 1, 4)},
                {Flag(AnimalKind::Eagle, 3), nullptr, "eagle1campoint2", Span("eagle", 6, 11)},
                {Flag(AnimalKind::Eagle, 4), nullptr, "eagle1campoint2", All({Span("eagle", 1, 3), Span("eagle", 8, 12)})},
                {Flag(AnimalKind::Eagle, 7), nullptr, "eagle1campoint2", Span("eagle", 1, 12)},
            },
        },
    .nightvisionFlags = {},
};

}  // namespace

WolfInstantiate::WolfInstantiate() : SetupScheme(kLevel4) {}

void WolfInstantiate::RegisterNames(rl::NameRegistry& names) { names.AddClass<WolfInstantiate>("WolfInstantiate"); }
