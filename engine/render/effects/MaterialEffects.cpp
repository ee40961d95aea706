/*
 * Evaluates material effects on the CPU, driven by which properties a material has. Resolve reads
 * them once into an EffectSet, Effects caches that set on the material until its version changes,
 * and the shading functions work from the set alone: Shows decides whether a pixel is hidden,
 * SourceColour builds its colour, and ShadeWith blends it with the destination. ResolveProgram
 * hands a renderer the set with matching function pointers, which skips the lookup per pixel. The
 * remaining queries read such a resolved program and return a neutral answer when it is not one
 * made here.
 */
#include "engine/render/effects/MaterialEffects.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/RenderState.h"
#include "engine/render/Texture.h"

namespace engine::effects {

namespace {

struct Ids {
    int mainTex = Shader::PropertyToID("_MainTex");
    int color = Shader::PropertyToID("_Color");
    int offset = Shader::PropertyToID("_Offset");
    int tiling = Shader::PropertyToID("_Tiling");
    int overrideTexture = Shader::PropertyToID("_OverrideTexture");
    int renderTex = Shader::PropertyToID("_RenderTex");
    int thisLevel = Shader::PropertyToID("_RenderTexThisLevel");
    int nextLevel = Shader::PropertyToID("_RenderTexNextLevel");
    int clip = Shader::PropertyToID("_Clip");
    int clipDirection = Shader::PropertyToID("_ClipDirection");
    int lineOffset = Shader::PropertyToID("_LineOffsetFromCenter");
    int sampleValue = Shader::PropertyToID("_SampleValue");
    int opacity = Shader::PropertyToID("_Opacity");
    int tint = Shader::PropertyToID("_Tint");
    int intensity = Shader::PropertyToID("_Intensity");
    int blend = Shader::PropertyToID("_Blend");
    int blendTex = Shader::PropertyToID("_BlendTex");
    int useSubTex = Shader::PropertyToID("_UseSubTexSlider");
    int subTex = Shader::PropertyToID("_SubTex");
    int isPaused = Shader::PropertyToID("_IsPaused");
    int maskSlider = Shader::PropertyToID("_MaskSlider");
    int angle[4] = {Shader::PropertyToID("_angle_0_90"), Shader::PropertyToID("_angle_90_180"),
                    Shader::PropertyToID("_angle_180_270"), Shader::PropertyToID("_angle_270_360")};
    int wetness = Shader::PropertyToID("_Wetness");
    int wetColor = Shader::PropertyToID("_WetColor");
    int temperature = Shader::PropertyToID("_Temperature");
    int scorch = Shader::PropertyToID("_Scorch");
    int burnColor = Shader::PropertyToID("_BurnColor");
    int randomSeed = Shader::PropertyToID("_RandomSeed");
    int projector = Shader::PropertyToID("_ProjectorReplaceValue");
    int fill = Shader::PropertyToID("_Fill");
    int initialDegree = Shader::PropertyToID("_InitialDegree");
    int clipValue = Shader::PropertyToID("_ClipValue");
    int clipY = Shader::PropertyToID("_ClipY");
    int enableClip = Shader::PropertyToID("_EnableClip");
    int topToBottom = Shader::PropertyToID("_TopToBottom");
    int ellipseRoot = Shader::PropertyToID("_EllipseRoot");
    int ellipseWidth = Shader::PropertyToID("_EllipseWidth");
    int minY = Shader::PropertyToID("_MinY");
    int maxY = Shader::PropertyToID("_MaxY");
    int minX = Shader::PropertyToID("_MinX");
    int maxX = Shader::PropertyToID("_MaxX");
    int clipRange = Shader::PropertyToID("_ClipRange");
    int sinkClip = Shader::PropertyToID("_SinkClip");
    int eyeOpen = Shader::PropertyToID("_EyeOpen");
    int segmentStart = Shader::PropertyToID("_SegmentStart");
    int segmentLength = Shader::PropertyToID("_SegmentLength");
    int speedLine = Shader::PropertyToID("_SpeedLineRemap");
    int showVal = Shader::PropertyToID("_ShowVal");
    int noiseScale = Shader::PropertyToID("_NoiseScale");
    int dissolve = Shader::PropertyToID("_Dissolve");
    int maskTex = Shader::PropertyToID("_MaskTex");
    int sourceTex = Shader::PropertyToID("_SourceTex");
    int blendOp = Shader::PropertyToID("_BlendOpValue");
};

// Built at the first call, so the property names are turned into ids once and not during static
// initialisation.
const Ids& Id() {
    static const Ids ids;
    return ids;
}

// The effects of one material version, resolved once.
struct EffectSet {
    // Set as soon as one effect property or effect texture is found. While it is false, ProgramFor
    // returns no program and the material draws without this code.
    bool any = false;
    // The texture fields are plain pointers and do not keep the textures alive; the set owns none
    // of them.
    const Texture* mainTex = nullptr;
    Color color = Color::white();
    bool uvTransform = false;
    Vector2 offset{0, 0}, tiling{1, 1};
    const Texture* replacement = nullptr;  // _OverrideTexture or _RenderTex
    const Texture* thisLevel = nullptr;
    const Texture* nextLevel = nullptr;
    bool wipe = false;
    float clip = 0;
    int clipDirection = 0;
    bool hasLineOffset = false;
    float lineOffset = 0;
    bool hasSampleValue = false;
    float sampleValue = 0;
    bool hasOpacity = false;
    float opacity = 1;
    bool hasTint = false;
    Color tint = Color::white();
    bool hasIntensity = false;
    float intensity = 1;
    bool hasBlend = false;
    float blend = 0;
    const Texture* blendTex = nullptr;
    bool hasSubTex = false;
    float subTexSlider = 0;
    const Texture* subTex = nullptr;
    bool hasPaused = false;
    float paused = 1;
    bool hasMaskSlider = false;
    float maskSlider = 0;
    bool hasAngles = false;
    float angles[4] = {0, 0, 0, 0};
    // Switched on by any one of the wetness, temperature, scorch, seed or colour properties; the
    // amounts not given stay 0 and add nothing.
    bool cloth = false;
    float wetness = 0, temperature = 0, scorch = 0, seed = 0;
    Color wetColor{0.45f, 0.45f, 0.55f, 1.0f};
    Color burnColor{0.12f, 0.08f, 0.05f, 1.0f};
    bool hasProjector = false;
    float projector = 0;
    bool hasFill = false;
    float fill = 1, initialDegree = 0;
    bool hasClipValue = false;
    float clipValue = 1;
    bool clipEnabled = true;
    bool hasClipY = false;
    float clipY = 0;
    bool topToBottom = true;
    bool hasEllipse = false;
    Vector3 ellipseRoot;
    float ellipseWidth = 1.5f;
    // The cone is what "_EllipseWidth" means on a material without "_EllipseRoot"; with the root
    // it is the ellipse's half width.
    bool hasCone = false;
    float coneWidth = 1;
    bool hasMinY = false, hasMaxY = false, hasMinX = false, hasMaxX = false;
    float minY = 0, maxY = 0, minX = 0, maxX = 0;
    bool hasClipRangeX = false, hasClipRangeY = false;
    Vector4 clipRange;
    bool hasSinkClip = false;
    float sinkClip = 0;
    bool hasEyeOpen = false;
    float eyeOpen = 1;
    bool hasSegment = false;
    float segmentStart = 0, segmentLength = 1;
    bool hasSpeedLine = false;
    float speedLine = 1;
    bool hasShowVal = false;
    float showVal = 1;
    bool hasDissolve = false;
    float dissolve = 0;
    Vector2 noiseScale{10, 10};
    const Texture* maskTex = nullptr;
    const Texture* sourceTex = nullptr;
    int blendOp = -1;  // -1: the shader's blend mode
    BlendMode blendMode = BlendMode::Alpha;
    bool usesWorld = false;  // a shape effect reads the pixel's world position
    bool shapes = false;     // some shape effect may hide pixels
    // The same for the sets of one material's lookups that differ at most in the noise
    // thresholds (showVal, dissolve): see ResolvedProgram::steadyKey.
    uint64_t steadyKey = 0;
    bool materialsFirst = false;  // the material's first lookup: see ResolvedProgram::materialsFirst
    unsigned firstFrame = 0;      // the frame it was looked up in (render_detail::State().framesDrawn)
};

// True when two sets are alike bit for bit but for their noise thresholds and steady keys.
bool AlikeButThresholds(const EffectSet& a, const EffectSet& b) {
#if defined(__has_builtin)
#if __has_builtin(__builtin_clear_padding)
    // Works on copies, because the fields that may differ are levelled and the padding is cleared
    // before the bytes are compared. Leftover padding could otherwise make equal sets look
    // different. A field added to EffectSet takes part automatically, and one that should not
    // count has to be levelled here too.
    EffectSet x = a, y = b;
    x.showVal = y.showVal = 0.0f;
    x.dissolve = y.dissolve = 0.0f;
    x.steadyKey = y.steadyKey = 0;
    x.materialsFirst = y.materialsFirst = false;
    x.firstFrame = y.firstFrame = 0;
    __builtin_clear_padding(&x);
    __builtin_clear_padding(&y);
    return std::memcmp(&x, &y, sizeof(EffectSet)) == 0;
#endif
#endif
    (void)a, (void)b;
    return false;  // no way to compare them whole here: every lookup is a new key
}

uint64_t NewSteadyKey() {
    static std::atomic<uint64_t> last{0};
    // The first key is 1, so the 0 a new EffectSet starts with is never handed out as a key.
    // Relaxed order is enough since only uniqueness matters.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Reads every effect property of the material into a new set. Values are clamped or given defaults
// here, so the code that runs per pixel does not have to check them again.
EffectSet Resolve(const Material& m) {
    const Ids& id = Id();
    EffectSet e;
    // Finding a property also marks the set as having effects. Companion values such as "_Clip" or
    // "_InitialDegree" are read straight from the material instead, so they do not turn the
    // effects on by themselves.
    auto has = [&](int p) {
        if (!m.HasProperty(p)) return false;
        e.any = true;
        return true;
    };
    auto texture = [&](int p) -> const Texture* {
        auto t = m.GetTexture(p);
        if (t) e.any = true;
        return t.get();
    };
    if (has(id.offset)) {
        Vector4 v = m.GetVector(id.offset);
        e.offset = {v.x, v.y};
        e.uvTransform = true;
    }
    if (has(id.tiling)) {
        Vector4 v = m.GetVector(id.tiling);
        // A tiling of 0 on an axis counts as 1, which would otherwise squash the picture to one
        // row or column of texels: (2, 0) becomes (2, 1).
        e.tiling = {v.x != 0.0f ? v.x : 1.0f, v.y != 0.0f ? v.y : 1.0f};
        e.uvTransform = true;
    }
    e.replacement = texture(id.overrideTexture);
    // "_OverrideTexture" wins; "_RenderTex" is looked at only when the first has no texture.
    if (!e.replacement) e.replacement = texture(id.renderTex);
    e.thisLevel = texture(id.thisLevel);
    e.nextLevel = texture(id.nextLevel);
    // One of the two pictures is enough for a wipe; Sample gives white for the one that is absent.
    e.wipe = e.thisLevel || e.nextLevel;
    if (e.wipe) {
        e.clip = m.GetFloat(id.clip);
        // Rounded rather than cut off, so a direction stored as 1.9999 is still 2.
        e.clipDirection = static_cast<int>(std::lround(m.GetFloat(id.clipDirection)));
    }
    if ((e.hasLineOffset = has(id.lineOffset))) e.lineOffset = m.GetFloat(id.lineOffset);
    if ((e.hasSampleValue = has(id.sampleValue))) e.sampleValue = m.GetFloat(id.sampleValue);
    if ((e.hasOpacity = has(id.opacity))) e.opacity = m.GetFloat(id.opacity);
    if ((e.hasTint = has(id.tint))) e.tint = m.GetColor(id.tint);
    if ((e.hasIntensity = has(id.intensity))) e.intensity = m.GetFloat(id.intensity);
    if ((e.hasBlend = has(id.blend))) {
        e.blend = Mathf::Clamp01(m.GetFloat(id.blend));
        // May be null: SourceColour then mixes towards a grey made from the pixel's own colour.
        e.blendTex = m.GetTexture(id.blendTex).get();
    }
    if ((e.hasSubTex = has(id.useSubTex))) {
        e.subTexSlider = Mathf::Clamp01(m.GetFloat(id.useSubTex));
        e.subTex = m.GetTexture(id.subTex).get();
        if (!e.subTex) {
            // One flag for all materials: the warning is logged once per run and names only the
            // first material that lacks the picture.
            static bool warned = false;
            if (!warned) {
                warned = true;
                Log::Warning("Material effects: \"_UseSubTexSlider\" needs the second look in \"_SubTex\"; material '" +
                             m.name + "' has none, so it keeps its own look");
            }
        }
    }
    if ((e.hasPaused = has(id.isPaused))) e.paused = Mathf::Clamp01(m.GetFloat(id.isPaused));
    if ((e.hasMaskSlider = has(id.maskSlider))) e.maskSlider = m.GetFloat(id.maskSlider);
    for (int q = 0; q < 4; ++q)
        if (has(id.angle[q])) {
            e.hasAngles = true;
            e.angles[q] = Mathf::Clamp01(m.GetFloat(id.angle[q]));
        }
    if (has(id.wetness)) e.cloth = true, e.wetness = Mathf::Clamp01(m.GetFloat(id.wetness));
    if (has(id.temperature)) e.cloth = true, e.temperature = Mathf::Clamp01(m.GetFloat(id.temperature));
    if (has(id.scorch)) e.cloth = true, e.scorch = Mathf::Clamp01(m.GetFloat(id.scorch));
    if (has(id.randomSeed)) e.cloth = true, e.seed = m.GetFloat(id.randomSeed);
    if (has(id.wetColor)) e.cloth = true, e.wetColor = m.GetColor(id.wetColor);
    if (has(id.burnColor)) e.cloth = true, e.burnColor = m.GetColor(id.burnColor);
    if ((e.hasProjector = has(id.projector))) e.projector = Mathf::Clamp01(m.GetFloat(id.projector));
    if ((e.hasFill = has(id.fill))) {
        e.fill = m.GetFloat(id.fill);
        e.initialDegree = m.GetFloat(id.initialDegree);
    }
    if ((e.hasClipValue = has(id.clipValue))) e.clipValue = m.GetFloat(id.clipValue);
    if (has(id.enableClip)) e.clipEnabled = m.GetFloat(id.enableClip) != 0.0f;
    if (has(id.topToBottom)) e.topToBottom = m.GetFloat(id.topToBottom) != 0.0f;
    if ((e.hasClipY = has(id.clipY))) e.clipY = m.GetFloat(id.clipY);
    // Looked up ahead of the root because the width has two meanings, and which one applies
    // depends on whether the root is there.
    const bool widthSet = has(id.ellipseWidth);
    if ((e.hasEllipse = has(id.ellipseRoot))) {
        e.ellipseRoot = m.GetVector(id.ellipseRoot).xyz();
        if (widthSet) e.ellipseWidth = m.GetFloat(id.ellipseWidth);
    } else if (widthSet) {
        e.hasCone = true;
        e.coneWidth = m.GetFloat(id.ellipseWidth);
    }
    if ((e.hasMinY = has(id.minY))) e.minY = m.GetFloat(id.minY);
    if ((e.hasMaxY = has(id.maxY))) e.maxY = m.GetFloat(id.maxY);
    if ((e.hasMinX = has(id.minX))) e.minX = m.GetFloat(id.minX);
    if ((e.hasMaxX = has(id.maxX))) e.maxX = m.GetFloat(id.maxX);
    if (has(id.clipRange)) {
        e.clipRange = m.GetVector(id.clipRange);
        // Each axis is limited only when its upper end is above its lower one. A range of (-1, 1,
        // 0, 0) bounds x to -1..1 and leaves y free.
        e.hasClipRangeX = e.clipRange.y > e.clipRange.x;
        e.hasClipRangeY = e.clipRange.w > e.clipRange.z;
    }
    if ((e.hasSinkClip = has(id.sinkClip))) e.sinkClip = m.GetFloat(id.sinkClip);
    if ((e.hasEyeOpen = has(id.eyeOpen))) e.eyeOpen = m.GetFloat(id.eyeOpen);
    // Both are looked up before they are combined, and either one makes a segment. The other keeps
    // its default, a start of 0 or a length of 1.
    const bool start = has(id.segmentStart), length = has(id.segmentLength);
    if ((e.hasSegment = start || length)) {
        if (start) e.segmentStart = m.GetFloat(id.segmentStart);
        if (length) e.segmentLength = m.GetFloat(id.segmentLength);
    }
    if ((e.hasSpeedLine = has(id.speedLine))) e.speedLine = m.GetFloat(id.speedLine);
    if ((e.hasShowVal = has(id.showVal))) e.showVal = m.GetFloat(id.showVal);
    if ((e.hasDissolve = has(id.dissolve))) e.dissolve = m.GetFloat(id.dissolve);
    if (has(id.noiseScale)) {
        Vector4 v = m.GetVector(id.noiseScale);
        e.noiseScale = {v.x, v.y};
    }
    e.maskTex = texture(id.maskTex);
    e.sourceTex = texture(id.sourceTex);
    if (has(id.blendOp)) {
        int op = m.GetInt(id.blendOp);
        // Only 0 (add) and 2 (subtract) replace the shader's blend mode; any other value leaves it
        // in charge.
        e.blendOp = op == 0 || op == 2 ? op : -1;
    }
    // "_EnableClip" governs just the y clip and the ellipse. The min, max and range limits need
    // the world position whether it is on or off.
    e.usesWorld = (e.clipEnabled && (e.hasClipY || e.hasEllipse)) || e.hasMinY || e.hasMaxY || e.hasMinX ||
                  e.hasMaxX || e.hasClipRangeX || e.hasClipRangeY;
    // SourceColour calls Shows only when this is true, so a new test in Shows must be added here
    // as well or it will not run when it is the material's only shape.
    e.shapes = e.usesWorld || e.hasFill || e.hasClipValue || e.hasCone || e.hasSinkClip || e.hasEyeOpen ||
               e.hasSegment || e.hasSpeedLine || e.hasShowVal || e.hasDissolve;
    // The main texture and colour are not effects in themselves, so they are read only once
    // something else has called for the program.
    if (e.any) {
        e.mainTex = m.GetTexture(id.mainTex).get();
        if (m.HasProperty(id.color)) e.color = m.GetColor(id.color);
        e.blendMode = m.shader() ? m.shader()->blendMode() : BlendMode::Alpha;
    }
    return e;
}

// Returns the material's cached set, resolving it again when the version has moved on. The set is
// overwritten in place only if the cache is its sole owner; a ResolvedProgram that still shares it
// keeps its old values, and the cache gets a new allocation. The reference returned is therefore
// good only until the next lookup after a change, unless the data is held too.
const EffectSet& Effects(const Material& m) {
    auto& cache = m.derivedCache();
    if (cache.version != m.version() || !cache.data) {
        EffectSet fresh = Resolve(m);
        const auto* before = static_cast<const EffectSet*>(cache.data.get());
        // The comparison needs the old set, so it comes before the overwrite below. A material
        // that animates only "_ShowVal" or "_Dissolve" keeps its key from frame to frame; any
        // other difference brings a new one.
        fresh.steadyKey = before && AlikeButThresholds(*before, fresh) ? before->steadyKey : NewSteadyKey();
        fresh.materialsFirst = !before;
        fresh.firstFrame = render_detail::State().framesDrawn;
        // A material whose values change every frame reuses its one set.
        if (cache.data && cache.data.use_count() == 1)
            *static_cast<EffectSet*>(const_cast<void*>(cache.data.get())) = fresh;
        else
            cache.data = std::make_shared<EffectSet>(fresh);
        cache.version = m.version();
    }
    return *static_cast<const EffectSet*>(cache.data.get());
}

constexpr float kTwoPi = 6.28318530718f;

// Degrees clockwise from up around the uv centre, 0..360.
float ClockwiseDegrees(const Vector2& uv) {
    // With x passed first, the angle is measured from up and grows clockwise. The uv (1, 0.5)
    // gives 90 degrees, and (0, 0.5) gives -90, returned as 270.
    float a = std::atan2(uv.x - 0.5f, uv.y - 0.5f) * (360.0f / kTwoPi);
    return a < 0.0f ? a + 360.0f : a;
}

// Shows the sector that starts at `fromDegrees` and runs clockwise over `share` of the circle: a
// share of 0.25 from 0 keeps angles from 0 up to, but not including, 90. Full and empty shares are
// settled first and need no angle.
bool RadialShows(const Vector2& uv, float share, float fromDegrees) {
    if (share >= 1.0f) return true;
    if (share <= 0.0f) return false;
    // fmod keeps the sign of its first argument, hence the correction: 10 degrees seen from a
    // start of 350 is -340, which becomes 20.
    float a = std::fmod(ClockwiseDegrees(uv) - fromDegrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a < share * 360.0f;
}

// No texture counts as plain white, so the colours multiplied in later come through unchanged.
Color Sample(const Texture* t, const Vector2& uv) { return t ? t->Sample(uv) : Color::white(); }

float Luminance(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

Color Mix(const Color& a, const Color& b, float t) {
    // Only red, green and blue are mixed. The alpha of `a` is kept, so tinting a pixel this way
    // does not change how much of the target it covers.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

// Gives the same value in [0, 1) for the same lattice point. The arithmetic is unsigned, where
// overflow simply wraps, and 24 bits are kept because a float holds those exactly, so the division
// cannot round up to 1.
inline float Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

// The hashes at the four corners of a lattice cell.
struct LatticeCell {
    // The starting column is far outside ordinary lattice coordinates, so the first request does
    // not match and fills the corners.
    int ix = std::numeric_limits<int>::min(), iy = 0;
    float a = 0, b = 0, c = 0, d = 0;
    void At(int x, int y) {
        if (x == ix && y == iy) return;
        ix = x, iy = y;
        a = Hash(x, y), b = Hash(x + 1, y), c = Hash(x, y + 1), d = Hash(x + 1, y + 1);
    }
};

// ValueNoise, inline for the effect program (which asks it once a pixel); `cell` keeps the
// corners of the cell last asked for (a run of nearby points looks them up once).
inline float LatticeNoise(float x, float y, LatticeCell& cell) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.0f;
    // floor without a library call where the cast cannot overflow (the same whole number)
    auto floorOf = [](float v) {
        if (!(std::fabs(v) < 1.0e9f)) return std::floor(v);
        // The cast cuts towards zero, which is one too high for negative fractions: -2.5 becomes
        // -2, is found greater than the value, and ends as -3.
        const float t = static_cast<float>(static_cast<int>(v));
        return t > v ? t - 1.0f : t;
    };
    float fx = floorOf(x), fy = floorOf(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // Smooths the position inside the cell so that the slope is 0 at its edges and neighbouring
    // cells join without a crease: 0.25 becomes about 0.156, while 0, 0.5 and 1 stay as they are.
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    cell.At(ix, iy);
    float bottom = cell.a + (cell.b - cell.a) * tx, top = cell.c + (cell.d - cell.c) * tx;
    // The cap is the largest float below 1. Rounding in the blend could otherwise reach 1 and
    // break the range [0, 1) on which NoiseTested relies.
    return std::min(bottom + (top - bottom) * ty, 0.99999994f);
}

inline float LatticeNoise(float x, float y) {
    LatticeCell cell;
    return LatticeNoise(x, y, cell);
}

// Whether the dissolve's or show value's noise can hide a pixel. The noise lies in [0, 1): a
// dissolve of 0 or less hides nothing, nor does a show value of 1 or more.
inline bool NoiseTested(const EffectSet& e) {
    return (e.hasShowVal && e.showVal < 1.0f) || (e.hasDissolve && e.dissolve > 0.0f);
}

// The dissolve's and show value's noise at a pixel (`cell`: the lattice cell a run of pixels asked last).
inline float NoiseAt(const EffectSet& e, const Vector2& uv, LatticeCell& cell) {
    return LatticeNoise(uv.x * e.noiseScale.x, uv.y * e.noiseScale.y, cell);
}
inline float NoiseAt(const EffectSet& e, const Vector2& uv) {
    LatticeCell cell;
    return NoiseAt(e, uv, cell);
}

// False where the shape effects hide the pixel (all but the noise's test when `kNoise` is false).
template <bool kNoise = true>
bool Shows(const EffectSet& e, const PixelInput& in) {
    const Vector2& uv = in.uv;
    const Vector3& w = in.world;
    if (e.hasFill) {
        // On a line the fill is measured along uv.x and keeps the far end: a fill of 0.3 shows
        // uv.x from 0.7 up. Elsewhere it is a sector that starts at the initial degree.
        if (in.alongLine) {
            if (uv.x < 1.0f - e.fill) return false;
        } else if (!RadialShows(uv, e.fill, e.initialDegree)) {
            return false;
        }
    }
    // The same sector test as the fill, but it starts at the top and applies to lines as well.
    if (e.hasClipValue && !RadialShows(uv, e.clipValue, 0.0f)) return false;
    if (e.clipEnabled) {
        // `topToBottom` hides what is above the clip height; otherwise what is below it is hidden.
        if (e.hasClipY && (e.topToBottom ? w.y > e.clipY : w.y < e.clipY)) return false;
        if (e.hasEllipse && e.ellipseWidth > 0.0f) {
            // Hides what lies under the upper half of an ellipse around the root, with
            // `ellipseWidth` as its half width and a third of that as its height. With a width of
            // 1.5 the arc stands 0.5 above the root at the centre and falls to the root's height
            // at 1.5 to either side. Pixels farther out are not touched, and a width of 0 or less
            // turns the test off.
            float dx = (w.x - e.ellipseRoot.x) / e.ellipseWidth;
            if (std::fabs(dx) < 1.0f) {
                float arc = e.ellipseRoot.y + e.ellipseWidth / 3.0f * std::sqrt(1.0f - dx * dx);
                if (w.y < arc) return false;
            }
        }
    }
    if (e.hasCone) {
        // The visible strip narrows to nothing at uv.y = 1. With a width of 1 it spans all of uv.x
        // at the bottom and 0.25 to 0.75 halfway up.
        float half = 0.5f * e.coneWidth * (1.0f - uv.y);
        if (std::fabs(uv.x - 0.5f) > half) return false;
    }
    if (e.hasMinY && w.y < e.minY) return false;
    if (e.hasMaxY && w.y > e.maxY) return false;
    if (e.hasMinX && w.x < e.minX) return false;
    if (e.hasMaxX && w.x > e.maxX) return false;
    if (e.hasClipRangeX && (w.x < e.clipRange.x || w.x > e.clipRange.y)) return false;
    if (e.hasClipRangeY && (w.y < e.clipRange.z || w.y > e.clipRange.w)) return false;
    if (e.hasSinkClip && uv.y < e.sinkClip) return false;
    // Hides the band between the lids, not the lids themselves: an opening of 0.4 hides uv.y
    // between 0.3 and 0.7, and 0 hides nothing. UniformLidsHalfGap and LidsHalfGap report half of
    // this band, so the three must agree.
    if (e.hasEyeOpen && std::fabs(uv.y - 0.5f) < 0.5f * e.eyeOpen) return false;
    if (e.hasSegment && (uv.x < e.segmentStart || uv.x > e.segmentStart + e.segmentLength)) return false;
    if (e.hasSpeedLine) {
        // The radius is 1 at the middle of each edge and about 1.41 in the corners. A value of
        // 0.25 hides everything nearer than 0.75, which is 0.375 in uv units, the figure
        // SpeedLineHiddenRadius returns.
        float r = 2.0f * std::hypot(uv.x - 0.5f, uv.y - 0.5f);
        if (r < 1.0f - e.speedLine) return false;
    }
    // The two thresholds keep a window of the same noise: with a show value of 0.7 and a dissolve
    // of 0.2, pixels whose noise is from 0.2 up to just below 0.7 remain.
    if (kNoise && NoiseTested(e)) {
        float n = NoiseAt(e, uv);
        if (e.hasShowVal && !(n < e.showVal)) return false;
        if (e.hasDissolve && n < e.dissolve) return false;
    }
    return true;
}

// The scratch progress: the mean of the mask's red over the opaque part of the surface image.
Color ScratchedShare(const EffectSet& e, const Texture* mask) {
    // Without a mask nothing counts as scratched: the answer is opaque black, a share of 0.
    if (!mask || mask->width() <= 0 || mask->height() <= 0) return Color(0, 0, 0, 1);
    double scratched = 0.0, surface = 0.0;
    const int w = mask->width(), h = mask->height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Texel centres are turned into uv because the mask and the surface image may differ
            // in size.
            const Vector2 uv((x + 0.5f) / static_cast<float>(w), (y + 0.5f) / static_cast<float>(h));
            const float opaque = e.sourceTex->Sample(uv).a;
            // Each texel weighs as much as the surface is opaque there, so clear parts of the
            // image count in neither sum. A mask scratched over half of the opaque area gives 0.5,
            // however large the clear border is.
            scratched += static_cast<double>(opaque) * Mathf::Clamp01(mask->DevicePixel(x, y).r);
            surface += opaque;
        }
    // A wholly transparent surface would divide by zero; it reports no progress instead.
    const float share = surface > 0.0 ? static_cast<float>(scratched / surface) : 0.0f;
    return Color(share, share, share, 1.0f);
}

// The colour one pixel of the item lays over the target, before its blend, into `c`; false
// where nothing is drawn (the target keeps its pixel). Never reads the destination. With
// `kNoise` false the noise's test is left out (NoiseThresholds makes it).
template <bool kNoise = true>
bool SourceColour(const EffectSet& e, const PixelInput& in, Color& c) {
    // The shape tests use the item's own uv, before the line offset below moves it.
    if (e.shapes && !Shows<kNoise>(e, in)) return false;
    Vector2 uv = in.uv;
    if (e.hasLineOffset) {
        // Pushes the picture outwards from the centre: with an offset of 0.1, a pixel at radius
        // 0.4 reads what lies at 0.3, and pixels nearer than 0.1 are left out. The moved uv also
        // feeds the slider, angle, scorch and mask steps further down.
        Vector2 d(uv.x - 0.5f, uv.y - 0.5f);
        float r = d.magnitude();
        float inner = r - e.lineOffset;
        if (inner < 0.0f) return false;
        // At the exact centre r is 0 and has no direction, so the uv is kept rather than divided
        // by zero.
        uv = r > 0.0f ? Vector2(0.5f, 0.5f) + d * (inner / r) : uv;
    }
    // `st` is the tiled and shifted coordinate used for the pictures. The steps tied to a place on
    // the item use the untiled `uv`, so they do not repeat with the tiling.
    Vector2 st = e.uvTransform ? Vector2(uv.x * e.tiling.x + e.offset.x, uv.y * e.tiling.y + e.offset.y) : uv;
    if (e.wipe) {
        // The wipe runs along uv.x by default, against it for 1, along uv.y for 2 and against that
        // for 3. The next level shows where `along` is below the clip: with direction 1 and a clip
        // of 0.25, that is uv.x above 0.75.
        float along = e.clipDirection == 1 ? 1.0f - uv.x : e.clipDirection == 2 ? uv.y : e.clipDirection == 3 ? 1.0f - uv.y : uv.x;
        c = along < e.clip ? Sample(e.nextLevel, st) : Sample(e.thisLevel, st);
    } else if (e.replacement) {
        c = e.replacement->Sample(st);
    } else {
        // The texture the item brings takes precedence over the material's main texture.
        c = Sample(in.texture ? in.texture : e.mainTex, st);
    }
    if (e.hasSampleValue) {
        // A cutoff with a hard edge: what passes becomes fully opaque. It is tested on the
        // picture's own alpha, before any colour is multiplied in, so fading the item does not
        // move the edge.
        if (!(c.a > e.sampleValue)) return false;
        c.a = 1.0f;
    }
    if (e.hasOpacity) {
        // The alpha read here is the liquid's density, also taken before the colours. Everything
        // at or above the threshold gets one flat alpha, which is what merges neighbouring drops
        // into one surface.
        if (c.a < kLiquidThreshold) return false;
        c.a = e.opacity;
    }
    c = c * e.color * in.vertexColor;
    if (e.hasTint) c = c * e.tint;
    if (e.hasIntensity) c.r *= e.intensity, c.g *= e.intensity, c.b *= e.intensity;
    if (e.hasBlend && e.blend > 0.0f) {
        Color other;
        if (e.blendTex) {
            other = e.blendTex->Sample(st);
        } else {
            // Without a second picture the blend goes to a slightly bluish grey with less
            // contrast: luminance 0 becomes 0.2 and luminance 1 becomes 0.75.
            float l = Luminance(c) * 0.55f + 0.2f;
            other = {l, l, l * 1.04f, c.a};
        }
        c = Mix(c, other, e.blend);
    }
    if (e.hasSubTex && e.subTex && e.subTexSlider > 0.0f) {
        // The second look gets the material and vertex colours but not the tint or intensity,
        // which were applied to the first look only. Unlike Mix, this blend moves the alpha as
        // well.
        Color other = e.subTex->Sample(st) * e.color * in.vertexColor;
        c = Color::LerpUnclamped(c, other, e.subTexSlider);
    }
    // The value scales the alpha directly: 1 leaves the pixel as it is and 0 makes it fully
    // transparent.
    if (e.hasPaused) c.a *= e.paused;
    // Everything from the bottom up to the slider is covered by 85 percent of a pale colour; the
    // rest stays as it is.
    if (e.hasMaskSlider && uv.y <= e.maskSlider) c = Mix(c, Color(0.96f, 0.95f, 0.9f, 1.0f), 0.85f);
    if (e.hasAngles) {
        // A tiny negative angle can round to exactly 360 when 360 is added to it, which would give
        // quadrant 4; the limit keeps the index inside the array.
        int q = std::min(3, static_cast<int>(ClockwiseDegrees(uv) / 90.0f));
        if (e.angles[q] > 0.0f) c = Mix(c, Color(1.0f, 0.85f, 0.38f, 1.0f), 0.8f * e.angles[q]);
    }
    if (e.cloth) {
        // Wet cloth is the colour multiplied by the wet colour, mixed in by the wetness times that
        // colour's alpha.
        if (e.wetness > 0.0f) c = Mix(c, c * e.wetColor, e.wetness * e.wetColor.a);
        if (e.temperature > 0.0f) {
            // At full temperature k is 0.6, which adds 0.54 to red, 0.15 to green and 0.03 to
            // blue, a warm glow.
            float k = 0.6f * e.temperature;
            c.r = std::min(1.0f, c.r + 0.9f * k), c.g = std::min(1.0f, c.g + 0.25f * k), c.b += 0.05f * k;
        }
        if (e.scorch > 0.0f) {
            // The noise has six cells across the uv range, and the seed shifts it so that items
            // with different seeds burn in different places.
            float n = LatticeNoise(uv.x * 6.0f + e.seed * 7.31f, uv.y * 6.0f + e.seed * 3.17f);
            // A scorch of 0.3 burns the pixels with noise below 0.3 at full strength and gives
            // those from 0.3 up to 0.36 half of it, as a softer rim.
            if (n < e.scorch) c = Mix(c, e.burnColor, e.burnColor.a);
            else if (n < e.scorch + 0.06f) c = Mix(c, e.burnColor, 0.5f * e.burnColor.a);
        }
    }
    // Replaces the hue with a warm white at 1.2 times the pixel's brightness. Mix keeps the alpha,
    // so the alpha produced by this multiplication has no effect.
    if (e.hasProjector && e.projector > 0.0f) c = Mix(c, Color(1.0f, 0.96f, 0.82f, 1.0f) * Luminance(c) * 1.2f, e.projector);
    if (e.maskTex) {
        // Red in the mask removes the picture: 1 leaves an alpha of 0 and 0 changes nothing. The
        // pixel still counts as drawn, with true returned, even when nothing of it is left.
        float m = Mathf::Clamp01(e.maskTex->Sample(uv).r);
        c.a *= 1.0f - m;
    }
    return true;
}

// Colours one pixel into `out`; false where nothing is drawn (the target keeps its pixel).
bool ShadeWith(const EffectSet& e, const PixelInput& in, Color& out) {
    // The scratch share replaces all other effects and the blend: every pixel gets the same value,
    // and the destination is ignored.
    if (e.sourceTex) {
        out = ScratchedShare(e, in.texture ? in.texture : e.mainTex);
        return true;
    }
    Color c;
    if (!SourceColour(e, in, c)) return false;
    const Color& d = in.destination;
    const float a = Mathf::Clamp01(c.a);
    // These two operations go ahead of the shader's blend mode and change the target's alpha along
    // with its colour. The results are not clamped here.
    if (e.blendOp == 0) {
        out = {d.r + c.r * a, d.g + c.g * a, d.b + c.b * a, d.a + a};
        return true;
    }
    if (e.blendOp == 2) {
        out = {d.r - c.r * a, d.g - c.g * a, d.b - c.b * a, d.a - a};
        return true;
    }
    switch (e.blendMode) {
        // Opaque writes the colour as it stands, with its own alpha and not the clamped one.
        case BlendMode::Opaque: out = c; break;
        case BlendMode::Additive: out = {d.r + c.r * a, d.g + c.g * a, d.b + c.b * a, d.a}; break;
        case BlendMode::Multiply:
            out = {c.r * d.r + d.r * (1 - a), c.g * d.g + d.g * (1 - a), c.b * d.b + d.b * (1 - a), d.a};
            break;
        case BlendMode::Alpha:
        default:
            // Standard "over" blending for colours that are not premultiplied. Half-transparent
            // paint on a target of alpha 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
            out = {c.r * a + d.r * (1 - a), c.g * a + d.g * (1 - a), c.b * a + d.b * (1 - a), a + d.a * (1 - a)};
            break;
    }
    return true;
}

// Used when the program is called without being resolved. It checks the material's cache for every
// pixel, and hands back the destination where nothing is drawn because it has to return some
// colour.
Color Shade(const PixelInput& in) {
    Color out;
    return ShadeWith(Effects(*in.material), in, out) ? out : in.destination;
}

// `effects` has to be the set stored by ResolveProgram; the cast has no check. The other queries
// guard it by comparing `shade` with this function's address.
bool ShadeResolved(const void* effects, const PixelInput& in, Color& out) {
    return ShadeWith(*static_cast<const EffectSet*>(effects), in, out);
}

// The colour an alpha-blended item lays over the target: alpha blending of it by SourceOver
// gives what ShadeWith gives, operation for operation.
bool SourceResolved(const void* effects, const PixelInput& in, Color& out) {
    if (!SourceColour(*static_cast<const EffectSet*>(effects), in, out)) return false;
    out.a = Mathf::Clamp01(out.a);
    return true;
}

// SourceResolved with the noise's test left out, and the pixel's noise.
bool NoisySourceResolved(const void* effects, const PixelInput& in, Color& out, float& noise) {
    const EffectSet& e = *static_cast<const EffectSet*>(effects);
    if (!SourceColour<false>(e, in, out)) return false;
    // Taken at the item's own uv, as Shows does, and not at the uv moved by the line offset. The
    // caller's threshold test therefore hides the same pixels.
    noise = NoiseAt(e, in.uv);
    out.a = Mathf::Clamp01(out.a);
    return true;
}

const PixelProgram& Program() {
    // A single object whose address serves as its identity: ResolveProgram recognises the program
    // by comparing addresses.
    static const PixelProgram program = Shade;
    return program;
}

}  // namespace

// Holds the names in Ids except "_MainTex" and "_Color", which do not switch effects on. A
// property added to Ids belongs here too, or IsEffectProperty will not know it.
const std::vector<std::string>& EffectPropertyNames() {
    static const std::vector<std::string> names = {
        "_Offset", "_Tiling", "_OverrideTexture", "_RenderTex", "_RenderTexThisLevel", "_RenderTexNextLevel",
        "_Clip", "_ClipDirection", "_LineOffsetFromCenter", "_SampleValue", "_Opacity", "_Tint", "_Intensity",
        "_Blend", "_BlendTex", "_UseSubTexSlider", "_SubTex", "_IsPaused", "_MaskSlider", "_angle_0_90",
        "_angle_90_180", "_angle_180_270", "_angle_270_360", "_Wetness", "_WetColor", "_Temperature", "_Scorch",
        "_BurnColor", "_RandomSeed", "_ProjectorReplaceValue", "_Fill", "_InitialDegree", "_ClipValue", "_ClipY",
        "_EnableClip", "_TopToBottom", "_EllipseRoot", "_EllipseWidth", "_MinY", "_MaxY", "_MinX", "_MaxX",
        "_ClipRange", "_SinkClip", "_EyeOpen", "_SegmentStart", "_SegmentLength", "_SpeedLineRemap", "_ShowVal",
        "_NoiseScale", "_Dissolve", "_MaskTex", "_SourceTex", "_BlendOpValue"};
    return names;
}

bool IsEffectProperty(int propertyId) {
    for (const std::string& n : EffectPropertyNames())
        if (Shader::PropertyToID(n) == propertyId) return true;
    return false;
}

bool HasEffects(const Material& material) { return Effects(material).any; }

const PixelProgram* ProgramFor(const Material& material) {
    // A shader with its own pixel program keeps it, and the effect properties are then not looked
    // at.
    if (material.shader() && material.shader()->pixelProgram()) return nullptr;
    return Effects(material).any ? &Program() : nullptr;
}

ResolvedProgram ResolveProgram(const PixelProgram& program, const Material& material) {
    if (&program != &Program()) return {};
    // Has to come before the cache is read on the next line, since this call may replace the data
    // there. Holding that data keeps `set` alive, and makes Effects allocate a new set rather than
    // overwrite this one.
    const EffectSet& set = Effects(material);
    ResolvedProgram resolved{material.derivedCache().data, &set, &ShadeResolved, set.usesWorld};
    // Offered only when the result is plain alpha blending. The other modes and operations, and
    // the scratch share, need ShadeWith to produce the final pixel.
    if (!set.sourceTex && set.blendOp == -1 && set.blendMode == BlendMode::Alpha) {
        resolved.source = &SourceResolved;
        // Decided by whether a threshold exists, not by whether it hides anything now, so a
        // dissolve that starts at 0 has its noise source from the beginning.
        if (set.hasShowVal || set.hasDissolve) {
            resolved.noisySource = &NoisySourceResolved;
            resolved.steadyKey = set.steadyKey;
        }
    }
    resolved.version = material.version();
    // Only in the frame of the first lookup and the one after: an item that moves through a
    // material left as it is has a new key every frame and keeps the noting drawing.
    resolved.materialsFirst = set.materialsFirst && render_detail::State().framesDrawn - set.firstFrame <= 1;
    return resolved;
}

// The counterpart of NoisySourceResolved, which leaves the noise test to its caller. A pixel stays
// when its noise is below `showBelow`, if `show` is set, and not below `hideBelow`, if `dissolve`
// is set. When `tested` is false the test can be skipped.
NoiseThresholds NoiseThresholdsOf(const ResolvedProgram& program) {
    NoiseThresholds t;
    if (program.shade != &ShadeResolved) return t;
    const EffectSet& e = *static_cast<const EffectSet*>(program.effects);
    t.tested = NoiseTested(e);
    t.show = e.hasShowVal, t.showBelow = e.showVal;
    t.dissolve = e.hasDissolve, t.hideBelow = e.dissolve;
    return t;
}

std::array<const Texture*, 7> SampledTextures(const ResolvedProgram& program) {
    if (program.shade != &ShadeResolved) return {};
    const EffectSet& e = *static_cast<const EffectSet*>(program.effects);
    // Entries are null for the pictures the material does not use.
    return {e.mainTex, e.replacement, e.thisLevel, e.nextLevel, e.blendTex, e.subTex, e.maskTex};
}

bool PrepareForThreads(const ResolvedProgram& program, const Texture* itemTexture) {
    if (!program) return false;
    const EffectSet& e = *static_cast<const EffectSet*>(program.effects);
    if (e.sourceTex) return false;  // the scratch share reads a whole picture per pixel: one thread
    // Covers each texture SourceColour can sample, the item's own included. A new picture effect
    // must be added to this list, or its texture reaches the threads unprepared.
    for (const Texture* t : {itemTexture, e.mainTex, e.replacement, e.thisLevel, e.nextLevel, e.blendTex, e.subTex,
                             e.maskTex})
        if (t) t->PrepareSampling();
    return true;
}

namespace {

// Every texel of the picture alike (a small picture only: larger ones are not searched).
bool OneColour(const Texture* picture) {
    // The limit of 4096 texels further down equals a 64 x 64 picture. False may therefore also
    // mean that the answer is not known, which callers have to treat as not uniform.
    if (!picture) return true;  // sampled as white
    const Texture2D* t = picture->asTexture2D();
    if (!t) return false;
    const std::vector<Color32>& texels = t->devicePixels();
    if (texels.empty() || texels.size() > 4096) return false;
    const Color32 first = texels.front();
    for (const Color32& c : texels)
        if (c.r != first.r || c.g != first.g || c.b != first.b || c.a != first.a) return false;
    return true;
}

// The texture coordinates inside which every sample of `picture` (bilinear or point, any wrap)
// is the one colour of its middle texel: the largest box of texels of that colour grown from the
// middle one side at a time, each end a hundredth of a texel in from the last texel centre both
// filters read within it. False for a picture without two such texels each way, one of more than
// 128 x 128 texels (a stand-in's is 64 x 64), or no Texture2D.
bool OneColourBox(const Texture* picture, UvBox& box) {
    const Texture2D* t = picture ? picture->asTexture2D() : nullptr;
    if (!t) return false;
    const int w = t->width(), h = t->height();
    const std::vector<Color32>& texels = t->devicePixels();
    if (w < 2 || h < 2 || w > 128 || h > 128 || texels.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return false;
    auto same = [&](int x, int y, const Color32& c) {
        const Color32& o = texels[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(w)];
        return o.r == c.r && o.g == c.g && o.b == c.b && o.a == c.a;
    };
    // The growth starts from this single texel, so a picture with an odd middle texel yields no
    // box even if the rest is uniform.
    const Color32 middle = texels[static_cast<size_t>(w / 2) + static_cast<size_t>(h / 2) * static_cast<size_t>(w)];
    int x0 = w / 2, x1 = x0, y0 = h / 2, y1 = y0;
    auto column = [&](int x) {
        for (int y = y0; y <= y1; ++y)
            if (!same(x, y, middle)) return false;
        return true;
    };
    auto row = [&](int y) {
        for (int x = x0; x <= x1; ++x)
            if (!same(x, y, middle)) return false;
        return true;
    };
    // A side moves out only if its whole new row or column matches, measured over the box as it is
    // at that moment. The loop ends after a round in which no side could move.
    for (bool grew = true; grew;) {
        grew = false;
        if (x0 > 0 && column(x0 - 1)) --x0, grew = true;
        if (x1 < w - 1 && column(x1 + 1)) ++x1, grew = true;
        if (y0 > 0 && row(y0 - 1)) --y0, grew = true;
        if (y1 < h - 1 && row(y1 + 1)) ++y1, grew = true;
    }
    // Bilinear reads texels floor(u w - 0.5) and the next: both inside while x0 <= u w - 0.5 < x1.
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // If all of a 64 texel row matches, x0 is 0 and x1 is 63, and the box runs from 0.51 / 64 to
    // 63.49 / 64. It is filled in even when the result is false, so it means something only after
    // true.
    box = {(static_cast<float>(x0) + 0.51f) / fw, (static_cast<float>(x1) + 0.49f) / fw, (static_cast<float>(y0) + 0.51f) / fh,
           (static_cast<float>(y1) + 0.49f) / fh};
    return x1 > x0 && y1 > y0;
}

}  // namespace

bool ClearCornersDrawNothing(const ResolvedProgram& program) {
    if (program.shade != &ShadeResolved) return false;
    const EffectSet& e = *static_cast<const EffectSet*>(program.effects);
    // The scratch share ignores the vertex colour; these mix in colours of their own alpha.
    if (e.sourceTex || e.hasBlend || e.hasSubTex || e.hasMaskSlider || e.hasAngles || e.cloth || e.hasProjector) return false;
    // Adding and subtracting scale the colour by its alpha, so an alpha of 0 leaves the target as
    // it was.
    if (e.blendOp == 0 || e.blendOp == 2) return true;
    // Opaque writes its colour whatever the alpha, and Multiply at alpha 0 still adds the product
    // of both colours, so neither qualifies.
    return e.blendMode == BlendMode::Alpha || e.blendMode == BlendMode::Additive;
}

bool HidesEveryPixel(const ResolvedProgram& program, bool alongLine) {
    if (program.shade != &ShadeResolved) return false;
    const EffectSet& e = *static_cast<const EffectSet*>(program.effects);
    // The scratch share shades every pixel; every other colour passes Shows first (SourceColour).
    if (e.sourceTex || !e.shapes) return false;
    // An empty fill hides the whole item only as a sector. On a line, a fill of 0 still passes
    // uv.x = 1 in Shows, so lines are left out; the clip value is a sector for both.
    return (e.hasFill && !alongLine && e.fill <= 0.0f) || (e.hasClipValue && e.clipValue <= 0.0f);
}

// Gives half the height of the gap between the lids, in uv units, when the rest of the item is one
// flat colour, and -1 when that cannot be promised. With `inside` it also accepts pictures that
// are uniform only around their middle, and reports the uv box where that holds.
float UniformLidsHalfGap(const ResolvedProgram& program, const Texture* itemTexture, UvBox* inside) {
    if (program.shade != &ShadeResolved) return -1.0f;
    const EffectSet& e = *static_cast<const EffectSet*>(program.effects);
    // With `inside`, an item without eyelids is one whose gap hides nothing.
    // Lids shut past closed (an opening below 0) have no gap, as lids just closed.
    const bool lids = e.hasEyeOpen && std::isfinite(e.eyeOpen);
    if (!lids && (e.hasEyeOpen || !inside)) return -1.0f;
    // The gap is the only shape, and nothing else reads the pixel's place (a blend of 0 or less
    // mixes nothing in).
    const bool others = e.usesWorld || e.hasFill || e.hasClipValue || e.hasCone || e.hasSinkClip || e.hasSegment ||
                        (e.hasSpeedLine && (!inside || lids)) || NoiseTested(e) || e.sourceTex || e.hasLineOffset || e.wipe ||
                        e.replacement || e.hasSampleValue || e.hasOpacity || e.hasTint || e.hasIntensity ||
                        (e.hasBlend && (!inside || e.blend > 0.0f)) || e.hasSubTex || e.hasPaused || e.hasMaskSlider ||
                        e.hasAngles || e.cloth || e.hasProjector || e.maskTex || e.blendOp != -1 ||
                        e.blendMode != BlendMode::Alpha;
    if (others) return -1.0f;
    // An opening of 0.4 gives 0.2, matching the band around uv.y = 0.5 that Shows hides.
    const float halfGap = lids ? 0.5f * std::max(e.eyeOpen, 0.0f) : 0.0f;
    const Texture* picture = itemTexture ? itemTexture : e.mainTex;
    if (OneColour(picture)) {
        if (inside) {
            // A picture of one colour looks the same at any uv, even outside 0..1, so the box has
            // no bounds.
            const float inf = std::numeric_limits<float>::infinity();
            *inside = {-inf, inf, -inf, inf};
        }
        return halfGap;
    }
    // The box is in picture coordinates. With an offset or tiling these are no longer the item's
    // uv, so the box would not apply.
    if (!inside || e.uvTransform || !OneColourBox(picture, *inside)) return -1.0f;
    return halfGap;
}

// Reports the gap whatever other effects the material has, so it tells only where pixels are
// certainly hidden and nothing about the colour of the rest.
float LidsHalfGap(const ResolvedProgram& program) {
    if (program.shade != &ShadeResolved) return -1.0f;
    const EffectSet& e = *static_cast<const EffectSet*>(program.effects);
    if (e.sourceTex || !e.hasEyeOpen || !std::isfinite(e.eyeOpen)) return -1.0f;
    return 0.5f * std::max(e.eyeOpen, 0.0f);
}

float SpeedLineHiddenRadius(const ResolvedProgram& program) {
    if (program.shade != &ShadeResolved) return -1.0f;
    const EffectSet& e = *static_cast<const EffectSet*>(program.effects);
    if (e.sourceTex || !e.shapes || !e.hasSpeedLine || !std::isfinite(e.speedLine)) return -1.0f;
    // Half of the limit in Shows, because the radius there is doubled: a value of 0.25 gives 0.375
    // in uv units. For values above 1 the result is negative, and no pixel is that near the
    // centre.
    return 0.5f * (1.0f - e.speedLine);
}

float ValueNoise(float x, float y) { return LatticeNoise(x, y); }

void NoisesOf(const ResolvedProgram& program, const Vector2* uv, float* noise, int count) {
    if (program.noisySource != &NoisySourceResolved) {
        // Without a noise source the output is still filled with zeros, so the caller never reads
        // stale values; a negative count is treated as 0.
        std::fill(noise, noise + std::max(count, 0), 0.0f);
        return;
    }
    const EffectSet& e = *static_cast<const EffectSet*>(program.effects);
    // Shared by the whole run: neighbouring points in the same lattice cell reuse its four corner
    // hashes. The results are the same as with a new cell for each point.
    LatticeCell cell;
    for (int i = 0; i < count; ++i) noise[i] = NoiseAt(e, uv[i], cell);
}

}  // namespace engine::effects
