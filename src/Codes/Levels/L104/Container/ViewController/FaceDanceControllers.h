#pragma once
// The two face frames of the call screen and the face dance played in them.
//
// AdamVickeyFaceController: outside a dance both large faces follow CurrentFilter (the sprite of
// the filter from each person's list, a pop to 1.05 and back over 0.15 s). NotifyStartFaceDanceEventArgs
// starts the authored floatingFaceSequence from its first step: each step waits its Interval
// (from the previous spawn, no carry-over, at most one spawn a frame), then a face of its owner in
// its filter is parented to the owner's target, placed at a top or side spawn point (the other
// person's when swapped) and falls into the target's origin over `duration`. The last spawned one is
// the final face. On arrival the filter on screen decides: a match pops the frame and sparks a
// hit particle on the rim; a miss shakes and tints the frame and ends the dance as a failure; the
// final face's match ends it as a success (confetti, "L104_A2"). The end kills every face in the
// air.
//
// The sequence and both four-sprite lists are checked when the controller starts: an empty
// sequence or a list short of a filter is logged as an error naming the list, and a dance started
// on such data ends at once as a failure instead of reading past the lists.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L104/Container/CeremonyInvitationContainer.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L104::Container::ViewController {

// One authored step of the dance.
struct FloatingFaceUnit {
    float Interval = 0.0f;
    EFaceType Face = EFaceType::Adam;
    EFilterType Filter = EFilterType::Normal;
    ESpawnPointType Spawn = ESpawnPointType::Top;
    bool IsSwap = false;
};

class FloatingFaceUnitController : public CeremonyInvitationViewController {
public:
    ENGINE_TYPE_NAME(FloatingFaceUnitController)

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    EFilterType filterType = EFilterType::Normal;
    EFaceType faceType = EFaceType::Adam;
    bool isFinal = false;

    void SetOwnerAndType(EFaceType face, EFilterType filter, std::shared_ptr<engine::Sprite> sprite);
    void StartFall(ESpawnPointType spawn, bool isSwap, float duration);
    void IsFinalOne() { isFinal = true; }
    void Kill();
    // Run when the fall's y tween completes (public for tests).
    void OnReachTarget();
};

class AdamVickeyFaceController : public CeremonyInvitationViewController {
public:
    ENGINE_TYPE_NAME(AdamVickeyFaceController)

    // Scene data.
    engine::Ref<engine::Transform> adamSpawnPointTop;
    engine::Ref<engine::Transform> adamSpawnPointSide;
    engine::Ref<engine::SpriteRenderer> adamFace;
    engine::Ref<engine::Transform> adamFaceTarget;
    engine::Ref<engine::Transform> adamRim;
    engine::Ref<engine::Transform> vickeySpawnPointTop;
    engine::Ref<engine::Transform> vickeySpawnPointSide;
    engine::Ref<engine::SpriteRenderer> vickeyFace;
    engine::Ref<engine::Transform> vickeyFaceTarget;
    engine::Ref<engine::Transform> vickeyRim;
    std::shared_ptr<engine::Prefab> perfectParticle;
    std::vector<std::shared_ptr<engine::Sprite>> adamFaceList;
    std::vector<std::shared_ptr<engine::Sprite>> vickeyFaceList;
    std::shared_ptr<engine::Prefab> floatingFacePrefab;
    engine::Ref<engine::ParticleSystem> confetti;
    float duration = 2.0f;
    std::vector<FloatingFaceUnit> floatingFaceSequence;
    // Run time.
    float spawnTimer = 0.0f;
    int nextUnitIndex = 0;
    bool isInFaceDanceGame = false;
    bool isSequenceSpawned = false;
    engine::Ref<engine::SpriteRenderer> adamFrame;
    engine::Ref<engine::SpriteRenderer> vickeyFrame;

    bool IsInFaceDanceGame() const { return isInFaceDanceGame; }
    // What is wrong with the authored dance, empty when it can be played.
    std::string DanceDataFault() const;

    void Start() override;
    void Update() override;
    // The handlers and the spawning step (public for tests).
    void OnFilterChanged(EFilterType filter);
    void OnStartFaceDance();
    void OnCheckFaceMatch(bool isMatch, EFaceType faceType);
    void OnEndFaceDance(bool isSuccess);
    void SpawnStep(float deltaTime);

private:
    void ShowFace(engine::SpriteRenderer* face, const std::vector<std::shared_ptr<engine::Sprite>>& list, EFilterType filter);
    void KillFacesUnder(engine::Transform* target);
    std::string dataFault_;
};

}  // namespace Codes::Levels::L104::Container::ViewController
