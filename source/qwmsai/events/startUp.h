#pragma once

/// Start-up of the measurement interface's events: enrolls the observer-expert classes and hands the
/// task model the process-wide token manager for its software events; shutDownEvents undoes both.

namespace nQWMSAI100 {

void startUpEvents();
void shutDownEvents();

}  // namespace nQWMSAI100
