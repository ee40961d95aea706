/*
 * Deforms mesh vertices in place, each modifier working from its own settings, the source bounds
 * and the vertices it is handed. A changed setting or a step of animation bumps the version, which
 * the owner compares to decide on a rebuild. Modify receives what earlier modifiers left, yet
 * measures against the bounds given to Prepare, so Prepare has to come first. The owner asks
 * neutral before calling Modify, and Bend depends on that.
 */
#include "engine/render/deform/Modifiers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

namespace engine::deform {

namespace {
constexpr float kTwoPi = 2.0f * Mathf::PI;

// The two axes other than `axis`, in order.
void Others(int axis, int& first, int& second) {
    // Gives 1, 2 for X, 0, 2 for Y and 0, 1 for Z; the turning sense of Twist depends on this
    // order.
    first = axis == 0 ? 1 : 0;
    second = axis == 2 ? 1 : 2;
}

const char* AxisName(DeformAxis axis) { return axis == DeformAxis::X ? "X" : axis == DeformAxis::Y ? "Y" : "Z"; }
}  // namespace

// ---------------------------------------------------------------- Modifier

void Modifier::SetAxis(DeformAxis axis) {
    // Writing the value already held leaves the version alone, so a tween repeating it costs no
    // rebuild; the other setters do the same. The new axis is not compared with a subclass's
    // direction, and where the two meet Modify does nothing. To swap axis Y and direction X, set
    // the axis first, or the direction Y is refused.
    if (axis_ == axis) return;
    axis_ = axis;
    Changed();
}

void Modifier::SetCenter(const Vector3& center) {
    if (center_ == center) return;
    center_ = center;
    Changed();
}

float Modifier::Length() const { return source_.size()[a()]; }

bool Modifier::CheckDirection(DeformAxis direction, DeformAxis axis, const char* what) const {
    if (direction == axis) {
        Log::Error(std::string(what) + " on '" + name() + "': the direction " + AxisName(direction) +
                   " is the modifier's own axis; the direction stays as it was");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- Skew

Skew::Skew() = default;

void Skew::SetAmount(float amount) {
    if (amount_ == amount) return;
    amount_ = amount;
    Changed();
}

void Skew::SetDirection(DeformAxis direction) {
    // The equality test comes first, so repeating the current direction logs nothing even if the
    // axis has since moved onto it.
    if (direction_ == direction || !CheckDirection(direction, axis(), "Skew.direction")) return;
    direction_ = direction;
    Changed();
}

void Skew::Modify(std::span<Vector3> vertices) const {
    float length = Length();
    if (length <= 0.0f || direction_ == axis()) return;
    int ax = a(), d = static_cast<int>(direction_);
    float low = source().min()[ax];
    float perUnit = amount_ / length;
    // With amount 2 and length 4, a vertex 1 above the low side moves by 0.5. The run is not
    // clamped for vertices already pushed outside the source bounds.
    for (Vector3& p : vertices) p[d] += (p[ax] - low) * perUnit;
}

// ---------------------------------------------------------------- Bend

Bend::Bend() = default;

void Bend::SetAngle(float degrees) {
    if (angle_ == degrees) return;
    angle_ = degrees;
    Changed();
}

void Bend::SetDirection(DeformAxis direction) {
    if (direction_ == direction || !CheckDirection(direction, axis(), "Bend.direction")) return;
    direction_ = direction;
    Changed();
}

void Bend::SetDoRegion(bool on) {
    if (doRegion_ == on) return;
    doRegion_ = on;
    Changed();
}

void Bend::SetRegion(float from, float to) {
    // Swapped before comparing, so (3, 1) matches a held (1, 3); std::clamp in Modify needs the
    // lower limit first.
    if (from > to) std::swap(from, to);
    if (from_ == from && to_ == to) return;
    from_ = from;
    to_ = to;
    Changed();
}

void Bend::Modify(std::span<Vector3> vertices) const {
    float length = Length();
    if (length <= 0.0f || direction_ == axis()) return;
    int ax = a(), d = static_cast<int>(direction_);
    float radians = angle_ * Mathf::Deg2Rad;
    // The angle must not be 0 here, or the radius is infinite and r * s is not a number; Rebuild
    // skips neutral modifiers. The radius comes from the whole length even with a region: at
    // length 4 and 90 degrees, a region of 0 to 2 turns by 45.
    float r = length / radians;  // signed radius: its sign is the bend's side
    float lo = doRegion_ ? from_ : -Mathf::Infinity, hi = doRegion_ ? to_ : Mathf::Infinity;
    float cu = center()[ax], cw = center()[d];
    for (Vector3& p : vertices) {
        float u = p[ax] - cu, w = p[d] - cw;
        float bentU = std::clamp(u, lo, hi);
        // Signed: with a region of 0 to 1, u = 1.5 leaves 0.5 and u = -2 leaves -2. Without a
        // region it is 0.
        float rest = u - bentU;  // the straight run past the region
        float theta = bentU / r;
        float s = std::sin(theta), c = std::cos(theta);
        float half = std::sin(theta * 0.5f);
        // On the circle: u' = (r - w) sin, w' = w cos + r (1 - cos), written without the
        // cancellation of r - r cos for large radii.
        float nu = r * s - w * s + rest * c;
        // Uses 2 sin^2(theta / 2) = 1 - cos(theta). For length 2, 90 degrees, u = 1 and w = 0, r
        // is 1.273 and theta 45 degrees, giving nu = 0.90 and nw = 0.37.
        float nw = w * c + 2.0f * r * half * half + rest * s;
        p[ax] = cu + nu;
        p[d] = cw + nw;
    }
}

// ---------------------------------------------------------------- Stretch

void Stretch::SetAmount(float amount) {
    if (amount_ == amount) return;
    amount_ = amount;
    Changed();
}

void Stretch::Modify(std::span<Vector3> vertices) const {
    // The floor keeps the root and the division defined for amounts of -1 and below. Amount 3
    // gives s = 4 and across = 0.5, and 4 x 0.5 x 0.5 = 1.
    float s = std::max(1.0f + amount_, 0.001f);
    float across = 1.0f / std::sqrt(s);
    int ax = a(), o1, o2;
    Others(ax, o1, o2);
    const Vector3& c = center();
    for (Vector3& p : vertices) {
        p[ax] = c[ax] + (p[ax] - c[ax]) * s;
        p[o1] = c[o1] + (p[o1] - c[o1]) * across;
        p[o2] = c[o2] + (p[o2] - c[o2]) * across;
    }
}

// ---------------------------------------------------------------- Twist

void Twist::SetAngle(float degrees) {
    if (angle_ == degrees) return;
    angle_ = degrees;
    Changed();
}

void Twist::Modify(std::span<Vector3> vertices) const {
    float length = Length();
    if (length <= 0.0f) return;
    int ax = a(), o1, o2;
    Others(ax, o1, o2);
    const Vector3& c = center();
    float perUnit = angle_ * Mathf::Deg2Rad / length;
    for (Vector3& p : vertices) {
        // Signed, so the two sides of `center` turn opposite ways: at 90 degrees and length 2,
        // vertices at +1 and -1 turn by 45 and -45.
        float phi = (p[ax] - c[ax]) * perUnit;
        float s = std::sin(phi), co = std::cos(phi);
        // Copied out because both results need both old coordinates. A positive phi turns the
        // first axis towards the second, X towards Z for a twist about Y.
        float x = p[o1] - c[o1], y = p[o2] - c[o2];
        p[o1] = c[o1] + x * co - y * s;
        p[o2] = c[o2] + x * s + y * co;
    }
}

// ---------------------------------------------------------------- Squeeze

void Squeeze::SetAmount(float amount) {
    if (amount_ == amount) return;
    amount_ = amount;
    Changed();
}

void Squeeze::SetCurve(float curve) {
    // Kept above 0 so that pow(0, curve) is 0 and the middle takes the full amount; a curve of 0
    // would leave it unmoved.
    curve = std::max(curve, 0.01f);
    if (curve_ == curve) return;
    curve_ = curve;
    Changed();
}

void Squeeze::Modify(std::span<Vector3> vertices) const {
    float length = Length();
    if (length <= 0.0f) return;
    int ax = a(), o1, o2;
    Others(ax, o1, o2);
    const Vector3& c = center();
    // The profile is centred on the bounds; the coordinate of `center` along the axis plays no
    // part.
    float mid = source().center[ax], halfLength = length * 0.5f;
    for (Vector3& p : vertices) {
        // Held at 1 so vertices moved beyond the source's ends keep their size. With amount 0.5
        // and curve 2, t = 0.5 gives f = 1.375.
        float t = std::min(std::fabs((p[ax] - mid) / halfLength), 1.0f);
        float f = 1.0f + amount_ * (1.0f - std::pow(t, curve_));
        p[o1] = c[o1] + (p[o1] - c[o1]) * f;
        p[o2] = c[o2] + (p[o2] - c[o2]) * f;
    }
}

// ---------------------------------------------------------------- SineWave

SineWave::SineWave() { SetAxis(DeformAxis::X); }

void SineWave::SetScale(float scale) {
    if (scale_ == scale) return;
    scale_ = scale;
    Changed();
}

void SineWave::SetWave(float wave) {
    if (wave_ == wave) return;
    wave_ = wave;
    Changed();
}

void SineWave::SetSpeed(float speed) {
    if (speed_ == speed) return;
    speed_ = speed;
    Changed();
}

void SineWave::SetPhase(float phase) {
    if (phase_ == phase) return;
    phase_ = phase;
    Changed();
}

void SineWave::SetDirection(DeformAxis direction) {
    if (direction_ == direction || !CheckDirection(direction, axis(), "SineWave.direction")) return;
    direction_ = direction;
    Changed();
}

void SineWave::Advance(float dt) {
    if (speed_ == 0.0f || dt == 0.0f) return;
    // Whole waves change nothing: the phase stays small so the sine keeps its precision.
    phase_ = std::fmod(phase_ + speed_ * dt, 1.0f);
    // Without amplitude the phase still runs, but the mesh would look the same, so no rebuild is
    // asked for.
    if (scale_ != 0.0f) Changed();
}

void SineWave::Modify(std::span<Vector3> vertices) const {
    if (direction_ == axis()) return;
    int ax = a(), d = static_cast<int>(direction_);
    float cu = center()[ax];
    float perUnit = wave_ != 0.0f ? 1.0f / wave_ : 0.0f;
    // With wave 4 and phase 0, a vertex at u = 1 is a quarter wave along and moves by the full
    // scale.
    for (Vector3& p : vertices) p[d] += scale_ * std::sin(kTwoPi * ((p[ax] - cu) * perUnit - phase_));
}

// ---------------------------------------------------------------- Noise

Noise::Noise() {
    // Draws kLattice values, then kLattice - 1 shuffle indices; changing their number or order
    // changes what later draws from the same seed return.
    for (int i = 0; i < kLattice; ++i) {
        // Indices 0 to 255 just fit uint8_t, and the masks in Sample need kLattice to be a power
        // of two.
        permutation_[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        values_[static_cast<size_t>(i)] = Random::value();
    }
    for (int i = kLattice - 1; i > 0; --i) std::swap(permutation_[static_cast<size_t>(i)], permutation_[static_cast<size_t>(Random::Range(0, i + 1))]);
}

void Noise::SetFrequency(float frequency) {
    if (frequency_ == frequency) return;
    frequency_ = frequency;
    Changed();
}

void Noise::SetStrength(const Vector3& strength) {
    if (strength_ == strength) return;
    strength_ = strength;
    Changed();
}

void Noise::SetSpeed(float speed) {
    if (speed_ == speed) return;
    speed_ = speed;
    Changed();
}

void Noise::Advance(float dt) {
    if (speed_ == 0.0f || dt == 0.0f) return;
    // The lattice repeats every kLattice cells.
    time_ = std::fmod(time_ + dt, static_cast<float>(kLattice) / std::fabs(speed_));
    // The wrap above is in seconds: at speed 2 time restarts after 128, when the scroll has
    // covered 256 cells and the noise matches its start.
    if (!neutral()) Changed();
}

float Noise::Sample(float x, float y, float z) const {
    auto cell = [](float v, int& i, float& f) {
        float fl = std::floor(v);
        // The mask wraps negative cells too: v = -0.25 has floor -1, so cell 255, with f = 0.75
        // eased to 0.84.
        i = static_cast<int>(fl) & (kLattice - 1);
        f = v - fl;
        f = f * f * (3.0f - 2.0f * f);  // smoothstep between lattice values
    };
    int ix, iy, iz;
    float fx, fy, fz;
    cell(x, ix, fx);
    cell(y, iy, fy);
    cell(z, iz, fz);
    auto at = [this](int i, int j, int k) {
        // Chains one table lookup per coordinate to hash the corner. The masks fold a neighbour at
        // 256 back to 0, so the noise repeats without a seam.
        int h = permutation_[static_cast<size_t>(i & (kLattice - 1))];
        h = permutation_[static_cast<size_t>((h + j) & (kLattice - 1))];
        h = permutation_[static_cast<size_t>((h + k) & (kLattice - 1))];
        return values_[static_cast<size_t>(h)];
    };
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    float x00 = lerp(at(ix, iy, iz), at(ix + 1, iy, iz), fx);
    float x10 = lerp(at(ix, iy + 1, iz), at(ix + 1, iy + 1, iz), fx);
    float x01 = lerp(at(ix, iy, iz + 1), at(ix + 1, iy, iz + 1), fx);
    float x11 = lerp(at(ix, iy + 1, iz + 1), at(ix + 1, iy + 1, iz + 1), fx);
    return lerp(lerp(x00, x10, fy), lerp(x01, x11, fy), fz);
}

void Noise::Modify(std::span<Vector3> vertices) const {
    float scroll = speed_ * time_;
    // Each axis reads the noise at its own offset, so the three displacements differ.
    static constexpr float kOffset[3] = {0.0f, 71.3f, 139.7f};
    for (Vector3& p : vertices) {
        // Taken before any axis moves, so all three samples use the position the vertex came in
        // with.
        Vector3 q = p * frequency_;
        Vector3 moved = p;
        for (int k = 0; k < 3; ++k) {
            if (strength_[k] == 0.0f) continue;
            float n = Sample(q.x + scroll + kOffset[k], q.y + kOffset[k], q.z + kOffset[k]);
            // Maps n from 0 .. 1 to -1 .. 1: with strength 2, n = 0.75 moves the vertex by +1.
            moved[k] += strength_[k] * (2.0f * n - 1.0f);
        }
        p = moved;
    }
}

}  // namespace engine::deform
