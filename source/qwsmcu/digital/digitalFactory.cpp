/*
 * Turns the factory's digital create calls into calls of two shared builders, createDigitalScaler
 * for plain lines and ports and createPortSplittingScaler for stages placed on an input scaler.
 * Each overload settles the direction and fills in whatever its caller did not give: zeros for the
 * two port values, the lines themselves for the waveform lines, a null pointer for the shifts.
 * Nothing is kept here between calls, and the caller's status is passed through to the builder.
 */
#include "qwsmcu/core/allocation.h"
#include "qwsmcu/core/tScalerFactory.h"
#include "qwsmcu/digital/digitalScalers.h"
#include "qwsmcu/digital/portSplitting.h"

namespace nQWMSRL100 {

using nQWKVRF100::nQWSMCU100::createDigitalScaler;
using nQWKVRF100::nQWSMCU100::createPortSplittingScaler;
using nQWKVRF100::nQWSMCU100::tDigitalDirection;

namespace {

// Stands in for the argument in the overloads that take no bytesInPortForErrors, so they act
// exactly like the longer forms called with 0.
constexpr std::uint32_t kNoBytesInPortForErrors = 0;
// Goes together with the constant above: the short overloads leave out both values, and no
// overload takes just one of them.
constexpr std::uint32_t kNoScaledOffset = 0;

/// The forms without waveform lines read the lines themselves as waveform lines.
iScaler* createWithLinesAsWaveform(tDigitalDirection direction, std::uint32_t streamIndex,
                                   std::uint32_t offset, const tScalerFactory::tU32s& lineBitOffsets,
                                   const tScalerFactory::tU32s& portByteOffsets, std::uint32_t inversion,
                                   std::uint32_t bytesInPortForErrors, std::uint32_t scaledOffsetInBytes,
                                   tStatus2& status) {
  // A status that is already fatal ends the call before the list is copied, and is left as it
  // came.
  if (status.isFatal()) return nullptr;
  tScalerFactory::tU32s waveform;
  // The copy can fail, which is why it goes through a checked helper instead of a plain
  // assignment. On failure nothing has been built yet, so there is nothing to release.
  if (!nQWKVRF100::nQWSMCU100::copyParameter(waveform, lineBitOffsets, status)) return nullptr;
  // Both lists now hold the same values: with lineBitOffsets {3, 5}, the builder gets {3, 5} as
  // lines and {3, 5} as waveform lines. The copy is a local that ends with this call, so the
  // builder must not keep a reference to it.
  return createDigitalScaler(direction, streamIndex, offset, lineBitOffsets, portByteOffsets, waveform,
                             inversion, bytesInPortForErrors, scaledOffsetInBytes, status);
}

}  // namespace

// The overloads of this name take 6, 8, 7 and 9 arguments in the order defined here, so the
// argument count alone picks one. A new overload with one of these counts would have to differ
// clearly in its types.
iScaler* tScalerFactory::createInputDigitalScaler(std::uint32_t streamIndex, std::uint32_t offset,
                                                  const tU32s& lineBitOffsets, const tU32s& portByteOffsets,
                                                  std::uint32_t inverted, tStatus2& status) {
  return createWithLinesAsWaveform(tDigitalDirection::kRead, streamIndex, offset, lineBitOffsets,
                                   portByteOffsets, inverted, kNoBytesInPortForErrors, kNoScaledOffset,
                                   status);
}

// The three values after portByteOffsets are all plain 32-bit integers, so swapping them at a call
// still compiles. Keep their order in step with the helper's.
iScaler* tScalerFactory::createInputDigitalScaler(std::uint32_t streamIndex, std::uint32_t offset,
                                                  const tU32s& lineBitOffsets, const tU32s& portByteOffsets,
                                                  std::uint32_t inverted, std::uint32_t bytesInPortForErrors,
                                                  std::uint32_t scaledOffsetInBytes, tStatus2& status) {
  return createWithLinesAsWaveform(tDigitalDirection::kRead, streamIndex, offset, lineBitOffsets,
                                   portByteOffsets, inverted, bytesInPortForErrors, scaledOffsetInBytes,
                                   status);
}

// The caller's waveform list goes on unchanged, even when it is empty; the lines are not put in
// its place. The status is not tested here first, unlike in the forms without waveform lines.
iScaler* tScalerFactory::createInputDigitalScaler(std::uint32_t streamIndex, std::uint32_t offset,
                                                  const tU32s& lineBitOffsets, const tU32s& portByteOffsets,
                                                  const tU32s& waveformBitOffsets, std::uint32_t inverted,
                                                  tStatus2& status) {
  return createDigitalScaler(tDigitalDirection::kRead, streamIndex, offset, lineBitOffsets, portByteOffsets,
                             waveformBitOffsets, inverted, kNoBytesInPortForErrors, kNoScaledOffset, status);
}

iScaler* tScalerFactory::createInputDigitalScaler(std::uint32_t streamIndex, std::uint32_t offset,
                                                  const tU32s& lineBitOffsets, const tU32s& portByteOffsets,
                                                  const tU32s& waveformBitOffsets, std::uint32_t inverted,
                                                  std::uint32_t bytesInPortForErrors,
                                                  std::uint32_t scaledOffsetInBytes, tStatus2& status) {
  return createDigitalScaler(tDigitalDirection::kRead, streamIndex, offset, lineBitOffsets, portByteOffsets,
                             waveformBitOffsets, inverted, bytesInPortForErrors, scaledOffsetInBytes, status);
}

// Mirrors the input form argument for argument; kWrite is the only difference, so a change to the
// defaults of one side belongs in the other too.
iScaler* tScalerFactory::createOutputDigitalScaler(std::uint32_t streamIndex, std::uint32_t offset,
                                                   const tU32s& lineBitOffsets, const tU32s& portByteOffsets,
                                                   std::uint32_t inverted, tStatus2& status) {
  return createWithLinesAsWaveform(tDigitalDirection::kWrite, streamIndex, offset, lineBitOffsets,
                                   portByteOffsets, inverted, kNoBytesInPortForErrors, kNoScaledOffset,
                                   status);
}

iScaler* tScalerFactory::createOutputDigitalScaler(std::uint32_t streamIndex, std::uint32_t offset,
                                                   const tU32s& lineBitOffsets, const tU32s& portByteOffsets,
                                                   std::uint32_t inverted, std::uint32_t bytesInPortForErrors,
                                                   std::uint32_t scaledOffsetInBytes, tStatus2& status) {
  return createWithLinesAsWaveform(tDigitalDirection::kWrite, streamIndex, offset, lineBitOffsets,
                                   portByteOffsets, inverted, bytesInPortForErrors, scaledOffsetInBytes,
                                   status);
}

// Skips the helper, so no list is copied in this function before the builder runs.
iScaler* tScalerFactory::createOutputDigitalScaler(std::uint32_t streamIndex, std::uint32_t offset,
                                                   const tU32s& lineBitOffsets, const tU32s& portByteOffsets,
                                                   const tU32s& waveformBitOffsets, std::uint32_t inverted,
                                                   tStatus2& status) {
  return createDigitalScaler(tDigitalDirection::kWrite, streamIndex, offset, lineBitOffsets, portByteOffsets,
                             waveformBitOffsets, inverted, kNoBytesInPortForErrors, kNoScaledOffset, status);
}

iScaler* tScalerFactory::createOutputDigitalScaler(std::uint32_t streamIndex, std::uint32_t offset,
                                                   const tU32s& lineBitOffsets, const tU32s& portByteOffsets,
                                                   const tU32s& waveformBitOffsets, std::uint32_t inverted,
                                                   std::uint32_t bytesInPortForErrors,
                                                   std::uint32_t scaledOffsetInBytes, tStatus2& status) {
  return createDigitalScaler(tDigitalDirection::kWrite, streamIndex, offset, lineBitOffsets, portByteOffsets,
                             waveformBitOffsets, inverted, bytesInPortForErrors, scaledOffsetInBytes, status);
}

// The null pointer tells the builder that there is no shift list, which is not the same as handing
// it an empty one.
iScaler* tScalerFactory::createPortSplittingDIScaler(const tU32s& byteOffsets, const tBytes& byteMasks,
                                                     const tU32s& waveformLineOffsets, iScaler* input,
                                                     tStatus2& status) {
  return createPortSplittingScaler(tDigitalDirection::kRead, byteOffsets, byteMasks, waveformLineOffsets,
                                   nullptr, input, status);
}

// Differs from the DI form only in the direction.
iScaler* tScalerFactory::createPortSplittingDOScaler(const tU32s& byteOffsets, const tBytes& byteMasks,
                                                     const tU32s& waveformLineOffsets, iScaler* input,
                                                     tStatus2& status) {
  return createPortSplittingScaler(tDigitalDirection::kWrite, byteOffsets, byteMasks, waveformLineOffsets,
                                   nullptr, input, status);
}

// byteMasks and bitShifts have the same type, so exchanging them at a call would go unnoticed by
// the compiler.
iScaler* tScalerFactory::createPortSplittingShiftingDOScaler(const tU32s& byteOffsets,
                                                             const tBytes& byteMasks,
                                                             const tU32s& waveformLineOffsets,
                                                             const tBytes& bitShifts, iScaler* input,
                                                             tStatus2& status) {
  // The address of the caller's list is passed, not a copy. It is never null, so even an empty
  // bitShifts reaches the builder as a list that was given, and this pointer is all that sets the
  // call apart from the plain DO form.
  return createPortSplittingScaler(tDigitalDirection::kWrite, byteOffsets, byteMasks, waveformLineOffsets,
                                   &bitShifts, input, status);
}

}  // namespace nQWMSRL100
