#pragma once

/// The task's manager of runtime primitive settings, as the experts that build primitives see it, and the
/// task's storage session. The task facade implements both.

#include <cstdint>
#include <string>

#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWHXT100 {
class tEnvironmentID;
class iPrimitiveSettings;
}  // namespace nQWHXT100

namespace nQWMS100 {
class iStorageSession;
}

namespace nQWMEL200 {

using nQWSDX100::tStatus2;

class iPrimitiveSettingsManager : public virtual nQWOBK100::tObject {
  QW_CLASS(iPrimitiveSettingsManager, nQWOBK100::tObject)
 public:
  /// Non-zero when the task's runtime runs on another host.
  virtual std::uint32_t isRemote(tStatus2& status) = 0;
  /// The host of the task's runtime.
  virtual void getRemoteHostName(std::u16string& hostName, tStatus2& status) = 0;
  /// As the task facade's operations of the same names.
  virtual std::uint32_t allocatePrimitiveID(tStatus2& status) = 0;
  virtual void releasePrimitiveID(std::uint32_t primitiveID, tStatus2& status) = 0;
  virtual void addPrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings,
                                    const std::string& supervisorClassName,
                                    const nQWHXT100::tEnvironmentID& environment, tStatus2& status) = 0;
  virtual void removePrimitiveSettings(std::uint32_t& primitiveID,
                                       const nQWHXT100::tEnvironmentID& environment, tStatus2& status) = 0;
  virtual void changePrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings,
                                       const nQWHXT100::tEnvironmentID& environment,
                                       std::uint32_t requiresModifiedLinks, tStatus2& status) = 0;
};

/// A manager that also describes its task for reports.
class iDescriptivePrimitiveSettingsManager : public virtual iPrimitiveSettingsManager {
  QW_CLASS(iDescriptivePrimitiveSettingsManager, iPrimitiveSettingsManager)
 public:
  /// The report-item usage under which the task's name is given (the task name, 267).
  virtual std::int32_t getNameUsage() = 0;
  virtual void getName(std::u16string& name, tStatus2& status) = 0;
  /// Flags of the description; none are defined, so 0.
  virtual std::uint32_t getDescriptionFlags() = 0;
};

/// Names the task that `facade` describes in the status's report, when the facade describes one and the
/// report names no task yet. The caller's error stays as it is.
void nameDescribedTask(nQWOBK100::tObject* facade, tStatus2& status);

class iStorageSessionAccessor : public virtual nQWOBK100::tObject {
  QW_CLASS(iStorageSessionAccessor, nQWOBK100::tObject)
 public:
  /// The task's storage session; null when the status holds an error.
  virtual nQWMS100::iStorageSession* getStorageSession(tStatus2& status) = 0;
};

}  // namespace nQWMEL200
