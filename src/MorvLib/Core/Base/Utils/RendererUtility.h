/*
 * Forwards mesh reads, mesh writes and main-texture reads to RendererExtensions, keeping no state
 * and adding no checks, so a null renderer reaches that class unchanged.
 */
#pragma once
// Renderer mesh access as plain static operations (the same as RendererExtensions).
#include <memory>

#include "MorvLib/Core/Base/FluentExtension/Engine/RenderExtensions.h"

namespace MorvLib::Core::Base::Utils {

class RendererUtility {
public:
    static std::shared_ptr<engine::Mesh> GetMesh(const engine::Renderer* renderer) {
        return FluentExtension::Engine::RendererExtensions::GetMesh(renderer);
    }
    static void SetMesh(const engine::Renderer* renderer, std::shared_ptr<engine::Mesh> mesh) {
        // The parameter is this call's own shared pointer, so moving it on spares a
        // reference-count update.
        FluentExtension::Engine::RendererExtensions::SetMesh(renderer, std::move(mesh));
    }
    static std::shared_ptr<engine::Texture2D> GetMainTexture(const engine::Material& material) {
        return FluentExtension::Engine::RendererExtensions::GetMainTexture(material);
    }
};

}  // namespace MorvLib::Core::Base::Utils
