#pragma once
// Moving a computer's saved keys from the table index it stood at to the one it is put down
// at: its installation keys (BuildKeys), the paint of its case and covers, the stickers on
// its covers and the lighting of every lit part. The whole move is one committed change, so
// a crash leaves the build whole at one index, never split or doubled.

#include <string>
#include <unordered_set>
#include <vector>

#include "custom/LedPart.h"
#include "engine/prefs/PreferenceStore.h"

namespace kb {

class Case;
class PaintableBase;
class StickerSurfaceBase;

class BuildRelocation {
 public:
  BuildRelocation(PreferenceStore& prefs, int newIndex, int oldIndex);

  // Moves every key of the build whose case is `computer`, then its paintable parts and
  // sticker surfaces take the new index. False when the store refused the change: then no
  // key moved and the parts keep their index.
  bool SetKitbenchSavedKeys(const Case& computer);

  // The steps of a move, each within SetKitbenchSavedKeys's change.
  void SetPaintTable(const PaintableBase& part);
  void SetStickerTable(const StickerSurfaceBase& surface);
  void SetLedTable(const std::vector<LedPart>& groups, LedSlot slot);

 private:
  void MoveInstallKeys(const Case& computer);
  void MoveComputerMarks();
  void MoveLastTurnedIndex();
  // Writes what `from` holds (or `absent` when it holds no value of that kind) under `to`
  // and deletes `from`. A key two parts share moves once: the second would read it deleted.
  void MoveKey(const std::string& from, const std::string& to, const PreferenceStore::Value& absent);
  // Moves a key that exists; where `from` is absent, `to` is cleared so nothing stale is inherited.
  void MoveIfPresent(const std::string& from, const std::string& to);

  PreferenceStore& prefs_;
  int new_;
  int old_;
  std::unordered_set<std::string> moved_;
};

}  // namespace kb
