#pragma once
// InClassStudent: keeps a student sprite facing the teacher, mirrored exactly while the
// teacher is to its right (level counts as not).
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class InClassStudent : public engine::Component {
public:
    ENGINE_TYPE_NAME(InClassStudent)

    engine::Ref<engine::Transform> teacher;
    // The sprite renderer on the student's own object, looked up at start.
    engine::Ref<engine::SpriteRenderer> studentSprite;

    void Start() override;
    void Update() override { FaceTeacher(); }

private:
    void FaceTeacher();
};
