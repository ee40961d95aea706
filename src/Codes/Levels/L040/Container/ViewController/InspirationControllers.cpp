/*
 * Runs the inspirations Adam has while seated: a puzzle turned by his move input, the thinking
 * bubble, the bulb, and the sky outside. Most of it hangs on the toggle event: the puzzle and the
 * lines answer only to their own inspiration type, the clouds and their cover to whichever type
 * comes. Moves become torque on the pivot, and holding the pivot in the target zone long enough
 * starts the finishing turn. That turn ends by sending Adam to Painting and switching the
 * inspiration off. Parts talk through model state, events and commands rather than by direct
 * calls.
 */
#include "Codes/Levels/L040/Container/ViewController/InspirationControllers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L040::Container::ViewController {

using Event::NotifyDoInspirationMoveArgs;
using Event::NotifyToggleInspirationArgs;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
std::string L040VectorText(const engine::Vector3& v) {
    char text[96];
    // Adding 0.0f turns a negative zero into a plain one, so the log shows 0.00 and not -0.00 for
    // it.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x + 0.0f, v.y + 0.0f, v.z + 0.0f);
    return text;
}
}  // namespace

// ---------------------------------------------------------------- the locking thinking bubble

void LockingScalableThinkingBubbleController::OnBubbleInitialize() {
    Listen<Event::NotifyTryStandArgs>(*this, [this] { OnTryStand(); });
}

// Only remembered here. The request is answered when the bubble sequence completes.
void LockingScalableThinkingBubbleController::OnTryStand() { standBuffered = true; }

void LockingScalableThinkingBubbleController::OnBubbleSequenceStart() {
    seqActive = true;
    SendWhileLive(Command::LockAdamInteractionCommand(true));
}

void LockingScalableThinkingBubbleController::OnBubbleSequenceComplete() {
    // The lock is lifted before the outcome is chosen, so both the override and the stand-up start
    // with Adam free again.
    SendWhileLive(Command::LockAdamInteractionCommand(false));
    seqActive = false;
    if (onCompleteOverride) {
        // Moved out and cleared before the call, so that the action runs once and may set a new
        // override for the next sequence. The override wins over a buffered stand, which is
        // dropped afterwards.
        auto action = std::move(onCompleteOverride);
        onCompleteOverride = nullptr;
        action();
        standBuffered = false;
    } else if (standBuffered) {
        standBuffered = false;
        SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::Walking));
    }
}

// ---------------------------------------------------------------- the bulb

void InspirationBulb::Start() {
    if (auto* r = bulbRenderer.get()) r->gameObject().SetActive(false);
}

void InspirationBulb::LightUp() {
    auto* r = bulbRenderer.get();
    if (!r) return;
    // A fade still running from an earlier lighting would write its own alpha over the 0 set
    // below, so it is ended first.
    tween::Kill(*r);
    engine::Color c = r->color();
    c.a = 0.0f;
    r->SetColor(c);
    r->gameObject().SetActive(true);
    RxTimerExtension::AttachRxTimer(*this, fadeInDelay, [this] { FadeInBulb(); });
}

void InspirationBulb::FadeInBulb() {
    // The stars start together with the fade-in, and play even when there is no bulb renderer.
    if (auto* stars = starParticles.get()) stars->Play();
    auto* r = bulbRenderer.get();
    if (!r) return;
    tween::Fade(*r, 1.0f, fadeInTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] {
        RxTimerExtension::AttachRxTimer(*this, fadeOutDelay, [this] { FadeOutBulb(); });
    });
}

void InspirationBulb::FadeOutBulb() {
    if (auto* r = bulbRenderer.get()) tween::Fade(*r, 0.0f, fadeOutTime).SetEase(engine::Ease::InQuad);
}

// ---------------------------------------------------------------- the puzzle pieces

void PerspectivePuzzlePiece::SetSortingOrder(int order) {
    if (auto* g = sortingGroup.get()) g->SetSortingOrder(order);
}

// Orders pieces by world z, lower first. A null counts as smaller than any piece, and an object of
// another type throws.
int PerspectivePuzzlePiece::CompareTo(const engine::Object* other) const {
    if (!other) return 1;
    const auto* piece = dynamic_cast<const PerspectivePuzzlePiece*>(other);
    if (!piece) throw std::invalid_argument("Object is not a PerspectivePuzzlePiece!");
    const float a = transform().position().z, b = piece->transform().position().z;
    return a < b ? -1 : (a > b ? 1 : 0);
}

// ---------------------------------------------------------------- the perspective puzzle

bool PerspectiveInspirationController::IsInTargetZone(float x, float y, float tolerance) {
    // Both angles have to lie in 0 to 360; a negative one would pass the first test wherever it
    // pointed. 180 - a is the distance to 0 or 360, and a itself the distance to 180. With a
    // tolerance of 10, (355, 4) and (175, 184) are in the zone, while (2, 178) is not: both axes
    // must be near the same one of the two. Half turns about both x and y equal one half turn
    // about z.
    const float a = std::abs(x - 180.0f), b = std::abs(y - 180.0f);
    return (180.0f - a < tolerance && 180.0f - b < tolerance) || (a < tolerance && b < tolerance);
}

void PerspectiveInspirationController::Start() {
    auto* model = WaitForInspirationContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<NotifyToggleInspirationArgs>(*this, [this](const NotifyToggleInspirationArgs& a) { OnToggleInspiration(a); });
    Listen<NotifyDoInspirationMoveArgs>(*this, [this](const NotifyDoInspirationMoveArgs& a) { OnInspirationMove(a); });
    if (auto* body = pivotRigidbody.get()) {
        // Set on the transform and on the body, so that the two agree on the starting pose.
        body->transform().SetRotation(engine::Quaternion::Euler(initialRotation));
        body->SetRotation(engine::Quaternion::Euler(initialRotation));
    }
    ShowPivot(false);
}

void PerspectiveInspirationController::ShowPivot(bool show) {
    if (auto* body = pivotRigidbody.get()) body->gameObject().SetActive(show);
}

void PerspectiveInspirationController::OnToggleInspiration(const NotifyToggleInspirationArgs& args) {
    if (args.inspirationType != type) return;
    if (args.isOn) {
        // Has to be set before the held move is handed over below, because OnInspirationMove drops
        // moves while it is false.
        acceptInputs = true;
        ShowPivot(true);
        // A direction held since before the inspiration came was heard while the puzzle took no
        // moves: handed to Adam again, it turns the pivot now, as his move would.
        auto* manager = ::Codes::Modules::GameManager::InstanceOrNull();
        if (auto* input = manager ? manager->GetMainActorInput() : nullptr) input->ResumeHeldMove();
    } else {
        ShowPivot(false);
    }
}

void PerspectiveInspirationController::OnInspirationMove(const NotifyDoInspirationMoveArgs& args) {
    if (!acceptInputs) return;
    const engine::Vector2 m = args.moveInput;
    if (m.x != 0.0f || m.y != 0.0f) {
        applyTorque = true;
        // The input axes cross over: a move to the right (1, 0) turns about y with (0, -1, 0), and
        // a move up (0, 1) turns about x with (-1, 0, 0).
        torque = engine::Vector3(-m.y, -m.x, 0.0f);
    } else {
        applyTorque = false;
    }
}

void PerspectiveInspirationController::ApplyTorque() {
    auto* body = pivotRigidbody.get();
    // A hidden pivot's body is out of the simulation: no torque reaches it.
    if (!body || !body->gameObject().activeInHierarchy()) return;
    if (!applyTorque) return;
    // A lasting push, given again on each call while a direction is held, so the pivot gathers
    // speed instead of turning in steps.
    body->AddTorque(torque * forceMult, engine::ForceMode::Force);
}

void PerspectiveInspirationController::UpdatePuzzle() {
    if (adamState_ != EAdamState::Thinking) return;
    SortPieces();
    CheckTargetRotation();
}

void PerspectiveInspirationController::SortPieces() {
    if (!acceptInputs) return;
    // Empty refs go last by a test of their own, since CompareTo cannot be called on them. This
    // keeps the order consistent, as std::sort requires.
    std::sort(puzzlePieces.begin(), puzzlePieces.end(), [](const engine::Ref<PerspectivePuzzlePiece>& a, const engine::Ref<PerspectivePuzzlePiece>& b) {
        const auto* pa = a.get();
        const auto* pb = b.get();
        if (!pa || !pb) return pa && !pb;
        return pa->CompareTo(pb) < 0;
    });
    // Higher z gets the higher order and draws on top: z values of 2, -1 and 0.5 get orders 2, 0
    // and 1. Empty refs use up no number.
    int order = 0;
    for (auto& piece : puzzlePieces)
        if (auto* p = piece.get()) p->SetSortingOrder(order++);
}

void PerspectiveInspirationController::CheckTargetRotation() {
    if (!acceptInputs) return;
    auto* body = pivotRigidbody.get();
    if (!body) return;
    const engine::Vector3 e = body->transform().localEulerAngles();
    LogAxesLinedUp(e);
    if (IsInTargetZone(e.x, e.y, targetRotationTolerance)) {
        // One timer covers one stay in the zone. Without this check every call inside the zone
        // would start another; leaving cancels it, so the hold time begins again from zero on the
        // next entry.
        if (hasFinishTimer) return;
        D::Info("Starting finish timer!");
        hasFinishTimer = true;
        finishTimer = RxTimerExtension::AttachRxTimer(*this, targetRotationHoldTime, [this] { FinishRotation(); });
    } else if (hasFinishTimer) {
        CancelFinishTimer();
    }
}

void PerspectiveInspirationController::LogAxesLinedUp(const engine::Vector3& euler) {
    // An axis is lined up within the tolerance of 0 (or 360) or of 180.
    auto linedUp = [this](float angle) {
        const float a = std::abs(angle - 180.0f);
        return a < targetRotationTolerance || 180.0f - a < targetRotationTolerance;
    };
    // Each axis is judged alone, so both can count as lined up, as with 2 and 178, without the
    // pivot being in the target zone. The message comes only on the change from off to on, not on
    // each call.
    const bool x = linedUp(euler.x), y = linedUp(euler.y);
    if (x && !xLinedUp_) D::Info(std::string("L040: the ") + EngineEnumName(type) + " pivot's x is lined up");
    if (y && !yLinedUp_) D::Info(std::string("L040: the ") + EngineEnumName(type) + " pivot's y is lined up");
    xLinedUp_ = x;
    yLinedUp_ = y;
}

void PerspectiveInspirationController::CancelFinishTimer() {
    D::Info("Cancelling finish timer!");
    // The timer, its handle and the flag go together. A flag left set would keep the next entry
    // into the zone from starting a timer.
    finishTimer.DisposableTimer.Dispose();
    finishTimer = {};
    hasFinishTimer = false;
}

void PerspectiveInspirationController::OnAdamStateChanged(EAdamState state) {
    adamState_ = state;
    // Outside Thinking UpdatePuzzle no longer checks the pivot, so a running timer would finish
    // the puzzle without Adam. The flag also stays set after the timer has fired, and is cleared
    // here when he goes on to Painting.
    if (state != EAdamState::Thinking && hasFinishTimer) CancelFinishTimer();
}

void PerspectiveInspirationController::FinishRotation() {
    auto* body = pivotRigidbody.get();
    if (!body) return;
    D::Info("Finishing rotation with: " + L040VectorText(body->transform().eulerAngles()));
    SendWhileLive(Command::LockAdamInteractionCommand(true));
    // Ends new moves, sorting and the zone check together, so the closing turn cannot start a
    // second finish.
    acceptInputs = false;
    // Spin left over from the torque would work against the tween.
    body->SetAngularVelocity(engine::Vector3(0, 0, 0));
    tween::Rotate(body->transform(), targetRotation, finishRotationTime, engine::RotateMode::Shortest)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete(*this, [this] { OnFinishRotationComplete(); });
}

void PerspectiveInspirationController::OnFinishRotationComplete() {
    SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::Painting));
    SendWhileLive(Command::ToggleInspirationCommand(type, false));
}

// ---------------------------------------------------------------- the perspective lines

engine::Vector3 LineConnector::GetDepthOffset(const engine::Vector3& point, const engine::Vector3& cameraPosition) const {
    // The offset runs along the line of sight, so the point looks unmoved from the camera while
    // its depth changes. A camera at (0, 0, -10), a point at the origin and a random 2 give (0, 0,
    // 2). A point at the camera itself has no direction and gets no offset.
    const engine::Vector3 d = point - cameraPosition;
    const float length = d.magnitude();
    const engine::Vector3 direction = length > 0.00001f ? d / length : engine::Vector3(0, 0, 0);
    return direction * MorvLib::Types::MinMaxExtensions::RandomInRange(offsetRange);
}

void LineConnector::InitLine(engine::Transform& from, engine::Transform& to, const engine::Vector3& cameraPosition) {
    auto* line = lineRenderer.get();
    if (!line) return;
    // Both indices written below must exist; a renderer with more points keeps them.
    if (line->positionCount() < 2) line->SetPositionCount(2);
    // Each end draws its own random depth. A waypoint shared by two lines therefore gets two
    // depths, and the lines meet there only as seen from the camera.
    line->SetPosition(0, from.localPosition() + GetDepthOffset(from.position(), cameraPosition));
    line->SetPosition(1, to.localPosition() + GetDepthOffset(to.position(), cameraPosition));
}

void PerspectiveLineController::Awake() {
    createdLines.clear();
    Listen<NotifyToggleInspirationArgs>(*this, [this](const NotifyToggleInspirationArgs& a) { OnToggleInspiration(a); });
}

void PerspectiveLineController::OnToggleInspiration(const NotifyToggleInspirationArgs& args) {
    if (args.inspirationType != type) return;
    if (args.isOn)
        CreateLines();
    else
        DestroyLines();
}

void PerspectiveLineController::CreateLines() {
    for (const auto& group : lineGroups) CreateGroupLines(group);
}

void PerspectiveLineController::CreateGroupLines(const LineGroup& group) {
    if (!lineTemplate) return;
    const engine::Vector3 camera = rtCamTransform ? rtCamTransform->position() : engine::Vector3(0, 0, 0);
    // Joins neighbours, so four waypoints give three lines and none or one gives no line. Written
    // as i + 1 because size() - 1 would wrap around on an empty list.
    for (size_t i = 0; i + 1 < group.waypoints.size(); ++i) {
        auto& line = engine::Instantiate(*lineTemplate, lineContainer.get(), false);
        auto* from = group.waypoints[i].get();
        auto* to = group.waypoints[i + 1].get();
        if (auto* connector = line.GetComponent<LineConnector>(); connector && from && to) connector->InitLine(*from, *to, camera);
        // Kept even if the line could not be set up, so that DestroyLines removes it too.
        createdLines.emplace_back(&line);
    }
}

void PerspectiveLineController::DestroyLines() {
    for (auto& line : createdLines)
        if (auto* go = line.get()) engine::Destroy(*go);
    createdLines.clear();
}

// ---------------------------------------------------------------- the sky

void BackgroundCloudScrollController::Start() {
    if (auto* g1 = cloudGroup1.get()) group1Start = g1->localPosition();
    if (auto* g2 = cloudGroup2.get()) group2Start = g2->localPosition();
    // Makes both groups travel equally far when group 1 starts at the local origin: with group 2
    // at x 20, group 1 goes from 0 to -20 while group 2 goes from 20 to 0.
    group1End = group2Start * -1.0f;
    Listen<NotifyToggleInspirationArgs>(*this, [this](const NotifyToggleInspirationArgs& a) { OnToggleInspiration(a); });
}

void BackgroundCloudScrollController::OnToggleInspiration(const NotifyToggleInspirationArgs& args) {
    if (args.isOn) {
        StartScroll();
        return;
    }
    if (auto* g1 = cloudGroup1.get()) tween::Kill(*g1);
    if (auto* g2 = cloudGroup2.get()) tween::Kill(*g2);
}

void BackgroundCloudScrollController::StartScroll() {
    auto* g1 = cloudGroup1.get();
    auto* g2 = cloudGroup2.get();
    if (!g1 || !g2) return;
    // Speed based, so the value is units per second: 20 units at speed 2 take 10 s. Both groups
    // move from where they stand now, and only group 2's arrival restarts the loop.
    tween::LocalMove(*g1, group1End, scrollSpeed).SetSpeedBased().SetEase(engine::Ease::Linear);
    tween::LocalMove(*g2, group1Start, scrollSpeed).SetSpeedBased().SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
        RestartScroll();
    });
}

void BackgroundCloudScrollController::RestartScroll() {
    // Group 2 has just reached group 1's start, so putting both back lets group 1 take its place.
    // The loop looks seamless as long as the groups look alike.
    if (auto* g1 = cloudGroup1.get()) g1->SetLocalPosition(group1Start);
    if (auto* g2 = cloudGroup2.get()) g2->SetLocalPosition(group2Start);
    StartScroll();
}

// The hashed names must match the trigger names in the animator.
const int CloudCoverController::PartHash = engine::Animator::StringToHash("Part");
const int CloudCoverController::ResetHash = engine::Animator::StringToHash("Reset");

void CloudCoverController::Start() {
    Listen<NotifyToggleInspirationArgs>(*this, [this](const NotifyToggleInspirationArgs& a) { OnToggleInspiration(a); });
}

void CloudCoverController::OnToggleInspiration(const NotifyToggleInspirationArgs& args) {
    auto* animator = cloudCoverAnimator.get();
    if (args.isOn) {
        parted = true;
        if (animator) animator->SetTrigger(PartHash);
    } else if (parted) {
        // The reset is sent only after a parting, so an inspiration that goes off without having
        // come on leaves the cover alone.
        parted = false;
        if (animator) animator->SetTrigger(ResetHash);
    }
}

const int BirdController::SwoopHash = engine::Animator::StringToHash("Swoop");

// Subscribes this component to the flow events; OnEndEnter is what turns one into the swoop.
void BirdController::Awake() { ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this)); }

void BirdController::OnEndEnter() {
    D::Info(" BirdController OnEndEnter - outside animation ", engine::Color(0, 0, 1, 1));
    if (auto* animator = outsideAnimator.get()) animator->SetTrigger(SwoopHash);
}

}  // namespace Codes::Levels::L040::Container::ViewController
