// Choosing the language, looking texts up and the table shared by every scene's manager.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "shell/LocalizationManager.h"
#include "shell/SystemLanguage.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace kb::test {
namespace {

using Manager = LocalizationManager;

// The manager keeps its instance, texts, language and event in static state, while preferences
// belong to a world. Tests therefore prepare the device language and the preferences first and
// create the manager afterwards, since it reads both as it is created.
class LocalizationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    world_.SetAssets(&assets_);
    // The lambda reads system_ when it is called, so a test may change the device language at any
    // point before it creates a manager.
    Manager::systemLanguage = [this] { return system_; };
  }
  // The hook is static and captures this fixture; leaving it in place would let a later manager
  // call into a destroyed object.
  void TearDown() override { Manager::systemLanguage = ReadSystemLanguage; }

  // The manager is ready on return, without a frame: the tests check its instance and language
  // immediately.
  Manager* CreateManager() { return world_.CreateObject("Localization")->AddComponent<Manager>(); }
  PreferenceStore& Prefs() { return world_.Prefs(); }

  // Declared before the world, so it is destroyed after the world that points to it.
  AssetLibrary assets_{KB_TEST_DATA_DIR "/shell"};
  World world_;
  std::string system_ = "en_US.UTF-8";
};

TEST_F(LocalizationManagerTest, TheLanguageComesFromTheStoredChoiceOrTheDeviceAtFirstStart) {
  // An empty optional means that the preference is absent, which differs from a stored 0. The last
  // field is what LanguageValue must hold once the manager has started.
  struct Case {
    const char* what;
    std::string system;
    std::optional<int> languageValue;  // stored before the manager starts
    std::optional<int> language;
    int selected;
    std::optional<int> languageValueAfter;
  };
  // Two preferences are involved. With LanguageValue 1 and the player's choice 4, language 4 is
  // selected and LanguageValue stays 1. On a first start with choice 0 on a Polish device, 0 is
  // selected, yet the device's index 3 is still stored. The last case selects 0 but leaves the
  // stored 9 uncorrected.
  const std::vector<Case> cases = {
      {"first start on a Belarusian device", "be_BY.UTF-8", {}, {}, 1, 1},
      {"first start on a Ukrainian device", "uk_UA.UTF-8", {}, {}, 2, 2},
      {"first start on a German device stores nothing", "de_DE.UTF-8", {}, {}, 0, {}},
      {"first start on an English device stores nothing", "en_GB", {}, {}, 0, {}},
      {"a device without a language", "", {}, {}, 0, {}},
      {"a stored LanguageValue outweighs the device", "ru_RU", 3, {}, 3, 3},
      {"the player's choice outweighs LanguageValue", "ru_RU", 1, 4, 4, 1},
      {"the player's choice on a first start", "pl_PL", {}, 0, 0, 3},
      {"a stored value out of range wraps", "en_US", 9, {}, 0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one world and its preferences, so a value stored by the previous case would
    // turn a first start into a later one.
    Prefs().DeleteAll();
    system_ = c.system;
    if (c.languageValue) Prefs().SetInt(Manager::kLanguageValueKey, *c.languageValue);
    if (c.language) Prefs().SetInt(Manager::kLanguageKey, *c.language);

    Manager* manager = CreateManager();

    // Managers from earlier cases are still in the world; the newest one takes over as the
    // instance.
    EXPECT_EQ(Manager::instance.Get(), manager);
    EXPECT_EQ(Manager::SelectedLanguage(), c.selected);
    EXPECT_EQ(manager->SelectedLanguageID, c.selected);
    // Asking HasKey first keeps a missing value apart from a stored 0, which is what the German
    // and English cases depend on.
    std::optional<int> stored;
    if (Prefs().HasKey(Manager::kLanguageValueKey))
      stored = Prefs().GetInt(Manager::kLanguageValueKey);
    EXPECT_EQ(stored, c.languageValueAfter);
    EXPECT_EQ(Prefs().HasKey(Manager::kLanguageKey), c.language.has_value())
        << "the manager never writes the settings key";
  }
}

TEST_F(LocalizationManagerTest, TextsFollowTheLanguageChosenAtCreation) {
  system_ = "be_BY.UTF-8";
  CreateManager();
  // Here -1 stands for the current language, which the Belarusian device set to index 1.
  EXPECT_EQ(Manager::GetTranslate("Greeting", -1), "Привет");
  EXPECT_EQ(Manager::GetTranslate("Greeting", 4), "Hola") << "an explicit language wins";
}

TEST_F(LocalizationManagerTest, SetLanguageWrapsAtBothEndsAndAlwaysRaisesTheChange) {
  Manager* manager = CreateManager();
  int raised = 0;
  // Subscribed after the manager is created, so the counter sees the calls below and nothing
  // raised during creation.
  const auto token = Manager::OnLanguageChange.Subscribe([&] { ++raised; });
  struct Case {
    int available;
    int id;
    int selected;
  };
  // Wrapping is not a remainder: with five languages, 5 goes to 0 and -1 to 4, and with three, -1
  // goes to 2. With no languages at all, 7 gives 0. The repeated 4 shows that choosing the current
  // language still raises the event.
  for (const Case& c : std::vector<Case>{{5, 5, 0}, {5, -1, 4}, {5, 4, 4}, {5, 4, 4}, {5, 2, 2},
                                         {3, 3, 0}, {3, -1, 2}, {0, 7, 0}}) {
    SCOPED_TRACE(testing::Message() << c.available << " languages, SetLanguage(" << c.id << ")");
    // The range comes from this field, not from how many translations the loaded file has, so it
    // can be varied without another file.
    manager->AvailableLanguages = c.available;
    const int before = raised;
    manager->SetLanguage(c.id);
    EXPECT_EQ(Manager::SelectedLanguage(), c.selected);
    EXPECT_EQ(manager->SelectedLanguageID, c.selected);
    EXPECT_EQ(raised, before + 1);
  }
  // The handler holds a reference to the local counter, so it must not stay in the static event
  // after the test ends.
  Manager::OnLanguageChange.Unsubscribe(token);
}

TEST_F(LocalizationManagerTest, AMissingTextShowsTheKeyAndSaysWhy) {
  Manager* manager = CreateManager();
  manager->SetLanguage(2);
  struct Case {
    const char* key;
    int language;
    const char* logged;
  };
  // The two messages tell a key without text in that language from a key not in the table. The
  // logged ID is the resolved one: -1 appears as the current language 2, whereas -2 has no special
  // meaning and is logged as given.
  for (const Case& c : std::vector<Case>{{"Short", 3, "Localize Error Key: Short ID: 3"},
                                         {"Short", -2, "Localize Error Key: Short ID: -2"},
                                         {"Absent", -1, "KeyNotFound: Absent ID: 2"},
                                         {"", -1, "KeyNotFound:  ID: 2"}}) {
    SCOPED_TRACE(c.logged);
    Log::Clear();
    EXPECT_EQ(Manager::GetTranslate(c.key, c.language), c.key);
    EXPECT_TRUE(Log::Contains(c.logged));
    EXPECT_EQ(Log::ErrorCount(), 1u);
  }
  EXPECT_EQ(Manager::GetTranslate("Short", 1), "Только два");
}

TEST_F(LocalizationManagerTest, TheCultureFollowsSelectedLanguageIDWithEnglishOutsideTheList) {
  Manager* manager = CreateManager();
  const std::vector<std::pair<int, std::string_view>> cases = {
      {0, "en-US"}, {1, "ru-RU"}, {2, "uk-UA"}, {3, "pl-PL"},
      {4, "es-ES"}, {7, "en-US"}, {-1, "en-US"}};
  for (const auto& [id, culture] : cases) {
    // Writing the field directly bypasses SetLanguage and its wrapping, so 7 and -1 reach the
    // culture lookup unchanged.
    manager->SelectedLanguageID = id;
    EXPECT_EQ(manager->GetCultureLanguage(), culture) << id;
  }
}

TEST_F(LocalizationManagerTest, TheFileIsReadOncePerProcessAndSharedByLaterScenes) {
  TempDir dir;
  const auto file = dir.path() / "localization.xml";
  const auto write = [&](const std::string& text) {
    WriteFile(file, "<Keys><Key Name=\"Door\"><Translates><a>" + text +
                        "</a></Translates></Key></Keys>");
  };
  write("first");
  AssetLibrary assets(dir.path());
  World firstScene;
  firstScene.SetAssets(&assets);
  firstScene.CreateObject("Localization")->AddComponent<Manager>();
  // An ASSERT, because the rest proves nothing if this fails. It also relies on earlier tests
  // having left no loaded texts behind, or this file would not be read at all.
  ASSERT_EQ(Manager::GetTranslate("Door", 0), "first");

  // The file now differs from the table in memory, so a second read would show up as "second".
  write("second");
  World laterScene;
  laterScene.SetAssets(&assets);
  // The first scene is still alive at this point, so the shared texts have had no gap in which to
  // be dropped.
  Manager* later = laterScene.CreateObject("Localization")->AddComponent<Manager>();
  EXPECT_EQ(Manager::instance.Get(), later);
  EXPECT_EQ(Manager::GetTranslate("Door", 0), "first");
}

// The texts and the language live as long as a scene's manager: a scene that ends hands
// them to the next scene's manager if there is one, and otherwise leaves nothing behind for
// whatever runs next in the process.
TEST_F(LocalizationManagerTest, TheTextsAndTheLanguageEndWithTheLastManager) {
  // Each call builds a separate world with its own preferences. The choice is stored before the
  // manager is added, because the manager reads it on creation.
  const auto scene = [this] {
    auto world = std::make_unique<World>();
    world->SetAssets(&assets_);
    world->Prefs().SetInt(std::string(Manager::kLanguageKey), 1);
    world->CreateObject("Localization")->AddComponent<Manager>();
    return world;
  };
  auto first = scene();
  auto next = scene();  // the next scene starts before the first one ends
  // The instance already belongs to the next scene, so the end of the older manager must leave the
  // texts and language 1 alone.
  first.reset();
  EXPECT_EQ(Manager::GetTranslate("Greeting"), "Привет");
  next.reset();
  // With no manager left the lookup still works but finds no text, so it returns the key, and the
  // language is back to 0.
  EXPECT_EQ(Manager::GetTranslate("Greeting"), "Greeting");
  EXPECT_EQ(Manager::SelectedLanguage(), 0);
}

TEST_F(LocalizationManagerTest, ABrokenOrMissingFileLeavesAWorkingManager) {
  TempDir dir;
  // The text breaks off inside the second entry's opening tag, after the first entry is complete,
  // so Kept is expected to survive.
  WriteFile(dir.path() / "broken.xml",
            "<Keys><Key Name=\"Kept\"><Translates><a>kept</a></Translates></Key><Key Name=");
  AssetLibrary assets(dir.path());
  World world;
  world.SetAssets(&assets);
  // The order matters: the first two names supply no texts, so the third manager still reads its
  // own file, and the lookup after the loop depends on broken.xml coming last.
  for (const char* name : {"absent.xml", "../escape.xml", "broken.xml"}) {
    SCOPED_TRACE(name);
    Log::Clear();
    GameObject* object = world.CreateObject("Localization");
    // An active object would make the manager load its default file as soon as it is added, before
    // textFile could be set.
    object->SetActive(false);
    Manager* manager = object->AddComponent<Manager>();
    manager->textFile = name;
    object->SetActive(true);
    EXPECT_EQ(Manager::instance.Get(), manager);
    EXPECT_GE(Log::ErrorCount(), 1u);
  }
  Log::Clear();
  EXPECT_EQ(Manager::GetTranslate("Kept", 0), "kept") << "the broken file's good keys stay";
}

TEST(LocalizationSystemLanguageTest, OnlyTheLanguagePartOfTheNameCounts) {
  // The language part ends at an underscore, hyphen, dot or at the end of the name, and its case
  // is ignored. It must match whole: "rus" gives 0 although it begins with "ru". Belarusian shares
  // index 1 with Russian.
  const std::vector<std::pair<std::string_view, int>> cases = {
      {"ru_RU.UTF-8", 1}, {"be_BY", 1},   {"RU", 1},      {"uk_UA.UTF-8", 2}, {"uk", 2},
      {"pl-PL", 3},       {"pl_PL@euro", 3}, {"es_MX.UTF-8", 4}, {"es", 4},     {"de_DE.UTF-8", 0},
      {"en_US", 0},       {"C", 0},       {"POSIX", 0},   {"", 0},            {"rus", 0}};
  for (const auto& [name, index] : cases) EXPECT_EQ(LanguageIndexForSystem(name), index) << name;
}

TEST(LocalizationSystemLanguageTest, TheEnvironmentIsReadAsGettextReadsIt) {
  // The order is the order of precedence, and the value lists in the cases below follow it.
  const std::vector<const char*> variables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved;
  for (const char* v : variables) {
    const char* value = std::getenv(v);
    // The value is copied because a later setenv may invalidate the pointer from getenv; nullopt
    // records that the variable was unset rather than empty.
    saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
  }
  struct Case {
    std::vector<const char*> values;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG; null = unset
    std::string expected;
  };
  // LANGUAGE may list several names: "uk:ru" gives the first, and ":ru" skips the empty one before
  // the colon. An empty LANGUAGE counts as unset, so LC_ALL decides in the third case.
  const std::vector<Case> cases = {
      {{"uk:ru", "pl_PL", "es_ES", "de_DE"}, "uk"},
      {{":ru", nullptr, nullptr, nullptr}, "ru"},
      {{"", "pl_PL.UTF-8", "es_ES", "de_DE"}, "pl_PL.UTF-8"},
      {{nullptr, nullptr, "es_ES", "de_DE"}, "es_ES"},
      {{nullptr, nullptr, nullptr, "be_BY.UTF-8"}, "be_BY.UTF-8"},
      {{nullptr, nullptr, nullptr, nullptr}, ""},
  };
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < variables.size(); ++i) {
      if (c.values[i]) setenv(variables[i], c.values[i], 1);
      else unsetenv(variables[i]);
    }
    EXPECT_EQ(ReadSystemLanguage(), c.expected);
  }
  // The environment belongs to the whole process, so it is put back for later tests. The loop
  // above uses EXPECT, which continues after a failure; an ASSERT there would return before this
  // point.
  for (std::size_t i = 0; i < variables.size(); ++i) {
    if (saved[i]) setenv(variables[i], saved[i]->c_str(), 1);
    else unsetenv(variables[i]);
  }
}

}  // namespace
}  // namespace kb::test
