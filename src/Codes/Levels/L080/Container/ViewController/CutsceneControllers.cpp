/*
 * Drives the cutscene panels from two signals, the AdamState subscription and the finished-split
 * event. Showing follows the state at once, whereas hiding waits for the split, and the panner
 * moves its own object independently of both panels.
 */
#include "Codes/Levels/L080/Container/ViewController/CutsceneControllers.h"

#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L080::Container::ViewController {

using MorvLib::MVCContainer::Listen;

void CutsceneController::Start() {
    WaitInHospitalContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifyFinishCutsceneSplitArgs>(*this, [this] { OnFinishCutsceneSplit(); });
}

void CutsceneController::OnAdamStateChanged(EAdamState state) {
    if (state == EAdamState::Meditating) {
        if (auto* c = meditationCutscene.get()) c->gameObject().SetActive(true);
    } else if (state == EAdamState::Looking) {
        if (auto* c = operatingTheaterCutscene.get()) c->gameObject().SetActive(true);
    }
}

void CutsceneController::OnFinishCutsceneSplit() {
    auto* m = Model();
    // The state is read when the split finishes: one that ends while Adam is Meditating or Looking
    // must leave its panel visible.
    if (!m || m->AdamState.Value() != EAdamState::Walking) return;
    for (auto* c : {meditationCutscene.get(), operatingTheaterCutscene.get()})
        if (c) c->gameObject().SetActive(false);
}

void MainCutscenePanner::Start() {
    // Stored before subscribing, as the slide back needs the untouched starting position.
    defaultX = transform().localPosition().x;
    WaitInHospitalContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void MainCutscenePanner::OnAdamStateChanged(EAdamState state) {
    // Without this, the old and the new slide would both write the local x.
    engine::tween::Kill(transform(), false);
    if (state == EAdamState::Looking) {
        moved = true;
        // The moved flag keeps changes between other states from starting a needless slide back.
        engine::tween::LocalMoveX(transform(), lookingX, moveTime).SetEase(engine::Ease::InOutCubic);
    } else if (moved) {
        moved = false;
        engine::tween::LocalMoveX(transform(), defaultX, moveTime).SetEase(engine::Ease::InOutCubic);
    }
}

}  // namespace Codes::Levels::L080::Container::ViewController
