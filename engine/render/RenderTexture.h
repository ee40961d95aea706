#pragma once
// Render textures: targets that cameras and Graphics draw into. Their pixels live on the
// drawing device (see RenderDevice.h); read them back with Texture2D::ReadPixels while the
// texture is active, or through DevicePixel.
//
// The content has two homes that are kept in step lazily: the device texture (where drawing
// lands) and a CPU copy (made when pixels are read or written one by one, and where pixel
// programs run). Whichever was written last is the content; the other is brought up to date
// when it is next needed, so drawing and reading back in turn costs one transfer each way.
// 8-bit formats keep every channel as a multiple of 1/255, as an 8-bit target would; the
// four-channel ones (ARGB32, Default) keep their CPU copy as the device's own ARGB words, so
// bringing either home up to date is a plain copy. Float
// formats keep full precision for pixels written on the CPU (SetDevicePixel, Clear); what the
// device draws into them has 8 bits a channel.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

struct SDL_Texture;

namespace engine {

// The ARGB words of a render texture's CPU copy (RenderTexture::CpuWords).
namespace pixel_words {
// b / 255 for every byte b (as Color(Color32) makes a channel), worked out when compiled (the
// same correctly rounded quotients) so that unpacking a word is four loads.
inline constexpr std::array<float, 256> kByteUnits = [] {
    std::array<float, 256> t{};
    for (int b = 0; b < 256; ++b) t[static_cast<size_t>(b)] = static_cast<float>(b) / 255.0f;
    return t;
}();
inline const float* ByteUnits() { return kByteUnits.data(); }
// What an 8-bit channel stores of v: clamped, the nearest byte, halves to even (NaN reads 0).
inline uint8_t ToByte(float v) {
    v = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    return static_cast<uint8_t>((v * 255.0f + 8388608.0f) - 8388608.0f);  // 2^23 leaves no fraction bits
}
inline uint32_t Pack(const Color& c) {
    return (uint32_t{ToByte(c.a)} << 24) | (uint32_t{ToByte(c.r)} << 16) | (uint32_t{ToByte(c.g)} << 8) |
           uint32_t{ToByte(c.b)};
}
[[gnu::always_inline]] inline Color Unpack(uint32_t w) {
    return {kByteUnits[(w >> 16) & 0xFF], kByteUnits[(w >> 8) & 0xFF], kByteUnits[w & 0xFF], kByteUnits[w >> 24]};
}
}  // namespace pixel_words

enum class RenderTextureFormat { ARGB32, Default, R8, RFloat, RHalf, ARGBHalf, ARGBFloat };

class RenderTexture : public Texture {
public:
    // Sizes from 1 to kMaxTextureSize (std::invalid_argument otherwise); depth 0, 16, 24 or 32.
    RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override;

    RenderTextureFormat format() const { return format_; }
    int depth() const { return depth_; }
    // Size changes are refused (with an error) once the texture is created.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);

    // Makes the texture ready (transparent black). Drawing into or reading a texture that is not
    // created creates it first.
    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

    // The target of reads (Texture2D::ReadPixels) and of full-target operations; may be null.
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::ARGB32);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

    // Pixel access (creates the texture when needed). Writes store the colour as the format
    // holds it: clamped and rounded to bytes for 8-bit formats, red only for one-channel ones.
    Color DevicePixel(int x, int y) const override;
    void PrepareSampling() const override { EnsureCpu(); }
    void SetDevicePixel(int x, int y, const Color& color);
    void Clear(const Color& color);
    Color Stored(const Color& color) const;
    bool isEightBit() const;

    // ---- drawing device side (engine render code only)
    // The device texture holding the current content (made or uploaded when needed); null when
    // the device cannot make it.
    SDL_Texture* DeviceTexture();
    // The same device texture, brought up to date inside [x0, x1) x [y0, y1) alone (pixels, bottom
    // row first), for a draw or a read that touches nothing outside that box: rows the CPU stage
    // wrote elsewhere stay on the CPU side until something needs them.
    SDL_Texture* DeviceTexture(int x0, int y0, int x1, int y1);
    // The same, brought up to date inside these boxes (x0, y0, x1, y1 each) alone.
    SDL_Texture* DeviceTexture(std::span<const std::array<int, 4>> boxes);
    // The device texture was drawn into: the CPU copy is out of date.
    void MarkDeviceWritten();
    // The device texture was drawn into inside [x0, x1) x [y0, y1) alone (pixels, bottom row
    // first): a CPU copy of a format kept as words that was up to date is out of date in the
    // box's tiles only, and bringing it up to date reads those back, not the whole target.
    void MarkDeviceWritten(int x0, int y0, int x1, int y1);
    // The same for a draw that touched those boxes alone (x0, y0, x1, y1 each): the tiles between
    // them stay up to date on the CPU side.
    void MarkDeviceWritten(std::span<const std::array<int, 4>> boxes);
    // The device texture was just filled whole with one stored colour (after MarkDeviceWritten):
    // until it is next drawn into, a CPU copy of a format kept as words is that colour everywhere,
    // made without a readback.
    void MarkDeviceFilled(const Color& stored);
    // True for the formats whose CPU copy is ARGB words (CpuWords), false for those kept as
    // colours (CpuPixels).
    bool keepsWords() const { return format_ == RenderTextureFormat::ARGB32 || format_ == RenderTextureFormat::Default; }
    // The CPU copy, up to date, for pixel programs; call MarkCpuWritten after changing it.
    // CpuWords for the formats that keep words (a << 24 | r << 16 | g << 8 | b), CpuPixels for
    // the others.
    std::vector<uint32_t>& CpuWords();
    // Room for the CPU copy's words made and first touched ahead of the copy's first making (a
    // screen's is 8 MB at 1080 lines), so that making writes memory already mapped. Nothing a
    // caller sees changes: neither home's content nor which of them is current. Nothing for a
    // format that keeps colours, or once the room is there.
    void ReserveCpuWords();
    // The same words, brought up to date inside [x0, x1) x [y0, y1) at least, for a writer that
    // reads and writes nothing outside that box (then MarkCpuWritten(x0, y0, x1, y1)): what the
    // device drew elsewhere is not read back.
    std::vector<uint32_t>& CpuWords(int x0, int y0, int x1, int y1);
    std::vector<Color>& CpuPixels();
    // The content as ARGB words, top row first (the CPU copy keeps the bottom row first), into
    // `rows` (`pitch` bytes apart, at least width() words each), for formats that keep words.
    // Content only the device holds is read from it straight into `rows` (one copy; the CPU copy
    // stays out of date); otherwise the CPU copy is brought up to date and its rows copied.
    void CopyUpright(void* rows, int pitch);
    // The CPU copy's words (bottom row first), brought up to date, when the content is there
    // (or is one stored colour, or is on the device only in a box); null when only the device
    // holds it, where CopyUpright reads it straight into its rows instead. Formats of words only.
    const uint32_t* CurrentCpuWords();
    void MarkCpuWritten();
    // The CPU copy was written inside [x0, x1) x [y0, y1) alone, brought up to date there first
    // (CpuWords): a device texture that was up to date is brought up to date by uploading that
    // box's tiles.
    void MarkCpuWritten(int x0, int y0, int x1, int y1);
    // The device is about to write every pixel of [x0, x1) x [y0, y1) whatever it holds (a
    // clear of that box): what the CPU stage wrote in the tiles wholly inside it does not go up
    // to the device first (those tiles are the device's once the draw is marked).
    void DropCpuWritesUnder(int x0, int y0, int x1, int y1);
    // Cleared whole to one colour and not drawn into since: every texel holds the same bytes.
    bool oneColour() const { return deviceValid_ && deviceFilled_; }
    // The part of the content its readers use from now on (pixels, bottom-left origin; null: all
    // of it): a camera drawing into the texture draws there alone and the rest keeps what it held
    // (a page of a page turn, of which the clip shows a part).
    void SetUsedArea(const Rect* area);
    const Rect* usedArea() const { return usedAreaSet_ ? &usedArea_ : nullptr; }
    // The renderer goes away: keep the content on the CPU side.
    void OnDeviceLost();
    // The whole content is about to be replaced: neither copy needs bringing up to date.
    void DiscardContent();
    // The whole content is about to be replaced on the device (a fill over every pixel): neither
    // copy needs bringing up to date, and a device texture made already is taken as it stands
    // (not cleared first).
    void DiscardContentForDeviceFill();
    // The whole content is about to be replaced by the CPU stage: its copy is taken as it stands
    // (what it last held; transparent black when it has none yet), with no readback and no fill,
    // and the device texture is out of date. Formats kept as colours are discarded as above.
    void DiscardContentOnCpu();

private:
    void EnsureCreated() const;
    void EnsureCpu() const;

    RenderTextureFormat format_;
    int depth_ = 0;
    mutable bool created_ = false;
    // A box of pixels [x0, x1) x [y0, y1); empty when x0 >= x1 or y0 >= y1.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
    };
    mutable bool cpuValid_ = false;     // pixels_ holds the content (outside cpuStale_)
    mutable bool deviceValid_ = false;  // the device texture holds the content (outside deviceStale_)
    // Where each home is out of date, in tiles of kStaleTileW x kStaleTileH pixels: the device
    // drew in the tiles flagged in cpuStaleTiles_ since the CPU copy was last up to date there;
    // the CPU stage wrote in those flagged in deviceStaleTiles_. cpuStale_ and deviceStale_ bound
    // them (none flagged outside). A tile is out of date in one home at most: the two never
    // overlap, and either home is out of date only where the other holds every pixel of the tile.
    static constexpr int kStaleTileW = 64, kStaleTileH = 16;
    mutable Box cpuStale_, deviceStale_;
    mutable std::vector<uint8_t> cpuStaleTiles_, deviceStaleTiles_;
    int staleTilesX() const { return (width_ + kStaleTileW - 1) / kStaleTileW; }
    // Flags (or clears) the tiles meeting [x0, x1) x [y0, y1), the bounds kept around the flags.
    void FlagTiles(std::vector<uint8_t>& flags, Box& bounds, int x0, int y0, int x1, int y1) const;
    void UnflagTiles(std::vector<uint8_t>& flags, Box& bounds, int x0, int y0, int x1, int y1) const;
    void ClearTiles(std::vector<uint8_t>& flags, Box& bounds) const;
    // The bounds of the tiles flagged inside `within` (none outside it).
    Box FlaggedBounds(const std::vector<uint8_t>& flags, const Box& within) const;
    // Uploads the tiles out of date on the device that meet [x0, x1) x [y0, y1) (whole tiles).
    void UploadDeviceStale(int x0, int y0, int x1, int y1) const;
    // Reads back the tiles out of date on the CPU side that meet [x0, x1) x [y0, y1) (whole tiles).
    void ReadBackCpuStale(int x0, int y0, int x1, int y1) const;
    void ClearDeviceStale() const { ClearTiles(deviceStaleTiles_, deviceStale_); }
    void ClearCpuStale() const { ClearTiles(cpuStaleTiles_, cpuStale_); }
    bool usedAreaSet_ = false;
    Rect usedArea_;
    bool deviceFilled_ = false;         // ... and it is fillColor_ everywhere
    // No CPU copy yet, and when made it is fillColor_ outside the tiles flagged in cpuStaleTiles_
    // (the device drew there after filling the whole texture).
    mutable bool cpuFillPending_ = false;
    // Makes it (false: read back whole instead, the device having drawn over most of it).
    bool MakePendingFill() const;
    Color fillColor_;
    mutable std::vector<Color> pixels_;   // the CPU copy of the formats kept as colours
    mutable std::vector<uint32_t> words_;  // the CPU copy of the formats kept as words
};

}  // namespace engine
