#pragma once
// The scratch card of the saving-money resolution. Its cells are drawn when the scene starts:
// numHitCells distinct ones (all of them when there are fewer) win and show their winning
// symbol under the cover. While the card's view is open the scratching hand steps over the
// card's grid; a scratch on the cell under it costs one coin at once, a winning cell pays
// hitPayout back at once, and the hand's scratching motion erases the cover for scratchTime
// seconds, during which the hand does not move. A scratch is refused while the hand is between
// two cells, with no cell under it, or on a cell already scratched, and then costs nothing.
// Steering the hand onto the card's exit closes the view.
#include <vector>

#include "Codes/Levels/L071/Container/NewYearResolutionContainer.h"
#include "Codes/Levels/Common/Characters/Mover/GridMoverController.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L071::Gameplay::SavingMoney {

// Marks the trigger the hand reaches to leave the card.
class SavingMoneyScratchCardExitLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(SavingMoneyScratchCardExitLocator)
};

class SavingMoneyScratchCardCell : public Container::NewYearResolutionViewController {
public:
    ENGINE_TYPE_NAME(SavingMoneyScratchCardCell)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> missIcon;
    engine::Ref<engine::SpriteRenderer> hitIcon;
    int hitPayout = 3;
    // Run time.
    bool hitCell = false;
    bool scratched = false;

    void SetHitCell();
    void ScratchCell();
    bool IsScratched() const { return scratched; }
};

class SavingMoneyScratchCard : public engine::Component {
public:
    ENGINE_TYPE_NAME(SavingMoneyScratchCard)

    // Scene data (the winning cells leave the list when they are drawn).
    std::vector<engine::Ref<SavingMoneyScratchCardCell>> cells;
    int numHitCells = 2;

    void OnStart();
};

class SavingMoneyScratcher : public Container::NewYearResolutionViewController {
public:
    ENGINE_TYPE_NAME(SavingMoneyScratcher)
    static constexpr int kScratchTrigger = engine::Animator::StringToHash("Scratch");

    // Scene data.
    engine::Ref<engine::Animator> scratcherAnimator;
    engine::Ref<Common::Characters::Mover::GridMoverController> gridMover;
    engine::Ref<Modules::ScratchPaint::ScratchManager> scratchManager;
    engine::Ref<engine::Transform> scratchPoint;
    engine::Ref<engine::Collider2D> cellTrigger;
    engine::Ref<engine::Transform> handTransform;
    float scratchTime = 4.5f;
    float handScaleTime = 0.5f;
    int resetRow = 1;
    int resetColumn = 1;
    // Run time.
    bool scratching = false;
    engine::Ref<SavingMoneyScratchCardCell> hoveredCell;

    void OnStart();
    void ShowScratcher();
    void HideScratcher();
    void MoveScratcher(engine::Vector2 direction);
    void ScratchCell();
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StopScratching();
    void OnCellTriggerEnter(engine::Collider2D& other);
    engine::Ref<engine::Collider2D> listenedTrigger_;
    int listenerId_ = -1;
};

}  // namespace Codes::Levels::L071::Gameplay::SavingMoney
