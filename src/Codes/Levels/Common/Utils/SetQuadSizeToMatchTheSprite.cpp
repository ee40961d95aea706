/*
 * Derives the object's y scale from its x scale and its texture's pixel size. The lookup goes from
 * renderer to shared material to texture, and a gap at any step ends in the same logged error.
 */
#include "Codes/Levels/Common/Utils/SetQuadSizeToMatchTheSprite.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::Utils {

void SetQuadSizeToMatchTheSprite::SetNativeSize() {
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    auto material = renderer ? renderer->sharedMaterial() : nullptr;
    auto texture = material ? material->GetTexture("_MainTex") : nullptr;
    // The width is the divisor below, so zero is refused here.
    if (!texture || texture->width() <= 0) {
        engine::Log::Error("SetQuadSizeToMatchTheSprite on '" + gameObject().name() +
                           "': no mesh renderer with a main texture to take the size from");
        return;
    }
    // A 200 by 100 texture at x scale 3 gives (3, 1.5, 1).
    const float sx = transform().localScale().x;
    transform().SetLocalScale(
        {sx, sx * static_cast<float>(texture->height()) / static_cast<float>(texture->width()), 1.0f});
}

}  // namespace Codes::Levels::Common::Utils
