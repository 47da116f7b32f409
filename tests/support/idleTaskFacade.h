#pragma once

// The part of a task facade that test stand-ins leave idle: a runtime that is never committed or running,
// no verification under way, no software events and no calibration steps. A stand-in derives from it and
// writes only the operations its test watches.

#include "qwmel/interfaces/iTaskFacade.h"

namespace nTest {

using nQWSDX100::tStatus2;

class tIdleTaskFacade : public virtual nQWMEL200::iTaskFacade {
  QW_CLASS(tIdleTaskFacade, nQWMEL200::iTaskFacade)
 public:
  bool isRuntimeCommitted() override { return false; }
  bool isRuntimeRunning() override { return false; }
  bool isVerifying() override { return false; }
  std::uint32_t createSoftwareEvent(tStatus2&) override { return 0; }
  void destroySoftwareEvent(std::uint32_t, tStatus2&) override {}
  nQWMEL200::tSoftwareEventDescriptor* enableSoftwareEvent(std::uint32_t, tStatus2&) override {
    return nullptr;
  }
  nQWMEL200::tSoftwareEventDescriptor* disableSoftwareEvent(std::uint32_t, tStatus2&) override {
    return nullptr;
  }
  void addCalibrationStep(nQWOBK100::tObject*, tStatus2&) override {}
  void removeCalibrationStep(nQWOBK100::tObject*, tStatus2&) override {}
  void markRuntimeSpecificationChanged(tStatus2&) override {}
  bool isRuntimeStarted(tStatus2&) override { return false; }
};

}  // namespace nTest
