/*
 * Runs the match's burning clock and shows its state through sparkles, sprite and bubble. Entering
 * the interaction state starts the clock, and Update ends the level when the time is up. Shield
 * contacts write the blocked flag to the shared model through commands; this class and the
 * flammable items both react to that flag. The burn count comes back through the same model and
 * leads to the achievement.
 */
#include "Codes/Levels/L082/Container/ViewController/MatchFlameController.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L082/Container/ViewController/FlammableBaseController.h"
#include "Codes/Levels/L082/Gameplay/StoryDetectors.h"
#include "Codes/Modules/GameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L082::Container::ViewController {

using MorvLib::Core::Logger::D;

namespace {
const FlammableBaseController* TriggerableItem(const engine::Collider2D& other) {
    const auto* item = other.gameObject().GetComponent<FlammableBaseController>();
    // Items that only a fuse can light are treated as no item at all, so the match does not
    // sparkle on them.
    return item && item->IsTriggerable() ? item : nullptr;
}
bool IsShield(const engine::Collider2D& other) { return other.gameObject().GetComponent<Gameplay::ShieldDetector>() != nullptr; }
}  // namespace

void MatchFlameController::Start() {
    auto* model = InStoryContainer::StartingModel();
    // Both subscriptions report the current value at once. On a fresh model that is false and 0,
    // which changes nothing with the default limit of 11.
    model->MatchFlameIsBlocked.Subscribe(*this, [this](bool blocked) { OnFlameBlockedChanged(blocked); });
    model->BurnItemCount.Subscribe(*this, [this](int count) { OnBurnItemCountChanged(count); });
    // Without this subscription OnInteractionEnter would not be reached, isBurning would stay
    // false and the clock would not run.
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void MatchFlameController::OnInteractionEnter() {
    isBurning = true;
    if (auto* b = bubble.get()) b->OpenBubble(0.0f, 0.2f);
}

void MatchFlameController::OnFlameBlockedChanged(bool isBlocked) {
    // Unblocking needs no step here: if the flame still rests on an item, the next stay report
    // turns the sparkle on again.
    if (isBlocked) DisableSparkleEmission();
}

void MatchFlameController::OnBurnItemCountChanged(int count) {
    // The test is for equality, so counts past the limit do not unlock again: with 11, a count of
    // 12 does nothing.
    if (count == burnCountToUnlockAchievement) Common::Kit::UnlockAchievement("L082_A0", kUnlockAfterLine);
}

void MatchFlameController::EnableSparkleEmission() {
    if (auto* s = sparkleParticleSystem.get()) s->emission.enabled = true;
}

void MatchFlameController::DisableSparkleEmission() {
    if (auto* s = sparkleParticleSystem.get()) s->emission.enabled = false;
}

void MatchFlameController::Update() {
    if (!isBurning || isBurntOut) return;
    timer += engine::Time::deltaTime();
    if (timer < timeToBurnOut) return;
    // Set before the command goes out, so whatever the state change calls already sees a burnt-out
    // match, and later frames do not send "End" again.
    isBurntOut = true;
    D::Info("Level End!");
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::End,
                                                                 manager ? manager->GetCurrentFlow() : nullptr));
    if (auto* r = spriteRenderer.get()) r->SetSprite(burnOutSprite);
    if (auto* glow = matchGlow.get()) glow->gameObject().SetActive(false);
    DisableSparkleEmission();
    if (auto* core = fireCoreParticleSystem.get()) core->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
    if (auto* overlay = fireCoreOverlayParticleSystem.get()) overlay->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
    if (auto* b = bubble.get()) b->HideBubble(0.0f, true);
}

void MatchFlameController::OnTriggerEnter2D(engine::Collider2D& other) {
    // The flag goes through the model, so items under the flame drop their gathered time as well.
    if (IsShield(other)) Send<Command::BlockMatchFlameCommand>(true);
}

void MatchFlameController::OnTriggerStay2D(engine::Collider2D& other) {
    if (!TriggerableItem(other)) return;
    auto* model = matchModel();
    if (model && !model->MatchFlameIsBlocked.Value()) EnableSparkleEmission();
}

void MatchFlameController::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsShield(other)) {
        SendWhileLive(Command::BlockMatchFlameCommand(false));
        // A shield's exit ends here: it clears the block and leaves the sparkle to the stay
        // reports.
        return;
    }
    if (TriggerableItem(other)) DisableSparkleEmission();
}

}  // namespace Codes::Levels::L082::Container::ViewController
