// A TV with three channels, its volume bar, a game and a remote whose buttons reach the manager
// through the level's container: channel wrap-around, volume clamping and painting, the bar's
// hide second, game mode, the power button, and the arrows while the TV is off.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Codes/Levels/Common/AppModule/TvApp/AbstractTvAppGame.h"
#include "Codes/Levels/Common/AppModule/TvApp/AbstractTvAppPage.h"
#include "Codes/Levels/Common/AppModule/TvApp/AbstractTvRemoterClickableItem.h"
#include "Codes/Levels/Common/AppModule/TvApp/BaseTvAppManager.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace Codes::Levels::Common::AppModule;
using namespace Codes::Levels::Common::AppModule::TvApp;
using engine::Color;
using engine::Vector2;
using engine::Vector3;
using Lines = std::vector<std::string>;

namespace {

// The values match the order in which MakeTv attaches the pages, so a channel index and its page
// key name the same channel.
enum class EChannel { News = 0, Sports = 1, Movies = 2 };
ENGINE_ENUM_NAMES(EChannel, "News", "Sports", "Movies")

struct LivingRoomContainer : MorvLib::MVCContainer::AbstractGameContainer<LivingRoomContainer> {
    // Registers nothing itself. The container is the meeting point: pages, manager and remote
    // buttons all return this one, and a press reaches the manager only because both ends use the
    // same container.
    void Init() override {}
};

class ChannelPage : public AbstractTvAppPage {
public:
    ENGINE_TYPE_NAME(ChannelPage)
    EChannel channel = EChannel::News;
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return LivingRoomContainer::Container(); }
    PageKey GetSubPanelType() const override { return channel; }
    void Tick(float) override {}
};

class LivingRoomTv : public BaseTvAppManager {
public:
    ENGINE_TYPE_NAME(LivingRoomTv)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return LivingRoomContainer::Container(); }
};

// Stands in for a game and writes down each call in order. The direction is cut to whole numbers,
// so up reads "input 0,1" and left reads "input -1,0".
class SnakeOnTv : public AbstractTvAppGame {
public:
    ENGINE_TYPE_NAME(SnakeOnTv)
    Lines calls;
    void Tick(float) override {}
    void EnterGame() override { calls.push_back("enter"); }
    void ExitGame() override { calls.push_back("exit"); }
    void HandleInput(Vector2 d) override {
        calls.push_back("input " + std::to_string(int(d.x)) + "," + std::to_string(int(d.y)));
    }
};

class RemoteButton : public AbstractTvRemoterClickableItem {
public:
    ENGINE_TYPE_NAME(RemoteButton)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return LivingRoomContainer::Container(); }
};

// Differs from the white of an empty cell, so that Filled can tell the two apart by exact
// comparison.
const Color kFilled(0, 1, 0, 1);
const Color kWhite(1, 1, 1, 1);

struct Tv {
    LivingRoomTv* manager = nullptr;
    std::vector<ChannelPage*> channels;
    engine::GameObject* blackScreen = nullptr;
    TvVolumeController* volume = nullptr;
    std::vector<engine::SpriteRenderer*> cells;
    SnakeOnTv* game = nullptr;
    // Indexed by the number of the button type, which runs from 0 to 5. Press relies on this when
    // it turns a type into a slot.
    RemoteButton* buttons[6] = {};

    void Press(TvControllerButtonType type) { buttons[int(type)]->InteractWith(engine::RaycastHit2D{}, nullptr); }
    std::vector<bool> Filled() const {
        std::vector<bool> out;
        for (auto* c : cells) out.push_back(c->color() == kFilled);
        return out;
    }
};

Tv MakeTv() {
    Tv tv;
    auto& root = engine::GameObject::Create("TV");
    // The whole TV is built while inactive and wakes in one go at the end, so that the manager,
    // the volume bar and the buttons find their references, cells and types already set.
    root.SetActive(false);
    tv.manager = &root.AddComponent<LivingRoomTv>();
    for (EChannel c : {EChannel::News, EChannel::Sports, EChannel::Movies}) {
        auto& page = engine::GameObject::Create(engine::ToText(c), &root.transform()).AddComponent<ChannelPage>();
        page.channel = c;
        // The order of attaching decides the channel numbers: ShowChannel(0) shows News and
        // ShowChannel(2) shows Movies.
        tv.manager->attachedPages.emplace_back(&page);
        tv.channels.push_back(&page);
    }
    tv.blackScreen = &engine::GameObject::Create("Black screen", &root.transform());
    // Starts hidden because the TV begins switched on. The power button shows and hides this
    // object.
    tv.blackScreen->SetActive(false);
    tv.manager->blackScreen = &tv.blackScreen->transform();
    auto& bar = engine::GameObject::Create("Volume bar", &root.transform());
    tv.volume = &bar.AddComponent<TvVolumeController>();
    tv.volume->filledColor = kFilled;
    // Seven cells make 7 the highest volume, with one cell painted for each step.
    for (int i = 0; i < 7; ++i) {
        auto& cell = engine::GameObject::Create("Cell " + std::to_string(i), &bar.transform()).AddComponent<engine::SpriteRenderer>();
        tv.volume->volCells.emplace_back(&cell);
        tv.cells.push_back(&cell);
    }
    tv.manager->volumeControl = tv.volume;
    tv.game = &engine::GameObject::Create("Game", &root.transform()).AddComponent<SnakeOnTv>();
    tv.manager->tvGame = tv.game;
    auto& remote = engine::GameObject::Create("Remote", &root.transform());
    for (int i = 0; i < 6; ++i) {
        auto type = static_cast<TvControllerButtonType>(i);
        auto& go = engine::GameObject::Create(engine::ToText(type), &remote.transform());
        // Gives each button a different rest position. Down has the number 2 and so rests at (2,
        // 0, 0), which a later test uses to see it move.
        go.transform().SetLocalPosition(Vector3(float(i), 0, 0));
        go.AddComponent<engine::BoxCollider2D>();
        auto& b = go.AddComponent<RemoteButton>();
        b.controllerButtonType = type;
        tv.buttons[i] = &b;
    }
    root.SetActive(true);
    return tv;
}

// The level: its engine, then its container cleared once the scene is gone.
struct LevelScope {
    // Held in an optional so that the destructor can end the engine early. A plain member would be
    // destroyed only after the destructor's body, which means after the container had been
    // cleared, while scene objects could still be using it.
    std::optional<engine::HeadlessEngine> engine{std::in_place};
    void step(int n = 1, double delta = -1.0) { engine->step(n, delta); }
    ~LevelScope() {
        engine.reset();
        LivingRoomContainer::Container()->Clear();
    }
};

// Returns the number of lines when nothing matches, so a result below lines.size() means the text
// was found.
size_t IndexOf(const Lines& lines, const std::string& fragment) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(fragment) != std::string::npos) return i;
    return lines.size();
}

}  // namespace

TEST(TvApp, ArrowsWrapTheChannelsAndLogThem) {
    LevelScope level;
    Tv tv = MakeTv();
    engine::LogCapture log;
    tv.manager->ShowChannel(2);
    // Sets the index to match the page just shown, so that Up starts from the last channel: 2 goes
    // to 0. Down then goes from 0 back to 2, and the next Down to 1.
    tv.manager->channelIndex = 2;
    log.Clear();
    tv.Press(TvControllerButtonType::Up);
    EXPECT_EQ(tv.manager->channelIndex, 0);
    EXPECT_EQ(AppPage::Current(), tv.channels[0]);
    const Lines texts = log.Texts(engine::LogType::Info);
    const size_t clicked = IndexOf(texts, "[ TV ]: Clicked Up");
    const size_t shown = IndexOf(texts, "show channel 0");
    EXPECT_LT(clicked, shown) << "the click is logged, then the channel";
    EXPECT_LT(shown, texts.size());
    EXPECT_EQ(tv.channels[2]->GetPageStatus(), EPageActiveStatus::Close);

    tv.Press(TvControllerButtonType::Down);
    EXPECT_EQ(tv.manager->channelIndex, 2);
    EXPECT_EQ(AppPage::Current(), tv.channels[2]);
    tv.Press(TvControllerButtonType::Down);
    EXPECT_EQ(AppPage::Current(), tv.channels[1]);

    log.Clear();
    // Three pages have the indexes 0 to 2, so 3 is the first one out of range. The call returns
    // without an exception, and the page shown before stays current.
    tv.manager->ShowChannel(3);
    EXPECT_EQ(AppPage::Current(), tv.channels[1]) << "an index past the pages shows nothing";
    EXPECT_FALSE(log.Contains("show channel"));
}

TEST(TvApp, VolumeIsClampedPaintedAndTheBarHidesASecondAfterTheLastPress) {
    LevelScope level;
    Tv tv = MakeTv();
    // The bar takes its starting volume and paints its cells by the first frame, so one step is
    // needed before they are read.
    level.step();
    EXPECT_EQ(tv.volume->GetVolume(), 3) << "the bar starts at initVolume";
    EXPECT_EQ(tv.Filled(), (std::vector<bool>{true, true, true, false, false, false, false}));
    EXPECT_EQ(tv.cells[3]->color(), kWhite);

    // Both loops go two presses too far: 3 + 6 = 9 is held at 7, and 7 - 9 = -2 is held at 0.
    for (int i = 0; i < 6; ++i) tv.Press(TvControllerButtonType::Right);
    EXPECT_EQ(tv.volume->GetVolume(), 7) << "clamped at the top";
    EXPECT_EQ(tv.Filled(), std::vector<bool>(7, true));
    for (int i = 0; i < 9; ++i) tv.Press(TvControllerButtonType::Left);
    EXPECT_EQ(tv.volume->GetVolume(), 0);
    EXPECT_EQ(tv.Filled(), std::vector<bool>(7, false));

    auto& bar = tv.volume->gameObject();
    // Eleven steps of 0.1 s make 1.1 s, just past the one second for which the bar stays visible.
    level.step(11, 0.1);
    EXPECT_FALSE(bar.activeSelf()) << "hidden a second after the last change";

    // The bar is hidden here, yet the press both shows it and counts: with the second press the
    // volume goes from 0 to 2. Each press starts the second anew, so the bar hides by 1.1 s after
    // the second press, not after the first.
    tv.Press(TvControllerButtonType::Right);
    EXPECT_TRUE(bar.activeSelf());
    level.step(6, 0.1);
    tv.Press(TvControllerButtonType::Right);
    level.step(6, 0.1);
    EXPECT_TRUE(bar.activeSelf()) << "1.2 s after the first press, 0.6 s after the second";
    level.step(5, 0.1);
    EXPECT_FALSE(bar.activeSelf());
    EXPECT_EQ(tv.volume->GetVolume(), 2);
}

TEST(TvApp, GameModeTakesTheArrowsAndPowerLeavesIt) {
    LevelScope level;
    Tv tv = MakeTv();
    tv.Press(TvControllerButtonType::Game);
    EXPECT_EQ(tv.manager->controlMode, BaseTvAppManager::EControlMode::InGame);
    // In game mode the arrows go to the game as directions and leave the channel and the volume
    // alone. The second press on Game then calls ExitGame and gives the arrows back to the TV.
    tv.Press(TvControllerButtonType::Up);
    tv.Press(TvControllerButtonType::Left);
    EXPECT_EQ(tv.manager->channelIndex, 0) << "no channel change in game mode";
    tv.Press(TvControllerButtonType::Game);
    EXPECT_EQ(tv.game->calls, (Lines{"enter", "input 0,1", "input -1,0", "exit"}));
    EXPECT_EQ(tv.manager->controlMode, BaseTvAppManager::EControlMode::TVShow);

    tv.game->calls.clear();
    tv.Press(TvControllerButtonType::Game);
    // Pressed while the game is running, so the TV has to leave the game as well as go dark. The
    // single "exit" in the calls comes from the power button, as Game is not pressed a second
    // time.
    tv.Press(TvControllerButtonType::Power);
    EXPECT_TRUE(tv.blackScreen->activeSelf());
    EXPECT_EQ(tv.manager->runningStatus, BaseTvAppManager::ERunningStatus::Off);
    EXPECT_EQ(tv.manager->controlMode, BaseTvAppManager::EControlMode::TVShow);
    EXPECT_EQ(tv.game->calls, (Lines{"enter", "exit"}));

    // The index moves from 0 to 1 because the arrows pressed in game mode did not touch it. Power
    // changes the black screen and the status, but the pages behind it go on switching.
    tv.Press(TvControllerButtonType::Up);
    EXPECT_EQ(tv.manager->channelIndex, 1) << "the arrows still work behind the black screen";
    EXPECT_EQ(AppPage::Current(), tv.channels[1]);

    tv.Press(TvControllerButtonType::Power);
    EXPECT_FALSE(tv.blackScreen->activeSelf());
    EXPECT_EQ(tv.manager->runningStatus, BaseTvAppManager::ERunningStatus::On);
    EXPECT_EQ(tv.manager->controlMode, BaseTvAppManager::EControlMode::TVShow);
    EXPECT_EQ(tv.game->calls, (Lines{"enter", "exit"})) << "switching on touches no game";
}

TEST(TvApp, ARemoteButtonSinksItsTopAndBringsItBack) {
    LevelScope level;
    Tv tv = MakeTv();
    RemoteButton& up = *tv.buttons[0];
    // A button without a buttonTop moves itself, and it takes its local position on waking as the
    // place to return to.
    EXPECT_EQ(up.buttonTop.get(), &up.transform()) << "its own transform when not set";
    EXPECT_EQ(up.buttonTopRest, Vector3(0, 0, 0));
    EXPECT_EQ(up.ownerPage.get(), nullptr) << "the remote is on no TV page";
    RemoteButton& down = *tv.buttons[2];
    EXPECT_EQ(down.buttonTopRest, Vector3(2, 0, 0));
    // Down is used because its rest position is away from the origin. The top sinks to the local
    // origin within 0.1 s, from x = 2 to x = 0, and is back by 0.3 s; Up already rests at the
    // origin and would show no movement.
    tv.Press(TvControllerButtonType::Down);
    level.step(1, 0.1);
    EXPECT_EQ(down.transform().localPosition(), Vector3(0, 0, 0));
    level.step(2, 0.1);
    EXPECT_EQ(down.transform().localPosition(), Vector3(2, 0, 0));
    EXPECT_EQ(down.transform().localScale(), Vector3(1, 1, 1));
}

TEST(TvApp, AnUnknownButtonTypeIsOutOfRangeAndMissingPartsAreReported) {
    LevelScope level;
    Tv tv = MakeTv();
    // Calls the handler directly, because the remote has no button for the number 9; the known
    // types end at 5.
    EXPECT_THROW(tv.manager->OnTvRemoterButton(nullptr, Container::OnTvRemoterButtonArgs(static_cast<TvControllerButtonType>(9))),
                 std::out_of_range);
    // Taken away after the TV has woken, so the gaps are met only when a button needs the part.
    // Each press then logs an error and returns without using the missing part.
    tv.manager->tvGame = nullptr;
    tv.manager->volumeControl = nullptr;
    engine::LogCapture log;
    tv.Press(TvControllerButtonType::Right);
    tv.Press(TvControllerButtonType::Game);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "the right arrow needs volumeControl"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "the game button needs tvGame"));
    EXPECT_EQ(tv.manager->controlMode, BaseTvAppManager::EControlMode::InGame) << "the mode changes first";
}

TEST(TvApp, ADestroyedTvHearsTheRemoteNoMore) {
    LevelScope level;
    Tv tv = MakeTv();
    // Both TVs share one container, so a press on either remote is sent to every manager still
    // listening there.
    Tv other = MakeTv();
    engine::Ref<LivingRoomTv> gone(tv.manager);
    // Destroys only the manager component; the rest of that TV stays in the scene. The Ref turns
    // empty once the step has carried the destruction out.
    engine::Destroy(tv.manager);
    level.step();
    ASSERT_FALSE(gone);
    // This press would also reach the destroyed manager if it had kept its registration. The
    // remaining TV must still react, going from channel 0 to 1.
    other.Press(TvControllerButtonType::Up);
    EXPECT_EQ(other.manager->channelIndex, 1);
}
