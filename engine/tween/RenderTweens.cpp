#include "engine/tween/RenderTweens.h"

#include "engine/core/Log.h"
#include "engine/render/Shader.h"

namespace engine::tween {

namespace {
std::shared_ptr<Material> OwnMaterial(const Ref<Renderer>& ref) {
    Renderer* r = ref.get();
    return r ? r->material() : nullptr;
}
}  // namespace

Tween MaterialFloat(std::shared_ptr<Material> material, std::string_view property, float to, float duration) {
    if (!material) Log::Error("Tween: MaterialFloat of no material");
    int id = Shader::PropertyToID(property);
    return To<float>([material, id] { return material ? material->GetFloat(id) : 0.0f; },
                     [material, id](float v) {
                         if (material) material->SetFloat(id, v);
                     },
                     to, duration);
}

Tween MaterialFloat(Renderer& renderer, std::string_view property, float to, float duration) {
    Ref<Renderer> ref(&renderer);
    int id = Shader::PropertyToID(property);
    Tween t = To<float>(
        [ref, id] {
            auto m = OwnMaterial(ref);
            return m ? m->GetFloat(id) : 0.0f;
        },
        [ref, id](float v) {
            if (auto m = OwnMaterial(ref)) m->SetFloat(id, v);
        },
        to, duration);
    t.SetTarget(renderer);
    return t;
}

Tween MaterialColor(std::shared_ptr<Material> material, std::string_view property, const Color& to, float duration) {
    if (!material) Log::Error("Tween: MaterialColor of no material");
    int id = Shader::PropertyToID(property);
    return To<Color>([material, id] { return material ? material->GetColor(id) : Color(); },
                     [material, id](Color v) {
                         if (material) material->SetColor(id, v);
                     },
                     to, duration);
}

Tween MaterialColor(Renderer& renderer, std::string_view property, const Color& to, float duration) {
    Ref<Renderer> ref(&renderer);
    int id = Shader::PropertyToID(property);
    Tween t = To<Color>(
        [ref, id] {
            auto m = OwnMaterial(ref);
            return m ? m->GetColor(id) : Color();
        },
        [ref, id](Color v) {
            if (auto m = OwnMaterial(ref)) m->SetColor(id, v);
        },
        to, duration);
    t.SetTarget(renderer);
    return t;
}

}  // namespace engine::tween
