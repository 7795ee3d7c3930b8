#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EnumJson.h"
#include "engine/ui/Text.h"

namespace game {

// A countdown written into its text every whole second, as seconds, minutes:seconds or
// hours:minutes:seconds, optionally inside an authored (or localized) pattern with the tokens
// [H], [M] and [S].
class UITextTimer : public engine::Component {
 public:
  enum class Format { SECONDS = 0, MINUTES = 1, HOURS = 2 };

  bool localize = false;
  Format format = Format::MINUTES;
  std::string formattingString;
  std::string localizeId;
  std::string parsedFormatString;
  engine::Event<> OnTimerUp;
  engine::Event<> OnTimerTick;
  engine::Ref<engine::Text> label;
  float time = 0;
  int timeFlat = 0;
  bool updating = false;

  void describe(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void InitTimer(float seconds);
  void UpdateText();

 private:
  void ParseFormat();
};

SNIP_ENUM_JSON(UITextTimer::Format, {UITextTimer::Format::SECONDS, "SECONDS"},
               {UITextTimer::Format::MINUTES, "MINUTES"}, {UITextTimer::Format::HOURS, "HOURS"})

}  // namespace game
