/*
 * Turns calls from clip events into calls on the character's SpineBaseController. A static
 * initializer registers four key names with the method registry, with small adapters where the
 * event's values must be unpacked or converted. The keys that act on the character go through
 * SpineController(), which keeps what it finds, and they do nothing when it returns null.
 */
#include "Codes/Levels/Common/Characters/Spine/SpineCharacterKeyAnimController.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/animator/MethodRegistry.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::Characters::Spine {

using MorvLib::Core::Logger::D;

namespace {
// The keys that clip events may call by name.
const bool kRegistered = [] {
    using K = SpineCharacterKeyAnimController;
    engine::MethodRegistry::Register<K>("KeyPlayAction", [](K& k, const engine::AnimationEvent& e) {
        k.KeyPlayAction(e.stringParameter, e.floatParameter, e.intParameter != 0);
    });
    engine::MethodRegistry::Register<K>("KeyChangeSkin", &K::KeyChangeSkin);
    // Only 1 turns the character right; any other int, such as 2 or -1, turns it left.
    engine::MethodRegistry::Register<K>("KeyLockFacingDir", [](K& k, const engine::AnimationEvent& e) {
        k.KeyLockFacingDir(e.intParameter == 1 ? SpineBaseController::Direction::Right
                                               : SpineBaseController::Direction::Left);
    });
    engine::MethodRegistry::Register<K>("KeyPlay", &K::KeyPlay);
    return true;
}();
}  // namespace

void SpineCharacterKeyAnimController::Awake() { (void)kRegistered; }

SpineBaseController* SpineCharacterKeyAnimController::SpineController() {
    // A failed search leaves the reference empty, so the next key call searches again and can find
    // a controller added in the meantime.
    if (!cachedSpineController) {
        SpineBaseController* found = gameObject().GetComponent<SpineBaseController>();
        if (!found) found = gameObject().GetComponentInChildren<SpineBaseController>();
        cachedSpineController = found;
    }
    if (auto* controller = cachedSpineController.get()) return controller;
    D::Err("The spine controller is not found in the [" + gameObject().name() +
           "] gameobject & child objects . Please make sure it has SpineBaseController");
    return nullptr;
}

void SpineCharacterKeyAnimController::KeyPlayAction(const std::string& clipName, float timeScale, bool loop) {
    // The final true is forceRestart: without it, a key naming the clip already in CachedState
    // would be skipped.
    if (auto* controller = SpineController()) controller->ForcePlayAnimation(clipName, timeScale, loop, false, true);
}

void SpineCharacterKeyAnimController::KeyChangeSkin(const std::string& skin) {
    if (auto* controller = SpineController()) controller->SetSkin(skin);
}

void SpineCharacterKeyAnimController::KeyLockFacingDir(SpineBaseController::Direction dir) {
    if (auto* controller = SpineController()) controller->SetFaceDirection(dir);
}

void SpineCharacterKeyAnimController::KeyPlay(const std::string& text) { D::Log(text); }

}  // namespace Codes::Levels::Common::Characters::Spine
