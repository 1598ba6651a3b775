#pragma once
// The game's adverts: one live advert component for the whole run, a banner from its start, one
// interstitial kept loaded and shown at the game's breaks.
//
// The first Admob of the run survives scene loads and stays; an Admob of a scene entered later
// (or again) is destroyed as it wakes, so there is one SDK initialisation and one banner. At its
// start it initialises the advert service with appId, subscribes the shared rewarded video's
// seven events, requests the banner and an interstitial. ShowInterstitial (called by the hunt's
// buttons and the menus) shows the interstitial only when it has loaded, and never waits; a
// closed interstitial requests the next one. A failed load is only logged: the next load comes
// after a close, so after a failure no interstitial is shown until the game starts again.
// Handlers write a line to the diagnostic log; the banner's handlers are never subscribed.

#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/services/Adverts.h"

namespace rl {
class NameRegistry;
}

class Admob : public rl::Component {
 public:
  static inline rl::Ref<Admob> Instance;  // the one live advert component

  // Scene values: the application's and advert units' identifiers (account configuration)
  std::string appId, bannerId, interstitialId, videoId;

  // The adverts in use
  std::shared_ptr<rl::BannerView> bannerView;        // the current banner, or none
  std::shared_ptr<rl::InterstitialAd> interstitial;  // the current interstitial
  rl::RewardBasedVideoAd* rewardBasedVideo = nullptr;  // the service's shared rewarded video

  Admob() = default;
  Admob(const Admob& other);  // a copy takes the identifiers, not the adverts

  // Lifecycle
  void Awake() override;
  void Start() override;

  // Operations
  void RequestBanner();
  void RequestInterstitial();
  void ShowInterstitial();       // shows it only if it has loaded; callers never wait
  void RequestRewardBasedVideo();
  void ShowRewardBasedVideo();

  // Banner events
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  // Interstitial events
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  // Rewarded-video events
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoRewarded(const rl::Reward& reward);
  void HandleRewardBasedVideoLeftApplication();

  // Console names: the live instance's identifiers
  static void RegisterNames(rl::NameRegistry& names);
};

// An empty component.
class ShowAdmob : public rl::Component {};

// Shows a short toast on request.
class ToastExample : public rl::Component {
 public:
  void Toast();  // "This is a Toast"
};
