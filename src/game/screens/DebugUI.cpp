/*
 * Builds the developer menu by cloning template objects into a list and wiring their named
 * children to callbacks. The first Awake or OnEnable loads the saved values and then creates the
 * rows; later openings reuse them. Enabling the menu can stop game time, and disabling it restores
 * time and saves the values. The builders share Spawn and the child lookups, which tolerate absent
 * templates and children, so an incomplete template gives a reduced row or none.
 */
#include "game/screens/DebugUI.h"

#include <cstdio>
#include <utility>

#include "engine/app/DevelopmentBuild.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/play/TimeScaleController.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"

namespace game {

SNIP_REGISTER_COMPONENT(DebugUI);

namespace {

// How much darker a tinted item's drop shadow is than its face.
constexpr float SHADOW_SHADE = 0.68f;

// Looks the child up by name under the item; callers must expect null when the template has no
// such child.
engine::GameObject* Child(engine::GameObject& item, const char* name) {
  engine::Transform* found = item.transform()->Find(name);
  return found ? found->gameObject() : nullptr;
}

template <class T>
T* ChildComponent(engine::GameObject& item, const char* name) {
  engine::GameObject* child = Child(item, name);
  return child ? child->GetComponent<T>() : nullptr;
}

// The shadow is recoloured only if the template gives it some opacity, and that opacity is kept. A
// face channel of 0.5 gives a shadow channel of 0.34.
void Tint(engine::GameObject& item, const char* name, engine::Color color) {
  auto* image = ChildComponent<engine::Image>(item, name);
  if (!image) return;
  image->color = color;
  if (image->shadowColor.a > 0)
    image->shadowColor = engine::Color(color.r * SHADOW_SHADE, color.g * SHADOW_SHADE,
                                       color.b * SHADOW_SHADE, image->shadowColor.a);
}

// Listeners already on the button are cleared first, so a click runs this action alone.
void OnClick(engine::GameObject& item, const char* name, std::function<void()> action) {
  auto* button = ChildComponent<engine::Button>(item, name);
  if (!button) return;
  button->onClick.Clear();
  button->onClick.Add(std::move(action));
}

// snprintf never writes past the buffer: a number too long for it is cut to 31 characters and
// still terminated.
std::string TwoDecimals(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

}  // namespace

void DebugUI::describe(engine::FieldVisitor& v) {
  v.field("enabledInRelease", enabledInRelease);
  v.field("toggleTemplate", toggleTemplate);
  v.field("sliderTemplate", sliderTemplate);
  v.field("buttonTemplate", buttonTemplate);
  v.field("inlinePanelTemplate", inlinePanelTemplate);
  v.field("inlineToggleTemplate", inlineToggleTemplate);
  v.field("leftRightButtonTemplate", leftRightButtonTemplate);
  v.field("pauseWhileOpen", pauseWhileOpen);
  v.field("itemList", itemList);
}

void DebugUI::Awake() { Init(); }

// Init is repeated here so the rows exist whichever callback comes first; its flag makes the
// second call do nothing.
void DebugUI::OnEnable() {
  Init();
  if (pauseWhileOpen) TimeScaleController::SetTimeScale(0);
}

// The time scale goes back to 1, not to whatever it was before the menu opened.
void DebugUI::OnDisable() {
  if (pauseWhileOpen) TimeScaleController::SetTimeScale(1);
  SavePrefs();
}

void DebugUI::Init() {
  if (initialized) return;
  initialized = true;
  // Loading must come before the rows are created, since the toggles copy their starting state
  // from the values.
  LoadPrefs();
  CreateItems();
}

void DebugUI::LoadPrefs() {
  values = PersistentData::Store().HasKey(DATA_KEY) ? PersistentData::LoadJsonData<Values>(DATA_KEY)
                                                    : Values{};
}

void DebugUI::SavePrefs() const { PersistentData::SaveJsonData(values, DATA_KEY); }

// Deactivating the object leads to OnDisable, which is where time is resumed and the values are
// saved.
void DebugUI::Close() { gameObject()->SetActive(false); }

// Returns null if the template or the parent is missing, and the builders pass that on. The copy
// is activated explicitly, so a template may be kept inactive in the scene.
engine::GameObject* DebugUI::Spawn(const engine::Ref<engine::GameObject>& itemTemplate,
                                   engine::GameObject* parent) {
  if (!itemTemplate || !parent) return nullptr;
  engine::GameObject* made = world().Instantiate(itemTemplate.get(), parent->transform());
  if (made) made->SetActive(true);
  return made;
}

void DebugUI::SetLabel(engine::GameObject& item, const std::string& text) {
  if (auto* label = ChildComponent<engine::Text>(item, "Label")) label->text = text;
}

engine::GameObject* DebugUI::CreateButton(const std::string& text, engine::Color color,
                                          std::function<void()> onClick) {
  engine::GameObject* item = Spawn(buttonTemplate, itemList.get());
  if (!item) return nullptr;
  SetLabel(*item, text);
  Tint(*item, "Background", color);
  // Here the Button sits on the item's root, unlike the left-right row, whose buttons are on named
  // children.
  if (auto* button = item->GetComponent<engine::Button>()) {
    button->onClick.Clear();
    button->onClick.Add(std::move(onClick));
  }
  return item;
}

engine::GameObject* DebugUI::CreateLeftRightButton(
    const std::string& text, engine::Color color, std::function<void()> onClickLeft,
    std::function<void()> onClickRight,
    std::function<void(engine::GameObject& item)> onBothButtons) {
  engine::GameObject* item = Spawn(leftRightButtonTemplate, itemList.get());
  if (!item) return nullptr;
  SetLabel(*item, text);
  Tint(*item, "Left", color);
  Tint(*item, "Right", color);
  // The handlers hold a Ref and test it after the side action has run, because that action could
  // remove the row before its label is refreshed.
  engine::Ref<engine::GameObject> self = item;
  auto press = [self, onBothButtons](const std::function<void()>& side) {
    if (side) side();
    if (self && onBothButtons) onBothButtons(*self);
  };
  OnClick(*item, "Left", [press, onClickLeft] { press(onClickLeft); });
  OnClick(*item, "Right", [press, onClickRight] { press(onClickRight); });
  return item;
}

// Shared by the list and inline toggles, which differ only in template and parent.
engine::GameObject* DebugUI::MakeToggle(const engine::Ref<engine::GameObject>& itemTemplate,
                                        engine::GameObject* parent, const std::string& text,
                                        bool isOn, std::function<void(bool)> onChanged) {
  engine::GameObject* item = Spawn(itemTemplate, parent);
  if (!item) return nullptr;
  SetLabel(*item, text);
  if (auto* label = ChildComponent<engine::Text>(*item, "Label"))
    label->color = engine::Color::white();
  if (auto* toggle = item->GetComponent<engine::Toggle>()) {
    // The starting state is set before the callback is attached, so building a row does not report
    // a change to its owner.
    toggle->SetIsOn(isOn, false);
    toggle->onValueChanged.Clear();
    toggle->onValueChanged.Add(std::move(onChanged));
  }
  return item;
}

engine::GameObject* DebugUI::CreateToggle(const std::string& text, bool isOn,
                                          std::function<void(bool)> onChanged) {
  return MakeToggle(toggleTemplate, itemList.get(), text, isOn, std::move(onChanged));
}

engine::GameObject* DebugUI::CreateInlineToggle(engine::GameObject& parent, const std::string& text,
                                                bool isOn, std::function<void(bool)> onChanged) {
  // Without an inline template, the ordinary toggle is used under the given parent.
  const auto& itemTemplate = inlineToggleTemplate ? inlineToggleTemplate : toggleTemplate;
  return MakeToggle(itemTemplate, &parent, text, isOn, std::move(onChanged));
}

engine::GameObject* DebugUI::CreateSlider(const std::string& text, float startValue, float min,
                                          float max, std::function<void(float)> onChanged) {
  engine::GameObject* item = Spawn(sliderTemplate, itemList.get());
  if (!item) return nullptr;
  SetLabel(*item, text);
  // The slider may be anywhere below the item. If there is none, the labelled row is still
  // returned, but onChanged is never called.
  auto* slider = item->GetComponentInChildren<engine::Slider>(true);
  if (!slider) return item;
  // The range is set before the value, so the starting value is applied against the new limits and
  // not the template's.
  slider->minValue = min;
  slider->maxValue = max;
  slider->SetValue(startValue, false);
  engine::Ref<engine::GameObject> self = item;
  auto show = [self](float value) {
    if (!self) return;
    if (auto* shown = ChildComponent<engine::Text>(*self, "Value"))
      shown->text = TwoDecimals(value);
  };
  // The text is filled from the slider's own value, not from startValue, so it shows what the
  // slider really holds. This call is needed because the listener is attached only afterwards.
  show(slider->value());
  slider->onValueChanged.Clear();
  // The number is updated before the caller's callback runs, and a null callback still leaves a
  // working display.
  slider->onValueChanged.Add([show, onChanged = std::move(onChanged)](float value) {
    show(value);
    if (onChanged) onChanged(value);
  });
  return item;
}

engine::GameObject* DebugUI::CreateInlinePanel() {
  return Spawn(inlinePanelTemplate, itemList.get());
}

}  // namespace game
