/*
 * Switches virtual cameras by turning their game objects on and off. A VcamTriggerController zone
 * only sends the wanted state as a command; VcamMasterController, subscribed to the model's
 * VcamState, then picks the camera. VcamTrigger skips the model and switches its own list
 * directly.
 */
#include "Codes/Levels/L089/Container/ViewController/VcamControllers.h"

#include "Codes/Levels/L089/CookingMainActorController.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L089 {

namespace {
void ShowCamera(engine::VirtualCamera* camera, bool show) {
    if (camera) camera->gameObject().SetActive(show);
}
bool IsTongs(engine::Collider2D& other) { return other.gameObject().GetComponent<TongsDetector>() != nullptr; }
}  // namespace

namespace Container::ViewController {

void VcamMasterController::Start() {
    CookingContainer::StartingModel()->VcamState.Subscribe(*this, [this](EVcamState s) { OnVcamStateChanged(s); });
}

void VcamMasterController::OnVcamStateChanged(EVcamState state) {
    // Without this return any other value would fail the three comparisons below and switch all
    // three cameras off.
    if (state != EVcamState::Left && state != EVcamState::Middle && state != EVcamState::Right) return;
    ShowCamera(leftVcam.get(), state == EVcamState::Left);
    ShowCamera(middleVcam.get(), state == EVcamState::Middle);
    ShowCamera(rightVcam.get(), state == EVcamState::Right);
}

void VcamTriggerController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsTongs(other)) SendWhileLive(Command::SwitchVcamCommand(vcamState));
}

}  // namespace Container::ViewController

namespace Gameplay {

void VcamTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsTongs(other)) ShowOnlyVcam(vcamIndexEnter);
}

void VcamTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsTongs(other)) ShowOnlyVcam(vcamIndexExit);
}

void VcamTrigger::ShowOnlyVcam(int index) {
    // With three cameras, index 1 leaves only the second one active; index -1 equals no i, so all
    // three go off.
    for (int i = 0; i < static_cast<int>(Vcams.size()); ++i) ShowCamera(Vcams[static_cast<size_t>(i)].get(), i == index);
}

}  // namespace Gameplay

}  // namespace Codes::Levels::L089
