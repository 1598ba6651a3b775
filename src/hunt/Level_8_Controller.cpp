#include "hunt/Level_8_Controller.h"

#include "platform/console/Names.h"

using namespace setup;

namespace {

// Each campaign level writes its scene's whole variant group with its own flag alone at 1, so
// every row stands alone.
const Scheme kLevel8{
    .groups = All({Span("Stag", 1, 4), Span("Lion", 1, 2), {"Rabbit1"}}),
    .scenery = {},
    .spots = {},
    .chains = Alone({
        {"Staglevel1", nullptr, "", {"Stag1"}},
        {"Staglevel2", nullptr, "", {"Stag1", "Stag2"}},
        {"Staglevel3", nullptr, "", {"Stag3", "Stag4"}},
        {"Staglevel4", nullptr, "", Span("Stag", 1, 4)},
        {"Lionlevel1", nullptr, "", {"Lion1"}},
        {"Lionlevel2", nullptr, "", {"Lion1", "Lion2"}},
        {"RabbitLevel1", nullptr, "", {"Rabbit1"}},
    }),
    .nightvisionFlags = {},
};

}  // namespace

Level_8_Controller::Level_8_Controller() : SetupScheme(kLevel8) {}

void Level_8_Controller::RegisterNames(rl::NameRegistry& names) { names.AddClass<Level_8_Controller>("Level_8_Controller"); }
