/*
 * The model's AdamState decides whether the seated group is shown, and leaving a look through the
 * window is turned into an interaction lockout. Both controllers subscribe in Start and act only
 * when notified. The praying look comes by its own event and picks between two figures, whatever
 * the group's visibility.
 */
#include "Codes/Levels/L088/Container/ViewController/SeatedFigureControllers.h"

#include <stdexcept>

#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L088::Container::ViewController {

using MorvLib::MVCContainer::Listen;

namespace {
template <class T>
void ShowL088(engine::Ref<T>& ref, bool shown) {
    // An unassigned reference is passed over.
    if (auto* p = ref.get()) p->gameObject().SetActive(shown);
}
}  // namespace

void AdamSittingController::Start() {
    model = DadInHospitalContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifyToggleAdamPrayingLookArgs>(*this,
                                                   [this](const Event::NotifyToggleAdamPrayingLookArgs& e) { OnTogglePrayingLook(e); });
}

void AdamSittingController::OnAdamStateChanged(EAdamState adamState) {
    switch (adamState) {
        case EAdamState::Sitting:
        case EAdamState::Praying:
            ShowL088(sittingGroup, true);
            return;
        case EAdamState::Standing:
        case EAdamState::Looking:
            ShowL088(sittingGroup, false);
            return;
    }
    // Each named state returns above, so only a value outside them gets here.
    throw std::out_of_range("adamState");
}

void AdamSittingController::OnTogglePrayingLook(const Event::NotifyToggleAdamPrayingLookArgs& args) {
    if (args.IsPrayingLook) {
        // One figure is hidden before the other is shown, so the two do not overlap.
        ShowL088(sittingAdam, false);
        ShowL088(prayingAdam, true);
    } else {
        ShowL088(prayingAdam, false);
        ShowL088(sittingAdam, true);
    }
}

void WindowViewController::Start() {
    model = DadInHospitalContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void WindowViewController::OnAdamStateChanged(EAdamState state) {
    if (state == EAdamState::Looking) {
        looking = true;
        // Only the first look raises the count; later ones just set looking.
        if (!lookedOnce) {
            lookedOnce = true;
            SendWhileLive(Command::IncrementStasisCountCommand());
        }
        return;
    }
    // Only the step out of Looking locks interaction: Looking to Standing sends it once, and a
    // following Sitting stops here.
    if (!looking) return;
    looking = false;
    SendWhileLive(Command::ToggleAdamInteractionLockoutCommand(true));
}

}  // namespace Codes::Levels::L088::Container::ViewController
