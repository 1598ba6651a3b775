// What the window keeps on the GPU and the CPU, under a virtual display: the font atlas lives
// on the GPU as one channel read as white with alpha (its texels and font files leave the
// CPU), and a scene's meshes leave the GPU when the next scene is drawn.

#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/GameFixture.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/Window.h"

namespace {

class GpuMemoryTest : public GameFixture {
 protected:
  // One window for the suite: the virtual display resets when its last client leaves, and a
  // window opened during that reset would find no display.
  static void SetUpTestSuite() { window = rl::Window::Open("gpu memory test", 320, 240, &openError); }
  static void TearDownTestSuite() { window.reset(); }

  void SetUp() override {
    ASSERT_TRUE(window) << openError;
    GameFixture::SetUp();
    engine->SetScreenSize(window->drawableWidth(), window->drawableHeight());
    renderer = std::make_unique<rl::gl::GlRenderer>(engine->world());
    ASSERT_TRUE(renderer->ready());
  }
  void TearDown() override {
    renderer.reset();
    GameFixture::TearDown();
  }

  // Opens a scene and draws its first frame as the window would.
  void OpenAndDraw(const std::string& scene) {
    Open(scene);
    ASSERT_TRUE(renderer->Render(window->drawableWidth(), window->drawableHeight())) << scene << " drew nothing";
  }

  // Notes the meshes that the running scene's shown renderers use, and returns how many of
  // the meshes noted so far still exist (the shared primitives outlive their scenes; a
  // scene's terrain does not): what the GPU should hold.
  std::size_t LiveMeshesSeen() {
    for (const auto& object : engine->world().objects()) {
      if (!object || !object->activeInHierarchy()) continue;
      for (const auto& component : object->components())
        if (const auto* r = dynamic_cast<const rl::MeshRenderer*>(component.get()); r && r->enabled() && r->mesh)
          seen.push_back(r->mesh);
    }
    std::set<const rl::Mesh*> live;
    for (const auto& mesh : seen)
      if (const rl::MeshRef alive = mesh.lock()) live.insert(alive.get());
    return live.size();
  }

  std::vector<std::weak_ptr<const rl::Mesh>> seen;
  static inline std::unique_ptr<rl::Window> window;
  static inline std::string openError;
  std::unique_ptr<rl::gl::GlRenderer> renderer;
};

TEST_F(GpuMemoryTest, TheFontAtlasIsOneChannelOnTheGpuAndNothingOnTheCpu) {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  EXPECT_TRUE(atlas.IsBuilt());
  EXPECT_EQ(atlas.TexPixelsAlpha8, nullptr);
  EXPECT_EQ(atlas.TexPixelsRGBA32, nullptr);
  EXPECT_TRUE(atlas.ConfigData.empty()) << "the atlas still holds its copies of the font files";
  ASSERT_FALSE(atlas.Fonts.empty());
  EXPECT_GT(atlas.Fonts[0]->CalcTextSizeA(16, 1e6f, 0, "RIDGELINE").x, 50.0f) << "the glyph tables must stay";

  const auto texture = static_cast<GLuint>(reinterpret_cast<std::intptr_t>(atlas.TexID));
  ASSERT_NE(texture, 0u);
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint format = 0, swizzle[4] = {};
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  glBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(format, GL_R8);
  // ImGui's shader multiplies by the texel: white with the glyph's coverage as alpha.
  EXPECT_EQ(swizzle[0], GL_ONE);
  EXPECT_EQ(swizzle[1], GL_ONE);
  EXPECT_EQ(swizzle[2], GL_ONE);
  EXPECT_EQ(swizzle[3], GL_RED);
}

TEST_F(GpuMemoryTest, AScenesMeshesLeaveTheGpuWhenTheNextSceneIsDrawn) {
  // The night forest, then the range, then the autumn ridge: the GPU keeps the meshes that
  // still exist and none of the scenes left behind (a terrain alone is 4 MB), also when a
  // scene follows at once, frames before any periodic clean-up.
  std::size_t biggest = 0;
  for (const char* scene : {"Level1", "Game", "Level4"}) {
    OpenAndDraw(scene);
    EXPECT_EQ(renderer->lastFrame().meshesOnGpu, LiveMeshesSeen()) << "after opening " << scene;
    biggest = std::max(biggest, renderer->lastFrame().meshesOnGpu);
  }
  EXPECT_GE(biggest, 5u) << "the scenes drew too few meshes for the check to mean anything";
  // The menus draw no 3D view, and still let the hunting ground go before the next one.
  Open("Newmenu");
  EXPECT_FALSE(renderer->Render(window->drawableWidth(), window->drawableHeight()));
  OpenAndDraw("Level2");
  EXPECT_EQ(renderer->lastFrame().meshesOnGpu, LiveMeshesSeen());
}

}  // namespace
