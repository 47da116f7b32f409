#pragma once

/// The attribute data block: the byte form in which a set of attribute values travels inside stored task
/// and channel specifications. A block is a sequence of records {16-bit tag, 32-bit length, 32-bit
/// attribute ID, value} ended by the 16-bit end mark 0xFFFF, every number most significant byte first.
/// Channel and scale names are stored as indexes into two name tables that belong to the specification
/// holding the block. This is the one definition of the format; the record functions below serve every
/// other reader and writer of blocks.

#include <cstdint>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using tAttributeBlockBytes = std::vector<std::uint8_t>;
using tAttributeBlockNames = std::vector<nQWKVRS100::tCaseInsensitiveWString>;

/// Record tags: the attribute type codes of the attribute string table.
enum class tAttributeRecordTag : std::uint16_t {
  i32 = 0,
  u32 = 1,
  i64 = 2,
  u64 = 3,
  f64 = 4,
  string = 5,
  i32List = 6,
  u32List = 7,
  i64List = 8,
  u64List = 9,
  f64List = 10,
  stringList = 11,
  channelName = 12,
  scaleName = 13,
  channelNameList = 14,
  scaleNameList = 15,
  elementWise = 16,
  absoluteTime = 17,
  endMark = 0xFFFF,
};

class tAttributeDataBlockPropertyBagConverter {
 public:
  /// Writes the whole bag as one block, replacing `block`: the channel type 6271 first, then the
  /// measurement- and output-type attributes, then every other attribute by ascending ID. Names may be
  /// appended to the tables. A value that the format cannot carry refuses the bag: -50256 for a kind
  /// without a tag, -89000 for a string or list that does not fit its declared type.
  static void convertPropertyBagToBlock(const tPropertyBag& bag, tAttributeBlockBytes& block,
                                        tAttributeBlockNames& channelNames, tAttributeBlockNames& scaleNames,
                                        tStatus2& status);
  /// Reads the block's records into the bag; an ID the bag already holds keeps its value. An empty block
  /// changes nothing. A damaged block (a count, length or name index beyond what is there, a tag-16 record
  /// inside another, no end mark) raises -50150 and empties the bag. A record that the writer could not
  /// write back (a string or list kind that its ID's declared type gives no record) raises -89000 and
  /// empties the bag: whatever is read can be saved again. A list under its element's scalar type whose
  /// elements are all equal is read as that one element, as the writer stores it, so that what is read
  /// reads back the same once saved.
  static void convertBlockToPropertyBag(const tAttributeBlockBytes& block,
                                        const tAttributeBlockNames& channelNames,
                                        const tAttributeBlockNames& scaleNames, tPropertyBag& bag,
                                        tStatus2& status);
};

}  // namespace nQWMS100
