/*
 * Turns the player's input into a force on the marker and its presses and releases into holds on
 * notes. Each physics step pushes the marker, limits its height and passes that height to Adam's
 * slide and aim. A press or release asks the physics which note triggers lie under the marker at
 * that moment, while a contact listener notices when the held note's body leaves it. OnStart has
 * to run first, since it sets the filter for those queries and lets the steps begin.
 */
#include "Codes/Levels/L071/Gameplay/LearnInstrument/LearningInstrumentPlayer.h"

#include <algorithm>
#include <cmath>

#include "Brinvale/Constants/LayerConstants.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L071::Gameplay::LearnInstrument {

namespace tween = engine::tween;

// ---- Adam

void LearningInstrumentAdam::MoveSlide(int pitch) {
    const int position = LearningInstrumentNoteData::GetSlidePosition(pitch);
    // This is called every physics step, so a position already reached or already being approached
    // must not restart the tween.
    if (position == currentSlidePosition || position == targetSlidePosition) return;
    // 0 is no valid position and marks the hand as under way. Without it, going from 3 towards 5
    // and back to 3 midway would match the old 3 and return, leaving the hand to travel on to 5.
    currentSlidePosition = 0;
    targetSlidePosition = position;
    auto* hand = rightHandIKOverride.get();
    // Positions count from 1 and the list from 0, so position 7 needs seven entries.
    if (!hand || position - 1 >= static_cast<int>(slidePositions.size())) return;
    auto* place = slidePositions[static_cast<std::size_t>(position - 1)].get();
    if (!place) return;
    // Finds the running move by its target, the hand, so that two tweens don't pull it at once.
    tween::Kill(*hand);
    tween::LocalMove(*hand, place->localPosition(), slideTime)
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(*hand)
        .OnComplete(*this, [this, position] { currentSlidePosition = position; });
}

void LearningInstrumentAdam::SetAim(const engine::Vector3& worldPosition) {
    if (auto* aim = aimOverride.get()) aim->SetPosition(worldPosition);
}

// ---- the marker

void LearningInstrumentPlayer::OnStart() {
    // Read before the first StartPlay recolours the marker, since StopPlay restores this value.
    if (auto* r = playerRenderer.get()) defaultColor = r->color();
    noteTriggerFilter = engine::ContactFilter2D::NoFilter();
    // The notes' start and end areas are triggers, which the query would pass over without this.
    noteTriggerFilter.useTriggers = true;
    noteTriggerFilter.SetLayerMask(Brinvale::Constants::LayerMaskValue::Interactables);
    started_ = true;
    if (auto* trigger = playerTrigger.get(); trigger && listenerId_ < 0) {
        listened_ = trigger;
        listenerId_ = trigger->AddContactListener([this](engine::ContactEvent2D event, engine::Collider2D& other, const engine::Collision2D*) {
            if (event != engine::ContactEvent2D::TriggerExit) return;
            auto* note = heldNote.get();
            // This also runs after a good release, which leaves heldNote set. The note is then
            // Hit, so EndHold(false) changes nothing and only the reference is cleared.
            if (note && note->GetHoldNoteTrigger() == &other) ReleaseHeldNote();
        });
    }
}

void LearningInstrumentPlayer::OnDestroy() {
    if (auto* trigger = listened_.get(); trigger && listenerId_ >= 0) trigger->RemoveContactListener(listenerId_);
    listenerId_ = -1;
}

void LearningInstrumentPlayer::MovePlayer(engine::Vector2 direction) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Only the vertical part of the unit direction counts: (3, 4) gives 0.8 x 2 = 1.6 upwards, a
    // purely sideways input gives 0. The force stays in effect until the next call.
    forceVec = length < 0.00001f ? engine::Vector2::zero() : engine::Vector2{0, direction.y / length * forceMult};
}

void LearningInstrumentPlayer::FixedUpdate() {
    if (started_) StepPlayer();
}

void LearningInstrumentPlayer::StepPlayer() {
    // The height is limited before Adam reads it, so the slide never follows a height outside
    // yRange.
    ApplyForce();
    ClampHeight();
    if (auto* a = adam.get()) {
        a->MoveSlide(LearningInstrumentNoteData::GetPitchAtHeight(transform().localPosition().y));
        a->SetAim(transform().position());
    }
}

void LearningInstrumentPlayer::ApplyForce() {
    // A force lasts for one physics step, so it is added again in each.
    if (auto* body = playerRigidbody.get()) body->AddForce(forceVec);
}

void LearningInstrumentPlayer::ClampHeight() {
    auto at = transform().localPosition();
    const float y = std::clamp(at.y, yRange.Min, yRange.Max);
    // The transform is written only when the height was out of range; otherwise the physics body
    // keeps sole control of it.
    if (y == at.y) return;
    at.y = y;
    transform().SetLocalPosition(at);
}

int LearningInstrumentPlayer::Overlaps(engine::Collider2D** results) const {
    auto* trigger = playerTrigger.get();
    if (!trigger) return 0;
    // The callers' arrays hold kMaxOverlaps entries, so a larger overlapLimit must not reach the
    // query.
    return trigger->OverlapCollider(noteTriggerFilter, results, std::min(overlapLimit, kMaxOverlaps));
}

void LearningInstrumentPlayer::PlaceAtNote(engine::ParticleSystem& particles, const LearningInstrumentNote& note) {
    auto at = particles.transform().localPosition();
    // Only the height is taken over. Both are local values, so the parents of the particles and of
    // the note need the same vertical origin and scale.
    at.y = note.transform().localPosition().y;
    particles.transform().SetLocalPosition(at);
}

void LearningInstrumentPlayer::StartPlay() {
    if (auto* r = playerRenderer.get()) r->SetColor(playingColor);
    CheckNoteStarts();
}

void LearningInstrumentPlayer::StopPlay() {
    if (auto* r = playerRenderer.get()) r->SetColor(defaultColor);
    CheckNoteEnds();
}

void LearningInstrumentPlayer::CheckNoteStarts() {
    engine::Collider2D* results[kMaxOverlaps] = {};
    const int n = Overlaps(results);
    for (int i = 0; i < n; ++i)
        if (results[i]) TryStartHold(*results[i]);
}

void LearningInstrumentPlayer::CheckNoteEnds() {
    engine::Collider2D* results[kMaxOverlaps] = {};
    const int n = Overlaps(results);
    for (int i = 0; i < n; ++i)
        if (results[i]) TryEndHold(*results[i]);
}

void LearningInstrumentPlayer::TryStartHold(engine::Collider2D& collider) {
    auto* start = collider.gameObject().GetComponent<LearningInstrumentStartNoteTrigger>();
    auto* note = start ? start->ownerNote.get() : nullptr;
    if (!note) return;
    heldNote = note;
    note->StartHold();
    if (auto* p = holdNoteParticles.get()) {
        PlaceAtNote(*p, *note);
        p->Play();
    }
}

void LearningInstrumentPlayer::TryEndHold(engine::Collider2D& collider) {
    auto* end = collider.gameObject().GetComponent<LearningInstrumentEndNoteTrigger>();
    auto* note = end ? end->ownerNote.get() : nullptr;
    // Only the end of the note being held counts. A release elsewhere leaves the hold as it is,
    // until the note's body leaves the marker.
    if (!note || note != heldNote.get()) return;
    note->EndHold(true);
    if (auto* p = holdNoteParticles.get()) p->Stop();
    if (auto* p = releaseNoteParticles.get()) {
        PlaceAtNote(*p, *note);
        p->Play();
    }
}

void LearningInstrumentPlayer::ReleaseHeldNote() {
    auto* note = heldNote.get();
    if (!note) return;
    note->EndHold(false);
    // EndHold comes first; once the reference is cleared, later exits find no note to release.
    heldNote = nullptr;
    if (auto* p = holdNoteParticles.get()) p->Stop();
}

}  // namespace Codes::Levels::L071::Gameplay::LearnInstrument
