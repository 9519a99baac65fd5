/*
 * Runs the bound actions from a named sequence that waits first and then invokes them.
 */
#include "engine/behaviours/TimedActions.h"

#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(TimedActions);

namespace {
constexpr std::string_view kSequenceName = "TimedActions";
}

void TimedActions::Restart() {
  // Ends the earlier run first, so its wait does not go on beside the new one.
  StopSequence(kSequenceName);
  StartSequence(Run(), std::string(kSequenceName));
}

// Repeating needs a positive delay; with 0 the loop ends after one pass.
Sequence TimedActions::Run() {
  do {
    if (realTime) co_await WaitRealSeconds(delay);
    else co_await WaitSeconds(delay);
    onElapsed.Invoke();
  } while (repeat && delay > 0);
}

}  // namespace kb
