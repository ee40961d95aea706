#pragma once
// BaseTvAppManager: a TV whose channels are its attached pages, driven by the remote through the
// level's container (Initialize registers OnTvRemoterButton for OnTvRemoterButtonArgs, removed
// when the manager is destroyed).
//
// Two independent states: controlMode (TVShow / InGame: the game button toggles it, switching
// off forces TVShow) and runningStatus (On / Off: the power button). In TVShow the arrows change
// channel (Up next, Down previous, both wrapping) and volume (Right louder, Left softer); in
// InGame they go to the game as directions. None of the handlers looks at runningStatus: with
// the TV off the arrows still work behind the black screen and the game button still enters the
// game. The base shows no channel by itself at start.
#include "Codes/Modules/AppModule/AbstractAppManager.h"
#include "Codes/Levels/Common/AppModule/TvApp/AbstractTvAppGame.h"
#include "Codes/Levels/Common/AppModule/TvApp/Container/TvRemoterMessages.h"
#include "Codes/Levels/Common/AppModule/TvApp/TvVolumeController.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::AppModule::TvApp {

class BaseTvAppManager : public AbstractAppManager, public MorvLib::MVCContainer::IViewController {
public:
    enum class EControlMode { TVShow = 0, InGame = 1 };
    enum class ERunningStatus { On = 0, Off = 1 };

    // Run time.
    int channelIndex = 0;
    EControlMode controlMode = EControlMode::TVShow;
    ERunningStatus runningStatus = ERunningStatus::On;
    // Scene data.
    engine::Ref<engine::Transform> blackScreen;
    engine::Ref<TvVolumeController> volumeControl;
    engine::Ref<AbstractTvAppGame> tvGame;

    void Initialize() override;

    virtual void OnGameButtonClicked();
    virtual void OnUpButtonClicked();
    virtual void OnPowerButtonClicked();
    // Switches to the page at `index` of attachedPages (closing the current one with OnClosePage)
    // and logs "show channel {index}"; an index outside the pages does nothing.
    virtual void ShowChannel(int index);
    virtual void OnLeftButtonClicked();
    virtual void NextChannel();
    virtual void OnDownButtonClicked();
    virtual void PreviousChannel();
    MorvLib::MVCContainer::IFrameworkContainer* Container() override = 0;
    virtual void OnRightButtonClicked();

    // Logs "[ {name} ]: Clicked {button}" in grey, then calls the button's handler; a value
    // outside the six buttons throws std::out_of_range.
    void OnTvRemoterButton(MorvLib::Module::SimpleEvent::Sender sender, const Container::OnTvRemoterButtonArgs& args);

private:
    // The game, or null after an error line naming what needed it.
    AbstractTvAppGame* Game(const char* forWhat);
    TvVolumeController* Volume(const char* forWhat);
    void ToGame(engine::Vector2 direction, const char* forWhat);
};
ENGINE_ENUM_NAMES(BaseTvAppManager::EControlMode, "TVShow", "InGame")
ENGINE_ENUM_NAMES(BaseTvAppManager::ERunningStatus, "On", "Off")

}  // namespace Codes::Levels::Common::AppModule::TvApp
