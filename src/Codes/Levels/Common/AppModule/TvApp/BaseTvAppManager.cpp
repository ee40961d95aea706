/*
 * Routes a remote press from the container event to one handler, which for the arrows and the game
 * button depends on controlMode. In TVShow the arrows step channelIndex or the volume; in InGame
 * they become unit vectors passed to tvGame. The game and power handlers are where controlMode
 * changes. Initialize has to run before presses can arrive, and the Game and Volume helpers turn
 * an unset reference into a logged error instead of a null dereference.
 */
#include "Codes/Levels/Common/AppModule/TvApp/BaseTvAppManager.h"

#include <stdexcept>
#include <string>

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::AppModule::TvApp {

using Container::OnTvRemoterButtonArgs;
using MorvLib::Core::Logger::D;
using MorvLib::Core::Logger::LogType;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void BaseTvAppManager::Initialize() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<OnTvRemoterButtonArgs>::Create(this, &BaseTvAppManager::OnTvRemoterButton));
}

void BaseTvAppManager::OnTvRemoterButton(MorvLib::Module::SimpleEvent::Sender, const OnTvRemoterButtonArgs& args) {
    D::Info(engine::Format("[ {0} ]: Clicked {1}", gameObject().name(), args.buttonType),
            engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    switch (args.buttonType) {
        case TvControllerButtonType::Up: OnUpButtonClicked(); return;
        case TvControllerButtonType::Right: OnRightButtonClicked(); return;
        case TvControllerButtonType::Down: OnDownButtonClicked(); return;
        case TvControllerButtonType::Left: OnLeftButtonClicked(); return;
        case TvControllerButtonType::Power: OnPowerButtonClicked(); return;
        case TvControllerButtonType::Game: OnGameButtonClicked(); return;
    }
    // Every case above returns, so this is reached only by a value outside the six buttons, for
    // example one cast from an integer; the press has already been logged by then.
    throw std::out_of_range("buttonType: " + std::to_string(static_cast<int>(args.buttonType)) +
                            " is not a TV remote button");
}

AbstractTvAppGame* BaseTvAppManager::Game(const char* forWhat) {
    if (AbstractTvAppGame* game = tvGame.get()) return game;
    D::Err("[" + gameObject().name() + "] " + forWhat + " needs tvGame, which is not set");
    return nullptr;
}

TvVolumeController* BaseTvAppManager::Volume(const char* forWhat) {
    if (TvVolumeController* volume = volumeControl.get()) return volume;
    D::Err("[" + gameObject().name() + "] " + forWhat + " needs volumeControl, which is not set");
    return nullptr;
}

void BaseTvAppManager::ToGame(engine::Vector2 direction, const char* forWhat) {
    if (AbstractTvAppGame* game = Game(forWhat)) game->HandleInput(direction);
}

void BaseTvAppManager::OnGameButtonClicked() {
    if (controlMode == EControlMode::TVShow) {
        // The mode flips before the game is looked up, so it changes even when tvGame is unset:
        // that press ends in the error line, and the next one goes back to TVShow.
        controlMode = EControlMode::InGame;
        if (AbstractTvAppGame* game = Game("the game button")) game->EnterGame();
    } else {
        controlMode = EControlMode::TVShow;
        if (AbstractTvAppGame* game = Game("the game button")) game->ExitGame();
    }
}

void BaseTvAppManager::OnPowerButtonClicked() {
    if (runningStatus == ERunningStatus::On) {
        if (engine::Transform* screen = blackScreen.get()) screen->gameObject().SetActive(true);
        runningStatus = ERunningStatus::Off;
        // Switching off in game mode takes the same steps as the game button: mode first, then
        // ExitGame. In TVShow the game is left alone, so tvGame may be unset there without an
        // error line.
        if (controlMode == EControlMode::InGame) {
            controlMode = EControlMode::TVShow;
            if (AbstractTvAppGame* game = Game("switching off in game mode")) game->ExitGame();
        }
    } else {
        if (engine::Transform* screen = blackScreen.get()) screen->gameObject().SetActive(false);
        runningStatus = ERunningStatus::On;
    }
}

void BaseTvAppManager::OnUpButtonClicked() {
    if (controlMode == EControlMode::TVShow) {
        NextChannel();
    } else {
        ToGame(engine::Vector2(0, 1), "the up arrow in game mode");
    }
}

void BaseTvAppManager::OnDownButtonClicked() {
    if (controlMode == EControlMode::TVShow) {
        PreviousChannel();
    } else {
        ToGame(engine::Vector2(0, -1), "the down arrow in game mode");
    }
}

void BaseTvAppManager::OnLeftButtonClicked() {
    if (controlMode == EControlMode::TVShow) {
        if (TvVolumeController* volume = Volume("the left arrow")) volume->Decrease();
    } else {
        ToGame(engine::Vector2(-1, 0), "the left arrow in game mode");
    }
}

void BaseTvAppManager::OnRightButtonClicked() {
    if (controlMode == EControlMode::TVShow) {
        if (TvVolumeController* volume = Volume("the right arrow")) volume->Increase();
    } else {
        ToGame(engine::Vector2(1, 0), "the right arrow in game mode");
    }
}

void BaseTvAppManager::NextChannel() {
    const int count = static_cast<int>(attachedPages.size());
    // With three pages, index 2 becomes 3, fails the test and wraps to 0. With no pages the index
    // also ends at 0, and ShowChannel returns at once.
    ++channelIndex;
    if (channelIndex < count) {
        ShowChannel(channelIndex);
    } else {
        channelIndex = 0;
        ShowChannel(0);
    }
}

void BaseTvAppManager::PreviousChannel() {
    const int count = static_cast<int>(attachedPages.size());
    --channelIndex;
    // With three pages, 0 becomes -1 and then 2. With no pages it stays at -1, and a following
    // NextChannel brings it back to 0.
    if (channelIndex < 0) channelIndex = count - 1;
    ShowChannel(channelIndex);
}

// Does not assign channelIndex, so after a direct call the arrows still step from the earlier
// channel.
void BaseTvAppManager::ShowChannel(int index) {
    // Below 0 only with no pages at all (PreviousChannel on an empty TV): nothing to show.
    if (index < 0 || index >= static_cast<int>(attachedPages.size())) return;
    AppPage* page = attachedPages[static_cast<size_t>(index)].get();
    if (!page) {
        D::Err("[" + gameObject().name() + "] channel " + std::to_string(index) + " has no page");
        return;
    }
    SwitchPage(page->GetSubPanelType(), true, true);
    D::Log("show channel {0}", LogType::Information, engine::Color(0, 0, 0, 0), index);
}

}  // namespace Codes::Levels::Common::AppModule::TvApp
