/*
 * Supplies the level's constants and carries out the commands that change its model or announce
 * its events. The state commands look the model up, do nothing when it is missing or already holds
 * the wanted value, and otherwise log before they set it, so the log line comes ahead of whatever
 * the subscribers do. The last three commands touch no model: they log and send an event, which
 * the seated figure, the walking figure or the flow can answer.
 */
#include "Codes/Levels/L039/Container/WaitOrientationContainer.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Codes::Levels::L039 {

using Container::Model::WaitOrientationModel;

namespace Container {

// The fallback repeats the model's own 1.5, so both places must change together; the same holds
// for the two functions below.
float SlotSpacing() {
    auto* m = WaitOrientationContainer::LiveModel();
    return m ? m->SlotSpacing : 1.5f;
}
float SqueezeDuration() {
    auto* m = WaitOrientationContainer::LiveModel();
    return m ? m->SqueezeDuration : 0.3f;
}
engine::Color NoShadingColor() {
    auto* m = WaitOrientationContainer::LiveModel();
    return m ? m->NoShadingColor : engine::Color(255.0f / 255.0f, 218.0f / 255.0f, 218.0f / 255.0f, 1.0f);
}

}  // namespace Container

namespace Container::Command {

void ChangeShadingStateCommand::OnExecute() {
    auto* m = Kit::ModelOf<WaitOrientationModel>(*this);
    if (!m || m->ShadingState.Value() == shadingState) return;
    engine::Log::Info(engine::Format("L039: Adam is {0}", shadingState));
    m->ShadingState.SetValue(shadingState);
}
void ChangeCurrentCameraCommand::OnExecute() {
    auto* m = Kit::ModelOf<WaitOrientationModel>(*this);
    if (!m || m->CurrentCamera.Value() == camera) return;
    engine::Log::Info(engine::Format("L039: the view is the {0}", camera));
    m->CurrentCamera.SetValue(camera);
}
void ChangeIceCreamStateCommand::OnExecute() {
    auto* m = Kit::ModelOf<WaitOrientationModel>(*this);
    if (!m || m->IceCreamState.Value() == iceCreamState) return;
    engine::Log::Info(engine::Format("L039: the ice cream is {0}", iceCreamState));
    m->IceCreamState.SetValue(iceCreamState);
}
void ChangeSweatingCommand::OnExecute() {
    auto* m = Kit::ModelOf<WaitOrientationModel>(*this);
    if (!m || m->IsSweating.Value() == isSweating) return;
    engine::Log::Info(isSweating ? "L039: Adam sweats" : "L039: Adam stops sweating");
    m->IsSweating.SetValue(isSweating);
}
void ChangeTalkingStudentPairNumberCommand::OnExecute() {
    auto* m = Kit::ModelOf<WaitOrientationModel>(*this);
    if (!m) return;
    // Edits a copy of all three counts, so the other rows keep theirs: (1, 1, 1) with row 2 and 0
    // pairs becomes (1, 0, 1). The early return for an unchanged value is left to the property
    // itself.
    TalkingPairNumbers n = m->TalkingStudentPairNumbers.Value();
    switch (rowNumber) {
        case 1: n.x = pairNumber; break;
        case 2: n.y = pairNumber; break;
        case 3: n.z = pairNumber; break;
        default: return;
    }
    m->TalkingStudentPairNumbers.SetValue(n);
}
void GetSitResultCommand::OnExecute() {
    engine::Log::Info(engine::Format("L039: sit result {0} at ({1}, {2})", sitResult, coordinate.x, coordinate.y));
    Kit::SendEvent(*this, Event::NotifySitResultArgs(coordinate, sitResult));
}
void StandUpCommand::OnExecute() {
    engine::Log::Info("L039: Adam gets up");
    Kit::SendEvent(*this, Event::NotifyStandUpArgs());
}
void EndLevelCommand::OnExecute() {
    engine::Log::Info("L039: the speech is over");
    Kit::SendEvent(*this, Event::NotifyLevelEndArgs());
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L039
