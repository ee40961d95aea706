// The CPU stage: pixel programs, material effects, plain pictures and rectangles of one colour,
// drawn into the target's CPU copy in bands of rows on the worker threads.
#include "engine/render/DrawContext.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <limits>
#include <memory>
#include <span>
#include <utility>

#include "engine/core/PagesAhead.h"
#include "engine/core/Parallel.h"
#include "engine/render/DrawContextInternal.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/PixelLanes.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/TexelSampler.h"
#include "engine/render/effects/MaterialEffects.h"
#include "engine/scene/Screen.h"

namespace engine {

using namespace draw_detail;

namespace draw_detail {

// The source colours of an item whose prepared program gives them, kept from one drawing of
// the item to the next while everything they were worked out from stays the same: the
// program, the values it looked up, the content of its textures, the item's screen vertices,
// the target's size and the viewport. The colours do not depend on what the target holds, so
// a kept item is blended over whatever lies below it then.
struct KeptSource {
    const PreparedPixelProgram* program = nullptr;
    PixelItem values;  // what was looked up; its textures are not held (`keep` stays empty)
    std::array<std::weak_ptr<const Texture>, PixelItem::kTextures> textures;
    std::array<bool, PixelItem::kTextures> held{};
    std::array<uint64_t, PixelItem::kTextures> updates{};
    bool alongLine = false;
    int targetWidth = 0, targetHeight = 0;
    Rect viewport;
    std::vector<ScreenVertex> vertices;
    // The colours over the box [x0, x1) x [y0, y1) of target pixels; where the item covers no
    // pixel, a word of 0 (below), or alpha NaN when there are no words.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The part of that box whose colours are worked out, pixels [worked[0], worked[2]) x
    // [worked[1], worked[3]): all of it but for an item drawn under a limit (DrawContext::LimitTo),
    // whose colours are worked out where the limit lets it draw, and more as the limit grows.
    std::array<int, 4> worked{};
    // Where the colours are (room for `capacity` of them): a fixed range of the effect items'
    // room, or a prepared item's own (`ownRoom`, taken at its first fill).
    Color* colorData = nullptr;
    size_t capacity = 0;
    struct FreeRoom {
        void operator()(void* p) const { std::free(p); }
    };
    std::unique_ptr<void, FreeRoom> ownRoom;
    // An effect item hidden in places by a dissolve's or show value's noise keeps each pixel's
    // noise beside its colour (`noiseData`, as many as the colours), and its colours with that
    // test left out: a drawing tests the noise against the values of its own lookup.
    float* noiseData = nullptr;
    bool noisy = false;
    // The first pixels of the room (colours and words; noises apart) whose pages were asked for
    // ahead of a fill.
    size_t pagesAhead = 0, noisePagesAhead = 0;
    // The colours as what laying each over a target of words stores where that does not depend
    // on the target (an opaque colour: its own word), else kTranslucentWord (the colour is
    // blended) or 0 (no pixel): a drawing reads a colour only where it must, and only the words
    // are cleared before a fill.
    uint32_t* wordData = nullptr;
    static constexpr uint32_t kTranslucentWord = 1;  // an alpha byte of 0: never an opaque word
    // An effect item's key instead of the program and values: its looked-up effects (alive, at
    // the material's version), the item's own picture and every picture the effects sample,
    // each with its content's update count, filter and wrap.
    const void* effects = nullptr;
    std::weak_ptr<const void> effectsOwner;
    uint64_t effectsVersion = 0;  // a noisy item's steady key
    static constexpr size_t kEffectTextures = 8;
    std::array<const Texture*, kEffectTextures> effectTextures{};
    std::array<uint64_t, kEffectTextures> effectUpdates{};
    std::array<uint8_t, kEffectTextures> effectFilters{}, effectWraps{};
    unsigned lastFrame = 0;  // the frame its item last matched or took the slot
    bool valid = false;      // the colours are those of the key above
    bool candidate = false;  // an effect item's key seen once, its colours not worked out
    bool busy = false;       // an item waiting to be drawn uses it
    // A pixel covered twice, outside the box or with no alpha: the item is drawn as it comes.
    std::atomic<bool> spoilt{false};
    uint64_t lastUse = 0;
};

}  // namespace draw_detail

namespace {

// Kept sources, main thread only (the workers read and fill the ones their items use).
constexpr size_t kKeptSources = 4;
// The most pixels one kept source covers (about two full 1920 x 1080 frames).
constexpr size_t kKeptPixels = size_t{4096} * 1024;

std::array<KeptSource, kKeptSources>& KeptSources() {
    static std::array<KeptSource, kKeptSources> kept;
    return kept;
}

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The same vertex on the screen; with `world` false its world position is left out (an effect
// item whose effects never read it, sliding with its camera, keeps its screen place while its
// world position moves).
bool SameVertex(const ScreenVertex& a, const ScreenVertex& b, bool world) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.invW, b.invW) && SameBits(a.uv, b.uv) &&
           SameBits(a.color, b.color) && (!world || SameBits(a.world, b.world));
}

using PixelBox = std::array<int, 4>;  // pixels [0], [2]) x [1], [3])

bool EmptyBox(const PixelBox& b) { return b[0] >= b[2] || b[1] >= b[3]; }

PixelBox Meet(const PixelBox& a, const PixelBox& b) {
    return {std::max(a[0], b[0]), std::max(a[1], b[1]), std::min(a[2], b[2]), std::min(a[3], b[3])};
}

bool Holds(const PixelBox& outer, const PixelBox& inner) {
    return EmptyBox(inner) ||
           (inner[0] >= outer[0] && inner[1] >= outer[1] && inner[2] <= outer[2] && inner[3] <= outer[3]);
}

// How a drawing uses an item's kept colours: the part it lays from them (`lay`) and the part
// whose colours it works out (`fill`; empty: none). `limit` is where the drawing may draw, `box`
// the kept box and `worked` its part worked out before (empty: none).
struct KeptUse {
    PixelBox lay{}, fill{};
};
KeptUse UseOfKept(const PixelBox& limit, const PixelBox& box, const PixelBox& worked) {
    const PixelBox wanted = Meet(limit, box);
    if (EmptyBox(worked)) return {{}, wanted};
    if (Holds(worked, wanted)) return {wanted, {}};
    // Beside the worked part along the whole of one side (a limit grown across one edge): the
    // strip beyond it is worked out and the rest laid. Otherwise what is wanted is worked out anew.
    const PixelBox both{std::min(worked[0], wanted[0]), std::min(worked[1], wanted[1]), std::max(worked[2], wanted[2]),
                        std::max(worked[3], wanted[3])};
    const bool sameRows = both[1] == worked[1] && both[3] == worked[3];
    const bool sameColumns = both[0] == worked[0] && both[2] == worked[2];
    PixelBox strip{};
    if (sameRows && both[0] < worked[0] && both[2] == worked[2]) strip = {both[0], both[1], worked[0], both[3]};
    else if (sameRows && both[2] > worked[2] && both[0] == worked[0]) strip = {worked[2], both[1], both[2], both[3]};
    else if (sameColumns && both[1] < worked[1] && both[3] == worked[3]) strip = {both[0], both[1], both[2], worked[1]};
    else if (sameColumns && both[3] > worked[3] && both[1] == worked[1]) strip = {both[0], worked[3], both[2], both[3]};
    else return {{}, wanted};
    return {Meet(wanted, worked), strip};
}

bool SameRect(const Rect& a, const Rect& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.width, b.width) && SameBits(a.height, b.height);
}

// A noted item is filled a frame later at the soonest: the pages of the room its `pixels` will
// take are asked for now, on a thread of their own, instead of by the fill's first writes (a
// whole picture's room is thousands of fresh pages, milliseconds of faults).
// Asks the page taker for `more` pixels of a slot's colours and words from pixel `from` on.
void AskColourPages(const KeptSource& k, size_t from, size_t more) {
    pages::TakeAhead(k.colorData + from, more * sizeof(Color));
    if (k.wordData) pages::TakeAhead(k.wordData + from, more * sizeof(uint32_t));
}

void TakeRoomAhead(KeptSource& k, size_t pixels) {
    if (!k.colorData) return;
    // Only the pixels beyond those asked for before (an item sliding in grows frame by frame).
    if (pixels > k.pagesAhead) {
        AskColourPages(k, k.pagesAhead, pixels - k.pagesAhead);
        k.pagesAhead = pixels;
    }
    if (k.noisy && k.noiseData && pixels > k.noisePagesAhead) {
        pages::TakeAhead(k.noiseData + k.noisePagesAhead, (pixels - k.noisePagesAhead) * sizeof(float));
        k.noisePagesAhead = pixels;
    }
}

// Whether a source's colours (or its noted key) are those of the item.
bool KeptMatches(const KeptSource& k, const CpuItem& item, const ScreenVertex* vertices, size_t count) {
    if (!(k.valid || k.candidate) || k.program != item.prepared || k.alongLine != item.alongLine || k.targetWidth != item.tex->width() ||
        k.targetHeight != item.tex->height() || !SameRect(k.viewport, item.viewport) || k.vertices.size() != count)
        return false;
    const PixelItem& v = item.preparedItem;
    for (size_t i = 0; i < PixelItem::kTextures; ++i) {
        if (!k.values.textures[i].SameAs(v.textures[i]) || k.held[i] != static_cast<bool>(v.keep[i])) return false;
        if (!v.keep[i]) continue;
        if (k.textures[i].expired() || k.textures[i].owner_before(v.keep[i]) || v.keep[i].owner_before(k.textures[i]) ||
            k.updates[i] != v.keep[i]->updateCount())
            return false;
    }
    if (!SameBits(k.values.colors, v.colors) || !SameBits(k.values.floats, v.floats) || !SameBits(k.values.ints, v.ints))
        return false;
    for (size_t i = 0; i < count; ++i)
        if (!SameVertex(k.vertices[i], vertices[i], true)) return false;
    return true;
}

// The screen box [x0, x1) of the pixels an item's triangles can write (CpuTriangle's bounds, a
// pixel of slack); false when it has none or a vertex is not finite.
bool KeptBox(const CpuItem& item, const ScreenVertex* vertices, size_t count, int& x0, int& x1) {
    double minX = std::numeric_limits<double>::infinity(), maxX = -minX;
    for (size_t i = 0; i < count; ++i) {
        if (!std::isfinite(vertices[i].x) || !std::isfinite(vertices[i].y)) return false;
        minX = std::min(minX, vertices[i].x);
        maxX = std::max(maxX, vertices[i].x);
    }
    const double left = std::max({0.0, std::floor(static_cast<double>(item.viewport.xMin())), std::floor(minX) - 1.0});
    const double right = std::min({static_cast<double>(item.tex->width()), std::ceil(static_cast<double>(item.viewport.xMax())),
                                   std::ceil(maxX) + 1.0});
    if (!(left < right) || item.rowBegin >= item.rowEnd) return false;
    x0 = static_cast<int>(left), x1 = static_cast<int>(right);
    return true;
}

// What a noted key holds of where an item is drawn: the same on screen again means the same
// pixels, with its other inputs alike.
void NoteScreenKey(KeptSource& k, const CpuItem& item, const ScreenVertex* vertices, size_t count) {
    k.alongLine = item.alongLine;
    k.targetWidth = item.tex->width();
    k.targetHeight = item.tex->height();
    k.viewport = item.viewport;
    k.vertices.assign(vertices, vertices + count);
}

// Effect items kept, main thread only: a frame of a level draws up to a few dozen, most of them
// unchanged from the frame before (a still picture clipped, filled or tinted by its material).
// Each slot has room of its own for the colours of one item, taken at once from one block
// (zeroed pages from the C allocator, so only the room used is ever given memory) when the
// first effect item is drawn, so keeping them allocates nothing afterwards: one slot for an
// item of up to 2 M pixels (a whole 1920 x 1080 frame), 4 of up to 256 K pixels and 16 of up to
// 64 K pixels (4 M pixels, 64 MB of colours in all, and 16 MB for their noises).
constexpr std::array<std::pair<size_t, size_t>, 3> kKeptEffectRoom = {
    {{1, size_t{2048} * 1024}, {4, size_t{256} * 1024}, {16, size_t{64} * 1024}}};
constexpr size_t kKeptEffectSources = 21;

struct KeptEffectRoom {
    std::array<KeptSource, kKeptEffectSources> slots;
    Color* room = nullptr;
    float* noises = nullptr;
    uint32_t* words = nullptr;
    KeptEffectRoom() {
        size_t all = 0;
        for (auto [count, pixels] : kKeptEffectRoom) all += count * pixels;
        room = static_cast<Color*>(std::calloc(all, sizeof(Color)));
        noises = static_cast<float*>(std::calloc(all, sizeof(float)));
        words = static_cast<uint32_t*>(std::calloc(all, sizeof(uint32_t)));
        if (!room) return;  // nothing is kept
        size_t slot = 0, at = 0;
        for (auto [count, pixels] : kKeptEffectRoom)
            for (size_t i = 0; i < count; ++i, ++slot, at += pixels) {
                slots[slot].colorData = room + at;
                slots[slot].noiseData = noises ? noises + at : nullptr;  // none: noisy items are not kept
                slots[slot].wordData = words ? words + at : nullptr;     // none: every colour is blended
                slots[slot].capacity = pixels;
            }
    }
    ~KeptEffectRoom() {
        std::free(room);
        std::free(noises);
        std::free(words);
    }
};

std::array<KeptSource, kKeptEffectSources>& KeptEffectSources() {
    static KeptEffectRoom kept;
    return kept.slots;
}

// The pictures an effect item samples: its own, then its effects'.
std::array<const Texture*, KeptSource::kEffectTextures> EffectTexturesOf(const CpuItem& item) {
    std::array<const Texture*, KeptSource::kEffectTextures> textures{};
    textures[0] = item.texture;
    const auto sampled = effects::SampledTextures(item.resolved);
    std::copy(sampled.begin(), sampled.end(), textures.begin() + 1);
    return textures;
}

// The version an effect item's key holds: a noisy item's steady key (its thresholds may change).
uint64_t EffectKeyVersion(const CpuItem& item) {
    return item.resolved.noisySource ? item.resolved.steadyKey : item.resolved.version;
}

bool EffectKeyMatches(const KeptSource& k, const CpuItem& item, const std::array<const Texture*, KeptSource::kEffectTextures>& textures,
                      const ScreenVertex* vertices, size_t count) {
    if (!(k.valid || k.candidate) || k.effects != item.resolved.effects || k.noisy != (item.resolved.noisySource != nullptr) ||
        k.effectsVersion != EffectKeyVersion(item) ||
        k.effectsOwner.expired() || k.effectsOwner.owner_before(item.resolved.keep) ||
        item.resolved.keep.owner_before(k.effectsOwner) || k.alongLine != item.alongLine ||
        k.targetWidth != item.tex->width() || k.targetHeight != item.tex->height() || !SameRect(k.viewport, item.viewport) ||
        k.vertices.size() != count)
        return false;
    for (size_t i = 0; i < textures.size(); ++i) {
        const Texture* t = textures[i];
        if (k.effectTextures[i] != t) return false;
        if (t && (k.effectUpdates[i] != t->updateCount() || k.effectFilters[i] != static_cast<uint8_t>(t->filterMode) ||
                  k.effectWraps[i] != static_cast<uint8_t>(t->wrapMode)))
            return false;
    }
    for (size_t i = 0; i < count; ++i)
        if (!SameVertex(k.vertices[i], vertices[i], item.resolved.usesWorld)) return false;
    return true;
}

// The kept colours of an effect item that lays its colour by its own alpha, or a slot to fill
// with them as it is drawn: an item is kept from its second drawing unchanged in a row (the
// first only notes its key), so an item that changes every frame costs no more than before;
// but an item drawn through its material's first effects (values untouched since the material
// was made or copied, looked up in this frame or the one before) is kept from its first
// drawing, so a level's items given their own materials as it starts are laid from their kept
// colours from the frame after: shaded pixel by pixel, working its colours out as it is drawn
// costs about what drawing it as it comes does.
// One laid through its colour's table as it comes (`byTable`) is cheaper drawn so than filled,
// and keeps the noting drawing (whose room's pages are taken ahead meanwhile).
// Null when the item is drawn as it comes. A slot is given up only when its item was not drawn
// in this frame or the one before, a noted key before kept colours.
KeptSource* FindKeptEffect(CpuItem& item, const ScreenVertex* vertices, size_t count, bool byTable) {
    if (!item.resolved.source || item.lidIndex >= 0) return nullptr;
    const auto textures = EffectTexturesOf(item);
    const unsigned frame = render_detail::State().framesDrawn;
    auto& kept = KeptEffectSources();
    KeptSource* seen = nullptr;
    for (KeptSource& k : kept) {
        if (!EffectKeyMatches(k, item, textures, vertices, count)) continue;
        if (k.busy) return nullptr;  // the same item twice in one pass: drawn as it comes
        k.lastFrame = frame;
        if (k.valid) {
            const KeptUse use = UseOfKept(item.limit, {k.x0, k.y0, k.x1, k.y1}, k.worked);
            if (!EmptyBox(use.fill) && EmptyBox(use.lay)) {
                // Nothing worked out that it draws: worked out anew where it draws.
                seen = &k;
                break;
            }
            k.busy = true;
            item.keptFill = !EmptyBox(use.fill);
            item.keptLay = use.lay;
            if (item.keptFill) {
                item.limit = use.fill;  // the strip beyond the worked part
                k.spoilt.store(false, std::memory_order_relaxed);
                k.worked = {std::min(k.worked[0], use.fill[0]), std::min(k.worked[1], use.fill[1]),
                            std::max(k.worked[2], use.fill[2]), std::max(k.worked[3], use.fill[3])};
            }
            ++RenderDevice::Get().stats().keptEffectItems;
            return &k;
        }
        seen = &k;
        break;
    }
    int x0 = 0, x1 = 0;
    if (!KeptBox(item, vertices, count, x0, x1)) return nullptr;
    const size_t pixels = static_cast<size_t>(x1 - x0) * static_cast<size_t>(item.rowEnd - item.rowBegin);
    if (pixels > kKeptEffectRoom[0].second) return nullptr;
    KeptSource* slot = seen;
    if (!slot) {
        auto stale = [&](const KeptSource& k) { return !k.busy && frame - k.lastFrame > 1; };
        for (KeptSource& k : kept) {
            // A busy slot is being filled (neither valid nor noted until its pass ends).
            const bool empty = (!k.valid && !k.candidate) || k.effectsOwner.expired();
            if (k.busy || k.capacity < pixels || !(empty || stale(k))) continue;
            // The least room that holds the item; then an empty slot, a noted key, and the
            // colours drawn longest ago.
            auto rank = [](const KeptSource& s) { return !s.valid && !s.candidate ? 0 : s.candidate ? 1 : 2; };
            if (!slot || k.capacity < slot->capacity ||
                (k.capacity == slot->capacity &&
                 (rank(k) < rank(*slot) || (rank(k) == rank(*slot) && k.lastFrame < slot->lastFrame))))
                slot = &k;
        }
        if (!slot) return nullptr;
    }
    KeptSource& k = *slot;
    if (!seen) {
        // Its key noted: drawn as it comes this time, unless its effects are its material's first.
        k.valid = false;
        k.candidate = true;
        k.lastFrame = frame;
        k.effects = item.resolved.effects;
        k.effectsOwner = item.resolved.keep;
        k.noisy = item.resolved.noisySource != nullptr;
        k.effectsVersion = EffectKeyVersion(item);
        for (size_t i = 0; i < textures.size(); ++i) {
            k.effectTextures[i] = textures[i];
            k.effectUpdates[i] = textures[i] ? textures[i]->updateCount() : 0;
            k.effectFilters[i] = textures[i] ? static_cast<uint8_t>(textures[i]->filterMode) : 0;
            k.effectWraps[i] = textures[i] ? static_cast<uint8_t>(textures[i]->wrapMode) : 0;
        }
        NoteScreenKey(k, item, vertices, count);
        if (!item.resolved.materialsFirst || byTable) {
            TakeRoomAhead(k, pixels);
            return nullptr;
        }
    }
    // Seen unchanged again (or first seen through its material's first effects): its colours
    // are worked out as it is drawn, into the slot's room.
    if (!k.colorData || k.capacity < pixels || (k.noisy && !k.noiseData)) return nullptr;
    k.candidate = false;
    k.busy = true;
    k.spoilt.store(false, std::memory_order_relaxed);
    k.x0 = x0, k.x1 = x1, k.y0 = item.rowBegin, k.y1 = item.rowEnd;
    // Worked out where the drawing may draw (all of it unless limited).
    k.worked = Meet(item.limit, {k.x0, k.y0, k.x1, k.y1});
    item.limit = k.worked;
    item.keptLay = {};
    item.keptFill = true;  // each band clears its own rows before drawing into them
    return &k;
}

// A prepared item's source takes its room when its first item is noted: zeroed pages from the C
// allocator, enough for any kept item, given memory only where used and never taken again.
bool TakeOwnRoom(KeptSource& k) {
    if (k.ownRoom) return true;
    k.ownRoom.reset(std::calloc(kKeptPixels, sizeof(Color) + sizeof(uint32_t)));
    if (!k.ownRoom) return false;
    k.colorData = static_cast<Color*>(k.ownRoom.get());
    k.wordData = reinterpret_cast<uint32_t*>(k.colorData + kKeptPixels);
    k.capacity = kKeptPixels;
    return true;
}

// Finds the kept source of an item, or one to fill as it is drawn; null when the item is drawn
// as it comes (its textures are not all known, all sources are in use, it is too large, or it
// is seen for the first time). As with effect items, an item is kept from its second drawing
// unchanged in a row: the first only notes its key, so an item that moves or changes every frame
// works out no colours that the next frame cannot use.
KeptSource* FindKept(CpuItem& item, const ScreenVertex* vertices, size_t count) {
    const PixelItem& v = item.preparedItem;
    for (size_t i = 0; i < PixelItem::kTextures; ++i)
        if (!v.textures[i].empty() && !v.keep[i]) return nullptr;
    static uint64_t uses = 0;
    ++uses;
    const unsigned frame = render_detail::State().framesDrawn;
    auto& kept = KeptSources();
    KeptSource* seen = nullptr;
    for (KeptSource& k : kept) {
        if (!KeptMatches(k, item, vertices, count)) continue;
        if (k.busy) return nullptr;  // the same item twice in one pass: drawn as it comes
        k.lastUse = uses;
        k.lastFrame = frame;
        if (k.valid) {
            k.busy = true;
            item.keptFill = false;
            item.keptLay = Meet(item.limit, k.worked);
            return &k;
        }
        seen = &k;
        break;
    }
    int x0 = 0, x1 = 0;
    if (!KeptBox(item, vertices, count, x0, x1)) return nullptr;
    const size_t pixels = static_cast<size_t>(x1 - x0) * static_cast<size_t>(item.rowEnd - item.rowBegin);
    if (pixels > kKeptPixels) return nullptr;
    KeptSource* slot = seen;
    if (!slot) {
        // An empty one (or one whose item is gone), else the one least recently drawn; but a
        // source drawn from or noted in this frame or the one before stays its item's: with more
        // items than sources the first keep theirs and the others are drawn as they come,
        // instead of each taking the room of the one before it.
        auto empty = [](const KeptSource& k) {
            if (!k.valid && !k.candidate) return true;
            for (size_t i = 0; i < PixelItem::kTextures; ++i)
                if (k.held[i] && k.textures[i].expired()) return true;
            return false;
        };
        for (KeptSource& k : kept) {
            if (k.busy || (!empty(k) && frame - k.lastFrame <= 1)) continue;
            if (!slot || (empty(k) && !empty(*slot)) || (empty(k) == empty(*slot) && k.lastUse < slot->lastUse)) slot = &k;
        }
        if (!slot) return nullptr;
    }
    KeptSource& k = *slot;
    if (!seen) {
        // Noted only: drawn as it comes this time.
        k.valid = false;
        k.candidate = true;
        k.lastUse = uses;
        k.lastFrame = frame;
        k.program = item.prepared;
        k.values.textures = v.textures;
        k.values.colors = v.colors;
        k.values.floats = v.floats;
        k.values.ints = v.ints;
        for (size_t i = 0; i < PixelItem::kTextures; ++i) {
            k.textures[i] = v.keep[i];
            k.held[i] = static_cast<bool>(v.keep[i]);
            k.updates[i] = v.keep[i] ? v.keep[i]->updateCount() : 0;
        }
        NoteScreenKey(k, item, vertices, count);
        if (TakeOwnRoom(k)) TakeRoomAhead(k, pixels);
        return nullptr;
    }
    // Seen unchanged again: its colours are worked out as it is drawn. Over a target of words a
    // drawing reads the colour only where it is not opaque (`wordData`).
    k.candidate = false;
    if (!TakeOwnRoom(k)) return nullptr;
    k.busy = true;
    k.spoilt.store(false, std::memory_order_relaxed);
    k.x0 = x0, k.x1 = x1, k.y0 = item.rowBegin, k.y1 = item.rowEnd;
    // Worked out whole, whatever the limit: later drawings lay it under any limit.
    k.worked = {k.x0, k.y0, k.x1, k.y1};
    item.limit = k.worked;
    item.keptLay = {};
    // Each band clears its own rows before drawing into them.
    item.keptFill = true;
    ++RenderDevice::Get().stats().keptItemFills;
    return &k;
}

// The kept colours of rows [rowBegin, rowEnd) of an item being filled, made empty.
void ClearKeptRows(const CpuItem& item, int rowBegin, int rowEnd) {
    KeptSource& k = *item.kept;
    // The part this drawing works out (item.limit, inside the box).
    const int y0 = std::max({rowBegin, k.y0, item.limit[1]}), y1 = std::min({rowEnd, k.y1, item.limit[3]});
    const int x0 = std::max(k.x0, item.limit[0]), x1 = std::min(k.x1, item.limit[2]);
    if (y0 >= y1 || x0 >= x1) return;
    const size_t w = static_cast<size_t>(k.x1 - k.x0);
    const Color none(0, 0, 0, std::numeric_limits<float>::quiet_NaN());
    if (x0 == k.x0 && x1 == k.x1) {
        if (k.wordData) {
            std::fill(k.wordData + static_cast<size_t>(y0 - k.y0) * w, k.wordData + static_cast<size_t>(y1 - k.y0) * w, 0u);
            return;
        }
        std::fill(k.colorData + static_cast<size_t>(y0 - k.y0) * w, k.colorData + static_cast<size_t>(y1 - k.y0) * w, none);
        return;
    }
    const size_t from = static_cast<size_t>(x0 - k.x0), n = static_cast<size_t>(x1 - x0);
    for (int y = y0; y < y1; ++y) {
        const size_t at = static_cast<size_t>(y - k.y0) * w + from;
        if (k.wordData) std::fill(k.wordData + at, k.wordData + at + n, 0u);
        else std::fill(k.colorData + at, k.colorData + at + n, none);
    }
}

// Rows [rowBegin, rowEnd) of a kept item: its kept colours laid over the target, each pixel
// as drawing the item's triangles lays it.
void KeptRows(const CpuItem& item, int rowBegin, int rowEnd) {
    const KeptSource& k = *item.kept;
    const int y0 = std::max({rowBegin, k.y0, item.keptLay[1]}), y1 = std::min({rowEnd, k.y1, item.keptLay[3]});
    // The columns [x0, x1) of the kept box it lays: each row's kept colours from x0 on.
    const int x0 = std::max(k.x0, item.keptLay[0]), x1 = std::min(k.x1, item.keptLay[2]);
    if (x0 >= x1) return;
    const size_t keptW = static_cast<size_t>(k.x1 - k.x0), skip = static_cast<size_t>(x0 - k.x0);
    const size_t w = static_cast<size_t>(x1 - x0);
    const size_t stride = static_cast<size_t>(item.tex->width());
    const StencilTest* test = item.tested ? &item.test : nullptr;
    const uint8_t* stencil = item.stencil ? item.stencil->data() : nullptr;
    const RenderTexture& tex = *item.tex;
    // A noisy item's pixels show where their noise passes this drawing's thresholds.
    const effects::NoiseThresholds thresholds = k.noisy ? effects::NoiseThresholdsOf(item.resolved) : effects::NoiseThresholds{};
    for (int y = y0; y < y1; ++y) {
        const Color* source = k.colorData + static_cast<size_t>(y - k.y0) * keptW + skip;
        const float* noise = k.noisy ? k.noiseData + static_cast<size_t>(y - k.y0) * keptW + skip : nullptr;
        const size_t rowIndex = static_cast<size_t>(y) * stride + static_cast<size_t>(x0);
#if defined(__SSE2__)
        if (item.words && k.wordData) {
            // Opaque colours store their own word whatever lies below: only the others are blended.
            const float* unit = pixel_words::ByteUnits();
            const uint32_t* kept = k.wordData + static_cast<size_t>(y - k.y0) * keptW + skip;
            uint32_t* row = item.words + rowIndex;
            auto lay = [&](size_t i) __attribute__((always_inline)) {
                const uint32_t word = kept[i];
                if (word == 0) return;
                if (noise && !thresholds.Shows(noise[i])) return;
                if (test && !test->Passes(stencil ? stencil[rowIndex + i] : uint8_t{0})) return;
                row[i] = word != KeptSource::kTranslucentWord
                             ? word
                             : pixel_lanes::Pack(pixel_lanes::SourceOver(_mm_loadu_ps(&source[i].r), pixel_lanes::Unpack(row[i], unit)));
            };
            size_t i = 0;
            if (!noise && !test) {
                // Four at a time: four opaque words (an alpha byte of 255; no pixel and a blended
                // colour have 0) are stored as they are, four of no pixel leave the target.
                const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
                for (; i + 4 <= w; i += 4) {
                    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kept + i));
                    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(four, alpha), alpha)) == 0xFFFF) {
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), four);
                        continue;
                    }
                    if (_mm_movemask_epi8(_mm_cmpeq_epi32(four, _mm_setzero_si128())) == 0xFFFF) continue;
                    for (size_t j = i; j < i + 4; ++j) lay(j);
                }
            }
            for (; i < w; ++i) lay(i);
            continue;
        }
        if (item.words) {
            const float* unit = pixel_words::ByteUnits();
            uint32_t* row = item.words + rowIndex;
            for (size_t i = 0; i < w; ++i) {
                if (std::isnan(source[i].a)) continue;
                if (noise && !thresholds.Shows(noise[i])) continue;
                if (test && !test->Passes(stencil ? stencil[rowIndex + i] : uint8_t{0})) continue;
                row[i] = pixel_lanes::Pack(pixel_lanes::SourceOver(_mm_loadu_ps(&source[i].r), pixel_lanes::Unpack(row[i], unit)));
            }
            continue;
        }
#endif
        const uint32_t* words = k.wordData ? k.wordData + static_cast<size_t>(y - k.y0) * keptW + skip : nullptr;
        for (size_t i = 0; i < w; ++i) {
            const Color& s = source[i];
            if (words ? words[i] == 0 : std::isnan(s.a)) continue;
            if (noise && !thresholds.Shows(noise[i])) continue;
            const size_t index = rowIndex + i;
            if (test && !test->Passes(stencil ? stencil[index] : uint8_t{0})) continue;
            if (item.words) item.words[index] = pixel_words::Pack(SourceOver(s, pixel_words::Unpack(item.words[index])));
            else item.pixels[index] = tex.Stored(SourceOver(s, item.pixels[index]));
        }
    }
}

// Pixel programs, drawn exactly as a pixel shader would.

// Rows a thread draws of the waiting items at a time.
constexpr int kCpuBandRows = 4;

// The pixels [from, to) of a row of an affine triangle whose texture coordinate lies within
// `radius` of (0.5, 0.5) at their centres, one pixel in from each end of that run (left as it is
// when there is none); the row's part of each edge function as CpuTriangle works it out.
// With `widen`, the run one pixel out from each end instead (the pixels the disc may reach).
void SpeedLineHiddenRun(const ScreenVertex& v0, const ScreenVertex& v1, const ScreenVertex& v2, double row0, double row1,
                        double row2, double ey0, double ey1, double ey2, double invArea, double radius, double spanMin,
                        double spanMax, int& from, int& to, bool widen = false) {
    auto uvAt = [&](double px) {
        const double w0 = row0 - ey0 * (px - v1.x), w1 = row1 - ey1 * (px - v2.x), w2 = row2 - ey2 * (px - v0.x);
        return std::pair{(w0 * v0.uv.x + w1 * v1.uv.x + w2 * v2.uv.x) * invArea - 0.5,
                         (w0 * v0.uv.y + w1 * v1.uv.y + w2 * v2.uv.y) * invArea - 0.5};
    };
    // Along the row the coordinate is a + b t at the pixel centre x + 0.5 = spanMin + 0.5 + t.
    const auto [au, av] = uvAt(spanMin + 0.5);
    const auto [bu1, bv1] = uvAt(spanMin + 1.5);
    const double bu = bu1 - au, bv = bv1 - av;
    const double qa = bu * bu + bv * bv, qb = 2.0 * (au * bu + av * bv), qc = au * au + av * av - radius * radius;
    if (!(qa > 0.0)) return;
    const double disc = qb * qb - 4.0 * qa * qc;
    if (!(disc > 0.0) || !std::isfinite(disc)) return;
    const double root = std::sqrt(disc);
    const double t0 = (-qb - root) / (2.0 * qa), t1 = (-qb + root) / (2.0 * qa);
    const double first = widen ? std::max(std::floor(spanMin + t0) - 1.0, spanMin) : std::max(std::ceil(spanMin + t0) + 1.0, spanMin);
    const double last = widen ? std::min(std::ceil(spanMin + t1) + 1.0, spanMax - 1.0) : std::min(std::floor(spanMin + t1) - 1.0, spanMax - 1.0);
    if (!(first <= last)) return;
    from = static_cast<int>(first);
    to = static_cast<int>(last) + 1;
}

// A target word laid through an eyelid item's byte table.
inline uint32_t LidWord(const std::array<uint8_t, 1024>& table, uint32_t d) {
    return uint32_t{table[d >> 24]} << 24 | uint32_t{table[256 + ((d >> 16) & 0xFF)]} << 16 |
           uint32_t{table[512 + ((d >> 8) & 0xFF)]} << 8 | uint32_t{table[768 + (d & 0xFF)]};
}

// The pixels [from, to) of a row of an affine triangle whose texture coordinate lies inside
// `box` at their centres, one pixel in from each end of that run (left as it is when there is
// none); the row's part of each edge function as CpuTriangle works it out.
void LidBoxRun(const ScreenVertex& v0, const ScreenVertex& v1, const ScreenVertex& v2, double row0, double row1, double row2,
               double ey0, double ey1, double ey2, double invArea, const effects::UvBox& box, double spanMin, double spanMax,
               int& from, int& to) {
    auto uvAt = [&](double px) {
        const double w0 = row0 - ey0 * (px - v1.x), w1 = row1 - ey1 * (px - v2.x), w2 = row2 - ey2 * (px - v0.x);
        return std::pair{(w0 * v0.uv.x + w1 * v1.uv.x + w2 * v2.uv.x) * invArea, (w0 * v0.uv.y + w1 * v1.uv.y + w2 * v2.uv.y) * invArea};
    };
    // Each coordinate is a + b t at the pixel centre x + 0.5 = spanMin + 0.5 + t.
    const auto [au, av] = uvAt(spanMin + 0.5);
    const auto [bu1, bv1] = uvAt(spanMin + 1.5);
    double t0 = 0.0, t1 = spanMax - spanMin;
    // Narrows [t0, t1] to where a + b t lies in [lo, hi]; false when nowhere.
    auto within = [&](double a, double b, double lo, double hi) {
        const double slack = 1e-5 * (1.0 + std::fabs(a));
        lo += slack, hi -= slack;
        if (b == 0.0) return a >= lo && a <= hi;
        const double ta = (lo - a) / b, tb = (hi - a) / b;
        t0 = std::max(t0, std::min(ta, tb));
        t1 = std::min(t1, std::max(ta, tb));
        return t0 <= t1;
    };
    if (!within(au, bu1 - au, box.uMin, box.uMax) || !within(av, bv1 - av, box.vMin, box.vMax)) return;
    const double first = std::max(std::ceil(spanMin + t0) + 1.0, spanMin), last = std::min(std::floor(spanMin + t1) - 1.0, spanMax - 1.0);
    if (!(first <= last)) return;
    from = static_cast<int>(first);
    to = static_cast<int>(last) + 1;
}

// Draws the pixels of one triangle that lie in rows [rowBegin, rowEnd).
void CpuTriangle(const CpuItem& item, ScreenVertex v0, ScreenVertex v1, ScreenVertex v2, int rowBegin, int rowEnd) {
    // Rows first: most triangles of the waiting items lie outside a band altogether.
    const double triMinY = std::floor(std::min({v0.y, v1.y, v2.y})), triMaxY = std::ceil(std::max({v0.y, v1.y, v2.y}));
    if (!(triMinY < static_cast<double>(rowEnd)) || !(triMaxY > static_cast<double>(rowBegin))) return;
    double area = Edge(v0, v1, v2.x, v2.y);
    if (area == 0.0 || !std::isfinite(area)) return;
    if (area < 0.0) {
        std::swap(v1, v2);
        area = -area;
    }
    const RenderTexture& tex = *item.tex;
    const Rect& viewport = item.viewport;
    double clipMinX = std::max({0.0, static_cast<double>(viewport.xMin()), static_cast<double>(item.limit[0])});
    double clipMinY = std::max({static_cast<double>(rowBegin), static_cast<double>(viewport.yMin()), static_cast<double>(item.limit[1])});
    double clipMaxX = std::min({static_cast<double>(tex.width()), static_cast<double>(viewport.xMax()), static_cast<double>(item.limit[2])});
    double clipMaxY = std::min({static_cast<double>(tex.height()), static_cast<double>(viewport.yMax()),
                                static_cast<double>(rowEnd), static_cast<double>(item.limit[3])});
    double minX = std::max(clipMinX, std::floor(std::min({v0.x, v1.x, v2.x})));
    double minY = std::max(clipMinY, triMinY);
    double maxX = std::min(clipMaxX, std::ceil(std::max({v0.x, v1.x, v2.x})));
    double maxY = std::min(clipMaxY, triMaxY);
    if (minX >= maxX || minY >= maxY) return;
    const bool own0 = OwnsEdge(v1, v2), own1 = OwnsEdge(v2, v0), own2 = OwnsEdge(v0, v1);
    Color* const pixels = item.pixels;
    uint32_t* const words = item.words;
    const size_t stride = static_cast<size_t>(tex.width());
    const double invArea = 1.0 / area;
    const bool affine = v0.invW == v1.invW && v1.invW == v2.invW && v0.invW > 0.0;
    const effects::ResolvedProgram& resolved = item.resolved;
    const StencilTest* test = item.tested ? &item.test : nullptr;
    const uint8_t* stencil = item.stencil ? item.stencil->data() : nullptr;
    const PreparedPixelProgram* prepared = item.prepared;
    const bool world = resolved ? resolved.usesWorld : !prepared || prepared->usesWorld;
    KeptSource* fill = item.kept && item.keptFill ? item.kept : nullptr;
    // A program that draws whole rows, drawn opaque, untested and unkept over words: a row at once.
    const bool byRows = prepared && prepared->row && !resolved && !prepared->source && affine && words && !test && !fill &&
                        !item.lidBytes && !(item.gapHalf >= 0.0) && !(item.speedLineHidden > 0.0f);
    // A noisy item being kept works out its colours without the noise's test, and the noises.
    const bool noisy = fill && fill->noisy;
    const effects::NoiseThresholds thresholds = noisy ? effects::NoiseThresholdsOf(resolved) : effects::NoiseThresholds{};
    PixelInput in;
    in.material = item.material;
    in.texture = item.texture;
    in.alongLine = item.alongLine;
    // Corners of one colour give that colour everywhere (interpolating it would only round it).
    const bool oneColour = SameBits(v0.color, v1.color) && SameBits(v1.color, v2.color);
    const std::array<uint8_t, 1024>* lids = affine && words ? item.lidBytes : nullptr;
    // Rows wholly inside an eyelid gap draw nothing (affine: the ends of a row's span bound its
    // texture coordinate), whatever the lids show.
    const double gapOnly = affine ? item.gapHalf : -1.0;
    const double lidGap = lids ? item.lidHalfGap : gapOnly;
    const bool lidEverywhere = lids && item.lidBox.everywhere();
    // The speed lines' hidden disc, narrowed by a margin far above the rounding of the per-pixel
    // texture coordinate and of the test itself (affine only: the coordinate is linear along a row).
    const double uvSize = std::max({std::fabs(v0.uv.x), std::fabs(v0.uv.y), std::fabs(v1.uv.x), std::fabs(v1.uv.y),
                                    std::fabs(v2.uv.x), std::fabs(v2.uv.y)});
    const double hidden =
        affine && item.speedLineHidden > 0.0f ? static_cast<double>(item.speedLineHidden) - 1e-4 * (1.0 + uvSize) : -1.0;
    // Where lid pixels are laid through a table, the disc widened by the same margin bounds the
    // pixels it may hide.
    const double mayHide = affine && lids && item.speedLineHidden > 0.0f
                               ? static_cast<double>(item.speedLineHidden) + 1e-4 * (1.0 + uvSize)
                               : -1.0;
    // Lids over a point-sampled picture of one colour only inside a box (a stand-in's outline
    // round its flat middle): outside the box a pixel's colour is its texel's, since the gap is
    // the only other thing that reads its place (effects::UniformLidsHalfGap), so the colour of a
    // run of pixels on one texel is worked out once and laid by its alpha over each. So are all
    // the lid pixels of such lids without a table (the box lies in their gap).
    const Texture2D* pointPicture = item.texture ? item.texture->asTexture2D() : nullptr;
    const bool byTexel = ((lids && !lidEverywhere) || (item.lidTexels && affine && words)) && !fill && !test && oneColour &&
                         resolved.source && pointPicture && pointPicture->filterMode == FilterMode::Point && !(hidden > 0.0) &&
                         !(mayHide > 0.0);
    const float texelsX = pointPicture ? static_cast<float>(pointPicture->width()) : 0.0f;
    const float texelsY = pointPicture ? static_cast<float>(pointPicture->height()) : 0.0f;
#if defined(__SSE2__)
    const float* unit = pixel_words::ByteUnits();
#endif
    // A pixel's source colour (and noise) kept as the item is drawn: a pixel outside the box or
    // covered twice, or a colour without alpha, spoils the kept colours.
    auto keep = [fill, noisy](int x, int y, Color source, float noise) {
        const bool inBox = x >= fill->x0 && x < fill->x1 && y >= fill->y0 && y < fill->y1;
        const size_t at =
            inBox ? static_cast<size_t>(x - fill->x0) + static_cast<size_t>(y - fill->y0) * static_cast<size_t>(fill->x1 - fill->x0) : 0;
        Color* kept = inBox ? &fill->colorData[at] : nullptr;
        const bool covered = kept && (fill->wordData ? fill->wordData[at] != 0 : !std::isnan(kept->a));
        if (!kept || covered || std::isnan(source.a)) {
            fill->spoilt.store(true, std::memory_order_relaxed);
            return;
        }
        *kept = source;
        if (noisy) fill->noiseData[at] = noise;
        // Laid by an alpha of 1 over any finite target colour, a colour is itself.
        if (fill->wordData) fill->wordData[at] = source.a == 1.0f ? pixel_words::Pack(source) : KeptSource::kTranslucentWord;
    };
    const ScreenVertex* edges[3][2] = {{&v1, &v2}, {&v2, &v0}, {&v0, &v1}};
    // Each edge function is (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x): its row part
    // is worked out once a row, the rest per pixel (the same operations in the same order).
    const double ex0 = v2.x - v1.x, ey0 = v2.y - v1.y, ex1 = v0.x - v2.x, ey1 = v0.y - v2.y, ex2 = v1.x - v0.x,
                 ey2 = v1.y - v0.y;
    for (int y = static_cast<int>(minY); y < static_cast<int>(maxY); ++y) {
        const double py = y + 0.5;
        // The row's span: where each edge function can be >= 0 (a pixel of slack either side;
        // the exact test below decides every pixel).
        double spanMin = minX, spanMax = maxX;
        if (!NarrowRowSpan(edges, py, spanMin, spanMax)) continue;
        const double row0 = ex0 * (py - v1.y), row1 = ex1 * (py - v2.y), row2 = ex2 * (py - v0.y);
        const size_t rowIndex = static_cast<size_t>(y) * stride;
        in.y = y;
        auto covered = [&](int x) {
            const double px = x + 0.5;
            const double w0 = row0 - ey0 * (px - v1.x), w1 = row1 - ey1 * (px - v2.x), w2 = row2 - ey2 * (px - v0.x);
            if (w0 < 0.0 || w1 < 0.0 || w2 < 0.0) return false;
            return !((w0 == 0.0 && !own0) || (w1 == 0.0 && !own1) || (w2 == 0.0 && !own2));
        };
        // A lid pixel's noise, kept beside its colour: its texture coordinate worked out as below
        // (lids are affine), so the noise is the one the pixel by pixel way keeps.
        auto LidUv = [&](int x) {
            const double px = x + 0.5;
            const double w0 = row0 - ey0 * (px - v1.x), w1 = row1 - ey1 * (px - v2.x), w2 = row2 - ey2 * (px - v0.x);
            const float c0 = static_cast<float>(w0 * invArea), c1 = static_cast<float>(w1 * invArea),
                        c2 = static_cast<float>(w2 * invArea);
            return v0.uv * c0 + v1.uv * c1 + v2.uv * c2;
        };
        auto LidNoise = [&](int x) {
            const Vector2 uv = LidUv(x);
            float noise = 0.0f;
            effects::NoisesOf(resolved, &uv, &noise, 1);
            return noise;
        };
        // Pixels [first, last] of a lid row kept as the lids' one source colour, each with its noise.
        auto KeepLidRun = [&](int first, int last) {
            constexpr int kRun = 256;
            Vector2 uvs[kRun];
            float noises[kRun] = {};
            for (int from = first; from <= last; from += kRun) {
                const int n = std::min(kRun, last - from + 1);
                if (noisy) {
                    for (int i = 0; i < n; ++i) uvs[i] = LidUv(from + i);
                    effects::NoisesOf(resolved, uvs, noises, n);
                }
                for (int i = 0; i < n; ++i) keep(from + i, y, item.lidSource, noises[i]);
            }
        };
        if (byRows) {
            // The covered pixels are one run (each edge test is monotone along the row).
            int first = static_cast<int>(spanMin), last = static_cast<int>(spanMax) - 1;
            while (first <= last && !covered(first)) ++first;
            while (last >= first && !covered(last)) --last;
            if (first > last) continue;
            PixelRow run;
            run.words = words + rowIndex + static_cast<size_t>(first);
            run.y = y;
            run.first = first;
            run.count = last - first + 1;
            run.row0 = row0, run.row1 = row1, run.row2 = row2, run.ey0 = ey0, run.ey1 = ey1, run.ey2 = ey2;
            run.x0 = v0.x, run.x1 = v1.x, run.x2 = v2.x, run.invArea = invArea;
            run.uv0 = v0.uv, run.uv1 = v1.uv, run.uv2 = v2.uv;
            prepared->row(item.preparedItem, run);
            continue;
        }
        // Pixels [tableFrom, tableTo) of a lid row inside the picture's one-colour box.
        int tableFrom = 0, tableTo = 0;
        if (lids || gapOnly >= 0.0) {
            // The texture coordinate's y over the row's span (affine: its ends bound it), with
            // room for the rounding of the per-pixel interpolation.
            auto uvY = [&](double px) {
                const double w0 = row0 - ey0 * (px - v1.x), w1 = row1 - ey1 * (px - v2.x), w2 = row2 - ey2 * (px - v0.x);
                return (w0 * v0.uv.y + w1 * v1.uv.y + w2 * v2.uv.y) * invArea;
            };
            const double ya = uvY(spanMin + 0.5), yb = uvY(spanMax - 0.5);
            const double lo = std::min(ya, yb), hi = std::max(ya, yb);
            const double slack = 1e-5 * (1.0 + std::max(std::fabs(lo), std::fabs(hi)));
            if (lo > 0.5 - lidGap + slack && hi < 0.5 + lidGap - slack) continue;  // all in the gap
            // A gap of 0 hides nothing: every row is a lid's.
            const bool inLid = lids && (lidGap == 0.0 || lo >= 0.5 + lidGap + slack || hi <= 0.5 - lidGap - slack);
            // Speed lines hide a disc of a lid row: laid by runs, as inside a box.
            if (inLid && (!lidEverywhere || mayHide > 0.0))
                LidBoxRun(v0, v1, v2, row0, row1, row2, ey0, ey1, ey2, invArea, item.lidBox, spanMin, spanMax, tableFrom, tableTo);
            if (inLid && lidEverywhere && !(mayHide > 0.0)) {
                // All in a lid: the covered pixels are one run (each edge test is monotone along
                // the row), found from both ends and laid through the byte table.
                int first = static_cast<int>(spanMin), last = static_cast<int>(spanMax) - 1;
                while (first <= last && !covered(first)) ++first;
                while (last >= first && !covered(last)) --last;
                uint32_t* row = words + rowIndex;
                for (int x = first; x <= last; ++x) row[x] = LidWord(*lids, row[x]);
                if (fill) KeepLidRun(first, last);
                continue;
            }
        }
        // Pixels [hideFrom, hideTo) of the row lie inside the disc the speed lines hide, and
        // [nearFrom, nearTo) are those it may reach.
        int hideFrom = 0, hideTo = 0, nearFrom = 0, nearTo = 0;
        // The texel whose colour `texelSource` is (byTexel): none yet in this row.
        float texelX = std::numeric_limits<float>::quiet_NaN(), texelY = texelX;
        Color texelSource;
        if (hidden > 0.0) SpeedLineHiddenRun(v0, v1, v2, row0, row1, row2, ey0, ey1, ey2, invArea, hidden, spanMin, spanMax, hideFrom, hideTo);
        if (mayHide > 0.0 && tableFrom < tableTo)
            SpeedLineHiddenRun(v0, v1, v2, row0, row1, row2, ey0, ey1, ey2, invArea, mayHide, spanMin, spanMax, nearFrom, nearTo, true);
        for (int x = static_cast<int>(spanMin); x < static_cast<int>(spanMax); ++x) {
            if (x >= hideFrom && x < hideTo) {
                x = hideTo - 1;
                continue;
            }
            if (x >= tableFrom && x < tableTo && !(x >= nearFrom && x < nearTo)) {
                // A lid pixel inside the one-colour box: laid through the byte table, as a lid row is.
                if (covered(x)) {
                    words[rowIndex + static_cast<size_t>(x)] = LidWord(*lids, words[rowIndex + static_cast<size_t>(x)]);
                    if (fill) keep(x, y, item.lidSource, noisy ? LidNoise(x) : 0.0f);
                }
                continue;
            }
            const double px = x + 0.5;
            const double w0 = row0 - ey0 * (px - v1.x);
            const double w1 = row1 - ey1 * (px - v2.x);
            const double w2 = row2 - ey2 * (px - v0.x);
            if (w0 < 0.0 || w1 < 0.0 || w2 < 0.0) continue;
            if ((w0 == 0.0 && !own0) || (w1 == 0.0 && !own1) || (w2 == 0.0 && !own2)) continue;
            const size_t index = static_cast<size_t>(x) + rowIndex;
            // An item being kept works out the colours of the pixels the stencil hides too.
            const bool passes = !test || test->Passes(stencil ? stencil[index] : uint8_t{0});
            if (!passes && !fill) continue;
            double b0 = w0 * invArea, b1 = w1 * invArea, b2 = w2 * invArea;
            float c0, c1, c2;
            if (affine) {  // one depth for the three corners (an orthographic view): no division
                c0 = static_cast<float>(b0), c1 = static_cast<float>(b1), c2 = static_cast<float>(b2);
            } else {
                double iw = b0 * v0.invW + b1 * v1.invW + b2 * v2.invW;
                if (iw <= 0.0) continue;
                c0 = static_cast<float>(b0 * v0.invW / iw);
                c1 = static_cast<float>(b1 * v1.invW / iw);
                c2 = static_cast<float>(b2 * v2.invW / iw);
            }
            in.uv = v0.uv * c0 + v1.uv * c1 + v2.uv * c2;
            in.vertexColor = oneColour ? v0.color : v0.color * c0 + v1.color * c1 + v2.color * c2;
            if (world) in.world = v0.world * c0 + v1.world * c1 + v2.world * c2;
            in.x = x;
            if (byTexel) {
                // The gap's test as the effect program makes it, then the texel the picture's
                // point sampling reads.
                if (std::fabs(in.uv.y - 0.5f) < item.lidHalfGap) continue;
                const float fx = std::floor(in.uv.x * texelsX), fy = std::floor(in.uv.y * texelsY);
                if (std::isfinite(fx) && std::isfinite(fy)) {
                    if (!(fx == texelX && fy == texelY)) {
                        Color given;
                        if (!resolved.source(resolved.effects, in, given)) continue;
                        texelSource = given;
                        texelX = fx, texelY = fy;
                    }
#if defined(__SSE2__)
                    words[index] =
                        pixel_lanes::Pack(pixel_lanes::SourceOver(pixel_lanes::Of(texelSource), pixel_lanes::Unpack(words[index], unit)));
#else
                    words[index] = pixel_words::Pack(SourceOver(texelSource, pixel_words::Unpack(words[index])));
#endif
                    continue;
                }
            }
            if (fill) {
                Color source;
                float noise = 0.0f;
                if (!resolved) {
                    source = prepared->source(item.preparedItem, in);
                } else {
                    // Given through memory: kept apart so that a program's colour stays in registers.
                    Color given;
                    if (noisy ? !resolved.noisySource(resolved.effects, in, given, noise) : !resolved.source(resolved.effects, in, given))
                        continue;  // hidden: kept as not covered
                    source = given;
                }
                keep(x, y, source, noise);
                if (!passes) continue;
                if (noisy && !thresholds.Shows(noise)) continue;
#if defined(__SSE2__)
                if (words) {  // the same blend and bytes in lanes
                    words[index] = pixel_lanes::Pack(pixel_lanes::SourceOver(pixel_lanes::Of(source), pixel_lanes::Unpack(words[index], unit)));
                    continue;
                }
#endif
                const Color d = words ? pixel_words::Unpack(words[index]) : pixels[index];
                const Color out = SourceOver(source, d);
                if (words) words[index] = pixel_words::Pack(out);
                else pixels[index] = tex.Stored(out);
                continue;
            }
            in.destination = words ? pixel_words::Unpack(words[index]) : pixels[index];
            Color out;
            if (resolved) {
                if (!resolved.shade(resolved.effects, in, out)) continue;  // the target stays as it is
            } else if (prepared) {
                out = prepared->Shade(item.preparedItem, in);
            } else {
                out = (*item.program)(in);
            }
#if defined(__SSE2__)
            if (words) {  // the same bytes as pixel_words::Pack, packed in lanes
                words[index] = pixel_lanes::Pack(pixel_lanes::Of(out));
                continue;
            }
#endif
            if (words) words[index] = pixel_words::Pack(out);
            else pixels[index] = tex.Stored(out);
        }
    }
}

}  // namespace

bool Graphics::PrepareKeptEffectRoom() {
    // The slots of large items: the whole frame's and the four of up to 256 K pixels.
    constexpr size_t kLargeSlots = kKeptEffectRoom[0].first + kKeptEffectRoom[1].first;
    // At most 4 MB of colours and 1 MB of words asked for at a time.
    constexpr size_t kStepPixels = size_t{256} * 1024;
    // The step before is still being taken: nothing more is asked until it is.
    if (pages::RangesTaken() < pages::RangesAsked()) return true;
    const size_t screen = static_cast<size_t>(std::max(Screen::width(), 1)) * static_cast<size_t>(std::max(Screen::height(), 1));
    auto& kept = KeptEffectSources();
    for (size_t i = 0; i < kLargeSlots; ++i) {
        KeptSource& k = kept[i];
        const size_t wanted = std::min(k.capacity, screen / 4);
        if (!k.colorData || k.pagesAhead >= wanted) continue;
        const size_t from = k.pagesAhead, more = std::min(wanted - from, kStepPixels);
        const size_t asked = pages::RangesAsked();
        AskColourPages(k, from, more);
        // Not asked: the kernel cannot take pages ahead, and the fills' writes take them.
        if (pages::RangesAsked() == asked) return false;
        k.pagesAhead = from + more;
        return true;
    }
    return false;
}

namespace draw_detail {

// The source words of a plain picture's rectangle (what sampling it gives, see PictureRows), kept
// from one drawing of the picture to the next while the picture's content (`updateCount()`),
// filter, wrap, rectangle, texture coordinate and colour stay the same: drawing it again copies
// or blends them instead of sampling. Main thread only (the workers fill the ones their items
// use); a texture's entries are dropped when it dies.
struct KeptPicture {
    const Texture2D* picture = nullptr;
    uint64_t updates = 0;
    FilterMode filter = FilterMode::Point;
    TextureWrapMode wrap = TextureWrapMode::Clamp;
    PictureRect rect;
    std::vector<uint32_t> words;  // (x1 - x0) per row, rows y0 to y1
    bool valid = false;
    bool busy = false;  // an item waiting to be drawn uses it
    uint64_t lastUse = 0;
};

}  // namespace draw_detail

namespace {

// Slots for the large pictures of one frame: a level draws up to a dozen (walls, floors, panels,
// the page's margins). Fewer slots than a frame's pictures would make each one push out the one
// drawn next, so that every picture is sampled again, into new room, in every frame.
constexpr size_t kKeptPictures = 16;
// The most pixels all kept pictures cover together (about four and a half 1280 x 720 frames).
constexpr size_t kKeptPicturePixels = size_t{4096} * 1024;

std::array<KeptPicture, kKeptPictures>& KeptPictures() {
    // Kept for the whole process: textures destroyed during static destruction still find it.
    static auto* kept = new std::array<KeptPicture, kKeptPictures>();
    return *kept;
}

bool SamePictureRect(const PictureRect& a, const PictureRect& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && SameBits(a.au, b.au) &&
           SameBits(a.bu, b.bu) && SameBits(a.cu, b.cu) && SameBits(a.av, b.av) && SameBits(a.bv, b.bv) &&
           SameBits(a.cv, b.cv) && SameBits(a.color, b.color) && a.blended == b.blended &&
           SameBits(a.modulate, b.modulate);
}

size_t PictureArea(const PictureRect& r) { return static_cast<size_t>(r.x1 - r.x0) * static_cast<size_t>(r.y1 - r.y0); }

// The kept words of a picture item, or a slot to fill as it is drawn; null when it cannot be
// kept (too large, or every slot is in use by the items waiting).
KeptPicture* FindKeptPicture(CpuItem& item) {
    static uint64_t uses = 0;
    ++uses;
    const Texture2D& picture = *item.picture;
    auto& kept = KeptPictures();
    for (KeptPicture& k : kept) {
        if (k.valid && k.picture == &picture && k.updates == picture.updateCount() && k.filter == picture.filterMode &&
            k.wrap == picture.wrapMode && SamePictureRect(k.rect, item.pictureRect)) {
            if (k.busy) return nullptr;  // the same picture twice in one pass: sampled as it comes
            k.busy = true;
            k.lastUse = uses;
            item.keptPictureFill = false;
            return &k;
        }
    }
    const size_t area = PictureArea(item.pictureRect);
    if (area > kKeptPicturePixels) return nullptr;
    // Room: the least recently drawn pictures make way until this one fits the budget.
    KeptPicture* slot = nullptr;
    for (KeptPicture& k : kept)
        if (!k.busy && (!slot || (!k.valid && slot->valid) || (k.valid == slot->valid && k.lastUse < slot->lastUse)))
            slot = &k;
    if (!slot) return nullptr;
    for (;;) {
        size_t used = 0;
        KeptPicture* oldest = nullptr;
        for (KeptPicture& k : kept) {
            if (&k == slot || !k.valid) continue;
            used += PictureArea(k.rect);
            if (!k.busy && (!oldest || k.lastUse < oldest->lastUse)) oldest = &k;
        }
        if (used + area <= kKeptPicturePixels) break;
        if (!oldest) return nullptr;
        oldest->valid = false;
    }
    KeptPicture& k = *slot;
    k.valid = false;
    k.busy = true;
    k.lastUse = uses;
    k.picture = &picture;
    k.updates = picture.updateCount();
    k.filter = picture.filterMode;
    k.wrap = picture.wrapMode;
    k.rect = item.pictureRect;
    k.words.resize(area);
    item.keptPictureFill = true;
    return &k;
}

#if defined(__SSE2__)
// SdlBlend of two pixels in 16-bit lanes (b, g, r, a of each): the same arithmetic, lane by lane.
inline __m128i BlendLanes(__m128i s, __m128i d, bool premultiplied) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i full = _mm_set1_epi16(255);
    const __m128i rest = _mm_sub_epi16(full, alpha);
    if (premultiplied) {
        // s + (255 - a) d / 255 in every lane; x / 255 is (x + 1 + (x >> 8)) >> 8 for x <= 65025.
        const __m128i x = _mm_mullo_epi16(rest, d);
        const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
        return _mm_add_epi16(s, q);
    }
    // Colours d + ((s - d) a >> 8): bits 8 to 23 of the signed product; alpha a + (d (255 - a) >> 8).
    const __m128i diff = _mm_sub_epi16(s, d);
    const __m128i lo = _mm_mullo_epi16(diff, alpha), hi = _mm_mulhi_epi16(diff, alpha);
    const __m128i colours = _mm_add_epi16(d, _mm_or_si128(_mm_srli_epi16(lo, 8), _mm_slli_epi16(hi, 8)));
    const __m128i alphas = _mm_add_epi16(alpha, _mm_srli_epi16(_mm_mullo_epi16(d, rest), 8));
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    __m128i out = _mm_or_si128(_mm_and_si128(alphaLanes, alphas), _mm_andnot_si128(alphaLanes, colours));
    // Alpha 255 takes the source, alpha 0 leaves the target.
    const __m128i opaque = _mm_cmpeq_epi16(alpha, full), clear = _mm_cmpeq_epi16(alpha, _mm_setzero_si128());
    out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
    return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
}
#endif

#if defined(__SSE2__)
// The run's pixels four at a time, as far as four go: four opaque source pixels replace the
// target's, four clear ones that `leaves` says leave it are passed over, the rest are blended by
// `lanes` (two pixels in 16-bit lanes, source and target). Returns how many pixels it did.
template <class Leaves, class Lanes>
int BlendFours(uint32_t* target, const uint32_t* source, int count, Leaves&& leaves, Lanes&& lanes) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i alphas = _mm_and_si128(s, alphaBytes);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alphaBytes)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), s);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xFFFF && leaves(s)) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        const __m128i low = lanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i high = lanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_packus_epi16(low, high));
    }
    return i;
}
#endif

// Blends `count` source words over the target's as the device blends (SdlBlend).
void BlendRun(uint32_t* target, const uint32_t* source, int count, bool premultiplied) {
    int i = 0;
#if defined(__SSE2__)
    // A clear source pixel leaves the target unless, premultiplied, its colour adds to it.
    i = BlendFours(
        target, source, count,
        [&](__m128i s) { return !premultiplied || _mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF; },
        [&](__m128i s, __m128i d) { return BlendLanes(s, d, premultiplied); });
#endif
    for (; i < count; ++i) target[i] = SdlBlend(source[i], target[i], premultiplied);
}

// Blends `count` source words over the target's as the device's alpha blitter lays a picture of
// its own format (ARGB words over ARGB words, unmodulated): alpha 0 leaves the target, 255 replaces
// it, else each colour (s a >> 8) + (d (255 - a) >> 8) and alpha (s 255 >> 8) + (d (255 - a) >> 8).
// (A picture of bytes in another order takes the other blitter, BlendRun.)
void BlendWordsRun(uint32_t* target, const uint32_t* source, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    auto lanes = [&](__m128i s, __m128i d) {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i times = _mm_or_si128(_mm_and_si128(alphaLanes, full), _mm_andnot_si128(alphaLanes, a));
        const __m128i out = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, times), 8),
                                          _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8));
        const __m128i opaque = _mm_cmpeq_epi16(a, full), clear = _mm_cmpeq_epi16(a, zero);
        const __m128i laid = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
        return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, laid));
    };
    i = BlendFours(target, source, count, [](__m128i) { return true; }, lanes);
#endif
    for (; i < count; ++i) {
        const uint32_t s = source[i], d = target[i], a = s >> 24;
        if (a == 0) continue;
        if (a == 255) {
            target[i] = s;
            continue;
        }
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t times = shift == 24 ? 255 : a;
            out |= ((((s >> shift) & 0xFF) * times >> 8) + (((d >> shift) & 0xFF) * (255 - a) >> 8)) << shift;
        }
        target[i] = out;
    }
}

// `count` texels (r | g << 8 | b << 16 | a << 24) as ARGB words, four at a time where it can.
void SwapRedAndBlue(uint32_t* out, const Color32* texels, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i alphaGreen = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
    const __m128i redBlue = _mm_set1_epi32(0x00FF00FF);
    for (; i + 4 <= count; i += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
        // b << 16 | r with its two halves swapped is r << 16 | b.
        __m128i rb = _mm_and_si128(t, redBlue);
        rb = _mm_shufflehi_epi16(_mm_shufflelo_epi16(rb, _MM_SHUFFLE(2, 3, 0, 1)), _MM_SHUFFLE(2, 3, 0, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_and_si128(t, alphaGreen), rb));
    }
#endif
    for (; i < count; ++i) {
        uint32_t t;
        std::memcpy(&t, &texels[i], 4);
        out[i] = (t & 0xFF00FF00u) | ((t & 0xFFu) << 16) | ((t >> 16) & 0xFFu);
    }
}

// Lays `count` source words over the target's: copied when opaque, else blended as the device
// blends (SdlBlend).
void LayPictureRun(uint32_t* target, const uint32_t* source, int count, const PictureRect& p) {
    if (!p.blended) std::memcpy(target, source, static_cast<size_t>(count) * 4);
    else BlendRun(target, source, count, !Unmodulated(p.modulate));
}

// Draws rows [rowBegin, rowEnd) of a turned picture of one colour: its fill colour over each of
// its triangles' pixels as the device covers them, within its box, triangle after triangle.
void DeviceTriangleRows(const CpuItem& item, const DeviceTriangle* triangles, int rowBegin, int rowEnd) {
    const PictureRect& p = item.pictureRect;
    const int y0 = std::max(rowBegin, p.y0), y1 = std::min(rowEnd, p.y1);
    if (y0 >= y1) return;
    const size_t stride = static_cast<size_t>(item.tex->width());
    uint32_t run[64];
    if (p.blended) std::fill(run, run + 64, p.fillSource);
    for (size_t t = 0; t < item.deviceTriangleCount; ++t) {
        const DeviceTriangle& tri = triangles[t];
        for (int y = std::max(y0, tri.y0), last = std::min(y1, tri.y1); y < last; ++y) {
            int x0 = 0, x1 = 0;
            DeviceTriangleSpan(tri, y, x0, x1);
            x0 = std::max(x0, p.x0), x1 = std::min(x1, p.x1);
            if (x0 >= x1) continue;
            uint32_t* row = item.words + static_cast<size_t>(y) * stride;
            if (!p.blended) {
                std::fill(row + x0, row + x1, p.fillSource);
                continue;
            }
            for (int x = x0; x < x1; x += 64) BlendRun(row + x, run, std::min(64, x1 - x), true);
        }
    }
}

// Draws rows [rowBegin, rowEnd) of textured triangles as the device's software rasteriser draws
// them, triangle after triangle: over each pixel it covers, the texel at the quotients of the
// texel planes (TexturedTriangle) by the area, truncated, stepped along the row as quotient and
// remainder; the texel times the corners' bytes (each t m / 255), premultiplied by its alpha below
// 255 when blended and laid as s + (255 - a) d / 255, else stored.
void TexturedTriangleRows(const CpuItem& item, const TexturedTriangle* triangles, int rowBegin, int rowEnd) {
    const PictureRect& p = item.pictureRect;
    const int y0 = std::max(rowBegin, p.y0), y1 = std::min(rowEnd, p.y1);
    if (y0 >= y1) return;
    const size_t stride = static_cast<size_t>(item.tex->width());
    const Texture2D& picture = *item.texturedPicture;
    const Color32* texels = picture.devicePixels().data();
    const int64_t tw = picture.width(), th = picture.height();
    const Color32 m = p.modulate;
    const bool modulated = !Unmodulated(m);
    // floor(n / d) for d > 0
    auto floorDiv = [](int64_t n, int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); };
    for (size_t t = 0; t < item.texturedTriangleCount; ++t) {
        const TexturedTriangle& tri = triangles[t];
        const int64_t area = tri.area;
        // Along a row each plane grows by the same step: its quotient by a whole part, its
        // remainder by the rest.
        const int64_t stepX = tri.w0a * tri.s20x + tri.w1a * tri.s21x, stepY = tri.w0a * tri.s20y + tri.w1a * tri.s21y;
        const int64_t wholeX = floorDiv(stepX, area), restX = stepX - wholeX * area;
        const int64_t wholeY = floorDiv(stepY, area), restY = stepY - wholeY * area;
        for (int y = std::max(y0, tri.cover.y0), last = std::min(y1, tri.cover.y1); y < last; ++y) {
            int x0 = 0, x1 = 0;
            DeviceTriangleSpan(tri.cover, y, x0, x1);
            x0 = std::max(x0, p.x0), x1 = std::min(x1, p.x1);
            if (x0 >= x1) continue;
            const int64_t w0 = tri.w0a * x0 + tri.w0b * y + tri.w0c, w1 = tri.w1a * x0 + tri.w1b * y + tri.w1c;
            // Inside the triangle every edge function is at least 0, so the planes are too (the
            // corners' texels are): the device's truncation is the floor.
            const int64_t nx = std::max<int64_t>(0, w0 * tri.s20x + w1 * tri.s21x + tri.s2xArea);
            const int64_t ny = std::max<int64_t>(0, w0 * tri.s20y + w1 * tri.s21y + tri.s2yArea);
            int64_t qx = nx / area, rx = nx % area, qy = ny / area, ry = ny % area;
            uint32_t* row = item.words + static_cast<size_t>(y) * stride;
            for (int x = x0; x < x1; ++x) {
                const Color32& c = texels[static_cast<size_t>(std::clamp<int64_t>(qy, 0, th - 1) * tw + std::clamp<int64_t>(qx, 0, tw - 1))];
                uint32_t a = c.a, r = c.r, g = c.g, b = c.b;
                if (modulated) r = r * m.r / 255, g = g * m.g / 255, b = b * m.b / 255, a = a * m.a / 255;
                if (p.blended) {
                    if (a < 255) r = r * a / 255, g = g * a / 255, b = b * a / 255;
                    row[x] = SdlBlend(a << 24 | r << 16 | g << 8 | b, row[x], true);
                } else {
                    row[x] = a << 24 | r << 16 | g << 8 | b;
                }
                qx += wholeX, rx += restX;
                if (rx >= area) rx -= area, ++qx;
                qy += wholeY, ry += restY;
                if (ry >= area) ry -= area, ++qy;
            }
        }
    }
}

// Draws rows [rowBegin, rowEnd) of pictureRect's part of a render texture's words stretched over
// the item's whole stretched rectangle as the device stretches a picture of linear filtering (SDL's
// bilinear stretch, byte for byte): each channel of pixel (i, j) of the whole is ((128 - fx)
// ((128 - fy) a + fy b) + fx ((128 - fy) c + fy d)) >> 14 from the four texels around it (a, c on
// its texel row, b, d on the next; fx, fy the 7-bit fractions of LinearStretch), the two rows'
// blend not rounded before the columns'. Then copied, or blended as the device lays a picture of
// its own format (BlendWordsRun). A pixel's word is its own, whatever part of the whole is drawn.
void StretchedRows(const CpuItem& item, int rowBegin, int rowEnd) {
    const PictureRect& p = item.pictureRect;
    const int y0 = std::max(rowBegin, p.y0), y1 = std::min(rowEnd, p.y1);
    if (p.x0 >= p.x1 || y0 >= y1) return;
    const int sw = item.stretchWidth, sh = item.stretchHeight, dw = item.stretchW, dh = item.stretchH;
    const LinearStretch& across = item.stretchAcross;
    const LinearStretch& down = item.stretchDown;
    const size_t stride = static_cast<size_t>(item.tex->width());
    // The part's columns of the whole, and the texel columns they read (the first of each pair).
    const int jBegin = p.x0 - item.stretchX0, jEnd = p.x1 - item.stretchX0;
    auto columnOf = [&](int j) {
        if (j < across.before) return 0;
        if (j > dw - 1 - across.after) return sw - 2;
        return (across.start + j * across.step) >> 16;
    };
    // Worked out from an even column (the pairs below are stored aligned) to the one after the last read.
    const int cBegin = columnOf(jBegin) & ~1, cEnd = std::min(sw, columnOf(jEnd - 1) + 2);
    // The source row's two texel rows blended, four 16-bit channels a texel (each at most
    // 128 x 255), and a run of finished words.
    alignas(16) int16_t blended[kMaxStretchedWidth * 4];
    constexpr int kRun = 256;
    uint32_t run[kRun];
    for (int y = y0; y < y1; ++y) {
        const int i = y - item.stretchY0;
        const int at = down.start + i * down.step;
        const bool edge = i < down.before || i > dh - 1 - down.after;
        const int texelRow = edge ? (i < down.before ? 0 : sh - 1) : at >> 16;
        const int16_t fy = static_cast<int16_t>(edge ? 0 : (at >> 9) & 127);
        const uint32_t* r0 = item.stretchWords + static_cast<size_t>(texelRow) * static_cast<size_t>(sw);
        const uint32_t* r1 = edge ? r0 : r0 + sw;
#if defined(__SSE2__)
        {
            const __m128i w0 = _mm_set1_epi16(static_cast<int16_t>(128 - fy)), w1 = _mm_set1_epi16(fy);
            const __m128i zero = _mm_setzero_si128();
            int c = cBegin;
            for (; c + 2 <= cEnd; c += 2) {
                const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + c)), zero);
                const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + c)), zero);
                _mm_store_si128(reinterpret_cast<__m128i*>(blended + 4 * c), _mm_add_epi16(_mm_mullo_epi16(a, w0), _mm_mullo_epi16(b, w1)));
            }
            for (; c < cEnd; ++c)
                for (int k = 0; k < 4; ++k)
                    blended[4 * c + k] = static_cast<int16_t>((128 - fy) * static_cast<int>((r0[c] >> (8 * k)) & 0xFF) +
                                                              fy * static_cast<int>((r1[c] >> (8 * k)) & 0xFF));
        }
#else
        for (int c = cBegin; c < cEnd; ++c)
            for (int k = 0; k < 4; ++k)
                blended[4 * c + k] = static_cast<int16_t>((128 - fy) * static_cast<int>((r0[c] >> (8 * k)) & 0xFF) +
                                                          fy * static_cast<int>((r1[c] >> (8 * k)) & 0xFF));
#endif
        uint32_t* row = item.words + static_cast<size_t>(y) * stride + static_cast<size_t>(item.stretchX0);
        for (int from = jBegin; from < jEnd; from += kRun) {
            const int to = std::min(jEnd, from + kRun);
            for (int j = from; j < to; ++j) {
                int column, fx;
                if (j < across.before) {
                    column = 0, fx = 0;
                } else if (j > dw - 1 - across.after) {
                    column = sw - 2, fx = 128;
                } else {
                    const int u = across.start + j * across.step;
                    column = u >> 16, fx = (u >> 9) & 127;
                }
                const int16_t* t = blended + 4 * column;
#if defined(__SSE2__)
                const __m128i pair = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t)),
                                                        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t + 4)));
                const __m128i weights = _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(fx) << 16 | static_cast<uint32_t>(128 - fx)));
                const __m128i sums = _mm_srli_epi32(_mm_madd_epi16(pair, weights), 14);
                const __m128i shorts = _mm_packs_epi32(sums, sums);
                run[j - from] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(shorts, shorts)));
#else
                uint32_t word = 0;
                for (int k = 0; k < 4; ++k)
                    word |= static_cast<uint32_t>(((128 - fx) * t[k] + fx * t[4 + k]) >> 14) << (8 * k);
                run[j - from] = word;
#endif
            }
            if (p.blended) BlendWordsRun(row + from, run, to - from);
            else std::memcpy(row + from, run, static_cast<size_t>(to - from) * 4);
        }
    }
}

// Draws rows [rowBegin, rowEnd) of a plain picture filling a rectangle of whole pixels: the
// device's copy of a picture (opaque: times its colour) or its alpha blend (modulated by its
// bytes, SdlBlend), filtered as Texture::Sample filters it, with the texture coordinate an
// affine function of the pixel centre. A kept picture copies its kept words instead of
// sampling, or fills them as it samples.
void PictureRows(const CpuItem& item, int rowBegin, int rowEnd) {
    const PictureRect& p = item.pictureRect;
    const int x0 = p.x0, x1 = p.x1;
    const int y0 = std::max(rowBegin, p.y0), y1 = std::min(rowEnd, p.y1);
    if (x0 >= x1 || y0 >= y1) return;
    const size_t stride = static_cast<size_t>(item.tex->width());
    const size_t keptWidth = static_cast<size_t>(x1 - x0);
    if (p.fill) {
        for (int y = y0; y < y1; ++y) {
            uint32_t* row = item.words + static_cast<size_t>(y) * stride;
            if (!p.blended) {
                std::fill(row + x0, row + x1, p.fillSource);
                continue;
            }
            uint32_t run[64];
            std::fill(run, run + 64, p.fillSource);
            for (int x = x0; x < x1; x += 64) BlendRun(row + x, run, std::min(64, x1 - x), true);
        }
        return;
    }
    KeptPicture* const kept = item.keptPicture;
    if (kept && !item.keptPictureFill) {
        for (int y = y0; y < y1; ++y)
            LayPictureRun(item.words + static_cast<size_t>(y) * stride + static_cast<size_t>(x0),
                          kept->words.data() + static_cast<size_t>(y - p.y0) * keptWidth, x1 - x0, p);
        return;
    }
    const Texture2D& picture = *item.picture;
    const Color32* texels = picture.devicePixels().data();
    const int tw = picture.width(), th = picture.height();
    constexpr int kRun = 256;
    uint32_t run[kRun];
    if (p.direct) {
        // Texels as they are: RGBA bytes swapped into ARGB words.
        const bool modulated = p.blended && !Unmodulated(p.modulate);
        for (int y = y0; y < y1; ++y) {
            uint32_t* row = item.words + static_cast<size_t>(y) * stride;
            const Color32* source = texels + static_cast<size_t>(p.texelY + (y - p.y0)) * static_cast<size_t>(tw) +
                                    static_cast<size_t>(p.texelX);
            for (int from = x0; from < x1; from += kRun) {
                const int count = std::min(x1, from + kRun) - from;
                SwapRedAndBlue(run, source + (from - x0), count);
                if (modulated)
                    for (int i = 0; i < count; ++i) run[i] = SdlSource(run[i], p.modulate);
                LayPictureRun(row + from, run, count, p);
            }
        }
        return;
    }
    const TextureWrapMode wrap = picture.wrapMode;
    const bool point = picture.filterMode == FilterMode::Point;
    const TexelSampler sampler(picture);
    // Blended, the texel is rounded to bytes as the device's stretch leaves it and modulated
    // afterwards; opaque, the colour multiplies the sample before it is rounded.
    const Color tintColor = p.blended ? Color::white() : p.color;
    auto floorToInt = [](float v) {
        const int i = static_cast<int>(v);
        return static_cast<float>(i) > v ? i - 1 : i;
    };
    // Texel coordinates far outside the picture (or not finite) take the sampler's own path.
    const float limit = 1.0e8f;
#if defined(__SSE2__)
    const __m128 k = _mm_set1_ps(1.0f / 255.0f), zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f),
                 full = _mm_set1_ps(255.0f), magic = _mm_set1_ps(8388608.0f);
    const __m128 tint = _mm_setr_ps(tintColor.r, tintColor.g, tintColor.b, tintColor.a);
    const __m128i none = _mm_setzero_si128();
    auto texel = [&](int x, int y) {
        uint32_t t;
        std::memcpy(&t, &texels[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(tw)], 4);
        const __m128i lanes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(t)), none), none);
        return _mm_mul_ps(_mm_cvtepi32_ps(lanes), k);  // r, g, b, a
    };
    auto lerp = [](__m128 a, __m128 b, __m128 t) { return _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), t)); };
    auto word = [&](__m128 c) {
        c = _mm_min_ps(_mm_max_ps(_mm_mul_ps(c, tint), zero), one);  // NaN reads 0
        const __m128i bytes = _mm_cvttps_epi32(_mm_sub_ps(_mm_add_ps(_mm_mul_ps(c, full), magic), magic));
        const __m128i bgra = _mm_shuffle_epi32(bytes, _MM_SHUFFLE(3, 0, 1, 2));
        const __m128i shorts = _mm_packs_epi32(bgra, bgra);
        return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(shorts, shorts)));
    };
#endif
    auto wrapX = [&](int x) { return x >= 0 && x < tw ? x : WrapTexelCoord(x, tw, wrap); };
    auto wrapY = [&](int y) { return y >= 0 && y < th ? y : WrapTexelCoord(y, th, wrap); };
    if (p.oneColour) {
        // Every sample of a picture of one colour is that colour (each interpolation of equal
        // texels gives the texel): one word for the whole rectangle.
#if defined(__SSE2__)
        const uint32_t one = word(texel(p.oneX, p.oneY));
#else
        const uint32_t one =
            pixel_words::Pack(sampler.Sample(Vector2((p.oneX + 0.5f) / tw, (p.oneY + 0.5f) / th)) * tintColor);
#endif
        const uint32_t source = p.blended && !Unmodulated(p.modulate) ? SdlSource(one, p.modulate) : one;
        std::fill(run, run + kRun, source);
        for (int y = y0; y < y1; ++y) {
            uint32_t* row = item.words + static_cast<size_t>(y) * stride;
            for (int from = x0; from < x1; from += kRun) LayPictureRun(row + from, run, std::min(kRun, x1 - from), p);
        }
        return;
    }
    // A row is sampled in runs into `run`, then laid over the target (and kept).
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = item.words + static_cast<size_t>(y) * stride;
        uint32_t* keptRow = kept ? kept->words.data() + static_cast<size_t>(y - p.y0) * keptWidth : nullptr;
        const double py = y + 0.5;
        const double rowU = p.bu * py + p.cu, rowV = p.bv * py + p.cv;
        for (int from = x0; from < x1; from += kRun) {
            const int to = std::min(x1, from + kRun);
            for (int x = from; x < to; ++x) {
                const double px = x + 0.5;
                const Vector2 uv(static_cast<float>(p.au * px + rowU), static_cast<float>(p.av * px + rowV));
                const float fx = uv.x * static_cast<float>(tw), fy = uv.y * static_cast<float>(th);
                uint32_t& out = run[x - from];
#if defined(__SSE2__)
                if (std::fabs(fx) < limit && std::fabs(fy) < limit) {
                    __m128 c;
                    if (point) {
                        c = texel(wrapX(floorToInt(fx)), wrapY(floorToInt(fy)));
                    } else {
                        const float sx = fx - 0.5f, sy = fy - 0.5f;
                        const int ix = floorToInt(sx), iy = floorToInt(sy);
                        const __m128 tx = _mm_set1_ps(sx - static_cast<float>(ix)), ty = _mm_set1_ps(sy - static_cast<float>(iy));
                        const int xa = wrapX(ix), xb = wrapX(ix + 1), ya = wrapY(iy), yb = wrapY(iy + 1);
                        c = lerp(lerp(texel(xa, ya), texel(xb, ya), tx), lerp(texel(xa, yb), texel(xb, yb), tx), ty);
                    }
                    out = word(c);
                    continue;
                }
#endif
                out = pixel_words::Pack(sampler.Sample(uv) * tintColor);
            }
            const int count = to - from;
            if (p.blended && !Unmodulated(p.modulate))
                for (int i = 0; i < count; ++i) run[i] = SdlSource(run[i], p.modulate);
            if (keptRow) std::memcpy(keptRow + (from - x0), run, static_cast<size_t>(count) * 4);
            LayPictureRun(row + from, run, count, p);
        }
    }
}

// A premultiplied channel c of alpha a made straight: (c 255 + a / 2) / a, at most 255, as
// kStraight[a][c] (row 0 unused).
constexpr auto kStraight = [] {
    std::array<std::array<uint8_t, 256>, 256> table{};
    for (uint32_t a = 1; a < 256; ++a)
        for (uint32_t c = 0; c < 256; ++c) table[a][c] = static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
    return table;
}();

// One layer pixel `l` that passes the test laid over `target`: clear leaves it, opaque replaces
// it (SdlBlend of an opaque source), else its colour is made straight and blended.
__attribute__((flatten)) inline void LayLayerPixel(uint32_t l, uint32_t& target) {
    const uint32_t a = l >> 24;
    if (a == 0) return;
    if (a == 255) {
        target = l;
        return;
    }
    const std::array<uint8_t, 256>& row = kStraight[a];
    auto straight = [&](int shift) { return static_cast<uint32_t>(row[(l >> shift) & 0xFF]) << shift; };
    target = SdlBlend(a << 24 | straight(16) | straight(8) | straight(0), target, false);
}

// One row of LayerRows over [x0, x1): `valueAt(x)` is the stored value or mask alpha the test
// reads at x; `stored`, when given, is the row of stored values itself (so sixteen pixels of one
// failing value are passed over at once).
template <class ValueAt>
void LayerRow(const uint32_t* layer, uint32_t* target, int x0, int x1, const std::array<uint8_t, 256>& passes,
              const ValueAt& valueAt, const uint8_t* stored = nullptr) {
    int x = x0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
    // Four pixels: the clear ones and those whose test fails leave the target; four opaque ones
    // that pass replace it at once; the rest are laid one by one.
    auto four = [&](int at) __attribute__((always_inline)) {
        const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(layer + at));
        const __m128i alphas = _mm_srli_epi32(words, 24);
        const int clear = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(alphas, zero)));
        if (clear == 0xF) return;
        const int pass = (passes[valueAt(at)] != 0) | (passes[valueAt(at + 1)] != 0) << 1 |
                         (passes[valueAt(at + 2)] != 0) << 2 | (passes[valueAt(at + 3)] != 0) << 3;
        const int lay = pass & ~clear & 0xF;
        if (lay == 0) return;
        if (lay == 0xF && _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(alphas, full))) == 0xF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + at), words);
            return;
        }
        for (int i = 0; i < 4; ++i)
            if (lay >> i & 1) LayLayerPixel(layer[at + i], target[at + i]);
    };
    for (; x + 16 <= x1; x += 16) {
        // Sixteen clear layer pixels (most of a run's box is clear), or sixteen of one stored
        // value that fails the test, leave the target.
        const __m128i* at = reinterpret_cast<const __m128i*>(layer + x);
        const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(at), _mm_loadu_si128(at + 1)),
                                         _mm_or_si128(_mm_loadu_si128(at + 2), _mm_loadu_si128(at + 3)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(any, 24), zero)) == 0xFFFF) continue;
        if (stored && !passes[stored[x]]) {
            const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stored + x));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(values, _mm_set1_epi8(static_cast<char>(stored[x])))) == 0xFFFF) continue;
        }
        four(x), four(x + 4), four(x + 8), four(x + 12);
    }
    for (; x + 4 <= x1; x += 4) four(x);
#endif
    for (; x < x1; ++x)
        if (passes[valueAt(x)]) LayLayerPixel(layer[x], target[x]);
}

// Rows [rowBegin, rowEnd) of the end of a run drawn into a layer on the CPU stage: what the
// device does with its read-back layer, pixel for pixel. A layer pixel that is clear or fails the
// test (the stencil's stored value, or a sprite-masked run's mask alpha) leaves the target; else
// its premultiplied colour is made straight again (each channel (c 255 + a / 2) / a, at most
// 255), as the read-back layer is uploaded, and laid over the target as the device lays that
// upload, an untinted picture (SdlBlend).
void LayerRows(const CpuItem& item, int rowBegin, int rowEnd) {
    const PictureRect& p = item.pictureRect;
    const int y0 = std::max(rowBegin, p.y0), y1 = std::min(rowEnd, p.y1);
    const size_t stride = static_cast<size_t>(item.tex->width());
    const uint8_t* stencil = item.stencil && !item.masked ? item.stencil->data() : nullptr;
    const std::array<uint8_t, 256>& passes = *item.passes;
    for (int y = y0; y < y1; ++y) {
        const size_t rowIndex = static_cast<size_t>(y) * stride;
        const uint32_t* layer = item.layer + rowIndex;
        uint32_t* target = item.words + rowIndex;
        if (!item.masked) {
            const uint8_t* stored = stencil ? stencil + rowIndex : nullptr;
            if (stored) LayerRow(layer, target, p.x0, p.x1, passes, [stored](int x) { return stored[x]; }, stored);
            else LayerRow(layer, target, p.x0, p.x1, passes, [](int) { return uint8_t{0}; });
            continue;
        }
        if (item.maskShape) {
            // The masks' shapes as read back over the box: their alpha.
            const uint32_t* shape = item.maskShape + static_cast<size_t>(y - item.maskY0) * static_cast<size_t>(item.maskStride);
            const int shapeX0 = item.maskX0;
            LayerRow(layer, target, p.x0, p.x1, passes, [shape, shapeX0](int x) { return static_cast<uint8_t>(shape[x - shapeX0] >> 24); });
            continue;
        }
        // The masks' rectangles that reach this row, as spans of x: alpha 255 inside, 0 outside.
        int spans[kMaskRectsAtMost][2];
        int spanCount = 0;
        for (int r = 0; r < item.maskRectCount && spanCount < kMaskRectsAtMost; ++r) {
            const std::array<int, 4>& m = item.maskRects[r];
            if (y >= m[1] && y < m[3] && m[0] < m[2]) spans[spanCount][0] = m[0], spans[spanCount][1] = m[2], ++spanCount;
        }
        LayerRow(layer, target, p.x0, p.x1, passes, [&spans, spanCount](int x) {
            for (int k = 0; k < spanCount; ++k)
                if (x >= spans[k][0] && x < spans[k][1]) return uint8_t{255};
            return uint8_t{0};
        });
    }
}

// Eyelids of one colour (effects::UniformLidsHalfGap) whose corners share one colour: the byte
// each channel of a target word becomes where a lid shows, worked out by the effect program
// itself for every byte (alpha blending treats the channels apart), kept with the batch.
// A picture of one colour only inside a box (a stand-in's flat middle) gives the table of that
// colour, worked out at a texture coordinate inside the box and a lid.
void PrepareLids(CpuItem& item, DrawContext::Batch& b, const ScreenVertex* vertices, size_t count) {
    effects::UvBox box;
    const float halfGap = effects::UniformLidsHalfGap(item.resolved, item.texture, &box);
    if (!(halfGap >= 0.0f) || count == 0) return;
    for (size_t i = 1; i < count; ++i)
        if (!SameBits(vertices[i].color, vertices[0].color)) return;
    PixelInput in;
    in.texture = item.texture;
    in.alongLine = item.alongLine;
    if (box.everywhere()) {
        in.uv = Vector2(0.5f, 1.5f + halfGap);  // inside a lid (the picture is one colour anywhere)
    } else if (halfGap == 0.0f) {
        in.uv = Vector2(box.uMin, box.vMin);  // a corner: outside any speed lines' disc
    } else if (box.vMax >= 0.5f + halfGap) {
        in.uv = Vector2(0.5f * (box.uMin + box.uMax), box.vMax);
    } else if (box.vMin <= 0.5f - halfGap) {
        in.uv = Vector2(0.5f * (box.uMin + box.uMax), box.vMin);
    } else {
        // The box lies in the gap: every lid pixel is outside it.
        item.lidHalfGap = halfGap;
        item.lidBox = box;
        item.lidTexels = true;
        return;
    }
    in.vertexColor = vertices[0].color;
    std::array<uint8_t, 1024> bytes{};
    const float* unit = pixel_words::ByteUnits();
    for (int v = 0; v < 256; ++v) {
        in.destination = Color(unit[v], unit[v], unit[v], unit[v]);
        Color out;
        if (!item.resolved.shade(item.resolved.effects, in, out)) return;
        const uint32_t word = pixel_words::Pack(out);
        bytes[static_cast<size_t>(v)] = static_cast<uint8_t>(word >> 24);
        bytes[static_cast<size_t>(256 + v)] = static_cast<uint8_t>(word >> 16);
        bytes[static_cast<size_t>(512 + v)] = static_cast<uint8_t>(word >> 8);
        bytes[static_cast<size_t>(768 + v)] = static_cast<uint8_t>(word);
    }
    item.lidIndex = static_cast<int>(b.lidBytes.size());
    item.lidHalfGap = halfGap;
    item.lidBox = box;
    b.lidBytes.push_back(bytes);
    Color source;
    if (item.resolved.source && item.resolved.source(item.resolved.effects, in, source)) item.lidSource = source;
}

}  // namespace

void draw_detail::ForgetKeptPicture(const Texture* texture) {
    for (KeptPicture& k : KeptPictures())
        if (k.picture == texture) k.valid = false, k.picture = nullptr;
    // An effect item's kept colours name its pictures by address: another picture may take it.
    for (KeptSource& k : KeptEffectSources())
        for (const Texture*& t : k.effectTextures)
            if (t == texture) k.valid = k.candidate = false, t = nullptr;
}

void DrawContext::DrawOnCpu(std::span<const RasterVertex> vertices, std::span<const int> indices,
                            const Matrix4x4& objectToWorld, const Material& material, const PixelProgram& program,
                            const DrawState& state) {
    Matrix4x4 toClip = viewProjection_ * objectToWorld;
    static std::vector<ScreenVertex> screen;  // main thread only; kept between items
    static std::vector<uint8_t> usable;
    screen.assign(vertices.size(), ScreenVertex{});
    usable.assign(vertices.size(), 0);
    const Rect& vp = viewport_;
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vector4 clip = toClip * Vector4(vertices[i].position, 1.0f);
        if (!(clip.w > 1e-6f)) continue;
        double ndcX = clip.x / clip.w, ndcY = clip.y / clip.w;
        screen[i] = {vp.x + (ndcX + 1.0) * 0.5 * vp.width, vp.y + (ndcY + 1.0) * 0.5 * vp.height, 1.0 / clip.w,
                     vertices[i].uv, vertices[i].color, objectToWorld.MultiplyPoint3x4(vertices[i].position)};
        usable[i] = 1;
    }
    Batch& b = *batch_;
    CpuItem item;
    item.resolved = effects::ResolveProgram(program, material);
    // Fully transparent corners of an item whose effects keep the alpha at 0 blend nothing.
    if (item.resolved && effects::ClearCornersDrawNothing(item.resolved) &&
        std::all_of(vertices.begin(), vertices.end(), [](const RasterVertex& v) { return v.color.a == 0.0f; }))
        return;
    // Nor does one whose fill or clip value shows none of it (a lid or a dial not yet opened).
    if (item.resolved && effects::HidesEveryPixel(item.resolved, state.alongLine)) return;
    // The effect program is pure and waits with the items after it, and so does a prepared
    // program (it looks the material up here, once); any other shader's own program may keep
    // state (and its material may be a copy made for this call), so it runs here alone.
    bool waits = false;
    if (item.resolved) {
        waits = effects::PrepareForThreads(item.resolved, state.texture);
    } else if ((item.prepared = PreparedProgramOf(program))) {
        item.prepared->prepare(material, state.texture, item.preparedItem);
        if (state.texture) state.texture->PrepareSampling();
        waits = true;
    }
    if (!waits) FlushCpu();
    const size_t firstVertex = b.cpuVertices.size();
    const int count = static_cast<int>(vertices.size());
    double top = std::numeric_limits<double>::infinity(), bottom = -top;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) continue;
        if (!usable[static_cast<size_t>(i0)] || !usable[static_cast<size_t>(i1)] || !usable[static_cast<size_t>(i2)])
            continue;
        for (int k : {i0, i1, i2}) {
            b.cpuVertices.push_back(screen[static_cast<size_t>(k)]);
            const double y = screen[static_cast<size_t>(k)].y;
            if (std::isfinite(y)) top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    const size_t triangles = (b.cpuVertices.size() - firstVertex) / 3;
    const int rowBegin = triangles ? static_cast<int>(std::max({0.0, static_cast<double>(viewport_.yMin()), std::floor(top)})) : 0;
    const int rowEnd = triangles ? static_cast<int>(std::min({static_cast<double>(target_->height()),
                                                              static_cast<double>(viewport_.yMax()), std::ceil(bottom)}))
                                 : 0;
    if (rowBegin >= rowEnd) {
        b.cpuVertices.resize(firstVertex);
        return;
    }
    item.tex = target_;
    // Fetched here, on the drawing thread (the device's drawing was sent before this item).
    if (target_->keepsWords()) item.words = target_->CpuWords().data();
    else item.pixels = target_->CpuPixels().data();
    item.viewport = viewport_;
    item.material = waits ? nullptr : &material;
    item.program = &program;
    item.tested = stencil_.enabled && !routeToMask_ && stencil_.tests();
    item.test = stencil_;
    item.stencil = stencilUsed_ ? &b.stencil : nullptr;
    item.texture = state.texture;
    item.alongLine = state.alongLine;
    item.threaded = waits;
    item.firstVertex = firstVertex;
    item.triangleCount = triangles;
    item.rowBegin = rowBegin;
    item.rowEnd = rowEnd;
    // Under a limit only its pixels are drawn (FindKept and FindKeptEffect say which part of any
    // kept colours it lays and which it works out).
    if (limited_) {
        const SDL_Rect l = ViewportRect(limit_);
        item.limit = {l.x, l.y, l.x + l.w, l.y + l.h};
    }
    if (item.prepared && item.prepared->source)
        item.kept = FindKept(item, b.cpuVertices.data() + firstVertex, triangles * 3);
    if (item.resolved && item.words && !item.tested) PrepareLids(item, b, b.cpuVertices.data() + firstVertex, triangles * 3);
    if (item.resolved) item.gapHalf = effects::LidsHalfGap(item.resolved);
    if (item.resolved) item.speedLineHidden = effects::SpeedLineHiddenRadius(item.resolved);
    // After the lids: rows laid through their byte table would leave no kept colour.
    if (item.resolved && waits) {
        // A picture of one colour only inside a box shades the rest pixel by pixel: unchanged, it
        // is kept (and drawn without its table) as any other item.
        // So is a noisy one laid through its table while its noise hides nothing: its colours and
        // noises are kept for the frames whose dissolve or show value hides some.
        const int table = item.lidIndex;
        if (table >= 0 && (!item.lidBox.everywhere() || item.resolved.noisySource)) item.lidIndex = -1;
        item.kept = FindKeptEffect(item, b.cpuVertices.data() + firstVertex, triangles * 3, table >= 0);
        // Colours worked out as it is drawn lay the lid pixels through the table too, each kept
        // as the lids' one source colour.
        if (!item.kept || (item.keptFill && !std::isnan(item.lidSource.a))) item.lidIndex = table;
    }
    b.QueueCpuItem(std::move(item));
    if (!waits) FlushCpu();
}

namespace {
bool g_cpuPictures = true;  // the drawing thread's

// One triangle of an item as the device takes it: its indices, its corners on the target and the
// texel the device starts from at each.
struct DeviceCorners {
    int ids[3];
    SDL_FPoint p[3];
    int sx[3], sy[3];
};
enum class CornersRead { Skip, Refuse, Use };

// Reads the triangle of `indices` from `index` on. One with an index out of range, or a corner the
// device cannot place, is left out (Skip), as the device leaves it; the whole item is refused when
// a corner's colour is not the one before (the device modulates a triangle by one colour alone).
CornersRead ReadDeviceCorners(std::span<const RasterVertex> vertices, const int* index, const Matrix4x4& toClip,
                              const Rect& viewport, const Color& tint, int tw, int th, bool& coloured,
                              SDL_Color& colour, DeviceCorners& out) {
    const int count = static_cast<int>(vertices.size());
    for (int k = 0; k < 3; ++k) {
        out.ids[k] = index[k];
        if (index[k] < 0 || index[k] >= count) return CornersRead::Skip;
    }
    bool usable = true;
    for (int k = 0; k < 3; ++k) {
        const RasterVertex& v = vertices[static_cast<size_t>(out.ids[k])];
        usable = ClipToPixel(toClip, viewport, v.position, out.p[k]) && usable;
        const SDL_Color c = ToSdl(v.color * tint);
        if (coloured && (c.r != colour.r || c.g != colour.g || c.b != colour.b || c.a != colour.a))
            return CornersRead::Refuse;
        colour = c, coloured = true;
        out.sx[k] = static_cast<int>(v.uv.x * static_cast<float>(tw));
        out.sy[k] = static_cast<int>(v.uv.y * static_cast<float>(th));
    }
    return usable ? CornersRead::Use : CornersRead::Skip;
}
}  // namespace

bool draw_detail::OneColourPicture(const Texture2D& picture, Color32* colour) {
    const std::vector<Color32>& texels = picture.devicePixels();
    if (texels.empty() || texels.size() > 64 * 64 ||
        texels.size() != static_cast<size_t>(picture.width()) * static_cast<size_t>(picture.height()))
        return false;
    uint32_t first;
    std::memcpy(&first, &texels[0], 4);
    for (const Color32& t : texels) {
        uint32_t w;
        std::memcpy(&w, &t, 4);
        if (w != first) return false;
    }
    if (colour) *colour = texels[0];
    return true;
}

bool draw_detail::OneColourTexels(const Texture2D& picture, const PictureRect& r, int& texelX, int& texelY) {
    const std::vector<Color32>& texels = picture.devicePixels();
    const int tw = picture.width(), th = picture.height();
    if (tw <= 0 || th <= 0 || texels.size() != static_cast<size_t>(tw) * static_cast<size_t>(th)) return false;
    // The texture coordinates at the rectangle's corners bound all of it (affine); the texels
    // around them, a texel further each way, bound what any stretch or filter reads.
    double u0 = std::numeric_limits<double>::infinity(), u1 = -u0, v0 = u0, v1 = -u0;
    for (const double px : {static_cast<double>(r.x0), static_cast<double>(r.x1)})
        for (const double py : {static_cast<double>(r.y0), static_cast<double>(r.y1)}) {
            const double u = r.au * px + r.bu * py + r.cu, v = r.av * px + r.bv * py + r.cv;
            u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
        }
    // Inside the picture only: a coordinate outside it wraps or clamps by the picture's mode.
    if (!(u0 >= 0.0 && v0 >= 0.0 && u1 <= 1.0 && v1 <= 1.0)) return false;
    const int x0 = std::max(0, static_cast<int>(std::floor(u0 * tw)) - 1), x1 = std::min(tw, static_cast<int>(std::ceil(u1 * tw)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(v0 * th)) - 1), y1 = std::min(th, static_cast<int>(std::ceil(v1 * th)) + 1);
    if (x0 >= x1 || y0 >= y1) return false;
    uint32_t first;
    std::memcpy(&first, &texels[static_cast<size_t>(x0) + static_cast<size_t>(y0) * static_cast<size_t>(tw)], 4);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint32_t w;
            std::memcpy(&w, &texels[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(tw)], 4);
            if (w != first) return false;
        }
    texelX = x0, texelY = y0;
    return true;
}

void DrawContext::SetCpuPictures(bool enabled) { g_cpuPictures = enabled; }
bool DrawContext::cpuPictures() { return g_cpuPictures; }

bool DrawContext::QueuePicture(std::span<const RasterVertex> vertices, std::span<const int> indices,
                               const Matrix4x4& objectToWorld, const Texture2D* picture, const Color& tint,
                               bool blended, bool part) {
    // Only a quad of two triangles that fills a rectangle of whole pixels, in one colour, with
    // an affine texture coordinate (as the device draws it).
    if (indices.size() != 6 || vertices.size() < 3 || !g_cpuPictures) return false;
    const Matrix4x4 toClip = viewProjection_ * objectToWorld;
    const int count = static_cast<int>(vertices.size());
    double xs[6], ys[6];
    for (int k = 0; k < 6; ++k) {
        const int i = indices[static_cast<size_t>(k)];
        SDL_FPoint p{};
        if (i < 0 || i >= count || !ClipToPixel(toClip, viewport_, vertices[static_cast<size_t>(i)].position, p)) return false;
        xs[k] = p.x, ys[k] = p.y;
        const Color& c = vertices[static_cast<size_t>(i)].color;
        const Color& first = vertices[static_cast<size_t>(indices[0])].color;
        if (!picture) {
            // The device fills the quad's colour in bytes: the same bytes at every corner do.
            const SDL_Color bc = ToSdl(c * tint), bf = ToSdl(first * tint);
            if (bc.r != bf.r || bc.g != bf.g || bc.b != bf.b || bc.a != bf.a) return false;
        } else if (c.r != first.r || c.g != first.g || c.b != first.b || c.a != first.a) {
            return false;
        }
    }
    const double x0 = *std::min_element(xs, xs + 6), x1 = *std::max_element(xs, xs + 6);
    const double y0 = *std::min_element(ys, ys + 6), y1 = *std::max_element(ys, ys + 6);
    const double area = (x1 - x0) * (y1 - y0);
    // In a run whose layer the CPU stage keeps, every such item is drawn there (the device would
    // have to take the whole layer over); elsewhere small ones are left to the device.
    const bool layer = LayerOnCpu();
    if (!layer && area < (picture ? kCpuDirectPictureArea : kCpuPictureArea)) return false;
    double twice = 0.0;
    for (int k = 0; k < 6; ++k)
        if ((xs[k] != x0 && xs[k] != x1) || (ys[k] != y0 && ys[k] != y1)) return false;  // not a corner
    for (int t = 0; t < 6; t += 3)
        twice += std::fabs((xs[t + 1] - xs[t]) * (ys[t + 2] - ys[t]) - (ys[t + 1] - ys[t]) * (xs[t + 2] - xs[t]));
    if (std::fabs(twice - 2.0 * (x1 - x0) * (y1 - y0)) > 0.5) return false;  // the two halves do not tile it
    SDL_Rect vp = DrawClip();  // the view, and the clip rectangle when one is set
    if (layer) {
        // and where the run's test can pass
        const SDL_Rect run{runBox_[0], runBox_[1], runBox_[2] - runBox_[0], runBox_[3] - runBox_[1]};
        SDL_Rect both{};
        if (!SDL_IntersectRect(&vp, &run, &both)) return true;  // draws nothing the run keeps
        vp = both;
    }
    if (!picture) {
        PictureRect r;
        r.x0 = std::max({0, vp.x, static_cast<int>(x0)});
        r.x1 = std::min({target_->width(), vp.x + vp.w, static_cast<int>(x1)});
        r.y0 = std::max({0, vp.y, static_cast<int>(y0)});
        r.y1 = std::min({target_->height(), vp.y + vp.h, static_cast<int>(y1)});
        const SDL_Color c = ToSdl(vertices[static_cast<size_t>(indices[0])].color * tint);
        const uint32_t a = c.a;
        r.fill = true;
        r.blended = blended && a < 255;  // full alpha replaces what lies below, as the device fills it
        if (r.blended && a == 0) return true;  // blends nothing
        if (r.x0 >= r.x1 || r.y0 >= r.y1) return true;  // fills nothing of the view
        r.fillSource = r.blended ? a << 24 | (c.r * a / 255) << 16 | (c.g * a / 255) << 8 | (c.b * a / 255)
                                 : a << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
        QueueRect(r, nullptr);
        return true;
    }
    // The affine texture coordinate from the first triangle, checked against the second.
    const RasterVertex& a = vertices[static_cast<size_t>(indices[0])];
    const RasterVertex& b = vertices[static_cast<size_t>(indices[1])];
    const RasterVertex& c = vertices[static_cast<size_t>(indices[2])];
    const double d1x = xs[1] - xs[0], d1y = ys[1] - ys[0], d2x = xs[2] - xs[0], d2y = ys[2] - ys[0];
    const double det = d1x * d2y - d1y * d2x;
    if (det == 0.0) return false;
    PictureRect r;
    const double du1 = b.uv.x - a.uv.x, du2 = c.uv.x - a.uv.x, dv1 = b.uv.y - a.uv.y, dv2 = c.uv.y - a.uv.y;
    r.au = (du1 * d2y - du2 * d1y) / det, r.bu = (du2 * d1x - du1 * d2x) / det;
    r.av = (dv1 * d2y - dv2 * d1y) / det, r.bv = (dv2 * d1x - dv1 * d2x) / det;
    r.cu = a.uv.x - r.au * xs[0] - r.bu * ys[0];
    r.cv = a.uv.y - r.av * xs[0] - r.bv * ys[0];
    for (int k = 3; k < 6; ++k) {
        const Vector2& uv = vertices[static_cast<size_t>(indices[static_cast<size_t>(k)])].uv;
        if (std::fabs(r.au * xs[k] + r.bu * ys[k] + r.cu - uv.x) > 1e-4 ||
            std::fabs(r.av * xs[k] + r.bv * ys[k] + r.cv - uv.y) > 1e-4)
            return false;
    }
    // A picture turned a quarter (or sheared) on its rectangle is left to the device, unless it is
    // of one colour, which any drawing gives alike: the device copies such a pair square on,
    // flipped at most (not turned), where its shared diagonal joins the top left and bottom right
    // corners, and draws any other as its two triangles; neither is this stretch's arithmetic.
    if ((r.bu != 0.0 || r.av != 0.0) && !OneColourPicture(*picture)) return false;
    r.color = a.color * tint;
    r.blended = blended;
    r.x0 = std::max({0, vp.x, static_cast<int>(x0)});
    r.x1 = std::min({target_->width(), vp.x + vp.w, static_cast<int>(x1)});
    r.y0 = std::max({0, vp.y, static_cast<int>(y0)});
    r.y1 = std::min({target_->height(), vp.y + vp.h, static_cast<int>(y1)});
    {
        // One texel a pixel, centres on centres, inside the picture: its texels are read as they
        // are (opaque ones only untinted: a tint multiplies before rounding).
        const double tw = picture->width(), th = picture->height();
        const double tx = ((r.x0 + 0.5) * r.au + (r.y0 + 0.5) * r.bu + r.cu) * tw - 0.5;
        const double ty = ((r.x0 + 0.5) * r.av + (r.y0 + 0.5) * r.bv + r.cv) * th - 0.5;
        const double ix = std::round(tx), iy = std::round(ty);
        r.direct = r.bu == 0.0 && r.av == 0.0 && std::fabs(r.au * tw - 1.0) < 1e-9 && std::fabs(r.bv * th - 1.0) < 1e-9 &&
                   std::fabs(tx - ix) < 1e-4 && std::fabs(ty - iy) < 1e-4 && ix >= 0.0 && iy >= 0.0 &&
                   ix + (r.x1 - r.x0) <= tw && iy + (r.y1 - r.y0) <= th &&
                   (blended || (r.color.r == 1.0f && r.color.g == 1.0f && r.color.b == 1.0f && r.color.a == 1.0f));
        if (r.direct) r.texelX = static_cast<int>(ix), r.texelY = static_cast<int>(iy);
    }
    // A small stretched picture is the device's, whose stretch the CPU stage's sampling does not
    // follow texel for texel; in a run's layer too, unless the picture is one colour, which
    // every stretch gives alike.
    if (!r.direct) {
        const bool oneColour = OneColourPicture(*picture);
        if (area < kCpuPictureArea && !(layer && oneColour)) return false;
        // A sprite-masked run's stretched pictures stay the device's stretch (drawn over the
        // layer lent to it), unless of one colour, which every stretch gives alike.
        if (layer && masked_ && !stencilRun_ && !oneColour) return false;
        // The texel coordinates at the rectangle's corner pixels bound all of them (affine).
        double most = 0.0;
        for (const double px : {r.x0 + 0.5, r.x1 - 0.5})
            for (const double py : {r.y0 + 0.5, r.y1 - 0.5})
                most = std::max({most, std::fabs((r.au * px + r.bu * py + r.cu) * picture->width()),
                                 std::fabs((r.av * px + r.bv * py + r.cv) * picture->height())});
        r.oneColour = oneColour && most < 1.0e7;
        // A quad of an item of several (a sliced sprite's middle) is taken only where it reads
        // texels of one colour alone, which every stretch gives alike; another stays the device's.
        if (part && !r.oneColour && !(r.oneColour = OneColourTexels(*picture, r, r.oneX, r.oneY))) return false;
    }
    if (blended) {
        const SDL_Color m = ToSdl(r.color);  // the bytes the device modulates the picture by
        r.modulate = Color32(m.r, m.g, m.b, m.a);
        if (m.a == 0) return true;  // blends nothing
    }
    if (r.x0 >= r.x1 || r.y0 >= r.y1) return true;  // covers nothing of the view
    QueueRect(r, picture);
    return true;
}

bool draw_detail::MakeDeviceTriangle(const SDL_FPoint& p0, const SDL_FPoint& p1, const SDL_FPoint& p2,
                                     DeviceTriangle& out) {
    // The device takes each corner's whole pixel (truncated) at twice its size: half pixels, so a
    // pixel's centre is a whole point.
    const int64_t xs[3] = {2 * static_cast<int64_t>(static_cast<int>(p0.x)), 2 * static_cast<int64_t>(static_cast<int>(p1.x)),
                           2 * static_cast<int64_t>(static_cast<int>(p2.x))};
    const int64_t ys[3] = {2 * static_cast<int64_t>(static_cast<int>(p0.y)), 2 * static_cast<int64_t>(static_cast<int>(p1.y)),
                           2 * static_cast<int64_t>(static_cast<int>(p2.y))};
    const int64_t area = (xs[1] - xs[0]) * (ys[2] - ys[0]) - (ys[1] - ys[0]) * (xs[2] - xs[0]);
    if (area == 0) return false;
    const bool clockwise = area > 0;
    const int64_t s = clockwise ? 1 : -1;
    // Edges 1-2, 2-0 and 0-1, each signed so the inside is positive; the pixels on an edge belong
    // to it when it is a top or a left edge (for the winding), else the function must reach 1.
    for (int k = 0; k < 3; ++k) {
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        const int64_t ax = xs[i], ay = ys[i], bx = xs[j], by = ys[j];
        const bool topLeft = clockwise ? ((ay == by && ax < bx) || by < ay) : ((ay == by && bx < ax) || ay < by);
        // s ((bx - ax) (2y + 1 - ay) - (by - ay) (2x + 1 - ax)) + bias, as a x + b y + c
        DeviceEdge& e = out.edges[k];
        e.a = -2 * s * (by - ay);
        e.b = 2 * s * (bx - ax);
        e.c = s * ((bx - ax) * (1 - ay) - (by - ay) * (1 - ax)) + (topLeft ? 0 : -1);
    }
    out.y0 = static_cast<int>(std::min({ys[0], ys[1], ys[2]}) / 2);
    out.y1 = static_cast<int>(std::max({ys[0], ys[1], ys[2]}) / 2);
    return true;
}

bool DrawContext::QueueTurnedPicture(std::span<const RasterVertex> vertices, std::span<const int> indices,
                                     const Matrix4x4& objectToWorld, const Texture2D* picture, const Color& tint,
                                     bool blended) {
    if (!g_cpuPictures || (picture && !OneColourPicture(*picture))) return false;
    const Matrix4x4 toClip = viewProjection_ * objectToWorld;
    const int tw = picture ? picture->width() : 1, th = picture ? picture->height() : 1;
    // Each triangle the device would draw (its corners on the target), in order; false when the
    // item is not one this stage fills as the device does.
    auto eachTriangle = [&](auto&& use) {
        bool coloured = false;
        SDL_Color colour{};
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            DeviceCorners corners;
            const CornersRead read =
                ReadDeviceCorners(vertices, &indices[t], toClip, viewport_, tint, tw, th, coloured, colour, corners);
            if (read == CornersRead::Refuse) return false;
            if (read == CornersRead::Skip) continue;
            const SDL_FPoint(&p)[3] = corners.p;
            const int(&sx)[3] = corners.sx;
            const int(&sy)[3] = corners.sy;
            // A triangle with an edge along x or y may be half of a rectangle the device copies
            // as a picture, by other arithmetic. Untextured, only one with an edge along each may
            // be (half of a rectangle the device fills as one): a page turned by a hair, its long
            // edges still along x, is not.
            const bool alongX = p[0].y == p[1].y || p[1].y == p[2].y || p[2].y == p[0].y;
            const bool alongY = p[0].x == p[1].x || p[1].x == p[2].x || p[2].x == p[0].x;
            if (picture ? alongX || alongY : alongX && alongY) return false;
            const double twice = std::fabs((static_cast<double>(p[1].x) - p[0].x) * (static_cast<double>(p[2].y) - p[0].y) -
                                           (static_cast<double>(p[1].y) - p[0].y) * (static_cast<double>(p[2].x) - p[0].x));
            // Untextured, the device fills the triangle in its corners' colour: no texel is read.
            if (!picture) {
                use(p, twice, colour);
                continue;
            }
            // The device steps back from a texture coordinate at the picture's far edge only
            // where the triangle's texels span something: elsewhere it would read beyond the
            // picture.
            const int sx0 = std::min({sx[0], sx[1], sx[2]}), sx1 = std::max({sx[0], sx[1], sx[2]});
            const int sy0 = std::min({sy[0], sy[1], sy[2]}), sy1 = std::max({sy[0], sy[1], sy[2]});
            if (sx0 < 0 || sy0 < 0 || sx1 > tw || sy1 > th || (sx1 == tw && sx0 == sx1) || (sy1 == th && sy0 == sy1))
                return false;
            // The device works out its texture coordinate in 32 bits from the triangle's area (in
            // half pixels) times a texel: a triangle too large for that reads texels at random.
            if (4.0 * twice * std::max(tw, th) >= 2147483647.0) return false;
            use(p, twice, colour);
        }
        return true;
    };
    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    double covered = 0.0;
    SDL_Color colour{};
    const bool fits = eachTriangle([&](const SDL_FPoint (&p)[3], double twice, const SDL_Color& c) {
        for (const SDL_FPoint& q : p) minX = std::min(minX, q.x), minY = std::min(minY, q.y), maxX = std::max(maxX, q.x), maxY = std::max(maxY, q.y);
        covered += 0.5 * twice;
        colour = c;
    });
    // Small ones stay the device's, which draws them about as fast. Untextured and blended below
    // full alpha, the device blends its fill through another blitter: that stays the device's.
    if (!fits || covered < kCpuPictureArea) return false;
    if (!picture && blended && colour.a < 255) return false;
    // The device decides a batch's blend from all of its corners (one below full alpha blends
    // every triangle of it), so an area is taken only when what waits before it in its batch is
    // of another kind or fully opaque. Looked at only here, for a large area: each small item
    // scanning the batch would cost its length again and again.
    const BlendMode blend = blended ? BlendMode::Alpha : BlendMode::Opaque;
    if (!picture && !batch_->indices.empty() && batch_->texture == nullptr && batch_->blend == blend &&
        std::any_of(batch_->vertices.begin(), batch_->vertices.end(), [](const SDL_Vertex& v) { return v.color.a != 255; }))
        return false;
    // Under a limit, the device draws an item reaching across its edge as without it (FlushDevice).
    if (limited_) batchUnlimited_ = ReachesAcrossLimit(minX, minY, maxX, maxY);
    SDL_Rect clip = DrawClip();
    batchUnlimited_ = false;
    // Nothing of the view to draw into: left to the device, as before.
    const SDL_Rect whole{0, 0, target_->width(), target_->height()};
    if (clip.w <= 0 || clip.h <= 0 || !SDL_IntersectRect(&clip, &whole, &clip)) return false;
    Batch& b = *batch_;
    auto& triangles = b.deviceTriangles;
    const size_t first = triangles.size();
    std::array<int, 4> box = kNoBox;
    eachTriangle([&](const SDL_FPoint (&p)[3], double, const SDL_Color&) {
        DeviceTriangle tri;
        if (!MakeDeviceTriangle(p[0], p[1], p[2], tri)) return;  // flat: nothing drawn
        const int x0 = static_cast<int>(std::min({p[0].x, p[1].x, p[2].x}));
        const int x1 = static_cast<int>(std::max({p[0].x, p[1].x, p[2].x}));
        const std::array<int, 4> its{std::max(x0, clip.x), std::max(tri.y0, clip.y), std::min(x1, clip.x + clip.w),
                                     std::min(tri.y1, clip.y + clip.h)};
        if (its[0] >= its[2] || its[1] >= its[3]) return;  // nothing of it inside the clip
        Unite(box, its);
        triangles.push_back(tri);
    });
    PictureRect r;
    r.fill = true;
    r.blended = blended;
    r.x0 = box[0], r.y0 = box[1], r.x1 = box[2], r.y1 = box[3];
    // The device's texel times the corners' colour (each byte t c / 255), premultiplied by its
    // alpha below 255 when blended, and laid as source + (255 - a) target / 255.
    const Color32 texel = picture ? picture->devicePixels()[0] : Color32(255, 255, 255, 255);
    uint32_t a = texel.a * uint32_t{colour.a} / 255, cr = texel.r * uint32_t{colour.r} / 255;
    uint32_t cg = texel.g * uint32_t{colour.g} / 255, cb = texel.b * uint32_t{colour.b} / 255;
    if (blended && a < 255) cr = cr * a / 255, cg = cg * a / 255, cb = cb * a / 255;
    r.fillSource = a << 24 | cr << 16 | cg << 8 | cb;
    if (triangles.size() == first || (blended && r.fillSource == 0)) {
        triangles.resize(first);
        return true;  // lays nothing
    }
    const size_t added = triangles.size() - first;
    CpuItem& item = QueueWholeRect(r, nullptr);  // its pixels are the triangles', whole
    item.firstDeviceTriangle = first;
    item.deviceTriangleCount = added;
    RenderDevice::Get().stats().triangles += static_cast<int>(added) - 2;
    return true;
}

namespace {

// Whether two triangles lie on two columns and two rows alone: a rectangle square on (or a part of
// one), which the device may copy as a picture, by other arithmetic. Two triangles in a row whose
// corners are anywhere else it draws as two triangles, however little they are turned (a picture
// settling square on, its corners a pixel apart). The corners are whole pixels, as the device gets
// them, so the comparison is exact.
bool SquareOnPair(const SDL_FPoint (&a)[3], const SDL_FPoint (&b)[3]) {
    const float x0 = a[0].x, y0 = a[0].y;
    float x1 = x0, y1 = y0;
    for (const SDL_FPoint* tri : {a, b})
        for (int k = 0; k < 3; ++k) {
            const SDL_FPoint& q = tri[k];
            if (q.x != x0) {
                if (x1 != x0 && q.x != x1) return false;
                x1 = q.x;
            }
            if (q.y != y0) {
                if (y1 != y0 && q.y != y1) return false;
                y1 = q.y;
            }
        }
    return true;
}

}  // namespace

bool DrawContext::QueueTexturedTriangles(std::span<const RasterVertex> vertices, std::span<const int> indices,
                                         const Matrix4x4& objectToWorld, const Texture2D& picture, const Color& tint,
                                         bool blended) {
    const int tw = picture.width(), th = picture.height();
    if (!g_cpuPictures || limited_ || indices.size() < 3 || tw < 1 || th < 1 ||
        picture.devicePixels().size() != static_cast<size_t>(tw) * static_cast<size_t>(th))
        return false;
    const Matrix4x4 toClip = viewProjection_ * objectToWorld;
    // Each triangle the device would draw, in order, as the device takes it; false when the item
    // is not one this stage draws as the device does.
    SDL_Color colour{};
    auto eachTriangle = [&](auto&& use) {
        bool coloured = false;
        int prevIds[3] = {-1, -1, -1};
        SDL_FPoint prevP[3]{};
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            DeviceCorners corners;
            const CornersRead read =
                ReadDeviceCorners(vertices, &indices[t], toClip, viewport_, tint, tw, th, coloured, colour, corners);
            if (read == CornersRead::Refuse) return false;
            if (read == CornersRead::Skip) continue;
            const int(&ids)[3] = corners.ids;
            const SDL_FPoint(&p)[3] = corners.p;
            int(&sx)[3] = corners.sx;
            int(&sy)[3] = corners.sy;
            // Two triangles in a row sharing two corners may be a rectangle the device copies as a
            // picture, by other arithmetic: such a pair square on stays the device's.
            int shared = 0;
            for (int k = 0; k < 3; ++k)
                for (int j = 0; j < 3; ++j)
                    if (ids[k] == prevIds[j] || (p[k].x == prevP[j].x && p[k].y == prevP[j].y)) {
                        ++shared;
                        break;
                    }
            if (shared >= 2 && SquareOnPair(prevP, p)) return false;
            std::copy(ids, ids + 3, prevIds);
            std::copy(p, p + 3, prevP);
            // The device steps back from the far texel of the corners' span on each axis, when
            // they span any: a texel past the picture is read where they do not.
            for (int* s : {sx, sy}) {
                const int lo = std::min({s[0], s[1], s[2]}), hi = std::max({s[0], s[1], s[2]});
                if (hi > lo)
                    for (int k = 0; k < 3; ++k) s[k] -= s[k] == hi ? 1 : 0;
            }
            for (int k = 0; k < 3; ++k)
                if (sx[k] < 0 || sy[k] < 0 || sx[k] >= tw || sy[k] >= th) return false;
            // Corners on whole pixels, in half pixels.
            int64_t xs[3], ys[3];
            for (int k = 0; k < 3; ++k)
                xs[k] = 2 * static_cast<int64_t>(static_cast<int>(p[k].x)), ys[k] = 2 * static_cast<int64_t>(static_cast<int>(p[k].y));
            const int64_t signedArea = (xs[1] - xs[0]) * (ys[2] - ys[0]) - (ys[1] - ys[0]) * (xs[2] - xs[0]);
            const int64_t area = signedArea < 0 ? -signedArea : signedArea;
            // The device keeps the last corner's texel times the area in 32 bits (and the area
            // itself, were that texel the first).
            if (std::max<int64_t>({1, sx[2], sy[2]}) * area > std::numeric_limits<int32_t>::max()) return false;
            use(p, xs, ys, sx, sy, signedArea);
        }
        return true;
    };
    double covered = 0.0;
    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    const bool fits = eachTriangle([&](const SDL_FPoint (&p)[3], const int64_t*, const int64_t*, const int*, const int*,
                                       int64_t signedArea) {
        for (const SDL_FPoint& q : p) minX = std::min(minX, q.x), minY = std::min(minY, q.y), maxX = std::max(maxX, q.x), maxY = std::max(maxY, q.y);
        covered += static_cast<double>(signedArea < 0 ? -signedArea : signedArea) / 8.0;
    });
    // Small ones stay the device's, which draws them about as fast.
    if (!fits || covered < kCpuPictureArea) return false;
    const SDL_Color rgba = colour;
    if (!blended && rgba.a != 255) return false;  // the device's copy of a faded opaque item is left to it
    SDL_Rect clip = DrawClip();
    const SDL_Rect whole{0, 0, target_->width(), target_->height()};
    if (clip.w <= 0 || clip.h <= 0 || !SDL_IntersectRect(&clip, &whole, &clip)) return false;
    Batch& b = *batch_;
    auto& triangles = b.texturedTriangles;
    const size_t first = triangles.size();
    std::array<int, 4> box = kNoBox;
    eachTriangle([&](const SDL_FPoint (&p)[3], const int64_t* xs, const int64_t* ys, const int* sx, const int* sy,
                     int64_t signedArea) {
        TexturedTriangle tri;
        if (!MakeDeviceTriangle(p[0], p[1], p[2], tri.cover)) return;  // flat: nothing drawn
        const int x0 = static_cast<int>(std::min({p[0].x, p[1].x, p[2].x}));
        const int x1 = static_cast<int>(std::max({p[0].x, p[1].x, p[2].x}));
        const std::array<int, 4> its{std::max(x0, clip.x), std::max(tri.cover.y0, clip.y), std::min(x1, clip.x + clip.w),
                                     std::min(tri.cover.y1, clip.y + clip.h)};
        if (its[0] >= its[2] || its[1] >= its[3]) return;  // nothing of it inside the clip
        Unite(box, its);
        // The edge functions of edges 1-2 and 2-0 at pixel centres, the inside positive.
        const int64_t s = signedArea > 0 ? 1 : -1;
        auto edge = [&](int i, int j, int64_t& a, int64_t& bb, int64_t& c) {
            a = -2 * s * (ys[j] - ys[i]);
            bb = 2 * s * (xs[j] - xs[i]);
            c = s * ((xs[j] - xs[i]) * (1 - ys[i]) - (ys[j] - ys[i]) * (1 - xs[i]));
        };
        edge(1, 2, tri.w0a, tri.w0b, tri.w0c);
        edge(2, 0, tri.w1a, tri.w1b, tri.w1c);
        tri.area = signedArea < 0 ? -signedArea : signedArea;
        tri.s20x = sx[0] - sx[2], tri.s21x = sx[1] - sx[2], tri.s20y = sy[0] - sy[2], tri.s21y = sy[1] - sy[2];
        tri.s2xArea = sx[2] * tri.area, tri.s2yArea = sy[2] * tri.area;
        triangles.push_back(tri);
    });
    if (triangles.size() == first || (blended && rgba.a == 0)) {
        triangles.resize(first);
        return true;  // lays nothing
    }
    PictureRect r;
    r.blended = blended;
    r.modulate = Color32(rgba.r, rgba.g, rgba.b, rgba.a);
    r.x0 = box[0], r.y0 = box[1], r.x1 = box[2], r.y1 = box[3];
    const size_t added = triangles.size() - first;
    CpuItem& item = QueueWholeRect(r, nullptr);
    item.texturedPicture = &picture;
    item.firstTexturedTriangle = first;
    item.texturedTriangleCount = added;
    RenderDevice::Get().stats().triangles += static_cast<int>(added) - 2;
    return true;
}

// The pixels of a square-on stretch over target pixels [x0, x1) x [y0, y1) the device shows,
// into shown*; false where the CPU stage leaves the stretch to the device. Inside the target the
// device stretches the picture whole when it lies inside the clip too, and clips it otherwise
// (another path, another rounding: left to the device). One reaching past the target's edge it
// stretches whole into a picture of its own and copies what of that lies inside the clip, so
// its pixels are the whole stretch's: the CPU stage draws that part. One showing nothing stays
// the device's (it draws nothing), and so does one over more than 65535 pixels on an axis (the
// device stretches none that large, and lays its blank picture instead).
bool DrawContext::StretchShown(int x0, int y0, int x1, int y1, const SDL_Rect& clip, int& shownX0, int& shownY0,
                               int& shownX1, int& shownY1) const {
    constexpr int kMostStretched = 65535;
    if (x1 - x0 > kMostStretched || y1 - y0 > kMostStretched) return false;
    const int w = target_->width(), h = target_->height();
    const int cx0 = std::max(0, clip.x), cy0 = std::max(0, clip.y);
    const int cx1 = std::min(w, clip.x + clip.w), cy1 = std::min(h, clip.y + clip.h);
    const bool pastTheEdge = x0 < 0 || y0 < 0 || x1 > w || y1 > h;
    if (!pastTheEdge && (x0 < cx0 || y0 < cy0 || x1 > cx1 || y1 > cy1)) return false;
    shownX0 = std::max(x0, cx0), shownY0 = std::max(y0, cy0), shownX1 = std::min(x1, cx1), shownY1 = std::min(y1, cy1);
    return shownX0 < shownX1 && shownY0 < shownY1;
}

bool DrawContext::QueueStretchedWords(std::span<const RasterVertex> vertices, std::span<const int> indices,
                                      const Matrix4x4& objectToWorld, RenderTexture& source, const Color& tint,
                                      bool blended) {
    if (!g_cpuPictures || indices.size() != 6 || vertices.size() < 3 || !source.keepsWords() ||
        source.filterMode == FilterMode::Point)
        return false;
    const int sw = source.width(), sh = source.height();
    if (sw < 2 || sh < 2 || sw > kMaxStretchedWidth) return false;
    const Matrix4x4 toClip = viewProjection_ * objectToWorld;
    const int count = static_cast<int>(vertices.size());
    float xs[6], ys[6];
    float w = 0.0f;
    for (int k = 0; k < 6; ++k) {
        const int i = indices[static_cast<size_t>(k)];
        SDL_FPoint p{};
        if (i < 0 || i >= count || !ClipToPixel(toClip, viewport_, vertices[static_cast<size_t>(i)].position, p)) return false;
        // Seen square on: one depth at every corner (else it is mapped perspective-correct).
        const float cw = (toClip * Vector4(vertices[static_cast<size_t>(i)].position, 1.0f)).w;
        if (k > 0 && cw != w) return false;
        w = cw;
        xs[k] = p.x, ys[k] = p.y;
        // Untinted: the device modulates by nothing.
        const SDL_Color c = ToSdl(vertices[static_cast<size_t>(i)].color * tint);
        if (c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255) return false;
    }
    const float x0 = *std::min_element(xs, xs + 6), x1 = *std::max_element(xs, xs + 6);
    const float y0 = *std::min_element(ys, ys + 6), y1 = *std::max_element(ys, ys + 6);
    // Each corner with the texture's corner of its own (no flip, no part of it).
    if (static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0) < kCpuPictureArea) return false;
    for (int k = 0; k < 6; ++k) {
        if ((xs[k] != x0 && xs[k] != x1) || (ys[k] != y0 && ys[k] != y1)) return false;
        const Vector2& uv = vertices[static_cast<size_t>(indices[static_cast<size_t>(k)])].uv;
        if (uv.x != (xs[k] == x0 ? 0.0f : 1.0f) || uv.y != (ys[k] == y0 ? 0.0f : 1.0f)) return false;
    }
    double twice = 0.0;
    for (int t = 0; t < 6; t += 3)
        twice += std::fabs((static_cast<double>(xs[t + 1]) - xs[t]) * (static_cast<double>(ys[t + 2]) - ys[t]) -
                           (static_cast<double>(ys[t + 1]) - ys[t]) * (static_cast<double>(xs[t + 2]) - xs[t]));
    if (std::fabs(twice - 2.0 * (static_cast<double>(x1) - x0) * (static_cast<double>(y1) - y0)) > 0.5) return false;
    // Under a limit (LimitTo) the device clips a batch by what the whole of it reaches
    // (FlushDevice): one reaching across the limit's edge is drawn as without the limit, one
    // inside it is clipped to it (which cuts nothing of it) and one wholly outside draws nothing.
    // A picture that would join the batch waiting (of its texture and blend) stays the device's,
    // and so does one outside the limit (it draws nothing alone) or one whose device copy was
    // never made (the batch it would begin could not be told from others).
    const Texture::DeviceHandle& handle = source.deviceHandle();
    SDL_Texture* const deviceCopy =
        handle.epoch == RenderDevice::Get().epoch() ? static_cast<SDL_Texture*>(handle.texture) : nullptr;
    const BlendMode blend = blended ? BlendMode::Alpha : BlendMode::Opaque;
    if (limited_) {
        const Batch& waiting = *batch_;
        if (!deviceCopy || (waiting.texture == deviceCopy && waiting.blend == blend && (!waiting.indices.empty() || waiting.unlimited)))
            return false;
        batchUnlimited_ = ReachesAcrossLimit(x0, y0, x1, y1);
    }
    const SDL_Rect clip = DrawClip();
    batchUnlimited_ = false;
    PictureRect r;
    r.x0 = static_cast<int>(x0), r.y0 = static_cast<int>(y0), r.x1 = static_cast<int>(x1), r.y1 = static_cast<int>(y1);
    int shownX0 = 0, shownY0 = 0, shownX1 = 0, shownY1 = 0;
    if (!StretchShown(r.x0, r.y0, r.x1, r.y1, clip, shownX0, shownY0, shownX1, shownY1)) return false;
    r.blended = blended;
    FlushDevice();  // what the device holds before this picture lands first
    Batch& bt = *batch_;
    const uint32_t* sourceWords = source.CpuWords().data();
    const LinearStretch across = LinearStretchOf(sw, r.x1 - r.x0), down = LinearStretchOf(sh, r.y1 - r.y0);
    // Each pixel of the stretch is its own: where a later picture paints over part of it
    // (SetHidden), the rest is drawn alone, the parts below, left, right and above it.
    auto part = [&](int px0, int py0, int px1, int py1) {
        px0 = std::max(px0, shownX0), py0 = std::max(py0, shownY0), px1 = std::min(px1, shownX1), py1 = std::min(py1, shownY1);
        if (px0 >= px1 || py0 >= py1) return;
        CpuItem item;
        item.tex = target_;
        item.words = target_->CpuWords(px0, py0, px1, py1).data();
        item.viewport = viewport_;
        item.pictureRect = r;
        item.pictureRect.x0 = px0, item.pictureRect.y0 = py0, item.pictureRect.x1 = px1, item.pictureRect.y1 = py1;
        item.rowBegin = py0;
        item.rowEnd = py1;
        item.stretchWords = sourceWords;
        item.stretchWidth = sw;
        item.stretchHeight = sh;
        item.stretchAcross = across;
        item.stretchDown = down;
        item.stretchX0 = r.x0, item.stretchY0 = r.y0, item.stretchW = r.x1 - r.x0, item.stretchH = r.y1 - r.y0;
        bt.QueueCpuItem(std::move(item));
    };
    if (hidden_ && r.x0 < hiddenX1_ && hiddenX0_ < r.x1 && r.y0 < hiddenY1_ && hiddenY0_ < r.y1) {
        const int midY0 = std::max(r.y0, hiddenY0_), midY1 = std::min(r.y1, hiddenY1_);
        part(r.x0, r.y0, r.x1, midY0);                        // below
        part(r.x0, midY0, std::max(r.x0, hiddenX0_), midY1);  // left
        part(std::min(r.x1, hiddenX1_), midY0, r.x1, midY1);  // right
        part(r.x0, midY1, r.x1, r.y1);                        // above
    } else {
        part(r.x0, r.y0, r.x1, r.y1);
    }
    // An item that would have joined the device's batch of it is drawn without the limit: with a
    // picture reaching across the limit's edge the batch does too; with one inside it, the item
    // inside too is not cut by the limit either way, and one reaching across it or lying outside
    // makes the batch reach across.
    if (limited_) bt.texture = deviceCopy, bt.blend = blend, bt.unlimited = true;
    ++RenderDevice::Get().stats().drawCalls;
    RenderDevice::Get().stats().triangles += 2;
    return true;
}

void DrawContext::QueueRect(const draw_detail::PictureRect& r, const Texture2D* picture) {
    // Where a later picture paints over part of the rectangle, the rest is drawn alone: each
    // pixel of a fill, of a picture read one texel a pixel or of one colour is its own, so the
    // pixels around come out as with the whole drawn. (Not in a masked or stencilled run, whose
    // layer is laid over the target as a whole.)
    if (hidden_ && DrawsIntoTarget() && !stencil_.enabled && (r.fill || r.direct || r.oneColour) &&
        r.x0 < hiddenX1_ && hiddenX0_ < r.x1 && r.y0 < hiddenY1_ && hiddenY0_ < r.y1) {
        FlushDevice();  // as the whole would, however many parts are left
        const bool saved = hidden_;
        hidden_ = false;
        struct Restore {
            bool& flag;
            bool value;
            ~Restore() { flag = value; }
        } restore{hidden_, saved};
        auto part = [&](int x0, int y0, int x1, int y1) {
            if (x0 >= x1 || y0 >= y1) return;
            draw_detail::PictureRect p = r;
            p.x0 = x0, p.y0 = y0, p.x1 = x1, p.y1 = y1;
            p.texelX = r.texelX + (x0 - r.x0), p.texelY = r.texelY + (y0 - r.y0);
            QueueRect(p, picture);
        };
        const int midY0 = std::max(r.y0, hiddenY0_), midY1 = std::min(r.y1, hiddenY1_);
        part(r.x0, r.y0, r.x1, midY0);                           // below
        part(r.x0, midY0, std::max(r.x0, hiddenX0_), midY1);     // left
        part(std::min(r.x1, hiddenX1_), midY0, r.x1, midY1);     // right
        part(r.x0, midY1, r.x1, r.y1);                           // above
        return;
    }
    QueueWholeRect(r, picture);
}

CpuItem& DrawContext::QueueWholeRect(const draw_detail::PictureRect& r, const Texture2D* picture) {
    FlushDevice();  // what the device holds before this picture lands first
    Batch& bt = *batch_;
    CpuItem item;
    item.tex = target_;
    if (LayerOnCpu()) {
        ClearRunLayer(r.x0, r.y0, r.x1, r.y1);
        item.words = bt.runLayer.data();
        item.intoLayer = true;
        float& minX = stencilRun_ ? runMinX_ : boxMinX_;
        float& minY = stencilRun_ ? runMinY_ : boxMinY_;
        float& maxX = stencilRun_ ? runMaxX_ : boxMaxX_;
        float& maxY = stencilRun_ ? runMaxY_ : boxMaxY_;
        minX = std::min(minX, static_cast<float>(r.x0)), minY = std::min(minY, static_cast<float>(r.y0));
        maxX = std::max(maxX, static_cast<float>(r.x1)), maxY = std::max(maxY, static_cast<float>(r.y1));
    } else {
        // The picture reads and writes its rectangle alone: what the device drew elsewhere stays there.
        item.words = target_->CpuWords(r.x0, r.y0, r.x1, r.y1).data();
    }
    item.viewport = viewport_;
    item.picture = picture;
    item.pictureRect = r;
    item.rowBegin = r.y0;
    item.rowEnd = r.y1;
    // A direct or one-colour picture is drawn as cheaply as a kept one.
    if (picture && !r.direct && !r.oneColour) item.keptPicture = FindKeptPicture(item);
    bt.QueueCpuItem(std::move(item));
    ++RenderDevice::Get().stats().drawCalls;
    RenderDevice::Get().stats().triangles += 2;
    return bt.cpuItems.back();
}

void DrawContext::FlushCpu() {
    FlushPerspective();
    Batch& b = *batch_;
    if (b.cpuItems.empty()) return;
    for (CpuItem& item : b.cpuItems)
        if (item.lidIndex >= 0) item.lidBytes = &b.lidBytes[static_cast<size_t>(item.lidIndex)];
    const std::vector<CpuItem>& items = b.cpuItems;
    const ScreenVertex* vertices = b.cpuVertices.data();
    // Each band of rows draws every waiting item's triangles in order over its own rows, so a
    // pixel sees the items in the order they came whatever thread draws it.
    auto band = [&](int from, int to) {
        for (const CpuItem& item : items) {
            if (item.rowEnd <= from || item.rowBegin >= to) continue;
            const ScreenVertex* v = vertices + item.firstVertex;
            if (item.layer) {
                LayerRows(item, from, to);
            } else if (item.texturedTriangleCount) {
                TexturedTriangleRows(item, b.texturedTriangles.data() + item.firstTexturedTriangle, from, to);
            } else if (item.deviceTriangleCount) {
                DeviceTriangleRows(item, b.deviceTriangles.data() + item.firstDeviceTriangle, from, to);
            } else if (item.stretchWords) {
                StretchedRows(item, from, to);
            } else if (item.picture || item.pictureRect.fill) {
                PictureRows(item, from, to);
            } else if (item.kept && !item.keptFill) {
                KeptRows(item, from, to);
            } else {
                if (item.kept) ClearKeptRows(item, from, to);
                // The part worked out before is laid; the triangles work out the rest (item.limit).
                if (item.kept && !EmptyBox(item.keptLay)) KeptRows(item, from, to);
                for (size_t t = 0; t < item.triangleCount; ++t, v += 3) CpuTriangle(item, v[0], v[1], v[2], from, to);
            }
        }
    };
    const bool single = !items.front().threaded;  // such an item never waits with others
    if (single) band(b.cpuRowBegin, b.cpuRowEnd);
    else parallel::For(b.cpuRowBegin, b.cpuRowEnd, kCpuBandRows, band);
    for (const CpuItem& item : items) {
        if (item.keptPicture) {
            if (item.keptPictureFill) item.keptPicture->valid = true;
            item.keptPicture->busy = false;
        }
        if (!item.kept) continue;
        if (item.keptFill) item.kept->valid = !item.kept->spoilt.load(std::memory_order_relaxed);
        item.kept->busy = false;
    }
    // A picture's rectangle was brought up to date alone (QueueRect), so it is marked alone; any
    // other item took the whole CPU copy and marks its rows, the rows of items that follow each
    // other and meet marked as one.
    int rowsBegin = 0, rowsEnd = -1;
    auto markRows = [&] {
        if (rowsBegin <= rowsEnd) target_->MarkCpuWritten(0, rowsBegin, target_->width(), rowsEnd);
        rowsEnd = -1;
    };
    for (const CpuItem& item : items) {
        if (item.intoLayer) continue;
        const draw_detail::PictureRect& r = item.pictureRect;
        if (!item.layer && (item.picture || r.fill || item.stretchWords || item.texturedTriangleCount)) {
            target_->MarkCpuWritten(r.x0, r.y0, r.x1, r.y1);
        } else if (rowsBegin <= rowsEnd && item.rowBegin <= rowsEnd && item.rowEnd >= rowsBegin) {
            rowsBegin = std::min(rowsBegin, item.rowBegin), rowsEnd = std::max(rowsEnd, item.rowEnd);
        } else {
            markRows();
            rowsBegin = item.rowBegin, rowsEnd = item.rowEnd;
        }
    }
    markRows();
    b.cpuItems.clear();  // releases the items' hold on their resolved effects
    b.lidBytes.clear();
    b.cpuVertices.clear();
    b.deviceTriangles.clear();
    b.texturedTriangles.clear();
}

void SampleRowInto(const TexelSampler& page, const PixelRow& row, int from, int to) {
    if (from >= to) return;
    uint32_t* out = row.words + (from - row.first);
    const int count = to - from;
    if (page.empty()) {
        std::fill(out, out + count, pixel_words::Pack(Color::black()));
        return;
    }
    // The coordinates of the run's ends on the texel grid: both within a thousandth of a texel's
    // centre, the texels one for one along the row and on one texel row, the samples are those
    // texels (a blend's weights that far from 0 or 1 move no byte), and affine, so are the
    // pixels between.
    const Vector2 a = row.UvAt(from), b = row.UvAt(to - 1);
    const double w = page.width(), h = page.height();
    const double ax = a.x * w - 0.5, ay = a.y * h - 0.5, bx = b.x * w - 0.5, by = b.y * h - 0.5;
    const double tx = std::nearbyint(ax), ty = std::nearbyint(ay);
    constexpr double kNear = 1e-3;
    if (std::fabs(ax - tx) < kNear && std::fabs(ay - ty) < kNear && std::fabs(by - ty) < kNear &&
        std::fabs(bx - (tx + (count - 1))) < kNear && std::fabs(tx) < 1e8 && std::fabs(ty) < 1e8) {
        if (const uint32_t* words = page.WordsAt(static_cast<int>(tx), static_cast<int>(ty), count)) {
            std::memcpy(out, words, static_cast<size_t>(count) * sizeof(uint32_t));
            return;
        }
    }
    for (int x = from; x < to; ++x) out[x - from] = pixel_words::Pack(page.Sample(row.UvAt(x)));
}

}  // namespace engine
