// Level "L054" played headless and seeded: the driver's hits, the cracks they leave, the crack
// lines they show, the shake of the view and the flicker of the lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L054/Gameplay/CrackLineControl.h"
#include "Codes/Levels/L054/Gameplay/CrackLineGroupControl.h"
#include "Codes/Levels/L054/Gameplay/HitScreenControl.h"
#include "Codes/Levels/L054/Gameplay/ScreenHitDriver.h"
#include "Codes/Levels/L054/L054LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Codes::Levels::L054;
using namespace Codes::Levels::L054::Gameplay;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kFrameF = 1.0f / 60.0f;

class L054ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L054");
        FindParts();
    }
    void FindParts() {
        flow = &Find<L054LevelFlow>();
        screen = &Find<HitScreenControl>();
        group = &Find<CrackLineGroupControl>();
        driver = &Find<ScreenHitDriver>();
    }
    // The level with its driver holding still: the test hits the screen itself.
    void LoadWithoutDriver() {
        Load();
        driver->hitScreen = nullptr;
    }
    bool InState(const char* state) const { return flow->IsInState(state); }
    void WaitForInteraction() { ASSERT_TRUE(StepUntil([this] { return InState("Interaction"); }, 3)); }
    // The cracks of the hits so far: the screen's shown children that are not the line group (the
    // copies still waiting for a hit are hidden).
    std::vector<engine::Transform*> Cracks() const {
        std::vector<engine::Transform*> cracks;
        for (int i = 0; i < screen->transform().childCount(); ++i)
            if (auto* child = screen->transform().GetChild(i); child && child != &group->transform() && child->gameObject().activeSelf())
                cracks.push_back(child);
        return cracks;
    }
    // Which of the group's lines are shown, in child order.
    std::vector<bool> ShownLines() const {
        std::vector<bool> shown;
        for (int i = 0; i < group->transform().childCount(); ++i) shown.push_back(group->transform().GetChild(i)->gameObject().activeSelf());
        return shown;
    }
    static std::vector<bool> FirstShown(int shown, int of) {
        std::vector<bool> lines(static_cast<size_t>(of), false);
        for (int i = 0; i < shown && i < of; ++i) lines[static_cast<size_t>(i)] = true;
        return lines;
    }
    engine::Transform& VcamObject() const { return screen->vcamInteraction->transform(); }

    L054LevelFlow* flow = nullptr;
    HitScreenControl* screen = nullptr;
    CrackLineGroupControl* group = nullptr;
    ScreenHitDriver* driver = nullptr;
};

// Doing nothing: "Interaction" 1 s in; the driver hits once a second; the seventh hit shows the
// last of the seven lines and the graph moves to "End" on it; "Exit" 3 s later; no hit after
// "Interaction", no achievement.
TEST_F(L054ScenarioTest, DoingNothingSevenHitsShowTheSevenLinesAndTheLevelEnds) {
    Load();
    WaitForInteraction();
    EXPECT_NEAR(Now(), 1.0, 2.5 * kFrame);
    const double interaction = Now();
    ASSERT_TRUE(StepUntil([this] { return InState("End"); }, 12));
    EXPECT_NEAR(Now() - interaction, 7.0, 2.5 * kFrame);
    EXPECT_EQ(screen->hitCount, 7);
    EXPECT_EQ(group->lineCount, 7);
    EXPECT_EQ(group->ShownLineCount(), 7);
    const auto hits = LinesWith("L054: hit ");
    ASSERT_EQ(hits.size(), 7u);
    const int shownAfter[] = {0, 0, 0, 0, 5, 6, 7};
    for (int i = 0; i < 7; ++i) {
        EXPECT_NE(hits[static_cast<size_t>(i)].text.find("L054: hit " + std::to_string(i + 1) + " of the screen, " +
                                                           std::to_string(shownAfter[i]) + " crack lines show"),
                  std::string::npos)
            << hits[static_cast<size_t>(i)].text;
        EXPECT_NEAR(hits[static_cast<size_t>(i)].time - interaction, 1.0 + i, 2.5 * kFrame) << "hit " << i + 1;
    }
    const double end = Now();
    ASSERT_TRUE(StepUntil([this] { return InState("Exit"); }, 4));
    EXPECT_NEAR(Now() - end, 3.0, 2.5 * kFrame);
    EXPECT_EQ(screen->hitCount, 7);
    EXPECT_EQ(Cracks().size(), 7u);
    EXPECT_FALSE(Logged("Achievement:"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The crack table: hits one to four show no line, the fifth five at once, then one more a hit
// in child order; hits beyond the seven lines change nothing in the group. Every hit leaves its
// crack where it landed.
TEST_F(L054ScenarioTest, TheFifthHitShowsFiveLinesAndEachLaterHitOneMore) {
    LoadWithoutDriver();
    ASSERT_EQ(group->lineCount, 7);
    const int shownAfterHit[] = {0, 0, 0, 0, 5, 6, 7, 7, 7};
    for (int hit = 1; hit <= 9; ++hit) {
        const engine::Vector2 at{static_cast<float>(hit) - 5.0f, 0.5f * static_cast<float>(hit % 3) - 0.5f};
        screen->HitAtPosition(at);
        EXPECT_EQ(screen->hitCount, hit);
        EXPECT_EQ(ShownLines(), FirstShown(shownAfterHit[hit - 1], 7)) << "after hit " << hit;
        EXPECT_EQ(group->transform().childCount(), 7) << "after hit " << hit;
        const auto cracks = Cracks();
        ASSERT_EQ(cracks.size(), static_cast<size_t>(hit));
        const engine::Vector3 p = cracks.back()->localPosition();
        EXPECT_FLOAT_EQ(p.x, at.x);
        EXPECT_FLOAT_EQ(p.y, at.y);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
        StepSeconds(kFrame);  // the lines' own frames go on between the hits
    }
    EXPECT_EQ(LinesWith("L054: hit ").size(), 0u) << "the driver held still";
}

// ShowLine with no count, a negative count or more than there are lines; and before the group's
// first frame, when it has not counted its lines yet.
struct ShowLineCase {
    const char* name;
    int count;
    int shown;
};

class L054ShowLine : public L054ScenarioTest, public ::testing::WithParamInterface<ShowLineCase> {};

TEST_P(L054ShowLine, ShowsTheFirstCountLinesAndNoMore) {
    LoadWithoutDriver();
    group->ShowLine(GetParam().count);
    EXPECT_EQ(ShownLines(), FirstShown(GetParam().shown, 7));
    // Shown lines stay shown: a smaller count hides none.
    group->ShowLine(1);
    EXPECT_EQ(ShownLines(), FirstShown(std::max(GetParam().shown, 1), 7));
}

INSTANTIATE_TEST_SUITE_P(Counts, L054ShowLine,
                         ::testing::Values(ShowLineCase{"Zero", 0, 0}, ShowLineCase{"Negative", -3, 0}, ShowLineCase{"Five", 5, 5},
                                           ShowLineCase{"AllSeven", 7, 7}, ShowLineCase{"MoreThanTheLines", 12, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(L054ScenarioTest, ShowLineBeforeTheGroupsFirstFrameShowsNothing) {
    LoadLevel("L054", [] {
        auto* lines = engine::FindObjectOfType<CrackLineGroupControl>();
        ASSERT_NE(lines, nullptr);
        EXPECT_EQ(lines->lineCount, 0);
        lines->ShowLine(7);
        // The lines stand as the scene made them: none was shown by the call.
        EXPECT_EQ(lines->lineCount, 0);
    });
    FindParts();
    EXPECT_EQ(group->lineCount, 7);
    EXPECT_EQ(ShownLines(), FirstShown(0, 7));
}

// Each crack: a child of the screen at the hit point, turned about z alone by a random angle,
// with a material of its own whose "_Intensity" starts at 0 and reaches 1 in 0.1 s; the
// template's material keeps its own value.
TEST_F(L054ScenarioTest, ACrackIsTurnedAtRandomAndLightsUpInATenthOfASecond) {
    LoadWithoutDriver();
    std::vector<float> angles;
    for (int i = 0; i < 6; ++i) {
        screen->HitAtPosition({1.0f, -2.0f});
        auto* crack = Cracks().back();
        EXPECT_EQ(crack->parent(), &screen->transform());
        const engine::Vector3 euler = crack->eulerAngles();
        EXPECT_NEAR(std::fmod(euler.x + 360.0f, 360.0f), 0.0f, 1e-3f);
        EXPECT_NEAR(std::fmod(euler.y + 360.0f, 360.0f), 0.0f, 1e-3f);
        angles.push_back(euler.z);
        auto* picture = crack->gameObject().GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->sharedMaterial()->name.find("(Instance)"), std::string::npos) << "the crack's own material";
        EXPECT_FLOAT_EQ(picture->sharedMaterial()->GetFloat(HitScreenControl::kIntensity), 0.0f);
        StepSeconds(0.05);
        const float halfway = picture->sharedMaterial()->GetFloat(HitScreenControl::kIntensity);
        EXPECT_GT(halfway, 0.0f);
        EXPECT_LT(halfway, 1.0f);
        StepSeconds(0.06);
        EXPECT_FLOAT_EQ(picture->sharedMaterial()->GetFloat(HitScreenControl::kIntensity), 1.0f);
    }
    bool different = false;
    for (float a : angles) different = different || std::fabs(a - angles.front()) > 1.0f;
    EXPECT_TRUE(different) << "six cracks all turned alike";
    // The first crack's template still lights at full.
    auto probe = engine::Instantiate(*screen->crackPrefabs.front(), nullptr, false).GetComponent<engine::SpriteRenderer>();
    EXPECT_FLOAT_EQ(probe->sharedMaterial()->GetFloat(HitScreenControl::kIntensity), 1.0f);
}

// HitAtPosition never shakes the view; HitAtRandomPos always does: the virtual camera's object
// shakes for 0.2 s, at most 0.5 along x and y (z stays), and comes back to where it was; and
// every random hit lands inside the boundaries.
TEST_F(L054ScenarioTest, OnlyARandomHitShakesTheViewAndItLandsInsideTheBoundaries) {
    LoadWithoutDriver();
    // Many hits, but the lines left out: the seventh would end the level and the page
    // transition would carry the camera away.
    screen->crackLineGroupControl = nullptr;
    const engine::Vector3 rest = VcamObject().position();
    screen->HitAtPosition({8.0f, 4.0f});
    EXPECT_FALSE(engine::tween::IsTweening(VcamObject()));
    StepSeconds(0.1);
    EXPECT_EQ(VcamObject().position(), rest);

    for (int i = 0; i < 40; ++i) {
        screen->HitAtRandomPos();
        const engine::Vector3 p = Cracks().back()->localPosition();
        EXPECT_GE(p.x, -8.0f);
        EXPECT_LE(p.x, 8.0f);
        EXPECT_GE(p.y, -4.0f);
        EXPECT_LE(p.y, 4.0f);
        EXPECT_TRUE(engine::tween::IsTweening(VcamObject()));
        float farthest = 0.0f;
        for (int f = 0; f < 10; ++f) {
            StepSeconds(kFrame);
            const engine::Vector3 off = VcamObject().position() - rest;
            EXPECT_LE(std::fabs(off.x), 0.5f + 1e-4f);
            EXPECT_LE(std::fabs(off.y), 0.5f + 1e-4f);
            EXPECT_FLOAT_EQ(off.z, 0.0f);
            farthest = std::max(farthest, std::max(std::fabs(off.x), std::fabs(off.y)));
        }
        EXPECT_GT(farthest, 0.05f) << "the view did not shake";
        StepSeconds(0.1);
        EXPECT_FALSE(engine::tween::IsTweening(VcamObject()));
        const engine::Vector3 back = VcamObject().position();
        EXPECT_NEAR(back.x, rest.x, 1e-4f);
        EXPECT_NEAR(back.y, rest.y, 1e-4f);
    }
    // The ends of the boundaries are in the range: a hit area of one point lands on it.
    screen->leftBoundary = screen->rightBoundary = 8.0f;
    screen->downBoundary = screen->topBoundary = 4.0f;
    screen->HitAtRandomPos();
    EXPECT_EQ(Cracks().back()->localPosition(), engine::Vector3(8.0f, 4.0f, 0.0f));
}

// The shake of a random hit is the tween library's position shake of 0.2 s, strength 0.5, vibrato
// 30 and randomness 90: replayed from the same draws (the point, the template, the turn) on a
// probe, that shake moves the probe as the hit moves the camera, frame by frame; a shake of
// another vibrato or randomness from the same draws does not.
TEST_F(L054ScenarioTest, ARandomHitShakesTheCameraAsTheTweenLibrarysShakeOfItsValues) {
    LoadWithoutDriver();
    screen->crackLineGroupControl = nullptr;
    const engine::Vector3 rest = VcamObject().position();
    engine::Random::InitState(54);
    screen->HitAtRandomPos();
    std::vector<engine::Vector3> camera;
    for (int f = 0; f < 13; ++f) {
        StepSeconds(kFrame);
        camera.push_back(VcamObject().position() - rest);
    }
    auto replay = [&](int vibrato, float randomness) {
        auto& probe = engine::GameObject::Create("ShakeProbe").transform();
        engine::Random::InitState(54);
        engine::Random::Range(screen->leftBoundary, screen->rightBoundary);
        engine::Random::Range(screen->downBoundary, screen->topBoundary);
        engine::Random::Range(0, static_cast<int>(screen->crackPrefabs.size()));
        engine::Random::Range(0.0f, 360.0f);
        engine::tween::ShakePosition(probe, 0.2f, 0.5f, {.vibrato = vibrato, .randomness = randomness});
        float farthest = 0.0f;
        for (int f = 0; f < 13; ++f) {
            StepSeconds(kFrame);
            const engine::Vector3 d = probe.position() - camera[static_cast<size_t>(f)];
            farthest = std::max(farthest, std::max(std::fabs(d.x), std::fabs(d.y)));
        }
        engine::Destroy(probe.gameObject());
        return farthest;
    };
    EXPECT_LT(replay(30, 90.0f), 1e-4f) << "the library's shake of the Part's values";
    EXPECT_GT(replay(10, 90.0f), 1e-3f) << "another vibrato moves otherwise";
    EXPECT_GT(replay(30, 20.0f), 1e-3f) << "another randomness moves otherwise";
}

// The screen's copies made ahead: the play's seven hits make no new object (each takes a waiting
// copy of the template it drew, shown as the screen's last child); hits beyond the waiting copies
// make new ones.
TEST_F(L054ScenarioTest, TheSevenHitsOfThePlayTakeCopiesMadeAhead) {
    LoadWithoutDriver();
    screen->crackLineGroupControl = nullptr;
    const int made = screen->transform().childCount();
    ASSERT_EQ(made, 1 + 2 * screen->preparedCracks) << "the line group and the waiting copies";
    ASSERT_EQ(screen->preparedCracks, 7);
    for (int hit = 1; hit <= 7; ++hit) {
        screen->HitAtPosition({0.5f * static_cast<float>(hit), 1.0f});
        EXPECT_EQ(screen->transform().childCount(), made) << "hit " << hit;
        ASSERT_EQ(Cracks().size(), static_cast<size_t>(hit));
        EXPECT_EQ(Cracks().back()->GetSiblingIndex(), made - 1);
        EXPECT_FLOAT_EQ(Cracks().back()->localPosition().x, 0.5f * static_cast<float>(hit));
    }
    for (int hit = 8; hit <= 20; ++hit) screen->HitAtPosition({0.0f, 0.0f});
    EXPECT_EQ(Cracks().size(), 20u);
    EXPECT_GT(screen->transform().childCount(), made) << "new copies once none waits";
}

// What the screen does when its scene left something out: no template (or an empty one) refuses
// the hit with an error line and does not count it; no line group counts the hit and shows
// nothing; a crack picture without a material is placed and counted, with nothing to light.
TEST_F(L054ScenarioTest, AHitOnAScreenMissingAPartIsRefusedOrGoesOnWithoutIt) {
    LoadWithoutDriver();
    const auto saved = screen->crackPrefabs;
    screen->crackPrefabs.clear();
    screen->HitAtPosition({1.0f, 1.0f});
    EXPECT_EQ(screen->hitCount, 0);
    EXPECT_TRUE(Cracks().empty());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors().front().find("no crack template"), std::string::npos) << Errors().front();
    screen->crackPrefabs = {nullptr};
    screen->HitAtPosition({1.0f, 1.0f});
    EXPECT_EQ(screen->hitCount, 0);
    EXPECT_EQ(Errors().size(), 2u);

    screen->crackPrefabs = {std::make_shared<engine::Prefab>("BareCrack", [](engine::GameObject& root) {
        root.AddComponent<engine::SpriteRenderer>();
    })};
    screen->HitAtPosition({2.0f, -1.0f});
    EXPECT_EQ(screen->hitCount, 1);
    ASSERT_EQ(Cracks().size(), 1u);
    EXPECT_EQ(Cracks().back()->localPosition(), engine::Vector3(2.0f, -1.0f, 0.0f));

    screen->crackPrefabs = saved;
    auto* lines = screen->crackLineGroupControl.get();
    screen->crackLineGroupControl = nullptr;
    for (int hit = 2; hit <= 6; ++hit) screen->HitAtPosition({0.0f, 0.0f});
    EXPECT_EQ(screen->hitCount, 6);
    EXPECT_EQ(lines->ShownLineCount(), 0);
    EXPECT_EQ(Errors().size(), 2u);
}

// The flicker of a line, stepped by hand one frame at a time: how long it stays hidden and
// visible with the defaults, with no hidden time at all, and when its blinking is cleared.
class L054Flicker : public L054ScenarioTest {
protected:
    void LoadLine() {
        LoadWithoutDriver();
        group->ShowLine(1);
        StepSeconds(kFrame);
        line = group->transform().GetChild(0)->gameObject().GetComponent<CrackLineControl>();
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->lineRenderer.get(), line->gameObject().GetComponent<engine::SpriteRenderer>());
        // As the line is when it starts.
        line->blinkTimer = 0.0f;
        line->nextBlinkTime = 0.0f;
        line->lineRenderer->SetEnabled(true);
    }
    bool Visible() const { return line->lineRenderer->enabled(); }
    // Ticks `frames` frames and returns the lengths (in frames) of the hidden and the visible runs
    // that ended within them.
    void Runs(int frames, std::vector<int>& hidden, std::vector<int>& visible) {
        bool was = Visible();
        int run = 0;
        for (int f = 0; f < frames; ++f) {
            line->Tick(kFrameF);
            const bool now = Visible();
            if (now == was) {
                ++run;
                continue;
            }
            if (run > 0) (was ? visible : hidden).push_back(run);
            was = now;
            run = 1;
        }
    }
    CrackLineControl* line = nullptr;
};

TEST_F(L054Flicker, HiddenUpToFourTenthsAndVisibleUpToFifteenSeconds) {
    LoadLine();
    line->Tick(kFrameF);
    EXPECT_FALSE(Visible()) << "the first frame flickers";
    std::vector<int> hidden, visible;
    Runs(60 * 60 * 20, hidden, visible);
    ASSERT_GT(hidden.size(), 100u);
    ASSERT_GT(visible.size(), 100u);
    int longestHidden = 0, longestVisible = 0;
    for (int h : hidden) longestHidden = std::max(longestHidden, h);
    for (int v : visible) longestVisible = std::max(longestVisible, v);
    // A hidden run: the frame that hid it and up to 0.4 s more; a visible run: up to 15 s.
    EXPECT_LE(longestHidden, 1 + 24 + 1);
    EXPECT_GE(longestHidden, 18) << "the hidden times do not reach across their range";
    EXPECT_LE(longestVisible, 15 * 60 + 1);
    EXPECT_GE(longestVisible, 12 * 60) << "the visible times do not reach across their range";
}

TEST_F(L054Flicker, WithNoHiddenTimeEachFlickerHidesTheLineForOneFrame) {
    LoadLine();
    line->blinkDurationTimeMin = 0.0f;
    line->blinkDurationTimeMax = 0.0f;
    // Flickers kept apart by more than a frame, so that each shows on its own.
    line->blinkIntervalTimeMin = 0.1f;
    line->blinkIntervalTimeMax = 0.5f;
    std::vector<int> hidden, visible;
    Runs(60 * 30, hidden, visible);
    ASSERT_GT(hidden.size(), 30u);
    for (int h : hidden) EXPECT_EQ(h, 1);
}

TEST_F(L054Flicker, ClearingTheBlinkKeepsTheLineAsItIs) {
    LoadLine();
    line->Tick(kFrameF);
    ASSERT_FALSE(Visible());
    line->needBlink = false;
    for (int f = 0; f < 60; ++f) line->Tick(kFrameF);
    EXPECT_FALSE(Visible()) << "a line cleared while hidden stays hidden";
    StepSeconds(1.0);  // its own frames too
    EXPECT_FALSE(Visible());

    line->needBlink = true;
    line->blinkTimer = 0.0f;
    line->nextBlinkTime = 5.0f;
    line->Tick(kFrameF);
    ASSERT_TRUE(Visible());
    line->needBlink = false;
    for (int f = 0; f < 60 * 10; ++f) line->Tick(kFrameF);
    EXPECT_TRUE(Visible()) << "a line cleared while visible stays visible";
}

}  // namespace
