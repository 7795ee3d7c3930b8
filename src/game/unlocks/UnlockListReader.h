/*
 * Turns the text of an unlock list file into an UnlockList. Load fetches and parses the text, Read
 * takes JSON that is already parsed, and both end in UnlockReader::List, which walks the members
 * in order. Small helpers replace an absent or null member with a default and throw on a wrong
 * type, giving a path such as pages[2].id as the place of the error. The result has no name lookup
 * yet, so Init must run on the list before GetByName can find a skin.
 */
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/unlocks/UnlockList.h"

namespace game {

// Reads an unlock list file:
//   { "starting": skin, "pages": [ { "id", "type", "visuals": [skins], "values": [ints] } ],
//     "firstUnlocks": [ { "type", "id", "unlocks": [ { "visuals": [skins] } ] } ] }
// Skins are asset names of the list's family, loaded through `load` (which throws with the
// reason when a skin cannot be had). A malformed file or a starting skin that cannot be loaded
// throws std::invalid_argument naming the file and the member; any other skin that cannot be
// loaded is logged and left out.
template <class T>
class UnlockListReader {
 public:
  using Resolve = std::function<std::shared_ptr<T>(const std::string& name)>;

  // The asset name serves both as the prefix of error messages and, through Read, as the name of
  // the list.
  static UnlockList<T> Load(const std::string& assetName, const Resolve& resolve) {
    std::string text, error;
    if (!engine::Assets::ReadText(assetName, text, error))
      throw std::invalid_argument("unlock list " + assetName + ": " + error);
    // With exceptions turned off, parse returns a discarded value on bad syntax, which becomes an
    // error that carries the asset name.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) throw std::invalid_argument(assetName + ": not valid JSON");
    return Read(j, assetName, resolve);
  }

  static UnlockList<T> Read(const nlohmann::json& j, const std::string& source,
                            const Resolve& resolve) {
    UnlockReader reader{source, resolve};
    return reader.List(j);
  }

 private:
  // Holds references only, so it must not outlive the arguments of Read.
  struct UnlockReader {
    const std::string& source;
    const Resolve& resolve;

    // Type depends on [[noreturn]]: its catch branch ends in Fail without returning a value.
    [[noreturn]] void Fail(const std::string& where, const std::string& reason) const {
      throw std::invalid_argument(source + ": " + where + ": " + reason);
    }
    // A misspelt member would silently drop authored skins, so every member must be known.
    void OnlyMembers(const nlohmann::json& object, std::initializer_list<const char*> names,
                     const std::string& where) const {
      // Checked before the loop because items() on an array yields indices as keys, which would be
      // reported as the unknown member "0".
      if (!object.is_object()) Fail(where, "expected an object");
      for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* name : names) known = known || key == name;
        if (!known) Fail(where, "unknown member \"" + key + "\"");
      }
    }
    const nlohmann::json& Member(const nlohmann::json& object, const char* name,
                                 const std::string& where) const {
      // An absent member comes back as this shared null, so callers treat it just like an explicit
      // null. It is static because it is returned by reference; otherwise the result points into
      // `object`, which must stay alive while it is used.
      static const nlohmann::json absent;
      if (!object.is_object()) Fail(where, "expected an object");
      auto it = object.find(name);
      return it == object.end() ? absent : *it;
    }
    std::string Text(const nlohmann::json& value, const std::string& where) const {
      // An empty string means no id for a page or first-unlock entry, while List rejects it for
      // the starting skin.
      if (value.is_null()) return "";
      if (!value.is_string()) Fail(where, "expected a string");
      return value.get<std::string>();
    }
    const nlohmann::json& Array(const nlohmann::json& value, const std::string& where) const {
      // Static so that the returned reference stays valid; a loop over a missing array then simply
      // runs zero times.
      static const nlohmann::json empty = nlohmann::json::array();
      if (value.is_null()) return empty;
      if (!value.is_array()) Fail(where, "expected an array");
      return value;
    }
    UnlockPageType Type(const nlohmann::json& value, UnlockPageType fallback,
                        const std::string& where) const {
      // Only an absent or null type takes the fallback. A misspelt type name fails the whole file,
      // with the position added to the parser's message.
      if (value.is_null()) return fallback;
      try {
        return value.get<UnlockPageType>();
      } catch (const std::exception& error) {
        Fail(where, error.what());
      }
    }
    std::shared_ptr<T> Skin(const std::string& name) const {
      std::shared_ptr<T> skin = resolve(name);
      // Covers a resolver that returns null instead of throwing, so no null skin enters a list.
      if (!skin) throw std::invalid_argument("no skin \"" + name + "\"");
      return skin;
    }
    std::vector<std::shared_ptr<VisualData>> Skins(const nlohmann::json& value,
                                                   const std::string& where) const {
      std::vector<std::shared_ptr<VisualData>> skins;
      // Called outside the try, so `visuals` of the wrong type fails the whole file, while a bad
      // entry inside the array costs only that entry.
      const nlohmann::json& names = Array(value, where);
      for (size_t i = 0; i < names.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        try {
          skins.push_back(Skin(Text(names[i], at)));
        } catch (const std::exception& error) {
          // Later skins close the gap: if the second of three fails, the result holds two and the
          // third sits at index 1.
          engine::Log::Error(source + ": " + at + ": " + error.what() + "; left out");
        }
      }
      return skins;
    }
    UnlockList<T> List(const nlohmann::json& j) const {
      // Any throw from here on discards the partly built list, so the caller gets a finished list
      // or none.
      OnlyMembers(j, {"starting", "pages", "firstUnlocks"}, "list");
      UnlockList<T> list;
      list.name = source;
      const std::string startingName = Text(Member(j, "starting", "starting"), "starting");
      if (startingName.empty()) Fail("starting", "missing");
      try {
        list.starting = Skin(startingName);
      } catch (const std::exception& error) {
        // The starting skin has no substitute, so its load error fails the file instead of being
        // logged as in Skins.
        Fail("starting", error.what());
      }

      const nlohmann::json& pages = Array(Member(j, "pages", "pages"), "pages");
      for (size_t p = 0; p < pages.size(); ++p) {
        const std::string at = "pages[" + std::to_string(p) + "]";
        OnlyMembers(pages[p], {"id", "type", "visuals", "values"}, at);
        UnlockPage page;
        page.id = Text(Member(pages[p], "id", at), at + ".id");
        page.type = Type(Member(pages[p], "type", at), UnlockPageType::Blocked, at + ".type");
        page.visuals = Skins(Member(pages[p], "visuals", at), at + ".visuals");
        // The number of values need not match the number of skins, because UnlockPage clamps its
        // index and repeats the last value.
        for (const nlohmann::json& value : Array(Member(pages[p], "values", at), at + ".values")) {
          if (!value.is_number_integer()) Fail(at + ".values", "expected integers");
          page.values.push_back(value.get<int>());
        }
        list.pages.push_back(std::move(page));
      }

      const nlohmann::json& entries =
          Array(Member(j, "firstUnlocks", "firstUnlocks"), "firstUnlocks");
      for (size_t e = 0; e < entries.size(); ++e) {
        const std::string at = "firstUnlocks[" + std::to_string(e) + "]";
        OnlyMembers(entries[e], {"type", "id", "unlocks"}, at);
        FirstUnlocks entry;
        // The default differs from that of pages. The type only matters when the id is empty:
        // GetUnlockForPageType skips entries with an id, and GetUnlockForPage matches by id alone.
        entry.type = Type(Member(entries[e], "type", at), UnlockPageType::Gems, at + ".type");
        entry.id = Text(Member(entries[e], "id", at), at + ".id");
        const nlohmann::json& unlocks = Array(Member(entries[e], "unlocks", at), at + ".unlocks");
        for (size_t u = 0; u < unlocks.size(); ++u) {
          const std::string unlockAt = at + ".unlocks[" + std::to_string(u) + "]";
          OnlyMembers(unlocks[u], {"visuals"}, unlockAt);
          // The step is added even when all its skins were left out, so later steps keep their
          // index in `unlocks`.
          entry.unlocks.push_back(
              {Skins(Member(unlocks[u], "visuals", unlockAt), unlockAt + ".visuals")});
        }
        list.firstUnlocks.push_back(std::move(entry));
      }
      return list;
    }
  };
};

}  // namespace game
