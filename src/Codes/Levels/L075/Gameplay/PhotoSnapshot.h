#pragma once
// The photos of the camera's gallery.
//
// PhotoSnapshot: a photo on the gallery's screen. Its sprite renderer shows the photo's image
// through the material property "_OverrideTexture" (its own material instance). A taken photo
// copies the gallery's render texture at the end of the frame it was taken in; a photo placed
// in the scene starts from its own texture; an examined copy copies another photo's image on
// the device. Each photo owns the image it made and frees it when it goes (never the scene's
// texture). Its picture hides while its trigger lies in a GalleryHideTrigger area; its star
// shows on photos of a target.
//
// ExodiaPiecePhoto / ExodiaHeadPhoto: the five pieces of one figure (head, arms, legs). The
// gallery tells each piece its place in its list after every arrangement and when it leaves the
// list; the head's CheckExodia unlocks "L075_A1" when the arms lie on both sides of it in its
// row and the legs below it in the next (a piece no longer in the gallery, or unset, is out of
// place; a head no longer in the gallery checks nothing).
//
// WeddingPhoto: deleting it from the gallery unlocks "L075_A0".
#include <memory>

#include "Codes/Levels/L075/Container/PhotoShootContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L075::Gameplay {

// Marks a trigger area of the gallery's screen where photos and the cursor are not seen.
class GalleryHideTrigger : public engine::Component {
public:
    ENGINE_TYPE_NAME(GalleryHideTrigger)
};

class PhotoSnapshot : public engine::Component {
public:
    ENGINE_TYPE_NAME(PhotoSnapshot)
    // The shader property id of "_OverrideTexture", looked up once.
    static int OverrideTextureId();

    // Scene data.
    engine::Ref<engine::SpriteRenderer> snapshotRenderer;
    engine::Ref<engine::Transform> rendererGroup;
    engine::Ref<engine::Collider2D> toggleTrigger;
    engine::Ref<engine::Transform> capturedTargetStar;
    bool setInitialTexture = false;
    std::shared_ptr<engine::Texture2D> initialTexture;
    // Run time.
    std::shared_ptr<engine::Texture2D> imageTexture;
    EPhotoTarget photoOf = EPhotoTarget::None;

    void Start() override;
    void OnDestroy() override;

    // Copies the source into this photo at the end of the frame (run it on the caller's routine
    // runner). The source's cameras render into it first, so the image holds what they see in
    // the frame the photo was taken in, drawn or not.
    engine::Routine SetImageFromRenderTexture(std::shared_ptr<engine::RenderTexture> source);
    // A copy of the source's image with the source's proportions at this photo's height.
    void SetImage(PhotoSnapshot& source);
    void SetPhotoOf(EPhotoTarget target) { photoOf = target; }
    EPhotoTarget GetPhotoOf() const { return photoOf; }

    virtual void OnPhotoStart() {}
    virtual void OnDestroyPhoto() {}

    void OnEnterHideArea(engine::Collider2D* other);
    void OnExitHideArea(engine::Collider2D* other);

protected:
    void ShowImage(std::shared_ptr<engine::Texture2D> texture);
};

class ExodiaPiecePhoto : public PhotoSnapshot {
public:
    ENGINE_TYPE_NAME(ExodiaPiecePhoto)
    int photoIndex = 0;
    // Set when the gallery removes the piece from its list (it is about to be destroyed).
    bool removedFromGallery = false;

    void OnPhotoStart() override;
    void UpdatePhotoIndex(int index) { photoIndex = index; }
    int GetPhotoIndex() const { return photoIndex; }
    void OnRemovedFromGallery() { removedFromGallery = true; }
};

class ExodiaHeadPhoto : public ExodiaPiecePhoto {
public:
    ENGINE_TYPE_NAME(ExodiaHeadPhoto)
    engine::Ref<ExodiaPiecePhoto> leftArmPhoto;
    engine::Ref<ExodiaPiecePhoto> rightArmPhoto;
    engine::Ref<ExodiaPiecePhoto> leftLegPhoto;
    engine::Ref<ExodiaPiecePhoto> rightLegPhoto;
    int verticalStepDistance = 0;

    void SetVerticalStepDistance(int distance) { verticalStepDistance = distance; }
    // True (and the achievement unlocked) when the five pieces stand in their figure.
    bool CheckExodia();
    // The names of the piece references left unset (empty when all four are set).
    std::string MissingPieces() const;
};

class WeddingPhoto : public PhotoSnapshot {
public:
    ENGINE_TYPE_NAME(WeddingPhoto)
    void OnDestroyPhoto() override;
};

}  // namespace Codes::Levels::L075::Gameplay
