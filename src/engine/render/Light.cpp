/*
 * Exposes a directional light's colours and intensity to field visitors, and keeps the light
 * listed with the world's render system, by raw pointer, from OnEnable until OnDisable takes that
 * pointer back.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

SNIP_REGISTER_COMPONENT(Light);

void Light::describe(FieldVisitor& v) {
  v.field("color", color);
  v.field("intensity", intensity);
  v.field("ambientColor", ambientColor);
}

void Light::OnEnable() { world().service<RenderSystem>().AddLight(this); }
void Light::OnDisable() { world().service<RenderSystem>().RemoveLight(this); }

LightSetup Light::setup() const { return {transform()->forward(), color, intensity, ambientColor}; }

}  // namespace engine
