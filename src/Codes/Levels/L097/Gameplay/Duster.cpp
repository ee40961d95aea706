/*
 * Handles touches on the duster and the rubbing away of the photo's dust, two components that
 * share no state with each other here. A touch reads HandState from the level model, answers with
 * a hand-state command and switches the table picture to match. The dust runs on callbacks: Start
 * sets the brush and listens for progress, a report above the share starts the fade, and the end
 * of the fade closes the job.
 */
#include "Codes/Levels/L097/Gameplay/Duster.h"

#include "Codes/Modules/ScratchPaint/ScratchEraseProgress.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L097::Gameplay {

namespace tween = engine::tween;
using MorvLib::Core::Logger::D;
using namespace Container::Command;

void DusterInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    // The base handling runs on every touch, even one that the switch below ignores.
    LevelInteractable::InteractWith(hit, actor);
    auto* model = Container::WaitJuliaVisitContainer::LiveModel();
    if (!model) return;
    auto* pivot = dusterPivot.get();
    switch (model->HandState.Value()) {
        case EHandState::Empty:
            D::Info("L097: Adam takes the duster");
            SendWhileLive(ChangeHandStateCommand(EHandState::Duster));
            if (pivot) pivot->gameObject().SetActive(false);
            break;
        case EHandState::Duster:
            D::Info("L097: Adam puts the duster back");
            SendWhileLive(ChangeHandStateCommand(EHandState::Empty));
            if (pivot) {
                pivot->gameObject().SetActive(true);
                // Starting from scale 1 keeps a new bounce from building on one that was cut
                // short.
                pivot->SetLocalScale({1, 1, 1});
                tween::PunchScale(*pivot, {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1.0f).OnComplete(*this, [this] { ResetDusterScale(); });
            }
            break;
        case EHandState::Newspaper:
        case EHandState::PhotoBoard: break;
    }
}

void DusterInteractable::ResetDusterScale() {
    if (auto* pivot = dusterPivot.get()) pivot->SetLocalScale({1, 1, 1});
}

void FamilyPhotoDustScratch::Start() {
    auto* sm = scratchManager.get();
    if (!sm) {
        D::Warning("L097: the family photo's dust has no scratch layer; it cannot be rubbed off");
        return;
    }
    sm->SetBrushScale(kBrushScale, kBrushScale);
    if (auto* progress = sm->progress.get())
        progress->OnProgress.AddListener(engine::LiveHandler<void(float)>::Bind(this, [this](float p) { OnDustProgress(p); }));
}

void FamilyPhotoDustScratch::OnDustProgress(float progress) {
    // The share must be passed, not just met: 0.5 does nothing, 0.51 clears.
    if (progress <= kClearedShare) return;
    if (auto* sm = scratchManager.get()) sm->SetBrushScale(0.0f, 0.0f);
    if (auto* r = dustRenderer.get()) tween::Fade(*r, 0.0f, kDustFade).OnComplete(*this, [this] { OnDustFaded(); });
    if (!cleared_) D::Info("L097: the dust is rubbed off the family photo");
    // Set as the fade starts, so DustCleared() is already true while the rest of the dust is still
    // fading.
    cleared_ = true;
}

}  // namespace Codes::Levels::L097::Gameplay

namespace Codes::Levels::L097::Gameplay {

// Each report above the share starts a fade with its own callback; faded_ lets only the first one
// through.
void FamilyPhotoDustScratch::OnDustFaded() {
    if (faded_) return;
    faded_ = true;
    D::Info("L097: the family photo is clean");
}

}  // namespace Codes::Levels::L097::Gameplay
