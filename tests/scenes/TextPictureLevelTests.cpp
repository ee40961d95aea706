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
#include "support/TextPictureFrames.h"

using namespace engine;

namespace {

class TextPictureLevelFrames : public ::testing::TestWithParam<const char*> {};

// One case a level, so each runs (and times out) on its own.
TEST_P(TextPictureLevelFrames, TheLevelsTextsDrawnAsPicturesLookAsTheirGlyphsDo) {
    const char* scene = GetParam();
    for (const char* language : {"English", "Chinese(Simplified)", "Japanese"}) {
        SCOPED_TRACE(std::string(scene) + " in " + language);
        engine::LogCapture quiet;
        Tests::Levels::FreshContainers fresh;  // none of the scene's containers outlives its engine
        HeadlessEngine e;
        Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
        Screen::SetResolution(1280, 720, false);
        ASSERT_TRUE(Localization::SetCurrentLanguage(language));
        SceneManager::LoadSceneNow(scene);
        e.step(1);
        auto* flow = FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
        ASSERT_NE(flow, nullptr);
        Codes::FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*flow);
        e.step(300);
        const auto d = testsupport::DrawTextsBothWays();
        EXPECT_EQ(d.pixels, 0) << "largest step " << d.largest;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TextPictureLevelFrames,
                         ::testing::Values("L000GameStart", "L000", "L001", "L002", "L003", "L004", "L005", "L006", "L010", "L011", "L012", "L013", "L014", "L015", "L016", "L017", "L018", "L019", "L020", "L021", "L022", "L023", "L024", "L025", "L026", "L027", "L028", "L029", "L031", "L032", "L033", "L034", "L036", "L035", "L037", "L039", "L038"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
