/*
 * Chooses between two virtual cameras by whether a marked collider enters or leaves the trigger,
 * with Start and both trigger handlers going through ShowRight.
 */
#include "Codes/Levels/L087/Gameplay/CameraDetectorField.h"

#include "engine/scene/GameObject.h"

namespace Codes::Levels::L087::Gameplay {

void CameraDetectorField::Start() { ShowRight(false); }

void CameraDetectorField::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<CameraDetector>()) ShowRight(true);
}

void CameraDetectorField::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<CameraDetector>()) ShowRight(false);
}

void CameraDetectorField::ShowRight(bool right) {
    // Each reference is checked by itself, so with one camera unset the other is still switched.
    if (auto* left = virtualCameraLeft.get()) left->gameObject().SetActive(!right);
    if (auto* r = virtualCameraRight.get()) r->gameObject().SetActive(right);
}

}  // namespace Codes::Levels::L087::Gameplay
