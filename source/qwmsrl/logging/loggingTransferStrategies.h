#pragma once

/// The transfer strategies of a logged input, which stand in for the task's own: log only refuses reads
/// (the logging supervisor's worker reads); log when reading passes every read through the logging scaling
/// strategy, which logs each block before the caller gets it. Neither answers the position queries of a
/// buffered stream: the logging supervisor owns the read position.

#include <cstdint>

#include "qwmsrl/logging/loggingScalingStrategies.h"
#include "qwmsrl/transfer/tTransferStrategies.h"

namespace nQWMSRL100 {

class tLoggingOnlyInputTransferStrategy : public tInputStreamTransferStrategy,
                                          public virtual iBufferInputStreamTransferController {
  QW_CLASS(tLoggingOnlyInputTransferStrategy, tInputStreamTransferStrategy,
           iBufferInputStreamTransferController)

 public:
  /// -50150 and 0.
  std::uint64_t getTotalSamplesTransferred(tStatus2& status) override;
  std::uint64_t getAvailableSamples(tStatus2& status) override;
  std::uint64_t getCurrentPosition(tStatus2& status) override;
  std::int64_t getOffset(tStatus2& status) override;
  /// -50150 and the default, relative to the read position.
  std::uint32_t getRelativeTo(tStatus2& status) override;
  /// -201300.
  void setRelativeTo(std::uint32_t mode, tStatus2& status) override;
  void setOffset(std::int64_t samples, tStatus2& status) override;

  /// Read nothing: -201301.
  std::uint64_t readScaled(std::uint64_t samplesPerChannel, iScalingStrategy& scaling,
                           iStreamAttributes* attributes, tStatus2& status) override;
  std::uint64_t readUnscaled(std::uint64_t samplesPerChannel, void* destination,
                             iStreamAttributes* attributes, tStatus2& status) override;
};

class tLoggingWhenReadingTransferStrategy final : public tLoggingOnlyInputTransferStrategy {
  QW_CLASS(tLoggingWhenReadingTransferStrategy, tLoggingOnlyInputTransferStrategy)

 public:
  /// Set by the logging supervisor when it starts logging; none is owned.
  void setLogging(tLoggingWhenReadingScalingStrategy* logging, iInputTransferStrategy* data,
                  iTransferController* controller, tTimingInformation* timing);

  std::uint64_t readScaled(std::uint64_t samplesPerChannel, iScalingStrategy& scaling,
                           iStreamAttributes* attributes, tStatus2& status) override;
  /// Reads through the data strategy's scaled read; the caller's array holds one block per stream, moved
  /// together after a short read.
  std::uint64_t readUnscaled(std::uint64_t samplesPerChannel, void* destination,
                             iStreamAttributes* attributes, tStatus2& status) override;
  /// The time-out of the caller's reads is that of the task's strategy.
  void setTimeout(double seconds, tStatus2& status) override;
  /// Passed on to the task's strategy while logging is paused; -201300 otherwise.
  void setOffset(std::int64_t samples, tStatus2& status) override;

 private:
  std::uint64_t _read(std::uint64_t samplesPerChannel, iStreamAttributes* attributes, tStatus2& status);

  tLoggingWhenReadingScalingStrategy* _logging = nullptr;
  iInputTransferStrategy* _data = nullptr;
  iTransferController* _controller = nullptr;
  tTimingInformation* _timing = nullptr;
  std::uint32_t _offsetPending = 0;
};

}  // namespace nQWMSRL100
