#pragma once
// The tubes of a liquid cooler, generated rather than modelled: each tube is a thin tube mesh
// along a cubic Bezier curve whose four control points are objects on the pump and on the
// radiator, wherever the radiator was placed. The cooler regenerates them after placing or
// restoring its radiator, never per frame.

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "player/RopeBase.h"

namespace kb {

// The cubic Bezier curve through its four control points.
struct BezierCruve {
  // t is clamped to 0..1 and the curve evaluated by repeated linear interpolation.
  static Vector3 GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
  // The Bernstein form, not clamped: beyond 1 it follows the curve on.
  static Vector3 GetDirection(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
};

// One tube: its start, two inner control points and end, and the name of its object.
struct SplineControl {
  Ref<GameObject> ConectedPoint0;
  Ref<GameObject> ConectedPoint1;
  Ref<GameObject> ConectedPoint2;
  Ref<GameObject> ConectedPoint3;
  std::string RopeName;

  void Fields(FieldVisitor& v) {
    v.Field("ConectedPoint0", ConectedPoint0);
    v.Field("ConectedPoint1", ConectedPoint1);
    v.Field("ConectedPoint2", ConectedPoint2);
    v.Field("ConectedPoint3", ConectedPoint3);
    v.Field("RopeName", RopeName);
  }
};

class Bezier final : public RopeBase {
  KB_COMPONENT(Bezier)
 public:
  std::vector<SplineControl> Points;  // the tubes
  Material RopeMaterial;
  bool LiveView = true;  // regenerating replaces the tube objects of the same name
  float width = 0.01f;   // the tube's surface from its curve
  int LongSubdiv = 16;   // segments along the tube
  int WidthSubdiv = 8;   // vertices written per ring

  // Run time: one array set shared by all tubes; each tube's mesh takes its own copy.
  std::vector<Ref<GameObject>> RopeMeshes;
  std::vector<int> TrianglesArray;
  std::vector<Vector3> verticesArray;
  std::vector<Vector3> normalsArray;

  void UpdateArrays();
  void GenerateRope();
  void Regenerate() override { GenerateRope(); }

  void Fields(FieldVisitor& v) override;

 protected:
  void OnCreate() override { UpdateArrays(); }

 private:
  bool FillArrays(const SplineControl& tube);
  GameObject* MakeTubeObject(const SplineControl& tube);
};

}  // namespace kb
