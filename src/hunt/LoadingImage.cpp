#include "hunt/LoadingImage.h"

#include "platform/console/Names.h"

using namespace rl;

void LoadingImage::Start() {
  loadingstart = false;
  if (picture) picture->SetActive(false);
}

void LoadingImage::Update() {
  // Never hidden again by code: the scene switch takes it away.
  if (loadingstart && picture) picture->SetActive(true);
}

void LoadingImage::RegisterNames(NameRegistry& names) {
  names.AddStatic("LoadingImage.loadingstart", &loadingstart);
}
