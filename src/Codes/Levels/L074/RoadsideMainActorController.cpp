/*
 * Turns player input into walking, carrying, aiming, throwing and planting, depending on the
 * model's adamState. Commands change that state, and the subscription made in InitActor answers
 * with the matching skin and a halt where one is needed. Aiming is a flag within HoldingTire, not
 * a state of its own: input only stores a direction, and Update turns it into angle and power
 * frame by frame. Turning his back is a separate flag that blocks movement in any state until its
 * timer ends.
 */
#include "Codes/Levels/L074/RoadsideMainActorController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L074/Gameplay/Locators.h"
#include "Codes/Levels/L074/Interaction/DistanceMarkerInteractable.h"
#include "Codes/Levels/L074/Interaction/TireInteractable.h"
#include "engine/physics/Physics2D.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L074 {

using MorvLib::Core::Logger::D;
using MorvLib::Types::MinMaxExtensions;
using Spine = Common::Characters::Spine::TableAnimSpineController;
using SwitchAdamState = Container::Command::SwitchAdamStateCommand;

namespace {
// Shared end of the state switches. A value of 7 in adamState gives the text "adamState: 7".
[[noreturn]] void RoadsideStateOutOfRange(const char* name, EAdamState state) {
    throw std::out_of_range(std::string(name) + ": " + std::to_string(static_cast<int>(state)));
}
}  // namespace

void RoadsideMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    if (auto* pivot = throwIndicatorPivot.get()) pivot->gameObject().SetActive(false);
    // The subscription delivers the current state at once, so OnAdamStateChanged already runs
    // here. It therefore comes after the base class has set the actor up.
    if (auto* model = Container::RoadsideContainer::StartingModel())
        model->adamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    if (auto* input = GetInputController()) {
        // The inner cast picks the path through IDefaultCharacterActor by which this object is
        // seen as an IGameInputActor.
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    }
    SwitchInputEnabled(true);
}

// Does nothing when the mover or its spine controller is missing, so a state change can still go
// through without them.
void RoadsideMainActorController::SetSkinName(const std::string& skin) {
    if (auto* mover = MoverController())
        if (auto* spine = mover->GetSpineController<Spine>()) spine->SetSkin(skin);
}

void RoadsideMainActorController::RebindConfig(const std::string& key) {
    if (auto* mover = MoverController())
        if (auto* spine = mover->GetSpineController<Spine>()) spine->RebindCharacterConfig(key);
}

void RoadsideMainActorController::OnAdamStateChanged(EAdamState state) {
    switch (state) {
        case EAdamState::HoldingTire:
        case EAdamState::HoldingMarker:
            SetSkinName(holdingSkinName);
            // Halts him through the base class on purpose: this class's own PerformMove would drop
            // the zero while his back is turned, or hand it to the indicator during an aim.
            BaseAdamMainActorController::PerformMove({0, 0});
            return;
        case EAdamState::Flying:
            // The override ignores all movement while Flying, so the last walking direction has to
            // be cleared here through the base class.
            BaseAdamMainActorController::PerformMove({0, 0});
            EndAimAndDropTire();
            return;
        case EAdamState::Walking:
            SetSkinName(defaultSkinName);
            return;
    }
    RoadsideStateOutOfRange("adamState", state);
}

void RoadsideMainActorController::EndAimAndDropTire() {
    // A kick in mid-aim: the indicator goes down and the tyre falls from Adam's hands.
    aiming = false;
    throwIndicatorInput = {0, 0};
    if (auto* pivot = throwIndicatorPivot.get()) pivot->gameObject().SetActive(false);
    if (auto* tire = heldTire.get()) {
        // The body leaves the hands for Adam's own parent before its physics resumes; left under
        // heldItemContainer, it would still be carried along by his movement.
        if (auto* body = tire->tireBodyTransform.get()) body->SetParent(transform().parent(), true);
        tire->DropTire();
        D::Info("L074: the tyre falls from Adam's hands");
    }
    heldTire = nullptr;
}

// Input is dropped while his back is turned; TurnToFront asks for the held direction again
// afterwards. Without a model he is treated as Walking.
void RoadsideMainActorController::PerformMove(engine::Vector2 input) {
    if (facingBack) return;
    auto* model = Model();
    const EAdamState state = model ? model->adamState.Value() : EAdamState::Walking;
    switch (state) {
        case EAdamState::Walking:
        case EAdamState::HoldingMarker:
            BaseAdamMainActorController::PerformMove(input);
            return;
        case EAdamState::HoldingTire:
            // During an aim the direction is only stored. UpdateThrowIndicator reads it each
            // frame, so a held stick keeps turning the indicator without new input events.
            if (aiming)
                throwIndicatorInput = input;
            else
                BaseAdamMainActorController::PerformMove(input);
            return;
        case EAdamState::Flying:
            return;
    }
    RoadsideStateOutOfRange("adamState", state);
}

void RoadsideMainActorController::PerformInteraction() {
    auto* model = Model();
    const EAdamState state = model ? model->adamState.Value() : EAdamState::Walking;
    switch (state) {
        case EAdamState::Walking:
            BaseAdamMainActorController::PerformInteraction();
            return;
        // The same button serves twice: the first press starts the aim, the next one throws.
        case EAdamState::HoldingTire:
            if (aiming)
                ThrowHeldTire();
            else
                StartAiming();
            return;
        case EAdamState::HoldingMarker:
            PlaceHeldMarker();
            return;
        case EAdamState::Flying:
            return;
    }
    RoadsideStateOutOfRange("adamState", state);
}

// Plants the sign if the ray from the plant point meets dirt and drops it at the same point if
// not. Adam returns to Walking either way, also when the point or the sign is missing.
void RoadsideMainActorController::PlaceHeldMarker() {
    auto* point = markerPlantPoint.get();
    auto* sign = heldSign.get();
    if (point && sign) {
        const engine::Vector3 p = point->position();
        const engine::Vector3 f = point->forward();
        // A ray along the plant point's forward x and y; unrotated, a point test under p.
        const auto hits = engine::Physics2D::RaycastAll({p.x, p.y}, {f.x, f.y});
        bool dirt = false;
        // Only the first hitBufferLength hits count: with 8 hits and the default of 5, dirt in
        // sixth place is not seen.
        const int n = std::min(static_cast<int>(hits.size()), hitBufferLength);
        for (int i = 0; i < n && !dirt; ++i)
            if (auto* c = hits[static_cast<std::size_t>(i)].collider.get()) dirt = c->gameObject().GetComponent<Gameplay::DirtLocator>() != nullptr;
        if (dirt)
            sign->PlantSign(p);
        else
            sign->DropSign(p);
    }
    Send<SwitchAdamState>(EAdamState::Walking);
}

void RoadsideMainActorController::Update() { UpdateThrowIndicator(engine::Time::deltaTime()); }

void RoadsideMainActorController::PickupItem(Container::RoadsideInteractable& item, engine::Transform& itemTransform) {
    // The item's type decides which reference is kept, and with it what ThrowHeldTire or
    // PlaceHeldMarker will act on. An item of another type still goes into his hands but is not
    // remembered.
    if (auto* tire = dynamic_cast<Interaction::TireInteractable*>(&item))
        heldTire = tire;
    else if (auto* sign = dynamic_cast<Interaction::DistanceMarkerInteractable*>(&item))
        heldSign = sign;
    itemTransform.SetParent(heldItemContainer.get(), true);
    itemTransform.SetLocalPosition({0, 0, 0});
}

void RoadsideMainActorController::FlickerBack(float duration) {
    facingBack = true;
    SetSkinName(backSkinName);
    RebindConfig(backClipConfigKey);
    // Without this the earlier timer would still fire. After calls of 2 seconds at 0 and at 1.5,
    // he would turn round at 2 instead of 3.5.
    flickerTimer.DisposableTimer.Dispose();
    flickerTimer = TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*this, duration, [this] { TurnToFront(); });
}

void RoadsideMainActorController::TurnToFront() {
    D::Info("L074: Adam turns to the front");
    // Must come before ResumeHeldMove, since PerformMove discards input while this is set.
    facingBack = false;
    SetSkinName(defaultSkinName);
    RebindConfig(defaultClipConfigKey);
    // A direction held while his back was turned walks him on now.
    if (auto* input = GetInputController()) input->ResumeHeldMove();
}

void RoadsideMainActorController::StartAiming() {
    aiming = true;
    if (auto* pivot = throwIndicatorPivot.get()) {
        pivot->gameObject().SetActive(true);
        const auto e = pivot->localEulerAngles();
        pivot->SetLocalEulerAngles({e.x, e.y, defaultAimAngle});
    }
    aimAngle = defaultAimAngle;
    throwPower = defaultThrowPower;
    D::Info("L074: Adam aims the tyre");
}

void RoadsideMainActorController::UpdateThrowIndicator(float dt) {
    UpdateThrowAngle(dt);
    UpdateThrowPower(dt);
}

void RoadsideMainActorController::UpdateThrowAngle(float dt) {
    if (!aiming) return;
    // Pushing right lowers the angle, which tips the indicator to the right. With x = 1, speed 5
    // and dt 0.1, 90 degrees becomes 89.5.
    aimAngle = MinMaxExtensions::Clamp(throwAngleRange, aimAngle - throwIndicatorInput.x * throwIndicatorAngleChangeSpeed * dt);
    if (auto* pivot = throwIndicatorPivot.get()) {
        const auto e = pivot->localEulerAngles();
        pivot->SetLocalEulerAngles({e.x, e.y, aimAngle});
    }
    using Direction = Common::Characters::Spine::SpineBaseController::Direction;
    if (auto* mover = MoverController())
        if (auto* spine = mover->GetSpineController<Common::Characters::Spine::SpineBaseController>()) {
            // At exactly 90 degrees neither branch runs, so aiming straight up keeps the side he
            // already faces.
            if (aimAngle < 90.0f) spine->SetFaceDirection(Direction::Right);
            else if (aimAngle > 90.0f) spine->SetFaceDirection(Direction::Left);
        }
}

void RoadsideMainActorController::UpdateThrowPower(float dt) {
    if (!aiming) return;
    throwPower = MinMaxExtensions::Clamp(throwPowerRange, throwPower + throwIndicatorInput.y * throwIndicatorPowerChangeSpeed * dt);
    const float span = throwPowerRange.Max - throwPowerRange.Min;
    // Share of the power range in use, with 0 for a range of no width to avoid dividing by zero.
    // With the defaults, power 3.5 gives 0.5 and a scale of 0.2 + 1.8 * 0.5 = 1.1.
    const float t = span != 0.0f ? (throwPower - throwPowerRange.Min) / span : 0.0f;
    if (auto* scale = throwIndicatorScale.get()) {
        auto s = scale->localScale();
        s.x = throwIndicatorScaleRange.Min + (throwIndicatorScaleRange.Max - throwIndicatorScaleRange.Min) * t;
        scale->SetLocalScale(s);
    }
}

void RoadsideMainActorController::ThrowHeldTire() {
    // The cosine and sine need radians. At 60 degrees and power 4 the impulse is about (2, 3.46).
    const float a = aimAngle * 3.14159265358979f / 180.0f;
    if (auto* tire = heldTire.get()) tire->ThrowTire(throwPower * std::cos(a), throwPower * std::sin(a));
    D::Info(engine::Format("L074: Adam throws the tyre at {0} degrees with power {1}", std::lround(aimAngle), std::lround(throwPower)));
    aiming = false;
    if (auto* pivot = throwIndicatorPivot.get()) pivot->gameObject().SetActive(false);
    // Let go before the state changes, so a later kick finds no tyre to drop.
    heldTire = nullptr;
    // The change to Walking also brings back the default skin through OnAdamStateChanged.
    Send<SwitchAdamState>(EAdamState::Walking);
}

}  // namespace Codes::Levels::L074
