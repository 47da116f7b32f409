#include "qwms/specifications/tChannelSpecification.h"

namespace nQWMS100 {

QW_DEFINE_CLASS(tChannelSpecification);

using tRecord = tChannelSpecificationRecord;
using namespace nSpecificationWriting;

tChannelSpecification::tChannelSpecification(const tChannelSpecification& other) : tChannelSpecification() {
  *this = other;
}

tChannelSpecification& tChannelSpecification::operator=(const tChannelSpecification& other) {
  if (this == &other) return *this;
  _makeEmpty();
  nQWOBK100::tObject::operator=(other);
  _core.copyFrom(other._core);
  return *this;
}

nQWOBK100::iCloneable* tChannelSpecification::clone(tLongStatus& status) const {
  return cloneSpecification(*this, status);
}

void tChannelSpecification::clearStatus(tStatus2& status) {
  if (status.isNotFatal()) _core.own.clear();
}

void tChannelSpecification::_makeEmpty() {
  if (!_core.record) return;
  tRecord& record = *_core.record;
  const tRecord kept{.global = record.global,
                     .verified = record.verified,
                     .channelType = record.channelType,
                     .lockedInPrx = record.lockedInPrx,
                     .deletionFromPrxProhibited = record.deletionFromPrxProhibited,
                     .savedFromAPI = record.savedFromAPI};
  record = kept;
}

// clang-format off
const tCaseInsensitiveWString& tChannelSpecification::getNameRef(tStatus2& s) const { return _core.get(&tRecord::name, s); }
tNameList& tChannelSpecification::getScaleNameListRef(tStatus2& s) { return _core.edit(&tRecord::scaleNames, s); }
const tNameList& tChannelSpecification::getScaleNameListRef(tStatus2& s) const { return _core.get(&tRecord::scaleNames, s); }
const tCaseInsensitiveWString& tChannelSpecification::getCustomScaleName(tStatus2& s) const { return _core.get(&tRecord::customScaleName, s); }
const tCaseInsensitiveWString& tChannelSpecification::getEndpointDeviceIdentifierRef(tStatus2& s) const { return _core.get(&tRecord::endpointDeviceIdentifier, s); }
tNameList& tChannelSpecification::getPhysicalChannelNameVtrRef(tStatus2& s) { return _core.edit(&tRecord::physicalChannelNames, s); }
const tNameList& tChannelSpecification::getPhysicalChannelNameVtrRef(tStatus2& s) const { return _core.get(&tRecord::physicalChannelNames, s); }
std::vector<std::uint32_t>& tChannelSpecification::getProductIDVtrRef(tStatus2& s) { return _core.edit(&tRecord::productIDs, s); }
const std::vector<std::uint32_t>& tChannelSpecification::getProductIDVtrRef(tStatus2& s) const { return _core.get(&tRecord::productIDs, s); }
std::uint32_t tChannelSpecification::isGlobal(tStatus2& s) const { return _core.value(&tRecord::global, 0u, s); }
std::uint32_t tChannelSpecification::wasVerified(tStatus2& s) const { return _core.value(&tRecord::verified, 0u, s); }
const tCaseInsensitiveWString& tChannelSpecification::getParentTaskName(tStatus2& s) const { return _core.get(&tRecord::parentTaskName, s); }
tChannelType tChannelSpecification::getChannelType(tStatus2& s) const { return _core.value(&tRecord::channelType, kChannelTypeUnset, s); }
tByteBlock& tChannelSpecification::getChannelAttributeDataBlockRef(tStatus2& s) { return _core.edit(&tRecord::channelAttributes, s); }
const tByteBlock& tChannelSpecification::getChannelAttributeDataBlockRef(tStatus2& s) const { return _core.get(&tRecord::channelAttributes, s); }
tByteBlock& tChannelSpecification::getBufferAttributeDataBlockRef(tStatus2& s) { return _core.edit(&tRecord::bufferAttributes, s); }
const tByteBlock& tChannelSpecification::getBufferAttributeDataBlockRef(tStatus2& s) const { return _core.get(&tRecord::bufferAttributes, s); }
tNameList& tChannelSpecification::getChannelDependencyListRef(tStatus2& s) { return _core.edit(&tRecord::dependencies, s); }
const tNameList& tChannelSpecification::getChannelDependencyListRef(tStatus2& s) const { return _core.get(&tRecord::dependencies, s); }
tNameList& tChannelSpecification::getExpertLoadedChannelDependencyListRef(tStatus2& s) { return _core.edit(&tRecord::expertLoadedDependencies, s); }
const tNameList& tChannelSpecification::getExpertLoadedChannelDependencyList(tStatus2& s) const { return _core.get(&tRecord::expertLoadedDependencies, s); }
tNameList& tChannelSpecification::getChannelNameTableRef(tStatus2& s) { return _core.edit(&tRecord::channelNameTable, s); }
const tNameList& tChannelSpecification::getChannelNameTable(tStatus2& s) const { return _core.get(&tRecord::channelNameTable, s); }
const tCaseInsensitiveWString& tChannelSpecification::getAuthorRef(tStatus2& s) const { return _core.get(&tRecord::author, s); }
std::uint32_t tChannelSpecification::isLockedInPrx(tStatus2& s) const { return _core.value(&tRecord::lockedInPrx, 0u, s); }
std::uint32_t tChannelSpecification::isDeletionFromPrxProhibited(tStatus2& s) const { return _core.value(&tRecord::deletionFromPrxProhibited, 0u, s); }
std::uint32_t tChannelSpecification::wasSavedFromAPI(tStatus2& s) const { return _core.value(&tRecord::savedFromAPI, 0u, s); }

void tChannelSpecification::setName(const tCaseInsensitiveWString& v, tStatus2& s) { _core.set(&tRecord::name, v, s); }
void tChannelSpecification::setCustomScaleName(const tCaseInsensitiveWString& v, tStatus2& s) { _core.set(&tRecord::customScaleName, v, s); }
void tChannelSpecification::setEndpointDeviceIdentifier(const tCaseInsensitiveWString& v, tStatus2& s) { _core.set(&tRecord::endpointDeviceIdentifier, v, s); }
void tChannelSpecification::setGlobal(std::uint32_t v, tStatus2& s) { _core.set(&tRecord::global, v, s); }
void tChannelSpecification::setVerified(std::uint32_t v, tStatus2& s) { _core.set(&tRecord::verified, v, s); }
void tChannelSpecification::setParentTaskName(const tCaseInsensitiveWString& v, tStatus2& s) { _core.set(&tRecord::parentTaskName, v, s); }
void tChannelSpecification::setChannelType(tChannelType v, tStatus2& s) { _core.set(&tRecord::channelType, v, s); }
void tChannelSpecification::setAuthor(const tCaseInsensitiveWString& v, tStatus2& s) { _core.set(&tRecord::author, v, s); }
void tChannelSpecification::setPrxLockStatus(std::uint32_t v, tStatus2& s) { _core.set(&tRecord::lockedInPrx, v, s); }
void tChannelSpecification::setPrxDeleteStatus(std::uint32_t v, tStatus2& s) { _core.set(&tRecord::deletionFromPrxProhibited, v, s); }
void tChannelSpecification::setSavedFromAPI(std::uint32_t v, tStatus2& s) { _core.set(&tRecord::savedFromAPI, v, s); }
// clang-format on

std::uint32_t tChannelSpecification::replaceParentTaskName(const tCaseInsensitiveWString& oldName,
                                                           const tCaseInsensitiveWString& newName,
                                                           tStatus2& status) {
  if (status.isFatal() || oldName == newName) return 0;
  nQWKVRF100::merge(status, _core.own);
  if (!_core.record) return 0;
  return replaceName(_core.record->parentTaskName, oldName, newName) ? 1 : 0;
}

std::uint32_t tChannelSpecification::replaceCustomScaleName(const tCaseInsensitiveWString& oldName,
                                                            const tCaseInsensitiveWString& newName,
                                                            tStatus2& status) {
  if (status.isFatal() || oldName == newName) return 0;
  nQWKVRF100::merge(status, _core.own);
  if (!_core.record) return 0;
  return replaceName(_core.record->customScaleName, oldName, newName) ? 1 : 0;
}

std::uint32_t tChannelSpecification::replaceChannelName(const tCaseInsensitiveWString& oldName,
                                                        const tCaseInsensitiveWString& newName,
                                                        tStatus2& status) {
  if (status.isFatal() || oldName == newName) return 0;
  nQWKVRF100::merge(status, _core.own);
  if (!_core.record) return 0;
  tRecord& record = *_core.record;
  bool replaced = replaceName(record.name, oldName, newName);
  replaced |= replaceNames(record.dependencies, oldName, newName);
  replaced |= replaceNames(record.expertLoadedDependencies, oldName, newName);
  replaced |= replaceNames(record.channelNameTable, oldName, newName);
  return replaced ? 1 : 0;
}

std::uint32_t operator==(const tChannelSpecification& a, const tChannelSpecification& b) {
  if (!a._core.record || !b._core.record) return 0;
  const tChannelSpecificationRecord& x = *a._core.record;
  const tChannelSpecificationRecord& y = *b._core.record;
  const bool equal =
      x.name == y.name && equalNames(x.scaleNames, y.scaleNames) && x.customScaleName == y.customScaleName &&
      x.endpointDeviceIdentifier == y.endpointDeviceIdentifier &&
      equalNames(x.physicalChannelNames, y.physicalChannelNames) && x.productIDs == y.productIDs &&
      x.global == y.global && x.parentTaskName == y.parentTaskName && x.channelType == y.channelType &&
      x.channelAttributes == y.channelAttributes && x.bufferAttributes == y.bufferAttributes &&
      equalNames(x.dependencies, y.dependencies) &&
      equalNames(x.expertLoadedDependencies, y.expertLoadedDependencies) &&
      equalNames(x.channelNameTable, y.channelNameTable) && x.author == y.author &&
      x.lockedInPrx == y.lockedInPrx && x.deletionFromPrxProhibited == y.deletionFromPrxProhibited &&
      x.savedFromAPI == y.savedFromAPI;
  return equal ? 1 : 0;
}

void tChannelSpecification::writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const {
  tStatus2 local = startExternalStatus(status, _core.own);
  if (local.isFatal()) return mergeCode(status, local.code);
  const tRecord& record = _core.record ? *_core.record : tSpecificationCore<tRecord>::empty<tRecord>();
  tLongStatus code = local.code;
  writer.writeWString(record.name.str(), code);
  writeNames(writer, record.scaleNames, code);
  writer.writeWString(record.customScaleName.str(), code);
  writer.writeWString(record.endpointDeviceIdentifier.str(), code);
  writeNames(writer, record.physicalChannelNames, code);
  writer.writeU32(static_cast<std::uint32_t>(record.productIDs.size()), code);
  for (std::uint32_t id : record.productIDs) writer.writeU32(id, code);
  writeFlag(writer, record.global, code);
  writeFlag(writer, record.verified, code);
  writer.writeWString(record.parentTaskName.str(), code);
  writeNames(writer, record.dependencies, code);
  writeNames(writer, record.expertLoadedDependencies, code);
  writeNames(writer, record.channelNameTable, code);
  writer.writeI32(record.channelType, code);
  writeBlock(writer, record.channelAttributes, code);
  writeBlock(writer, record.bufferAttributes, code);
  mergeCode(status, code);
}

void tChannelSpecification::readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) {
  tStatus2 local = startExternalStatus(status, _core.own);
  if (local.isFatal()) return mergeCode(status, local.code);
  _makeEmpty();
  if (_core.record) {
    tRecord& record = *_core.record;
    tReaderHelper read(reader);
    read.readString(record.name, local);
    read.readStringList(record.scaleNames, local);
    read.readString(record.customScaleName, local);
    read.readString(record.endpointDeviceIdentifier, local);
    read.readStringVector(record.physicalChannelNames, local);
    const std::uint32_t products = read.readCount(4, local);
    for (std::uint32_t at = 0; at < products && !read.stopped(local); ++at)
      record.productIDs.push_back(read.readU32(local));
    read.readFlagInto(record.global, local);
    read.readFlagInto(record.verified, local);
    read.readString(record.parentTaskName, local);
    read.readStringList(record.dependencies, local);
    read.readStringList(record.expertLoadedDependencies, local);
    read.readStringVector(record.channelNameTable, local);
    read.readInto(record.channelType, local);
    read.readByteVector(record.channelAttributes, local);
    read.readByteVector(record.bufferAttributes, local);
  }
  if (local.isFatal()) _makeEmpty();
  mergeCode(status, local.code);
}

}  // namespace nQWMS100
