#pragma once
// Post-processing: a Volume (component) holds a Profile (asset) of effect overrides, and every
// camera whose culling mask takes the volume object's layer has them applied to its composed
// frame, after its renderer's passes (Camera::Render). The effects run on the CPU copy of the
// camera's target, over the camera's pixel rectangle, in this order: colour lookup, radial
// blur, box blur, vignette.
//
// Several volumes on one camera blend: starting from the effects' neutral values (nothing
// changes), the enabled volumes on active objects are taken by priority (then by the order
// they were enabled), and each active effect of a profile moves every value toward its own by
// the volume's weight (0..1). The values stay plain fields that code tweens and reads back.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class RenderTexture;
class Texture;
}  // namespace engine

namespace engine::postfx {

// One effect override of a profile.
class VolumeEffect {
public:
    virtual ~VolumeEffect() = default;
    // An inactive override leaves the camera's values as they are.
    bool active = true;
};

// Colour grading through a lookup texture laid out as a strip: N slices of N x N side by side
// (width N * N, height N; red across a slice, green up, blue from slice to slice). intensity 0
// keeps the colours, 1 shows the table's. Without a texture nothing changes (warned once).
class ColorLookup : public VolumeEffect {
public:
    float intensity = 0.0f;
    std::shared_ptr<Texture> texture;
};

// Blur toward a centre (viewport coordinates): each pixel averages the picture along the way
// to the centre over `amount` of that distance (0 none, 1 all the way).
class RadialBlur : public VolumeEffect {
public:
    float amount = 0.0f;
    Vector2 center{0.5f, 0.5f};
    int samples = 8;
};

// Box blur of the whole picture: the radius is `amount` x 10 pixels at 720 rows (scaled with
// the camera's height).
class BoxBlur : public VolumeEffect {
public:
    float amount = 0.0f;
};

// Darkens toward `color` away from the centre: 0 at the centre, `intensity` at the corners;
// smoothness widens the ramp.
class Vignette : public VolumeEffect {
public:
    float intensity = 0.0f;
    float smoothness = 0.2f;
    Color color = Color::black();
    Vector2 center{0.5f, 0.5f};
};

class Profile : public Asset {
public:
    Profile() = default;
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    // Adds an override of the type (or returns the one there is).
    template <class T>
    T& Add() {
        static_assert(std::is_base_of_v<VolumeEffect, T>);
        if (T* found = Get<T>()) return *found;
        effects_.push_back(std::make_unique<T>());
        return static_cast<T&>(*effects_.back());
    }
    // The override of the type, or null.
    template <class T>
    T* Get() const {
        for (const auto& e : effects_)
            if (auto* t = dynamic_cast<T*>(e.get())) return t;
        return nullptr;
    }
    template <class T>
    bool TryGet(T*& out) const {
        out = Get<T>();
        return out != nullptr;
    }
    template <class T>
    bool Has() const {
        return Get<T>() != nullptr;
    }
    template <class T>
    bool Remove() {
        for (auto it = effects_.begin(); it != effects_.end(); ++it)
            if (dynamic_cast<T*>(it->get())) {
                effects_.erase(it);
                return true;
            }
        return false;
    }
    const std::vector<std::unique_ptr<VolumeEffect>>& effects() const { return effects_; }

private:
    std::vector<std::unique_ptr<VolumeEffect>> effects_;
};

class Volume : public Component {
public:
    ENGINE_TYPE_NAME(Volume)
    // The profile (shared: every volume holding it sees the same values).
    const std::shared_ptr<Profile>& profile() const { return profile_; }
    void SetProfile(std::shared_ptr<Profile> profile) { profile_ = std::move(profile); }
    float weight = 1.0f;
    float priority = 0.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Profile> profile_;
};

// What the volumes of a camera add up to.
struct EffectValues {
    float lookupIntensity = 0.0f;
    std::shared_ptr<Texture> lookup;
    float radialAmount = 0.0f;
    Vector2 radialCenter{0.5f, 0.5f};
    int radialSamples = 8;
    float blurAmount = 0.0f;
    float vignetteIntensity = 0.0f;
    float vignetteSmoothness = 0.2f;
    Color vignetteColor = Color::black();
    Vector2 vignetteCenter{0.5f, 0.5f};

    bool changesNothing() const;
};

// The blended values for a camera.
EffectValues Evaluate(const Camera& camera);
// Applies `values` to `area` (pixels, bottom-left origin) of the target's CPU copy.
void Apply(const EffectValues& values, RenderTexture& target, int x0, int y0, int width, int height);
// How far the camera's volumes reach for a pixel's colour on `target`: its box blur takes it
// from up to that many pixels away in x and y (0: from the pixel alone), a radial blur from
// anywhere (-1), so for any part of the picture that much around it must be drawn.
int BlurReach(const Camera& camera, const RenderTexture& target);
// What Camera::Render runs after the camera's passes: its volumes' effects on its target.
void ApplyVolumes(const Camera& camera, RenderTexture& target);

}  // namespace engine::postfx
