#include "engine/render/StandInPicture.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/TexelSampler.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// A stand-in's pixels depend on its name, size and outline alone, and sampling the shape for
// each pixel is slow (a level's stickers load dozens of them each time its achievements load):
// each is drawn once a process and kept, up to 64 MiB of pixels, every later picture of the
// same stand-in a copy of them. Drawing one touches no shared state, so any thread may ask for
// one: the kept pixels are guarded.
struct KeptStandInPixels {
    std::mutex lock;
    std::map<std::tuple<std::string, int, int, bool>, std::vector<uint8_t>, std::less<>> pixels;
    size_t bytes = 0;
};
constexpr size_t kKeptStandInBytes = size_t{64} << 20;

KeptStandInPixels& KeptStandIns() {
    static KeptStandInPixels kept;
    return kept;
}

// The shape's texels as colours, converted once, sampled as Texture2D::GetPixelBilinear samples
// it (the same arithmetic in the same order, so the same colours), without its per-sample
// checks and conversions.
class StandInShape {
public:
    explicit StandInShape(const Texture2D& shape)
        : width_(shape.width()), height_(shape.height()), wrap_(shape.wrapMode) {
        for (const Color32& texel : shape.GetPixels32()) texels_.emplace_back(texel);
    }

    Color GetPixelBilinear(float u, float v) const {
        const float px = u * static_cast<float>(width_) - 0.5f;
        const float py = v * static_cast<float>(height_) - 0.5f;
        const int x0 = static_cast<int>(std::floor(px));
        const int y0 = static_cast<int>(std::floor(py));
        const float tx = px - static_cast<float>(x0);
        const float ty = py - static_cast<float>(y0);
        const Color bottom = Lerp(At(x0, y0), At(x0 + 1, y0), tx);
        const Color top = Lerp(At(x0, y0 + 1), At(x0 + 1, y0 + 1), tx);
        return Lerp(bottom, top, ty);
    }

private:
    const Color& At(int x, int y) const {
        return texels_[static_cast<size_t>(WrapTexelCoord(x, width_, wrap_)) +
                       static_cast<size_t>(WrapTexelCoord(y, height_, wrap_)) * static_cast<size_t>(width_)];
    }
    static Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    std::vector<Color> texels_;
    int width_, height_;
    TextureWrapMode wrap_;
};

// The shape sampled over a w x h picture, what every stand-in of that size and form shares
// whatever its name: for a filled picture the shape's colour at each pixel (the picture is it
// times the name's colour), for an outline the rim's alpha (in `a`; the picture is the name's
// colour at that alpha).
std::vector<Color> SampleStandInShape(int width, int height, bool outline) {
    static const StandInShape shape(*DrawContext::PlaceholderTexture());
    std::vector<Color> samples;
    samples.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
            if (outline) {
                // The rim: the shape less the same shape shrunk by an eighth of its size on each side.
                constexpr float kInner = 0.75f;
                const float iu = 0.5f + (u - 0.5f) / kInner, iv = 0.5f + (v - 0.5f) / kInner;
                const bool inside = iu >= 0.0f && iu <= 1.0f && iv >= 0.0f && iv <= 1.0f;
                const float inner = inside ? shape.GetPixelBilinear(iu, iv).a : 0.0f;
                samples.push_back({0.0f, 0.0f, 0.0f, shape.GetPixelBilinear(u, v).a * (1.0f - inner)});
            } else {
                samples.push_back(shape.GetPixelBilinear(u, v));
            }
        }
    }
    return samples;
}

// Sampling the shape is most of a stand-in's drawing, and a level's stickers are dozens of
// names at one size: the samples of each size and form are kept too, up to 16 MiB.
struct KeptStandInShapes {
    std::mutex lock;
    std::map<std::tuple<int, int, bool>, std::shared_ptr<const std::vector<Color>>> samples;
    size_t bytes = 0;
};
constexpr size_t kKeptShapeBytes = size_t{16} << 20;

std::shared_ptr<const std::vector<Color>> StandInShapeSamples(int width, int height, bool outline) {
    static KeptStandInShapes kept;
    const auto key = std::make_tuple(width, height, outline);
    {
        std::lock_guard<std::mutex> guard(kept.lock);
        if (auto it = kept.samples.find(key); it != kept.samples.end()) return it->second;
    }
    auto samples = std::make_shared<const std::vector<Color>>(SampleStandInShape(width, height, outline));
    const size_t size = samples->size() * sizeof(Color);
    std::lock_guard<std::mutex> guard(kept.lock);
    if (kept.bytes + size <= kKeptShapeBytes && kept.samples.emplace(key, samples).second) kept.bytes += size;
    return samples;
}

// The picture's bytes (RGBA32, bottom row first): the shape's samples in the name's colour.
// Most neighbouring samples are equal (the shape's inside and the clear outside), so a pixel
// whose sample is the one before's takes its bytes.
std::vector<uint8_t> DrawStandInPicture(std::string_view name, int width, int height, bool outline) {
    const Color color = DrawContext::PlaceholderColor(name);
    const auto samples = StandInShapeSamples(width, height, outline);
    std::vector<uint8_t> bytes(samples->size() * 4);
    uint8_t* out = bytes.data();
    const Color* last = nullptr;
    Color32 c;
    for (const Color& sample : *samples) {
        if (!last || sample.r != last->r || sample.g != last->g || sample.b != last->b || sample.a != last->a) {
            Color pixel;
            if (outline) {
                pixel = color;
                pixel.a = sample.a;
            } else {
                pixel = sample * color;
            }
            c = Color32(pixel);
            last = &sample;
        }
        *out++ = c.r, *out++ = c.g, *out++ = c.b, *out++ = c.a;
    }
    return bytes;
}

}  // namespace

std::shared_ptr<Texture2D> StandInPicture(std::string_view name, int width, int height, bool outline) {
    auto picture = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32, false);
    picture->name = std::string(name);
    picture->wrapMode = TextureWrapMode::Clamp;
    auto key = std::make_tuple(std::string(name), width, height, outline);
    KeptStandInPixels& kept = KeptStandIns();
    {
        std::lock_guard<std::mutex> guard(kept.lock);
        if (auto it = kept.pixels.find(key); it != kept.pixels.end()) {
            picture->LoadRawTextureData(it->second);
            picture->Apply(false);
            return picture;
        }
    }
    std::vector<uint8_t> drawn = DrawStandInPicture(name, width, height, outline);
    picture->LoadRawTextureData(drawn);
    picture->Apply(false);
    std::lock_guard<std::mutex> guard(kept.lock);
    const size_t size = drawn.size();
    if (kept.bytes + size <= kKeptStandInBytes && kept.pixels.emplace(std::move(key), std::move(drawn)).second)
        kept.bytes += size;
    return picture;
}

void RegisterStandInPictureLoader() {
    Resources::AddJsonLoader<Texture>([](const nlohmann::json& j) -> std::shared_ptr<Texture> {
        if (!j.is_object()) throw std::runtime_error("a stand-in picture must be a JSON object");
        auto name = j.find("standIn");
        if (name == j.end() || !name->is_string() || name->get<std::string>().empty())
            throw std::runtime_error("\"standIn\" must name the picture");
        auto size = [&j](const char* member) {
            auto it = j.find(member);
            if (it == j.end()) return 128;
            if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 1024)
                throw std::runtime_error(std::string("\"") + member + "\" must be a whole number from 1 to 1024");
            return static_cast<int>(it->get<long long>());
        };
        bool outline = false;
        if (auto it = j.find("outline"); it != j.end()) {
            if (!it->is_boolean()) throw std::runtime_error("\"outline\" must be true or false");
            outline = it->get<bool>();
        }
        return StandInPicture(name->get<std::string>(), size("width"), size("height"), outline);
    });
}

}  // namespace engine
