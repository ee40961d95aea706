/*
 * Keeps a slot's stack of bags, ordered bottom to top in the vector bags, and passes bags between
 * the stack, Adam's hand and other slots. InteractWith places the held bag, takes the top one or
 * seats Adam. A bag that arrives through ReceiveBag is in the air first and joins the stack only
 * when AddBag runs at the end of its lift. MoveToFront and MoveToBack change the row and let
 * ApplyRowLook restyle what the slot carries. Destroyed bags stay in the vector as dead references
 * until DropDeadBags removes them, so it runs before the stack is counted or changed.
 */
#include "Codes/Levels/L034/Interaction/BeltSlotInteractable.h"

#include <algorithm>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/AudioSystem/SoundEventDefines.g.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L034::Interaction {

using Sound = Modules::AudioSystem::SoundEventTableDefine;
using Container::EAdamStatus;
using Container::EDir;
using Container::EStackType;
using Container::ETagType;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;
namespace Command = Container::Command;
namespace tween = engine::tween;

namespace {
void Play(int id) { AudioKit::PlaySound(id, EAudioPlayerType::Sound); }
}  // namespace

void BeltSlotInteractable::Start() {
    InteractableItemStatic::Start();
    if (auto* model = Container::WaitForBaggageContainer::StartingModel())
        model->AdamStatus.Subscribe(*this, [this](EAdamStatus s) {
            if (s == EAdamStatus::OnGround) hasAdam = false;
        });
}

void BeltSlotInteractable::DropDeadBags() {
    std::erase_if(bags, [](const engine::Ref<Bag>& b) { return !b; });
}

// AddBag and SetAdamRenderer use the result as a local position under the bag container. An empty
// slot without a base point gives the origin.
engine::Vector3 BeltSlotInteractable::GetTopStackPoint() const {
    if (Bag* top = TopBag()) return top->GetStackPoint();
    if (auto* base = baseStackPoint.get()) return base->localPosition();
    return {0, 0, 0};
}

engine::Vector3 BeltSlotInteractable::GetNextSlotPos() const {
    if (auto* after = slotAfter.get()) return after->transform().position();
    return transform().position();
}

// The target's top bag, if there is one, must be of the Bottom type, and the target may be at most
// stepSize bags higher than this slot. With stepSize 1 and two bags here, a target of three passes
// (1 >= 1) and one of four does not (1 >= 2).
bool BeltSlotInteractable::IsValidSlide(bool toPrevious, int stepSize) const {
    BeltSlotInteractable* target = GetTargetSlot(toPrevious);
    if (!target) return false;
    if (Bag* top = target->TopBag(); top && top->GetStackType() != EStackType::Bottom) return false;
    return stepSize >= target->BagCount() - BagCount();
}

void BeltSlotInteractable::SetNeighbors(BeltSlotInteractable* before, BeltSlotInteractable* after) {
    slotBefore = before;
    slotAfter = after;
}

void BeltSlotInteractable::SetRequiredTagType(ETagType tag) {
    // A separate flag is needed because the enumeration's zero value, Diamond, is itself a valid
    // requirement.
    hasRequiredTagType = true;
    requiredTagType = tag;
}

void BeltSlotInteractable::SetSortingGroupOrder(int order) {
    if (auto* g = sortingGroup.get()) g->SetSortingOrder(order);
}

void BeltSlotInteractable::MoveToFront(const engine::Vector3& position, const engine::Vector3& scale) {
    // Must be set before ApplyRowLook, which picks the layer and the darkening from dir.
    dir = EDir::Right;
    if (auto* r = beltRenderer.get()) {
        r->SetColor(beltDefaultColor);
        r->SetSortingOrder(frontOrder);
    }
    transform().SetLocalPosition(position);
    transform().SetLocalScale(scale);
    ApplyRowLook();
    // The slot that carries Adam reports his row for him. Repeating the same row does no harm,
    // since the command ignores a value the model already holds.
    if (hasAdam) SendWhileLive(Command::ChangeAdamStatusCommand(EAdamStatus::OnFrontBelt));
}

void BeltSlotInteractable::MoveToBack(const engine::Vector3& position, const engine::Vector3& scale) {
    dir = EDir::Left;
    if (auto* r = beltRenderer.get()) {
        r->SetColor(beltOverlayColor);
        r->SetSortingOrder(backOrder);
    }
    transform().SetLocalPosition(position);
    transform().SetLocalScale(scale);
    ApplyRowLook();
    if (hasAdam) SendWhileLive(Command::ChangeAdamStatusCommand(EAdamStatus::OnBackBelt));
}

void BeltSlotInteractable::ApplyRowLook() {
    DropDeadBags();
    const bool darken = dir == EDir::Left;
    const int layer = darken ? Brinvale::Constants::SortingLayerId::Background() : Brinvale::Constants::SortingLayerId::Middle();
    // The looks first, the theft signals after: a listener of the theft may change the stack.
    int adamBags = 0;
    for (const auto& ref : bags) {
        Bag* bag = ref.get();
        if (!bag) continue;
        bag->SetColor(darken);
        bag->SetSortingLayer(layer);
        if (bag->GetTagType() == ETagType::Adam) ++adamBags;
    }
    // Marked before the signals go out: dispatch is synchronous, and a listener that calls
    // StealBag during the send would get null from an unmarked slot.
    if (adamBags > 0) hasAdamBag = true;
    for (int i = 0; i < adamBags; ++i) SendWhileLive(Command::StealBaggageCommand());
    if (hasAdam) {
        if (auto* r = adamSitRenderer.get()) r->SetSortingLayerID(layer);
        if (auto* o = adamSpineMaterialOverride.get()) o->ToggleMaterial(darken);
    }
}

// The clear height is a minimum, so a taller stack of one tag also counts. At a height of 3,
// star-star-star is complete and star-heart-star is not. Without a required tag, any single tag
// will do.
bool BeltSlotInteractable::IsStackComplete() const {
    if (bags.empty() || BagCount() < stackClearHeight) return false;
    Bag* bottom = bags.front().get();
    if (!bottom) return false;
    const ETagType t = bottom->GetTagType();
    if (hasRequiredTagType && requiredTagType != t) return false;
    return std::all_of(bags.begin(), bags.end(), [t](const engine::Ref<Bag>& b) { return b && b->GetTagType() == t; });
}

void BeltSlotInteractable::AddBag(Bag& bag) {
    DropDeadBags();
    // The landing point and the count are read before the bag is appended, or the bag would be
    // placed on top of itself. A bag landing on two others gets order 2.
    const engine::Vector3 at = GetTopStackPoint();
    const int before = BagCount();
    bag.transform().SetParent(bagContainer.get() ? bagContainer.get() : &transform(), false);
    bag.transform().SetLocalPosition(at);
    bag.transform().SetLocalRotation(engine::Quaternion::identity());
    const engine::Vector3 s = bag.transform().localScale();
    bag.transform().SetLocalScale({1, 1, s.z});
    bag.SetSortingOrder(before);
    if (before == 0 && partOfBelt)
        bag.ShowShadow();
    else
        bag.HideShadow();
    bags.emplace_back(&bag);
    if (IsStackComplete()) hasCompletedStack = true;
    // Where a bag lands (a drop, a reclaimed stack, a bag put down): the level's playthroughs wait
    // for the bags they fetch by it.
    engine::Log::Info("L034: " + bag.gameObject().name() + " is on " + gameObject().name());
}

void BeltSlotInteractable::ClearStack(BeltSlotInteractable* otherSlot, bool animate) {
    DropDeadBags();
    if (Bag* bottom = bags.empty() ? nullptr : bags.front().get()) bottom->HideShadow();
    // The completed mark moves over at once, even when the bags travel by animation, so the other
    // slot refuses touches before they have landed.
    if (hasCompletedStack) {
        hasCompletedStack = false;
        if (otherSlot) otherSlot->hasCompletedStack = true;
    }
    // The stack is taken out first, so this slot is already empty while the bags are handed on.
    // Without another slot they are deactivated, not destroyed.
    const std::vector<engine::Ref<Bag>> stack = std::move(bags);
    bags.clear();
    for (const auto& ref : stack) {
        Bag* bag = ref.get();
        if (!bag) continue;
        if (!otherSlot)
            bag->gameObject().SetActive(false);
        else if (animate)
            otherSlot->ReceiveBag(*bag, false);
        else
            otherSlot->AddBag(*bag);
    }
}

void BeltSlotInteractable::ReceiveBag(Bag& bag, bool fromAdam) {
    bag.KillTweens();
    bag.FadeOut(fadeOutDuration);
    const engine::Vector3 p = bag.transform().localPosition();
    // The bag may be destroyed during the lift, so the callback holds a liveness-checked reference
    // and stops when it reads empty.
    engine::Ref<Bag> ref(&bag);
    tween::LocalMoveY(bag.transform(), p.y + riseToHeight, fadeOutDuration).SetTarget(bag.transform()).OnComplete(*this, [this, ref, fromAdam] {
        Bag* b = ref.get();
        if (!b) return;
        AddBag(*b);
        // Sent after AddBag, so listeners that hear of the empty hand find the bag already in the
        // stack. Until then the model still names it as held.
        if (fromAdam) SendWhileLive(Command::ChangeHeldBaggageCommand(nullptr));
        b->FadeIn(fadeInDuration);
        // AddBag has just set the resting place. With a rest at y 2 and fallFromHeight 1, the bag
        // is put at 3 and falls back to 2, though it already counts as stacked.
        const engine::Vector3 q = b->transform().localPosition();
        b->transform().SetLocalPosition({q.x, q.y + fallFromHeight, q.z});
        tween::LocalMove(b->transform(), q, fadeInDuration).SetTarget(b->transform());
    });
}

// One mark yields one bag, the top one whatever its tag. It only leaves the vector: its transform
// stays under this slot until the caller moves it.
BeltSlotInteractable::Bag* BeltSlotInteractable::StealBag() {
    if (!hasAdamBag) return nullptr;
    hasAdamBag = false;
    DropDeadBags();
    if (bags.empty()) {
        D::Err(gameObject().name() + " : StealBag on a marked slot that holds no bags; nothing is taken");
        return nullptr;
    }
    Bag* top = bags.back().get();
    bags.pop_back();
    return top;
}

void BeltSlotInteractable::SetAdamRenderer(engine::Transform& sit, engine::Renderer* renderer,
                                           Common::Utils::SpineUtils::OverrideSpineMaterial* materialOverride, bool keepPosition) {
    hasAdam = true;
    adamSit = &sit;
    adamSitRenderer = renderer;
    sit.SetParent(bagContainer.get() ? bagContainer.get() : &transform(), true);
    // One above the count keeps Adam over the bags: on two bags, with orders 0 and 1, he gets 3.
    if (renderer) renderer->SetSortingOrder(BagCount() + 1);
    if (!keepPosition) {
        const engine::Vector3 top = GetTopStackPoint();
        const engine::Vector3 p = sit.localPosition();
        sit.SetLocalPosition({top.x, top.y, p.z});
    }
    // Only stored here; the material is switched at the next ApplyRowLook.
    adamSpineMaterialOverride = materialOverride;
}

void BeltSlotInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    auto* model = Container::WaitForBaggageContainer::LiveModel();
    if (!model || model->AdamStatus.Value() != EAdamStatus::OnGround || hasCompletedStack) return;
    DropDeadBags();
    // Allows one exchange per frame. Otherwise a second call right after a take would find that
    // bag in the hand and put it straight back.
    if (lastExchangeFrame == engine::Time::frameCount()) return;
    if (Bag* held = model->HeldBaggage.Value().get())
        TryPlaceHeldBag(*held);
    else if (bags.empty())
        SitAdam();
    else
        TakeTopBag();
}

void BeltSlotInteractable::TryPlaceHeldBag(Bag& held) {
    const int n = BagCount();
    // An empty slot accepts any bag while the limit is above zero. At a limit of 4, a refusing top
    // on two bags shakes the held bag, while four bags make Adam jump whatever he holds.
    const bool fits = (n == 0 || (TopBag() && TopBag()->CanStack(held))) && n < stackLimit;
    if (fits) {
        lastExchangeFrame = engine::Time::frameCount();
        ReceiveBag(held, true);
        Play(Sound::L034_Bag_Put);
    } else if (n < stackLimit) {
        SendWhileLive(Command::ShakeHeldItemCommand());
        Play(Sound::L034_Bag_Refused);
    } else {
        SendWhileLive(Command::AdamJumpCommand());
        Play(Sound::L034_Stack_Full);
    }
}

void BeltSlotInteractable::TakeTopBag() {
    Bag* top = TopBag();
    if (!top) return;
    // Removed before the command is sent, so its listeners already see the stack without the bag.
    bags.pop_back();
    lastExchangeFrame = engine::Time::frameCount();
    top->HideShadow();
    SendWhileLive(Command::ChangeHeldBaggageCommand(top));
    Play(Sound::L034_Bag_Take);
}

void BeltSlotInteractable::SitAdam() {
    if (!partOfBelt) return;
    // The seat is announced before the status, so the seat's listeners have finished when
    // subscribers hear OnFrontBelt.
    SendWhileLive(Command::SetAdamSitSlotCommand(this));
    SendWhileLive(Command::ChangeAdamStatusCommand(EAdamStatus::OnFrontBelt));
    Play(Sound::L034_Adam_SitDown);
}

}  // namespace Codes::Levels::L034::Interaction
