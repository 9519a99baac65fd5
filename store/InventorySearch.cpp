// The search: one result list of the owned items whose shown title has words that begin
// with every word typed.

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Utf8.h"
#include "store/InventoryScreen.h"
#include "store/SearchWords.h"

namespace kb {

void InventoryScreen::Search() {
  const std::string text = SearchInput ? SearchInput->GetText() : std::string();
  RemoveSearchList();
  if (text.empty()) {
    if (ScrollRect* page = PageView(lastPageIndex)) page->Owner()->SetActive(true);
    return;
  }
  const ContentData* catalogue = Catalogue();
  if (!catalogue || !ContentScrollerPrefab || !PagesParent) return;
  // The search reads the titles the cards show, so every page needs its cards.
  for (std::size_t p = 0; p < PagesLocalObjects.size(); ++p) SpawnPageCards(static_cast<int>(p));
  for (const PageLocalObject& page : PagesLocalObjects)
    if (page.ContentScroller) page.ContentScroller->Owner()->SetActive(false);
  SearchScroll = SpawnList("SearchScroll");
  if (!SearchScroll) return;

  InputWords = GetWords(text);
  const std::size_t textLength = CharacterCount(text);
  for (std::size_t p = 0; p < PagesLocalObjects.size(); ++p) {
    const auto& items = catalogue->ContentGroup[p].Items;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (CharacterCount(items[i].NameKey) < textLength) continue;
      const InventoryItem* card = PagesLocalObjects[p].ItemsLocalObjects[i].itemScript.Get();
      if (!card || !card->title) continue;
      ItemNameWords = GetWords(card->title->text);
      if (!СompareInputAndName(InputWords, ItemNameWords)) continue;
      Log::Info("Found: i: " + std::to_string(p) + " j: " + std::to_string(i) + " static: " + std::to_string(p));
      const int page = static_cast<int>(p);
      SpawnItemElement(*SearchScroll->content->Owner(), page, static_cast<int>(i), page, true);
    }
  }
  PlaceView(SearchScroll.Get());
  StartSequence(ResetSearchContentNextFrame(), "SearchContent");
}

Sequence InventoryScreen::ResetSearchContentNextFrame() {
  co_await EndOfFrame();
  ResetContent(SearchScroll.Get());
}

// Taking the search away shows the page that was open before it, so a screen closed with a
// search open opens again on that page.
void InventoryScreen::DestroySearch() {
  if (!SearchScroll) return;
  RemoveSearchList();
  if (SearchInput) SearchInput->SetTextWithoutNotify("");
  if (ScrollRect* page = PageView(lastPageIndex)) page->Owner()->SetActive(true);
}

void InventoryScreen::RemoveSearchList() {
  if (SearchScroll) GetWorld()->Destroy(SearchScroll->Owner()->Parent());
  SearchScroll = nullptr;
  ItemNameWords.clear();
  InputWords.clear();
}

}  // namespace kb
