#include "platform/window/ImGuiPainter.h"

#include <imgui.h>

#include <algorithm>

namespace rl {
namespace {

// The plain look of widgets drawn without a named style.
constexpr Color kPlainButton{0.10f, 0.14f, 0.13f, 0.82f};
constexpr Color kPlainButtonHeld{0.20f, 0.30f, 0.24f, 0.92f};
constexpr Color kPlainButtonEdge{1, 1, 1, 0.14f};
constexpr Color kPlainBox{0.04f, 0.07f, 0.06f, 0.72f};
constexpr float kPlainRadius = 12;  // reference pixels

// The backdrop while no 3D view draws: dusk over a valley.
constexpr Color kSkyTop{0.13f, 0.21f, 0.27f, 1};
constexpr Color kSkyLow{0.07f, 0.14f, 0.15f, 1};
constexpr Color kGround{0.04f, 0.09f, 0.08f, 1};

constexpr Color kToastBox{0.08f, 0.08f, 0.08f, 0.86f};
constexpr Color kToastText{0.96f, 0.96f, 0.94f, 1};
constexpr float kToastFadeIn = 0.25f, kToastFadeOut = 0.4f;  // seconds

// Reference-canvas text from this size up is a heading and looks better bold.
constexpr float kHeadingSize = 34;

// Perceived brightness with the Rec. 709 weights. They add up to 1, so black gives 0 and white
// gives 1, and green counts the most. Alpha plays no part.
float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// How many screen pixels one pixel of a rectangle's drawing coordinates covers. The reference
// canvas scales evenly; under a matrix that stretches unevenly, text follows the smaller stretch
// so that it stays inside its rectangle.
float RectScale(Rect drawn, Rect onScreen, float fallback) {
  // An empty rectangle has no stretch to measure and would divide by zero, so the caller's
  // fallback is used.
  if (drawn.width <= 0 || drawn.height <= 0) return fallback;
  // A 200 x 50 rectangle shown at 400 x 75 is stretched 2 and 1.5 times, so its text and corners
  // grow 1.5 times.
  return std::min(onScreen.width / drawn.width, onScreen.height / drawn.height);
}

}  // namespace

// At 1920 x 1080 the stretches are 1.875 and 1.406, so the result is 1.406 and the height decides.
// Elements and widgets use it only when their own rectangle is empty; toasts use it directly.
float ImGuiPainter::uiScale() const {
  return std::min(static_cast<float>(engine_.screenWidth()) / 1024.0f, static_cast<float>(engine_.screenHeight()) / 768.0f);
}

void ImGuiPainter::Paint() {
  const ImGuiIO& io = ImGui::GetIO();
  const float imguiPerPixel = engine_.screenWidth() > 0 ? io.DisplaySize.x / static_cast<float>(engine_.screenWidth()) : 1;
  Canvas canvas(ImGui::GetBackgroundDrawList(), fonts_, imguiPerPixel > 0 ? imguiPerPixel : 1);
  if (backdrop_) PaintBackdrop(canvas);
  const std::vector<const GuiWidget*> widgets = PaintOrder(engine_.gui().lastPass());
  auto widget = widgets.begin();
  // Deep widgets, the retained UI up to its first modal panel, the game's widgets, the modal panels
  // and what follows them, then the engine's overlays (negative depth).
  const std::vector<UIElement*> shown = ShownElements();
  const std::size_t firstModal = FirstModal(shown);
  for (; widget != widgets.end() && (*widget)->depth > 0; ++widget) PaintWidget(canvas, **widget);
  for (std::size_t i = 0; i < firstModal; ++i) PaintElement(canvas, *shown[i]);
  for (; widget != widgets.end() && (*widget)->depth == 0; ++widget) PaintWidget(canvas, **widget);
  for (std::size_t i = firstModal; i < shown.size(); ++i) PaintElement(canvas, *shown[i]);
  for (; widget != widgets.end(); ++widget) PaintWidget(canvas, **widget);
  PaintScreenEffects(canvas);  // over the scope's mask and the HUD: they answer what just happened
  if (engine_.services().busyShown()) PaintBusyIndicator(canvas);
  PaintToasts(canvas);
}

void ImGuiPainter::PaintScreenEffects(Canvas& canvas) {
  const ScreenEffects& effects = engine_.effects();
  const float w = static_cast<float>(engine_.screenWidth()), h = static_cast<float>(engine_.screenHeight());
  // Both in plain screen pixels, sized by the screen's height: the whole screen's edge, and the
  // screen's centre, where the reticle is.
  if (const float strength = effects.edgeStrength(); strength > 0) {
    const Color c = effects.edgeColour();
    canvas.EdgeGlow({0, 0, w, h}, {c.r, c.g, c.b, c.a * strength}, h * (0.16f + 0.08f * strength));
  }
  if (const float opacity = effects.markOpacity(); opacity > 0) {
    const MarkLook& mark = effects.mark();
    const float unit = h / 768.0f * effects.markScale();
    const Color ink{mark.colour.r, mark.colour.g, mark.colour.b, mark.colour.a * opacity};
    const Color rim{mark.edge.r, mark.edge.g, mark.edge.b, mark.edge.a * opacity};
    canvas.Cross({w / 2, h / 2}, mark.arm * unit, mark.gap * unit, mark.thickness * h / 768.0f, ink, rim);
  }
}

// Two gradients meet at 62% of the height, so a 1000 pixel screen has 620 of sky and 380 of
// ground. Both use kSkyLow at the horizon, which keeps the join from showing as an edge.
void ImGuiPainter::PaintBackdrop(Canvas& canvas) {
  const float w = static_cast<float>(engine_.screenWidth()), h = static_cast<float>(engine_.screenHeight());
  const float horizon = h * 0.62f;
  canvas.FillVertical({0, 0, w, horizon}, kSkyTop, kSkyLow);
  canvas.FillVertical({0, horizon, w, h - horizon}, kSkyLow, kGround);
}

// ---- shared looks ----

void ImGuiPainter::PaintTexture(Canvas& canvas, Rect r, const Texture& texture, Color tint, float scale, bool raised) {
  const Color fill = Multiply(texture.color, tint);
  if (texture.pattern == TexturePattern::Scope) {
    canvas.Scope(r, fill, Multiply(texture.lineColor, tint));
    return;
  }
  const float radius = texture.cornerRadius * scale;
  if (raised && radius > 0 && fill.a > 0.9f) canvas.Shadow(r, radius, 3 * scale, 0.28f * fill.a);
  canvas.Fill(r, fill, radius);
  if (texture.edgeColor.a > 0) canvas.Outline(r, Multiply(texture.edgeColor, tint), radius, std::max(1.0f, 1.5f * scale));
  if (texture.pattern == TexturePattern::Padlock) {
    const float side = std::min(r.height, r.width) * 0.5f;
    canvas.Padlock({r.x + (r.width - side * 2 / 3) / 2, r.y + (r.height - side) / 2, side * 2 / 3, side}, Multiply(texture.lineColor, tint));
  } else if (texture.pattern == TexturePattern::CornerPadlock) {
    const float side = std::min(r.height, r.width) * 0.34f, margin = std::min(r.height * 0.12f, 12 * scale);
    canvas.Padlock({r.x + r.width - side * 2 / 3 - margin, r.y + margin, side * 2 / 3, side}, Multiply(texture.lineColor, tint));
  }
  if (texture.caption.empty()) return;
  // The caption fills the picture's middle, shrunk until its widest line fits.
  float pixels = std::min(r.height * 0.42f, 64 * scale);
  const Vector2 size = canvas.Measure(texture.caption, pixels, FontWeight::Bold, 0);
  if (size.x > r.width * 0.86f) pixels *= r.width * 0.86f / size.x;
  if (size.y > r.height * 0.8f) pixels = std::min(pixels, pixels * r.height * 0.8f / size.y);
  TextLook look;
  look.pixels = std::max(8.0f, pixels);
  look.color = Multiply(texture.captionColor, tint);
  look.anchor = TextAnchor::MiddleCenter;
  look.weight = FontWeight::Bold;
  canvas.Text(r, texture.caption, look);
}

// A held button whose style has no active background keeps its normal one; only the missing shadow
// then shows the press. An unnamed style without a background gets the plain look instead.
void ImGuiPainter::PaintButtonFace(Canvas& canvas, Rect r, const GUIStyle& style, bool held, Color tint, float scale) {
  const Texture& face = held && !style.activeBackground.empty() ? style.activeBackground : style.background;
  if (!face.empty()) {
    PaintTexture(canvas, r, face, tint, scale, !held);
    // A faint light edge lifts the face off a background of a similar colour.
    canvas.Outline(r, {1, 1, 1, 0.09f * tint.a}, face.cornerRadius * scale, std::max(1.0f, scale));
    return;
  }
  if (!style.name.empty()) return;  // a named style without a background draws its text alone
  const float radius = kPlainRadius * scale;
  canvas.Fill(r, Multiply(held ? kPlainButtonHeld : kPlainButton, tint), radius);
  canvas.Outline(r, Multiply(kPlainButtonEdge, tint), radius, std::max(1.0f, scale));
}

void ImGuiPainter::PaintStyledText(Canvas& canvas, Rect r, std::string_view text, const GUIStyle& style, Color tint,
                                   float scale, TextAnchor kindDefault, FontWeight weight) {
  if (text.empty()) return;
  TextLook look;
  // A style without a font size gets 20 reference pixels, which at a scale of 1.5 is drawn at 30.
  const float reference = style.fontSize > 0 ? style.fontSize : 20;
  look.pixels = reference * scale;
  look.color = Multiply(style.textColor, tint);
  // An unnamed style's own alignment is ignored in favour of the default for the kind of widget.
  look.anchor = style.name.empty() ? kindDefault : style.alignment;
  look.wrap = style.wordWrap;
  // The test uses the size before scaling, so text does not change weight when the window is
  // resized: size 34 is bold at every scale.
  look.weight = reference >= kHeadingSize ? FontWeight::Bold : weight;
  // Light text with nothing behind it sits on the scene and needs a little shadow to read.
  look.shadow = style.background.empty() && Luminance(style.textColor) > 0.5f;
  canvas.Text(r, text, look);
}

// ---- the retained UI ----

void ImGuiPainter::PaintElement(Canvas& canvas, const UIElement& element) {
  const Rect r = element.screenRect();
  // element.rect is in the element's own drawing coordinates and r in screen pixels; their ratio
  // scales the fonts, corners and margins inside.
  const float scale = RectScale(element.rect, r, uiScale());
  switch (element.kind()) {
    case UIElement::Kind::Text: {
      // The casts in this switch are unchecked, so kind() must match the object's real class.
      const auto& text = static_cast<const UIText&>(element);
      if (!text.style.background.empty()) PaintTexture(canvas, r, text.style.background, kWhite, scale, false);
      PaintStyledText(canvas, r, text.text, text.style, kWhite, scale, TextAnchor::UpperLeft, FontWeight::Regular);
      return;
    }
    case UIElement::Kind::Image: {
      const auto& image = static_cast<const UIImage&>(element);
      // An image without a picture is a plain panel in its colour.
      if (image.texture.empty()) canvas.Fill(r, image.color);
      else PaintTexture(canvas, r, image.texture, image.color, scale, true);
      return;
    }
    case UIElement::Kind::Button: {
      const auto& button = static_cast<const UIButton&>(element);
      // The tint of a disabled button goes to face, picture and label alike, so a white label
      // becomes 0.7 grey at 55% opacity.
      const Color tint = button.interactable ? kWhite : Color{0.7f, 0.7f, 0.7f, 0.55f};
      PaintButtonFace(canvas, r, button.style, button.held, tint, scale);
      // The picture lies over the face, and it is raised only when the style has no background
      // that could cast the shadow.
      if (!button.texture.empty()) PaintTexture(canvas, r, button.texture, tint, scale, button.style.background.empty());
      PaintStyledText(canvas, r, button.label, button.style, tint, scale, TextAnchor::MiddleCenter, FontWeight::Bold);
      return;
    }
    case UIElement::Kind::ScreenTexture: {
      const auto& picture = static_cast<const ScreenTexture&>(element);
      PaintTexture(canvas, r, picture.texture, picture.color, scale, false);
      return;
    }
  }
}

// ---- the GUI pass ----

void ImGuiPainter::PaintWidget(Canvas& canvas, const GuiWidget& widget) {
  const Rect r = widget.screenRect;
  const float scale = RectScale(widget.rect, r, uiScale());
  const GUIStyle& style = widget.style;
  switch (widget.kind) {
    case GuiWidget::Kind::Label:
      if (!style.background.empty()) PaintTexture(canvas, r, style.background, widget.color, scale, false);
      PaintStyledText(canvas, r, widget.text, style, widget.color, scale, TextAnchor::UpperLeft, FontWeight::Regular);
      return;
    case GuiWidget::Kind::Box:
      if (!style.background.empty()) PaintTexture(canvas, r, style.background, widget.color, scale, false);
      else if (style.name.empty()) canvas.Fill(r, Multiply(kPlainBox, widget.color), kPlainRadius * scale);
      PaintStyledText(canvas, r, widget.text, style, widget.color, scale, TextAnchor::UpperCenter, FontWeight::Bold);
      return;
    case GuiWidget::Kind::Button:
      // A picture button shows its picture; the style's face is drawn only when there is none.
      if (widget.texture.empty()) {
        PaintButtonFace(canvas, r, style, widget.held, widget.color, scale);
      } else {
        // A held picture is darkened to 78%, with its alpha unchanged, and loses its shadow so
        // that it looks pressed in.
        const Color tint = widget.held ? Multiply(widget.color, {0.78f, 0.78f, 0.78f, 1}) : widget.color;
        PaintTexture(canvas, r, widget.texture, tint, scale, !widget.held);
      }
      // The label takes widget.color rather than the darkened tint, so it keeps its brightness
      // while the picture is held.
      PaintStyledText(canvas, r, widget.text, style, widget.color, scale, TextAnchor::MiddleCenter, FontWeight::Bold);
      return;
    case GuiWidget::Kind::Texture:
      if (!widget.texture.empty()) PaintTexture(canvas, r, widget.texture, widget.color, scale, false);
      return;
  }
}

// ---- services ----

void ImGuiPainter::PaintBusyIndicator(Canvas& canvas) {
  const float w = static_cast<float>(engine_.screenWidth()), h = static_cast<float>(engine_.screenHeight());
  const bool large = engine_.services().busyStyle() == BusyStyle::Large;
  // The radius follows the shorter screen edge but has a floor that keeps it visible in small
  // windows. The large style gives 48.6 at 1920 x 1080, while a 300 pixel high window would give
  // 13.5 and gets 18.
  const float radius = std::max(large ? 18.0f : 10.0f, std::min(w, h) * (large ? 0.045f : 0.024f));
  const Vector2 centre{w / 2, h / 2};
  const float side = radius * 3.2f;
  canvas.Fill({centre.x - side / 2, centre.y - side / 2, side, side}, {0.03f, 0.05f, 0.05f, 0.72f}, side * 0.22f);
  canvas.Spinner(centre, radius, ImGui::GetTime(), {0.94f, 0.96f, 0.92f, 1});
}

void ImGuiPainter::PaintToasts(Canvas& canvas) {
  const std::vector<Toast> toasts = engine_.services().visibleToasts();
  if (toasts.empty()) return;
  const float w = static_cast<float>(engine_.screenWidth()), h = static_cast<float>(engine_.screenHeight());
  const float s = uiScale();
  const float pixels = 22 * s, padX = 22 * s, padY = 12 * s, gap = 10 * s;
  // Toast ages are differences from this clock, so shownAt must have been taken from the same one.
  const double now = Time::clock().unscaledTime;
  float bottom = h - h * 0.1f;
  // The newest toast sits lowest; older ones rise above it until they fade.
  for (auto it = toasts.rbegin(); it != toasts.rend(); ++it) {
    const float age = static_cast<float>(now - it->shownAt);
    // The smaller of the two ramps wins. A toast lasting 2 seconds is at half strength at 0.125 s
    // and again at 1.8 s, where 0.2 of the 0.4 seconds are left. Past its duration the ramp is
    // negative and is clamped to 0.
    const float alpha = std::clamp(std::min(age / kToastFadeIn, (it->duration() - age) / kToastFadeOut), 0.0f, 1.0f);
    // The size and weight must match those drawn below, or the box would not fit its text. Lines
    // wrap at 70% of the screen width.
    const Vector2 text = canvas.Measure(it->text, pixels, FontWeight::Regular, w * 0.7f);
    const Rect box{(w - text.x) / 2 - padX, bottom - text.y - 2 * padY, text.x + 2 * padX, text.y + 2 * padY};
    // Half the height is the largest radius that fits, so a low box gets fully round ends.
    canvas.Fill(box, {kToastBox.r, kToastBox.g, kToastBox.b, kToastBox.a * alpha}, std::min(box.height / 2, 24 * s));
    TextLook look;
    look.pixels = pixels;
    look.color = {kToastText.r, kToastText.g, kToastText.b, alpha};
    look.anchor = TextAnchor::UpperCenter;
    look.wrap = true;
    // The extra pixel of width leaves room for rounding, so a line that just fitted when measured
    // does not wrap again.
    canvas.Text({box.x + padX, box.y + padY, text.x + 1, text.y}, it->text, look);
    // The next older toast ends one gap above this box. A toast keeps its place while it fades, so
    // the stack does not move until it leaves the list.
    bottom = box.y - gap;
  }
}

}  // namespace rl
