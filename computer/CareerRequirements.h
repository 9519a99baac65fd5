#pragma once
// What an order asks of the computer delivered for it, read from the installation keys
// saved under the index of the place it stands on.
//
// Each requirement names a kind of part. It is met when at least max(1, IntValue) parts of
// that kind are fitted, counting only the item StringValue names when it names one. The install, update and fix families ask the same of the delivered computer; they
// differ in the story the order tells. FloatValue and BoolValue are carried with the data
// and read by no requirement.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/fields/FieldVisitor.h"

namespace kb {

class PreferenceStore;

enum class RequirementType {
  Install_NewCase = 0,
  Install_NewMotherboard = 1,
  Install_NewCPU = 2,
  Install_NewCPUFan = 3,
  Install_NewGPU = 4,
  Install_NewRAM = 5,
  Install_NewM2 = 6,
  Install_NewSSD = 7,
  Install_NewHDD = 8,
  Install_NewPSU = 9,
  Update_NewCase = 10,
  Update_NewMotherboard = 11,
  Update_NewCPU = 12,
  Update_NewCPUFan = 13,
  Update_NewGPU = 14,
  Update_NewRAM = 15,
  Update_NewM2 = 16,
  Update_NewSSD = 17,
  Update_NewHDD = 18,
  Update_NewPSU = 19,
  Fix_Case = 20,
  Fix_CaseFan = 21,
  Fix_Motherboard = 22,
  Fix_CPU = 23,
  Fix_CPUFan = 24,
  Fix_GPU = 25,
  Fix_RAM = 26,
  Fix_M2 = 27,
  Fix_SSD = 28,
  Fix_HDD = 29,
  Fix_PSU = 30,
};

std::span<const std::string_view> EnumNames(RequirementType);

// The kind of part a requirement is about.
enum class OrderPart { Case, CaseFan, Motherboard, CPU, CPUFan, GPU, RAM, M2, SSD, HDD, PSU };

OrderPart PartOf(RequirementType type);
// "Case", "CaseFan", ...: the text key of the part's name is "Mail_Part_" + this.
std::string_view PartName(OrderPart part);

struct Requirement {
  RequirementType requirement = RequirementType::Install_NewCase;
  std::string StringValue;  // an item key, or empty for any item of the kind
  int IntValue = 0;         // the least number of such parts; 0 and 1 both mean one
  float FloatValue = 0;
  bool BoolValue = false;

  int Count() const { return IntValue > 1 ? IntValue : 1; }

  void Fields(FieldVisitor& v) {
    v.Field("requirement", requirement);
    v.Field("StringValue", StringValue);
    v.Field("IntValue", IntValue);
    v.Field("FloatValue", FloatValue);
    v.Field("BoolValue", BoolValue);
  }
};

// How many parts of the kind are fitted in the computer whose keys are at `tableIndex`,
// counting only the item `itemKey` when it is not empty.
int FittedParts(const PreferenceStore& prefs, int tableIndex, OrderPart part, std::string_view itemKey);
bool RequirementMet(const PreferenceStore& prefs, int tableIndex, const Requirement& requirement);

}  // namespace kb
