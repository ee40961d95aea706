#pragma once
// Level L018 ("L018", the wait in front of the carousel): its container, the model with the star
// state, the four commands and three events, the base of its view controllers, the three marker
// components the level's contacts test for, its sound ids and its achievements. This one file
// owns the types the level shares.
//
// Every command but the star switch only sends its event; dispatch is synchronous, so every
// listener has run when the send returns. The container is cleared with the level's flow (the
// flow's OnDestroy), so a later play of the level starts from a new model with the stars Normal;
// components look the model up each time (LiveModel) and never keep it.
#include "Codes/Levels/Common/Utils/CheckedEnum.h"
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

class WaitForCarouselContainer : public MorvLib::MVCContainer::AbstractGameContainer<WaitForCarouselContainer> {
public:
    void Init() override;
};

// The level's model while its container lives, else null. Looked up each time, never kept: the
// container (and its model) goes with the level's flow.
Model::WaitForCarouselModel* LiveModel();

// The base of the level's view controllers: hands out the level's container and its model.
class WaitForCarouselViewController : public engine::Component, public virtual MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(WaitForCarouselViewController)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitForCarouselContainer::Container(); }
    // The level's model; null once the container has been cleared (the level is being left).
    Model::WaitForCarouselModel* CarouselModel() { return LiveModel(); }
    // The level's model for a component's start, whichever starts first: made with its
    // container when there is none yet.
    Model::WaitForCarouselModel* StartingModel() {
        return MorvLib::MVCContainer::ModelViewControllerExtension::GetModel<Model::WaitForCarouselModel>(*this);
    }

protected:
    WaitForCarouselViewController() = default;
};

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

using MorvLib::MVCContainer::AbstractCommand;

// Sets the model's StarState (nobody is told when it already holds that state).
class CarouselStarChangeStateCommand : public AbstractCommand {
public:
    explicit CarouselStarChangeStateCommand(ECarouselStarState s) : starState(s) {}
    const ECarouselStarState starState;

protected:
    void OnExecute() override;
};

class HitCarouselCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

class CrowdCheeringCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

class CarouselHasStoppedCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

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

// The level's rows of the sound table.
namespace Sounds {
inline constexpr int kMusic = 18000005;       // Music: the level's music, again when the ride restarts
inline constexpr int kHitSound = 18000001;    // Sound: a can's hit lands on the carousel
inline constexpr int kCanKick = 18000002;     // Sound: the can kicked (scene data of the can's unit)
inline constexpr int kCanFall = 18000003;     // Sound: the can meets the ground (likewise)
inline constexpr int kCrowdCheer = 18000004;  // Sound: the crowd cheers
inline constexpr int kHammer = 18000006;      // Sound: the repairman's hammer blow
inline constexpr int kHitMusic = 18000007;    // Music: the music of the stopped carousel
}  // namespace Sounds

// The level's achievements.
inline constexpr const char* kCanInBinAchievement = "L018_A0";
inline constexpr const char* kCarouselHitAchievement = "L018_A1";

// Unlocks an achievement through the achievement manager; "Achievement: <key> is unlocked!" is
// logged once the store has it on disk.
void UnlockAchievement(const char* key);

}  // namespace Codes::Levels::L018
