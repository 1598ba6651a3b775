#include "platform/services/Platform.h"

#include <cctype>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#endif

#include "platform/core/Services.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace rl {

void PlatformServices::ShowBusyIndicator(BusyStyle style) {
  busyShown_ = true;
  busyStyle_ = style;
}

void PlatformServices::HideBusyIndicator() { busyShown_ = false; }

void PlatformServices::ShowToast(std::string text, ToastLength length) {
  Log("Toast: " + text);
  toasts_.push_back({std::move(text), length, Time::clock().unscaledTime});
}

std::vector<Toast> PlatformServices::visibleToasts() const {
  std::vector<Toast> visible;
  const double now = Time::clock().unscaledTime;
  for (const Toast& t : toasts_)
    if (now - t.shownAt < t.duration()) visible.push_back(t);
  return visible;
}

namespace {
// "scheme:rest", with a scheme of letters, digits, '+', '-' and '.' that starts with a letter.
bool LooksLikeUrl(const std::string& url) {
  const auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const char ch = url[i];
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '+' && ch != '-' && ch != '.') return false;
  }
  return true;
}
}  // namespace

void PlatformServices::OpenURL(const std::string& url) {
  if (!LooksLikeUrl(url)) {
    Log("Not an address, so not opened: " + url);
    return;
  }
  Log("Open URL: " + url);
  if (!launchBrowser) return;
#ifdef __EMSCRIPTEN__
  // A javascript: or data: address would run script with the page's rights: only web and mail
  // addresses open. The tab cannot reach back into the game's page, and the address goes over
  // as a string argument, never as part of the script's text.
  std::string scheme = url.substr(0, url.find(':'));
  for (char& ch : scheme) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (scheme != "http" && scheme != "https" && scheme != "mailto") {
    Log("Not opened in the browser (only http, https and mailto addresses open a tab): " + url);
    return;
  }
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
#else
  // xdg-open hands over and exits quickly; reap earlier ones without blocking the frame.
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
  // The address is one argument of xdg-open, never parsed by a shell.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
    Log("Could not start xdg-open for " + url);
#endif
}

void PlatformServices::Quit() { quitRequested_ = true; }

void PlatformServices::Vibrate(int milliseconds) {
  if (milliseconds <= 0) return;
  ++vibrations_;
  lastVibration_ = milliseconds;
#ifdef __EMSCRIPTEN__
  // Some browsers have no vibration (or a page without it); the length goes over as a number.
  EM_ASM({
    if (typeof navigator !== "undefined" && typeof navigator.vibrate === "function") navigator.vibrate($0);
  }, milliseconds);
#endif
}

namespace Platform {
void ShowBusyIndicator(BusyStyle style) { ServiceLocator::Get<PlatformServices>().ShowBusyIndicator(style); }
void HideBusyIndicator() { ServiceLocator::Get<PlatformServices>().HideBusyIndicator(); }
void ShowToast(const std::string& text, ToastLength length) { ServiceLocator::Get<PlatformServices>().ShowToast(text, length); }
void OpenURL(const std::string& url) { ServiceLocator::Get<PlatformServices>().OpenURL(url); }
void Quit() { ServiceLocator::Get<PlatformServices>().Quit(); }
void Vibrate(int milliseconds) { ServiceLocator::Get<PlatformServices>().Vibrate(milliseconds); }
}  // namespace Platform

}  // namespace rl
