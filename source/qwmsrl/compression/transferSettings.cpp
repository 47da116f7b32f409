/*
 * Copies, resets and clones the settings of the transfer primitives, turning a list copy that runs
 * out of memory during a clone into an error code. Two classes catch it list by list in their own
 * assignment and record it in the target's _status, so a caller must look there after copying. The
 * compressed settings catch it around the whole clone and report it to the caller.
 */
#include "qwmsrl/compression/transferSettings.h"

#include <new>

namespace nQWMSRL100 {

QW_DEFINE_CLASS(tTransferStrategyPrimitiveSettings);
QW_DEFINE_CLASS(tLoggingPrimitiveSettings);
QW_DEFINE_CLASS(tCompressedTransferStrategyPrimitiveSettings);

namespace {

/// Copies a list; on failure the target is left empty and the failure lands in `status`.
template <class T>
void copyList(std::vector<T>& to, const std::vector<T>& from, tStatus2& status) {
  try {
    to = from;
  } catch (const std::bad_alloc&) {
    // An assignment that throws can leave old elements behind; clearing keeps them from passing
    // for the copied list.
    to.clear();
    raise(status, kErrorOutOfMemory);
  }
}

/// A string copy that fails is not reported; the string stays empty.
void copyString(std::u16string& to, const std::u16string& from) {
  try {
    to = from;
  } catch (const std::bad_alloc&) {
    to.clear();
  }
}

}  // namespace

tTransferStrategyPrimitiveSettings& tTransferStrategyPrimitiveSettings::operator=(
    const tTransferStrategyPrimitiveSettings& other) {
  if (this == &other) return *this;
  nQWHXT100::tPrimitiveSettings::operator=(other);
  // Failures go to this object's own _status, which is not taken from other. A failed first list
  // does not stop the second from being copied.
  copyList(_streamPrimitiveIDs, other._streamPrimitiveIDs, _status);
  copyList(_bytesPerSample, other._bytesPerSample, _status);
  _useDataMask = other._useDataMask;
  return *this;
}

// The copy constructor and clone both end up here, so a new field must be added by hand, or clones
// keep its default value.
tLoggingPrimitiveSettings& tLoggingPrimitiveSettings::operator=(const tLoggingPrimitiveSettings& other) {
  if (this == &other) return *this;
  nQWHXT100::tPrimitiveSettings::operator=(other);
  _isAdded = other._isAdded;
  _transferStrategyPrimitiveID = other._transferStrategyPrimitiveID;
  copyList(_bytesPerSample, other._bytesPerSample, _status);
  _loggingMode = other._loggingMode;
  _loggingOperation = other._loggingOperation;
  _chunkSizeInSamples = other._chunkSizeInSamples;
  _inputBufferSize = other._inputBufferSize;
  _isBufferSizeAdjustable = other._isBufferSizeAdjustable;
  _isBuffered = other._isBuffered;
  _isOnDemand = other._isOnDemand;
  _isContinuous = other._isContinuous;
  _preallocationSizeInSamples = other._preallocationSizeInSamples;
  _isPreallocationRequired = other._isPreallocationRequired;
  _isChunkAlignmentRequired = other._isChunkAlignmentRequired;
  _samplesPerFile = other._samplesPerFile;
  _sampleQuantitySamplesPerChan = other._sampleQuantitySamplesPerChan;
  _isOnDemandWriteEnabled = other._isOnDemandWriteEnabled;
  copyString(_filePath, other._filePath);
  copyString(_writerName, other._writerName);
  copyList(_scalers, other._scalers, _status);
  copyList(_writerValues, other._writerValues, _status);
  return *this;
}

// A fatal status leaves every field as it was. _status is not cleared, so a copy failure recorded
// earlier outlives the reset.
void tLoggingPrimitiveSettings::reset(tStatus2& status) {
  if (status.isFatal()) return;
  _bytesPerSample.clear();
  _loggingMode = kLoggingModeOff;
  _isAdded = 0;
  _transferStrategyPrimitiveID = nQWHXT100::kNoPrimitiveID;
  _chunkSizeInSamples = 0;
  _isBuffered = _isOnDemand = _isContinuous = 0;
  _sampleQuantitySamplesPerChan = 0;
  _filePath.clear();
  _writerName.clear();
  _preallocationSizeInSamples = 0;
  _isPreallocationRequired = 0;
  _isChunkAlignmentRequired = 0;
  _samplesPerFile = 0;
  // This flag defaults to 1, unlike the flags above, which go back to 0.
  _isOnDemandWriteEnabled = 1;
}

// The defaulted assignment of this class lets bad_alloc out of the base clone, so it is caught
// here and the caller gets null with the code.
nQWOBK100::iCloneable* tCompressedTransferStrategyPrimitiveSettings::clone(tLongStatus& status) const {
  try {
    return tProcessLocalSettings::clone(status);
  } catch (const std::bad_alloc&) {
    mergeCode(status, kErrorOutOfMemory);
    return nullptr;
  }
}

}  // namespace nQWMSRL100
