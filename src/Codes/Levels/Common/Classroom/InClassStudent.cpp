/*
 * Looks the sprite up once at start and then compares world x positions each frame; without a
 * teacher or a sprite the flip stays as it was.
 */
#include "Codes/Levels/Common/Classroom/InClassStudent.h"

#include "engine/scene/GameObject.h"

void InClassStudent::Start() { studentSprite = GetComponent<engine::SpriteRenderer>(); }

void InClassStudent::FaceTeacher() {
    if (!teacher || !studentSprite) return;
    studentSprite->SetFlipX(teacher->position().x > transform().position().x);
}
