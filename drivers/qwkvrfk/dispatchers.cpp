/*
 * Serves reads and writes of a stream that arrive as calls of a named object on the kernel link.
 * Settings give the name and the ID of the linked primitive, linking fetches that primitive's
 * stream and then offers the object, and unlinking or destruction withdraws it. Each call carries
 * a block of addresses and sizes; the shared base unpacks it, brackets the work with the runtime's
 * use count and reports the status, while the class of each direction decodes the request and
 * fills the reply. New settings withdraw the object too, and it is offered again only by the next
 * link.
 */
#include "qwkvrfk/dispatchers.h"

#include <cstring>

#include "qwkpwu/raise.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/streams.h"
#include "qwmsrl/core/pacedStream.h"
#include "qwmsrl/core/transferController.h"
#include "qwobku/objectStreams.h"
#include "qwzysl/byteStreams.h"

namespace nQWKVRFK {

QW_DEFINE_CLASS(tInputStreamDispatcherPrimitiveSupervisor);
QW_DEFINE_CLASS(tOutputStreamDispatcherPrimitiveSupervisor);

using nQWHXT100::raiseCode;

namespace {

// Request address at 0, its size at 8, status buffer address at 16, its capacity at 24 and status
// code address at 32, so the last field ends at 40.
constexpr std::uint32_t kCallBlockSize = 40;
// The input direction reads furthest: its caller's code at 28 ends at 32.
constexpr std::uint32_t kRequestSize = 32;
/// The operation that asks for the width of a sample of the stream; 0 transfers, any other asks for the
/// samples available.
constexpr std::uint32_t kSampleWidthOperation = 2;

// Reads byte by byte, so the address needs no alignment: the bytes 34 12 (hex) give 0x1234. At
// most 8 bytes fit the result.
std::uint64_t getLE(const std::uint8_t* at, unsigned bytes) {
  std::uint64_t value = 0;
  for (unsigned i = 0; i < bytes; ++i) value |= std::uint64_t(at[i]) << (8 * i);
  return value;
}

void putLE(std::uint8_t* at, std::uint64_t value, unsigned bytes) {
  for (unsigned i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Takes 16 bytes, the fraction before the seconds.
void putTime(std::uint8_t* at, const tSSTimeAbsolute& time) {
  putLE(at, time.fraction, 8);
  putLE(at + 8, static_cast<std::uint64_t>(time.seconds), 8);
}

/// The status's external form after a flag word; the flag stays 0 when there is nothing to carry or the
/// form does not fit, so that a cut status is never read back.
void writeStatusBuffer(const tStatus2& status, std::uint8_t* buffer, std::uint32_t capacity) {
  if (!buffer || capacity < 4) return;
  // Cleared first, so that both a status without description and a failed write leave the flag at
  // 0.
  putLE(buffer, 0, 4);
  if (!status.getDescription()) return;
  nQWZYSL100::tArrayWriter<unsigned char> bytes(buffer + 4, capacity - 4);
  nQWZYSL100::tFixedByteDataWriter data(bytes);
  nQWOBK100::tLongStatus code = 0;
  nQWOBK100::tObjectWriter writer(data, code);
  status.writeExternal(writer, code);
  if (code == 0) putLE(buffer, 1, 4);
}

}  // namespace

// The link was given this object's address, so the offer must end before the object does.
tStreamDispatcherBase::~tStreamDispatcherBase() { _withdraw(); }

void tStreamDispatcherBase::initialize(const nQWHXT100::iPrimitiveSettings& settings,
                                       nQWHXT100::iPrimitiveRuntime& runtime, tStatus2& status) {
  if (status.isFatal()) return;
  _runtime = &runtime;
  applySettings(settings, status);
}

void tStreamDispatcherBase::applySettings(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) {
  if (status.isFatal()) return;
  const auto* dispatcher = nQWOBK100::classCast<nQWMSRL100::iStreamDispatcherSettings>(
      const_cast<nQWOBK100::tObject*>(static_cast<const nQWOBK100::tObject*>(&settings)));
  // Settings of another class are refused before anything changes, so an existing offer stays.
  if (!dispatcher) return raiseCode(status, kErrorWrongClass);
  // Must come before the name changes, because the withdrawal names the object by the old one.
  _withdraw();
  try {
    _name = dispatcher->getDispatcherName();
  } catch (const std::bad_alloc&) {
    return raiseCode(status, kErrorOutOfMemory);
  }
  _linkedID = dispatcher->getLinkedStreamPrimitiveID();
}

void tStreamDispatcherBase::unlink(tStatus2&) { _withdraw(); }

void tStreamDispatcherBase::_offer(tStatus2& status) {
  // A second link while the offer stands does nothing, and the flag is set only after success, so
  // that a failed offer is never withdrawn.
  if (status.isFatal() || _offered) return;
  std::int32_t code = 0;
  nQWOSK100::offerKernelObject(_name.c_str(), this, &code);
  if (code) return raiseCode(status, code);
  _offered = true;
}

void tStreamDispatcherBase::_withdraw() {
  if (!_offered) return;
  nQWOSK100::withdrawKernelObject(_name.c_str(), this);
  _offered = false;
}

void tStreamDispatcherBase::call(const void* input, std::uint32_t inputSize, void* output,
                                 std::uint32_t outputSize, std::uint32_t* outputLength,
                                 std::uint32_t operation, std::uint32_t, std::int32_t* transport) {
  if (transport && *transport < 0) return;
  if (!input || inputSize < kCallBlockSize) {
    // Without a usable block there is no place for a stream status, so the error goes to the
    // transport's code. Later errors go to the caller's status code instead.
    if (transport) mergeCode(*transport, kErrorInvalidArgument);
    return;
  }
  const auto* block = static_cast<const std::uint8_t*>(input);
  const auto* request = reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(getLE(block, 8)));
  auto requestSize = static_cast<std::uint32_t>(getLE(block + 8, 4));
  auto* statusBuffer = reinterpret_cast<std::uint8_t*>(static_cast<std::uintptr_t>(getLE(block + 16, 8)));
  auto statusCapacity = static_cast<std::uint32_t>(getLE(block + 24, 4));
  auto* statusCode = reinterpret_cast<std::int32_t*>(static_cast<std::uintptr_t>(getLE(block + 32, 8)));
  if (!request || requestSize < kRequestSize || !statusCode) {
    if (transport) mergeCode(*transport, kErrorInvalidArgument);
    return;
  }
  tStatus2 status;
  // The stream runs only inside the runtime's use bracket: -88702 when it refuses.
  std::uint32_t begun = _runtime ? _runtime->beginUse(status) : 0;
  // An error that the runtime raised itself is kept; this code covers a plain refusal and a
  // missing runtime.
  if (!begun && !status.isFatal()) raiseCode(status, kErrorRuntimeRefusedUse);
  if (begun) {
    _serve(request, requestSize, static_cast<std::uint8_t*>(output), output ? outputSize : 0, operation,
           status);
    // Ending the use has a status of its own, so its errors neither replace nor join what the
    // stream reported.
    tStatus2 ended;
    _runtime->endUse(ended);
  }
  if (outputLength) *outputLength = output ? outputSize : 0;
  *statusCode = status.code;
  writeStatusBuffer(status, statusBuffer, statusCapacity);
}

template <class tSupervisor, class tStream>
void tStreamDispatcherBase::_linkStream(nQWHXT100::iPrimitiveSupervisorLookup& lookup,
                                        tStream* (tSupervisor::*getStream)(tStatus2&), tStream*& stream,
                                        tStatus2& status) {
  if (status.isFatal()) return;
  auto* supervisor = nQWOBK100::classCast<tSupervisor>(lookup.getSupervisor(_linkedID, status));
  if (!supervisor) {
    // The lookup's own error takes precedence over this one.
    if (!status.isFatal()) raiseCode(status, kErrorWrongClass);
    return;
  }
  // Set before the offer, since calls can arrive as soon as the object is offered. If fetching the
  // stream fails, the fatal status keeps the offer from being made.
  stream = (supervisor->*getStream)(status);
  _offer(status);
}

void tInputStreamDispatcherPrimitiveSupervisor::link(nQWHXT100::iPrimitiveSupervisorLookup& lookup,
                                                     tStatus2& status) {
  _linkStream(lookup, &nQWMSRL100::iInputStreamPrimitiveSupervisor::getInputStream, _stream, status);
}

void tInputStreamDispatcherPrimitiveSupervisor::_serve(const std::uint8_t* request, std::uint32_t,
                                                       std::uint8_t* reply, std::uint32_t replySize,
                                                       std::uint32_t operation, tStatus2& status) {
  // The caller's earlier error comes first: a fatal one returns to it unchanged and the stream is
  // not touched.
  if (auto caller = static_cast<std::int32_t>(getLE(request + 28, 4))) raiseCode(status, caller);
  if (status.isFatal()) return;
  if (!_stream) return raiseCode(status, kErrorRuntimeRefusedUse);
  // The two times end at byte 40 of the reply; the last 8 bytes are required but not written.
  if (!reply || replySize < 48) return raiseCode(status, kErrorInvalidArgument);
  if (operation == 0) {
    nQWMSRL100::tTimingInformation timing;
    bool wantsTiming = getLE(request + 24, 4) != 0;
    std::uint32_t read = _stream->read(
        static_cast<std::uint32_t>(getLE(request, 4)), static_cast<std::uint32_t>(getLE(request + 4, 4)),
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(getLE(request + 8, 8))),
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(getLE(request + 16, 8))),
        wantsTiming ? &timing : nullptr, status);
    // The count goes to 0 here, while the answers of the other operations go to 4.
    putLE(reply, read, 4);
    // Both times are written even when the caller wants no timing; they then hold what a new
    // timing object holds.
    putTime(reply + 8, timing.getT0());
    putTime(reply + 24, timing.getDT());
  } else if (operation == kSampleWidthOperation) {
    putLE(reply + 4, _stream->getSampleWidth(status), 4);
  } else {
    putLE(reply + 4, _stream->getAvailableSamples(status), 4);
  }
}

void tOutputStreamDispatcherPrimitiveSupervisor::link(nQWHXT100::iPrimitiveSupervisorLookup& lookup,
                                                      tStatus2& status) {
  _linkStream(lookup, &nQWMSRL100::iOutputStreamPrimitiveSupervisor::getOutputStream, _stream, status);
}

void tOutputStreamDispatcherPrimitiveSupervisor::_serve(const std::uint8_t* request, std::uint32_t,
                                                        std::uint8_t* reply, std::uint32_t replySize,
                                                        std::uint32_t operation, tStatus2& status) {
  // The output request has no timing flag, so the caller's code sits at 24 rather than 28.
  if (auto caller = static_cast<std::int32_t>(getLE(request + 24, 4))) raiseCode(status, caller);
  if (status.isFatal()) return;
  if (!_stream) return raiseCode(status, kErrorRuntimeRefusedUse);
  if (!reply || replySize < 16) return raiseCode(status, kErrorInvalidArgument);
  if (operation == 0) {
    std::uint32_t written = _stream->write(
        static_cast<std::uint32_t>(getLE(request, 4)), static_cast<std::uint32_t>(getLE(request + 4, 4)),
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(getLE(request + 8, 8))),
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(getLE(request + 16, 8))), status);
    // The output reply is laid out differently from the input one: the count is at 4 and the other
    // answers at 8.
    putLE(reply + 4, written, 4);
  } else if (operation == kSampleWidthOperation) {
    putLE(reply + 8, _stream->getSampleWidth(status), 4);
  } else {
    putLE(reply + 8, _stream->getAvailableSamples(status), 4);
  }
}

}  // namespace nQWKVRFK
