/*
 * Sets up the phone game's model and runs the commands that change it: the count of adverts
 * watched picks how the next advert behaves, and the commands write straight to the model.
 */
#include "Codes/Levels/L006/Container/MobileGameAdContainer.h"

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L006 {

using MorvLib::Core::Logger::D;

namespace Container::Model {

void MobileGameModel::OnInit() {
    // Should subscribing deliver the current count at once, its initial 0 matches no branch below
    // and gameAdStatus stays as it was.
    crashedGameStatus.SetValue(ECrashedGameStatus::NotBought);
    // The model owns the property, so the subscription lasts exactly as long as the model.
    adWaitCount.Subscribe([this](int count) { OnAdWaitCountChanged(count); });
}

void MobileGameModel::OnAdWaitCountChanged(int count) {
    if (count == 1)
        gameAdStatus.SetValue(GameAdStatus::ToStuck);
    else if (count == 2)
        gameAdStatus.SetValue(GameAdStatus::ToPass);
    else if (count >= 3)
        gameAdStatus.SetValue(GameAdStatus::ToFail);
}

}  // namespace Container::Model

namespace Container::Command {

using Model::MobileGameModel;

namespace Kit = Common::Kit;

void AddPlayerLifeCommand::OnExecute() {
    if (auto* m = Kit::ModelOf<MobileGameModel>(*this)) m->playerLife = refillToMax ? 99 : m->playerLife + 1;
}
void PlayEndBattleAnimationCommand::OnExecute() {
    // The cost comes off before the event, so listeners read the reduced life: 7 with a cost of 5
    // is already 2 when they run.
    if (auto* m = Kit::ModelOf<MobileGameModel>(*this)) m->playerLife -= m->battleLifeCost;
    Kit::SendEvent(*this, Event::NotifyEndBattleAnimationEventArgs());
    D::Log("end battle command");
}
void ChangeScreenPositionRatioCommand::OnExecute() {
    if (auto* m = Kit::ModelOf<MobileGameModel>(*this)) {
        m->screenHorizontalRatio = horizontalRatio;
        m->screenVerticalRatio = verticalRatio;
    }
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L006
