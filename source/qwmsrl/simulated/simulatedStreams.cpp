#include "qwmsrl/simulated/simulatedStreams.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "qwkvra/attributes/objects.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/simulatedData.h"
#include "qwkvra/status/general.h"
#include "qwkvra/usages/streamExtras.h"
#include "qwmarlet/raise.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwosku/sysInfo.h"

namespace nQWMSRL100 {

using nQWKVRF100::raise;

QW_DEFINE_CLASS(tSimulatedInputStream);
QW_DEFINE_CLASS(tSimulatedOutputStream);
QW_DEFINE_CLASS(tSimulatedInputStreamPrimitiveSupervisor);
QW_DEFINE_CLASS(tSimulatedOutputStreamPrimitiveSupervisor);

namespace {

/// The measurement types of a pulse-input channel for which a read writes navigation records.
constexpr std::int32_t kNavigationMeasurements[] = {kMeasurementNavigation15986, kMeasurementNavigation15997,
                                                    kMeasurementNavigation15998, kMeasurementNavigation15999,
                                                    kMeasurementNavigation16000, kMeasurementNavigation16001,
                                                    kMeasurementNavigation16003, kMeasurementNavigation16004};

template <class T>
void copyList(std::vector<T>& to, const std::vector<T>& from, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    to = from;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

}  // namespace

tSimulatedInputStream::tSimulatedInputStream(nQWHXT110::iSoftwareActionStreamWritable* actions,
                                             tStatus2& status)
    : _actions(actions) {
  if (_actions) _actions->addEventType(nQWHXT110::kEventClientDone, status);
}

tSimulatedInputStream::~tSimulatedInputStream() {
  tStatus2 dropped;
  if (_actions) _actions->removeEventType(nQWHXT110::kEventClientDone, dropped);
}

void tSimulatedInputStream::takeSettings(const tSimulatedStreamPrimitiveSettings& settings,
                                         tStatus2& status) {
  if (status.isFatal()) return;
  _perSampleWidth = settings._perSampleRawDataWidthInBytes;
  _perChannelWidth = settings._perChannelRawDataWidthInBytes;
  _resolution = settings._adcResolutionInBits;
  _channelType = settings._channelType;
  copyList(_measurementTypes, settings._measurementTypes, status);
  if (status.isFatal()) return;
  _justification = settings._justification;
  copyList(_rawMaximum, settings._rawMaximum, status);
  copyList(_rawMinimum, settings._rawMinimum, status);
  if (status.isFatal()) return;
  _sampleClockRate = settings._sampleClockRate;
  _isOnDemand = settings._isOnDemand;
}

bool tSimulatedInputStream::generateSamples(std::uint8_t* destination, std::uint32_t samples,
                                            tStatus2& status) {
  // A missing measurement type counts as 0, which no channel type knows.
  const auto measurement =
      static_cast<std::int32_t>(_measurementTypes.empty() ? 0 : _measurementTypes.front());
  const std::uint64_t bytes = std::uint64_t{samples} * _perSampleWidth;
  auto navigation = [&] {
    if (_perSampleWidth < nSampleGenerator::kNavigationRecordBytes) {
      raise(status, kErrorUnsupported);
      return false;
    }
    nSampleGenerator::generateNavigationSamples(destination, samples, _navigationCounter, false, status);
    return true;
  };
  switch (static_cast<std::int32_t>(_channelType)) {
    case kChannelTypeAnalogInput: {
      nSampleGenerator::tSineChannels channels{_perSampleWidth, _perChannelWidth, _resolution,
                                               _justification,  &_rawMaximum,     &_rawMinimum};
      nSampleGenerator::generateSine(destination, samples, channels, _phase, _noise, status);
      return !status.isFatal();
    }
    case kChannelTypeCounterInput:
      if (measurement == kMeasurementNavigation15986 || measurement == kMeasurementNavigation16011)
        return navigation();
      std::memset(destination, 0, bytes);
      return true;
    case kChannelTypeDigitalInput:
    case kChannelTypeDigitalOutput:
      for (std::uint32_t sample = 0; sample < samples; ++sample, destination += _perSampleWidth)
        std::memset(destination, _pattern++, _perSampleWidth);
      return true;
    case kChannelTypePulseInput: {
      if (std::ranges::find(kNavigationMeasurements, measurement) != std::end(kNavigationMeasurements))
        return navigation();
      // The samples still count; the error tells what could not be simulated.
      tStatus2 naming;
      const tAttributeID measurementAttribute =
          nQWKVRA100::nUtilities::getMeasurementTypeAttributeID(kChannelTypePulseInput, naming);
      raise(status, kErrorUnsupported,
            {{kUsageChannelTypeProperty, nQWKVRF100::tEnumProperty(kAttrChannelType, kChannelTypePulseInput)},
             {kUsageMeasurementTypeProperty, nQWKVRF100::tEnumProperty(measurementAttribute, measurement)}});
      return true;
    }
    default:
      return true;
  }
}

std::uint32_t tSimulatedInputStream::read(std::uint32_t samples, std::uint32_t, void* destination,
                                          const void*, iStreamAttributes* attributes, tStatus2& status) {
  if (status.isFatal()) return 0;
  if (attributes) {
    attributes->setT0(nQWOSK100::tOSKSysInfo::getTime(), status);
    attributes->setDT(_isOnDemand ? tSSTimeValue{} : nSampleGenerator::samplePeriod(_sampleClockRate),
                      status);
  }
  // Widths that cannot hold what the channel type writes deliver nothing.
  if (destination && !generateSamples(static_cast<std::uint8_t*>(destination), samples, status)) return 0;
  _aborted.store(0, std::memory_order_release);
  if (!_isOnDemand) nSampleGenerator::pace(_sampleClockRate, samples, _aborted);
  return samples;
}

tSimulatedOutputStream::tSimulatedOutputStream(nQWHXT110::iSoftwareActionStreamWritable* actions,
                                               tStatus2& status)
    : _actions(actions) {
  if (_actions) _actions->addEventType(nQWHXT110::kEventClientDone, status);
}

tSimulatedOutputStream::~tSimulatedOutputStream() {
  tStatus2 dropped;
  if (_actions) _actions->removeEventType(nQWHXT110::kEventClientDone, dropped);
}

void tSimulatedOutputStream::takeSettings(const tSimulatedStreamPrimitiveSettings& settings) {
  _sampleClockRate = settings._sampleClockRate;
  _isOnDemand = settings._isOnDemand;
}

std::uint32_t tSimulatedOutputStream::write(std::uint32_t samples, std::uint32_t, const void*, const void*,
                                            tStatus2& status) {
  if (status.isFatal()) return 0;
  _aborted.store(0, std::memory_order_release);
  if (!_isOnDemand) nSampleGenerator::pace(_sampleClockRate, samples, _aborted);
  return samples;
}

template <class tStream, class tFace>
void tSimulatedStreamPrimitiveSupervisor<tStream, tFace>::initialize(
    const nQWHXT100::iPrimitiveSettings& settings, nQWHXT100::iPrimitiveRuntime& runtime, tStatus2& status) {
  if (status.isFatal()) return;
  _runtime = &runtime;
  tLongStatus code = 0;
  _actions = nQWOBK100::classCast<nQWHXT110::iSoftwareActionStreamWritable>(
      runtime.queryInterface(nQWHXT110::iSoftwareActionStreamWritable::staticGetClass(code), status));
  if (!_actions) return raise(status, kErrorWrongClass);
  applySettings(settings, status);
}

template <class tStream, class tFace>
void tSimulatedStreamPrimitiveSupervisor<tStream, tFace>::applySettings(
    const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) {
  if (status.isFatal()) return;
  const auto* mine = nQWOBK100::classCast<tSimulatedStreamPrimitiveSettings>(
      &static_cast<const nQWOBK100::tObject&>(settings));
  if (!mine || !_actions) return raise(status, kErrorWrongClass);
  if (!_stream) {
    try {
      _stream = std::make_unique<tStream>(_actions, status);
    } catch (const std::bad_alloc&) {
      return raise(status, kErrorOutOfMemory);
    }
  }
  if constexpr (std::is_same_v<tStream, tSimulatedInputStream>) {
    _stream->takeSettings(*mine, status);
  } else {
    _stream->takeSettings(*mine);
  }
}

template <class tStream, class tFace>
void tSimulatedStreamPrimitiveSupervisor<tStream, tFace>::control(std::uint32_t code,
                                                                  nQWHXT100::iControlParameterBlock*,
                                                                  nQWHXT100::iControlParameterBlock*,
                                                                  tStatus2& status) {
  if (code != nQWHXT100::kControlStop || !_stream || !_stream->getSoftwareActions()) return;
  _stream->getSoftwareActions()->write(nQWHXT110::tSoftwareAction(nQWHXT110::kEventClientDone, 0xFFFFFFFF),
                                       status);
}

template <class tStream, class tFace>
void tSimulatedStreamPrimitiveSupervisor<tStream, tFace>::abort(tStatus2& status) {
  if (!status.isFatal() && _stream) _stream->abort();
}

template class tSimulatedStreamPrimitiveSupervisor<tSimulatedInputStream, iInputStreamPrimitiveSupervisor>;
template class tSimulatedStreamPrimitiveSupervisor<tSimulatedOutputStream, iOutputStreamPrimitiveSupervisor>;

}  // namespace nQWMSRL100
