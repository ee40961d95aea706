#pragma once
// Level L015 ("L015", the end of the final exam): its container, the model, the two state
// enumerations, the commands and the base of its view controllers. Nothing else in the level
// keeps shared state.
//
// The model holds Adam's state (Sit after its set-up) and the teacher's (Stand after its
// set-up); of the teacher's states only Stand and Scold occur. hasSeenHigherScores is a plain
// flag that nothing reads and nothing in the level sets. The container is cleared with the
// level's flow (the flow's OnDestroy), so a later play of the level starts from a new model:
// Adam seated, the teacher standing.
#include <memory>
#include <stdexcept>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "Codes/Levels/Common/Utils/CheckedEnum.h"

namespace Codes::Levels::L015 {

namespace Container {

enum class EAdamState { Sit = 0, Stand = 1, SeeOtherTable = 2 };
enum class ETeacherState { Stand = 0, Move = 1, CheckPaper = 2, HandPaperLeft = 3, HandPaperRight = 4, Scold = 5 };
ENGINE_ENUM_NAMES(EAdamState, "Sit", "Stand", "SeeOtherTable")
ENGINE_ENUM_NAMES(ETeacherState, "Stand", "Move", "CheckPaper", "HandPaperLeft", "HandPaperRight", "Scold")

using Common::Utils::CheckedEnum;

}  // namespace Container

namespace Container::Model {

class FinalEndsModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::Sit};
    engine::ReactiveProperty<ETeacherState> TeacherState{ETeacherState::Stand};
    bool hasSeenHigherScores = false;

protected:
    void OnInit() override {
        AdamState.SetValue(EAdamState::Sit);
        TeacherState.SetValue(ETeacherState::Stand);
    }
};

}  // namespace Container::Model

namespace Container {

using FinalEndsContainer = Common::Kit::LevelContainer<Model::FinalEndsModel>;
// What every component of the level shares: the level's container, its model and sending.
using FinalEndsContainerUser = Common::Kit::LevelContainerUser<FinalEndsContainer>;

// The level's model as a component keeps it: fetched from the container on first use (which
// makes the container when there is none yet) and kept while that container lives. Once the
// container is gone (cleared with the level's flow) it is null, and no new container is made.
class ExamModelHandle {
public:
    Model::FinalEndsModel* Get();

private:
    Model::FinalEndsModel* model_ = nullptr;
    std::weak_ptr<const int> alive_;
    bool fetched_ = false;
};

// The base of the level's view controllers: the kit's, with the model kept as ExamModelHandle
// keeps it.
class FinalEndsViewController : public Common::Kit::LevelViewController<FinalEndsContainer> {
public:
    ENGINE_TYPE_NAME(FinalEndsViewController)
    // The level's model while its container lives (see ExamModelHandle).
    Model::FinalEndsModel* ExamModel() { return model_.Get(); }

protected:
    FinalEndsViewController() = default;

private:
    ExamModelHandle model_;
};

}  // namespace Container

namespace Container::Command {

namespace Kit = Common::Kit;
using Model::FinalEndsModel;

using ChangeAdamStateCommand = Kit::SetModelCommand<&FinalEndsModel::AdamState>;
using ChangeTeacherStateCommand = Kit::SetModelCommand<&FinalEndsModel::TeacherState>;
// Sets the model's hasSeenHigherScores (no one is told).
using AdamSeeHigherScoresCommand = Kit::SetModelToCommand<&FinalEndsModel::hasSeenHigherScores, true>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L015
