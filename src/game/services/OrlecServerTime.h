#pragma once

namespace game {

// The remote configuration's server time stamp, and whether this run brought a configuration
// not seen in an earlier run.
class OrlecServerTime {
 public:
  static constexpr const char* key = "SERVER_TIMESTAMP_STORAGE";

  static int LoadLastConfigTimestamp();
  static void SaveLastConfigTimestamp(int timestamp);
  // Turns true, for the rest of the run, once a configuration with a new time stamp is present.
  static bool IsTimeFresh();
  // The configuration's time stamp moved on by the real time since the app started.
  static int GetLiveServerTime();

  // Forgets the freshness, as a new run of the app does (tests run many in one process).
  static void ResetConfigUpdated() { configUpdated = false; }

 private:
  static inline bool configUpdated = false;
};

}  // namespace game
