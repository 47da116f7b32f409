#include "qwmsrl/proxies/tNetworkProxyPrimitiveSettings.h"

#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWMSRL100 {

QW_DEFINE_CLASS(tNetworkProxyPrimitiveSettings);

using nQWKVRF100::merge;

namespace {

/// Stores `from` in `to`; false with -50352 when it cannot.
bool copyName(std::string& to, const std::string& from, tStatus2& status) {
  try {
    to = from;
    return true;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return false;
  }
}

/// The eight supervisor class names, made on first use.
struct tClassNames {
  std::string bufferInputProxy = "nQWMSRL100::tBufferInputStreamNetworkProxyPrimitiveSupervisor";
  std::string bufferInputDispatcher = "nQWMSRL100::tBufferInputStreamNetworkDispatcherPrimitiveSupervisor";
  std::string bufferOutputProxy = "nQWMSRL100::tBufferOutputStreamNetworkProxyPrimitiveSupervisor";
  std::string bufferOutputDispatcher = "nQWMSRL100::tBufferOutputStreamNetworkDispatcherPrimitiveSupervisor";
  std::string inputProxy = "nQWMSRL100::tInputStreamNetworkProxyPrimitiveSupervisor";
  std::string inputDispatcher = "nQWMSRL100::tInputStreamNetworkDispatcherPrimitiveSupervisor";
  std::string outputProxy = "nQWMSRL100::tOutputStreamNetworkProxyPrimitiveSupervisor";
  std::string outputDispatcher = "nQWMSRL100::tOutputStreamNetworkDispatcherPrimitiveSupervisor";
};

const tClassNames& classNames() {
  static const tClassNames names;
  return names;
}

}  // namespace

tNetworkProxyPrimitiveSettings::tNetworkProxyPrimitiveSettings(const std::string& hostName,
                                                               std::uint32_t primitiveID,
                                                               std::uint32_t linkedStreamPrimitiveID,
                                                               const std::string& dispatcherName,
                                                               std::uint32_t rawDataWidth, tStatus2& status)
    : _rawDataWidth(rawDataWidth) {
  if (!status.isFatal()) {
    _primitiveID = primitiveID;
    _linkedStreamPrimitiveID = linkedStreamPrimitiveID;
  }
  tStatus2 copying;
  copyName(_hostName, hostName, copying);
  copyName(_dispatcherName, dispatcherName, copying);
  merge(_status, copying);
  merge(status, copying);
}

tNetworkProxyPrimitiveSettings::tNetworkProxyPrimitiveSettings(const tNetworkProxyPrimitiveSettings& other)
    : tNetworkProxyPrimitiveSettings() {
  *this = other;
}

tNetworkProxyPrimitiveSettings& tNetworkProxyPrimitiveSettings::operator=(
    const tNetworkProxyPrimitiveSettings& other) {
  if (this == &other) return *this;
  nQWOBK100::tObject::operator=(other);
  _primitiveID = other._primitiveID;
  _linkedStreamPrimitiveID = other._linkedStreamPrimitiveID;
  copyName(_dispatcherName, other._dispatcherName, _status);
  copyName(_hostName, other._hostName, _status);
  _rawDataWidth = other._rawDataWidth;
  return *this;
}

void tNetworkProxyPrimitiveSettings::setHostName(const std::string& hostName, tStatus2& status) {
  if (!status.isFatal()) copyName(_hostName, hostName, status);
}

const std::string& tNetworkProxyPrimitiveSettings::getHostName(tStatus2&) const { return _hostName; }

void tNetworkProxyPrimitiveSettings::setDispatcherName(const std::string& name, tStatus2& status) {
  if (!status.isFatal()) copyName(_dispatcherName, name, status);
}

const std::string& tNetworkProxyPrimitiveSettings::getDispatcherName(tStatus2&) const {
  return _dispatcherName;
}

void tNetworkProxyPrimitiveSettings::setRuntimeLinkedStreamPrimitiveID(std::uint32_t primitiveID,
                                                                       tStatus2& status) {
  if (!status.isFatal()) _linkedStreamPrimitiveID = primitiveID;
}

std::uint32_t tNetworkProxyPrimitiveSettings::getRuntimeLinkedStreamPrimitiveID(tStatus2&) const {
  return _linkedStreamPrimitiveID;
}

void tNetworkProxyPrimitiveSettings::setRawDataWidth(std::uint32_t bytes, tStatus2& status) {
  if (status.isFatal()) return;
  _rawDataWidth = bytes;
  merge(status, _status);
}

std::uint32_t tNetworkProxyPrimitiveSettings::getRawDataWidth(tStatus2& status) const {
  merge(status, _status);
  return _rawDataWidth;
}

void tNetworkProxyPrimitiveSettings::clearStatus(tStatus2& status) {
  if (!status.isFatal()) _status.clear();
}

void tNetworkProxyPrimitiveSettings::writeExternal(nQWOBK100::iObjectWriter& writer,
                                                   tLongStatus& status) const {
  if (status < 0) return;
  writer.writeU32(_primitiveID, status);
  writer.writeU32(_linkedStreamPrimitiveID, status);
  writer.writeString(_dispatcherName, status);
  writer.writeString(_hostName, status);
  writer.writeU32(_rawDataWidth, status);
}

void tNetworkProxyPrimitiveSettings::readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) {
  if (status < 0) return;
  try {
    const std::uint32_t primitiveID = reader.readU32(status);
    const std::uint32_t linkedID = reader.readU32(status);
    std::string dispatcherName = reader.readString(status);
    std::string hostName = reader.readString(status);
    const std::uint32_t width = reader.readU32(status);
    if (status < 0) return;
    _primitiveID = primitiveID;
    _linkedStreamPrimitiveID = linkedID;
    _dispatcherName = std::move(dispatcherName);
    _hostName = std::move(hostName);
    _rawDataWidth = width;
  } catch (const std::bad_alloc&) {
    mergeCode(status, kErrorOutOfMemory);
  }
}

const std::string&
tNetworkProxyPrimitiveSettings::getBufferInputStreamNetworkProxyPrimitiveSupervisorClassName(tStatus2&) {
  return classNames().bufferInputProxy;
}
const std::string&
tNetworkProxyPrimitiveSettings::getBufferInputStreamNetworkDispatcherPrimitiveSupervisorClassName(tStatus2&) {
  return classNames().bufferInputDispatcher;
}
const std::string&
tNetworkProxyPrimitiveSettings::getBufferOutputStreamNetworkProxyPrimitiveSupervisorClassName(tStatus2&) {
  return classNames().bufferOutputProxy;
}
const std::string&
tNetworkProxyPrimitiveSettings::getBufferOutputStreamNetworkDispatcherPrimitiveSupervisorClassName(
    tStatus2&) {
  return classNames().bufferOutputDispatcher;
}
const std::string& tNetworkProxyPrimitiveSettings::getInputStreamNetworkProxyPrimitiveSupervisorClassName(
    tStatus2&) {
  return classNames().inputProxy;
}
const std::string&
tNetworkProxyPrimitiveSettings::getInputStreamNetworkDispatcherPrimitiveSupervisorClassName(tStatus2&) {
  return classNames().inputDispatcher;
}
const std::string& tNetworkProxyPrimitiveSettings::getOutputStreamNetworkProxyPrimitiveSupervisorClassName(
    tStatus2&) {
  return classNames().outputProxy;
}
const std::string&
tNetworkProxyPrimitiveSettings::getOutputStreamNetworkDispatcherPrimitiveSupervisorClassName(tStatus2&) {
  return classNames().outputDispatcher;
}

}  // namespace nQWMSRL100
