/*
 * Checks the named, typed variables of a blackboard and the parameters that read and write them.
 * Variables are looked up by name and type: a mismatch reads as nothing, and a mistyped write is
 * refused with a logged error. References to objects and assets have a null state of their own,
 * which for a scene object also covers its destruction. Parameters hold a value themselves or a
 * variable's name, and need Bind before that name can lead to a blackboard.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/graph/Blackboard.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {
enum class Progress { NotPrepared = 0, Prepared = 1, Completed = 2 };
// The names follow the order of the enumerators; they are what ToString prints, so
// Progress::Prepared reads "Prepared" and not 1.
ENGINE_ENUM_NAMES(Progress, "NotPrepared", "Prepared", "Completed")

struct AchievementAsset : Asset {
    std::string key;
};

// Has no behaviour; it gives the reference test a component to point at and destroy.
class Marker : public Component {
public:
    ENGINE_TYPE_NAME(Marker)
};
}  // namespace

TEST(Blackboard, KeepsTypedValuesByName) {
    Blackboard bb("Level");
    bb.AddVariable<int>("GameLinkId", 7);
    bb.AddVariable<float>("Speed", 1.5f);
    bb.AddVariable<bool>("Done", true);
    bb.AddVariable<std::string>("Key", "L001_A1");
    bb.AddVariable<Progress>("Target", Progress::Prepared);

    EXPECT_EQ(bb.GetValue<int>("GameLinkId"), 7);
    EXPECT_FLOAT_EQ(bb.GetValue<float>("Speed"), 1.5f);
    EXPECT_TRUE(bb.GetValue<bool>("Done"));
    EXPECT_EQ(bb.GetValue<std::string>("Key"), "L001_A1");
    EXPECT_EQ(bb.GetValue<Progress>("Target"), Progress::Prepared);
    EXPECT_EQ(bb.Find("Target")->ToString(), "Prepared");

    ASSERT_TRUE(bb.SetValue("GameLinkId", 9));
    EXPECT_EQ(bb.GetValue<int>("GameLinkId"), 9);
    ASSERT_TRUE(bb.SetValue("New", std::string("added")));
    EXPECT_EQ(bb.variables().back()->name(), "New") << "writing a missing variable adds it at the end";

    // Re-adding keeps the variable's place.
    bb.AddVariable<int>("Speed", 3);
    // Speed was added second as a float. It is now an int and still at index 1.
    EXPECT_EQ(bb.variables()[1]->name(), "Speed");
    EXPECT_EQ(bb.GetValue<int>("Speed"), 3);
}

TEST(Blackboard, MissingOrMistypedReadsGiveNothingAndMistypedWritesAreRefused) {
    Blackboard bb("Level");
    bb.AddVariable<int>("Count", 4);
    // Has to exist before the refused write below, whose error it is there to catch.
    LogCapture capture;

    EXPECT_FALSE(bb.Has("Nope"));
    // GetValue answers 0 for a missing int, the same as for a stored 0. TryGetValue tells the two
    // apart.
    EXPECT_EQ(bb.GetValue<int>("Nope"), 0);
    EXPECT_FALSE(bb.TryGetValue<int>("Nope").has_value());
    EXPECT_FALSE(bb.TryGetValue<float>("Count").has_value()) << "an int is not read as a float";
    EXPECT_EQ(bb.Find<float>("Count"), nullptr);

    EXPECT_FALSE(bb.SetValue("Count", 2.5f));
    // The refused write neither converts 2.5 to 2 nor changes the variable's type.
    EXPECT_EQ(bb.GetValue<int>("Count"), 4);
    EXPECT_TRUE(capture.Contains(LogType::Error, "Blackboard variable 'Count' of blackboard 'Level' holds int, not float"));

    EXPECT_TRUE(bb.Remove("Count"));
    EXPECT_FALSE(bb.Remove("Count"));
}

TEST(Blackboard, ObjectAndAssetReferencesCanBeNull) {
    HeadlessEngine e;
    Blackboard bb;
    auto& go = GameObject::Create("Target");
    auto& marker = go.AddComponent<Marker>();
    bb.AddVariable<Ref<Marker>>("Who", Ref<Marker>(marker));
    auto asset = std::make_shared<AchievementAsset>();
    asset->key = "L002_A1";
    bb.AddVariable<std::shared_ptr<AchievementAsset>>("Achievement", asset);
    // Added without a value, so the variable exists but its pointer is null.
    bb.AddVariable<std::shared_ptr<AchievementAsset>>("Empty");

    EXPECT_FALSE(bb.Find("Who")->isNull());
    EXPECT_EQ(bb.GetValue<Ref<Marker>>("Who").get(), &marker);
    EXPECT_EQ(bb.GetValue<std::shared_ptr<AchievementAsset>>("Achievement")->key, "L002_A1");
    EXPECT_TRUE(bb.Find("Empty")->isNull());

    Destroy(go);
    // Runs a frame before checking, so the test does not depend on Destroy finishing inside its
    // call.
    e.step(1);
    EXPECT_TRUE(bb.Find("Who")->isNull()) << "a reference to a destroyed object reads null";
    EXPECT_EQ(bb.GetValue<Ref<Marker>>("Who").get(), nullptr);
}

TEST(BBParameter, IsAValueABoundVariableOrNone) {
    Blackboard bb;
    bb.AddVariable<int>("GameLinkId", 5);
    bb.AddVariable<float>("Wrong", 1.0f);

    BBParameter<int> none;
    BBParameter<int> direct(3);
    auto bound = BBParameter<int>::Bound("GameLinkId");
    auto dangling = BBParameter<int>::Bound("Missing");
    auto mistyped = BBParameter<int>::Bound("Wrong");
    // The base class lets parameters in different states share one loop. Two of them need no
    // variable, and binding must not change what they hold.
    for (BBParameterBase* p : std::initializer_list<BBParameterBase*>{&none, &direct, &bound, &dangling, &mistyped})
        p->Bind(&bb);

    struct Row {
        const char* what;
        const BBParameter<int>& p;
        bool isNone, isNull;
        int value;
        const char* text;
    };
    // None and null are separate answers: a parameter bound to a missing or mistyped variable is
    // not none, because it has a name, but it is null and reads 0. Its text shows the name whether
    // or not the lookup succeeds.
    for (const Row& r : {Row{"none", none, true, true, 0, "NONE"}, Row{"direct", direct, false, false, 3, "3"},
                         Row{"bound", bound, false, false, 5, "$GameLinkId"},
                         Row{"bound to a missing variable", dangling, false, true, 0, "$Missing"},
                         Row{"bound to another type", mistyped, false, true, 0, "$Wrong"}}) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.p.isNone(), r.isNone);
        EXPECT_EQ(r.p.isNull(), r.isNull);
        EXPECT_EQ(r.p.value(), r.value);
        EXPECT_EQ(r.p.ToString(), r.text);
    }

    bound.SetValue(8);
    EXPECT_EQ(bb.GetValue<int>("GameLinkId"), 8) << "a bound parameter writes through";
    // Writing through a name that does not exist yet creates the variable, as SetValue on the
    // blackboard does.
    dangling.SetValue(1);
    EXPECT_EQ(bb.GetValue<int>("Missing"), 1);
    direct.SetValue(4);
    EXPECT_EQ(direct.value(), 4);

    // Built from an explicit nullptr, which counts as a value that was set; the
    // default-constructed parameter above counts as none.
    BBParameter<std::shared_ptr<AchievementAsset>> asset(nullptr);
    EXPECT_FALSE(asset.isNone());
    EXPECT_TRUE(asset.isNull()) << "a null asset reference is null though it is set";
}
