#pragma once
// The OpenGL entry points the renderer and the window call: OpenGL 3.3 core on the desktop,
// where Mesa's libGL (and every desktop libGL we build for) exports them directly, so the
// prototypes are enough; OpenGL ES 3.0 (WebGL 2) in the browser.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>
#endif
