#pragma once
#include <string>

namespace game {

// A contact sheet for review: the first frame of every level of the list, in list order, each
// with its id under it, on one PNG.
class LevelSheet {
 public:
  static constexpr int COLUMNS = 8;
  static constexpr int FRAME_WIDTH = 270;
  static constexpr int FRAME_HEIGHT = 540;

  // 0 when the sheet was written, else 1 (the reason logged).
  static int Run(const std::string& listAsset, const std::string& file);
};

}  // namespace game
