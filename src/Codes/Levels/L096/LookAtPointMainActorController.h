#pragma once
// The stair-lift level's main actor: the point old Adam looks at, moved by the move input (his
// head follows it). The interact button bobs his hand (the hand bone, up 1 in 0.15 s and back in
// 0.1 s; a press during the bob is ignored).
//
// Looking up (move input with y > 0) for longer than lookUpTimerMax while the chair rides above
// chairEntityNoJetPackY and is not stopped sends ChangeJetPackCommand(true): the daydream. The
// timer resets when the chair is stopped or low, or the input does not point up, and it stands
// still while the jet pack is on. Take-off: input off, the jet-pack skin, a punch of the figure
// and the flame; 0.5 s later the figure rises 40 in 1 s and vanishes, and 1 s after that it is
// back on the chair in the chair skin (the flyer of JetPackController flies meanwhile). When the
// jet pack goes off: the thinking bubble shows, the point snaps back to rest, and 2 s later the
// input comes back and the bubble shrinks away (1 s later, over 0.25 s).
//
// A zero move (squared length below 1e-10) eases the point back to rest in 0.5 s.
#include <string>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L096/Container/DownStairsContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonBoneLink.h"

namespace Codes::Levels::L096 {

class LookAtPointMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                       public Container::DownStairsContainerUser {
public:
    ENGINE_TYPE_NAME(LookAtPointMainActorController)
    static constexpr float kReturnToRestTime = 0.5f;
    static constexpr float kRiseHeight = 40.0f;
    static constexpr float kRiseDelay = 0.5f;
    static constexpr float kRiseTime = 1.0f;
    static constexpr float kRestoreChairSkinDelay = 1.0f;
    static constexpr float kReturnFromFlightDelay = 2.0f;

    // Scene data.
    engine::Ref<Common::Characters::Spine::SpineBaseController> adamSpine;
    engine::Ref<engine::ParticleSystem> fireParticle;
    engine::Ref<engine::Transform> thinkingBubble;
    engine::Ref<engine::Transform> chairEntity;
    engine::Ref<engine::SkeletonBoneLink> handOverride;
    float lookUpTimerMax = 2.0f;
    float chairEntityNoJetPackY = 0.0f;
    // Own state.
    float lookUpTimer = 0.0f;
    engine::Ref<engine::Renderer> adamRenderer;
    Container::JetPackModelRef jetPackModel;
    engine::Vector2 lastMoveInput;
    engine::Vector3 restLocalPosition;
    engine::Vector3 spineRestLocalPosition;
    engine::Vector3 handRestLocalPosition;
    bool isPressing = false;
    std::string chairSkin = "Adam_Old_Chair";
    std::string jetPackSkin = "Adam_Old_Jetpack";

    void PerformInteraction(bool isPressed) override;
    void PerformMove(engine::Vector2 direction) override;
    void Update() override;

    void UpdateLookUpTimer(float deltaTime);
    void ReturnToRest();
    void OnJetPackChanged(bool isOn);
    void OnTakeOffComplete();
    void RestoreChairSkin();
    void ReturnFromFlight();

protected:
    void InitActor() override;
};

}  // namespace Codes::Levels::L096
