// The level kit: a level's container and the rule that each visit starts from a fresh model, its
// users and view controllers, the generic commands, and the one achievement unlock with its rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/GameInit.h"
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/CaseName.h"

// A level of the smallest kind, written on the kit as a level is.
namespace LevelKitTestLevel {

namespace Kit = Codes::Levels::Common::Kit;
namespace Mvc = MorvLib::MVCContainer;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::Module::SimpleEvent::SimpleEventArgs;

// Each OnInit below appends its class name here, so the list gives both the order in which a
// container starts its parts and how many of each were built. It is shared by the whole program,
// which is why the fixture empties it before each test.
std::vector<std::string> initOrder;

// Holds one reactive and one plain field, so the same SetModelCommand template can be tried on
// both kinds of member.
class LampModel : public Mvc::AbstractModel {
public:
    engine::ReactiveProperty<bool> isLightOn{false};
    int switchCount = 0;

protected:
    void OnInit() override { initOrder.push_back("LampModel"); }
};
class ShadeModel : public Mvc::AbstractModel {
public:
    // A default other than zero, so that reading 3 through the container shows a properly
    // constructed model.
    int shade = 3;

protected:
    void OnInit() override { initOrder.push_back("ShadeModel"); }
};
class TimerModule : public Mvc::AbstractModule {
protected:
    void OnInit() override { initOrder.push_back("TimerModule"); }
};

class NotifyRingArgs : public SimpleEventArgs {
public:
    // In the initialiser list the name outside the brackets is the member and the one inside is
    // the parameter, so the move empties the parameter and not the field.
    NotifyRingArgs(int times, std::string bell) : times(times), bell(std::move(bell)) {}
    int times;
    std::string bell;
};

using LampContainer = Kit::LevelContainer<LampModel>;
using LampContainerUser = Kit::LevelContainerUser<LampContainer>;
using LampViewController = Kit::LevelViewController<LampContainer>;
// A container with a second model and a module.
using RoomContainer = Kit::LevelContainer<LampModel, ShadeModel, TimerModule>;
using RoomContainerUser = Kit::LevelContainerUser<RoomContainer>;

using SetLightCommand = Kit::SetModelCommand<&LampModel::isLightOn>;
using TurnOnLightCommand = Kit::SetModelToCommand<&LampModel::isLightOn, true>;
using SetSwitchCountCommand = Kit::SetModelCommand<&LampModel::switchCount>;
using RingCommand = Kit::RelayEventCommand<NotifyRingArgs>;

// Adds only a type name to the kit's controller: whatever the tests call on it comes from
// LampViewController.
class LampSwitch : public LampViewController {
public:
    ENGINE_TYPE_NAME(LampSwitch)
};

// Clears a container type only if one exists, so a test that never used it can be cleaned up the
// same way.
template <class TContainer>
void Forget() {
    if (TContainer::HasInstance()) TContainer::Instance()->Clear();
}

class LevelKitTest : public ::testing::Test {
protected:
    // Containers are reached through static calls and outlive a fixture, so both are dropped
    // before and after each test. One left over would hand its old model to the next test and
    // break the checks that no instance exists.
    void SetUp() override {
        Forget<LampContainer>();
        Forget<RoomContainer>();
        initOrder.clear();
    }
    void TearDown() override {
        Forget<LampContainer>();
        Forget<RoomContainer>();
    }
    // A member, so it is still alive while TearDown clears the containers; it goes only when the
    // fixture is destroyed.
    engine::HeadlessEngine e;
};

TEST_F(LevelKitTest, EveryComponentReachesTheOneContainerAndAClearedOneIsMadeAfreshWithANewModel) {
    auto& a = engine::GameObject::Create("A").AddComponent<LampSwitch>();
    auto& b = engine::GameObject::Create("B").AddComponent<LampSwitch>();
    ASSERT_NE(a.Container(), nullptr);
    EXPECT_EQ(a.Container(), b.Container());
    EXPECT_EQ(a.Container(), LampContainer::Container());
    LampModel* first = a.Model();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, LampContainer::LiveModel());
    // Marks the old model: if it survived the clear, the later read would give 4 and not 0. The
    // value is the evidence because a new model could be allocated at the freed address.
    first->switchCount = 4;

    // The container rule: once cleared (the level's flow went), the next use starts anew.
    LampContainer::Container()->Clear();
    EXPECT_FALSE(LampContainer::HasInstance());
    // This component already reached the container before the clear, so the call also shows that
    // it does not hold on to the old one.
    LampModel* fresh = b.Model();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->switchCount, 0);
    // One entry per model built: the first from the use before the clear, the second from the use
    // after it.
    EXPECT_EQ(initOrder, (std::vector<std::string>{"LampModel", "LampModel"}));
}

TEST_F(LevelKitTest, LiveModelBuildsNoContainerAndStartingModelMakesOne) {
    // Must come before anything that builds a container; the fixture guarantees that none exists
    // at this point.
    EXPECT_EQ(LampContainer::LiveModel(), nullptr);
    EXPECT_FALSE(LampContainer::HasInstance()) << "asking for the live model built a container";
    LampModel* model = LampContainer::StartingModel();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(LampContainer::HasInstance());
    EXPECT_EQ(LampContainer::LiveModel(), model);
    EXPECT_EQ(LampContainer::StartingModel(), model) << "a second start finds the same model";
}

// The kit lists the level containers that live, so a test can clear whatever another left.
TEST_F(LevelKitTest, TheLiveContainersAreListedUntilCleared) {
    // Other tests in the same process may have left containers of types this fixture does not
    // know, and the exact lists below need an empty start.
    Kit::ClearLevelContainers();
    EXPECT_TRUE(Kit::LiveLevelContainers().empty());
    auto* lamp = LampContainer::Container();
    auto* room = RoomContainer::Container();
    // The comparison is ordered, so the list has to follow creation: lamp was made first, then
    // room.
    EXPECT_EQ(Kit::LiveLevelContainers(), (std::vector<MorvLib::MVCContainer::IFrameworkContainer*>{lamp, room}));
    lamp->Clear();
    EXPECT_EQ(Kit::LiveLevelContainers(), (std::vector<MorvLib::MVCContainer::IFrameworkContainer*>{room}));
    Kit::ClearLevelContainers();
    EXPECT_TRUE(Kit::LiveLevelContainers().empty());
    EXPECT_FALSE(LampContainer::HasInstance() || RoomContainer::HasInstance());
}

TEST_F(LevelKitTest, FurtherModelsAndModulesAreAttachedModelsFirst) {
    // A plain object on the stack reaches the container too; no component or game object is
    // needed.
    RoomContainerUser user;
    ASSERT_NE(user.Model(), nullptr);
    ShadeModel* shade = user.ModelOf<ShadeModel>();
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->shade, 3);
    EXPECT_EQ(RoomContainer::LiveModel<ShadeModel>(), shade);
    EXPECT_NE(RoomContainer::Container()->GetModule<TimerModule>(), nullptr);
    EXPECT_EQ(initOrder, (std::vector<std::string>{"LampModel", "ShadeModel", "TimerModule"}));
    // Both containers name LampModel first, but different template arguments make different
    // classes, so building the room leaves the lamp container unbuilt.
    EXPECT_FALSE(LampContainer::HasInstance()) << "each container type is its own";
}

TEST_F(LevelKitTest, SetModelCommandsSetAReactivePropertyForItsListenersAndAPlainMember) {
    LampContainerUser user;
    LampModel* model = user.Model();
    std::vector<bool> heard;
    auto subscription = model->isLightOn.Subscribe([&](bool on) { heard.push_back(on); });

    user.Send<SetLightCommand>(true);
    user.Send<SetLightCommand>(false);
    user.Send<TurnOnLightCommand>();
    // Three commands give four entries, because subscribing reports the current value at once:
    // false on subscription, then true, false and true from the commands.
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false, true}));

    user.Send<SetSwitchCountCommand>(7);
    EXPECT_EQ(model->switchCount, 7);
    // The listener refers to a local vector, while the model lives on until TearDown clears its
    // container, so the subscription has to end within this body.
    subscription.Dispose();
}

TEST_F(LevelKitTest, ARelayedEventCarriesTheArgumentsWithTheCommandAsSender) {
    Sender sender = nullptr;
    std::vector<std::string> rings;
    // The handler refers to locals of this test, so the event must not be raised after the body
    // ends.
    LampContainer::Container()->RegisterEvent(SimpleEvent<NotifyRingArgs>::Create([&](Sender s, const NotifyRingArgs& args) {
        sender = s;
        rings.push_back(std::to_string(args.times) + " " + args.bell);
    }));
    // A named command rather than a temporary, so that its address can be compared with the sender
    // the handler received.
    RingCommand ring(2, std::string("door"));
    LampContainer::Container()->SendCommand(ring);
    EXPECT_EQ(rings, std::vector<std::string>{"2 door"});
    EXPECT_EQ(sender, static_cast<Sender>(&ring));
}

TEST_F(LevelKitTest, SendWhileLiveDropsACommandOnceTheContainerIsCleared) {
    auto& lampSwitch = engine::GameObject::Create("Switch").AddComponent<LampSwitch>();
    lampSwitch.SendWhileLive(SetSwitchCountCommand(1));
    EXPECT_FALSE(LampContainer::HasInstance()) << "sending while live builds no container";
    LampModel* model = LampContainer::StartingModel();
    lampSwitch.SendWhileLive(SetSwitchCountCommand(1));
    // The same command that was dropped above now takes effect, moving the count from its default
    // 0 to 1.
    EXPECT_EQ(model->switchCount, 1);

    LampContainer::Container()->Clear();
    lampSwitch.SendWhileLive(SetSwitchCountCommand(2));
    // The model pointer is not read here, since its container has been cleared; the absence of an
    // instance is what shows the drop.
    EXPECT_FALSE(LampContainer::HasInstance()) << "a command sent during the teardown built a new container";
}

// ---------------------------------------------------------------- the unlock

using Codes::Modules::AchievementSystem::AchievementManager;
using Codes::Modules::AchievementSystem::DataModel::AchievementAssetConfig;
using Codes::Modules::AchievementSystem::DataModel::AchievementInfoItem;
using Codes::Modules::AchievementSystem::DataModel::AchievementStatus;
using Codes::Modules::UISystem::NotifyUnlockAchievementArg;
using Codes::Modules::UISystem::UISystemContainer;

constexpr const char* kKey = "L001_A0";

// Log lines from the sink and notices from the UI event go into one list, so their order relative
// to each other can be compared.
class LevelKitUnlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        // Added after the reset, so nothing logged while resetting is recorded. Lines mentioning
        // the achievement manager are kept as well: no expected list contains one, so such a line
        // makes the comparison fail.
        sink = engine::Log::AddSink([this](const engine::LogLine& line) {
            if (line.text.find("unlocked") != std::string::npos || line.text.find("achievement manager") != std::string::npos)
                events.push_back(line.text);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is removed before the rest of the cleanup and
        // before the fixture goes.
        engine::Log::RemoveSink(sink);
        if (UISystemContainer::HasInstance()) UISystemContainer::Instance()->Clear();
        for (const auto& path : registered) engine::Resources::Unregister(path);
        Reset();
    }
    // Settings, achievement status and game initialisation are all held outside the fixture, so an
    // achievement unlocked in one case would count as held in the next unless they are reset.
    static void Reset() {
        engine::SettingsStore::Current().DeleteAll();
        AchievementStatus::ResetForTests();
        Codes::GameInit::ResetForTests();
    }
    // A manager with the catalogue of the one achievement, its load ended; its unlock notices
    // join the recorded lines as "notice <key>".
    AchievementManager& Manager() {
        AchievementManager& manager = LoadingManager();
        EXPECT_TRUE(e.stepUntil([&] { return !manager.IsLoadingCatalogue(); }, 10));
        return manager;
    }
    // The same manager as its catalogue load begins.
    AchievementManager& LoadingManager() {
        // Item and config are registered before the component is added, so the load can find them:
        // the config sits at its fixed path and lists the path of the item.
        auto item = std::make_shared<AchievementInfoItem>();
        item->key = kKey;
        const std::string path = std::string("Tests/LevelKit/") + kKey;
        engine::Resources::Register(path, item);
        auto config = std::make_shared<AchievementAssetConfig>();
        config->AchievementInfoPaths.push_back(path);
        engine::Resources::Register(AchievementAssetConfig::kResourcePath, config);
        registered = {path, AchievementAssetConfig::kResourcePath};
        auto& manager = engine::GameObject::Create("AchievementSystem").AddComponent<AchievementManager>();
        UISystemContainer::Container()->RegisterEvent(SimpleEvent<NotifyUnlockAchievementArg>::Create(
            [this](Sender, const NotifyUnlockAchievementArg& a) { events.push_back("notice " + a.achievementKey); }));
        return manager;
    }
    // The recorded lines once every line waiting for the store is written.
    std::vector<std::string> Recorded() {
        // Lines can be held back until the settings store has saved, so reading the list sooner
        // could miss them. The result is a copy, unaffected by a later clear.
        EXPECT_TRUE(e.stepUntil([] { return !engine::SettingsStore::Current().hasLinesWaitingForSave(); }, 60));
        return events;
    }

    engine::HeadlessEngine e;
    engine::Log::SinkId sink = 0;
    std::vector<std::string> registered;
    std::vector<std::string> events;
};

// A rule, whether the achievement is held already (unlocked once by the manager itself), and
// what the kit's unlock then returns and records: its line ("<line>"/"<plural>") and the manager's
// notice, in their order.
struct UnlockCase {
    // Also the source of the test's name, through CaseName.
    const char* name;
    Kit::UnlockRule rule;
    bool heldBefore;
    // The value the call returns at once, before any waiting line is written.
    bool unlocks;
    std::vector<std::string> recorded;
};

// Fields a rule does not name keep their defaults. A plain unlock of a held achievement returns
// false yet still writes its line; onlyIfNew is what silences it.
const std::vector<UnlockCase> kUnlockCases = {
    {"plain", Kit::kPlainUnlock, false, true, {"notice", "<line>"}},
    {"plain, held", Kit::kPlainUnlock, true, false, {"<line>"}},
    // The line waits for the unlock's save whatever the rule's order (it came before the unlock).
    {"logFirst", {.logFirst = true}, false, true, {"notice", "<line>"}},
    {"logFirst and onlyIfNew", {.logFirst = true, .onlyIfNew = true}, false, true, {"notice", "<line>"}},
    {"logFirst, held", {.logFirst = true}, true, false, {"<line>"}},
    {"onlyIfNew", {.onlyIfNew = true}, false, true, {"notice", "<line>"}},
    {"onlyIfNew, held", {.onlyIfNew = true}, true, false, {}},
    {"logFirst and onlyIfNew, held", {.logFirst = true, .onlyIfNew = true}, true, false, {}},
    {"the plural wording", {.prefix = "Achievements: "}, false, true, {"notice", "<plural>"}},
    {"quiet", Kit::kQuietUnlock, false, true, {"notice"}},
};

// WithParamInterface adds the parameter to the existing fixture, so each case gets its own SetUp,
// TearDown and engine.
class LevelKitUnlockRuleTest : public LevelKitUnlockTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(LevelKitUnlockRuleTest, TheLineAndItsOrderAgainstTheUnlock) {
    const UnlockCase& c = GetParam();
    AchievementManager& manager = Manager();
    if (c.heldBefore) {
        ASSERT_TRUE(manager.Unlock(kKey));
        // Called for its waiting alone: a line from this first unlock that arrived after the clear
        // would be counted against the case.
        Recorded();
        events.clear();
    }
    EXPECT_EQ(Kit::UnlockAchievement(kKey, c.rule), c.unlocks);
    std::vector<std::string> expected;
    for (const auto& entry : c.recorded) {
        // With the key L001_A0, "notice" becomes "notice L001_A0" and "<line>" becomes
        // "Achievement: L001_A0 is unlocked!". Any other entry is taken as the plural wording, so
        // a mistyped placeholder ends up there too.
        if (entry == "notice") expected.push_back(std::string("notice ") + kKey);
        else if (entry == "<line>") expected.push_back(std::string("Achievement: ") + kKey + " is unlocked!");
        else expected.push_back(std::string("Achievements: ") + kKey + " is unlocked!");
    }
    EXPECT_EQ(Recorded(), expected);
}

// An unlock asked for while the catalogue loads is kept for its end, and so is its line, which then
// follows it (a log-first line came at once, before the unlock it told of, which a crash could
// still lose; a plain `onlyIfNew` one never came).
TEST_F(LevelKitUnlockTest, AnUnlockKeptWhileTheCatalogueLoadsGivesItsLineOnceItIsMade) {
    AchievementManager& manager = LoadingManager();
    ASSERT_TRUE(manager.IsLoadingCatalogue());
    // False means not unlocked by this call: the request is only kept, though it succeeds later.
    // Asking twice checks that two kept requests still give one notice and one line.
    EXPECT_FALSE(Kit::UnlockAchievement(kKey, {.logFirst = true, .onlyIfNew = true}));
    EXPECT_FALSE(Kit::UnlockAchievement(kKey, {.onlyIfNew = true}));
    // The message is evaluated only when the check fails, and the list then has a first entry, so
    // front() is never called on an empty one.
    EXPECT_TRUE(events.empty()) << events.front();
    ASSERT_TRUE(e.stepUntil([&] { return !manager.IsLoadingCatalogue(); }, 10));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{std::string("notice ") + kKey,
                                                    std::string("Achievement: ") + kKey + " is unlocked!"}))
        << "the second unlock finds it held: no line";
    auto status = AchievementStatus::GetStatus(kKey);
    // Stops the test if there is no status, because the next line dereferences it.
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->achieved);
}

// GoogleTest accepts only letters, digits and underscores in these names, and case names such as
// "plain, held" contain others, hence the conversion.
INSTANTIATE_TEST_SUITE_P(Rules, LevelKitUnlockRuleTest, ::testing::ValuesIn(kUnlockCases),
                         [](const ::testing::TestParamInfo<UnlockCase>& info) { return testsupport::CaseName(info.param.name); });

}  // namespace LevelKitTestLevel
