/*
 * Plays the interview queue as a chain in which each step starts the next from a timer or a
 * finished tween. An interview ends, the candidate walks out past the door and leaves, and the
 * raised CandidateIndex wakes the next one, who walks in and is interviewed in turn. Candidates
 * never address each other directly: the index, the door and the end of the level all go through
 * commands. The door and the camera only react to events, but the walks rely on the door's swing
 * time to stay in step with it.
 */
#include "Codes/Levels/L064/Container/ViewController/CorridorControllers.h"

#include <cmath>
#include <vector>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L064::Container::ViewController {

namespace tween = engine::tween;
using engine::Vector3;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;

// ---------------------------------------------------------------- candidates

void CandidateUnitController::Start() {
    sortingGroup = gameObject().GetComponent<engine::SortingGroup>();
    if (candidateIndex == 0) {
        candidateType = ECandidateType::First;
    } else {
        // Index 3 alone marks Adam's figure, so adding or removing a candidate ahead of him means
        // changing this number as well.
        candidateType = candidateIndex == 3 ? ECandidateType::Adam : ECandidateType::Normal;
        SetSkin(sitSkin);
        PlayClip(idleAnim);
    }
    WaitInInterviewContainer::StartingModel()->CandidateIndex.Subscribe(*this, [this](int v) { OnCandidateIndexChanged(v); });
    // Registers for the flow's events, through which OnInteractionEnter arrives.
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

// Going from (0, 0) to (3, 4) is 5 units, about 0.83 s at the default speed of 6. Both positions
// are local, so the result is right only once MoveUnderPoints has put the candidate in the same
// space as the points. walkSpeed must not be zero.
float CandidateUnitController::GetWalkDuration(const Vector3& target) const {
    const Vector3& from = transform().localPosition();
    const float dx = target.x - from.x, dy = target.y - from.y;
    return std::sqrt(dx * dx + dy * dy) / walkSpeed;
}

void CandidateUnitController::OnInteractionEnter() {
    if (candidateType != ECandidateType::First) return;
    // Replaces the scene's range and so has to come before StartInterview, which draws the
    // duration from it.
    interviewDurationRange = {1.0f, 5.0f};
    StartInterview();
    // The parent changes first, because the walk-in position is local to the points object and
    // would mean another place under the old parent.
    MoveUnderPoints();
    if (auto* points = movingPoints.get()) transform().SetLocalPosition(points->WalkInPosition());
}

void CandidateUnitController::OnCandidateIndexChanged(int value) {
    // Candidate 0 is left out because its turn starts with "Interaction", not with the index.
    if (candidateIndex != 0 && candidateIndex == value) WalkByDoor(true);
}

void CandidateUnitController::StartInterview() {
    interviewDuration = engine::Random::Range(interviewDurationRange.Min, interviewDurationRange.Max);
    RxTimerExtension::AttachRxTimer(*this, interviewDuration, [this] { OnInterviewOver(); });
    engine::Log::Info(engine::Format("{0} is having interview. Duration: {1} seconds", gameObject().name(), interviewDuration));
}

void CandidateUnitController::OnInterviewOver() {
    // The door begins to open now, while WalkByDoor holds the candidate back for its 1 s delay.
    Send<Command::OpenCloseDoorCommand>(true);
    WalkByDoor(false);
}

// Serves both directions: inward it runs from the ready point to the door and on into
// WalkIntoOffice, outward from the door to the leaving point and on into LeaveCorridor. It needs
// movingPoints; without them the walk does not start and the chain goes no further.
void CandidateUnitController::WalkByDoor(bool isWalkingIn) {
    auto* points = movingPoints.get();
    if (!points) return;
    MoveUnderPoints();
    engine::Log::Info(gameObject().name() + " is walking by door");
    SetSkin(standSkin);
    Face(isWalkingIn);
    SetSkin(isWalkingIn ? standSkin : sadSkin);
    PlayClip(idleAnim);
    const Vector3 first = isWalkingIn ? points->ReadyByDoorPosition() : points->ByDoorPosition();
    const Vector3 last = isWalkingIn ? points->ByDoorPosition() : points->ReadyLeavePosition();
    tween::LocalPath(transform(), {first, last}, GetWalkDuration(last), {.type = engine::PathType::Linear, .resolution = 10})
        .SetEase(engine::Ease::Linear)
        .SetDelay(1.0f)
        .OnStart(*this, [this] {
            // Clip and layer change only when the delay is over, so until then the figure stands
            // idle in its old layer.
            PlayClip(walkAnim);
            SetLayer(middleLayer);
        })
        .OnComplete(*this, [this, isWalkingIn] {
            if (isWalkingIn)
                WalkIntoOffice();
            else
                LeaveCorridor();
        });
}

void CandidateUnitController::WalkIntoOffice() {
    auto* points = movingPoints.get();
    if (!points) return;
    engine::Log::Info(gameObject().name() + " is walking into office");
    Face(true);
    PlayClip(idleAnim);
    Send<Command::OpenCloseDoorCommand>(true);
    const Vector3 target = points->WalkInPosition();
    tween::LocalMove(transform(), target, GetWalkDuration(target))
        .SetEase(engine::Ease::Linear)
        .SetDelay(DoorSwingDuration())
        .OnStart(*this, [this] { PlayClip(walkAnim); })
        .OnComplete(*this, [this] { OnEnteredOffice(); });
}

void CandidateUnitController::OnEnteredOffice() {
    SetLayer(backgroundLayer);
    Send<Command::OpenCloseDoorCommand>(false);
    // Adam returns before StartInterview, so no timer starts and the index is not raised again:
    // his arrival ends the chain.
    if (candidateType == ECandidateType::Adam) {
        auto* manager = Modules::GameManager::InstanceOrNull();
        Send<Common::FrameworkContainer::TriggerStateCommand>(FlowMachine::StateMachineDefaultDefines::End,
                                                               manager ? manager->GetCurrentFlow() : nullptr);
        return;
    }
    StartInterview();
}

void CandidateUnitController::LeaveCorridor() {
    auto* points = movingPoints.get();
    if (!points) return;
    engine::Log::Info(gameObject().name() + " is leaving");
    Face(false);
    PlayClip(idleAnim);
    SetLayer(frontLayer);
    // Here the delay below covers the closing door: the candidate idles in the front layer until
    // it is shut, then walks off.
    Send<Command::OpenCloseDoorCommand>(false);
    const Vector3 target = points->LeavePosition();
    tween::LocalMove(transform(), target, GetWalkDuration(target))
        .SetEase(engine::Ease::Linear)
        .SetDelay(DoorSwingDuration())
        .OnStart(*this, [this] { PlayClip(walkAnim); })
        .OnComplete(*this, [this] { OnLeft(); });
}

void CandidateUnitController::OnLeft() {
    // Hidden before the next index is sent, so the figure is out of the corridor when its
    // successor starts. Candidate 1 sends 2, candidate 2 sends 3, and 3 brings in Adam.
    gameObject().SetActive(false);
    Send<Command::ChangeCandidateIndexCommand>(candidateIndex + 1);
}

void CandidateUnitController::PlayClip(const std::string& clip) {
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}
void CandidateUnitController::SetSkin(const std::string& skin) {
    // An empty skin name keeps the current skin, so a skin left unset in the scene is harmless.
    if (auto* spine = spineController.get(); spine && !skin.empty()) spine->SetSkin(skin);
}
void CandidateUnitController::Face(bool right) {
    if (auto* spine = spineController.get()) spine->SetFaceDirection(right ? Direction::Right : Direction::Left);
}
void CandidateUnitController::SetLayer(const std::string& layer) {
    if (auto* group = sortingGroup.get()) group->SetSortingLayerName(layer);
}
// Walk targets are local to the points object, so a candidate has to become its child before any
// of them is used.
void CandidateUnitController::MoveUnderPoints() {
    if (auto* points = movingPoints.get()) transform().SetParent(&points->transform(), true);
}

// ---------------------------------------------------------------- the office door

void OfficeDoorController::Start() {
    MorvLib::MVCContainer::Listen<Event::NotifyOpenCloseDoorArgs>(*this, [this](const Event::NotifyOpenCloseDoorArgs& e) { OnOpenCloseDoor(e.isOpen); });
}

void OfficeDoorController::OnOpenCloseDoor(bool isOpen) {
    if (auto* leaf = door.get())
        tween::Rotate(*leaf, isOpen ? doorOpenRotation : Vector3{0, 0, 0}, DoorSwingDuration()).SetEase(engine::Ease::InOutQuad);
}

// ---------------------------------------------------------------- the camera's jolt

void CameraShakeController::Start() {
    MorvLib::MVCContainer::Listen<Event::NotifyShakeCameraArgs>(*this, [this] { OnShakeCamera(); });
}

void CameraShakeController::OnShakeCamera() {
    // Read before the tween moves anything, so the completion handler can restore this exact
    // position whatever offset the shake ends on.
    const Vector3 rest = transform().localPosition();
    tween::ShakePosition(transform(), 0.5f, Vector3{0.5f, 0.5f, 0.5f}, {.vibrato = 25, .randomness = 90.0f, .snapping = false, .fadeOut = true})
        .OnComplete(*this, [this, rest] { transform().SetLocalPosition(rest); });
}

}  // namespace Codes::Levels::L064::Container::ViewController
