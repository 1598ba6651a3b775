/*
 * Describes the campaign's snow scene as data for SetupScheme: each variant flag keeps two or four
 * animals of one species.
 */
#include "hunt/Level_9_Controller.h"

#include "platform/console/Names.h"

using namespace setup;

namespace {

// The null environment leaves sky and light as the scene has them. Bear_Snow_Level1, for example,
// keeps Bear1 and Bear2 and takes away the other ten of the twelve animals.
const Scheme kLevel9{
    .groups = All({Span("Stag", 1, 4), Span("Bear", 1, 4), Span("Lion", 1, 4)}),
    .scenery = {},
    .spots = {},
    .chains = Alone({
        {"Stag_Snow_Level1", nullptr, "", Span("Stag", 1, 2)},
        {"Stag_Snow_Level2", nullptr, "", Span("Stag", 1, 4)},
        {"Bear_Snow_Level1", nullptr, "", Span("Bear", 1, 2)},
        {"Bear_Snow_Level2", nullptr, "", Span("Bear", 1, 4)},
        {"Lion_Snow_Level1", nullptr, "", Span("Lion", 1, 2)},
        {"Lion_Snow_Level2", nullptr, "", Span("Lion", 1, 4)},
    }),
    .nightvisionFlags = {},
};

}  // namespace

Level_9_Controller::Level_9_Controller() : SetupScheme(kLevel9) {}

void Level_9_Controller::RegisterNames(rl::NameRegistry& names) { names.AddClass<Level_9_Controller>("Level_9_Controller"); }
