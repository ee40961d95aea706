#pragma once
// TransitionCameraControl: on the camera object a page transition makes for each level change.
// The camera sees one screen-filling raw image whose material shows the leaving level's texture
// ("_RenderTexThisLevel") on one side of a clip edge and the arriving level's
// ("_RenderTexNextLevel") on the other. TweenClip sweeps "_Clip" from 0 (all leaving level) to 1
// (all arriving) in the direction "_ClipDirection" picked from the transition's offset:
// 0 left to right (the pages slide right: the arriving one enters from the left), 1 right to
// left, 2 bottom to top, 3 top to bottom.
//
// FadePanelControl: fades a sprite panel in or out (for events set up in scenes).
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

class TransitionCameraControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(TransitionCameraControl)

    static constexpr const char* kClipDirectionProperty = "_ClipDirection";
    static constexpr const char* kClipProperty = "_Clip";
    static constexpr const char* kThisLevelProperty = "_RenderTexThisLevel";
    static constexpr const char* kNextLevelProperty = "_RenderTexNextLevel";
    static constexpr const char* kTooSmallOffsetText =
        "OffsetInRoot is too small, may cause some visual problems. Using default LeftToRight clip method.";

    float clipValue = 0.0f;
    // The material of the first raw image on the object or below it (inactive ones included),
    // taken when the object is created.
    std::shared_ptr<engine::Material> clipMaterial;
    float horizontalClipThreshold = 18.0f;
    float verticalClipThreshold = 10.0f;
    engine::Tween clipTween;

    void Awake() override;
    // The pages it still holds are whole again.
    void OnDestroy() override;

    void AssignRenderTexThisLevel(std::shared_ptr<engine::RenderTexture> texture);
    void AssignRenderTexNextLevel(std::shared_ptr<engine::RenderTexture> texture);
    // Not awaitable: sets the direction and starts the sweep on game time.
    void TweenClip(float duration, engine::Ease ease, const engine::Vector3& direction);
    // 0..3 as above (logs the too-small message for the default).
    int ClipDirectionOf(const engine::Vector3& direction) const;
    // The part of each page the clip shows at `clip` in `direction`, widened by `margin` pixels
    // towards the other page (what a pass reading neighbours, a blur, takes from across the edge),
    // in pixels of a `width` x `height` page, bottom-left origin: the pages' used areas.
    static engine::Rect ShownPart(bool nextPage, float clip, int direction, int width, int height, int margin);
    // The pixels either page draws beyond the edge.
    static constexpr int kPageMargin = 64;

    // The shader of the clip material ("Moments/TransitionClip"), registered at first use.
    static std::shared_ptr<engine::Shader> ClipShader();
    // What the clip shader shows at a texture coordinate for a clip value and direction: true
    // for the arriving level.
    static bool ShowsNextLevel(float u, float v, float clip, int direction);

private:
    // The pages given to the clip material: while the clip sweeps, each camera draws only the
    // part of its page the clip shows (RenderTexture::SetUsedArea); a page taken away is whole again.
    void SetPage(std::shared_ptr<engine::RenderTexture>& held, std::shared_ptr<engine::RenderTexture> texture);
    void UsePageParts();
    std::shared_ptr<engine::RenderTexture> thisPage_, nextPage_;
    int clipDirection_ = 0;
};

class FadePanelControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(FadePanelControl)

    engine::Ref<engine::SpriteRenderer> _sr;

    // Alpha 0, renderer on, then to 1 over `duration` after `delay` seconds.
    void FadeIn(float duration, float delay);
    // To alpha 0 over `duration` after `delay`, then the renderer off (HidePanel).
    void FadeOut(float duration, float delay);
    void HidePanel();

private:
    engine::Tween TweenAlpha(float to, float duration, float delay);
    engine::Tween fade_;
};
