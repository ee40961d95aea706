#pragma once
// For pools of objects handed out again: a component's Start runs once more at the next start
// pass, as a new copy's does after it is made (and until then it gets no updates, as a new copy
// does not). One switched off starts when it is next switched on; one being destroyed never does.
namespace engine {

class Component;

void StartAgain(Component& component);

}  // namespace engine
