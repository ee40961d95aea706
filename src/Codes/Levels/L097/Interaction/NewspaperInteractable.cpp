/*
 * Keeps the table newspaper's visibility and touch in step with its delivery and with SudokuState.
 * ShowNewspaper brings it in and turns on the collider that OnInitialize switched off. A valid
 * touch only sends a command; hiding and showing the picture follow from the state change in
 * OnSudokuStateChanged.
 */
#include "Codes/Levels/L097/Interaction/NewspaperInteractable.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L097::Interaction {

namespace tween = engine::tween;
using MorvLib::Core::Logger::D;

void NewspaperInteractable::OnInitialize() {
    if (auto* r = newsRenderer.get()) {
        auto c = r->color();
        c.a = 0.0f;
        r->SetColor(c);
    }
    newsCollider = gameObject().GetComponent<engine::Collider2D>();
    // Alpha 0 only hides the picture; the collider has to be switched off separately to stop
    // touches.
    if (auto* c = newsCollider.get()) c->SetEnabled(false);
    Container::WaitJuliaVisitContainer::StartingModel()->SudokuState.Subscribe(*this, [this](ESudokuState s) { OnSudokuStateChanged(s); });
}

void NewspaperInteractable::ShowNewspaper() {
    if (auto* r = newsRenderer.get()) {
        tween::Fade(*r, 1.0f, 1.0f).OnComplete(*this, [this] { EnableNewsCollider(); });
    } else {
        // With no picture to fade, touch is enabled at once instead of never.
        EnableNewsCollider();
    }
}

void NewspaperInteractable::EnableNewsCollider() {
    if (auto* c = newsCollider.get()) c->SetEnabled(true);
}

void NewspaperInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    auto* model = Container::WaitJuliaVisitContainer::LiveModel();
    // The conditions are checked before the base handling, so a refused touch has no effect.
    if (!model || model->HandState.Value() != EHandState::Empty || model->SudokuState.Value() != ESudokuState::None ||
        model->Season.Value() == ESeason::Winter3)
        return;
    LevelInteractable::InteractWith(hit, actor);
    D::Info("L097: Adam takes the newspaper");
    SendWhileLive(Container::Command::ChangeSudokuStateCommand(ESudokuState::HandPickUp));
}

void NewspaperInteractable::OnSudokuStateChanged(ESudokuState state) {
    auto* r = newsRenderer.get();
    if (state == ESudokuState::HandPickUp) {
        if (r) r->gameObject().SetActive(false);
    } else if (state == ESudokuState::None && lastSudokuState == ESudokuState::HandPutDown && r) {
        D::Info("L097: the newspaper is back on the table");
        r->gameObject().SetActive(true);
        r->transform().SetLocalScale({1, 1, 1});
        tween::PunchScale(r->transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1.0f).OnComplete(*this, [this] { ResetNewsScale(); });
    }
    // Stored last, since the test above needs the previous state.
    lastSudokuState = state;
}

// Sets the exact scale again once the bounce is over.
void NewspaperInteractable::ResetNewsScale() {
    if (auto* r = newsRenderer.get()) r->transform().SetLocalScale({1, 1, 1});
}

}  // namespace Codes::Levels::L097::Interaction
