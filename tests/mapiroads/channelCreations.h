#pragma once

// Every channel-creation function of the measurement interface, each with arguments that work on "Dev1",
// the simulated multifunction device. The data-sheet functions need the virtual data sheets that
// configureDataSheets() gives Dev1/ai2 and Dev1/ai4.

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

/// A pressure sensor's data sheet on Dev1/ai2 and a temperature sensor's on Dev1/ai4, pending.
void configureDataSheets(tStatus2& status);

}  // namespace mapiroads
