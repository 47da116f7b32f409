/*
 * Stores the settings of digital, counter pulse train, time stamp and GPS leaves and builds their
 * scalers from them. Setters write a field while the status is not fatal; createScaler translates
 * the stream ID into an index and passes the settings to the matching factory function, returning
 * null after an earlier error or for an unknown stream. Two helpers carry the status rule for the
 * setters: one for plain values, the other for offset lists, whose copying can run out of memory.
 * The digital leaves can also take over a complete set of fields in one step that either succeeds
 * or changes nothing.
 */
#include "qwmsel/expressions/digitalAndCounterSpecifications.h"

#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmsel/expressions/rawTypes.h"
#include "qwsmcu/core/tScalerFactory.h"

namespace nQWMSEL200 {

using nQWKVRF100::raise;
using nQWMSRL100::iScaler;
using nQWMSRL100::tScalerFactory;

namespace {

constexpr auto kDataTypeNone = static_cast<nQWMSRL100::tDataType>(11);

// Counter leaves have one raw type with a scaler. Another code gives kDataTypeNone without
// touching the status, and that value goes on to the factory.
nQWMSRL100::tDataType counterRawType(std::uint32_t dataType) {
  return dataType == kCounterDataTypeU32 ? nQWMSRL100::kDataTypeU32 : kDataTypeNone;
}

// T is deduced from both the field and the value, so the two must have exactly the same type; a
// mismatch fails to compile instead of converting silently. Meant for values whose assignment
// cannot throw; lists go through copyOffsets.
template <class T>
void setIfFine(T& field, const T& value, tStatus2& status) {
  if (status.isNotFatal()) field = value;
}

// Replaces the target's contents with those of the source. Once the status is fatal the call does
// nothing, so several copies can follow one another with a single check at the end.
void copyOffsets(std::vector<std::uint32_t>& target, const std::vector<std::uint32_t>& source,
                 tStatus2& status) {
  if (status.isFatal()) return;
  // The assignment may allocate, and a failure has to leave as a status error because the callers
  // have no handler for exceptions.
  try {
    target = source;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

}  // namespace

// ---- digital

tDigitalDataSpecificationFields::tDigitalDataSpecificationFields(std::uint32_t streamID, std::uint32_t offset,
                                                                 const tOffsets& lineBitOffsets,
                                                                 const tOffsets& portByteOffsets,
                                                                 std::uint32_t inversion, tStatus2& status)
    : _streamID(streamID), _offset(offset), _inversion(inversion) {
  // Copied in the body, not in the initializer list, so that a failure reaches the status. If the
  // status comes in fatal, both lists stay empty although stream ID, offset and inversion are
  // already set. The waveform offsets are no parameter; they arrive through their setter or
  // assign.
  copyOffsets(_lineBitOffsets, lineBitOffsets, status);
  copyOffsets(_portByteOffsets, portByteOffsets, status);
}

void tDigitalDataSpecificationFields::setStreamID(std::uint32_t streamID, tStatus2& status) {
  setIfFine(_streamID, streamID, status);
}

void tDigitalDataSpecificationFields::setOffset(std::uint32_t offset, tStatus2& status) {
  setIfFine(_offset, offset, status);
}

// The list setters replace the whole list and do not append; passing an empty list clears it.
void tDigitalDataSpecificationFields::setLineBitOffsetVtr(const tOffsets& offsets, tStatus2& status) {
  copyOffsets(_lineBitOffsets, offsets, status);
}

void tDigitalDataSpecificationFields::setPortByteOffsetVtr(const tOffsets& offsets, tStatus2& status) {
  copyOffsets(_portByteOffsets, offsets, status);
}

void tDigitalDataSpecificationFields::setWaveformBitOffsetVtr(const tOffsets& offsets, tStatus2& status) {
  copyOffsets(_waveformBitOffsets, offsets, status);
}

void tDigitalDataSpecificationFields::setInversion(std::uint32_t inversion, tStatus2& status) {
  setIfFine(_inversion, inversion, status);
}

// This value and the next have no constructor parameter, so a leaf keeps their initial values
// until a setter or assign supplies others.
void tDigitalDataSpecificationFields::setScaledOffsetInBytes(std::uint32_t bytes, tStatus2& status) {
  setIfFine(_scaledOffsetInBytes, bytes, status);
}

void tDigitalDataSpecificationFields::setNumberOfBytesInPortForErrors(std::uint32_t bytes, tStatus2& status) {
  setIfFine(_bytesInPortForErrors, bytes, status);
}

// Does the work of a copy assignment but reports lack of memory through the status. Assigning an
// object to itself returns at once, as there is nothing to change.
void tDigitalDataSpecificationFields::assign(const tDigitalDataSpecificationFields& other, tStatus2& status) {
  if (status.isFatal() || this == &other) return;
  // Copy the lists first, so that a failed copy leaves this one as it was.
  tOffsets lines, ports, waveform;
  // If one copy fails, the following ones see the fatal status and do nothing, so the check after
  // the third catches a failure in whichever list it happened.
  copyOffsets(lines, other._lineBitOffsets, status);
  copyOffsets(ports, other._portByteOffsets, status);
  copyOffsets(waveform, other._waveformBitOffsets, status);
  if (status.isFatal()) return;
  // Nothing from here on can fail: the numbers are plain assignments, and moving a finished list
  // takes over its memory without allocating. Had the port list failed to copy, for example, this
  // object would still hold its old stream ID, offset and line list.
  _streamID = other._streamID;
  _offset = other._offset;
  _lineBitOffsets = std::move(lines);
  _portByteOffsets = std::move(ports);
  _inversion = other._inversion;
  _waveformBitOffsets = std::move(waveform);
  _scaledOffsetInBytes = other._scaledOffsetInBytes;
  _bytesInPortForErrors = other._bytesInPortForErrors;
}

iScaler* tInputDigitalDataSpecification::createScaler(const tRawScalerCreationData& creation,
                                                      tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const std::uint32_t stream = streamIndexOf(creation, _streamID, status);
  // After a failed lookup the index is not usable, so the factory is not called.
  if (status.isFatal()) return nullptr;
  // The last two byte counts have the same type and stand in the reverse order of their setters:
  // errors first, then the scaled offset. Exchanging them would still compile.
  return tScalerFactory::createInputDigitalScaler(stream, _offset, _lineBitOffsets, _portByteOffsets,
                                                  _waveformLines(), _inversion, _bytesInPortForErrors,
                                                  _scaledOffsetInBytes, status);
}

// Differs from the input version in the factory function alone; a new digital setting has to be
// passed on in both.
iScaler* tOutputDigitalDataSpecification::createScaler(const tRawScalerCreationData& creation,
                                                       tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const std::uint32_t stream = streamIndexOf(creation, _streamID, status);
  if (status.isFatal()) return nullptr;
  return tScalerFactory::createOutputDigitalScaler(stream, _offset, _lineBitOffsets, _portByteOffsets,
                                                   _waveformLines(), _inversion, _bytesInPortForErrors,
                                                   _scaledOffsetInBytes, status);
}

// ---- counter pulse trains

tCounterPulseTrainUpdateInputDataSpecification::tCounterPulseTrainUpdateInputDataSpecification(
    std::uint32_t streamID, std::uint32_t offset, std::uint32_t dataType, double timebaseFrequency,
    std::uint32_t swapTicks, tStatus2&)
    : _timebaseFrequency(timebaseFrequency),
      _streamID(streamID),
      _offset(offset),
      _swapTicks(swapTicks),
      _dataType(dataType) {}

void tCounterPulseTrainUpdateInputDataSpecification::setStreamID(std::uint32_t streamID, tStatus2& status) {
  setIfFine(_streamID, streamID, status);
}

void tCounterPulseTrainUpdateInputDataSpecification::setOffset(std::uint32_t offset, tStatus2& status) {
  setIfFine(_offset, offset, status);
}

// Accepts whatever code it is given. counterRawType interprets it when the scaler is created, so
// an unsupported type has its effect there and not in this call.
void tCounterPulseTrainUpdateInputDataSpecification::setDataType(std::uint32_t dataType, tStatus2& status) {
  setIfFine(_dataType, dataType, status);
}

void tCounterPulseTrainUpdateInputDataSpecification::setTimebaseFrequency(double frequency,
                                                                          tStatus2& status) {
  setIfFine(_timebaseFrequency, frequency, status);
}

void tCounterPulseTrainUpdateInputDataSpecification::setSwapTicks(std::uint32_t swap, tStatus2& status) {
  setIfFine(_swapTicks, swap, status);
}

// Example: a leaf with kCounterDataTypeU32 and stream ID 3, where the task's stream list finds ID
// 3 at index 1, passes the u32 raw type and stream 1 to the factory. Without a stream list it
// would pass stream 3.
iScaler* tCounterPulseTrainUpdateInputDataSpecification::createScaler(const tRawScalerCreationData& creation,
                                                                      tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const std::uint32_t stream = streamIndexOf(creation, _streamID, status);
  if (status.isFatal()) return nullptr;
  return tScalerFactory::createInputCounterPulseTrainUpdateScaler(counterRawType(_dataType), stream, _offset,
                                                                  _timebaseFrequency, _swapTicks, status);
}

tCounterPulseTrainUpdateOutputDataSpecification::tCounterPulseTrainUpdateOutputDataSpecification(
    std::uint32_t streamID, std::uint32_t offset, std::uint32_t dataType, std::uint32_t counterMinimumTicks,
    std::uint32_t counterMaximumTicks, double timebaseFrequency, tStatus2&)
    : _minimumTicks(counterMinimumTicks),
      _maximumTicks(counterMaximumTicks),
      _timebaseFrequency(timebaseFrequency),
      _streamID(streamID),
      _offset(offset),
      _dataType(dataType) {}

// Minimum and maximum are set one at a time, so between the two calls the pair may mix an old and
// a new limit. Create the scaler after both have been set.
void tCounterPulseTrainUpdateOutputDataSpecification::setCounterMinimumTicks(std::uint32_t ticks,
                                                                             tStatus2& status) {
  setIfFine(_minimumTicks, ticks, status);
}

void tCounterPulseTrainUpdateOutputDataSpecification::setCounterMaximumTicks(std::uint32_t ticks,
                                                                             tStatus2& status) {
  setIfFine(_maximumTicks, ticks, status);
}

void tCounterPulseTrainUpdateOutputDataSpecification::setTimebaseFrequency(double frequency,
                                                                           tStatus2& status) {
  setIfFine(_timebaseFrequency, frequency, status);
}

void tCounterPulseTrainUpdateOutputDataSpecification::setStreamID(std::uint32_t streamID, tStatus2& status) {
  setIfFine(_streamID, streamID, status);
}

void tCounterPulseTrainUpdateOutputDataSpecification::setOffset(std::uint32_t offset, tStatus2& status) {
  setIfFine(_offset, offset, status);
}

// Decrement and swap are not constructor parameters; without these two setters the leaf passes on
// their initial values.
void tCounterPulseTrainUpdateOutputDataSpecification::setDecrementTicks(std::uint32_t ticks,
                                                                        tStatus2& status) {
  setIfFine(_decrementTicks, ticks, status);
}

void tCounterPulseTrainUpdateOutputDataSpecification::setSwapHighAndLowTicks(std::uint32_t swap,
                                                                             tStatus2& status) {
  setIfFine(_swapHighAndLowTicks, swap, status);
}

void tCounterPulseTrainUpdateOutputDataSpecification::setDataType(std::uint32_t dataType, tStatus2& status) {
  setIfFine(_dataType, dataType, status);
}

iScaler* tCounterPulseTrainUpdateOutputDataSpecification::createScaler(const tRawScalerCreationData& creation,
                                                                       tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const std::uint32_t stream = streamIndexOf(creation, _streamID, status);
  if (status.isFatal()) return nullptr;
  // Minimum and maximum ticks are neighbouring arguments of one type, so their order here is not
  // checked by the compiler.
  return tScalerFactory::createOutputCounterPulseTrainUpdateScaler(
      counterRawType(_dataType), stream, _offset, _minimumTicks, _maximumTicks, _timebaseFrequency,
      _decrementTicks, _swapHighAndLowTicks, status);
}

// ---- time stamps and GPS records

tInputTimestampDataSpecification::tInputTimestampDataSpecification(std::uint32_t streamID,
                                                                   std::uint32_t offset, tEpoch epoch,
                                                                   tTimeUnit timeUnit, tStatus2&)
    : _streamID(streamID), _offset(offset), _epoch(epoch), _timeUnit(timeUnit) {}

void tInputTimestampDataSpecification::setStreamID(std::uint32_t streamID, tStatus2& status) {
  setIfFine(_streamID, streamID, status);
}

void tInputTimestampDataSpecification::setOffset(std::uint32_t offset, tStatus2& status) {
  setIfFine(_offset, offset, status);
}

// Epoch and time unit together give the raw count its meaning, one as the zero point and the other
// as the step. When the source of the time stamps changes, both need a look.
void tInputTimestampDataSpecification::setEpoch(tEpoch epoch, tStatus2& status) {
  setIfFine(_epoch, epoch, status);
}

void tInputTimestampDataSpecification::setTimeUnit(tTimeUnit unit, tStatus2& status) {
  setIfFine(_timeUnit, unit, status);
}

// The leaf has no data type field and the factory call takes none: the stream, offset, epoch and
// unit are all that can be chosen here.
iScaler* tInputTimestampDataSpecification::createScaler(const tRawScalerCreationData& creation,
                                                        tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const std::uint32_t stream = streamIndexOf(creation, _streamID, status);
  if (status.isFatal()) return nullptr;
  return tScalerFactory::createInputTimestampDataFormatChangingScaler(stream, _offset, _epoch, _timeUnit,
                                                                      status);
}

// The status parameter has no name because nothing here can fail. The fields are stored even if
// the caller's status is already fatal, unlike in the setters below. The same goes for the
// constructors of the time stamp and pulse train leaves.
tInputGPSDataSpecification::tInputGPSDataSpecification(std::uint32_t streamID, std::uint32_t offset,
                                                       double timebaseFrequency, tStatus2&)
    : _streamID(streamID), _offset(offset), _timebaseFrequency(timebaseFrequency) {}

void tInputGPSDataSpecification::setStreamID(std::uint32_t streamID, tStatus2& status) {
  setIfFine(_streamID, streamID, status);
}

void tInputGPSDataSpecification::setOffset(std::uint32_t offset, tStatus2& status) {
  setIfFine(_offset, offset, status);
}

// The frequency is stored as given and takes effect when createScaler passes it on, so it has to
// be set before that call.
void tInputGPSDataSpecification::setTimebaseFrequency(double frequency, tStatus2& status) {
  setIfFine(_timebaseFrequency, frequency, status);
}

// Describes a GPS record by its place and the timebase frequency alone; as with time stamps, there
// is no type code to map, so an unknown stream is the one failure found before the factory call.
iScaler* tInputGPSDataSpecification::createScaler(const tRawScalerCreationData& creation,
                                                  tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const std::uint32_t stream = streamIndexOf(creation, _streamID, status);
  if (status.isFatal()) return nullptr;
  return tScalerFactory::createInputGPSDataFormatChangingScaler(stream, _offset, _timebaseFrequency, status);
}

}  // namespace nQWMSEL200
