/*
 * Plays an advert network inside the game's own window. Loading and showing an advert change its
 * state at once, but handlers never run inside those calls: their events go into a queue on one
 * shared Network object. BeginFrame decides the loads whose wait is over, empties the queue and
 * then withholds input that belongs to an advert. OnGui later draws either the full-screen card or
 * the banner strip, and presses there queue events for the next BeginFrame. Banners and
 * interstitials belong to whoever created them and the network keeps weak references, while the
 * one video is part of the network itself.
 */
#include "platform/services/LocalAdverts.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"

namespace rl {

AdvertService& Adverts() { return ServiceLocator::Get<AdvertService>(); }

const char* CardName(LocalAdverts::Card card) {
  switch (card) {
    case LocalAdverts::Card::None: return "none";
    case LocalAdverts::Card::Interstitial: return "interstitial";
    case LocalAdverts::Card::Video: return "video";
  }
  // Reached only by a value outside the enumeration; without a default case, compilers can warn
  // when a new card has no name here.
  return "?";
}

namespace local_adverts {

// Ask moves an advert to Loading, Decide to Loaded or Failed, Show to Showing and CloseCard to
// Shown. A banner stops at Loaded, which is when it is on screen. Destroyed is final: LoadAd
// refuses it and the other steps each need a different state.
enum class State { Idle, Loading, Loaded, Failed, Showing, Shown, Destroyed };

const char* StateName(State state) {
  switch (state) {
    case State::Idle: return "idle";
    case State::Loading: return "loading";
    case State::Loaded: return "loaded";
    case State::Failed: return "failed";
    case State::Showing: return "showing";
    case State::Shown: return "shown";
    case State::Destroyed: return "destroyed";
  }
  return "?";
}

// One advert's load: asked for at `askedAt` (unscaled seconds), decided loadSeconds later.
struct Load {
  std::string unitId;
  State state = State::Idle;
  double askedAt = 0;
  // Starts the wait afresh from any state its callers let through. A loaded banner asked to load
  // again therefore leaves the screen until the new load is decided.
  void Ask() {
    state = State::Loading;
    askedAt = Time::clock().unscaledTime;
  }
};

class Banner final : public BannerView {
 public:
  explicit Banner(std::string unitId) { load.unitId = std::move(unitId); }
  void LoadAd(const AdRequest&) override {
    if (load.state != State::Destroyed) load.Ask();
  }
  void Destroy() override { load.state = State::Destroyed; }
  Load load;
};

// Must be made by make_shared, because Show hands out weak_from_this. The link to the network is
// weak, so the game may keep an interstitial longer than the service; Show then does nothing.
class Interstitial final : public InterstitialAd, public std::enable_shared_from_this<Interstitial> {
 public:
  Interstitial(std::weak_ptr<Network> network, std::string unitId) : network_(std::move(network)) {
    load.unitId = std::move(unitId);
  }
  void LoadAd(const AdRequest&) override {
    // A load is ignored while the advert is on the card: Destroy recognises the advert it must
    // take down by its Showing state, and Loading would hide that.
    if (load.state != State::Destroyed && load.state != State::Showing) load.Ask();
  }
  bool IsLoaded() const override { return load.state == State::Loaded; }
  void Show() override;
  void Destroy() override;
  Load load;

 private:
  std::weak_ptr<Network> network_;
};

class Video final : public RewardBasedVideoAd {
 public:
  // Stores the reference and nothing more, as the network is still being constructed here. A plain
  // reference is enough because the video is a member of that network and lives exactly as long.
  explicit Video(Network& network) : network_(network) {}
  void LoadAd(const AdRequest&, const std::string& unitId) override {
    if (load.state == State::Showing) return;
    load.unitId = unitId;
    load.Ask();
  }
  bool IsLoaded() const override { return load.state == State::Loaded; }
  void Show() override;
  Load load;

 private:
  Network& network_;
};

// The stand-in's own looks: an advert network's, not the game's.
Texture Face(const std::string& name, Color color, float radius) {
  Texture t;
  t.name = name;
  t.color = color;
  t.cornerRadius = radius;
  return t;
}

GUIStyle Look(const char* name, Color text, float size, TextAnchor anchor) {
  GUIStyle s;
  s.name = name;
  s.textColor = text;
  s.fontSize = size;
  s.alignment = anchor;
  return s;
}

// Built once with the network rather than at each draw, since OnGui lends these styles to the GUI
// by pointer.
struct AdvertLooks {
  GUIStyle banner, badge, card, panel, cardBadge, title, body, unit, close;
  AdvertLooks() {
    banner = Look("advert", {0.12f, 0.13f, 0.15f, 1}, 15, TextAnchor::MiddleCenter);
    banner.background = Face("advertStrip", {0.95f, 0.95f, 0.92f, 0.97f}, 6);
    banner.activeBackground = Face("advertStripHeld", {0.84f, 0.84f, 0.80f, 0.97f}, 6);
    badge = Look("advertBadge", {0.10f, 0.10f, 0.10f, 1}, 12, TextAnchor::MiddleCenter);
    badge.background = Face("advertBadgeFace", {0.98f, 0.76f, 0.18f, 1}, 4);
    card = Look("advertCard", kWhite, 20, TextAnchor::UpperCenter);
    card.background = Face("advertCardFace", {0.08f, 0.09f, 0.11f, 1}, 0);
    panel = Look("advertPanel", kWhite, 20, TextAnchor::UpperCenter);
    panel.background = Face("advertPanelFace", {0.17f, 0.20f, 0.25f, 1}, 20);
    cardBadge = Look("advertBadge", {0.10f, 0.10f, 0.10f, 1}, 18, TextAnchor::MiddleCenter);
    cardBadge.background = Face("advertBadgeFace", {0.98f, 0.76f, 0.18f, 1}, 6);
    title = Look("advertTitle", {0.97f, 0.97f, 0.95f, 1}, 46, TextAnchor::MiddleCenter);
    body = Look("advertBody", {0.80f, 0.83f, 0.86f, 1}, 21, TextAnchor::UpperCenter);
    body.wordWrap = true;
    unit = Look("advertUnit", {0.55f, 0.58f, 0.62f, 1}, 14, TextAnchor::MiddleCenter);
    close = Look("advertClose", {0.10f, 0.10f, 0.10f, 1}, 22, TextAnchor::MiddleCenter);
    close.background = Face("advertCloseFace", {0.95f, 0.95f, 0.92f, 1}, 28);
    close.activeBackground = Face("advertCloseHeld", {0.78f, 0.78f, 0.74f, 1}, 28);
  }
};

// LocalAdverts holds the lasting shared_ptr; an interstitial locks its weak one just for the
// length of a call.
struct Network {
  AdvertLooks looks;
  LocalAdverts::Settings settings;
  int initializations = 0;
  std::string appId;
  std::vector<std::weak_ptr<Banner>> banners;
  std::vector<std::weak_ptr<Interstitial>> interstitials;  // in the order they were made
  Video video{*this};
  LocalAdverts::Card card = LocalAdverts::Card::None;
  bool coveredThisFrame = false;  // the card was up as this frame began: its touches are the card's
  std::weak_ptr<Interstitial> shown;  // the interstitial on the card
  std::vector<std::function<void()>> due;  // events raised at the start of the next frame

  // Empty when the load succeeds, else the SDK's message.
  std::string Outcome(const Load& load) const {
    // The first cause that applies gives the message: with both network and fill off it is
    // "Network Error". The settings are read when the load is decided, so a change made during the
    // wait still counts.
    if (load.unitId.empty()) return "Invalid request";
    if (!settings.network) return "Network Error";
    if (!settings.fill) return "No fill";
    return {};
  }

  // Decides a load whose time has come: the event it raises on its advert, or nothing yet.
  template <class Ad>
  std::function<void(Ad&)> Decide(Ad& ad) {
    // The returned function takes the advert as an argument instead of capturing it, so the caller
    // decides how to hold on to it until the event is raised. An empty function tests false and
    // means there is nothing to raise.
    Load& load = ad.load;
    if (load.state != State::Loading) return {};
    // A hair of slack, so 120 frames of 1/60 s are 2 s however the sum rounds.
    if (Time::clock().unscaledTime + 1e-6 < load.askedAt + settings.loadSeconds) return {};
    const std::string failure = Outcome(load);
    // The state changes before the event is raised, so a handler of OnAdLoaded finds IsLoaded true
    // and can call Show straight away.
    load.state = failure.empty() ? State::Loaded : State::Failed;
    if (failure.empty()) return [](Ad& a) { a.events.OnAdLoaded.Raise(); };
    return [failure](Ad& a) { a.events.OnAdFailedToLoad.Raise(failure); };
  }

  template <class Ad>
  void DecideAll(std::vector<std::weak_ptr<Ad>>& ads) {
    // Adverts their owners have let go are dropped here, which keeps the list from growing for
    // ever.
    std::erase_if(ads, [](const std::weak_ptr<Ad>& ad) { return ad.expired(); });
    // Events are queued, not raised, inside this loop: a handler may create another advert, and
    // that would append to the very vector being walked.
    for (const std::weak_ptr<Ad>& weak : ads)
      if (std::shared_ptr<Ad> ad = weak.lock())
        if (auto raise = Decide(*ad))
          due.push_back([weak, raise] {
            // Locked again at raising time, because a handler that ran earlier in the same batch
            // may have released the advert. The lock also keeps it alive while its own handlers
            // run.
            if (std::shared_ptr<Ad> live = weak.lock()) raise(*live);
          });
  }

  // Results join the queue behind what the last frame left there, so an interstitial's OnAdClosed
  // comes before an OnAdLoaded decided now.
  void DecideLoads() {
    DecideAll(banners);
    DecideAll(interstitials);
    // Capturing this is enough for the video, since the queue belongs to the network that contains
    // it.
    if (auto raise = Decide(video)) due.push_back([this, raise] { raise(video); });
  }

  void RaiseDue() {
    // The queue is emptied into a local list first, as handlers may queue more. Those wait for the
    // next frame: a Show called from OnAdLoaded puts the card up now, and its OnAdOpening follows
    // one frame later.
    std::vector<std::function<void()>> now;
    now.swap(due);
    for (const auto& raise : now) raise();
  }

  // Queues an event of an interstitial, raised only if it still exists then.
  void Later(const std::weak_ptr<Interstitial>& ad, AdEvent<> AdEvents::*event) {
    due.push_back([ad, event] {
      if (std::shared_ptr<Interstitial> live = ad.lock()) (live->events.*event).Raise();
    });
  }
};

void Interstitial::Show() {
  std::shared_ptr<Network> network = network_.lock();
  // There is one card for all adverts. A call refused because the card is taken leaves the advert
  // Loaded, so it can be shown later.
  if (!network || !IsLoaded() || network->card != LocalAdverts::Card::None) return;
  load.state = State::Showing;
  network->card = LocalAdverts::Card::Interstitial;
  network->shown = weak_from_this();
  network->Later(weak_from_this(), &AdEvents::OnAdOpening);
}

// Takes the card down if this advert is on it, for otherwise the game would stay covered by a
// destroyed advert. No OnAdClosed is queued on this path.
void Interstitial::Destroy() {
  if (std::shared_ptr<Network> network = network_.lock();
      network && load.state == State::Showing && network->shown.lock().get() == this) {
    network->card = LocalAdverts::Card::None;
    network->shown.reset();
  }
  load.state = State::Destroyed;
}

void Video::Show() {
  if (!IsLoaded() || network_.card != LocalAdverts::Card::None) return;
  load.state = State::Showing;
  network_.card = LocalAdverts::Card::Video;
  // One entry raises both events, which keeps the opening ahead of the start and both in the same
  // frame.
  network_.due.push_back([this] {
    events.OnAdOpening.Raise();
    OnAdStarted.Raise();
  });
}

}  // namespace local_adverts

using local_adverts::Network;
using local_adverts::State;

namespace {

// The banner keeps to the top edge of any screen, where the canvas centres it across.
Rect Banner() { return GUI::Anchored(LocalAdverts::kBannerRect, Anchor::Top); }

// Turns canvas units into window pixels, worked out at each call so that a resized window is
// followed.
Rect OnScreen(Rect r) {
  return CanvasLayout::For(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())).ToScreen(r);
}

}  // namespace

LocalAdverts::LocalAdverts() : network_(std::make_shared<Network>()) {}
LocalAdverts::~LocalAdverts() = default;

LocalAdverts::Settings& LocalAdverts::settings() { return network_->settings; }

// Recorded for inspection only; loads do not wait for it.
void LocalAdverts::Initialize(const std::string& appId) {
  network_->initializations += 1;
  network_->appId = appId;
}

// Size and position are ignored, as the strip has one fixed place. The caller must keep the
// returned pointer: once the last one goes, the banner leaves the screen.
std::shared_ptr<BannerView> LocalAdverts::CreateBanner(const std::string& unitId, AdSize, AdPosition) {
  auto banner = std::make_shared<local_adverts::Banner>(unitId);
  network_->banners.push_back(banner);
  return banner;
}

std::shared_ptr<InterstitialAd> LocalAdverts::CreateInterstitial(const std::string& unitId) {
  auto interstitial = std::make_shared<local_adverts::Interstitial>(network_, unitId);
  network_->interstitials.push_back(interstitial);
  return interstitial;
}

RewardBasedVideoAd& LocalAdverts::RewardBasedVideo() { return network_->video; }

LocalAdverts::Card LocalAdverts::card() const { return network_->card; }
bool LocalAdverts::coversGame() const { return network_->card != Card::None; }
int LocalAdverts::initializations() const { return network_->initializations; }
const std::string& LocalAdverts::appId() const { return network_->appId; }

// Counts loaded banners that still have an owner. They share a single strip, so callers here only
// ask whether the count is zero.
int LocalAdverts::bannersShown() const {
  int shown = 0;
  for (const auto& weak : network_->banners)
    if (auto banner = weak.lock(); banner && banner->load.state == State::Loaded) ++shown;
  return shown;
}

// Reports on the newest interstitial still alive, found by walking the list backwards.
std::string LocalAdverts::interstitialState() const {
  for (auto it = network_->interstitials.rbegin(); it != network_->interstitials.rend(); ++it)
    if (auto ad = it->lock()) return local_adverts::StateName(ad->load.state);
  return "none";
}

// The card goes at once, while the events wait for the next BeginFrame, even when the back key
// closes it, because that frame's queue has already been raised.
void LocalAdverts::CloseCard() {
  Network& n = *network_;
  if (n.card == Card::Video) {
    n.video.load.state = State::Shown;
    n.due.push_back([&n] {
      // The reward comes before the closing, so a handler of OnAdClosed already finds it paid. Any
      // closing of the video pays it.
      n.video.OnAdRewarded.Raise(Reward{"coins", 10});
      n.video.events.OnAdClosed.Raise();
    });
  } else if (n.card == Card::Interstitial) {
    // The owner may have released the advert while it was up; then nobody is told, but the card is
    // still cleared below.
    if (auto ad = n.shown.lock()) {
      ad->load.state = State::Shown;
      n.Later(ad, &AdEvents::OnAdClosed);
    }
  }
  n.card = Card::None;
  n.shown.reset();
}

void LocalAdverts::BeginFrame(InputState& input) {
  // Loads are decided and events raised before the card is looked at: a handler may show an advert
  // here, and this frame's input must then already be kept from the game.
  network_->DecideLoads();
  network_->RaiseDue();
  network_->coveredThisFrame = coversGame();
  if (coversGame()) {
    if (input.RawKeyDown(KeyCode::Escape)) CloseCard();  // the phone's back key
    // Runs even if the back key has just closed the card, so the touches of that frame do not
    // reach the game either.
    for (const Touch& touch : input.rawTouches()) input.Claim(touch.fingerId);
    input.WithholdKeys();
    return;
  }
  if (bannersShown() == 0) return;
  const Rect banner = OnScreen(Banner());
  const float height = static_cast<float>(Screen::height());
  // Only a finger that lands on the strip is taken; one that slides onto it stays the game's.
  // Touches count y from the bottom and the rectangle from the top: in a window 720 high, a touch
  // at 700 lies 20 below the top edge.
  for (const Touch& touch : input.rawTouches())
    if (touch.phase == TouchPhase::Began && banner.Contains({touch.position.x, height - touch.position.y}))
      input.Claim(touch.fingerId);
}

void LocalAdverts::OnGui(GuiCore& gui) {
  Network& n = *network_;
  if (n.card == Card::None && bannersShown() == 0) return;
  // The adverts are drawn first in the pass, so depth and not drawing order must put them in
  // front, the card ahead of the banner.
  static_assert(kCardDepth < kBannerDepth && kBannerDepth < 0);
  const local_adverts::AdvertLooks& looks = n.looks;
  // The game draws with the same GUI object afterwards, so its matrix, colour and depth are saved
  // here and put back at the end; a return added in between would leak the advert's settings into
  // the game's own drawing.
  const Matrix4x4 matrix = gui.matrix;
  const Color color = gui.color;
  const int depth = gui.depth;
  gui.matrix = GUI::ReferenceCanvasMatrix();
  gui.color = kWhite;

  if (n.card != Card::None) {
    // The card covers the banner too, and everything the game draws after it.
    const bool video = n.card == Card::Video;
    // Empty for the video, and also when an interstitial was released while on the card; the unit
    // then reads "(none)".
    const std::shared_ptr<local_adverts::Interstitial> shown = n.shown.lock();
    const std::string unit = video ? n.video.load.unitId : shown ? shown->load.unitId : std::string();
    gui.depth = kCardDepth;
    // A card opened during this frame takes no press yet: this frame's touches were the game's
    // (the very tap that asked for the advert must not close it).
    if (!n.coveredThisFrame) gui.CaptureInput();
    gui.Box(GUI::FullScreen(), "", &looks.card);
    gui.Label(GUI::Anchored({24, 34, 96, 34}, Anchor::TopLeft), "Advert", &looks.cardBadge);
    gui.Box({192, 264, 640, 220}, "", &looks.panel);
    gui.Label({192, 294, 640, 70}, video ? "Test video" : "Test advert", &looks.title);
    gui.Label({252, 384, 520, 80},
              video ? "A rewarded video from the local advert service. Close it to collect the reward."
                    : "A full-screen advert from the local advert service. The game waits behind it until you "
                      "close it.",
              &looks.body);
    gui.Label(GUI::Anchored({0, 712, 1024, 30}, Anchor::Bottom), "Advert unit " + (unit.empty() ? std::string("(none)") : unit), &looks.unit);
    if (gui.Button(GUI::Anchored(kCloseRect, Anchor::TopRight), "CLOSE", &looks.close)) CloseCard();
    // Comes after the button so that CLOSE can take a press first; called before it, as for a card
    // opened during this frame, it shuts the button out too.
    gui.CaptureInput();
  } else {
    gui.depth = kBannerDepth;
    const Rect banner = Banner();
    // The strip stands for every loaded banner, so one press queues an opening and a closing for
    // each: two loaded banners raise four events next frame.
    if (gui.Button(banner, "Test banner", &looks.banner)) {
      // The stand-in has no advertiser's page to open: it opens and comes straight back.
      for (const auto& weak : n.banners)
        if (auto banner = weak.lock(); banner && banner->load.state == State::Loaded)
          n.due.push_back([weak] {
            if (auto live = weak.lock()) {
              live->events.OnAdOpening.Raise();
              live->events.OnAdClosed.Raise();
            }
          });
    }
    // Drawn after the strip so that it lies on top of it.
    gui.Label({banner.x + 5, banner.y + 5, 26, 20}, "Ad", &looks.badge);
  }

  gui.matrix = matrix;
  gui.color = color;
  gui.depth = depth;
}

}  // namespace rl
