/*
 * Caches the level's model as a raw pointer that owns nothing, so each call checks the container's
 * liveness token before handing it out.
 */
#include "Codes/Levels/L015/Container/FinalEndsContainer.h"

namespace Codes::Levels::L015::Container {

using Model::FinalEndsModel;

FinalEndsModel* ExamModelHandle::Get() {
    if (!fetched_) {
        fetched_ = true;
        auto* container = FinalEndsContainer::Container();
        model_ = container->GetModel<FinalEndsModel>();
        alive_ = container->LivenessToken();
    }
    return alive_.expired() ? nullptr : model_;
}

}  // namespace Codes::Levels::L015::Container
