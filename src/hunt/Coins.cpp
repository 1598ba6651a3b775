#include "hunt/Coins.h"

#include "platform/console/Names.h"
#include "progress/Keys.h"

using namespace rl;

void Coins::Start() {
  const int stored = Prefs::GetInt(keys::Earnings);
  // 0 stands for "never written": a new player (or one who spent down to exactly 0) gets 600,
  // which the mirror picks up in its next frame.
  if (stored == 0) Prefs::SetInt(keys::Earnings, 600);
  else earning = stored;
}

void Coins::Update() { earning = Prefs::GetInt(keys::Earnings); }

void Coins::RegisterNames(NameRegistry& names) {
  names.AddStatic("Coins.earning", &earning);
}
