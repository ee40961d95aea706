/*
 * Checks the defaults of new data assets, their loading from JSON and the game's language lists.
 * DataAssetFileTest writes small JSON files into a temporary directory that serves as a resource
 * root; a test registers the type's loader and then loads by file name without the extension. Bad
 * content shows up in two ways: Resources::Load returns null and logs an error, while a direct
 * FromJson call throws std::runtime_error.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Codes/Modules/GameLocalizationConst.h"
#include "Codes/Scriptables/InteractableHintData.h"
#include "Codes/Scriptables/MangaTransitionData.h"
#include "Codes/Scriptables/SpineCharacterConfigData.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"

namespace {

using namespace Codes::Scriptables;
using engine::SystemLanguage;

// These values also decide what a JSON file means when it leaves a field out. A texture depth of
// 24 and the ignored postprocessing are the ones that a zeroed object would get wrong.
TEST(MangaTransitionDataTest, NewAssetDefaults) {
    MangaTransitionData data;
    EXPECT_EQ(data.transitionType, TransitionType::TweenJump);
    EXPECT_EQ(data.offsetInRoots, engine::Vector3(0, 0, 0));
    EXPECT_EQ(data.transitionAnimationDuration, 0.0f);
    EXPECT_EQ(static_cast<int>(data.xyPlaneMoveEase), 0);
    EXPECT_EQ(static_cast<int>(data.verticallyUpEase), 0);
    EXPECT_EQ(static_cast<int>(data.verticallyDownEase), 0);
    EXPECT_EQ(data.upNormalizedDuration, 0.0f);
    EXPECT_EQ(data.peakOffsetHeight, 0.0f);
    EXPECT_EQ(data.textureDepth, 24);
    EXPECT_TRUE(data.ignorePostprocessing);
}

class DataAssetFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name holds only the process id, so the tests of this fixture use the same directory
        // one after another, and TearDown has to delete it each time.
        dir_ = std::filesystem::temp_directory_path() / ("moments-scriptables-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // Clearing first leaves this directory as the only file root added.
        engine::Resources::Clear();
        engine::Resources::AddFileRoot(dir_);
    }
    void TearDown() override {
        engine::Resources::Clear();
        // The template registry is separate from the resources and needs its own cleanup. This
        // runs after every test here, including those that registered no template.
        engine::Prefab::Unregister("HintBubble");
        std::filesystem::remove_all(dir_);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // Load can read it.
    void Write(const std::string& name, const std::string& json) { std::ofstream(dir_ / (name + ".json")) << json; }
    std::filesystem::path dir_;
};

TEST_F(DataAssetFileTest, MangaTransitionFromJsonKeepsDefaultsOfAbsentFields) {
    MangaTransitionData::RegisterResourceLoader();
    // Only x is given for the offset, so y and z stay 0, and the missing textureDepth stays 24.
    // The ease is given as a number: 10 is read as InOutCubic.
    Write("Fast", R"({"offsetInRoots": {"x": -20}, "transitionAnimationDuration": 1.5, "xyPlaneMoveEase": 10,
                     "ignorePostprocessing": false})");
    auto data = engine::Resources::Load<MangaTransitionData>("Fast");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->offsetInRoots, engine::Vector3(-20, 0, 0));
    EXPECT_FLOAT_EQ(data->transitionAnimationDuration, 1.5f);
    EXPECT_EQ(data->xyPlaneMoveEase, engine::Ease::InOutCubic);
    EXPECT_FALSE(data->ignorePostprocessing);
    EXPECT_EQ(data->textureDepth, 24);
    // Absent and wrong are treated differently: a field of the wrong type rejects the whole asset
    // instead of falling back to its default.
    Write("Bad", R"({"textureDepth": "deep"})");
    engine::LogCapture log;
    EXPECT_EQ(engine::Resources::Load<MangaTransitionData>("Bad"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "\"textureDepth\" must be an integer"));
}

TEST_F(DataAssetFileTest, HintDataNamesATemplate) {
    InteractableHintData::RegisterResourceLoader();
    // The builder is empty because only the template's name is looked up.
    engine::Prefab::Register("HintBubble", [](engine::GameObject&) {});
    Write("Hint", R"({"hintPrefab": "HintBubble"})");
    // An explicit null is valid and loads an asset without a template, whereas an unknown name
    // makes the whole load fail.
    Write("NoHint", R"({"hintPrefab": null})");
    Write("Unknown", R"({"hintPrefab": "Nope"})");
    EXPECT_EQ(engine::Resources::Load<InteractableHintData>("Hint")->hintPrefab->name(), "HintBubble");
    EXPECT_EQ(engine::Resources::Load<InteractableHintData>("NoHint")->hintPrefab, nullptr);
    engine::LogCapture log;
    EXPECT_EQ(engine::Resources::Load<InteractableHintData>("Unknown"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no template is named \"Nope\""));
}

TEST(SpineCharacterConfigDataTest, FromJson) {
    // The action type is given as a number, 3 being Run. The second clip gives only its type, so
    // its name comes out empty.
    auto data = SpineCharacterConfigData::FromJson(nlohmann::json::parse(
        R"({"configKey": "Adam", "characterClipData": [{"actionType": 3, "clipName": "run", "baseSpeed": 1.5}, {"actionType": 1}]})"));
    EXPECT_EQ(data->configKey, "Adam");
    ASSERT_EQ(data->characterClipData.size(), 2u);
    EXPECT_EQ(data->characterClipData[0].actionType, EActionType::Run);
    EXPECT_EQ(data->characterClipData[0].clipName, "run");
    EXPECT_FLOAT_EQ(data->characterClipData[0].baseSpeed, 1.5f);
    EXPECT_EQ(data->characterClipData[1].clipName, "");
    // A null key is refused, and one wrong field inside a single clip is enough to reject the
    // whole configuration.
    EXPECT_THROW(SpineCharacterConfigData::FromJson(nlohmann::json::parse(R"({"configKey": null})")), std::runtime_error);
    EXPECT_THROW(SpineCharacterConfigData::FromJson(nlohmann::json::parse(R"({"configKey": "A", "characterClipData": [{"baseSpeed": "x"}]})")),
                 std::runtime_error);
}

// Both lists are compared as vectors, so moving an entry fails the test just as adding or removing
// one does.
TEST(GameLocalizationConstTest, OfferedAndAcceptedLanguagesInOrder) {
    std::vector<SystemLanguage> offered;
    for (const auto& info : Codes::Modules::GameLocalizationConst::SupportedLanguages()) offered.push_back(info.languageType);
    EXPECT_EQ(offered, (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::ChineseTraditional,
                                                    SystemLanguage::ChineseSimplified, SystemLanguage::Japanese,
                                                    SystemLanguage::Korean, SystemLanguage::Spanish, SystemLanguage::German,
                                                    SystemLanguage::Portuguese, SystemLanguage::French}));
    // The accepted languages are the first four of the nine offered. Korean, for instance, is
    // offered but not accepted as a system language.
    EXPECT_EQ(Codes::Modules::GameLocalizationConst::AcceptedSystemLanguages(),
              (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::ChineseTraditional,
                                           SystemLanguage::ChineseSimplified, SystemLanguage::Japanese}));
}

}  // namespace
