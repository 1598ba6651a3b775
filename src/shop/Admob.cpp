/*
 * Drives the advert service from a component that outlives its scene. Awake settles which instance
 * stays, and Start then initialises the service before asking it for anything. Events come back
 * through Handler, which wraps a member function so that it can be subscribed. The interstitial
 * runs in a loop: request, load, show, close, and request again from the close handler. Rewarded
 * videos load on an explicit request instead.
 */
#include "shop/Admob.h"

#include <sstream>

#include "platform/console/Names.h"

using namespace rl;

namespace {

// A handler the advert service calls on this component for as long as it exists.
template <class... Args>
std::function<void(Args...)> Handler(Admob& admob, void (Admob::*handler)(Args...)) {
  // The lambda holds a Ref and resolves it at every event, so an event that arrives after the
  // component is destroyed finds null and is dropped.
  return [self = Ref<Admob>(&admob), handler](Args... args) {
    if (Admob* live = self.get()) (live->*handler)(args...);
  };
}

// The reward's amount as the SDK writes a number: no trailing zeros.
std::string Amount(double amount) {
  // Default stream formatting keeps up to six significant digits, so 10.0 gives "10" and 2.5 gives
  // "2.5".
  std::ostringstream text;
  text << amount;
  return text.str();
}

}  // namespace

// The advert handles are left out on purpose: they start empty in the copy. If the banner pointer
// were shared, RequestBanner on the copy would destroy the original's banner.
Admob::Admob(const Admob& other)
    : Component(other),
      appId(other.appId),
      bannerId(other.bannerId),
      interstitialId(other.interstitialId),
      videoId(other.videoId) {}

// ---- creation and start ----

void Admob::Awake() {
  DontDestroyOnLoad(&gameObject());
  if (Instance && Instance.get() != this) {
    // The component of an earlier scene stays: one initialisation and one banner for the run.
    Destroy(&gameObject());
    // Leaving here keeps Instance on the first component; falling through would hand it to the one
    // being destroyed.
    return;
  }
  Instance = this;
}

// Initialisation has to come before the requests at the end. The handlers are added to a video
// object that the service shares, so running this twice would subscribe them twice. No rewarded
// video is requested here; that waits for RequestRewardBasedVideo.
void Admob::Start() {
  Adverts().Initialize(appId);
  rewardBasedVideo = &Adverts().RewardBasedVideo();
  rewardBasedVideo->events.OnAdLoaded += Handler(*this, &Admob::HandleRewardBasedVideoLoaded);
  rewardBasedVideo->events.OnAdFailedToLoad += Handler(*this, &Admob::HandleRewardBasedVideoFailedToLoad);
  rewardBasedVideo->events.OnAdOpening += Handler(*this, &Admob::HandleRewardBasedVideoOpened);
  rewardBasedVideo->OnAdStarted += Handler(*this, &Admob::HandleRewardBasedVideoStarted);
  rewardBasedVideo->OnAdRewarded += Handler(*this, &Admob::HandleRewardBasedVideoRewarded);
  rewardBasedVideo->events.OnAdClosed += Handler(*this, &Admob::HandleRewardBasedVideoClosed);
  rewardBasedVideo->events.OnAdLeavingApplication += Handler(*this, &Admob::HandleRewardBasedVideoLeftApplication);
  RequestBanner();
  RequestInterstitial();
}

// ---- operations ----

void Admob::RequestBanner() {
  // Takes the old banner down before its handle is replaced; on the first call there is none.
  if (bannerView) bannerView->Destroy();
  bannerView = Adverts().CreateBanner(bannerId, AdSize::Banner, AdPosition::Top);
  bannerView->LoadAd(AdRequest{});
}

// Every request creates a new advert object, so its handlers must be subscribed again each time.
// That happens before LoadAd, so that no result of the load can arrive unheard.
void Admob::RequestInterstitial() {
  interstitial = Adverts().CreateInterstitial(interstitialId);
  interstitial->events.OnAdLoaded += Handler(*this, &Admob::HandleInterstitialLoaded);
  interstitial->events.OnAdFailedToLoad += Handler(*this, &Admob::HandleInterstitialFailedToLoad);
  interstitial->events.OnAdClosed += Handler(*this, &Admob::HandleInterstitialClosed);
  interstitial->LoadAd(AdRequest{});
  Log("Interstitial Requested");
}

void Admob::ShowInterstitial() {
  // Covers both a call before the first request and an advert still loading; neither starts
  // another request.
  if (!interstitial || !interstitial->IsLoaded()) return;
  interstitial->Show();
  Log("Show Interstitial");
}

void Admob::RequestRewardBasedVideo() {
  // The pointer is null until Start has run, so an earlier call does nothing.
  if (rewardBasedVideo) rewardBasedVideo->LoadAd(AdRequest{}, videoId);
}

void Admob::ShowRewardBasedVideo() {
  // A call before Start and a video that is not loaded both end in the same log line.
  if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) rewardBasedVideo->Show();
  else Log("Reward based video ad is not ready yet");
}

// ---- banner events ----

void Admob::HandleAdLoaded() { Log("HandleAdLoaded event received"); }
void Admob::HandleAdFailedToLoad(const std::string& message) {
  Log("HandleFailedToReceiveAd event received with message: " + message);
}
void Admob::HandleAdOpened() { Log("HandleAdOpened event received"); }
void Admob::HandleAdClosed() { Log("HandleAdClosed event received"); }
void Admob::HandleAdLeftApplication() { Log("HandleAdLeftApplication event received"); }

// ---- interstitial events ----

void Admob::HandleInterstitialLoaded() { Log("HandleInterstitialLoaded event received"); }
void Admob::HandleInterstitialFailedToLoad(const std::string& message) {
  Log("HandleInterstitialFailedToLoad event received with message: " + message);
}
void Admob::HandleInterstitialOpened() { Log("HandleInterstitialOpened event received"); }
void Admob::HandleInterstitialClosed() {
  Log("HandleInterstitialClosed event received");
  RequestInterstitial();  // a fresh one loads for the next break
}
void Admob::HandleInterstitialLeftApplication() { Log("HandleInterstitialLeftApplication event received"); }

// ---- rewarded-video events ----

void Admob::HandleRewardBasedVideoLoaded() { Log("HandleRewardBasedVideoLoaded event received"); }
void Admob::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}
void Admob::HandleRewardBasedVideoOpened() { Log("HandleRewardBasedVideoOpened event received"); }
void Admob::HandleRewardBasedVideoStarted() { Log("HandleRewardBasedVideoStarted event received"); }
void Admob::HandleRewardBasedVideoClosed() { Log("HandleRewardBasedVideoClosed event received"); }
// The reward is written to the log and nothing is granted here.
void Admob::HandleRewardBasedVideoRewarded(const Reward& reward) {
  Log("HandleRewardBasedVideoRewarded event received for " + Amount(reward.amount) + " " + reward.type);
}
void Admob::HandleRewardBasedVideoLeftApplication() { Log("HandleRewardBasedVideoLeftApplication event received"); }

// The names reach the fields through Instance, so they refer to the surviving component. A changed
// banner, interstitial or video identifier counts from the next request for that advert, whereas
// appId is read once, in Start.
void Admob::RegisterNames(NameRegistry& names) {
  names.AddInstanceField("Admob.appId", &Instance, &Admob::appId);
  names.AddInstanceField("Admob.bannerId", &Instance, &Admob::bannerId);
  names.AddInstanceField("Admob.interstitialId", &Instance, &Admob::interstitialId);
  names.AddInstanceField("Admob.videoId", &Instance, &Admob::videoId);
}

// ---- the toast ----

void ToastExample::Toast() { Platform::ShowToast("This is a Toast", ToastLength::Short); }
