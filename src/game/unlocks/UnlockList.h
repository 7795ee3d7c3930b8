#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/ArrayExtensions.h"
#include "game/unlocks/FirstUnlocks.h"
#include "game/unlocks/UnlockControllerAccess.h"
#include "game/unlocks/UnlockPage.h"

namespace game {

// The pages of one skin family with its starting skin and scripted first unlocks; T is the
// family's skin class. Authored as a data file (see UnlockListReader).
template <class T>
class UnlockList {
 public:
  using Item = std::shared_ptr<T>;

  // The asset name of the list, for messages.
  std::string name;
  Item starting;
  std::vector<UnlockPage> pages;
  std::vector<FirstUnlocks> firstUnlocks;

  // Builds the name lookup; throws std::runtime_error on a skin listed twice.
  void Init() {
    lookup.clear();
    for (const UnlockPage& page : pages) {
      for (const auto& visual : page.visuals) {
        if (!visual) continue;
        if (lookup.contains(visual->name))
          throw std::runtime_error("unlock list " + name + " contains duplicate \"" + visual->name +
                                   "\"");
        lookup.emplace(visual->name, std::dynamic_pointer_cast<T>(visual));
      }
    }
  }

  Item GetByName(const std::string& skinName) const {
    auto it = lookup.find(skinName);
    return it == lookup.end() ? nullptr : it->second;
  }

  std::vector<UnlockPage*> GetPagesByType(UnlockPageType t) {
    std::vector<UnlockPage*> found;
    for (UnlockPage& page : pages)
      if (page.type == t) found.push_back(&page);
    return found;
  }

  const UnlockPage* GetPageById(const std::string& id) const {
    for (const UnlockPage& page : pages)
      if (page.id == id) return &page;
    return nullptr;
  }

  int GetItemCount() const {
    int count = 0;
    for (const UnlockPage& page : pages) count += static_cast<int>(page.visuals.size());
    return count;
  }

  bool IsUnlockAvailableInPageByNumber(int number) const {
    if (!IsPageNumber(number)) return false;
    UnlockControllerAccess::Require();
    return pages[number].IsUnlockAvailable();
  }

  bool IsUnlockAvailableInPageByType(UnlockPageType t) const {
    UnlockControllerAccess::Require();
    for (const UnlockPage& page : pages)
      if (page.type == t && page.IsUnlockAvailable()) return true;
    return false;
  }

  std::vector<Item> GetAllLockedItemsByPage(int number) const {
    if (!IsPageNumber(number)) return {};
    UnlockControllerAccess::Require();
    return pages[number].template GetAllLockedItems<T>();
  }

  std::vector<Item> GetAllLockedItemsByPageType(UnlockPageType t) const {
    UnlockControllerAccess::Require();
    std::vector<Item> items;
    for (const UnlockPage& page : pages)
      if (page.type == t) Append(items, page.template GetAllLockedItems<T>());
    return items;
  }

  std::vector<Item> GetAllItemsByPageType(UnlockPageType t) const {
    UnlockControllerAccess::Require();
    std::vector<Item> items;
    for (const UnlockPage& page : pages)
      if (page.type == t) Append(items, page.template GetAllItems<T>());
    return items;
  }

  std::vector<Item> GetAllItemsByPageNumber(int number) const {
    if (!IsPageNumber(number)) return {};
    UnlockControllerAccess::Require();
    return pages[number].template GetAllItems<T>();
  }

  // The skin to award for unlock number `unlockNumber` among the pages of type t: the scripted
  // candidate while it is still locked, else a random locked skin of those pages.
  Item GetUnlockForPageType(UnlockPageType t, int unlockNumber) const {
    for (const FirstUnlocks& entry : firstUnlocks) {
      if (entry.type != t || !entry.id.empty()) continue;
      if (Item candidate = LockedCandidate(entry, unlockNumber)) return candidate;
      break;
    }
    return ArrayExtensions::Random(GetAllLockedItemsByPageType(t)).value_or(nullptr);
  }

  Item GetUnlockForPage(const UnlockPage& page, int unlockNumber) const {
    if (const FirstUnlocks* entry = EntryForPageId(page.id))
      if (Item candidate = LockedCandidate(*entry, unlockNumber)) return candidate;
    return ArrayExtensions::Random(page.template GetAllLockedItems<T>()).value_or(nullptr);
  }

  Item GetUnlockForPageId(const std::string& id, int unlockNumber) const {
    const UnlockPage* page = GetPageById(id);
    return page ? GetUnlockForPage(*page, unlockNumber) : nullptr;
  }

 private:
  bool IsPageNumber(int number) const {
    return number >= 0 && number < static_cast<int>(pages.size());
  }

  // Entries with an empty id serve a page type, so they never match a page by id.
  const FirstUnlocks* EntryForPageId(const std::string& id) const {
    if (id.empty()) return nullptr;
    for (const FirstUnlocks& entry : firstUnlocks)
      if (entry.id == id) return &entry;
    return nullptr;
  }

  static Item LockedCandidate(const FirstUnlocks& entry, int unlockNumber) {
    Item candidate = std::dynamic_pointer_cast<T>(entry.GetElement(unlockNumber));
    if (!candidate || UnlockControllerAccess::IsUnlocked(*candidate)) return nullptr;
    return candidate;
  }

  static void Append(std::vector<Item>& to, std::vector<Item> more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }

  std::unordered_map<std::string, Item> lookup;
};

}  // namespace game
