// Every sound a level's description names, heard where it happens: one row per sound, with the
// scene, how a player reaches the moment (driven by the level's own commands, inputs and
// clock), and the sound-table id. A row loads the real scene, drives it there, and checks that
// the sound was posted to the sound engine (the recorded calls) and that the mix, with every
// other sound stopped in the frame of the post, holds that sound in the 0.3 s after it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/Levels/Common/Title/LevelTitleController.h"
#include "Codes/Levels/L000/Container/ViewController/TutorialFlowController.h"
#include "Codes/Levels/L001/BirthMainActorController.h"
#include "Codes/Levels/L001/Container/BirthContainer.h"
#include "Codes/Levels/L003/BusStopMainActorController.h"
#include "Codes/Levels/L003/Container/ViewController/BulletinBoard.h"
#include "Codes/Levels/L003/Container/ViewController/StreetControllers.h"
#include "Codes/Levels/L003/Container/WaitInBusStopContainer.h"
#include "Codes/Levels/L005/Container/ViewController/RainBulletGame.h"
#include "Codes/Levels/L005/Container/WaitRainStopContainer.h"
#include "Codes/Levels/L005/Interaction/RainInteractables.h"
#include "Codes/Levels/L005/WaitRainStopMainActorController.h"
#include "Codes/Levels/L006/Container/MobileGameAdContainer.h"
#include "Codes/Levels/L006/Container/MobileGameApp/MobileGameAppManager.h"
#include "Codes/Levels/L006/Container/ViewController/PhoneViewControllers.h"
#include "Codes/Levels/L006/MobileGameMainActorController.h"
#include "Codes/Levels/L018/Container/WaitForCarouselContainer.h"
#include "Codes/Levels/L060/Container/Interaction/KnockRoomCellInteractable.h"
#include "Codes/Levels/L060/Container/WaitForPoopContainer.h"
#include "Codes/Levels/L068/SoftwareRespondingMainActor.h"
#include "Codes/Levels/L069/Gameplay/Triggers/CatBoxTrigger.h"
#include "Codes/Levels/L069/Interaction/LaserPointerOnTableInteractable.h"
#include "Codes/Levels/L069/LaserPointerSubActorController.h"
#include "Codes/Levels/L069/DailyMeetingMainActorController.h"
#include "Codes/Levels/L069/Gameplay/OfficeRun/Obstacles.h"
#include "Codes/Levels/L069/Interaction/MeetingRoomDoorInteractable.h"
#include "Codes/Levels/L069/OfficeRunSubActorController.h"
#include "Codes/Levels/L081/Container/ViewController/CradleControllers.h"
#include "engine/physics/Collider.h"
#include "Codes/Levels/Common/AppModule/ClickAppButtonCommand.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AudioSystem/AudioSystemUtility.h"
#include "Codes/Modules/AudioSystem/Units/AudioPlayableUnit.h"
#include "engine/audio/SoundEngine.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "scenes/L000/L000Scene.h"
#include "scenes/L003/L003Scene.h"
#include "scenes/L018/L018Scene.h"
#include "support/BuiltScenes.h"
#include "support/FreshContainer.h"

namespace {

namespace L001 = Codes::Levels::L001;
namespace L003 = Codes::Levels::L003;
namespace L005 = Codes::Levels::L005;
namespace L006 = Codes::Levels::L006;
namespace L018 = Codes::Levels::L018;
namespace L060 = Codes::Levels::L060;
namespace L068 = Codes::Levels::L068;
namespace L069 = Codes::Levels::L069;
namespace L081 = Codes::Levels::L081;
using Title = Codes::Levels::Common::Title::LevelTitleController;

// Declared ahead because the two types need each other: a row holds functions that take the test
// class, and the test class is parametrised by the row.
class LevelSoundsHeard;
using Reach = std::function<void(LevelSoundsHeard&)>;

// An aggregate filled in field order, so a row may stop after any field and leave the rest at
// their defaults; to reach `stops` it has to write nullptr for `heardWhen`. The texts are plain
// pointers, so whatever they point to must outlive the rows. Literals do, and so do the names kept
// in the list of built scenes.
struct SoundRow {
    const char* scene;
    int soundTableId;
    // Goes into the failure trace next to the scene and the id, so it should tell a reader how to
    // reach the moment by hand.
    const char* how;
    Reach reach;           // drives the scene to the moment (it may set `ignore`)
    // Turned into frames at 60 a second, so 10.0 allows 600 frames even while the game's time
    // stands still. Time spent inside `reach` is not counted.
    double within = 10.0;  // seconds the sound may take once `reach` returns
    // Where the sound is meant to be heard later than at its start (an engine that sounds as
    // its vehicle nears Adam), the moment it is heard.
    std::function<bool(LevelSoundsHeard&)> heardWhen = nullptr;
    // A stop event: the sound-table id of the sound it stops, which is no longer heard.
    int stops = 0;
    // The persistent UI is loaded first, as after the start-up (the notebook, the toy panel, the
    // stickers' flights).
    bool withPersistentUi = false;
};

// GoogleTest builds a fresh object for each row, so `ignore` starts at 0 each time. The fixture's
// members are protected, and the drivers are free functions outside the class, which is why they
// are made public here.
class LevelSoundsHeard : public Tests::Levels::LevelScenarioFixture, public ::testing::WithParamInterface<SoundRow> {
public:
    // The rows' drivers step the level as the fixture does.
    using LevelScenarioFixture::Now;
    using LevelScenarioFixture::StepSeconds;
    using LevelScenarioFixture::StepUntil;
    using LevelScenarioFixture::SoundTimes;
    using LevelScenarioFixture::e;

    // Posts of the row's sound to leave out (the same sound posted before the row's moment).
    size_t ignore = 0;
    // The test waits for more posts than this count: with two posts so far, it waits for a third.
    // Call it just before the action that should sound, because a post made between that action
    // and this call would be left out as well.
    void IgnoreSoFar() { ignore = SoundTimes(GetParam().soundTableId).size(); }

    bool In(const std::string& state) const { return Flow()->IsInState(state); }
    void StepUntilIn(const std::string& state, double seconds) {
        // A failed ASSERT ends this helper but not the driver that called it. The test body checks
        // for the failure once the driver has returned.
        ASSERT_TRUE(StepUntil([&] { return In(state); }, seconds)) << "never reached " << state;
    }
    // The level's end: the state its own code triggers when the goal is reached.
    void EndTheLevel(const std::string& playState = "Interaction") {
        // The half second lets play settle before it is ended. The result of the trigger is
        // asserted, so a state that refuses "End" fails here and not later as a sound that never
        // came.
        StepUntilIn(playState, 20);
        StepSeconds(0.5);
        ASSERT_TRUE(Flow()->TriggerState("End"));
    }

    // ---- L001
    L001::BirthMainActorController* Adam1() { return engine::FindObjectOfType<L001::BirthMainActorController>(); }
    // Reads the live value from the container on each call, so it can be polled inside a StepUntil
    // predicate.
    L001::Container::Model::EAdamState AdamState1() {
        return L001::Container::BirthContainer::Instance()->GetModel<L001::Container::Model::BirthModel>()->adamState.Value();
    }
    // Walks Adam off the front of the bridge, lets go once he falls.
    void FallOffTheBridge() {
        using S = L001::Container::Model::EAdamState;
        // One move command is enough to keep Adam walking while frames run, so it is sent once and
        // cancelled only after the model reports Falling. Cancelling sooner would leave him
        // standing on the bridge.
        StepSeconds(0.5);
        Adam1()->OnPerformMove({0, -1});
        ASSERT_TRUE(StepUntil([&] { return AdamState1() == S::Falling; }, 3)) << "Adam did not leave the bridge";
        Adam1()->OnCancelMove({0, 0});
    }
    // Falls and, in the water, drifts to x.
    void FallAndDriftTo(float x) {
        using S = L001::Container::Model::EAdamState;
        FallOffTheBridge();
        // Adam is moved only once he is in the water, so the jump in x does not disturb the fall.
        // He is set down at x at once with his height kept, and no time passes in drifting. The
        // rows use -26 for the fisherman's reach and -50 for a place beyond him.
        ASSERT_TRUE(StepUntil([&] { return AdamState1() == S::InWater; }, 5)) << "Adam did not reach the water";
        engine::Vector3 p = Adam1()->transform().position();
        Adam1()->transform().SetPosition({x, p.y, 0});
    }

    // ---- L003
    L003::BusStopMainActorController* Adam3() { return engine::FindObjectOfType<L003::BusStopMainActorController>(); }
    L003::Container::WaitInBusStopModel* Model3() {
        return L003::Container::WaitInBusStopContainer::Instance()->GetModel<L003::Container::WaitInBusStopModel>();
    }
    // Three frames run after the move, so that whatever depends on Adam's position has caught up
    // before the next press. Callers can therefore press straight after this returns.
    void PutAdam3At(float x) {
        Adam3()->transform().SetPosition({x, Scenes::L003::kSidewalkY + 1, 0});
        StepSeconds(3.0 / 60);
    }
    void Press3() { Adam3()->OnStartPerformInteraction(true); }
    // Only brings Adam to one unit left of the flyer man, once play has begun. The flyer is taken
    // by the Press3() that the rows send afterwards.
    void TakeFlyer() {
        StepUntilIn("Interaction", 10);
        PutAdam3At(Scenes::L003::kFlyerManX - 1.0f);
    }

    // ---- L005
    L005::Container::ViewController::BulletGameController* Hand5() {
        return engine::FindObjectOfType<L005::Container::ViewController::BulletGameController>();
    }
    // Inside the function the parameter is a named object, so SendCommand receives an lvalue even
    // when a row passes a temporary. The temporary lives until the call has finished.
    template <class C>
    void Send5(C&& command) {
        L005::Container::WaitRainStopContainer::Container()->SendCommand(command);
    }
    // Looks through the shop window and waits for the bullet game to start.
    void StartBulletGame() {
        using namespace L005::Container;
        StepUntilIn("Interaction", 15);
        // Shortened before the view changes, so that the game started by looking through the
        // window uses the half second and not the scene's own delay.
        Hand5()->preGameTime = 0.5f;
        Send5(Command::SwitchViewStateCommand(Model::EViewState::LookingThroughWindow));
    }
    void WaitForBulletGame() {
        // The rows that take coins or close the game need it to be Enabled, and calling them
        // during the lead-in would test another state. The further 0.3 s moves past the very frame
        // of the change.
        ASSERT_TRUE(StepUntil([&] { return Hand5()->state == L005::Container::ViewController::EBulletGameState::Enabled; }, 6));
        StepSeconds(0.3);
    }
    Codes::Modules::InteractableSystem::Actors::InteractableActor* Actor5() {
        // Null when the scene has no Adam or he carries no such component; the rows assert on it
        // before they use it.
        auto* adam = engine::FindObjectOfType<L005::WaitRainStopMainActorController>();
        return adam ? adam->gameObject().GetComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>() : nullptr;
    }

    // ---- L006
    void Click6(L006::Container::EGamePageType page, int index) {
        // Dereferencing the pointer hands SendCommand an lvalue, and the command lives until the
        // end of this statement. No frame is run here, so two clicks in a row fall into the same
        // frame unless the row steps between them.
        L006::Container::MobileGameAdContainer::Container()->SendCommand(
            *std::make_unique<Codes::Levels::Common::AppModule::ClickAppButtonCommand>(page, index));
    }
    L006::Container::MobileGameApp::MobileGameAppManager* Phone() {
        return engine::FindObjectOfType<L006::Container::MobileGameApp::MobileGameAppManager>();
    }
    L006::Container::Model::MobileGameModel* Model6() {
        return L006::Container::MobileGameAdContainer::Instance()->GetModel<L006::Container::Model::MobileGameModel>();
    }
    void InGame6() { StepUntilIn("InGame", 5); }
    // ---- L018
    // A can reaches the sky zone: it falls onto the carousel, whose ride the hit stops.
    void HitCarousel18() {
        // The hit is sent as the command itself, so the rows do not depend on throwing a can
        // accurately. One second of play runs first, with the ride going.
        StepUntilIn("Interaction", 5);
        StepSeconds(1);
        L018::Container::Command::HitCarouselCommand hit;
        L018::Container::WaitForCarouselContainer::Container()->SendCommand(hit);
    }
    engine::Rigidbody2D* Can18() {
        // Found by its object name, so renaming the can in the scene breaks the rows that push or
        // drop it. Null when it is absent.
        auto* can = engine::GameObject::Find("SodaCan");
        return can ? can->GetComponent<engine::Rigidbody2D>() : nullptr;
    }
    // True puts the finger down and false lifts it. The two are separate calls because the wiping
    // sound lasts for as long as the finger stays down.
    void Press6(bool down) { engine::FindObjectOfType<L006::MobileGameMainActorController>()->PerformInteraction(down); }

protected:
    // After the common set-up, the containers of L001 and L006 are dropped, so AdamState1() and
    // Model6() read the models of this row's level and not those of a row run earlier.
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        testsupport::ForgetContainer<L001::Container::BirthContainer>();
        testsupport::ForgetContainer<L006::Container::MobileGameAdContainer>();
    }
};

using T6 = L006::Container::EGamePageType;

// A vehicle of L003 whose engine plays that sound is within 5 units of Adam (its sound's
// distance parameter, which silences it at 20).
std::function<bool(LevelSoundsHeard&)> NearAdam(int soundTableId) {
    // The returned predicate is asked once a frame after the post. It needs one unit that carries
    // the given sound id, is playing, and is less than 5 units away on either side: with Adam at x
    // = 10, a unit at 14.5 counts and one at 15 does not. Height is ignored. Without Adam or such
    // a unit it is false, and the wait goes on.
    return [soundTableId](LevelSoundsHeard& f) {
        auto* adam = f.Adam3();
        if (!adam) return false;
        for (auto* unit : engine::FindObjectsOfType<L003::Container::ViewController::BusStopMovingUnitAudioController>()) {
            auto* hub = unit->gameObject().GetComponent<Codes::Modules::AudioSystem::Units::AudioSoundHubSetter>();
            // The position is taken from the locator where the unit has one, since the unit's own
            // transform may lie elsewhere than the point meant to be heard.
            const engine::Transform& at = unit->locator ? *unit->locator : unit->transform();
            if (hub && hub->soundTableId == soundTableId && unit->playingId != 0 &&
                std::fabs(at.position().x - adam->transform().position().x) < 5.0f)
                return true;
        }
        return false;
    };
}

// The end of a level: the goal title's tick (100000009) and, after it, the level-finish melody
// (100000008), in every level built on the level template.
std::vector<SoundRow> TitleRows() {
    // The tutorial ends by its own timeline.
    std::vector<SoundRow> rows = {
        {"L000", Title::kCheckSoundId, "the tutorial's end (its last lesson): the goal title is ticked", [](LevelSoundsHeard&) {}, 50},
        {"L000", Title::kFinishMelodyId, "the tutorial's end: the finish melody after the tick", [](LevelSoundsHeard&) {}, 52},
    };
    // Every other built level, from its state of play (L006's game runs in "InGame", L058's play in
    // "Running", which it enters in the same frame as "Interaction").
    for (const std::string& scene : testsupport::BuiltLevels()) {
        // The tutorial already has its two rows above. They wait out its whole timeline and are
        // not driven to "End".
        if (scene == "L000") continue;
        // The state in which "End" may be triggered. A level whose play runs in a state with
        // another name needs a case here, or EndTheLevel() waits 20 s and fails.
        const std::string state = scene == "L006" ? "InGame" : scene == "L058" ? "Running" : "Interaction";
        // (The names live as long as the list of built scenes.)
        const char* name = Codes::StartupSequence::BuiltScenes().at(scene).name.c_str();
        // The state is captured by value because the lambda runs long after this loop. The limits
        // count from the trigger of "End": 3 s for the tick, and 6 s for the melody because it
        // follows the tick.
        rows.push_back({name, Title::kCheckSoundId, "the level's end: the goal title is ticked",
                        [state](LevelSoundsHeard& f) { f.EndTheLevel(state); }, 3});
        rows.push_back({name, Title::kFinishMelodyId, "the level's end: the finish melody after the tick",
                        [state](LevelSoundsHeard& f) { f.EndTheLevel(state); }, 6});
    }
    return rows;
}

// Builds plain data and runs before any fixture exists, so scenes, models and the engine are
// touched only inside the drivers. These outlive the call and therefore capture by value. RowName
// calls it again for each test, so it has to give the same rows in the same order every time.
std::vector<SoundRow> Rows() {
    using namespace std::string_literals;
    namespace L000Layout = Scenes::L000;
    // Looks up when a lesson begins on the tutorial's timeline, so that the limits follow the
    // layout when it changes. A lesson at 12 s plus a margin of 1 gives a limit of 13 s, or 780
    // frames. An unknown name gives -1, which leaves a limit near zero, and the row fails.
    auto lesson = [](const char* name) {
        for (const auto& [n, t] : L000Layout::Timeline())
            if (name == std::string(n)) return static_cast<double>(t);
        return -1.0;
    };
    // For sounds the level makes unaided. As nothing is driven, the row's limit counts from just
    // after "Introduction" and has to cover the whole wait.
    auto idle = [](LevelSoundsHeard&) {};
    // L069: the laser pointer taken from the table; the dot laid on the cat's box.
    auto pickUp69 = [](LevelSoundsHeard& f) {
        f.StepUntilIn("Interaction", 5);
        engine::FindObjectOfType<L069::Interaction::LaserPointerOnTableInteractable>()->PickUpLaserPointer();
    };
    auto cat69 = [pickUp69](LevelSoundsHeard& f) {
        pickUp69(f);
        // Leaves out whatever the pick-up itself posted, so only sounds caused by the dot on the
        // box count.
        f.IgnoreSoFar();
        auto* dot = engine::FindObjectOfType<L069::LaserPointerSubActorController>();
        // The trigger's handler is called directly with the dot's own collider, so the row need
        // not steer the dot across the scene or wait for a physics contact.
        engine::FindObjectOfType<L069::Gameplay::Triggers::CatBoxTrigger>()->OnTriggerEnter2D(*dot->gameObject().GetComponent<engine::Collider2D>());
    };
    // L069: Adam uses the door; the office run; the runner into a fatal office door.
    auto door69 = [](LevelSoundsHeard& f) {
        f.StepUntilIn("Interaction", 5);
        auto* adam = engine::FindObjectOfType<L069::DailyMeetingMainActorController>();
        // The door is used through its own interaction, with Adam's actor and an empty ray hit, so
        // he does not have to be walked to it first.
        engine::FindObjectOfType<L069::Interaction::MeetingRoomDoorInteractable>()->InteractWith({}, adam->interactableActor.get());
    };
    auto run69 = [](LevelSoundsHeard& f) {
        f.StepUntilIn("Interaction", 5);
        // The mark is set before the switch, so music started by the switch itself still counts.
        f.IgnoreSoFar();
        // Writing the control type in the model starts the run without playing through the
        // meeting. The two frames that follow let the listeners act on the change before a row
        // looks for the runner.
        L069::Container::DailyMeetingContainer::LiveModel()->PlayerControlType.SetValue(L069::EPlayerControlType::OfficeRun);
        f.e.step(2);
    };
    auto jump69 = [run69](LevelSoundsHeard& f) {
        run69(f);
        engine::FindObjectOfType<L069::OfficeRunSubActorController>()->OnStartPerformUp(true);
    };
    auto collapse69 = [run69](LevelSoundsHeard& f) {
        run69(f);
        // An obstacle made for this row alone: a trigger collider with the detector of an office
        // door. It is handed straight to the runner's contact handler, so its position does not
        // matter.
        auto& wall = engine::GameObject::Create("FatalOfficeDoor");
        wall.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        wall.AddComponent<L069::Gameplay::OfficeRun::DoorObstacleDetector>();
        // Moves the mark set by run69 forward, so sounds from the start of the run are not taken
        // for those of the collapse.
        f.IgnoreSoFar();
        engine::FindObjectOfType<L069::OfficeRunSubActorController>()->OnBodyTriggerEnter(*wall.GetComponent<engine::Collider>());
    };
    // L068: clicks of the pointer on the frozen application, 0.1 s apart, once it is frozen.
    auto clicks68 = [](int n) {
        // Each click is down for one frame, and five more frames follow its release, so presses
        // are 6 frames or 0.1 s apart. Five clicks take 4 x 6 + 1 = 25 frames. The last has no
        // pause after it, so the test begins to listen at once.
        return [n](LevelSoundsHeard& f) {
            f.StepUntilIn("Interaction", 5);
            f.IgnoreSoFar();
            for (int i = 0; i < n; ++i) {
                engine::InputSystem::Current().QueueKey(engine::Key::Space, true);
                f.e.step(1);
                engine::InputSystem::Current().QueueKey(engine::Key::Space, false);
                if (i + 1 < n) f.e.step(5);
            }
        };
    };
    // L060: presses on the taken cell's door, a walk, the meter dropped, once play has begun.
    using L060Container = L060::Container::WaitForPoopContainer;
    auto knock60 = [](int presses) {
        return [presses](LevelSoundsHeard& f) {
            f.StepUntilIn("Interaction", 10);
            // The meter's lid pops 1 s into play; 1.6 s puts that behind us before Adam is given
            // anything to do. The other L060 drivers wait the same time.
            f.StepSeconds(1.6);
            auto* door = engine::FindObjectOfType<L060::Container::Interaction::KnockRoomCellInteractable>();
            // An ASSERT needs a function that returns nothing, which the drivers do. It ends the
            // lambda before the missing door would be used.
            ASSERT_TRUE(door);
            for (int i = 0; i < presses; ++i) {
                if (i > 0) f.StepSeconds(2.2);  // his knock done and the pointer his again
                door->InteractWith(engine::RaycastHit2D{}, nullptr);
            }
        };
    };
    auto walk60 = [](engine::Vector2 to) {
        return [to](LevelSoundsHeard& f) {
            f.StepUntilIn("Interaction", 10);
            f.StepSeconds(1.6);
            f.IgnoreSoFar();
            // The target has no interactable (nullptr), so Adam simply walks to the point. The
            // command is a named object because SendCommand takes an lvalue, and the 2D point gets
            // z = 0.
            L060::Container::Command::MoveToInteractableCommand walk(engine::Vector3{to.x, to.y, 0}, nullptr);
            L060Container::Container()->SendCommand(walk);
        };
    };
    auto drop60 = [](LevelSoundsHeard& f) {
        f.StepUntilIn("Interaction", 10);
        f.StepSeconds(1.6);
        f.IgnoreSoFar();
        // Forces the state directly and does not wait for the meter to fail. Three rows share this
        // driver and differ only in the sound they listen for.
        L060::Container::Command::ChangeSpamStateCommand drop(L060::Container::ESpamState::Dropped);
        L060Container::Container()->SendCommand(drop);
    };
    // Each row loads its scene afresh and checks one sound, since measuring a sound silences all
    // the others. Moments with several sounds therefore appear several times with the same driver.
    // The order matters for test names: a new row placed before one with the same scene and id
    // changes the later one's suffix.
    std::vector<SoundRow> rows = {
        // ---- the start menu
        {"L000GameStart", 100000010, "the start menu's music, at its start", idle, 2},
        // ---- L000, the tutorial
        {"L000", Codes::Levels::L000::Container::ViewController::TutorialFlowController::kMusicSoundTableId,
         "the tutorial's music, at its start", idle, 2},
        {"L000", L000Layout::kTextShowSound, "the opening line fades in", idle, lesson("ShowStartText") + 1},
        {"L000", L000Layout::kTextHideSound, "the opening line fades out", idle, lesson("HideStartText") + 1},
        {"L000", L000Layout::kShowImageSound, "the fidget toy's guide picture shows", idle, lesson("ShowFidgetToyGuide") + 1.5},
        {"L000", L000Layout::kKeyClickSound, "Tab pressed in the toy lesson: its key picture clicks",
         [lesson](LevelSoundsHeard& f) {
             // Steps only the time still missing, so the key goes down 1 s after the guide appears
             // however much has already run. With the guide at 30 s and the clock at 0.02, that is
             // 30.98 s.
             f.StepSeconds(lesson("ShowFidgetToyGuide") + 1.0 - f.Now());
             engine::InputSystem::Current().QueueKey(engine::Key::Tab, true);
         },
         1},
        // ---- L001, the bridge
        {"L001", L001::Sounds::L001_Music_Bridge, "the level's music, at \"Entry\"", idle, 2},
        {"L001", L001::Sounds::L001_Voice_Baby, "Adam falls off the bridge into the water", [](LevelSoundsHeard& f) { f.FallOffTheBridge(); }, 5},
        {"L001", L001::Sounds::L001_Voice_Baby, "Adam five or fewer places behind the head: a head bubble lands from its jump", idle, 40},
        {"L001", L001::Sounds::L001_Fork_Strike, "in the water within the fisherman's reach: the fork strikes",
         [](LevelSoundsHeard& f) { f.FallAndDriftTo(-26.0f); }, 5},
        {"L001", L001::Sounds::L001_Bubble_FlyAway, "thrown back by the fork: the bubble in his slot flies away",
         [](LevelSoundsHeard& f) { f.FallAndDriftTo(-26.0f); }, 10},
        {"L001", L001::Sounds::L001_BackToTalk, "drifting past the fisherman: the talk that puts him back",
         [](LevelSoundsHeard& f) { f.FallAndDriftTo(-50.0f); }, 30},
        {"L001", L001::Sounds::L001_Fence_Rise, "the fifth fall raises the fences",
         [](LevelSoundsHeard& f) {
             using S = L001::Container::Model::EAdamState;
             // Four complete rounds, each waiting until the fisherman has put Adam back on the
             // bridge, because a new fall can start only from there. The fifth fall need not reach
             // the water, so it uses the shorter helper.
             for (int fall = 1; fall <= 4; ++fall) {
                 f.FallAndDriftTo(-26.0f);
                 ASSERT_TRUE(f.StepUntil([&] { return f.AdamState1() == S::OnBridge; }, 15)) << "not thrown back";
             }
             f.FallOffTheBridge();
         },
         2},
        // ---- L003, the bus stop
        {"L003", L003::Sounds::L003_Music_BusStop, "the level's music, at its start", idle, 2},
        {"L003", L003::Sounds::L003_Car_Engine, "the first car drives past Adam", idle, 10, NearAdam(L003::Sounds::L003_Car_Engine)},
        {"L003", L003::Sounds::L003_Bus_Engine, "the bus comes to the stop", idle, 45, NearAdam(L003::Sounds::L003_Bus_Engine)},
        {"L003", L003::Sounds::L003_Carpet_Whoosh, "Adam away from the stop misses the bus: the flying carpet among the cars after it",
         [](LevelSoundsHeard& f) {
             f.StepUntilIn("Interaction", 10);
             // Six units from the stop, so the bus leaves without him. The row then waits for the
             // carpet twice: for its post, and for the moment it comes near Adam.
             f.PutAdam3At(Scenes::L003::kBusStopX - 6.0f);
         },
         60, NearAdam(L003::Sounds::L003_Carpet_Whoosh)},
        {"L003", L003::Sounds::L003_Flyer_Raise, "Adam takes a flyer from the flyer man",
         [](LevelSoundsHeard& f) {
             f.TakeFlyer();
             f.Press3();
         },
         1},
        {"L003", L003::Sounds::L003_Flyer_Release, "holding a flyer, a press with nothing in reach lets it fly",
         [](LevelSoundsHeard& f) {
             // The same press does both things: beside the man it takes the flyer, and four units
             // from the stop, with nothing in reach, it releases it. The half second between lets
             // the taking finish.
             f.TakeFlyer();
             f.Press3();
             f.StepSeconds(0.5);
             f.PutAdam3At(Scenes::L003::kBusStopX - 4.0f);
             f.Press3();
         },
         1},
        {"L003", L003::Sounds::L003_Flyer_Affix, "a flyer pinned on the bulletin board",
         [](LevelSoundsHeard& f) {
             // Three presses with three meanings: the first takes the flyer, the second opens the
             // board's view, and the third pins the flyer where the hand is. Each needs its place
             // or view to be reached first, hence the steps between them.
             f.TakeFlyer();
             f.Press3();
             f.StepSeconds(0.5);
             f.PutAdam3At(Scenes::L003::kBoardX - 2.0f);
             f.Press3();
             auto* board = engine::FindObjectOfType<L003::Container::ViewController::BulletinBoardController>();
             ASSERT_NE(board, nullptr);
             // Both conditions are needed: the model may already show the board's view while the
             // hand, which is moved below, does not exist yet.
             ASSERT_TRUE(f.StepUntil(
                 [&] { return f.Model3()->ViewState.Value() == L003::Container::EViewState::BulletinBoard && board->handGroup; }, 5));
             f.StepSeconds(1.5);
             // Moves the hand to a position the scene itself uses for a flyer, so the press falls
             // on a valid part of the board. The three frames let the new position take effect
             // first.
             board->handGroup->SetLocalPosition(Scenes::L003::kInitialFlyers[0]);
             f.StepSeconds(3.0 / 60);
             f.Press3();
         },
         3},
        {"L003", L003::Sounds::L003_Bag_PickUp, "Adam picks up the money bag",
         [](LevelSoundsHeard& f) {
             f.StepUntilIn("Interaction", 10);
             f.PutAdam3At(Scenes::L003::kMoneyBagX);
             f.Press3();
         },
         1},
        {"L003", L003::Sounds::L003_Bag_Drop, "holding the bag, a press with nothing in reach drops it",
         [](LevelSoundsHeard& f) {
             // The bag is picked up and carried off without an extra wait, as PutAdam3At() runs
             // three frames after each move.
             f.StepUntilIn("Interaction", 10);
             f.PutAdam3At(Scenes::L003::kMoneyBagX);
             f.Press3();
             f.PutAdam3At(Scenes::L003::kBusStopX - 4.0f);
             f.Press3();
         },
         1},
        // ---- L005, the rain
        {"L005", L005::Sounds::L005_Music_Rain, "the level's music, as \"Introduction\" starts", idle, 2},
        {"L005", L005::Sounds::L005_Rain_Ambience, "the rain's ambience, with the music", idle, 2},
        {"L005", L005::Sounds::L005_Street_Ambience, "the street's ambience, with the music", idle, 2},
        {"L005", L005::Sounds::L005_Car_Pass, "a car drives past the car-sound trigger", idle, 60},
        {"L005", L005::Sounds::L005_Puddle_Splash, "a car drives through the puddle", idle, 60},
        {"L005", L005::Sounds::L005_Man_Walk, "the man in the suit starts his walk (47 s into \"Interaction\")", idle, 60},
        {"L005", L005::Sounds::L005_Man_ZoomIn, "the close-up of the man (50 s)", idle, 65},
        {"L005", L005::Sounds::L005_Pug_ZoomIn, "the close-up of the pug (52 s)", idle, 65},
        {"L005", L005::Sounds::L005_Pug_Bark, "the pug, alerted by the man, barks in the street view (54 s)", idle, 70},
        {"L005", L005::Sounds::L005_Kappa_Walk, "the kappa crosses the street (71 s)", idle, 85},
        {"L005", L005::Sounds::L005_Pug_Pet, "Adam pets the pug",
         [](LevelSoundsHeard& f) {
             f.StepUntilIn("Interaction", 15);
             f.Send5(L005::Container::Command::PetDogCommand(1.0f, false));
         },
         3},
        {"L005", L005::Sounds::L005_Door_Open, "Adam opens the shop's door",
         [](LevelSoundsHeard& f) {
             f.StepUntilIn("Interaction", 15);
             auto* door = engine::FindObjectOfType<L005::Interaction::DoorInteractable>();
             ASSERT_TRUE(door && f.Actor5());
             door->InteractWith({}, f.Actor5());
         },
         1},
        {"L005", L005::Sounds::L005_Leaf_Taken, "Adam takes the kappa's leaf",
         [](LevelSoundsHeard& f) {
             f.StepUntilIn("Interaction", 15);
             auto* kappa = engine::FindObjectOfType<L005::Interaction::KappaInteractable>();
             ASSERT_TRUE(kappa && f.Actor5());
             kappa->InteractWith({}, f.Actor5());
         },
         1},
        {"L005", L005::Sounds::L005_Leaf_Blown, "holding the leaf in the street, a press lets the wind take it",
         [](LevelSoundsHeard& f) {
             f.StepUntilIn("Interaction", 15);
             auto* kappa = engine::FindObjectOfType<L005::Interaction::KappaInteractable>();
             ASSERT_TRUE(kappa && f.Actor5());
             kappa->InteractWith({}, f.Actor5());
             // Gives the taking of the leaf time to finish. The press after it names no target, so
             // it acts on what Adam holds.
             f.StepSeconds(0.5);
             engine::FindObjectOfType<L005::WaitRainStopMainActorController>()->PerformInteraction();
         },
         5},
        {"L005", L005::Sounds::L005_BulletGame_Start, "looking through the shop window starts the bullet game",
         [](LevelSoundsHeard& f) { f.StartBulletGame(); }, 6},
        {"L005", L005::Sounds::L005_Coin_Collected, "in the bullet game, the plane takes a coin",
         [](LevelSoundsHeard& f) {
             f.StartBulletGame();
             f.WaitForBulletGame();
             auto* hand = f.Hand5();
             // With at least two coins, taking the first is not also taking the last, so this row
             // stays apart from the one for all coins.
             ASSERT_GE(hand->coinControllers.size(), 2u);
             hand->TryCollectCoin(hand->coinControllers[0]->gameObject().GetComponent<engine::CircleCollider2D>());
         },
         1},
        {"L005", L005::Sounds::L005_Coins_AllCollected, "in the bullet game, the plane takes the last coin",
         [](LevelSoundsHeard& f) {
             // Cut down to one coin before the game starts, so the first coin taken is also the
             // last and the row need not collect them all.
             f.Hand5()->coinControllers.resize(1);
             f.StartBulletGame();
             f.WaitForBulletGame();
             f.Hand5()->TryCollectCoin(f.Hand5()->coinControllers[0]->gameObject().GetComponent<engine::CircleCollider2D>());
         },
         1},
        {"L005", L005::Sounds::L005_Plane_Crash, "leaving the window while the bullet game runs crashes the plane",
         [](LevelSoundsHeard& f) {
             f.StartBulletGame();
             // The crash belongs to a game that is running, so the row waits for it before
             // closing.
             f.WaitForBulletGame();
             f.Hand5()->CloseBulletGame();
         },
         1},
        // ---- L006, the phone game
        {"L006", L006::Sounds::L006_Music_PhoneGame, "the level's music, at \"Entry\"", idle, 2},
        {"L006", L006::Sounds::L006_Tap, "the introduction's taps on the battle button", idle, 3},
        {"L006", 600005, "the battle button refuses a tap (too little life): error", idle, 3},
        {"L006", 600001, "a HUD button: click",
         [](LevelSoundsHeard& f) {
             f.InGame6();
             f.Click6(T6::BasicHUD, 1);
         },
         1},
        {"L006", 600009, "Adam's figure on the world map",
         [](LevelSoundsHeard& f) {
             f.InGame6();
             f.Click6(T6::PageWorldMap, 0);
         },
         1},
        {"L006", 600002, "the flying coin tapped",
         [](LevelSoundsHeard& f) {
             f.InGame6();
             f.Click6(T6::PageWorldMap, 3);
         },
         1},
        {"L006", 600008, "the phone's side button: the home button's click",
         [](LevelSoundsHeard& f) {
             f.InGame6();
             f.Click6(T6::BlackScreen, 0);
         },
         1},
        {"L006", L006::Sounds::L006_BlackScreen_On, "the side button switches the screen off",
         [](LevelSoundsHeard& f) {
             f.InGame6();
             f.Click6(T6::BlackScreen, 0);
         },
         1},
        {"L006", L006::Sounds::L006_BlackScreen_Off, "the side button switches the screen on again",
         [](LevelSoundsHeard& f) {
             f.InGame6();
             f.Click6(T6::BlackScreen, 0);
             // The first click switches the screen off and the second on again. The second between
             // them keeps them two separate presses.
             f.StepSeconds(1);
             f.Click6(T6::BlackScreen, 0);
         },
         1},
        {"L006", 600003, "the finger pressed on the black screen wipes the smudge",
         [](LevelSoundsHeard& f) {
             f.InGame6();
             // Switches the screen directly and not by the side button, so no button click is
             // mixed in. The finger comes down half a second later, when the screen is black.
             f.Phone()->ToggleBlackScreen();
             f.StepSeconds(0.5);
             f.Press6(true);
         },
         1},
        {"L006", 600004, "the finger lifted from the black screen stops the wiping",
         [](LevelSoundsHeard& f) {
             f.InGame6();
             f.Phone()->ToggleBlackScreen();
             f.StepSeconds(0.5);
             f.Press6(true);
             f.StepSeconds(0.3);
             // Shows that the wiping sound really started. Without this, the silence checked after
             // the lift would prove nothing, since a sound that never played is silent too.
             ASSERT_EQ(f.SoundTimes(600003).size(), 1u) << "the wiping sounds";
             f.Press6(false);
         },
         1, nullptr, 600003},
        {"L006", 600006, "a paid gacha pull rocks the drum",
         [](LevelSoundsHeard& f) {
             f.InGame6();
             f.Phone()->OpenGamePage(T6::PageGacha);
             f.StepSeconds(1);
             // The gems are written into the model so that the pull can be paid for, whatever the
             // level starts with.
             f.Model6()->playerGem = 400;
             f.Click6(T6::PageGacha, 1);
         },
         1},
        {"L006", 600007, "the pull's results are revealed",
         [](LevelSoundsHeard& f) {
             // The same steps as the row before, but the sound belongs to the end of the pull, so
             // the limit is 8 s and not 1.
             f.InGame6();
             f.Phone()->OpenGamePage(T6::PageGacha);
             f.StepSeconds(1);
             f.Model6()->playerGem = 400;
             f.Click6(T6::PageGacha, 1);
         },
         8},
        {"L006", 600014, "the advert offer pops up", [](LevelSoundsHeard& f) {
             f.InGame6();
             f.Click6(T6::BasicHUD, 2);
         },
         1},
        {"L006", 600011, "the advert's lion paces", [](LevelSoundsHeard& f) {
             f.InGame6();
             // The first click opens the offer and the second accepts it in the same frame. The
             // advert then plays by itself, and this row and the next three each listen for a
             // different sound of it.
             f.Click6(T6::BasicHUD, 2);
             f.Click6(T6::PopShowAds, 0);
         },
         3},
        {"L006", 600013, "the advert's lion roars", [](LevelSoundsHeard& f) {
             f.InGame6();
             f.Click6(T6::BasicHUD, 2);
             f.Click6(T6::PopShowAds, 0);
         },
         3},
        {"L006", 600012, "the advert's little hero is hurt", [](LevelSoundsHeard& f) {
             f.InGame6();
             f.Click6(T6::BasicHUD, 2);
             f.Click6(T6::PopShowAds, 0);
         },
         3},
        {"L006", 600010, "the advert's little hero cries", [](LevelSoundsHeard& f) {
             f.InGame6();
             f.Click6(T6::BasicHUD, 2);
             f.Click6(T6::PopShowAds, 0);
         },
         3},
        {"L006", 600020, "a gem pack paid by card: the card turns over", [](LevelSoundsHeard& f) {
             f.InGame6();
             f.Click6(T6::BasicHUD, 1);
             f.StepSeconds(0.5);
             f.Click6(T6::PageGameShop, 1);
         },
         1},
        {"L006", 600005, "a gem pack the card cannot pay: the card shakes (error)", [](LevelSoundsHeard& f) {
             f.InGame6();
             f.Click6(T6::BasicHUD, 1);
             f.StepSeconds(0.5);
             // The balance is emptied after the shop has opened and before the pack is clicked, so
             // the refusal comes from the card alone.
             f.Model6()->playerBalance = 0;
             // The battle button's refusal in the introduction uses this same sound, so the
             // earlier posts must not count.
             f.IgnoreSoFar();
             f.Click6(T6::PageGameShop, 1);
         },
         1},
        {"L006", 600015, "the battle at the level's end: the knight falls", [](LevelSoundsHeard& f) {
             f.InGame6();
             // No click follows: with this much life the level goes on to its battle by itself.
             f.Model6()->playerLife = 5;
         },
         5},
        // ---- L018, the carousel
        {"L018", L018::SoundEvent::L018_Music_Carousel, "the level's music, at \"Entry\"", idle, 2},
        {"L018", L018::SoundEvent::L018_Carousel_Hit, "a can in the sky zone lands on the carousel: the hit", [](LevelSoundsHeard& f) { f.HitCarousel18(); }, 1},
        {"L018", L018::SoundEvent::L018_Music_CarouselStopped, "the hit: the music of the stopped carousel", [](LevelSoundsHeard& f) { f.HitCarousel18(); }, 1},
        {"L018", L018::SoundEvent::L018_Crowd_Cheer, "the hit has stopped the ride: the crowd cheers", [](LevelSoundsHeard& f) { f.HitCarousel18(); }, 2},
        {"L018", L018::SoundEvent::L018_Repairman_Hammer, "the repairman's hammer blows", [](LevelSoundsHeard& f) { f.HitCarousel18(); }, 3},
        {"L018", L018::SoundEvent::L018_Music_Carousel, "the repair done, the ride resumes with the level's music",
         [](LevelSoundsHeard& f) {
             f.HitCarousel18();
             // The level's music was already posted at "Entry", and the row wants its return. One
             // second after the hit the ride stands still, so the mark falls between the two
             // posts, and the limit is the repair time plus 1 s.
             f.StepSeconds(1);
             f.IgnoreSoFar();
         },
         Scenes::L018::kRepairManWorkingTime + 1},
        {"L018", L018::SoundEvent::L018_Can_Fall, "the can dropped onto the ground",
         [](LevelSoundsHeard& f) {
             f.StepUntilIn("Interaction", 5);
             f.StepSeconds(0.5);
             // The can may already have sounded when the scene settled; only the drop below should
             // count.
             f.IgnoreSoFar();
             f.Can18()->SetPosition({-12.0f, -2.0f});
             // Clears the speed the can had, so it falls straight down from the new place.
             f.Can18()->SetVelocity({0, 0});
         },
         2},
        {"L018", L018::SoundEvent::L018_Can_Kick, "Adam pushed against the can: his foot kicks it",
         [](LevelSoundsHeard& f) {
             f.StepUntilIn("Interaction", 5);
             // Walks Adam by the real key, held for two frames, because the kick comes from his
             // foot meeting the can. The release takes effect in the frames the test steps
             // afterwards.
             engine::InputSystem::Current().QueueKey(engine::Key::D, true);
             f.e.step(2);
             engine::InputSystem::Current().QueueKey(engine::Key::D, false);
         },
         1},
        // ---- L052, the download
        {"L052", 5200005, "the level's music, at \"Entry\"", idle, 2},
        {"L052", 5200010, "doing nothing: the game's own download stalls at 99.6 %", idle, 90},
        // ---- L060, the restroom queue
        {"L060", L060::SoundEvent::L060_Music_Restroom, "the level's music, at \"Entry\"", idle, 2},
        {"L060", L060::SoundEvent::L060_Spam_LidOff, "the meter's lid pops 1 s into play", idle, 10},
        {"L060", L060::SoundEvent::L060_Man_StandUp, "doing nothing: the man's time runs out and he stands", idle, 62},
        {"L060", L060::SoundEvent::L060_Door_Open, "the man has finished: his cell's door opens", idle, 64},
        {"L060", L060::SoundEvent::L060_Door_Knock, "a press on the taken cell's door: Adam walks there and knocks", knock60(1), 5},
        {"L060", L060::SoundEvent::L060_Door_Close, "the second knock: the man opens, and shuts the door again", knock60(2), 10},
        {"L060", L060::SoundEvent::L060_Spam_Swing, "a walk across the restroom swings the meter", walk60({10.0f, -4.5f}), 3},
        {"L060", L060::SoundEvent::L060_Puddle_Splash, "Adam walks into the puddle", walk60({-2.0f, -6.0f}), 5},
        {"L060", L060::SoundEvent::L060_Slip_Fall, "the slip on the puddle: he falls", walk60({-2.0f, -6.0f}), 6},
        {"L060", L060::SoundEvent::L060_Slip_GetUp, "the slip on the puddle: he gets up", walk60({-2.0f, -6.0f}), 12},
        {"L060", L060::SoundEvent::L060_Spam_Drop, "the meter drops", drop60, 2},
        {"L060", L060::SoundEvent::L060_Poop_Accident, "the meter drops: Adam's accident", drop60, 2},
        {"L060", L060::SoundEvent::L060_Music_Hallelujah, "the meter drops: the accident's music", drop60, 2},
        // ---- L068, not responding
        {"L068", L068::SoundEvent::L068_App_Start, "the application starts, at \"Entry\"", idle, 2},
        {"L068", L068::SoundEvent::L068_Mouse_Click, "a click of the pointer", clicks68(1), 1},
        {"L068", L068::SoundEvent::L068_PopUp_Open, "five fast clicks: the alert pops up", clicks68(5), 1},
        {"L068", L068::SoundEvent::L068_App_End, "doing nothing: the application responds, the work is saved", idle, 62},
        {"L068", L068::SoundEvent::L068_Music_Exit, "the level's end: its music at \"Exit\"", idle, 65},
        // ---- L069, the daily meeting
        {"L069", L069::SoundEvent::L069_Music_Meeting, "the meeting's music, at \"Entry\"", idle, 2},
        {"L069", L069::SoundEvent::L069_Slide_Change, "doing nothing: the first slide change", idle, 14},
        {"L069", L069::SoundEvent::L069_Pointer_PickUp, "Adam picks the laser pointer up from the table", pickUp69, 1},
        {"L069", L069::SoundEvent::L069_Cat_Show, "the dot rests on the cat's box: the cat shows", cat69, 2},
        {"L069", L069::SoundEvent::L069_Box_Shake, "the cat's paw swipes after the dot: the box shakes", cat69, 2},
        {"L069", L069::SoundEvent::L069_Door_Open, "Adam uses the meeting room's door: it opens", door69, 1},
        {"L069", L069::SoundEvent::L069_Music_Escape, "Adam uses the meeting room's door: the escape music", door69, 1},
        {"L069", L069::SoundEvent::L069_Music_OfficeRun, "the office run starts: its music a second later", run69, 2},
        {"L069", L069::SoundEvent::L069_Run_Jump, "the runner jumps", jump69, 1},
        {"L069", L069::SoundEvent::L069_Run_Land, "the runner lands from his jump", jump69, 2},
        {"L069", L069::SoundEvent::L069_Run_FatalHit, "the runner runs into an office door", collapse69, 1},
        {"L069", L069::SoundEvent::L069_Music_Collapse, "the runner collapses", collapse69, 1},
        {"L069", L069::SoundEvent::L069_Door_Close, "the boss has caught Adam: the meeting room's door shuts", collapse69, 3},
        // ---- L072, the licensing office
        {"L072", Codes::Modules::AudioSystem::SoundEventTableDefine::L072_Music_Waiting, "the waiting music, at \"Entry\"", idle, 2},
        {"L072", Codes::Modules::AudioSystem::SoundEventTableDefine::L072_Call_Beep, "doing nothing: a counter calls the next number", idle, 20},
        // ---- L075, the photo shoot on the hike
        {"L075", Codes::Modules::AudioSystem::SoundEventTableDefine::L075_Music_Hike, "the hike's music, at \"Entry\"", idle, 2},
        // ---- L081, rocking the cradle
        {"L081", Codes::Modules::AudioSystem::SoundEventTableDefine::L081_Music_Night, "the night's music, at \"Entry\"", idle, 2},
        {"L081", Codes::Modules::AudioSystem::SoundEventTableDefine::L081_Music_Lullaby, "the lullaby, at \"Entry\" after the night's music", idle, 2},
        {"L081", Codes::Modules::AudioSystem::SoundEventTableDefine::L081_Cradle_Swing, "the cradle at rest upright: its swing once", idle, 2},
        {"L081", Codes::Modules::AudioSystem::SoundEventTableDefine::L081_Story_Tell, "doing nothing: the first story is told at \"Interaction\"", idle, 4},
        {"L081", Codes::Modules::AudioSystem::SoundEventTableDefine::L081_Cockroach_Crush, "the cockroach crushed as it runs",
         [](LevelSoundsHeard& f) {
             auto* roach = engine::FindObjectOfType<L081::Container::ViewController::CockroachController>();
             // Waits until the cockroach is out and running. It was looked up before the wait, and
             // the same object is crushed afterwards.
             f.StepSeconds(16.5);
             f.IgnoreSoFar();
             roach->Crush();
         },
         1},
    };
    // The temporary list lives until the loop ends, so its rows can be moved out and not copied.
    for (auto& row : TitleRows()) rows.push_back(std::move(row));

    // The persistent UI, met in any level (here L002, which has no sounds of its own, and L001's
    // first achievement): the notebook's pages, the toy panel, a sticker's flight.
    auto key = [](engine::Key k) {
        return [k](LevelSoundsHeard& f) {
            f.StepUntilIn("Interaction", 20);
            f.StepSeconds(6);  // the pause menu's debut and its page closed again
            f.IgnoreSoFar();   // the debut's own page sounds
            // Held for two frames, so the press is seen in a frame of its own before the release
            // arrives.
            engine::InputSystem::Current().QueueKey(k, true);
            f.e.step(2);
            engine::InputSystem::Current().QueueKey(k, false);
        };
    };
    // Kept apart from the other rows, so that the flag for the persistent UI is set in one place,
    // in the loop below, and cannot be forgotten in a new row.
    const std::vector<SoundRow> ui = {
        {"L002", 100000001, "the menu key opens the notebook", key(engine::Key::Escape), 1},
        {"L002", 100000002, "the menu key again closes it",
         [key](LevelSoundsHeard& f) {
             key(engine::Key::Escape)(f);
             // Counted in frames because StepSeconds() waits on the scaled clock and would not
             // return while that clock stands still. 120 frames are 2 s of real time, enough for
             // the opening to finish.
             f.e.step(120);  // the open notebook pauses the game's time
             f.IgnoreSoFar();
             engine::InputSystem::Current().QueueKey(engine::Key::Escape, true);
             f.e.step(2);
             engine::InputSystem::Current().QueueKey(engine::Key::Escape, false);
         },
         1},
        {"L002", 100000007, "the toy key slides the toy panel in", key(engine::Key::Tab), 1},
        {"L002", 100000003, "the toy panel open, the toy key unboxes the button toy, then presses it",
         [key](LevelSoundsHeard& f) {
             key(engine::Key::Tab)(f);
             f.e.step(20);
             for (int press = 0; press < 2; ++press) {  // the unboxing, then the press
                 // Set again before each press, so the sound of the unboxing is left out and only
                 // the second press can satisfy the row. The 20 frames after the first press let
                 // the unboxing end; none follow the second, so listening starts at once.
                 f.IgnoreSoFar();
                 engine::InputSystem::Current().QueueKey(engine::Key::Tab, true);
                 f.e.step(2);
                 engine::InputSystem::Current().QueueKey(engine::Key::Tab, false);
                 if (press == 0) f.e.step(20);
             }
         },
         1},
        {"L001", 100000005, "an achievement (the fork's strike): its sticker flies", [](LevelSoundsHeard& f) {
             f.FallAndDriftTo(-26.0f);
         },
         6},
        {"L001", 100000006, "an achievement: the flying sticker's whoosh", [](LevelSoundsHeard& f) { f.FallAndDriftTo(-26.0f); }, 6},
        {"L001", 100000004, "an achievement: the sticker sticks in its slot", [](LevelSoundsHeard& f) { f.FallAndDriftTo(-26.0f); }, 9},
    };
    for (SoundRow row : ui) {
        // The list is const, so each row is copied, marked and then moved into the result.
        row.withPersistentUi = true;
        rows.push_back(std::move(row));
    }
    return rows;
}

TEST_P(LevelSoundsHeard, IsPostedAndHeardWhereItHappens) {
    const SoundRow& row = GetParam();
    SCOPED_TRACE(std::string(row.scene) + ", " + std::to_string(row.soundTableId) + ": " + row.how);
    // Without a table row SoundTimes() would stay empty, and the test would run to its limit and
    // report a sound that was not posted. This names the real cause at once.
    ASSERT_TRUE(Codes::Modules::AudioSystem::AudioSystemUtility::GetSoundEventHub(row.soundTableId)) << "no sound-table row";
    if (row.withPersistentUi || std::string(row.scene) == "L000") {
        // The tutorial runs inside the persistent UI, as after the start-up.
        engine::SceneManager::LoadSceneNow("_Persistent");
        // One frame lets the persistent objects start before the level is loaded.
        e.step(1);
    }
    LoadLevel(row.scene);
    row.reach(*this);
    // Assertions inside LoadLevel() and the driver end only those functions, so the failure has to
    // be asked for here. Going on would add a misleading "not posted" to it.
    if (HasFatalFailure()) return;
    // Counted in frames: some moments pause the game's time (the open notebook).
    ASSERT_TRUE(e.stepUntil([&] { return SoundTimes(row.soundTableId).size() > ignore; }, static_cast<int>(row.within * 60)))
        << "not posted within " << row.within << " s\n"
        << AudioReport();
    // Some sounds begin far from Adam and are silent at first, so measuring at the post would find
    // nothing. This wait begins after the post and lasts at most 30 s.
    if (row.heardWhen) {
        ASSERT_TRUE(e.stepUntil([&] { return row.heardWhen(*this); }, 30 * 60)) << "the moment it is heard never came";
    }
    if (row.stops) {
        // The stopped sound fades out (over 0.1 s), then nothing of it is left.
        SoloRms(row.stops, 0.15);
        // The call before this one runs 0.15 s and its result is dropped, which covers the fade of
        // 0.1 s. What is measured here is the 0.3 s after it. The limit is ten times lower than
        // the one for a heard sound, so a faint remainder still fails.
        EXPECT_LT(SoloRms(row.stops), 1e-4f) << "the stopped sound goes on\n" << AudioReport();
    } else {
        // Runs in the frame where the waits above ended, so the window starts with the sound. It
        // comes last because it stops the level's other sounds for good.
        EXPECT_GT(SoloRms(row.soundTableId), 1e-3f) << "posted but not heard\n" << AudioReport();
    }
}

// "<scene>_<sound-table id>", with "_2", "_3"... for a sound reached in more than one way.
std::string RowName(const ::testing::TestParamInfo<SoundRow>& info) {
    // The list is built again because the parameter alone does not tell how many like it came
    // before. Rows up to and including this one are counted, so the first counts 1 and gets no
    // suffix, and the next with the same scene and id counts 2 and ends in "_2". GoogleTest needs
    // the names to be unique.
    const std::vector<SoundRow> rows = Rows();
    int same = 0;
    for (size_t i = 0; i <= info.index && i < rows.size(); ++i)
        same += std::string(rows[i].scene) == info.param.scene && rows[i].soundTableId == info.param.soundTableId;
    std::string name = std::string(info.param.scene) + "_" + std::to_string(info.param.soundTableId);
    return same > 1 ? name + "_" + std::to_string(same) : name;
}

// Copies the rows into GoogleTest's own storage, where they stay for the whole run, so GetParam()
// can hand out a reference. The index passed to RowName is the position in this list.
INSTANTIATE_TEST_SUITE_P(Levels, LevelSoundsHeard, ::testing::ValuesIn(Rows()), RowName);

}  // namespace
