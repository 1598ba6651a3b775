#include "platform/window/Canvas.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rl {
namespace {

ImU32 ToImGui(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f))); }

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

float HorizontalShare(TextAnchor anchor) {  // 0 left, 0.5 centre, 1 right
  switch (anchor) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter: return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return 1.0f;
    default: return 0.0f;
  }
}

float VerticalShare(TextAnchor anchor) {  // 0 top, 0.5 middle, 1 bottom
  switch (anchor) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight: return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight: return 1.0f;
    default: return 0.0f;
  }
}

}  // namespace

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Canvas::Canvas(ImDrawList* list, const FontSet& fonts, float imguiPerPixel)
    : list_(list), fonts_(fonts), scale_(imguiPerPixel) {}

void Canvas::Fill(Rect r, Color color, float radius) {
  if (color.a <= 0 || r.width <= 0 || r.height <= 0) return;
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
  list_->AddRectFilled(ImVec2(Px(r.x), Px(r.y)), ImVec2(Px(r.x + r.width), Px(r.y + r.height)), ToImGui(color), Px(radius));
}

void Canvas::FillVertical(Rect r, Color top, Color bottom) {
  const ImU32 t = ToImGui(top), b = ToImGui(bottom);
  list_->AddRectFilledMultiColor(ImVec2(Px(r.x), Px(r.y)), ImVec2(Px(r.x + r.width), Px(r.y + r.height)), t, t, b, b);
}

void Canvas::EdgeGlow(Rect r, Color color, float depth) {
  if (color.a <= 0 || depth <= 0) return;
  // Each edge in two bands, a quick fall from the rim and a long soft tail, so the glow eases
  // into the picture instead of ending on a line.
  constexpr float kKnee = 0.35f, kKneeAlpha = 0.4f;  // where the bands meet: share of the depth, of the alpha
  const ImU32 full = ToImGui(color), knee = ToImGui({color.r, color.g, color.b, color.a * kKneeAlpha}),
              none = ToImGui({color.r, color.g, color.b, 0});
  const float x0 = Px(r.x), y0 = Px(r.y), x1 = Px(r.x + r.width), y1 = Px(r.y + r.height);
  const float near = Px(depth * kKnee), far = Px(depth);
  for (int band = 0; band < 2; ++band) {
    const ImU32 out = band == 0 ? full : knee, in = band == 0 ? knee : none;
    const float from = band == 0 ? 0 : near, to = band == 0 ? near : far;
    // Where two edges meet in a corner their glows add up, as a vignette darkens its corners.
    list_->AddRectFilledMultiColor(ImVec2(x0, y0 + from), ImVec2(x1, y0 + to), out, out, in, in);
    list_->AddRectFilledMultiColor(ImVec2(x0, y1 - to), ImVec2(x1, y1 - from), in, in, out, out);
    list_->AddRectFilledMultiColor(ImVec2(x0 + from, y0), ImVec2(x0 + to, y1), out, in, in, out);
    list_->AddRectFilledMultiColor(ImVec2(x1 - to, y0), ImVec2(x1 - from, y1), in, out, out, in);
  }
}

void Canvas::Cross(Vector2 centre, float arm, float gap, float thickness, Color color, Color edge) {
  if (color.a <= 0) return;
  const float c = 0.70710678f;  // the strokes run at 45 degrees
  for (int pass = 0; pass < 2; ++pass) {
    const ImU32 ink = ToImGui(pass == 0 ? edge : color);
    const float width = Px(pass == 0 ? thickness + 2 : thickness);
    const float stretch = pass == 0 ? 1 : 0;  // the rim reaches a pixel past each end
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) {
        const ImVec2 from(Px(centre.x + sx * c * (gap - stretch)), Px(centre.y + sy * c * (gap - stretch)));
        const ImVec2 to(Px(centre.x + sx * c * (arm + stretch)), Px(centre.y + sy * c * (arm + stretch)));
        list_->AddLine(from, to, ink, width);
      }
  }
}

void Canvas::Outline(Rect r, Color color, float radius, float thickness) {
  if (color.a <= 0 || r.width <= 0 || r.height <= 0) return;
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
  const float inset = thickness / 2;
  list_->AddRect(ImVec2(Px(r.x + inset), Px(r.y + inset)), ImVec2(Px(r.x + r.width - inset), Px(r.y + r.height - inset)),
                 ToImGui(color), Px(radius), 0, Px(thickness));
}

void Canvas::Shadow(Rect r, float radius, float offset, float alpha) {
  // Three widening layers fake a blur well enough at HUD sizes.
  for (int i = 0; i < 3; ++i) {
    const float grow = static_cast<float>(i) * offset * 0.5f;
    Fill({r.x - grow, r.y + offset - grow, r.width + 2 * grow, r.height + 2 * grow}, {0, 0, 0, alpha / (1.0f + 1.5f * static_cast<float>(i))},
         radius + grow);
  }
}

void Canvas::Scope(Rect r, Color mask, Color lines) {
  if (r.width <= 0 || r.height <= 0) return;
  const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  const float lens = std::min(r.width, r.height) * 0.47f;
  // The mask: the bands left and right of the lens's square, above and below it, then the
  // square's corners outside the lens, each pixel painted once: on the software renderer a
  // thick ring over the bands cost a quarter of the zoomed frame. The corners are quads from the
  // lens's rim out to the square along the same rays; with a multiple of eight segments the
  // square's corners fall on rays, so every quad stays on one side. The rim line hides their
  // unsmoothed inner edge.
  Fill({r.x, r.y, cx - lens - r.x, r.height}, mask);
  Fill({cx + lens, r.y, r.x + r.width - cx - lens, r.height}, mask);
  Fill({cx - lens, r.y, 2 * lens, cy - lens - r.y}, mask);
  Fill({cx - lens, cy + lens, 2 * lens, r.y + r.height - cy - lens}, mask);
  constexpr int kSegments = 96;
  static_assert(kSegments % 8 == 0);
  const ImU32 shade = ToImGui(mask);
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  auto rim = [&](int i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
    return Vector2(std::cos(angle), std::sin(angle));
  };
  auto at = [&](Vector2 direction, float distance) { return ImVec2(Px(cx + direction.x * distance), Px(cy + direction.y * distance)); };
  list_->PrimReserve(6 * kSegments, 4 * kSegments);
  for (int i = 0; i < kSegments; ++i) {
    const Vector2 a = rim(i), b = rim(i + 1);
    const float outA = lens / std::max(std::abs(a.x), std::abs(a.y)), outB = lens / std::max(std::abs(b.x), std::abs(b.y));
    list_->PrimQuadUV(at(a, lens), at(a, outA), at(b, outB), at(b, lens), white, white, white, white, shade);
  }
  // The glass darkens toward its rim, as a real eyepiece's does: two bands of quads, clear at
  // their inner edge and shading outwards (faint, then steeply near the rim), each pixel
  // painted once so the zoomed frame costs little more on the software renderer.
  struct Band {
    float from, to, alphaFrom, alphaTo;  // radii as shares of the lens, and the shade's alpha there
  };
  const Band bands[] = {{0.70f, 0.90f, 0.0f, 0.22f}, {0.90f, 1.0f, 0.22f, 0.72f}};
  list_->PrimReserve(6 * kSegments * 2, 4 * kSegments * 2);
  for (const Band& band : bands) {
    const ImU32 inner = ToImGui(WithAlpha(mask, band.alphaFrom)), outer = ToImGui(WithAlpha(mask, band.alphaTo));
    for (int i = 0; i < kSegments; ++i) {
      const Vector2 a = rim(i), b = rim(i + 1);
      const auto first = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
      list_->PrimWriteVtx(at(a, lens * band.from), white, inner);
      list_->PrimWriteVtx(at(a, lens * band.to), white, outer);
      list_->PrimWriteVtx(at(b, lens * band.to), white, outer);
      list_->PrimWriteVtx(at(b, lens * band.from), white, inner);
      list_->PrimWriteIdx(first);
      list_->PrimWriteIdx(static_cast<ImDrawIdx>(first + 1));
      list_->PrimWriteIdx(static_cast<ImDrawIdx>(first + 2));
      list_->PrimWriteIdx(first);
      list_->PrimWriteIdx(static_cast<ImDrawIdx>(first + 2));
      list_->PrimWriteIdx(static_cast<ImDrawIdx>(first + 3));
    }
  }
  list_->AddCircle(ImVec2(Px(cx), Px(cy)), Px(lens), ToImGui(WithAlpha(lines, 0.8f)), kSegments, Px(std::max(2.0f, lens * 0.012f)));

  // Heavy posts from the rim in to a third of the lens's radius, fine wires across the middle.
  const float post = std::max(3.0f, lens * 0.022f), wire = std::max(1.0f, lens * 0.0035f);
  const float gap = lens * 0.34f;
  const ImU32 ink = ToImGui(lines);
  auto bar = [&](float x0, float y0, float x1, float y1) {
    list_->AddRectFilled(ImVec2(Px(x0), Px(y0)), ImVec2(Px(x1), Px(y1)), ink);
  };
  bar(cx - lens, cy - post / 2, cx - gap, cy + post / 2);
  bar(cx + gap, cy - post / 2, cx + lens, cy + post / 2);
  bar(cx - post / 2, cy + gap, cx + post / 2, cy + lens);
  bar(cx - post / 2, cy - lens, cx + post / 2, cy - gap);
  bar(cx - gap, cy - wire / 2, cx + gap, cy + wire / 2);
  bar(cx - wire / 2, cy - gap, cx + wire / 2, cy + gap);
  // Range dots at quarters of the fine wire, on all four arms.
  const float dot = std::max(1.5f, lens * 0.007f);
  for (int i = 1; i <= 3; ++i) {
    const float step = gap * static_cast<float>(i) / 4;
    for (const ImVec2 at : {ImVec2(cx - step, cy), ImVec2(cx + step, cy), ImVec2(cx, cy + step), ImVec2(cx, cy - step)})
      list_->AddCircleFilled(ImVec2(Px(at.x), Px(at.y)), Px(dot), ink, 12);
  }
}

void Canvas::Padlock(Rect r, Color color) {
  if (r.width <= 0 || r.height <= 0) return;
  constexpr float kPi = std::numbers::pi_v<float>;
  const float bodyTop = r.y + r.height * 0.42f;
  Fill({r.x, bodyTop, r.width, r.y + r.height - bodyTop}, color, r.width * 0.14f);
  // The shackle: an arch of a third of the body's width, its legs down into the body.
  const float thick = std::max(1.5f, r.width * 0.16f);
  const float radius = r.width * 0.5f - thick * 1.1f;
  const ImVec2 centre(Px(r.x + r.width / 2), Px(r.y + thick / 2 + radius));
  list_->PathLineTo(ImVec2(centre.x - Px(radius), Px(bodyTop + thick)));
  list_->PathArcTo(centre, Px(radius), kPi, 2 * kPi, 16);
  list_->PathLineTo(ImVec2(centre.x + Px(radius), Px(bodyTop + thick)));
  list_->PathStroke(ToImGui(color), 0, Px(thick));
  // The keyhole, in the colour's shadow.
  const ImU32 hole = ToImGui({color.r * 0.25f, color.g * 0.25f, color.b * 0.25f, color.a});
  const float keyY = bodyTop + (r.y + r.height - bodyTop) * 0.42f;
  list_->AddCircleFilled(ImVec2(Px(r.x + r.width / 2), Px(keyY)), Px(r.width * 0.1f), hole, 12);
  list_->AddRectFilled(ImVec2(Px(r.x + r.width / 2 - r.width * 0.04f), Px(keyY)),
                       ImVec2(Px(r.x + r.width / 2 + r.width * 0.04f), Px(keyY + r.height * 0.16f)), hole);
}

void Canvas::Spinner(Vector2 centre, float radius, double seconds, Color color) {
  constexpr int kSpokes = 12;
  constexpr float kPi = std::numbers::pi_v<float>;
  const int lead = static_cast<int>(std::floor(seconds * kSpokes)) % kSpokes;  // one spoke a twelfth of a second
  const float half = std::max(1.0f, radius * 0.08f);                            // half a spoke's width
  for (int i = 0; i < kSpokes; ++i) {
    const float angle = 2 * kPi * static_cast<float>(i) / kSpokes - kPi / 2;
    const int behind = (lead - i + kSpokes) % kSpokes;  // 0 is the brightest spoke
    const float alpha = 1.0f - static_cast<float>(behind) / kSpokes * 0.85f;
    const float c = std::cos(angle), s = std::sin(angle);
    const ImVec2 inner(Px(centre.x + c * radius * 0.5f), Px(centre.y + s * radius * 0.5f));
    const ImVec2 outer(Px(centre.x + c * radius), Px(centre.y + s * radius));
    // One convex capsule per spoke: overlapping translucent pieces would show darker seams.
    list_->PathArcTo(outer, Px(half), angle - kPi / 2, angle + kPi / 2, 8);
    list_->PathArcTo(inner, Px(half), angle + kPi / 2, angle + 3 * kPi / 2, 8);
    list_->PathFillConvex(ToImGui(WithAlpha(color, alpha)));
  }
}

std::vector<Canvas::Line> Canvas::Layout(ImFont* font, float pixels, std::string_view text, float wrapWidth) const {
  std::vector<Line> lines;
  const float fontScale = pixels / font->FontSize;
  auto width = [&](const char* b, const char* e) { return font->CalcTextSizeA(pixels, FLT_MAX, 0, b, e).x; };
  const char* s = text.data();
  const char* end = text.data() + text.size();
  while (true) {
    const char* paragraphEnd = std::find(s, end, '\n');
    if (wrapWidth <= 0) {
      lines.push_back({s, paragraphEnd, width(s, paragraphEnd)});
    } else {
      const char* p = s;
      do {
        const char* eol = font->CalcWordWrapPositionA(fontScale, p, paragraphEnd, wrapWidth);
        if (eol == p && p < paragraphEnd) {  // a word wider than the box: break inside it
          ++eol;
          while (eol < paragraphEnd && IsUtf8Continuation(*eol)) ++eol;
        }
        const char* lineEnd = eol;
        while (lineEnd > p && (lineEnd[-1] == ' ' || lineEnd[-1] == '\t')) --lineEnd;
        lines.push_back({p, lineEnd, width(p, lineEnd)});
        p = eol;
        while (p < paragraphEnd && (*p == ' ' || *p == '\t')) ++p;  // a wrapped line starts at its word
      } while (p < paragraphEnd);
    }
    if (paragraphEnd == end) break;
    s = paragraphEnd + 1;
  }
  return lines;
}

Vector2 Canvas::Measure(std::string_view text, float pixels, FontWeight weight, float wrapWidth) const {
  ImFont* font = fonts_.Pick(pixels, weight);
  float widest = 0;
  const std::vector<Line> lines = Layout(font, pixels, text, wrapWidth);
  for (const Line& l : lines) widest = std::max(widest, l.width);
  return {widest, pixels * static_cast<float>(lines.size())};
}

void Canvas::Text(Rect r, std::string_view text, const TextLook& look) {
  if (text.empty() || look.color.a <= 0 || look.pixels < 1) return;
  ImFont* font = fonts_.Pick(look.pixels, look.weight);
  const std::vector<Line> lines = Layout(font, look.pixels, text, look.wrap ? r.width : 0);
  const float total = look.pixels * static_cast<float>(lines.size());
  const float h = HorizontalShare(look.anchor), v = VerticalShare(look.anchor);
  float y = r.y + (r.height - total) * v;
  const ImU32 colour = ToImGui(look.color);
  const ImU32 shadow = ToImGui({0, 0, 0, 0.45f * look.color.a});
  const float shadowOffset = std::max(1.0f, look.pixels / 18);
  for (const Line& line : lines) {
    const float x = r.x + (r.width - line.width) * h;
    // Whole pixels keep small glyphs sharp.
    const ImVec2 at(std::round(Px(x)), std::round(Px(y)));
    if (look.shadow)
      list_->AddText(font, Px(look.pixels), ImVec2(at.x, at.y + Px(shadowOffset)), shadow, line.begin, line.end);
    list_->AddText(font, Px(look.pixels), at, colour, line.begin, line.end);
    y += look.pixels;
  }
}

}  // namespace rl
