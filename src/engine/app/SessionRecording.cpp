/*
 * Turns a recording into JSON and back. ToJson packs the frame times into runs and writes the
 * entries through EntryJson; FromJson checks the header, unpacks the runs, reads the entries
 * through ReadEntry and gives up at the first fault, with the reason in `error`. EntryJson and
 * ReadEntry have to agree on the members of each event, since the one writes what the other
 * demands. IsRecordingFile and LoadFile read their file under the same limits.
 */
#include "engine/app/SessionRecording.h"

#include <array>
#include <utility>

#include "engine/core/BoundedJson.h"

namespace engine {
namespace {

using Type = InputEvent::Type;

// These names are part of the file format: EntryJson writes them and ReadEntry looks them up, so
// changing one makes existing recordings unreadable. A new input type needs a row here and a
// larger array size.
constexpr std::array<std::pair<Type, const char*>, 8> kTypeNames = {{
    {Type::MouseDown, "MouseDown"},
    {Type::MouseUp, "MouseUp"},
    {Type::MouseMove, "MouseMove"},
    {Type::TouchDown, "TouchDown"},
    {Type::TouchMove, "TouchMove"},
    {Type::TouchUp, "TouchUp"},
    {Type::KeyDown, "KeyDown"},
    {Type::KeyUp, "KeyUp"},
}};
// Stands in the same "event" member as the names above but marks an entry's kind, not an input
// type, so it must differ from all of them.
constexpr const char* kFocus = "Focus";

// Long sessions run to some megabytes; deeper or wider data than a recording has is refused.
constexpr JsonLimits kLimits{64 * 1024 * 1024, 8, 64};

const char* TypeName(Type type) {
  for (const auto& [t, name] : kTypeNames)
    if (t == type) return name;
  // A type without a row in the table is written under this name, which ReadEntry refuses as
  // unknown.
  return "?";
}

bool IsMouse(Type t) { return t == Type::MouseDown || t == Type::MouseUp || t == Type::MouseMove; }
bool IsTouch(Type t) { return t == Type::TouchDown || t == Type::TouchMove || t == Type::TouchUp; }

// Writes only the members that the entry's kind and input type use. Whatever is neither mouse nor
// touch is written as a key event.
nlohmann::ordered_json EntryJson(const SessionRecording::Entry& e) {
  nlohmann::ordered_json j = {{"frame", e.frame}};
  if (e.kind == SessionRecording::Entry::Kind::Focus) {
    j["event"] = kFocus;
    j["focus"] = e.focus;
    return j;
  }
  const InputEvent& in = e.input;
  j["event"] = TypeName(in.type);
  if (IsMouse(in.type)) {
    j["x"] = in.x;
    j["y"] = in.y;
    j["left"] = in.leftButton;
  } else if (IsTouch(in.type)) {
    j["device"] = in.touchDevice;
    j["finger"] = in.finger;
    j["touchX"] = in.touchX;
    j["touchY"] = in.touchY;
  } else {
    j["key"] = in.key;
    j["repeat"] = in.repeat;
  }
  // A gated press never reached the interface, so it has no object to name. An ungated press gets
  // "over" even when it is empty, because ReadEntry insists on the member.
  if (e.kind == SessionRecording::Entry::Kind::Gated)
    j["gated"] = true;
  else if (in.type == Type::MouseDown || in.type == Type::TouchDown)
    j["over"] = e.over;
  return j;
}

// Reads member `name` of `j` into `out`; false (with the reason) when it is missing or of
// another kind.
template <class T>
bool Read(const nlohmann::json& j, const char* name, T& out, std::string& error) {
  // The type of `out` decides which JSON kind fits. A floating-point member also takes a whole
  // number, so 1 will do for 1.0, but an integer member refuses 1.0. On failure `out` keeps its
  // value.
  auto it = j.find(name);
  bool fits = false;
  if (it != j.end()) {
    if constexpr (std::is_same_v<T, bool>)
      fits = it->is_boolean();
    else if constexpr (std::is_same_v<T, std::string>)
      fits = it->is_string();
    else if constexpr (std::is_floating_point_v<T>)
      fits = it->is_number();
    else
      fits = it->is_number_integer();
  }
  if (!fits) {
    error = std::string("'") + name + "' is missing or of the wrong kind";
    return false;
  }
  out = it->get<T>();
  return true;
}

// Fills the entry as it goes, so after a false return it may be half filled and has to be dropped,
// as FromJson does.
bool ReadEntry(const nlohmann::json& j, SessionRecording::Entry& e, std::string& error) {
  if (!j.is_object()) {
    error = "an action must be an object";
    return false;
  }
  std::string event;
  if (!Read(j, "frame", e.frame, error) || !Read(j, "event", event, error)) return false;
  // Frames count from 1; SessionReplay::FrameTime subtracts 1 to get the index.
  if (e.frame < 1) {
    error = "'frame' must be 1 or more";
    return false;
  }
  // A focus entry has no input part, so it is complete here and must not reach the type lookup,
  // which does not know its name.
  if (event == kFocus) {
    e.kind = SessionRecording::Entry::Kind::Focus;
    return Read(j, "focus", e.focus, error);
  }
  bool known = false;
  for (const auto& [type, name] : kTypeNames)
    if (event == name) {
      e.input.type = type;
      known = true;
    }
  if (!known) {
    error = "unknown event '" + event + "'";
    return false;
  }
  InputEvent& in = e.input;
  // The chains stop at the first member that does not fit, so `error` names that one.
  bool ok = true;
  if (IsMouse(in.type))
    ok = Read(j, "x", in.x, error) && Read(j, "y", in.y, error) &&
         Read(j, "left", in.leftButton, error);
  else if (IsTouch(in.type))
    ok = Read(j, "device", in.touchDevice, error) && Read(j, "finger", in.finger, error) &&
         Read(j, "touchX", in.touchX, error) && Read(j, "touchY", in.touchY, error);
  else
    ok = Read(j, "key", in.key, error) && Read(j, "repeat", in.repeat, error);
  // Whether the member is there decides if "over" is demanded; its value decides if the entry is
  // gated.
  if (j.contains("gated")) {
    bool gated = false;
    if (ok) ok = Read(j, "gated", gated, error);
    if (gated) e.kind = SessionRecording::Entry::Kind::Gated;
  } else if (ok && (in.type == Type::MouseDown || in.type == Type::TouchDown)) {
    ok = Read(j, "over", e.over, error);
  }
  return ok;
}

}  // namespace

nlohmann::ordered_json SessionRecording::ToJson() const {
  // Frame times in runs of equal ones: a headless run is a single pair.
  nlohmann::ordered_json times = nlohmann::ordered_json::array();
  // Each run is [seconds, count]: times of 0.5, 0.5 and 0.25 become [0.5, 2] and [0.25, 1]. Only
  // neighbours are merged, which keeps the order. The exact comparison works because a float
  // stored as a double comes back unchanged.
  for (float t : frameTimes) {
    if (!times.empty() && times.back()[0].get<float>() == t)
      times.back()[1] = times.back()[1].get<int>() + 1;
    else
      times.push_back({t, 1});
  }
  nlohmann::ordered_json actions = nlohmann::ordered_json::array();
  // An event pumped before a frame that never ran (the run ended) belongs to no frame.
  for (const Entry& e : entries)
    if (e.frame <= static_cast<int>(frameTimes.size())) actions.push_back(EntryJson(e));
  // "frames" repeats the sum of the run counts, so that FromJson can bound each run and notice
  // missing ones.
  return {{"recording",
           {{"version", kVersion},
            {"size", {width, height}},
            {"headless", headless},
            {"clockMicros", clockMicros},
            {"seed", seed},
            {"lang", lang},
            {"ads", ads},
            {"remoteTimestamp", remoteTimestamp},
            {"frames", frameTimes.size()},
            {"frameTimes", times}}},
          {"actions", actions}};
}

std::optional<SessionRecording> SessionRecording::FromJson(const nlohmann::json& data,
                                                           std::string& error) {
  auto header = data.is_object() ? data.find("recording") : data.end();
  if (header == data.end() || !header->is_object()) {
    error = "no \"recording\" header";
    return std::nullopt;
  }
  const nlohmann::json& h = *header;
  SessionRecording r;
  int version = 0;
  if (!Read(h, "version", version, error)) return std::nullopt;
  // Tested before the other members, so that a file of another version is refused for its version
  // and not for some member it lacks.
  if (version != kVersion) {
    error = "recording version " + std::to_string(version) + ", this build reads " +
            std::to_string(kVersion);
    return std::nullopt;
  }
  auto size = h.find("size");
  if (size == h.end() || !size->is_array() || size->size() != 2 ||
      !(*size)[0].is_number_integer() || !(*size)[1].is_number_integer()) {
    error = "'size' must be [width, height]";
    return std::nullopt;
  }
  r.width = (*size)[0].get<int>();
  r.height = (*size)[1].get<int>();
  int frames = 0;
  if (!Read(h, "headless", r.headless, error) || !Read(h, "clockMicros", r.clockMicros, error) ||
      !Read(h, "seed", r.seed, error) || !Read(h, "lang", r.lang, error) ||
      !Read(h, "ads", r.ads, error) || !Read(h, "remoteTimestamp", r.remoteTimestamp, error) ||
      !Read(h, "frames", frames, error))
    return std::nullopt;
  auto times = h.find("frameTimes");
  if (times == h.end() || !times->is_array()) {
    error = "'frameTimes' must be an array of [seconds, count]";
    return std::nullopt;
  }
  for (const auto& run : *times) {
    // The kinds are tested first because get throws on a wrong one. A run may not go past the
    // announced frames, which also stops a huge count before it is expanded: with 10 frames
    // announced and 8 read, a count of 2 passes and 3 does not. The negated comparison refuses NaN
    // along with negative times.
    if (!run.is_array() || run.size() != 2 || !run[0].is_number() || !run[1].is_number_integer() ||
        run[1].get<int>() < 1 ||
        run[1].get<int>() > frames - static_cast<int>(r.frameTimes.size()) ||
        !(run[0].get<float>() >= 0)) {
      error = "'frameTimes' must be runs of [seconds, count] adding up to 'frames'";
      return std::nullopt;
    }
    r.frameTimes.insert(r.frameTimes.end(), static_cast<std::size_t>(run[1].get<int>()),
                        run[0].get<float>());
  }
  // No run can overshoot by now, so this finds runs that add up to too few, and a negative
  // "frames" with no runs.
  if (static_cast<int>(r.frameTimes.size()) != frames) {
    error = "'frameTimes' add up to " + std::to_string(r.frameTimes.size()) + " frames, not " +
            std::to_string(frames);
    return std::nullopt;
  }
  auto actions = data.find("actions");
  if (actions == data.end() || !actions->is_array()) {
    error = "expected an \"actions\" array";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < actions->size(); ++i) {
    Entry e;
    if (!ReadEntry((*actions)[i], e, error)) {
      error.insert(0, "action " + std::to_string(i) + ": ");
      return std::nullopt;
    }
    // The replay queues entries from the front and stops at the first that is not of the current
    // frame, so an entry behind a later frame would never be played. Several entries may share a
    // frame: 3, 3, 5 is in order, 3, 5, 4 is not. A recording of no frames can hold no entries.
    if (e.frame > frames || (!r.entries.empty() && e.frame < r.entries.back().frame)) {
      error = "action " + std::to_string(i) + ": frame " + std::to_string(e.frame) +
              " is out of order or past the last frame";
      return std::nullopt;
    }
    r.entries.push_back(std::move(e));
  }
  return r;
}

// Only the presence of the header member counts, so a recording with faulty contents still gives
// true and LoadFile tells what is wrong with it. The reason a file could not be read is dropped
// here.
bool SessionRecording::IsRecordingFile(const std::filesystem::path& path) {
  std::string error;
  const nlohmann::json data = ReadBoundedJsonFile(path, error, kLimits);
  return data.is_object() && data.contains("recording");
}

std::optional<SessionRecording> SessionRecording::LoadFile(const std::filesystem::path& path,
                                                           std::string& error) {
  const nlohmann::json data = ReadBoundedJsonFile(path, error, kLimits);
  // Returning here keeps the reader's own reason; FromJson would replace it with a missing header.
  if (data.is_discarded()) return std::nullopt;
  return FromJson(data, error);
}

// Uses the stored form, so a message shows the entry just as it stands in the file's "actions".
std::string SessionRecording::Describe(const Entry& entry) { return EntryJson(entry).dump(); }

}  // namespace engine
