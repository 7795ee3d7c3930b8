/*
 * Feeds recorded events back into the input and checks that the run stays on course. The
 * replayFrame callback queues the current frame's entries, and each applied event comes back
 * through onEventApplied to Check. queued_ and applied_ walk the same list, so the nth applied
 * event is held against the nth recorded one. Gated events and focus changes are not in that list;
 * AppEntries hands them out.
 */
#include "engine/app/SessionReplay.h"

#include <utility>

#include "engine/input/Input.h"
#include "engine/scene/Time.h"

namespace engine {

SessionReplay::SessionReplay(Input& input, SessionRecording recording,
                             std::function<void(const std::string&)> onDiverged)
    : input_(input), recording_(std::move(recording)), onDiverged_(std::move(onDiverged)) {
  // The list points into recording_.entries, so that vector must not change while the replay
  // lives.
  for (const SessionRecording::Entry& e : recording_.entries)
    if (e.kind == SessionRecording::Entry::Kind::Input) inputEntries_.push_back(&e);
  input_.replayFrame = [this] { QueueFrame(); };
  token_ = input_.onEventApplied.Add([this](const InputEvent& e) { Check(e); });
}

SessionReplay::~SessionReplay() {
  input_.replayFrame = nullptr;
  input_.onEventApplied.Remove(token_);
}

// A frame of 0 or past the last one makes at() throw std::out_of_range.
float SessionReplay::FrameTime(int frame) const {
  return recording_.frameTimes.at(static_cast<std::size_t>(frame - 1));
}

std::vector<const SessionRecording::Entry*> SessionReplay::AppEntries(int frame) const {
  std::vector<const SessionRecording::Entry*> found;
  for (const SessionRecording::Entry& e : recording_.entries)
    if (e.frame == frame && e.kind != SessionRecording::Entry::Kind::Input) found.push_back(&e);
  return found;
}

// Takes entries only while their frame equals the current one, so it has to run in each frame that
// has entries; one that is passed over would block all those behind it.
void SessionReplay::QueueFrame() {
  if (stopped_) return;
  while (queued_ < inputEntries_.size() && inputEntries_[queued_]->frame == Time::frameCount)
    input_.HandleEvent(inputEntries_[queued_++]->input);
}

void SessionReplay::Check(const InputEvent& event) {
  if (stopped_) return;
  // Only the recorded events reach the input in a replay; anything else diverges already.
  if (applied_ >= inputEntries_.size()) {
    Stop("an event that was never recorded reached the input");
    return;
  }
  // Counted before the press test, since moves, releases and keys use up entries too; otherwise
  // the next press would be compared with the wrong one.
  const SessionRecording::Entry& entry = *inputEntries_[applied_++];
  if (!IsPointerPress(event) || !input_.nameUIObjectAt) return;
  const std::string over = input_.nameUIObjectAt(input_.ScreenPointOf(event));
  if (over != entry.over)
    Stop(SessionRecording::Describe(entry) + " lands on " +
         (over.empty() ? std::string("nothing") : "'" + over + "'"));
}

void SessionReplay::Stop(const std::string& message) {
  if (stopped_) return;
  // Set before the callback runs, so a Stop from inside it does nothing and the message is given
  // once.
  stopped_ = true;
  input_.replayFrame = nullptr;
  if (onDiverged_)
    onDiverged_("Replay stopped at frame " + std::to_string(Time::frameCount) + ": " + message +
                ".");
}

}  // namespace engine
