/*
 * Writes and re-creates objects by class name over a data stream; plain values are handed to that
 * stream unchanged. writeObject puts the name in front of what the object writes itself, and
 * _readObject turns the name back into an instance and lets that read its own part. Objects inside
 * objects come back through the same reader, so its one depth count covers the whole nesting. An
 * object that fails part way is deleted again through deleteThroughClass.
 */
#include "qwobku/objectStreams.h"

#include "qwkvra/status/broker.h"
#include "qwkvra/status/general.h"
#include "qwosku/types.h"

namespace nQWOBK100 {

// ---- tObjectWriter

tObjectWriter::tObjectWriter(iDataWriter& data, tLongStatus&, tWrittenFor reader)
    : _data(&data), _forPeer(reader == tWrittenFor::kPeer) {}

// Either source is enough: the choice made at construction, or a data writer underneath that
// already writes for a peer.
bool tObjectWriter::isForPeer() const { return _forPeer || _data->isForPeer(); }

void tObjectWriter::writeString(const std::string& value, tLongStatus& status) {
  _data->writeString(value, status);
}
void tObjectWriter::writeWString(const std::u16string& value, tLongStatus& status) {
  _data->writeWString(value, status);
}
void tObjectWriter::writeI8(std::int8_t value, tLongStatus& status) { _data->writeI8(value, status); }
void tObjectWriter::writeU8(std::uint8_t value, tLongStatus& status) { _data->writeU8(value, status); }
void tObjectWriter::writeI16(std::int16_t value, tLongStatus& status) { _data->writeI16(value, status); }
void tObjectWriter::writeU16(std::uint16_t value, tLongStatus& status) { _data->writeU16(value, status); }
void tObjectWriter::writeI32(std::int32_t value, tLongStatus& status) { _data->writeI32(value, status); }
void tObjectWriter::writeU32(std::uint32_t value, tLongStatus& status) { _data->writeU32(value, status); }
void tObjectWriter::writeI64(std::int64_t value, tLongStatus& status) { _data->writeI64(value, status); }
void tObjectWriter::writeU64(std::uint64_t value, tLongStatus& status) { _data->writeU64(value, status); }
void tObjectWriter::writeF32(float value, tLongStatus& status) { _data->writeF32(value, status); }
void tObjectWriter::writeF64(double value, tLongStatus& status) { _data->writeF64(value, status); }

void tObjectWriter::writeObject(const iExternalizable* object, tLongStatus& status) {
  if (status < 0) return;
  // Null is written as an empty name, which _readObject turns back into null without an error.
  if (!object) return _data->writeString({}, status);
  tClass type = object->getClass(status);
  std::string name = type.getName(status);
  if (status < 0) return;
  // Checked before the first byte goes out, so that a refused object leaves no name in the stream
  // without its contents.
  if (name.empty() || !type.record()->isEnrolled()) return mergeCode(status, kErrorClassNotFound);
  _data->writeString(name, status);
  object->writeExternal(*this, status);
}

// ---- tObjectReader

tObjectReader::tObjectReader(iDataReader& data, tLongStatus&) : _data(&data) {}

std::string tObjectReader::readString(tLongStatus& status) { return _data->readString(status); }
std::u16string tObjectReader::readWString(tLongStatus& status) { return _data->readWString(status); }
std::int8_t tObjectReader::readI8(tLongStatus& status) { return _data->readI8(status); }
std::uint8_t tObjectReader::readU8(tLongStatus& status) { return _data->readU8(status); }
std::int16_t tObjectReader::readI16(tLongStatus& status) { return _data->readI16(status); }
std::uint16_t tObjectReader::readU16(tLongStatus& status) { return _data->readU16(status); }
std::int32_t tObjectReader::readI32(tLongStatus& status) { return _data->readI32(status); }
std::uint32_t tObjectReader::readU32(tLongStatus& status) { return _data->readU32(status); }
std::int64_t tObjectReader::readI64(tLongStatus& status) { return _data->readI64(status); }
std::uint64_t tObjectReader::readU64(tLongStatus& status) { return _data->readU64(status); }
float tObjectReader::readF32(tLongStatus& status) { return _data->readF32(status); }
double tObjectReader::readF64(tLongStatus& status) { return _data->readF64(status); }
std::uint64_t tObjectReader::remaining() const { return _data->remaining(); }
bool tObjectReader::hasEnded() const { return _data->hasEnded(); }
std::uint32_t tObjectReader::readCount(std::uint32_t elementBytes, tLongStatus& status) {
  return _data->readCount(elementBytes, status);
}

// Asks for the interface itself, so both kind checks in _readObject test the same class here;
// readObjectOf passes a narrower one.
iExternalizable* tObjectReader::readObject(tLongStatus& status) {
  return classCast<iExternalizable>(_readObject(&iExternalizable::___classID, status));
}

tObject* tObjectReader::_readObject(tClassID wanted, tLongStatus& status) {
  if (status < 0) return nullptr;
  std::string name = _data->readString(status);
  // Running out of data is reported as the positive 88800, which a test for negative codes misses,
  // so hasEnded is asked as well. An empty name returns null with the status as it was; a caller
  // has to look at the status to tell a null object from a failure.
  if (status < 0 || _data->hasEnded() || name.empty()) return nullptr;
  // _depth counts the readExternal calls in progress. An outermost object is made at depth 0 and
  // the 64th level at depth 63; a named object below that finds 64 and is refused, which bounds
  // the recursion that a stream can cause.
  if (_depth >= kMaximumNesting) {
    mergeCode(status, kErrorObjectsNestedTooDeeply);
    return nullptr;
  }
  // A stream names any class it likes: only one that reads itself back and is of the kind wanted is made.
  const tClass type = tClass::forName(name, status);
  if (type.isEmpty()) return nullptr;
  // Tested on the class, before newInstance, so that no object of an unwanted class is even
  // constructed.
  if (!type.isKindOf(&iExternalizable::___classID) || !type.isKindOf(wanted)) {
    mergeCode(status, kErrorWrongClass);
    return nullptr;
  }
  tObject* object = type.newInstance(status);
  if (!object) return nullptr;
  iExternalizable* externalizable = classCast<iExternalizable>(object);
  if (externalizable && object->___CPPKRLDynamicCast(wanted)) {
    ++_depth;
    externalizable->readExternal(*this, status);
    --_depth;
    // The object is handed out only when it was read whole: one whose data ended early would
    // otherwise pass with a status that is not negative.
    if (status >= 0 && !_data->hasEnded()) return object;
  } else {
    mergeCode(status, kErrorWrongClass);
  }
  // The deletion gets a status of its own, so that it starts without the read's error and cannot
  // alter what the caller is told.
  tLongStatus local = 0;
  deleteThroughClass(object, local);
  return nullptr;
}

void deleteThroughClass(tObject* object, tLongStatus& status) {
  if (!object) return;
  object->getClass(status).deleteInstance(object, status);
}

}  // namespace nQWOBK100
