// Switching parts of a scene on and off (a level showing its next background) allocates nothing
// once the scene has run: the walk over the children and the queue of first starts keep their room
// (a batch of first starts no larger than one before it is queued without allocating).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

class Lamp : public Component {
public:
    ENGINE_TYPE_NAME(Lamp)
    int starts = 0, enables = 0;
    void Start() override { ++starts; }
    void OnEnable() override { ++enables; }
};

// A stage of `width` children, each with a grandchild, every object with a lamp that the scene
// refers to (as a level's scene data does); made inactive when `hidden`, so that its lamps first
// wake and start when it is shown.
GameObject& Stage(const std::string& name, int width, bool hidden, std::vector<Ref<Lamp>>& refs) {
    GameObject& stage = GameObject::Create(name);
    if (hidden) stage.SetActive(false);
    refs.emplace_back(&stage.AddComponent<Lamp>());
    for (int i = 0; i < width; ++i) {
        GameObject& child = GameObject::Create(name + "Child", &stage.transform());
        refs.emplace_back(&child.AddComponent<Lamp>());
        refs.emplace_back(&GameObject::Create(name + "Leaf", &child.transform()).AddComponent<Lamp>());
    }
    return stage;
}

TEST(ActivationAllocation, AHierarchySwitchedOnAndOffAndShownForTheFirstTimeAllocatesNothing) {
    HeadlessEngine e;
    std::vector<Ref<Lamp>> refs;
    GameObject& shown = Stage("Shown", 8, false, refs);
    GameObject& first = Stage("First", 8, true, refs);
    std::vector<GameObject*> later;
    for (int i = 0; i < 3; ++i) later.push_back(&Stage("Later" + std::to_string(i), 8, true, refs));
    e.step(2);
    first.SetActive(true);  // a first batch of starts, as many as each later stage brings
    e.step(1);
    for (int round = 0; round < 2; ++round) {  // the walk and the queues at their size
        shown.SetActive(false);
        e.step(1);
        shown.SetActive(true);
        e.step(1);
    }
    testing_support::AllocationScope scope;
    for (int round = 0; round < 5; ++round) {
        shown.SetActive(false);
        e.step(1);
        shown.SetActive(true);
        e.step(1);
    }
    for (GameObject* stage : later) {  // as a level's next backgrounds, one a frame
        stage->SetActive(true);
        e.step(1);
    }
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(shown.GetComponent<Lamp>()->enables, 8);
    for (GameObject* stage : later) {
        Lamp* leaf = stage->transform().GetChild(7)->GetChild(0)->gameObject().GetComponent<Lamp>();
        EXPECT_EQ(leaf->starts, 1);
    }
}

}  // namespace
