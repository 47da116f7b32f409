#pragma once

namespace nQWMS100 {

/// Registers the specification classes with the broker by name; withdrawSpecificationClasses undoes it.
void enrollSpecificationClasses();
void withdrawSpecificationClasses();

}  // namespace nQWMS100
