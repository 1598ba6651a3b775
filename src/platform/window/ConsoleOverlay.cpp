/*
 * Keeps the console's scroll-back, typed history and input line, and draws them as an ImGui panel
 * while shown. Enter in the input line echoes the command through the console's output, or
 * straight into the scroll-back when none is set, then submits it. Show and Enter only raise flags
 * for focus, and Show and Print for scrolling; the next Draw acts on them and clears them, because
 * ImGui takes such requests only while the widgets are being built.
 */
#include "platform/window/ConsoleOverlay.h"

#include <imgui.h>

#include <cstring>

#include "platform/console/Console.h"

namespace rl {
namespace {
constexpr std::size_t kScrollBack = 2000;  // lines kept; older ones scroll away for good
// Shared by area() and Draw(), so the rectangle reported to callers matches the painted panel.
constexpr float kShareOfScreen = 1.0f / 3;

ImVec4 LineColour(const std::string& line) {
  // Tested first, so a typed command that contains "error" keeps the colour of typed text.
  if (line.rfind("> ", 0) == 0) return ImVec4(0.55f, 0.80f, 1.0f, 1);  // what was typed
  if (line.find("error") != std::string::npos || line.rfind("expect failed", 0) == 0) return ImVec4(1.0f, 0.50f, 0.42f, 1);
  return ImVec4(0.86f, 0.88f, 0.84f, 1);
}
}  // namespace

void ConsoleOverlay::Toggle() { Show(!shown_); }

void ConsoleOverlay::Show(bool shown) {
  // Only the change from hidden to shown asks for focus and scrolling; showing an open overlay
  // again disturbs neither.
  if (shown && !shown_) {
    focusInput_ = true;
    focused_ = true;  // the input line takes the keyboard as the overlay opens
    scrollToEnd_ = true;
  }
  shown_ = shown;
  if (!shown_) focused_ = false;
}

Rect ConsoleOverlay::area(float screenWidth, float screenHeight) const {
  if (!shown_) return {};
  return {0, 0, screenWidth, screenHeight * kShareOfScreen};
}

void ConsoleOverlay::Print(const std::string& line) {
  // A printed block (a dump, a usage text) shows as separate lines.
  std::size_t start = 0;
  while (true) {
    // "a\nb" adds two lines, "a\n" adds "a" and an empty line, and an empty string adds one empty
    // line.
    const std::size_t end = line.find('\n', start);
    lines_.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  while (lines_.size() > kScrollBack) lines_.pop_front();
  scrollToEnd_ = true;
}

int ConsoleOverlay::OnHistoryKey(ImGuiInputTextCallbackData* data) {
  // Draw passes this as the user data, which lets a static callback reach the history.
  auto* self = static_cast<ConsoleOverlay*>(data->UserData);
  if (self->history_.empty()) return 0;
  const int last = static_cast<int>(self->history_.size()) - 1;
  int at = self->historyAt_;
  // With three entries, up goes from -1 to 2, 1, 0 and stays at 0; down from 2 returns to -1,
  // which leaves the input empty.
  if (data->EventKey == ImGuiKey_UpArrow) at = at < 0 ? last : std::max(0, at - 1);
  else if (data->EventKey == ImGuiKey_DownArrow) at = at < 0 || at >= last ? -1 : at + 1;
  // Down on a fresh line, or up at the oldest entry, changes nothing, so text being typed or
  // edited survives.
  if (at == self->historyAt_) return 0;
  self->historyAt_ = at;
  // The edit goes through ImGui's callback data because the active field works on its own copy of
  // the text; writing to input_ here would not show.
  data->DeleteChars(0, data->BufTextLen);
  if (at >= 0) data->InsertChars(0, self->history_[static_cast<std::size_t>(at)].c_str());
  return 0;
}

void ConsoleOverlay::Enter() {
  // Copied before the buffer is cleared, since everything below still needs the text.
  const std::string line(input_.data());
  input_.fill('\0');
  historyAt_ = -1;
  focusInput_ = true;
  if (line.find_first_not_of(" \t") == std::string::npos) return;
  // A command repeated in a row is stored once, so up does not step through identical entries.
  if (history_.empty() || history_.back() != line) history_.push_back(line);
  // Through the console's output, so the typed line also shows on standard output.
  if (console_.output) console_.output("> " + line);
  else Print("> " + line);
  // Submitted after the echo, so whatever the command prints lands below it.
  console_.Submit(line);
}

void ConsoleOverlay::Draw() {
  if (!shown_) return;
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x, io.DisplaySize.y * kShareOfScreen));
  ImGui::SetNextWindowBgAlpha(0.88f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                      ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
  if (ImGui::Begin("##console", nullptr, kFlags)) {
    const float inputHeight = ImGui::GetFrameHeightWithSpacing();
    // A negative height leaves that much room at the bottom for the input line.
    ImGui::BeginChild("##scrollback", ImVec2(0, -inputHeight), false, ImGuiWindowFlags_HorizontalScrollbar);
    for (const std::string& line : lines_) {
      ImGui::PushStyleColor(ImGuiCol_Text, LineColour(line));
      ImGui::TextUnformatted(line.c_str(), line.c_str() + line.size());
      ImGui::PopStyleColor();
    }
    // Must follow the last line inside the child window, since it scrolls to the current cursor
    // position.
    if (scrollToEnd_) ImGui::SetScrollHereY(1.0f);
    scrollToEnd_ = false;
    ImGui::EndChild();

    ImGui::SetNextItemWidth(-1);
    // A click on the scroll-back would leave typing nowhere; the input line keeps the keys
    // unless the scroll bar is being dragged.
    const bool overlayFocused = ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows);
    // Focus goes to the next widget submitted, so this has to stay directly before the input
    // field.
    if (focusInput_ || (overlayFocused && !ImGui::IsAnyItemActive())) ImGui::SetKeyboardFocusHere();
    focusInput_ = false;
    constexpr ImGuiInputTextFlags kInputFlags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackHistory;
    if (ImGui::InputTextWithHint("##input", "command  (` closes)", input_.data(), input_.size(), kInputFlags,
                                 &ConsoleOverlay::OnHistoryKey, this))
      Enter();
    focused_ = ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows);
  }
  // End is due even when Begin returns false, and the pop matches the two style pushes above.
  ImGui::End();
  ImGui::PopStyleVar(2);
}

}  // namespace rl
