#pragma once

/// The saved form of expert settings: byte blocks of attribute records {u16 tag, u32 length, i32 attribute
/// ID, value}, most significant byte first, ended by the u16 0xFFFF. The length counts the bytes after the
/// length field. A multi-attribute record (tag 16) carries no ID of its own: its value is a sequence of
/// complete records, one per member, ended by 0xFFFF. An empty block means that nothing was saved.
///
/// The block writer gives experts an object writer and stores the bytes with the terminator; the block
/// reader walks the records and hands each one of a known tag to a handler, which places the value. The
/// walker trusts no length: a cut record, a length below 4 on a record with an ID, or a length past the
/// end of the block ends the walk with the warning 88800, and that record is not imported. Used by the
/// thread that made them.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "qwkvra/rows.h"
#include "qwmarlet/raise.h"
#include "qwmel/attributes/iAttribute.h"
#include "qwobku/objectStreams.h"
#include "qwsdxu/tStatus2.h"
#include "qwzysl/byteStreams.h"

namespace nQWMAS100 {

using nQWSDX100::tStatus2;

using tSavedBlock = std::vector<unsigned char>;

/// Tags of the saved records.
enum tSavedRecordTag : std::uint16_t {
  kTagMultiAttribute = 16,
  /// Tags from here on are unknown to this version and are stepped over.
  kFirstUnknownTag = 18,
  kTagEnd = 0xFFFF,
};

/// The bytes every writer reserves before its first record.
inline constexpr std::size_t kSavedBlockReserve = 4096;

class tSavedStateWriter {
 public:
  /// Reserves the array; -50352 when that fails.
  explicit tSavedStateWriter(tStatus2& status);
  tSavedStateWriter(const tSavedStateWriter&) = delete;
  tSavedStateWriter& operator=(const tSavedStateWriter&) = delete;

  nQWOBK100::iObjectWriter& objects() { return _objects; }
  /// Bytes written so far, without the terminator.
  std::uint32_t size() const { return _array.size(); }
  /// Appends 0xFFFF and replaces `target` with exactly the written bytes. `target` stays as it was when
  /// the status holds an error.
  void finish(tSavedBlock& target, tStatus2& status);

 private:
  nQWZYSL100::tByteArray _array;
  nQWZYSL100::tByteArrayDataWriter _data{_array};
  nQWOBK100::tLongStatus _streamStatus = 0;
  nQWOBK100::tObjectWriter _objects{_data, _streamStatus};
};

/// The head of one record as the walker read it.
struct tSavedRecord {
  std::uint16_t tag = 0;
  /// Bytes after the length field.
  std::uint32_t length = 0;
  /// Not read for a multi-attribute record.
  tAttributeID id = 0;
  /// Position of the first byte after the head (after the ID when there is one).
  std::uint32_t valueStart = 0;
  /// Position of the first byte after the record.
  std::uint32_t end = 0;
};

/// A view of a saved block; the block must outlive the reader.
class tSavedStateReader {
 public:
  explicit tSavedStateReader(std::span<const unsigned char> block);
  tSavedStateReader(const tSavedStateReader&) = delete;
  tSavedStateReader& operator=(const tSavedStateReader&) = delete;

  nQWOBK100::iObjectReader& objects() { return _objects; }

  /// Reads the next record's head within the bytes up to `limit` (the block's end by default). False at
  /// the terminator, and with 88800 (whatever the status holds) at the end of the data or for a head that
  /// cannot be trusted; the reader is then at the end. After the head of a record with an ID the object
  /// reader sees only the bytes up to the record's end, so that a value cut short ends with 88800 instead
  /// of reading the next record; a multi-attribute record's members are read within its end.
  bool readHead(tSavedRecord& record, tStatus2& status);
  bool readHead(tSavedRecord& record, std::uint32_t limit, tStatus2& status);
  /// Puts the reader back to the record's value, so that another attribute reads the same bytes.
  void rewindToValue(const tSavedRecord& record) { _data.rewind(record.valueStart); }
  /// Steps over what is left of the record.
  void skipRecord(const tSavedRecord& record) { _seeUpTo(_block.size(), record.end); }
  /// Ends the walk: nothing more is read.
  void stop() { _seeUpTo(_block.size(), _block.size()); }

  std::uint32_t position() const { return _bytes.position(); }
  std::uint32_t size() const { return static_cast<std::uint32_t>(_block.size()); }

 private:
  void _cut(tStatus2& status);
  /// Lets the object reader see the block up to `end` and puts it at `position`.
  void _seeUpTo(std::uint32_t end, std::uint32_t position);

  std::span<const unsigned char> _block;
  nQWZYSL100::tArrayReader<unsigned char> _bytes;
  nQWZYSL100::tByteArrayDataReader _data{_bytes};
  nQWOBK100::tLongStatus _streamStatus = 0;
  nQWOBK100::tObjectReader _objects{_data, _streamStatus};
};

/// Places one record of a known tag (below 18): it imports the value through the reader's object reader,
/// or steps over it (raising what it must). The walker puts the reader at the record's end afterwards,
/// except after a multi-attribute record, which ends with its own terminator.
using tSavedRecordHandler =
    std::function<void(tSavedStateReader& reader, const tSavedRecord& record, tStatus2& status)>;
/// Raises the warning for a record of unknown tag with the caller's report items.
using tUnknownRecordReporter = std::function<void(const tSavedRecord& record, tStatus2& status)>;

/// Walks the records of `block` until its terminator or the end of the data. Records of unknown tag are
/// stepped over after `unknown` reported them; after a record of a known tag the walk stops when the
/// status holds an error. Nothing happens for an empty block or when the status holds an error.
void readSavedState(std::span<const unsigned char> block, const tSavedRecordHandler& handler,
                    const tUnknownRecordReporter& unknown, tStatus2& status);

/// Imports the record's value into the attribute. Records in the forms that the file import of earlier
/// versions stored are taken too: a text record of an attribute that keeps a channel's or a scale's name as
/// an index into the task's names is the name itself, and an unsigned 32-bit record of an unsigned 64-bit
/// attribute its value.
void importSavedValue(nQWMEL200::iAttribute& attribute, const tSavedRecord& record, tSavedStateReader& reader,
                      tStatus2& status);

/// Raises the warning 200024 only on a status of 0.
void raiseUnknownSavedRecord(tStatus2& status, std::initializer_list<nQWKVRF100::tReportItem> items,
                             std::source_location where = std::source_location::current());

}  // namespace nQWMAS100
