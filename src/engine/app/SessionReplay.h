#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/SessionRecording.h"
#include "engine/core/Event.h"

namespace engine {

class Input;

// Plays a recording back into a run: each frame's recorded events reach the world's input as
// that frame starts, and each one is checked as it is applied. A press that does not land on
// the interface object it landed on when recorded stops the replay with the frame and the event.
class SessionReplay {
 public:
  // `onDiverged` gets the message when the replay stops.
  SessionReplay(Input& input, SessionRecording recording,
                std::function<void(const std::string& message)> onDiverged);
  ~SessionReplay();
  SessionReplay(const SessionReplay&) = delete;
  SessionReplay& operator=(const SessionReplay&) = delete;

  const SessionRecording& recording() const { return recording_; }
  bool stopped() const { return stopped_; }
  // The real seconds of the run's frame `frame` (1-based).
  float FrameTime(int frame) const;
  int frames() const { return static_cast<int>(recording_.frameTimes.size()); }
  // The app's own entries (gated events, focus changes) of `frame`, in order.
  std::vector<const SessionRecording::Entry*> AppEntries(int frame) const;
  void Stop(const std::string& message);

 private:
  void QueueFrame();
  void Check(const InputEvent& event);

  Input& input_;
  SessionRecording recording_;
  std::function<void(const std::string&)> onDiverged_;
  std::vector<const SessionRecording::Entry*> inputEntries_;  // the ones the input applies
  std::size_t queued_ = 0;
  std::size_t applied_ = 0;
  Event<const InputEvent&>::Token token_ = 0;
  bool stopped_ = false;
};

}  // namespace engine
