#include "platform/window/Fonts.h"

#include <imgui.h>

#include <fstream>
#include <iterator>
#include <utility>

namespace rl {
namespace {

constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The overlay's size comes first so that it is ImGui's default font. HUD text is drawn from
// the nearest size at or above what a style asks, and scaled down from there.
constexpr float kRegularSizes[] = {16, 22, 30, 42, 60, 84};
constexpr float kBoldSizes[] = {22, 30, 42, 60, 84};

// Latin with its supplement, and the punctuation, arrows and shapes that captions use ("…", "—", "▶").
const ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2000, 0x206F, 0x2190, 0x21FF, 0x25A0, 0x25FF, 0};

}  // namespace

void FontSet::AddSizes(ImFontAtlas& atlas, const char* file, std::span<const float> sizes, std::vector<Sized>& into) {
  // Every size of a face reads the one copy of its file (ImGui would load the file once a size).
  std::ifstream in(file, std::ios::binary);
  if (!in) return;
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) return;
  std::vector<char>& data = files_.emplace_back(std::move(bytes));
  for (float pixels : sizes) {
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    // Big glyphs need no horizontal oversampling; it would only grow the atlas.
    config.OversampleH = pixels < 40 ? 2 : 1;
    config.OversampleV = 1;
    if (ImFont* font = atlas.AddFontFromMemoryTTF(data.data(), static_cast<int>(data.size()), pixels, &config, kGlyphs))
      into.push_back({pixels, font});
  }
}

std::string FontSet::Load(ImFontAtlas& atlas) {
  regular_.clear();
  bold_.clear();
  files_.clear();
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
