// Bodies made up front and switched on later (a deck of cards dealt one by one into a hand, each
// card on its own) are built into the world without allocating: each collider keeps room for its
// first build from when it is made, each body for its colliders, the world its write-back list,
// and the hand its children.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/AllocationCounter.h"

using namespace engine;

TEST(FirstBuildAllocation, BodiesMadeUpFrontAndSwitchedOnInTurnAllocateNothing) {
    HeadlessEngine e;
    constexpr int kCards = 12;
    for (int i = 0; i < 40; ++i) {  // the room's other things, far apart (the broad phase at its size)
        GameObject& thing = GameObject::Create("Thing");
        thing.transform().SetPosition({3.0f * static_cast<float>(i), 20, 0});
        thing.AddComponent<BoxCollider2D>().SetSize({1, 1});
    }
    GameObject& deck = GameObject::Create("Deck");
    GameObject& hand = GameObject::Create("Hand");
    std::vector<GameObject*> cards;
    for (int i = 0; i <= kCards; ++i) {
        GameObject& card = GameObject::Create("Card", &deck.transform());
        card.AddComponent<Rigidbody2D>();
        card.AddComponent<BoxCollider2D>().SetSize({0.6f, 0.9f});
        card.SetActive(false);
        cards.push_back(&card);
    }
    hand.transform().ReserveChildren(kCards);
    deck.transform().ReserveChildren(kCards + 1);
    GameObject& first = *cards.back();  // the scene's lists of newly active parts at their size
    cards.pop_back();
    e.step(2);
    first.SetActive(true);
    e.step(2);
    first.SetActive(false);
    e.step(2);
    testing_support::AllocationScope scope;
    for (int i = 0; i < kCards; ++i) {
        GameObject& card = *cards[static_cast<size_t>(i)];
        card.transform().SetParent(&hand.transform(), false);
        card.transform().SetLocalPosition({2.0f * static_cast<float>(i), 0, 0});  // none touches another
        card.SetActive(true);
        e.step(3);
    }
    e.step(30);
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(hand.transform().childCount(), kCards);
    EXPECT_LT(cards.back()->transform().position().y, -1.0f);  // it is in the world: it fell
}
