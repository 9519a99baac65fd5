/*
 * Drives the unlock as two sequences that overlap. Play starts Unlock, which moves the first
 * stage, the background and the dimming by a fixed amount per frame and, part of the way through,
 * starts Greeting for the second stage. These steps add to the current values, so OnEnable records
 * the starting ones and ResetChanges restores them; another run without the reset would begin
 * where the last one ended.
 */
#include "computer/LockScreenTransition.h"

#include "computer/LockScren.h"
#include "computer/OsKeys.h"
#include "computer/PictureStore.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RawImage.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace kb {

KB_REGISTER_COMPONENT(LockScreenTransition);

namespace {

constexpr std::string_view kUnlockSequence = "Unlock";
constexpr Color kHiddenIcon{1, 1, 1, 0};

RectTransform* RectOf(GameObject* object) { return object ? object->GetComponent<RectTransform>() : nullptr; }

void ShowChildren(GameObject* object, bool value) {
  if (!object) return;
  for (std::size_t i = 0; i < object->ChildCount(); ++i) object->Child(i)->SetActive(value);
}

}  // namespace

void LockScreenTransition::Fields(FieldVisitor& v) {
  v.Field("Iterations", Iterations);
  v.Field("ContuneButton", ContuneButton);
  v.Field("NextStage", NextStage);
  v.Field("FirstStage", FirstStage);
  v.Field("ValueFirst", ValueFirst);
  v.Field("Background", Background);
  v.Field("ValueBackground", ValueBackground);
  v.Field("Darknes", Darknes);
  v.Field("ValueDarknes", ValueDarknes);
  v.Field("SecondStage", SecondStage);
  v.Field("ValueSecond", ValueSecond);
  v.Field("CursialObject", CursialObject);
  v.Field("Icon", Icon);
  v.Field("Name", Name);
  v.Field("Hi", Hi);
  v.Method("ResetChanges", this, &LockScreenTransition::ResetChanges);
}

bool LockScreenTransition::IsRunning() const { return IsSequenceRunning(kUnlockSequence); }

// The layout is recorded at the first enable only. A later enable may follow an unlock that has
// moved things, and ResetChanges would then restore the moved state. The greeting is refreshed
// each time, so a changed name or picture shows.
void LockScreenTransition::OnEnable() {
  if (!recorded_) {
    recorded_ = true;
    if (const RectTransform* rect = RectOf(FirstStage.Get())) firstStagePosition_ = rect->anchoredPosition;
    if (const RectTransform* rect = RectOf(SecondStage.Get())) secondStageSize_ = rect->sizeDelta;
    if (const RectTransform* rect = RectOf(Background.Get())) backgroundSize_ = rect->sizeDelta;
    if (const Image* dim = Darknes.Get()) darkness_ = dim->color;
  }
  ShowGreeting();
}

// The greeting names this screen's own user: another computer's name would greet a stranger.
void LockScreenTransition::ShowGreeting() {
  World& world = *GetWorld();
  const auto* lock = Owner()->GetComponent<LockScren>();
  const int id = lock ? lock->SaveId() : ScreenSaveId(*Owner());
  if (Name) Name->SetText(world.Prefs().GetString(OsKey(kOsUserName, id), kDefaultUserName));
  if (Icon) ShowStoredPicture(world, Icon->GetComponent<RawImage>(), OsKey(kOsUserIcon, id));
}

Color LockScreenTransition::IconColor() const {
  const Image* image = Icon ? Icon->GetComponent<Image>() : nullptr;
  return image ? image->color : kHiddenIcon;
}

void LockScreenTransition::SetIconColor(Color color) {
  if (!Icon) return;
  if (auto* image = Icon->GetComponent<Image>()) image->SetColor(color);
  if (auto* raw = Icon->GetComponent<RawImage>()) raw->color = color;
  if (Name) Name->SetColor(color);
  if (Hi) Hi->SetColor(color);
}

// A call during a running unlock is ignored, as a second sequence would double the steps.
void LockScreenTransition::Play() {
  if (IsRunning()) return;
  StartSequence(Unlock(), std::string(kUnlockSequence));
}

// With the default fields, 20 steps raise the first stage by 20 * 30 = 600, widen the background
// by 20 * 20 = 400 and add 20 * 0.03 = 0.6 to the alpha of the dimming.
Sequence LockScreenTransition::Unlock() {
  if (Button* button = ContuneButton.Get()) button->Owner()->SetActive(false);
  for (int i = 0; i < Iterations; ++i) {
    co_await EndOfFrame();
    // The greeting starts on the tenth step and overlaps the rest, so Iterations must be at least
    // 10 for it to appear.
    if (i == 9) StartSequence(Greeting(), "Greeting");
    if (RectTransform* rect = RectOf(FirstStage.Get()))
      rect->SetAnchoredPosition(rect->anchoredPosition + Vector2{0, ValueFirst});
    if (RectTransform* rect = RectOf(Background.Get())) {
      // The height is set from the width, so the background is a square from the first step on.
      const float w = rect->sizeDelta.x + ValueBackground;
      rect->SetSizeDelta({w, w});
    }
    if (Image* dim = Darknes.Get()) dim->SetAlpha(dim->color.a + ValueDarknes);
  }
  if (FirstStage) FirstStage->SetActive(false);
  ShowChildren(CursialObject.Get(), true);
  if (auto* layout = CursialObject ? CursialObject->GetComponent<HorizontalLayoutGroup>() : nullptr) {
    layout->SetEnabled(false);
    layout->SetEnabled(true);
  }
  co_await EndOfFrame();
  auto* player = Owner()->GetComponent<AnimationPlayer>();
  if (player) player->Play("DotsLoading");
  co_await WaitSeconds(4.5f);
  if (player) player->Stop();
  if (NextStage) NextStage->SetActive(true);
  co_await EndOfFrame();
  // This must stay last, since going inactive stops the object's sequences. The desktop was
  // switched on before the wait, so it is already there when the lock screen goes.
  Owner()->SetActive(false);
}

Sequence LockScreenTransition::Greeting() {
  if (SecondStage) SecondStage->SetActive(true);
  // Half of the default 20 gives 10 steps, each adding 0.02 of the recorded size, so a stage that
  // starts at that size ends at 1.2 times it.
  for (int i = 0; i < Iterations / 2; ++i) {
    if (RectTransform* rect = RectOf(SecondStage.Get()))
      rect->SetSizeDelta(rect->sizeDelta + secondStageSize_ * ValueSecond);
    Color color = IconColor();
    color.a += 0.1f;
    SetIconColor(color);
    co_await EndOfFrame();
  }
}

// Sequences stop first, or a running unlock would go on shifting what is restored here. The
// recorded values come from OnEnable, which must have run before. NextStage and this object's own
// active state are left alone.
void LockScreenTransition::ResetChanges() {
  StopAllSequences();
  if (RectTransform* rect = RectOf(FirstStage.Get())) rect->SetAnchoredPosition(firstStagePosition_);
  if (RectTransform* rect = RectOf(SecondStage.Get())) rect->SetSizeDelta(secondStageSize_);
  if (RectTransform* rect = RectOf(Background.Get())) rect->SetSizeDelta(backgroundSize_);
  if (Image* dim = Darknes.Get()) dim->SetColor(darkness_);
  SetIconColor(kHiddenIcon);
  if (FirstStage) FirstStage->SetActive(true);
  if (Button* button = ContuneButton.Get()) button->Owner()->SetActive(true);
  if (SecondStage) SecondStage->SetActive(false);
  ShowChildren(CursialObject.Get(), false);
}

}  // namespace kb
