// Level "L059" played headless and seeded: the spawner's passes and timed specials, the final
// numbering, the guests' and Vickey's meals, the plate piles, the answer carousel and its answer
// types, Vickey's questions while Adam turns, the camera switch and a second visit.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/L059/Container/ViewController/VickeyQuestionController.h"
#include "Codes/Levels/L059/Container/WaitSushiContainer.h"
#include "Codes/Levels/L059/Gameplay/SushiBelt.h"
#include "Codes/Levels/L059/L059LevelFlow.h"
#include "Codes/Levels/L059/WaitSushiMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/WorldText.h"

namespace {

using namespace Codes::Levels::L059;
using namespace Codes::Levels::L059::Container;
using namespace Codes::Levels::L059::Gameplay;
using Codes::FlowMachine::StateMachineDefaultDefines;
using ViewController::VickeyQuestionController;

// One frame's time. Stepping by it gives a new component its start, or lets a destroyed object go,
// with hardly any game time passing.
constexpr double kFrame = 1.0 / 60.0;

// Loads the real level and builds a case's own slots, guests, piles and Vickeys beside it. The
// cases then call OnSlotPass and OnSlotEnter by hand, so they do not have to wait for the belt to
// bring a slot round.
class L059ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // Finds the level's main objects afresh on each load. With toInteraction false the case begins
    // in the introduction, for tests that need the first seconds or the time before input counts.
    void Load(bool toInteraction = true) {
        LoadLevel("L059");
        flow = &Find<L059LevelFlow>();
        spawner = &Find<SushiSpawner>();
        actor = &Find<WaitSushiMainActorController>();
        questions = &Find<VickeyQuestionController>();
        // The wait is bounded, so a level that never reaches the state fails here instead of
        // hanging. A failed ASSERT in a helper returns from the helper alone, not from the test
        // that called it.
        if (toInteraction) { ASSERT_TRUE(StepUntil([this] { return flow->IsInState(StateMachineDefaultDefines::Interaction); }, 3.0)); }
    }
    // Keeps the belt's own spawner out of a case that feeds its diners by hand.
    void QuietBelt() { spawner->SetEnabled(false); }
    // A slot of the case's own, far from every trigger of the scene.
    SushiSlot& Slot(const std::string& name) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition({500, 500, 0});
        return go.AddComponent<SushiSlot>();
    }
    // Gives a reference into the spawner's own list, so it is good only while this level is
    // loaded. An unknown id throws, which gtest reports as a failure of the test.
    const SushiTemplate& Normal(int id) const {
        for (const auto& t : spawner->normalSushiTemplates)
            if (t.food.sushiId == id) return t;
        throw std::runtime_error("no normal template " + std::to_string(id));
    }
    const SushiTemplate& Special(int id) const {
        for (const auto& t : spawner->specialSushiTemplates)
            if (t.food.sushiId == id) return t;
        throw std::runtime_error("no special template " + std::to_string(id));
    }
    // Uses the spawner's own way of making sushi, so what a case puts down is numbered, and
    // replaces what lies on the slot, just as on the running belt.
    SushiFood& Put(SushiSlot& slot, const SushiTemplate& t) { return SushiSpawner::MakeSushi(t, slot); }
    // The placed children have to exist before Initialize, which counts them as plates: with three
    // of them the first plate added is number 3.
    PlatePile& Pile(const std::string& name, int preplaced = 0) {
        auto& root = engine::GameObject::Create(name);
        root.transform().SetPosition({600, 600, 0});
        for (int i = 0; i < preplaced; ++i) engine::GameObject::Create("Placed" + std::to_string(i), &root.transform());
        auto& pile = root.AddComponent<PlatePile>();
        pile.platePileRoot = &root.transform();
        pile.Initialize();  // as the scene's piles do at their creation, with their root set
        return pile;
    }
    std::vector<engine::Ref<engine::Transform>> Bodies(const std::string& name, int n) {
        std::vector<engine::Ref<engine::Transform>> out;
        for (int i = 0; i < n; ++i) out.emplace_back(&engine::GameObject::Create(name + std::to_string(i)).transform());
        return out;
    }
    // The probability is in percent, so 100 always takes and 0 never does, and no case depends on
    // a draw. Every guest gets a pile of its own, which lets a test read its meals from the plate
    // count.
    GuestInSushiTrack& Guest(float probability) {
        auto& go = engine::GameObject::Create("CaseGuest");
        auto& g = go.AddComponent<GuestInSushiTrack>();
        g.takeSushiProbability = probability;
        g.bodies = Bodies("CaseGuestBody", 3);
        g.platePile = &Pile("CaseGuestPile");
        return g;
    }
    // Her wish is an index into foodTemplates. With sushi 1 and 2 on the list a test can always
    // offer the wished one and the other one.
    VickeyInSushiTrack& Vickey(int maxPlates) {
        auto& go = engine::GameObject::Create("CaseVickey");
        auto& v = go.AddComponent<VickeyInSushiTrack>();
        v.foodTemplates = {Normal(1).food, Normal(2).food};
        v.maxPlates = maxPlates;
        v.stateBodies = Bodies("CaseVickeyBody", 4);
        v.platePile = &Pile("CaseVickeyPile");
        return v;
    }
    // The name of the picture a plate shows (its template's only picture).
    static std::string PlatePicture(const engine::GameObject* plate) {
        // A missing or bare plate gives an empty name, so the comparison fails with a readable
        // message instead of a crash.
        if (!plate || plate->transform().childCount() == 0) return "";
        return plate->transform().GetChild(0)->gameObject().name();
    }
    // Sends the turn as a command, past the actor's input handlers. The test of the turns
    // themselves goes through OnStartPerformLeft and OnStartPerformRight instead.
    void Turn(EAdamState state) {
        Command::ChangeWaitSushiAdamStateCommand command(state);
        WaitSushiContainer::Container()->SendCommand(command);
    }
    EAdamState State() const { return WaitSushiContainer::LiveModel()->AdamState.Value(); }
    // Judged by the pivot's scale: past half size the bubble counts as shown, so one that is still
    // opening or nearly closed counts as hidden. No bubble or no pivot counts as hidden too.
    static bool Shown(const Codes::Levels::Common::Bubbles::BaseMangaBubble* bubble) {
        return bubble && bubble->pivot.get() && bubble->pivot->localScale().x > 0.5f;
    }
    // The answer lines Vickey logged of one type.
    int Said(const std::string& answer) const { return static_cast<int>(LinesWith(answer).size()); }

    // Plain pointers into the loaded scene. A second load makes them stale, so a test that loads
    // again has to find the ones it still uses.
    L059LevelFlow* flow = nullptr;
    SushiSpawner* spawner = nullptr;
    WaitSushiMainActorController* actor = nullptr;
    VickeyQuestionController* questions = nullptr;
};

// ---- the belt

TEST_F(L059ScenarioTest, TheSpawnersPassesFillHalfTheEmptySlotsAndRenewAThirdOfTheOrdinaryOnes) {
    Load();
    QuietBelt();
    SushiSlot& slot = Slot("CaseSlot");
    int filled = 0, renewed = 0;
    constexpr int kPasses = 400;
    for (int i = 0; i < kPasses; ++i) {
        // Emptied before every pass, so each of the 400 is a fresh draw for an empty slot.
        if (slot.HasSushi()) slot.Consumed();
        spawner->OnSlotPass(slot);
        if (slot.HasSushi()) ++filled;
    }
    Put(slot, Normal(1));
    for (int i = 0; i < kPasses; ++i) {
        // Only the address is compared afterwards. The old sushi may be on its way out by then, so
        // it is not read.
        SushiFood* before = slot.FoodInSlot();
        spawner->OnSlotPass(slot);
        if (slot.FoodInSlot() != before) ++renewed;
        ASSERT_TRUE(slot.HasSushi());
        ASSERT_EQ(slot.FoodInSlot()->sushiType, SushiType::Normal);
    }
    // The margin is 32 around 200 filled and around 120 renewed. Chance alone spreads these counts
    // by about 10, so a result outside it points to a changed probability rather than bad luck.
    EXPECT_NEAR(filled, kPasses * 0.5, kPasses * 0.08);
    EXPECT_NEAR(renewed, kPasses * 0.3, kPasses * 0.08);
}

TEST_F(L059ScenarioTest, AFinalSushiIsNeverReplacedAndASpecialOneIsSparedItsFirstPass) {
    Load();
    QuietBelt();
    spawner->existingSushiProbability = 100.0f;  // every pass that may replace does
    SushiSlot& finalSlot = Slot("FinalSlot");
    SushiSlot& specialSlot = Slot("SpecialSlot");
    // Both slots are passed with replacement certain, so what keeps a sushi in place is its kind
    // and not a lucky draw.
    SushiFood& final = Put(finalSlot, Special(12));
    SushiFood& special = Put(specialSlot, Special(11));
    for (int i = 0; i < 50; ++i) spawner->OnSlotPass(finalSlot);
    EXPECT_EQ(finalSlot.FoodInSlot(), &final);
    spawner->OnSlotPass(specialSlot);
    EXPECT_EQ(specialSlot.FoodInSlot(), &special) << "the first pass spares a special sushi";
    // The first pass uses up the mark that protected it, so the second pass treats it like any
    // other sushi. What takes its place is ordinary, not another special.
    EXPECT_FALSE(special.isSpecialJustInitialized);
    spawner->OnSlotPass(specialSlot);
    ASSERT_NE(specialSlot.FoodInSlot(), &special);
    EXPECT_EQ(specialSlot.FoodInSlot()->sushiType, SushiType::Normal);
}

// The number counts final sushi over all slots, and the flags follow from it: the first is the
// guests' and the second ends the level's meal. Sushi 11 is no final one, so it gets -1 and uses
// up no number.
TEST_F(L059ScenarioTest, FinalSushiAreNumberedInTheOrderTheyArePutOnAnySlot) {
    Load();
    QuietBelt();
    SushiSlot& a = Slot("A");
    SushiSlot& b = Slot("B");
    SushiSlot& c = Slot("C");
    SushiSlot& d = Slot("D");
    struct Case {
        SushiSlot* slot;
        int id;
        int index;
        bool guest, end;
    };
    // The order of the rows is the test. The two sushi with id 10 differ only in when they are put
    // down, and that alone makes one the end final (2) and the other nothing special (3).
    for (const Case& k : {Case{&a, 12, 1, true, false}, Case{&b, 11, -1, false, false}, Case{&c, 10, 2, false, true},
                          Case{&d, 10, 3, false, false}}) {
        SushiFood& food = Put(*k.slot, Special(k.id));
        EXPECT_EQ(food.finalSushiIndex, k.index) << k.id;
        EXPECT_EQ(food.IsGuestFinalSushi(), k.guest) << k.id;
        EXPECT_EQ(food.IsEndFinalSushi(), k.end) << k.id;
    }
}

TEST_F(L059ScenarioTest, TheTimedSpecialsGoOnTheFirstEmptySlotRightOfTheSpawnerOneAFrame) {
    // Loaded without waiting for the interaction, so the 5 s entry is watched from the start of
    // the level.
    Load(false);
    // The 5 s entry, on the belt as the scene runs: the third special by id, the first final.
    ASSERT_TRUE(StepUntil([this] { return Logged("Generate Special sushi, Name : Sushi_eel_final(Clone)"); }, 6.0));
    const float spawnerX = spawner->transform().position().x;
    SushiSlot* holder = nullptr;
    for (auto& ref : spawner->trackSlots)
        if (ref && ref->HasSushi() && ref->FoodInSlot()->sushiId == 12) holder = ref.get();
    ASSERT_NE(holder, nullptr);
    EXPECT_GT(holder->transform().position().x, spawnerX);
    // Every slot between the spawner and the holder must be taken. An empty one there would mean
    // that the special passed over a nearer place.
    for (auto& ref : spawner->trackSlots)
        if (ref && ref->transform().position().x > spawnerX && ref->transform().position().x < holder->transform().position().x) {
            EXPECT_TRUE(ref->HasSushi()) << ref->gameObject().name() << " was empty, nearer the spawner";
        }
    EXPECT_TRUE(holder->FoodInSlot()->IsGuestFinalSushi());

    // With the spawner right of every slot, a due entry waits, and the ones behind it.
    spawner->transform().SetPosition({100, spawner->transform().position().y, 0});
    spawner->elapsedTime = 25.0f;  // the 10 s and 20 s entries are both due
    // Both entries are due for the whole second, yet the count stays at the one placed before,
    // because no slot lies to the right of x 100.
    StepSeconds(1.0);
    EXPECT_EQ(LinesWith("Generate Special sushi").size(), 1u);
    // Back by the belt: one entry a frame.
    spawner->transform().SetPosition({spawnerX, spawner->transform().position().y, 0});
    size_t placed = 1;
    // An entry also needs an empty slot on the right, so it may take a few frames to find one. The
    // loop allows 30 and stops as soon as both are placed.
    for (int frame = 0; frame < 30 && placed < 3; ++frame) {
        StepSeconds(kFrame);
        const size_t now = LinesWith("Generate Special sushi").size();
        // With two entries due at once, the count may grow by one per frame at most. Each frame is
        // compared with the one before.
        EXPECT_LE(now, placed + 1) << "two specials in one frame";
        placed = now;
    }
    EXPECT_EQ(placed, 3u);
    StepSeconds(5 * kFrame);
    EXPECT_EQ(LinesWith("Generate Special sushi").size(), 3u) << "the 60 s entry is not due yet";
}

TEST_F(L059ScenarioTest, PlatesStackByTheCountOfThePileAndTakeTheirEatenSushisTemplate) {
    Load();
    QuietBelt();
    // Three plates are there already, so the plates added below have the indexes 3 and 4.
    PlatePile& pile = Pile("CasePile", 3);
    SushiSlot& s1 = Slot("S1");
    SushiSlot& s2 = Slot("S2");
    pile.AddPlate(Put(s1, Normal(2)));
    pile.AddPlate(Put(s2, Normal(1)));
    ASSERT_EQ(pile.Count(), 5);
    // Height is 0.33 times the number of plates below: 3 x 0.33 = 0.99.
    EXPECT_NEAR(pile.plates[3]->transform().localPosition().y, 0.99f, 1e-5f);
    EXPECT_EQ(pile.plates[3]->name(), "Plate_3");
    EXPECT_EQ(PlatePicture(pile.plates[3].get()), "l059_empty_plate_cucumber_roll");
    EXPECT_EQ(PlatePicture(pile.plates[4].get()), "l059_empty_plate_salmon");
    // A pop gives the next plate the popped one's height.
    engine::GameObject* top = pile.plates.back().get();
    EXPECT_EQ(pile.PopAPlate(), top);
    EXPECT_EQ(pile.Count(), 4);
    // Adding a plate does not use the sushi up, so the one still on S1 can serve again. With four
    // plates left, the new one takes the popped plate's name, Plate_4, and its height, 1.32.
    pile.AddPlate(*s1.FoodInSlot());
    EXPECT_EQ(pile.plates.back()->name(), "Plate_4");
    EXPECT_NEAR(pile.plates.back()->transform().localPosition().y, 0.33f * 4, 1e-5f);
    PlatePile& empty = Pile("EmptyPile");
    // Popping an empty pile gives null and logs an error. The size check below also shows that
    // nothing earlier in the test logged one.
    EXPECT_EQ(empty.PopAPlate(), nullptr);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("Cannot pop a plate from an empty stack."), std::string::npos);
}

// A sushi a diner took off a slot is his: the next sushi put on that slot leaves it alone.
TEST_F(L059ScenarioTest, ATakenSushiOutlivesTheNextSushiPutOnItsSlot) {
    Load();
    QuietBelt();
    SushiSlot& slot = Slot("TakenFrom");
    auto& hand = engine::GameObject::Create("DinerHand");
    SushiFood& taken = Put(slot, Normal(1));
    // Taking hands the sushi over: the slot forgets it, and it becomes a child of the taker's
    // transform.
    EXPECT_EQ(slot.Taken(hand.transform()), &taken);
    EXPECT_FALSE(slot.HasSushi());
    EXPECT_TRUE(Logged("[TakenFrom] is being Taken by DinerHand"));
    // A Ref turns empty when its object is destroyed, so it can still be asked after the next
    // frame, when a plain pointer could no longer tell.
    engine::Ref<SushiFood> kept(&taken);
    SushiFood& next = Put(slot, Normal(2));
    // Destruction takes effect with the frame, so without this step the check below would pass
    // even if the taken sushi had been marked for removal.
    StepSeconds(kFrame);
    ASSERT_TRUE(kept.get()) << "the taken sushi was destroyed by the next one";
    EXPECT_EQ(kept->transform().parent(), &hand.transform());
    EXPECT_EQ(slot.FoodInSlot(), &next);
    // A sushi still on the slot is replaced as ever.
    engine::Ref<SushiFood> onSlot(&next);
    Put(slot, Normal(1));
    StepSeconds(kFrame);
    EXPECT_FALSE(onSlot.get());
}

// ---- the diners

TEST_F(L059ScenarioTest, TheGuestFinalSushiInterruptsAGuestsReachOrMeal) {
    // Runs the same interruption at two moments. After 0.1 s the guest is still reaching and the
    // ordinary sushi stays on its slot. After 1 s he is eating and has already taken it.
    Load();
    QuietBelt();
    struct Case {
        const char* name;
        double interruptAfter;  // seconds into the ordinary meal
        bool ordinaryStaysOnItsSlot;
    };
    for (const Case& c : {Case{"reach", 0.1, true}, Case{"eat", 1.0, false}}) {
        SCOPED_TRACE(c.name);
        GuestInSushiTrack& guest = Guest(100.0f);
        SushiSlot& ordinary = Slot("Ordinary");
        SushiSlot& finalSlot = Slot("Final");  // made before the final is put: the count starts at 0
        Put(ordinary, Normal(1));
        guest.OnSlotEnter(ordinary);
        EXPECT_EQ(guest.currentState, GuestInSushiTrack::State::Reach);
        StepSeconds(c.interruptAfter);
        SushiFood& final = Put(finalSlot, Special(12));
        // Both rounds need their sushi to be numbered first. If the count ran on from the round
        // before, the guest would have no reason to break off, so the test stops here.
        ASSERT_TRUE(final.IsGuestFinalSushi());
        guest.OnSlotEnter(finalSlot);
        EXPECT_EQ(guest.currentState, GuestInSushiTrack::State::Reach);
        // 0.4 s is enough for the new reach to end with the sushi taken and the guest eating.
        StepSeconds(0.4);
        EXPECT_EQ(ordinary.HasSushi(), c.ordinaryStaysOnItsSlot);
        EXPECT_FALSE(finalSlot.HasSushi());
        EXPECT_EQ(guest.currentState, GuestInSushiTrack::State::Eat);
        StepSeconds(5.0);
        // Only the final sushi's plate: the meal it broke off adds none. Its sushi's object has been
        // gone for 5 s; the plate is still its own.
        ASSERT_EQ(guest.platePile->Count(), 1);
        EXPECT_EQ(PlatePicture(guest.platePile->plates[0].get()), "l059_empty_plate_eel_final");
        EXPECT_EQ(guest.currentState, GuestInSushiTrack::State::Idle);
        // The guest of this round is removed, and a frame lets it go, before the next round makes
        // its own.
        engine::Destroy(&guest.gameObject());
        StepSeconds(kFrame);
    }
}

TEST_F(L059ScenarioTest, AGuestTakesOnlyOrdinarySushiAtRandomAndOnlyWhileIdle) {
    Load();
    QuietBelt();
    GuestInSushiTrack& eager = Guest(100.0f);
    SushiSlot& special = Slot("Special");
    Put(special, Special(11));
    // Even at 100 percent this special is refused. The first final sushi is the exception, tested
    // above.
    eager.OnSlotEnter(special);
    EXPECT_EQ(eager.currentState, GuestInSushiTrack::State::Idle) << "a special sushi is never taken at random";
    SushiSlot& first = Slot("First");
    SushiSlot& second = Slot("Second");
    Put(first, Normal(1));
    Put(second, Normal(2));
    eager.OnSlotEnter(first);
    // Enters while the guest is still reaching for the first, so the certain draw must not even
    // count.
    eager.OnSlotEnter(second);
    StepSeconds(1.0);
    EXPECT_FALSE(first.HasSushi());
    EXPECT_TRUE(second.HasSushi()) << "a busy guest leaves the next sushi on the belt";
    EXPECT_EQ(LinesWith("guest eat sushi").size(), 1u);

    GuestInSushiTrack& never = Guest(0.0f);
    SushiSlot& plain = Slot("Plain");
    Put(plain, Normal(1));
    // A hundred chances at 0 percent, so a comparison that let the lowest roll through would have
    // many occasions to show.
    for (int i = 0; i < 100; ++i) never.OnSlotEnter(plain);
    EXPECT_EQ(never.currentState, GuestInSushiTrack::State::Idle);
    EXPECT_TRUE(plain.HasSushi());
}

TEST_F(L059ScenarioTest, VickeyEatsOnlyTheOrdinarySushiOfHerWishAndStopsAtMaxPlates) {
    Load();
    QuietBelt();
    VickeyInSushiTrack& vickey = Vickey(2);
    StepSeconds(kFrame);  // her start: Idle and a wish
    ASSERT_GE(vickey.WantedSushi(), 0);
    // Worked out anew on each call, as her wish may be another one after a meal.
    auto wanted = [&] { return vickey.foodTemplates[static_cast<size_t>(vickey.WantedSushi())].sushiId; };
    const int other = wanted() == 1 ? 2 : 1;
    SushiSlot& otherSlot = Slot("Other");
    Put(otherSlot, Normal(other));
    vickey.OnSlotEnter(otherSlot);
    EXPECT_EQ(vickey.VikeyState(), VickeyInSushiTrack::State::Idle) << "not her wish";
    for (int plate = 1; plate <= 2; ++plate) {
        SCOPED_TRACE(plate);
        SushiSlot& mine = Slot("Mine");
        Put(mine, Normal(wanted()));
        vickey.OnSlotEnter(mine);
        EXPECT_EQ(vickey.VikeyState(), VickeyInSushiTrack::State::Reach);
        // A second sushi of the same wish arrives while she reaches for the first, so being busy
        // is the only thing that can make her leave it.
        SushiSlot& alsoMine = Slot("AlsoMine");
        Put(alsoMine, Normal(vickey.foodTemplates[static_cast<size_t>(vickey.WantedSushi())].sushiId));
        vickey.OnSlotEnter(alsoMine);
        StepSeconds(0.4);
        EXPECT_EQ(vickey.VikeyState(), VickeyInSushiTrack::State::ReachEat);
        EXPECT_TRUE(alsoMine.HasSushi()) << "one sushi at a time";
        // Long enough for the meal to end and its plate to be added. She is then free for the next
        // round, or finished after the second plate.
        StepSeconds(5.0);
        EXPECT_EQ(vickey.PlatesEaten(), plate);
        EXPECT_EQ(vickey.platePile->Count(), plate);
    }
    EXPECT_EQ(vickey.VikeyState(), VickeyInSushiTrack::State::Finish);
    EXPECT_TRUE(Logged("V is full. Hide MangaBubble"));
    SushiSlot& after = Slot("After");
    // Whether or not this is what she last wished for, a finished Vickey stays finished and the
    // sushi stays on the belt.
    Put(after, Normal(1));
    vickey.OnSlotEnter(after);
    EXPECT_EQ(vickey.VikeyState(), VickeyInSushiTrack::State::Finish);
    EXPECT_TRUE(after.HasSushi());
}

TEST_F(L059ScenarioTest, VickeyNeverTakesASpecialSushiNorEatsWithNoPlatesToGo) {
    Load();
    QuietBelt();
    // With a limit of 0 she takes nothing, but she also stays Idle instead of going to Finish.
    VickeyInSushiTrack& full = Vickey(0);
    VickeyInSushiTrack& picky = Vickey(5);
    // Replaced before the frame below, in which she picks her wish. The special's id is then the
    // only thing she can want, so the refusal must come from the sushi's type.
    picky.foodTemplates = {Special(11).food};  // she wishes for the special's id
    StepSeconds(kFrame);
    SushiSlot& special = Slot("Special");
    Put(special, Special(11));
    picky.OnSlotEnter(special);
    EXPECT_EQ(picky.VikeyState(), VickeyInSushiTrack::State::Idle);
    // Both ids of her list are offered, so one of them is sure to be her wish and the limit alone
    // holds her back.
    for (int id : {1, 2}) {
        SushiSlot& slot = Slot("Plain");
        Put(slot, Normal(id));
        full.OnSlotEnter(slot);
        EXPECT_EQ(full.VikeyState(), VickeyInSushiTrack::State::Idle) << id;
    }
}

// ---- Adam and Vickey's questions

TEST_F(L059ScenarioTest, TheCarouselLaysFiveAnswersOutFromMinus8To8WrappedOnce) {
    Load();
    Turn(EAdamState::FaceVickey);
    StepSeconds(2.3);  // the question at 1 s, the carousel open at 2 s
    ASSERT_TRUE(actor->isChoosingAnswer);
    auto y = [&](int child) { return actor->answerSpritesParent->GetChild(child)->localPosition().y; };
    struct Case {
        int selected;
        float ys[5];
    };
    // Child i lies at 4 x (i - selected), moved by 20 when that falls outside -8 to 8. With 4
    // selected, child 0 would be at -16 and goes to 4, child 1 from -12 to 8, and child 2 stays at
    // -8.
    for (const Case& c : {Case{0, {0, 4, 8, -8, -4}}, Case{4, {4, 8, -8, -4, 0}}, Case{2, {-8, -4, 0, 4, 8}}}) {
        actor->selectedAnswerIndex = c.selected;
        actor->LayoutAnswers();
        // The answers glide to their places, so the positions are read only after the move has
        // ended.
        StepSeconds(0.3);
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(y(i), c.ys[i], 1e-3f) << "selected " << c.selected << ", child " << i;
    }
    // Up from the last wraps to the first, down from the first to the last.
    actor->selectedAnswerIndex = 4;
    actor->OnStartPerformUp(true);
    EXPECT_EQ(actor->selectedAnswerIndex, 0);
    actor->OnStartPerformDown(true);
    EXPECT_EQ(actor->selectedAnswerIndex, 4);
}

TEST_F(L059ScenarioTest, TheAnswerTypeIsCorrectThenWeirdThenNormal) {
    Load();
    struct Case {
        int correct, weird, selected;
        EAnswerType type;
    };
    // The last row makes one answer both correct and weird, and correct wins because it is checked
    // first.
    for (const Case& c : {Case{2, 4, 2, EAnswerType::Correct}, Case{2, 4, 4, EAnswerType::Weird}, Case{2, 4, 0, EAnswerType::Normal},
                          Case{1, 1, 1, EAnswerType::Correct}}) {
        // The answer's indexes are set directly, so no question has to be asked for this.
        actor->currentAnswer.correctAnswerIndex = c.correct;
        actor->currentAnswer.weirdAnswerIndex = c.weird;
        actor->selectedAnswerIndex = c.selected;
        EXPECT_EQ(actor->SelectedAnswerType(), c.type) << c.correct << c.weird << c.selected;
    }
}

TEST_F(L059ScenarioTest, BeforeInteractionTurnsDoNothingAndAfterItOneCameraShowsAtATime) {
    Load(false);
    // Both directions are tried during the introduction, so neither a turn nor a camera switch can
    // slip through before the level takes input.
    actor->OnStartPerformLeft(true);
    actor->OnStartPerformRight(true);
    EXPECT_EQ(State(), EAdamState::Intro);
    EXPECT_TRUE(flow->faceSushiCamera->activeSelf());
    EXPECT_FALSE(flow->faceVickeyCamera->activeSelf());
    ASSERT_TRUE(StepUntil([this] { return flow->IsInState(StateMachineDefaultDefines::Interaction); }, 3.0));
    EXPECT_EQ(State(), EAdamState::FaceSushi);
    actor->OnStartPerformRight(true);  // already facing the belt
    EXPECT_EQ(State(), EAdamState::FaceSushi);
    actor->OnStartPerformLeft(true);
    EXPECT_EQ(State(), EAdamState::FaceVickey);
    EXPECT_FALSE(flow->faceSushiCamera->activeSelf());
    EXPECT_TRUE(flow->faceVickeyCamera->activeSelf());
    // The head is mirrored through the sign of its x scale: negative towards Vickey, positive
    // towards the belt.
    EXPECT_LT(actor->head->localScale().x, 0);
    actor->OnStartPerformRight(true);
    EXPECT_EQ(State(), EAdamState::FaceSushi);
    EXPECT_TRUE(flow->faceSushiCamera->activeSelf());
    EXPECT_FALSE(flow->faceVickeyCamera->activeSelf());
    EXPECT_GT(actor->head->localScale().x, 0);
}

TEST_F(L059ScenarioTest, ATurnAwayWithinTheQuestionDelayAsksNothingAndFacingHerAgainAsksTheSameQuestion) {
    Load();
    Turn(EAdamState::FaceVickey);
    // Half of the 1 s delay. The 2 s spent facing the belt afterwards would show a question that
    // was merely late and not cancelled.
    StepSeconds(0.5);
    Turn(EAdamState::FaceSushi);
    StepSeconds(2.0);
    EXPECT_EQ(questions->questionSpriteRenderer->sprite(), nullptr) << "no question was asked";
    EXPECT_FALSE(Shown(questions->talkingBubble.get()));
    // Asked, then turned away from while open: the bubble closes, the carousel never opens.
    Turn(EAdamState::FaceVickey);
    // Between the question at 1 s and the carousel at 2 s, so the bubble is open and there is
    // nothing to choose from yet.
    StepSeconds(1.2);
    EXPECT_TRUE(Shown(questions->talkingBubble.get()));
    EXPECT_EQ(questions->questionSpriteRenderer->sprite(), questions->questionSprites[0]);
    Turn(EAdamState::FaceSushi);
    // Runs past the moment when the carousel would have opened, so a delayed opening that survived
    // the turn would be seen.
    StepSeconds(1.5);
    EXPECT_FALSE(Shown(questions->talkingBubble.get()));
    EXPECT_FALSE(actor->isChoosingAnswer);
    // Asking does not move the index on, only an answer does. That is why the animal question
    // comes again below.
    EXPECT_EQ(questions->questionIndex, 0);
    Turn(EAdamState::FaceVickey);
    StepSeconds(2.3);
    EXPECT_TRUE(Shown(questions->talkingBubble.get()));
    EXPECT_EQ(actor->currentAnswer.questionType, EQuestionType::Animal);
    EXPECT_TRUE(actor->isChoosingAnswer);
}

// A turn to the belt just after a confirm: the answer is still said and sent, but Vickey asks her
// next question only once Adam faces her again, and what he said does not stay open on his turn.
TEST_F(L059ScenarioTest, ATurnAwayJustAfterAConfirmLeavesNoQuestionOpenTowardsTheBelt) {
    Load();
    Turn(EAdamState::FaceVickey);
    StepSeconds(2.3);
    ASSERT_TRUE(actor->isChoosingAnswer);
    actor->OnStartPerformUp(true);
    // Set directly, so the outcome does not depend on where the key press above moved the
    // selection. Answer 2 is the correct one for the first question.
    actor->selectedAnswerIndex = 2;
    actor->OnStartPerformInteraction(true);
    actor->OnStartPerformInteraction(true);  // one confirm gives one answer
    // The answer is said a little after the confirm, so the turn falls between the two.
    StepSeconds(0.2);
    Turn(EAdamState::FaceSushi);
    StepSeconds(0.5);
    EXPECT_EQ(Said("Correct"), 1) << "the confirmed answer is still said";
    EXPECT_EQ(questions->questionIndex, 1);
    StepSeconds(4.0);  // past the next question's 2.5 s and its carousel's 1 s more
    EXPECT_FALSE(Shown(questions->talkingBubble.get())) << "Vickey asked Adam while he faces the belt";
    EXPECT_FALSE(actor->isChoosingAnswer) << "the carousel opened towards the belt";
    EXPECT_FALSE(Shown(actor->answerThinkingBubble.get()));
    // A confirm with no carousel open must add nothing, and the sum over the three types stays at
    // the one answer given before.
    actor->OnStartPerformInteraction(true);
    EXPECT_EQ(Said("Weird") + Said("Normal") + Said("Correct"), 1);
    Turn(EAdamState::FaceVickey);
    StepSeconds(2.3);
    // The first question was answered, so facing her again brings the second one after the usual
    // delay.
    EXPECT_EQ(actor->currentAnswer.questionType, EQuestionType::Dream);
    EXPECT_TRUE(actor->isChoosingAnswer);

    // Said while facing her, then a turn within the 1 s of its showing: the speech bubble closes.
    actor->OnStartPerformInteraction(true);
    StepSeconds(0.6);
    ASSERT_TRUE(Shown(actor->answerTalkingBubble.get()));
    // Comes 0.6 s after the confirm, while the speech bubble is still open, so it has to be the
    // turn that closes it.
    Turn(EAdamState::FaceSushi);
    StepSeconds(0.4);
    EXPECT_FALSE(Shown(actor->answerTalkingBubble.get())) << "the speech bubble stayed open on the turn";
}

TEST_F(L059ScenarioTest, ThreeAnswersEndTheQuestionsForGood) {
    Load();
    Turn(EAdamState::FaceVickey);
    for (int q = 0; q < 3; ++q) {
        // The longest wait is after an answer: 2.5 s to the next question and 1 s more to its
        // carousel, so 4 s covers each round.
        ASSERT_TRUE(StepUntil([this] { return actor->isChoosingAnswer; }, 4.0)) << q;
        // Confirms without moving the selection. The three Normal answers counted below show that
        // even answers which are not correct move the questions on.
        actor->OnStartPerformInteraction(true);
        StepSeconds(0.6);
    }
    EXPECT_EQ(questions->questionIndex, 3);
    EXPECT_EQ(Said("Normal"), 3);
    StepSeconds(4.0);
    // Turning away and back is what brings an unanswered question again, so it is tried here to
    // show that no fourth one follows.
    Turn(EAdamState::FaceSushi);
    StepSeconds(1.1);
    Turn(EAdamState::FaceVickey);
    StepSeconds(3.0);
    EXPECT_FALSE(Shown(questions->talkingBubble.get()));
    EXPECT_FALSE(actor->isChoosingAnswer);
}

// The stand-in pictures are told apart by colour alone: each shows its words, and they follow the
// picture the game puts in its place.
TEST_F(L059ScenarioTest, TheQuestionAndAnswerPicturesShowTheWordsOfWhatTheyShow) {
    Load();
    // A missing object or text gives a marker with the object's name, so a failed comparison says
    // which caption was not found.
    auto words = [](const std::string& object) {
        engine::GameObject* go = engine::GameObject::Find(object);
        auto* text = go ? go->GetComponent<engine::WorldText>() : nullptr;
        return text ? text->text() : std::string("<no caption " + object + ">");
    };
    Turn(EAdamState::FaceVickey);
    StepSeconds(2.3);
    ASSERT_TRUE(actor->isChoosingAnswer);
    EXPECT_EQ(words("QuestionPictureCaption"), "favourite animal?");
    const char* animals[] = {"rock", "fish", "cat", "spoon", "cloud monster"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(words("Answer" + std::to_string(i) + "Caption"), animals[i]) << i;
    // Down from the first answer wraps to the last, index 4, which is the weird one. The said
    // caption must then show the chosen answer's words.
    actor->OnStartPerformDown(true);
    actor->OnStartPerformInteraction(true);
    StepSeconds(0.6);
    EXPECT_EQ(Said("Weird"), 1);
    EXPECT_EQ(words("SaidAnswerCaption"), "cloud monster");
    ASSERT_TRUE(StepUntil([this] { return actor->isChoosingAnswer; }, 4.0));
    EXPECT_EQ(words("QuestionPictureCaption"), "your dream?");
    // The answers' captions have to change with the question too: answer 2 was "cat" before.
    EXPECT_EQ(words("Answer2Caption"), "happy family");
}

// ---- a second visit

TEST_F(L059ScenarioTest, ASecondVisitStartsFromAFreshModel) {
    Load();
    Turn(EAdamState::FaceVickey);
    ASSERT_EQ(State(), EAdamState::FaceVickey);
    // Loads the level directly, as Load would find everything again. Only the actor and the flow
    // are looked up below, so the spawner and the questions must not be used from here on.
    LoadLevel("L059");
    actor = &Find<WaitSushiMainActorController>();
    flow = &Find<L059LevelFlow>();
    EXPECT_EQ(State(), EAdamState::Intro);
    StepSeconds(0.5);  // still in "Introduction"
    EXPECT_FALSE(flow->IsInState(StateMachineDefaultDefines::Interaction));
    // With the model fresh and the flow back in its introduction, the input is off again although
    // the first visit had turned it on.
    EXPECT_FALSE(actor->inputController->IsInGameInputEnabled());
    EXPECT_FALSE(Shown(actor->sushiThinkingBubble.get()));
    EXPECT_TRUE(flow->faceSushiCamera->activeSelf());
}

}  // namespace
