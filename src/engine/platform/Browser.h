#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Whether this build runs as a web page.
bool RunsInBrowser();

// In the browser the data folder lives in memory; each file the game writes atomically is also
// kept in the page's local storage, whose single-item writes are atomic, so a reload in the middle
// of a save finds the old or the new text. Elsewhere both calls do nothing.
void RestoreFolderFromBrowserStorage(const std::filesystem::path& folder);
void KeepInBrowserStorage(const std::filesystem::path& file, const std::string& text);

// Sets `window.snipGame` to this JSON object text, for the page and for browser tests to read.
// Does nothing outside the browser.
void PublishPageState(const std::string& json);

}  // namespace engine
