/*
 * Gives each gallery photo its own picture and checks how certain photos lie in the grid. An image
 * comes from the scene's texture, a render texture or another photo, and ShowImage is the one
 * place that stores it and puts it on the material. Start wires the hide areas and then calls
 * OnPhotoStart, the hook for derived photos. The head piece compares the indices and removal flags
 * kept by the other pieces with its own index, so those have to be current before CheckExodia is
 * called.
 */
#include "Codes/Levels/L075/Gameplay/PhotoSnapshot.h"

#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L075::Gameplay {

namespace Ext = MorvLib::Core::Base::FluentExtension::Engine;
using MorvLib::Core::Logger::D;

int PhotoSnapshot::OverrideTextureId() {
    static const int id = engine::Shader::PropertyToID("_OverrideTexture");
    return id;
}

void PhotoSnapshot::Start() {
    if (setInitialTexture) ShowImage(initialTexture);
    if (auto* trigger = toggleTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            // Other colliders that touch the trigger are ignored; only objects carrying the marker
            // component count.
            if (other && other->gameObject().GetComponent<GalleryHideTrigger>()) OnEnterHideArea(other);
        });
        engine::OnTriggerExit2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<GalleryHideTrigger>()) OnExitHideArea(other);
        });
    }
    // The target is read only here, and SetPhotoOf does not touch the star, so the target must be
    // set before Start runs.
    if (auto* star = capturedTargetStar.get(); star && photoOf == EPhotoTarget::None) star->gameObject().SetActive(false);
    OnPhotoStart();
}

void PhotoSnapshot::OnDestroy() {
    // The image this photo made goes with it; the scene's texture stays the scene's.
    if (auto* renderer = snapshotRenderer.get()) {
        // The material is cleared before the image is released, so it is not left pointing at it.
        if (auto material = renderer->material()) material->SetTexture(OverrideTextureId(), nullptr);
    }
    // Drops this photo's share only. A photo showing initialTexture still holds that texture
    // through the other field.
    imageTexture.reset();
}

void PhotoSnapshot::ShowImage(std::shared_ptr<engine::Texture2D> texture) {
    // Stored even when there is no renderer, so SetImage can still copy from this photo.
    imageTexture = std::move(texture);
    auto* renderer = snapshotRenderer.get();
    if (!renderer) return;
    if (auto material = renderer->material()) material->SetTexture(OverrideTextureId(), imageTexture);
    else D::Warning(engine::Format("L075: the photo {0} has no material to show its image", gameObject().name()));
}

engine::Routine PhotoSnapshot::SetImageFromRenderTexture(std::shared_ptr<engine::RenderTexture> source) {
    // The source is held by value, so it stays alive across this wait.
    co_await engine::WaitForEndOfFrame{};
    if (!source) co_return;
    engine::Camera::RenderInto(*source);
    auto texture = std::make_shared<engine::Texture2D>(source->width(), source->height(), engine::TextureFormat::RGBA32, false);
    texture->name = "L075Photo";
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    // ReadPixels takes its pixels from the active render texture, which is shared state, so the
    // one active before is put back afterwards.
    auto previous = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(source);
    texture->ReadPixels(engine::Rect(0, 0, static_cast<float>(source->width()), static_cast<float>(source->height())), 0, 0, false);
    engine::RenderTexture::SetActive(previous);
    texture->Apply(false);
    ShowImage(std::move(texture));
}

// A source without an image leaves the current picture in place, but the width is still adjusted.
void PhotoSnapshot::SetImage(PhotoSnapshot& source) {
    if (const auto& image = source.imageTexture) {
        auto texture = std::make_shared<engine::Texture2D>(image->width(), image->height(), engine::TextureFormat::RGBA32, false);
        texture->name = "L075PhotoCopy";
        texture->wrapMode = engine::TextureWrapMode::Clamp;
        texture->LoadRawTextureData(image->GetRawTextureData());
        texture->Apply(false);
        ShowImage(std::move(texture));
    }
    auto* own = snapshotRenderer.get();
    auto* theirs = source.snapshotRenderer.get();
    if (own && theirs) {
        const auto s = theirs->transform().localScale();
        // Width follows from the source's ratio and this photo's height: a source scaled 3 by 2
        // and a height of 4 here give a width of 6. A source height of 0 is skipped because it
        // would divide by zero.
        if (s.y != 0.0f) Ext::TransformExtensions::SetLocalScaleX(own->transform(), s.x / s.y * own->transform().localScale().y);
    }
}

void PhotoSnapshot::OnEnterHideArea(engine::Collider2D*) {
    if (auto* group = rendererGroup.get()) group->gameObject().SetActive(false);
}

void PhotoSnapshot::OnExitHideArea(engine::Collider2D*) {
    if (auto* group = rendererGroup.get()) group->gameObject().SetActive(true);
}

void ExodiaPiecePhoto::OnPhotoStart() {
    if (auto* renderer = snapshotRenderer.get()) {
        auto material = renderer->material();
        if (!material) return;
        material->SetVector("_Tiling", engine::Vector4(1, 1, 0, 0));
        material->SetVector("_Offset", engine::Vector4(0, 0, 0, 0));
    }
}

// Works on list indices laid out in rows of v. With v = 4 and the head at 5 (row 1, column 1), the
// arms must be at 4 and 6 and the legs at 9 and 10. The early test also keeps v = 0 out of the
// division. Nothing here remembers a success, so each call that finds the figure asks for the
// unlock again.
bool ExodiaHeadPhoto::CheckExodia() {
    if (removedFromGallery || verticalStepDistance <= 0) return false;
    const int v = verticalStepDistance;
    const int h = photoIndex;
    const int column = h % v;
    const int row = h / v;
    auto at = [](const engine::Ref<ExodiaPiecePhoto>& piece, int index) {
        const auto* p = piece.get();
        return p && !p->removedFromGallery && p->photoIndex == index;
    };
    // In an edge column a neighbouring index belongs to another row: with v = 4 and the head at 4,
    // index 3 ends the row above. With v below 3 every column is an edge, so the check fails.
    if (column == 0 || column == v - 1) return false;
    if (!at(rightArmPhoto, h - 1)) return false;
    if (!at(leftArmPhoto, h + 1)) return false;
    // The legs' columns depend on the head's row: in an even row they are column - 1 and column,
    // in an odd row column and column + 1. A head at 1 with v = 4 needs them at 4 and 5.
    if (!at(rightLegPhoto, h + v + row % 2 - 1)) return false;
    if (!at(leftLegPhoto, h + v + row % 2)) return false;
    Common::Kit::UnlockAchievement("L075_A1", kUnlockRule);
    return true;
}

// CheckExodia just returns false for an unset piece; this names the cause. With the left arm and
// right leg unset it gives "leftArmPhoto, rightLegPhoto".
std::string ExodiaHeadPhoto::MissingPieces() const {
    std::string missing;
    auto add = [&missing](const engine::Ref<ExodiaPiecePhoto>& piece, const char* name) {
        if (piece.get()) return;
        if (!missing.empty()) missing += ", ";
        missing += name;
    };
    add(leftArmPhoto, "leftArmPhoto");
    add(rightArmPhoto, "rightArmPhoto");
    add(leftLegPhoto, "leftLegPhoto");
    add(rightLegPhoto, "rightLegPhoto");
    return missing;
}

// Separate from OnDestroy, which does not call it, so mere teardown of the photo unlocks nothing.
void WeddingPhoto::OnDestroyPhoto() { Common::Kit::UnlockAchievement("L075_A0", kUnlockRule); }

}  // namespace Codes::Levels::L075::Gameplay
