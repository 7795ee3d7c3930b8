#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"

namespace game {

// The overlay of a rewarded-video button while no video is ready: it polls the publisher SDK
// every half second, counts down from 10 on its label, and goes away once a video is available.
// It takes the presses on it, so the button it covers cannot be pressed before a video is there.
class AdFetchSpinner : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
 public:
  static constexpr float AD_CHECK_INTERVAL = 0.5f;
  static constexpr float COUNTER_START = 9.99f;

  engine::Ref<engine::Text> timerText;
  bool adAvailable = false;
  float adCheckTimer = 0;
  float counterTimer = COUNTER_START;
  std::string adId = "ad_rewarded_continue";

  void describe(engine::FieldVisitor& v) override;
  void Update() override;
  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerUp(engine::PointerEventData&) override {}
  void OnPointerClick(engine::PointerEventData&) override {}

  void Activate();
  void SetAdId(const std::string& id) { adId = id; }
  void CheckAdAvailable(bool force);
  void UpdateLabelTimer();
  void OnAdBecameAvailable();
};

}  // namespace game
