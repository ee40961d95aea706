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
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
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
// The base of the level's interactables (the paintings, the mirrors, the close-up's stickers).
using LookBackLifeInteractable = Kit::LevelInteractable<LookBackLifeContainer>;

}  // namespace Container

namespace Container::Event {

struct NotifyDoAdamIntroWalkArgs {};
struct NotifyFinishCutsceneSplitArgs {};
struct NotifyForceExitCloseUpPaintingArgs {};
struct NotifySyncCloseUpXArgs {
    float PositionX = 0.0f;
};
struct NotifyActivatePaintingArgs {
    int PaintingId = 0;
};
struct NotifySyncReflectionArgs {
    engine::Vector3 Position{0, 0, 0};
    engine::Vector2 MoveInput{0, 0};
};
struct NotifyDissolvePaintingArgs {
    EFadeType FadeType = EFadeType::Fill;
    EGallery Gallery = EGallery::MiddleAge;
    int PaintingId = 0;
};

}  // namespace Container::Event

namespace Container::Locator {

// Marks the triggers in front of the mirrors where Adam's reflection follows him.
class ReflectionZoneLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(ReflectionZoneLocator)
};
// Marks the close-up's exit zones: the empty hand that enters one leaves the close-up.
class CloseUpExitTriggerLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(CloseUpExitTriggerLocator)
};
// Marks a painting's zones where a sticker belongs.
class TargetStickerZoneLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(TargetStickerZoneLocator)
};
// Marks a painting's zones where no sticker may be put.
class BlockStickerZoneLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(BlockStickerZoneLocator)
};

}  // namespace Container::Locator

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
using ActivatePaintingCommand = Kit::RelayEventCommand<Event::NotifyActivatePaintingArgs>;
using SyncReflectionCommand = Kit::RelayEventCommand<Event::NotifySyncReflectionArgs>;
// One more, or one fewer, correctly placed sticker (no bound of their own).
class IncrementNumCorrectlyPlacedStickersCommand : public Kit::AddToModelCommand<&Model::LookBackLifeModel::NumCorrectlyPlacedStickers> {
public:
    IncrementNumCorrectlyPlacedStickersCommand() : AddToModelCommand(1) {}
};
class DecrementNumCorrectlyPlacedStickersCommand : public Kit::AddToModelCommand<&Model::LookBackLifeModel::NumCorrectlyPlacedStickers> {
public:
    DecrementNumCorrectlyPlacedStickersCommand() : AddToModelCommand(-1) {}
};

}  // namespace Container::Command

}  // namespace Codes::Levels::L100
