#pragma once
// The close-up views of the gallery, drawn under the interaction camera (CloseUpMoverController
// takes the camera's x each time Adam turns to a painting or a mirror).
//
// CloseUpHandController: the player's hand while Adam looks at a painting. It rises into view,
// picks stickers up and puts them down (refused with a shake on another sticker or a blocking
// zone; counted on a target zone) and sinks out again through an exit zone when empty-handed, or
// when the close-up is forced shut (a held sticker then goes back to its place on the painting).
// A forced exit while the close-up is not open does nothing.
//
// CloseUpPaintingController: which gallery's background and which painting the close-up shows,
// the dissolve of the close-ups (visible for the painting on show, at once for the others; the
// visible frame fade forces the exit) and the sticker goal ("L100_A1" when every slot is filled).
// A scene without sticker slots, a duplicate (gallery, id) or no (MiddleAge, 0) look is reported
// when the controller starts; a look asked for that was never registered is reported and skipped.
//
// CloseUpMirrorController: the mirror's close-up with the reflection of the current age; it sends
// Adam back to walking once the split into it has finished and swaps to the new gallery's
// reflection once the split back has finished.
#include <map>
#include <utility>
#include <vector>

#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/L100/Container/LookBackLifeContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L100::Interaction {
class PaintingStickerInteractable;
}

namespace Codes::Levels::L100::Container::ViewController {

class CloseUpHandController : public LookBackLifeViewController,
                              public virtual Modules::InputSystem::Actor::Base::IInputMoveActor,
                              public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(CloseUpHandController)
    enum class ECloseUpHandState { Entry = 0, EmptyHanded = 1, HoldingSticker = 2, Exit = 3 };

    engine::Ref<Modules::InputSystem::GameInput> handInput;
    engine::Ref<Common::Characters::Mover::SmoothMoverController> smoothMover;
    engine::Ref<Modules::InteractableSystem::Actors::InteractableActor> interactableActor;
    engine::Ref<engine::Rigidbody2D> handRigidbody;
    engine::Ref<engine::Transform> armPivot;
    engine::Ref<engine::Transform> shakePoint;
    engine::Ref<engine::Transform> stickerContainer;
    engine::Ref<engine::Transform> defaultHandGroup;
    engine::Ref<engine::Transform> pinchHandGroup;
    MorvLib::Types::MinMaxFloat rotationRange{-10.0f, 10.0f};
    MorvLib::Types::MinMaxFloat rotationUpdateXRange{-5.0f, 5.0f};
    float entryExitY = -5.0f;
    float entryExitTweenTime = 2.0f;
    float invalidShakeTime = 0.5f;
    float invalidShakeStrength = 1.0f;
    int invalidShakeVibrato = 10;
    float punchScale = 1.05f;
    float punchTime = 0.2f;
    ECloseUpHandState handState = ECloseUpHandState::Entry;
    engine::Ref<Interaction::PaintingStickerInteractable> heldSticker;
    bool interactionLockout = false;
    engine::Vector2 homeLocalPosition{0, 0};

    void Start() override;
    void OnPerformMove(engine::Vector2 input) override;
    void OnCancelMove(engine::Vector2 input) override;
    void OnStartPerformInteraction(bool pressed) override;
    void PickupSticker(Interaction::PaintingStickerInteractable* sticker);

    void OnAdamStateChanged(EAdamState state);
    void EnterCloseUp();
    void OnEnterFinished();
    void ExitCloseUp(bool dropHeldSticker);
    void OnExitFinished(bool dropNow);
    void ExitIfEmptyHanded();
    void OnForceExit();
    void TryPlaceSticker();
    void PunchHand();
    void ShakeInvalid();
    void RefreshHandGroups();
    void UpdateArmRotation();
};

// One painting's close-up art; its fill dissolves through "_ShowVal" over a noise of "_NoiseScale".
class CloseUpPaintingLook : public engine::Component {
public:
    ENGINE_TYPE_NAME(CloseUpPaintingLook)
    static constexpr const char* kNoiseScale = "_NoiseScale";
    static constexpr const char* kShowVal = "_ShowVal";

    std::vector<engine::Ref<engine::SpriteRenderer>> fillRenderers;
    std::vector<engine::Ref<engine::SpriteRenderer>> outlineRenderers;
    engine::Ref<engine::SpriteRenderer> frameRenderer;
    int paintingId = 0;
    int numStickerSlots = 0;
    engine::Vector2 fadeNoiseScale{4.0f, 4.0f};
    float fadeTime = 2.0f;

    int PaintingId() const { return paintingId; }
    int NumStickerSlots() const { return numStickerSlots; }

    void Start() override;
    void FadeFill(bool isInstant);
    void FadeOutline(bool isInstant);
    void FadeFrame(bool isInstant);
};

class CloseUpPaintingController : public LookBackLifeViewController {
public:
    ENGINE_TYPE_NAME(CloseUpPaintingController)
    static constexpr const char* kAchievement = "L100_A1";

    std::vector<engine::Ref<CloseUpPaintingLook>> middleAgePaintings;
    std::vector<engine::Ref<CloseUpPaintingLook>> adultPaintings;
    std::vector<engine::Ref<CloseUpPaintingLook>> teenPaintings;
    std::vector<engine::Ref<CloseUpPaintingLook>> youngPaintings;
    std::vector<engine::Ref<engine::SpriteRenderer>> paintingBackgrounds;
    EGallery currentGallery = EGallery::MiddleAge;
    int currentPaintingId = 0;
    int targetNumCorrectlyPlacedStickers = 0;
    bool activated = false;
    bool awaitingSplitToHide = false;
    std::map<std::pair<EGallery, int>, engine::Ref<CloseUpPaintingLook>> paintingLooks;

    void Start() override;
    void RegisterPaintings(EGallery gallery, const std::vector<engine::Ref<CloseUpPaintingLook>>& looks);
    void OnAdamStateChanged(EAdamState state);
    void OnFinishCutsceneSplit();
    void OnGalleryChanged(EGallery gallery);
    void OnActivatePainting(int id);
    void OnDissolvePainting(EFadeType fadeType, EGallery gallery, int id);
    void OnNumCorrectlyPlacedStickersChanged(int n);

private:
    // The look of a pair, or null with an error line naming the pair.
    CloseUpPaintingLook* LookAt(EGallery gallery, int id, const char* what);
    void ShowLook(EGallery gallery, int id, bool shown);
    void ShowBackground(EGallery gallery, bool shown);
    bool goalValid_ = true;
};

class CloseUpMirrorController : public LookBackLifeViewController {
public:
    ENGINE_TYPE_NAME(CloseUpMirrorController)

    engine::Ref<engine::GameObject> middleAgeReflection;
    engine::Ref<engine::GameObject> adultReflection;
    engine::Ref<engine::GameObject> teenReflection;
    engine::Ref<engine::GameObject> youngReflection;
    bool activated = false;
    bool awaitingSplitToHide = false;
    EGallery nextGallery = EGallery::MiddleAge;

    void Start() override;
    void OnAdamStateChanged(EAdamState state);
    void OnFinishCutsceneSplit();
};

// The root of the close-up views: follows the x the flow sends (the interaction camera's).
class CloseUpMoverController : public LookBackLifeViewController {
public:
    ENGINE_TYPE_NAME(CloseUpMoverController)
    void Start() override;
    void OnSyncCloseUpX(float x);
};

}  // namespace Codes::Levels::L100::Container::ViewController
