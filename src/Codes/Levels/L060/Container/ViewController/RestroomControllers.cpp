/*
 * Counts down the man's stay and, once it is over, brings Adam to the cell and triggers the flow's
 * End. PoopingManController adds to poopTimer on state changes and spends it in Update; at zero
 * FinishPooping leads, at once or through LeaveCell, to ManFinishPoopingCommand.
 * EndLevelSequenceController hears of the finish and from then on steers by AdamState and three
 * flags: isCellFreed opens the logic, isWalkPending marks a waiting timer, isWalking a walk
 * already sent. An arrival ends in InvokePolyNavCallback.
 */
#include "Codes/Levels/L060/Container/ViewController/RestroomControllers.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L060/Container/Interaction/KnockRoomCellInteractable.h"
#include "Codes/Levels/L060/WaitRestroomMainActorController.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L060::Container::ViewController {

using FlowMachine::StateMachineDefaultDefines;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

// ---------------------------------------------------------------- the man

float PoopingManController::AddedSeconds(EAdamState state) {
    switch (state) {
        case EAdamState::Knocking:
        case EAdamState::InPuzzle:
        case EAdamState::AreaSwitch: return 0.5f;
        case EAdamState::Poop:
        case EAdamState::SlipWater: return 2.0f;
        case EAdamState::Idle:
        case EAdamState::Moving: return 0.0f;
    }
    return 0.0f;
}

void PoopingManController::SetSkin(const std::string& skin) {
    for (auto* spine : {spineBaseController.get(), panelSpineController.get()})
        if (spine) spine->SetSkin(skin);
}

// Always at time scale 1, looping, blended, restarted.
void PoopingManController::PlayClip(const std::string& clip) {
    for (auto* spine : {spineBaseController.get(), panelSpineController.get()})
        if (spine) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

void PoopingManController::Face(bool right) {
    using Direction = Common::Characters::Spine::SpineBaseController::Direction;
    for (auto* spine : {spineBaseController.get(), panelSpineController.get()})
        if (spine) spine->SetFaceDirection(right ? Direction::Right : Direction::Left);
}

void PoopingManController::Start() {
    SetSkin(seatedSkin);
    PlayClip(idleAnimation);
    Face(true);
    // Set before the subscription, because OnAdamStateChanged adds to this value and a later
    // assignment would wipe out seconds already added.
    poopTimer = poopTimerMax;
    Listen<Event::NotifySlipOnWaterArgs>(*this, [this](const Event::NotifySlipOnWaterArgs& a) { adamSlipping = a.IsSlipping; });
    Container::WaitForPoopContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

// There is no upper cap: a slip with 59 s left makes it 61 s, above a poopTimerMax of 60.
void PoopingManController::OnAdamStateChanged(EAdamState state) { poopTimer += AddedSeconds(state); }

void PoopingManController::Update() {
    auto* model = Model();
    if (!model) return;
    const EAdamState state = model->AdamState.Value();
    if (state != EAdamState::Idle && state != EAdamState::Moving) return;
    if (auto* cell = roomCell.get(); cell && cell->IsDoorOpen()) return;
    if (adamSlipping || poopTimer <= 0.0f) return;
    const float dt = engine::Time::deltaTime();
    // Outside the restroom the clock runs at half speed: 10 s left take 20 s there. The last step
    // may go below zero, hence the tests with <= 0.
    poopTimer -= model->CurrentArea.Value() == EArea::Restroom ? dt : dt * 0.5f;
    if (poopTimer <= 0.0f) FinishPooping();
}

void PoopingManController::FinishPooping() {
    hasFinished = true;
    auto* model = Model();
    if (model && model->CurrentArea.Value() != EArea::Restroom) {
        // Him in the panel goes too.
        if (auto* panel = panelSpineController.get()) panel->gameObject().SetActive(false);
        // He is hidden before the command goes, so whoever reacts to it finds him already gone;
        // the return skips standing up and the walk.
        gameObject().SetActive(false);
        Send<Command::ManFinishPoopingCommand>();
        return;
    }
    SetSkin(standingSkin);
    AudioKit::PlaySound(SoundEvent::L060_Man_StandUp, EAudioPlayerType::Sound);
    D::Info("L060: the man stands up");
    RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { LeaveCell(); });
}

void PoopingManController::LeaveCell() {
    D::Info("L060: the man leaves his cell");
    // Sent ahead of the basin check, so the finish is announced even if there is no
    // waterSinkMovePoint to walk to.
    Send<Command::ManFinishPoopingCommand>();
    auto* sink = waterSinkMovePoint.get();
    if (!sink) return;
    const engine::Vector3 to = sink->localPosition();
    auto seq = tween::NewSequence();
    seq.AppendInterval(1.0f);
    seq.AppendCallback(*this, [this, sink] {
        // The moves below aim at the sink's local position, which is measured in its parent's
        // space, so he has to become a child of that parent first; true keeps his place in the
        // world.
        transform().SetParent(sink->parent(), true);
        // Out of the cell: the panel inside it is empty.
        if (auto* panel = panelSpineController.get()) panel->gameObject().SetActive(false);
        PlayClip(walkAnimation);
        Face(false);
    });
    seq.Append(tween::LocalMoveY(transform(), to.y, 0.5f).SetEase(engine::Ease::Linear));
    seq.Append(tween::LocalMoveX(transform(), to.x, 2.0f).SetEase(engine::Ease::Linear));
    seq.Append(tween::LocalMoveY(transform(), to.y + 1.0f, 0.2f).SetEase(engine::Ease::Linear));
    seq.AppendCallback(*this, [this] {
        SetSkin(standingBackSkin);
        PlayClip(idleBackAnimation);
    });
    seq.SetTarget(*this);
}

// ---------------------------------------------------------------- the freed cell

void EndLevelSequenceController::Start() {
    Listen<Event::NotifyManFinishPoopingArgs>(*this, [this] { OnManFinishPooping(); });
    Container::WaitForPoopContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void EndLevelSequenceController::CancelWalkTimer() {
    // Timer and flag must go together: a flag left true without its timer would make the next Idle
    // return early with no walk to come. isWalking stays, so an Idle after an interrupted walk
    // takes the retry branch.
    walkTimer.DisposableTimer.Dispose();
    isWalkPending = false;
}

void EndLevelSequenceController::OnManFinishPooping() {
    auto* model = Model();
    if (model && model->CurrentArea.Value() == EArea::Restroom) {
        isWalkPending = true;
        walkTimer = RxTimerExtension::AttachRxTimer(*this, walkDelay, [this] {
            isWalkPending = false;
            SendFinalWalk();
        });
    }
    isCellFreed = true;
}

void EndLevelSequenceController::OnAdamStateChanged(EAdamState state) {
    auto* model = Model();
    // Changes before the finish or outside the restroom are dropped. If Adam was in the closet at
    // the finish no timer runs, and his first Idle back in the restroom goes straight to
    // SendFinalWalk.
    if (!isCellFreed || !model || model->CurrentArea.Value() != EArea::Restroom) return;
    if (state == EAdamState::Idle) {
        if (isWalkPending) return;  // the delayed walk comes
        if (isWalking) {
            // The final walk ended short of the cell: Adam stands; try again shortly.
            isWalking = false;
            if (!warnedUnreachable_) D::Warning("L060: Adam cannot reach the freed cell; he tries again");
            warnedUnreachable_ = true;
            isWalkPending = true;
            walkTimer = RxTimerExtension::AttachRxTimer(*this, retryInterval, [this] {
                isWalkPending = false;
                SendFinalWalk();
            });
            return;
        }
        if (auto* manager = Modules::GameManager::InstanceOrNull())
            if (auto* actor = manager->GetMainActor<WaitRestroomMainActorController>()) actor->HideLineRenderer();
        SendFinalWalk();
    } else if (state != EAdamState::Moving || !isWalking) {
        // The Moving of the final walk itself must not land here, hence the isWalking test. Other
        // states drop the waiting walk: if Adam sets off 1 s into the 3 s delay, the timer is
        // disposed and his next Idle in the restroom sends the walk at once, without the remaining
        // 2 s.
        CancelWalkTimer();
    }
}

void EndLevelSequenceController::SendFinalWalk() {
    auto* target = moveTarget.get();
    const engine::Vector3 at = target ? target->position() : transform().position();
    // Raised before the Send, so that a Moving heard while the command runs already counts as the
    // final walk and does not lead to CancelWalkTimer.
    isWalking = true;
    ++walksSent;
    D::Info("L060: Adam walks to the freed cell");
    Send<Command::MoveToInteractableCommand>(at, static_cast<Interface::IPolyNavCallback*>(this));
}

void EndLevelSequenceController::InvokePolyNavCallback() {
    isWalking = false;
    if (auto* manager = Modules::GameManager::InstanceOrNull()) {
        if (auto* actor = manager->GetMainActor<WaitRestroomMainActorController>())
            if (auto* body = actor->transform().parent()) body->SetParent(&transform(), true);
        // Sent last, so that Adam's body already hangs under this object when the flow enters End.
        SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::End, manager->GetCurrentFlow()));
    }
}

}  // namespace Codes::Levels::L060::Container::ViewController
