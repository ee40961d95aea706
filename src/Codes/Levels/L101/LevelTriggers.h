#pragma once
// The end of the credit roll's walk, and the authoring utility of its clipped figures.
//
// EndTrigger sends "End" the first time Adam enters it: a second entry (Adam stepping out and in
// again with the vertical input) would run the flow's whole "End" list again.
#include <vector>

#include "Codes/Levels/L101/Container/CreditRollContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L101 {

class EndTrigger : public Container::CreditRollViewController {
public:
    ENGINE_TYPE_NAME(EndTrigger)
    bool endSent = false;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// Writes into each of the skeletons' override materials the horizontal range between two
// neighbouring clip marks ("_MinX", "_MaxX", world x), run when the scene is built. The marks are
// objects of the level: when the level is moved (a page turn parks it aside and brings it back)
// the ranges are written again after that frame's moves, so they stay where the marks are.
class EndingSpineMaterialInitialize : public engine::Component {
public:
    ENGINE_TYPE_NAME(EndingSpineMaterialInitialize)
    std::vector<std::shared_ptr<engine::Material>> spineOverrideMaterialList;
    std::vector<engine::Ref<engine::Transform>> clipMarkList;
    void InitializeMaterialsInEditor();
    void Start() override;

private:
    float writtenAt_ = 0.0f;  // the first mark's world x when the ranges were written
};

}  // namespace Codes::Levels::L101
