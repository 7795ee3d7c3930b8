/*
 * Compares the remote configuration's time stamp with the one saved in the preference store, and
 * remembers for the rest of the run that they differed.
 */
#include "game/services/OrlecServerTime.h"

#include "engine/scene/Time.h"
#include "game/services/OrlecSdk.h"
#include "game/services/PersistentData.h"

namespace game {

int OrlecServerTime::LoadLastConfigTimestamp() { return PersistentData::Store().GetInt(key, 0); }

void OrlecServerTime::SaveLastConfigTimestamp(int timestamp) {
  PersistentData::Store().SetInt(key, timestamp);
}

bool OrlecServerTime::IsTimeFresh() {
  if (!configUpdated) {
    const int remote = OrlecSdk::Sdk().RemoteConfigTimestamp();
    if (remote != LoadLastConfigTimestamp()) {
      // Saving makes the two stamps equal, so without the flag the next call would answer false.
      SaveLastConfigTimestamp(remote);
      configUpdated = true;
    }
  }
  return configUpdated;
}

int OrlecServerTime::GetLiveServerTime() {
  return OrlecSdk::Sdk().RemoteConfigTimestamp() +
         static_cast<int>(engine::Time::realtimeSinceStartup);
}

}  // namespace game
