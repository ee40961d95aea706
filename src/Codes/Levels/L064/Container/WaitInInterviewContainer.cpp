#include "Codes/Levels/L064/Container/WaitInInterviewContainer.h"

namespace Codes::Levels::L064 {

namespace Container {

float DoorSwingDuration() {
    auto* m = WaitInInterviewContainer::LiveModel();
    return m ? m->DoorSwingDuration : 0.5f;
}
float LookDuration() {
    auto* m = WaitInInterviewContainer::LiveModel();
    return m ? m->LookDuration : 2.0f;
}
EAdamState CurrentAdamState() {
    auto* m = WaitInInterviewContainer::LiveModel();
    return m ? m->AdamState.Value() : EAdamState::Intro;
}

}  // namespace Container

namespace Container::Command {

void RandomThinkCommand::OnExecute() {
    // The model is read (the thought request has nowhere to go yet): nothing changes.
    (void)Kit::ModelOf<Model::InterviewModel>(*this);
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L064
