#pragma once
// The player's marker in the instrument resolution and Adam with his trombone. The marker is
// pushed up and down by force along its line (held within yRange); a press over a note's start
// takes hold of that note, a release over the held note's end makes it hit, and leaving the
// held note's body makes it missed. Particles run while a note is held and burst at a good
// release. Adam's slide hand follows the pitch read at the marker's height, and his aim the
// marker.
#include <vector>

#include "Codes/Levels/L071/Gameplay/LearnInstrument/LearningInstrumentSong.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/math/Color.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L071::Gameplay::LearnInstrument {

class LearningInstrumentAdam : public engine::Component {
public:
    ENGINE_TYPE_NAME(LearningInstrumentAdam)
    engine::Ref<engine::Transform> rightHandIKOverride;
    engine::Ref<engine::Transform> aimOverride;
    std::vector<engine::Ref<engine::Transform>> slidePositions;
    float slideTime = 0.4f;
    int currentSlidePosition = 0;
    int targetSlidePosition = 0;

    void MoveSlide(int pitch);
    void SetAim(const engine::Vector3& worldPosition);
};

class LearningInstrumentPlayer : public engine::Component {
public:
    ENGINE_TYPE_NAME(LearningInstrumentPlayer)
    static constexpr int kMaxOverlaps = 16;

    engine::Ref<engine::Rigidbody2D> playerRigidbody;
    engine::Ref<engine::SpriteRenderer> playerRenderer;
    engine::Ref<engine::Collider2D> playerTrigger;
    engine::Ref<LearningInstrumentAdam> adam;
    engine::Ref<engine::ParticleSystem> holdNoteParticles;
    engine::Ref<engine::ParticleSystem> releaseNoteParticles;
    MorvLib::Types::MinMaxFloat yRange{-2.0f, 2.0f};
    float forceMult = 2.0f;
    engine::Color playingColor;
    int overlapLimit = 4;
    engine::Vector2 forceVec;
    engine::Ref<LearningInstrumentNote> heldNote;
    engine::Color defaultColor;
    engine::ContactFilter2D noteTriggerFilter;

    void OnStart();
    void MovePlayer(engine::Vector2 direction);
    void StartPlay();
    void StopPlay();
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    // One physics step: the force, the height within yRange, Adam's slide and aim.
    void StepPlayer();
    void ApplyForce();
    void ClampHeight();
    void CheckNoteStarts();
    void CheckNoteEnds();
    void TryStartHold(engine::Collider2D& collider);
    void TryEndHold(engine::Collider2D& collider);
    int Overlaps(engine::Collider2D** results) const;
    void ReleaseHeldNote();
    void PlaceAtNote(engine::ParticleSystem& particles, const LearningInstrumentNote& note);
    bool started_ = false;
    engine::Ref<engine::Collider2D> listened_;
    int listenerId_ = -1;
};

}  // namespace Codes::Levels::L071::Gameplay::LearnInstrument
