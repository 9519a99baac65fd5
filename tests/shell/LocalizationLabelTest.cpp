// Labels that show a key's translation and follow language changes.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "shell/LocalizationManager.h"
#include "shell/LocalizedText.h"

namespace kb::test {
namespace {

// Each test gets a fresh world with one running manager. Labels are filled when they start, in the
// first frame, and afterwards whenever the manager raises its language event, so most tests run a
// frame before changing the language.
class LocalizationLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    // The assets must be in place before the manager is added, because adding it to an active
    // object already makes it read its texts.
    world_.SetAssets(&assets_);
    manager_ = world_.CreateObject("Localization")->AddComponent<LocalizationManager>();
    // The manager picks a language from preferences or the device when created; setting index 0
    // here keeps the expected texts independent of the machine running the tests.
    manager_->SetLanguage(0);
  }

  // The label's text stands for what the template had before localizing.
  LocalizedText* Label(const std::string& key, const std::string& initialText = "template text",
                       GameObject* parent = nullptr) {
    // The link and the key are set after the component is added. That is early enough for an
    // ordinary label, which localizes at its first frame, but not for a fitted one.
    GameObject* object = world_.CreateObject("Label", parent);
    Text* text = object->AddComponent<Text>();
    text->text = initialText;
    auto* label = object->AddComponent<LocalizedText>();
    label->text = text;
    label->key = key;
    return label;
  }

  // This reads the Text on the label's own object, not the one it links to, so a test that relinks
  // the label can see that its own text was left alone.
  static std::string Shown(const LocalizedText* label) {
    return label->Owner()->GetComponent<Text>()->text;
  }

  void Frame() { world_.Frame(1.0 / 60.0); }

  // Declared before the world so that it is destroyed after it; the world holds a pointer to it.
  AssetLibrary assets_{KB_TEST_DATA_DIR "/shell"};
  World world_;
  LocalizationManager* manager_ = nullptr;
};

TEST_F(LocalizationLabelTest, AKeySetBeforeTheFirstFrameIsShownBetweenPrefixAndPostfix) {
  LocalizedText* label = Label("placeholder");
  label->key = "Greeting";
  label->Prefix = "- ";
  label->Postfix = ":";
  EXPECT_EQ(Shown(label), "template text") << "localized only at start";
  Frame();
  EXPECT_EQ(Shown(label), "- Hello:");

  manager_->SetLanguage(1);
  EXPECT_EQ(Shown(label), "- Привет:") << "at once, not at the next frame";
  // An index below zero wraps to the last language: with five available, -1 becomes 4, whose
  // greeting is the Spanish one.
  manager_->SetLanguage(-1);
  EXPECT_EQ(Shown(label), "- Hola:");
  EXPECT_EQ(Log::ErrorCount(), 0u);
}

TEST_F(LocalizationLabelTest, ALinkedLabelElsewhereIsTheOneFilled) {
  GameObject* elsewhere = world_.CreateObject("Caption");
  Text* caption = elsewhere->AddComponent<Text>();
  LocalizedText* label = Label("Greeting");
  label->text = caption;
  Frame();
  EXPECT_EQ(caption->text, "Hello");
  EXPECT_EQ(Shown(label), "template text");
}

TEST_F(LocalizationLabelTest, WithoutKeyOrLinkTheLabelOnTheObjectAndItsTextServe) {
  LocalizedText* label = Label("", "Greeting");
  label->text = nullptr;
  Frame();
  EXPECT_EQ(Shown(label), "Hello");
  // The missing key and the missing link are two omissions, and two errors are logged, yet the
  // label still works through its fallbacks.
  EXPECT_EQ(Log::ErrorCount(), 2u);
  EXPECT_TRUE(Log::Contains("InitNotComplite: Label"));
  // Had the label read its key from the Text again, it would now look up "Hello" instead of
  // "Greeting" and find nothing.
  manager_->SetLanguage(3);
  EXPECT_EQ(Shown(label), "Cześć") << "the key stays the original text, not the translation";
}

TEST_F(LocalizationLabelTest, AFittedLabelIsLocalizedWhenItIsCreatedEvenSwitchedOff) {
  GameObject* object = world_.CreateObject("Fitted");
  // The object stays inactive while its label is set up, so the work done at creation runs at
  // SetActive(true) and sees the key and the fitting flag.
  object->SetActive(false);
  object->AddComponent<Text>()->text = "template text";
  auto* label = object->AddComponent<LocalizedText>();
  label->key = "Greeting";
  label->ContentSizeFitter = true;
  // No frame is run in this test, so the text can come only from creation, which a disabled
  // component still goes through.
  label->SetEnabled(false);
  object->SetActive(true);
  EXPECT_EQ(Shown(label), "Hello");
}

TEST_F(LocalizationLabelTest, LocalizeWithANewKeyReplacesTheKey) {
  LocalizedText* label = Label("Greeting");
  Frame();
  // The new key is kept for later changes too. Short has texts for indexes 0 and 1, so language 2
  // falls past its end and the key itself is shown.
  label->Localize("Short");
  EXPECT_EQ(Shown(label), "Two only");
  manager_->SetLanguage(1);
  EXPECT_EQ(Shown(label), "Только два");
  manager_->SetLanguage(2);
  EXPECT_EQ(Shown(label), "Short") << "no Ukrainian text: the key";
  EXPECT_TRUE(Log::Contains("Localize Error Key: Short ID: 2"));
}

TEST_F(LocalizationLabelTest, LabelsOnHiddenPagesFollowButSwitchedOffOnesKeepTheirText) {
  GameObject* page = world_.CreateObject("Page");
  LocalizedText* hidden = Label("Greeting", "template text", page);
  LocalizedText* switchedOff = Label("Greeting");
  LocalizedText* offBeforeStart = Label("Greeting");
  // Switched off before its first frame, this label does not start, whereas the other one starts
  // and is switched off afterwards; the two keep their text by different routes.
  offBeforeStart->SetEnabled(false);
  Frame();
  page->SetActive(false);
  switchedOff->SetEnabled(false);
  // A text that no translation contains makes an unwanted write by the language change visible.
  switchedOff->Owner()->GetComponent<Text>()->text = "set by code";

  manager_->SetLanguage(4);
  EXPECT_EQ(Shown(hidden), "Hola");
  EXPECT_EQ(Shown(switchedOff), "set by code");
  EXPECT_EQ(Shown(offBeforeStart), "template text");
}

TEST_F(LocalizationLabelTest, ADestroyedLabelLeavesTheEvent) {
  // The event is static and may already have subscribers, so the test compares against a starting
  // count rather than zero.
  const std::size_t before = LocalizationManager::OnLanguageChange.SubscriberCount();
  LocalizedText* label = Label("Greeting");
  Frame();
  EXPECT_EQ(LocalizationManager::OnLanguageChange.SubscriberCount(), before + 1)
      << "subscribed once, at start";
  world_.Destroy(label->Owner());
  // Destroy is followed by a frame before the count is checked, unlike DestroyImmediate in the
  // next test.
  Frame();
  EXPECT_EQ(LocalizationManager::OnLanguageChange.SubscriberCount(), before);
  manager_->SetLanguage(2);  // would reach the freed label had it stayed subscribed
}

TEST_F(LocalizationLabelTest, AHandlerMayDestroyALabelWhileTheChangeIsRaised) {
  // Subscribed before the labels start, so it runs before their handlers.
  LocalizedText* doomed = nullptr;
  // The handler removes a label whose own handler is still due in the same raise, so the event
  // must cope with its subscriber list changing during delivery. Clearing the pointer makes a
  // later raise harmless.
  const auto closer = LocalizationManager::OnLanguageChange.Subscribe([&] {
    if (doomed) world_.DestroyImmediate(doomed->Owner());
    doomed = nullptr;
  });
  doomed = Label("Greeting");
  LocalizedText* survivor = Label("Greeting");
  Frame();
  manager_->SetLanguage(1);
  EXPECT_EQ(Shown(survivor), "Привет");
  // Both labels share a name, so finding the survivor's object first shows that the doomed one has
  // left the world.
  EXPECT_EQ(world_.Find("Label"), survivor->Owner());
  // The handler refers to locals of this test while the event outlives it, so it must be removed
  // before returning.
  LocalizationManager::OnLanguageChange.Unsubscribe(closer);
}

}  // namespace
}  // namespace kb::test
