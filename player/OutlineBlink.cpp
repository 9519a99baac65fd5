/*
 * Pulses the alpha of the outline styles while either of the two flags is set; with both clear,
 * the styles keep their last alpha.
 */
#include "player/OutlineBlink.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace kb {

KB_REGISTER_COMPONENT(OutlineBlink);

void OutlineBlink::OnCreate() {
  colorsNormal.clear();
  // An empty style still gets an entry, so both lists share their indices.
  for (const Ref<OutlinePass>& style : settings) colorsNormal.push_back(style ? style->color : Color{});
}

void OutlineBlink::OnPhysicsStep() {
  if (!needInstallOutline && !needRemoveOutline) return;
  const double t = GetWorld()->GetTime().RealTime();
  // The sine's -1 to 1 becomes 0 to 1.
  alpha = static_cast<float>((std::sin(t * 2.25) + 1.0) * 0.5);
  for (std::size_t i = 0; i < settings.size() && i < colorsNormal.size(); ++i)
    if (OutlinePass* style = settings[i].Get()) {
      style->color = colorsNormal[i];
      style->color.a = alpha;
    }
}

}  // namespace kb
