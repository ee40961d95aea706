#pragma once
// Adam at the pool party, the level's main actor. What the player's input does follows
// AdamState: walking, he walks and interacts; grilling, every non-zero move steers the kebab
// (MoveKebabCommand with the raw input) and the interaction press leaves the grill; swimming, his
// walking figure is hidden and the swimming head takes the input. While `lockout` is set (the
// pool's pull, the fall, the swim and the first crouchAnimTime seconds after the climb) move and
// interaction are ignored; the interaction press is ignored too while the frame splits.
//
// PreFall: the walk speeds up to preFallWalkTimeScale over preFallTime, then FallIntoPool: he
// drops totalFallDist in fallTime (then Swimming); the splash is distBeforeSplash below where he
// started, and his skeleton is drawn with his own copy of the clipping material, clipped round
// that point. Coming back from the pool (Walking after Swimming) he is shown at the ladder,
// crouching, stretched a little, free again crouchAnimTime later in his stained skin.
//
// TalkWithVickey turns him to Vickey for their talk and gives the bubble of his side.
// A state value that is none of EAdamState's is logged as an error and skipped.
#include <memory>

#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/L047/Container/InSwimPartyContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L047::Container::ViewController {
class ChatterBubble;
}

namespace Codes::Levels::L047 {

class InSwimPartyMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                       public Container::InSwimPartyContainerUser {
public:
    ENGINE_TYPE_NAME(InSwimPartyMainActorController)
    static int EllipseRootId();
    static int EnableClipId();

    // Scene data.
    engine::Ref<Common::Utils::SpineUtils::OverrideSpineMaterial> overrideSpineMaterial;
    engine::Ref<engine::Transform> kebab;
    engine::Ref<engine::Transform> ladderReturnPoint;
    engine::Ref<Container::ViewController::ChatterBubble> leftChatterBubble;
    engine::Ref<Container::ViewController::ChatterBubble> rightChatterBubble;
    float preFallTime = 1.0f;
    float preFallWalkTimeScale = 2.0f;
    float totalFallDist = 13.0f;
    float distBeforeSplash = 2.0f;
    float fallTime = 0.5f;
    float crouchAnimTime = 0.6f;
    float stretchAmount = 1.05f;
    float stretchTime = 0.05f;
    float moveDelay = 3.0f;
    // Run time.
    bool lockout = false;
    Container::EAdamState previousState = Container::EAdamState::Walking;
    std::shared_ptr<engine::Material> clipMaterial;

    void PerformMove(engine::Vector2 input) override;
    void PerformInteraction() override;
    void PreFall();
    void FallIntoPool();
    Container::ViewController::ChatterBubble* TalkWithVickey(const engine::Vector3& vickeyPosition);
    void SetLockout(bool locked) { lockout = locked; }
    void OnAdamStateChanged(Container::EAdamState state);

protected:
    void InitActor() override;

private:
    Container::EAdamState State() const;
    engine::Transform* SkeletonNode() const;
    void FinishClimbOut();
};

}  // namespace Codes::Levels::L047
