#pragma once
// For pools of objects handed out again: a component's Start runs once more at the next start
// pass, as a new copy's does after it is made (and until then it gets no updates, as a new copy
// does not). One switched off starts when it is next switched on; one being destroyed never does.
// StartPending runs the waiting starts at once.
namespace engine {

class Component;

void StartAgain(Component& component);

// Runs now the Start of every component still waiting for its first, as the next frame's start
// pass would before any update: the components of a scene loaded this frame start where the
// scene was built, before the caller moves the scene away. Does nothing inside a Start.
void StartPending();

}  // namespace engine
