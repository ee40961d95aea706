/*
 * Both models dispose their reactive properties as they are destroyed, candyCount first and then
 * each producer's level, so a subscription does not outlast the container's models.
 */
#include "Codes/Levels/L031/Container/WaitForAdmissionNoticeContainer.h"

namespace Codes::Levels::L031::Container::Model {

WaitMailModel::~WaitMailModel() {
    currentMail.Dispose();
    currentPanel.Dispose();
    admissionNoticeReceived.Dispose();
    hasPaidPhishing.Dispose();
    unreadCount.Dispose();
    unreadFlagCount.Dispose();
    mailBoxScrollRatio.Dispose();
}

CandyGameModel::~CandyGameModel() {
    candyCount.Dispose();
    for (auto& level : propLevels) level.Dispose();
}

}  // namespace Codes::Levels::L031::Container::Model
