#pragma once
// The advert component: the one live instance shows interstitial adverts at the game's breaks.
// The hunt and the menus call ShowInterstitial on it when a scene carries one.

#include "platform/Platform.h"

class Admob : public rl::Component {
 public:
  static inline rl::Ref<Admob> Instance;

  bool interstitialLoaded = false;  // set when the advert service has an interstitial ready

  // Shows the loaded interstitial, if any; callers never wait for it.
  void ShowInterstitial() {
    if (!interstitialLoaded) return;
    interstitialLoaded = false;
    rl::Log("Show Interstitial");
  }
};
