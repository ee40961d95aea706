/*
 * Clips sprites to a panel's shape through the stencil buffer. A mask mesh writes the panel's
 * number, and sprites with that panel's content material draw only where the buffer holds the same
 * number, so both sides must be given the same `panel`.
 */
#include "scenes/Templates/PanelMask.h"

#include <vector>

#include "Codes/Levels/Common/FrameOutline/ClipRectCalculation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "scenes/Templates/LevelScene.h"
#include "Brinvale/Constants/SortingLayerConstants.h"

namespace Scenes::Templates {

namespace {

// The shader is registered once per name and found again afterwards. `state` counts only on the
// first call, so one name must always come with one state.
std::shared_ptr<engine::Shader> StencilShader(const std::string& name, engine::StencilState state) {
    if (auto found = engine::Shader::Find(name)) return found;
    engine::ShaderProperty ref;
    ref.name = "_StencilRef";
    ref.type = engine::ShaderPropertyType::Float;
    auto shader = std::make_shared<engine::Shader>(name, std::vector<engine::ShaderProperty>{ref});
    shader->SetStencil(std::move(state));
    engine::Shader::Register(shader);
    return shader;
}

// Each call makes a new material, so panels share the shader but keep their own reference number.
std::shared_ptr<engine::Material> PanelMaterial(const char* shader, engine::StencilState state, int panel, const std::string& name) {
    auto m = std::make_shared<engine::Material>(StencilShader(shader, std::move(state)));
    m->name = name;
    m->SetFloat("_StencilRef", static_cast<float>(panel));
    return m;
}

}  // namespace

std::shared_ptr<engine::Material> PanelContent(int panel, const std::string& name) {
    return PanelMaterial("Moments/PanelContent", engine::StencilState::TestEqual(), panel, name);
}

MaskMeshControl& PanelMask(const std::string& name, bool keepRight, engine::Transform& parent, int panel) {
    auto& go = engine::GameObject::Create(name, &parent);
    auto& mask = go.AddComponent<MaskMeshControl>();
    mask.clipRectCalculation = &go.AddComponent<ClipRectCalculation>();
    // The flag passes straight through: keeping the right part means clipping the left.
    mask.clipRectCalculation->clipLeft = keepRight;
    mask.meshFilter = &go.AddComponent<engine::MeshFilter>();
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.SetSharedMaterial(PanelMaterial("Moments/PanelMask", engine::StencilState::WriteOnly(), panel, name));
    // The low order draws the mask ahead of higher orders in its sorting layer; content tested
    // before the number is written would not show.
    r.SetSortingOrder(-1000);
    return mask;
}

// `content` replaces the material PlainArea set, and its number decides which mask clips the
// sprite.
engine::SpriteRenderer& PanelProp(const std::shared_ptr<engine::Material>& content, const std::string& name, engine::Transform* parent,
                                  const engine::Vector3& at, const engine::Vector2& size, int order, const engine::Color& color) {
    auto& r = PlainArea(name, parent, at, size, color, order, Brinvale::Constants::SortingLayerName::Front);
    r.SetSharedMaterial(content);
    return r;
}

}  // namespace Scenes::Templates
