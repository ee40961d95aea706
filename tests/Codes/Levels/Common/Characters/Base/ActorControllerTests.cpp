// The walking, hand and pointer main actors.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultHandMoverController.h"
#include "Codes/Modules/InteractableSystem/InteractionFixture.h"
#include "engine/testing/HeadlessEngine.h"

using namespace interaction_test;
using Codes::Levels::Common::Characters::Base::AbstractHandMainActorController;
using Codes::Levels::Common::Characters::Base::AbstractMouseMainActorController;
using Codes::Levels::Common::Characters::Base::BaseAdamMainActorUtility;
using Codes::Levels::Common::Characters::Base::BasePlatformMainActorController;
using Codes::Levels::Common::Characters::Mover::DefaultHandMoverController;
using engine::Vector2;
using engine::Vector3;
using ECursor = AbstractMouseMainActorController::ECursor;

namespace {

class TestHand : public AbstractHandMainActorController {
public:
    ENGINE_TYPE_NAME(TestHand)
};

class TestPlatformHero : public BasePlatformMainActorController {
public:
    ENGINE_TYPE_NAME(TestPlatformHero)
};

// What a pointer can hover: an app button.
class AppButton : public engine::Component {
public:
    ENGINE_TYPE_NAME(AppButton)
};

engine::GameObject& Box(const std::string& name, Vector3 position) {
    auto& go = engine::GameObject::Create(name);
    go.transform().SetPosition(position);
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(Vector2(1, 1));
    box.SetIsTrigger(true);
    return go;
}

}  // namespace

// The release passes on its value; the interaction release never interacts; an actor without an
// interactable actor does nothing on a press.
TEST(WalkingActor, InputReachesTheMoverAndOnlyThePressInteracts) {
    engine::HeadlessEngine e;
    Hero hero = MakeHero(nullptr);
    e.step(2);
    hero.adam->OnPerformMove(Vector2(1, 0));
    EXPECT_EQ(hero.mover->GetMoveVector(), Vector2(1, 0));
    hero.adam->OnCancelMove(Vector2(0.3f, 0));
    EXPECT_EQ(hero.mover->GetMoveVector(), Vector2(0.3f, 0)) << "the released value, whatever it is";
    hero.adam->OnStartPerformInteraction(false);
    EXPECT_EQ(hero.adam->interactions, 0);
    hero.adam->OnStartPerformInteraction(true);
    EXPECT_EQ(hero.adam->interactions, 1);
    hero.adam->interactableActor = nullptr;
    hero.adam->OnStartPerformInteraction(true);
    EXPECT_EQ(hero.adam->interactions, 2) << "no actor: no error";
}

// Deactivating hides the shadow and the figure and takes the body out of the simulation;
// activating brings all back; a figure without a shadow just has no shadow to show.
TEST(WalkingActor, DeactivateAndActivateTheFigure) {
    engine::HeadlessEngine e;
    Hero hero = MakeHero(nullptr);
    auto& shadow = engine::GameObject::Create("Shadow", &hero.go->transform());
    hero.adam->shadow = &shadow.transform();
    e.step(2);
    hero.adam->DeActivateAdamSpineController();
    EXPECT_FALSE(shadow.activeSelf());
    EXPECT_FALSE(hero.body->simulated());
    hero.adam->ActivateAdamSpineController();
    EXPECT_TRUE(shadow.activeSelf());
    EXPECT_TRUE(hero.body->simulated());
    EXPECT_EQ(hero.body->constraints(), engine::RigidbodyConstraints2D::FreezeRotation);
    hero.adam->shadow = nullptr;
    hero.adam->DeActivateAdamSpineController();
    EXPECT_FALSE(hero.body->simulated());
}

// A platform hero with a free mover cannot jump; FindAdamController falls back to the transform.
TEST(WalkingActor, JumpNeedsAJumpingMoverAndTheLookupFallsBack) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Runner");
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    auto& mover = go.AddComponent<DefaultSpineFreeMoverController>();
    mover.rb2d = &body;
    auto& hero = go.AddComponent<TestPlatformHero>();
    hero.moverController = &mover;
    EXPECT_EQ(hero.MoverJump(), nullptr);
    hero.Jump();  // nothing happens

    auto& lonely = engine::GameObject::Create("Lonely").AddComponent<InteractableActor>();
    EXPECT_EQ(BaseAdamMainActorUtility::FindAdamController(&go.transform(), &lonely), &hero);
    EXPECT_EQ(BaseAdamMainActorUtility::FindAdamController(nullptr, &lonely), nullptr);
    auto& child = engine::GameObject::Create("Hands", &go.transform()).AddComponent<InteractableActor>();
    EXPECT_EQ(BaseAdamMainActorUtility::FindAdamController(nullptr, &child), &hero) << "found on the parents";
}

// The screen clamp: x beyond Max is pulled back to Max with y and z kept; an inverted range pins
// to Min below Min and to Max otherwise; the body's velocity is not touched.
TEST(HandActor, TheScreenClampTable) {
    struct Case {
        MorvLib::Types::MinMaxFloat x;
        Vector3 from, to;
    };
    const Case cases[] = {
        {{-2, 2}, Vector3(3, 0.5f, 7), Vector3(2, 0.5f, 7)},
        {{-2, 2}, Vector3(-5, 0.5f, 7), Vector3(-2, 0.5f, 7)},
        {{-2, 2}, Vector3(1, 0.5f, 7), Vector3(1, 0.5f, 7)},
        {{2, -2}, Vector3(1, 0.5f, 7), Vector3(2, 0.5f, 7)},
        {{2, -2}, Vector3(5, 0.5f, 7), Vector3(-2, 0.5f, 7)},
    };
    for (const Case& c : cases) {
        engine::HeadlessEngine e;
        auto& go = engine::GameObject::Create("Hand");
        auto& hand = go.AddComponent<TestHand>();
        hand.screenXRange = c.x;
        hand.screenYRange = {-1, 1};
        go.transform().SetLocalPosition(c.from);
        e.step(1);
        EXPECT_EQ(go.transform().localPosition(), c.to);
    }
}

// The hand forwards press and release; only the press touches.
TEST(HandActor, OnlyThePressTouches) {
    engine::HeadlessEngine e;
    auto& go = Box("Hand", Vector3(0, 0, 0));
    go.SetLayer(2);
    auto& actor = go.AddComponent<InteractableActor>();
    actor.detectionMethod = InteractableActor::EDetectionMethod::ByRaycast;
    auto& mover = go.AddComponent<DefaultHandMoverController>();
    auto& hand = go.AddComponent<TestHand>();
    hand.interactableActor = &actor;
    hand.moverController = &mover;
    hand.screenXRange = {-10, 10};
    hand.screenYRange = {-10, 10};
    auto& cup = MakeItem("Cup", Vector3(0, 0, 0));
    int touches = 0;
    cup.interactEvent->AddListener([&](InteractableActor*) { ++touches; });
    e.step(1);
    hand.OnStartPerformInteraction(false);
    EXPECT_EQ(touches, 0);
    hand.OnStartPerformInteraction(true);
    EXPECT_EQ(touches, 1);
    hand.OnPerformMove(Vector2(0, 1));
    EXPECT_EQ(mover.moveVector, Vector2(0, 1));
}

// The pointer starts on the arrow, shows the hand over a button and the arrow elsewhere (also
// over a collider without a button); GetHoveredComponent never changes the cursor; a bad value
// is refused naming "value".
TEST(PointerActor, HandOverAButtonArrowElsewhere) {
    engine::HeadlessEngine e;
    auto& go = Box("Pointer", Vector3(0, 0, 0));
    go.SetLayer(2);
    auto& actor = go.AddComponent<InteractableActor>();
    actor.detectionMethod = InteractableActor::EDetectionMethod::ByRaycast;
    auto& hand = engine::GameObject::Create("Hand", &go.transform());
    auto& arrow = engine::GameObject::Create("Arrow", &go.transform());
    hand.SetActive(true);
    arrow.SetActive(false);
    struct Pointer : AbstractMouseMainActorController {
        AppButton* Hovered() { return GetHoveredComponent<AppButton>(); }
    };
    auto& pointer = go.AddComponent<Pointer>();
    pointer.interactableActor = &actor;
    pointer.handSprite = &hand.transform();
    pointer.cursorSprite = &arrow.transform();
    pointer.screenXRange = {-10, 10};
    pointer.screenYRange = {-10, 10};
    auto& button = Box("Button", Vector3(3, 0, 0)).AddComponent<AppButton>();
    Box("Wall", Vector3(-3, 0, 0));
    e.step(1);
    EXPECT_EQ(pointer.Cursor(), ECursor::Arrow);
    EXPECT_TRUE(arrow.activeSelf());
    EXPECT_FALSE(hand.activeSelf());

    struct Case {
        float x;
        bool overButton;
    };
    for (const Case& c : {Case{3, true}, Case{0, false}, Case{-3, false}, Case{3.4f, true}}) {
        SCOPED_TRACE(c.x);
        go.transform().SetPosition(Vector3(c.x, 0, 0));
        AppButton* hovered = pointer.DetectHover<AppButton>(0.0f);
        EXPECT_EQ(hovered, c.overButton ? &button : nullptr);
        EXPECT_EQ(pointer.Cursor(), c.overButton ? ECursor::Hand : ECursor::Arrow);
        EXPECT_EQ(hand.activeSelf(), c.overButton);
        EXPECT_EQ(arrow.activeSelf(), !c.overButton);
    }
    go.transform().SetPosition(Vector3(0, 0, 0));
    EXPECT_EQ(pointer.Hovered(), nullptr);
    EXPECT_EQ(pointer.Cursor(), ECursor::Hand) << "asking does not touch the cursor";
    EXPECT_THROW(pointer.SetCursor(static_cast<ECursor>(5)), std::out_of_range);

    actor.detectionMethod = InteractableActor::EDetectionMethod::ByTrigger;
    go.transform().SetPosition(Vector3(3, 0, 0));
    EXPECT_EQ(pointer.DetectHover<AppButton>(0.0f), nullptr) << "a trigger actor has no hover raycast";
}
