/*
 * Implements the state that transfer strategies share and the object that remembers a read's
 * timing. A strategy sets the sample widths first, then reserves scratch, and brackets each
 * transfer with beginTransfer and endTransfer. For several streams, one time budget is started and
 * each stream call asks for what is left of it.
 */
#include "qwmsrl/core/transferController.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "qwkvra/status/general.h"
#include "qwkvra/status/streams.h"
#include "qwmarlet/raise.h"
#include "qwosku/timer.h"

namespace nQWMSRL100 {
namespace {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

// One below the no-limit code, so a finite time-out can't be taken for an endless one.
constexpr std::uint32_t kLongestFiniteTimeout = kNoTimeLimit - 1;

}  // namespace

tTransferController::~tTransferController() {
  tStatus2 local;
  reset(local);
}

// Rounds up, so a short positive time-out doesn't become 0: 0.0001 s gives 1 ms and 0.0015 s gives
// 2 ms.
void tTransferController::setTimeout(double seconds, tStatus2& status) {
  if (status.isFatal()) return;
  _timeoutSeconds = seconds;
  if (std::isinf(seconds) && seconds > 0) {
    _infinite = 1;
    _timeoutMilliseconds = kNoTimeLimit;
    return;
  }
  _infinite = 0;
  double milliseconds = std::ceil(seconds * 1000.0);
  if (milliseconds == double(kNoTimeLimit)) {
    _timeoutMilliseconds = kLongestFiniteTimeout;
  } else {
    _timeoutMilliseconds = static_cast<std::uint32_t>(static_cast<std::int64_t>(milliseconds));
  }
}

std::uint32_t tTransferController::beginTransfer(tStatus2& status) {
  if (status.isFatal()) return 0;
  if (!_runtime) {
    raise(status, kErrorRuntimeRefusedUse);
    return 0;
  }
  std::uint32_t begun = _runtime->beginUse(status);
  // A refusal without an error still gets one, while an error from the runtime itself is kept.
  if (begun == 0 && !status.isFatal()) raise(status, kErrorRuntimeRefusedUse);
  return begun;
}

void tTransferController::endTransfer(std::uint32_t begun, tStatus2& status) {
  if (!begun || !_runtime) return;
  // A fresh status lets endUse run even when the transfer has failed; its result is merged
  // afterwards.
  tStatus2 ended;
  _runtime->endUse(ended);
  merge(status, ended);
}

void tTransferController::setSampleWidths(const std::vector<std::uint32_t>& bytesPerSample,
                                          tStatus2& status) {
  if (status.isFatal()) return;
  _streamCount = static_cast<std::uint32_t>(bytesPerSample.size());
  try {
    _bytesPerSample = bytesPerSample;
    _oneSampleBuffers.assign(_streamCount, nullptr);
    _totalBytesPerSample = 0;
    for (std::uint32_t stream = 0; stream < _streamCount && !status.isFatal(); ++stream) {
      // A width of 0 still gets one byte, so a null result can only mean that memory ran out.
      _oneSampleBuffers[stream] =
          static_cast<std::uint8_t*>(std::malloc(bytesPerSample[stream] ? bytesPerSample[stream] : 1));
      if (!_oneSampleBuffers[stream]) raise(status, kErrorOutOfMemory);
      _totalBytesPerSample += bytesPerSample[stream];
    }
    // Sized here, one null per stream, because reserveScratch fills these entries and doesn't add
    // any.
    _scratch.assign(_streamCount, nullptr);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

// Growing discards the old contents. With widths 2 and 4 and a count of 9, it allocates 10 × 6 =
// 60 bytes; stream 0 starts at byte 0 and stream 1 at byte 20.
void tTransferController::reserveScratch(std::uint64_t count, tStatus2& status) {
  if (status.isFatal() || count + 1 <= _scratchCapacity) return;
  if (!_scratch.empty()) {
    std::free(_scratch[0]);
    _scratch[0] = nullptr;
  }
  std::uint64_t samples = count + 1;
  bool overflows =
      _totalBytesPerSample && samples > std::numeric_limits<std::size_t>::max() / _totalBytesPerSample;
  std::size_t bytes = overflows ? 0 : samples * _totalBytesPerSample;
  void* area = overflows || _scratch.empty() ? nullptr : std::calloc(bytes ? bytes : 1, 1);
  if (!area) {
    // The old area is already freed, so capacity and pointers are cleared; a later call then
    // allocates again.
    _scratchCapacity = 0;
    for (std::size_t stream = 1; stream < _scratch.size(); ++stream) _scratch[stream] = nullptr;
    return raise(status, kErrorOutOfMemory);
  }
  _scratchCapacity = samples;
  _scratch[0] = static_cast<std::uint8_t*>(area);
  for (std::size_t stream = 1; stream < _scratch.size(); ++stream)
    _scratch[stream] = _scratch[stream - 1] + std::uint64_t(_bytesPerSample[stream - 1]) * samples;
}

void tTransferController::reset(tStatus2&) {
  _totalBytesPerSample = 0;
  _bytesPerSample.clear();
  // Every buffer is freed, whatever the status: the controller owns them.
  for (std::uint8_t* buffer : _oneSampleBuffers) std::free(buffer);
  _oneSampleBuffers.clear();
  // Only the first pointer owns memory; the others point into the same allocation.
  if (!_scratch.empty()) std::free(_scratch[0]);
  _scratch.clear();
  _scratchCapacity = 0;
}

void tTransferController::startTimeBudget(tStatus2& status) {
  if (status.isFatal() || _streamCount < 2 || _infinite) return;
  _startTick = nQWOSK100::getTickCount();
  // In 64 bits: a time-out of 2^31 ms or more stays what it is.
  _deadline = std::uint64_t(_timeoutMilliseconds) + 1;
}

std::uint32_t tTransferController::getRemainingTimeout() const {
  if (_streamCount < 2 || _infinite) return _timeoutMilliseconds;
  if (_deadline >= kNoTimeLimit) return kNoTimeLimit;
  // For a 100 ms time-out the deadline is 101: after 30 ms 71 remain, after 100 ms 1, and from 101
  // ms on 0.
  std::uint32_t spent = nQWOSK100::getTickCount() - _startTick;  // wraps as the tick count does
  return spent >= _deadline ? 0 : static_cast<std::uint32_t>(_deadline - spent);
}

void tTimingInformation::setT0(const tSSTimeAbsolute& t0, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_t0Known) {
    _t0 = t0;
    _t0Known = true;
  }
  // The inner object hears every t0, including those not kept here.
  if (_inner) _inner->setT0(t0, status);
}

void tTimingInformation::setDT(const tSSTimeValue& dT, tStatus2& status) {
  if (status.isFatal()) return;
  _dT = dT;
  if (_inner) _inner->setDT(dT, status);
}

// Seconds form the high 64 bits and the fraction the low 64. With t0 = 10.75 s, dT = 0.25 s and 6
// samples, the sum is 12.25 s.
void tTimingInformation::advanceT0(std::uint64_t samples) {
  auto asInteger = [](const tSSTimeAbsolute& time) {
    return static_cast<__int128>(
        (static_cast<unsigned __int128>(static_cast<std::uint64_t>(time.seconds)) << 64) | time.fraction);
  };
  // Unsigned arithmetic wraps modulo 2^128, which gives the right two's complement result for a
  // negative dT without signed overflow.
  unsigned __int128 product =
      static_cast<unsigned __int128>(asInteger(_dT)) * static_cast<unsigned __int128>(samples);
  unsigned __int128 sum = static_cast<unsigned __int128>(asInteger(_t0)) + product;
  _t0.fraction = static_cast<std::uint64_t>(sum);
  _t0.seconds = static_cast<std::int64_t>(static_cast<std::uint64_t>(sum >> 64));
}

}  // namespace nQWMSRL100
