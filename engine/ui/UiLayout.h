#pragma once
// One layout pass over a widget tree: moves made to widget objects are taken back into their
// rectangles; then for x and for y in turn, layout groups work out what they need and fitters
// size their widgets (children first), and fitters and groups size and place (parents
// first); finally every widget object is put where its rectangle is. Inactive subtrees are not laid out, and
// neither are objects without a rectangle or what lies below them.

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"

namespace kb {

void LayoutTree(RectTransform& root, const TextMeasurer& measurer);

}  // namespace kb
