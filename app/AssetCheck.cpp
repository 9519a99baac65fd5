/*
 * Loads the game's content and cross-checks it, gathering what goes wrong into a single list of
 * faults. Run loads the object files first, because the passes over labels, LED groups and orders
 * walk the pointers that loading leaves in files_. The catalogue and the translation table must
 * also be in place before the passes that look things up in them. While the passes run, error
 * lines from the log go into the same list as the faults the checks find themselves, so both kinds
 * come out as one report, and an empty list decides the exit value.
 */
#include "app/AssetCheck.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "computer/Career.h"
#include "computer/Chrome.h"
#include "computer/EMail.h"
#include "core/ContentData.h"
#include "custom/LedPart.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "shell/LocalizationFile.h"
#include "shell/LocalizationManager.h"
#include "shell/LocalizedText.h"

namespace kb {

namespace {

// The files the game reads by these names (Inventory.Content, LocalizationManager.textFile).
constexpr const char* kCatalogueFile = "catalogue.json";
constexpr const char* kLocalizationFile = "localization.xml";

// The flag is or-ed, so a later item that does not match cannot clear an earlier hit. The walk
// goes on after a hit.
bool HasItem(const ContentData& content, const std::string& saveKey) {
  bool found = false;
  content.ForEachItem([&](const ItemObject& item) { found = found || item.SaveKey == saveKey; });
  return found;
}

struct LoadedFile {
  std::string file;  // relative to the asset folder
  // Borrowed pointers: a scene's objects are owned by scenes_, and a template's root comes from
  // library_, so neither may go before files_ is done with.
  std::vector<const GameObject*> tops;
};

// Good for one Run: the faults, counters and loaded files only grow and are not reset.
class AssetCheck {
 public:
  explicit AssetCheck(const std::filesystem::path& root) : library_(root) {}

  int Run(std::ostream& out);

 private:
  void LoadObjectFiles();
  std::shared_ptr<const ContentData> CheckCatalogue();
  void CheckTextKeys();
  void CheckTextKey(const std::string& file, const LocalizedText& label);
  void CheckLedGroups();
  void CheckKey(const std::string& where, const std::string& key);
  void CheckOrders(const std::shared_ptr<const ContentData>& content);
  void Fault(std::string line) { faults_.push_back(std::move(line)); }

  AssetLibrary library_;
  std::vector<std::string> faults_;
  std::vector<LoadedFile> files_;
  // Keeps the built scenes alive for the later passes, which reach them through the raw pointers
  // in files_.
  std::vector<std::vector<std::unique_ptr<GameObject>>> scenes_;
  TranslationTable table_;
  std::size_t items_ = 0;
  // Distinct keys looked up so far, with or without translations; a key used by five labels counts
  // once in the summary.
  std::set<std::string, std::less<>> keys_;
};

int AssetCheck::Run(std::ostream& out) {
  // Every loader reports its faults as error lines naming the file and the place; the check
  // gathers them instead of echoing them.
  Log::SetSink([this](LogLevel level, std::string_view line) {
    // The line is a view, so it is copied into a string before it is kept. Lines of other levels
    // are dropped here.
    if (level == LogLevel::Error) Fault(std::string(line));
  });
  LoadObjectFiles();
  std::shared_ptr<const ContentData> content = CheckCatalogue();
  // Must run before the key checks: against an empty table, each key would be reported as missing
  // in each culture.
  ReadLocalizationFile(library_.Root() / kLocalizationFile, table_);
  CheckTextKeys();
  CheckLedGroups();
  CheckOrders(content);
  // The sink captured `this`, and CheckAssets runs on a temporary object, so the sink has to be
  // gone before Run returns or the next log line would call into a dead object.
  Log::SetSink({});

  for (const std::string& fault : faults_) out << fault << "\n";
  if (!faults_.empty()) {
    out << "Asset check: " << faults_.size() << (faults_.size() == 1 ? " fault\n" : " faults\n");
    return 1;
  }
  // Reached only without faults. A key lacking a translation would have added one, which is why
  // the key count may claim every language.
  out << "Asset check: clean (" << library_.TemplateNames().size() << " templates, "
      << scenes_.size() << " scenes, " << items_ << " catalogue items, " << keys_.size()
      << " text keys in every language)\n";
  return 0;
}

// A template or scene that does not load gets no entry, so the later passes never meet a null top.
void AssetCheck::LoadObjectFiles() {
  for (const std::string& name : library_.TemplateNames())
    if (const GameObject* root = library_.Template(name))
      files_.push_back({"templates/" + name + ".json", {root}});
  for (const std::string& name : library_.SceneNames()) {
    auto tops = library_.BuildScene(name);
    if (!tops) continue;
    LoadedFile loaded{"scenes/" + name + ".json", {}};
    // The raw pointers are taken before the vector is moved into scenes_. Moving it hands over the
    // unique_ptrs and leaves the objects where they are, so the pointers stay good.
    for (const auto& top : *tops) loaded.tops.push_back(top.get());
    files_.push_back(std::move(loaded));
    scenes_.push_back(std::move(*tops));
  }
}

std::shared_ptr<const ContentData> AssetCheck::CheckCatalogue() {
  std::shared_ptr<const ContentData> content = ContentData::Load(library_, kCatalogueFile);
  // Null is passed on to CheckOrders, which then leaves out its item lookups.
  if (!content) return content;
  for (const ContentPage& page : content->ContentGroup)
    for (const ItemObject& item : page.Items) {
      ++items_;
      if (!library_.HasTemplate(item.PrefabObject))
        Fault(std::string("Catalogue ") + kCatalogueFile + ": " + page.GroupName + "/" + item.SaveKey +
              ".PrefabObject: no template \"" + item.PrefabObject + "\"");
    }
  return content;
}

void AssetCheck::CheckTextKeys() {
  for (const LoadedFile& loaded : files_)
    for (const GameObject* top : loaded.tops)
      for (const LocalizedText* label : top->GetComponentsInChildren<LocalizedText>(true))
        CheckTextKey(loaded.file, *label);
}

// A label without a key gets one from the code that makes it, so only written keys count.
void AssetCheck::CheckTextKey(const std::string& file, const LocalizedText& label) {
  if (label.key.empty()) return;
  CheckKey("Asset " + file + ": " + label.Owner()->Path() + ".LocalizedText.key", label.key);
}

// Records the key and adds at most one fault naming each culture without text. With three cultures
// and a row holding "Yes" and "", index 1 is empty and index 2 is past the end, so both are named
// together. An unknown key names them all; the end test comes first so that the row is not read
// then.
void AssetCheck::CheckKey(const std::string& where, const std::string& key) {
  keys_.insert(key);
  const auto row = table_.find(key);
  std::string missing;
  for (std::size_t i = 0; i < LocalizationManager::kCultures.size(); ++i)
    if (row == table_.end() || i >= row->second.size() || row->second[i].empty())
      missing += (missing.empty() ? "" : ", ") + std::string(LocalizationManager::kCultures[i]);
  if (!missing.empty())
    Fault(where + ": text key \"" + key + "\" has no " + missing + " row in " + kLocalizationFile);
}

// The orders' texts and the items they ask for, the browser's tab titles and start address,
// and the texts the mail writes itself.
void AssetCheck::CheckOrders(const std::shared_ptr<const ContentData>& content) {
  for (const std::string& key : EMail::CodeTextKeys()) CheckKey("Mail", key);
  for (const LoadedFile& loaded : files_)
    for (const GameObject* top : loaded.tops) {
      for (const Chrome* browser : top->GetComponentsInChildren<Chrome>(true))
        for (std::size_t t = 0; t < browser->TabsArray.size(); ++t) {
          const std::string where = "Asset " + loaded.file + ": " + browser->Owner()->Path() + ".Chrome.TabsArray[" + std::to_string(t) + "]";
          CheckKey(where + ".Name", browser->TabsArray[t].Name);
          // Only the first tab's URL is looked up as a text key.
          if (t == 0) CheckKey(where + ".URL", browser->TabsArray[t].URL);
        }
      for (const Career* career : top->GetComponentsInChildren<Career>(true))
        for (std::size_t m = 0; m < career->Missions.size(); ++m) {
          const Mission& mission = career->Missions[m];
          const std::string where = "Asset " + loaded.file + ": " + career->Owner()->Path() + ".Career.Missions[" + std::to_string(m) + "]";
          CheckKey(where + ".OrderName", mission.OrderName);
          CheckKey(where + ".OrderPreviewTitle", mission.OrderPreviewTitle);
          CheckKey(where + ".OrderMainTitle", mission.OrderMainTitle);
          for (std::size_t r = 0; r < mission.Requirements.size(); ++r) {
            const std::string& item = mission.Requirements[r].StringValue;
            // An empty name asks for no item. Without a catalogue the lookup is skipped, or each
            // requirement would add a fault on top of the failed load.
            if (!item.empty() && content && !HasItem(*content, item))
              Fault(where + ".Requirements[" + std::to_string(r) + "].StringValue: no catalogue item \"" + item + "\"");
          }
        }
    }
}

// Each LED group lights a material that exists, under a save key of its own within its part.
void AssetCheck::CheckLedGroups() {
  for (const LoadedFile& loaded : files_)
    for (const GameObject* top : loaded.tops)
      for (LitPart* part : top->GetComponentsInChildren<LitPart>(true)) {
        // The part is reached as a LitPart, so its owner is found through a cast to Component. The
        // reference form throws std::bad_cast for a LitPart that is not one.
        const std::string place = "Asset " + loaded.file + ": " + dynamic_cast<Component&>(*part).Owner()->Path();
        // A new set for each part, so two parts may use the same key.
        std::set<std::string, std::less<>> keys;
        for (const LedPart& group : part->LedGroups()) {
          // The empty test comes first, so an empty key is not inserted. Of two groups named "fan"
          // the second is reported, since its insert finds the key taken.
          if (group.SaveKey.empty() || !keys.insert(group.SaveKey).second)
            Fault(place + ": LED group \"" + group.SaveKey + "\" has an empty or repeated SaveKey");
          if (!group.LedMaterial())
            Fault(place + ": LED group \"" + group.SaveKey + "\" has no material at ledIndex " +
                  std::to_string(group.ledIndex));
        }
      }
}

}  // namespace

int CheckAssets(const std::filesystem::path& root, std::ostream& out) {
  return AssetCheck(root).Run(out);
}

}  // namespace kb
