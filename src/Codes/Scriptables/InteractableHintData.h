#pragma once
// InteractableHintData: names the object template shown as an interaction hint.
#include <memory>

#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"

namespace Codes::Scriptables {

class InteractableHintData : public engine::Asset {
public:
    std::shared_ptr<engine::Prefab> hintPrefab;

    // From {"hintPrefab": "<template name>"} (null or absent: no template). A name that no
    // template is registered under is an error naming it.
    static void RegisterResourceLoader();
};

}  // namespace Codes::Scriptables
