/*
 * Copies stencil reference values between the stored records and the shared materials of their
 * targets, in both directions. Applying walks the list it is given, while recording walks the
 * database's own list and changes its records in place. Both reach the material through one
 * helper, so they pass over the same records and differ only in what they log.
 */
#include "Codes/Scriptables/StencilDatabase.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Codes::Scriptables {

namespace {
// The shared material of the mesh renderer on the record's target, or null.
engine::Material* StencilMaterial(const SpineStencil& record, bool& hasRenderer) {
    // Set before the first return so the caller can tell two null results apart: false means no
    // target or no renderer, true means a renderer without a material.
    hasRenderer = false;
    engine::Transform* target = record.target.get();
    if (!target) return nullptr;
    auto* renderer = target->GetComponent<engine::MeshRenderer>();
    if (!renderer) return nullptr;
    hasRenderer = true;
    return renderer->sharedMaterial().get();
}
}  // namespace

std::vector<SpineStencil> StencilDatabase::CollectStencilsInScene() {
    const std::string scene = engine::SceneManager::GetActiveScene().name();
    std::vector<SpineStencil> found;
    for (const SpineStencil& record : SpineStencils)
        if (record.levelName == scene) found.push_back(record);
    // Both lists hold copies, so values recorded into SpineStencils later show up here only after
    // another collection.
    StencilsInScene = found;
    return found;
}

void StencilDatabase::ApplyStencilValues(const std::vector<SpineStencil>& stencils, EStencilType type) {
    for (const SpineStencil& record : stencils) {
        bool hasRenderer = false;
        engine::Material* material = StencilMaterial(record, hasRenderer);
        if (!material) continue;
        float value = type == EStencilType::Gameplay ? record.gameplayStencilVal : record.sceneStencilVal;
        // When two records share one material, the later one in the list decides its final value.
        material->SetFloat(StencilRef, value);
        engine::Log::Info(engine::Format("处理 {0} : 设置 {1} - {2}", record.instanceId, type, value));
    }
}

void StencilDatabase::RecordStencilValues(const std::vector<SpineStencil>&, EStencilType type) {
    for (SpineStencil& record : SpineStencils) {
        bool hasRenderer = false;
        engine::Material* material = StencilMaterial(record, hasRenderer);
        if (!hasRenderer) {
            engine::Log::Info("no mesh render found , skip");
            continue;
        }
        if (!material) continue;
        float current = material->GetFloat(StencilRef);
        engine::Log::Info(engine::Format("{0} : {1}", record.instanceId, current));
        switch (type) {
            case EStencilType::Gameplay: record.gameplayStencilVal = current; break;
            case EStencilType::Scene: record.sceneStencilVal = current; break;
            default:
                // Thrown at the first record that has a material, before any value is stored.
                throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'type')");
        }
    }
}

}  // namespace Codes::Scriptables
