/*
 * Runs the screws of a glass panel, keeping the state of the work in the scene objects themselves.
 * An active install outline means a screw still waits to be fastened, and an active screw object
 * means it still holds the glass. LightScrews sets up one of the two jobs, each tap then settles
 * one screw, and the tap that settles the last one tells the case to go on. Highlight changes go
 * through SetHighlight, which also updates the outline manager.
 */
#include "hardware/records/Glass.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "hardware/Case.h"
#include "player/OutlineActivity.h"

namespace kb {

KB_REGISTER_COMPONENT(Glass);

namespace {
// Install and remove highlights are kept in separate manager lists. Without a manager the object
// is still shown or hidden, and an empty highlight is skipped.
void SetHighlight(const Ref<GameObject>& highlight, bool install, bool value) {
  if (!highlight) return;
  OutlineActivity* outlines = OutlineActivity::instance.Get();
  if (outlines) {
    auto& list = install ? outlines->outlinesInScene_Install : outlines->outlinesInScene_Remove;
    if (value)
      OutlineActivity::AddTo(list, highlight.Get());
    else
      OutlineActivity::RemoveOneFrom(list, highlight.Get());
  }
  highlight->SetActive(value);
  // Comes after both the list and the object have changed, so the manager refreshes from the new
  // state.
  if (outlines) outlines->UpdateOutlines();
}

bool Shown(const Ref<GameObject>& object) { return object && object->ActiveSelf(); }
}  // namespace

void Screw::SetInstallOutline(bool value) { SetHighlight(InstallOutline, true, value); }

void Screw::SetRemoveOutline(bool value) { SetHighlight(RemoveOutline, false, value); }

bool Screw::anyOutlineEnable() const { return Shown(InstallOutline) || Shown(RemoveOutline); }

void Glass::Fields(FieldVisitor& v) {
  v.Field("screws", screws);
  v.Field("StayScript", StayScript);
  v.Field("StickerSurface", StickerSurface);
  v.Field("glassMaterial", glassMaterial);
  v.Field("Blackout", Blackout);
  v.Field("CaseScript", CaseScript);
  v.Method("InstallScrew", this, &Glass::InstallScrew);
  v.Method("RemoveScrew", this, &Glass::RemoveScrew);
}

// Returns a pointer into the vector, so it must not be kept across a change of screws. An index
// outside the list gives null and a log line, and both callers then ignore the tap.
Screw* Glass::ScrewAt(int screwId) {
  const auto index = static_cast<std::size_t>(screwId);
  if (screwId >= 0 && index < screws.size()) return &screws[index];
  Log::Warning("Glass " + Owner()->Path() + " has no screw " + std::to_string(screwId));
  return nullptr;
}

void Glass::LightScrews(bool install) {
  for (Screw& screw : screws) {
    if (screw.ScrewObject) screw.ScrewObject->SetActive(true);
    // Each screw gets one highlight on and the other off, so switching from one job to the other
    // leaves no highlight of the old one.
    screw.SetInstallOutline(install);
    screw.SetRemoveOutline(!install);
  }
}

void Glass::ResetScrews() {
  for (Screw& screw : screws) {
    if (screw.ScrewObject) screw.ScrewObject->SetActive(true);
    screw.SetInstallOutline(false);
    screw.SetRemoveOutline(false);
  }
}

// A screw not lit for fastening is already in: it counts once.
void Glass::InstallScrew(int screwId) {
  Screw* screw = ScrewAt(screwId);
  if (!screw || !Shown(screw->InstallOutline)) return;
  screw->SetInstallOutline(false);
  // The screw's own outline is put out first, so the check sees only the others. With four lit
  // screws, the first three taps find another still lit and the fourth calls the case.
  const bool last =
      std::none_of(screws.begin(), screws.end(), [](const Screw& s) { return s.anyOutlineEnable(); });
  if (last && CaseScript) CaseScript->ContuneConectGlass();
}

void Glass::RemoveScrew(int screwId) {
  Screw* screw = ScrewAt(screwId);
  // The lit outline is what allows the tap: outside a removal, or on a second tap, nothing
  // happens.
  if (!screw || !Shown(screw->RemoveOutline)) return;
  if (screw->ScrewObject) screw->ScrewObject->SetActive(false);
  screw->SetRemoveOutline(false);
  // Counts the screws still visible, not the outlines, so a screw without a ScrewObject never
  // holds up the removal.
  const bool last =
      std::none_of(screws.begin(), screws.end(), [](const Screw& s) { return Shown(s.ScrewObject); });
  if (last && CaseScript) CaseScript->ContuneDisconectGlass();
}

}  // namespace kb
