/*
 * Waits for a rewarded video and hides its own object when one is ready. Activate shows the
 * object, resets the countdown and checks at once; Update then repeats the check at intervals and
 * refreshes the label.
 */
#include "game/ui/AdFetchSpinner.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/services/OrlecSdk.h"

namespace game {

SNIP_REGISTER_COMPONENT(AdFetchSpinner);

void AdFetchSpinner::describe(engine::FieldVisitor& v) {
  v.field("timerText", timerText);
  v.field("adId", adId);
}

void AdFetchSpinner::Activate() {
  gameObject()->SetActive(true);
  adAvailable = false;
  counterTimer = COUNTER_START;
  CheckAdAvailable(true);
}

void AdFetchSpinner::Update() {
  CheckAdAvailable(false);
  UpdateLabelTimer();
}

void AdFetchSpinner::CheckAdAvailable(bool force) {
  // Once a video is found, polling rests until Activate clears the flag.
  if (adAvailable) return;
  adCheckTimer += engine::Time::deltaTime;
  if (adCheckTimer < AD_CHECK_INTERVAL && !force) return;
  adCheckTimer = 0;
  if (OrlecSdk::Sdk().IsRewardedAvailable(adId)) {
    adAvailable = true;
    OnAdBecameAvailable();
  }
}

void AdFetchSpinner::UpdateLabelTimer() {
  counterTimer -= engine::Time::deltaTime;
  if (!timerText) return;
  timerText->text =
      counterTimer > 0 ? std::to_string(static_cast<int>(std::ceil(counterTimer))) : "";
}

void AdFetchSpinner::OnAdBecameAvailable() { gameObject()->SetActive(false); }

}  // namespace game
