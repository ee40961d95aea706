#pragma once
// StencilDatabase: the stencil reference values ("_StencilRef" of the shared material) of the
// skeletal characters, one for play and one for their scene presentation, per character
// renderer. It writes either set to the materials, or reads the materials' current values back
// into the records. Shared materials change in place, so every renderer sharing one changes.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/core/Format.h"

namespace Codes::Scriptables {

struct SpineStencil {
    engine::Ref<engine::Transform> target;
    std::string objectName;
    // The scene the record belongs to.
    std::string levelName;
    // The target's instance id, for log lines.
    int instanceId = 0;
    float sceneStencilVal = 0.0f;
    float gameplayStencilVal = 1.0f;
};

class StencilDatabase : public engine::Asset {
public:
    enum class EStencilType { Gameplay = 0, Scene = 1 };

    std::vector<SpineStencil> SpineStencils;
    std::vector<SpineStencil> StencilsInScene;

    static inline const int StencilRef = engine::Shader::PropertyToID("_StencilRef");

    // The records of the active scene (levelName equal to its name), also kept in StencilsInScene.
    std::vector<SpineStencil> CollectStencilsInScene();
    // For each record: the mesh renderer on its target gets the gameplay value (Gameplay) or the
    // scene value (any other type) on its shared material, and the line
    // "处理 <id> : 设置 <type> - <value applied>" is logged. Records without a mesh renderer (or
    // without a shared material) are skipped silently.
    void ApplyStencilValues(const std::vector<SpineStencil>& stencils, EStencilType type);
    // For every record of SpineStencils (the list argument is not read): logs "<id> : <value>"
    // and stores the shared material's value as the gameplay or scene value. A record without
    // a mesh renderer logs "no mesh render found , skip". Another type throws std::out_of_range
    // naming "type", which ends the walk.
    void RecordStencilValues(const std::vector<SpineStencil>& stencils, EStencilType type);
};

ENGINE_ENUM_NAMES(StencilDatabase::EStencilType, "Gameplay", "Scene")

}  // namespace Codes::Scriptables
