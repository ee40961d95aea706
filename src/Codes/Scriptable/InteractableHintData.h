#pragma once
// InteractableHintData: which marker an item hint shows (a template made once, on first show).
#include <memory>

#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"

namespace Codes::Scriptable {

class InteractableHintData : public engine::Asset {
public:
    std::shared_ptr<engine::Prefab> hintPrefab;
};

}  // namespace Codes::Scriptable
