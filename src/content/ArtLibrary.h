#pragma once
// The drawn art: textures and models made by the generators of src/art from the recipes of
// assets/art and kept in the art cache. The recipes are read at start with the designer's files
// (a bad one stops the game with one line naming the file and key); the art itself is made or
// loaded only when a window draws (rl::WindowDraws()), once, and kept for the run. Headless runs
// and tests without a window get nothing, and the scenes build their plain primitives instead.
//
// Names are the recipe's path under assets/art without ".json": "textures/meadow",
// "meshes/rock", "trees/pine".

#include <string>
#include <vector>

#include "platform/render/Rendering.h"

namespace content {

// Reads (checks) every recipe under ASSETS/art; false with "FILE: KEY: PROBLEM" for the first bad one.
bool LoadArtRecipes(const std::string& assetsDir, std::string* error);
// Makes or loads every recipe's art now (or takes what PrepareArtInBackground made, waiting for
// it), so no scene waits for it later. Does nothing unless a window draws. The first request for
// a texture or model prepares it too.
void PrepareArt();
// Starts making the art on a thread of its own, while the window opens and its shaders compile:
// on a first launch, with nothing in the cache, the two take their time side by side.
void PrepareArtInBackground();

// A model ready for a MeshRenderer: its nearest mesh and the lower levels.
struct ArtModel {
  rl::MeshRef mesh;
  std::vector<rl::MeshLod> lods;
  int triangles = 0;  // of the nearest level
};

// nullptr when no window draws, or there is no recipe of that name (logged once).
rl::ImageRef FindArtTexture(const std::string& name);
const ArtModel* FindArtModel(const std::string& name);
// Whether there is drawn art at all this run: a window draws and the recipes were read.
bool ArtDrawn();

}  // namespace content
