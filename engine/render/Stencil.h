#pragma once
// The stencil: one 8-bit value per pixel of what a camera draws into, zero when the camera
// starts. A shader may carry a stencil state (Shader::SetStencil): what its draws compare with
// the stored value (the test: reference & readMask compared with value & readMask), what they
// write where the test passes (masked by writeMask), and whether they draw colour at all.
// The reference is the material's `referenceProperty` ("_StencilRef" by default, a float or int
// property) when the material has it, else `reference`.
//
// A camera draws each renderer with the stencil state of its material (slot 0). Colour is
// kept only where the test passes. Renderers that follow each other with one and the same
// state form a run: they test the stencil as it was before the run, and their writes land
// when the run ends (so two masks of one state never test each other's writes).
#include <cstdint>
#include <string>

namespace engine {

class Material;

enum class CompareFunction { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

enum class StencilOp { Keep, Zero, Replace, IncrementSaturate, DecrementSaturate, Invert, IncrementWrap, DecrementWrap };

struct StencilState {
    bool enabled = false;
    int reference = 0;
    std::string referenceProperty = "_StencilRef";
    uint8_t readMask = 255;
    uint8_t writeMask = 255;
    CompareFunction compare = CompareFunction::Always;
    StencilOp pass = StencilOp::Keep;
    bool colorWrite = true;

    // Draws nothing but the stencil: always passes and stores the reference.
    static StencilState WriteOnly(int reference = 0);
    // Draws colour only where the stored value equals the reference.
    static StencilState TestEqual(int reference = 0);
};

// A stencil state resolved for one material: what the drawing code applies.
struct StencilTest {
    bool enabled = false;
    uint8_t reference = 0;
    uint8_t readMask = 255;
    uint8_t writeMask = 255;
    CompareFunction compare = CompareFunction::Always;
    StencilOp pass = StencilOp::Keep;
    bool colorWrite = true;

    // The test of `material`'s shader (disabled for none, or a shader without a stencil state).
    static StencilTest Of(const Material* material);

    bool tests() const { return enabled && compare != CompareFunction::Always; }
    bool writes() const { return enabled && pass != StencilOp::Keep && writeMask != 0; }
    bool Passes(uint8_t stored) const {
        if (!enabled) return true;
        const int r = reference & readMask, v = stored & readMask;
        switch (compare) {
            case CompareFunction::Never: return false;
            case CompareFunction::Less: return r < v;
            case CompareFunction::Equal: return r == v;
            case CompareFunction::LessEqual: return r <= v;
            case CompareFunction::Greater: return r > v;
            case CompareFunction::NotEqual: return r != v;
            case CompareFunction::GreaterEqual: return r >= v;
            case CompareFunction::Always: return true;
        }
        return true;
    }
    // The value stored after a draw passed the test at a pixel holding `stored`.
    uint8_t Apply(uint8_t stored) const {
        int v = stored;
        switch (pass) {
            case StencilOp::Keep: return stored;
            case StencilOp::Zero: v = 0; break;
            case StencilOp::Replace: v = reference; break;
            case StencilOp::IncrementSaturate: v = v < 255 ? v + 1 : 255; break;
            case StencilOp::DecrementSaturate: v = v > 0 ? v - 1 : 0; break;
            case StencilOp::Invert: v = ~v & 255; break;
            case StencilOp::IncrementWrap: v = (v + 1) & 255; break;
            case StencilOp::DecrementWrap: v = (v + 255) & 255; break;
        }
        return static_cast<uint8_t>((stored & ~writeMask) | (v & writeMask));
    }

    friend bool operator==(const StencilTest&, const StencilTest&) = default;
};

}  // namespace engine
