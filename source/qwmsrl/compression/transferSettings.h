#pragma once

/// The settings of the transfer-strategy, logging and compressed-transfer primitives. The stream experts
/// fill the fields directly and name the supervisor class when they add the primitive; the supervisors
/// read the fields at applySettings. These settings never leave the process: writing or reading them
/// gives kErrorUnsupported. A clone copies every field; a list that cannot be copied leaves kErrorOutOfMemory
/// in the clone's own `_status` (the compressed settings: in the caller's status).

#include <cstdint>
#include <string>
#include <vector>

#include "qwkvra/attributes/logging.h"
#include "qwkvra/timingAndChannelValues.h"
#include "qwmsrl/core/settingsBase.h"
#include "qwsmcu/core/tScaler.h"

namespace nQWMSRL100 {

/// How a task logs its data (the logging mode attribute's values), and how a log file is opened (the
/// logging operation attribute's values, handed to the file writer).
using tLoggingMode = std::uint32_t;
using tLoggingOperation = std::uint32_t;

/// Writing and reading refuse with kErrorUnsupported (unless the status holds an error already).
template <class tSelf>
class tProcessLocalSettings : public tCloneableSettings<tSelf> {
 public:
  void writeExternal(nQWOBK100::iObjectWriter&, tLongStatus& status) const override { _refuse(status); }
  void readExternal(nQWOBK100::iObjectReader&, tLongStatus& status) override { _refuse(status); }

 private:
  static void _refuse(tLongStatus& status) {
    if (status >= 0) status = kErrorUnsupported;
  }
};

class tTransferStrategyPrimitiveSettings final
    : public tProcessLocalSettings<tTransferStrategyPrimitiveSettings> {
  QW_CLASS(tTransferStrategyPrimitiveSettings, nQWHXT100::tPrimitiveSettings)
 public:
  tTransferStrategyPrimitiveSettings() = default;
  tTransferStrategyPrimitiveSettings(const tTransferStrategyPrimitiveSettings& other) : nQWOBK100::tObject() {
    *this = other;
  }
  tTransferStrategyPrimitiveSettings& operator=(const tTransferStrategyPrimitiveSettings& other);

  std::vector<std::uint32_t> _streamPrimitiveIDs;
  std::vector<std::uint32_t> _bytesPerSample;
  std::uint32_t _useDataMask = 0;
  tStatus2 _status;
};

class tLoggingPrimitiveSettings final : public tProcessLocalSettings<tLoggingPrimitiveSettings> {
  QW_CLASS(tLoggingPrimitiveSettings, nQWHXT100::tPrimitiveSettings)
 public:
  tLoggingPrimitiveSettings() = default;
  tLoggingPrimitiveSettings(const tLoggingPrimitiveSettings& other) : nQWOBK100::tObject() { *this = other; }
  tLoggingPrimitiveSettings& operator=(const tLoggingPrimitiveSettings& other);

  /// Back to the defaults, except the logging operation, the input buffer size, the adjustable flag, the
  /// scalers and the writer values.
  void reset(tStatus2& status);

  std::uint32_t _isAdded = 0;
  std::uint32_t _transferStrategyPrimitiveID = nQWHXT100::kNoPrimitiveID;
  std::vector<std::uint32_t> _bytesPerSample;
  tLoggingMode _loggingMode = kLoggingModeOff;
  tLoggingOperation _loggingOperation = kLoggingOperationOpen;
  std::uint32_t _chunkSizeInSamples = 0;
  std::uint64_t _inputBufferSize = 0;
  std::uint32_t _isBufferSizeAdjustable = 1;
  std::uint32_t _isBuffered = 0;
  std::uint32_t _isOnDemand = 0;
  std::uint32_t _isContinuous = 0;
  std::uint64_t _preallocationSizeInSamples = 0;
  std::uint32_t _isPreallocationRequired = 0;
  std::uint32_t _isChunkAlignmentRequired = 0;
  std::uint64_t _samplesPerFile = 0;
  std::uint64_t _sampleQuantitySamplesPerChan = 0;
  std::uint32_t _isOnDemandWriteEnabled = 1;
  std::u16string _filePath;
  /// Handed unchanged to the file writer (the group name).
  std::u16string _writerName;
  std::vector<tScaler> _scalers;
  /// Handed unchanged to the file writer (channel records).
  std::vector<std::uint64_t> _writerValues;
  tStatus2 _status;
};

/// What the compressed transfer strategy packs: the widths of the linked strategy's raw blocks (bytes per
/// sample of each stream, in stream order), the raw word size r (8, 16 or 32 bits), the resolution q, the
/// justification and the bits c kept of every word.
class tCompressedTransferStrategyPrimitiveSettings final
    : public tProcessLocalSettings<tCompressedTransferStrategyPrimitiveSettings> {
  QW_CLASS(tCompressedTransferStrategyPrimitiveSettings, nQWHXT100::tPrimitiveSettings)
 public:
  tCompressedTransferStrategyPrimitiveSettings() = default;
  tCompressedTransferStrategyPrimitiveSettings(const tCompressedTransferStrategyPrimitiveSettings&) = default;
  tCompressedTransferStrategyPrimitiveSettings& operator=(
      const tCompressedTransferStrategyPrimitiveSettings&) = default;

  /// A failed copy of the width list gives -50352 in the caller's status.
  nQWOBK100::iCloneable* clone(tLongStatus& status) const override;

  std::uint32_t _linkedTransferStrategyPrimitiveID = nQWHXT100::kNoPrimitiveID;
  std::vector<std::uint32_t> _rawDataWidths;
  std::uint32_t _rawWordSize = 0;
  std::uint32_t _resolution = 0;
  std::uint32_t _justification = kRawSampleLeftJustified;
  std::uint32_t _compressedSampleSize = 0;
};

}  // namespace nQWMSRL100
