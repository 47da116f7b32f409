/*
 * Wraps the calls of the configuration store so that their results end up in a status and their
 * references and texts are given back. The readers and the writer of single properties accept a
 * null object and a fatal status and then do nothing, which lets callers chain an open, a read and
 * a write and test the status once at the end. Streams are read in two calls, first the size and
 * then the bytes, and numbers inside them are converted by a matching pair of functions.
 */
#include "qwtvcu/storeAccess.h"

#include "qwtvcu/raise.h"

namespace nQWTVC100 {

using nZYS::failed;
using nZYS::IzysObject;

// True means that the call succeeded, so it can be chained with && to stop at the first failure.
bool check(nZYS::tResult result, tStatus2& status) {
  if (!failed(result)) return true;
  raise(status, result);
  return false;
}

std::u16string takeText(char16_t* text) {
  // The text is copied before the store's buffer is freed; a null text gives an empty string.
  std::u16string result = text ? text : u"";
  nZYS::zysTaskMemFree(text);
  return result;
}

std::vector<tSSGUID> query(nZYS::IzysStorage& storage, const tSSGUID& classID, nZYS::tTag textTag,
                           const char16_t* text, tStatus2& status) {
  std::vector<tSSGUID> ids;
  if (status.isFatal()) return ids;
  tHeld<nZYS::IzysQuery> query;
  if (!check(storage.createQuery(classID, nZYS::kQueryWithDerived, 0, query.out()), status)) return ids;
  // Without a text the tag is ignored and the whole class is listed.
  if (text && !check(query.p->addTextCondition(textTag, text), status)) return ids;
  tHeld<nZYS::IzysIDEnumerator> found;
  if (!check(storage.runQuery(query.p, found.out()), status)) return ids;
  tSSGUID batch[nZYS::kBatchSize];
  // IDs arrive in batches of at most kBatchSize; a batch of 0 or a failed call ends the loop.
  for (std::uint32_t count = 0; check(found.p->next(nZYS::kBatchSize, batch, &count), status) && count > 0;)
    ids.insert(ids.end(), batch, batch + count);
  // A failure midway drops the IDs gathered so far, so no caller takes a partial list for the
  // whole.
  if (status.isFatal()) ids.clear();
  return ids;
}

std::uint32_t readU32(IzysObject* object, nZYS::tTag tag, tStatus2& status) {
  std::uint32_t value = 0;
  if (object && status.isNotFatal()) check(object->getU32(tag, &value), status);
  // 0 when nothing could be read.
  return value;
}

tSSGUID readGUIDValue(IzysObject* object, nZYS::tTag tag, tStatus2& status) {
  tSSGUID value;
  if (object && status.isNotFatal()) check(object->getGUID(tag, &value), status);
  return status.isFatal() ? tSSGUID{} : value;
}

std::u16string readText(IzysObject* object, nZYS::tTag tag, tStatus2& status) {
  char16_t* text = nullptr;
  // On each of these paths no text was taken over, so there is nothing to free.
  if (!object || status.isFatal() || !check(object->getText(tag, &text), status)) return {};
  return takeText(text);
}

tSSGUID readReference(IzysObject* object, nZYS::tTag tag, tStatus2& status) {
  tHeld<IzysObject> target;
  tSSGUID id;
  // The call can succeed without a target, so the pointer is tested as well before its ID is read.
  if (object && status.isNotFatal() && check(object->getReference(tag, target.out()), status) && target.p)
    check(target.p->getID(&id), status);
  return status.isFatal() ? tSSGUID{} : id;
}

std::vector<std::uint8_t> readStream(IzysObject* object, nZYS::tTag tag, tStatus2& status) {
  std::vector<std::uint8_t> bytes;
  tHeld<nZYS::IzysBinaryProperty> stream;
  std::uint32_t size = 0;
  if (!object || status.isFatal() || !check(object->getStream(tag, stream.out()), status) ||
      !check(stream.p->read(0, nullptr, &size), status) || size == 0)
    return bytes;
  // The buffer gets the size from the first call and is then cut to the count that the second call
  // reports.
  bytes.resize(size);
  if (check(stream.p->read(size, bytes.data(), &size), status))
    bytes.resize(size);
  else
    bytes.clear();
  return bytes;
}

void writeStream(IzysObject* object, nZYS::tTag tag, const std::vector<std::uint8_t>& bytes,
                 tStatus2& status) {
  tHeld<nZYS::IzysBinaryProperty> stream;
  if (object && status.isNotFatal() && check(object->getStream(tag, stream.out()), status))
    check(stream.p->write(static_cast<std::uint32_t>(bytes.size()), bytes.data()), status);
}

std::vector<std::uint8_t> bytesOf(std::uint64_t number, std::size_t width) {
  std::vector<std::uint8_t> bytes(width);
  // Byte i takes bits 8i to 8i+7: 0x0102 with width 4 gives 02 01 00 00.
  for (std::size_t i = 0; i < width; ++i) bytes[i] = static_cast<std::uint8_t>(number >> (8 * i));
  return bytes;
}

std::uint64_t numberOf(const std::uint8_t* bytes, std::size_t width) {
  std::uint64_t number = 0;
  // Runs from the last byte down, the reverse of bytesOf: 02 01 gives 1, then 1 * 256 + 2 = 258.
  for (std::size_t i = width; i-- > 0;) number = number << 8 | bytes[i];
  return number;
}

}  // namespace nQWTVC100
