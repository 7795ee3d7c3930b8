/*
 * Passes level and rating events to whichever SDK is current at the time of the call, keeping no
 * state of its own.
 */
#include "game/services/OrlecTracker.h"

#include <string>

#include "engine/core/Log.h"
#include "game/services/OrlecSdk.h"

namespace game {

void OrlecTracker::LevelStarted(int level) { OrlecSdk::Sdk().TrackLevelStarted(level); }

void OrlecTracker::LevelCompleted(int level, int score) {
  OrlecSdk::Sdk().TrackLevelCompleted(level, score);
}

void OrlecTracker::LevelFailed(int level, int score) {
  OrlecSdk::Sdk().TrackLevelFailed(level, score);
}

// Uses the SDK's general event call, with the rating as its argument.
void OrlecTracker::GameRateAndroid(int rating) {
  OrlecSdk::Sdk().TrackEvent("rate_app", rating);
  engine::Log::Info("<color=green>[OrlecTracker] </color>Rating app with rating: " +
                    std::to_string(rating) + ".");
}

}  // namespace game
