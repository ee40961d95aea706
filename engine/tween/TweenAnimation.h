#pragma once
// TweenAnimation: tweens authored on a scene object. Each entry names a string id, what it
// tweens (a transform's position, rotation or scale, a punch or a shake of one of them, or a
// sprite renderer's colour or alpha), the end value, duration, delay, ease and loops. The
// tweens are made once, on the first use of the component or when it starts, whichever comes
// first; they are never auto-killed, so they can be played, paused and restarted for the whole
// life of the component, and an entry with `autoPlay` off waits paused until it is asked to
// play. Lookups by id walk the entries in order (several may share an id).
//
//   auto& anim = go.AddComponent<TweenAnimation>();
//   anim.Add({.id = "Poked", .kind = TweenAnimation::Kind::PunchScale, .value = {0.2f, 0.2f, 0}, .duration = 0.3f});
//   anim.Restart("Poked");   // from its beginning, its delay included
//   anim.RestartAll();
//
// Each tween targets what it tweens (the transform or the renderer), so it ends with that
// object and tween::Kill of it kills the tween for good; destroying the component kills all of
// its tweens. A target left unset is the component's own transform (or, for the colour kinds,
// the sprite renderer on its object; an entry without one is reported once and left out).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenAnimation : public Component {
public:
    ENGINE_TYPE_NAME(TweenAnimation)

    enum class Kind {
        Move,           // world position to `value`
        LocalMove,      // local position to `value`
        LocalRotate,    // local Euler angles (degrees) to `value`
        Scale,          // local scale to `value`
        PunchPosition,  // punch by `value` (vibrato, elasticity)
        PunchRotation,
        PunchScale,
        ShakePosition,  // shake of strength `value` (vibrato, randomness, fadeOut)
        ShakeRotation,
        ShakeScale,
        Color,          // a sprite renderer's colour to `color`
        Fade,           // a sprite renderer's alpha to `color.a`
    };

    struct Entry {
        std::string id;
        Kind kind = Kind::LocalMove;
        Ref<Transform> target{};            // unset: the component's transform
        Ref<SpriteRenderer> spriteTarget{}; // colour kinds; unset: the renderer on this object
        Vector3 value{};
        engine::Color color = engine::Color::white();
        bool relative = false;              // the end value is an offset from the start
        float duration = 1.0f;
        float delay = 0.0f;
        Ease ease = Ease::OutQuad;
        int loops = 1;                      // -1: endless
        LoopType loopType = LoopType::Restart;
        bool autoPlay = true;
        int vibrato = 10;
        float elasticity = 1.0f;
        float randomness = 90.0f;
        bool fadeOut = true;
        // A restart makes the tween anew, so it starts from where its target is then (the
        // end value stays); otherwise a restart jumps back to the value it first started from.
        bool restartFromHere = false;
    };

    // Scene data; changes after the tweens were made are not seen.
    std::vector<Entry> entries;
    TweenAnimation& Add(Entry entry);

    // The tweens in entry order (made now if they were not yet); one per entry that could be made.
    const std::vector<Tween>& GetTweens();
    // The first tween with that id, or none.
    Tween GetTween(std::string_view id);

    // From the beginning (the delay included unless told otherwise), all or those with the id;
    // plays them. Each returns how many tweens it acted on.
    int RestartAll(bool includeDelay = true);
    int Restart(std::string_view id, bool includeDelay = true);
    int PlayAll();
    int Play(std::string_view id);
    int PauseAll();
    int Pause(std::string_view id);

    void Start() override;
    void OnDestroy() override;

private:
    void EnsureCreated();
    int RestartWhere(const std::string_view* id, bool includeDelay);
    Tween Make(const Entry& entry);

    bool created_ = false;
    std::vector<Tween> tweens_;
    std::vector<size_t> entryOf_;  // the entry each tween was made from
};

}  // namespace engine
