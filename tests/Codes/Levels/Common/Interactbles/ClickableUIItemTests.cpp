// On-screen buttons pressed through the interactable system: the press dip and its return to the
// creation scale (also when a press interrupts another), the index, the "INT" naming rule, and
// the raycast preset of the pressing hand.
#include <gtest/gtest.h>

#include <string>

#include "Codes/Levels/Common/Interactbles/ClickableUIItem.h"
#include "Codes/Levels/Common/Interactbles/RaycastInteractable.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using Codes::Levels::Common::Interactbles::ClickableUIItem;
using Codes::Levels::Common::Interactbles::RaycastInteractable;
using Codes::Modules::InteractableSystem::Actors::InteractableActor;
using engine::Vector3;

namespace {

// The object stays inactive until its scale and collider are in place, so the item wakes with both
// present. It records the given scale as restScale at that moment, before a frame has run; waking
// it earlier would make it remember the default scale.
ClickableUIItem& MakeClickable(const std::string& name, Vector3 scale, engine::Transform* parent = nullptr) {
    auto& go = engine::GameObject::Create(name, parent);
    go.SetActive(false);
    go.transform().SetLocalScale(scale);
    go.AddComponent<engine::BoxCollider2D>();
    auto& item = go.AddComponent<ClickableUIItem>();
    go.SetActive(true);
    return item;
}

// Compares within 1e-4 for scales read from a running tween. The tests compare the final rest
// scale exactly instead.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

}  // namespace

// A listener of the interact event plays the press, as scenes bind it.
TEST(ClickableUIItem, APressDipsToNinetyPercentAndSpringsBack) {
    engine::HeadlessEngine e;
    auto& item = MakeClickable("INT_Send", Vector3(2, 2, 1));
    EXPECT_EQ(item.restScale, Vector3(2, 2, 1));
    EXPECT_TRUE(item.GetComponent<engine::Collider2D>()->isTrigger());
    item.interactEvent->AddListener(item, [&](InteractableActor*) { item.OnButtonClick(); });
    // An empty hit and no actor are enough here, because the listener uses neither; the call just
    // has to raise the interact event.
    item.InteractWith(engine::RaycastHit2D{}, nullptr);
    // The dip takes 0.1 s and multiplies each axis by 0.9: 2 becomes 1.8 and 1 becomes 0.9. The
    // way back takes 0.2 s, so the next step lands in between and the third ends it.
    e.step(1, 0.1);
    ExpectNear(item.transform().localScale(), Vector3(1.8f, 1.8f, 0.9f), "dipped after 0.1 s");
    e.step(1, 0.1);
    EXPECT_GT(item.transform().localScale().x, 1.8f) << "springing back";
    e.step(1, 0.1);
    EXPECT_EQ(item.transform().localScale(), Vector3(2, 2, 1)) << "back after 0.3 s";
}

TEST(ClickableUIItem, AnInterruptingPressStartsFromWhereTheFirstGotAndNeverDrifts) {
    engine::HeadlessEngine e;
    auto& item = MakeClickable("Key", Vector3(1, 1, 1));
    item.OnButtonClick();
    e.step(1, 0.05);
    const float partly = item.transform().localScale().x;
    EXPECT_LT(partly, 1.0f);
    EXPECT_GT(partly, 0.9f);
    // Pressed again at 0.05 s, halfway into the dip. The new dip gets its full 0.1 s from the
    // current scale, so it is still on its way after the next 0.05 s.
    item.OnButtonClick();
    e.step(1, 0.05);
    const float further = item.transform().localScale().x;
    EXPECT_LT(further, partly) << "heading for 0.9 again from the partly shrunk scale";
    e.step(1, 0.05);
    ExpectNear(item.transform().localScale(), Vector3(0.9f, 0.9f, 0.9f), "0.1 s after the second press");
    e.step(3, 0.1);
    // An exact 1 shows that the return aims at the recorded restScale. Had the second press taken
    // its own starting scale as the rest, the button would end below 1 and shrink a little with
    // every interruption.
    EXPECT_EQ(item.transform().localScale(), Vector3(1, 1, 1));
}

TEST(ClickableUIItem, IndexAndNamingRule) {
    engine::HeadlessEngine e;
    auto& row = engine::GameObject::Create("Row");
    MakeClickable("a", Vector3(1, 1, 1), &row.transform());
    MakeClickable("b", Vector3(1, 1, 1), &row.transform());
    auto& third = MakeClickable("c", Vector3(1, 1, 1), &row.transform());
    // With no manual index, the place among the siblings counts from 0, so the third child gives
    // 2.
    EXPECT_EQ(third.ButtonIndex(), 2);
    third.manualButtonIndex = 0;
    EXPECT_EQ(third.ButtonIndex(), 0) << "0 is a manual index";

    struct Case {
        const char* name;
        const char* expected;
    };
    // The name is split at underscores and the second part is taken if the first is INT:
    // "INT_Send_2" gives "Send", and "INT__x" gives an empty name, which replaces the old one.
    // "Button_Send" keeps the old name quietly; "INTSend" begins with INT but has no underscore,
    // so it keeps the name and warns.
    for (Case c : {Case{"INT_Send_2", "Send"}, Case{"INT_Play", "Play"}, Case{"INT__x", ""}, Case{"Button_Send", "kept"},
                   Case{"INTSend", "kept"}}) {
        auto& item = MakeClickable(c.name, Vector3(1, 1, 1));
        item.buttonName = "kept";
        // Waking has already made the collider a trigger, so it is turned off by hand to show that
        // Reset sets it again, even for names it does not accept.
        item.GetComponent<engine::Collider2D>()->SetIsTrigger(false);
        engine::LogCapture log;
        item.Reset();
        EXPECT_EQ(item.ButtonName(), c.expected) << c.name;
        EXPECT_TRUE(item.GetComponent<engine::Collider2D>()->isTrigger()) << c.name;
        EXPECT_EQ(log.Count(engine::LogType::Warning), std::string(c.name) == "INTSend" ? 1u : 0u) << c.name;
    }
}

TEST(RaycastInteractable, StartsPressingByRayFromLayerTwo) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Hand");
    go.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
    auto& hand = go.AddComponent<RaycastInteractable>();
    EXPECT_EQ(hand.detectionMethod, InteractableActor::EDetectionMethod::ByTrigger) << "scene data until it starts";
    e.step();
    EXPECT_EQ(hand.filter, Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedZ);
    EXPECT_EQ(hand.detectionMethod, InteractableActor::EDetectionMethod::ByRaycast);
    EXPECT_EQ(go.layer(), 2);
    // Layer 2 is bit 1 << 2 = 4 of the mask; with that bit clear the hand cannot hit its own
    // collider.
    EXPECT_EQ(hand.collisionLayer & (1 << 2), 0) << "its ray leaves its own layer out";
}

// The hand presses what lies under it by ray; its own collider (layer 2) is never what it finds.
TEST(RaycastInteractable, PressesTheButtonUnderItByRay) {
    engine::HeadlessEngine e;
    auto& button = MakeClickable("INT_Ok", Vector3(1, 1, 1));
    // Moved away from the origin, where the hand will be created, so the first press has no button
    // under it.
    button.transform().SetPosition(Vector3(3, 1, 0));
    int pressed = 0;
    button.interactEvent->AddListener(button, [&](InteractableActor*) {
        ++pressed;
        button.OnButtonClick();
    });
    auto& go = engine::GameObject::Create("Hand");
    go.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
    auto& hand = go.AddComponent<RaycastInteractable>();
    // The hand needs this frame to start, since that is when it changes from trigger to ray
    // detection.
    e.step();
    hand.HandleActorInteractions();
    EXPECT_EQ(pressed, 0) << "nothing under the hand but itself";
    // The same x and y as the button, so the next press finds it.
    go.transform().SetPosition(Vector3(3, 1, 0));
    e.step();
    hand.HandleActorInteractions();
    EXPECT_EQ(pressed, 1);
    e.step(1, 0.1);
    ExpectNear(button.transform().localScale(), Vector3(0.9f, 0.9f, 0.9f), "the press dip");
}
