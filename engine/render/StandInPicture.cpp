#include "engine/render/StandInPicture.h"

#include <stdexcept>
#include <string>

#include "engine/render/DrawContext.h"
#include "engine/resources/Resources.h"

namespace engine {

std::shared_ptr<Texture2D> StandInPicture(std::string_view name, int width, int height, bool outline) {
    auto picture = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32, false);
    picture->name = std::string(name);
    picture->wrapMode = TextureWrapMode::Clamp;
    const Color color = DrawContext::PlaceholderColor(name);
    const Texture2D& shape = *DrawContext::PlaceholderTexture();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
            Color pixel = shape.GetPixelBilinear(u, v) * color;
            if (outline) {
                // The rim: the shape less the same shape shrunk by an eighth of its size on each side.
                constexpr float kInner = 0.75f;
                const float iu = 0.5f + (u - 0.5f) / kInner, iv = 0.5f + (v - 0.5f) / kInner;
                const bool inside = iu >= 0.0f && iu <= 1.0f && iv >= 0.0f && iv <= 1.0f;
                const float inner = inside ? shape.GetPixelBilinear(iu, iv).a : 0.0f;
                pixel = color;
                pixel.a = shape.GetPixelBilinear(u, v).a * (1.0f - inner);
            }
            picture->SetPixel(x, y, pixel);
        }
    }
    picture->Apply(false);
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
