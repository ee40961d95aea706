// A render texture's content copied upright (top row first) into rows of any pitch, as the
// window's picture takes it: the same words wherever the content was last (the CPU copy alone,
// the device alone, both with the device ahead inside a box, a device fill), nothing written
// between the rows.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {

constexpr int kWidth = 37, kHeight = 300;  // rows over several bands of the copy
constexpr int kPad = 3;                     // words after each row of the destination
constexpr uint32_t kUntouched = 0x12345678u;

uint32_t Word(int x, int y) { return 0xFF000000u | static_cast<uint32_t>(y & 0xFF) << 16 | static_cast<uint32_t>(x * 5 & 0xFF) << 8 | 0x33u; }

void FillCpu(RenderTexture& rt) {
    auto& words = rt.CpuWords();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) words[static_cast<size_t>(y * kWidth + x)] = Word(x, y);
    rt.MarkCpuWritten();
}

// The device fills [x0, x1) x [y0, y1) (rows bottom first) with one colour.
void DeviceFill(RenderTexture& rt, int x0, int y0, int x1, int y1, Uint8 r, Uint8 g, Uint8 b) {
    auto& device = RenderDevice::Get();
    ASSERT_NE(rt.DeviceTexture(), nullptr);
    device.BindTarget(&rt);
    SDL_SetRenderDrawBlendMode(device.renderer(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(device.renderer(), r, g, b, 255);
    const SDL_Rect box{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderFillRect(device.renderer(), &box);
}

}  // namespace

TEST(RenderTextureCopyUpright, GivesTheContentTopRowFirstWhereverItWasLast) {
    HeadlessEngine e;
    struct Case {
        const char* name;
        void (*make)(RenderTexture&);
    };
    const Case cases[] = {
        {"in the CPU copy alone", [](RenderTexture& rt) { FillCpu(rt); }},
        {"on the device alone",
         [](RenderTexture& rt) {
             FillCpu(rt);
             ASSERT_NE(rt.DeviceTexture(), nullptr);  // uploaded
             rt.MarkDeviceWritten();                   // the CPU copy is out of date whole
         }},
        {"drawn on the device inside a box",
         [](RenderTexture& rt) {
             FillCpu(rt);
             DeviceFill(rt, 5, 100, 20, 230, 10, 200, 30);
             rt.MarkDeviceWritten(5, 100, 20, 230);
         }},
        {"drawn on the device over an out-of-date CPU copy",
         [](RenderTexture& rt) {
             FillCpu(rt);
             DeviceFill(rt, 3, 120, 30, 290, 200, 20, 40);  // across a band's edge
             rt.MarkDeviceWritten();
         }},
        {"filled on the device",
         [](RenderTexture& rt) {
             DeviceFill(rt, 0, 0, kWidth, kHeight, 90, 80, 70);
             rt.MarkDeviceWritten();
             rt.MarkDeviceFilled(Color(Color32(90, 80, 70, 255)));
         }},
    };
    for (const Case& c : cases) {
        RenderTexture rt(kWidth, kHeight);
        c.make(rt);
        const int pitchWords = kWidth + kPad;
        std::vector<uint32_t> out(static_cast<size_t>(pitchWords) * kHeight, kUntouched);
        rt.CopyUpright(out.data(), pitchWords * 4);
        const auto& truth = rt.CpuWords();  // read back now, after the copy
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < pitchWords; ++x) {
                const uint32_t want = x < kWidth ? truth[static_cast<size_t>((kHeight - 1 - y) * kWidth + x)] : kUntouched;
                const uint32_t got = out[static_cast<size_t>(y * pitchWords + x)];
                if (got != want && ++wrong <= 3)
                    ADD_FAILURE() << c.name << ": (" << x << ", " << y << ") is " << std::hex << got << ", not " << want;
            }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}
