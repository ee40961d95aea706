/*
 * Ties the level's parts together. On entry it subscribes to the control type and to the ground's
 * trigger before it starts the vicar's speech, which the interaction update then advances by the
 * frame's time. A change of control type starts the matching cutscene split, and a ring touching
 * the ground becomes a command that carries its type. The ring and pillow queries are answered
 * from the flow's own scene references.
 */
#include "Codes/Levels/L070/L070LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L070 {

using Container::EPlayerControlType;
using Gameplay::Interactable::RingItemData;
using Gameplay::Interactable::RingType;
using MorvLib::Core::Logger::D;

void L070LevelFlow::InitializeOnEntry() {
    if (auto* model = Container::WaitInWeddingContainer::StartingModel())
        model->PlayerControlType.Subscribe(*this, [this](EPlayerControlType t) { OnControlTypeChanged(t); });
    if (auto* ground = ringDroppedGround.get())
        engine::OnTriggerEnter2DAsObservable(ground->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            OnRingDroppedGroundEntered(other);
        });
    if (auto* v = vicar.get()) v->StartTalking();
}

void L070LevelFlow::OnControlTypeChanged(EPlayerControlType type) {
    // Not awaited: the split runs on by itself.
    switch (type) {
        case EPlayerControlType::Hand: cutsceneControl.PlayCutsceneSplit(kHandSplit, true, kSplitSeconds).Forget(); break;
        case EPlayerControlType::VisualNovel: cutsceneControl.PlayCutsceneSplit(kVisualNovelSplit, false, kSplitSeconds).Forget(); break;
        case EPlayerControlType::Spine: break;
    }
}

bool L070LevelFlow::TriggerState(const std::string& stateName) {
    using FlowMachine::StateMachineDefaultDefines;
    // Only "End" is filtered, and only in the End or Exit state; every other request goes to the
    // base flow unchanged.
    if (stateName == StateMachineDefaultDefines::End &&
        (IsInState(StateMachineDefaultDefines::End) || IsInState(StateMachineDefaultDefines::Exit))) {
        D::Info("L070: the flow is past \"Interaction\" already; a second \"End\" does nothing");
        return false;
    }
    return LevelFlow::TriggerState(stateName);
}

void L070LevelFlow::OnUpdateInteractionState() {
    if (auto* v = vicar.get()) v->TickTalking(engine::Time::deltaTime());
}

RingItemData* L070LevelFlow::GetPillowRingItemData(RingType type) { return Gameplay::Interactable::FirstRingOfType(onPillowRings, type); }

bool L070LevelFlow::IsOnPillow(const engine::Collider2D* collider) {
    auto* pillow = pillowCollider.get();
    if (!pillow || !collider) return false;
    // The object's position is tested, not the collider's shape: a ring that overlaps the pillow's
    // edge with its origin outside does not count.
    const engine::Vector3 at = collider->transform().position();
    return pillow->OverlapPoint({at.x, at.y});
}

const Gameplay::Interactable::DroppingRingTemplate* L070LevelFlow::GetDroppingRingItemData(RingType type) {
    // The result points into droppingRings, so it must not be kept across a change to that list.
    for (const auto& ring : droppingRings)
        if (ring.ringType == type) return &ring;
    return nullptr;
}

void L070LevelFlow::OnRingDroppedGroundEntered(engine::Collider2D* other) {
    if (!other) return;
    auto& object = other->gameObject();
    auto* ring = object.GetComponent<RingItemData>();
    if (!ring) {
        D::Log("sth dropped on ground : " + object.name());
        return;
    }
    // Copied out first, because the component is destroyed before the command is sent.
    const RingType type = ring->GetRingType();
    D::Log(engine::Format("ring dropped on ground : {0}", type));
    // The drop animation is optional; without its prefab the ring is still reported.
    if (ringDropAnimatorPrefab) engine::Instantiate(*ringDropAnimatorPrefab, ringDropAnimatorContainer.get(), false);
    // Removes the ring's data, not its object. Once it is gone, another contact by the same object
    // takes the branch for things without ring data, so the vicar is not sent twice for one ring.
    engine::Destroy(*ring);
    Container::WaitInWeddingContainerUser::Send<Container::Command::RingDroppedOnGroundCommand>(type);
}

}  // namespace Codes::Levels::L070
