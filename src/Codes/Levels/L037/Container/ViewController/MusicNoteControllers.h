#pragma once
// The music-note rhythm game of level L037.
//
// MusicNoteGenerator: every frame its timer loses the frame time; below 0 it tries to make a
// note and draws the next interval from generationTimerRange (drawn whether or not a note was
// made). A note is made only while the window is open and the night lasts: a random type (0 to
// 3), a copy of the note template under the generator at (initialPoint's x, the lane target's y
// and z), told its type and target before it starts.
//
// MusicNoteController: its clock `timer` runs down; phase = timer x frequency is its offset in x
// from the target and the argument of its wave (magnitude x sin(phase), on the picture). Judged
// every frame: Perfect when both offsets are below 0.4, Good when both are below 2, else None.
// A slap hits a note that is not None and not hit yet: Perfect adds 1 to the streak, Good resets
// it; a streak of exactly 10 unlocks "L037_A1". A hit leaves an effect, punches the camera,
// and the note grows and fades in 0.3 s, then goes (it keeps flying and judging meanwhile). A
// note goes also when its timer drops below -20, or when it meets a layer-change zone while the
// window is closed (while it is open the zone moves its picture to the "Middle" layer). The
// moment a note becomes Perfect is logged ("L037: a note can be hit Perfect"): the level's
// playthroughs slap on it.
//
// NoteHitEffects: the effect of a hit: a Perfect plays its particles, anything else switches its
// picture off; it grows by 1.2 and fades in 0.3 s, then goes.
//
// CameraFeedbackController: every hit stops the camera's running punch where it is and punches
// its local position along z, (0, 0, 5) in 0.4 s for a Perfect, (0, 0, 2) in 0.2 s otherwise.
#include <memory>
#include <string>

#include "Codes/Levels/L037/Container/WaitInsomniaContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L037::Container::ViewController {

class MusicNoteController : public WaitInsomniaViewController {
public:
    ENGINE_TYPE_NAME(MusicNoteController)

    // Template data.
    std::shared_ptr<engine::Prefab> hitEffectPrefab;
    engine::Ref<engine::SpriteRenderer> musicNoteSpriteRenderer;
    std::shared_ptr<engine::Sprite> trebleClefSprite, bassClefSprite, oneNoteSprite, twoNotesSprite;
    float timer = 3.0f;
    MorvLib::Types::MinMaxFloat frequencyRange{1.0f, 1.0f};
    MorvLib::Types::MinMaxFloat magnitudeRange{0.0f, 0.0f};
    std::string defaultSortingLayer = "Default";
    std::string middleSortingLayer = "Middle";
    // Run time.
    bool isHit = false;
    engine::Vector3 targetPosition;
    float frequency = 0.0f;
    float magnitude = 0.0f;
    ENoteHitCondition hitCondition = ENoteHitCondition::None;

    // Called by the generator right after making the note, before it starts.
    void InitializeByGenerator(EMusicNoteType type, const engine::Vector3& target);

    // The steps (public for tests).
    void UpdateNote();
    void ApplyLayerZone();
    void OnSlapJohnny();
    // The judgement for offsets dx and dy from the target.
    static ENoteHitCondition Judge(float dx, float dy);

    void Start() override;
};

class MusicNoteGenerator : public WaitInsomniaViewController {
public:
    ENGINE_TYPE_NAME(MusicNoteGenerator)

    std::shared_ptr<engine::Prefab> musicNotePrefab;
    engine::Ref<engine::Transform> initialPoint;
    engine::Ref<engine::Transform> trebleClefTarget, bassClefTarget, oneNoteTarget, twoNotesTarget;
    MorvLib::Types::MinMaxFloat generationTimerRange{3.0f, 3.0f};
    float generationTimer = 0.0f;
    // Notes made so far (for tests).
    int notesMade = 0;

    // Makes one note when the window is open and it is not morning; returns it, else null.
    MusicNoteController* GenerateNote();
    void Update() override;
};

class NoteHitEffects : public engine::Component {
public:
    ENGINE_TYPE_NAME(NoteHitEffects)

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::ParticleSystem> perfectHitParticle;

    void SetHitCondition(ENoteHitCondition condition);
    void Start() override;
};

class CameraFeedbackController : public WaitInsomniaViewController {
public:
    ENGINE_TYPE_NAME(CameraFeedbackController)

    void OnMusicNoteHitFeedback(ENoteHitCondition condition);
    void Start() override;
};

}  // namespace Codes::Levels::L037::Container::ViewController
