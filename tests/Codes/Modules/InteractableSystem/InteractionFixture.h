#pragma once
// A small walking scene for the interaction tests: the hero (body, trigger collider, input,
// skeleton with walk and idle clips, free mover, interactable actor and a recording hint
// bubble) and helpers for items, walk-to targets and a log of what happened in which order.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/Common/Characters/CharacterFixture.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableDisable.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "Codes/Modules/InteractableSystem/Hints/InteractableActorHint.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/core/Log.h"
#include "engine/app/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace interaction_test {

using Codes::Levels::Common::Characters::Base::BaseAdamMainActorController;
using Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController;
using Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;
using Codes::Modules::InputSystem::GameInput;
using Codes::Modules::InteractableSystem::Actors::InteractableActor;
using Codes::Modules::InteractableSystem::Core::InteractableBase;
using Codes::Modules::InteractableSystem::Core::InteractableDisable;
using Codes::Modules::InteractableSystem::Core::InteractableMoveTarget;
using Codes::Modules::InteractableSystem::Hints::InteractableActorHint;
using Codes::Modules::InteractableSystem::Interactables::InteractableItemStatic;
using Codes::Modules::InteractableSystem::Utility::ActorAction;
using Lines = std::vector<std::string>;

// What happened, in order.
struct Journal {
    Lines lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
};

// The hero of the tests: registers with its input and switches it on when it starts.
class TestAdam : public BaseAdamMainActorController {
public:
    ENGINE_TYPE_NAME(TestAdam)
    int interactions = 0;
    void PerformInteraction() override {
        ++interactions;
        BaseAdamMainActorController::PerformInteraction();
    }

protected:
    void InitActor() override {
        BaseAdamMainActorController::InitActor();
        if (auto* input = inputController.get()) {
            input->RegisterCommand(*this);
            input->SetInputInternalState(true);
        }
        SwitchInputEnabled(true);
    }
};

// The hint bubble, recording what the actor asks of it.
class RecordingActorHint : public InteractableActorHint {
public:
    ENGINE_TYPE_NAME(RecordingActorHint)
    Journal* journal = nullptr;
    engine::Task<> ShowHint(InteractableActor*, InteractableBase* item) override {
        if (journal) journal->Add("bubble show " + item->gameObject().name());
        return {};
    }
    void HideHint(InteractableActor*) override {
        if (journal) journal->Add("bubble hide");
    }
};

// The interact sound, recorded.
class RecordingAudioUnit : public Codes::Modules::AudioSystem::Units::InteractableAudioPlayerUnit {
public:
    ENGINE_TYPE_NAME(RecordingAudioUnit)
    Journal* journal = nullptr;
    std::uint32_t PlayAudio(Codes::Modules::AudioSystem::EAudioPlayerType) override {
        const std::string line = "sound " + std::to_string(GetSoundTableId());
        if (journal) journal->Add(line);
        engine::Log::Info(line);
        return 1;
    }
};

struct Hero {
    engine::GameObject* go = nullptr;
    TestAdam* adam = nullptr;
    GameInput* input = nullptr;
    engine::Rigidbody2D* body = nullptr;
    DefaultSpineFreeMoverController* mover = nullptr;
    AdamDefaultSpineController* spine = nullptr;
    InteractableActor* actor = nullptr;
    RecordingActorHint* bubble = nullptr;

    bool InputLive() const { return input->PlayerInputActions() && input->PlayerInputActions()->enabled(); }
};

// The hero at `position` (a 1 x 1 trigger box on a weightless body), woken and not started yet.
inline Hero MakeHero(Journal* journal, engine::Vector3 position = {}, engine::Transform* parent = nullptr) {
    Hero h;
    auto& go = engine::GameObject::Create("Adam", parent);
    h.go = &go;
    go.SetActive(false);
    go.transform().SetPosition(position);
    h.body = &go.AddComponent<engine::Rigidbody2D>();
    h.body->SetGravityScale(0);
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(engine::Vector2(1, 1));
    box.SetIsTrigger(true);
    h.input = &go.AddComponent<GameInput>();
    auto& skeleton = go.AddComponent<engine::SkeletonAnimation>();
    skeleton.SetSkeletonData(character_test::Kid());
    h.spine = &go.AddComponent<AdamDefaultSpineController>();
    h.spine->skeletonAnimation = &skeleton;
    h.spine->spineCharacterConfigData = character_test::WalkIdle();
    h.mover = &go.AddComponent<DefaultSpineFreeMoverController>();
    h.mover->rb2d = h.body;
    h.mover->spineController = h.spine;
    h.bubble = &engine::GameObject::Create("Bubble", &go.transform()).AddComponent<RecordingActorHint>();
    h.bubble->journal = journal;
    h.actor = &go.AddComponent<InteractableActor>();
    h.actor->actorHint = h.bubble;
    h.adam = &go.AddComponent<TestAdam>();
    h.adam->inputController = h.input;
    h.adam->moverController = h.mover;
    h.adam->interactableActor = h.actor;
    go.SetActive(true);
    return h;
}

// A static item of type T at `position` with a 1 x 1 trigger box and a freeze component.
template <class T = InteractableItemStatic, class F>
T& MakeItem(const std::string& name, engine::Vector3 position, F&& configure) {
    auto& go = engine::GameObject::Create(name);
    go.SetActive(false);
    go.transform().SetPosition(position);
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(engine::Vector2(1, 1));
    box.SetIsTrigger(true);
    go.AddComponent<InteractableDisable>();
    auto& item = go.AddComponent<T>();
    configure(item);
    go.SetActive(true);
    return item;
}
template <class T = InteractableItemStatic>
T& MakeItem(const std::string& name, engine::Vector3 position) {
    return MakeItem<T>(name, position, [](T&) {});
}

// A walk-to target at `position` with a freeze component.
template <class F>
InteractableMoveTarget& MakeTarget(const std::string& name, engine::Vector3 position, F&& configure) {
    auto& go = engine::GameObject::Create(name);
    go.SetActive(false);
    go.transform().SetPosition(position);
    go.AddComponent<InteractableDisable>();
    auto& target = go.AddComponent<InteractableMoveTarget>();
    configure(target);
    go.SetActive(true);
    return target;
}

// Input events `frames` frames from now ("key d down" and the like), one a line.
inline void PlayIn(int frames, const std::string& event) {
    const int frame = engine::Time::frameCount() + frames;
    engine::PlayScript(engine::InputSystem::Current(), 
        engine::InputScript::Parse(std::to_string(frame) + " " + event + "\n", "test script"));
}

// The journal's lines that start with `prefix`.
inline Lines Starting(const Lines& lines, const std::string& prefix) {
    Lines out;
    for (const auto& l : lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

}  // namespace interaction_test
