/*
 * Keeps the data of one channel task in a record held by `_core` and moves it to and from a
 * stream. Getters and setters reach a single record field through the core, which also holds the
 * object's own status, while renaming, comparing and streaming work on the record directly and
 * allow for its absence. writeExternal and readExternal follow the same field order and nothing in
 * the stream names a field, so a change to one needs the matching change in the other. Assignment
 * and reading both empty the old content through _makeEmpty before they fill in the new.
 */
#include "qwms/specifications/tChannelTaskSpecification.h"

namespace nQWMS100 {

QW_DEFINE_CLASS(tChannelTaskSpecification);

using tRecord = tChannelTaskSpecificationRecord;
using tChannelDataList = tChannelTaskSpecification::tChannelDataList;
using namespace nSpecificationWriting;

namespace {

/// The smallest stored channel: its name's count and its flag byte.
constexpr std::uint32_t kChannelBytes = 5;

}  // namespace

tChannelTaskSpecification::tChannelTaskSpecification() = default;
tChannelTaskSpecification::tChannelTaskSpecification(tStatus2& status) : _core(status) {}

tChannelTaskSpecification::tChannelTaskSpecification(const tChannelTaskSpecification& other)
    : tChannelTaskSpecification() {
  *this = other;
}

tChannelTaskSpecification::~tChannelTaskSpecification() = default;

tChannelTaskSpecification& tChannelTaskSpecification::operator=(const tChannelTaskSpecification& other) {
  // Without this test `a = a` would empty the record in _makeEmpty before copyFrom could read it.
  if (this == &other) return *this;
  _makeEmpty(tStatus2());
  nQWOBK100::tObject::operator=(other);
  _core.copyFrom(other._core);
  return *this;
}

nQWOBK100::iCloneable* tChannelTaskSpecification::clone(tLongStatus& status) const {
  return cloneSpecification(*this, status);
}

// The result is a reference to the live own status, so it shows later changes such as the reset
// done by an assignment.
const tStatus2& tChannelTaskSpecification::getStatus() const { return _core.own; }

void tChannelTaskSpecification::clearStatus(tStatus2& status) {
  // The caller's status is only a gate: it is not changed, and an error in it keeps the own status
  // as it is.
  if (status.isNotFatal()) _core.own.clear();
}

void tChannelTaskSpecification::_makeEmpty(const tStatus2& status) {
  // The own status is reset before the record is looked at, so this happens even for an object
  // that has no record.
  if (status.isNotFatal()) _core.own.clear();
  if (!_core.record) return;
  tRecord& record = *_core.record;
  // The fields are cleared one by one and the record itself stays in place. The numeric flags are
  // not reset, so they keep their values until a setter, a copy or a read replaces them.
  record.name.clear();
  record.channels.clear();
  record.channelNameTable.clear();
  record.scaleNameTable.clear();
  record.deviceAttributes.clear();
  record.timingAttributes.clear();
  record.author.clear();
  record.description.clear();
}

// clang-format off
const tCaseInsensitiveWString& tChannelTaskSpecification::getNameRef(tStatus2& s) const { return _core.get(&tRecord::name, s); }
std::uint32_t tChannelTaskSpecification::wasVerified(tStatus2& s) const { return _core.value(&tRecord::verified, 0u, s); }
// Callers edit the list itself through this reference. Nothing here brings the channel name table
// in line with such an edit; replaceChannelName is the method that changes both together.
tChannelDataList& tChannelTaskSpecification::getChannelDataListRef(tStatus2& s) { return _core.edit(&tRecord::channels, s); }
const tChannelDataList& tChannelTaskSpecification::getChannelDataListRef(tStatus2& s) const { return _core.get(&tRecord::channels, s); }
tNameList& tChannelTaskSpecification::getChannelNameTableRef(tStatus2& s) { return _core.edit(&tRecord::channelNameTable, s); }
const tNameList& tChannelTaskSpecification::getChannelNameTableRef(tStatus2& s) const { return _core.get(&tRecord::channelNameTable, s); }
tNameList& tChannelTaskSpecification::getScaleNameTableRef(tStatus2& s) { return _core.edit(&tRecord::scaleNameTable, s); }
const tNameList& tChannelTaskSpecification::getScaleNameTableRef(tStatus2& s) const { return _core.get(&tRecord::scaleNameTable, s); }
tByteBlock& tChannelTaskSpecification::getDeviceAttributeDataBlockRef(tStatus2& s) { return _core.edit(&tRecord::deviceAttributes, s); }
const tByteBlock& tChannelTaskSpecification::getDeviceAttributeDataBlockRef(tStatus2& s) const { return _core.get(&tRecord::deviceAttributes, s); }
tByteBlock& tChannelTaskSpecification::getTimingAttributeDataBlockRef(tStatus2& s) { return _core.edit(&tRecord::timingAttributes, s); }
const tByteBlock& tChannelTaskSpecification::getTimingAttributeDataBlockRef(tStatus2& s) const { return _core.get(&tRecord::timingAttributes, s); }
tByteBlock& tChannelTaskSpecification::getReadAttributeDataBlockRef(tStatus2& s) { return _core.edit(&tRecord::readAttributes, s); }
const tByteBlock& tChannelTaskSpecification::getReadAttributeDataBlockRef(tStatus2& s) const { return _core.get(&tRecord::readAttributes, s); }
tByteBlock& tChannelTaskSpecification::getWriteAttributeDataBlockRef(tStatus2& s) { return _core.edit(&tRecord::writeAttributes, s); }
const tByteBlock& tChannelTaskSpecification::getWriteAttributeDataBlockRef(tStatus2& s) const { return _core.get(&tRecord::writeAttributes, s); }
const tCaseInsensitiveWString& tChannelTaskSpecification::getAuthorRef(tStatus2& s) const { return _core.get(&tRecord::author, s); }
std::uint32_t tChannelTaskSpecification::isLockedInPrx(tStatus2& s) const { return _core.value(&tRecord::lockedInPrx, 0u, s); }
std::uint32_t tChannelTaskSpecification::isDeletionFromPrxProhibited(tStatus2& s) const { return _core.value(&tRecord::deletionFromPrxProhibited, 0u, s); }
const tCaseInsensitiveWString& tChannelTaskSpecification::getTaskDescriptionRef(tStatus2& s) const { return _core.get(&tRecord::description, s); }
std::uint32_t tChannelTaskSpecification::wasSavedFromAPI(tStatus2& s) const { return _core.value(&tRecord::savedFromAPI, 0u, s); }

void tChannelTaskSpecification::setName(const tCaseInsensitiveWString& v, tStatus2& s) { _core.set(&tRecord::name, v, s); }
// The other setters and the two replace methods do not name this flag, so a caller that changes
// the task decides whether the flag still holds.
void tChannelTaskSpecification::setVerified(std::uint32_t v, tStatus2& s) { _core.set(&tRecord::verified, v, s); }
void tChannelTaskSpecification::setAuthor(const tCaseInsensitiveWString& v, tStatus2& s) { _core.set(&tRecord::author, v, s); }
void tChannelTaskSpecification::setPrxLockStatus(std::uint32_t v, tStatus2& s) { _core.set(&tRecord::lockedInPrx, v, s); }
void tChannelTaskSpecification::setPrxDeleteStatus(std::uint32_t v, tStatus2& s) { _core.set(&tRecord::deletionFromPrxProhibited, v, s); }
void tChannelTaskSpecification::setTaskDescription(const tCaseInsensitiveWString& v, tStatus2& s) { _core.set(&tRecord::description, v, s); }
void tChannelTaskSpecification::setSavedFromAPI(std::uint32_t v, tStatus2& s) { _core.set(&tRecord::savedFromAPI, v, s); }
// clang-format on

std::uint32_t tChannelTaskSpecification::replaceCustomScaleName(const tCaseInsensitiveWString& oldName,
                                                                const tCaseInsensitiveWString& newName,
                                                                tStatus2& status) {
  // This return comes before the merge, so with equal names an error in the own status does not
  // reach the caller either.
  if (status.isFatal() || oldName == newName) return 0;
  // The own status is passed on to the caller, but the replacement below depends only on whether a
  // record exists.
  nQWKVRF100::merge(status, _core.own);
  if (!_core.record) return 0;
  return replaceNames(_core.record->scaleNameTable, oldName, newName) ? 1 : 0;
}

std::uint32_t tChannelTaskSpecification::replaceChannelName(const tCaseInsensitiveWString& oldName,
                                                            const tCaseInsensitiveWString& newName,
                                                            tStatus2& status) {
  if (status.isFatal() || oldName == newName) return 0;
  nQWKVRF100::merge(status, _core.own);
  if (!_core.record) return 0;
  // The result collects changes from two places, so 1 can mean a change in the table, in the
  // channel list or in both. The loop uses |= because it evaluates its right side every time; with
  // a short-circuiting || the channels after the first change would keep the old name.
  bool replaced = replaceNames(_core.record->channelNameTable, oldName, newName);
  for (tChannelData& channel : _core.record->channels)
    replaced |= replaceName(channel.channelName, oldName, newName);
  return replaced ? 1 : 0;
}

std::uint32_t operator==(const tChannelTaskSpecification::tChannelData& a,
                         const tChannelTaskSpecification::tChannelData& b) {
  // The whole flag is compared although only its low byte is stored: a flag of 0x101 is written as
  // 0x01, reads back as 1 and then differs from the original.
  return a.channelName == b.channelName && a.flag == b.flag ? 1 : 0;
}

std::uint32_t operator==(const tChannelTaskSpecification& a, const tChannelTaskSpecification& b) {
  // This holds for an object compared with itself too: without a record, `a == a` gives 0.
  if (!a._core.record || !b._core.record) return 0;
  const tRecord& x = *a._core.record;
  const tRecord& y = *b._core.record;
  // Author, description and the explorer flags count here although they are not written. A task
  // with an author is therefore unequal to a new object that was filled from its stored form.
  const bool equal =
      x.name == y.name && std::ranges::equal(x.channels, y.channels, [](const auto& p, const auto& q) {
        // The channel comparison answers an integer, which is turned into a bool here. Order
        // matters, and lists of different lengths are unequal.
        return (p == q) != 0;
      }) && equalNames(x.channelNameTable, y.channelNameTable) && equalNames(x.scaleNameTable, y.scaleNameTable) &&
      x.deviceAttributes == y.deviceAttributes && x.timingAttributes == y.timingAttributes &&
      x.readAttributes == y.readAttributes && x.writeAttributes == y.writeAttributes && x.author == y.author &&
      x.lockedInPrx == y.lockedInPrx && x.deletionFromPrxProhibited == y.deletionFromPrxProhibited &&
      x.description == y.description && x.savedFromAPI == y.savedFromAPI;
  return equal ? 1 : 0;
}

void tChannelTaskSpecification::writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const {
  tStatus2 local = startExternalStatus(status, _core.own);
  // With an error in the starting status nothing is written, and the caller gets the code back.
  if (local.isFatal()) return mergeCode(status, local.code);
  // A missing record is written as an empty one, so the stream still has the full layout, with a
  // channel count of 0, and can be read like any other.
  const tRecord& record = _core.record ? *_core.record : tSpecificationCore<tRecord>::empty<tRecord>();
  // One code runs through all the writes, so it is merged into the caller's status once, at the
  // end.
  tLongStatus code = local.code;
  writer.writeWString(record.name.str(), code);
  writeFlag(writer, record.verified, code);
  writer.writeU32(static_cast<std::uint32_t>(record.channels.size()), code);
  for (const tChannelData& channel : record.channels) {
    writer.writeWString(channel.channelName.str(), code);
    // The mask makes the cut to 8 bits explicit: 0x1FF is stored as 0xFF.
    writer.writeU8(static_cast<std::uint8_t>(channel.flag & 0xFF), code);
  }
  writeNames(writer, record.channelNameTable, code);
  writeNames(writer, record.scaleNameTable, code);
  writeBlock(writer, record.deviceAttributes, code);
  writeBlock(writer, record.timingAttributes, code);
  // These two blocks have to stay last. readExternal stops after the timing block, so a field
  // written after them would not be where it looks.
  writeBlock(writer, record.readAttributes, code);
  writeBlock(writer, record.writeAttributes, code);
  mergeCode(status, code);
}

void tChannelTaskSpecification::readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) {
  tStatus2 local;
  // Only the caller's code is taken over. The own status is left out, unlike in writeExternal,
  // because it is about to be reset, so an old error in the object does not prevent a new read.
  local.code = status;
  if (local.isFatal()) return;
  _makeEmpty(local);
  // Without a record nothing is taken from the reader.
  if (_core.record) {
    tRecord& record = *_core.record;
    tReaderHelper read(reader);
    read.readString(record.name, local);
    read.readFlagInto(record.verified, local);
    const std::uint32_t channels = read.readCount(kChannelBytes, local);
    for (std::uint32_t at = 0; at < channels && !read.stopped(local); ++at) {
      tChannelData channel;
      read.readString(channel.channelName, local);
      channel.flag = read.readU8(local);
      // A channel that was cut off is dropped here, so the list receives only channels read in
      // full.
      if (read.stopped(local)) break;
      record.channels.push_back(std::move(channel));
    }
    read.readStringVector(record.channelNameTable, local);
    read.readStringVector(record.scaleNameTable, local);
    read.readByteVector(record.deviceAttributes, local);
    read.readByteVector(record.timingAttributes, local);
  }
  // A failed read does not leave a partly filled channel list or name table behind. The verified
  // flag is not emptied, and the error goes to the caller's status, not to the own one.
  if (local.isFatal()) _makeEmpty(tStatus2());
  mergeCode(status, local.code);
}

}  // namespace nQWMS100
