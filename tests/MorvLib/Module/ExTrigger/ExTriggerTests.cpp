/*
 * Places trigger areas and a tagged visitor in a headless physics scene, steps it, and checks
 * which tags set a trigger off, which callbacks run and what then happens to the area. Control
 * runs from the overlap found in a physics step, through the tag filter, to the enter callbacks
 * and the chosen after-trigger option. Objects stay in the fixture's engine until destroyed, so
 * blocks inside one test share a scene. The last test covers how callback type names are listed
 * and spaced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "MorvLib/Module/ExTrigger/Event/ExEventSendMessage.h"
#include "MorvLib/Module/ExTrigger/ExTrigger2D.h"
#include "MorvLib/Module/ExTrigger/ExTriggerList.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "support/CaseName.h"

using MorvLib::Module::ExTrigger::ExTrigger2D;
using MorvLib::Module::ExTrigger::ExTriggerList;
using MorvLib::Module::ExTrigger::Core::ExBaseTrigger;
using MorvLib::Module::ExTrigger::Core::ExOnTriggerCallback;
using MorvLib::Module::ExTrigger::Event::ExEventSendMessage;
using Options = ExBaseTrigger::AfterTriggerOptions;

namespace {

// A static trigger area at the origin and a kinematic body placed inside it.
struct ExTriggerTest : ::testing::Test {
    engine::HeadlessEngine e;

    ExTrigger2D& Area(const std::string& tags, Options option, engine::Transform* parent = nullptr) {
        auto& go = engine::GameObject::Create("Area", parent);
        auto& box = go.AddComponent<engine::BoxCollider2D>();
        box.SetSize({2, 2});
        box.SetIsTrigger(true);
        auto& trigger = go.AddComponent<ExTrigger2D>();
        trigger.targetTriggerTag = tags;
        trigger.afterTrigger = option;
        trigger.triggerCollider = &box;
        return trigger;
    }
    // The kinematic body takes part in contacts but is not pulled by gravity, so the visitor stays
    // where it was created, inside the area.
    engine::GameObject& Visitor(const std::string& tag) {
        auto& go = engine::GameObject::Create("Visitor");
        go.SetTag(tag);
        go.AddComponent<engine::BoxCollider2D>();
        go.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        return go;
    }
    // Frames of one physics step each.
    void Steps(int n) { e.step(n, engine::Time::fixedDeltaTime()); }
};

struct TagCase {
    const char* setting;
    const char* tag;
    bool accepted;
};
// GoogleTest finds this by argument-dependent lookup and prints the parameter with it; without it
// the struct would show up as raw bytes.
void PrintTo(const TagCase& c, std::ostream* os) { *os << "'" << c.setting << "' with " << c.tag; }

class ExTriggerTags : public ExTriggerTest, public ::testing::WithParamInterface<TagCase> {};

}  // namespace

TEST_P(ExTriggerTags, TagFilter) {
    const TagCase c = GetParam();
    ExTrigger2D& trigger = Area(c.setting, Options::DoNothing);
    engine::GameObject& visitor = Visitor(c.tag);
    Steps(3);
    EXPECT_EQ(trigger.isTriggered(), c.accepted) << "'" << c.setting << "' with " << c.tag;
    EXPECT_EQ(trigger.triggeredObject(), c.accepted ? &visitor : nullptr);
}

// An empty setting accepts any tag. Otherwise a whole entry must match, including case: "A, B"
// splits into "A" and " B" with its blank, so the tag "B" is turned away, and "AB" does not match
// "A".
INSTANTIATE_TEST_SUITE_P(Cases, ExTriggerTags,
                         ::testing::Values(TagCase{"", "Anything", true}, TagCase{"A,B", "A", true},
                                           TagCase{"A,B", "B", true}, TagCase{"A,B", "C", false},
                                           TagCase{"A, B", "A", true}, TagCase{"A, B", "B", false},
                                           TagCase{"Player", "player", false}, TagCase{"A", "AB", false}),
                         testsupport::PrintedName{});

TEST_F(ExTriggerTest, TagsAreSplitAtEveryCommaKeepingBlanksAndEmptyEntries) {
    ExTrigger2D& trigger = Area("A, B,,C ", Options::DoNothing);
    e.step();
    EXPECT_EQ(trigger.targetTags(), (std::set<std::string>{"A", " B", "", "C "}));
}

TEST_F(ExTriggerTest, DoNothingRunsTheEnterCallbacksOnceInOrder) {
    ExTrigger2D& trigger = Area("Player", Options::DoNothing);
    std::vector<std::string> calls;
    auto first = std::make_shared<ExEventSendMessage>();
    first->msgEvent.Add([&] { calls.push_back("first"); });
    first->msgEvent.Add([&] { calls.push_back("first again"); });
    auto second = std::make_shared<ExEventSendMessage>();
    second->msgEvent.Add([&] { calls.push_back("second"); });
    // The null entry and the plain callback must be passed over without stopping the list. The
    // exit list also holds second, so a single "second" in the result shows that no exit is
    // reported while the visitor stays.
    trigger.onEnterTriggerActions = {first, nullptr, std::make_shared<ExOnTriggerCallback>(), second};
    trigger.onExitTriggerActions = {second};
    Steps(2);
    EXPECT_TRUE(calls.empty());

    Visitor("Player");
    Steps(10);  // stays inside: the trigger fires once
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first again", "second"}));
    EXPECT_FALSE(trigger.isBusy());
    EXPECT_STREQ(first->CallbackType(), "ExEventSendMessage");
}

TEST_F(ExTriggerTest, ObjectOptionsWaitAFrameThenAct) {
    {
        ExTrigger2D& trigger = Area("", Options::DestroyTriggerComponent);
        // The component is destroyed during this block, so it is watched through a Ref that turns
        // false, and the area is fetched beforehand because trigger cannot be used after that.
        engine::GameObject& area = trigger.gameObject();
        engine::Ref<ExTrigger2D> component(&trigger);
        Visitor("Any");
        // The contact and the start of the routine happen in the first frame; it acts one frame later.
        Steps(1);
        EXPECT_TRUE(component->isTriggered());
        EXPECT_TRUE(component->isBusy());
        Steps(2);
        EXPECT_FALSE(component);
        EXPECT_NE(engine::GameObject::Find("Area"), nullptr);
        EXPECT_NE(area.GetComponent<engine::BoxCollider2D>(), nullptr);
        // Only the component went, so the object is removed by hand to keep it out of the later
        // blocks.
        engine::Destroy(area);
        Steps(1);
    }
    {
        // The visitor from the first block still stands in place and sets this area off, as it
        // does in the blocks below.
        ExTrigger2D& trigger = Area("", Options::SetInactive);
        engine::GameObject& area = trigger.gameObject();
        Steps(3);
        EXPECT_FALSE(area.activeSelf());
        // Deactivating the object leaves the component alive, so it can be asked directly, and its
        // routine must not stay marked as running.
        EXPECT_FALSE(trigger.isBusy());
        engine::Destroy(area);
    }
    {
        auto& parent = engine::GameObject::Create("Parent");
        ExTrigger2D& trigger = Area("", Options::DestroyParent, &parent.transform());
        engine::Ref<engine::GameObject> area(&trigger.gameObject());
        Steps(3);
        EXPECT_EQ(engine::GameObject::Find("Parent"), nullptr);
        EXPECT_FALSE(area);  // went with its parent
    }
    {
        ExTrigger2D& trigger = Area("", Options::DestroyObject);
        engine::Ref<engine::GameObject> area(&trigger.gameObject());
        Steps(3);
        EXPECT_FALSE(area);
    }
    {
        // No parent to destroy: nothing happens.
        ExTrigger2D& trigger = Area("", Options::DestroyParent);
        engine::Ref<ExTrigger2D> component(&trigger);
        Steps(3);
        EXPECT_TRUE(component);
        EXPECT_FALSE(component->isBusy());
    }
}

TEST(ExTriggerListTest, CallbackKindsAreListedWithSpacedNames) {
    const auto& names = ExTriggerList::Instance().CallbackTypeNames;
    EXPECT_EQ(names, (std::vector<std::string>{"Ex On Trigger Callback", "Ex Event Send Message"}));
    struct Case {
        const char* name;
        const char* spaced;
    };
    // A space goes before a capital that follows a small letter or digit, and before the last
    // capital of a run when a small letter comes next: "UIButtonClick" breaks before B and C,
    // "ExTrigger2D" before T and D, while "ABC" stays whole.
    for (Case c : {Case{"", ""}, Case{"UIButtonClick", "UI Button Click"}, Case{"ExTrigger2D", "Ex Trigger2 D"},
                   Case{"Already Spaced", "Already Spaced"}, Case{"lowerStart", "lower Start"}, Case{"ABC", "ABC"}}) {
        EXPECT_EQ(ExTriggerList::SpacedName(c.name), c.spaced) << c.name;
    }
}
