/*
 * Each function looks the live model up afresh on every call and checks it for null, so a caller
 * that runs after the container is gone gets the starting value (for the old man, not gone yet)
 * without touching a null model.
 */
#include "Codes/Levels/L045/Container/ShoppingContainer.h"

namespace Codes::Levels::L045::Container {

EAdamState CurrentAdamState() {
    auto* model = ShoppingContainer::LiveModel();
    return model ? model->AdamState.Value() : EAdamState::CashierLane;
}
ESelfCheckoutState CurrentSelfCheckoutState() {
    auto* model = ShoppingContainer::LiveModel();
    return model ? model->SelfCheckoutState.Value() : ESelfCheckoutState::WaitForScan;
}
EDiamondState CurrentDiamondState() {
    auto* model = ShoppingContainer::LiveModel();
    return model ? model->DiamondState.Value() : EDiamondState::Idle;
}
bool OldManHasLeft() {
    auto* model = ShoppingContainer::LiveModel();
    return model && model->IsOldManLeave.Value();
}

}  // namespace Codes::Levels::L045::Container
