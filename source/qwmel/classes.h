#pragma once

/// The brokered interfaces of the attributes and the experts, the task-facade adapter and the range-error
/// descriptions, known by name between start-up and shut-down. The broker refuses to create the
/// interfaces (-88306).

namespace nQWMEL200 {

void startUp();
void shutDown();

}  // namespace nQWMEL200
