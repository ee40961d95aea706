/*
 * Checks that settings assets are loaded from their resource path once and then kept, that a
 * failed load throws and keeps nothing, and that the converter and the animation event factory
 * build the right kind of object. Loaded instances sit in a static container and resources in a
 * global registry, so the fixture empties both around its tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MorvLib/EditorToolbox/Animation/AnimationEventFactory.h"
#include "MorvLib/Module/ScriptableObject/ScriptableObjectConverter.h"
#include "MorvLib/Module/ScriptableObject/UlmScriptableObject.h"
#include "engine/resources/Resources.h"

using namespace MorvLib::Module::ScriptableObject;

namespace {
// Counts Init calls across all TestConfig objects, which lets a test tell a kept instance from one
// that was initialised again.
int g_inits = 0;

class TestConfig : public UlmScriptableObject {
public:
    std::string ResourcePath() const override { return "Tests/UlmTestConfig"; }
    void Init() override { ++g_inits; }
    int speed = 0;
};
class MissingConfig : public UlmScriptableObject {
public:
    std::string ResourcePath() const override { return "Tests/NoSuchConfig"; }
};
// An asset outside the UlmScriptableObject family, used where a type check has to fail.
class OtherAsset : public engine::Asset {};

class UlmScriptableObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The container is static and would otherwise hand one test the instance loaded by
        // another.
        UlmScriptableObject::scribptables.clear();
        g_inits = 0;
    }
    void TearDown() override {
        UlmScriptableObject::scribptables.clear();
        engine::Resources::Unregister("Tests/UlmTestConfig");
        engine::Resources::Unregister("Tests/NoSuchConfig");
    }
};
}  // namespace

TEST_F(UlmScriptableObjectTest, LoadsOnceAndInitialisesOnce) {
    auto asset = std::make_shared<TestConfig>();
    asset->speed = 7;
    engine::Resources::Register("Tests/UlmTestConfig", asset);

    auto first = UlmScriptableObject::GetInstance<TestConfig>();
    EXPECT_EQ(first, asset);
    EXPECT_EQ(first->speed, 7);
    EXPECT_EQ(g_inits, 1);

    engine::Resources::Unregister("Tests/UlmTestConfig");  // a second call does not load again
    auto second = UlmScriptableObject::GetInstance<TestConfig>();
    EXPECT_EQ(second, first);
    EXPECT_EQ(g_inits, 1);
}

TEST_F(UlmScriptableObjectTest, MissingOrMistypedResourceIsAnErrorNamingThePath) {
    // Nothing is registered at the path yet. The exception is caught by hand because its message
    // has to be read; further down the same path holds an asset of the wrong type, which must fail
    // as well.
    try {
        UlmScriptableObject::GetInstance<MissingConfig>();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"Tests/NoSuchConfig\""), std::string::npos) << e.what();
    }
    engine::Resources::Register("Tests/NoSuchConfig", std::make_shared<OtherAsset>());
    EXPECT_THROW(UlmScriptableObject::GetInstance<MissingConfig>(), std::runtime_error);
    EXPECT_TRUE(UlmScriptableObject::scribptables.empty());  // nothing kept
}

TEST(ScriptableObjectConverterTest, CreatesOnlyAssetsOfItsType) {
    ScriptableObjectFactory::Register<TestConfig>();
    // Registering OtherAsset too means that its null result below comes from the type check and
    // not from a missing registration.
    ScriptableObjectFactory::Register<OtherAsset>();
    ScriptableObjectConverter<UlmScriptableObject> converter;
    auto made = converter.Create(typeid(TestConfig));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TestConfig>(made), nullptr);
    EXPECT_NE(converter.Create(typeid(TestConfig)), made);  // a new one each time
    EXPECT_EQ(converter.Create(typeid(OtherAsset)), nullptr);  // not a settings asset of this kind
    EXPECT_EQ(converter.Create(typeid(MissingConfig)), nullptr);  // never registered
}

TEST(AnimationEventFactoryTest, OneParameterPerOverload) {
    using F = MorvLib::EditorToolbox::Animation::AnimationEventFactory;
    auto plain = F::CreateAnimationEvent("Step", 0.25f);
    EXPECT_EQ(plain.functionName, "Step");
    EXPECT_EQ(plain.time, 0.25f);
    // The type of the third argument picks the overload, and with it the one parameter field that
    // is filled. The asset pointer is converted to its base type explicitly.
    EXPECT_EQ(F::CreateAnimationEvent("F", 1, 2.5f).floatParameter, 2.5f);
    EXPECT_EQ(F::CreateAnimationEvent("I", 1, 3).intParameter, 3);
    EXPECT_EQ(F::CreateAnimationEvent("S", 1, std::string("x")).stringParameter, "x");
    auto ref = std::make_shared<OtherAsset>();
    EXPECT_EQ(F::CreateAnimationEvent("O", 1, std::shared_ptr<engine::Asset>(ref)).objectReferenceParameter, ref);
}
