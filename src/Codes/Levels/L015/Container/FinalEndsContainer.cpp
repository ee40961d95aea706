#include "Codes/Levels/L015/Container/FinalEndsContainer.h"

#include <memory>

namespace Codes::Levels::L015 {

using Container::Model::FinalEndsModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

namespace Container {

void FinalEndsContainer::Init() { AttachModel(std::make_shared<FinalEndsModel>()); }

FinalEndsModel* ExamModelHandle::Get() {
    if (!fetched_) {
        fetched_ = true;
        auto* container = FinalEndsContainer::Container();
        model_ = container->GetModel<FinalEndsModel>();
        alive_ = container->LivenessToken();
    }
    return alive_.expired() ? nullptr : model_;
}

}  // namespace Container

namespace Container::Command {

void ChangeAdamStateCommand::OnExecute() {
    if (auto* m = ModelViewControllerExtension::GetModel<FinalEndsModel>(*this)) m->AdamState.SetValue(adamState);
}
void ChangeTeacherStateCommand::OnExecute() {
    if (auto* m = ModelViewControllerExtension::GetModel<FinalEndsModel>(*this)) m->TeacherState.SetValue(teacherState);
}
void AdamSeeHigherScoresCommand::OnExecute() {
    if (auto* m = ModelViewControllerExtension::GetModel<FinalEndsModel>(*this)) m->hasSeenHigherScores = true;
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L015
