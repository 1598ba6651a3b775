#pragma once
// The handlers of a menu's authored buttons: play (animal selection), weapons (the weapon
// shop), more games (the maker's store page) and exit. Play and weapons click when "soundfx"
// reads 1, raise the loading picture, open their scene and ask for an interstitial advert.

#include <string>

#include "platform/Platform.h"

class Mainmenu : public rl::Component {
 public:
  // Scene values
  std::string DeveloperUrl;  // the maker's store page
  rl::AudioClip btnClick;    // played on the own audio source

  // Operations, each bound to one authored button
  void playbtn();     // to "AnimalSelection"
  void weaponsbtn();  // to "GunSelection"
  void morebtn();     // opens DeveloperUrl
  void exitbtn();     // quits the application

 private:
  void Leave(const char* scene);
};
