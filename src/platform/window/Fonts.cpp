#include "platform/window/Fonts.h"

#include <imgui.h>

#include <filesystem>

namespace rl {
namespace {

constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The overlay's size comes first so that it is ImGui's default font. HUD text is drawn from
// the nearest size at or above what a style asks, and scaled down from there.
constexpr float kRegularSizes[] = {16, 22, 30, 42, 60, 84};
constexpr float kBoldSizes[] = {22, 30, 42, 60, 84};

// Latin with its supplement, and the few punctuation marks, arrows and shapes that captions use
// ("–", "—", quotes, "•", "…", "←" to "↓", "−", "▲", "▶", "▼", "◀"). Each glyph is rasterised at
// every size before the first frame, so the whole of those blocks would cost the start-up dearly.
const ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x2018, 0x201D, 0x2022, 0x2022, 0x2026, 0x2026,
                           0x2190, 0x2193, 0x2212, 0x2212, 0x25B2, 0x25B2, 0x25B6, 0x25B6, 0x25BC, 0x25BC,
                           0x25C0, 0x25C0, 0};

}  // namespace

void FontSet::AddSizes(ImFontAtlas& atlas, const char* file, std::span<const float> sizes, std::vector<Sized>& into) {
  if (!std::filesystem::exists(file)) return;
  for (float pixels : sizes) {
    ImFontConfig config;
    // Big glyphs need no horizontal oversampling; it would only grow the atlas.
    config.OversampleH = pixels < 40 ? 2 : 1;
    config.OversampleV = 1;
    if (ImFont* font = atlas.AddFontFromFileTTF(file, pixels, &config, kGlyphs)) into.push_back({pixels, font});
  }
}

std::string FontSet::Load(ImFontAtlas& atlas) {
  regular_.clear();
  bold_.clear();
  fallback_ = false;
  std::string note;
  AddSizes(atlas, kRegularFile, kRegularSizes, regular_);
  if (regular_.empty()) {
    regular_.push_back({13, atlas.AddFontDefault()});
    fallback_ = true;
    note = std::string(kRegularFile) + " is missing (install fonts-dejavu-core); text uses ImGui's built-in font";
  }
  AddSizes(atlas, kBoldFile, kBoldSizes, bold_);
  if (bold_.empty()) bold_ = regular_;  // bold captions fall back to the regular face
  return note;
}

ImFont* FontSet::Pick(float pixels, FontWeight weight) const {
  const std::vector<Sized>& sizes = weight == FontWeight::Bold ? bold_ : regular_;
  if (sizes.empty()) return ImGui::GetFont();
  for (const Sized& s : sizes)
    if (s.pixels >= pixels) return s.font;
  return sizes.back().font;
}

}  // namespace rl
