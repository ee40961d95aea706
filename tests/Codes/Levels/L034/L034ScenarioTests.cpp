// Level "L034" played headless and seeded: the belt's layout and timing, the drops (timed, the
// Adam-bag pattern, reclaimed stacks, the claimer's call), the slot's stack rules, the bags'
// looks, Adam's hops, stand-up, shake and pick-up, Vickey, the claimer, the conversationalist,
// the display and the plant, and the flow's two endings.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L034/Container/Model/WaitForBaggageModel.h"
#include "Codes/Levels/L034/Container/ViewController/BaggageBeltController.h"
#include "Codes/Levels/L034/Container/ViewController/BaggageItemController.h"
#include "Codes/Levels/L034/Container/ViewController/BeltCharacterControllers.h"
#include "Codes/Levels/L034/Container/WaitForBaggageContainer.h"
#include "Codes/Levels/L034/Interaction/BackBeltInteractables.h"
#include "Codes/Levels/L034/Interaction/BeltSlotInteractable.h"
#include "Codes/Levels/L034/L034LevelFlow.h"
#include "Codes/Levels/L034/WaitForBaggageMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AudioSystem/SoundEventDefines.g.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scenes/L034/L034Scene.h"

namespace {

using namespace Codes::Levels::L034;
using namespace Codes::Levels::L034::Container;
using namespace Codes::Levels::L034::Container::ViewController;
using Codes::Levels::L034::Interaction::BeltSlotInteractable;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using Slot = BeltSlotInteractable;
using Bag = BaggageItemController;
using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;
using Facing = Codes::Levels::Common::Characters::Spine::SpineBaseController::Direction;
using Sound = Codes::Modules::AudioSystem::SoundEventTableDefine;

// Shared set-up for the tests below. Load starts a level visit and fills the raw pointers. After
// that a test sends commands through the container or calls belt, slot and actor methods directly,
// and lets frames pass with the stepping helpers. The pointers belong to the scene of the latest
// Load, so a test that runs on to "Exit" or loads twice holds what it reads in engine::Ref
// instead.
class L034ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // The hook runs inside LoadLevel's callback, early enough to change values the belt builds
    // from: the 21-slot test sets numSlots there and finds 21 slots afterwards. Each call looks
    // all pointers up again, so a second Load in one test replaces those of the first visit.
    void Load(const std::function<void()>& beforeFirstFrame = [] {}) {
        LoadLevel("L034", [beforeFirstFrame] {
            Codes::Modules::AchievementSystem::AchievementManager::Instance();
            beforeFirstFrame();
        });
        flow = &Find<L034LevelFlow>();
        adam = &Find<WaitForBaggageMainActorController>();
        belt = &Find<BaggageBeltController>();
        vickey = &Find<VickeyController>();
        claimer = &Find<BaggageClaimerController>();
        model = WaitForBaggageContainer::LiveModel();
        // An ASSERT in a helper returns from the helper alone. The failure is recorded, but the
        // calling test carries on with its next line.
        ASSERT_TRUE(model);
    }
    // Most tests start here, because the timed checks need the belt in its running phase. As in
    // Load, a timeout records a failure without ending the calling test.
    void ToInteraction() { ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 8)); }
    template <class C>
    void Send(C&& command) {
        // The parameter binds to temporaries, so a test can build a command in the call itself.
        // Inside it has a name, so SendCommand receives an lvalue.
        WaitForBaggageContainer::Container()->SendCommand(command);
    }
    template <class T>
    int Count() {
        // Each count lives in its own heap cell. The event handler keeps a raw pointer to it,
        // which stays valid when a later Count call makes the vector grow; a pointer into a plain
        // vector of int would not.
        counters_.emplace_back(std::make_unique<int>(0));
        int* n = counters_.back().get();
        WaitForBaggageContainer::Container()->RegisterEvent(SimpleEvent<T>::Create([n](Sender, const T&) { ++*n; }));
        // The caller gets an index for Heard, not the count. Counting starts at registration, so a
        // test compares with zero or takes the value before an action and looks for a rise.
        return static_cast<int>(counters_.size()) - 1;
    }
    int Heard(int counter) const { return *counters_[counter]; }
    Slot* SlotNamed(const std::string& name) {
        for (auto& s : belt->slots)
            if (s && s->gameObject().name() == name) return s.get();
        return nullptr;
    }
    // A bag made from the scene's first template of that tag and stack rule.
    Bag* MakeBag(ETagType tag, EStackType stack) {
        // Every template is instantiated and the bag's own tag and stack rule are compared, not
        // those listed in the template. Misfits are destroyed again. With no match, or before
        // KeepTemplates has filled the list, the result is null, and most callers dereference it
        // at once.
        for (const auto& t : allTemplates_) {
            auto& go = engine::Instantiate(*t.prefab, {0, -40, 0}, engine::Quaternion::identity());
            Bag* bag = go.GetComponent<Bag>();
            if (bag && bag->tagType == tag && bag->stackType == stack) return bag;
            engine::Destroy(go);
        }
        return nullptr;
    }
    // Copies the belt's templates into the fixture, since the belt's own lists change in play:
    // reservedBags is empty once the Adam-bag pattern has run. The search order in MakeBag follows
    // from here: spawn list, reserved bags, then Adam's bag. The first line assigns, so a second
    // call leaves no duplicates.
    void KeepTemplates() {
        allTemplates_ = belt->baggageSpawnList;
        for (const auto& t : belt->reservedBags) allTemplates_.push_back(t);
        allTemplates_.push_back(belt->adamBaggage);
    }
    // Reads the template straight from the belt, so unlike MakeBag it works without KeepTemplates.
    Bag* MakeAdamBag() {
        auto& go = engine::Instantiate(*belt->adamBaggage.prefab, {0, -40, 0}, engine::Quaternion::identity());
        return go.GetComponent<Bag>();
    }

    L034LevelFlow* flow = nullptr;
    WaitForBaggageMainActorController* adam = nullptr;
    BaggageBeltController* belt = nullptr;
    VickeyController* vickey = nullptr;
    BaggageClaimerController* claimer = nullptr;
    Model::WaitForBaggageModel* model = nullptr;

private:
    std::vector<std::unique_ptr<int>> counters_;
    std::vector<BaggageTemplate> allTemplates_;
};

// ---- the belt

TEST_F(L034ScenarioTest, TheBeltIsARingOfTwentySlotsWithTheirNeighboursAndSortingOrders) {
    // No step to "Interaction" here: the positions are compared exactly, which holds only while
    // the slots still stand where they were laid out.
    Load();
    ASSERT_EQ(belt->slots.size(), 20u);
    // The bounds lie half a slot pitch outside the end slots. With a pitch of 9 the front runs
    // from x 0 to 81, which gives -4.5 and 85.5.
    EXPECT_FLOAT_EQ(belt->xBounds.Min, -4.5f);
    EXPECT_FLOAT_EQ(belt->xBounds.Max, 85.5f);
    for (int i = 0; i < 20; ++i) {
        Slot* s = belt->slots[static_cast<std::size_t>(i)].get();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->gameObject().name(), "Slot " + std::to_string(i));
        const engine::Vector3 p = s->transform().localPosition();
        if (i < 10) {
            EXPECT_FLOAT_EQ(p.x, 9.0f * static_cast<float>(i));
            EXPECT_FLOAT_EQ(p.y, 0.0f);
            EXPECT_EQ(s->GetDir(), EDir::Right);
            EXPECT_EQ(s->sortingGroup->sortingOrder(), 50 + i);
        } else {
            // The back row is numbered from right to left, so the ring closes without a jump: slot
            // 10 stands at x 81 straight above slot 9, and slot 19 at x 0 above slot 0. Its
            // sorting orders fall from 0 to -9, all behind the front's 50 to 59.
            EXPECT_FLOAT_EQ(p.x, 9.0f * static_cast<float>(19 - i));
            EXPECT_FLOAT_EQ(p.y, 12.0f);
            EXPECT_EQ(s->GetDir(), EDir::Left);
            EXPECT_EQ(s->sortingGroup->sortingOrder(), 0 - (i - 10));
        }
        // Adding 19 instead of subtracting 1 keeps the operand of % from going negative: for slot
        // 0 it gives 19, the last slot of the ring.
        EXPECT_EQ(s->slotBefore.get(), belt->slots[static_cast<std::size_t>((i + 19) % 20)].get());
        EXPECT_EQ(s->slotAfter.get(), belt->slots[static_cast<std::size_t>((i + 1) % 20)].get());
    }
    EXPECT_EQ(belt->spawnSlot.get(), belt->slots[0].get());
}

TEST_F(L034ScenarioTest, WithAnOddNumberOfSlotsTheBackSideHoldsOneMore) {
    Load([] {
        // The count has to change before the belt lays out its slots, hence the hook and not a
        // line after Load.
        if (auto* b = engine::FindObjectOfType<BaggageBeltController>()) b->numSlots = 21;
    });
    ASSERT_EQ(belt->slots.size(), 21u);
    EXPECT_FLOAT_EQ(belt->xBounds.Min, -4.5f);
    // 21 / 2 gives 10 front slots, so the bound stays 10 * 9 - 4.5 = 85.5. The back side gets the
    // other 11, and its first slot at x 90 therefore starts outside the bound.
    EXPECT_FLOAT_EQ(belt->xBounds.Max, 85.5f) << "the halving is an integer one";
    int front = 0;
    for (auto& s : belt->slots) front += s->GetDir() == EDir::Right ? 1 : 0;
    EXPECT_EQ(front, 10);
    EXPECT_FLOAT_EQ(belt->slots[10]->transform().localPosition().x, 90.0f) << "the back side's first slot";
    EXPECT_FLOAT_EQ(belt->slots[20]->transform().localPosition().x, 0.0f);
    EXPECT_EQ(belt->slots[0]->slotBefore.get(), belt->slots[20].get());
    EXPECT_EQ(belt->slots[20]->slotAfter.get(), belt->slots[0].get());
    // The ring turns all the same: the back side's last slot comes round to the drop point.
    ToInteraction();
    // Slot 20 starts at x 0 and moves left, 4.5 units from the left bound. At the belt speed of 4
    // that is a little over a second, so the limit of 10 leaves ample room.
    ASSERT_TRUE(StepUntil([&] { return belt->spawnSlot.get() == belt->slots[20].get(); }, 10));
    EXPECT_EQ(belt->slots[20]->GetDir(), EDir::Right);
}

TEST_F(L034ScenarioTest, AtFullSpeedASlotSpends22AndAHalfSecondsASideAndASpawnSlotComesEvery2Point25) {
    // Both expected times follow from the layout and the speed: a side is 90 units wide and 90 / 4
    // = 22.5 s, while neighbouring slots are 9 units apart and 9 / 4 = 2.25 s.
    Load();
    ToInteraction();
    EXPECT_FLOAT_EQ(belt->beltSpeed, 4.0f);
    Slot* watched = belt->slots[0].get();
    // Its next change of side, then the one after: a whole side between them.
    auto side = [&] { return watched->GetDir(); };
    const EDir start = side();
    // Slot 0 has already covered part of its side when the watch begins, so the time up to this
    // first change would come out short. Only the stretch between the first and the second change
    // is measured.
    ASSERT_TRUE(StepUntil([&] { return side() != start; }, 30));
    const double first = Now();
    ASSERT_TRUE(StepUntil([&] { return side() == start; }, 30));
    // Each wrap lines the slot up behind its neighbour as that one stands in the frame, so a side
    // lasts 22.5 s give or take a few frames.
    EXPECT_NEAR(Now() - first, 22.5, 0.25);
    std::vector<double> arrivals;
    Slot* last = belt->spawnSlot.get();
    // The predicate runs while the belt is stepped and notes the time whenever the belt names
    // another spawn slot. The slot current at the start is not counted, as its arrival was not
    // seen. Four arrivals give three intervals to compare.
    ASSERT_TRUE(StepUntil(
        [&] {
            if (belt->spawnSlot.get() != last) {
                last = belt->spawnSlot.get();
                arrivals.push_back(Now());
            }
            return arrivals.size() >= 4;
        },
        15));
    for (std::size_t k = 1; k < arrivals.size(); ++k) EXPECT_NEAR(arrivals[k] - arrivals[k - 1], 2.25, 0.05);
}

// ---- the drops

TEST_F(L034ScenarioTest, IdleFourteenTimedDropsThenThePatternEmptiesASlotDropsTwoHeartsThenAdamsBag) {
    Load();
    ToInteraction();
    ASSERT_TRUE(StepUntil([&] { return belt->spawnedAdamBaggage; }, 120));
    // The same log line is written for timed drops and for the pattern's Heart bags, which is why
    // 14 + 2 = 16 lines are expected while the spawn count stands at 15.
    const auto random = LinesWith("Spawning a random bag to slot: ");
    ASSERT_EQ(random.size(), 16u) << "14 timed drops and the pattern's two Heart bags";
    EXPECT_EQ(belt->baggageSpawnCount, 15) << "the 15th drop time started the pattern";
    // That line belongs to the other way into the pattern, Adam being reported off-screen. Its
    // absence shows that the drop count started the pattern here.
    EXPECT_FALSE(Logged("using spawn adam bag pattern"));
    Slot* spawn = belt->spawnSlot.get();
    ASSERT_EQ(spawn->BagCount(), 1);
    EXPECT_EQ(spawn->TopBag()->GetTagType(), ETagType::Adam);
    // The front side moves right and slotAfter is the neighbour ahead, so this slot passed the
    // drop point just before the current one. It carries what the pattern dropped one step
    // earlier.
    Slot* hearts = spawn->slotAfter.get();
    ASSERT_EQ(hearts->BagCount(), 2) << "the slot before Adam's carries the two reserved bags";
    EXPECT_EQ(hearts->bags[0]->GetTagType(), ETagType::Heart);
    EXPECT_EQ(hearts->bags[1]->GetTagType(), ETagType::Heart);
    EXPECT_TRUE(belt->reservedBags.empty()) << "the reserved templates left went back to the spawn list";
    EXPECT_FALSE(belt->useSpawnAdamBagPattern);
}

TEST_F(L034ScenarioTest, ATimedDropWaitsForAnEmptySpawnSlot) {
    Load();
    ToInteraction();
    // The ticks below are called by hand with no frame stepped between them, so the belt cannot
    // move and the same slot stays at the drop point throughout.
    KeepTemplates();
    Slot* spawn = belt->spawnSlot.get();
    Bag* blocker = MakeBag(ETagType::Star, EStackType::Bottom);
    ASSERT_TRUE(blocker);
    spawn->AddBag(*blocker);
    belt->nextDropTime = 0.0f;
    const int before = belt->baggageSpawnCount;
    // The timer counts down by the time passed in: 0 - 0.1 leaves it at -0.1. A blocked drop
    // neither resets it nor counts as a spawn.
    belt->TickTimedSpawn(0.1f);
    EXPECT_EQ(belt->baggageSpawnCount, before) << "the spawn slot holds a bag";
    EXPECT_LT(belt->nextDropTime, 0.0f) << "the timer stays run out";
    spawn->ClearStack(nullptr, false);
    // A tick of zero length is enough, because the timer is already below zero. The drop depends
    // on the slot being empty and needs no further waiting.
    belt->TickTimedSpawn(0.0f);
    EXPECT_EQ(belt->baggageSpawnCount, before + 1) << "the first frame with an empty spawn slot drops";
    EXPECT_EQ(spawn->BagCount(), 1);
}

TEST_F(L034ScenarioTest, RidingOffScreenBeforeTheFirstDropStartsThePatternAndCallsTheClaimerForHearts) {
    Load();
    std::vector<ETagType> calls;
    std::vector<int> bagsOnSpawnAtCall;
    WaitForBaggageContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifyCallClaimerArgs>::Create(
        [&](Sender, const Event::NotifyCallClaimerArgs& e) {
            // The number of bags is read inside the handler, at the moment of the call. Read after
            // the step it would already include the bag that the call announces.
            calls.push_back(e.TagType);
            bagsOnSpawnAtCall.push_back(belt->spawnSlot->BagCount());
        }));
    // Sent before "Interaction" is reached, so no timed drop can have come first. The flag is
    // raised at once, and the bags follow when the belt runs.
    Send(Command::ChangeAdamInScreenCommand(false));
    EXPECT_TRUE(Logged("using spawn adam bag pattern"));
    EXPECT_TRUE(belt->useSpawnAdamBagPattern);
    ToInteraction();
    ASSERT_TRUE(StepUntil([&] { return belt->spawnedAdamBaggage; }, 30));
    ASSERT_EQ(calls.size(), 1u) << "the claimer is called once";
    EXPECT_EQ(calls[0], ETagType::Heart);
    EXPECT_EQ(bagsOnSpawnAtCall[0], 0) << "called before the bag lands on the slot";
    // Further bags are dropped or carried round in this time. The call belongs to the first bag
    // alone and must not be repeated for the later ones.
    StepSeconds(10);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(L034ScenarioTest, ReclaimedStacksComeBackOneAFrameWithAnEmptySpawnSlotAndStayComplete) {
    Load();
    ToInteraction();
    KeepTemplates();
    // A slot made from the belt's own prefab but not entered in belt->slots, so it takes no part
    // in the ring. It stands in for a stack the belt has set aside.
    auto& go = engine::Instantiate(*belt->beltSlot, {0, -40, 0}, engine::Quaternion::identity(), &belt->transform());
    Slot* reclaim = go.GetComponent<Slot>();
    for (int k = 0; k < 3; ++k) reclaim->AddBag(*MakeBag(ETagType::Star, k == 0 ? EStackType::Bottom : EStackType::Bottom));
    // Three bags of one tag make a complete stack. The mark must be there before the move, or the
    // check after it would prove nothing.
    ASSERT_TRUE(reclaim->HasCompletedStack());
    belt->reclaimSlots.emplace_back(reclaim);
    // A reclaimed stack moves only onto an empty spawn slot, so whatever the belt dropped there
    // since the start is cleared first.
    belt->spawnSlot->ClearStack(nullptr, false);
    const float timer = belt->nextDropTime;
    // Half a second is passed in and the timer is still expected unchanged: the frame that returns
    // a reclaimed stack does not count the drop time down. All three bags move in this one tick.
    belt->TickTimedSpawn(0.5f);
    EXPECT_TRUE(Logged("Spawning from a reclaim slot to slot: "));
    EXPECT_EQ(belt->spawnSlot->BagCount(), 3);
    EXPECT_TRUE(belt->spawnSlot->HasCompletedStack()) << "the completion mark moves with the stack";
    EXPECT_FLOAT_EQ(belt->nextDropTime, timer) << "the drop timer rests in that frame";
    EXPECT_TRUE(belt->reclaimSlots.empty());
}

TEST_F(L034ScenarioTest, APatternStepWithNoReservedBagLeftLogsAndDropsNothing) {
    Load();
    ToInteraction();
    belt->reservedBags.clear();
    // These fields put the belt by hand into the middle of the pattern: running, at step 1, which
    // takes reserved bags, and with a spawn slot that has just arrived. The tick then acts without
    // a step of the belt.
    belt->useSpawnAdamBagPattern = true;
    belt->spawnPatternIndex = 1;
    belt->newSpawnSlot = true;
    belt->spawnSlot->ClearStack(nullptr, false);
    belt->TickAdamBagPattern();
    EXPECT_EQ(belt->spawnSlot->BagCount(), 0);
    // The step counts as done although nothing was dropped. If the index stayed at 1, the pattern
    // would ask for the missing bags again and never get to Adam's.
    EXPECT_EQ(belt->spawnPatternIndex, 2);
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().find("no reserved bag is left"), std::string::npos);
}

TEST_F(L034ScenarioTest, APatternStepOnTheSlotAdamSitsOnMakesAnEmptyReclaimSlotAndStacksOnHisSlot) {
    Load();
    ToInteraction();
    ASSERT_GE(belt->reservedBags.size(), 2u) << "the pattern has not run yet";
    Slot* spawn = belt->spawnSlot.get();
    spawn->ClearStack(nullptr, false);
    // Seating him takes two commands, first the slot and then the status. The tests that seat him
    // keep this order, so that the slot is known when the status says he sits.
    Send(Command::SetAdamSitSlotCommand(spawn));
    Send(Command::ChangeAdamStatusCommand(EAdamStatus::OnFrontBelt));
    ASSERT_TRUE(spawn->HasAdam());
    // IsEmpty looks at Adam as well as at bags: the stack was cleared just above, and the slot
    // still counts as occupied.
    ASSERT_FALSE(spawn->IsEmpty()) << "Adam on it is enough";
    const std::size_t reclaims = belt->reclaimSlots.size();
    belt->useSpawnAdamBagPattern = true;
    belt->spawnPatternIndex = 1;
    belt->newSpawnSlot = true;
    belt->TickAdamBagPattern();
    // An occupied spawn slot makes the pattern set its stack aside before it drops. Here there is
    // no stack, so the new reclaim slot holds zero bags, while Adam himself stays on the belt.
    ASSERT_EQ(belt->reclaimSlots.size(), reclaims + 1);
    Slot* reclaim = belt->reclaimSlots.back().get();
    ASSERT_TRUE(reclaim);
    EXPECT_EQ(reclaim->BagCount(), 0) << "an empty reclaim slot";
    EXPECT_FALSE(reclaim->gameObject().activeSelf());
    ASSERT_EQ(spawn->BagCount(), 2) << "the two reserved bags go onto the slot he sits on";
    EXPECT_EQ(spawn->bags[0]->GetTagType(), ETagType::Heart);
    EXPECT_EQ(spawn->bags[1]->GetTagType(), ETagType::Heart);
    EXPECT_TRUE(spawn->HasAdam());
}

TEST_F(L034ScenarioTest, ABagTemplateListedWithAnotherTagThanItsBagsIsNamedInAnErrorAndTheBagsOwnTagCounts) {
    Load();
    ToInteraction();
    belt->spawnSlot->ClearStack(nullptr, false);
    ASSERT_FALSE(belt->baggageSpawnList.empty());
    // A copy, so that changing the tag further down leaves the belt's list as it was.
    BaggageTemplate agreeing = belt->baggageSpawnList.front();
    const std::size_t errorsBefore = Errors().size();
    belt->SpawnBag(agreeing);
    EXPECT_EQ(Errors().size(), errorsBefore) << "a template that agrees with its bag is quiet";
    BaggageTemplate wrong = agreeing;
    // The tag is picked to differ whatever the first template is: Triangle if it is a Star, and
    // Star for all others.
    wrong.tagType = agreeing.tagType == ETagType::Star ? ETagType::Triangle : ETagType::Star;
    belt->spawnSlot->ClearStack(nullptr, false);
    belt->SpawnBag(wrong);
    ASSERT_EQ(Errors().size(), errorsBefore + 1);
    EXPECT_NE(Errors().back().find(agreeing.prefab->name()), std::string::npos) << Errors().back();
    ASSERT_EQ(belt->spawnSlot->BagCount(), 1) << "the bag is still dropped";
    // The bag that lands carries the tag of its prefab. The tag listed in the template decides
    // nothing about it beyond the error message.
    EXPECT_EQ(belt->spawnSlot->TopBag()->GetTagType(), agreeing.tagType);
}

// ---- the slot

struct PlaceCase {
    const char* name;
    // Lowest bag first. They are added in this order, so the last one is the top that the held bag
    // is judged against.
    std::vector<EStackType> stack;
    EStackType held;
    const char* outcome;  // "place", "shake" or "jump"
};

TEST_F(L034ScenarioTest, PlacingAHeldBagFollowsTheStackRulesAndTheLimit) {
    // The last row separates the limit from the stack rules. Its top is a Bottom bag, which would
    // take a Top bag, so a refusal can come only from the three bags already there, and it is
    // answered by a jump, not a shake.
    const PlaceCase cases[] = {
        {"empty slot", {}, EStackType::Top, "place"},
        {"on a bottom bag", {EStackType::Bottom}, EStackType::Bottom, "place"},
        {"middle on middle", {EStackType::Middle}, EStackType::Middle, "place"},
        {"top on middle", {EStackType::Middle}, EStackType::Top, "place"},
        {"bottom on middle", {EStackType::Middle}, EStackType::Bottom, "shake"},
        {"anything on top", {EStackType::Top}, EStackType::Top, "shake"},
        {"full (not complete) stack that would take it", {EStackType::Bottom, EStackType::Bottom, EStackType::Bottom}, EStackType::Top, "jump"},
    };
    Load();
    ToInteraction();
    KeepTemplates();
    const int shakes = Count<Event::NotifyShakeHeldItemArgs>();
    const int jumps = Count<Event::NotifyAdamJumpArgs>();
    auto& go = engine::Instantiate(*belt->beltSlot, {0, -40, 0}, engine::Quaternion::identity(), &belt->transform());
    Slot* slot = go.GetComponent<Slot>();
    // Takes the slot out of the belt's rules, as with the cart slot, so an interaction is about
    // bags and not about seating Adam.
    slot->partOfBelt = false;
    StepSeconds(0.05);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slot->ClearStack(nullptr, false);
        // Mixed tags, so that three bags make no complete stack.
        int k = 0;
        // The tags alternate Diamond, Star, Diamond. With three equal tags the stack would be
        // complete, and a complete stack ignores Adam instead of making him jump.
        for (EStackType s : c.stack) slot->AddBag(*MakeBag(k++ % 2 ? ETagType::Star : ETagType::Diamond, s));
        Bag* held = MakeBag(ETagType::Triangle, c.held);
        Send(Command::ChangeHeldBaggageCommand(held));
        // The counters run on over all cases, so each case keeps the values from before its own
        // interaction and looks for a rise.
        const int s0 = Heard(shakes), j0 = Heard(jumps), n0 = slot->BagCount();
        slot->InteractWith({}, nullptr);
        // A placed bag joins the stack only after its rise, so the count is read after a pause.
        // Read at once, a valid placing would look like "none".
        StepSeconds(0.2);
        const std::string outcome = slot->BagCount() == n0 + 1 ? "place" : Heard(shakes) > s0 ? "shake" : Heard(jumps) > j0 ? "jump" : "none";
        EXPECT_EQ(outcome, c.outcome);
        if (outcome == "place") {
            EXPECT_FALSE(model->HeldBaggage.Value()) << "the hand is empty once the bag joined the stack";
        }
        // After a shake or a jump he still holds the bag. Emptying his hands here keeps it out of
        // the next case.
        Send(Command::ChangeHeldBaggageCommand(nullptr));
    }
}

TEST_F(L034ScenarioTest, ABagPutDownJoinsTheStackOnlyWhenItsRiseEnds) {
    Load();
    ToInteraction();
    KeepTemplates();
    auto& go = engine::Instantiate(*belt->beltSlot, {0, -40, 0}, engine::Quaternion::identity(), &belt->transform());
    Slot* slot = go.GetComponent<Slot>();
    StepSeconds(0.05);
    Bag* held = MakeBag(ETagType::Star, EStackType::Bottom);
    Send(Command::ChangeHeldBaggageCommand(held));
    slot->InteractWith({}, nullptr);
    StepSeconds(0.05);
    // The rise lasts longer than 0.05 s and is over by 0.15 s. In between the bag is still in his
    // hands and not yet on the stack, so a reader of the model sees it in one place and never in
    // both.
    EXPECT_EQ(slot->BagCount(), 0);
    EXPECT_EQ(model->HeldBaggage.Value().get(), held);
    StepSeconds(0.1);
    EXPECT_EQ(slot->BagCount(), 1);
    EXPECT_FALSE(model->HeldBaggage.Value());
    // Two touches of one press (the slot listed by its own trigger and by its bag's) put the
    // bag down once.
    Bag* second = MakeBag(ETagType::Star, EStackType::Bottom);
    Send(Command::ChangeHeldBaggageCommand(second));
    StepSeconds(0.2);
    slot->InteractWith({}, nullptr);
    slot->InteractWith({}, nullptr);
    StepSeconds(0.3);
    // Two touches must add one bag: 1 + 1 = 2. Were the second touch handled on its own, it could
    // put the same bag down twice or take it straight back.
    EXPECT_EQ(slot->BagCount(), 2);
    EXPECT_FALSE(model->HeldBaggage.Value());
    // Whatever the put-down does to the sprite on the way, the bag has to end fully opaque.
    EXPECT_NEAR(second->bagSpriteRenderer->color().a, 1.0f, 1e-3f);
    // The same for a take: one press touching the slot twice, and an empty slot after it, takes
    // the top bag once and neither puts it back nor puts it down on the other slot.
    auto& otherGo = engine::Instantiate(*belt->beltSlot, {0, -40, 0}, engine::Quaternion::identity(), &belt->transform());
    Slot* other = otherGo.GetComponent<Slot>();
    StepSeconds(0.05);
    slot->InteractWith({}, nullptr);
    slot->InteractWith({}, nullptr);
    other->InteractWith({}, nullptr);
    StepSeconds(0.3);
    EXPECT_EQ(slot->BagCount(), 1) << "the top bag is taken once";
    EXPECT_EQ(model->HeldBaggage.Value().get(), second) << "and stays in his hands";
    EXPECT_EQ(other->BagCount(), 0);
    EXPECT_EQ(model->AdamStatus.Value(), EAdamStatus::OnGround) << "nor does the same press seat him";
    // The next press puts it down again.
    slot->InteractWith({}, nullptr);
    StepSeconds(0.3);
    EXPECT_EQ(slot->BagCount(), 2);
    EXPECT_FALSE(model->HeldBaggage.Value());
}

TEST_F(L034ScenarioTest, ABagAdamCarriesGoesOntoTheCartAndEmptiesHisHands) {
    Load();
    ToInteraction();
    KeepTemplates();
    Slot* cart = claimer->cartSlot.get();
    // In play the cart slot becomes active once the claimer has arrived. Switching it on by hand
    // spares the test his walk.
    cart->gameObject().SetActive(true);
    StepSeconds(0.05);
    Bag* bag = MakeBag(ETagType::Star, EStackType::Bottom);
    Send(Command::ChangeHeldBaggageCommand(bag));
    StepSeconds(0.3);
    cart->InteractWith({}, nullptr);
    cart->InteractWith({}, nullptr);
    StepSeconds(0.5);
    EXPECT_EQ(cart->BagCount(), 1);
    EXPECT_FALSE(model->HeldBaggage.Value());
    // The bag must leave his hands in the scene too, not just in the model. It hangs under the
    // cart's container from here on and so moves along with the cart.
    EXPECT_EQ(bag->transform().parent(), cart->bagContainer.get());
    EXPECT_NEAR(bag->bagSpriteRenderer->color().a, 1.0f, 1e-3f);
}

TEST_F(L034ScenarioTest, ACompleteStackIgnoresAdamAndTheCartSlotNeverSeatsHim) {
    Load();
    ToInteraction();
    KeepTemplates();
    Slot* cart = claimer->cartSlot.get();
    cart->gameObject().SetActive(true);
    StepSeconds(0.05);
    // A required tag tightens the completion rule: three equal bags are no longer enough, they
    // must carry this tag. The three stacks below try mixed tags, three equal wrong ones and three
    // right ones.
    cart->SetRequiredTagType(ETagType::Star);
    EXPECT_FALSE(cart->IsPartOfBelt());
    const int sits = Count<Event::NotifySetAdamSitSlotArgs>();
    // Empty hands on an empty slot is the case in which a belt slot would seat him, so this touch
    // is the one that has to stay silent.
    cart->InteractWith({}, nullptr);
    EXPECT_EQ(Heard(sits), 0) << "the cart slot never seats Adam";
    cart->AddBag(*MakeBag(ETagType::Star, EStackType::Bottom));
    EXPECT_FALSE(cart->bags[0]->bagShadow->gameObject().activeSelf()) << "no shadow on the cart";
    cart->AddBag(*MakeBag(ETagType::Diamond, EStackType::Bottom));
    cart->AddBag(*MakeBag(ETagType::Star, EStackType::Bottom));
    EXPECT_FALSE(cart->HasCompletedStack()) << "mixed tags";
    cart->ClearStack(nullptr, false);
    for (int k = 0; k < 3; ++k) cart->AddBag(*MakeBag(ETagType::Diamond, EStackType::Bottom));
    EXPECT_FALSE(cart->HasCompletedStack()) << "three of another tag than the required one";
    cart->ClearStack(nullptr, false);
    for (int k = 0; k < 3; ++k) cart->AddBag(*MakeBag(ETagType::Star, EStackType::Bottom));
    EXPECT_TRUE(cart->HasCompletedStack());
    cart->InteractWith({}, nullptr);
    EXPECT_FALSE(model->HeldBaggage.Value()) << "a complete stack gives nothing";
    EXPECT_EQ(cart->BagCount(), 3);
}

TEST_F(L034ScenarioTest, EverySideChangeSignalsTheTheftOnceForEachAdamBagAndStealBagTakesTheTop) {
    // The belt is not brought to "Interaction", and the side changes are called by hand. That
    // keeps the signal count to the two calls made here.
    Load();
    KeepTemplates();
    const int thefts = Count<Event::NotifyStealBaggageArgs>();
    Slot* slot = belt->slots[3].get();
    slot->AddBag(*MakeAdamBag());
    Bag* top = MakeBag(ETagType::Star, EStackType::Bottom);
    slot->AddBag(*top);
    const engine::Vector3 p = slot->transform().localPosition();
    // The slot's own position is passed back in, so it changes side without moving. Either
    // direction signals the theft: one after this call, two after MoveToFront.
    slot->MoveToBack(p, belt->leftScale);
    EXPECT_EQ(Heard(thefts), 1);
    EXPECT_TRUE(slot->hasAdamBag);
    slot->MoveToFront(p, belt->rightScale);
    EXPECT_EQ(Heard(thefts), 2);
    // Adam's bag lies underneath and the Star bag on top, and it is the Star that is handed out.
    // The mark tells that the slot may be robbed, not which bag is taken. It is cleared with the
    // first steal, so the second gets null although Adam's bag still lies there.
    EXPECT_EQ(slot->StealBag(), top) << "the top bag, whichever it is";
    EXPECT_FALSE(slot->hasAdamBag);
    EXPECT_EQ(slot->StealBag(), nullptr) << "the mark is gone";
    // A marked slot without bags gives nothing and says so.
    slot->ClearStack(nullptr, false);
    // Set by hand to reach the state of a mark without bags. ClearStack has just removed the bag
    // that was left.
    slot->hasAdamBag = true;
    EXPECT_EQ(slot->StealBag(), nullptr);
    EXPECT_NE(Errors().back().find("StealBag on a marked slot that holds no bags"), std::string::npos);
}

TEST_F(L034ScenarioTest, IsValidSlideRefusesANonBottomTopAndClimbsAtMostTheStepSize) {
    Load();
    KeepTemplates();
    Slot* from = belt->slots[2].get();
    Slot* next = from->slotAfter.get();
    // The rows keep the two reasons for a refusal apart. "Up two" climbs 2 - 0 = 2 with a step of
    // 1 and fails on height alone. "Onto a middle top" goes from one bag to one bag, and "onto a
    // top bag" allows a step of 5, so there only the kind of the top bag can refuse.
    struct Case {
        const char* name;
        int fromBags;
        std::vector<EStackType> target;
        int step;
        bool valid;
    } cases[] = {
        {"empty to empty", 0, {}, 1, true},
        {"up one", 0, {EStackType::Bottom}, 1, true},
        {"up two", 0, {EStackType::Bottom, EStackType::Bottom}, 1, false},
        {"down any height", 3, {}, 1, true},
        {"onto a middle top", 1, {EStackType::Middle}, 1, false},
        {"onto a top bag", 1, {EStackType::Top}, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        from->ClearStack(nullptr, false);
        next->ClearStack(nullptr, false);
        for (int k = 0; k < c.fromBags; ++k) from->AddBag(*MakeBag(ETagType::Star, EStackType::Bottom));
        for (EStackType s : c.target) next->AddBag(*MakeBag(ETagType::Star, s));
        // The first argument chooses the direction: false asks about slotAfter, which is why the
        // target stack is built on that neighbour.
        EXPECT_EQ(from->IsValidSlide(false, c.step), c.valid);
    }
}

// ---- the bags

TEST_F(L034ScenarioTest, CanStackDarkeningAndTheShadowsAlpha) {
    Load();
    KeepTemplates();
    const EStackType kinds[] = {EStackType::Bottom, EStackType::Middle, EStackType::Top};
    // Rows are the lower bag, columns the upper one, both in the order Bottom, Middle, Top. A bag
    // takes its own kind or a higher one, except that a Top bag takes nothing, not even another
    // Top.
    const bool expected[3][3] = {{true, true, true}, {false, true, true}, {false, false, false}};
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            Bag* lower = MakeBag(ETagType::Star, kinds[a]);
            Bag* upper = MakeBag(ETagType::Star, kinds[b]);
            EXPECT_EQ(lower->CanStack(*upper), expected[a][b]) << a << " under " << b;
        }
    Bag* bag = MakeBag(ETagType::Star, EStackType::Bottom);
    const engine::Color own = bag->bagSpriteRenderer->color();
    bag->SetColor(true);
    // Darkening multiplies the current colour, so two calls give 0.8 * 0.8 = 0.64 of the original.
    // SetColor(false) does not divide back: it restores the bag's own colour in one go, however
    // often it was darkened.
    bag->SetColor(true);
    EXPECT_NEAR(bag->bagSpriteRenderer->color().r, own.r * 0.64f, 1e-4f) << "twice darkened";
    EXPECT_FLOAT_EQ(bag->bagSpriteRenderer->color().a, 1.0f);
    bag->SetColor(false);
    EXPECT_EQ(bag->bagSpriteRenderer->color(), own);
    const float alpha = bag->shadowAlpha;
    // The shadow has to be partly transparent to begin with, or the last check could not tell a
    // return to its own alpha from a fade up to 1.
    ASSERT_LT(alpha, 1.0f);
    bag->FadeOut(0.1f);
    StepSeconds(0.2);
    EXPECT_NEAR(bag->bagShadow->color().a, 0.0f, 1e-4f);
    bag->FadeIn(0.1f);
    StepSeconds(0.2);
    EXPECT_NEAR(bag->bagShadow->color().a, alpha, 1e-4f) << "back to its own alpha, not 1";
}

// ---- Adam

TEST_F(L034ScenarioTest, AtSetUpAdamStandsWithAnEmptyHandWhereTheSeatedFigureWasPlaced) {
    Load();
    StepSeconds(0.1);
    EXPECT_EQ(model->AdamStatus.Value(), EAdamStatus::OnGround);
    EXPECT_FALSE(model->HeldBaggage.Value());
    EXPECT_FALSE(adam->adamSit->gameObject().activeSelf());
    EXPECT_EQ(adam->GetAdamSpineController()->SkinName(), "Adam_Teen_Default");
    // The scene places the seated figure, and the standing Adam takes his x from it. Only x is
    // compared.
    EXPECT_NEAR(adam->transform().position().x, adam->adamSit->position().x, 1e-3f);
}

TEST_F(L034ScenarioTest, HopsByStatusAndDirectionValidOrRefusedAndInputDuringAHopIgnored) {
    Load();
    ToInteraction();
    KeepTemplates();
    // Previous and next follow the ring, while left and right follow the screen. The front moves
    // right, so left means the slot before; the back moves left, so left means the slot after.
    struct Case {
        const char* name;
        EAdamStatus status;
        float x;
        bool toPrevious;
        bool blocked;
    } cases[] = {
        {"front, left: previous", EAdamStatus::OnFrontBelt, -1, true, false},
        {"front, right: next", EAdamStatus::OnFrontBelt, 1, false, false},
        {"back, left: next", EAdamStatus::OnBackBelt, -1, false, false},
        {"back, right: previous", EAdamStatus::OnBackBelt, 1, true, false},
        {"front, right onto a top bag: refused", EAdamStatus::OnFrontBelt, 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Slot* seat = belt->slots[4].get();
        Slot* target = seat->GetTargetSlot(c.toPrevious);
        seat->ClearStack(nullptr, false);
        target->ClearStack(nullptr, false);
        if (c.blocked) target->AddBag(*MakeBag(ETagType::Star, EStackType::Top));
        Send(Command::SetAdamSitSlotCommand(seat));
        Send(Command::ChangeAdamStatusCommand(EAdamStatus::OnFrontBelt));
        Send(Command::ChangeAdamInScreenCommand(true));
        // The status is written straight into the model, so for the back-belt rows the seat itself
        // stays where it is. What these rows check is how the status turns a direction into a
        // neighbour.
        model->AdamStatus.SetValue(c.status);
        // Wide enough for any place on the belt. Otherwise a seat outside the screen range would
        // swallow the input, and a valid hop would look refused.
        adam->screenRange = {-1000, 1000};
        adam->PerformMove({c.x, 0});
        if (c.blocked) {
            EXPECT_FALSE(adam->sliding) << "a refused hop sets no hop";
            // Waiting past the length of a hop shows that he has not been moved later either, on
            // top of the flag saying that no hop was set.
            StepSeconds(0.6);
            EXPECT_EQ(adam->sittingSlot.get(), seat);
        } else {
            EXPECT_TRUE(adam->sliding);
            Slot* before = adam->sittingSlot.get();
            // The opposite direction is sent in the middle of the hop. If it were accepted, he
            // would end on the wrong neighbour and the target check below would fail.
            adam->PerformMove({-c.x, 0});
            EXPECT_EQ(adam->sittingSlot.get(), before) << "input during a hop is ignored";
            ASSERT_TRUE(StepUntil([&] { return !adam->sliding; }, 2));
            EXPECT_EQ(adam->sittingSlot.get(), target);
            EXPECT_TRUE(target->HasAdam());
            EXPECT_FALSE(seat->HasAdam());
        }
        // Back on the ground, so that the next case can seat him afresh on the same slot.
        model->AdamStatus.SetValue(EAdamStatus::OnGround);
        StepSeconds(0.1);
    }
}

TEST_F(L034ScenarioTest, StandingUpFromThreeBagsStartsSixUnitsUpAndFalls) {
    Load();
    ToInteraction();
    KeepTemplates();
    Slot* seat = belt->slots[2].get();
    seat->ClearStack(nullptr, false);
    for (int k = 0; k < 3; ++k) seat->AddBag(*MakeBag(ETagType::Star, EStackType::Bottom));
    Send(Command::SetAdamSitSlotCommand(seat));
    Send(Command::ChangeAdamStatusCommand(EAdamStatus::OnFrontBelt));
    Send(Command::ChangeAdamInScreenCommand(true));
    adam->StandUp();
    EXPECT_EQ(model->AdamStatus.Value(), EAdamStatus::OnGround);
    // Each bag raises the seat by 2 units, so from three bags he starts at 3 * 2 = 6. The status
    // already says OnGround while his figure is still in the air, which is why the fall has a flag
    // of its own.
    EXPECT_NEAR(adam->adam->localPosition().y, 6.0f, 1e-4f);
    EXPECT_TRUE(adam->falling);
    // His status alone would allow an interaction here and could seat him again in mid-air. The
    // falling flag has to block it.
    adam->PerformInteraction();
    EXPECT_EQ(model->AdamStatus.Value(), EAdamStatus::OnGround) << "interaction while falling is ignored";
    ASSERT_TRUE(StepUntil([&] { return !adam->falling; }, 4));
    EXPECT_NEAR(adam->adam->localPosition().y, 0.0f, 1e-4f);
    EXPECT_FALSE(adam->sittingSlot);
}

TEST_F(L034ScenarioTest, PickUpShowsTheBagOverHisHeadMirroredWhenFacingRightAndAShakeEndsAtRest) {
    Load();
    ToInteraction();
    KeepTemplates();
    auto* spine = adam->GetAdamSpineController();
    // Set before the pick-up, because the bag takes its mirroring from the direction he faces:
    // scale x becomes -1 and y stays 1.
    spine->SetFaceDirection(Codes::Levels::Common::Characters::Spine::SpineBaseController::Direction::Right);
    Bag* bag = MakeBag(ETagType::Star, EStackType::Bottom);
    Send(Command::ChangeHeldBaggageCommand(bag));
    StepSeconds(0.2);
    EXPECT_EQ(spine->SkinName(), "Adam_Teen_Default_HandsUp");
    EXPECT_EQ(bag->transform().parent(), spine->slotTop.get());
    EXPECT_FLOAT_EQ(bag->transform().localScale().x, -1.0f);
    EXPECT_FLOAT_EQ(bag->transform().localScale().y, 1.0f);
    Send(Command::ShakeHeldItemCommand());
    // The command loads the counter at once, and the frames that follow use it up. The last one
    // has to put the bag back at exactly zero, or repeated shakes would let it drift away from his
    // hands.
    EXPECT_EQ(adam->shakesLeft, 7);
    StepSeconds(0.05);
    EXPECT_GT(bag->transform().localPosition().magnitude(), 0.0f);
    ASSERT_TRUE(StepUntil([&] { return adam->shakesLeft == 0; }, 1));
    EXPECT_EQ(bag->transform().localPosition(), engine::Vector3(0, 0, 0));
    Send(Command::ChangeHeldBaggageCommand(nullptr));
    EXPECT_EQ(spine->SkinName(), "Adam_Teen_Default");
}

TEST_F(L034ScenarioTest, OutsideTheScreenRangeMoveInputDoesNothingInEveryStatus) {
    Load();
    ToInteraction();
    // A range far to the right of the whole hall, so he counts as outside it wherever he stands or
    // rides.
    adam->screenRange = {1000, 2000};
    const engine::Vector3 before = adam->transform().position();
    adam->PerformMove({1, 0});
    StepSeconds(0.3);
    EXPECT_NEAR(adam->transform().position().x, before.x, 1e-3f);
    Send(Command::SetAdamSitSlotCommand(belt->slots[3].get()));
    Send(Command::ChangeAdamStatusCommand(EAdamStatus::OnFrontBelt));
    adam->PerformMove({1, 0});
    EXPECT_FALSE(adam->sliding);
    model->AdamStatus.SetValue(EAdamStatus::OnBackBelt);
    adam->PerformMove({-1, 0});
    EXPECT_FALSE(adam->sliding);
}

// ---- Vickey, the claimer, the passenger, the display

TEST_F(L034ScenarioTest, VickeyWalksAgainAtEveryTheftAndTakesOnlyWhileIdle) {
    Load();
    ToInteraction();
    KeepTemplates();
    Send(Command::StealBaggageCommand());
    EXPECT_EQ(vickey->status, EVickeyStatus::Walk);
    ASSERT_TRUE(StepUntil([&] { return vickey->status == EVickeyStatus::Idle; }, 10));
    // She has reached the end of her walk, so she is moved 3 units away. That gives the second
    // theft a distance to walk and leaves time for the contact to happen while she is under way.
    vickey->transform().SetPosition(vickey->transform().position() + engine::Vector3(-3, 0, 0));
    Send(Command::StealBaggageCommand());
    EXPECT_EQ(vickey->status, EVickeyStatus::Walk) << "a repeated theft restarts her walk";
    Slot* slot = belt->slots[5].get();
    slot->ClearStack(nullptr, false);
    slot->AddBag(*MakeAdamBag());
    slot->hasAdamBag = true;
    // The contact is reported by hand with the slot's collider, so the test decides in which
    // status she gets it. The very same contact succeeds below once she is idle.
    vickey->OnContactBegin(slot->gameObject().GetComponent<engine::Collider2D>());
    EXPECT_FALSE(vickey->adamBag) << "nothing while she walks";
    ASSERT_TRUE(StepUntil([&] { return vickey->status == EVickeyStatus::Idle; }, 10));
    Slot* plain = belt->slots[6].get();
    vickey->OnContactBegin(plain->gameObject().GetComponent<engine::Collider2D>());
    EXPECT_FALSE(vickey->adamBag) << "a slot without Adam's bag gives nothing";
    EXPECT_EQ(vickey->status, EVickeyStatus::Idle);
    vickey->OnContactBegin(slot->gameObject().GetComponent<engine::Collider2D>());
    ASSERT_TRUE(vickey->adamBag);
    // The sticker is due as soon as she lifts the bag. The short pause gives it a few frames, not
    // the time of a whole carrying walk.
    StepSeconds(0.1);
    EXPECT_TRUE(Unlocked("L034_A0")) << "at the lift";
}

TEST_F(L034ScenarioTest, TheClaimerLeavesOnceWithACompleteStackOfHisTagAndTheStickerFollowsASecondLater) {
    Load();
    ToInteraction();
    KeepTemplates();
    const int talks = Count<Event::NotifyTalkWithClaimerArgs>();
    belt->spawnedFirstBag = true;  // the belt calls him no more
    Send(Command::CallClaimerCommand(ETagType::Triangle));
    EXPECT_TRUE(claimer->triTag->gameObject().activeSelf());
    EXPECT_FALSE(claimer->starTag->gameObject().activeSelf());
    // The cart slot becoming active marks his arrival. His first talk signal has come by then, and
    // the second belongs to his leaving.
    ASSERT_TRUE(StepUntil([&] { return claimer->cartSlot->gameObject().activeSelf(); }, 20));
    EXPECT_EQ(Heard(talks), 1);
    Slot* cart = claimer->cartSlot.get();
    for (int k = 0; k < 2; ++k) cart->AddBag(*MakeBag(ETagType::Triangle, EStackType::Bottom));
    EXPECT_FALSE(cart->HasCompletedStack()) << "two bags are not a stack";
    StepSeconds(0.1);
    EXPECT_FALSE(claimer->leaving);
    // The third bag comes from Adam's hands, as in play: it joins the stack when its rise ends.
    Send(Command::ChangeHeldBaggageCommand(MakeBag(ETagType::Triangle, EStackType::Top)));
    StepSeconds(0.2);
    cart->InteractWith({}, nullptr);
    ASSERT_TRUE(StepUntil([&] { return claimer->leaving; }, 1));
    ASSERT_TRUE(cart->HasCompletedStack()) << cart->BagCount() << " bags";
    const double left = Now();
    EXPECT_EQ(Heard(talks), 2);
    ASSERT_TRUE(StepUntil([&] { return Unlocked("L034_A1"); }, 2));
    // One frame at 60 a second plus a millisecond for rounding. Something that falls due between
    // two frames is seen in the next one, so the measured time can be late by up to this much.
    const double frame = 1.0 / 60.0 + 1e-3;
    EXPECT_NEAR(Now() - left, 1.0, frame) << "the sticker a second after he starts to leave";
    // The two lines a playthrough sees, a second apart.
    const auto leaves = LinesWith("L034: the claimer leaves with his cart");
    ASSERT_EQ(leaves.size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return Logged("Achievement: L034_A1 is unlocked!"); }, 1));
    const auto unlocked = LinesWith("Achievement: L034_A1 is unlocked!");
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_NEAR(unlocked[0].time - leaves[0].time, 1.0, frame);
    // His stack stays complete after he has started to leave. A condition tested anew in each
    // frame would send him off again, so a further second is watched for a second talk signal or
    // log line.
    StepSeconds(1);
    EXPECT_EQ(Heard(talks), 2) << "he leaves once";
    EXPECT_EQ(LinesWith("L034: the claimer leaves with his cart").size(), 1u);
}

TEST_F(L034ScenarioTest, ThePassengerSwaysAndPulsesOnlyWhileTheClaimerTalks) {
    Load();
    StepSeconds(0.5);
    auto* talker = engine::FindObjectOfType<ConversationalistController>();
    ASSERT_TRUE(talker);
    EXPECT_FLOAT_EQ(talker->scaleControl->multiply, talker->restWeight);
    Send(Command::TalkWithClaimerCommand(true));
    // Started twice on purpose: a repeated start must give the same weight as a single one, and
    // one stop must bring him back to rest.
    Send(Command::TalkWithClaimerCommand(true));
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(talker->scaleControl->multiply, talker->scaleMult);
    Send(Command::TalkWithClaimerCommand(false));
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(talker->scaleControl->multiply, talker->restWeight);
}

TEST_F(L034ScenarioTest, TheDisplayIsFixedOnceFromTheBackSideAndThePlantPulsesEveryTouch) {
    Load();
    ToInteraction();
    auto* display = engine::FindObjectOfType<Codes::Levels::L034::Interaction::DisplayInteractable>();
    auto* plant = engine::FindObjectOfType<Codes::Levels::L034::Interaction::PlantInteractable>();
    ASSERT_TRUE(display && plant);
    display->InteractWith({}, nullptr);
    plant->InteractWith({}, nullptr);
    EXPECT_FALSE(display->isFixed) << "not from the floor";
    EXPECT_FALSE(plant->pulseBend->isPulsing());
    // Only the status is written, with no slot to sit on. Both objects go by the status alone, so
    // this is enough to move him from the floor to the front and then to the back side.
    model->AdamStatus.SetValue(EAdamStatus::OnFrontBelt);
    display->InteractWith({}, nullptr);
    plant->InteractWith({}, nullptr);
    EXPECT_FALSE(display->isFixed) << "nor from the front side";
    EXPECT_FALSE(plant->pulseBend->isPulsing());
    model->AdamStatus.SetValue(EAdamStatus::OnBackBelt);
    display->InteractWith({}, nullptr);
    EXPECT_TRUE(display->isFixed);
    display->InteractWith({}, nullptr);
    // The two waits enclose the delay of 0.5 s: at 0.4 s the sticker is not there yet, at 0.6 s it
    // is. The second touch in between must neither restart the delay nor play the fix sound again.
    StepSeconds(0.4);
    EXPECT_FALSE(Unlocked("L034_A2"));
    StepSeconds(0.2);
    EXPECT_TRUE(Unlocked("L034_A2")) << "0.5 s after the fix";
    EXPECT_EQ(SoundTimes(Sound::L034_Display_Fix).size(), 1u) << "one fix";
    plant->InteractWith({}, nullptr);
    StepSeconds(0.1);
    plant->InteractWith({}, nullptr);
    EXPECT_EQ(SoundTimes(Sound::L034_Plant_Touch).size(), 2u) << "a pulse and its sound at every touch";
    EXPECT_TRUE(plant->pulseBend->isPulsing());
}

// ---- the flow

TEST_F(L034ScenarioTest, ACollectionEndsAtOnceAndAdamWalksFacingRightToHisTargetExitingFourSecondsAfterTheWalkBegan) {
    Load();
    ToInteraction();
    // The scene is handed over after "Exit": everything read up to there is held by reference.
    engine::Ref<L034LevelFlow> flowRef(flow);
    engine::Ref<WaitForBaggageMainActorController> adamRef(adam);
    engine::Ref<VickeyController> vickeyRef(vickey);
    engine::Ref<AdamSpine> spine(adam->GetAdamSpineController());
    ASSERT_TRUE(spine);
    const engine::Vector3 vickeyAt = vickey->transform().position();
    const engine::Vector3 start = adam->transform().position();
    const engine::Vector3 target = adam->collectionTarget->position();
    ASSERT_GT((target - start).magnitude(), 10.0f) << "a walk long enough to watch";
    const double frame = 1.0 / 60.0 + 1e-3;

    // Holding Adam's bag is what ends the level. The state is checked with no step in between, so
    // the change has to happen within this command.
    Send(Command::ChangeHeldBaggageCommand(MakeAdamBag()));
    EXPECT_TRUE(flowRef->IsInState("End"));
    const double end = Now();
    EXPECT_TRUE(spine->facingLocked);
    EXPECT_EQ(spine->FacingDirection(), Facing::Right);
    EXPECT_TRUE(spine->IsIdle()) << "he waits a moment first";

    ASSERT_TRUE(StepUntil([&] { return spine && spine->IsWalking(); }, 1)) << "his walk clip plays";
    const double walkBegan = Now();
    EXPECT_NEAR(walkBegan - end, 0.2, frame);
    // On his way: ever nearer the target, at his walking speed, facing right and walking all along.
    const engine::Vector3 dir = (target - start).normalized();
    float lastLeft = (target - adamRef->transform().position()).magnitude();
    // The watch stops if the scene goes away under it, so that the predicate never reads a dead
    // object. The ASSERT on adamRef after it turns that early stop into a failure.
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!adamRef || !spine) return true;
            const float left = (target - adamRef->transform().position()).magnitude();
            // The distance may stay equal or shrink, with a little room for float rounding. A
            // detour or a step back shows in the frame in which it happens.
            EXPECT_LE(left, lastLeft + 1e-4f);
            lastLeft = left;
            EXPECT_TRUE(spine->IsWalking());
            EXPECT_EQ(spine->FacingDirection(), Facing::Right);
            return Now() - walkBegan >= 1.0;
        },
        2));
    ASSERT_TRUE(adamRef);
    const engine::Vector3 moved = adamRef->transform().position() - start;
    // The distance covered has to equal speed times time, and the dot product of the two unit
    // vectors is 1 only if he keeps to the straight line. Together they rule out both a jump and a
    // curve.
    EXPECT_NEAR(moved.magnitude(), adamRef->adamTweenWalkSpeed * static_cast<float>(Now() - walkBegan), 0.1f);
    EXPECT_NEAR(engine::Vector3::Dot(moved.normalized(), dir), 1.0f, 1e-3f) << "straight towards the collection target";

    ASSERT_TRUE(StepUntil([&] { return flowRef && flowRef->IsInState("Exit"); }, 5));
    EXPECT_NEAR(Now() - walkBegan, 4.0, frame) << "Exit comes 4 s after the walk began";
    EXPECT_NEAR(Now() - end, 4.2, frame) << "0.2 s of idle, then the walk, then 4 s";
    ASSERT_TRUE(vickeyRef && adamRef) << "the level's scene still stands in the frame of its Exit";
    EXPECT_EQ(vickeyRef->status, EVickeyStatus::Inactive);
    EXPECT_LT((vickeyRef->transform().position() - vickeyAt).magnitude(), 1e-4f) << "the collection leaves Vickey where she is";
    // The walk and the wait both take about 4 s, so he may still be one frame's step short of the
    // target when the level exits.
    EXPECT_LT((adamRef->transform().position() - target).magnitude(), adamRef->adamTweenWalkSpeed * frame)
        << "20 units at 5 a second: he is there as the level exits";
}

TEST_F(L034ScenarioTest, ATheftBeforeTheCollectionChoosesVickeysEndingWhereAdamWalksUpOrDownFirstThenAcross) {
    Load();
    ToInteraction();
    engine::Ref<L034LevelFlow> flowRef(flow);
    engine::Ref<WaitForBaggageMainActorController> adamRef(adam);
    engine::Ref<AdamSpine> spine(adam->GetAdamSpineController());
    ASSERT_TRUE(spine);
    std::vector<EEndingType> endings;
    WaitForBaggageContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifyStartEndCutsceneArgs>::Create(
        [&](Sender, const Event::NotifyStartEndCutsceneArgs& e) { endings.push_back(e.EndingType); }));
    // Off the return target's row and with an offset, so that both legs of the walk show.
    adam->returnOffsetX = 3.0f;
    adam->transform().SetPosition({12.0f, -6.5f, 0.0f});
    StepSeconds(0.1);
    const engine::Vector3 from = adam->transform().position();
    ASSERT_NEAR(from.x, 12.0f, 1e-3f);
    ASSERT_NEAR(from.y, -6.5f, 1e-3f);
    const engine::Vector3 target = adam->vickeyReturnTarget->position();
    const float goalX = target.x + adam->returnOffsetX;
    ASSERT_GT(std::abs(from.y - target.y), 1.0f);

    // The order decides the ending: a theft signalled before he gets his bag chooses Vickey's,
    // while the same pick-up without one is the plain collection of the test above.
    Send(Command::StealBaggageCommand());
    Send(Command::ChangeHeldBaggageCommand(MakeAdamBag()));
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_EQ(endings[0], EEndingType::Vickey);
    EXPECT_TRUE(spine->facingLocked);
    EXPECT_EQ(spine->FacingDirection(), Facing::Left);
    ASSERT_TRUE(StepUntil([&] { return spine && spine->IsWalking(); }, 1));
    const double walkBegan = Now();

    // Frame by frame: while his y is off the target's, his x stays; once it is on it, it stays.
    int vertical = 0, horizontal = 0;
    bool onRow = false;
    std::string wrongStep;  // the first frame that breaks the order
    // Each frame is sorted by whether he is on the target's row. onRow is never taken back, so
    // leaving the row again is noticed, and wrongStep keeps the first offence alone, since the
    // later ones would only follow from it.
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!adamRef || !spine) return true;
            const engine::Vector3 p = adamRef->transform().position();
            const std::string at = "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
            if (std::abs(p.y - target.y) > 1e-3f) {
                if (wrongStep.empty() && onRow) wrongStep = "left the target's row at " + at;
                if (wrongStep.empty() && std::abs(p.x - from.x) > 1e-3f) wrongStep = "moved across before reaching the row, at " + at;
                ++vertical;
            } else {
                onRow = true;
                if (std::abs(p.x - goalX) > 1e-3f) ++horizontal;
            }
            return spine->IsIdle();
        },
        5))
        << "the idle clip follows the walk";
    EXPECT_EQ(wrongStep, "") << "first vertically, then horizontally";
    ASSERT_TRUE(adamRef);
    // Both legs must be seen over several frames. A jump straight to the goal would break no
    // ordering rule and would pass the check above.
    EXPECT_GT(vertical, 5);
    EXPECT_GT(horizontal, 5);
    const engine::Vector3 at = adamRef->transform().position();
    EXPECT_NEAR(at.x, goalX, 1e-3f) << "the target's x plus the return offset";
    EXPECT_NEAR(at.y, target.y, 1e-3f);
    // The legs run along the axes, so the way is the sum of the two distances and not the
    // diagonal. The tolerance is two frames, as each leg can end between frames.
    const float legs = std::abs(from.y - target.y) + std::abs(from.x - goalX);
    EXPECT_NEAR(Now() - walkBegan, legs / adamRef->adamTweenWalkSpeed, 1.0 / 30.0) << "both legs at his walking speed";
    ASSERT_TRUE(StepUntil([&] { return flowRef && flowRef->IsInState("Exit"); }, 30)) << "Vickey ends the level, with an empty container";
}

TEST_F(L034ScenarioTest, TheTimerRunningOutWhileSeatedShowsTheAutoStandTriggerAndEndsTheFrameAfterHeStands) {
    Load();
    ToInteraction();
    // Starts the return timer, as a theft in play would. Without it the update below would have
    // nothing to run down.
    flow->OnBagStolen();
    // Seat him on the front slot that rides next towards the trigger, still left of it.
    const float triggerX = flow->autoStandTrigger->position().x;
    Slot* seat = nullptr;
    for (auto& s : belt->slots) {
        if (!s || s->GetDir() != EDir::Right) continue;
        const float x = s->transform().position().x;
        // Picks the rightmost front slot that is still more than 3 units left of the trigger. It
        // arrives soonest, yet it is far enough away for the checks before the contact to see him
        // seated.
        if (x < triggerX - 3.0f && (!seat || x > seat->transform().position().x)) seat = s.get();
    }
    ASSERT_TRUE(seat) << "a front slot left of the auto-stand trigger";
    Send(Command::SetAdamSitSlotCommand(seat));
    Send(Command::ChangeAdamStatusCommand(EAdamStatus::OnFrontBelt));
    EXPECT_FALSE(flow->autoStandTrigger->gameObject().activeSelf());
    // One update of 95 s against a return time of 90 leaves the timer at about -5. Being seated,
    // Adam gets the trigger switched on instead of an ending.
    flow->UpdateInteraction(95.0f);
    EXPECT_TRUE(flow->autoStandTrigger->gameObject().activeSelf());
    EXPECT_TRUE(flow->IsInState("Interaction"));
    EXPECT_LT(flow->returnTimer, 0.0f) << "it counts on below zero";
    StepSeconds(0.1);
    EXPECT_EQ(model->AdamStatus.Value(), EAdamStatus::OnFrontBelt) << "still riding towards the trigger";
    EXPECT_TRUE(flow->IsInState("Interaction")) << "the level waits while he is seated";
    // The belt carries him into the trigger: its contact stands him up, and the flow's next update
    // ends the level.
    ASSERT_TRUE(StepUntil([&] { return model->AdamStatus.Value() == EAdamStatus::OnGround; }, 10)) << "the contact stands him up";
    EXPECT_LT(std::abs(adam->actor->position().x - triggerX), 2.5f) << "he stood up at the trigger";
    const double stood = Now();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 1));
    EXPECT_LE(Now() - stood, 1.0 / 60.0 + 1e-3) << "End in the first frame after he stands";
}

TEST_F(L034ScenarioTest, IdleTheLevelEndsNinetySecondsAfterTheLastTheftAndExitsTwoSecondsAfterVickeysWalk) {
    Load();
    ToInteraction();
    // The handler holds its own share of this value. It is overwritten by each signal, and since a
    // slot with Adam's bag signals at every change of side, the last one is the theft the 90 s
    // count from.
    auto lastTheft = std::make_shared<double>(-1.0);
    WaitForBaggageContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifyStealBaggageArgs>::Create(
        [this, lastTheft](Sender, const Event::NotifyStealBaggageArgs&) { *lastTheft = Now(); }));
    engine::Ref<L034LevelFlow> flowRef(flow);
    engine::Ref<VickeyController> vickeyRef(vickey);
    ASSERT_TRUE(StepUntil([&] { return flowRef && flowRef->IsInState("End"); }, 220)) << "no input: the level ends by itself";
    const double end = Now();
    ASSERT_GT(*lastTheft, 0.0) << "Adam's bag was taken";
    const double frame = 1.0 / 60.0 + 1e-3;
    EXPECT_NEAR(end - *lastTheft, flow->adamBagReturnTime, frame) << "End comes the return time after the last theft signal";
    EXPECT_NEAR(flow->adamBagReturnTime, 90.0f, 1e-4f);
    // Returns false when Vickey or her target is gone, so a scene that disappears too early ends
    // in a timeout and not in a read of a dead object.
    auto atTarget = [&] {
        auto* v = vickeyRef.get();
        auto* target = v ? v->endingTarget.get() : nullptr;
        return target && (v->transform().position() - target->position()).magnitude() < 1e-3f;
    };
    ASSERT_TRUE(StepUntil(atTarget, 30)) << "Vickey walks to the meeting point";
    const double walked = Now();
    EXPECT_FALSE(flowRef->IsInState("Exit"));
    ASSERT_TRUE(StepUntil([&] { return flowRef && flowRef->IsInState("Exit"); }, 5));
    EXPECT_NEAR(Now() - walked, vickeyRef->endCutsceneLingerTime, frame) << "Exit comes her linger time after the walk";
    EXPECT_NEAR(vickeyRef->endCutsceneLingerTime, 2.0f, 1e-4f);
}

TEST_F(L034ScenarioTest, TheEndingCameraShowsWhenTheMeetingPointLiesBeyondMinusThirty) {
    Load();
    ToInteraction();
    flow->OnBagStolen();
    // A meeting point right of x -30 keeps the hall's camera.
    const float startX = flow->vickeyEndingStart->position().x;
    // The meeting point is the middle between Adam and the start point. With Adam at -59 - startX
    // the start point cancels out: (-59 - startX + startX) / 2 = -29.5, just right of the limit
    // wherever the scene puts it.
    adam->transform().SetPosition({-59.0f - startX, adam->transform().position().y, 0});
    flow->OnEnterEnd();
    EXPECT_NEAR(flow->vickeyEndingTarget->position().x, -29.5f, 1e-3f);
    EXPECT_FALSE(flow->endingCam->activeSelf()) << "not below -30";
    adam->transform().SetPosition({-50, adam->transform().position().y, 0});
    // Entering the end state again works the meeting point out anew from where Adam stands now.
    // The camera is switched on by this second entry, after the first has left it off.
    flow->OnEnterEnd();
    EXPECT_NEAR(flow->vickeyEndingTarget->position().x, (-50.0f + flow->vickeyEndingStart->position().x) * 0.5f, 1e-3f);
    EXPECT_TRUE(flow->endingCam->activeSelf());
}

TEST_F(L034ScenarioTest, ASecondPlayStartsFromAFreshModelAfterTheCollection) {
    Load();
    ToInteraction();
    engine::Ref<L034LevelFlow> flowRef(flow);
    // The first visit leaves the model changed: Adam reported off-screen, his bag in his hand.
    Send(Command::ChangeAdamInScreenCommand(false));
    Send(Command::ChangeHeldBaggageCommand(MakeAdamBag()));
    ASSERT_TRUE(StepUntil([&] { return flowRef && flowRef->IsInState("Exit"); }, 6));
    // The model outlives the ending itself: the old values can still be read at "Exit", so it is
    // the change of visit that clears them.
    ASSERT_TRUE(WaitForBaggageContainer::LiveModel());
    EXPECT_FALSE(WaitForBaggageContainer::LiveModel()->IsAdamInScreen.Value()) << "the first visit ends with the change in place";
    EXPECT_TRUE(WaitForBaggageContainer::LiveModel()->HeldBaggage.Value());
    Load();
    StepSeconds(0.2);
    EXPECT_FALSE(flowRef) << "the first visit's flow is gone";
    EXPECT_FALSE(model->HeldBaggage.Value()) << "the container was cleared with the flow";
    EXPECT_TRUE(model->IsAdamInScreen.Value()) << "a new model, not the first visit's";
    EXPECT_EQ(model->AdamStatus.Value(), EAdamStatus::OnGround);
    // A left-over off-screen report would start the Adam-bag pattern right away, as it does in the
    // test that sends one before the first drop.
    EXPECT_FALSE(belt->useSpawnAdamBagPattern) << "nothing of the first visit's off-screen report";
    EXPECT_TRUE(flow->IsInState("Introduction") || flow->IsInState("Interaction"));
}

}  // namespace
