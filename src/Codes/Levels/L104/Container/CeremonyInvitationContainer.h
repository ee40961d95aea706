#pragma once
// Level L104 ("L104", a ceremony invitation by video call): the container, its model, the
// enumerations, the four commands and the three events, and the base of the level's view
// controllers.
//
// CeremonyInvitationModel.CurrentFilter: the camera filter on both faces, Normal once the model is
// initialised. ChangeFilterCommand always moves it on to the next of the four (Normal, Anime, Swap,
// Realistic, then Normal again), so every press reaches the faces and the meter; each change is
// logged ("L104: the filter is now Anime").
//
// The container is cleared with the level's flow, so a later visit starts on Normal again.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L104 {

namespace Kit = Common::Kit;

namespace Container {

enum class EFilterType { Normal = 0, Anime = 1, Swap = 2, Realistic = 3 };
inline constexpr int kFilterTypeCount = 4;
enum class EFaceType { Adam = 0, Vickey = 1 };
enum class ESpawnPointType { Top = 0, Side = 1 };

// The filter after `filter` in the cycle.
constexpr EFilterType NextFilter(EFilterType filter) {
    return static_cast<EFilterType>((static_cast<int>(filter) + 1) % kFilterTypeCount);
}

// The filter's name as the log writes it.
constexpr const char* FilterName(EFilterType filter) {
    switch (filter) {
        case EFilterType::Normal: return "Normal";
        case EFilterType::Anime: return "Anime";
        case EFilterType::Swap: return "Swap";
        case EFilterType::Realistic: return "Realistic";
    }
    return "?";
}

}  // namespace Container

namespace Container::Model {

class CeremonyInvitationModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EFilterType> CurrentFilter{EFilterType::Normal};

protected:
    void OnInit() override { CurrentFilter.SetValue(EFilterType::Normal); }
};

}  // namespace Container::Model

namespace Container {

using CeremonyInvitationContainer = Kit::LevelContainer<Model::CeremonyInvitationModel>;
using CeremonyInvitationContainerUser = Kit::LevelContainerUser<CeremonyInvitationContainer>;
// The base of the faces, the meter, Vickey's hand and the cat ear.
using CeremonyInvitationViewController = Kit::LevelViewController<CeremonyInvitationContainer>;

}  // namespace Container

namespace Container::Event {

class NotifyStartFaceDanceEventArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {};

class NotifyCheckFaceMatchEventArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {
public:
    NotifyCheckFaceMatchEventArgs() = default;
    NotifyCheckFaceMatchEventArgs(bool match, EFaceType face) : isMatch(match), faceType(face) {}
    bool isMatch = false;
    EFaceType faceType = EFaceType::Adam;
};

class NotifyEndFaceDanceEventArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {
public:
    NotifyEndFaceDanceEventArgs() = default;
    explicit NotifyEndFaceDanceEventArgs(bool success) : isSuccess(success) {}
    bool isSuccess = false;
};

}  // namespace Container::Event

namespace Container::Command {

class ChangeFilterCommand : public MorvLib::MVCContainer::AbstractCommand {
protected:
    void OnExecute() override;
};

using StartFaceDanceCommand = Kit::RelayEventCommand<Event::NotifyStartFaceDanceEventArgs>;
using CheckFaceMatchCommand = Kit::RelayEventCommand<Event::NotifyCheckFaceMatchEventArgs>;

class EndFaceDanceCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit EndFaceDanceCommand(bool success) : isSuccess(success) {}
    bool isSuccess;

protected:
    void OnExecute() override;
};

}  // namespace Container::Command

}  // namespace Codes::Levels::L104
