#pragma once
// The advert service: what the game asks of a mobile advert SDK, and what the engine asks of it
// each frame.
//
// The game initialises the service with the application's identifier, creates a banner and
// interstitials for advert unit identifiers, loads them with a request, shows an interstitial
// once it has loaded and subscribes to the adverts' events. The engine's local stand-in
// (LocalAdverts.h) draws its adverts in the window; a phone build implements the same interface
// with the device's SDK. Every event is raised on the engine's main thread, at the start of a
// frame.
//
// Index: Requests and events · Adverts · The service

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rl {

class GuiCore;
class InputState;

// --- Requests and events ---

struct AdRequest {};  // the default request: no keywords, no targeting

enum class AdSize { Banner };      // the SDK's standard banner, 320 × 50 points
enum class AdPosition { Top };     // along the top of the screen

struct Reward {
  std::string type;
  double amount = 0;
};

// An event of an advert: every subscribed handler is called, in the order they subscribed.
template <class... Args>
class AdEvent {
 public:
  void operator+=(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
  void Raise(Args... args) const {
    const auto handlers = handlers_;  // a handler may subscribe more
    for (const auto& handler : handlers) handler(args...);
  }
  std::size_t subscribers() const { return handlers_.size(); }

 private:
  std::vector<std::function<void(Args...)>> handlers_;
};

// The events every kind of advert raises.
struct AdEvents {
  AdEvent<> OnAdLoaded;
  AdEvent<const std::string&> OnAdFailedToLoad;  // the SDK's message ("No fill")
  AdEvent<> OnAdOpening;                         // it covers the screen (or the advertiser's page opens)
  AdEvent<> OnAdClosed;                          // the player is back in the game
  AdEvent<> OnAdLeavingApplication;              // the player followed it out of the game
};

// --- Adverts ---

// A banner: shown by the service once it has loaded, until it is destroyed.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Destroy() = 0;
  AdEvents events;
};

// A full-screen advert: loaded once, shown once.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;  // false again once it has been shown
  virtual void Show() = 0;            // nothing unless it is loaded
  virtual void Destroy() = 0;
  AdEvents events;
};

// The service's one rewarded video, loaded for a unit identifier at each load.
class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;
  virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  AdEvents events;
  AdEvent<> OnAdStarted;                 // the video began to play
  AdEvent<const Reward&> OnAdRewarded;   // the player watched it through
};

// --- The service ---

class AdvertService {
 public:
  virtual ~AdvertService() = default;

  // What the game calls
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual RewardBasedVideoAd& RewardBasedVideo() = 0;

  // What the engine calls each frame
  // At the start of a frame, after the input: raises the events that are due and takes the
  // fingers and keys that land on an advert, before the game sees them.
  virtual void BeginFrame(InputState& input) = 0;
  // First in the GUI pass: draws the adverts and takes the presses on them.
  virtual void OnGui(GuiCore& gui) = 0;
  // A full-screen advert is up: the game gets no input and its time stands still, as an app
  // behind a phone's advert is paused.
  virtual bool coversGame() const = 0;
};

// What game components call: the running engine's advert service.
AdvertService& Adverts();

}  // namespace rl
