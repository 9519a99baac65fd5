#pragma once
// The owner of every workbench table and display shelf. It turns the case view's action
// buttons into operations of the table the player works at, and lights the shelves where the
// player can put down or pick up a computer.

#include "engine/scene/GameObject.h"
#include "workshop/TableLinks.h"

namespace kb {

class Table;

class TableManager final : public TableManagerBase {
  KB_COMPONENT(TableManager)
 public:
  Ref<GameObject> PlaceOutlinePoint;  // may be absent: the shelves then never light
  float PlaceOnOutlineDistance = 2;
  Ref<GameObject> PlayerHands;  // taken from the player when the game starts

  // The case view's buttons, each for the table at ActiveTable.
  void TryTakeCaseAction();
  void InstallComponentAction();
  void RemoveComponentAction(bool value);
  void TurnPaintMode(bool value);
  void TurnPhotoMode(bool value);
  void TurnComputerAction();
  void ReturnMonitorScreen();
  void ReturnCaseActions();

  void Fields(FieldVisitor& v) override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  Table* WorkedTable() const;
  void LightShelves() const;
};

}  // namespace kb
