/*
 * Combines the level flow's state, Adam's place and the current view into one answer, without
 * keeping any state of its own.
 */
#include "Codes/Levels/L003/BusStopWaitingHint.h"

#include "Codes/Levels/L003/BusStopMainActorController.h"
#include "Codes/Levels/L003/L003LevelFlow.h"

namespace Codes::Levels::L003 {

bool BusStopWaitingHint::IsWaitingForPlayer() const {
    static const std::string busComing = L003LevelFlow::BusComing;
    static const std::string randomCars = L003LevelFlow::RandomCarComing;
    auto* f = flow.get();
    auto* adam = mainActor.get();
    if (!f || !adam) return false;
    if (!f->IsInState(busComing) && !f->IsInState(randomCars)) return false;
    auto* model = Container::WaitInBusStopContainer::LiveModel();
    // With no live model the street counts as in view, so standing in the stop is enough to end
    // the hint.
    const bool streetInView = !model || model->ViewState.Value() == Container::EViewState::BusStop;
    return !(adam->IsCharacterInStop() && streetInView);
}

}  // namespace Codes::Levels::L003
