#pragma once
// The shader bodies of the sky, the falling snow and the water, which mirrors the sky and so
// shares its daylight model. Written once for GLSL 3.30 core and GLSL ES 3.00, like the rest.

#include <string_view>

#include "platform/render/gl/GlShaderSources.h"

namespace rl::gl {

// GLSL: the daylight model (SkyColour(direction), LightReach(lightUp)) and the uniforms it
// reads, which GlSky sets on every program that includes it.
std::string_view SkyFunctions();

// At infinity: attribute 0 of the dome is a direction, of the stars a direction and a
// brightness; the sun's square makes its corners from gl_VertexID.
ShaderPair SkyDomeShader();      // the scattered light, the clouds and the galaxy's band, fading into fog
ShaderPair SkyDomeFlatShader();  // the same with the clouds read per vertex, below the highest quality
ShaderPair SkyLightShader();  // the sun's or moon's disc and glow
ShaderPair SkyStarsShader();  // the night's stars, as points
// Flakes as points: attribute 0 a flake's place in its box (0 to 1) and its size, 0 to 1.
ShaderPair SnowShader();
// The lake: the mesh attributes and instances of the surfaces (0–2, 3–6, 7); the vertex
// colour's alpha is how shallow the water is there (1 at the shore, 0 where deep).
ShaderPair WaterShader();

}  // namespace rl::gl
