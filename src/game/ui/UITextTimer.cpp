/*
 * Counts down in Update and rewrites the label when the whole second changes. Start first turns
 * the pattern's tokens into numbered placeholders, kept in parsedFormatString, and UpdateText
 * fills a copy of it at each change.
 */
#include "game/ui/UITextTimer.h"

#include <cstdio>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"
#include "game/services/OrlecLocalizedUIText.h"

namespace game {

SNIP_REGISTER_COMPONENT(UITextTimer);

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contains the token can't
  // loop forever.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string TwoDigits(int value) {
  char buffer[16];
  // Pads to at least two digits: 5 gives "05", while 123 stays "123".
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

}  // namespace

void UITextTimer::describe(engine::FieldVisitor& v) {
  v.field("localize", localize);
  v.field("format", format);
  v.field("formattingString", formattingString);
  v.field("localizeId", localizeId);
}

void UITextTimer::Start() {
  label = GetComponent<engine::Text>();
  // A localized pattern replaces the authored one, so this has to come before ParseFormat.
  if (localize)
    formattingString = OrlecLocalizedUIText::SafeGetText(localizeId, "FULL REFILL IN [M]:[S]");
  ParseFormat();
}

void UITextTimer::ParseFormat() {
  static const char* const kPlain[] = {"{0}", "{0}:{1}", "{0}:{1}:{2}"};
  if (formattingString.empty()) {
    // Indexed by the enum's value, so the order of kPlain must match Format.
    parsedFormatString = kPlain[static_cast<int>(format)];
    return;
  }
  parsedFormatString = formattingString;
  // With MINUTES, "[M]:[S]" becomes "{0}:{1}". Tokens the format doesn't use, such as [H] here,
  // stay in the text as they are.
  switch (format) {
    case Format::SECONDS:
      ReplaceAll(parsedFormatString, "[S]", "{0}");
      break;
    case Format::MINUTES:
      ReplaceAll(parsedFormatString, "[M]", "{0}");
      ReplaceAll(parsedFormatString, "[S]", "{1}");
      break;
    case Format::HOURS:
      ReplaceAll(parsedFormatString, "[H]", "{0}");
      ReplaceAll(parsedFormatString, "[M]", "{1}");
      ReplaceAll(parsedFormatString, "[S]", "{2}");
      break;
  }
}

void UITextTimer::InitTimer(float seconds) {
  updating = true;
  time = seconds;
}

void UITextTimer::Update() {
  if (!updating) return;
  time -= engine::Time::deltaTime;
  // The cast drops the fraction, so 59.9 seconds left counts as 59.
  int whole = static_cast<int>(time);
  if (whole != timeFlat) {
    timeFlat = whole;
    UpdateText();
    OnTimerTick();
  }
  if (time <= 0) {
    // Cleared before the event, so a listener can start a new countdown with InitTimer.
    updating = false;
    OnTimerUp();
  }
}

void UITextTimer::UpdateText() {
  std::string text = parsedFormatString;
  switch (format) {
    case Format::SECONDS:
      ReplaceAll(text, "{0}", std::to_string(timeFlat));
      break;
    case Format::MINUTES:
      // 125 seconds gives "02" and "05". Minutes don't wrap at the hour: 3700 seconds shows 61 and
      // 40.
      ReplaceAll(text, "{0}", TwoDigits(timeFlat / 60));
      ReplaceAll(text, "{1}", TwoDigits(timeFlat % 60));
      break;
    case Format::HOURS:
      // 3725 seconds gives 01, 02 and 05: the 125 seconds beyond the hour hold 2 whole minutes and
      // 5 seconds.
      ReplaceAll(text, "{0}", TwoDigits(timeFlat / 3600));
      ReplaceAll(text, "{1}", TwoDigits(timeFlat % 3600 / 60));
      ReplaceAll(text, "{2}", TwoDigits(timeFlat % 60));
      break;
  }
  if (label) label->text = text;
}

}  // namespace game
