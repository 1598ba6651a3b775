#pragma once
// The loading picture that menu buttons raise while the next scene loads.

#include "platform/Platform.h"

namespace rl {
class NameRegistry;
}

class LoadingImage : public rl::Component {
 public:
  static inline bool loadingstart = false;  // set by menu buttons just before a scene request

  rl::Ref<rl::GameObject> picture;  // a full-screen screen-texture element

  void Start() override;
  void Update() override;

  // Console names: the loading flag
  static void RegisterNames(rl::NameRegistry& names);
};
