/*
 * Runs the simulated download from both sides: a subscription to the model's status switches the
 * buttons and the circle, and the frame update measures the time. Reaching downloadTime only sends
 * a command; the buttons change when the new status comes back through the subscription.
 */
#include "Codes/Levels/L006/Container/ViewController/GameDownloadController.h"

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L006::Container::ViewController {


void GameDownloadController::Start() {
    if (auto* m = Model())
        m->crashedGameStatus.Subscribe(*this, [this](ECrashedGameStatus s) { OnCrashedGameStatusChanged(s); });
}

// A status other than these two changes nothing, so the buttons keep the state they already had.
void GameDownloadController::OnCrashedGameStatusChanged(ECrashedGameStatus status) {
    if (status == ECrashedGameStatus::Downloading) {
        if (auto* t = buyButtonContainer.get()) t->gameObject().SetActive(false);
        if (auto* c = downloadingCircle.get()) c->gameObject().SetActive(true);
    } else if (status == ECrashedGameStatus::Finished) {
        if (auto* c = downloadingCircle.get()) c->gameObject().SetActive(false);
        if (auto* t = runGameButtonContainer.get()) t->gameObject().SetActive(true);
    }
}

void GameDownloadController::Update() {
    auto* m = Model();
    // Once the status has become Finished, this check ends the timing, so no further command is
    // sent.
    if (!m || m->crashedGameStatus.Value() != ECrashedGameStatus::Downloading) return;
    downloadElapsed += engine::Time::deltaTime();
    if (downloadElapsed >= downloadTime)
        Send<Command::ChangeCrashedGameStatusCommand>(ECrashedGameStatus::Finished);
    if (auto* c = downloadingCircle.get())
        if (auto material = c->material()) material->SetFloat(fillPropertyName, downloadElapsed / downloadTime);
}

}  // namespace Codes::Levels::L006::Container::ViewController
