/*
 * Finds font files for named faces and keeps opened fonts cached for the whole run. Get looks in
 * its cache first, then asks PathOf for a file, starts SDL_ttf if needed and opens the font. Both
 * caches remember failures as well as successes, and neither is guarded by a lock.
 */
#include "engine/ui/FontLibrary.h"

#include <map>
#include <system_error>
#include <tuple>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Candidates are in order of preference; the first one found in any folder is used.
const std::map<std::string, std::vector<std::string>>& FaceFiles() {
  static const std::map<std::string, std::vector<std::string>> faces = {
      {"bold", {"DejaVuSans-Bold.ttf", "LiberationSans-Bold.ttf", "FreeSansBold.ttf"}},
      {"regular", {"DejaVuSans.ttf", "LiberationSans-Regular.ttf", "FreeSans.ttf"}},
      {"condensed", {"DejaVuSansCondensed-Bold.ttf", "DejaVuSans-Bold.ttf"}},
      {"cjk", {"DroidSansFallbackFull.ttf", "DroidSansFallback.ttf", "NotoSansCJK-Bold.ttc"}}};
  return faces;
}

// The data root comes first, so a font shipped there wins over an installed one of the same name.
std::vector<std::filesystem::path> SearchFolders() {
  return {Assets::DataRoot() / "fonts", "/usr/share/fonts/truetype/dejavu",
          "/usr/share/fonts/truetype/droid", "/usr/share/fonts", "/usr/local/share/fonts"};
}

std::filesystem::path FindFile(const std::string& fileName) {
  std::error_code ec;
  // Direct lookups in every folder come before the much slower recursive walks. The error_code
  // overloads make an unreadable folder count as a miss instead of throwing.
  for (const auto& folder : SearchFolders()) {
    if (std::filesystem::exists(folder / fileName, ec)) return folder / fileName;
  }
  for (const auto& folder : SearchFolders()) {
    if (!std::filesystem::is_directory(folder, ec)) continue;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->path().filename() == fileName) return it->path();
  }
  return {};
}

// Separators are refused because the name is joined to each search folder, and a path could lead
// outside it.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name != "." && name != "..";
}

bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() == 0) return true;
  Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
  return false;
}

// Open fonts live for the run and are closed at exit.
class OpenFonts {
 public:
  // Fonts have to be closed before TTF_Quit shuts the library down. Failed entries are null and
  // skipped.
  ~OpenFonts() {
    for (auto& [key, font] : fonts)
      if (font) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
  }
  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;
};

}  // namespace

std::filesystem::path FontLibrary::PathOf(const std::string& face) {
  static std::map<std::string, std::filesystem::path> resolved;
  if (auto it = resolved.find(face); it != resolved.end()) return it->second;
  std::vector<std::string> candidates;
  if (auto it = FaceFiles().find(face); it != FaceFiles().end())
    candidates = it->second;
  else if (IsPlainFileName(face))
    candidates = {face};
  std::filesystem::path found;
  for (const auto& candidate : candidates)
    if (found = FindFile(candidate); !found.empty()) break;
  if (found.empty()) Log::Error("No font file found for the face '" + face + "'.");
  // An empty path is stored too, so a missing face is searched for and logged once; a file added
  // later is not noticed during this run.
  resolved[face] = found;
  return found;
}

// The cache owns the returned font, so callers must not close it; null means it could not be
// provided.
TTF_Font* FontLibrary::Get(const std::string& face, int pixelSize, int outline) {
  static OpenFonts open;
  auto& fonts = open.fonts;
  // The outline is set on the font itself, so "bold" at 32 with outlines 0 and 2 needs two
  // separate fonts.
  auto key = std::make_tuple(face, pixelSize, outline);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  TTF_Font* font = nullptr;
  std::filesystem::path path = PathOf(face);
  if (!path.empty() && pixelSize > 0 && EnsureTtf()) {
    font = TTF_OpenFont(path.string().c_str(), pixelSize);
    if (!font)
      Log::Error("Cannot open the font " + path.string() + ": " + TTF_GetError());
    else if (outline > 0)
      TTF_SetFontOutline(font, outline);
  }
  // Null is cached as well, so a failed combination is not retried on each request.
  fonts[key] = font;
  return font;
}

TTF_Font* FontLibrary::Fallback(int pixelSize, int outline) {
  return Get("cjk", pixelSize, outline);
}

}  // namespace engine
