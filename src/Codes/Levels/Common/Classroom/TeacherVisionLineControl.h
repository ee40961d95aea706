#pragma once
// TeacherVisionLineControl: the teacher's line of sight to Adam, a line from the edge of a
// circle around the teacher's point to the edge of a circle around Adam's. ShowLine grows it
// from the teacher towards Adam in 0.5 s; its pattern flows along it all the time (the line
// material's "_Offset"). The geometry and the flow are updated every frame, shown or not.
// The growth tweens are tied to the component; a second ShowLine adds a second one.
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class TeacherVisionLineControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(TeacherVisionLineControl)

    // Scene references.
    engine::Ref<engine::Transform> teacherVisionPivot;
    engine::Ref<engine::Transform> adamVisionPivot;
    float teacherRadius = 1.0f;
    float adamRadius = 1.0f;
    // Texture offset units per second.
    float lineSpeed = 5.0f;
    engine::Ref<engine::LineRenderer> lineRenderer;
    float flowOffset = 0.0f;
    // The share of the full line that is drawn, 0 to 1.
    float lineLength = 0.0f;

    void ShowLine();
    void HideLine();

    void Update() override;

private:
    void ScrollLinePattern();
};
