#include "qwkvrfk/bufferSupervisors.h"

#include "qwkpwu/raise.h"
#include "qwkvra/status/broker.h"
#include "qwkvra/status/general.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/streamBuffers.h"
#include "qwmarlet/raise.h"
#include "qwmsrl/proxies/kernelModeSettings.h"

namespace nQWKVRFK {

QW_DEFINE_CLASS(tBufferInputStreamKernelModeSupervisor);
QW_DEFINE_CLASS(tBufferOutputStreamKernelModeSupervisor);

using nQWHXT100::raiseCode;

namespace {

/// Accessor deployments whose user side calls the buffer's updater.
bool usesUpdater(std::uint32_t deployment) { return deployment == 2 || deployment == 3; }

/// The deployment and dispatcher name of kernel-mode settings of either direction; false for others.
bool kernelModeSettingsOf(const nQWHXT100::iPrimitiveSettings& settings, std::uint32_t& deployment,
                          std::string& name) {
  const auto* object = static_cast<const nQWOBK100::tObject*>(&settings);
  tStatus2 unused;
  if (const auto* input = nQWOBK100::classCast<nQWMSRL100::tBufferInputStreamKernelModeSettings>(object)) {
    deployment = input->getAccessorDeployment(unused);
    name = input->getBufferUpdaterDispatcherName(unused);
    return true;
  }
  if (const auto* output = nQWOBK100::classCast<nQWMSRL100::tBufferOutputStreamKernelModeSettings>(object)) {
    deployment = output->getAccessorDeployment(unused);
    name = output->getBufferUpdaterDispatcherName(unused);
    return true;
  }
  return false;
}

}  // namespace

tKernelBuffer::~tKernelBuffer() { _withdrawUpdater(); }

void tKernelBuffer::applySettings(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) {
  if (status.isFatal()) return;
  std::uint32_t deployment = 0;
  std::string name;
  try {
    if (!kernelModeSettingsOf(settings, deployment, name)) return;
  } catch (const std::bad_alloc&) {
    return raiseCode(status, kErrorOutOfMemory);
  }
  if (!usesUpdater(deployment)) name.clear();
  if (name == _updaterName) return;
  _withdrawUpdater();
  if (name.empty()) return;
  std::int32_t code = 0;
  nQWOSK100::offerKernelObject(name.c_str(), this, &code);
  if (code) return raiseCode(status, code);
  _updaterName = std::move(name);
}

void tKernelBuffer::_withdrawUpdater() {
  if (_updaterName.empty()) return;
  nQWOSK100::withdrawKernelObject(_updaterName.c_str(), this);
  _updaterName.clear();
}

void tKernelBuffer::call(const void* input, std::uint32_t inputSize, void* output, std::uint32_t outputSize,
                         std::uint32_t* outputLength, std::uint32_t, std::uint32_t, std::int32_t* status) {
  if (status && *status < 0) return;
  constexpr std::uint32_t kRequestSize = 16, kReplySize = 4;
  if (!input || inputSize < kRequestSize || !output || outputSize < kReplySize) {
    if (status) mergeCode(*status, kErrorInvalidArgument);
    return;
  }
  // A refresh (kind 0) and a notification (kind 1) alike: the worker moves what is due now, and its
  // publication is what the caller then reads.
  if (iKernelStreamWorker* moving = worker()) moving->wake();
  auto* reply = static_cast<std::uint8_t*>(output);
  for (std::uint32_t i = 0; i < kReplySize; ++i) reply[i] = 0;
  if (outputLength) *outputLength = kReplySize;
}

void tKernelBuffer::attach(iControlParameterBlock* request, iControlParameterBlock* reply, tStatus2& status) {
  if (status.isFatal()) return;
  if (!request || !reply) return raiseCode(status, kErrorInvalidArgument);
  std::uint32_t values[15];
  for (std::uint32_t& value : values) value = request->readU32(status);
  if (status.isFatal()) return;
  // The producer or consumer that moves the old buffer's data stops before the buffer goes: the far
  // client of a runtime sends its phases in any order.
  if (iKernelStreamWorker* moving = worker()) moving->halt();
  std::lock_guard guard(_lock);
  // A far client's settings size the buffer, up to 4 GiB: it takes room of what all peers may hold before
  // anything changes.
  const std::size_t bytes = values[0];
  if (_servingPeer && !_servingPeer->holdBuffer(_heldForPeer, bytes))
    return nQWKVRF100::raise(status, kErrorRemoteCallTooManyObjects,
                             {{kUsageRequestedBufferSize, static_cast<std::uint64_t>(bytes)},
                              {kUsageMaximum, static_cast<std::uint64_t>(_servingPeer->bufferBound())}});
  _buffer.release();
  std::int32_t code = 0;
  _buffer.allocate(bytes, 64, &code);
  if (code) {
    _heldForPeer.hold(0);
    return raiseCode(status, code);
  }
  try {
    _readBlock = std::make_unique<nQWMSL100::tBufferPosition>();
    _writeBlock = std::make_unique<nQWMSL100::tBufferPosition>();
  } catch (const std::bad_alloc&) {
    _buffer.release();
    _heldForPeer.hold(0);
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
  reply->writeU64(reinterpret_cast<std::uintptr_t>(_buffer.getPagedPointer()), status);
  reply->writeU64(reinterpret_cast<std::uintptr_t>(_readBlock.get()), status);
  reply->writeU64(reinterpret_cast<std::uintptr_t>(_writeBlock.get()), status);
}

void tKernelBuffer::detach() {
  if (iKernelStreamWorker* moving = worker()) moving->halt();
  std::lock_guard guard(_lock);
  _readBlock.reset();
  _writeBlock.reset();
  _buffer.release();
  _heldForPeer.hold(0);
}

nQWMSRL100::tBufferRegion<std::uint8_t> tKernelBuffer::region() const {
  std::lock_guard guard(_lock);
  return {static_cast<std::uint8_t*>(_buffer.getPagedPointer()), _buffer.getBlockSize(), _readBlock.get(),
          _writeBlock.get(), _configuration};
}

void tKernelBufferSupervisor::initialize(const nQWHXT100::iPrimitiveSettings& settings,
                                         nQWHXT100::iPrimitiveRuntime& runtime, tStatus2& status) {
  if (status.isFatal()) return;
  nQWOBK100::tLongStatus code = 0;
  tStatus2 asking;
  _buffer.setServingPeer(nQWOBK100::classCast<nQWHXT100::iRuntimeServingPeer>(
      runtime.queryInterface(nQWHXT100::iRuntimeServingPeer::staticGetClass(code), asking)));
  applySettings(settings, status);
}

void tKernelBufferSupervisor::applySettings(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) {
  _buffer.applySettings(settings, status);
}

void tKernelBufferSupervisor::detach(tStatus2&) { _buffer.detach(); }

void tBufferInputStreamKernelModeSupervisor::control(std::uint32_t code, iControlParameterBlock* input,
                                                     iControlParameterBlock* output, tStatus2& status) {
  if (status.isFatal()) return;
  // Attach hands out this process's addresses and detach frees what the user-mode side reads: both
  // are for the stream's own primitives.
  if ((code == kControlAttachBuffer || code == kControlDetachBuffer) && nQWHXT100::refusedToPeer(status))
    return;
  if (code == kControlAttachBuffer) return _buffer.attach(input, output, status);
  if (code == kControlDetachBuffer) return _buffer.detach();
  // A new run starts at position 0, open, with no every-N remainder.
  if (code == nQWHXT100::kControlStart && _buffer.writeBlock()) _buffer.writeBlock()->reset();
}

nQWMSRL100::tBufferRegion<std::uint8_t> tBufferInputStreamKernelModeSupervisor::getWriteableRegion(
    tStatus2& status) {
  if (status.isFatal()) return {};
  return _buffer.region();
}

void tBufferInputStreamKernelModeSupervisor::closeWriteable(std::int32_t code, tStatus2& status) {
  if (status.isFatal()) return;
  if (nQWMSL100::tBufferPosition* block = _buffer.writeBlock()) {
    nQWMSL100::_tPosition last = block->readSlot();
    block->setPosition(last.position, last.position, code, status);
  }
}

void tBufferOutputStreamKernelModeSupervisor::control(std::uint32_t code, iControlParameterBlock* input,
                                                      iControlParameterBlock* output, tStatus2& status) {
  if (status.isFatal()) return;
  // Attach hands out this process's addresses and detach frees what the user-mode side reads: both
  // are for the stream's own primitives.
  if ((code == kControlAttachBuffer || code == kControlDetachBuffer) && nQWHXT100::refusedToPeer(status))
    return;
  if (code == kControlAttachBuffer) return _buffer.attach(input, output, status);
  if (code == kControlDetachBuffer) return _buffer.detach();
  if (code == nQWHXT100::kControlStop) {
    if (iKernelStreamWorker* consumer = _buffer.worker()) consumer->halt();
    if (_buffer.readBlock()) _buffer.readBlock()->reset();
  }
}

nQWMSRL100::tBufferRegion<std::uint8_t> tBufferOutputStreamKernelModeSupervisor::getReadableRegion(
    tStatus2& status) {
  if (status.isFatal()) return {};
  return _buffer.region();
}

}  // namespace nQWKVRFK
