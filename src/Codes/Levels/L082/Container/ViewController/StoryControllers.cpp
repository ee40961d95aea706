/*
 * Moves and dresses the story's figures in answer to container events and trigger contacts.
 * Handlers mostly flip a flag or show and hide scene parts, and the Update methods of grandma and
 * grandpa read those flags on the next frame to choose where to glide. Grandpa takes his orders
 * from the maze game by direct calls, whereas the cat counts its own annoyances and sends a
 * command when it bites. Scene references are tested before use, so a part left unset is skipped.
 */
#include "Codes/Levels/L082/Container/ViewController/StoryControllers.h"

#include <cmath>
#include <string>

#include "Codes/Levels/L082/Container/ViewController/FlammableItems/FlammableItems.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L082::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
void Show(engine::Transform* t, bool shown) {
    if (t) t->gameObject().SetActive(shown);
}
// Switches the whole object that carries the component, not just the component.
template <class T>
void ShowPart(T* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}
}  // namespace

// ---- Adam

void AdamMatchGirlController::Start() { Listen<Event::NotifyCatBiteEventArgs>(*this, [this] { OnCatBite(); }); }

void AdamMatchGirlController::OnCatBite() {
    if (auto* spine = adamSpine.get()) {
        spine->SetSkin("Cat");
        // The two tweens share the y scale and must not overlap: the squash to 0.9 lasts 0.1 s and
        // the spring back waits just that long, so the whole move takes 0.3 s.
        tween::ScaleY(spine->transform(), 0.9f, 0.1f).SetEase(engine::Ease::OutCubic);
        tween::ScaleY(spine->transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutBack).SetDelay(0.1f);
    }
    Common::Kit::UnlockAchievement("L082_A1", kUnlockAfterLine);
}

// ---- grandma

void GrandmaController::Start() {
    Listen<Event::NotifyReachGrandmaLimitArgs>(*this, [this](const Event::NotifyReachGrandmaLimitArgs& e) { OnReachGrandmaLimit(e); });
    if (auto* s = shield.get())
        engine::OnTriggerEnter2DAsObservable(s->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<Gameplay::FireworkDetector>()) BreakShield(other);
        });
}

// The same event carries both directions: true when the limit is reached, false when it is left
// again.
void GrandmaController::OnReachGrandmaLimit(const Event::NotifyReachGrandmaLimitArgs& e) { isFollowing = e.isReached; }

void GrandmaController::BreakShield(engine::Collider2D*) {
    D::Info("Shield breaks!");
    ShowPart(shield.get(), false);
    Show(explosionParticle.get(), true);
}

void GrandmaController::Update() {
    auto* target = targetTransform.get();
    if (!target) return;
    const float t = engine::Time::deltaTime();
    const engine::Vector3 here = transform().position();
    const engine::Vector3 goal = target->position();
    // The time step serves as the share of the remaining way, so she slows down as she gets near:
    // a frame of 0.02 s covers about 2 percent of it. Without the limit her own y and z are the
    // goal, which leaves just the sideways move.
    transform().SetPosition(isFollowing ? engine::Vector3::Slerp(here, goal, t) : engine::Vector3::Slerp(here, {goal.x, here.y, here.z}, t));
}

// ---- grandpa

void GrandpaController::StartFollowing() {
    isFollowing = true;
    ShowPart(arrowSprite.get(), false);
    ShowPart(countDownText.get(), true);
}

void GrandpaController::StopFollowing() {
    isFollowing = false;
    ShowPart(arrowSprite.get(), true);
    ShowPart(countDownText.get(), false);
}

// isStopped outranks isFollowing in Update, so grandpa stays where he is from here on, even if
// StartFollowing is called later.
void GrandpaController::StopMoving() {
    isStopped = true;
    ShowPart(countDownText.get(), false);
    ShowPart(winSprite.get(), true);
}

void GrandpaController::UpdateTime(float seconds) {
    const int whole = static_cast<int>(std::trunc(seconds));
    // Called on each frame of a round, but 29.97 and 29.95 both cut to 29, so the text is rebuilt
    // just when the whole second changes.
    if (whole == shownSeconds_) return;
    shownSeconds_ = whole;
    if (auto* text = countDownText.get()) text->SetText(std::to_string(whole));
}

void GrandpaController::Update() {
    if (isStopped) return;
    const float t = engine::Time::deltaTime() * followSpeed;
    if (isFollowing) {
        if (auto* target = targetTransform.get()) transform().SetPosition(engine::Vector3::Slerp(transform().position(), target->position(), t));
        return;
    }
    // When not following he glides back to the origin of his parent. This is a local position,
    // while the chase above works in world space.
    transform().SetLocalPosition(engine::Vector3::Slerp(transform().localPosition(), engine::Vector3(0, 0, 0), t));
}

// ---- the cat

void CatController::Start() {
    Listen<Event::NotifyAnnoyCatEventArgs>(*this, [this] { OnAnnoyCat(); });
    Show(whooshToLeft.get(), false);
    Show(whooshToRight.get(), false);
    Show(whooshToHead.get(), false);
    // From here until the bite one tail is shown and the other hidden, in step with isTailOnLeft.
    ShowPart(flammableTailLeft.get(), isTailOnLeft);
    ShowPart(flammableTailRight.get(), !isTailOnLeft);
}

// With annoyCountToBite at 4 the first three calls swap the tail (right, left, right) and the
// fourth bites. The count is raised before the test, so the call that reaches the limit is itself
// the bite.
void CatController::OnAnnoyCat() {
    ++annoyCount;
    engine::Transform* whoosh = nullptr;
    if (annoyCount < annoyCountToBite) {
        const bool wasLeft = isTailOnLeft;
        isTailOnLeft = !isTailOnLeft;
        if (wasLeft) {
            // The tail about to appear is reset first, since it may have been burnt on an earlier
            // turn.
            if (auto* right = flammableTailRight.get()) right->Reset();
            ShowPart(flammableTailLeft.get(), false);
            ShowPart(flammableTailRight.get(), true);
            whoosh = whooshToRight.get();
        } else {
            if (auto* left = flammableTailLeft.get()) left->Reset();
            ShowPart(flammableTailLeft.get(), true);
            ShowPart(flammableTailRight.get(), false);
            whoosh = whooshToLeft.get();
        }
    } else {
        ShowPart(flammableTailLeft.get(), false);
        ShowPart(flammableTailRight.get(), false);
        D::Info("Bite Adam!");
        gameObject().SetActive(false);
        SendWhileLive(Command::CatBiteCommand());
        whoosh = whooshToHead.get();
    }
    if (!whoosh) return;
    Show(whoosh, true);
    // The whoosh is shown for 0.1 s. The timer holds a Ref and tests it when it fires, because the
    // object may be gone by then.
    RxTimerExtension::AttachRxTimer(gameObject(), 0.1f, [shown = engine::Ref<engine::Transform>(whoosh)] {
        if (auto* w = shown.get()) w->gameObject().SetActive(false);
    });
}

// ---- the background city

void BackgroundGroupController::Start() { Listen<Event::NotifyRuinCityEventArgs>(*this, [this] { OnRuinCity(); }); }

void BackgroundGroupController::OnRuinCity() {
    if (auto* a = animator.get()) a->SetTrigger("Explode");
}

}  // namespace Codes::Levels::L082::Container::ViewController
