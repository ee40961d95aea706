/*
 * Ties the split screen to Adam's orders: one event joins the frame, the other splits it again,
 * both bound to this flow.
 */
#include "Codes/Levels/L050/L050LevelFlow.h"

#include "MorvLib/MVCContainer/Listen.h"

namespace Codes::Levels::L050 {

void L050LevelFlow::InitializeOnEntry() {
    MorvLib::MVCContainer::Listen<Container::Event::NotifyAdamOrderEventArgs>(*this, [this] { OnAdamOrder(); });
    MorvLib::MVCContainer::Listen<Container::Event::NotifyAdamOrderFinishEventArgs>(*this, [this] { OnAdamOrderFinish(); });
}

}  // namespace Codes::Levels::L050
