#pragma once

/// Builds the task pool, the task registry, the token registries and the timing-source registry, and
/// enrolls the timing-source classes; shutDownTasks undoes it in reverse.

namespace nQWMSAI100 {

void startUpTasks();
void shutDownTasks();

}  // namespace nQWMSAI100
