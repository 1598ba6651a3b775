# Package lists shared by ./play and ./test.
BUILD_PACKAGES=(g++ cmake make pkg-config libsdl2-dev libimgui-dev libsqlite3-dev libglm-dev
                nlohmann-json3-dev libopenal-dev libbullet-dev fonts-dejavu-core zlib1g-dev
                libstb-dev libtinygltf-dev libmeshoptimizer-dev)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri)
# The web build (./play --web, scripts/web-deps): the emscripten toolchain, apt-get source and
# the tools that turn Debian's library sources into wasm archives (SQLite's amalgamation is
# made by tclsh and two small host programs), the header-only libraries and fonts taken from
# the system (the art's image coder and glTF reader too), the installed meshoptimizer whose
# version is the one built, python3 to serve the page, and the browser the page is tested in.
WEB_PACKAGES=(emscripten dpkg-dev xz-utils cmake make gcc libc6-dev tcl libglm-dev nlohmann-json3-dev
              libstb-dev libtinygltf-dev libmeshoptimizer-dev fonts-dejavu-core python3 chromium)
