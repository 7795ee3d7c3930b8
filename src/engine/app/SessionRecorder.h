#pragma once
#include <filesystem>
#include <string>

#include "engine/app/SessionRecording.h"
#include "engine/core/Event.h"
#include "engine/platform/BackgroundFileWriter.h"

namespace engine {

class Input;

// Records a run for --record: the frame times the app hands the world, every event the world's
// input applies (whether the app pumped it or a script or bot sent it) and what the app's gates
// and focus changes took. The file is rewritten, off the main thread, every few seconds of the
// run and at its end, so a run that crashes leaves the session up to then.
class SessionRecorder {
 public:
  static constexpr double kSaveInterval = 5;

  // The recording starts from `header` (its clock, seed and the like filled by the caller).
  SessionRecorder(Input& input, std::filesystem::path path, SessionRecording header);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  void AddFrame(float seconds);
  // An event one of the app's gates took before the world's input saw it, in `frame`.
  void AddGated(int frame, const InputEvent& event);
  void AddFocus(int frame, bool focus);
  // Writes the recording and waits for the disk; false (logged) when it cannot be written.
  bool Finish();

  const SessionRecording& recording() const { return recording_; }

 private:
  void Save();

  Input& input_;
  std::filesystem::path path_;
  SessionRecording recording_;
  BackgroundFileWriter writer_;
  Event<const InputEvent&>::Token token_ = 0;
  double sinceSave_ = 0;
};

}  // namespace engine
