/*
 * Pushes the suitcase along the ice and plays the snowman's hits. The trigger field only sends
 * commands; the state travels through the model to SuitcaseForceController, which keeps it as
 * onIce_ and acts on it every frame. HitSnowman stands apart, with its own count of hits left.
 */
#include "Codes/Levels/L087/Gameplay/SuitcaseOnIce.h"

#include <cmath>

#include "MorvLib/Core/Logger/D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L087::Gameplay {

namespace Command = Container::Command;

namespace {
bool IsSuitcase(engine::Collider2D& other) { return other.gameObject().GetComponent<SuitcaseDetector>() != nullptr; }
}  // namespace

void ForceFieldOnIceController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsSuitcase(other)) SendWhileLive(Command::ChangeSuitcaseStateCommand(ESuitCaseState::OnIce));
}

void ForceFieldOnIceController::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsSuitcase(other)) SendWhileLive(Command::ChangeSuitcaseStateCommand(ESuitCaseState::NotOnIce));
}

void SuitcaseForceController::Start() {
    Container::WaitingForBusContainer::StartingModel()->SuitcaseState.Subscribe(
        *this, [this](ESuitCaseState s) { OnSuitcaseStateChanged(s); });
    // Read before the first ApplyIcePush, which can set the drag to 0; read later, that 0 could be
    // kept as the start drag.
    if (auto* body = rb2d.get()) startDrag_ = body->drag();
    engine::UpdateAsObservable(gameObject()).Subscribe(*this, [this] { OnEveryFrame(); });
}

void SuitcaseForceController::OnEveryFrame() { ApplyIcePush(engine::Time::deltaTime()); }

void SuitcaseForceController::OnSuitcaseStateChanged(ESuitCaseState state) { onIce_ = state == ESuitCaseState::OnIce; }

void SuitcaseForceController::ApplyIcePush(float deltaTime) {
    auto* body = rb2d.get();
    if (!body) return;
    if (!onIce_) {
        body->SetDrag(startDrag_);
        return;
    }
    if (std::fabs(body->velocity().x) < suitcaseMinVelocity) {
        const engine::Vector3 r = transform().right();
        // With pushingForce 100 and a frame of 0.02 s, f is 2, and an unrotated suitcase gets the
        // force (-2, 0).
        const float f = pushingForce * deltaTime;
        body->AddForce({-r.x * f, -r.y * f});
        body->SetDrag(0.0f);
    }
}

void HitSnowman::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsSuitcase(other) || hitsLeft_ <= 0) return;
    --hitsLeft_;
    // The lowered count serves as the index, so the first hit asks for entry 2. With only two
    // names that hit logs a warning and the second plays entry 1.
    const auto index = static_cast<size_t>(hitsLeft_);
    auto* animator = hitEffectAnimator.get();
    if (!animator || index >= animatorNames.size()) {
        MorvLib::Core::Logger::D::Warning(engine::Format("HitSnowman: no hit state at {0} to play", hitsLeft_));
        return;
    }
    animator->Play(animatorNames[index]);
}

}  // namespace Codes::Levels::L087::Gameplay
