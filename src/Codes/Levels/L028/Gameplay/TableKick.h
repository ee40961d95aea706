#pragma once
// The table and Adam's feet: FootHitTableDetector marks the table's collider; AdamFootTrigger on
// each foot (with its trigger collider) calls OnHitTable on Adam at the table when a contact with
// a collider whose object carries the marker begins: once per contact, so a foot resting against
// the table counts once and counts again after leaving and touching it again.
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L028::Container::ViewController {
class AdamSitController;
}

namespace Codes::Levels::L028::Gameplay {

class FootHitTableDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(FootHitTableDetector)
};

class AdamFootTrigger : public engine::Component {
public:
    ENGINE_TYPE_NAME(AdamFootTrigger)

    // Scene data.
    engine::Ref<Container::ViewController::AdamSitController> adamSitController;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace Codes::Levels::L028::Gameplay
