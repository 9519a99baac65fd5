/*
 * Moves its object to one of two positions set as fields, relative to the parent, each time
 * ApplyOrientation is called.
 */
#include "shell/MenuDisplay.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace kb {

KB_REGISTER_COMPONENT(MenuDisplay);

void MenuDisplay::Fields(FieldVisitor& v) {
  v.Field("landscapePosition", landscapePosition);
  v.Field("portraitPosition", portraitPosition);
}

void MenuDisplay::ApplyOrientation(bool portrait) {
  Owner()->SetLocalPosition(portrait ? portraitPosition : landscapePosition);
}

}  // namespace kb
