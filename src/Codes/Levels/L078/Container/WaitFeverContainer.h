#pragma once
// Level L078 ("L078", Adam in bed with a fever): the stage enum, the container, the model, the
// commands and events through which the level's parts talk, and the base of its view controllers.
//
// The model's LevelStage walks the road None, Awake1, Dream1, Awake2, Dream2, Awake3, Dream3,
// Awake4; only ChangeLevelStageCommand writes it. A stage is a dream when its name holds "Dream".
// A new subscriber of LevelStage hears its value at once; a repeat of the value reaches nobody.
//
// The container is cleared with the level's flow, so a later visit starts from None again rather
// than from the Awake4 the last visit left (which would end the new visit 2 s after "Entry").
//
// Every minigame starts and ends through PlayArcadeGameCommand (its dream stage and whether it
// plays); AutoMoveCommand sends a dream Adam to a place, calling back when he has arrived.
#include <string_view>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L078 {

// The level's achievements: the line only when the achievement was not held yet (an unlock of one
// already held tells nothing), asked before the unlock, so an unlock applied once the catalogue
// has loaded still tells it; at Information level.
inline constexpr Common::Kit::UnlockRule kUnlockRule{.logFirst = true, .onlyIfNew = true};

enum class ELevelStage { None = 0, Awake1 = 1, Dream1 = 2, Awake2 = 3, Dream2 = 4, Awake3 = 5, Dream3 = 6, Awake4 = 7 };
ENGINE_ENUM_NAMES(ELevelStage, "None", "Awake1", "Dream1", "Awake2", "Dream2", "Awake3", "Dream3", "Awake4")

constexpr std::string_view LevelStageName(ELevelStage stage) {
    switch (stage) {
        case ELevelStage::None: return "None";
        case ELevelStage::Awake1: return "Awake1";
        case ELevelStage::Dream1: return "Dream1";
        case ELevelStage::Awake2: return "Awake2";
        case ELevelStage::Dream2: return "Dream2";
        case ELevelStage::Awake3: return "Awake3";
        case ELevelStage::Dream3: return "Dream3";
        case ELevelStage::Awake4: return "Awake4";
    }
    return "";
}

// Whether the stage's name holds "Dream".
constexpr bool IsDream(ELevelStage stage) { return LevelStageName(stage).find("Dream") != std::string_view::npos; }

// The index 0 to 2 of a dream stage's minigame (Dream1 to Dream3), -1 for any other stage.
constexpr int DreamIndex(ELevelStage stage) {
    switch (stage) {
        case ELevelStage::Dream1: return 0;
        case ELevelStage::Dream2: return 1;
        case ELevelStage::Dream3: return 2;
        default: return -1;
    }
}

// Called when a dream Adam has arrived where an AutoMoveCommand sent him.
class IAutoMoveCallback {
public:
    virtual ~IAutoMoveCallback() = default;
    virtual void AutoMoveCallback() = 0;
};

namespace Container::Model {

class WaitFeverModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<ELevelStage> LevelStage{ELevelStage::None};
    // The length of a stage change (the split, the bed's slide, the waits before waking, before a
    // dream shows and before the end).
    float TransitionDuration = 2.0f;
    // How long a finished minigame's screen stays before it closes.
    float GameOverDuration = 3.0f;

protected:
    void OnInit() override { LevelStage.SetValue(ELevelStage::None); }
};

}  // namespace Container::Model

namespace Container {

using WaitFeverContainer = Common::Kit::LevelContainer<Model::WaitFeverModel>;
using WaitFeverContainerUser = Common::Kit::LevelContainerUser<WaitFeverContainer>;
// The base of the level's plain view controllers.
using WaitFeverViewController = Common::Kit::LevelViewController<WaitFeverContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyPlayArcadeGameArgs : public SimpleEventArgs {
public:
    NotifyPlayArcadeGameArgs() = default;
    NotifyPlayArcadeGameArgs(ELevelStage levelStage, bool isPlaying) : levelStage(levelStage), isPlaying(isPlaying) {}
    ELevelStage levelStage = ELevelStage::None;
    bool isPlaying = false;
};

class NotifyAutoMoveArgs : public SimpleEventArgs {
public:
    NotifyAutoMoveArgs() = default;
    NotifyAutoMoveArgs(const engine::Vector3& targetPosition, ELevelStage levelStage, IAutoMoveCallback* callback)
        : targetPosition(targetPosition), levelStage(levelStage), callback(callback) {}
    engine::Vector3 targetPosition{0, 0, 0};
    ELevelStage levelStage = ELevelStage::None;
    // May be empty; reads empty once the component behind it is gone.
    engine::Ref<IAutoMoveCallback> callback;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;

using ChangeLevelStageCommand = Kit::SetModelCommand<&Model::WaitFeverModel::LevelStage>;
using PlayArcadeGameCommand = Kit::RelayEventCommand<Event::NotifyPlayArcadeGameArgs>;
using AutoMoveCommand = Kit::RelayEventCommand<Event::NotifyAutoMoveArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L078
