# Package lists shared by ./play and ./test.
BUILD_PACKAGES=(g++ cmake make pkg-config libsdl2-dev libimgui-dev libsqlite3-dev libglm-dev
                nlohmann-json3-dev libopenal-dev libbullet-dev fonts-dejavu-core zlib1g-dev)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri)
