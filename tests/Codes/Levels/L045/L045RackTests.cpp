// The store's back rack in "L045": its goods, the picking hand that rests at the rack's corner
// and the rack's switched-off Adam actor. A touch by the picking hand knocks a good off (it jumps,
// turns solid and lands on the rack's bottom board) and adds its price to the running total, each
// time; a touch by any other actor does neither; the hand keeps inside its rectangle and knows the
// exit corner.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Codes/Levels/L045/Container/Interaction/RackGoodItem.h"
#include "Codes/Levels/L045/ShoppingMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "scenes/L045/L045Scene.h"

namespace {

using namespace Codes::Levels::L045;
using namespace Codes::Levels::L045::Container::Interaction;

class L045RackTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        LoadLevel("L045", [] { Codes::Modules::AchievementSystem::AchievementManager::Instance(); });
        hand = &Find<ShoppingMartHand>();
        for (auto* good : engine::FindObjectsOfType<RackGoodItem>()) goods.emplace_back(good);
        StepSeconds(0.1);
    }
    // The picking hand over a good, touching what it finds there.
    void PickAt(RackGoodItem& good) {
        const auto at = good.transform().position();
        hand->transform().SetPosition({at.x, at.y, hand->transform().position().z});
        StepSeconds(0.1);
        hand->HandleInteraction();
    }

    engine::Ref<ShoppingMartHand> hand;
    std::vector<engine::Ref<RackGoodItem>> goods;
};

TEST_F(L045RackTest, TheRackHoldsItsGoodsTheRestingHandAndTheSwitchedOffAdam) {
    ASSERT_EQ(goods.size(), 5u);
    for (auto& g : goods) {
        EXPECT_FLOAT_EQ(g->price, 9.99f);
        EXPECT_TRUE(g->itemBody->isKinematic());
        EXPECT_TRUE(g->itemCollider->isTrigger());
        ASSERT_TRUE(g->itemRenderer);
    }
    // Nothing drives the hand: no one registered it with its input, and it rests at the exit corner.
    EXPECT_TRUE(hand->IsExitPickingItems());
    auto* rackAdam = engine::GameObject::Find("GoodsRack")->transform().Find("ShoppingMartAdam");
    ASSERT_NE(rackAdam, nullptr);
    EXPECT_FALSE(rackAdam->gameObject().activeSelf());
    EXPECT_NE(rackAdam->gameObject().GetComponent<ShoppingMartSpine>(), nullptr);
    // The level's actor is still Adam with his cart.
    ASSERT_NE(Codes::Modules::GameManager::InstanceOrNull(), nullptr);
    EXPECT_EQ(Codes::Modules::GameManager::InstanceOrNull()->GetMainActorComponent(), &Find<ShoppingMainActorController>());
    StepSeconds(3.0);
    EXPECT_TRUE(hand->IsExitPickingItems());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(L045RackTest, TheHandKnocksAGoodOffEachTouchAndTheTotalCountsEveryOne) {
    RackGoodItem& good = *goods[2];
    const float before = RackGoodItem::TotalInChartPrice();
    const float restY = good.transform().position().y;
    PickAt(good);
    EXPECT_FLOAT_EQ(RackGoodItem::TotalInChartPrice(), before + 9.99f);
    EXPECT_FALSE(good.itemCollider->isTrigger());
    EXPECT_FALSE(good.itemBody->isKinematic());
    EXPECT_FLOAT_EQ(good.itemBody->velocity().y, 10.0f);
    EXPECT_EQ(good.itemRenderer->sortingOrder(), 0);
    StepSeconds(0.25);
    EXPECT_GT(good.transform().position().y, restY);  // it jumps
    StepSeconds(0.3);
    EXPECT_NEAR(good.transform().localScale().x, 1.1f, 1e-3);
    EXPECT_NEAR(good.transform().localScale().z, 1.1f, 1e-3);
    // It lands on the rack's bottom board and stays there.
    StepSeconds(3.0);
    const float landed = good.transform().position().y;
    EXPECT_LT(landed, restY);
    EXPECT_GT(landed, Scenes::L045::kRackBottomY);
    // The other goods stay where they are.
    for (auto& g : goods) {
        if (g.get() != &good) {
            EXPECT_TRUE(g->itemBody->isKinematic());
        }
    }
    // Touched again where it lies: knocked off again, and its price counts again.
    PickAt(good);
    EXPECT_FLOAT_EQ(RackGoodItem::TotalInChartPrice(), before + 2 * 9.99f);
    EXPECT_GT(good.itemBody->velocity().y, 5.0f);
}

TEST_F(L045RackTest, AnotherActorsTouchNeitherKnocksOffNorCounts) {
    RackGoodItem& good = *goods[0];
    const float before = RackGoodItem::TotalInChartPrice();
    auto& adamActor = *Find<ShoppingMainActorController>().interactableActor;
    good.InteractWith(engine::RaycastHit2D{}, &adamActor);
    good.InteractWith(engine::RaycastHit2D{}, nullptr);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(RackGoodItem::TotalInChartPrice(), before);
    EXPECT_TRUE(good.itemBody->isKinematic());
    EXPECT_TRUE(good.itemCollider->isTrigger());
    EXPECT_NEAR(good.transform().localScale().x, 1.0f, 1e-3);
    EXPECT_TRUE(Logged("interacts with [" + good.gameObject().name() + "]"));
}

// The hand keeps to its rectangle after every frame (z untouched), and reports the exit only in
// the 0.05 square at the rectangle's bottom-left corner.
TEST_F(L045RackTest, TheHandKeepsToItsRectangleAndKnowsTheExitCorner) {
    const auto dl = Scenes::L045::kRackDownLeft, tr = Scenes::L045::kRackTopRight;
    struct Row {
        float x, y;
        float keptX, keptY;
        bool exit;
    };
    const Row rows[] = {
        {dl.x - 5, dl.y - 5, dl.x, dl.y, true},                 // pushed past the corner: on it
        {dl.x + 0.05f, dl.y + 0.05f, dl.x + 0.05f, dl.y + 0.05f, true},
        {dl.x + 0.06f, dl.y, dl.x + 0.06f, dl.y, false},
        {dl.x, dl.y + 0.06f, dl.x, dl.y + 0.06f, false},
        {tr.x + 3, tr.y + 3, tr.x, tr.y, false},
        {(dl.x + tr.x) / 2, (dl.y + tr.y) / 2, (dl.x + tr.x) / 2, (dl.y + tr.y) / 2, false},
    };
    for (const auto& r : rows) {
        hand->transform().SetLocalPosition({r.x, r.y, 0.25f});
        StepSeconds(1.0 / 60);
        const auto p = hand->transform().localPosition();
        EXPECT_NEAR(p.x, r.keptX, 1e-4) << r.x << ", " << r.y;
        EXPECT_NEAR(p.y, r.keptY, 1e-4) << r.x << ", " << r.y;
        EXPECT_FLOAT_EQ(p.z, 0.25f);
        EXPECT_EQ(hand->IsExitPickingItems(), r.exit) << r.x << ", " << r.y;
    }
}

}  // namespace
