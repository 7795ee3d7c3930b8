#pragma once
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/services/DebugValues.h"

namespace engine {
class FieldVisitor;
}

namespace game {

// The developer menu: a scrolling list of buttons and switches over a paused game. Its root
// object stays inactive until the debug button opens it; closing it saves the debug values,
// which other components read through DebugValues::Current().
class DebugUI : public engine::Component {
 public:
  static constexpr const char* DATA_KEY = "DEBUGUI_VALUES";

  // Saved under DATA_KEY.
  using Values = DebugValues;

  // Authored.
  bool enabledInRelease = true;
  engine::Ref<engine::GameObject> toggleTemplate;
  engine::Ref<engine::GameObject> sliderTemplate;
  engine::Ref<engine::GameObject> buttonTemplate;
  engine::Ref<engine::GameObject> inlinePanelTemplate;
  engine::Ref<engine::GameObject> inlineToggleTemplate;
  engine::Ref<engine::GameObject> leftRightButtonTemplate;
  bool pauseWhileOpen = true;
  engine::Ref<engine::GameObject> itemList;

  int uiHideLevel = 0;
  bool initialized = false;
  Values values;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void LoadPrefs();
  void SavePrefs() const;
  void Close();

  // Item builders: each makes its template a child of `itemList` and fills its named children.
  engine::GameObject* CreateButton(const std::string& text, engine::Color color,
                                   std::function<void()> onClick);
  engine::GameObject* CreateLeftRightButton(
      const std::string& text, engine::Color color, std::function<void()> onClickLeft,
      std::function<void()> onClickRight,
      std::function<void(engine::GameObject& item)> onBothButtons);
  engine::GameObject* CreateToggle(const std::string& text, bool isOn,
                                   std::function<void(bool)> onChanged);
  engine::GameObject* CreateSlider(const std::string& text, float startValue, float min, float max,
                                   std::function<void(float)> onChanged);
  engine::GameObject* CreateInlinePanel();
  engine::GameObject* CreateInlineToggle(engine::GameObject& parent, const std::string& text,
                                         bool isOn, std::function<void(bool)> onChanged);

  // The label of an item made by a builder.
  static void SetLabel(engine::GameObject& item, const std::string& text);

 private:
  void Init();
  // The menu's rows, in order (DebugMenuItems.cpp).
  void CreateItems();
  engine::GameObject* Spawn(const engine::Ref<engine::GameObject>& itemTemplate,
                            engine::GameObject* parent);
  engine::GameObject* MakeToggle(const engine::Ref<engine::GameObject>& itemTemplate,
                                 engine::GameObject* parent, const std::string& text, bool isOn,
                                 std::function<void(bool)> onChanged);
};

}  // namespace game
