#pragma once

/// The brokered classes of the task model and its synchronisation, known by name between start-up and
/// shut-down; start-up also makes the task states. The broker refuses to create the interfaces (-88306).

#include <span>

#include "qwobku/tObject.h"

namespace nQWMAS100 {

void startUp();
void shutDown();

/// The rows of the interfaces, enrolled first; each folder that adds brokered classes gives startUp a
/// list of its own.
std::span<const nQWOBK100::tRegistration> interfaceClasses();
/// The synchronisation coordinator and the single-root strategy.
std::span<const nQWOBK100::tRegistration> syncClasses();

}  // namespace nQWMAS100
