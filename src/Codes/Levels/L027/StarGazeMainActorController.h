#pragma once
// The finger over the night sky of L027, the level's main actor (a hand moved by the player).
//
// Set-up (InitActor): it takes its game input (move and interact) and switches it on, clears
// its watch flag and last star, joins the flow's per-state callbacks, collects every
// LinkableStar under skyStarRoot (inactive ones included), makes the sky graph with their
// number, the line template and lineRoot, and sets each star up in that order. A star whose
// index (its place under the root) is not below the number of stars is reported once as an
// error: the root holds something that is not a star, and that star could never be linked.
//
// Press and release: nothing at all while the input is locked (the watch phase). Otherwise the
// finger's and the actor's tweens are stopped where they are and the finger tilts to
// fingerPressRotateZ degrees (press) or back to 0 (release) over 0.05 s. In star linking a press
// begins a stroke, a release finishes it; in lights-out a press touches what the finger is on
// once, and a release only untilts.
//
// The stroke: while it lasts every frame lets the interactable actor touch the stars under the
// finger (each links itself to the last star) and the loose line runs from the last star to the
// finger (at the star's depth); the blocking collider's object is active exactly while a stroke
// is drawn. Finishing: the stroke ends, the watch flag is set and the last star forgotten; when
// a line was drawn the watch phase follows (input locked, the finger stopped, its collider off,
// it dips to local y watchHandY over 0.5 s and comes back after waitClearTime - 0.5 s over
// 0.5 s, then its collider and input come back) and FinishStarLinkingCommand carries the graph
// while its lines are still drawn; a timer of waitClearTime (0 s when no line was drawn: the
// next frame) clears the sky. Entering "End" clears it at once. A change of the mini-game in
// the middle of a stroke finishes it, so no stroke stays open on the building. In lights-out the
// finger's y range is lightsOutScreenYRange (the building's view), back to screenYRange after;
// the range is not applied while the finger's own transform is tweened.
#include <memory>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L027/Container/StarGazeContainer.h"
#include "Codes/Levels/L027/SkyGraph.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"

namespace Codes::Levels::L027 {

class StarGazeMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                    public Container::StarGazeContainerUser,
                                    public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(StarGazeMainActorController)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> finger;
    engine::Ref<engine::Transform> skyStarRoot;
    engine::Ref<engine::Transform> lineRoot;
    std::shared_ptr<const engine::Prefab> skylineTemplate;
    engine::Ref<engine::Collider2D> handCollider2D;
    engine::Ref<engine::Collider2D> blockMovingDownCollier;
    float fingerPressRotateZ = 5.0f;
    int lastPointStar = -1;
    float waitClearTime = 3.5f;


    void PerformInteraction(bool isPressed) override;
    void Update() override;
    void PerformMove(engine::Vector2 direction) override;
    void OnEndEnter() override;

    void BeginLinking();
    void FinishLinking();
    void UpdateLinkingStars();
    void RefreshDynamicLine();

    bool IsLinkingStars() const { return isLinkingStars_; }
    void SetIsLinkingStars(bool value);
    bool IsWatchingLinked() const { return isWatchingLinked_; }
    void SetIsWatchingLinked(bool value);
    bool IsInputLocked() const { return isInputLocked_; }
    // The loose line, made on first use.
    engine::LineRenderer* DynamicLine();
    SkyGraph* Graph() const { return skyGraph.get(); }
    const std::shared_ptr<SkyGraph>& SharedGraph() const { return skyGraph; }
    float watchHandY = -15.0f;
    // The finger's local y range while the building is shown (the locator at its building place):
    // screenYRange holds during star linking, this one during lights-out, so the finger never
    // leaves the building's view.
    MorvLib::Types::MinMaxFloat lightsOutScreenYRange;

protected:
    void InitActor() override;

private:
    std::shared_ptr<SkyGraph> skyGraph;
    TesskUtil::Core::FluentExt::RxTimerInfo clearTimer;
    float savedHandY = 0.0f;
    bool isInputLocked_ = false;
    engine::Ref<engine::LineRenderer> dynamicLine_;
    MorvLib::Types::MinMaxFloat skyScreenYRange_;
    bool isWatchingLinked_ = false;
    bool isLinkingStars_ = false;
};

}  // namespace Codes::Levels::L027
