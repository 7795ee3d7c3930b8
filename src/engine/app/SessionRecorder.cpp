/*
 * Gathers a run's frame times and entries in one SessionRecording and writes it out whole at
 * intervals. Applied events come in through a listener on the input, the others through AddGated
 * and AddFocus, while AddFrame also paces the saves. Finish saves a last time and reports whether
 * the file could be written.
 */
#include "engine/app/SessionRecorder.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"

namespace engine {

SessionRecorder::SessionRecorder(Input& input, std::filesystem::path path, SessionRecording header)
    : input_(input), path_(std::move(path)), recording_(std::move(header)), writer_(path_) {
  token_ = input_.onEventApplied.Add([this](const InputEvent& e) {
    SessionRecording::Entry entry;
    entry.frame = Time::frameCount;
    entry.input = e;
    // Other events, and presses while the input has no naming function, leave `over` empty.
    if (IsPointerPress(e) && input_.nameUIObjectAt)
      entry.over = input_.nameUIObjectAt(input_.ScreenPointOf(e));
    recording_.entries.push_back(std::move(entry));
  });
}

// The listener captures this recorder, so it must go first; the input has to outlive the recorder.
SessionRecorder::~SessionRecorder() { input_.onEventApplied.Remove(token_); }

void SessionRecorder::AddFrame(float seconds) {
  recording_.frameTimes.push_back(seconds);
  // Adds up the frame times handed in, not the wall clock: with frames of 0.5 seconds every tenth
  // call saves.
  sinceSave_ += seconds;
  if (sinceSave_ < kSaveInterval) return;
  sinceSave_ = 0;
  Save();
}

void SessionRecorder::AddGated(int frame, const InputEvent& event) {
  SessionRecording::Entry entry;
  entry.frame = frame;
  entry.kind = SessionRecording::Entry::Kind::Gated;
  entry.input = event;
  recording_.entries.push_back(std::move(entry));
}

void SessionRecorder::AddFocus(int frame, bool focus) {
  SessionRecording::Entry entry;
  entry.frame = frame;
  entry.kind = SessionRecording::Entry::Kind::Focus;
  entry.focus = focus;
  recording_.entries.push_back(std::move(entry));
}

void SessionRecorder::Save() {
  writer_.Write(recording_.ToJson().dump() + "\n");
  if (auto error = writer_.TakeError()) Log::Error("--record " + path_.string() + ": " + *error);
}

bool SessionRecorder::Finish() {
  Save();
  // An error of the last write may only be known once the writer is done, so the flush comes
  // before the check.
  writer_.Flush();
  if (auto error = writer_.TakeError()) {
    Log::Error("--record " + path_.string() + ": " + *error);
    return false;
  }
  Log::Info("Recorded " + std::to_string(recording_.frameTimes.size()) + " frames into " +
            path_.string());
  return true;
}

}  // namespace engine
