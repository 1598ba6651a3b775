#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context and a Dear ImGui context
// whose draw lists the painter and the console overlay fill each frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/Fonts.h"

struct SDL_Window;
union SDL_Event;

namespace rl {

class Window {
 public:
  // Opening
  // Opens a resizable window of that size; nullptr with a message when there is no display or
  // no OpenGL 3.3 core context.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Events
  void Forward(const SDL_Event& event);  // lets ImGui see an event (the overlay's keys and mouse)
  bool RefreshSize();                    // re-reads the sizes after a resize; true when the drawable changed

  // Frame
  void BeginFrame();  // starts ImGui's frame and clears the back buffer
  void EndFrame();    // renders ImGui's draw lists into the back buffer
  void Present();     // shows the back buffer
  std::vector<std::uint8_t> ReadFrame() const;  // the back buffer as RGB rows, top to bottom

  // Reads
  int drawableWidth() const { return drawableWidth_; }    // pixels; the engine's screen
  int drawableHeight() const { return drawableHeight_; }
  int windowWidth() const { return windowWidth_; }        // window coordinates (mouse events)
  int windowHeight() const { return windowHeight_; }
  bool vsync() const { return vsync_; }                   // the driver says the swap waits for the display
  int refreshRate() const;                                // the display's frames per second (60 when unknown)
  const FontSet& fonts() const { return fonts_; }
  const std::string& fontNote() const { return fontNote_; }  // why the fallback font is used, if it is
  std::string description() const;                          // GL renderer and version, for the log

 private:
  Window() = default;
  void UploadFonts();  // the font atlas as a one-channel texture, after ImGui's backend is set up

  SDL_Window* window_ = nullptr;
  void* glContext_ = nullptr;
  bool sdlStarted_ = false, imguiStarted_ = false;
  int drawableWidth_ = 0, drawableHeight_ = 0, windowWidth_ = 0, windowHeight_ = 0;
  bool vsync_ = false;
  FontSet fonts_;
  unsigned fontTexture_ = 0;  // the atlas on the GPU (a GLuint)
  std::string fontNote_;
};

}  // namespace rl
