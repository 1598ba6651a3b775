#pragma once
// The OpenGL 3.3 core entry points the renderer calls. Mesa's libGL (and every desktop libGL
// we build for) exports them directly, so the prototypes are enough; a phone build would
// include <GLES3/gl3.h> here instead.

#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>
