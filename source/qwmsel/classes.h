#pragma once

/// The brokered classes of the stream experts, known by name between start-up and shut-down. The broker
/// refuses to create the interfaces (-88306).

#include <span>

#include "qwobku/tObject.h"

namespace nQWMSEL200 {

void startUp();
void shutDown();

/// The rows of the interfaces and of the terminal, enrolled first; each folder that adds brokered
/// classes gives startUp a list of its own.
std::span<const nQWOBK100::tRegistration> interfaceClasses();

}  // namespace nQWMSEL200
