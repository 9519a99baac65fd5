// The shipped catalogue. The loader only checks that the file is well formed; these tests hold
// the content to what the stock keys, the inventory pages and the shop take for granted, so an
// authoring slip shows up here rather than as a part that silently never installs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/ContentData.h"
#include "core/ItemTypes.h"
#include "core/SaveKeys.h"
#include "engine/assets/AssetLibrary.h"

namespace kb {
namespace {

using T = EnumItemType;

std::string_view NameOf(EnumItemType type) {
  return EnumNames(type)[static_cast<std::size_t>(type)];
}

class CatalogueContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    AssetLibrary assets(KB_ASSETS_DIR);
    content_ = ContentData::Load(assets, "catalogue.json");
  }
  static void TearDownTestSuite() { content_.reset(); }

  void SetUp() override {
    ASSERT_NE(content_, nullptr) << "catalogue.json did not load; the log lines above say why";
  }

  static const ContentData& Content() { return *content_; }

  static const ItemObject* Find(std::string_view key) {
    const ItemObject* found = nullptr;
    content_->ForEachItem([&](const ItemObject& item) {
      if (!found && item.SaveKey == key) found = &item;
    });
    return found;
  }

  static std::vector<const ItemObject*> OfType(EnumItemType type) {
    std::vector<const ItemObject*> items;
    content_->ForEachItem([&](const ItemObject& item) {
      if (item.itemType == type) items.push_back(&item);
    });
    return items;
  }

 private:
  static inline std::shared_ptr<const ContentData> content_;
};

TEST_F(CatalogueContentTest, EveryKindOfItemCanBeBought) {
  for (std::size_t i = 0; i < EnumNames(T{}).size(); ++i) {
    const auto type = static_cast<EnumItemType>(i);
    EXPECT_FALSE(OfType(type).empty()) << "no item of kind " << NameOf(type);
  }
}

// Descriptions, brand looks and filters pick their behaviour by page index and read the
// component record that index implies, so a kind on the wrong page shows blank lines or none.
TEST_F(CatalogueContentTest, EachKindSitsOnThePageThatReadsIt) {
  constexpr int kFreePage = -1;  // any page outside 2..11: key-form titles, generic lines
  const std::map<EnumItemType, int> kPageOf = {
      {T::USB, 10},           {T::Case, 3},        {T::GlassForCase, 2},
      {T::FrontForCase, 2},   {T::SideForCase, 2}, {T::PSUShellForCase, 2},
      {T::PCICap, 2},         {T::Motherboard, 4}, {T::M2ShieldForMotherboard, 2},
      {T::Processor, 5},      {T::ProcessorColler, 8}, {T::TermalPaste, kFreePage},
      {T::GPU, 6},            {T::RAM, 7},         {T::SSD, 10},
      {T::SSDM2, 10},         {T::HDD, 10},        {T::PSU, 11},
      {T::Riser, kFreePage},  {T::Sticker, kFreePage}, {T::DIMM2, 2},
      {T::Fan120, 9},         {T::Fan140, 9},      {T::ProcessorLiquidColler, 8},
  };
  ASSERT_EQ(kPageOf.size(), EnumNames(T{}).size());
  ASSERT_GE(Content().ContentGroup.size(), 12u) << "pages 0 to 11 have fixed meanings";

  for (std::size_t p = 0; p < Content().ContentGroup.size(); ++p) {
    const ContentPage& page = Content().ContentGroup[p];
    EXPECT_FALSE(page.GroupName.empty()) << "page " << p;
    for (const ItemObject& item : page.Items) {
      const int expected = kPageOf.at(item.itemType);
      if (expected == kFreePage)
        EXPECT_TRUE(p < 2 || p > 11) << item.SaveKey << " (" << NameOf(item.itemType)
                                     << ") is on page " << p << ", which reads a record it lacks";
      else
        EXPECT_EQ(p, static_cast<std::size_t>(expected))
            << item.SaveKey << " (" << NameOf(item.itemType) << ")";
    }
  }
}

// Covers and shields are counted under the owner's key plus a fixed word, so each one must
// exist under exactly that key and kind, and no cover may hang off a key that names no owner.
TEST_F(CatalogueContentTest, SubItemsAreKeyedByTheirOwner) {
  struct SubItem {
    EnumItemType owner;
    std::string_view word;
    EnumItemType type;
    bool everyOwner;  // false: a model without that part (a case without a shroud) has none
  };
  const SubItem kSubItems[] = {
      {T::Case, "Glass", T::GlassForCase, true},
      {T::Case, "FrontPanel", T::FrontForCase, true},
      {T::Case, "SidePanel", T::SideForCase, true},
      {T::Case, "PsuShell", T::PSUShellForCase, false},
      {T::Case, "PCI", T::PCICap, true},
      {T::Motherboard, "M2Radiator", T::M2ShieldForMotherboard, true},
  };
  for (const SubItem& sub : kSubItems) {
    std::set<std::string> expectedKeys;
    for (const ItemObject* owner : OfType(sub.owner)) {
      const std::string key = owner->SaveKey + std::string(sub.word);
      expectedKeys.insert(key);
      const ItemObject* item = Find(key);
      if (!item) {
        if (sub.everyOwner) ADD_FAILURE() << owner->SaveKey << " has no item " << key;
        continue;
      }
      EXPECT_EQ(item->itemType, sub.type) << key << " is a " << NameOf(item->itemType);
    }
    for (const ItemObject* item : OfType(sub.type))
      EXPECT_TRUE(expectedKeys.contains(item->SaveKey))
          << item->SaveKey << " is a " << NameOf(sub.type) << " but no "
          << NameOf(sub.owner) << " key followed by " << sub.word << " gives it";
  }
}

// One item serves every USB port and every paste application; their stock keys are fixed.
TEST_F(CatalogueContentTest, SharedItemsHaveTheirFixedKeys) {
  struct Shared {
    EnumItemType type;
    std::string_view key;
    std::string_view stockKey;
  };
  const Shared kShared[] = {
      {T::USB, "USBDrive", "USBDriveItemCount"},
      {T::TermalPaste, "TermalPaste", "TermalPasteItemCount"},
  };
  for (const Shared& shared : kShared) {
    const std::vector<const ItemObject*> items = OfType(shared.type);
    ASSERT_EQ(items.size(), 1u) << "a second " << NameOf(shared.type)
                                << " item would have a stock nothing reads";
    EXPECT_EQ(items[0]->SaveKey, shared.key);
    EXPECT_EQ(StockKey(items[0]->SaveKey), shared.stockKey);
  }
}

TEST_F(CatalogueContentTest, KeysWorkAsSavedNamesAndTemplateNames) {
  std::set<std::string, std::less<>> saveKeys;
  Content().ForEachItem([&](const ItemObject& item) { saveKeys.insert(item.SaveKey); });

  Content().ForEachItem([&](const ItemObject& item) {
    // Saved keys run words and table numbers together; anything but letters and digits
    // could make one key family read as another.
    for (char c : item.SaveKey)
      EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
          << "'" << item.SaveKey << "' has the character '" << c << "'";
    EXPECT_EQ(item.PrefabObject, item.SaveKey) << "templates are named after their item";
    EXPECT_TRUE(IsValidAssetName(item.PrefabObject)) << item.PrefabObject;

    // The look-up by key accepts a name too and tries both per item in order, so a name that
    // is also a key would shadow that item.
    EXPECT_FALSE(item.NameKey.empty()) << item.SaveKey;
    EXPECT_FALSE(saveKeys.contains(item.NameKey))
        << "the name of " << item.SaveKey << " is the key of another item";
    EXPECT_FALSE(item.InventoryItemIcon.empty() || item.ShopItemIcon.empty()) << item.SaveKey;
  });
}

TEST_F(CatalogueContentTest, ItemValuesAreSensible) {
  Content().ForEachItem([&](const ItemObject& item) {
    EXPECT_GT(item.ItemPrice, 0.0f) << item.SaveKey;
    const float cents = item.ItemPrice * 100.0f;
    EXPECT_NEAR(cents, std::round(cents), 0.01f) << item.SaveKey << " costs " << item.ItemPrice;
    EXPECT_EQ(item.Company.size(), 1u) << item.SaveKey << ": the maker code is one character";
    EXPECT_GE(item.DescriptionSize, 0) << item.SaveKey;
    EXPECT_LE(item.DescriptionSize, 5) << item.SaveKey << ": a card shows at most five lines";
    EXPECT_GE(item.DefaultCount, 0) << item.SaveKey;
    EXPECT_GT(item.PreviewScale.x, 0.0f) << item.SaveKey;
    EXPECT_GT(item.PreviewScale.y, 0.0f) << item.SaveKey;
    EXPECT_GT(item.PreviewScale.z, 0.0f) << item.SaveKey;
  });
}

// Icons and the model viewer look at an item along +Z: a sticker is turned so its motifs,
// not its blank back, face that way.
TEST_F(CatalogueContentTest, StickersArePicturedFaceOn) {
  AssetLibrary assets(KB_ASSETS_DIR);
  for (const ItemObject* sticker : OfType(T::Sticker)) {
    const GameObject* model = assets.Template(sticker->PrefabObject);
    ASSERT_NE(model, nullptr) << sticker->SaveKey;
    float face = 0;
    for (std::size_t i = 0; i < model->ChildCount(); ++i)
      if (model->Child(i)->name.starts_with("Motif")) face += model->Child(i)->LocalPosition().z;
    ASSERT_NE(face, 0.0f) << sticker->SaveKey << " has no motif off its plate";
    const Vector3 out = Quaternion::Euler(sticker->PreviewRotation) * Vector3{0, 0, face > 0 ? 1.0f : -1.0f};
    EXPECT_LT(out.z, -0.5f) << sticker->SaveKey << " shows its back";
  }
}

// The processor card's brand look follows Company while its last line follows the name, so
// the two must agree or one maker's cards would mix frequency and lithography lines.
TEST_F(CatalogueContentTest, ProcessorBrandAgreesWithItsName) {
  for (const ItemObject* cpu : OfType(T::Processor)) {
    const std::string& name = cpu->NameKey;
    const bool frequencyLine = name.size() >= 5 && name[0] == 'I' && name[4] == 'l';
    EXPECT_EQ(cpu->Company == "I", frequencyLine) << name << " (Company " << cpu->Company << ")";
  }
}

TEST_F(CatalogueContentTest, NewGameStockCanBuildAComputer) {
  const std::vector<std::vector<EnumItemType>> kNeeded = {
      {T::Case},
      {T::Motherboard},
      {T::Processor},
      {T::TermalPaste},
      {T::ProcessorColler, T::ProcessorLiquidColler},
      {T::RAM},
      {T::PSU},
  };
  for (const std::vector<EnumItemType>& alternatives : kNeeded) {
    int stock = 0;
    for (EnumItemType type : alternatives)
      for (const ItemObject* item : OfType(type)) stock += item->DefaultCount;
    EXPECT_GT(stock, 0) << "a new game owns no " << NameOf(alternatives.front());
  }
}

}  // namespace
}  // namespace kb
