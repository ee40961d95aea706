#include "Codes/Levels/L034/Container/WaitForBaggageContainer.h"


#include <string>

#include "Codes/Levels/L034/Container/ViewController/BaggageItemController.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Codes::Levels::L034::Container::Command {

// A change of Adam's place is logged ("L034: Adam is OnBackBelt"; a repeated value logs nothing):
// the level's playthroughs follow his ride from it.
void ChangeAdamStatusCommand::OnExecute() {
    auto* m = Kit::ModelOf<WaitForBaggageModel>(*this);
    if (!m || m->AdamStatus.Value() == status) return;
    engine::Log::Info(engine::Format("L034: Adam is {0}", status));
    m->AdamStatus.SetValue(status);
}
// So is a change of what he carries ("L034: Adam holds L034Bag_backpack_star(Clone)", "L034: Adam
// holds nothing"): a playthrough checks a grab by it.
void ChangeHeldBaggageCommand::OnExecute() {
    auto* m = Kit::ModelOf<WaitForBaggageModel>(*this);
    if (!m) return;
    if (m->HeldBaggage.Value().get() != baggage)
        engine::Log::Info(std::string("L034: Adam holds ") + (baggage ? baggage->gameObject().name() : std::string("nothing")));
    m->HeldBaggage.SetValue(engine::Ref<ViewController::BaggageItemController>(baggage));
}
ChangeHeldBaggageCommand::ChangeHeldBaggageCommand(ViewController::BaggageItemController* b) : baggage(b) {}
ChangeHeldBaggageCommand::~ChangeHeldBaggageCommand() = default;

}  // namespace Codes::Levels::L034::Container::Command
