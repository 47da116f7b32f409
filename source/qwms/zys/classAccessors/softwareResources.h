#pragma once

/// The software-resource storage of an accessor context, for the channel, task and scale accessors.

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwms/zys/classAccessors/iStorageClassAccessorZYS.h"
#include "qwms/zys/tSoftwareResourceStorageZYS.h"

namespace nQWMS100 {

/// Null, and -50004 when the context has none; null without a raise when the status holds an error.
inline tSoftwareResourceStorageZYS* getSoftwareResources(const tZYSAccessorContext& context,
                                                         tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!context.softwareResources) nQWKVRF100::raise(status, kErrorMissingObject);
  return context.softwareResources;
}

}  // namespace nQWMS100
