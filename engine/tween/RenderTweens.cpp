#include "engine/tween/RenderTweens.h"

#include "engine/core/Log.h"
#include "engine/render/Shader.h"

namespace engine::tween {

Tween MaterialFloat(std::shared_ptr<Material> material, std::string_view property, float to, float duration) {
    if (!material) Log::Error("Tween: MaterialFloat of no material");
    int id = Shader::PropertyToID(property);
    return To<float>([material, id] { return material ? material->GetFloat(id) : 0.0f; },
                     [material, id](float v) {
                         if (material) material->SetFloat(id, v);
                     },
                     to, duration);
}

// The renderer tweens carry a plain pointer to the renderer: the tween targets it, so it is
// killed before it steps once the renderer is gone; and a pointer and an id fit in the callbacks'
// own room, so making the tween takes no memory.
Tween MaterialFloat(Renderer& renderer, std::string_view property, float to, float duration) {
    Renderer* r = &renderer;
    int id = Shader::PropertyToID(property);
    Tween t = To<float>(
        [r, id] {
            auto m = r->material();
            return m ? m->GetFloat(id) : 0.0f;
        },
        [r, id](float v) {
            if (auto m = r->material()) m->SetFloat(id, v);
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
    Renderer* r = &renderer;
    int id = Shader::PropertyToID(property);
    Tween t = To<Color>(
        [r, id] {
            auto m = r->material();
            return m ? m->GetColor(id) : Color();
        },
        [r, id](Color v) {
            if (auto m = r->material()) m->SetColor(id, v);
        },
        to, duration);
    t.SetTarget(renderer);
    return t;
}

}  // namespace engine::tween
