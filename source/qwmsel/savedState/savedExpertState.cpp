/*
 * Writes and reads a block of tagged records that hold saved attribute values, closed by a lone
 * end tag. The writer gathers bytes in _array and hands them over in finish. readSavedState walks
 * a block head by head, gives known tags to a handler and steps over unknown ones by their length;
 * importSavedValue then fits a stored value to its attribute. While a record is open, the reader's
 * view ends where the record ends, so a malformed value cannot run into the next one.
 */
#include "qwmsel/savedState/savedExpertState.h"

#include "qwkvra/status/general.h"
#include "qwkvra/status/tasks.h"
#include "qwmel/attributes/tAttribute.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;

namespace {

/// The head bytes of a record that carries an ID: tag, length and ID.
constexpr std::uint32_t kTagBytes = 2;
constexpr std::uint32_t kLengthBytes = 4;
constexpr std::uint32_t kIDBytes = 4;

}  // namespace

tSavedStateWriter::tSavedStateWriter(tStatus2& status) {
  if (status.isFatal()) return;
  nQWOBK100::tLongStatus own = 0;
  _array.reserve(kSavedBlockReserve, own);
  if (own != 0) raise(status, own);
}

void tSavedStateWriter::finish(tSavedBlock& target, tStatus2& status) {
  if (status.isFatal()) return;
  nQWOBK100::tLongStatus own = 0;
  _data.writeU16(kTagEnd, own);
  // Both the end tag's write and the array's failure flag are checked before `target` is touched,
  // so an incomplete block never replaces it.
  if (own < 0 || _array.failed()) return raise(status, own < 0 ? own : kErrorOutOfMemory);
  try {
    target.assign(_array.data(), _array.data() + _array.size());
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

tSavedStateReader::tSavedStateReader(std::span<const unsigned char> block) : _block(block), _bytes(block) {}

void tSavedStateReader::_seeUpTo(std::uint32_t end, std::uint32_t position) {
  // Positions count from the start of the block, so only the end moves. The new reader has lost
  // its place, hence the rewind.
  _bytes = nQWZYSL100::tArrayReader<unsigned char>(_block.data(), end);
  _data.rewind(position);
}

void tSavedStateReader::_cut(tStatus2& status) {
  stop();
  // A cut block gives a warning, not an error, so the records handled before the cut still count.
  raise(status, kWarningEndOfData);
}

bool tSavedStateReader::readHead(tSavedRecord& record, tStatus2& status) {
  return readHead(record, static_cast<std::uint32_t>(_block.size()), status);
}

bool tSavedStateReader::readHead(tSavedRecord& record, std::uint32_t limit, tStatus2& status) {
  // The end of the data is judged by position alone: a warning already in the status must not hide it.
  if (limit > _block.size()) limit = static_cast<std::uint32_t>(_block.size());
  const std::uint32_t start = _bytes.position();
  // The previous record may have left the view narrowed to its own end.
  _seeUpTo(limit, start);
  // `start >= limit` is tested first because the unsigned subtraction would wrap.
  if (start >= limit || limit - start < kTagBytes) {
    _cut(status);
    return false;
  }
  nQWOBK100::tLongStatus own = 0;
  record = tSavedRecord{};
  record.tag = _data.readU16(own);
  // The regular end: false without a warning, unlike a cut.
  if (record.tag == kTagEnd) return false;
  if (limit - _bytes.position() < kLengthBytes) {
    _cut(status);
    return false;
  }
  record.length = _data.readU32(own);
  const std::uint32_t afterLength = _bytes.position();
  const bool hasID = record.tag < kFirstUnknownTag && record.tag != kTagMultiAttribute;
  // The length is compared with what is left, as adding it first could overflow. With `limit` 40
  // and a head at 10, the length field ends at 16, so 24 is accepted and 25 is cut. The length
  // includes the ID, which then fills 16 to 19 and puts valueStart at 20.
  if (record.length > limit - afterLength || (hasID && record.length < kIDBytes)) {
    _cut(status);
    return false;
  }
  record.end = afterLength + record.length;
  _seeUpTo(record.end, afterLength);
  if (hasID) record.id = _data.readI32(own);
  record.valueStart = _bytes.position();
  if (own != 0) {
    _cut(status);
    return false;
  }
  return true;
}

void readSavedState(std::span<const unsigned char> block, const tSavedRecordHandler& handler,
                    const tUnknownRecordReporter& unknown, tStatus2& status) {
  if (block.empty() || status.isFatal()) return;
  tSavedStateReader reader(block);
  tSavedRecord record;
  while (reader.readHead(record, status)) {
    if (record.tag >= kFirstUnknownTag) {
      unknown(record, status);
      reader.skipRecord(record);
      continue;
    }
    handler(reader, record, status);
    if (status.isFatal()) return;
    // After a multi-attribute record, reading goes on from wherever the handler left the position.
    if (record.tag != kTagMultiAttribute) reader.skipRecord(record);
  }
}

void importSavedValue(nQWMEL200::iAttribute& attribute, const tSavedRecord& record, tSavedStateReader& reader,
                      tStatus2& status) {
  using nQWKVRS100::tCaseInsensitiveWString;
  using tChannelName =
      nQWMEL200::tAttribute<tCaseInsensitiveWString, nQWMEL200::tChannelNameAttributeSerializationStrategy>;
  using tScaleName =
      nQWMEL200::tAttribute<tCaseInsensitiveWString, nQWMEL200::tScaleNameAttributeSerializationStrategy>;
  using tText = nQWMEL200::tAttributeSerializationStrategy;
  // Name attributes have serialization strategies of their own, so a value saved as plain text has
  // to be read with the text strategy instead.
  if (record.tag == nQWMEL200::kTagString) {
    if (auto* name = nQWOBK100::classCast<tChannelName>(&attribute))
      return name->importUserDesiredValueStoredAs<tText>(reader.objects(), status);
    if (auto* name = nQWOBK100::classCast<tScaleName>(&attribute))
      return name->importUserDesiredValueStoredAs<tText>(reader.objects(), status);
  }
  if (record.tag == nQWMEL200::kTagU32)
    if (auto* wide = nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint64_t>>(&attribute))
      return wide->importUserDesiredValueWidened<std::uint32_t>(reader.objects(), status);
  attribute.importUserDesiredValue(reader.objects(), status);
}

void raiseUnknownSavedRecord(tStatus2& status, std::initializer_list<nQWKVRF100::tReportItem> items,
                             std::source_location where) {
  // Keeps an earlier error or warning, so of several unknown records only the first can be
  // reported.
  if (status.code != 0) return;
  raise(status, kWarningSavedSettingSkipped, items, where);
}

}  // namespace nQWMAS100
