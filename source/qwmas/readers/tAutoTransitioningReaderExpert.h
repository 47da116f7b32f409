#pragma once

/// The read side of a channel task: every read and read-attribute access of the measurement interface
/// comes here and goes on to the stream expert's reader, after the task-state work it needs. Queries
/// verify a task that has not been started; reads start it (unless auto-start forbids it), abort the
/// runtime when the read found it aborted, and stop an implicitly started task once a finite
/// acquisition has been read to its end.

#include <cstdint>

#include "qwmas/readers/tAutoTransitioningExpertBase.h"
#include "qwmsel/experts/iReaderExpert.h"

namespace nQWMAS100 {

class tAutoTransitioningReaderExpert : public tAutoTransitioningExpert<nQWMSEL200::iReaderExpert> {
  QW_CLASS(tAutoTransitioningReaderExpert, nQWMSEL200::iReaderExpert)
 public:
  tAutoTransitioningReaderExpert();
  explicit tAutoTransitioningReaderExpert(tStatus2& status);

  /// Binds the task; `reader` is the stream expert's reader (null: reads reach nothing).
  void initialize(tTask* task, nQWMEL200::iTaskFacade* facade, nQWMSEL200::iReaderExpert* reader,
                  tStatus2& status);

  void read(std::uint32_t type, std::uint64_t numberOfSamples, nQWMSRL100::iScalingStrategy& sink,
            std::uint64_t& readCount, nQWMSEL200::iMultiChannelStreamAttributes* attributes,
            tStatus2& status) override;
  void readRaw(std::uint64_t numberOfSamples, void* destination, std::uint64_t& readCount,
               nQWMSEL200::iMultiChannelStreamAttributes2* attributes, tStatus2& status) override;
  std::uint32_t getRawScanSize(tStatus2& status) override;
  std::uint64_t getDefaultReadCount(tStatus2& status) override;
  void read(std::uint32_t type, std::uint64_t numberOfSamples, nQWMSRL100::iScalingStrategy& sink,
            std::uint64_t& readCount, nQWMSEL200::iMultiChannelStreamAttributes2* attributes,
            tStatus2& status) override;
  void writeChannelProperties(std::uint32_t type, nQWMSEL200::iMultiChannelStreamAttributes2* attributes,
                              tStatus2& status) override;
  void getSelectedChannelTypes(std::vector<std::uint32_t>& types, tStatus2& status) override;
  void read(std::uint32_t type, std::uint64_t numberOfSamples, nQWMSRL100::iScalingStrategy& sink,
            std::uint64_t& readCount, nQWMSEL200::iMultiChannelStreamAttributesUtf8* attributes,
            tStatus2& status) override;
  void writeChannelProperties(std::uint32_t type, nQWMSEL200::iMultiChannelStreamAttributesUtf8* attributes,
                              tStatus2& status) override;

 private:
  template <class tRead>
  void readSequence(tStatus2& status, tRead&& read);
  void startImplicitly(tStatus2& status);
  void stopImplicitly(tStatus2& status);
  /// A reader attribute of the stream expert as an unsigned 64-bit value, refreshed; 0 on an error.
  std::uint64_t readStreamCount(tAttributeID id, tStatus2& status);
  std::uint64_t measureAvailableCount(tStatus2& status);

  std::int32_t _sampleMode = 0;
  std::int32_t _timing;
  std::uint64_t _sampleCount = 0;
  std::uint32_t _endTest = 0;
};

}  // namespace nQWMAS100
