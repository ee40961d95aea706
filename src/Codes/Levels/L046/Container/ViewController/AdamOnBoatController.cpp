/*
 * Steers Adam's boat and feeds it the push of the wine drops beneath it. Start registers the input
 * and follows IsAdamDrinking, whose changes switch that input after a delay. The collision
 * callbacks keep touchingObjects up to date, and UpdateBoat turns its size into an upward force
 * once the tilt and the wiper have moved. Angles are worked on as signed values and written back
 * as non-negative ones, so SignedAngle and StoredAngle belong together around each clamp.
 */
#include "Codes/Levels/L046/Container/ViewController/AdamOnBoatController.h"

#include <algorithm>
#include <cmath>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L046::Container::ViewController {

using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace InputActors = Modules::InputSystem::Actor::Base;

void AdamOnBoatController::Start() {
    // The boat's own set-up replaces the main actor's: it never becomes the game's main actor.
    if (auto* input = GetInputController()) {
        // The cast by way of the left-press interface settles through which base the
        // IGameInputActor is reached.
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputPressLeftActor*>(this)));
        input->SwitchInputEnabled(false);
    }
    inputOn_ = false;
    body = gameObject().GetComponent<engine::Rigidbody2D>();
    PartyDrinkContainer::StartingModel()->IsAdamDrinking.Subscribe(*this, [this](bool v) { OnAdamDrinkingChanged(v); });
}

void AdamOnBoatController::OnAdamDrinkingChanged(bool value) {
    auto* model = PartyDrinkContainer::LiveModel();
    // The timer holds the value it was started with and does not read the model again, so two
    // changes within the delay are both applied, in their order. The 2 s stand in when there is no
    // live model.
    RxTimerExtension::AttachRxTimer(*this, model ? model->TransitionDuration : 2.0f, [this, value] {
        if (value != inputOn_) D::Info(value ? "L046: the boat takes input" : "L046: the boat lets go of its input");
        inputOn_ = value;
        SwitchInputEnabled(value);
    });
}

void AdamOnBoatController::OnCollisionEnter2D(engine::Collision2D& collision) {
    if (auto* go = collision.gameObject) OnContactBegan(*go);
}

void AdamOnBoatController::OnCollisionExit2D(engine::Collision2D& collision) {
    if (auto* go = collision.gameObject) OnContactEnded(*go);
}

void AdamOnBoatController::OnContactBegan(engine::GameObject& other) {
    // Listing an object once makes the size of the list a count of objects, not of contacts.
    for (auto& ref : touchingObjects)
        if (ref.get() == &other) return;
    touchingObjects.emplace_back(&other);
}

void AdamOnBoatController::OnContactEnded(engine::GameObject& other) {
    touchingObjects.erase(std::remove_if(touchingObjects.begin(), touchingObjects.end(),
                                         [&other](const engine::Ref<engine::GameObject>& r) { return r.get() == &other; }),
                          touchingObjects.end());
}

// Brings 350 to -10, while 180 stays 180. Without this a pivot stored at 340 would be clamped to
// the upper limit of 20 instead of being read as -20.
float AdamOnBoatController::SignedAngle(float angle) {
    float a = std::fmod(angle, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    return a;
}

// The way back from SignedAngle: -20 is stored as 340, and 15 stays 15.
float AdamOnBoatController::StoredAngle(float c) { return c >= 0.0f ? c : 360.0f - std::fmod(-c, 360.0f); }

// Integer division, so a part of the range counts for nothing: with 3 to 6, five objects give 2 /
// 3 = 0, six give 1, and nine are capped to six and give 1. The test for equal limits also keeps
// the divisor from being zero.
int AdamOnBoatController::BuoyancyQuotient(int touching, const MorvLib::Types::MinMaxInt& range) {
    const int n = std::min(touching, range.Max);
    if (n < range.Min || range.Max == range.Min) return 0;
    return (n - range.Min) / (range.Max - range.Min);
}

void AdamOnBoatController::UpdateBoat() {
    TiltAdam();
    MoveWiper();
    ApplyBuoyancy();
}

void AdamOnBoatController::TiltAdam() {
    auto* pivot = adamPivot.get();
    if (!pivot) return;
    auto* input = inputController.get();
    const float dt = engine::Time::deltaTime();
    float a = SignedAngle(pivot->localEulerAngles().z);
    if (input && input->IsPressingLeft()) a += rotationSpeed * dt;
    if (input && input->IsPressingRight()) a -= rotationSpeed * dt;
    const auto& r = adamPivotRotateRange;
    const float c = a < r.Min ? r.Min : (a > r.Max ? r.Max : a);
    auto e = pivot->localEulerAngles();
    e.z = StoredAngle(c);
    pivot->SetLocalEulerAngles(e);
    if (auto* wp = wiperPivot.get()) {
        const auto& w = wiperRotateRange;
        // The wiper follows the clamped tilt, so it stays within its own range: a tilt of 10 in
        // -20 to 20 is three quarters of the way, which in -30 to 30 gives -30 + 0.75 x 60 = 15.
        const float angle = w.Min + (c - r.Min) / (r.Max - r.Min) * (w.Max - w.Min);
        auto we = wp->localEulerAngles();
        we.z = StoredAngle(angle);
        wp->SetLocalEulerAngles(we);
    }
}

void AdamOnBoatController::MoveWiper() {
    auto* w = wiper.get();
    if (!w) return;
    auto* input = inputController.get();
    const float dt = engine::Time::deltaTime();
    auto p = w->localPosition();
    float y = p.y;
    if (input && input->IsPressingUp()) y += wiperMoveSpeedY * dt;
    if (input && input->IsPressingDown()) y -= wiperMoveSpeedY * dt;
    p.y = std::clamp(y, wiperRangeY.Min, wiperRangeY.Max);
    w->SetLocalPosition(p);
}

void AdamOnBoatController::ApplyBuoyancy() {
    auto* b = body.get();
    if (!b) return;
    // A drop destroyed while it touched the boat touches it no more.
    std::erase_if(touchingObjects, [](const engine::Ref<engine::GameObject>& r) { return r.get() == nullptr; });
    const int q = BuoyancyQuotient(static_cast<int>(touchingObjects.size()), collisionNumberRange);
    b->AddForce({0.0f, engine::Time::deltaTime() * maxBuoyancy * static_cast<float>(q)});
}

}  // namespace Codes::Levels::L046::Container::ViewController
