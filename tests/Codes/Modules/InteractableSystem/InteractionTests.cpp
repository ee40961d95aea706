// The interactable system in a small walking scene: detection and the hint cycle, the order of
// one interaction, the freeze rules, pickables and the press filters.
#include <gtest/gtest.h>

#include "Codes/Modules/AudioSystem/AudioManager.h"
#include "Codes/Modules/InteractableSystem/Hints/InteractableHint.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemPickable.h"
#include "InteractionFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/HeadlessEngine.h"

using namespace interaction_test;
using Codes::Modules::InteractableSystem::Core::EFreezeType;
using Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter;
using Codes::Modules::InteractableSystem::Hints::InteractableHint;
using Codes::Modules::InteractableSystem::Interactables::InteractableItemPickable;
using Codes::Modules::InteractableSystem::Utility::ERepeatMode;

using engine::Vector3;

namespace {

void Press(engine::Key key, bool down) { engine::InputSystem::Current().QueueKey(key, down); }

std::shared_ptr<Codes::Scriptables::InteractableHintData> MarkerData() {
    auto data = std::make_shared<Codes::Scriptables::InteractableHintData>();
    data->hintPrefab = std::make_shared<engine::Prefab>("Marker", [](engine::GameObject& root) {
        root.transform().SetLocalPosition(Vector3(0, 5, 0));
    });
    return data;
}

bool Listed(InteractableActor& actor, InteractableBase& item) {
    for (const auto& r : actor.actorInteractableItems)
        if (r.get() == &item) return true;
    return false;
}

}  // namespace

// The hero walks right into the cup's trigger and back out: the bubble hides in the first empty
// frame, shows for the cup as it comes into reach, and hides again in the first frame after it
// left; the cup's own marker follows it in and out.
TEST(Interaction, WalkingIntoAnItemShowsItsHintsAndWalkingAwayHidesThem) {
    engine::HeadlessEngine e;
    Journal journal;
    Hero hero = MakeHero(&journal);
    auto& cup = MakeItem("Cup", Vector3(3, 0, 0), [](InteractableItemStatic& item) {
        item.gameObject().AddComponent<InteractableHint>()._hintData = MarkerData();
    });
    e.step(2);
    EXPECT_EQ(journal.lines, (Lines{"bubble hide"})) << "the first frame without items hides the bubble";
    EXPECT_FALSE(hero.actor->IsActorHintShowed);
    EXPECT_TRUE(hero.actor->IsActorHintHidden);

    Press(engine::Key::D, true);
    ASSERT_TRUE(e.stepUntil([&] { return Listed(*hero.actor, cup); }, 120)) << "walked into the cup's trigger";
    EXPECT_EQ(journal.lines, (Lines{"bubble hide", "bubble show Cup"}));
    auto* hint = cup.gameObject().GetComponent<InteractableHint>();
    ASSERT_NE(hint->hintObject.get(), nullptr);
    EXPECT_TRUE(hint->hintObject->activeSelf());
    EXPECT_EQ(hint->hintObject->transform().localPosition(), Vector3(0, 0, 0)) << "placed at the hint's origin";
    EXPECT_GT(hero.go->transform().position().x, 0.5f);

    Press(engine::Key::D, false);
    e.step(3);
    const float stopped = hero.go->transform().position().x;
    e.step(10);
    EXPECT_FLOAT_EQ(hero.go->transform().position().x, stopped) << "the release stops the hero";
    EXPECT_EQ(hero.spine->CurrentState(), std::optional<std::string>("Idle"));

    Press(engine::Key::A, true);
    ASSERT_TRUE(e.stepUntil([&] { return !Listed(*hero.actor, cup); }, 120));
    EXPECT_FALSE(hint->hintObject->activeSelf()) << "the marker hides and stays for the next show";
    e.step(1);
    EXPECT_EQ(journal.lines, (Lines{"bubble hide", "bubble show Cup", "bubble hide"}));
    Press(engine::Key::A, false);
}

// A second item coming into reach keeps the bubble on the first one's content; an item entering
// during a walk shows its own marker but no bubble; the next one after the walk does.
TEST(Interaction, TheBubbleShowsOnlyForTheFirstItemAndNotDuringAWalk) {
    engine::HeadlessEngine e;
    Journal journal;
    Hero hero = MakeHero(&journal, Vector3(50, 0, 0));
    auto& a = MakeItem("A", Vector3(-10, 0, 0));
    auto& b = MakeItem("B", Vector3(-20, 0, 0));
    auto& c = MakeItem("C", Vector3(-30, 0, 0));
    e.step(2);
    journal.lines.clear();
    hero.actor->OnItemEnter(&a);
    hero.actor->OnItemEnter(&b);
    EXPECT_EQ(journal.lines, (Lines{"bubble show A"}));
    hero.actor->OnItemExit(&a);
    hero.actor->OnItemExit(&b);
    e.step(1);
    EXPECT_EQ(journal.lines, (Lines{"bubble show A", "bubble hide"}));

    hero.actor->SetInTweenAnimation(true);
    EXPECT_FALSE(hero.bubble->gameObject().activeSelf()) << "the walk hides the bubble's object";
    EXPECT_EQ(hero.actor->controlType, InteractableActor::EControlType::InTween);
    hero.actor->OnItemEnter(&c);
    EXPECT_TRUE(Listed(*hero.actor, c)) << "listed all the same";
    hero.actor->SetInTweenAnimation(false);
    EXPECT_TRUE(hero.bubble->gameObject().activeSelf());
    EXPECT_EQ(journal.lines, (Lines{"bubble show A", "bubble hide"}));
    hero.actor->OnItemEnter(&a);
    EXPECT_EQ(journal.lines, (Lines{"bubble show A", "bubble hide", "bubble show A"}));
}

namespace {
// A level item: its own listener joins after waking.
class LevelCup : public InteractableItemStatic {
public:
    ENGINE_TYPE_NAME(LevelCup)
    Journal* journal = nullptr;
    void Awake() override {
        InteractableItemStatic::Awake();
        interactEvent->AddListener(*this, [this](InteractableActor*) { engine::Log::Info("level listener"); });
    }
};
}  // namespace

// One interact press: the level override is entered, then the freeze (body before input), the
// interact sound, "interacts with [Cup]" and the level's listener, in this order; the body and
// the input stay frozen for the level to release.
TEST(Interaction, OnePressFreezesThenSoundsThenLogsThenCallsTheLevel) {
    engine::HeadlessEngine e;
    engine::LogCapture log;
    Journal journal;
    Hero hero = MakeHero(&journal);
    auto& cup = MakeItem<LevelCup>("Cup", Vector3(0.5f, 0, 0), [&](LevelCup& item) {
        item.isEnableInputRigidbodyDisable = true;
        item.freezeType = EFreezeType::RigidWithInput;
        item.playSoundOnInteract = true;
        auto& unit = item.gameObject().AddComponent<RecordingAudioUnit>();
        unit.soundEventTableSelector.soundTableId = 100000001;
        item.audioUnit = &unit;
    });
    auto* unit = cup.gameObject().GetComponent<RecordingAudioUnit>();
    ASSERT_NE(unit, nullptr);
    e.step(3);
    ASSERT_TRUE(Listed(*hero.actor, cup));
    ASSERT_TRUE(hero.InputLive());
    cup.interactableDisable->OnStartFreeze(ActorAction([&](engine::Transform* t, InteractableActor*) {
        engine::Log::Info("freeze start " + t->gameObject().name() + (hero.InputLive() ? " input on" : " input off"));
    }));
    log.Clear();

    Press(engine::Key::Space, true);
    e.step(1);
    Press(engine::Key::Space, false);
    e.step(1);
    EXPECT_EQ(hero.adam->interactions, 1) << "the release does not interact";
    Lines order;
    for (const auto& l : log.Texts(engine::LogType::Info)) {
        if (l.find("freeze start") != std::string::npos || l.find("sound") != std::string::npos ||
            l.find("interacts with") != std::string::npos || l.find("level listener") != std::string::npos)
            order.push_back(l);
    }
    ASSERT_EQ(order.size(), 4u) << ::testing::PrintToString(order);
    EXPECT_EQ(order[0], "freeze start Adam input on") << "the body is frozen first, the input after";
    EXPECT_EQ(order[1], "sound 100000001");
    EXPECT_NE(order[2].find("interacts with [Cup]"), std::string::npos);
    EXPECT_NE(order[2].find("<color=#7F7F7F>"), std::string::npos) << "grey: " << order[2];
    EXPECT_EQ(order[3], "level listener");
    EXPECT_FALSE(hero.InputLive()) << "input stays off for the level to release";
    EXPECT_EQ(hero.body->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
}

// The sound comes before every listener of the interact event, and the level's listeners run in
// the order added, after "interacts with".
TEST(Interaction, TheSoundPlaysBeforeTheListenersWhichRunInOrder) {
    engine::HeadlessEngine e;
    Journal journal;
    auto& cup = MakeItem("Cup", Vector3(0, 0, 0), [&](InteractableItemStatic& item) {
        item.playSoundOnInteract = true;
        auto& unit = item.gameObject().AddComponent<RecordingAudioUnit>();
        unit.journal = &journal;
        item.audioUnit = &unit;
    });
    cup.interactEvent->AddListener([&](InteractableActor*) { journal.Add("first"); });
    cup.interactEvent->AddListener([&](InteractableActor*) { journal.Add("second"); });
    engine::LogCapture log;
    cup.InteractWith(engine::RaycastHit2D{}, nullptr);
    EXPECT_EQ(journal.lines, (Lines{"sound 0", "first", "second"}));
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "interacts with [Cup]"));
    cup.playSoundOnInteract = false;
    journal.lines.clear();
    cup.InteractWith(engine::RaycastHit2D{}, nullptr);
    EXPECT_EQ(journal.lines, (Lines{"first", "second"})) << "no sound without playSoundOnInteract";
}

// When the freeze happens: only with isEnableInputRigidbodyDisable, no walk-to target and
// isFreezeActive; RigidOnly and InputOnly each freeze their half.
TEST(Interaction, TheFreezeTable) {
    struct Case {
        const char* name;
        bool enable, walkTarget, active;
        EFreezeType type;
        bool bodyFrozen, inputOff;
    };
    const Case cases[] = {
        {"off", false, false, true, EFreezeType::RigidWithInput, false, false},
        {"both", true, false, true, EFreezeType::RigidWithInput, true, true},
        {"rigid", true, false, true, EFreezeType::RigidOnly, true, false},
        {"input", true, false, true, EFreezeType::InputOnly, false, true},
        {"none", true, false, true, EFreezeType::None, false, false},
        {"inactive", true, false, false, EFreezeType::RigidWithInput, false, false},
        {"walk target", true, true, true, EFreezeType::RigidWithInput, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::HeadlessEngine e;
        Hero hero = MakeHero(nullptr, Vector3(100, 0, 0));
        auto& cup = MakeItem("Cup", Vector3(-100, 0, 0), [&](InteractableItemStatic& item) {
            item.isEnableInputRigidbodyDisable = c.enable;
            item.freezeType = c.type;
            item.isFreezeActive = c.active;
            item.isEnableTargetMove = c.walkTarget;
        });
        e.step(2);
        EXPECT_EQ(cup.interactableMoveTarget.get() != nullptr, c.walkTarget) << "a walk target is added at start";
        cup.InteractWith(engine::RaycastHit2D{}, hero.actor);
        EXPECT_EQ(hero.body->constraints() == engine::RigidbodyConstraints2D::FreezeAll, c.bodyFrozen);
        EXPECT_EQ(!hero.InputLive(), c.inputOff);
    }
}

// A rigidbody freeze calls the start listeners once and clears them; an input-only freeze keeps
// them, so a second freeze calls them again. An action registered twice runs once per freeze.
TEST(Interaction, FreezeListenersAreClearedByTheBodyFreezeOnly) {
    engine::HeadlessEngine e;
    Hero hero = MakeHero(nullptr, Vector3(100, 0, 0));
    e.step(2);
    auto& disable = engine::GameObject::Create("Freezer").AddComponent<InteractableDisable>();
    int calls = 0;
    ActorAction count([&](engine::Transform*, InteractableActor*) { ++calls; });
    disable.OnStartFreeze(count).OnStartFreeze(count);
    disable.DisableInputControl(hero.adam, hero.actor);
    disable.DisableInputControl(hero.adam, hero.actor);
    EXPECT_EQ(calls, 2);
    disable.DisableRigidbodySimulation(hero.mover, hero.actor);
    EXPECT_EQ(calls, 3);
    disable.DisableRigidbodySimulation(hero.mover, hero.actor);
    EXPECT_EQ(calls, 3) << "cleared by the first body freeze";

    engine::LogCapture log;
    disable.OnStartFreeze(count);
    disable.DisableRigidbodySimulation(nullptr, hero.actor);
    EXPECT_EQ(calls, 3) << "no body: no listener";
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "cant find FreeMover in [Freezer ], Abort Freeze Rigidbody."));
    disable.DisableInputControl(nullptr, hero.actor);
    EXPECT_EQ(calls, 3) << "no controller: nothing";
}

namespace {
struct PickRecord {
    int pickups = 0, putbacks = 0;
};

InteractableItemPickable& MakePickable(const std::string& name, PickRecord& record, ERepeatMode pickMode,
                                       ERepeatMode putMode) {
    return MakeItem<InteractableItemPickable>(name, Vector3(-100, 0, 0), [&](InteractableItemPickable& item) {
        item.gameObject().AddComponent<engine::AudioSource>();
        item.pickupSounds = {std::make_shared<engine::AudioClip>("pick", 0.2f)};
        item.putBackSounds = {std::make_shared<engine::AudioClip>("put", 0.2f)};
        item._pickupRepeatMode = pickMode;
        item._putbackRepeatMode = putMode;
        item.OnPickupEvent->AddListener([&record](InteractableActor*) { ++record.pickups; });
        item.OnPutBackEvent->AddListener([&record](InteractableActor*) { ++record.putbacks; });
        // A freeze set on a pickable never freezes.
        item.isEnableInputRigidbodyDisable = true;
        item.freezeType = EFreezeType::RigidWithInput;
    });
}
}  // namespace

// Pick, put, pick: the events fire the first time only with Onetime and every time with Repeat;
// the clips play every time; after a put-back the state is BeingPutBack and the next press picks
// it up again; the actor holds it only while it is picked up, and it is never frozen.
TEST(Interaction, PickablePickPutPickWithEitherRepeatMode) {
    struct Case {
        ERepeatMode mode;
        int pickups, putbacks;
    };
    for (const Case& c : {Case{ERepeatMode::Onetime, 1, 1}, Case{ERepeatMode::Repeat, 2, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        engine::HeadlessEngine e;
        Hero hero = MakeHero(nullptr, Vector3(100, 0, 0));
        PickRecord record;
        auto& cup = MakePickable("Cup", record, c.mode, c.mode);
        e.step(2);
        auto* source = cup.gameObject().GetComponent<engine::AudioSource>();
        hero.actor->OnItemEnter(&cup);

        hero.actor->HandleActorInteractions();
        EXPECT_TRUE(cup.IsCurrentlyPickedUp());
        EXPECT_EQ(hero.actor->heldPickable.get(), &cup);
        hero.actor->HandleActorInteractions();
        EXPECT_EQ(cup.pickState, InteractableItemPickable::EPickState::BeingPutBack);
        EXPECT_FALSE(cup.IsCurrentlyPickedUp());
        EXPECT_FALSE(hero.actor->IsAlreadyHeld());
        EXPECT_FALSE(Listed(*hero.actor, cup)) << "the put-back drops it from the list";
        hero.actor->OnItemEnter(&cup);
        hero.actor->HandleActorInteractions();
        EXPECT_TRUE(cup.IsCurrentlyPickedUp());

        EXPECT_EQ(record.pickups, c.pickups);
        EXPECT_EQ(record.putbacks, c.putbacks);
        EXPECT_EQ(source->playCount(), 3) << "a clip for every change";
        EXPECT_EQ(source->clip->name, "pick");
        EXPECT_FLOAT_EQ(source->volume, 1.0f);
        EXPECT_TRUE(hero.InputLive()) << "a pickable never freezes";
        EXPECT_NE(hero.body->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
    }
}

// A put-back repeats with Repeat: put back three times, three events.
TEST(Interaction, PutBackEventsRepeatWithRepeat) {
    engine::HeadlessEngine e;
    Hero hero = MakeHero(nullptr, Vector3(100, 0, 0));
    PickRecord record;
    auto& cup = MakePickable("Cup", record, ERepeatMode::Onetime, ERepeatMode::Repeat);
    e.step(2);
    for (int i = 0; i < 3; ++i) {
        cup.PickPut(hero.actor);
        cup.PickPut(hero.actor);
    }
    EXPECT_EQ(record.pickups, 1);
    EXPECT_EQ(record.putbacks, 3);
}

// Holding A with B also listed: one press puts A back and does not pick B up, in either order of
// the list; the next press picks B up. A held item is touched even after it left the trigger.
TEST(Interaction, AHeldPickableIsPutBackAndBlocksTheOtherForThatPress) {
    for (bool heldFirst : {true, false}) {
        SCOPED_TRACE(heldFirst ? "A first" : "B first");
        engine::HeadlessEngine e;
        Hero hero = MakeHero(nullptr, Vector3(100, 0, 0));
        PickRecord ra, rb;
        auto& a = MakePickable("A", ra, ERepeatMode::Repeat, ERepeatMode::Repeat);
        auto& b = MakePickable("B", rb, ERepeatMode::Repeat, ERepeatMode::Repeat);
        e.step(2);
        hero.actor->OnItemEnter(&a);
        hero.actor->HandleActorInteractions();
        ASSERT_TRUE(a.IsCurrentlyPickedUp());
        hero.actor->OnItemExit(&a);
        if (heldFirst) {
            hero.actor->HandleActorInteractions();  // lists A again only while pressing
            hero.actor->OnItemEnter(&a);
            a.PickPut(hero.actor);
            ASSERT_TRUE(a.IsCurrentlyPickedUp());
            hero.actor->OnItemEnter(&b);
        } else {
            hero.actor->OnItemEnter(&b);
            hero.actor->OnItemEnter(&a);
        }
        const int aPut = ra.putbacks, bPicked = rb.pickups;
        hero.actor->HandleActorInteractions();
        EXPECT_FALSE(a.IsCurrentlyPickedUp());
        EXPECT_EQ(ra.putbacks, aPut + 1);
        EXPECT_EQ(rb.pickups, bPicked) << "B is not picked up in the same press";
        hero.actor->HandleActorInteractions();
        EXPECT_TRUE(b.IsCurrentlyPickedUp()) << "the next press picks B";
    }
}

// Multiple touches every item listed at the press, also when a touch unlists the item before it
// (the put-back of a held pickable).
TEST(Interaction, MultipleTouchesEveryListedItem) {
    engine::HeadlessEngine e;
    Hero hero = MakeHero(nullptr, Vector3(100, 0, 0));
    PickRecord record;
    auto& cup = MakePickable("Cup", record, ERepeatMode::Repeat, ERepeatMode::Repeat);
    auto& lamp = MakeItem("Lamp", Vector3(-100, 0, 0));
    int lampTouches = 0;
    lamp.interactEvent->AddListener([&](InteractableActor*) { ++lampTouches; });
    e.step(2);
    hero.actor->OnItemEnter(&cup);
    hero.actor->HandleActorInteractions();
    ASSERT_TRUE(cup.IsCurrentlyPickedUp());
    hero.actor->OnItemEnter(&lamp);
    hero.actor->HandleActorInteractions();  // [cup, lamp]: the cup goes back and leaves the list
    EXPECT_EQ(record.putbacks, 1);
    EXPECT_EQ(lampTouches, 1) << "the lamp is not skipped when the cup leaves the list before it";
}

// MostClosedZ and MostClosedXY: the nearest item is touched; of equally near ones the one that
// came first; XY measures from the transform, not from the collider offset.
TEST(Interaction, ClosestFilterTieBreaks) {
    struct Case {
        const char* name;
        InteractionDetectionFilter filter;
        Vector3 first, second;
        const char* touched;
    };
    const Case cases[] = {
        {"z nearer second", InteractionDetectionFilter::MostClosedZ, Vector3(0, 0, 3), Vector3(9, 9, -1), "Second"},
        {"z tie keeps the first", InteractionDetectionFilter::MostClosedZ, Vector3(0, 0, 2), Vector3(0, 0, -2), "First"},
        {"xy nearer first", InteractionDetectionFilter::MostClosedXY, Vector3(1, 0, 9), Vector3(0, 3, 0), "First"},
        {"xy tie keeps the first", InteractionDetectionFilter::MostClosedXY, Vector3(0, 2, 0), Vector3(-2, 0, 5),
         "First"},
        {"xy from the transform", InteractionDetectionFilter::MostClosedXY, Vector3(4.5f, 0, 0), Vector3(-1.5f, 0, 0),
         "Second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::HeadlessEngine e;
        Hero hero = MakeHero(nullptr, Vector3(0, 0, 0));
        hero.go->GetComponent<engine::BoxCollider2D>()->SetOffset(engine::Vector2(4, 0));
        hero.actor->filter = c.filter;
        Lines touched;
        auto& first = MakeItem("First", c.first);
        auto& second = MakeItem("Second", c.second);
        first.interactEvent->AddListener([&](InteractableActor*) { touched.push_back("First"); });
        second.interactEvent->AddListener([&](InteractableActor*) { touched.push_back("Second"); });
        e.step(1);
        hero.actor->actorInteractableItems.clear();
        hero.actor->OnItemEnter(&first);
        hero.actor->OnItemEnter(&second);
        hero.actor->HandleActorInteractions();
        EXPECT_EQ(touched, (Lines{c.touched}));
    }
}

// ByRaycast: the press touches the item under the actor (a point query at ActorPosition, the
// collider offset included); nothing under it touches nothing.
TEST(Interaction, ARaycastActorTouchesTheItemUnderIt) {
    engine::HeadlessEngine e;
    Hero hero = MakeHero(nullptr, Vector3(0, 0, 0));
    hero.actor->detectionMethod = InteractableActor::EDetectionMethod::ByRaycast;
    hero.go->SetLayer(2);  // the hero's own collider is not hit
    hero.go->GetComponent<engine::BoxCollider2D>()->SetOffset(engine::Vector2(5, 0));
    int touches = 0;
    auto& cup = MakeItem("Cup", Vector3(5, 0, 0));
    cup.interactEvent->AddListener([&](InteractableActor*) { ++touches; });
    e.step(1);
    EXPECT_EQ(hero.actor->ActorPosition(), Vector3(5, 0, 0));
    hero.actor->HandleActorInteractions();
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(hero.actor->lastRay.origin, Vector3(5, 0, 1)) << "ActorPosition plus the unit forward";
    hero.go->GetComponent<engine::BoxCollider2D>()->SetOffset(engine::Vector2(-5, 0));
    hero.actor->HandleActorInteractions();
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(hero.actor->HoverRaycast().collider.get(), nullptr);
}

// Sounds: an empty clip list plays nothing (and does not fail); sounds enabled without an audio
// source are reported when the item wakes and every clip is skipped.
TEST(Interaction, PickableSoundsWithoutClipsOrSource) {
    engine::HeadlessEngine e;
    Hero hero = MakeHero(nullptr, Vector3(100, 0, 0));
    PickRecord record;
    auto& cup = MakePickable("Cup", record, ERepeatMode::Repeat, ERepeatMode::Repeat);
    cup.putBackSounds.clear();
    e.step(2);
    auto* source = cup.gameObject().GetComponent<engine::AudioSource>();
    cup.PickPut(hero.actor);
    cup.PickPut(hero.actor);
    EXPECT_EQ(source->playCount(), 1) << "the pick-up clip only";
    EXPECT_EQ(record.putbacks, 1);

    engine::LogCapture log;
    auto& mute = MakeItem<InteractableItemPickable>("Mute", Vector3(-100, 0, 0), [](InteractableItemPickable& item) {
        item.pickupSounds = {std::make_shared<engine::AudioClip>("pick", 0.2f)};
    });
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[Mute] enable sound option but without any audio source attached"));
    mute.PickPut(hero.actor);
    EXPECT_TRUE(mute.IsCurrentlyPickedUp());
}

// The interact sound of a real audio unit goes to the audio service by the unit's sound-table id
// (no such row here: the service says so and nothing plays).
TEST(Interaction, TheInteractSoundGoesToTheAudioServiceByTableId) {
    engine::HeadlessEngine e;
    auto& cup = MakeItem("Cup", Vector3(0, 0, 0), [](InteractableItemStatic& item) {
        item.playSoundOnInteract = true;
        auto& unit = item.gameObject().AddComponent<Codes::Modules::AudioSystem::Units::InteractableAudioPlayerUnit>();
        unit.soundEventTableSelector.soundTableId = 424242;
        item.audioUnit = &unit;
    });
    engine::LogCapture log;
    cup.InteractWith(engine::RaycastHit2D{}, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "id: 424242"));
    EXPECT_EQ(cup.audioUnit->PlayAudio(Codes::Modules::AudioSystem::EAudioPlayerType::Sound), 0u);
    Codes::Modules::AudioSystem::AudioManager::ResetForTests();
}

// A start listener that registers the next freeze's listener during a body freeze keeps it.
TEST(Interaction, AFreezeListenerCanRegisterTheNextOne) {
    engine::HeadlessEngine e;
    Hero hero = MakeHero(nullptr, Vector3(100, 0, 0));
    e.step(2);
    auto& disable = engine::GameObject::Create("Freezer").AddComponent<InteractableDisable>();
    Lines calls;
    ActorAction second([&](engine::Transform*, InteractableActor*) { calls.push_back("second"); });
    disable.OnStartFreeze(ActorAction([&](engine::Transform*, InteractableActor*) {
        calls.push_back("first");
        disable.OnStartFreeze(second);
    }));
    disable.DisableRigidbodySimulation(hero.mover, hero.actor);
    disable.DisableRigidbodySimulation(hero.mover, hero.actor);
    EXPECT_EQ(calls, (Lines{"first", "second"}));
}
