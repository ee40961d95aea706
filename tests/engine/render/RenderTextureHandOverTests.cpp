// A render texture handed between the CPU stage and the device in turn, the device brought up to
// date only inside the boxes it draws in: whatever the order, both homes end with the content a
// plain model of the writes gives, and rows the CPU stage wrote elsewhere reach the device only
// when it needs them.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {

constexpr int kWidth = 203, kHeight = 270;  // over several tiles of the device's bookkeeping each way

uint32_t Word(int x, int y, int seed) {
    return 0xFF000000u | static_cast<uint32_t>((y + seed * 7) & 0xFF) << 16 |
           static_cast<uint32_t>((x * 5 + seed) & 0xFF) << 8 | static_cast<uint32_t>(seed * 40 & 0xFF);
}

struct Step {
    bool cpu;  // the CPU stage writes the box (a pattern), else the device fills it
    int x0, y0, x1, y1;
    int seed;
    // The CPU stage brings its box alone up to date (CpuWords of the box), not the whole copy;
    // the device fills the box's four edges, `ring` pixels wide, as one draw (a stand-in's frame
    // around a middle the CPU stage fills).
    bool boxOnly = false;
    int ring = 0;
    // The whole texture cleared to one colour first (the box and `cpu` unused).
    bool clear = false;
};

struct Model {
    std::vector<uint32_t> words = std::vector<uint32_t>(static_cast<size_t>(kWidth) * kHeight, 0u);
};

void Apply(RenderTexture& rt, Model& m, const Step& s) {
    if (s.clear) {
        const auto g = static_cast<uint32_t>(s.seed * 50 & 0xFF);
        rt.Clear(Color(64.0f / 255.0f, static_cast<float>(g) / 255.0f, 1.0f, 1.0f));
        std::fill(m.words.begin(), m.words.end(), 0xFF4000FFu | g << 8);
        return;
    }
    if (s.cpu) {
        auto& words = s.boxOnly ? rt.CpuWords(s.x0, s.y0, s.x1, s.y1) : rt.CpuWords();
        for (int y = s.y0; y < s.y1; ++y)
            for (int x = s.x0; x < s.x1; ++x) {
                const size_t i = static_cast<size_t>(y * kWidth + x);
                words[i] = m.words[i] = Word(x, y, s.seed);
            }
        rt.MarkCpuWritten(s.x0, s.y0, s.x1, s.y1);
        return;
    }
    auto& device = RenderDevice::Get();
    std::vector<std::array<int, 4>> boxes;
    if (s.ring > 0) {
        const int r = s.ring;
        boxes = {{s.x0, s.y0, s.x1, s.y0 + r}, {s.x0, s.y1 - r, s.x1, s.y1}, {s.x0, s.y0 + r, s.x0 + r, s.y1 - r},
                 {s.x1 - r, s.y0 + r, s.x1, s.y1 - r}};
    } else {
        boxes = {{s.x0, s.y0, s.x1, s.y1}};
    }
    SDL_Texture* tex = s.ring > 0 ? rt.DeviceTexture(boxes) : rt.DeviceTexture(s.x0, s.y0, s.x1, s.y1);
    ASSERT_NE(tex, nullptr);
    device.BindRawTarget(tex);
    device.ClearClip();
    SDL_SetRenderDrawBlendMode(device.renderer(), SDL_BLENDMODE_NONE);
    const auto g = static_cast<Uint8>(s.seed * 30), b = static_cast<Uint8>(s.seed * 11);
    SDL_SetRenderDrawColor(device.renderer(), 0x20, g, b, 255);
    for (const auto& d : boxes) {
        const SDL_Rect box{d[0], d[1], d[2] - d[0], d[3] - d[1]};
        SDL_RenderFillRect(device.renderer(), &box);
        for (int y = d[1]; y < d[3]; ++y)
            for (int x = d[0]; x < d[2]; ++x) m.words[static_cast<size_t>(y * kWidth + x)] = 0xFF200000u | uint32_t{g} << 8 | b;
    }
    if (s.ring > 0) rt.MarkDeviceWritten(boxes);
    else rt.MarkDeviceWritten(s.x0, s.y0, s.x1, s.y1);
}

// The device texture's words as they are, without bringing anything up to date first.
std::vector<uint32_t> DeviceWordsAsTheyAre(RenderTexture& rt) {
    auto& device = RenderDevice::Get();
    device.BindRawTarget(static_cast<SDL_Texture*>(rt.deviceHandle().texture));
    std::vector<uint32_t> out(static_cast<size_t>(kWidth) * kHeight);
    const SDL_Rect whole{0, 0, kWidth, kHeight};
    EXPECT_EQ(SDL_RenderReadPixels(device.renderer(), &whole, SDL_PIXELFORMAT_ARGB8888, out.data(), kWidth * 4), 0);
    return out;
}

std::string FirstDifference(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want) {
    for (size_t i = 0; i < want.size(); ++i)
        if (got[i] != want[i])
            return "at (" + std::to_string(i % kWidth) + ", " + std::to_string(i / kWidth) + "): " +
                   std::to_string(got[i]) + " for " + std::to_string(want[i]);
    return "";
}

}  // namespace

TEST(RenderTextureHandOver, BothHomesHoldTheContentAfterTurnsOfCpuAndDeviceWrites) {
    HeadlessEngine e;
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"device boxes apart from the CPU rows, then the CPU stage again",
         {{true, 0, 0, kWidth, kHeight, 1}, {false, 5, 10, 15, 20, 2}, {true, 0, 50, kWidth, 60, 3},
          {false, 3, 100, 30, 110, 4}, {true, 0, 0, kWidth, 30, 5}}},
        {"device boxes on both sides of the CPU rows (what the CPU copy reads back spans them)",
         {{true, 0, 0, kWidth, kHeight, 1}, {true, 0, 100, kWidth, 200, 2}, {false, 2, 10, 12, 20, 3},
          {false, 20, 250, 30, 260, 4}}},
        {"a device box over the edge of the CPU rows",
         {{true, 0, 0, kWidth, kHeight, 1}, {true, 0, 100, kWidth, 200, 2}, {false, 4, 95, 20, 105, 3},
          {true, 0, 150, kWidth, 160, 4}, {false, 10, 155, 11, 156, 5}, {false, 0, 199, kWidth, 201, 6}}},
        {"CPU boxes of different spans under one device box",
         {{true, 0, 0, kWidth, kHeight, 1}, {true, 0, 40, 10, 60, 2}, {true, 20, 50, 41, 80, 3},
          {true, 5, 80, 6, 81, 4}, {false, 8, 45, 25, 85, 5}, {true, 30, 0, 41, 270, 6}}},
        {"frames drawn by the device around middles the CPU stage fills, each middle brought up to date alone",
         {{true, 0, 0, kWidth, kHeight, 1}, {true, 20, 30, 180, 200, 2, true}, {false, 18, 28, 182, 202, 3, false, 3},
          {true, 40, 60, 150, 90, 4, true}, {false, 38, 58, 152, 92, 5, false, 2}, {true, 0, 0, 70, 40, 6, true},
          {true, 100, 190, 203, 270, 7, true}, {false, 0, 0, kWidth, kHeight, 8, false, 1}, {true, 1, 1, 202, 269, 9, true}}},
        {"CPU boxes brought up to date alone over what the device drew, across tile edges",
         {{false, 0, 0, kWidth, kHeight, 1}, {true, 0, 0, kWidth, kHeight, 2}, {false, 10, 10, 150, 150, 3},
          {true, 60, 14, 70, 20, 4, true}, {true, 0, 140, 203, 141, 5, true}, {false, 63, 15, 65, 17, 6},
          {true, 62, 12, 130, 18, 7, true}, {false, 100, 200, 203, 270, 8, false, 5}, {true, 120, 220, 140, 240, 9, true}}},
        {"a clear, then the device's frames and boxes and the CPU stage's boxes over it",
         {{false, 0, 0, 0, 0, 1, false, 0, true}, {false, 18, 28, 182, 202, 2, false, 3}, {true, 40, 60, 150, 90, 3, true},
          {false, 100, 100, 120, 120, 4}, {true, 0, 0, 70, 40, 5, true}, {false, 0, 0, 0, 0, 6, false, 0, true},
          {false, 0, 0, kWidth, kHeight, 7, false, 1}, {true, 1, 1, 202, 269, 8, true}}},
        {"a clear, then a box the device draws, then the whole copy read",
         {{true, 0, 0, kWidth, kHeight, 1}, {false, 0, 0, 0, 0, 2, false, 0, true}, {false, 60, 200, 140, 230, 3},
          {true, 0, 0, kWidth, kHeight, 4}, {false, 0, 0, 0, 0, 5, false, 0, true}, {false, 5, 5, 6, 6, 6}}},
        {"the device first, then CPU rows drawn over again and again",
         {{false, 0, 0, kWidth, kHeight, 1}, {true, 0, 0, kWidth, kHeight, 2}, {false, 0, 0, 1, 1, 3},
          {true, 0, 0, kWidth, 135, 4}, {false, 0, 260, kWidth, 270, 5}, {true, 0, 130, kWidth, 270, 6},
          {false, 0, 120, kWidth, 140, 7}}},
    };
    for (const bool deviceFirst : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (deviceFirst ? ", the device read first" : ", the CPU copy read first"));
            RenderTexture rt(kWidth, kHeight);
            Model m;
            for (const Step& s : c.steps) Apply(rt, m, s);
            auto readCpu = [&] {
                std::vector<uint32_t> got(static_cast<size_t>(kWidth) * kHeight);
                rt.CopyUpright(got.data(), kWidth * 4);
                std::vector<uint32_t> want(got.size());
                for (int y = 0; y < kHeight; ++y)
                    for (int x = 0; x < kWidth; ++x)
                        want[static_cast<size_t>(y * kWidth + x)] = m.words[static_cast<size_t>((kHeight - 1 - y) * kWidth + x)];
                EXPECT_EQ(FirstDifference(got, want), "") << "the CPU copy (upright)";
            };
            auto readDevice = [&] {
                ASSERT_NE(rt.DeviceTexture(), nullptr);
                EXPECT_EQ(FirstDifference(DeviceWordsAsTheyAre(rt), m.words), "") << "the device";
            };
            if (deviceFirst) readDevice(), readCpu();
            else readCpu(), readDevice();
        }
    }
}

TEST(RenderTextureHandOver, RowsTheCpuStageWroteElsewhereReachTheDeviceOnlyWhenItNeedsThemAll) {
    HeadlessEngine e;
    RenderTexture rt(kWidth, kHeight);
    Model m;
    Apply(rt, m, {true, 0, 0, kWidth, kHeight, 1});
    ASSERT_NE(rt.DeviceTexture(), nullptr);  // the device holds it all
    const std::vector<uint32_t> before = m.words;
    Apply(rt, m, {true, 0, 100, kWidth, 200, 2});
    const int uploads = RenderDevice::Get().stats().uploads;
    Apply(rt, m, {false, 5, 10, 15, 20, 3});  // drawn apart from the rows just written
    EXPECT_EQ(RenderDevice::Get().stats().uploads, uploads) << "nothing the box needs was out of date";
    Apply(rt, m, {false, 5, 150, 15, 160, 4});  // over them: those rows alone go up
    EXPECT_EQ(RenderDevice::Get().stats().uploads, uploads + 1);
    // What went up may reach past the box drawn (by the device's bookkeeping), but not this far.
    constexpr int kReachX = 64, kReachY = 16;
    const std::vector<uint32_t> device = DeviceWordsAsTheyAre(rt);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const size_t i = static_cast<size_t>(y * kWidth + x);
            const bool drawn = x >= 5 && x < 15 && ((y >= 10 && y < 20) || (y >= 150 && y < 160));
            const bool far = x >= 15 + kReachX || y < 150 - kReachY || y >= 160 + kReachY;
            if (drawn || y < 100 || y >= 200) {
                ASSERT_EQ(device[i], m.words[i]) << "(" << x << ", " << y << ")";
            } else if (far) {
                ASSERT_EQ(device[i], before[i]) << "(" << x << ", " << y << ") was not needed yet";
            }
        }
    }
    ASSERT_NE(rt.DeviceTexture(), nullptr);  // the whole texture needed: the rest goes up
    EXPECT_EQ(FirstDifference(DeviceWordsAsTheyAre(rt), m.words), "");
}

// Room made ahead for the CPU copy (ReserveCpuWords) at any point of the writes: what either home
// holds, whether the CPU copy is current, and the reads and uploads it takes to bring a home up to
// date are all as without it.
TEST(RenderTextureHandOver, RoomMadeAheadForTheCpuCopyChangesNothingSeen) {
    HeadlessEngine e;
    const std::vector<Step> steps = {{false, 0, 0, kWidth, kHeight, 1}, {true, 0, 0, kWidth, 40, 2},
                                     {false, 5, 10, 15, 20, 3}, {true, 0, 100, kWidth, 200, 4}};
    auto& stats = RenderDevice::Get().stats();
    for (size_t at = 0; at <= steps.size(); ++at) {
        SCOPED_TRACE("room made before step " + std::to_string(at));
        struct Run {
            bool cpuCurrent = false;
            int readbacks = 0, uploads = 0;
            std::vector<uint32_t> upright, device;
        };
        auto play = [&](bool reserve) {
            Run run;
            RenderTexture rt(kWidth, kHeight);
            Model m;
            const int readbacks = stats.readbacks, uploads = stats.uploads;
            for (size_t i = 0; i <= steps.size(); ++i) {
                if (reserve && i == at) rt.ReserveCpuWords();
                if (i < steps.size()) Apply(rt, m, steps[i]);
            }
            run.cpuCurrent = rt.CurrentCpuWords() != nullptr;
            run.upright.resize(static_cast<size_t>(kWidth) * kHeight);
            rt.CopyUpright(run.upright.data(), kWidth * 4);
            EXPECT_NE(rt.DeviceTexture(), nullptr);
            run.device = DeviceWordsAsTheyAre(rt);
            EXPECT_EQ(FirstDifference(run.device, m.words), "");
            run.readbacks = stats.readbacks - readbacks;
            run.uploads = stats.uploads - uploads;
            return run;
        };
        const Run plain = play(false), reserved = play(true);
        EXPECT_EQ(reserved.cpuCurrent, plain.cpuCurrent);
        EXPECT_EQ(reserved.readbacks, plain.readbacks);
        EXPECT_EQ(reserved.uploads, plain.uploads);
        EXPECT_EQ(FirstDifference(reserved.upright, plain.upright), "");
        EXPECT_EQ(FirstDifference(reserved.device, plain.device), "");
    }
}

TEST(RenderTextureHandOver, WhatTheCpuStageHoldsBetweenTheDevicesBoxesStaysThere) {
    HeadlessEngine e;
    auto& stats = RenderDevice::Get().stats();
    RenderTexture rt(640, 480);
    auto& words = rt.CpuWords();
    rt.MarkCpuWritten();
    ASSERT_NE(rt.DeviceTexture(), nullptr);  // both homes hold it all
    // The middle written on the CPU side, then a frame of 2 pixels around it drawn by the device.
    const int x0 = 128, y0 = 64, x1 = 512, y1 = 416;
    rt.CpuWords(x0, y0, x1, y1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) words[static_cast<size_t>(y * 640 + x)] = 0xFF112233u;
    rt.MarkCpuWritten(x0, y0, x1, y1);
    const std::vector<std::array<int, 4>> frame = {
        {x0 - 2, y0 - 2, x1 + 2, y0}, {x0 - 2, y1, x1 + 2, y1 + 2}, {x0 - 2, y0, x0, y1}, {x1, y0, x1 + 2, y1}};
    ASSERT_NE(rt.DeviceTexture(frame), nullptr);
    rt.MarkDeviceWritten(frame);
    // The next picture over the middle's inside: what the device drew is not read back for it.
    const int readbacks = stats.readbacks;
    rt.CpuWords(x0 + 64, y0 + 32, x1 - 64, y1 - 32);
    EXPECT_EQ(stats.readbacks, readbacks);
    // The device's tiles go up along the frame alone: at most the tiles it meets.
    const std::vector<uint32_t> device = [&] {
        auto& d = RenderDevice::Get();
        d.BindRawTarget(static_cast<SDL_Texture*>(rt.deviceHandle().texture));
        std::vector<uint32_t> out(640u * 480u);
        const SDL_Rect whole{0, 0, 640, 480};
        EXPECT_EQ(SDL_RenderReadPixels(d.renderer(), &whole, SDL_PIXELFORMAT_ARGB8888, out.data(), 640 * 4), 0);
        return out;
    }();
    EXPECT_EQ(device[static_cast<size_t>(240 * 640 + 320)], 0u) << "the middle's inside went up to the device";
    // Read whole, the CPU copy takes the frame from the device and keeps its middle.
    rt.CpuWords();
    EXPECT_GT(stats.readbacks, readbacks);
    EXPECT_EQ(words[static_cast<size_t>(240 * 640 + 320)], 0xFF112233u);
}

TEST(RenderTextureHandOver, AfterAClearOnlyWhatTheDeviceDrewSinceIsReadBack) {
    HeadlessEngine e;
    auto& stats = RenderDevice::Get().stats();
    RenderTexture rt(640, 480);
    rt.Clear(Color::clear());
    ASSERT_NE(rt.DeviceTexture(10, 10, 20, 20), nullptr);
    rt.MarkDeviceWritten(10, 10, 20, 20);  // drawn by the device after the clear
    const int readbacks = stats.readbacks;
    auto& words = rt.CpuWords(300, 300, 400, 400);  // a picture apart from it
    EXPECT_EQ(stats.readbacks, readbacks) << "the cleared copy is made, not read back";
    EXPECT_EQ(words[static_cast<size_t>(350 * 640 + 350)], 0u);
    rt.CpuWords();
    EXPECT_EQ(stats.readbacks, readbacks + 1) << "the device's box read back when the whole copy is needed";
}

// A clear of a box (a clip or a page's limit) over a target whose CPU copy is newer in places: the
// tiles the clear covers whole do not go up to the device first, and both homes end as when all
// of it went up before the clear.
TEST(RenderTextureHandOver, AClearOfABoxKeepsWhatTheCpuStageWroteAroundIt) {
    HeadlessEngine e;
    struct Box {
        const char* what;
        float x0, y0, x1, y1;
    };
    const Box boxes[] = {
        {"across tile edges", 13, 21, 150, 201},
        {"on tile edges", 64, 16, 192, 240},
        {"to the texture's far edges", 70, 40, kWidth, kHeight},
        {"within one tile", 70, 20, 90, 30},
        {"the whole texture", 0, 0, kWidth, kHeight},
    };
    auto& stats = RenderDevice::Get().stats();
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.what);
        auto drawn = [&](bool allUpFirst, int& uploads) {
            auto rt = std::make_unique<RenderTexture>(kWidth, kHeight);
            Model m;
            Apply(*rt, m, {true, 0, 0, kWidth, kHeight, 1});
            Apply(*rt, m, {false, 0, 0, kWidth, kHeight, 2});
            Apply(*rt, m, {true, 5, 3, 198, 262, 3, true});
            Apply(*rt, m, {false, 40, 100, 60, 120, 4});
            if (allUpFirst) rt->DeviceTexture();
            const int before = stats.uploads;
            {
                DrawContext context(rt.get(), Graphics::UnitSquareProjection(), Rect(0, 0, kWidth, kHeight));
                const Rect clip = Rect::MinMaxRect(b.x0, b.y0, b.x1, b.y1);
                context.SetClipRect(&clip);
                context.Clear(Color(0.2f, 0.6f, 0.4f, 1.0f));
            }
            uploads = stats.uploads - before;
            return rt;
        };
        int uploads = 0, uploadsAllUp = 0;
        auto rt = drawn(false, uploads);
        auto reference = drawn(true, uploadsAllUp);
        EXPECT_EQ(uploadsAllUp, 0);
        EXPECT_EQ(FirstDifference(rt->CpuWords(), reference->CpuWords()), "") << "the CPU copy";
        ASSERT_NE(rt->DeviceTexture(), nullptr);
        ASSERT_NE(reference->DeviceTexture(), nullptr);
        EXPECT_EQ(FirstDifference(DeviceWordsAsTheyAre(*rt), DeviceWordsAsTheyAre(*reference)), "") << "the device";
    }
}
