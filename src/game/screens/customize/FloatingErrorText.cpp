/*
 * Plays the message once from Start: the rise and the delayed fade run side by side, and the end
 * of the fade destroys the whole object.
 */
#include "game/screens/customize/FloatingErrorText.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/UITweens.h"

namespace game {

SNIP_REGISTER_COMPONENT(FloatingErrorText);

void FloatingErrorText::describe(engine::FieldVisitor& v) {
  v.field("label", label);
  v.field("rise", rise);
}

void FloatingErrorText::Start() {
  engine::GameObject* self = gameObject();
  if (label) {
    auto sequence = engine::tween::Sequence();
    // The label keeps its opacity for 0.35 s and then fades for 1 s, so the object goes after
    // about 1.35 s, well after the 0.75 s rise has ended.
    sequence->AppendInterval(0.35f);
    sequence->Append(engine::UITweens::Fade(label.get(), 0, 1));
    sequence->AppendCallback([self] { engine::Destroy(self); });
    sequence->SetTarget(transform())->SetLink(lifetime())->SetUpdate(true);
  }
  engine::UITweens::BlendableLocalMoveBy(transform(), {0, rise, 0}, 0.75f)->SetUpdate(true);
}

void FloatingErrorText::SetText(const std::string& text) {
  if (label) label->text = text;
}

}  // namespace game
