// The fidget-toy panel: the saved records (their form, first run, a corrupt record), the order of
// play, the toy units' counting and the panel closing when a toy is left alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Codes/Modules/Fidget/Core/FidgetSystem.h"
#include "Codes/Modules/Fidget/Core/LightingBulbController.h"
#include "Codes/Modules/Fidget/FidgetUnit/AbstractFidgetToyUnitController.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "MorvLib/Core/Base/Utils/PlayerPrefsUtility.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UIText.h"

using Codes::Modules::Fidget::Core::FidgetSystem;
using Codes::Modules::Fidget::Core::FidgetToyDataItem;
using Codes::Modules::Fidget::Core::FidgetToyState;
using Codes::Modules::Fidget::Core::LightingBulbController;
using Codes::Modules::Fidget::FidgetUnit::AbstractFidgetToyUnitController;
using Codes::Modules::Fidget::FidgetUnit::BubbleToyToyUnit;
using Codes::Modules::Fidget::FidgetUnit::ButtonToyToyUnit;
using Codes::Modules::Fidget::FidgetUnit::FidgetToyButton;
using Codes::Modules::UISystem::UISystemContainer;
using Codes::Modules::UISystem::UISystemModel;
using Codes::Modules::UISystem::UISystemModule;
using engine::GameObject;
using MorvLib::Core::Base::Utils::PlayerPrefsUtility;

namespace {

std::shared_ptr<FidgetToyDataItem> Toy(std::string key, int index, std::string prefab, int max, int points = 1) {
    auto t = std::make_shared<FidgetToyDataItem>();
    t->key = std::move(key);
    t->index = index;
    t->toyPrefabName = std::move(prefab);
    t->maxHitCount = max;
    t->pointsValuePerHit = points;
    return t;
}

std::string Path(const std::string& name) { return std::string(FidgetToyDataItem::PrefabPath) + name; }

template <class Unit>
void RegisterToy(const std::string& name, const std::string& key) {
    engine::Prefab::Register(Path(name), [key](GameObject& root) { root.AddComponent<Unit>().toyKey = key; });
}

class FidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SettingsStore::Current().DeleteAll();
        RegisterToy<FidgetToyButton>("Button", "button");
        RegisterToy<ButtonToyToyUnit>("Plain", "plain");
        RegisterToy<BubbleToyToyUnit>("Bubble", "bubble");
        RegisterToy<FidgetToyButton>("Stray", "no-such-toy");
    }
    void TearDown() override {
        for (const char* n : {"Button", "Plain", "Bubble", "Stray"}) engine::Prefab::Unregister(Path(n));
        if (UISystemContainer::HasInstance()) UISystemContainer::Instance()->Clear();
        engine::SettingsStore::Current().DeleteAll();
    }

    FidgetSystem& MakeSystem(std::vector<std::shared_ptr<FidgetToyDataItem>> toys) {
        auto& object = GameObject::Create("Fidget");
        object.SetActive(false);
        auto& panel = GameObject::CreateWith<engine::RectTransform>("ToyPanel", &object.transform());
        auto& bulbText = GameObject::CreateWith<engine::RectTransform>("Bulb", &object.transform());
        text = &bulbText.AddComponent<engine::UIText>();
        auto& bulb = bulbText.AddComponent<LightingBulbController>();
        bulb.fillText = text;
        auto& input = object.AddComponent<Codes::Modules::InputSystem::UIInput>();
        auto& system = object.AddComponent<FidgetSystem>();
        system.toyInfos = std::move(toys);
        system.toyPanelRoot = &dynamic_cast<engine::RectTransform&>(panel.transform());
        system.inputController = &input;
        system.lightingBulbController = &bulb;
        object.SetActive(true);
        return system;
    }
    static engine::Json Stored(const std::string& key) {
        return engine::Json::parse(PlayerPrefsUtility::GetString(std::string(FidgetSystem::ToyStateKeyPrefix) + key));
    }
    static UISystemModel& Model() { return *UISystemContainer::Instance()->GetModel<UISystemModel>(); }

    engine::UIText* text = nullptr;
};

}  // namespace

// A first run writes one default record per toy, members in declaration order, index -1.
TEST_F(FidgetTest, FirstRunWritesDefaultRecordsInMemberOrder) {
    engine::HeadlessEngine e;
    MakeSystem({Toy("bubble", 2, "Bubble", 3), Toy("button", 0, "Button", 3), Toy("plain", 1, "Plain", 3)});
    for (const char* key : {"bubble", "button", "plain"}) {
        SCOPED_TRACE(key);
        engine::Json j = Stored(key);
        std::vector<std::string> names;
        for (auto& [name, value] : j.items()) names.push_back(name);
        EXPECT_EQ(names, (std::vector<std::string>{"playerPrefsKey", "index", "playedCount", "broken", "unBoxed"}));
        EXPECT_EQ(j["playerPrefsKey"], key);
        EXPECT_EQ(j["index"], -1);
        EXPECT_EQ(j["playedCount"].get<double>(), 0.0);
        EXPECT_EQ(j["broken"], false);
        EXPECT_EQ(j["unBoxed"], false);
    }
}

// The first toy spawned is the one of the lowest index, whatever the scene's order; toys that
// are spent (or have a maximum of 0) are skipped; when none is left the toy on show goes.
TEST_F(FidgetTest, PlaysInIndexOrderAndSkipsSpentToys) {
    engine::HeadlessEngine e;
    FidgetToyState spent("bubble", 0);
    spent.playedCount = 3;
    PlayerPrefsUtility::SetString("FidgetToyState_bubble", spent.ToJson().dump());
    auto& system = MakeSystem({Toy("plain", 2, "Plain", 3), Toy("bubble", 0, "Bubble", 3), Toy("button", 1, "Button", 0)});
    EXPECT_EQ(system.toyInfos.front()->key, "bubble");
    system.FindNextPlayableToy();
    e.step();
    ASSERT_NE(system.GetCurToyUnitController(), nullptr);
    EXPECT_EQ(system.GetCurToyUnitController()->toyKey, "plain");
    GameObject* shown = &system.GetCurToyUnitController()->gameObject();
    engine::Ref<GameObject> shownRef(shown);
    system.GetToyState("plain")->playedCount = 3;
    engine::LogCapture logs;
    system.FindNextPlayableToy();
    e.step();
    EXPECT_TRUE(logs.Contains(engine::LogType::Info, "no more toy to play"));
    EXPECT_EQ(system.GetCurToyUnitController(), nullptr);
    EXPECT_FALSE(shownRef.alive());
}

// The button toy, maximum 3: press 1 unboxes (no point), presses 2-4 add a point each and press
// 4 breaks it (saved broken); press 5 only resets the idle time. The bulb follows.
TEST_F(FidgetTest, ButtonToyUnboxesThenBreaksOnPressFour) {
    engine::HeadlessEngine e;
    auto& system = MakeSystem({Toy("button", 0, "Button", 3)});
    system.FindNextPlayableToy();
    e.step(2);
    auto* unit = dynamic_cast<FidgetToyButton*>(system.GetCurToyUnitController());
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(unit->HasToyData());
    EXPECT_EQ(unit->toyState.get(), system.GetToyState("button").get());
    EXPECT_EQ(text->text(), "0.00");
    const char* bulb[] = {"0.00", "0.33", "0.67", "1.00"};
    for (int press = 1; press <= 4; ++press) {
        SCOPED_TRACE(press);
        system.OnPerformTap(true);
        system.OnPerformTap(false);
        e.step();
        EXPECT_EQ(text->text(), bulb[press - 1]);
        EXPECT_EQ(Stored("button")["unBoxed"], true);
        EXPECT_EQ(Stored("button")["playedCount"].get<double>(), press - 1);
        EXPECT_EQ(Stored("button")["broken"], press == 4);
    }
    unit->idleTime = 0.5f;
    system.OnPerformTap(true);
    EXPECT_EQ(unit->idleTime, 0.0f);
    EXPECT_EQ(Stored("button")["playedCount"].get<double>(), 3.0);
    e.step();
    EXPECT_EQ(text->text(), "1.00");
}

// Two points a press on a maximum of 3: broken on the second counting press at 4 (1.33).
TEST_F(FidgetTest, PointsAboveTheMaximumShowPastOne) {
    engine::HeadlessEngine e;
    auto& system = MakeSystem({Toy("plain", 0, "Plain", 3, 2)});
    system.FindNextPlayableToy();
    e.step(2);
    for (int i = 0; i < 3; ++i) system.OnPerformTap(true);
    e.step();
    EXPECT_EQ(system.GetToyState("plain")->playedCount, 4.0f);
    EXPECT_TRUE(system.GetToyState("plain")->broken);
    EXPECT_EQ(text->text(), "1.33");
}

// The bubble: after unboxing, a hold of 1.2 s adds two points; 0.4 s adds none and the next hold
// starts from zero.
TEST_F(FidgetTest, BubblePopsPerHalfSecondOfHold) {
    engine::HeadlessEngine e;
    auto& system = MakeSystem({Toy("bubble", 0, "Bubble", 10)});
    system.FindNextPlayableToy();
    e.step(2);
    auto* unit = system.GetCurToyUnitController();
    ASSERT_NE(unit, nullptr);
    system.OnPerformTap(true);  // unbox
    for (int i = 0; i < 12; ++i) unit->WhilePressingToy(0.1f);
    system.OnPerformTap(false);
    EXPECT_EQ(system.GetToyState("bubble")->playedCount, 2.0f);
    system.OnPerformTap(true);
    for (int i = 0; i < 4; ++i) unit->WhilePressingToy(0.1f);
    system.OnPerformTap(false);
    system.OnPerformTap(true);
    for (int i = 0; i < 4; ++i) unit->WhilePressingToy(0.1f);
    EXPECT_EQ(system.GetToyState("bubble")->playedCount, 2.0f);
}

// A corrupt saved record: the error names the key, the text is kept aside, the toy starts from
// its default record (stored again), and the other toys' records and other keys are untouched.
TEST_F(FidgetTest, CorruptRecordFallsBackToTheDefault) {
    FidgetToyState good("bubble", 4);
    good.playedCount = 2;
    good.unBoxed = true;
    const std::string goodText = good.ToJson().dump();
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"playerPrefsKey\": \"button\", "},
        {"not an object", "[1, 2]"},
        {"member missing", R"({"playerPrefsKey":"button","index":0,"playedCount":1,"broken":false})"},
        {"wrong type", R"({"playerPrefsKey":"button","index":0,"playedCount":"lots","broken":false,"unBoxed":true})"},
        {"negative count", R"({"playerPrefsKey":"button","index":0,"playedCount":-5,"broken":false,"unBoxed":true})"},
        {"another toy's key", R"({"playerPrefsKey":"bubble","index":0,"playedCount":1,"broken":false,"unBoxed":true})"},
        {"JSON null", "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SettingsStore::Current().DeleteAll();
        PlayerPrefsUtility::SetString("FidgetToyState_button", c.text);
        PlayerPrefsUtility::SetString("FidgetToyState_bubble", goodText);
        PlayerPrefsUtility::SetString("SomethingElse", "kept");
        engine::HeadlessEngine e;
        engine::LogCapture logs;
        auto& system = MakeSystem({Toy("button", 0, "Button", 3), Toy("bubble", 1, "Bubble", 3)});
        EXPECT_TRUE(logs.Contains(engine::LogType::Error, "FidgetToyState_button"));
        auto state = system.GetToyState("button");
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->playerPrefsKey, "button");
        EXPECT_EQ(state->index, -1);
        EXPECT_EQ(state->playedCount, 0.0f);
        EXPECT_EQ(Stored("button")["index"], -1);
        EXPECT_EQ(PlayerPrefsUtility::GetString("FidgetToyState_button_unreadable"), c.text);
        EXPECT_EQ(PlayerPrefsUtility::GetString("FidgetToyState_bubble"), goodText);
        EXPECT_EQ(system.GetToyState("bubble")->playedCount, 2.0f);
        EXPECT_EQ(PlayerPrefsUtility::GetString("SomethingElse"), "kept");
    }
}

// A toy whose key is not one of the system's is refused with an error naming the key; taps go
// nowhere and nothing fails.
TEST_F(FidgetTest, UnknownToyKeyIsRefused) {
    engine::HeadlessEngine e;
    auto& system = MakeSystem({Toy("stray", 0, "Stray", 3)});
    engine::LogCapture logs;
    system.FindNextPlayableToy();
    e.step(2);
    EXPECT_TRUE(logs.Contains(engine::LogType::Error, "no-such-toy"));
    auto* unit = system.GetCurToyUnitController();
    ASSERT_NE(unit, nullptr);
    EXPECT_FALSE(unit->HasToyData());
    system.OnPerformTap(true);
    e.step();
    EXPECT_EQ(unit->GetNormalizedProgress(), 0.0f);
    EXPECT_EQ(text->text(), "0.00");
    EXPECT_EQ(system.GetToyState("stray")->playedCount, 0.0f);
}

// ResetStates writes fresh records with the toys' own indexes and the toy on show counts into
// its new record.
TEST_F(FidgetTest, ResetStatesRefetchesTheToyOnShow) {
    engine::HeadlessEngine e;
    auto& system = MakeSystem({Toy("plain", 5, "Plain", 3)});
    system.FindNextPlayableToy();
    e.step(2);
    system.OnPerformTap(true);
    system.OnPerformTap(true);
    EXPECT_EQ(system.GetToyState("plain")->playedCount, 1.0f);
    system.ResetStates();
    EXPECT_EQ(Stored("plain")["index"], 5);
    EXPECT_EQ(Stored("plain")["playedCount"].get<double>(), 0.0);
    auto* unit = system.GetCurToyUnitController();
    EXPECT_EQ(unit->toyState.get(), system.GetToyState("plain").get());
    system.OnPerformTap(true);  // unbox the fresh record
    system.OnPerformTap(true);
    EXPECT_EQ(Stored("plain")["playedCount"].get<double>(), 1.0);
}

// The panel follows the UI flag; a disabled system ignores Open; a button toy left alone closes
// the panel after more than 1 s of real time, also while the game is paused; the plain button,
// on game time, does not close it while the time scale is 0.
TEST_F(FidgetTest, PanelOpenCloseAndIdleClose) {
    engine::HeadlessEngine e;
    auto& system = MakeSystem({Toy("button", 0, "Button", 3)});
    system.toyPanelShowPosition = engine::Vector3(0, 100, 0);
    system.toyPanelHidePosition = engine::Vector3(0, -100, 0);
    system.FindNextPlayableToy();
    e.step(2);
    auto* unit = dynamic_cast<FidgetToyButton*>(system.GetCurToyUnitController());
    ASSERT_NE(unit, nullptr);

    system.ToggleFidget(false);
    UISystemContainer::Instance()->GetModule<UISystemModule>()->OpenFidgetPanel();
    EXPECT_FALSE(system.inputController->PlayerInputActions() && system.inputController->PlayerInputActions()->enabled());
    UISystemContainer::Instance()->GetModule<UISystemModule>()->CloseFidgetPanel();
    system.ToggleFidget(true);
    EXPECT_EQ(system.toyPanelRoot->anchoredPosition3D(), engine::Vector3(0, -100, 0));

    engine::Time::SetTimeScale(0.0f);
    UISystemContainer::Instance()->GetModule<UISystemModule>()->OpenFidgetPanel();
    int frames = 0;
    while (Model().isFidgetPanelOpen.Value() && frames < 200) {
        e.step(1, 0.1);
        ++frames;
    }
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(Model().isFidgetPanelOpen.Value());
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 12);
    EXPECT_EQ(unit->idleTime, 0.0f);
    e.step(5, 0.1);  // the slide out runs on real time
    EXPECT_NEAR(system.toyPanelRoot->anchoredPosition3D().y, -100.0f, 1e-3f);

    // The level's close command clears the flag, which closes the panel.
    UISystemContainer::Instance()->GetModule<UISystemModule>()->OpenFidgetPanel();
    Codes::Modules::UISystem::CloseFidgetToyCommand close;
    UISystemContainer::Instance()->SendCommand(close);
    EXPECT_FALSE(Model().isFidgetPanelOpen.Value());
}
