/*
 * Moves sushi slots round a loop and lets the spawner and the diners act on each slot as it enters
 * their triggers. The slot is what they share: the spawner fills it, a diner's routine empties it
 * and later stacks an empty plate on that diner's pile. A slot's flag and its food reference are
 * separate, so users test both before they touch the food. Timed special sushi bypass the triggers
 * and are placed from the spawner's Update.
 */
#include "Codes/Levels/L059/Gameplay/SushiBelt.h"

#include <algorithm>
#include <cmath>

#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L059::Gameplay {

using MorvLib::Core::Logger::D;

namespace {
// Null for a collider whose object carries no SushiSlot, which is how the triggers ignore
// everything else.
SushiSlot* L059SlotOf(engine::Collider2D& other) {
    return other.gameObject().GetComponent<SushiSlot>();
}
}  // namespace

// ---------------------------------------------------------------- food and slots

void SushiFood::Apply(const SushiFoodData& data) {
    sushiId = data.sushiId;
    sushiType = data.sushiType;
    isFinalSushi = data.isFinalSushi;
    isUneatable = data.isUneatable;
    emptyPlatePrefab = data.emptyPlatePrefab;
}

SushiFoodData SushiFood::Data() const { return {sushiId, sushiType, isFinalSushi, isUneatable, emptyPlatePrefab}; }

void SushiSlot::PutSushiOnPlate(SushiFood& food) {
    // Only a sushi still on the slot goes: one a diner took away is no longer the slot's.
    if (auto* old = foodInSlot_.get(); old && hasSushi_ && old != &food) engine::Destroy(&old->gameObject());
    hasSushi_ = true;
    foodInSlot_ = &food;
    // The count is raised before it is stored, so the first final sushi gets 1, the number
    // IsGuestFinalSushi tests, and the second gets 2, the one for IsEndFinalSushi.
    if (food.isFinalSushi) food.finalSushiIndex = ++finalSushiCount;
    if (food.sushiType == SushiType::Special) food.isSpecialJustInitialized = true;
}

void SushiSlot::Consumed() {
    D::Info("food is being consumed", engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    hasSushi_ = false;
    if (auto* food = foodInSlot_.get()) engine::Destroy(&food->gameObject());
}

// The sushi lives on under its new parent. With the flag cleared, a later PutSushiOnPlate on this
// slot does not destroy it. The result is null if the slot has no food to name.
SushiFood* SushiSlot::Taken(engine::Transform& newParent) {
    hasSushi_ = false;
    auto* food = foodInSlot_.get();
    if (food) food->transform().SetParent(&newParent, true);
    D::Info("[" + gameObject().name() + "] is being Taken by " + newParent.gameObject().name(), engine::Color(0, 1, 0, 1));
    return food;
}

// ---------------------------------------------------------------- the spawner

void SushiSpawner::Awake() {
    normalSushiTemplates.clear();
    specialSushiTemplates.clear();
    // Templates are split by type alone, so a final sushi of type Normal is drawn at random along
    // with the ordinary ones.
    for (size_t i = 0; i < sushiPrefab.size(); ++i) {
        const SushiTemplate& t = sushiPrefab[i];
        (t.food.sushiType == SushiType::Normal ? normalSushiTemplates : specialSushiTemplates).push_back(t);
        if (t.food.isFinalSushi) finalSushiTemplate = static_cast<int>(i);
    }
    // The timing table's indexes are ranks in this order: special ids 7, 3 and 5 become 3, 5 and
    // 7, and index 2 then means id 7.
    std::sort(specialSushiTemplates.begin(), specialSushiTemplates.end(),
              [](const SushiTemplate& a, const SushiTemplate& b) { return a.food.sushiId < b.food.sushiId; });
    trackSlots.clear();
    if (auto* track = sushiTrack.get())
        for (auto* slot : track->gameObject().GetComponentsInChildren<SushiSlot>()) trackSlots.emplace_back(slot);
    // Times must ascend, because only the entry at nextTiming_ is ever looked at. Index 2 comes
    // first, so the schedule needs at least three special templates.
    specialSushiTiming = {{5, 2}, {10, 1}, {20, 1}, {60, 0}, {70, 0}};
    nextTiming_ = 0;
}

void SushiSpawner::Update() {
    elapsedTime += engine::Time::deltaTime();
    SpawnDueSpecialSushi();
}

void SushiSpawner::SpawnDueSpecialSushi() {
    if (nextTiming_ >= specialSushiTiming.size()) return;
    const TimedSpecial entry = specialSushiTiming[nextTiming_];
    if (elapsedTime < entry.time) return;
    // The belt keeps moving the slots, so their order is sorted anew at each attempt. A dead
    // reference counts as x = 0 to keep the comparison consistent and is skipped in the search
    // below.
    std::sort(trackSlots.begin(), trackSlots.end(), [](const engine::Ref<SushiSlot>& a, const engine::Ref<SushiSlot>& b) {
        const float ax = a ? a->transform().position().x : 0.0f, bx = b ? b->transform().position().x : 0.0f;
        return ax < bx;
    });
    const float spawnerX = transform().position().x;
    SushiSlot* target = nullptr;
    for (const auto& ref : trackSlots) {
        SushiSlot* slot = ref.get();
        // In ascending order the first empty slot beyond the spawner is also the nearest one to
        // its right.
        if (slot && !slot->HasSushi() && slot->transform().position().x > spawnerX) {
            target = slot;
            break;
        }
    }
    // Returning before nextTiming_ moves on makes the same entry try again next frame. If the 5 s
    // entry finds a slot only at 12 s, the 10 s entry follows on the next frame at the earliest.
    if (!target || entry.index < 0 || entry.index >= static_cast<int>(specialSushiTemplates.size())) return;
    SushiFood& food = MakeSushi(specialSushiTemplates[static_cast<size_t>(entry.index)], *target);
    ++nextTiming_;
    D::Info("Generate Special sushi, Name : " + food.gameObject().name(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
}

// Makes the sushi a child of the slot, so it travels with the belt. The template's prefab must not
// be null, as it is dereferenced unchecked.
SushiFood& SushiSpawner::MakeSushi(const SushiTemplate& t, SushiSlot& slot) {
    engine::GameObject& go = engine::Instantiate(*t.prefab, slot.transform().position(), engine::Quaternion::identity(), &slot.transform());
    auto* food = go.GetComponent<SushiFood>();
    if (!food) food = &go.AddComponent<SushiFood>();
    // Must come before PutSushiOnPlate, which reads the final flag and the type to number the
    // sushi or mark it as new.
    food->Apply(t.food);
    slot.PutSushiOnPlate(*food);
    return *food;
}

void SushiSpawner::SpawnSushiOn(SushiSlot& slot, const std::vector<SushiTemplate>& templates) {
    if (templates.empty()) return;
    // Relies on an exclusive upper bound: four templates give indexes 0 to 3.
    const int i = engine::Random::Range(0, static_cast<int>(templates.size()));
    MakeSushi(templates[static_cast<size_t>(i)], slot);
}

void SushiSpawner::OnTriggerEnter2D(engine::Collider2D& other) {
    if (auto* slot = L059SlotOf(other)) OnSlotPass(*slot);
}

void SushiSpawner::OnSlotPass(SushiSlot& slot) {
    if (slot.HasSushi()) {
        SushiFood* food = slot.FoodInSlot();
        if (!food || food->isFinalSushi) return;
        if (food->sushiType == SushiType::Special && food->isSpecialJustInitialized) {
            food->isSpecialJustInitialized = false;
            return;
        }
        // The old sushi needs no removal here, since PutSushiOnPlate destroys it. With the default
        // of 30, a draw of 29.9 replaces it and a draw of 30 leaves it.
        if (engine::Random::Range(0.0f, 100.0f) < existingSushiProbability) SpawnSushiOn(slot, normalSushiTemplates);
        return;
    }
    if (engine::Random::Range(0.0f, 100.0f) < noSushiProbability) SpawnSushiOn(slot, normalSushiTemplates);
}

// ---------------------------------------------------------------- plate pile

void PlatePile::Initialize() {
    basePosition = {0, 0, 0};
    auto* root = platePileRoot.get();
    if (!root) return;
    // Child order becomes stack order, so the last child is the first plate popped. The list is
    // not cleared beforehand; Awake makes the one call needed, and another would enter the same
    // plates twice.
    for (int i = 0; i < root->childCount(); ++i) plates.emplace_back(&root->GetChild(i)->gameObject());
}

void PlatePile::AddPlate(const std::shared_ptr<engine::Prefab>& emptyPlate) {
    auto* root = platePileRoot.get();
    if (!root || !emptyPlate) {
        D::Warning("PlatePile: no pile root or no empty-plate template; no plate is stacked");
        return;
    }
    // Counted before the new plate joins: on a pile of three it sits at 3 x 0.33 = 0.99 and is
    // named "Plate_3".
    const int n = Count();
    engine::GameObject& plate = engine::Instantiate(*emptyPlate, root->position(), engine::Quaternion::identity(), root);
    plate.transform().SetLocalPosition(basePosition + engine::Vector3(0, yOffset * static_cast<float>(n), 0));
    plate.SetName("Plate_" + std::to_string(n));
    plates.emplace_back(&plate);
}

// Takes the top plate off the list only; its object stays in the scene for the caller to deal
// with. An empty pile gives null.
engine::GameObject* PlatePile::PopAPlate() {
    if (plates.empty()) {
        D::Err("Cannot pop a plate from an empty stack.");
        return nullptr;
    }
    engine::GameObject* top = plates.back().get();
    plates.pop_back();
    return top;
}

// ---------------------------------------------------------------- guests

void GuestInSushiTrack::OnTriggerEnter2D(engine::Collider2D& other) {
    if (auto* slot = L059SlotOf(other)) OnSlotEnter(*slot);
}

void GuestInSushiTrack::OnSlotEnter(SushiSlot& slot) {
    if (!slot.HasSushi() || !slot.FoodInSlot()) return;
    SushiFood& food = *slot.FoodInSlot();
    if (food.IsGuestFinalSushi()) {
        // A meal stopped here never reaches FinishEating, so it adds no plate. If it was still in
        // Reach, its sushi also stays on the belt.
        engine::StopAllRoutines(*this);
        engine::StartRoutine(*this, EatSushi(engine::Ref<SushiSlot>(&slot)));
        D::Info("guest get the 1st final sushi.", engine::Color(1, 0, 1, 1));
        return;
    }
    if (food.sushiType == SushiType::Normal && currentState == State::Idle &&
        engine::Random::Range(0.0f, 100.0f) < takeSushiProbability)
        engine::StartRoutine(*this, EatSushi(engine::Ref<SushiSlot>(&slot)));
}

engine::Routine GuestInSushiTrack::EatSushi(engine::Ref<SushiSlot> slot) {
    // What the plate needs, kept now: the sushi itself is destroyed when the eating starts.
    SushiFoodData food;
    if (auto* s = slot.get(); s && s->FoodInSlot()) food = s->FoodInSlot()->Data();
    D::Info("guest eat sushi");
    // Leaving Idle before the first wait keeps another ordinary sushi from starting a second meal
    // during this one.
    SetState(State::Reach);
    co_await engine::WaitForSeconds{0.3f};
    SetState(State::Eat);
    if (auto* s = slot.get()) s->Consumed();
    co_await engine::WaitForSeconds{5.0f};
    FinishEating(food);
}

void GuestInSushiTrack::FinishEating(const SushiFoodData& food) {
    if (auto* pile = platePile.get()) pile->AddPlate(food.emptyPlatePrefab);
    currentState = State::Idle;
    ShowBodyOfState(State::Idle);
}

void GuestInSushiTrack::SetState(State state) {
    currentState = state;
    ShowBodyOfState(state);
}

void GuestInSushiTrack::ShowBodyOfState(State state) {
    // Every body goes off first, so at most one shows. Bodies are indexed by State's values and
    // must be listed in that order.
    for (auto& b : bodies)
        if (auto* t = b.get()) t->gameObject().SetActive(false);
    const auto i = static_cast<size_t>(state);
    if (i < bodies.size()) {
        if (auto* t = bodies[i].get()) t->gameObject().SetActive(true);
    } else {
        // Follows State's order too. The name comes from currentState, so callers set that before
        // they call.
        static constexpr const char* kNames[] = {"Idle", "Reach", "Eat"};
        D::Err(std::string(kNames[static_cast<int>(currentState)]) + " has no body sprite");
    }
}

// ---------------------------------------------------------------- Vickey

void VickeyInSushiTrack::Start() {
    currentState_ = State::Idle;
    ShowBodyOfState();
    PickWantedSushi();
}

void VickeyInSushiTrack::OnTriggerEnter2D(engine::Collider2D& other) {
    if (auto* slot = L059SlotOf(other)) OnSlotEnter(*slot);
}

void VickeyInSushiTrack::OnSlotEnter(SushiSlot& slot) {
    if (!slot.HasSushi() || !slot.FoodInSlot()) return;
    const SushiFood& food = *slot.FoodInSlot();
    // The wish is tested for -1 before it is used as an index, so this order matters. A full
    // Vickey fails the Idle test as well as the plate limit.
    if (food.sushiType != SushiType::Normal || currentState_ != State::Idle || platesEaten_ >= maxPlates || wantedSushi_ < 0 ||
        food.sushiId != foodTemplates[static_cast<size_t>(wantedSushi_)].sushiId)
        return;
    engine::StartRoutine(*this, EatSushi(engine::Ref<SushiSlot>(&slot)));
}

void VickeyInSushiTrack::ShowBodyOfState() {
    for (auto& b : stateBodies)
        if (auto* t = b.get()) t->gameObject().SetActive(false);
    if (stateBodies.empty()) return;
    const auto i = static_cast<size_t>(currentState_);
    // A state with no entry of its own falls back to the first body: with three bodies, Finish (3)
    // shows body 0.
    auto* shown = (i < stateBodies.size() ? stateBodies[i] : stateBodies.front()).get();
    if (shown) shown->gameObject().SetActive(true);
}

void VickeyInSushiTrack::PickWantedSushi() {
    // The same kind may be drawn twice running. With no templates the wish is -1 and OnSlotEnter
    // turns every sushi down.
    wantedSushi_ = foodTemplates.empty() ? -1 : engine::Random::Range(0, static_cast<int>(foodTemplates.size()));
}

engine::Routine VickeyInSushiTrack::EatSushi(engine::Ref<SushiSlot> slot) {
    // What the plate needs, kept now: the sushi itself is destroyed when the eating starts.
    SushiFoodData food;
    if (auto* s = slot.get(); s && s->FoodInSlot()) food = s->FoodInSlot()->Data();
    D::Info("V eats sushi");
    currentState_ = State::Reach;
    ShowBodyOfState();
    co_await engine::WaitForSeconds{reachDuration};
    currentState_ = State::ReachEat;
    ShowBodyOfState();
    if (auto* s = slot.get()) s->Consumed();
    co_await engine::WaitForSeconds{eatDuration};
    FinishEating(food);
}

void VickeyInSushiTrack::FinishEating(const SushiFoodData& food) {
    ++platesEaten_;
    // Counted first, so with maxPlates at 5 the fifth meal ends in Finish. Nothing here leaves
    // that state, and no further wish is drawn.
    if (platesEaten_ == maxPlates) {
        currentState_ = State::Finish;
        ShowBodyOfState();
        D::ToDo("V is full. Hide MangaBubble");
    } else {
        PickWantedSushi();
        currentState_ = State::Idle;
        ShowBodyOfState();
    }
    if (auto* pile = platePile.get()) pile->AddPlate(food.emptyPlatePrefab);
}

// ---------------------------------------------------------------- the belt's motion

float SushiBeltMover::Length() const { return 2.0f * ((rightX - leftX) + std::abs(backY - frontY)); }

// Turns a distance along the loop into a point by taking off each run's length in turn. With the
// default bounds (width 24, height 3, length 54), 30 less 24 less 3 leaves 3 on the back run,
// which is (-9, -1).
engine::Vector3 SushiBeltMover::PointAt(float d) const {
    const float w = rightX - leftX, h = std::abs(backY - frontY), len = Length();
    // The sign lets the back run lie above or below the front one; h is a plain size.
    const float turn = backY > frontY ? 1.0f : -1.0f;
    if (len <= 0) return {rightX, frontY, 0};
    d = std::fmod(d, len);
    // fmod keeps the sign of its input, so -1 becomes 53, a point on the right end at (12, -3).
    if (d < 0) d += len;
    if (d < w) return {rightX - d, frontY, 0};
    d -= w;
    if (d < h) return {leftX, frontY + turn * d, 0};
    d -= h;
    if (d < w) return {leftX + d, backY, 0};
    d -= w;
    return {rightX, backY - turn * d, 0};
}

void SushiBeltMover::Start() {
    starts_.clear();
    const float len = Length(), n = static_cast<float>(slots.size());
    // Spreads the slots evenly whatever their scene positions: six slots on a loop of 54 start at
    // 0, 9, 18, 27, 36 and 45.
    for (size_t i = 0; i < slots.size(); ++i) starts_.push_back(len * static_cast<float>(i) / std::max(1.0f, n));
    Place();
}

void SushiBeltMover::Update() {
    // Grows without wrapping; PointAt folds it back into the loop.
    travelled += speed * engine::Time::deltaTime();
    Place();
}

void SushiBeltMover::Place() {
    // Each position is worked out afresh from the fixed start plus the shared travel, so rounding
    // does not build up between slots. A slot added after Start has no start value and is not
    // moved.
    for (size_t i = 0; i < slots.size() && i < starts_.size(); ++i)
        if (auto* t = slots[i].get()) {
            const engine::Vector3 p = PointAt(starts_[i] + travelled);
            // Keeps the slot's own z, since PointAt returns 0 there.
            t->SetPosition({p.x, p.y, t->position().z});
        }
}

}  // namespace Codes::Levels::L059::Gameplay
