// Saved records and the tolerant array parser, on the game's own record types.
#include "FuzzSupport.h"
#include "engine/platform/JsonRecord.h"
#include "game/economy/EnergyController.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelController.h"
#include "game/services/DataUtils.h"
#include "game/unlocks/DataSave.h"

namespace {

// Parses the text into a record, writes that record out and parses the result again, so the writer
// also meets whatever odd values survived the first pass. The two records are not compared and the
// problems are only collected: a run fails by crashing, not by a mismatch.
template <class T>
void RoundTrip(const std::string& text) {
  T record{};
  std::vector<std::string> problems;
  engine::JsonRecord::FromText(text, record, problems);
  T again{};
  engine::JsonRecord::FromText(engine::JsonRecord::ToText(record), again, problems);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  const std::string text = fuzz::Text(data, size);
  // Every type gets the same text, so input shaped for one record is foreign to the others.
  RoundTrip<game::LevelController::Data>(text);
  RoundTrip<game::GameController::Data>(text);
  RoundTrip<game::EnergyController::Data>(text);
  RoundTrip<game::DataSave>(text);
  game::DataUtils::JsonWrap<int>::FromJson(text, "[1,2]");
  game::DataUtils::JsonWrap<std::string>::FromJson(text);
  return 0;
}
