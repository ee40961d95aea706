#pragma once
// The baggage-claim belt: a ring of numSlots belt slots around an oval — the front side, on which
// the slots travel right (slot i at (slotXSpacing x i, 0)), and the back side slotYSpacing higher,
// darker, on which they travel left. It joins the flow's state callbacks when it starts; entering
// "Introduction" logs "On Introduction Enter - 034" (to-do channel), startupDelay later the belt
// moves, its speed rising from 0 to maxSpeed over startupTime (in-quad), and at full speed it moves
// the flow to "Interaction". Each frame it first drops bags, then moves every slot, and a slot past
// the end of its side goes round to the other side; a slot coming round to the left end of the
// front side becomes the spawn slot, onto which every bag is dropped; each bag it brings round
// again is logged ("L034: <bag> comes round on Slot 19"), and so is the spawn slot before it when
// it leaves the drop point empty ("L034: Slot 0 leaves the drop point empty").
//
// Drops: random templates from baggageSpawnList (each used once) every dropInterval seconds, when
// the spawn slot is empty (no bags, no Adam); at the adamBaggageOrder-th drop time, or as soon as
// Adam rides off screen before his bag was dropped, the pattern spawnAdamBagPattern instead: one
// step a new spawn slot, the slot first emptied into a hidden reclaim slot, then the step's number
// of reserved (Heart) bags, the last step Adam's bag; afterwards the reclaimed stacks come back,
// one a frame with an empty spawn slot, and timed drops go on. The first bag dropped calls the
// claimer with its tag, before it lands on the slot. A pattern step that finds no reserved
// template left logs an error and drops nothing more that step.
#include <memory>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L034/Container/ViewController/BaggageItemController.h"
#include "Codes/Levels/L034/Container/Model/WaitForBaggageModel.h"
#include "Codes/Levels/L034/Container/WaitForBaggageContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L034::Interaction {
class BeltSlotInteractable;
}

namespace Codes::Levels::L034::Container::ViewController {

// A bag template: what the belt instantiates, and the tag it carries (read without a copy).
struct BaggageTemplate {
    std::shared_ptr<engine::Prefab> prefab;
    ETagType tagType = ETagType::Diamond;
};

class BaggageBeltController : public WaitForBaggageViewController, public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(BaggageBeltController)
    using Slot = Interaction::BeltSlotInteractable;

    // Scene data.
    std::vector<BaggageTemplate> baggageSpawnList;
    BaggageTemplate adamBaggage;
    engine::Ref<engine::Transform> slotContainer;
    std::shared_ptr<engine::Prefab> beltSlot;
    float maxSpeed = 4.0f;
    MorvLib::Types::MinMaxFloat dropInterval{2.0f, 4.0f};
    int adamBaggageOrder = 14;
    float slotXSpacing = 9.0f;
    float slotYSpacing = 12.0f;
    int numSlots = 20;
    engine::Vector3 rightScale{1, 1, 1};
    engine::Vector3 leftScale{1, 1, 1};
    std::vector<int> spawnAdamBagPattern{0, 2, 1};
    float startupDelay = 1.0f;
    float startupTime = 2.0f;

    // Run time.
    std::vector<engine::Ref<Slot>> slots;
    engine::Ref<Slot> spawnSlot;
    float beltSpeed = 0.0f;
    MorvLib::Types::MinMaxFloat xBounds;
    float nextDropTime = 0.0f;
    int baggageSpawnCount = 0;
    ETagType reservedTag = ETagType::Heart;
    std::vector<BaggageTemplate> reservedBags;
    std::vector<engine::Ref<Slot>> reclaimSlots;
    bool useSpawnAdamBagPattern = false;
    int spawnPatternIndex = 0;
    bool newSpawnSlot = false;
    bool spawnedAdamBaggage = false;
    bool spawnedFirstBag = false;
    bool beltRunning = false;

    void OnIntroductionEnter() override;
    void Start() override;
    void Update() override;

    // The steps (public for tests).
    void StartBelt();
    void OnBeltUpdate(float t);
    void MoveSlot(Slot& slot, float t);
    void WrapSlot(Slot& slot);
    void TickTimedSpawn(float t);
    void TickAdamBagPattern();
    void OnAdamInScreenChanged(bool inScreen);
    void SpawnAdamBag();
    void SpawnRandomBag(std::vector<BaggageTemplate>& list);
    void SpawnBag(const BaggageTemplate& bagTemplate);
    void SortFrontSlots();
    void SortBackSlots();
    int IndexOf(const Slot* slot) const;

private:
    void BuildSlots();
    void LinkSlotNeighbors();
    Slot* NewSlot(engine::Transform* parent, const engine::Vector3& position);
    void OnBeltAtFullSpeed();

    engine::Tween speedTween_;
};

}  // namespace Codes::Levels::L034::Container::ViewController
