#pragma once
// Platform services the game calls: the busy indicator, toasts, the URL opener and quit.
//
// The engine's local implementation keeps their state for the painter and the console; a phone
// build would implement the same interface with the device's own spinner, toasts and browser.
// The browser build uses it as it is: only the URL opener (a new tab) and the vibration (the
// browser's own, where it has one) differ.

#include <string>
#include <vector>

namespace rl {

enum class BusyStyle { Large, Small };
enum class ToastLength { Short, Long };  // about 2 s and 3.5 s

struct Toast {
  std::string text;
  ToastLength length;
  double shownAt;  // unscaled seconds
  float duration() const { return length == ToastLength::Short ? 2.0f : 3.5f; }
};

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;
  // Busy indicator
  virtual void ShowBusyIndicator(BusyStyle style);
  virtual void HideBusyIndicator();
  bool busyShown() const { return busyShown_; }
  BusyStyle busyStyle() const { return busyStyle_; }
  // Toasts
  virtual void ShowToast(std::string text, ToastLength length);
  std::vector<Toast> visibleToasts() const;   // those whose time has not run out
  const std::vector<Toast>& allToasts() const { return toasts_; }
  // Leaving the game
  virtual void OpenURL(const std::string& url);  // opened by the desktop (xdg-open), or in a new tab in the browser
                                                 // (http, https and mailto only there); logged
  virtual void Quit();
  bool quitRequested() const { return quitRequested_; }
  // Haptics: a buzz of the phone (navigator.vibrate in a browser that has it; the desktop has
  // nothing to buzz). Every call is counted, so tests and the console can read what was asked.
  virtual void Vibrate(int milliseconds);
  int vibrations() const { return vibrations_; }
  int lastVibrationMilliseconds() const { return lastVibration_; }
  // Whether OpenURL may start a browser (off headless and in tests).
  bool launchBrowser = false;

 private:
  bool busyShown_ = false;
  BusyStyle busyStyle_ = BusyStyle::Large;
  std::vector<Toast> toasts_;
  bool quitRequested_ = false;
  int vibrations_ = 0;
  int lastVibration_ = 0;
};

// What game components call.
namespace Platform {
void ShowBusyIndicator(BusyStyle style = BusyStyle::Large);
void HideBusyIndicator();
void ShowToast(const std::string& text, ToastLength length = ToastLength::Short);
void OpenURL(const std::string& url);
void Quit();
void Vibrate(int milliseconds);
}  // namespace Platform

}  // namespace rl
