/*
 * Draws a grid of level pictures into a single PNG. Run gives an entry a tile by its index, and
 * FirstFrame builds that level in a world of its own, renders one frame offscreen and returns the
 * pixels for copying. A level that cannot be built gets a text in its tile instead, so the others
 * keep their places.
 */
#include "game/flow/LevelSheet.h"

#include <vector>

#include "engine/app/OffscreenDisplay.h"
#include "engine/app/PngCanvas.h"
#include "engine/core/Log.h"
#include "game/flow/LevelRun.h"
#include "game/levels/Level.h"
#include "game/levels/LevelsData.h"

namespace game {
namespace {
constexpr int kCaption = 44;
constexpr int kGap = 8;
const engine::PngColor kBackground{38, 40, 48, 255};
const engine::PngColor kCaptionColor{240, 240, 240, 255};

// The level as the player first sees it: built and set up, one frame drawn.
bool FirstFrame(const LevelTemplate& level, std::vector<std::uint8_t>& pixels) {
  LevelRun run(level);
  if (!run.built()) return false;
  // The display is created before the frame runs, so that the frame is drawn into it. The pixels
  // are copied out before the display and the world end with this function.
  engine::OffscreenDisplay frame(run.world(), LevelSheet::FRAME_WIDTH, LevelSheet::FRAME_HEIGHT);
  frame.Clear(0, 0, 0);
  run.level().Setup();
  run.Frame();
  pixels = frame.Pixels();
  return true;
}
}  // namespace

int LevelSheet::Run(const std::string& listAsset, const std::string& file) {
  LevelsData list;
  std::string error;
  if (!LevelsData::Load(listAsset, list, error)) {
    engine::Log::Error("[Sheet] Cannot read the level list " + listAsset + ": " + error);
    return 1;
  }
  const int count = static_cast<int>(list.levels.size());
  // Rounds up, so a last row that is partly filled still gets its space: 35 levels in 8 columns
  // give 42 / 8 = 5 rows.
  const int rows = (count + COLUMNS - 1) / COLUMNS;
  const int tileWidth = FRAME_WIDTH + kGap, tileHeight = FRAME_HEIGHT + kCaption + kGap;
  engine::PngCanvas sheet(COLUMNS * tileWidth + kGap, rows * tileHeight + kGap, kBackground);
  int failures = 0;
  for (int i = 0; i < count; ++i) {
    // The leading gap is the sheet's margin. Tiles are 278 by 592, so index 10 lands in column 2
    // of row 1, at x = 8 + 556 = 564 and y = 8 + 592 = 600.
    const int x = kGap + (i % COLUMNS) * tileWidth, y = kGap + (i / COLUMNS) * tileHeight;
    const auto& level = list.levels[static_cast<size_t>(i)];
    std::vector<std::uint8_t> pixels;
    if (!level || !FirstFrame(*level, pixels)) {
      ++failures;
      sheet.Text(level ? level->name + ": not built" : "missing", x + FRAME_WIDTH / 2,
                 y + FRAME_HEIGHT / 2, 24, kCaptionColor, true);
      continue;
    }
    sheet.Picture(pixels, FRAME_WIDTH, FRAME_HEIGHT, {x, y, FRAME_WIDTH, FRAME_HEIGHT});
    sheet.Text(level->name, x + FRAME_WIDTH / 2, y + FRAME_HEIGHT + 4, 32, kCaptionColor, true);
  }
  if (!sheet.SavePng(file, error)) {
    engine::Log::Error("[Sheet] " + error);
    return 1;
  }
  engine::Log::Info("[Sheet] " + std::to_string(count) + " levels on " + file);
  // A missing or unbuilt level makes the result 1 even though the sheet has been saved.
  return failures == 0 ? 0 : 1;
}

}  // namespace game
