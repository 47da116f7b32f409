#include "package/startUp.h"

#include <initializer_list>
#include <iterator>

#include "qwmsts/classes.h"
#include "qwsmcu/classes.h"

namespace nQWKVRF100 {
namespace {

// Lower layers first: a component's statics may use those of the rows above it.
constexpr std::initializer_list<tStartUpStep> kStartUpList = {
    {"qwmsts", nQWMSTS100::startUp, nQWMSTS100::shutDown},
    {"qwsmcu", nQWKVRF100::nQWSMCU100::startUp, nQWKVRF100::nQWSMCU100::shutDown},
};

bool started = false;

}  // namespace

void startComponents() {
  if (started) return;
  for (const tStartUpStep& step : kStartUpList) step.start();
  started = true;
}

void stopComponents() {
  if (!started) return;
  for (auto step = std::rbegin(kStartUpList); step != std::rend(kStartUpList); ++step) step->stop();
  started = false;
}

}  // namespace nQWKVRF100
