/*
 * Turns hand touches on the bedside buttons into commands for the level's container. Both button
 * kinds share one pattern: isBusy gates the touch, a sequence slides the button to its pressed x
 * and back to restX, and the sequence's last callback clears the flag. They differ in when they
 * act, the call button after the slide and a side button before it. State is read from the live
 * model at that moment, so the buttons keep no copy of level or channel.
 */
#include "Codes/Levels/L099/HospitalButtons.h"

#include <algorithm>

#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L099::Gameplay {

namespace tween = engine::tween;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Modules::InteractableSystem::Actors::InteractableActor;

void CallDoctorButtonInteractable::OnInitialize() {
    Kit::LevelInteractable<Container::HospitalizedContainer>::OnInitialize();
    restX = transform().localPosition().x;
}

void CallDoctorButtonInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    if (isBusy) return;
    isBusy = true;
    InteractableItemStatic::InteractWith(hit, actor);
    auto seq = tween::NewSequence();
    seq.Append(tween::LocalMoveX(transform(), buttonPressX, kPressTime));
    seq.Append(tween::LocalMoveX(transform(), restX, kPressTime));
    // isBusy is cleared nowhere else, so a sequence stopped before this callback would leave the
    // button dead.
    seq.AppendCallback(*this, [this] { OnPressFinished(); });
    seq.SetTarget(transform());
}

void CallDoctorButtonInteractable::OnPressFinished() {
    isBusy = false;
    auto* model = Container::HospitalizedContainer::LiveModel();
    // The state is checked here, 0.2 s after the touch, so a doctor who set out meanwhile is not
    // called twice.
    if (model && model->DoctorState.Value() == EDoctorState::None) Send<Container::Command::ChangeDoctorStateCommand>(EDoctorState::Coming);
}

void TabletSideButtonInteractable::OnInitialize() {
    Kit::LevelInteractable<Container::HospitalizedContainer>::OnInitialize();
    restX = transform().localPosition().x;
    buttonCollider = gameObject().GetComponent<engine::Collider2D>();
    Container::HospitalizedContainer::StartingModel()->TvChannel.Subscribe(*this, [this](ETvChannel c) { OnTvChannelChanged(c); });
}

void TabletSideButtonInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    if (isBusy) return;
    isBusy = true;
    InteractableItemStatic::InteractWith(hit, actor);
    ApplyPress();
    auto seq = tween::NewSequence();
    seq.Append(tween::LocalMoveX(transform(), pressX, kPressTime));
    seq.Append(tween::LocalMoveX(transform(), restX, kPressTime));
    seq.AppendCallback(*this, [this] { isBusy = false; });
    seq.SetTarget(transform());
}

void TabletSideButtonInteractable::ApplyPress() {
    auto* model = Container::HospitalizedContainer::LiveModel();
    if (!model) return;
    const int step = buttonDirection == EButtonDirection::Up ? -1 : 1;
    if (buttonType == EButtonType::MattressLevel) {
        const int current = static_cast<int>(model->MattressLevel.Value());
        // Value 0 with Up gives -1, clamped to 0: nothing changed at the top end, which counts as
        // a try beyond. Down at Level4 is clamped back to Level4 and sends nothing.
        const int clamped = std::clamp(current + step, 0, static_cast<int>(EMattressLevel::Level4));
        if (clamped == 0 && current == 0) {
            Send<Container::Command::TryBeyondMattressLevelCommand>();
        } else if (clamped != current) {
            Send<Container::Command::ChangeMattressLevelCommand>(static_cast<EMattressLevel>(clamped));
        }
        return;
    }
    const int count = static_cast<int>(ETvChannel::Channel3) + 1;
    // Adding count keeps the left side of % from going negative: value 0 with Up gives count - 1,
    // which is Channel3, and Channel3 with Down gives 0.
    const int next = (static_cast<int>(model->TvChannel.Value()) + step + count) % count;
    Send<Container::Command::ChangeTvChannelCommand>(static_cast<ETvChannel>(next));
}

void TabletSideButtonInteractable::OnTvChannelChanged(ETvChannel) {
    auto* c = buttonCollider.get();
    if (!c) return;
    c->SetEnabled(false);
    auto* model = Container::HospitalizedContainer::LiveModel();
    RxTimerExtension::AttachRxTimer(*this, model ? model->TvSwitchTime : 0.5f, [this] {
        if (auto* collider = buttonCollider.get()) collider->SetEnabled(true);
    });
}

}  // namespace Codes::Levels::L099::Gameplay
