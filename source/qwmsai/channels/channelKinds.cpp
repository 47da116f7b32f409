#include "qwmsai/channels/channelKinds.h"

#include "qwkvra/channelCreationNumbers.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/tasks/tTask.h"

namespace nQWMSAI100::nChannelKinds {

using nQWKVRF100::raise;

namespace {

/// Writes one setting from its argument, with the setter of the argument's type.
void write(tTask& task, const tNameList& channels, const tSetting& setting, const tArgument& argument,
           tStatus2& status) {
  if (const auto* value = std::get_if<std::int32_t>(&argument))
    return setChannelAttributeI32(task, channels, setting.id, *value, status);
  if (const auto* value = std::get_if<std::uint32_t>(&argument))
    return setChannelAttributeU32(task, channels, setting.id, *value, status);
  if (const auto* value = std::get_if<double>(&argument))
    return setChannelAttributeF64(task, channels, setting.id, *value, status);
  if (const auto* value = std::get_if<const std::vector<double>*>(&argument))
    return setChannelAttributeF64Vector(task, channels, setting.id, **value, status);
  if (const auto* value = std::get_if<const tCaseInsensitiveWString*>(&argument))
    return setChannelAttributeString(task, channels, setting.id, **value, status);
}

bool selectsMeasurementTime(const tArgument& method) {
  const auto* value = std::get_if<std::int32_t>(&method);
  return value && (*value == kCounterMethodLargeRange || *value == kCounterMethodHighFrequency);
}

bool isMinusOne(const tArgument& argument) {
  const auto* value = std::get_if<std::int32_t>(&argument);
  return value && *value == kTerminalConfigurationDefault;
}

}  // namespace

/// Writes the kind's settings from the arguments on the channels, in the kind's order, until the first
/// error.
void writeSettings(tTask& task, const tNameList& created, const tChannelKind& kind,
                   std::initializer_list<tArgument> arguments, std::uint32_t dataSheet, tStatus2& status) {
  const auto at = [&](std::int32_t position) -> const tArgument* {
    const std::size_t index = static_cast<std::size_t>(position - kFirstArgument);
    return position >= kFirstArgument && index < arguments.size() ? arguments.begin() + index : nullptr;
  };
  for (const tSetting& setting : kind.settings) {
    if (status.isFatal()) break;
    if (dataSheet && (setting.rules & kNotForDataSheet)) continue;
    if (setting.rules & kConstant) {
      setChannelAttributeI32(task, created, setting.id, setting.value, status);
      continue;
    }
    const tArgument* argument = at(setting.value);
    if (!argument) {
      raise(status, kErrorInvalidArgument);
      break;
    }
    if ((setting.rules & kUnlessMinusOne) && isMinusOne(*argument)) continue;
    if (setting.rules & kOnlyWithMeasurementTime) {
      const tArgument* method = at(setting.other);
      if (!method || !selectsMeasurementTime(*method)) continue;
    }
    if (setting.rules & kColdJunction) {
      const tArgument* channel = at(setting.other);
      const auto* source = std::get_if<std::int32_t>(argument);
      const auto* name = channel ? std::get_if<const tCaseInsensitiveWString*>(channel) : nullptr;
      if (!source || !name) {
        raise(status, kErrorInvalidArgument);
        break;
      }
      MAPISetCJCParameters(&task, created, *source, **name, status);
      continue;
    }
    write(task, created, setting, *argument, status);
  }
}

void createChannels(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                    const tCaseInsensitiveWString& names, const tChannelKind& kind,
                    std::initializer_list<tArgument> arguments, const tCaseInsensitiveWString& customScale,
                    std::uint32_t dataSheet, tNameList& created, tStatus2& status) {
  if (status.isFatal()) return;
  // The caller's list may hold channels of earlier calls: only the channels of this call take its settings
  // and go again when it fails. The caller's list gains their names only when they stay.
  tNameList made;
  MAPICreateChannel(task, names, physicalChannels, kind.measurementType, kind.channelType, kind.grouping,
                    customScale, dataSheet, made, status);
  if (status.isNotFatal()) {
    writeSettings(*task, made, kind, arguments, dataSheet, status);
    // A setting refused as the channels take it is reported with the task, as a refused channel is.
    nameTaskOfRefusal(*task, status);
  }
  if (status.isFatal()) {
    tStatus2 rollback;
    addChannelsRollback(task, made, rollback);
    nQWKVRF100::merge(status, rollback);
    return;
  }
  created.splice(created.end(), made);
}

}  // namespace nQWMSAI100::nChannelKinds
