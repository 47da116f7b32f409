#pragma once

/// How an attribute writes its user-desired value as a record {u16 tag, u32 length, i32 attribute ID,
/// value} and reads the value part back. The plain strategy writes the value itself; the channel-name and
/// scale-name strategies write indices into the task's name tables, which the owner (a channel task
/// facade) keeps with the task's specification.
///
/// Every read is given a status of its own: a value is taken only when it was read whole, so a record cut
/// short by the end of the data changes nothing and leaves 88800 in the caller's status.

#include <cstdint>
#include <vector>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmel/attributes/tAttributeBase.h"
#include "qwmel/attributes/valueTraits.h"
#include "qwmel/interfaces/iChannelTaskFacade.h"

namespace nQWMEL200 {

namespace nRecords {

/// Hands a code that a stream left in its own status on to the caller's status.
inline bool passOn(tLongStatus streamStatus, tStatus2& status) {
  if (streamStatus == 0) return true;
  nQWKVRF100::raise(status, streamStatus);
  return false;
}

inline void writeHead(nQWOBK100::iObjectWriter& writer, std::uint16_t tag, std::uint32_t valueBytes,
                      tAttributeID id, tLongStatus& status) {
  writer.writeU16(tag, status);
  writer.writeU32(kRecordIDBytes + valueBytes, status);
  writer.writeI32(id, status);
}

}  // namespace nRecords

/// The value as it is.
struct tAttributeSerializationStrategy {
  template <class T>
  static constexpr std::uint16_t kTag = tAttributeValueTraits<T>::kTag;

  template <class T>
  static void write(const tAttributeBase& attribute, nQWOBK100::iObjectWriter& writer, const T& value,
                    tStatus2& status) {
    using tTraits = tAttributeValueTraits<T>;
    tLongStatus streamStatus = 0;
    nRecords::writeHead(writer, tTraits::kTag, tTraits::bytes(value), attribute.getID(), streamStatus);
    if (streamStatus >= 0) tTraits::write(writer, value, streamStatus);
    nRecords::passOn(streamStatus, status);
  }

  /// True when the value was read whole.
  template <class T>
  static bool read(tAttributeBase&, nQWOBK100::iObjectReader& reader, T& value, tStatus2& status) {
    tLongStatus streamStatus = 0;
    tAttributeValueTraits<T>::read(reader, value, streamStatus);
    return nRecords::passOn(streamStatus, status);
  }
};

/// A name, or a vector of names, as indices into one of the task's name tables.
template <iChannelTaskFacade::tTable Table, std::uint16_t NameTag, std::uint16_t VectorTag>
struct tNameTableSerializationStrategy {
  template <class T>
  static constexpr std::uint16_t kTag = std::is_same_v<T, tCaseInsensitiveWString> ? NameTag : VectorTag;

  template <class T>
  static void write(const tAttributeBase& attribute, nQWOBK100::iObjectWriter& writer, const T& value,
                    tStatus2& status) {
    iChannelTaskFacade* facade = _facadeOf(attribute, status);
    if (!facade) return;
    tLongStatus streamStatus = 0;
    if constexpr (std::is_same_v<T, tCaseInsensitiveWString>) {
      // The name enters the table before its record is written.
      std::uint32_t index = facade->translateFromNameToTableIndex(value, Table, status);
      if (status.isFatal()) return;
      nRecords::writeHead(writer, NameTag, 4, attribute.getID(), streamStatus);
      writer.writeU32(index, streamStatus);
    } else {
      static_assert(std::is_same_v<T, std::vector<tCaseInsensitiveWString>>, "names only");
      auto count = static_cast<std::uint32_t>(value.size());
      nRecords::writeHead(writer, VectorTag, 4 + 4 * count, attribute.getID(), streamStatus);
      writer.writeU32(count, streamStatus);
      for (const tCaseInsensitiveWString& name : value) {
        if (streamStatus < 0) break;
        std::uint32_t index = facade->translateFromNameToTableIndex(name, Table, status);
        if (status.isFatal()) return;
        writer.writeU32(index, streamStatus);
      }
    }
    nRecords::passOn(streamStatus, status);
  }

  template <class T>
  static bool read(tAttributeBase& attribute, nQWOBK100::iObjectReader& reader, T& value, tStatus2& status) {
    iChannelTaskFacade* facade = _facadeOf(attribute, status);
    if (!facade) return false;
    tLongStatus streamStatus = 0;
    if constexpr (std::is_same_v<T, tCaseInsensitiveWString>) {
      std::uint32_t index = reader.readU32(streamStatus);
      if (!nRecords::passOn(streamStatus, status)) return false;
      value = facade->translateFromTableIndexToName(index, Table, status);
    } else {
      static_assert(std::is_same_v<T, std::vector<tCaseInsensitiveWString>>, "names only");
      value.clear();
      std::uint32_t count = reader.readCount(4, streamStatus);
      for (std::uint32_t i = 0; i < count && streamStatus == 0 && status.isNotFatal(); ++i) {
        std::uint32_t index = reader.readU32(streamStatus);
        if (streamStatus != 0) break;
        value.push_back(facade->translateFromTableIndexToName(index, Table, status));
      }
      if (!nRecords::passOn(streamStatus, status)) return false;
    }
    return status.isNotFatal();
  }

 private:
  static iChannelTaskFacade* _facadeOf(const tAttributeBase& attribute, tStatus2& status) {
    auto* facade = nQWOBK100::classCast<iChannelTaskFacade>(attribute.getOwner());
    if (!facade) nQWKVRF100::raise(status, kErrorWrongClass);
    return facade;
  }
};

/// Channel names as indices into the task's channel-name table.
struct tChannelNameAttributeSerializationStrategy
    : tNameTableSerializationStrategy<iChannelTaskFacade::kChannelNameTable, kTagChannelName,
                                      kTagChannelNameVector> {};
/// Scale names as indices into the task's scale-name table.
struct tScaleNameAttributeSerializationStrategy
    : tNameTableSerializationStrategy<iChannelTaskFacade::kScaleNameTable, kTagScaleName,
                                      kTagScaleNameVector> {};

}  // namespace nQWMEL200
