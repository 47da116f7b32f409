/*
 * Copies the simulated settings and turns them into a stream of values and back. The templates at
 * the top do the field work: writeList and readList carry vectors, copyList and copyValue copy one
 * field unless the status is already fatal. A clone carries the caller's status into a tStatus2,
 * makes a fresh object, fills it and merges the code back. writeExternal and readExternal call the
 * base class first and then pass the fields in one fixed order without names or tags, so a field
 * added, dropped or moved in one needs the same change in the other.
 */
#include "qwmsrl/simulated/simulatedSettings.h"

#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwobku/streams.h"

namespace nQWMSRL100 {

using nQWKVRF100::raise;

QW_DEFINE_CLASS(tSimulatedStreamPrimitiveSettings);
QW_DEFINE_CLASS(tSimulatedEnginePrimitiveSettings);
QW_DEFINE_CLASS(tSimulatedSampleConsumerPrimitiveSettings);
QW_DEFINE_CLASS(tSimulatedSampleProducerPrimitiveSettings);

namespace {

/// How a list entry travels.
enum class tWire { kU32, kI32, kF64 };

// The caller names the wire form and T follows from the list, so the two can differ: the stream's
// unsigned measurement types go out as kI32. An entry of 4294967295 is then written as -1, and the
// cast in readList turns it back into 4294967295. An empty list writes its count of 0 and nothing
// else.
template <tWire kWire, class T>
void writeList(nQWOBK100::iObjectWriter& writer, const std::vector<T>& list, tLongStatus& status) {
  // The count goes first because readList has no other way to tell where the list ends and the
  // next field begins.
  writer.writeU32(static_cast<std::uint32_t>(list.size()), status);
  for (const T& entry : list) {
    // Stops at the first failed write, that of the count included. A positive status is no failure
    // here and lets the entries go on.
    if (status < 0) return;
    if constexpr (kWire == tWire::kU32) writer.writeU32(static_cast<std::uint32_t>(entry), status);
    if constexpr (kWire == tWire::kI32) writer.writeI32(static_cast<std::int32_t>(entry), status);
    if constexpr (kWire == tWire::kF64) writer.writeF64(static_cast<double>(entry), status);
  }
}

/// Reads a count and as many entries, growing the list as they arrive: a count that the data do not
/// hold never sizes the list. Data that end early give -50150.
template <tWire kWire, class T>
void readList(nQWOBK100::iObjectReader& reader, std::vector<T>& list, tLongStatus& status) {
  std::uint32_t count = reader.readU32(status);
  // Returns before the clear, so a count that cannot be read leaves the list as it was.
  if (status < 0) return;
  list.clear();
  // The bytes that one entry takes in the data. It has to agree with the read calls in the loop,
  // since the check of the remaining bytes relies on it.
  constexpr std::uint64_t kEntryBytes = kWire == tWire::kF64 ? 8 : 4;
  for (std::uint32_t at = 0; at < count && status >= 0; ++at) {
    // Take a count of 3 doubles with 20 bytes left: the first two entries use 16, the third finds
    // 4 where it needs 8, and the list ends with two entries and the error merged into the status.
    if (reader.remaining() < kEntryBytes) return mergeCode(status, kErrorInvalidArgument);
    T entry{};
    if constexpr (kWire == tWire::kU32) entry = static_cast<T>(reader.readU32(status));
    if constexpr (kWire == tWire::kI32) entry = static_cast<T>(reader.readI32(status));
    if constexpr (kWire == tWire::kF64) entry = static_cast<T>(reader.readF64(status));
    // Memory can still run out on a long list whose entries are all present. The exception becomes
    // a status, and the entries read so far stay in the list.
    try {
      list.push_back(entry);
    } catch (const std::bad_alloc&) {
      return mergeCode(status, kErrorOutOfMemory);
    }
  }
}

/// Copies a list; -50352 in `status` when it cannot (when `checked`), else silently empty.
template <class T>
void copyList(std::vector<T>& to, const std::vector<T>& from, tStatus2& status, bool checked = true) {
  // Under a fatal status the target keeps what it had. In a clone this means that one failed
  // checked list also holds back the guarded copies after it.
  if (status.isFatal()) return;
  try {
    to = from;
  } catch (const std::bad_alloc&) {
    // Drops whatever the failed assignment left, so that the result is either the full list or an
    // empty one.
    to.clear();
    if (checked) raise(status, kErrorOutOfMemory);
  }
}

// The single-value partner of copyList: under a fatal status the target keeps its value, which in
// a clone is the default from the constructor.
template <class T>
void copyValue(T& to, const T& from, const tStatus2& status) {
  if (!status.isFatal()) to = from;
}

/// The status of a clone: the caller's long status carried in, then merged back out.
tStatus2 carriedIn(tLongStatus status) {
  tStatus2 local;
  // Zero leaves the fresh status alone. Any other code, positive or negative, is set on it, and a
  // fatal one turns the guarded copies in the clone into no-ops.
  if (status != 0)
    nQWKVRF100::setStatusCode(local, status, nullptr, nQWKVRF100::kComponentName, __FILE__, __LINE__);
  return local;
}

/// A new object for a clone, with the runtime primitive ID of `from`.
template <class T>
T* newCopyOf(const T& from, tStatus2& status) {
  try {
    // T needs a constructor that takes a tStatus2, as the three final classes have. It starts from
    // the member defaults, so whatever a clone does not copy stays at its default.
    T* copy = new T(status);
    tLongStatus code = 0;
    // The ID is read and set with a code of its own, so what these two calls report does not reach
    // the caller's status.
    copy->setRuntimePrimitiveID(from.getRuntimePrimitiveID(code), code);
    return copy;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    // The clone tests for this null pointer, skips the copying and still merges the code, so its
    // caller gets null together with the out-of-memory error.
    return nullptr;
  }
}

}  // namespace

// Replaces the whole list rather than adding to it. Under a fatal status the old list stays.
void tSimulatedStreamPrimitiveSettings::setAIRawValueMaxVtr(const std::vector<double>& values,
                                                            tStatus2& status) {
  copyList(_rawMaximum, values, status);
}
// Nothing here compares this list's length with that of the maximum, so the two can be set in
// either order.
void tSimulatedStreamPrimitiveSettings::setAIRawValueMinVtr(const std::vector<double>& values,
                                                            tStatus2& status) {
  copyList(_rawMinimum, values, status);
}

// Returns a new heap object that the caller has to release, or null when none could be made. A
// range list that cannot be copied still gives an object, with that list empty and the error
// merged into the status, so the caller has to look at the status as well as the pointer.
nQWOBK100::iCloneable* tSimulatedStreamPrimitiveSettings::clone(tLongStatus& status) const {
  tStatus2 local = carriedIn(status);
  auto* copy = newCopyOf(*this, local);
  if (copy) {
    copyValue(copy->_samplesPerChannel, _samplesPerChannel, local);
    copyValue(copy->_isContinuous, _isContinuous, local);
    copyValue(copy->_perSampleRawDataWidthInBytes, _perSampleRawDataWidthInBytes, local);
    copyValue(copy->_perChannelRawDataWidthInBytes, _perChannelRawDataWidthInBytes, local);
    copyValue(copy->_adcResolutionInBits, _adcResolutionInBits, local);
    copyValue(copy->_sampleClockRate, _sampleClockRate, local);
    copyValue(copy->_channelType, _channelType, local);
    // Unchecked: a failure leaves this list empty without a code, and the copies below go on.
    copyList(copy->_measurementTypes, _measurementTypes, local, false);
    copyValue(copy->_useOnlyOnboardMemory, _useOnlyOnboardMemory, local);
    copyValue(copy->_justification, _justification, local);
    copyValue(copy->_inputBufferSize, _inputBufferSize, local);
    copyValue(copy->_outputBufferSize, _outputBufferSize, local);
    // If the maximum cannot be copied, the status turns fatal and the minimum is skipped too, so
    // both lists are empty in the copy.
    copyList(copy->_rawMaximum, _rawMaximum, local);
    copyList(copy->_rawMinimum, _rawMinimum, local);
    copy->_isOnDemand = _isOnDemand;
  }
  // The only way back for what happened during the copying, and reached for a null copy as well.
  mergeCode(status, local.code);
  return copy;
}

// The order and widths here are the stored format. With a u32 as 4 bytes and a u64 or double as 8,
// the fields after the base part take 76 bytes when the lists are empty: 36 up to the channel
// type, 12 for the three counts, 8 for the onboard flag and justification, 16 for the buffer sizes
// and 4 for the last flag.
void tSimulatedStreamPrimitiveSettings::writeExternal(nQWOBK100::iObjectWriter& writer,
                                                      tLongStatus& status) const {
  tPrimitiveSettings::writeExternal(writer, status);
  writer.writeU64(_samplesPerChannel, status);
  writer.writeU32(_isContinuous, status);
  writer.writeU32(_perSampleRawDataWidthInBytes, status);
  writer.writeU32(_perChannelRawDataWidthInBytes, status);
  writer.writeU32(_adcResolutionInBits, status);
  writer.writeF64(_sampleClockRate, status);
  writer.writeU32(_channelType, status);
  writeList<tWire::kI32>(writer, _measurementTypes, status);
  writer.writeU32(_useOnlyOnboardMemory, status);
  writer.writeU32(_justification, status);
  writeList<tWire::kF64>(writer, _rawMaximum, status);
  writeList<tWire::kF64>(writer, _rawMinimum, status);
  writer.writeU64(_inputBufferSize, status);
  writer.writeU64(_outputBufferSize, status);
  writer.writeU32(_isOnDemand, status);
}

void tSimulatedStreamPrimitiveSettings::readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) {
  // An error on entry leaves the object unchanged. One that arises later does not end the run of
  // reads: the remaining calls are still made with the failed status, so the object may then hold
  // a mix of new and old fields.
  if (status < 0) return;
  tPrimitiveSettings::readExternal(reader, status);
  _samplesPerChannel = reader.readU64(status);
  _isContinuous = reader.readU32(status);
  _perSampleRawDataWidthInBytes = reader.readU32(status);
  _perChannelRawDataWidthInBytes = reader.readU32(status);
  _adcResolutionInBits = reader.readU32(status);
  _sampleClockRate = reader.readF64(status);
  _channelType = reader.readU32(status);
  readList<tWire::kI32>(reader, _measurementTypes, status);
  _useOnlyOnboardMemory = reader.readU32(status);
  _justification = reader.readU32(status);
  readList<tWire::kF64>(reader, _rawMaximum, status);
  readList<tWire::kF64>(reader, _rawMinimum, status);
  _inputBufferSize = reader.readU64(status);
  _outputBufferSize = reader.readU64(status);
  _isOnDemand = reader.readU32(status);
}

void tSimulatedEnginePrimitiveSettings::setKernelStreamPrimitiveIDVtr(const std::vector<std::uint32_t>& ids,
                                                                      tStatus2& status) {
  // Unchecked, unlike the raw range lists: the caller sees a failed copy only as an empty list.
  copyList(_kernelStreamIDs, ids, status, false);
}

// The clones of the consumer and producer call this because the engine fields are private to the
// base. They go on with the same status for their own fields.
void tSimulatedEnginePrimitiveSettings::_copyEngineInto(tSimulatedEnginePrimitiveSettings& copy,
                                                        tStatus2& status) const {
  copyList(copy._kernelStreamIDs, _kernelStreamIDs, status, false);
  copyValue(copy._samplesPerChannel, _samplesPerChannel, status);
  copyValue(copy._isContinuous, _isContinuous, status);
  copyValue(copy._perSampleWidth, _perSampleWidth, status);
  copyValue(copy._perChannelWidth, _perChannelWidth, status);
  copyValue(copy._aggregatesPer100Seconds, _aggregatesPer100Seconds, status);
}

// The consumer and producer write this part ahead of their own, so a field added here shifts
// everything after it in both formats.
void tSimulatedEnginePrimitiveSettings::writeExternal(nQWOBK100::iObjectWriter& writer,
                                                      tLongStatus& status) const {
  tPrimitiveSettings::writeExternal(writer, status);
  writeList<tWire::kU32>(writer, _kernelStreamIDs, status);
  writer.writeU64(_samplesPerChannel, status);
  writer.writeU32(_isContinuous, status);
  writer.writeU32(_perSampleWidth, status);
  writer.writeU32(_perChannelWidth, status);
  writer.writeU32(_aggregatesPer100Seconds, status);
}

void tSimulatedEnginePrimitiveSettings::readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) {
  if (status < 0) return;
  tPrimitiveSettings::readExternal(reader, status);
  readList<tWire::kU32>(reader, _kernelStreamIDs, status);
  _samplesPerChannel = reader.readU64(status);
  _isContinuous = reader.readU32(status);
  _perSampleWidth = reader.readU32(status);
  _perChannelWidth = reader.readU32(status);
  _aggregatesPer100Seconds = reader.readU32(status);
}

namespace {

// A number above kEveryTakenFrame becomes kEveryFrame, with no error, so that no enum value
// outside the accepted range gets in. The number is unsigned, so one upper bound is enough. An
// enumerator added above that bound would be read as kEveryFrame until the bound moves.
tPacedTriggering::tHeard readHeard(nQWOBK100::iObjectReader& reader, tLongStatus& status) {
  const std::uint32_t heard = reader.readU32(status);
  return heard <= tPacedTriggering::kEveryTakenFrame ? static_cast<tPacedTriggering::tHeard>(heard)
                                                     : tPacedTriggering::kEveryFrame;
}

}  // namespace

std::string tSimulatedSampleConsumerPrimitiveSettings::getSupervisorClassName(tStatus2&) const {
  // The name is longer than a std::string usually holds in place, so building it can allocate.
  // When that fails the caller gets an empty name and the status is not touched.
  try {
    return "nQWMSRL100::tSimulatedSampleConsumerPrimitiveSupervisor";
  } catch (const std::bad_alloc&) {
    return {};
  }
}

nQWOBK100::iCloneable* tSimulatedSampleConsumerPrimitiveSettings::clone(tLongStatus& status) const {
  tStatus2 local = carriedIn(status);
  auto* copy = newCopyOf(*this, local);
  if (copy) {
    _copyEngineInto(*copy, local);
    copyValue(copy->_bufferReadableID, _bufferReadableID, local);
    copyValue(copy->_outputBufferSize, _outputBufferSize, local);
    // Copies the whole struct, including the parts that writeExternal leaves out.
    copyValue(copy->_triggering, _triggering, local);
  }
  mergeCode(status, local.code);
  return copy;
}

void tSimulatedSampleConsumerPrimitiveSettings::writeExternal(nQWOBK100::iObjectWriter& writer,
                                                              tLongStatus& status) const {
  tSimulatedEnginePrimitiveSettings::writeExternal(writer, status);
  writer.writeU32(_bufferReadableID, status);
  writer.writeU64(_outputBufferSize, status);
  // Only four parts of the triggering travel for a consumer. After a read, the start and reference
  // triggers and the pretrigger still hold what the object had before, which in a fresh one is the
  // default.
  writer.writeU32(_triggering.observer, status);
  writer.writeU32(_triggering.heard, status);
  writer.writeF64(_triggering.pulsePeriod, status);
  writer.writeF64(_triggering.initialDelay, status);
}

void tSimulatedSampleConsumerPrimitiveSettings::readExternal(nQWOBK100::iObjectReader& reader,
                                                             tLongStatus& status) {
  if (status < 0) return;
  tSimulatedEnginePrimitiveSettings::readExternal(reader, status);
  _bufferReadableID = reader.readU32(status);
  _outputBufferSize = reader.readU64(status);
  _triggering.observer = reader.readU32(status);
  _triggering.heard = readHeard(reader, status);
  _triggering.pulsePeriod = reader.readF64(status);
  _triggering.initialDelay = reader.readF64(status);
}

std::string tSimulatedSampleProducerPrimitiveSettings::getSupervisorClassName(tStatus2&) const {
  try {
    return "nQWMSRL100::tSimulatedSampleProducerPrimitiveSupervisor";
  } catch (const std::bad_alloc&) {
    return {};
  }
}

// The producer keeps its ranges as 32-bit integers where the stream settings keep doubles, hence
// the kI32 wire form below.
void tSimulatedSampleProducerPrimitiveSettings::setAIRawValueMaxVtr(const std::vector<std::int32_t>& values,
                                                                    tStatus2& status) {
  copyList(_rawMaximum, values, status);
}
void tSimulatedSampleProducerPrimitiveSettings::setAIRawValueMinVtr(const std::vector<std::int32_t>& values,
                                                                    tStatus2& status) {
  copyList(_rawMinimum, values, status);
}

nQWOBK100::iCloneable* tSimulatedSampleProducerPrimitiveSettings::clone(tLongStatus& status) const {
  tStatus2 local = carriedIn(status);
  auto* copy = newCopyOf(*this, local);
  if (copy) {
    _copyEngineInto(*copy, local);
    copyValue(copy->_bufferWriteableID, _bufferWriteableID, local);
    copyValue(copy->_adcResolution, _adcResolution, local);
    copyValue(copy->_channelType, _channelType, local);
    copyList(copy->_extraValues, _extraValues, local, false);
    copyValue(copy->_justification, _justification, local);
    // A failure here leaves more than the two range lists behind: the input buffer size and the
    // triggering come after it and stay at their defaults.
    copyList(copy->_rawMaximum, _rawMaximum, local);
    copyList(copy->_rawMinimum, _rawMinimum, local);
    copyValue(copy->_inputBufferSize, _inputBufferSize, local);
    copyValue(copy->_triggering, _triggering, local);
  }
  mergeCode(status, local.code);
  return copy;
}

namespace {

void writeWatchedSignal(nQWOBK100::iObjectWriter& writer, const tPacedTriggering::tWatchedSignal& signal,
                        tLongStatus& status) {
  writer.writeU32(signal.frameBytes, status);
  writer.writeU32(signal.channelBytes, status);
  writer.writeU32(signal.resolution, status);
  writer.writeU32(signal.justification, status);
  writer.writeI32(signal.channelType, status);
  writer.writeI32(signal.measurementType, status);
  // The minimum goes before the maximum here, the reverse of the settings' own range lists. Both
  // are lists of the same wire form, so swapping them on one side would read without an error and
  // exchange the ranges.
  writeList<tWire::kI32>(writer, signal.rawMinimum, status);
  writeList<tWire::kI32>(writer, signal.rawMaximum, status);
}

void readWatchedSignal(nQWOBK100::iObjectReader& reader, tPacedTriggering::tWatchedSignal& signal,
                       tLongStatus& status) {
  signal.frameBytes = reader.readU32(status);
  signal.channelBytes = reader.readU32(status);
  signal.resolution = reader.readU32(status);
  signal.justification = reader.readU32(status);
  signal.channelType = reader.readI32(status);
  signal.measurementType = reader.readI32(status);
  readList<tWire::kI32>(reader, signal.rawMinimum, status);
  readList<tWire::kI32>(reader, signal.rawMaximum, status);
}

// Each field is written whatever the kind, so the reader needs no branch on it. With empty range
// lists a trigger takes 56 bytes: 24 for its own six numbers, 24 for the six of the signal and 8
// for the two counts.
void writeTrigger(nQWOBK100::iObjectWriter& writer, const tPacedTriggering::tTrigger& trigger,
                  tLongStatus& status) {
  writer.writeU32(trigger.kind, status);
  writer.writeU32(trigger.channel, status);
  writer.writeI32(trigger.low, status);
  writer.writeI32(trigger.high, status);
  writer.writeU32(trigger.mask, status);
  writer.writeU32(trigger.pattern, status);
  writeWatchedSignal(writer, trigger.signal, status);
}

void readTrigger(nQWOBK100::iObjectReader& reader, tPacedTriggering::tTrigger& trigger, tLongStatus& status) {
  const std::uint32_t kind = reader.readU32(status);
  // A kind above kPatternDiffers is read as kImmediate without an error. The fields after it are
  // still read, which keeps the reader in step with the data.
  trigger.kind = kind <= tPacedTriggering::kPatternDiffers ? static_cast<tPacedTriggering::tKind>(kind)
                                                           : tPacedTriggering::kImmediate;
  trigger.channel = reader.readU32(status);
  trigger.low = reader.readI32(status);
  trigger.high = reader.readI32(status);
  trigger.mask = reader.readU32(status);
  trigger.pattern = reader.readU32(status);
  readWatchedSignal(reader, trigger.signal, status);
}

}  // namespace

void tSimulatedSampleProducerPrimitiveSettings::writeExternal(nQWOBK100::iObjectWriter& writer,
                                                              tLongStatus& status) const {
  tSimulatedEnginePrimitiveSettings::writeExternal(writer, status);
  writer.writeU32(_bufferWriteableID, status);
  writer.writeU32(_adcResolution, status);
  writer.writeU32(_channelType, status);
  writeList<tWire::kU32>(writer, _extraValues, status);
  writer.writeU32(_justification, status);
  writeList<tWire::kI32>(writer, _rawMaximum, status);
  writeList<tWire::kI32>(writer, _rawMinimum, status);
  writer.writeU64(_inputBufferSize, status);
  // Start and reference have the same shape, so nothing in the data tells them apart but their
  // order.
  writeTrigger(writer, _triggering.start, status);
  writeTrigger(writer, _triggering.reference, status);
  // The producer's format ends with these three numbers; the pulse period and initial delay that a
  // consumer writes are not part of it.
  writer.writeU32(_triggering.pretrigger, status);
  writer.writeU32(_triggering.observer, status);
  writer.writeU32(_triggering.heard, status);
}

void tSimulatedSampleProducerPrimitiveSettings::readExternal(nQWOBK100::iObjectReader& reader,
                                                             tLongStatus& status) {
  if (status < 0) return;
  tSimulatedEnginePrimitiveSettings::readExternal(reader, status);
  _bufferWriteableID = reader.readU32(status);
  _adcResolution = reader.readU32(status);
  _channelType = reader.readU32(status);
  readList<tWire::kU32>(reader, _extraValues, status);
  _justification = reader.readU32(status);
  readList<tWire::kI32>(reader, _rawMaximum, status);
  readList<tWire::kI32>(reader, _rawMinimum, status);
  _inputBufferSize = reader.readU64(status);
  // Both triggers vary in length with their range lists, so the three numbers after them can be
  // found only by reading both in full.
  readTrigger(reader, _triggering.start, status);
  readTrigger(reader, _triggering.reference, status);
  _triggering.pretrigger = reader.readU32(status);
  _triggering.observer = reader.readU32(status);
  _triggering.heard = readHeard(reader, status);
}

}  // namespace nQWMSRL100
