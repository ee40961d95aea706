/*
 * Filters a foot's contacts by the marker on the other collider's object, and ignores a hit when
 * no Adam is assigned.
 */
#include "Codes/Levels/L028/Gameplay/TableKick.h"

#include "Codes/Levels/L028/Container/ViewController/AdamSitController.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L028::Gameplay {

void AdamFootTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().GetComponent<FootHitTableDetector>()) return;
    if (auto* adam = adamSitController.get()) adam->OnHitTable();
}

}  // namespace Codes::Levels::L028::Gameplay
