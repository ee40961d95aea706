#pragma once
// Mesh modifiers: components placed beside a ModifyObject (ModifyObject.h) that deform its
// mesh, applied in their order on the object. Each works in the mesh's own space on the
// source vertices, measured against the source mesh's bounds; amounts are signed (a negative
// stretch squashes, a negative bend bends the other way) and an amount of 0 leaves the mesh
// exactly as its source. Values are plain setters (tweens and physics steps write them); the
// owner rebuilds in the frame's Animation phase.
//
//   Skew      the `direction` coordinate moves by `amount` x t, t running 0 .. 1 from the low
//             to the high side of the bounds along `axis`: the far edge shifts by `amount`.
//   Bend      the mesh bends around a circle, turning by `angle` degrees over its length along
//             `axis`, towards +`direction` for positive angles; the cross-section at `center`
//             stays put. With a region, only [from, to] (along `axis`, from `center`) curves and
//             the parts beyond run on straight along the curve's end tangents.
//   Stretch   along `axis` lengths from `center` scale by s = 1 + amount, the other two axes by
//             1 / sqrt(s) (the volume is kept); s is held at 0.001 or more.
//   Twist     turns each cross-section about `axis` through `center` by `angle` degrees x the
//             distance from `center` along `axis` over the bounds' length.
//   Squeeze   the other two axes scale about `center` by 1 + amount x (1 - |t|^curve), t running
//             -1 .. 1 over the bounds along `axis`: the middle bulges (or pinches, for a negative
//             amount) and the ends keep their size; `curve` (0.01 or more) shapes the profile.
//   SineWave  the `direction` coordinate moves by scale x sin(2 pi (u / wave - phase)), u the
//             distance from `center` along `axis`; the phase runs at `speed` waves per second of
//             scaled game time. A wave length of 0 moves the whole mesh together.
//   Noise     every vertex moves by strength x (2 n - 1) per axis, n a smooth value noise of
//             the vertex position x frequency (scrolled by speed x time), its lattice values
//             drawn from the engine's seeded random generator when the modifier is made.
#include <array>
#include <cstdint>
#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine::deform {

enum class DeformAxis { X = 0, Y = 1, Z = 2 };

class Modifier : public Component {
public:
    ENGINE_TYPE_NAME(Modifier)

    DeformAxis axis() const { return axis_; }
    void SetAxis(DeformAxis axis);
    // The deformation's origin in the mesh's space.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);

    // Bumped by every change of a value (and by animation), so the owner rebuilds only then.
    uint32_t version() const { return version_; }

    // Takes the source mesh's bounds; called before the first deformation and whenever the
    // source is read again.
    void Prepare(const Bounds& source) { source_ = source; }
    // Deforms the vertices in place (no allocation).
    virtual void Modify(std::span<Vector3> vertices) const = 0;
    // True when Modify would change nothing (skipped).
    virtual bool neutral() const = 0;
    // Moves time on by `dt` seconds of scaled game time (animated modifiers).
    virtual void Advance(float dt) {}

protected:
    void Changed() { ++version_; }
    int a() const { return static_cast<int>(axis_); }
    float Length() const;
    const Bounds& source() const { return source_; }
    // Sets a direction axis, refusing one equal to the main axis (an error naming `what`).
    bool CheckDirection(DeformAxis direction, DeformAxis axis, const char* what) const;

private:
    DeformAxis axis_ = DeformAxis::Y;
    Vector3 center_;
    Bounds source_;
    uint32_t version_ = 0;
};

class Skew : public Modifier {
public:
    ENGINE_TYPE_NAME(Skew)
    Skew();
    float amount() const { return amount_; }
    void SetAmount(float amount);
    DeformAxis direction() const { return direction_; }
    void SetDirection(DeformAxis direction);
    void Modify(std::span<Vector3> vertices) const override;
    bool neutral() const override { return amount_ == 0.0f; }

private:
    float amount_ = 0.0f;
    DeformAxis direction_ = DeformAxis::X;
};

class Bend : public Modifier {
public:
    ENGINE_TYPE_NAME(Bend)
    Bend();
    // Degrees.
    float angle() const { return angle_; }
    void SetAngle(float degrees);
    DeformAxis direction() const { return direction_; }
    void SetDirection(DeformAxis direction);
    bool doRegion() const { return doRegion_; }
    void SetDoRegion(bool on);
    float from() const { return from_; }
    float to() const { return to_; }
    // from <= to; the two are swapped otherwise.
    void SetRegion(float from, float to);
    void Modify(std::span<Vector3> vertices) const override;
    bool neutral() const override { return angle_ == 0.0f; }

private:
    float angle_ = 0.0f;
    DeformAxis direction_ = DeformAxis::X;
    bool doRegion_ = false;
    float from_ = 0.0f;
    float to_ = 0.0f;
};

class Stretch : public Modifier {
public:
    ENGINE_TYPE_NAME(Stretch)
    float amount() const { return amount_; }
    void SetAmount(float amount);
    void Modify(std::span<Vector3> vertices) const override;
    bool neutral() const override { return amount_ == 0.0f; }

private:
    float amount_ = 0.0f;
};

class Twist : public Modifier {
public:
    ENGINE_TYPE_NAME(Twist)
    // Degrees.
    float angle() const { return angle_; }
    void SetAngle(float degrees);
    void Modify(std::span<Vector3> vertices) const override;
    bool neutral() const override { return angle_ == 0.0f; }

private:
    float angle_ = 0.0f;
};

class Squeeze : public Modifier {
public:
    ENGINE_TYPE_NAME(Squeeze)
    float amount() const { return amount_; }
    void SetAmount(float amount);
    float curve() const { return curve_; }
    void SetCurve(float curve);
    void Modify(std::span<Vector3> vertices) const override;
    bool neutral() const override { return amount_ == 0.0f; }

private:
    float amount_ = 0.0f;
    float curve_ = 2.0f;
};

class SineWave : public Modifier {
public:
    ENGINE_TYPE_NAME(SineWave)
    SineWave();
    // Amplitude in the mesh's units.
    float scale() const { return scale_; }
    void SetScale(float scale);
    // Wave length in the mesh's units.
    float wave() const { return wave_; }
    void SetWave(float wave);
    // Waves per second.
    float speed() const { return speed_; }
    void SetSpeed(float speed);
    // Waves travelled so far.
    float phase() const { return phase_; }
    void SetPhase(float phase);
    DeformAxis direction() const { return direction_; }
    void SetDirection(DeformAxis direction);
    void Modify(std::span<Vector3> vertices) const override;
    bool neutral() const override { return scale_ == 0.0f; }
    void Advance(float dt) override;

private:
    float scale_ = 0.0f;
    float wave_ = 1.0f;
    float speed_ = 1.0f;
    float phase_ = 0.0f;
    DeformAxis direction_ = DeformAxis::Y;
};

class Noise : public Modifier {
public:
    ENGINE_TYPE_NAME(Noise)
    Noise();
    // Lattice cells per unit of the mesh.
    float frequency() const { return frequency_; }
    void SetFrequency(float frequency);
    // Largest displacement per axis.
    const Vector3& strength() const { return strength_; }
    void SetStrength(const Vector3& strength);
    // Lattice cells scrolled per second.
    float speed() const { return speed_; }
    void SetSpeed(float speed);
    float time() const { return time_; }
    void Modify(std::span<Vector3> vertices) const override;
    bool neutral() const override { return strength_ == Vector3::zero(); }
    void Advance(float dt) override;
    // The smooth value noise in [0, 1] at a lattice position.
    float Sample(float x, float y, float z) const;

private:
    static constexpr int kLattice = 256;
    float frequency_ = 1.0f;
    Vector3 strength_;
    float speed_ = 0.0f;
    float time_ = 0.0f;
    std::array<uint8_t, kLattice> permutation_{};
    std::array<float, kLattice> values_{};
};

}  // namespace engine::deform
