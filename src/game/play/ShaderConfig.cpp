/*
 * Publishes two configured numbers as global shader floats when the component starts; a field
 * changed after that does not reach the shaders, because nothing here sends it again.
 */
#include "game/play/ShaderConfig.h"

#include "engine/render/Shader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

SNIP_REGISTER_COMPONENT(ShaderConfig);

void ShaderConfig::describe(engine::FieldVisitor& v) {
  v.field("WorldCurveStart", WorldCurveStart);
  v.field("WorldCurveStrength", WorldCurveStrength);
}

void ShaderConfig::Start() {
  engine::Shader::SetGlobalFloat("_G_WorldCurveStart", WorldCurveStart);
  engine::Shader::SetGlobalFloat("_G_WorldCurveStrength", WorldCurveStrength);
}

}  // namespace game
