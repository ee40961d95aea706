// "TestInteraction": the hero in a room with a cup on the floor. Walking right (d) brings the cup
// into reach (its marker shows); the interact press (space) touches it: "interacts with [Cup]",
// then the cup walks the hero to the spot beside it with his input frozen, turns him to face the
// cup and logs "Adam stands by the cup"; his input comes back 0.1 s later. A scene to look at
// (`moments --headless --scene TestInteraction --input FILE --seconds 4 --screenshot shot.png`)
// and the fixture of the interaction playthrough test.
#include <memory>
#include <string>

#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableDisable.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "Codes/Modules/InteractableSystem/Hints/InteractableHint.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

namespace {

using Codes::Modules::InteractableSystem::Actors::InteractableActor;
using Codes::Modules::InteractableSystem::Core::InteractableMoveTarget;

// The hero: takes the player's move and interact input from the start.
class TestInteractionHero : public Codes::Levels::Common::Characters::Base::BaseAdamMainActorController {
public:
    ENGINE_TYPE_NAME(TestInteractionHero)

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

// The cup: touched, it walks the hero to the spot beside it.
class TestInteractionCup : public Codes::Modules::InteractableSystem::Interactables::InteractableItemStatic {
public:
    ENGINE_TYPE_NAME(TestInteractionCup)

    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override {
        InteractableItemStatic::InteractWith(hit, actor);
        auto* hero = actor ? actor->GetMainController<TestInteractionHero>() : nullptr;
        auto* spot = TargetMover();
        if (!hero || !spot) return;
        spot->OnCompleteMovement(engine::LiveHandler<void()>::Bind(
            this, [] { MorvLib::Core::Logger::D::Log("Adam stands by the cup"); }));
        hero->MoveToTarget(spot, true, actor);
    }
};

void Picture(engine::GameObject& go, const std::string& name, float w, float h, int order) {
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(engine::Sprite::CreatePlaceholder(name, {w * 100.0f, h * 100.0f}));
    r.SetSortingOrder(order);
}

engine::BoxCollider2D& Trigger(engine::GameObject& go, float w, float h) {
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(engine::Vector2(w, h));
    box.SetIsTrigger(true);
    return box;
}

}  // namespace

ENGINE_SCENE("TestInteraction") {
    auto& cameraGo = engine::GameObject::Create("Main Camera");
    cameraGo.SetTag("MainCamera");
    cameraGo.transform().SetPosition({0, 0, -10});
    auto& camera = cameraGo.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(5);
    camera.SetBackgroundColor(engine::Color(0.96f, 0.95f, 0.9f, 1));

    auto& floor = engine::GameObject::Create("Room floor");
    floor.transform().SetPosition({0, -3, 0});
    Picture(floor, "Room floor", 18, 2, 0);

    // The cup, its marker above it and the spot beside it.
    auto& cupGo = engine::GameObject::Create("Cup");
    cupGo.transform().SetPosition({2, -1.6f, 0});
    Picture(cupGo, "Cup", 0.6f, 0.8f, 2);
    Trigger(cupGo, 1.2f, 1.2f);
    auto marker = std::make_shared<engine::Prefab>("CupMarker", [](engine::GameObject& root) {
        auto& arrow = engine::GameObject::Create("Cup hint arrow", &root.transform());
        arrow.transform().SetLocalPosition({0, 1, 0});
        Picture(arrow, "Cup hint arrow", 0.3f, 0.4f, 3);
    });
    auto& hint = cupGo.AddComponent<Codes::Modules::InteractableSystem::Hints::InteractableHint>();
    hint._hintData = std::make_shared<Codes::Scriptables::InteractableHintData>();
    hint._hintData->hintPrefab = marker;
    auto& spotGo = engine::GameObject::Create("CupSpot");
    spotGo.transform().SetPosition({1.1f, -1.0f, 0});
    spotGo.AddComponent<Codes::Modules::InteractableSystem::Core::InteractableDisable>();
    auto& spot = spotGo.AddComponent<InteractableMoveTarget>();
    spot.moveTarget = &spotGo.transform();
    spot.moveSpeed = 2;
    spot.freezeType = Codes::Modules::InteractableSystem::Core::EFreezeType::RigidWithInput;
    spot.flipMode = InteractableMoveTarget::EFlipMode::RootTransform;
    spot.faceDirection = InteractableMoveTarget::EFaceDirection::Right;
    spot.endingFaceDirection = InteractableMoveTarget::EFaceDirection::Right;
    auto& cup = cupGo.AddComponent<TestInteractionCup>();
    cup.isEnableTargetMove = true;
    cup.interactableMoveTarget = &spot;

    // The hero.
    auto& heroGo = engine::GameObject::Create("Adam");
    heroGo.transform().SetPosition({-5, -1.0f, 0});
    Picture(heroGo, "Adam", 0.8f, 2, 1);
    auto& body = heroGo.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    Trigger(heroGo, 0.8f, 2);
    auto& input = heroGo.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& mover = heroGo.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController>();
    mover.rb2d = &body;
    mover.moveSpeed = 100;  // 2 units a second at the 0.02 s step
    auto& actor = heroGo.AddComponent<InteractableActor>();
    actor.filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY;
    auto& hero = heroGo.AddComponent<TestInteractionHero>();
    hero.inputController = &input;
    hero.moverController = &mover;
    hero.interactableActor = &actor;
}
