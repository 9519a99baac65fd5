#pragma once
// Outlines shown while the scene loads go away 7 s after the game starts.

#include "engine/scene/Component.h"

namespace kb {

class OffOutlineOnStart final : public Component {
  KB_COMPONENT(OffOutlineOnStart)
 public:
  static constexpr double kDelaySeconds = 7;

 protected:
  void OnStart() override;

 private:
  Sequence HideLater();
};

}  // namespace kb
