/*
 * Simulates device input and output transfers, together with the supervisors that own the streams.
 * A supervisor looks up the software-action stream when initialized, makes its stream at the first
 * accepted settings and passes later settings and control calls to that same object. A transfer
 * clips its request to what is left of a finite run, waits out the sample clock if it has one,
 * adds to an atomic count and posts the client-done action when the count reaches the run length.
 * A stop sets that count back to zero.
 */
#include "qwmsrl/simulated/simulatedStreams.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "qwkvra/attributes/objects.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/simulatedData.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/streamBuffers.h"
#include "qwkvra/status/streams.h"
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

tSimulatedInputStream::tSimulatedInputStream(nQWHXT110::iSoftwareActionStreamWritable* actions,
                                             tStatus2& status)
    : _actions(actions) {
  if (_actions) _actions->addEventType(nQWHXT110::kEventClientDone, status);
}

// The destructor has no caller to report to, so a failure to unregister goes into a local status
// and is lost. The pointer is used here but not owned.
tSimulatedInputStream::~tSimulatedInputStream() {
  tStatus2 dropped;
  if (_actions) _actions->removeEventType(nQWHXT110::kEventClientDone, dropped);
}

void tSimulatedInputStream::takeSettings(const tSimulatedStreamPrimitiveSettings& settings,
                                         tStatus2& status) {
  if (status.isFatal()) return;
  // The layout is built in a local and moved into the generator only once complete, so running out
  // of memory leaves the stream with its former layout, clock rate and run length.
  nSampleGenerator::tInputLayout layout;
  layout.perSampleWidth = settings._perSampleRawDataWidthInBytes;
  layout.perChannelWidth = settings._perChannelRawDataWidthInBytes;
  layout.resolution = settings._adcResolutionInBits;
  layout.channelType = static_cast<std::int32_t>(settings._channelType);
  layout.justification = settings._justification;
  try {
    for (std::uint32_t type : settings._measurementTypes)
      layout.measurementTypes.push_back(static_cast<std::int32_t>(type));
    layout.rawMaximum = settings._rawMaximum;
    layout.rawMinimum = settings._rawMinimum;
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  _generator.setLayout(std::move(layout));
  _sampleClockRate = settings._sampleClockRate;
  _isOnDemand = settings._isOnDemand;
  // Only an on-demand, finite task limits its reads. With 100 samples per channel it gets a run
  // length of 100; a clocked or continuous one gets 0, which read takes as no limit.
  _runLength = _isOnDemand && !settings._isContinuous ? settings._samplesPerChannel : 0;
}

std::uint32_t tSimulatedInputStream::read(std::uint32_t samples, std::uint32_t, void* destination,
                                          const void*, iStreamAttributes* attributes, tStatus2& status) {
  if (status.isFatal()) return 0;
  if (attributes) {
    // The start time is the system time at entry, before the wait for the sample clock. On-demand
    // samples have no fixed spacing, so their interval is a default-constructed time value.
    attributes->setT0(nQWOSK100::tOSKSysInfo::getTime(), status);
    attributes->setDT(_isOnDemand ? tSSTimeValue{} : nSampleGenerator::samplePeriod(_sampleClockRate),
                      status);
  }
  const std::uint32_t asked = samples;
  // With a run length of 100 and 90 delivered, a read of 20 is cut to 10. The comparison before
  // the subtraction keeps the unsigned difference from wrapping once the count has reached the run
  // length.
  if (_runLength) {
    const std::uint64_t delivered = _delivered.load(std::memory_order_acquire);
    const std::uint64_t left = delivered < _runLength ? _runLength - delivered : 0;
    if (samples > left) samples = static_cast<std::uint32_t>(left);
  }
  // Widths that cannot hold what the channel type writes deliver nothing.
  if (destination && !generateSamples(static_cast<std::uint8_t*>(destination), samples, status)) return 0;
  _aborted.store(0, std::memory_order_release);
  if (!_isOnDemand) nSampleGenerator::pace(_sampleClockRate, samples, _aborted);
  if (_runLength) {
    const std::uint64_t before = _delivered.fetch_add(samples, std::memory_order_acq_rel);
    // The done action is posted only by the read that crosses the end: 90 before and 10 more
    // reaches 100 and posts, while a later read has 0 samples and posts nothing. Its status is
    // separate, so a failed post does not fail a read that delivered data.
    if (samples && before < _runLength && before + samples >= _runLength && _actions) {
      tStatus2 telling;
      _actions->write(nQWHXT110::tSoftwareAction(nQWHXT110::kEventClientDone, 0xFFFFFFFF), telling);
    }
  }
  // A cut read still returns the samples it delivered, so the caller gets both a count and the
  // error.
  if (samples < asked) raise(status, kErrorReadPastEnd);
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
  // Unlike the input stream, a finite output run is limited whether it is clocked or on demand.
  _runLength = settings._isContinuous ? 0 : settings._samplesPerChannel;
}

std::uint32_t tSimulatedOutputStream::write(std::uint32_t samples, std::uint32_t, const void*, const void*,
                                            tStatus2& status) {
  if (status.isFatal()) return 0;
  // A finite run generates its samples per channel and ends: what comes after them is not generated.
  const std::uint32_t asked = samples;
  // This one value serves both the clipping and the later test for crossing the end, so both judge
  // the run from the same starting count.
  const std::uint64_t delivered = _delivered.load(std::memory_order_acquire);
  if (_runLength) {
    const std::uint64_t left = delivered < _runLength ? _runLength - delivered : 0;
    if (samples > left) samples = static_cast<std::uint32_t>(left);
  }
  _aborted.store(0, std::memory_order_release);
  // An abort that ends the wait leaves the samples whose time had not come ungenerated: they are not
  // counted, and the write ends with the abort.
  const std::uint32_t paced =
      _isOnDemand ? samples
                  : static_cast<std::uint32_t>(nSampleGenerator::pace(_sampleClockRate, samples, _aborted));
  // Take a run of 100 with 80 delivered and a write of 30, which is cut to 20. If all 20 are
  // paced, the count reaches 100 and done is posted. If an abort stops the wait after 15, the
  // count is 95 and done is not posted.
  if (_runLength) {
    _delivered.fetch_add(paced, std::memory_order_acq_rel);
    if (delivered < _runLength && delivered + paced >= _runLength) _tellDone(status);
  }
  // The abort is tested first, so a write that was both cut to the run and aborted reports the
  // abort.
  if (paced < samples) {
    raise(status, kErrorStreamAborted);
  } else if (samples < asked) {
    raise(status, kErrorWritePastEnd);
  }
  return paced;
}

void tSimulatedOutputStream::started(tStatus2& status) {
  // A run written whole before its start (under handshaking the task starts after the write) is done
  // as soon as it starts.
  if (_runLength && _delivered.load(std::memory_order_acquire) >= _runLength) _tellDone(status);
}

void tSimulatedOutputStream::_tellDone(tStatus2& status) {
  if (_actions) _actions->write(nQWHXT110::tSoftwareAction(nQWHXT110::kEventClientDone, 0xFFFFFFFF), status);
}

// The action stream has to be found before applySettings runs, because that method refuses
// settings without it. The runtime is kept by pointer, not owned.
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
  // The stream is made once and reused, so pointers handed out by the supervisor stay valid and
  // the delivered count survives a change of settings.
  if (!_stream) {
    try {
      _stream = std::make_unique<tStream>(_actions, status);
    } catch (const std::bad_alloc&) {
      return raise(status, kErrorOutOfMemory);
    }
  }
  // The two streams have different takeSettings signatures: the input copies a list, which can run
  // out of memory, and so needs a status. The branch must be resolved at compile time for both
  // instantiations to build.
  if constexpr (std::is_same_v<tStream, tSimulatedInputStream>) {
    _stream->takeSettings(*mine, status);
  } else {
    _stream->takeSettings(*mine);
  }
}

// Control codes that arrive before any settings are ignored, as there is no stream yet. A start
// matters only to an output stream; for an input stream it falls through to the stop test and
// returns.
template <class tStream, class tFace>
void tSimulatedStreamPrimitiveSupervisor<tStream, tFace>::control(std::uint32_t code,
                                                                  nQWHXT100::iControlParameterBlock*,
                                                                  nQWHXT100::iControlParameterBlock*,
                                                                  tStatus2& status) {
  if (!_stream) return;
  if constexpr (std::is_same_v<tStream, tSimulatedOutputStream>) {
    if (code == nQWHXT100::kControlStart) return _stream->started(status);
  }
  if (code != nQWHXT100::kControlStop) return;
  // Resetting the count lets the next run deliver its full length. The done action follows whether
  // or not the run had already posted one on reaching its end.
  _stream->endRun();
  if (!_stream->getSoftwareActions()) return;
  _stream->getSoftwareActions()->write(nQWHXT110::tSoftwareAction(nQWHXT110::kEventClientDone, 0xFFFFFFFF),
                                       status);
}

template <class tStream, class tFace>
void tSimulatedStreamPrimitiveSupervisor<tStream, tFace>::abort(tStatus2& status) {
  if (!status.isFatal() && _stream) _stream->abort();
}

// The header declares these instantiations extern and the member bodies are defined only here, so
// another stream type needs its own line here to link.
template class tSimulatedStreamPrimitiveSupervisor<tSimulatedInputStream, iInputStreamPrimitiveSupervisor>;
template class tSimulatedStreamPrimitiveSupervisor<tSimulatedOutputStream, iOutputStreamPrimitiveSupervisor>;

}  // namespace nQWMSRL100
