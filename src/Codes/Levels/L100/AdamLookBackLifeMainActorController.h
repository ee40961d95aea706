#pragma once
// Old Adam walking the gallery: the level flow's main actor. He follows AdamState from
// "Introduction" on: Walking wears "Adam_Old_Default", plays his idle and locks his interaction
// until the next finished split (or "Interaction"); the close-up states wear
// "Adam_Old_Default_Back" with "Idle_Back" and drop move and interaction input.
// Inside a reflection zone (reflectionCollider meeting a ReflectionZoneLocator trigger) he tells
// his reflection his position and last walking direction every physics step; leaving the zone
// tells it once more with no direction, so it stops where it is.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L100/Container/LookBackLifeContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L100 {

class AdamLookBackLifeMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                            public Container::LookBackLifeContainerUser,
                                            public FlowMachine::IOnIntroductionEnter,
                                            public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(AdamLookBackLifeMainActorController)
    static constexpr const char* kDefaultSkin = "Adam_Old_Default";
    static constexpr const char* kBackSkin = "Adam_Old_Default_Back";
    static constexpr const char* kIdleBack = "Idle_Back";

    engine::Ref<engine::Collider2D> reflectionCollider;
    bool interactionLockout = false;
    bool syncReflection = false;
    engine::Vector2 lastMoveInput{0, 0};

    void PerformMove(engine::Vector2 input) override;
    void PerformInteraction() override;
    void OnIntroductionEnter() override;
    void OnInteractionEnter() override;

    // The handlers (public for tests).
    void OnAdamStateChanged(EAdamState state);
    void OnFinishCutsceneSplit() { interactionLockout = false; }
    void OnReflectionZoneEnter() { syncReflection = true; }
    void OnReflectionZoneExit() { StopReflectionSync(); }
    void StopReflectionSync();
    void SyncReflection();
    // Around the mirror's walk: the reflection walks the way Adam is walked (inside a zone only).
    void StartSyncReflectionUnderMoveToTarget(const engine::Vector3& target);
    void StopSyncReflectionUnderMoveToTarget();

protected:
    void InitActor() override;

private:
    EAdamState State() const;
    Container::Model::LookBackLifeModel* model_ = nullptr;
};

}  // namespace Codes::Levels::L100
