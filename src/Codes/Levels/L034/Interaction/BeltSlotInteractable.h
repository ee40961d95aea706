#pragma once
// One slot of the baggage belt (and the slot on the claimer's cart, partOfBelt false). It holds a
// stack of bags, bottom first, and may carry the seated Adam; it draws itself and its contents for
// the front side (travelling right) or the back side (travelling left, darker, behind), knows when
// its stack is complete (stackClearHeight bags of one tag, the required tag when one is set),
// marks itself when Adam's own bag changes sides on it, and gives the top bag to Vickey.
//
// Adam, standing, uses it only while its stack is not complete: carrying a bag he puts it on
// (when the top bag takes it and the stack is below stackLimit: sound 3400004), or gets a shake
// (the top bag refuses it: 3400005) or a jump (the stack is at its limit: 3400002); empty-handed
// he takes the top bag (3400006) or, on an empty belt slot, sits down (3400010). A bag put down
// joins the stack only when its rise ends (fadeOutDuration later); until then Adam still holds it.
// Every bag that joins a stack is logged ("L034: <bag> is on <slot>").
//
// Each change of side re-applies the side's look to every bag and, once for each Adam-tagged bag,
// marks the slot and sends StealBaggageCommand. StealBag takes the top bag, whichever it is, while
// the mark is set; on a marked slot without bags it logs an error, clears the mark and gives none.
#include <vector>

#include "Codes/Levels/L034/Container/ViewController/BaggageItemController.h"
#include "Codes/Levels/L034/Container/Model/WaitForBaggageModel.h"
#include "Codes/Levels/L034/Container/WaitForBaggageContainer.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L034::Interaction {

class BeltSlotInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                             public Container::WaitForBaggageContainerUser {
public:
    ENGINE_TYPE_NAME(BeltSlotInteractable)
    using Bag = Container::ViewController::BaggageItemController;

    // Scene data.
    engine::Ref<engine::SpriteRenderer> beltRenderer;
    engine::Ref<engine::Transform> baseStackPoint;
    engine::Ref<engine::Transform> bagContainer;
    engine::Ref<engine::SortingGroup> sortingGroup;
    engine::Color beltDefaultColor{1, 1, 1, 1};
    engine::Color beltOverlayColor{0.8f, 0.8f, 0.8f, 1};
    int frontOrder = 0;
    int backOrder = -20;
    int stackClearHeight = 3;
    int stackLimit = 3;
    bool partOfBelt = true;
    float fadeOutDuration = 0.1f;
    float fadeInDuration = 0.15f;
    float riseToHeight = 1.0f;
    float fallFromHeight = 2.0f;

    // Run time.
    std::vector<engine::Ref<Bag>> bags;
    Container::EDir dir = Container::EDir::Left;
    bool hasAdam = false;
    bool hasAdamBag = false;
    engine::Ref<engine::Transform> adamSit;
    engine::Ref<engine::Renderer> adamSitRenderer;
    engine::Ref<Common::Utils::SpineUtils::OverrideSpineMaterial> adamSpineMaterialOverride;
    bool hasCompletedStack = false;
    engine::Ref<BeltSlotInteractable> slotBefore, slotAfter;
    bool hasRequiredTagType = false;
    Container::ETagType requiredTagType = Container::ETagType::Diamond;
    // The frame of the last bag taken or put down: one press exchanges one bag, however many
    // slots it touches (else a bag taken from one would go straight back onto the next).
    static inline int lastExchangeFrame = -1;

    bool HasAdam() const { return hasAdam; }
    bool HasCompletedStack() const { return hasCompletedStack; }
    Container::EDir GetDir() const { return dir; }
    bool IsPartOfBelt() const { return partOfBelt; }
    int BagCount() const { return static_cast<int>(bags.size()); }
    bool IsEmpty() const { return bags.empty() && !hasAdam; }
    Bag* TopBag() const { return bags.empty() ? nullptr : bags.back().get(); }
    engine::Vector3 GetTopStackPoint() const;
    engine::Vector3 GetNextSlotPos() const;
    BeltSlotInteractable* GetTargetSlot(bool toPrevious) const { return toPrevious ? slotBefore.get() : slotAfter.get(); }
    bool IsValidSlide(bool toPrevious, int stepSize) const;

    void SetNeighbors(BeltSlotInteractable* before, BeltSlotInteractable* after);
    void SetRequiredTagType(Container::ETagType tag);
    void SetSortingGroupOrder(int order);

    void MoveToFront(const engine::Vector3& position, const engine::Vector3& scale);
    void MoveToBack(const engine::Vector3& position, const engine::Vector3& scale);

    void AddBag(Bag& bag);
    void ClearStack(BeltSlotInteractable* otherSlot, bool animate);
    void ReceiveBag(Bag& bag, bool fromAdam);
    Bag* StealBag();

    void SetAdamRenderer(engine::Transform& sit, engine::Renderer* renderer,
                         Common::Utils::SpineUtils::OverrideSpineMaterial* materialOverride, bool keepPosition);
    void LostAdamRenderer() { hasAdam = false; }

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void Start() override;

private:
    void TryPlaceHeldBag(Bag& held);
    void TakeTopBag();
    void SitAdam();
    void ApplyRowLook();
    bool IsStackComplete() const;
    void DropDeadBags();
};

}  // namespace Codes::Levels::L034::Interaction
