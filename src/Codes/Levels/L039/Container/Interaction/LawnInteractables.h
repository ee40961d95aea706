#pragma once
// The lawn of level L039: the professor, the ice-cream cart, the trash bin, and the small
// components of its areas, shade and clouds.
//
// ProfessorInteractable: the speech, one gibberish bubble every 4 s (the first 1 s after the
// speech starts, shown 1 s, then 3 s pause; then 3 s shown, 1 s pause), the 5th, 9th, 13th and
// 17th starting with a numbered point; the paper unrolls while the flow is in "Interaction" and
// the speech lasts, and once its end has passed paperTailTargetX the speech is over
// (EndLevelCommand, once). An ice cream handed over (Good or Melting) makes the professor eat for
// 10 s: the paper rests, "L039_A0" 2 s in.
// IceCreamCartInteractable: the seller holds out an ice cream while Adam stands in front of the
// cart with empty hands; a touch gives him a Good one.
// TrashBinInteractable: takes any ice cream.
// AdamDetector: whether the main actor is inside its trigger. VirtualCameraAreaDetector: the
// view an area wants. ShadingAreaDetector: a shade area. AdamShadingController: sun or shade
// from its contacts. CloudMovement: a cloud drifting along its x and starting over past a limit.
//
// Every subscription, listener and timer here is bound to its component (the eating included):
// it never runs once the component is gone.
#include <memory>
#include <string>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/L039/Container/WaitOrientationContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L039::Container::Interaction {

class AdamDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(AdamDetector)
    bool isAdamInArea = false;
    bool IsAdamInArea() const { return isAdamInArea; }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

class VirtualCameraAreaDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(VirtualCameraAreaDetector)
    EVirtualCamera targetCamera = EVirtualCamera::LeftCamera;
    EVirtualCamera GetTargetCamera() const { return targetCamera; }
};

class ShadingAreaDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(ShadingAreaDetector)
};

class AdamShadingController : public WaitOrientationViewController {
public:
    ENGINE_TYPE_NAME(AdamShadingController)
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

class CloudMovement : public engine::Component {
public:
    ENGINE_TYPE_NAME(CloudMovement)
    float speed = 0.5f;
    float positionLimitX = 20.0f;
    float startX = 0.0f;
    void Start() override;
    void Update() override;
};

class ProfessorInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                              public virtual FlowMachine::IOnInteractionUpdate,
                              public WaitOrientationContainerUser {
public:
    ENGINE_TYPE_NAME(ProfessorInteractable)
    enum class EProfessorState { Speech = 0, IceCream = 1, End = 2 };
    static constexpr const char* kDefaultSymbols = "! @ # $ % ^ & * ? < > , . / ` ~ ; :";

    // Scene data.
    engine::Ref<Common::Bubbles::BaseMangaBubble> talkingBubble;
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineController;
    engine::Ref<engine::WorldText> bubbleText;
    engine::Ref<engine::Transform> paperTail;
    float paperTailTargetX = 60.0f;
    float paperTailSpeed = 1.0f;
    engine::ReactiveProperty<EProfessorState> professorState{EProfessorState::Speech};
    int speechLength = 20;
    int speechBubbleCount = 0;
    std::string gibberishSymbols = kDefaultSymbols;
    std::string speechSkin = "ProfKaren_Speech";
    std::string iceCreamSkin = "ProfKaren_IceCream";
    std::string speechLoopAnimation = "Speech_Loop";
    std::string speechEndAnimation = "Speech_End_Idle";
    std::string eatingAnimation = "Eating_IceCream";

    void OnInitialize() override;
    void OnInteractionUpdate() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

    // The steps (public for tests).
    std::string GetSpeechPointPrefix() const;
    // The bubble's text: `prefix`, then 35 to 49 symbols drawn from gibberishSymbols.
    void SetGibberishText(const std::string& prefix);
    void UpdatePaperTail(float deltaTime);

private:
    void OnProfessorStateChanged(EProfessorState state);
    void StartSpeech();
    void ContinueSpeech();
    void ShowSpeechBubble(float showTime, float pauseTime);
    void OpenSpeechBubble();
    void HideSpeechBubble();
    void EatIceCreamAsync();
};
ENGINE_ENUM_NAMES(ProfessorInteractable::EProfessorState, "Speech", "IceCream", "End")

class IceCreamCartInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                                 public WaitOrientationContainerUser {
public:
    ENGINE_TYPE_NAME(IceCreamCartInteractable)
    enum class ESellerState { Idle = 0, HandsDown = 1, IceCream = 2 };
    // Scene data.
    engine::Ref<engine::SpriteRenderer> seller;
    engine::Ref<engine::SpriteRenderer> iceCream;
    std::shared_ptr<engine::Sprite> sellerIceCreamSprite, sellerHandsDownSprite;
    engine::Ref<AdamDetector> adamDetector;
    // Run time.
    std::shared_ptr<engine::Sprite> sellerIdleSprite;
    engine::Ref<Common::IdleScaleControl> sellerScaleControl;
    float iceCreamHiddenY = 7.5f;
    float iceCreamShownY = 7.0f;
    engine::ReactiveProperty<bool> isAdamInArea{false};
    engine::ReactiveProperty<ESellerState> sellerState{ESellerState::Idle};

    void OnInitialize() override;
    void Update() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    using FollowUp = void (IceCreamCartInteractable::*)();
    void OnAdamInAreaChanged(bool near);
    void OnSellerStateChanged(ESellerState state);
    void OnCurrentCameraChanged(EVirtualCamera camera);
    void ChangeSellerSprite(const std::shared_ptr<engine::Sprite>& sprite);
    void ShowSellerHandsDown();
    // Holds the ice cream out (`show`) or puts it away; `followUp` (when set) runs once the fade ends.
    void AnimateIceCream(bool show, FollowUp followUp);
};
ENGINE_ENUM_NAMES(IceCreamCartInteractable::ESellerState, "Idle", "HandsDown", "IceCream")

class TrashBinInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                             public WaitOrientationContainerUser {
public:
    ENGINE_TYPE_NAME(TrashBinInteractable)
    engine::Ref<engine::Transform> trashBin;
    engine::Ref<engine::SpriteRenderer> iceCream;
    float iceCreamStartY = 0.0f;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void DropIceCream();
    void ResetIceCream();
};

}  // namespace Codes::Levels::L039::Container::Interaction
