#pragma once
// The laser pointer's dot, a hand-type actor the player moves while Adam holds the pointer. It has
// the control while the model's control type is LaserPointer (input on, Adam's pointing figure
// shown); any other type switches its input off and hides that figure. Its interaction input puts
// the pointer down (WalkSpine) unless a territory game runs: on the release of a press the pointer
// had itself, so that neither the pickup's release nor the put-down's press reaches the wrong one.
//
// Resting the dot on a start mark (an object carrying PaperGameStartTriggerDetector) counts the
// physics step of every stay towards startPaperGameHoldDuration, in one or several stays; at the
// hold the territory game is switched on, once (the model's change sets isInPaperGame at once).
// A mark that no territory game of the scene starts from switches nothing on (nothing would
// switch it off again, and the slides would hold for good): the first such hold logs an error
// naming the mark, and the hold starts again.
// A freeze stops the dot for a while; a newer freeze replaces the running one and drops its
// completion; at its end the last move input is applied again.
#include <functional>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "Codes/Levels/L069/Container/ViewController/LaserLineRenderer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L069 {

// Marks the territory game's start mark.
class PaperGameStartTriggerDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(PaperGameStartTriggerDetector)
};

class LaserPointerSubActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                       public Container::DailyMeetingContainerUser {
public:
    ENGINE_TYPE_NAME(LaserPointerSubActorController)

    // Scene data.
    engine::Ref<engine::GameObject> paperGameCamera;
    engine::Ref<engine::Renderer> adamWithLaserPointerSpineMeshRenderer;
    engine::Ref<Container::ViewController::LaserLineRenderer> laserLineRenderer;
    // The territory game's border: while a match runs the dot is kept inside its box (the dot is
    // no physics body the border could stop), and in the room's ranges again once it ends.
    engine::Ref<engine::EdgeCollider2D> paperGameEdge;
    float startPaperGameHoldDuration = 2.0f;
    float resetDuration = 2.0f;
    float paperGameEndDuration = 5.0f;
    // Run time.
    float startTriggerHoldTime = 0.0f;
    bool isInPaperGame = false;
    bool canMove = true;
    engine::Vector2 lastMoveInput{0, 0};

    LaserPointerSubActorController() { isSetMainActor = false; }

    void PerformInteraction(bool isPressed) override;
    void PerformMove(engine::Vector2 direction) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

    void OnPlayerControlTypeChanged(EPlayerControlType type);
    void OnPaperGameActiveChanged(bool active);
    void EndPaperGame();
    // The dot's ranges narrowed to the territory game's border (true) or back to the room's.
    void KeepOnField(bool keep);
    void HidePaperGameCamera();
    void OnPointerTriggerStay(engine::Collider2D& other);
    void FreezePointer(float seconds, std::function<void()> completion);
    bool IsFrozen() const { return !canMove; }

protected:
    void InitActor() override;

private:
    TesskUtil::Core::FluentExt::RxTimerInfo freezeTimer_;
    bool StartsATerritoryGame(const PaperGameStartTriggerDetector& mark) const;

    bool pressSeen_ = false;
    bool loggedMarkWithoutGame_ = false;
    bool keptOnField_ = false;
    MorvLib::Types::MinMaxFloat roomXRange_;
    MorvLib::Types::MinMaxFloat roomYRange_;
};

}  // namespace Codes::Levels::L069
