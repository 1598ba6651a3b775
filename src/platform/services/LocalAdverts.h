#pragma once
// The engine's local advert service: a stand-in for a mobile advert SDK that needs no network and
// no account, so every run of the game (and every test) sees adverts behave as a phone's would.
//
// - A load is decided `loadSeconds` of unscaled time after it was asked for (2 s): it loads, or it
//   fails with the SDK's message: "Network Error" while `network` is off, "No fill" while `fill`
//   is off, "Invalid request" for an empty unit identifier. The settings are read when the load
//   is decided; the console writes them as Adverts.network, Adverts.fill and Adverts.loadSeconds.
// - A loaded banner is a strip along the top of the screen, in the reference canvas at
//   kBannerRect: the standard 320 × 50 banner at 0.7 of its width and 0.6 of its height, flush with the top edge between
//   the hunt's kill and time boxes, where no HUD box or button lies and above the campaign map's
//   headline. A finger that goes down on it is the banner's.
// - A shown interstitial (or rewarded video) is a full-screen card with a "CLOSE" button, over
//   everything else. While it is up the game gets no touches or keys and its time stands still
//   (the time scale is left as the game set it); the phone's back key closes it as CLOSE does.
//   The card survives scene loads: a scene opened behind it waits for it.
// - Banner and card are widgets of the GUI pass, drawn first (so they take their presses) at a
//   depth below every game widget (so they are painted last); the console's `press CLOSE` and
//   `press advert` find them there.

#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/services/Adverts.h"

namespace rl {

namespace local_adverts {
struct Network;
}

class LocalAdverts : public AdvertService {
 public:
  LocalAdverts();
  ~LocalAdverts() override;
  LocalAdverts(const LocalAdverts&) = delete;
  LocalAdverts& operator=(const LocalAdverts&) = delete;

  // Settings
  struct Settings {
    bool network = true;    // off: every load fails with "Network Error"
    bool fill = true;       // off: the network has no advert to give; loads fail with "No fill"
    float loadSeconds = 2;  // unscaled seconds from a load request to its outcome
  };
  Settings& settings();

  // The service
  void Initialize(const std::string& appId) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  RewardBasedVideoAd& RewardBasedVideo() override;
  void BeginFrame(InputState& input) override;
  void OnGui(GuiCore& gui) override;
  bool coversGame() const override;

  // What it shows
  enum class Card { None, Interstitial, Video };
  Card card() const;
  void CloseCard();  // what the card's close button does: the player is back in the game
  int initializations() const;
  const std::string& appId() const;      // of the last initialisation
  int bannersShown() const;              // loaded banners not yet destroyed
  // The newest interstitial: "none", "loading", "loaded", "failed", "showing" or "shown".
  std::string interstitialState() const;

  // Looks, in the reference canvas
  static constexpr Rect kBannerRect{195, 0, 224, 30};
  static constexpr Rect kCloseRect{852, 24, 148, 56};
  static constexpr int kBannerDepth = -1, kCardDepth = -2;  // below every game widget: painted last

 private:
  std::shared_ptr<local_adverts::Network> network_;  // adverts it made keep a weak handle: they may outlive it
};

const char* CardName(LocalAdverts::Card card);  // "none", "interstitial", "video"

}  // namespace rl
