/*
 * Keeps Julia's picture in step with the level model and turns touches into commands. InteractWith
 * changes no picture itself: it sends a command, and the subscriptions made in Start react to the
 * new model value.
 */
#include "Codes/Levels/L086/Interaction/JuliaInteractable.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L086::Interaction {

namespace tween = engine::tween;
using namespace Container::Command;

void JuliaInteractable::Start() {
    // Read before subscribing, because the first subscription calls its handler at once and that
    // handler moves the picture relative to this height.
    if (auto* picture = juliaSpriteRenderer.get()) spriteLocalY = picture->transform().localPosition().y;
    auto* model = Container::WaitPlaneBoardingContainer::StartingModel();
    model->IsWithJulia.Subscribe(*this, [this](bool with) { OnWithJuliaChanged(with); });
    model->NoodleState.Subscribe(*this, [this](ENoodleState state) { OnNoodleStateChanged(state); });
}

void JuliaInteractable::OnWithJuliaChanged(bool with) {
    auto* picture = juliaSpriteRenderer.get();
    if (!picture) return;
    tween::LocalMoveY(picture->transform(), with ? spriteLocalY + 1.0f : spriteLocalY, kMoveSeconds);
    // The zero-length fade sets the starting alpha, so the next one always runs the full range.
    tween::Fade(*picture, with ? 1.0f : 0.0f, 0.0f);
    tween::Fade(*picture, with ? 0.0f : 1.0f, kMoveSeconds);
}

void JuliaInteractable::OnNoodleStateChanged(ENoodleState state) {
    if (state != ENoodleState::JuliaHoldNoodle) return;
    if (auto* picture = juliaSpriteRenderer.get()) picture->SetSprite(holdNoodleSprite);
    transform().SetLocalScale({1, 1, 1});
    tween::PunchScale(transform(), {0, 0.1f, 0}, 0.2f, 10, 1.0f).OnComplete(*this, [this] { transform().SetLocalScale({1, 1, 1}); });
}

void JuliaInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    LevelInteractable::InteractWith(hit, actor);
    auto* model = Container::WaitPlaneBoardingContainer::LiveModel();
    if (!model) return;
    // With Julia along, or no noodle in Adam's hands, a touch toggles the pairing; otherwise the
    // noodle changes hands and she stays where she is.
    if (model->IsWithJulia.Value() || model->NoodleState.Value() != ENoodleState::AdamHoldNoodle) {
        SendWhileLive(ChangeWithJuliaCommand(!model->IsWithJulia.Value()));
        return;
    }
    SendWhileLive(ChangeNoodleStateCommand(ENoodleState::JuliaHoldNoodle));
}

}  // namespace Codes::Levels::L086::Interaction
