/*
 * Each Update derives the two end points from the pivots' current positions and then shifts the
 * pattern, and without a line renderer it does neither. ShowLine draws nothing itself: it resets
 * lineLength, which its tween raises and the next Update turns into geometry.
 */
#include "Codes/Levels/Common/Classroom/TeacherVisionLineControl.h"

#include <algorithm>

#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using engine::Vector3;

void TeacherVisionLineControl::Update() {
    if (!lineRenderer) return;
    lineLength = std::clamp(lineLength, 0.0f, 1.0f);
    if (teacherVisionPivot && adamVisionPivot) {
        const Vector3 t = teacherVisionPivot->position(), a = adamVisionPivot->position();
        const Vector3 toAdam = a - t;
        // Pivots that practically coincide have no direction; the zero vector stands in and leads
        // to the empty line below.
        const Vector3 dir = toAdam.magnitude() > 0.00001f ? toAdam.normalized() : Vector3::zero();
        const Vector3 start = t + dir * teacherRadius;
        const Vector3 end = a - dir * adamRadius;
        // The two circles touch or overlap. With pivots 1.5 apart and both radii 1, start lies at
        // 1 and end at 0.5, so the line would point backwards and its points are removed instead.
        if (Vector3::Dot(dir, end - start) <= 0.0f) {
            lineRenderer->SetPositionCount(0);
        } else {
            lineRenderer->SetPositionCount(2);
            lineRenderer->SetPosition(0, start);
            lineRenderer->SetPosition(1, start + (end - start) * lineLength);
        }
    }
    ScrollLinePattern();
}

void TeacherVisionLineControl::ScrollLinePattern() {
    static const int kOffset = engine::Shader::PropertyToID("_Offset");
    if (auto material = lineRenderer->material()) material->SetVector(kOffset, engine::Vector4(-flowOffset, 0, 0, 0));
    flowOffset += engine::Time::deltaTime() * lineSpeed;
}

void TeacherVisionLineControl::ShowLine() {
    if (lineRenderer) lineRenderer->SetEnabled(true);
    lineLength = 0.0f;
    engine::tween::To([this] { return lineLength; }, [this](float v) { lineLength = v; }, 1.0f, 0.5f).SetTarget(*this);
}

void TeacherVisionLineControl::HideLine() {
    if (lineRenderer) lineRenderer->SetEnabled(false);
}
