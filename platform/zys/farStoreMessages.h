#pragma once

// The messages between a far store and the store listener that serves it (farStore.h), and the one reader
// that checks them. A request is the operation (an unsigned 32-bit number) and its arguments; the answer
// is the store's result code (signed 32-bit) and what the operation gives back. Values are big-endian;
// GUIDs are their 16 bytes in the store's own byte form; texts, lists and byte runs carry a 32-bit count
// first. An answer that would not fit the room that the call gave it comes back as kNeedsRoom and the
// room it needs, and the client asks again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qwzysl/byteStreams.h"
#include "zys/interfaces.h"
#include "zys/tStoreFile.h"

namespace nZYS::nFarStore {

enum tOperation : std::uint32_t {
  kConfigurationGetObject = 1,
  kStorageGetObject,
  kCreateObject,
  kDeleteObject,
  kRemoveObject,
  kRunQuery,
  kSave,
  kRevert,
  kSendClientUpdate,
  kEnterReadSection,
  kLeaveReadSection,
  kRefreshReadSection,
  kGetChangeStamp,
  kOpenSynchronisation,
  kIsGranted,
  kDone,
  kCloseSynchronisation,
  kGetClass,
  kSetNumber,  ///< signed or unsigned, by the tag
  kSetGUID,
  kSetText,
  kSetReference,
  kSetF64List,
  kSetTextList,
  kSetReferenceList,
  kAppendReference,
  kGetNumber,
  kGetGUID,
  kGetText,
  kGetReference,
  kGetF64List,
  kGetTextList,
  kGetReferenceList,
  kGetStream,
  kReadStream,
  kWriteStream,
  kGetBaseClass,
  kGetRelation,
  kGetRelationTags,
  kLastOperation = kGetRelationTags,
};

/// The answer of a far store whose answer needs more room than the call gave: the room follows.
constexpr tResult kNeedsRoom = static_cast<tResult>(0x80040317);
/// The room that a call gives its answer first: it fits every answer but long texts, lists and streams.
constexpr std::uint32_t kFirstRoom = 64u << 10;
/// How often a call asks again for an answer that grew between its tries.
constexpr int kTries = 4;

enum tConditionKind : std::uint32_t { kNumberCondition = 0, kTextCondition = 1, kGUIDCondition = 2 };

using tWire = std::vector<std::uint8_t>;

/// Builds a request or an answer.
class tWriter {
 public:
  tWriter& u8(std::uint8_t value) {
    bytes.push_back(value);
    return *this;
  }
  tWriter& u32(std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    return *this;
  }
  tWriter& u64(std::uint64_t value) {
    u32(static_cast<std::uint32_t>(value >> 32));
    return u32(static_cast<std::uint32_t>(value));
  }
  tWriter& guid(const tSSGUID& value) {
    const tBytes form = encodeGUID(value);
    bytes.insert(bytes.end(), form.begin(), form.end());
    return *this;
  }
  tWriter& text(std::u16string_view value) {
    u32(static_cast<std::uint32_t>(value.size()));
    for (char16_t unit : value)
      bytes.push_back(static_cast<std::uint8_t>(unit >> 8)), bytes.push_back(unit & 0xFF);
    return *this;
  }
  /// A text that may be missing (null): a flag first.
  tWriter& optionalText(const char16_t* value) {
    u8(value ? 1 : 0);
    return value ? text(value) : *this;
  }
  tWriter& run(const std::uint8_t* data, std::size_t size) {
    u32(static_cast<std::uint32_t>(size));
    bytes.insert(bytes.end(), data, data + size);
    return *this;
  }
  tWire bytes;
};

/// Reads a request or an answer; every count is checked against the bytes there. complete() tells whether
/// every field was there and nothing is left over.
class tReader {
 public:
  tReader(const void* data, std::size_t size)
      : _bytes(static_cast<const unsigned char*>(data), static_cast<std::uint32_t>(size)), _reader(_bytes) {}
  std::uint8_t u8() { return static_cast<std::uint8_t>(_reader.readBigEndian(1, _code)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(_reader.readBigEndian(4, _code)); }
  std::uint64_t u64() { return _reader.readBigEndian(8, _code); }
  tSSGUID guid() {
    std::uint8_t form[16]{};
    if (_bytes.remaining() < sizeof form) {
      _bad = true;
      return {};
    }
    for (std::uint8_t& byte : form) byte = u8();
    return decodeGUID(form);
  }
  std::u16string text() { return _reader.readWString(_code); }
  std::optional<std::u16string> optionalText() {
    if (u8() == 0) return std::nullopt;
    return text();
  }
  /// A count of elements of at least `bytes` bytes each, never more than the bytes there hold.
  std::uint32_t count(std::uint32_t bytes) { return _reader.readCount(bytes, _code); }
  tBytes run() {
    const std::uint32_t size = count(1);
    tBytes bytes(size);
    for (std::uint8_t& byte : bytes) byte = u8();
    return bytes;
  }
  bool ok() const { return !_bad && _code >= 0 && !_reader.hasEnded(); }
  bool complete() const { return ok() && _bytes.remaining() == 0; }

 private:
  nQWZYSL100::tArrayReader<unsigned char> _bytes;
  nQWZYSL100::tDataReader<nQWZYSL100::tArrayReader<unsigned char>> _reader;
  nQWOBK100::tLongStatus _code = 0;
  bool _bad = false;
};

/// Releases a store interface at the end of its scope.
template <class T>
struct tRef {
  T* p = nullptr;
  tRef() = default;
  tRef(const tRef&) = delete;
  tRef& operator=(const tRef&) = delete;
  ~tRef() {
    if (p) p->release();
  }
  T** out() { return &p; }
  void** voids() { return reinterpret_cast<void**>(&p); }
};

}  // namespace nZYS::nFarStore
