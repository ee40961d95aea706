#pragma once
// The restroom's first-person close-ups: the panel that slides up over the restroom when Adam
// looks at a fixture, the hand cursor the player moves over it, the inventory bar with its two
// tools, the exit button, the fixtures' triggers in the restroom that open a close-up, and the
// follower that keeps the whole view in front of the camera.
//
// A close-up is open while the model's CurrentPuzzle is not None. The trigger of a fixture walks
// Adam to it and sets CurrentPuzzle; the interface then slides the bar and the panel in (0.5 s)
// and shows that puzzle's objects as the slide begins; the cursor takes input once the slide is
// done. Setting None slides both out; the tool in hand is dropped and the objects hidden when the
// slide has ended.
//
// The cursor is a second input of the scene: it never makes itself the level's main actor (Adam's
// pointer stays that), and it takes input only 0.5 s after Adam is InPuzzle, until he leaves it or
// a puzzle freezes it at the start of its solve.
#include <vector>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L060/Container/WaitForPoopContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L060::Puzzle {

using Container::EAdamState;
using Container::EInventoryTool;
using Container::EPuzzleType;
using Container::WaitForPoopContainer;
using Container::WaitForPoopViewController;
using PuzzleInteractable = Common::Kit::LevelInteractable<WaitForPoopContainer>;

// Keeps its object at the offset from the followed object it had when it was made (the late
// pass, after every update of the frame); only the position follows.
class FollowCamera : public engine::Component {
public:
    ENGINE_TYPE_NAME(FollowCamera)
    engine::Ref<engine::Transform> cameraTransform;
    engine::Vector3 cameraOffset;

    void Awake() override;
    void LateUpdate() override { FollowCameraPosition(); }
    void FollowCameraPosition();

private:
    bool hasOffset_ = false;
};

// Keeps the close-ups' physics layer apart while the level lives: on waking, `layer` meets only
// itself, so the cursor touches only the panel's objects and Adam's pointer never them. The
// collision matrix outlives the scene, so when the last of these on the layer goes with its scene
// each pair the first one changed is put back as it was (a pair somebody else has set otherwise
// meanwhile is theirs and stays). A level restarted is built before the old one goes: the layer
// stays apart through the change.
class CloseUpLayerCollisions : public engine::Component {
public:
    ENGINE_TYPE_NAME(CloseUpLayerCollisions)
    int layer = 0;

    void Awake() override;
    void OnDestroy() override;

private:
    bool holding_ = false;
    int heldLayer_ = 0;
};

// Marks an area of a close-up where a tool works (the zip ties for the scissors, the board for
// the screwdriver): a trigger of the view's layer that the cursor's area detector reads.
class ToolAreaDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(ToolAreaDetector)
    EInventoryTool targetTool = EInventoryTool::None;

    EInventoryTool GetTargetTool() const { return targetTool; }
};

// On the cursor, beside its trigger: the tool area it is over (each physics step a tool area
// stays in the trigger sets it, the last one reported winning), None as soon as a tool area
// leaves it, whichever area that was.
class FirstPersonTriggerAreaDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(FirstPersonTriggerAreaDetector)
    EInventoryTool currentToolArea = EInventoryTool::None;

    EInventoryTool GetCurrentToolArea() const { return currentToolArea; }
    void OnTriggerStay2D(engine::Collider2D& other) override { OnToolAreaStay(other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { OnToolAreaExit(other); }

private:
    void OnToolAreaStay(engine::Collider2D& other);
    void OnToolAreaExit(engine::Collider2D& other);
};

// Marks one direct child of the panel's puzzle holder as the objects of one puzzle.
class PuzzleObjectRecognizer : public engine::Component {
public:
    ENGINE_TYPE_NAME(PuzzleObjectRecognizer)
    EPuzzleType targetPuzzleType = EPuzzleType::None;
};

class FirstPersonInterfaceController : public WaitForPoopViewController {
public:
    ENGINE_TYPE_NAME(FirstPersonInterfaceController)
    engine::Ref<engine::Transform> inventory;
    engine::Ref<engine::Transform> puzzlePanel;
    engine::Ref<engine::Transform> puzzlesHolder;
    float inventoryTargetY = 0.0f;
    float puzzlePanelTargetY = 0.0f;
    float puzzlePanelStartY = 0.0f;
    float inventoryStartY = 0.0f;
    std::vector<engine::Ref<PuzzleObjectRecognizer>> puzzleRecognizers;

    void Start() override;
    void ShowPuzzleObjects(EPuzzleType type);

private:
    void OnPuzzleTypeChanged(EPuzzleType type);
};

class PuzzleCursorController : public Common::Characters::Base::AbstractHandMainActorController,
                               public Common::Kit::LevelContainerUser<WaitForPoopContainer> {
public:
    ENGINE_TYPE_NAME(PuzzleCursorController)
    enum class ECursorIcon { HandPoint = 0, Scissor = 1, ScrewDriver = 2 };

    engine::Ref<engine::SpriteRenderer> cursorSprite;
    std::shared_ptr<engine::Sprite> handPointIcon;
    std::shared_ptr<engine::Sprite> scissorOpenIcon;
    std::shared_ptr<engine::Sprite> screwDriverTiltIcon;
    engine::ReactiveProperty<ECursorIcon> cursorIcon{ECursorIcon::HandPoint};

    // Takes the place of the main actor's start: the cursor is never the level's main actor.
    void Start() override;
    void Update() override;
    void PerformInteraction(bool isPressed) override;
    bool InputEnabled() const;

private:
    void OnAdamStateChanged(EAdamState state);
    void RefreshCursorIcon();
    void ApplyCursorIcon(ECursorIcon icon);
    void PunchCursor();
};

// One slot of the inventory bar: hidden until the puzzle that yields its tool is solved, then the
// slot grows and the tool flies in; a touch takes the tool into the hand or puts it back.
class InventoryToolInteractable : public PuzzleInteractable {
public:
    ENGINE_TYPE_NAME(InventoryToolInteractable)
    engine::Ref<engine::SpriteRenderer> toolSprite;
    engine::Ref<engine::Transform> inventoryGrid;
    engine::Vector3 toolSpawnPosition;
    EInventoryTool targetTool = EInventoryTool::None;
    EPuzzleType unlockPuzzleType = EPuzzleType::None;
    engine::Ref<engine::Collider2D> toolCollider;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void OnSolvePuzzle(EPuzzleType type);
    void RevealTool();
    void OnCurrentToolChanged(EInventoryTool tool);
};

// The way out of a close-up: touchable only while Adam is InPuzzle.
class ExitButtonInteractable : public PuzzleInteractable {
public:
    ENGINE_TYPE_NAME(ExitButtonInteractable)
    engine::Ref<engine::Transform> buttonSprite;
    engine::Ref<engine::Collider2D> buttonCollider;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

// A fixture of the restroom that opens a close-up: a touch walks Adam to moveTarget; on arrival
// the puzzle opens and he turns to the fixture. Its collider is off while any close-up is open.
class BasePuzzleTriggerInteractable : public PuzzleInteractable, public Interface::IPolyNavCallback {
public:
    ENGINE_TYPE_NAME(BasePuzzleTriggerInteractable)
    engine::Ref<engine::Transform> moveTarget;
    EPuzzleType puzzleType = EPuzzleType::None;
    Container::Direction adamFaceDirection = Container::Direction::Right;
    bool destroyAfterPuzzleSolved = false;
    engine::Ref<engine::Collider2D> interactCollider;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void InvokePolyNavCallback() override;

protected:
    virtual void OnPuzzleSolved(EPuzzleType type);
    virtual void OnAdamStateChanged(EAdamState state);
};

}  // namespace Codes::Levels::L060::Puzzle
