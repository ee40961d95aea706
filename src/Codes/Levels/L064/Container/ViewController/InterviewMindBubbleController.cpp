/*
 * Swaps the one icon in the thought cloud each time a switching event arrives. Start finds the
 * icon holder and its first icon, then subscribes; every event after that runs the outgoing and
 * incoming slides side by side. The incoming slide alone carries the callbacks that raise and
 * lower the model flag and the input lock, and currentThoughtIcon links one switch to the next.
 */
#include "Codes/Levels/L064/Container/ViewController/InterviewMindBubbleController.h"

#include "Codes/Levels/Common/FrameworkContainer/SwitchEnableInputControllerCommand.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L064::Container::ViewController {

namespace tween = engine::tween;
using engine::Vector3;

void InterviewMindBubbleController::Start() {
    if (auto* cloud = floatThoughtBubble.get()) thoughtIconContainer = cloud->InBubbleIconContainer();
    if (auto* holder = thoughtIconContainer.get(); holder && holder->childCount() > 0) currentThoughtIcon = holder->GetChild(0);
    MorvLib::MVCContainer::Listen<Event::OnSwitchingThoughtArgs>(*this, [this](const Event::OnSwitchingThoughtArgs& e) { OnSwitchingThought(e); });
    MorvLib::MVCContainer::Listen<Event::OnAdamStartWalkToOfficeArgs>(*this, [this] { gameObject().SetActive(false); });
}

// With direction (1, 0) and offsetScaler 3 the offset is (3, 0, 0): the old icon slides from its
// place to x = 3 while the new one starts at x = -3 and ends at 0.
void InterviewMindBubbleController::OnSwitchingThought(const Event::OnSwitchingThoughtArgs& args) {
    const Vector3 offset{args.direction.x * offsetScaler, args.direction.y * offsetScaler, 0};
    if (auto* old = currentThoughtIcon.get()) {
        // The callback keeps its own reference, because currentThoughtIcon already names the new
        // icon when this slide ends.
        engine::Ref<engine::GameObject> leaving(&old->gameObject());
        tween::LocalMove(*old, offset, moveDuration).OnComplete(*this, [leaving] {
            if (auto* go = leaving.get()) engine::Destroy(*go);
        });
    }
    auto* holder = thoughtIconContainer.get();
    if (!holder || !thoughtIconTemplate) return;
    auto& icon = engine::Instantiate(*thoughtIconTemplate, holder, false);
    icon.transform().SetLocalPosition(Vector3{0, 0, 0} - offset);
    if (auto* picture = icon.GetComponent<engine::SpriteRenderer>(); picture && args.imagineHeadPair.imagine) picture->SetSprite(args.imagineHeadPair.imagine);
    tween::LocalMove(icon.transform(), {0, 0, 0}, moveDuration)
        .OnStart(*this, [this] { OnThoughtSlideStarted(); })
        .OnComplete(*this, [this] { OnThoughtSlideFinished(); });
    currentThoughtIcon = &icon.transform();
}

// Pairs with OnThoughtSlideFinished, which must undo both switches; without a game manager the
// input command carries a null actor input.
void InterviewMindBubbleController::OnThoughtSlideStarted() {
    Send<Command::SwitchingThoughtCommand>(true);
    auto* manager = Modules::GameManager::InstanceOrNull();
    Send<Common::FrameworkContainer::SwitchEnableInputControllerCommand>(false, manager ? manager->GetMainActorInput() : nullptr);
}

void InterviewMindBubbleController::OnThoughtSlideFinished() {
    Send<Command::SwitchingThoughtCommand>(false);
    auto* manager = Modules::GameManager::InstanceOrNull();
    Send<Common::FrameworkContainer::SwitchEnableInputControllerCommand>(true, manager ? manager->GetMainActorInput() : nullptr);
}

}  // namespace Codes::Levels::L064::Container::ViewController
