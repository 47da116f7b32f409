#pragma once

// Every channel-creation function of the measurement interface, each with arguments that work on "Dev1",
// the simulated multifunction device. The data-sheet functions need a virtual data sheet on Dev1/ai2.

#include <functional>
#include <list>
#include <optional>
#include <utility>
#include <vector>

#include "fixture.h"

namespace mapiroads {

/// One creation function over a physical channel and, where it takes one, a range.
struct tCreation {
  const char* function;
  const char16_t* physical;
  std::optional<std::pair<double, double>> range;
  std::function<void(tTask*, const tCaseInsensitiveWString&, double, double,
                     std::list<tCaseInsensitiveWString>&, tStatus2&)>
      create;
};

std::vector<tCreation> creations();

}  // namespace mapiroads
