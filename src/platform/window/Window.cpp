#include "platform/window/Window.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdint>

#include "imgui_impl_opengl3.h"
#include "imgui_impl_sdl.h"
#include "platform/render/gl/GlApi.h"

namespace rl {
namespace {
// Behind everything until the 3D view draws its own sky.
constexpr float kClearColor[] = {0.05f, 0.10f, 0.11f, 1.0f};
}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string* error) {
  std::unique_ptr<Window> w(new Window());
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };

#ifdef __EMSCRIPTEN__
  // A touch arrives as SDL's finger events; the mouse events SDL would make up from it would be
  // a second press of the same finger for ImGui.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
#endif
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return fail("SDL cannot open the video subsystem");
  w->sdlStarted_ = true;
  // Without a display SDL falls back to drivers that show nothing; a player would get an
  // invisible window. They are used only when SDL_VIDEODRIVER names them.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (!asked || driver != asked)) {
    if (error) *error = "no X11 or Wayland display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset or unreachable)";
    return nullptr;
  }

#ifdef __EMSCRIPTEN__
  // WebGL 2 is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  // The page sizes the canvas with CSS; a resizable window follows it, at the device's pixel
  // ratio (a phone's canvas is drawn at its screen's own resolution).
  constexpr Uint32 kWindowFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  constexpr const char* kContextName = "OpenGL ES 3.0 (WebGL 2)";
  constexpr const char* kShaderVersion = "#version 300 es";
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  constexpr Uint32 kWindowFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  constexpr const char* kContextName = "OpenGL 3.3 core";
  constexpr const char* kShaderVersion = "#version 330 core";
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, kWindowFlags);
  if (!w->window_) return fail("SDL cannot create a " + std::to_string(width) + " x " + std::to_string(height) + " OpenGL window");
  w->glContext_ = SDL_GL_CreateContext(w->window_);
  if (!w->glContext_) return fail(std::string("no ") + kContextName + " context");
  SDL_GL_MakeCurrent(w->window_, w->glContext_);
#ifdef __EMSCRIPTEN__
  // The browser shows a frame at its display's next refresh (requestAnimationFrame); asking SDL
  // for a swap interval before the page's frame loop exists only earns a warning.
  w->vsync_ = true;
#else
  // Adaptive vsync first (a late frame is shown at once), then plain vsync.
  w->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
#endif

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  w->imguiStarted_ = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the overlay's layout is fixed; nothing to remember between runs
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  w->fontNote_ = w->fonts_.Load(*io.Fonts);
  ImGui_ImplSDL2_InitForOpenGL(w->window_, w->glContext_);
  ImGui_ImplOpenGL3_Init(kShaderVersion);
  w->UploadFonts();

  w->RefreshSize();
  return w;
}

// ImGui's backend uploads the font atlas as RGBA: four bytes a texel, three of them always
// white, and a copy of as much again on the CPU (the atlas of two faces at a dozen sizes is 8 M
// texels, so 67 MB). The backend makes its device objects around a small stand-in atlas instead,
// and the real atlas goes up as one channel that the sampler reads as white with that alpha:
// the shader sees the same texels, from a quarter of the memory.
void Window::UploadFonts() {
  ImGuiIO& io = ImGui::GetIO();
  ImFontAtlas* atlas = io.Fonts;
  {
    ImFontAtlas standIn;
    standIn.AddFontDefault();
    io.Fonts = &standIn;
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    io.Fonts = atlas;
  }
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  atlas->GetTexDataAsAlpha8(&pixels, &width, &height);
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of single bytes
#ifdef __EMSCRIPTEN__
  // WebGL 2 has no texture swizzle. Luminance-alpha texels sample as (L, L, L, A): white with
  // the glyph's alpha, at half the memory of RGBA.
  std::vector<std::uint8_t> whiteWithAlpha(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 2, 255);
  for (std::size_t i = 0, n = whiteWithAlpha.size() / 2; i < n; ++i) whiteWithAlpha[2 * i + 1] = pixels[i];
  glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, width, height, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
               whiteWithAlpha.data());
#else
  const GLint whiteWithAlpha[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithAlpha);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
#endif
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  atlas->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(fontTexture_)));
  // Drawing needs only the glyph tables: the texels and the atlas's copies of the font files
  // (one per size, 8 MB) can go.
  atlas->ClearTexData();
  atlas->ClearInputData();
}

Window::~Window() {
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  if (imguiStarted_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  if (glContext_) SDL_GL_DeleteContext(glContext_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
}

void Window::Forward(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

bool Window::RefreshSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  const bool changed = w != drawableWidth_ || h != drawableHeight_;
  drawableWidth_ = w;
  drawableHeight_ = h;
  return changed;
}

void Window::BeginFrame() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // Two frames can share a clock reading (a browser under a test's virtual time, a coarse
  // timer); ImGui refuses a step of zero.
  ImGuiIO& io = ImGui::GetIO();
  if (io.DeltaTime <= 0) io.DeltaTime = 1e-6f;
  ImGui::NewFrame();
  glViewport(0, 0, drawableWidth_, drawableHeight_);
  glClearColor(kClearColor[0], kClearColor[1], kClearColor[2], kClearColor[3]);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Window::EndFrame() {
  ImGui::Render();
  glViewport(0, 0, drawableWidth_, drawableHeight_);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

std::vector<std::uint8_t> Window::ReadFrame() const {
  const std::size_t stride = static_cast<std::size_t>(drawableWidth_) * 3;
  std::vector<std::uint8_t> bottomUp(stride * static_cast<std::size_t>(drawableHeight_));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
  // OpenGL ES reads the back buffer as RGBA only.
  std::vector<std::uint8_t> rgba(bottomUp.size() / 3 * 4);
  glReadPixels(0, 0, drawableWidth_, drawableHeight_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  for (std::size_t i = 0, n = rgba.size() / 4; i < n; ++i) std::copy_n(rgba.data() + 4 * i, 3, bottomUp.data() + 3 * i);
#else
  glReadPixels(0, 0, drawableWidth_, drawableHeight_, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
#endif
  // OpenGL's rows start at the bottom; an image's at the top.
  std::vector<std::uint8_t> topDown(bottomUp.size());
  for (int y = 0; y < drawableHeight_; ++y)
    std::copy_n(bottomUp.data() + stride * static_cast<std::size_t>(drawableHeight_ - 1 - y), stride,
                topDown.data() + stride * static_cast<std::size_t>(y));
  return topDown;
}

std::string Window::description() const {
  auto text = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  const char* driver = SDL_GetCurrentVideoDriver();
  return std::string(driver ? driver : "?") + ", " + text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION) +
         (vsync_ ? ", vsync" : ", no vsync") + ", display " + std::to_string(refreshRate()) + " Hz";
}

}  // namespace rl
