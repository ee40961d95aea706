/*
 * Runs the ring of belt slots: Start builds it and sets the reserved templates aside, StartBelt
 * opens the gate in Update, and from then on an update first handles drops and then moves the
 * slots. spawnSlot links the two halves: WrapSlot replaces it and raises newSpawnSlot, the drop
 * steps read it, and both sort methods count the ring from it. useSpawnAdamBagPattern chooses
 * between timed drops and the pattern, so the two do not run in the same update.
 */
#include "Codes/Levels/L034/Container/ViewController/BaggageBeltController.h"

#include <string>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L034/Interaction/BeltSlotInteractable.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L034::Container::ViewController {

using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
float RandomIn(const MorvLib::Types::MinMaxFloat& r) { return engine::Random::Range(r.Min, r.Max); }
// Falls back to the number when the enum value has no name, so the tag mismatch error still has
// something to print.
std::string TagName(ETagType tag) {
    const char* name = EngineEnumName(tag);
    return name ? name : std::to_string(static_cast<int>(tag));
}
}  // namespace

void BaggageBeltController::Start() {
    auto* model = WaitForBaggageContainer::StartingModel();
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
    reservedBags.clear();
    reclaimSlots.clear();
    slots.clear();
    nextDropTime = RandomIn(dropInterval);
    const int half = numSlots / 2;
    // The bounds lie half a spacing beyond the outermost front slots: with a spacing of 9 and 20
    // slots, half is 10, the front slots stand at 0 to 81 and the bounds are -4.5 and 85.5.
    xBounds = {-0.5f * slotXSpacing, 0.5f * slotXSpacing + slotXSpacing * static_cast<float>(half - 1)};
    BuildSlots();
    reservedTag = ETagType::Heart;
    // Reserved templates leave the random list here, so timed drops cannot use them up before the
    // pattern needs them. erase returns the following element, which is why the iterator advances
    // by hand only in the other branch.
    for (auto it = baggageSpawnList.begin(); it != baggageSpawnList.end();) {
        if (it->tagType == reservedTag) {
            reservedBags.push_back(*it);
            it = baggageSpawnList.erase(it);
        } else {
            ++it;
        }
    }
    if (model) model->IsAdamInScreen.Subscribe(*this, [this](bool v) { OnAdamInScreenChanged(v); });
}

// Returns null when the template is missing or carries no slot component, so callers must check
// the result. In the second case the new object is destroyed again and does not stay in the scene.
BaggageBeltController::Slot* BaggageBeltController::NewSlot(engine::Transform* parent, const engine::Vector3& position) {
    if (!beltSlot) {
        D::Err(gameObject().name() + " : beltSlot is not set; no slot is made");
        return nullptr;
    }
    auto& go = engine::Instantiate(*beltSlot, position, engine::Quaternion::identity(), parent);
    auto* slot = go.GetComponent<Slot>();
    if (!slot) {
        D::Err(gameObject().name() + " : the slot template carries no BeltSlotInteractable");
        engine::Destroy(go);
    }
    return slot;
}

// Indices run around the oval, the front from left to right and the back from right to left, so
// neighbours in the list also stand next to each other. With 20 slots at a spacing of 9, slot 9 is
// at x = 81 in front, slot 10 at x = 81 on the back, and slot 19 at x = 0 behind slot 0. An even
// numSlots gives both sides the same count.
void BaggageBeltController::BuildSlots() {
    const int half = numSlots / 2;
    engine::Transform* parent = slotContainer.get() ? slotContainer.get() : &transform();
    for (int i = 0; i < numSlots; ++i) {
        const bool front = i < half;
        const engine::Vector3 at = front ? engine::Vector3{slotXSpacing * static_cast<float>(i), 0, 0}
                                         : engine::Vector3{slotXSpacing * static_cast<float>(numSlots - 1 - i), slotYSpacing, 0};
        Slot* slot = NewSlot(parent, parent->TransformPoint(at));
        // The slots share one template, so a bad template shows at the first slot and leaves the
        // ring empty with no spawn slot; the sort and drop steps check for that.
        if (!slot) return;
        slot->gameObject().SetName("Slot " + std::to_string(i));
        if (front)
            slot->MoveToFront(at, rightScale);
        else
            slot->MoveToBack(at, leftScale);
        slots.emplace_back(slot);
    }
    LinkSlotNeighbors();
    spawnSlot = slots.empty() ? nullptr : slots.front().get();
    SortFrontSlots();
    SortBackSlots();
}

void BaggageBeltController::LinkSlotNeighbors() {
    const int n = static_cast<int>(slots.size());
    for (int i = 0; i < n; ++i) {
        // Adding n keeps the index from going negative: for i = 0 of 20, (0 + 20 - 1) % 20 is 19,
        // which closes the ring.
        Slot* before = slots[(i + n - 1) % n].get();
        Slot* after = slots[(i + 1) % n].get();
        if (Slot* s = slots[i].get()) s->SetNeighbors(before, after);
    }
}

// A slot that is not found counts as index 0, so callers must rule out an empty ring before they
// use the result as an index.
int BaggageBeltController::IndexOf(const Slot* slot) const {
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (slots[i].get() == slot) return i;
    return 0;
}

// Starts at the spawn slot, the left end of the front side, and raises the order by 1 per slot to
// the right. With the spawn slot at index 19 of 20 the modulo carries on at 0: slot 19 gets the
// base order, slot 0 the base plus 1.
void BaggageBeltController::SortFrontSlots() {
    auto* model = WaitForBaggageContainer::LiveModel();
    if (!model || slots.empty()) return;
    const int n = static_cast<int>(slots.size()), a = IndexOf(spawnSlot.get());
    for (int i = 0; i < numSlots / 2; ++i)
        if (Slot* s = slots[(a + i) % n].get()) s->SetSortingGroupOrder(model->FrontSlotSortingOrder + i);
}

// Starts half a ring after the spawn slot and lowers the order by 1 per slot. With the spawn slot
// at index 15 of 20, (15 + 10) % 20 is 5, so slots 5 to 14 get the base order down to the base
// minus 9.
void BaggageBeltController::SortBackSlots() {
    auto* model = WaitForBaggageContainer::LiveModel();
    if (!model || slots.empty()) return;
    const int n = static_cast<int>(slots.size()), a = IndexOf(spawnSlot.get());
    for (int i = 0; i < numSlots / 2; ++i)
        if (Slot* s = slots[((a + numSlots / 2) % n + i) % n].get()) s->SetSortingGroupOrder(model->BackSlotSortingOrder - i);
}

void BaggageBeltController::OnIntroductionEnter() {
    D::ToDo("On Introduction Enter - 034");
    RxTimerExtension::AttachRxTimer(*this, startupDelay, [this] { StartBelt(); });
}

void BaggageBeltController::StartBelt() {
    beltRunning = true;
    beltSpeed = 0.0f;
    // A ramp still running would go on writing beltSpeed beside the new one. The quadratic ease
    // starts gently: with maxSpeed 4 and startupTime 2, the speed after 1 second is 4 x 0.5 x 0.5
    // = 1.
    speedTween_.Kill();
    speedTween_ = tween::Float(0.0f, maxSpeed, startupTime, [this](float v) { beltSpeed = v; })
                      .SetEase(engine::Ease::InQuad)
                      .SetTarget(*this)
                      .OnComplete(*this, [this] { OnBeltAtFullSpeed(); });
}

void BaggageBeltController::OnBeltAtFullSpeed() {
    beltSpeed = maxSpeed;
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::Interaction,
                                                                 manager ? manager->GetCurrentFlow() : nullptr));
}

void BaggageBeltController::Update() {
    if (beltRunning) OnBeltUpdate(engine::Time::deltaTime());
}

void BaggageBeltController::OnBeltUpdate(float t) {
    // A pattern switched on by the drop count takes its first step in the next update, and the
    // drop countdown stands still while the pattern runs. Because drops come before movement, a
    // slot that becomes the spawn slot below can take a bag in the next update at the earliest.
    if (useSpawnAdamBagPattern)
        TickAdamBagPattern();
    else
        TickTimedSpawn(t);
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (Slot* s = slots[i].get()) MoveSlot(*s, t);
}

void BaggageBeltController::MoveSlot(Slot& slot, float t) {
    const engine::Vector3 step{beltSpeed * t, 0, 0};
    const engine::Vector3 p = slot.transform().position();
    slot.transform().SetPosition(slot.GetDir() == EDir::Right ? p + step : p - step);
    WrapSlot(slot);
}

void BaggageBeltController::WrapSlot(Slot& slot) {
    const engine::Vector3 p = slot.transform().localPosition();
    // The direction test belongs to the bound: a slot just sent to the back still stands near the
    // right bound, and without the test it would be sent round again. Its x is then set from the
    // neighbouring slot, one spacing away, instead of from its own overshoot.
    if (p.x > xBounds.Max && slot.GetDir() == EDir::Right) {
        slot.MoveToBack({p.x, p.y + slotYSpacing, p.z}, leftScale);
        engine::Vector3 w = slot.transform().position();
        w.x = slot.GetNextSlotPos().x + slotXSpacing;
        slot.transform().SetPosition(w);
        SortBackSlots();
    } else if (p.x < xBounds.Min && slot.GetDir() == EDir::Left) {
        slot.MoveToFront({p.x, p.y - slotYSpacing, p.z}, rightScale);
        engine::Vector3 w = slot.transform().position();
        // The outgoing spawn slot is read here, for the new x and for the log, and so must not be
        // replaced until both are done.
        if (Slot* spawn = spawnSlot.get()) {
            w.x = spawn->transform().position().x - slotXSpacing;
            // The drop point passes to this slot: no drop lands on the one before any more. The
            // level's playthroughs wait for an empty one to sit on by its line.
            if (spawn->IsEmpty()) engine::Log::Info("L034: " + spawn->gameObject().name() + " leaves the drop point empty");
        }
        slot.transform().SetPosition(w);
        spawnSlot = &slot;
        newSpawnSlot = true;
        SortFrontSlots();
        // The bags that ride round to the drop point again: the level's playthroughs wait for a
        // bag they fetch there by it.
        for (const auto& ref : slot.bags)
            if (const BaggageItemController* bag = ref.get())
                engine::Log::Info("L034: " + bag->gameObject().name() + " comes round on " + slot.gameObject().name());
    }
}

void BaggageBeltController::TickTimedSpawn(float t) {
    Slot* spawn = spawnSlot.get();
    // References to destroyed slots go first, because the front entry is used below without a null
    // check.
    std::erase_if(reclaimSlots, [](const engine::Ref<Slot>& s) { return !s; });
    if (!reclaimSlots.empty() && spawn && spawn->IsEmpty()) {
        D::Log("Spawning from a reclaim slot to slot: " + spawn->gameObject().name());
        Slot* oldest = reclaimSlots.front().get();
        // The stack has to be handed over before the reclaim slot's object is destroyed. The early
        // return also holds the countdown for this update, so a returning stack and a timed drop
        // do not meet on one slot.
        oldest->ClearStack(spawn, false);
        engine::Destroy(oldest->gameObject());
        reclaimSlots.erase(reclaimSlots.begin());
        return;
    }
    nextDropTime -= t;
    // The countdown keeps falling below 0 while the spawn slot is occupied, so an overdue bag
    // drops as soon as an empty slot takes that place.
    if (nextDropTime <= 0.0f && spawn && spawn->IsEmpty() && !baggageSpawnList.empty()) {
        // The count starts at 0: with the default order of 14, counts 0 to 13 drop random bags and
        // the fifteenth due drop switches to the pattern without taking a template.
        if (baggageSpawnCount == adamBaggageOrder)
            useSpawnAdamBagPattern = true;
        else
            SpawnRandomBag(baggageSpawnList);
        baggageSpawnCount += 1;
        nextDropTime = RandomIn(dropInterval);
    }
}

void BaggageBeltController::OnAdamInScreenChanged(bool inScreen) {
    if (inScreen || spawnedAdamBaggage) return;
    D::Log("using spawn adam bag pattern");
    useSpawnAdamBagPattern = true;
}

void BaggageBeltController::TickAdamBagPattern() {
    // One step per change of spawn slot. Timed drops do not clear the flag, so if a change came
    // before the pattern began, the first step runs on the current spawn slot without waiting for
    // another.
    if (!newSpawnSlot) return;
    newSpawnSlot = false;
    Slot* spawn = spawnSlot.get();
    if (!spawn) return;
    if (!spawn->IsEmpty()) {
        if (Slot* reclaim = NewSlot(&transform(), {0, 0, 0})) {
            spawn->ClearStack(reclaim, false);
            reclaimSlots.emplace_back(reclaim);
            // Hidden only after it has taken over the stack; TickTimedSpawn brings the stack back
            // later.
            reclaim->gameObject().SetActive(false);
        }
    }
    // The last entry stands for Adam's bag and its number is not read. With {0, 2, 1}, last is 2:
    // step 0 drops nothing, step 1 drops two reserved bags and step 2 drops Adam's. An empty
    // pattern gives last = -1 and goes straight to his bag.
    const int last = static_cast<int>(spawnAdamBagPattern.size()) - 1;
    if (spawnPatternIndex >= last) {
        SpawnAdamBag();
        useSpawnAdamBagPattern = false;
        return;
    }
    for (int k = 0; k < spawnAdamBagPattern[spawnPatternIndex]; ++k) {
        if (reservedBags.empty()) {
            D::Err(gameObject().name() + " : no reserved bag is left for the pattern's step " + std::to_string(spawnPatternIndex));
            break;
        }
        SpawnRandomBag(reservedBags);
    }
    spawnPatternIndex += 1;
}

void BaggageBeltController::SpawnAdamBag() {
    // The drop count can switch the pattern on again after Adam's ride off screen already ran it.
    // The step index is still at the last entry then, so the call lands here, and this flag
    // prevents a second bag.
    if (spawnedAdamBaggage) {
        D::Log("Adam's bag has already been spawned");
        return;
    }
    Slot* spawn = spawnSlot.get();
    D::Log("Spawning Adam's bag to slot: " + (spawn ? spawn->gameObject().name() : std::string()));
    spawnedAdamBaggage = true;
    // Reserved templates the pattern did not use go back to the random list: of five, the default
    // pattern uses two and returns three to the timed drops.
    for (const auto& b : reservedBags) baggageSpawnList.push_back(b);
    reservedBags.clear();
    SpawnBag(adamBaggage);
}

void BaggageBeltController::SpawnRandomBag(std::vector<BaggageTemplate>& list) {
    if (list.empty()) return;
    Slot* spawn = spawnSlot.get();
    D::Log("Spawning a random bag to slot: " + (spawn ? spawn->gameObject().name() : std::string()));
    const int index = engine::Random::Range(0, static_cast<int>(list.size()));
    // Copied, because erasing the entry would leave a reference pointing at another template or
    // past the end. Removing it is what makes each template drop once.
    const BaggageTemplate chosen = list[static_cast<std::size_t>(index)];
    list.erase(list.begin() + index);
    SpawnBag(chosen);
}

void BaggageBeltController::SpawnBag(const BaggageTemplate& bagTemplate) {
    if (!bagTemplate.prefab) {
        D::Err(gameObject().name() + " : a bag template has no prefab; nothing is dropped");
        return;
    }
    // The position here is provisional; AddBag takes the bag onto the spawn slot at the end.
    auto& go = engine::Instantiate(*bagTemplate.prefab, {0, 0, 0}, engine::Quaternion::identity());
    auto* bag = go.GetComponent<BaggageItemController>();
    if (!bag) {
        D::Err(gameObject().name() + " : the bag template " + bagTemplate.prefab->name() + " carries no BaggageItemController");
        engine::Destroy(go);
        return;
    }
    if (bag->tagType != bagTemplate.tagType)
        D::Err(gameObject().name() + " : the bag template " + bagTemplate.prefab->name() + " is listed with the tag " +
               TagName(bagTemplate.tagType) + " but its bag carries the tag " +
               TagName(bag->tagType) + "; the bag's own tag counts");
    if (!spawnedFirstBag) {
        spawnedFirstBag = true;
        SendWhileLive(Command::CallClaimerCommand(bag->tagType));
    }
    if (Slot* spawn = spawnSlot.get()) spawn->AddBag(*bag);
}

}  // namespace Codes::Levels::L034::Container::ViewController
