#pragma once
// The fonts the window paints with: DejaVu Sans, rasterised at a few pixel sizes so that text
// of any style size is drawn from the nearest one and stays crisp.

#include <span>
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace rl {

enum class FontWeight { Regular, Bold };

class FontSet {
 public:
  // Loading
  // Adds the sizes to the atlas (the first regular size becomes ImGui's default font, used by
  // the console overlay). Falls back to ImGui's own font when the font files are missing; the
  // returned note says so, empty when all went well.
  std::string Load(ImFontAtlas& atlas);

  // Choosing
  ImFont* Pick(float pixels, FontWeight weight) const;  // the smallest size at least that big, else the biggest
  bool fallback() const { return fallback_; }           // ImGui's font stands in for DejaVu Sans

 private:
  struct Sized {
    float pixels;
    ImFont* font;
  };
  static void AddSizes(ImFontAtlas& atlas, const char* file, std::span<const float> sizes, std::vector<Sized>& into);
  std::vector<Sized> regular_, bold_;
  bool fallback_ = false;
};

}  // namespace rl
