/*
 * Checks that view controllers on two separate objects reach the same container as the static
 * accessor, and that clearing it leaves no instance.
 */
#include <gtest/gtest.h>

#include "Codes/Levels/LXXX/Container/XXXContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace Codes::Levels::LXXX::Container;

TEST(LevelTemplateTest, ViewControllersReachTheOneContainer) {
    engine::HeadlessEngine e;
    auto& a = engine::GameObject::Create("A").AddComponent<XXXViewController>();
    auto& b = engine::GameObject::Create("B").AddComponent<XXXViewController>();
    ASSERT_NE(a.Container(), nullptr);
    EXPECT_EQ(a.Container(), b.Container());
    EXPECT_EQ(a.Container(), XXXContainer::Container());
    XXXContainer::Container()->Clear();
    // Asks HasInstance, as Container() would build a new one.
    EXPECT_FALSE(XXXContainer::HasInstance());
}
