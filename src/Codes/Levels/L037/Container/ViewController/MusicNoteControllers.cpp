/*
 * Spawns flying music notes, judges each one every frame and turns a slap event into hits, effects
 * and a camera punch. The generator hands a new note its type and target, and from then on the
 * note drives itself through the subscriptions made in its Start. The frame step stores the latest
 * judgement and the slap handler reads it, so a slap is judged by the note's last update, not by
 * its position at that instant. The generator and the notes share the live WaitInsomniaContainer
 * model, which holds the window state, the morning flag and the Perfect streak, and is looked up
 * and null-checked at each use.
 */
#include "Codes/Levels/L037/Container/ViewController/MusicNoteControllers.h"

#include <cmath>

#include "Codes/Levels/L037/Gameplay/DrawOrder.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L037::Container::ViewController {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace tween = engine::tween;

// ---- MusicNoteGenerator

void MusicNoteGenerator::Update() {
    // The timer starts at 0, so the first frame with a positive step already tries to make a note.
    // The overshoot below 0 is dropped, not carried into the next interval.
    generationTimer -= engine::Time::deltaTime();
    if (generationTimer < 0.0f) {
        GenerateNote();
        generationTimer = engine::Random::Range(generationTimerRange.Min, generationTimerRange.Max);
    }
}

MusicNoteController* MusicNoteGenerator::GenerateNote() {
    auto* model = WaitInsomniaContainer::LiveModel();
    if (!model || !model->IsWindowOpen || model->IsMorning.Value() || !musicNotePrefab) return nullptr;
    const auto type = static_cast<EMusicNoteType>(engine::Random::Range(0, kMusicNoteTypeCount));
    engine::Transform* target = nullptr;
    switch (type) {
        case EMusicNoteType::TrebleClef: target = trebleClefTarget.get(); break;
        case EMusicNoteType::BassClef: target = bassClefTarget.get(); break;
        case EMusicNoteType::OneNote: target = oneNoteTarget.get(); break;
        case EMusicNoteType::TwoNotes: target = twoNotesTarget.get(); break;
    }
    // A missing lane target falls back to the generator's own origin, and a missing initialPoint
    // to the lane's x.
    const engine::Vector3 targetLocal = target ? target->localPosition() : engine::Vector3{};
    const float startX = initialPoint ? initialPoint->localPosition().x : targetLocal.x;
    engine::GameObject& note = engine::Instantiate(*musicNotePrefab, engine::Vector3{}, engine::Quaternion::identity(), &transform());
    // Set after the parenting because these are coordinates local to the generator. The x holds
    // only until the first UpdateNote, which computes it anew from the note's clock; y and z stay.
    note.transform().SetLocalPosition({startX, targetLocal.y, targetLocal.z});
    ++notesMade;
    auto* controller = note.GetComponent<MusicNoteController>();
    // A template without a MusicNoteController still leaves a note in the scene and is counted,
    // though null is returned.
    if (controller) controller->InitializeByGenerator(type, targetLocal);
    return controller;
}

// ---- MusicNoteController

void MusicNoteController::InitializeByGenerator(EMusicNoteType type, const engine::Vector3& target) {
    // Stored before the renderer check, so a note without a picture still flies to its lane and
    // can be hit.
    targetPosition = target;
    auto* r = musicNoteSpriteRenderer.get();
    if (!r) return;
    switch (CheckedEnum(type, kMusicNoteTypeCount, "type")) {
        case EMusicNoteType::TrebleClef: r->SetSprite(trebleClefSprite); r->SetSortingOrder(-1); break;
        case EMusicNoteType::BassClef: r->SetSprite(bassClefSprite); r->SetSortingOrder(-2); break;
        case EMusicNoteType::OneNote: r->SetSprite(oneNoteSprite); r->SetSortingOrder(-3); break;
        case EMusicNoteType::TwoNotes: r->SetSprite(twoNotesSprite); r->SetSortingOrder(-4); break;
    }
}

void MusicNoteController::Start() {
    if (auto* r = musicNoteSpriteRenderer.get()) r->SetSortingLayerName(defaultSortingLayer);
    frequency = engine::Random::Range(frequencyRange.Min, frequencyRange.Max);
    magnitude = engine::Random::Range(magnitudeRange.Min, magnitudeRange.Max);
    // The zone is known by the LayerChangeDetector component on the other collider's own object;
    // other triggers are ignored.
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (other && other->gameObject().GetComponent<Gameplay::LayerChangeDetector>()) ApplyLayerZone();
    });
    engine::UpdateAsObservable(gameObject()).Subscribe(*this, [this] { UpdateNote(); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifySlapJohnnyArgs>::Create(this, [this](Sender, const Event::NotifySlapJohnnyArgs&) { OnSlapJohnny(); }));
}

ENoteHitCondition MusicNoteController::Judge(float dx, float dy) {
    // Expects absolute offsets, and both must pass: (0.3, 0.5) is Good and (0.1, 2.0) is None. The
    // bounds are strict, so exactly 0.4 is no longer Perfect.
    if (dy < 0.4f && dx < 0.4f) return ENoteHitCondition::Perfect;
    if (dy < 2.0f && dx < 2.0f) return ENoteHitCondition::Good;
    return ENoteHitCondition::None;
}

void MusicNoteController::UpdateNote() {
    timer -= engine::Time::deltaTime();
    // With timer 3 and frequency 1 the note begins 3 to the right of its target, crosses it after
    // 3 s and flies on to the left. The wave is 0 at the crossing, whatever the magnitude; with
    // magnitude 2, phase 0.3 gives a wave of about 0.59, so only Good although x is within 0.4.
    const float phase = timer * frequency;
    engine::Vector3 p = transform().localPosition();
    p.x = targetPosition.x + phase;
    transform().SetLocalPosition(p);
    const float wave = magnitude * std::sin(phase);
    if (auto* r = musicNoteSpriteRenderer.get()) {
        // The wave moves the picture alone; the note's own transform stays level in its lane.
        engine::Vector3 q = r->transform().localPosition();
        q.y = wave;
        r->transform().SetLocalPosition(q);
    }
    if (timer < -20.0f) engine::Destroy(gameObject());
    const ENoteHitCondition was = hitCondition;
    hitCondition = Judge(std::fabs(targetPosition.x - p.x), std::fabs(wave));
    if (hitCondition == ENoteHitCondition::Perfect && was != ENoteHitCondition::Perfect && !isHit)
        engine::Log::Info("L037: a note can be hit Perfect");
}

void MusicNoteController::ApplyLayerZone() {
    auto* model = WaitInsomniaContainer::LiveModel();
    if (model && model->IsWindowOpen) {
        if (auto* r = musicNoteSpriteRenderer.get()) r->SetSortingLayerName(middleSortingLayer);
    } else {
        // Having no live model counts as a closed window here.
        engine::Destroy(gameObject());
    }
}

void MusicNoteController::OnSlapJohnny() {
    if (hitCondition == ENoteHitCondition::None || isHit) return;
    // Set before anything else, so a second slap during the 0.3 s fade can't score the same note
    // again.
    isHit = true;
    auto* model = WaitInsomniaContainer::LiveModel();
    if (model) {
        if (hitCondition == ENoteHitCondition::Perfect)
            ++model->PerfectCombo;
        else
            model->PerfectCombo = 0;
        engine::Log::Info(engine::Format("L037: a note is hit {0} (streak {1})", hitCondition, model->PerfectCombo));
        // Each note adds 1 and compares at once, so several notes hit by one slap can't carry the
        // streak past 10 unseen.
        if (model->PerfectCombo == 10) UnlockAchievement("L037_A1");
    }
    if (hitEffectPrefab) {
        // Made without a parent, so the effect outlives the note. It appears at the note's own
        // position, without the wave offset of the picture.
        engine::GameObject& effect = engine::Instantiate(*hitEffectPrefab, transform().position(), engine::Quaternion::identity(), nullptr);
        if (auto* e = effect.GetComponent<NoteHitEffects>()) e->SetHitCondition(hitCondition);
    }
    SendWhileLive(Command::MusicNoteHitFeedbackCommand(hitCondition));
    // The kills must come before the new tweens, which run on the same picture and would otherwise
    // be stopped with the old ones.
    tween::Kill(gameObject());
    tween::Kill(transform());
    auto* r = musicNoteSpriteRenderer.get();
    if (!r) {
        // With no picture there is no fade to wait for, so the note goes at once.
        engine::Destroy(gameObject());
        return;
    }
    tween::Kill(r->gameObject());
    tween::Kill(r->transform());
    tween::Kill(*r);
    tween::Scale(r->transform(), r->transform().localScale() * 1.2f, 0.3f);
    tween::Fade(*r, 0.0f, 0.3f).OnComplete(*this, [this] { engine::Destroy(gameObject()); });
}

// ---- NoteHitEffects

void NoteHitEffects::SetHitCondition(ENoteHitCondition condition) {
    if (condition == ENoteHitCondition::Perfect) {
        if (auto* p = perfectHitParticle.get()) p->Play();
    } else if (auto* r = spriteRenderer.get()) {
        // Only hidden: the fade begun in Start still runs on this renderer, and its completion
        // destroys the effect.
        r->SetEnabled(false);
    }
}

void NoteHitEffects::Start() {
    const engine::Vector3 s = transform().localScale();
    // Adds 1.2 to each axis instead of multiplying: a scale of 1 ends at 2.2.
    tween::Scale(transform(), {s.x + 1.2f, s.y + 1.2f, s.z + 1.2f}, 0.3f);
    if (auto* r = spriteRenderer.get()) {
        tween::Fade(*r, 0.0f, 0.3f).OnComplete(*this, [this] { engine::Destroy(gameObject()); });
    } else {
        // An empty delayed call gives an effect without a picture the same 0.3 s of life.
        tween::DelayedCall(0.3f, [] {}).SetTarget(*this).OnComplete(*this, [this] { engine::Destroy(gameObject()); });
    }
}

// ---- CameraFeedbackController

void CameraFeedbackController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyMusicNoteHitFeedbackArgs>::Create(
                   this, [this](Sender, const Event::NotifyMusicNoteHitFeedbackArgs& e) { OnMusicNoteHitFeedback(e.HitCondition); }));
}

void CameraFeedbackController::OnMusicNoteHitFeedback(ENoteHitCondition condition) {
    tween::Kill(gameObject());
    tween::Kill(transform());
    if (condition == ENoteHitCondition::Perfect)
        tween::PunchPosition(transform(), {0, 0, 5}, 0.4f, 10, 1.0f);
    else
        tween::PunchPosition(transform(), {0, 0, 2}, 0.2f, 10, 1.0f);
}

}  // namespace Codes::Levels::L037::Container::ViewController
