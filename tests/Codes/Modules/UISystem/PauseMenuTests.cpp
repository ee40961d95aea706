// The pause-menu asset and the notebook's motions: the template's name and address, the close
// sound that a hidden notebook does not play, the motions on real time while the game is
// paused, the delays of the turn and the cover, durations read as speeds, and the unlock's
// half-open page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Modules/UISystem/PauseMenu/PauseMenuConfig.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/scene/RectTransform.h"

using namespace Codes::Modules::UISystem;

namespace {

// Checks the names a pause-menu config derives from its address, then the notebook controller's
// motions on a small hand-built tree of root, locator and cover. The fixture gives the hidden,
// half-shown and fully shown places distinct heights (-1000, -500 and 0), so y alone tells which
// one was reached. A test starts a motion, advances it with e.step at 60 steps to the second, and
// reads the transforms back. Sounds are counted through the warning logged for each sound id when
// the sound table is null.
TEST(PauseMenuConfigTest, ThePrefabNameIsTheFileNameWithoutItsExtensions) {
    struct Case {
        const char* address;
        const char* name;
    };
    // The name runs from the last slash to the first dot after it: "A/B/Menu.v2.prefab" gives
    // "Menu", where cutting at the last dot would give "Menu.v2". An empty address gives an empty
    // name, while the full address is still the folder prefix.
    for (const Case& c : {Case{"Notebooks/DefaultStickersPauseMenu.prefab", "DefaultStickersPauseMenu"},
                          Case{"A/B/Menu.v2.prefab", "Menu"}, Case{"Menu.prefab", "Menu"}, Case{"Folder/Menu", "Menu"},
                          Case{"", ""}}) {
        PauseMenuConfig config;
        config.menuPrefabAddress = c.address;
        EXPECT_EQ(config.PrefabName(), c.name) << c.address;
        EXPECT_EQ(config.FullAddress(), std::string("Assets/_BuildSource/UIPrefabs/PauseMenus/Prefabs/") + c.address);
    }
}

class NotebookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda holds `this`, so TearDown has to remove the sink before the fixture is gone.
        sink = engine::Log::AddSink([this](const engine::LogLine& line) {
            if (line.type == engine::LogType::Warning) warnings.push_back(line.text);
        });
        auto& root = engine::GameObject::CreateWith<engine::RectTransform>("Notebook");
        // The cover hangs below the locator and is carried along by it. Its own opening is
        // therefore read from its local angle, apart from the locator's turn.
        auto& locatorObject = engine::GameObject::CreateWith<engine::RectTransform>("MenuLocator", &root.transform());
        auto& cover = engine::GameObject::Create("NoteBookLeft", &locatorObject.transform());
        menu = &root.AddComponent<DefaultStickersPauseMenuController>();
        menu->menuLocator = locatorObject.GetComponent<engine::RectTransform>();
        menu->noteBookLeft = &cover.transform();
        menu->hidePosition = engine::Vector3(0, -1000, 0);
        menu->showHalfPosition = engine::Vector3(0, -500, 0);
        menu->showPosition = engine::Vector3(0, 0, 0);
        menu->showRotation = engine::Vector3(0, 0, 20);
        menu->bookOpenRotation = engine::Vector3(0, 0, 90);
        // Every test starts from the hidden place. ClosePage depends on it too, as it compares the
        // current place with hidePosition when deciding about the sound.
        menu->menuLocator->SetAnchoredPosition3D(menu->hidePosition);
        e.step(1);
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink);
        // The time scale and the UI container are global. Without this, the test that pauses the
        // game would leave the next one paused, and model flags would carry over.
        engine::Time::SetTimeScale(1.0f);
        if (UISystemContainer::HasInstance()) UISystemContainer::Instance()->Clear();
    }
    // Adds one for each kept warning that holds the id. The count runs over the whole test unless
    // `warnings` is cleared in between.
    int Sounds(int id) const {
        int n = 0;
        for (const auto& w : warnings) n += w.find("tbAmbientSound is null. id: " + std::to_string(id)) != std::string::npos;
        return n;
    }
    float Y() const { return menu->menuLocator->anchoredPosition3D().y; }
    // Maps angles above 180 to negative ones: 359.99 becomes -0.01, which passes as near 0 instead
    // of missing it by a full turn.
    static float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
    float TurnZ() const { return Signed(menu->menuLocator->localEulerAngles().z); }
    float CoverZ() const { return Signed(menu->noteBookLeft->localEulerAngles().z); }

    // Declared first, so the engine is built before the other members and destroyed after them,
    // the menu reference included.
    engine::HeadlessEngine e;
    engine::Log::SinkId sink = 0;
    std::vector<std::string> warnings;
    engine::Ref<DefaultStickersPauseMenuController> menu;
};

TEST_F(NotebookTest, ClosingPlaysItsSoundOnlyWhenTheNotebookIsAwayFromItsHiddenPlace) {
    struct Case {
        float y;
        int sounds;
    };
    // The sound needs a distance of more than 5 units from the hidden y: -996 is 4 away and -995
    // exactly 5, both silent, while -994.9 is 5.1 away and plays.
    for (const Case& c : {Case{-1000, 0}, Case{-996, 0}, Case{-995, 0}, Case{-994.9f, 1}, Case{0, 1}}) {
        warnings.clear();
        // Ends the close motion started by the previous case, so only the y set here counts.
        engine::tween::Kill(*menu->menuLocator);
        menu->menuLocator->SetAnchoredPosition3D(engine::Vector3(0, c.y, 0));
        menu->ClosePage();
        EXPECT_EQ(Sounds(DefaultStickersPauseMenuController::kCloseSoundId), c.sounds) << "from y " << c.y;
    }
}

TEST_F(NotebookTest, ThePageOpensAndClosesOnRealTimeWhileTheGameIsPaused) {
    // At scale 0 a motion on game time would never advance, and y would stay at -1000.
    engine::Time::SetTimeScale(0.0f);
    menu->OpenPage();
    EXPECT_EQ(Sounds(DefaultStickersPauseMenuController::kOpenSoundId), 1);
    e.step(15);  // a quarter of a second: on its way
    EXPECT_GT(Y(), -1000.0f);
    EXPECT_LT(Y(), 0.0f);
    e.step(60);
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
    EXPECT_NEAR(TurnZ(), 20.0f, 1e-2f);
    EXPECT_NEAR(CoverZ(), 90.0f, 1e-2f) << "the cover opens after its delay";

    // A close takes over from wherever the notebook is.
    menu->OpenPage();
    e.step(5);
    menu->ClosePage();
    e.step(60);
    EXPECT_NEAR(Y(), -1000.0f, 1e-3f);
    EXPECT_NEAR(CoverZ(), 0.0f, 1e-2f);
}

TEST_F(NotebookTest, TheTurnWaitsTheMoveDelayAndTheCoverItsOwn) {
    menu->menuTransitionInDelay = 0.5f;
    menu->bookOpenDelay = 1.0f;
    // Ten degrees differ from the 20 of the fully shown page, so the turn shows which rotation was
    // used.
    menu->showHalfRotation = engine::Vector3(0, 0, 10);
    menu->ShowHalfPage();
    e.step(24);  // 0.4 s: nothing has moved yet
    EXPECT_NEAR(Y(), -1000.0f, 1e-3f);
    EXPECT_NEAR(TurnZ(), 0.0f, 1e-3f);
    e.step(42);  // 1.1 s: move and turn done (0.5 + 0.5), the cover just started
    EXPECT_NEAR(Y(), -500.0f, 1e-3f);
    EXPECT_NEAR(TurnZ(), 10.0f, 1e-2f);
    EXPECT_LT(CoverZ(), 45.0f);
    EXPECT_GT(CoverZ(), 0.0f);
    // 96 steps in all make 1.6 s, which leaves the cover 0.6 s after its delay of 1.0 s.
    e.step(30);
    EXPECT_NEAR(CoverZ(), 90.0f, 1e-2f);
    EXPECT_EQ(Sounds(DefaultStickersPauseMenuController::kOpenSoundId), 1);
}

TEST_F(NotebookTest, SpeedBasedDurationsAreUnitsPerSecond) {
    menu->speedBasedTransition = true;
    // Read as seconds, this value would leave the notebook almost unmoved. As a speed it gives one
    // second: half way after 30 steps, arrived after 62.
    menu->menuTransitionInDuration = 1000.0f;  // 1000 units to cover at 1000 per second
    menu->OpenPage();
    e.step(30);
    EXPECT_GT(Y(), -1000.0f);
    EXPECT_LT(Y(), 0.0f);
    e.step(32);
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
}

TEST_F(NotebookTest, TheUnlockHalfOpensAndSetsTheHalfShownFlagWhileTheDebutDoesNot) {
    auto& model = *UISystemContainer::Instance()->GetModel<UISystemModel>();
    menu->Debuted();
    EXPECT_FALSE(model.isPauseMenuHalfShown.Value());
    e.step(70);
    EXPECT_NEAR(Y(), -500.0f, 1e-3f);
    // Returns the notebook to its hidden place so that the unlock has the full way to go. Starting
    // at -500, this close also plays the first of the two sounds counted below.
    menu->ClosePage();
    e.step(70);
    menu->OnUnlock();
    EXPECT_TRUE(model.isPauseMenuHalfShown.Value());
    e.step(70);
    EXPECT_NEAR(Y(), -500.0f, 1e-3f);
    menu->HideHalfPage();
    EXPECT_EQ(Sounds(DefaultStickersPauseMenuController::kCloseSoundId), 2) << "the close and the half page's hide";
    e.step(70);
    EXPECT_NEAR(Y(), -1000.0f, 1e-3f);
}

// Writes down each call with its argument, so a test can compare the whole sequence, order
// included, in one check.
class RecordingOptions : public engine::Component, public IMenuRightOptionsController {
public:
    ENGINE_TYPE_NAME(RecordingOptions)
    std::vector<std::string> calls;
    void Open() override { calls.push_back("Open"); }
    void Close() override { calls.push_back("Close"); }
    void CallOption(int index) override { calls.push_back("Call " + std::to_string(index)); }
};

TEST_F(NotebookTest, TheRightSideOptionsFollowThePageWhenThereAreAny) {
    // No options controller is assigned yet, so these three calls have to cope with its absence.
    // They leave no trace in `calls`, which starts with the next OpenPage.
    menu->CallMenuRightOption(1);  // none: nothing
    menu->OpenPage();
    menu->ClosePage();
    auto& options = menu->gameObject().AddComponent<RecordingOptions>();
    menu->menuRightOptionsController = &options;
    menu->OpenPage();
    menu->CallMenuRightOption(3);
    menu->ClosePage();
    EXPECT_EQ(options.calls, (std::vector<std::string>{"Open", "Call 3", "Close"}));
}

}  // namespace
