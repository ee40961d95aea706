#pragma once
// The main actor of the lesson: the pupil's hand seen from above the desk. In the middle view the
// player moves it, takes and puts down the pencil and the eraser, draws with the pencil on the
// open books and rubs with the eraser. Touching a hand-area trigger changes the level's view: into
// the desk (Down, where the desk hand takes over) or raised to answer the teacher (Top, refused
// once the questions are finished). Every move between the desk top, the raised place and the
// inside of the desk is a tween sequence with the input off until its last step.
//
// screenYRange: (-50, -20) when the pencil is taken up (from the desk or for the eraser) and when
// the hand comes down after the last question; (-50, 0) when a tool is put down while questions
// remain; nothing else changes it.
//
// Drawing goes into one of two scratch canvases: the inner book's while it stands upright (there
// the connectivity checker tells when the stroke joins its two anchors: the background turns
// green and "L004_A0" is unlocked, once per stroke), else the text book's. A stroke still open
// when the hand no longer holds the pencil is ended.
//
// The tweens "Erasing", "NoInteraction" and "QuestionShaking" are looked up by id in the tween
// animation of handSpriteRenderer's object (a later one with the same id wins).
//
// Poking the eraser: a press with the pencil whose tip is on the eraser (a collider tagged
// "L004Eraser"), when the pencil can neither be put down nor draw, starts a poke.
#include <memory>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/rx/Disposable.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider2D;
class GameObject;
class PolygonCollider2D;
class SortingGroup;
class Sprite;
class SpriteRenderer;
class VirtualCamera;
}  // namespace engine
namespace Codes::Modules::ScratchPaint {
class ScratchManager;
}
namespace Codes::Modules::ConnectivityCheck {
class DrawingConnectivityChecker;
}

namespace Codes::Levels::L004::Hands {

using Container::Model::EGameView;
class InClassHandMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                       public Container::WaitInClassContainerUser {
public:
    ENGINE_TYPE_NAME(InClassHandMainActorController)
    using ECommandType = Container::Command::MiddleViewHandCommand::ECommandType;
    using EHandState = Container::Model::WaitInClassModel::EHandState;


    // Scene data.
    float emptyHandSpeed = 200;
    float holdingItemSpeed = 150;
    float drawingViewSpeed = 80;
    float usingItemSpeed = 40;
    float stoodUpInnerBookY = -10;
    float coveredInnerBookY = -14;
    engine::Ease innerBookEase = engine::Ease::OutSine;
    float innerBookEaseDuration = 0.3f;
    float pickupDelay = 0.2f;
    float pokeDuration = 0.3f;
    engine::Vector3 preInsideDeskPosition;
    float toPreInsideDeskPositionMoveDuration = 0.5f;
    engine::Vector3 insideDeskPosition;
    float toInsideDeskPositionMoveDuration = 0.5f;
    int insideDeskSortingOrder = -10;
    int onDeskSortingOrder = 100;
    engine::Vector3 raiseHandPosition;
    engine::Ref<engine::GameObject> handAreaTriggerGroup;
    engine::Ref<engine::SortingGroup> handSortingGroup;
    engine::Ref<Modules::ScratchPaint::ScratchManager> innerBookScratchManager;
    engine::Ref<Modules::ScratchPaint::ScratchManager> textBookScratchManager;
    engine::Ref<engine::SpriteRenderer> handSpriteRenderer;
    std::shared_ptr<engine::Sprite> emptyHand, openHand, raisedHand, pencilHandIdle, pencilHandPoking, eraserHandIdle,
        eraserHandErasing, answerQuestionHand;
    engine::Ref<Modules::ConnectivityCheck::DrawingConnectivityChecker> drawingConnectivityChecker;
    engine::Ref<engine::SpriteRenderer> drawingBgSpriteRenderer;
    engine::Ref<engine::Transform> pencilOnDesk, eraserOnDesk;
    engine::Ref<engine::Transform> pencilInHandPosition, eraserInHandPosition;
    engine::Ref<engine::Collider2D> pencilPutDownCollider, eraserPutDownCollider;
    engine::Ref<engine::Transform> pencilTip, eraserTip;
    engine::Ref<engine::VirtualCamera> cameraDrawing;

    void PerformInteraction(bool isPressed) override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override { OnHandTriggerEnter(other); }

    void OnGameViewChanged(EGameView view);
    void OnHandTriggerEnter(engine::Collider2D& other);
    void OnHandEvent(MorvLib::Module::SimpleEvent::Sender sender, const Container::Events::NotifyHandEventArgs& args);
    void OnAnswerConfirmed(MorvLib::Module::SimpleEvent::Sender sender, const Container::Events::NotifyAnswerConfirmedArgs& args);
    void OnEnterDrawingArea(MorvLib::Module::SimpleEvent::Sender sender, const Container::Events::NotifyEnterDrawingAreaArgs& args);

    // The collider tests.
    static bool OverlapsTaggedCollider(const engine::Collider2D* collider, const std::string& tag);
    bool CanPutDownPencil() const;
    bool IsPencilOverEraser() const;
    bool CanPutDownEraser() const;
    bool IsEraserOverPencil() const;
    bool IsToolTipOverDrawableArea() const;

    void StartDrawing();
    void UpdateDrawing();
    void OnDrawingConnected();
    void StopDrawing();
    void SetQuestionShaking(bool on);

    // Read by tests.
    bool IsInDrawingView() const { return isInDrawingView; }
    bool IsDrawing() const { return isDrawing; }
    bool IsPoking() const { return isPoking; }
    engine::Vector3 InitialLocalPosition() const { return initialLocalPosition; }
    const engine::Tween& NoInteractionTween() const { return noInteractionTween; }
    const engine::Tween& ErasingTween() const { return erasingTween; }
    const engine::Tween& QuestionShakingTween() const { return questionShakingTween; }

protected:
    void InitActor() override;

private:
    Container::Model::WaitInClassModel* model() const { return model_; }
    void SendHandCommand(ECommandType type);
    void SetSprite(const std::shared_ptr<engine::Sprite>& sprite);
    void SetSpeed(float speed);
    void StopMover();
    void PunchHandSprite();
    void SetTriggerGroupActive(bool active);
    void SetSortingOrder(int order);
    // The pick-up of a tool: the hand moves so that the tool's hold point lands on the tool.
    void PickUpTool(engine::Transform* onDesk, engine::Transform* inHand, const std::shared_ptr<engine::Sprite>& holding);
    void PutDownTool();
    engine::Transform* ToolTip() const;
    bool IsPencilTipOverEraser() const;

    engine::Vector3 initialLocalPosition;
    engine::Vector3 raiseHandHighPosition;
    Container::Model::WaitInClassModel* model_ = nullptr;
    engine::Sequence answerSequence;
    engine::Ref<Common::Characters::Mover::SmoothMoverController> smoothMover;
    engine::Tween erasingTween, noInteractionTween, questionShakingTween;
    engine::Ref<Modules::ScratchPaint::ScratchManager> activeScratchManager;
    bool isInDrawingView = false;
    bool isDrawing = false;
    bool isPoking = false;
    bool stopPokingRequested = false;
    bool connectedThisStroke = false;
};

}  // namespace Codes::Levels::L004::Hands
