#pragma once
// Level L018 ("L018", the wait in front of the carousel): its container, the model with the star
// state, the four commands and three events, the base of its view controllers, the three marker
// components the level's contacts test for, its sound ids and its achievements. This one file
// owns the types the level shares.
//
// Every command but the star switch only sends its event; dispatch is synchronous, so every
// listener has run when the send returns. The container is cleared with the level's flow (the
// flow's OnDestroy), so a later play of the level starts from a new model with the stars Normal;
// components look the model up each time (WaitForCarouselContainer::LiveModel) and never keep it.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Levels/Common/Utils/CheckedEnum.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L018 {

namespace Container {

enum class ECarouselStarState : int { Normal = 0, Hit = 1 };
ENGINE_ENUM_NAMES(ECarouselStarState, "Normal", "Hit")

using Common::Utils::CheckedEnum;

}  // namespace Container

namespace Container::Model {

class WaitForCarouselModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<ECarouselStarState> StarState{ECarouselStarState::Normal};

protected:
    void OnInit() override { StarState.SetValue(ECarouselStarState::Normal); }
};

}  // namespace Container::Model

namespace Container {

using WaitForCarouselContainer = Common::Kit::LevelContainer<Model::WaitForCarouselModel>;
// What every component of the level shares: the level's container, its model and sending.
using WaitForCarouselContainerUser = Common::Kit::LevelContainerUser<WaitForCarouselContainer>;
// The base of the level's view controllers. The model: WaitForCarouselContainer::LiveModel()
// (null once the container has been cleared, the level being left), and for a component's start,
// whichever starts first, WaitForCarouselContainer::StartingModel() (made with its container when
// there is none yet).
using WaitForCarouselViewController = Common::Kit::LevelViewController<WaitForCarouselContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

// A can has reached the sky zone (it will fall onto the carousel).
class NotifyHitCarouselEventArgs : public SimpleEventArgs {};
// A hit has brought the carousel to a stop: the crowd cheers.
class NotifyCrowdCheeringArgs : public SimpleEventArgs {};
// The ride is over: the carousel stands for good.
class NotifyCarouselHasStoppedArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;

// Sets the model's StarState (nobody is told when it already holds that state).
using CarouselStarChangeStateCommand = Kit::SetModelCommand<&Model::WaitForCarouselModel::StarState>;

using HitCarouselCommand = Kit::RelayEventCommand<Event::NotifyHitCarouselEventArgs>;

using CrowdCheeringCommand = Kit::RelayEventCommand<Event::NotifyCrowdCheeringArgs>;

using CarouselHasStoppedCommand = Kit::RelayEventCommand<Event::NotifyCarouselHasStoppedArgs>;

}  // namespace Container::Command

namespace GamePlay {

// On Adam's feet: a contact of the can with one is a kick.
class FootDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(FootDetector)
};

// On the ground: a contact of the can with it is a fall.
class GroundDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(GroundDetector)
};

// On the soda can: what the sky zone and the rubbish bin look for.
class CanDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(CanDetector)
};

}  // namespace GamePlay

// The level's rows of the sound table: L018_Music_Carousel (the level's music, again when the
// ride restarts), L018_Carousel_Hit (a can's hit lands on the carousel), L018_Can_Kick and
// L018_Can_Fall (the can kicked, the can meeting the ground: scene data of the can's units),
// L018_Crowd_Cheer, L018_Repairman_Hammer and L018_Music_CarouselStopped (the music of the
// stopped carousel).
using SoundEvent = Modules::AudioSystem::SoundEventTableDefine;

// The level's achievements.
inline constexpr const char* kCanInBinAchievement = "L018_A0";
inline constexpr const char* kCarouselHitAchievement = "L018_A1";

// Each unlock comes right after its line "Achievement: <key> is unlocked!", logged at every call
// (a repeat unlocks nothing new).
inline constexpr Common::Kit::UnlockRule kUnlockAfterLine{.logFirst = true};
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L018
