#include "qwmsrl/proxies/streamProxies.h"

#include <cstring>
#include <new>

#include "qwkvra/status/general.h"
#include "qwkvra/status/streams.h"
#include "qwmarlet/raise.h"

namespace nQWMSRL100 {

QW_DEFINE_CLASS(tUserKernelProxyPrimitiveSettings);
QW_DEFINE_CLASS(tInputStreamProxy);
QW_DEFINE_CLASS(tOutputStreamProxy);
QW_DEFINE_CLASS(tInputStreamProxyPrimitiveSupervisor);
QW_DEFINE_CLASS(tOutputStreamProxyPrimitiveSupervisor);

using nQWKVRF100::merge;

namespace {

constexpr std::uint32_t kRequestSize = 32;
constexpr std::uint32_t kInputReplySize = 48;
constexpr std::uint32_t kOutputReplySize = 16;
constexpr std::uint32_t kTransferOperation = 0;
constexpr std::uint32_t kQueryOperation = 1;
constexpr std::uint32_t kSampleWidthOperation = 2;

void mergeLong(tStatus2& status, std::int32_t code) {
  if (code != 0) raise(status, code);
}

void put(std::uint8_t* at, std::uint64_t value, unsigned bytes) {
  for (unsigned i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t get(const std::uint8_t* at, unsigned bytes) {
  std::uint64_t value = 0;
  for (unsigned i = 0; i < bytes; ++i) value |= std::uint64_t(at[i]) << (8 * i);
  return value;
}

std::uint64_t addressOf(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

tSSTimeAbsolute getTime(const std::uint8_t* at) {
  tSSTimeAbsolute time{};
  time.fraction = get(at, 8);
  time.seconds = static_cast<decltype(time.seconds)>(get(at + 8, 8));
  return time;
}

/// The four supervisor class names, made on first use.
struct tClassNames {
  std::string inputProxy = "nQWMSRL100::tInputStreamProxyPrimitiveSupervisor";
  std::string inputDispatcher = "nQWMSRL100::tInputStreamDispatcherPrimitiveSupervisor";
  std::string outputProxy = "nQWMSRL100::tOutputStreamProxyPrimitiveSupervisor";
  std::string outputDispatcher = "nQWMSRL100::tOutputStreamDispatcherPrimitiveSupervisor";
};

const tClassNames& classNames() {
  static const tClassNames names;
  return names;
}

}  // namespace

tUserKernelProxyPrimitiveSettings::tUserKernelProxyPrimitiveSettings(std::uint32_t primitiveID,
                                                                     std::uint32_t linkedStreamPrimitiveID,
                                                                     const std::string& dispatcherName,
                                                                     tStatus2& status)
    : _primitiveID(primitiveID), _linkedStreamPrimitiveID(linkedStreamPrimitiveID) {
  try {
    _dispatcherName = dispatcherName;
  } catch (const std::bad_alloc&) {
    raise(_status, kErrorOutOfMemory);
    raise(status, kErrorOutOfMemory);
  }
}

tUserKernelProxyPrimitiveSettings::tUserKernelProxyPrimitiveSettings(
    const tUserKernelProxyPrimitiveSettings& other)
    : tUserKernelProxyPrimitiveSettings() {
  *this = other;
}

tUserKernelProxyPrimitiveSettings& tUserKernelProxyPrimitiveSettings::operator=(
    const tUserKernelProxyPrimitiveSettings& other) {
  if (this == &other) return *this;
  nQWOBK100::tObject::operator=(other);
  _primitiveID = other._primitiveID;
  _linkedStreamPrimitiveID = other._linkedStreamPrimitiveID;
  _dispatcherName = other._dispatcherName;
  return *this;
}

void tUserKernelProxyPrimitiveSettings::setDispatcherName(const std::string& name, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    _dispatcherName = name;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tUserKernelProxyPrimitiveSettings::writeExternal(nQWOBK100::iObjectWriter& writer,
                                                      tLongStatus& status) const {
  if (status < 0) return;
  writer.writeU32(_primitiveID, status);
  writer.writeU32(_linkedStreamPrimitiveID, status);
  writer.writeString(_dispatcherName, status);
}

void tUserKernelProxyPrimitiveSettings::readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) {
  if (status < 0) return;
  const std::uint32_t primitiveID = reader.readU32(status);
  const std::uint32_t linkedID = reader.readU32(status);
  try {
    std::string name = reader.readString(status);
    if (status < 0) return;
    _dispatcherName = std::move(name);
  } catch (const std::bad_alloc&) {
    mergeCode(status, kErrorOutOfMemory);
    return;
  }
  _primitiveID = primitiveID;
  _linkedStreamPrimitiveID = linkedID;
}

const std::string& tUserKernelProxyPrimitiveSettings::getInputStreamProxyPrimitiveSupervisorClassName(
    tStatus2&) {
  return classNames().inputProxy;
}
const std::string& tUserKernelProxyPrimitiveSettings::getInputStreamDispatcherPrimitiveSupervisorClassName(
    tStatus2&) {
  return classNames().inputDispatcher;
}
const std::string& tUserKernelProxyPrimitiveSettings::getOutputStreamProxyPrimitiveSupervisorClassName(
    tStatus2&) {
  return classNames().outputProxy;
}
const std::string& tUserKernelProxyPrimitiveSettings::getOutputStreamDispatcherPrimitiveSupervisorClassName(
    tStatus2&) {
  return classNames().outputDispatcher;
}

template <class tInterface>
tKernelStreamProxy<tInterface>::~tKernelStreamProxy() {
  tStatus2 dropped;
  close(dropped);
}

template <class tInterface>
void tKernelStreamProxy<tInterface>::open(nQWOSK100::iLib& link, const std::string& dispatcherName,
                                          tStatus2& status) {
  if (status.isFatal()) return;
  try {
    _dispatcherName = dispatcherName;
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  if (_kernelProxy) close(status);
  if (status.isFatal()) return;
  _link = &link;
  std::int32_t code = 0;
  _kernelProxy = _link->openProxy(_dispatcherName.c_str(), 0, 0, &code);
  mergeLong(status, code);
  _wrapper.setProxy(_kernelProxy, status);
}

template <class tInterface>
void tKernelStreamProxy<tInterface>::close(tStatus2& status) {
  if (!_link || !_kernelProxy) return;
  std::int32_t code = 0;
  _link->closeProxy(&_kernelProxy, &code);
  _kernelProxy = nullptr;
  tStatus2 ignored;
  _wrapper.setProxy(nullptr, ignored);
  mergeLong(status, code);
}

template <class tInterface>
void tKernelStreamProxy<tInterface>::_call(const void* request, void* reply, std::uint32_t replySize,
                                           std::uint32_t operation, tStatus2& status) {
  std::uint32_t replyLength = 0;
  _wrapper.call(request, kRequestSize, reply, replySize, &replyLength, operation, 0, status);
}

template class tKernelStreamProxy<iInputStream>;
template class tKernelStreamProxy<iOutputStream>;

std::uint32_t tInputStreamProxy::read(std::uint32_t samples, std::uint32_t timeoutMilliseconds,
                                      void* destination, const void* mask, iStreamAttributes* attributes,
                                      tStatus2& status) {
  if (status.isFatal()) return 0;
  // Both blocks start zeroed, so nothing unset travels and a call that never got an answer reads 0.
  std::uint8_t request[kRequestSize] = {};
  std::uint8_t reply[kInputReplySize] = {};
  put(request, samples, 4);
  put(request + 4, timeoutMilliseconds, 4);
  put(request + 8, addressOf(destination), 8);
  put(request + 16, addressOf(mask), 8);
  put(request + 24, attributes ? 1 : 0, 4);
  put(request + 28, static_cast<std::uint32_t>(status.code), 4);
  _call(request, reply, sizeof reply, kTransferOperation, status);
  if (attributes) {
    tStatus2 timing;
    attributes->setT0(getTime(reply + 8), timing);
    attributes->setDT(getTime(reply + 24), timing);
    merge(status, timing);
  }
  return static_cast<std::uint32_t>(get(reply, 4));
}

std::uint32_t tInputStreamProxy::getAvailableSamples(tStatus2& status) {
  if (status.isFatal()) return 0;
  std::uint8_t request[kRequestSize] = {};
  std::uint8_t reply[kInputReplySize] = {};
  put(request + 28, static_cast<std::uint32_t>(status.code), 4);
  _call(request, reply, sizeof reply, kQueryOperation, status);
  return static_cast<std::uint32_t>(get(reply + 4, 4));
}

std::uint32_t tInputStreamProxy::getSampleWidth(tStatus2& status) {
  if (status.isFatal()) return 0;
  std::uint8_t request[kRequestSize] = {};
  std::uint8_t reply[kInputReplySize] = {};
  put(request + 28, static_cast<std::uint32_t>(status.code), 4);
  _call(request, reply, sizeof reply, kSampleWidthOperation, status);
  return static_cast<std::uint32_t>(get(reply + 4, 4));
}

std::uint32_t tOutputStreamProxy::write(std::uint32_t samples, std::uint32_t timeoutMilliseconds,
                                        const void* source, const void* mask, tStatus2& status) {
  if (status.isFatal()) return 0;
  std::uint8_t request[kRequestSize] = {};
  std::uint8_t reply[kOutputReplySize] = {};
  put(request, samples, 4);
  put(request + 4, timeoutMilliseconds, 4);
  put(request + 8, addressOf(source), 8);
  put(request + 16, addressOf(mask), 8);
  put(request + 24, static_cast<std::uint32_t>(status.code), 4);
  _call(request, reply, sizeof reply, kTransferOperation, status);
  return static_cast<std::uint32_t>(get(reply + 4, 4));
}

std::uint32_t tOutputStreamProxy::getAvailableSamples(tStatus2& status) {
  if (status.isFatal()) return 0;
  std::uint8_t request[kRequestSize] = {};
  std::uint8_t reply[kOutputReplySize] = {};
  put(request + 24, static_cast<std::uint32_t>(status.code), 4);
  _call(request, reply, sizeof reply, kQueryOperation, status);
  return static_cast<std::uint32_t>(get(reply + 8, 4));
}

std::uint32_t tOutputStreamProxy::getSampleWidth(tStatus2& status) {
  if (status.isFatal()) return 0;
  std::uint8_t request[kRequestSize] = {};
  std::uint8_t reply[kOutputReplySize] = {};
  put(request + 24, static_cast<std::uint32_t>(status.code), 4);
  _call(request, reply, sizeof reply, kSampleWidthOperation, status);
  return static_cast<std::uint32_t>(get(reply + 8, 4));
}

template <class tSupervisorInterface, class tStream>
tStreamProxyPrimitiveSupervisor<tSupervisorInterface, tStream>::~tStreamProxyPrimitiveSupervisor() {
  _stream.reset();
  if (_kernelLink) {
    std::int32_t dropped = 0;
    nQWOSK100::libUnload(_kernelLink, &dropped);
  }
}

template <class tSupervisorInterface, class tStream>
void tStreamProxyPrimitiveSupervisor<tSupervisorInterface, tStream>::initialize(
    const nQWHXT100::iPrimitiveSettings& settings, nQWHXT100::iPrimitiveRuntime&, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_kernelLink) {
    std::int32_t code = 0;
    _kernelLink = nQWOSK100::libLoad({.kind = 1, .url = nQWOSK100::kKernelLinkURL}, &code);
    mergeLong(status, code);
  }
  applySettings(settings, status);
}

template <class tSupervisorInterface, class tStream>
void tStreamProxyPrimitiveSupervisor<tSupervisorInterface, tStream>::applySettings(
    const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) {
  if (status.isFatal()) return;
  const auto* mine = tUserKernelProxyPrimitiveSettings::easyCast(settings, status);
  if (!mine) return;
  _stream.reset();
  try {
    _settings = *mine;
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  _stream.reset(new (std::nothrow) tStream());
}

template <class tSupervisorInterface, class tStream>
void tStreamProxyPrimitiveSupervisor<tSupervisorInterface, tStream>::link(
    nQWHXT100::iPrimitiveSupervisorLookup&, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_stream || !_kernelLink) return raise(status, kErrorMissingObject);
  _stream->open(*_kernelLink, _settings.getDispatcherName(), status);
}

template <class tSupervisorInterface, class tStream>
void tStreamProxyPrimitiveSupervisor<tSupervisorInterface, tStream>::unlink(tStatus2& status) {
  if (status.isFatal() || !_stream || !_stream->isOpen()) return;
  // The kernel component may have withdrawn the dispatcher first, as it does at its own unlink.
  tStatus2 closing;
  _stream->close(closing);
  if (closing.code != kErrorKernelObjectWithdrawn) merge(status, closing);
}

template class tStreamProxyPrimitiveSupervisor<iInputStreamPrimitiveSupervisor, tInputStreamProxy>;
template class tStreamProxyPrimitiveSupervisor<iOutputStreamPrimitiveSupervisor, tOutputStreamProxy>;

}  // namespace nQWMSRL100
