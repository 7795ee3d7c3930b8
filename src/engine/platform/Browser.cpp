#include "engine/platform/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

constexpr const char* kPrefix = "snip:";

// JavaScript bodies: the C++ formatter would split its operators.
// clang-format off
EM_JS(int, BrowserStorageCount, (), {
  try {
    return window.localStorage.length;
  } catch (e) {
    return 0;
  }
});

// The key at `index`, or an empty string; the caller frees the result.
EM_JS(char*, BrowserStorageKey, (int index), {
  var key = "";
  try {
    key = window.localStorage.key(index) || "";
  } catch (e) {
  }
  return stringToNewUTF8(key);
});

EM_JS(char*, BrowserStorageGet, (const char* key), {
  var value = null;
  try {
    value = window.localStorage.getItem(UTF8ToString(key));
  } catch (e) {
  }
  return stringToNewUTF8(value === null ? "" : value);
});

EM_JS(int, BrowserStorageSet, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, BrowserPublishState, (const char* json), {
  try {
    window.snipGame = JSON.parse(UTF8ToString(json));
  } catch (e) {
  }
});
// clang-format on

std::string TakeString(char* text) {
  std::string result = text ? text : "";
  std::free(text);
  return result;
}

}  // namespace

void RestoreFolderFromBrowserStorage(const std::filesystem::path& folder) {
  // The folder's own spelling may end in a separator; its files' keys never have two.
  const std::string prefix =
      kPrefix + (folder / "x").lexically_normal().parent_path().string() + "/";
  for (int i = 0, count = BrowserStorageCount(); i < count; ++i) {
    const std::string key = TakeString(BrowserStorageKey(i));
    if (key.rfind(prefix, 0) != 0) continue;
    const std::string name = key.substr(prefix.size());
    // Only plain file names of this folder come back; anything else is not ours.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
      continue;
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out << TakeString(BrowserStorageGet(key.c_str()));
    if (!out) Log::Error("Could not restore " + name + " from the browser's storage");
  }
}

void KeepInBrowserStorage(const std::filesystem::path& file, const std::string& text) {
  const std::string key = kPrefix + file.lexically_normal().string();
  if (!BrowserStorageSet(key.c_str(), text.c_str()))
    Log::Error("The browser's storage refused " + file.filename().string() +
               "; it lasts until the page closes");
}

void PublishPageState(const std::string& json) { BrowserPublishState(json.c_str()); }

bool RunsInBrowser() { return true; }
#else
bool RunsInBrowser() { return false; }
void PublishPageState(const std::string&) {}
void RestoreFolderFromBrowserStorage(const std::filesystem::path&) {}
void KeepInBrowserStorage(const std::filesystem::path&, const std::string&) {}
#endif

}  // namespace engine
