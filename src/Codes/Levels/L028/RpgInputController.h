#pragma once
// The battle menu and the fight layout, on its own input component (press left, right, up, down
// and interaction; presses only, releases do nothing). Its start-up replaces the main-actor
// base's: it is never the level's main actor. It lives on the object of Adam's and Mom's
// fighters.
//
// Each time GameState becomes Rpg: 2 s later the fight layout comes in (Adam and Mom and Dad slide
// to their fight x in 1 s, in-out cubic; the two status panels to their fight y, bounce out; the
// home backgrounds fade out, the fight backgrounds in and the hexagons to 0.5, 0.5 s each) and
// the menu takes input; 3.5 s later "L028_A2" is unlocked. A later state change cancels neither.
// Leaving Rpg (Default, Phone) puts the home layout back (1 s, in-cubic) and the input off.
//
// The action grid has the cells x 0..1 and y 0..-1: (0, 0) attack, (1, 0) defend, (0, -1) the
// item bag, (1, -1) flee. A direction moves the selection one cell (a step off the grid is
// dropped; no move, no punch); the arrow follows and the new cell's button is punched. The
// interaction with Adam's mana full makes the selected cell's choice on his fighter (the bag
// cell opens the item row); in the item row left and right choose an item (up and down do
// nothing) and the interaction uses it at once, full mana or not, and goes back to the grid with
// item 0 selected again. Without full mana the grid's interaction does nothing.
#include <vector>

#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L028/Container/WaitForParentsLectureContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L028 {

namespace Container::ViewController {
class AdamTurnBaseController;
}

class RpgInputController : public Common::Characters::Base::LevelMainActorController,
                           public virtual Modules::InputSystem::Actor::Base::IInputPressControlActor,
                           public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor,
                           public Container::WaitForParentsLectureUser {
public:
    ENGINE_TYPE_NAME(RpgInputController)

    static constexpr float kFightLayoutDelay = 2.0f;
    static constexpr float kBattleAchievementDelay = 3.5f;

    // Scene data.
    engine::Ref<engine::Transform> adam;
    engine::Ref<engine::Transform> momDadGroup;
    engine::Ref<engine::Transform> adamInterface;
    engine::Ref<engine::Transform> momInterface;
    engine::Ref<engine::Transform> arrow;
    engine::Ref<engine::Transform> attackButton;
    engine::Ref<engine::Transform> defendButton;
    engine::Ref<engine::Transform> healButton;
    engine::Ref<engine::Transform> fleeButton;
    engine::Ref<engine::Transform> inventoryArrow;
    engine::Ref<engine::Transform> hexagonHolder;
    std::vector<engine::Ref<engine::SpriteRenderer>> homeBackgroundRenderers;
    std::vector<engine::Ref<engine::SpriteRenderer>> fightBackgroundRenderers;
    std::vector<engine::Ref<engine::Transform>> inventoryButtons;
    float adamFightPositionX = 0.0f;
    float momFightPositionX = 0.0f;
    float adamInterfaceFightPositionY = 0.0f;
    float momInterfaceFightPositionY = 0.0f;
    engine::ReactiveProperty<engine::Vector2> selectionCoordinate{engine::Vector2{0, 0}};
    engine::ReactiveProperty<int> inventoryIndex{0};
    // Internal.
    float adamHomePositionX = 0.0f;
    float momHomePositionX = 0.0f;
    float adamInterfaceHomePositionY = 0.0f;
    float momInterfaceHomePositionY = 0.0f;
    engine::Vector2 arrowHomePosition{0, 0};
    float buttonColumnSpacing = 0.0f;
    float buttonRowSpacing = 0.0f;
    bool isInInventory = false;
    engine::Ref<Container::ViewController::AdamTurnBaseController> adamTurnBase;
    std::vector<engine::Ref<engine::SpriteRenderer>> hexagonRenderers;


    void Start() override;
    void OnStartPerformUp(bool isPressed) override;
    void OnStartPerformDown(bool isPressed) override;
    void OnStartPerformLeft(bool isPressed) override;
    void OnStartPerformRight(bool isPressed) override;
    void OnStartPerformInteraction(bool isPressed) override;

    // The steps (public for tests).
    void OnGameStateChanged(EGameState state);
    void OnEnterRpg();
    void EnterFightLayout();
    void ExitFightLayout();
    void MoveSelection(int dx, int dy);
    void MoveInventorySelection(int step);
    // The button of a grid cell (null off the grid).
    engine::Transform* ButtonAt(engine::Vector2 cell) const;

private:
    void OnSelectionChanged(engine::Vector2 cell);
    void OnInventoryIndexChanged(int index);
};

}  // namespace Codes::Levels::L028
