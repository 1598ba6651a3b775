#pragma once
// Paints what a frame shows with Dear ImGui draw lists (no ImGui widgets): the retained UI,
// then the last GUI pass, then the busy indicator, then toasts; behind them all a backdrop
// while no 3D view draws (the menus, which have no camera).

#include "platform/engine/Engine.h"
#include "platform/window/Canvas.h"
#include "platform/window/Fonts.h"

namespace rl {

class ImGuiPainter : public FramePainter {
 public:
  ImGuiPainter(Engine& engine, const FontSet& fonts) : engine_(engine), fonts_(fonts) {}

  // Painting
  void Paint() override;  // called by the engine after the GUI pass, inside an ImGui frame
  void ShowBackdrop(bool shown) { backdrop_ = shown; }  // off while the 3D view has drawn this frame

 private:
  void PaintBackdrop(Canvas& canvas);
  void PaintElement(Canvas& canvas, const UIElement& element);
  void PaintWidget(Canvas& canvas, const GuiWidget& widget);
  void PaintBusyIndicator(Canvas& canvas);
  void PaintToasts(Canvas& canvas);
  void PaintScreenEffects(Canvas& canvas);  // the hit mark and the flash round the edge

  // A texture's fill and caption; `scale`: screen pixels per reference pixel.
  void PaintTexture(Canvas& canvas, Rect r, const Texture& texture, Color tint, float scale, bool raised);
  // A button's face: its style's background (the active one while held) or the plain look.
  void PaintButtonFace(Canvas& canvas, Rect r, const GUIStyle& style, bool held, Color tint, float scale);
  // Text in a style; `kindDefault` is the alignment an unnamed style gets for this kind of widget.
  void PaintStyledText(Canvas& canvas, Rect r, std::string_view text, const GUIStyle& style, Color tint, float scale,
                       TextAnchor kindDefault, FontWeight weight);

  float uiScale() const;  // screen pixels per pixel of the 1024 × 768 reference canvas (the smaller stretch)

  Engine& engine_;
  const FontSet& fonts_;
  bool backdrop_ = true;
};

}  // namespace rl
