#include "engine/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include "engine/math/Json.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIStyle.h"

namespace engine {
namespace {

// The "style" field: setting it applies the style's values to the graphic at once, so the
// fields authored after it override them.
struct StyleField final : ValueField {
  explicit StyleField(Graphic& owner) : owner_(owner) {}
  nlohmann::json get() const override { return owner_.style(); }
  void set(const nlohmann::json& value) override { owner_.setStyle(value.get<std::string>()); }
  Graphic& owner_;
};

bool Inside(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  auto cross = [](Vector2 o, Vector2 u, Vector2 v) {
    return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
  };
  // A rectangle scaled to nothing covers no point (every point would pass the sign test).
  if (cross(a, b, c) == 0) return false;
  float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

}  // namespace

void Graphic::describe(FieldVisitor& v) {
  StyleField styleField(*this);
  v.value("style", styleField);
  v.field("color", color);
  v.field("raycastTarget", raycastTarget);
}

void Graphic::Awake() {
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Graphic::setStyle(const std::string& name) {
  UIStyle::Apply(*this, name);
  style_ = name;
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vector2 p) const {
  RectTransform* rt = rectTransform();
  if (!rt) return false;
  auto c = rt->GetWorldCorners();
  return Inside(p, c[0], c[1], c[2]) || Inside(p, c[0], c[2], c[3]);
}

Color Graphic::DrawColor(const PaintContext& context) const {
  Color c = color * stateTint_;
  c.a *= context.alpha;
  return c;
}

}  // namespace engine
