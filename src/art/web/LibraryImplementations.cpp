// The browser build's copies of the art's image coder and glTF reader and writer. The desktop
// links Debian's compiled libraries (libstb, libtinygltf); the browser has no such libraries,
// so their single-header implementations are compiled here, once, from the same headers.
//
// tinygltf takes its JSON from nlohmann-json, the same the game reads its data with, and its
// images from stb.

// tinygltf's implementation includes stb's two headers itself, and stb's implementation has no
// guard against a second inclusion: the three defines go before the one include.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
