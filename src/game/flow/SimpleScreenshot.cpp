/*
 * Watches one key and, when it goes down, writes a screenshot under a name built from the device
 * clock. Update leads to Take, which makes the folder, lets FileName and FreePath settle the path
 * and hands it to the engine's ScreenCapture.
 */
#include "game/flow/SimpleScreenshot.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/app/ScreenCapture.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceClock.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"

namespace game {

SNIP_REGISTER_COMPONENT(SimpleScreenshot);

namespace {
constexpr const char* FOLDER = "screenshots";
}

void SimpleScreenshot::describe(engine::FieldVisitor& v) {
  v.field("key", key);
  v.field("superSize", superSize);
}

void SimpleScreenshot::Update() {
  const engine::Input* input = world().findService<engine::Input>();
  if (!input || key.empty()) return;
  // Only the first character of the key counts, in lower case, so "Z" and "z" are the same. The
  // cast is needed because tolower is undefined for negative char values.
  if (input->GetKeyDown(std::tolower(static_cast<unsigned char>(key.front())))) Take();
}

std::string SimpleScreenshot::FileName(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Hours 0 and 12 both become 12, and 13 becomes 1.
  const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char name[64];
  std::snprintf(name, sizeof name, "Screenshot_%02d-%02d-%04d-%02d-%02d-%02d.png", local.tm_mday,
                local.tm_mon + 1, local.tm_year + 1900, hour12, local.tm_min, local.tm_sec);
  return name;
}

// Tries the plain name first and then adds _2, _3 and so on before the extension, always starting
// from the base name: a.png, a_2.png, a_3.png.
std::string SimpleScreenshot::FreePath(const std::string& folder, const std::string& fileName) {
  const std::filesystem::path base = std::filesystem::path(folder) / fileName;
  std::filesystem::path path = base;
  // The name has whole seconds on a 12-hour clock: a second picture must not replace the first.
  for (int n = 2; std::filesystem::exists(path); ++n)
    path = base.parent_path() /
           (base.stem().string() + "_" + std::to_string(n) + base.extension().string());
  return path.string();
}

void SimpleScreenshot::Take() {
  engine::ScreenCapture& capture = world().service<engine::ScreenCapture>();
  // An empty capture folder means there is nowhere to save, so no picture is taken.
  if (capture.folder.empty()) return;
  const std::string folder = (std::filesystem::path(capture.folder) / FOLDER).string();
  std::error_code error;
  // A folder that already exists is not an error here; the error_code overload reports failures
  // without throwing.
  std::filesystem::create_directories(folder, error);
  if (error) {
    engine::Log::Error("Cannot make the screenshot folder " + folder + ": " + error.message());
    return;
  }
  const std::string path = FreePath(folder, FileName(engine::DeviceClock::Now()));
  capture.Capture(path, superSize);
  engine::Log::Info("Took screenshot: " + path);
}

}  // namespace game
