/*
 * State changes switch the memory group and the panner on or off, and the move input steers one
 * eased velocity shared by all memories and stars. That movement carries memories into and out of
 * the lens on the panner's object, which fades them in and out. A first completed fade-in sends a
 * command, and the panner raises its count when the matching notification arrives. Stars flicker
 * on timers of their own, apart from all this.
 */
#include "Codes/Levels/L088/Container/ViewController/MemoryControllers.h"

#include <algorithm>

#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/physics/Collider2D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L088::Container::ViewController {

namespace tween = engine::tween;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using MorvLib::Types::MinMaxExtensions;

// ---------------------------------------------------------------- the group

void MemoryGroupController::Start() {
    model = DadInHospitalContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void MemoryGroupController::OnAdamStateChanged(EAdamState state) {
    if (auto* g = memoryGroup.get()) g->gameObject().SetActive(state == EAdamState::Praying);
}

// ---------------------------------------------------------------- the panner

void MemoryPannerController::Start() {
    // Computed once, so bounds changed after Start would not alter the wrap lengths.
    xWrapLength = xBounds.Max - xBounds.Min;
    yWrapLength = yBounds.Max - yBounds.Min;
    DadInHospitalContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifyFoundMemoryArgs>(*this, [this] { OnMemoryFound(); });
    engine::EveryUpdate(gameObject()).Subscribe(*this, [this] { PanAll(engine::Time::deltaTime()); });
    if (auto* input = gameInput.get())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    else
        D::Warning(name() + " : no input component is given, so the memories cannot be panned");
}

// The lens stays put and the field moves under it, so the input is negated: pushing right (1, 0)
// slides the memories left.
void MemoryPannerController::OnPerformMove(engine::Vector2 input) { inputVec = engine::Vector2(-input.x, -input.y); }

// A zero input stored here lets moveVec ease down over several frames instead of stopping dead.
void MemoryPannerController::OnCancelMove(engine::Vector2 input) { inputVec = engine::Vector2(-input.x, -input.y); }

void MemoryPannerController::OnAdamStateChanged(EAdamState state) { gameObject().SetActive(state == EAdamState::Praying); }

void MemoryPannerController::PanAll(float dt) {
    // Clamped so that a step cannot overshoot inputVec. With 0.2 and an input of length 1, the
    // velocity grows 0.2, 0.36, 0.488 and so on.
    const float t = std::clamp(smoothMoveEaseStep, 0.0f, 1.0f);
    moveVec = moveVec + (inputVec - moveVec) * t;
    // Easing by a share never quite reaches zero, so the tail is cut: from 1, a released field
    // stops on the 14th frame. It is also a dead zone, as from rest an input shorter than 0.25
    // gives a first step under 0.05 and never gets going.
    if (moveVec.magnitude() < smoothMoveCutoff) moveVec = engine::Vector2(0, 0);
    for (auto& m : memories)
        if (auto* p = m.get()) PanTransform(*p, dt);
    for (auto& s : stars)
        if (auto* p = s.get()) PanTransform(*p, dt);
}

void MemoryPannerController::PanTransform(engine::Transform& t, float dt) {
    const engine::Vector3 p = t.position() + engine::Vector3(moveVec.x, moveVec.y, 0) * (speed * dt);
    t.SetPosition(WrapIntoBounds(p));
}

engine::Vector3 MemoryPannerController::WrapIntoBounds(engine::Vector3 p) const {
    // Shifting by a whole length keeps the overshoot, and so the spacing between items: with
    // bounds -10 to 10, an x of 10.3 becomes -9.7. A position exactly on a bound stays.
    if (p.x < xBounds.Min)
        p.x += xWrapLength;
    else if (p.x > xBounds.Max)
        p.x -= xWrapLength;
    if (p.y < yBounds.Min)
        p.y += yWrapLength;
    else if (p.y > yBounds.Max)
        p.y -= yWrapLength;
    return p;
}

void MemoryPannerController::OnMemoryFound() {
    ++memoriesFound;
    D::Info("L088: memories found: " + std::to_string(memoriesFound));
    // The goal is the list's length, so empty entries count towards it as well.
    if (memoriesFound >= static_cast<int>(memories.size())) UnlockL088Achievement("L088_A1");
}

// ---------------------------------------------------------------- one memory

namespace {
// The lens is recognised by the panner component on the collider's own object, so other colliders
// do not reveal a memory.
bool IsLens(engine::Collider2D* other) { return other && other->gameObject().GetComponent<MemoryPannerController>(); }
}  // namespace

void MemoryController::Start() {
    if (auto* r = spriteRenderer.get()) {
        auto c = r->color();
        c.a = 0.0f;
        r->SetColor(c);
    }
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (IsLens(other)) FadeInMemory();
    });
    engine::OnTriggerExit2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (IsLens(other)) FadeOutMemory();
    });
}

void MemoryController::FadeInMemory() {
    auto* r = spriteRenderer.get();
    if (!r) return;
    // The earlier fade is stopped first, or a quick exit and return would leave two tweens writing
    // the same alpha.
    tween::Kill(*r);
    auto fade = tween::Fade(*r, 1.0f, fadeDuration).SetEase(engine::Ease::OutQuad);
    // The hook is attached only while the memory is unfound, so later visits fade the picture
    // without being counted.
    if (!found) fade.OnComplete(*this, [this] { MarkMemoryFound(); });
}

void MemoryController::FadeOutMemory() {
    auto* r = spriteRenderer.get();
    if (!r) return;
    tween::Kill(*r);
    tween::Fade(*r, 0.0f, fadeDuration).SetEase(engine::Ease::InQuad);
}

void MemoryController::MarkMemoryFound() {
    found = true;
    SendWhileLive(Command::FoundMemoryCommand());
}

// ---------------------------------------------------------------- the stars

void MemoryStarFlicker::Start() {
    starState = EStarState::Hidden;
    // A random first wait for each star keeps them from flickering in step.
    timer = MinMaxExtensions::RandomInRange(hiddenTimeRange);
    engine::EveryUpdate(gameObject()).Subscribe(*this, [this] { TickFlicker(engine::Time::deltaTime()); });
}

void MemoryStarFlicker::TickFlicker(float dt) {
    // The timer rests during a fade; the fade's completion sets the next state and spell.
    if (starState == EStarState::Fading) return;
    timer -= dt;
    if (timer > 0.0f) return;
    FadeStar(starState == EStarState::Hidden ? EStarState::Shown : EStarState::Hidden);
}

void MemoryStarFlicker::FadeStar(EStarState target) {
    // Fading is a passage, not a resting state: accepted as a target it would leave TickFlicker
    // returning early for good.
    if (target == EStarState::Fading) {
        D::Err("Fade star called with fading as the target state.");
        return;
    }
    starState = EStarState::Fading;
    auto* r = starRenderer.get();
    // The next spell is drawn on arrival, so fades add to it: with the defaults a full cycle takes
    // 3 to 5, 2, 2 to 4 and 2 seconds, 9 to 13 in all.
    auto done = [this, target] {
        starState = target;
        timer = MinMaxExtensions::RandomInRange(target == EStarState::Shown ? showTimeRange : hiddenTimeRange);
    };
    // Without a renderer the state changes at once and the timing goes on with no fade.
    if (!r) {
        done();
        return;
    }
    tween::Fade(*r, target == EStarState::Hidden ? 0.0f : 1.0f, fadeTime).SetEase(engine::Ease::InOutQuad).OnComplete(*this, done);
}

}  // namespace Codes::Levels::L088::Container::ViewController
