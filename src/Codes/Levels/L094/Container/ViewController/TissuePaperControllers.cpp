/*
 * Runs a chain of tissues: time in the wind charges the one in the box, a full charge throws it
 * into the air, and the throw sends the event on which the box raises the next. The trigger
 * callbacks only keep a contact count; the physics step reads it and drives the state, the noise
 * and the fades.
 */
#include "Codes/Levels/L094/Container/ViewController/TissuePaperControllers.h"

#include "Codes/Levels/L094/Container/ViewController/AirConditionerFanController.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L094::Container::ViewController {

void TissuePaperController::Start() {
    if (auto* mesh = megaSprite.get()) mesh->ForceUpdate();
}

void TissuePaperController::FixedUpdate() { Step(engine::Time::fixedDeltaTime()); }

void TissuePaperController::OnTriggerEnter2D(engine::Collider2D& other) {
    // A count, not a flag: zones meet at the bounces, so a tissue can enter the next zone before
    // it leaves the last, and that exit must not end the wind.
    if (other.gameObject().GetComponent<WindTrigger>()) ++windContacts;
}

void TissuePaperController::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<WindTrigger>()) --windContacts;
}

float TissuePaperController::Frequency() const {
    auto* n = noise.get();
    return n ? n->frequency() : 0.0f;
}

void TissuePaperController::SetFrequency(float frequency) {
    if (auto* n = noise.get()) n->SetFrequency(frequency);
}

void TissuePaperController::Step(float dt) {
    const bool inWind = windContacts >= 1;
    // The starting -1 equals neither 0 nor 1, so the first step always counts as a change and
    // starts a fade.
    const bool changed = lastInWind_ != static_cast<int>(inWind);
    lastInWind_ = static_cast<int>(inWind);
    // With a step of 0.02 s this is 0.1, so a rise from 0 towards 5 goes 0.5, then 0.95. The clamp
    // stops a step above 0.2 s from overshooting.
    const float ease = engine::Mathf::Clamp01(dt * 5.0f);
    if (tissueState == ETissueState::InBox) {
        if (!inWind) {
            SetFrequency(engine::Mathf::Lerp(Frequency(), 0.0f, ease));
            if (auto* swing = idleSwingControl.get(); swing && changed) swing->FadeOut(1.0f, 0.0f);
            // Gusts don't add up: one step out of the wind and the full blowAwayTimeLimit has to
            // be served again.
            timeInWind = 0.0f;
            return;
        }
        SetFrequency(engine::Mathf::Lerp(Frequency(), kInWindFrequency, ease));
        timeInWind += dt;
        if (auto* swing = idleSwingControl.get(); swing && changed) swing->FadeIn(0.2f, 0.0f);
        if (timeInWind >= blowAwayTimeLimit) BlowAway();
        return;
    }
    if (auto* body = rigidbody2D.get()) SetFrequency(body->velocity().magnitude() * frequencyStrength);
    if (!changed) return;
    if (auto* spin = idleRotateControl.get()) {
        if (inWind)
            spin->FadeIn(0.2f, 0.0f);
        else
            spin->FadeOut(4.0f, 0.0f);
    }
}

void TissuePaperController::BlowAway() {
    // Leaving InBox first means that no later step can reach the blow-away branch again.
    tissueState = ETissueState::InAir;
    // The spin's fade starts with the first step in the air, whatever the wind then.
    lastInWind_ = -1;
    if (auto* body = rigidbody2D.get()) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetVelocity({kBlowAwaySpeed, kBlowAwaySpeed});
    }
    if (auto* swing = idleSwingControl.get()) swing->FadeOut(1.0f, 0.0f);
    // Until the timer fires the collider is still a trigger, so the tissue leaves the box without
    // bumping into things.
    engine::AttachTimer(*this, kBecomeSolidDelay, [this] { BecomeSolid(); });
    // The event is dispatched inside this call, so the box makes the next tissue before BlowAway
    // returns; this tissue's own state is complete by then.
    Send<Command::GenerateNewTissuePaperCommand>();
}

void TissuePaperController::BecomeSolid() {
    if (auto* c = collider2D.get()) c->SetIsTrigger(false);
}

void TissuePaperBoxController::Start() {
    MorvLib::MVCContainer::Listen<Event::NotifyGenerateNewTissuePaperArgs>(*this, [this] { OnGenerateNewTissue(); });
}

void TissuePaperBoxController::OnGenerateNewTissue() {
    // The count starts at 1, so a limit of 5 allows four new tissues; the fifth blow-away still
    // sends its event but makes nothing.
    if (tissuesGenerated >= maxTissuePaperNumber) return;
    auto* spawn = spawnPoint.get();
    if (!tissueTemplate || !spawn) return;
    auto& tissue = engine::Instantiate(*tissueTemplate, spawn, false);
    // A copy of an inactive template would otherwise stay hidden.
    tissue.SetActive(true);
    engine::tween::LocalMoveY(tissue.transform(), tissuePaperTargetLocalY, kRiseDuration).SetEase(engine::Ease::OutCubic);
    ++tissuesGenerated;
}

}  // namespace Codes::Levels::L094::Container::ViewController
