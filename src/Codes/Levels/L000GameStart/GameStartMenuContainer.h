#pragma once
// The start menu ("L000GameStart"): its container, model, menu-button enumeration, commands and
// event, and the two small view types the scene needs (the flow's main-actor type and a plain
// container holder).
//
// The container is made on first use and kept for the whole run, so a second visit of the start
// menu in one run finds the selection and the closed disclaimer as the first visit left them.
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/core/Format.h"

namespace Codes::Levels::L000GameStart {

// The menu's buttons; each value is the button's sibling index in the manager's button list.
enum class EGameStartMenuButton : int { GameStart = 0, LevelSelection = 1, Config = 2, AddWishList = 3, Exit = 4 };
ENGINE_ENUM_NAMES(EGameStartMenuButton, "GameStart", "LevelSelection", "Config", "AddWishList", "Exit")

class GameStartMenuModel : public MorvLib::MVCContainer::AbstractModel {
public:
    // The highlighted button, the one the interaction key presses.
    engine::ReactiveProperty<EGameStartMenuButton> selectedButton{EGameStartMenuButton::GameStart};
    // True once the disclaimer window was confirmed or skipped.
    engine::ReactiveProperty<bool> isDisclaimerClosed{false};

protected:
    void OnInit() override {
        selectedButton.SetValue(EGameStartMenuButton::GameStart);
        isDisclaimerClosed.SetValue(false);
    }
};

using GameStartMenuContainer = Common::Kit::LevelContainer<GameStartMenuModel>;
// What every component of the start menu shares: its container and its model.
using GameStartMenuContainerUser = Common::Kit::LevelContainerUser<GameStartMenuContainer>;
using GameStartMenuViewController = Common::Kit::LevelViewController<GameStartMenuContainer>;

class NotifyGameStart : public MorvLib::Module::SimpleEvent::SimpleEventArgs {};

// Sends one NotifyGameStart through the container, with itself as sender.
using GameStartCommand = Common::Kit::RelayEventCommand<NotifyGameStart>;
// Sets GameStartMenuModel::isDisclaimerClosed.
using ChangeCloseDisclaimerCommand = Common::Kit::SetModelCommand<&GameStartMenuModel::isDisclaimerClosed>;

// The main-actor type the start menu's flow is bound to; nothing of its own.
class GameStartMenuMainActorController : public Common::Characters::Base::LevelMainActorController {
public:
    ENGINE_TYPE_NAME(GameStartMenuMainActorController)
};

// A view of the start menu that only hands out its container.
class GameStartMenuController : public GameStartMenuViewController {
public:
    ENGINE_TYPE_NAME(GameStartMenuController)
};

}  // namespace Codes::Levels::L000GameStart
