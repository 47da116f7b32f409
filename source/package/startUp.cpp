#include "package/startUp.h"

#include <initializer_list>
#include <iterator>

#include "qwcal/classes.h"
#include "qwdcl/classes.h"
#include "qwdynlib/vdsf/vdsfBinding.h"
#include "qwkpwu/classes.h"
#include "qwmarlet/startUp.h"
#include "qwmas/classes.h"
#include "qwmel/classes.h"
#include "qwmerc/classes.h"
#include "qwms/startUp.h"
#include "qwmsai/tConstCache.h"
#include "qwmsel/classes.h"
#include "qwmsl/classes.h"
#include "qwmsrl/classes.h"
#include "qwmsts/classes.h"
#include "qwsdxu/classes.h"
#include "qwsmcu/classes.h"
#include "qwtvcu/deviceLibraries.h"
#include "qwtvcu/tVANTParamBlock.h"

namespace nQWKVRF100 {
namespace {

// Lower layers first: a component's statics may use those of the rows above it.
constexpr std::initializer_list<tStartUpStep> kStartUpList = {
    {"qwsdxu", nQWSDX100::startUp, nQWSDX100::shutDown},
    {"qwkpwu", nQWHXT100::startUp, nQWHXT100::shutDown},
    {"qwtvcu", nQWTVC100::startUp, nQWTVC100::shutDown},
    {"qwmarlet", nQWMARLET_1_0::startUp, nQWMARLET_1_0::shutDown},
    {"qwdynlib", startVdsfBinding, stopVdsfBinding},
    {"qwmsts", nQWMSTS100::startUp, nQWMSTS100::shutDown},
    {"qwmsl", nQWMSL100::startUp, nQWMSL100::shutDown},
    {"qwmsrl", nQWMSRL100::startUp, nQWMSRL100::shutDown},
    {"qwmel", nQWMEL200::startUp, nQWMEL200::shutDown},
    {"qwmerc", nQWMERC100::startUp, nQWMERC100::shutDown},
    {"qwsmcu", nQWSMCU100::startUp, nQWSMCU100::shutDown},
    {"qwms", nQWMS100::startUp, nQWMS100::shutDown},
    {"qwdcl", nQWDCL100::startUp, nQWDCL100::shutDown},
    {"qwmsel", nQWMSEL200::startUp, nQWMSEL200::shutDown},
    {"qwmas", nQWMAS100::startUp, nQWMAS100::shutDown},
    {"qwmsai", nQWMSAI100::startUp, nQWMSAI100::shutDown},
    {"qwcal", nQWCAL100::startUp, nQWCAL100::shutDown},
    // The device libraries that tasks loaded use every component above, so they go first.
    {"device libraries", nQWTVC100::startDeviceLibraries, nQWTVC100::unloadDeviceLibraries},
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
