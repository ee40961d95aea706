/*
 * Passes the entering collider's object to the base trigger's tag check.
 */
#include "MorvLib/Module/ExTrigger/ExTrigger2D.h"

namespace MorvLib::Module::ExTrigger {

void ExTrigger2D::OnTriggerEnter2D(engine::Collider2D& other) { OnContactBegin(other.gameObject()); }

}  // namespace MorvLib::Module::ExTrigger
