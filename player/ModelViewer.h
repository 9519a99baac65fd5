#pragma once
// The inventory's 3D preview: a copy of the picked item under the model point, seen by the
// preview camera with its own orbit control.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace kb {

class ModelViewer final : public Component {
  KB_COMPONENT(ModelViewer)
 public:
  static inline Ref<ModelViewer> instance;
  static constexpr std::string_view kViewerPage = "3DModelViewer";
  static constexpr std::string_view kInventoryPage = "Inventory";

  Ref<GameObject> ModelPoint;   // parent of the preview copy
  Ref<GameObject> ModelCamera;  // the preview camera, with an orbit control

  void TurnViewModel(bool value);

  void Fields(FieldVisitor& v) override {
    v.Field("ModelPoint", ModelPoint);
    v.Field("ModelCamera", ModelCamera);
    v.Method("TurnViewModel", this, &ModelViewer::TurnViewModel);
  }

 protected:
  void OnStart() override { instance = this; }
};

}  // namespace kb
