/*
 * Runs a timed shooting round and animates the board that reports it. Start gathers the targets
 * and the two screen effects, PrepareShootGame and StartShootGame open a round, Update drains the
 * clock and passes the totals to the board, and EndGame closes the round from either the clock or
 * ForceEndGame. Points and seconds come in as events, not as results of Shoot: both controllers
 * subscribe, the game to keep the totals and the board only to animate them.
 */
#include "Codes/Levels/L012/Container/ViewController/ShootGame.h"

#include <algorithm>
#include <string>

#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics3D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L012::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
namespace tween = engine::tween;

namespace {

// How long a copy of the fire effect lives: its particle systems' length and their particles'
// longest life (a copy without particles goes at the end of its frame).
float FireEffectLife(engine::GameObject& copy) {
    // The longest system decides: 0.5 s of duration with lifetimes up to 0.8 s beside 1.0 s with
    // 0.2 s gives max(1.3, 1.2) = 1.3 s.
    float life = 0.0f;
    for (auto* system : copy.GetComponentsInChildren<engine::ParticleSystem>(true))
        life = std::max(life, system->main.duration + system->main.startLifetime.constantMax);
    return life;
}

}  // namespace

// ---- LakituController

void LakituController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyIncreaseScoreEventArgs>::Create(this, [this](Sender, const Event::NotifyIncreaseScoreEventArgs&) { OnScore(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyIncreaseTimeEventArgs>::Create(this, [this](Sender, const Event::NotifyIncreaseTimeEventArgs&) { OnTime(); }));
}

void LakituController::LateUpdate() {
    auto* anchor = target.get();
    if (!anchor) return;
    // At followRate 3 a frame of 0.02 s covers 6% of the remaining gap. The upper clamp makes a
    // frame longer than a third of a second land on the anchor instead of overshooting it.
    const float k = std::clamp(engine::Time::deltaTime() * followRate, 0.0f, 1.0f);
    const engine::Vector3 p = transform().position();
    transform().SetPosition(p + (anchor->position() - p) * k);
}

void LakituController::UpdateTime(float timeLeft, float maxTime) {
    // A maxTime of 0 counts as fully spent, which avoids the division. Bonus time can lift
    // timeLeft above maxTime: 25 of 20 s gives -0.25, clamped to 0, so the bar is simply full.
    const float spent = maxTime != 0.0f ? std::clamp((maxTime - timeLeft) / maxTime, 0.0f, 1.0f) : 1.0f;
    auto* fill = timeBarFill.get();
    if (!fill) return;
    fill->SetSize({(1.0f - spent) * initWidth, fill->size().y});
    // The shift is half the lost width, so a sprite drawn around its centre keeps its right edge
    // in place. With 5 of 20 s left, spent is 0.75: width 2.71, centre at 4.065, right edge at
    // 5.42, which is half of initWidth.
    fill->transform().SetLocalPosition({spent * initWidth * 0.5f, 0, 0});
}

void LakituController::UpdateScore(int score) {
    // The text is laid out again only when the number changes.
    if (score == shownScore_) return;
    // The stored value begins at -1, so a first score of 0 still differs and gets written.
    shownScore_ = score;
    if (auto* text = scoreText.get()) text->SetText(std::to_string(score));
}

void LakituController::OnScore() {
    if (auto* text = scoreText.get()) {
        auto& t = text->transform();
        // Points can come faster than a pop lasts. Stopping the running pop keeps two from driving
        // the same scale, and as both steps aim at absolute sizes the text still settles at 1.
        tween::Kill(t);
        tween::Scale(t, 1.5f, 0.1f);
        tween::Scale(t, 1.0f, 0.2f).SetDelay(0.1f);
    }
    if (auto* bar = timeContainer.get()) {
        tween::Kill(*bar);
        tween::Scale(*bar, 1.1f, 0.1f);
        tween::Scale(*bar, 1.0f, 0.2f).SetDelay(0.1f);
    }
}

void LakituController::OnTime() {
    auto* fill = timeBarFill.get();
    if (!fill) return;
    tween::Kill(*fill);
    // Six yoyo loops of 0.1 s go to white and back three times in 0.6 s. The count has to stay
    // even for the flash to finish on the colour it started from.
    tween::ToColor(*fill, engine::Color::white(), 0.1f).SetLoops(6, engine::LoopType::Yoyo);
}

// ---- ShootGameController

void ShootGameController::Start() {
    // The list is filled only here, so a target created later is neither spawned nor reset by the
    // game.
    for (auto* target : engine::FindObjectsOfType<ShootTargetBase>(true)) targets_.emplace_back(target);
    if (daydreamProfile) {
        lut_ = daydreamProfile->Get<engine::postfx::ColorLookup>();
        blur_ = daydreamProfile->Get<engine::postfx::RadialBlur>();
    }
    // A missing effect is only reported; the code that uses lut_ or blur_ tests the pointer first,
    // so the game plays on without that effect.
    if (!lut_ || !blur_) engine::Log::Warning(gameObject().name() + ": the daydream profile lacks its colour lookup or its radial blur");
    timeLeft_ = startTime;
    score_ = 0;
    if (auto* text = targetText.get()) text->SetText(std::to_string(targetScore));
    if (lut_) lut_->intensity = 0.0f;
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyIncreaseScoreEventArgs>::Create(this, [this](Sender, const Event::NotifyIncreaseScoreEventArgs& e) {
            if (!isRunning_) return;
            score_ += e.score;
            // The test is made at each scoring event: with a targetScore of 300, going from 290 to
            // 310 unlocks, and further points in the same game make the call again.
            if (score_ >= targetScore) {
                UnlockAchievement("L012_A3");
            }
        }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyIncreaseTimeEventArgs>::Create(this, [this](Sender, const Event::NotifyIncreaseTimeEventArgs& e) {
            // The clock is not capped at maxTime; only the bar's fraction is clamped.
            if (isRunning_) timeLeft_ += static_cast<float>(e.time);
        }));
}

// Stops the previous fade so that two never write the intensity together. The start value is set
// at once, so the look already stands at `from` while the delay runs.
void ShootGameController::TweenLookup(float from, float to, float delay, float duration) {
    if (!lut_) return;
    lutTween_.Kill();
    lut_->intensity = from;
    engine::postfx::ColorLookup* lut = lut_;
    lutTween_ = tween::Float(from, to, duration, [lut](float v) { lut->intensity = v; }).SetDelay(delay).SetTarget(*this);
}

void ShootGameController::PrepareShootGame() {
    // Full strength at once, held for 0.2 s, then down to 0.3 by 0.7 s. The clock stays still
    // until StartShootGame.
    TweenLookup(1.0f, 0.3f, 0.2f, 0.5f);
    if (auto* board = lakituController.get()) board->gameObject().SetActive(true);
}

void ShootGameController::StartShootGame() {
    D::Log("Shoot game starts");
    // Clock and score are not set here: the round relies on Start, or on the EndGame before it,
    // having put them back.
    isRunning_ = true;
    for (auto& target : targets_)
        if (auto* t = target.get()) t->SpawnTarget();
    if (auto* reticle = reticleAnimator.get()) reticle->gameObject().SetActive(true);
}

// Serves both the reticle's lock and the shot, so the two follow the same rule. Only the first
// collider met on the mask counts: one with no ShootTargetBase on it or above it yields null, even
// with a target behind it.
engine::Collider* ShootGameController::TargetUnderReticle() const {
    auto* camera = sceneRtCameraMain.get();
    if (!camera) return nullptr;
    engine::RaycastHit hit;
    const engine::Ray ray(camera->transform().position(), camera->transform().forward());
    if (!engine::Physics::Raycast(ray, hit, engine::Mathf::Infinity, targetLayerMask)) return nullptr;
    auto* collider = hit.collider.get();
    return collider && collider->gameObject().GetComponentInParent<ShootTargetBase>(true) ? collider : nullptr;
}

void ShootGameController::Update() {
    if (isRunning_) {
        if (auto* reticle = reticleAnimator.get()) reticle->SetBool("IsLock", TargetUnderReticle() != nullptr);
        timeLeft_ -= engine::Time::deltaTime();
        if (timeLeft_ <= 0.0f) {
            timeLeft_ = 0.0f;
            // EndGame puts the clock back to startTime, so the board update below already passes
            // on the next round's values.
            EndGame();
        }
    }
    if (auto* board = lakituController.get()) {
        board->UpdateTime(timeLeft_, maxTime);
        board->UpdateScore(score_);
    }
}

// The effects do not depend on isRunning_; points are filtered where they are added.
void ShootGameController::Shoot() {
    if (auto* reticle = reticleAnimator.get()) reticle->SetTrigger("Shoot");
    if (fireEffectTemplate) {
        if (auto* muzzle = shootPoint.get()) {
            auto& copy = engine::Instantiate(*fireEffectTemplate, muzzle, false);
            copy.transform().SetLocalPosition({0, 0, 0});
            // The roll and the scale are applied on top of the template's own values, so its
            // authored pose is kept while successive flashes look different.
            copy.transform().SetLocalRotation(copy.transform().localRotation() *
                                              engine::Quaternion::Euler(0, 0, engine::Random::Range(-30.0f, 18.0f)));
            const float s = engine::Random::Range(0.8f, 1.2f);
            copy.transform().SetLocalScale(copy.transform().localScale() * s);
            engine::Destroy(copy, FireEffectLife(copy));
        }
    }
    if (blur_) {
        blurTween_.Kill();
        engine::postfx::RadialBlur* blur = blur_;
        // The rise starts from the present amount, not from 0, so a quick second shot does not
        // make the blur jump.
        blurTween_ = tween::Float(blur->amount, 0.15f, 0.1f, [blur](float v) { blur->amount = v; }).SetTarget(*this);
        blurTween_.OnComplete(*this, [this, blur] {
            tween::Float(blur->amount, 0.0f, 0.1f, [blur](float v) { blur->amount = v; }).SetTarget(*this);
        });
    }
    if (auto* collider = TargetUnderReticle()) ModelViewControllerExtension::SendCommand(*this, Command::ShootColliderCommand(collider));
}

// Also called while the view is still turning back before a round. isRunning_ is false then, but
// the board and the look are already on and have to be cleared.
void ShootGameController::ForceEndGame() { EndGame(); }

void ShootGameController::EndGame() {
    D::Log("Shoot game ends");
    // Cleared first, so that points or seconds announced during the steps below no longer count.
    isRunning_ = false;
    for (auto& target : targets_)
        if (auto* t = target.get()) t->ResetTarget();
    timeLeft_ = startTime;
    score_ = 0;
    if (auto* reticle = reticleAnimator.get()) reticle->gameObject().SetActive(false);
    // Sent after the reset, so whoever reacts to the mode change finds the game stopped and at its
    // start values.
    ModelViewControllerExtension::SendCommand(*this, Command::ChangeGameModeCommand(EGameMode::KeepGoal));
    // The look jumps from its resting 0.3 to full strength, holds for 0.5 s and is gone after 1 s.
    TweenLookup(1.0f, 0.0f, 0.5f, 0.5f);
    if (blur_) {
        blurTween_.Kill();
        engine::postfx::RadialBlur* blur = blur_;
        tween::Float(blur->amount, 0.0f, 0.1f, [blur](float v) { blur->amount = v; }).SetTarget(*this);
    }
    if (auto* board = lakituController.get()) board->gameObject().SetActive(false);
}

}  // namespace Codes::Levels::L012::Container::ViewController
