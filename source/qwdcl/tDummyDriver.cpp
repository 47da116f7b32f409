#include "qwdcl/tDummyDriver.h"

#include "qwkvra/status/general.h"
#include "qwkvra/version.h"
#include "qwmarlet/raise.h"
#include "qwobku/objectStreams.h"

namespace nQWDCL100 {

QW_DEFINE_CLASS(tDummyDriverInitializer);
QW_DEFINE_CLASS(tDummyDriverClient);
QW_DEFINE_CLASS(tDummyDriverGUIDIdentifier);

namespace {

using nQWKVRF100::raise;

/// What the placeholder's client hands an attachment that asks.
constexpr std::uint32_t kAttachmentControlCode = 257;
constexpr const char* kProductName = "QW-Olvex";

}  // namespace

void tDummyDriverInitializer::initialize(tStatus2&) {}

void tDummyDriverClient::attachObject(nQWOBK100::tObject* object, tStatus2& status) {
  if (status.isFatal()) return;
  if (auto* attachment = nQWOBK100::classCast<nQWHXT100::iDriverClientAttachment>(object))
    attachment->control(kAttachmentControlCode, 0, 0, status);
}

void tDummyDriverClient::selfTest(tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorInvalidArgument);
}

void tDummyDriverClient::reset(tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorInvalidArgument);
}

nQWOBK100::tObject* tDummyDriverClient::getInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (type.record() == &nQWHXT100::iDriverClientCompatibilityAdapter::___myClassImplementation ||
      type.record() == &nQWZYRPCServer100::iNetworkVersion::___myClassImplementation)
    return static_cast<nQWHXT120::iDriverClient*>(this);
  return nullptr;
}

void tDummyDriverClient::getVersion(std::uint32_t* version, nQWOBK100::tLongStatus* status) {
  if (status && *status >= 0 && version) *version = kLibraryVersionCode;
}

void tDummyDriverClient::getOldestCompatibleVersion(std::uint32_t* version, nQWOBK100::tLongStatus* status) {
  getVersion(version, status);
}

void tDummyDriverClient::getProductName(std::string& name, nQWOBK100::tLongStatus* status) {
  if (!status || *status < 0) return;
  try {
    name = kProductName;
  } catch (const std::bad_alloc&) {
    nQWOSK100::mergeCode(*status, kErrorOutOfMemory);
  }
}

std::uint32_t tDummyDriverGUIDIdentifier::hash() const {
  const std::array<std::uint32_t, 4> words = nQWHXT100::guidWords(guid.value);
  return words[0] ^ words[1] ^ words[2] ^ words[3];
}

bool tDummyDriverGUIDIdentifier::isEqual(const nQWHXT100::iResourceIdentifier* other) const {
  const nQWOBK100::tGUID* theirs = nullptr;
  if (auto* general = nQWOBK100::classCast<nQWHXT100::tGeneralIdentifier>(other))
    theirs = &general->guid;
  else if (auto* placeholder = nQWOBK100::classCast<tDummyDriverGUIDIdentifier>(other))
    theirs = &placeholder->guid;
  else if (auto* plain = nQWOBK100::classCast<nQWHXT100::tGUIDIdentifier>(other))
    theirs = &plain->guid;
  return theirs && nQWHXT100::guidWords(theirs->value) == nQWHXT100::guidWords(guid.value);
}

nQWOBK100::iCloneable* tDummyDriverGUIDIdentifier::clone(nQWOBK100::tLongStatus& status) const {
  if (status < 0) return nullptr;
  nQWOBK100::tClass type = getClass(status);
  nQWOBK100::tObject* object = status < 0 ? nullptr : type.newInstance(status);
  auto* copy = nQWOBK100::classCast<tDummyDriverGUIDIdentifier>(object);
  if (!copy) {
    nQWOBK100::tLongStatus deleting = 0;
    if (object) type.deleteInstance(object, deleting);
    if (status >= 0) nQWOSK100::mergeCode(status, kErrorWrongClass);
    return nullptr;
  }
  copy->guid = guid;
  return copy;
}

void tDummyDriverGUIDIdentifier::writeExternal(nQWOBK100::iObjectWriter& writer,
                                               nQWOBK100::tLongStatus& status) const {
  if (status < 0) return;
  writer.writeU32(0, status);
  guid.writeExternal(writer, status);
}

void tDummyDriverGUIDIdentifier::readExternal(nQWOBK100::iObjectReader& reader,
                                              nQWOBK100::tLongStatus& status) {
  if (status < 0) return;
  const std::uint32_t skipped = reader.readU32(status);
  for (std::uint32_t i = 0; i < skipped && status >= 0 && !reader.hasEnded(); ++i) reader.readU8(status);
  guid.readExternal(reader, status);
}

}  // namespace nQWDCL100
