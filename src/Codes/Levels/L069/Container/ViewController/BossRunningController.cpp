/*
 * Keeps the boss's anchor on Adam's position and slides the figure below it forwards or backwards
 * as the model's catching flag changes. Update times how long the flag has been true and asks by
 * command for it to be cleared, which comes back through the subscription as FallBehind.
 */
#include "Codes/Levels/L069/Container/ViewController/BossRunningController.h"

#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L069::Container::ViewController {

void BossRunningController::Start() {
    if (auto* model = DailyMeetingContainer::StartingModel())
        model->IsBossCatchingUp.Subscribe(*this, [this](bool catching) { OnBossCatchingUpChanged(catching); });
}

void BossRunningController::OnBossCatchingUpChanged(bool catching) {
    if (catching) {
        CatchUp();
        holdTimer = 0.0f;
    } else {
        FallBehind();
    }
}

// Local zero is the anchor itself, and FallBehind uses negative z, so with a distance of 10 the
// figure slides between z = 0 and z = -10.
void BossRunningController::CatchUp() {
    if (auto* sub = bossSubRoot.get()) engine::tween::LocalMove(*sub, {0, 0, 0}, 0.5f).SetEase(engine::Ease::OutCubic);
}

void BossRunningController::FallBehind() {
    if (auto* sub = bossSubRoot.get()) engine::tween::LocalMove(*sub, {0, 0, -fallBehindDistance}, 0.5f).SetEase(engine::Ease::InCubic);
}

void BossRunningController::FixedUpdate() {
    // The runner's trail placement comes after this one in the step (see the runner).
    if (auto* root = adamRoot.get()) transform().SetPosition(root->position());
}

// The model's flag is not written here; the command asks for the change, and holdTimer starts
// again from 0 at the next catch.
void BossRunningController::Update() {
    auto* model = Model();
    if (!model || !model->IsBossCatchingUp.Value()) return;
    holdTimer += engine::Time::deltaTime();
    if (holdTimer >= bossCatchingUpHoldDuration) Send<Command::ChangeBossCatchingStateCommand>(false);
}

}  // namespace Codes::Levels::L069::Container::ViewController
