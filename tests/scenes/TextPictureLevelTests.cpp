// Every level's frame five seconds in (its title and page texts on the screen), in English,
// Chinese and Japanese: texts drawn as kept pictures give the frame their glyph quads give, pixel
// for pixel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/LevelContainers.h"
#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/BuiltScenes.h"
#include "support/TextPictureFrames.h"
#include "support/TestPaths.h"

using namespace engine;

namespace {

class TextPictureLevelFrames : public ::testing::TestWithParam<std::string> {};

// One case a level, so each runs (and times out) on its own.
TEST_P(TextPictureLevelFrames, TheLevelsTextsDrawnAsPicturesLookAsTheirGlyphsDo) {
    const std::string scene = GetParam();
    for (const char* language : {"English", "Chinese(Simplified)", "Japanese"}) {
        SCOPED_TRACE(scene + " in " + language);
        engine::LogCapture quiet;
        Tests::Levels::FreshContainers fresh;  // none of the scene's containers outlives its engine
        HeadlessEngine e;
        Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
        Screen::SetResolution(1280, 720, false);
        ASSERT_TRUE(Localization::SetCurrentLanguage(language));
        SceneManager::LoadSceneNow(scene);
        e.step(1);
        auto* flow = FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
        // (The title screen runs without a level flow.)
        ASSERT_TRUE(flow || Codes::StartupSequence::ScenesWithoutFlow().contains(scene));
        if (flow) Codes::FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*flow);
        e.step(300);
        const auto d = testsupport::DrawTextsBothWays();
        EXPECT_EQ(d.pixels, 0) << "largest step " << d.largest;
    }
    // The build's resource folder is looked in by no later test that did not add it itself.
    Resources::Clear();
}

INSTANTIATE_TEST_SUITE_P(Levels, TextPictureLevelFrames, ::testing::ValuesIn(testsupport::AllBuiltScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
