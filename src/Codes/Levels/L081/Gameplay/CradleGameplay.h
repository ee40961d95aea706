#pragma once
// The cradle level's small parts: the markers found on the other side of a trigger contact
// (PacifierDetector on the loose pacifier, which the baby's mouth takes back; CrushDetector on
// what crushes the cockroach) and the cockroach's ghost, which flashes white in 0.1 s, fades out
// from 0.1 s to 0.5 s and rises to local y 2 in 0.5 s, then is destroyed.
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L081::Gameplay {

class PacifierDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(PacifierDetector)
};

class CrushDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(CrushDetector)
};

class CockroachGhostEffect : public engine::Component {
public:
    ENGINE_TYPE_NAME(CockroachGhostEffect)

    // Scene data: the ghost's picture.
    engine::Ref<engine::SpriteRenderer> sprite;

    void Start() override;
    void OnRiseComplete();
};

}  // namespace Codes::Levels::L081::Gameplay
