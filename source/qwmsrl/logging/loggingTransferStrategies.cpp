/*
 * Stands between a caller's reads and the task's own data strategy while samples are logged. The
 * log-only class answers its reads and position calls with an error, unless the status is already
 * fatal, and returns zero or a default. In the derived class both reads first tell the logging
 * scaling strategy where the caller's samples go, then share _read, which runs the data strategy's
 * scaled read with that strategy in place of the caller's. setLogging must have supplied the
 * objects before a read can succeed.
 */
#include "qwmsrl/logging/loggingTransferStrategies.h"

#include <cstring>

#include "qwkvra/attributes/logging.h"
#include "qwkvra/attributes/streamBuffers.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/logging.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/scalers.h"
#include "qwmarlet/raise.h"

namespace nQWMSRL100 {

QW_DEFINE_CLASS(tLoggingOnlyInputTransferStrategy);
QW_DEFINE_CLASS(tLoggingWhenReadingTransferStrategy);

using nQWKVRF100::raise;
using nQWKVRF100::tEnumProperty;
using nQWKVRF100::tPropertyID;

namespace {

/// The logging modes under which a task can be read.
constexpr std::int32_t kReadableModes[] = {kLoggingModeOff, kLoggingModeLogAndRead};

// An error that is already fatal is left in place, so the caller sees the first cause and not this
// refusal.
std::uint64_t refuseQuery(tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorInvalidArgument);
  return 0;
}

/// -201300 naming the position setting and, where there is one, the value asked for.
void refusePosition(tAttributeID attribute, tStatus2& status) {
  if (status.isNotFatal())
    raise(status, kErrorLoggingPositionFixed, {{kUsageAttribute, tPropertyID{attribute}}});
}
void refusePosition(tAttributeID attribute, const nQWKVRF100::tReportItem& requested, tStatus2& status) {
  if (status.isNotFatal())
    raise(status, kErrorLoggingPositionFixed, {{kUsageAttribute, tPropertyID{attribute}}, requested});
}

std::uint64_t refuseRead(tStatus2& status) {
  if (status.isNotFatal())
    raise(status, kErrorReadInLogOnlyMode,
          {{kUsageAttribute, tPropertyID{kAttrLoggingMode}},
           {kUsageAttributeValue, tEnumProperty{kAttrLoggingMode, kLoggingModeLog}},
           {kUsagePermittedValues, tEnumProperty{kAttrLoggingMode, kReadableModes}}});
  return 0;
}

}  // namespace

std::uint64_t tLoggingOnlyInputTransferStrategy::getTotalSamplesTransferred(tStatus2& status) {
  return refuseQuery(status);
}
std::uint64_t tLoggingOnlyInputTransferStrategy::getAvailableSamples(tStatus2& status) {
  return refuseQuery(status);
}
std::uint64_t tLoggingOnlyInputTransferStrategy::getCurrentPosition(tStatus2& status) {
  return refuseQuery(status);
}
std::int64_t tLoggingOnlyInputTransferStrategy::getOffset(tStatus2& status) {
  refuseQuery(status);
  return 0;
}
std::uint32_t tLoggingOnlyInputTransferStrategy::getRelativeTo(tStatus2& status) {
  refuseQuery(status);
  // The default is returned even after the refusal, because zero would be read as a mode of its
  // own.
  return kDefaultInputRelativeTo;
}

void tLoggingOnlyInputTransferStrategy::setRelativeTo(std::uint32_t mode, tStatus2& status) {
  // The modes of the client's five choices follow their order; another is the buffer's own default.
  constexpr std::uint32_t kClientModes = 5;
  if (mode >= kClientModes) return refusePosition(kAttrReadRelativeTo, status);
  // The mode is an index added to the first attribute value: mode 2 is reported as
  // kReadRelativeToFirstSample + 2.
  refusePosition(
      kAttrReadRelativeTo,
      {kUsageRequestedValue,
       tEnumProperty{kAttrReadRelativeTo, kReadRelativeToFirstSample + static_cast<std::int32_t>(mode)}},
      status);
}
void tLoggingOnlyInputTransferStrategy::setOffset(std::int64_t offset, tStatus2& status) {
  refusePosition(kAttrReadOffset, {kUsageRequestedValue, offset}, status);
}

std::uint64_t tLoggingOnlyInputTransferStrategy::readScaled(std::uint64_t, iScalingStrategy&,
                                                            iStreamAttributes*, tStatus2& status) {
  return refuseRead(status);
}
std::uint64_t tLoggingOnlyInputTransferStrategy::readUnscaled(std::uint64_t, void*, iStreamAttributes*,
                                                              tStatus2& status) {
  return refuseRead(status);
}

// Four nulls withdraw the objects, as the supervisor does on detach before it deletes the scaling
// strategy. Reads after that end in kErrorMissingObject.
void tLoggingWhenReadingTransferStrategy::setLogging(tLoggingWhenReadingScalingStrategy* logging,
                                                     iInputTransferStrategy* data,
                                                     iTransferController* controller,
                                                     tTimingInformation* timing) {
  _logging = logging;
  _data = data;
  _controller = controller;
  _timing = timing;
}

std::uint64_t tLoggingWhenReadingTransferStrategy::_read(std::uint64_t samplesPerChannel,
                                                         iStreamAttributes* attributes, tStatus2& status) {
  if (status.isFatal()) return 0;
  // The controller is not required here: a null one only makes the cast below yield null, which
  // skips the reset of the offset.
  if (!_logging || !_data || !_timing) {
    raise(status, kErrorMissingObject);
    return 0;
  }
  _timing->setInner(attributes);
  std::uint64_t read = _data->readScaled(samplesPerChannel, *_logging, _timing, status);
  // The caller's attributes belong to this call, so the pointer is dropped before returning and
  // the next read cannot reach them.
  _timing->setInner(nullptr);
  if (_offsetPending) {
    // The offset served this read alone, also when the read failed.
    tStatus2 resetting;
    if (auto* buffered = dynamic_cast<iBufferInputStreamTransferController*>(_controller))
      buffered->setOffset(0, resetting);
    // The reset ran on its own status, so a failed read could not prevent it; its result joins the
    // caller's status only now.
    nQWKVRF100::merge(status, resetting);
    _offsetPending = 0;
  }
  return read;
}

std::uint64_t tLoggingWhenReadingTransferStrategy::readScaled(std::uint64_t samplesPerChannel,
                                                              iScalingStrategy& scaling,
                                                              iStreamAttributes* attributes,
                                                              tStatus2& status) {
  if (status.isFatal()) return 0;
  if (_logging) {
    // Each read sets one destination and clears the other, so nothing of an earlier read of the
    // other kind remains.
    _logging->setCallerScaling(&scaling);
    _logging->setCallerArray(nullptr);
  }
  return _read(samplesPerChannel, attributes, status);
}

std::uint64_t tLoggingWhenReadingTransferStrategy::readUnscaled(std::uint64_t samplesPerChannel,
                                                                void* destination,
                                                                iStreamAttributes* attributes,
                                                                tStatus2& status) {
  if (status.isFatal()) return 0;
  auto* array = static_cast<std::uint8_t*>(destination);
  if (_logging) {
    _logging->setCallerScaling(nullptr);
    _logging->setCallerArray(array);
  }
  std::uint64_t read = _read(samplesPerChannel, attributes, status);
  if (_logging && array && read < samplesPerChannel) {
    // As without logging: the blocks follow one another for the samples read.
    const std::vector<std::uint32_t>& widths = _logging->getWidths();
    std::uint64_t from = 0, to = 0;
    for (std::uint32_t width : widths) {
      // With 100 samples asked for, 60 read and widths 2 and 4, the second block moves from byte
      // 200 to byte 120. Its 240 bytes overlap their old place, hence memmove. Going upwards is
      // required: the target never lies beyond the source, so no block still to be moved is
      // overwritten.
      if (to != from) std::memmove(array + to, array + from, read * width);
      from += samplesPerChannel * width;
      to += read * width;
    }
  }
  return read;
}

void tLoggingWhenReadingTransferStrategy::setTimeout(double seconds, tStatus2& status) {
  // The base keeps the value for this strategy; the task's controller gets it only if that
  // succeeded.
  tLoggingOnlyInputTransferStrategy::setTimeout(seconds, status);
  if (_controller && status.isNotFatal()) _controller->setTimeout(seconds, status);
}

void tLoggingWhenReadingTransferStrategy::setOffset(std::int64_t samples, tStatus2& status) {
  if (status.isFatal()) return;
  // Only a pause lets an offset through, since otherwise samples would be skipped in the log as
  // well.
  if (!_logging || !_logging->isPaused())
    return tLoggingOnlyInputTransferStrategy::setOffset(samples, status);
  auto* buffered = dynamic_cast<iBufferInputStreamTransferController*>(_controller);
  if (!buffered) return;
  buffered->setOffset(samples, status);
  // An offset of zero needs no reset after the next read, so it also cancels a pending one.
  _offsetPending = samples != 0;
}

}  // namespace nQWMSRL100
