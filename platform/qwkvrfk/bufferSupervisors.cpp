/*
 * Owns the memory through which user mode and the kernel side exchange a stream: user mode
 * attaches and detaches it by control code, and the producer or consumer obtains it as a region.
 * Both supervisors pass these requests to their tKernelBuffer, whose lock keeps an attach or
 * detach from overlapping the building of a region. The input side resets its write block at the
 * start of a run, the output side its read block at the stop.
 */
#include "qwkvrfk/bufferSupervisors.h"

#include "qwkpwu/raise.h"
#include "qwkvra/status/general.h"

namespace nQWKVRFK {

QW_DEFINE_CLASS(tBufferInputStreamKernelModeSupervisor);
QW_DEFINE_CLASS(tBufferOutputStreamKernelModeSupervisor);

using nQWHXT100::raiseCode;

void tKernelBuffer::attach(iControlParameterBlock* request, iControlParameterBlock* reply, tStatus2& status) {
  if (status.isFatal()) return;
  if (!request || !reply) return raiseCode(status, kErrorInvalidArgument);
  // The order of the words is the contract with user mode: word 0 is the size, 1 to 3 are the
  // flags, and 4 to 14 fill the eleven configuration values in turn. All are read before the lock
  // is taken, so a request that fails to read leaves an earlier attach intact.
  std::uint32_t values[15];
  for (std::uint32_t& value : values) value = request->readU32(status);
  if (status.isFatal()) return;
  std::lock_guard guard(_lock);
  _buffer.release();
  std::int32_t code = 0;
  _buffer.allocate(values[0], 64, &code);
  if (code) return raiseCode(status, code);
  try {
    _readBlock = std::make_unique<nQWMSL100::tBufferPosition>();
    _writeBlock = std::make_unique<nQWMSL100::tBufferPosition>();
  } catch (const std::bad_alloc&) {
    _buffer.release();
    return raiseCode(status, kErrorOutOfMemory);
  }
  // Both sides find the buffer by this identity; user mode may put its own mapping's in.
  _readBlock->setBufferIdentity(_buffer.getIdentity());
  _writeBlock->setBufferIdentity(_buffer.getIdentity());
  _postDone = values[1];
  _postError = values[2];
  _deployment = values[3];
  _configuration = {values[4],  values[5],  values[6],  values[7],  values[8], values[9],
                    values[10], values[11], values[12], values[13], values[14]};
  // The blocks stay owned here, so their addresses in the reply hold only until the next attach or
  // detach.
  reply->writeU64(reinterpret_cast<std::uintptr_t>(_buffer.getPagedPointer()), status);
  reply->writeU64(reinterpret_cast<std::uintptr_t>(_readBlock.get()), status);
  reply->writeU64(reinterpret_cast<std::uintptr_t>(_writeBlock.get()), status);
}

void tKernelBuffer::detach() {
  std::lock_guard guard(_lock);
  _readBlock.reset();
  _writeBlock.reset();
  _buffer.release();
}

// The result carries raw block pointers and keeps neither block alive, so it must not be used
// after a detach or another attach.
nQWMSRL100::tBufferRegion<std::uint8_t> tKernelBuffer::region() const {
  std::lock_guard guard(_lock);
  return {static_cast<std::uint8_t*>(_buffer.getPagedPointer()), _buffer.getBlockSize(), _readBlock.get(),
          _writeBlock.get(), _configuration};
}

void tBufferInputStreamKernelModeSupervisor::control(std::uint32_t code, iControlParameterBlock* input,
                                                     iControlParameterBlock* output, tStatus2& status) {
  if (status.isFatal()) return;
  if (code == kControlAttachBuffer) return _buffer.attach(input, output, status);
  if (code == kControlDetachBuffer) return _buffer.detach();
  // A new run starts at position 0, open, with no every-N remainder.
  if (code == nQWHXT100::kControlStart && _buffer.writeBlock()) _buffer.writeBlock()->reset();
}

// Ignores the status, unlike control code 257, so the memory is given up even when an error is
// already held.
void tBufferInputStreamKernelModeSupervisor::detach(tStatus2&) { _buffer.detach(); }

nQWMSRL100::tBufferRegion<std::uint8_t> tBufferInputStreamKernelModeSupervisor::getWriteableRegion(
    tStatus2& status) {
  if (status.isFatal()) return {};
  return _buffer.region();
}

void tBufferInputStreamKernelModeSupervisor::closeWriteable(std::int32_t code, tStatus2& status) {
  if (status.isFatal()) return;
  if (nQWMSL100::tBufferPosition* block = _buffer.writeBlock()) {
    // Passing the last position back for both arguments publishes the code without claiming new
    // data: a stream closed at position 4096 stays at 4096.
    nQWMSL100::_tPosition last = block->readSlot();
    block->setPosition(last.position, last.position, code, status);
  }
}

void tBufferOutputStreamKernelModeSupervisor::control(std::uint32_t code, iControlParameterBlock* input,
                                                      iControlParameterBlock* output, tStatus2& status) {
  if (status.isFatal()) return;
  if (code == kControlAttachBuffer) return _buffer.attach(input, output, status);
  if (code == kControlDetachBuffer) return _buffer.detach();
  if (code == nQWHXT100::kControlStop) {
    // The halt comes before the reset, because a consumer still draining could move the read block
    // on from its old position.
    if (iKernelStreamWorker* consumer = _consumer.load()) consumer->halt();
    if (_buffer.readBlock()) _buffer.readBlock()->reset();
  }
}

void tBufferOutputStreamKernelModeSupervisor::detach(tStatus2&) { _buffer.detach(); }

nQWMSRL100::tBufferRegion<std::uint8_t> tBufferOutputStreamKernelModeSupervisor::getReadableRegion(
    tStatus2& status) {
  if (status.isFatal()) return {};
  return _buffer.region();
}

}  // namespace nQWKVRFK
