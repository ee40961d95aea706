#pragma once
// Level L100 ("L100", looking back on life): the container, its model, the level's enums, events
// and commands.
//
// LookBackLifeModel holds AdamState (Walking while old Adam walks the gallery, LookingAtPainting
// in a painting's close-up, SwitchingGalleries at the mirror), CurrentGallery (the stage of his
// life the gallery shows) and NumCorrectlyPlacedStickers. A repeat of a held value reaches nobody.
// The container is cleared with the level's flow, so a later visit starts from a fresh model (no
// sticker count left over from the visit before).
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L100 {

enum class EAdamState { Walking = 0, LookingAtPainting = 1, SwitchingGalleries = 2 };
ENGINE_ENUM_NAMES(EAdamState, "Walking", "LookingAtPainting", "SwitchingGalleries")
enum class EGallery { MiddleAge = 0, Adult = 1, Teen = 2, Young = 3 };
ENGINE_ENUM_NAMES(EGallery, "MiddleAge", "Adult", "Teen", "Young")
enum class EFadeType { Fill = 0, Outline = 1, Frame = 2 };
ENGINE_ENUM_NAMES(EFadeType, "Fill", "Outline", "Frame")

namespace Container::Model {

class LookBackLifeModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::Walking};
    engine::ReactiveProperty<EGallery> CurrentGallery{EGallery::MiddleAge};
    engine::ReactiveProperty<int> NumCorrectlyPlacedStickers{0};

protected:
    void OnInit() override {
        AdamState.SetValue(EAdamState::Walking);
        CurrentGallery.SetValue(EGallery::MiddleAge);
        NumCorrectlyPlacedStickers.SetValue(0);
    }
};

}  // namespace Container::Model

namespace Container {

namespace Kit = Common::Kit;

using LookBackLifeContainer = Kit::LevelContainer<Model::LookBackLifeModel>;
using LookBackLifeContainerUser = Kit::LevelContainerUser<LookBackLifeContainer>;
// The base of every view controller of the level.
using LookBackLifeViewController = Kit::LevelViewController<LookBackLifeContainer>;

}  // namespace Container

namespace Container::Event {

struct NotifyDoAdamIntroWalkArgs {};
struct NotifyFinishCutsceneSplitArgs {};
struct NotifyForceExitCloseUpPaintingArgs {};
struct NotifySyncCloseUpXArgs {
    float PositionX = 0.0f;
};
struct NotifyDissolvePaintingArgs {
    EFadeType FadeType = EFadeType::Fill;
    EGallery Gallery = EGallery::MiddleAge;
    int PaintingId = 0;
};

}  // namespace Container::Event

namespace Container::Command {

// Sets AdamState, then logs "Adam state became: <name>" (also when the value was already held).
class SwitchAdamStateCommand : public Kit::SetModelCommand<&Model::LookBackLifeModel::AdamState> {
public:
    using SetModelCommand::SetModelCommand;

protected:
    void OnExecute() override;
};
// Sets CurrentGallery, then logs "Gallery became: <name>".
class SwitchGalleryCommand : public Kit::SetModelCommand<&Model::LookBackLifeModel::CurrentGallery> {
public:
    using SetModelCommand::SetModelCommand;

protected:
    void OnExecute() override;
};
using DoAdamIntroWalkCommand = Kit::RelayEventCommand<Event::NotifyDoAdamIntroWalkArgs>;
using FinishCutsceneSplitCommand = Kit::RelayEventCommand<Event::NotifyFinishCutsceneSplitArgs>;
using ForceExitCloseUpPaintingCommand = Kit::RelayEventCommand<Event::NotifyForceExitCloseUpPaintingArgs>;
using SyncCloseUpXCommand = Kit::RelayEventCommand<Event::NotifySyncCloseUpXArgs>;
using DissolvePaintingCommand = Kit::RelayEventCommand<Event::NotifyDissolvePaintingArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L100
