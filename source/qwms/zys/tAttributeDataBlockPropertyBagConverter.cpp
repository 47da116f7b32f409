#include "qwms/zys/tAttributeDataBlockPropertyBagConverter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "qwavl/tValue.h"
#include "qwkvra/attributes/all.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwms/utilities/attributeLookups.h"
#include "qwzysl/byteStreams.h"

namespace nQWMS100 {

namespace {

using nQWAVL100::iValue;
using nQWAVL100::tValue;
using nQWAVL100::tValuePtr;
using nQWKVRF100::raise;
using nQWKVRS100::tCaseInsensitiveWString;
using nQWOBK100::tLongStatus;
using tTag = tAttributeRecordTag;
using nQWKVRF100::tPropertyID;

constexpr std::size_t kInitialCapacity = 4096;
constexpr std::uint16_t kEndMark = static_cast<std::uint16_t>(tTag::endMark);
constexpr std::uint32_t kIDBytes = 4;
/// What the reader reports for the end mark and for a skipped record.
constexpr tAttributeID kEndOfBlock = -1;
constexpr tAttributeID kSkipped = 0;

/// The attributes that go first, in this order: the channel type, then those holding a channel type's
/// measurement or output type.
constexpr std::array<tAttributeID, 6> kLeadingAttributes{kAttrChannelType,    kAttrMeasurementType1685,
                                                         kAttrOutputType4360, kAttrMeasurementType6304,
                                                         kAttrOutputType6325, kAttrMeasurementType12349};

/// The declared type of an attribute; 65535 for one the string table does not know.
tAttributeType declaredType(tAttributeID id) {
  tStatus2 asking;
  tAttributeGroup group{};
  tAttributeType type = kAttributeTypeNone;
  lookupAttributeTypeForID(id, tStorageClass::None, group, type, asking);
  return asking.isFatal() ? kAttributeTypeNone : toAttributeTypeTag(static_cast<std::int32_t>(type));
}

template <class T>
const T* as(const iValue& value) {
  auto* typed = static_cast<const tValue<T>*>(value.___CPPKRLDynamicCast(&tValue<T>::___classID));
  return typed ? &typed->getValue() : nullptr;
}

/// The scalar tag and the byte width of a numeric element type.
template <class T>
struct tNumber;
template <>
struct tNumber<std::int32_t> {
  static constexpr tTag scalar = tTag::i32, list = tTag::i32List;
  static constexpr unsigned bytes = 4;
};
template <>
struct tNumber<std::uint32_t> {
  static constexpr tTag scalar = tTag::u32, list = tTag::u32List;
  static constexpr unsigned bytes = 4;
};
template <>
struct tNumber<std::int64_t> {
  static constexpr tTag scalar = tTag::i64, list = tTag::i64List;
  static constexpr unsigned bytes = 8;
};
template <>
struct tNumber<std::uint64_t> {
  static constexpr tTag scalar = tTag::u64, list = tTag::u64List;
  static constexpr unsigned bytes = 8;
};
template <>
struct tNumber<double> {
  static constexpr tTag scalar = tTag::f64, list = tTag::f64List;
  static constexpr unsigned bytes = 8;
};

/// Whether the writer has a record for the value under the declared type: numbers and times go under
/// any type; a string only under a string or name type; a list only under its own list type or its
/// element's scalar type (string lists also under the string and name-list types). Reader and writer
/// both ask, so that whatever a block yields can be written back.
bool fitsDeclaredType(const iValue& value, tAttributeType type) {
  auto numbers = [type]<class T>(std::type_identity<T>) {
    return type == static_cast<tAttributeType>(tNumber<T>::scalar) ||
           type == static_cast<tAttributeType>(tNumber<T>::list);
  };
  switch (value.rank()) {
    case 13:
      return type == kAttributeTypeString || type == kAttributeTypeName12 || type == kAttributeTypeName13;
    case 18:
      return numbers(std::type_identity<std::int32_t>{});
    case 19:
      return numbers(std::type_identity<std::int64_t>{});
    case 20:
      return numbers(std::type_identity<std::uint32_t>{});
    case 22:
      return numbers(std::type_identity<std::uint64_t>{});
    case 23:
      return numbers(std::type_identity<double>{});
    case 24:
      return type == kAttributeTypeString || type == kAttributeTypeStringList ||
             type == kAttributeTypeNameList14 || type == kAttributeTypeNameList15;
    default:
      return true;
  }
}

bool sameElement(const tCaseInsensitiveWString& a, const tCaseInsensitiveWString& b) {
  return a.str() == b.str();
}
template <class T>
bool sameElement(const T& a, const T& b) {
  return a == b;
}

/// Whether the writer stores the list, under its element's scalar type, as one record of the first
/// element: the elements all equal the first (64-bit floats by value, so never with a NaN; strings
/// exactly, case included).
template <class T>
bool collapses(const std::vector<T>& values) {
  return !values.empty() && std::all_of(values.begin(), values.end(),
                                        [&](const T& each) { return sameElement(each, values.front()); });
}

template <class T>
tValuePtr collapsedScalar(const iValue& value, tAttributeType scalarType, tAttributeType type) {
  const std::vector<T>* list = type == scalarType ? as<std::vector<T>>(value) : nullptr;
  return list && collapses(*list) ? std::make_unique<tValue<T>>(list->front()) : nullptr;
}

/// The value as the writer stores it under the declared type, so that what is read is what a save writes
/// back and reads again: a list under its element's scalar type whose elements are all equal is that
/// one element.
tValuePtr storedForm(tValuePtr value, tAttributeType type) {
  tValuePtr scalar;
  auto number = [&]<class T>(std::type_identity<T>) {
    if (!scalar) scalar = collapsedScalar<T>(*value, static_cast<tAttributeType>(tNumber<T>::scalar), type);
  };
  number(std::type_identity<std::int32_t>{});
  number(std::type_identity<std::uint32_t>{});
  number(std::type_identity<std::int64_t>{});
  number(std::type_identity<std::uint64_t>{});
  number(std::type_identity<double>{});
  if (!scalar) scalar = collapsedScalar<tCaseInsensitiveWString>(*value, kAttributeTypeString, type);
  return scalar ? std::move(scalar) : std::move(value);
}

class tBlockWriter {
 public:
  tBlockWriter(tAttributeBlockNames& channelNames, tAttributeBlockNames& scaleNames, tStatus2& status)
      : _writer(_bytes), _channelNames(channelNames), _scaleNames(scaleNames), _status(status) {
    nQWZYSL100::createGrowableByteArray(_bytes, kInitialCapacity, _code);
  }

  void record(tAttributeID id, const iValue& value) {
    if (_failed()) return;
    const tAttributeType type = declaredType(id);
    if (!fitsDeclaredType(value, type)) return _mismatch(id);
    const int rank = value.rank();
    switch (rank) {
      case 5:
        return _scalar(tTag::i32, id, 4, static_cast<std::uint32_t>(*as<std::int32_t>(value)));
      case 6:
        return _scalar(tTag::u32, id, 4, *as<std::uint32_t>(value));
      case 8:
        return _scalar(tTag::i64, id, 8, static_cast<std::uint64_t>(*as<std::int64_t>(value)));
      case 9:
        return _scalar(tTag::u64, id, 8, *as<std::uint64_t>(value));
      case 10:
        return _scalar(tTag::f64, id, 8, std::bit_cast<std::uint64_t>(*as<double>(value)));
      case 11:
        return _time(id, *as<tSSTimeAbsolute>(value));
      case 13:
        return _string(id, *as<tCaseInsensitiveWString>(value));
      case 18:
        return _numbers(id, *as<std::vector<std::int32_t>>(value));
      case 19:
        return _numbers(id, *as<std::vector<std::int64_t>>(value));
      case 20:
        return _numbers(id, *as<std::vector<std::uint32_t>>(value));
      case 22:
        return _numbers(id, *as<std::vector<std::uint64_t>>(value));
      case 23:
        return _numbers(id, *as<std::vector<double>>(value));
      case 24:
        return _strings(id, *as<std::vector<tCaseInsensitiveWString>>(value));
      default:
        // A kind without a tag would end the block for every reader: refuse the bag instead.
        return raise(_status, kErrorUnsupported, {{kUsageAttribute, tPropertyID{id}}});
    }
  }

  void finish(tAttributeBlockBytes& block) {
    if (_failed()) return;
    _writer.writeU16(kEndMark, _code);
    if (_failed()) return;
    block.assign(_bytes.data(), _bytes.data() + _bytes.size());
  }

 private:
  bool _failed() {
    if (_code < 0) raise(_status, _code), _code = 0, _broken = true;
    return _broken || _status.isFatal();
  }
  void _header(tTag tag, std::uint32_t length) {
    _writer.writeU16(static_cast<std::uint16_t>(tag), _code);
    _writer.writeU32(length, _code);
  }
  void _scalar(tTag tag, tAttributeID id, unsigned bytes, std::uint64_t bits) {
    _header(tag, kIDBytes + bytes);
    _writer.writeI32(id, _code);
    _writer.writeBigEndian(bits, bytes, _code);
  }
  void _time(tAttributeID id, const tSSTimeAbsolute& time) {
    _header(tTag::absoluteTime, kIDBytes + 16);
    _writer.writeI32(id, _code);
    const auto seconds = static_cast<std::uint64_t>(time.seconds);
    for (std::uint64_t word :
         {seconds >> 32, seconds & 0xFFFFFFFF, time.fraction >> 32, time.fraction & 0xFFFFFFFF})
      _writer.writeU32(static_cast<std::uint32_t>(word), _code);
  }
  void _text(const tCaseInsensitiveWString& text) {
    _writer.writeU32(static_cast<std::uint32_t>(text.size()), _code);
    for (char16_t unit : text.str()) _writer.writeU16(unit, _code);
  }
  std::uint32_t _indexOf(tAttributeBlockNames& table, const tCaseInsensitiveWString& name) {
    auto found = std::find(table.begin(), table.end(), name);
    if (found != table.end()) return static_cast<std::uint32_t>(found - table.begin());
    table.push_back(name);
    return static_cast<std::uint32_t>(table.size() - 1);
  }
  tAttributeBlockNames& _table(tAttributeType type) {
    return type == kAttributeTypeName12 || type == kAttributeTypeNameList14 ? _channelNames : _scaleNames;
  }
  void _mismatch(tAttributeID id) { raise(_status, kErrorWrongClass, {{kUsageAttribute, tPropertyID{id}}}); }

  void _string(tAttributeID id, const tCaseInsensitiveWString& text) {
    const tAttributeType type = declaredType(id);
    if (type == kAttributeTypeString) {
      _header(tTag::string, kIDBytes + 4 + 2 * static_cast<std::uint32_t>(text.size()));
      _writer.writeI32(id, _code);
      return _text(text);
    }
    const std::uint32_t index = _indexOf(_table(type), text);
    _header(static_cast<tTag>(type), kIDBytes + 4);
    _writer.writeI32(id, _code);
    _writer.writeU32(index, _code);
  }

  template <class T, class Write>
  void _collapsed(tAttributeID id, tTag tag, const std::vector<T>& values, unsigned elementBytes,
                  Write write) {
    if (collapses(values)) {
      _header(tag, kIDBytes + elementBytes);
      _writer.writeI32(id, _code);
      return write(values.front());
    }
    // Element by element: n records of 14 or 18 bytes and the end mark; the length field keeps the
    // stored convention of 16 or 20 per element plus 2, which readers ignore.
    const std::uint32_t perElement = elementBytes == 8 ? 20 : 16;
    _header(tTag::elementWise, static_cast<std::uint32_t>(values.size()) * perElement + 2);
    for (const T& each : values) {
      _header(tag, kIDBytes + (elementBytes == 8 ? 8 : 4));
      _writer.writeI32(id, _code);
      write(each);
    }
    _writer.writeU16(kEndMark, _code);
  }

  template <class T>
  void _numbers(tAttributeID id, const std::vector<T>& values) {
    const tAttributeType type = declaredType(id);
    auto write = [&](const T& value) {
      if constexpr (std::is_same_v<T, double>)
        _writer.writeBigEndian(std::bit_cast<std::uint64_t>(value), 8, _code);
      else
        _writer.writeBigEndian(static_cast<std::uint64_t>(value), tNumber<T>::bytes, _code);
    };
    const auto scalar = static_cast<tAttributeType>(tNumber<T>::scalar);
    if (type == scalar && !values.empty())
      return _collapsed(id, tNumber<T>::scalar, values, tNumber<T>::bytes, write);
    // A list for a list attribute; an empty one for a scalar attribute keeps its list form.
    _header(tNumber<T>::list, kIDBytes + 4 + tNumber<T>::bytes * static_cast<std::uint32_t>(values.size()));
    _writer.writeI32(id, _code);
    _writer.writeU32(static_cast<std::uint32_t>(values.size()), _code);
    for (const T& each : values) write(each);
  }

  void _strings(tAttributeID id, const std::vector<tCaseInsensitiveWString>& values) {
    const tAttributeType type = declaredType(id);
    if (type == kAttributeTypeString && !values.empty()) {
      if (collapses(values)) return _string(id, values.front());
      _header(tTag::elementWise, static_cast<std::uint32_t>(values.size()) * 16 + 2);
      for (const auto& each : values) {
        _header(tTag::string, kIDBytes + 4 + 2 * static_cast<std::uint32_t>(each.size()));
        _writer.writeI32(id, _code);
        _text(each);
      }
      return _writer.writeU16(kEndMark, _code);
    }
    if (type == kAttributeTypeStringList || (type == kAttributeTypeString && values.empty())) {
      std::uint32_t length = kIDBytes + 4;
      for (const auto& each : values) length += 4 + 2 * static_cast<std::uint32_t>(each.size());
      _header(tTag::stringList, length);
      _writer.writeI32(id, _code);
      _writer.writeU32(static_cast<std::uint32_t>(values.size()), _code);
      for (const auto& each : values) _text(each);
      return;
    }
    tAttributeBlockNames& table = _table(type);
    _header(static_cast<tTag>(type), kIDBytes + 4 + 4 * static_cast<std::uint32_t>(values.size()));
    _writer.writeI32(id, _code);
    _writer.writeU32(static_cast<std::uint32_t>(values.size()), _code);
    for (const auto& each : values) _writer.writeU32(_indexOf(table, each), _code);
  }

  nQWZYSL100::tByteArray _bytes;
  nQWZYSL100::tByteArrayDataWriter _writer;
  tAttributeBlockNames& _channelNames;
  tAttributeBlockNames& _scaleNames;
  tStatus2& _status;
  tLongStatus _code = 0;
  bool _broken = false;
};

/// Reads records with every count, length and index checked against what is there.
class tBlockReader {
 public:
  tBlockReader(const tAttributeBlockBytes& block, const tAttributeBlockNames& channelNames,
               const tAttributeBlockNames& scaleNames)
      : _view(block.data(), static_cast<std::uint32_t>(block.size())),
        _reader(_view),
        _channelNames(channelNames),
        _scaleNames(scaleNames) {}

  /// One record into the bag; false at the end mark or after a fault.
  bool record(tPropertyBag& bag, tStatus2& status) {
    std::optional<std::pair<tAttributeID, tValuePtr>> read = _record(false, status);
    if (!read || status.isFatal() || read->first == kEndOfBlock) return false;
    // A record that the writer could not write back would make a stored object that can never be saved.
    if (!read->second) return true;
    const tAttributeType type = declaredType(read->first);
    if (!fitsDeclaredType(*read->second, type))
      return raise(status, kErrorWrongClass, {{kUsageAttribute, tPropertyID{read->first}}}), false;
    if (!bag.contains(read->first)) bag.setValue(read->first, storedForm(std::move(read->second), type));
    return true;
  }

 private:
  using tRead = std::optional<std::pair<tAttributeID, tValuePtr>>;

  bool _damaged(tStatus2& status) {
    if (_code < 0 || _reader.hasEnded()) {
      raise(status, kErrorInvalidArgument);
      return true;
    }
    return status.isFatal();
  }
  std::uint64_t _read(unsigned bytes) { return _reader.readBigEndian(bytes, _code); }
  tCaseInsensitiveWString _text() { return tCaseInsensitiveWString(_reader.readWString(_code)); }
  template <class T>
  tValuePtr _number() {
    if constexpr (std::is_same_v<T, double>)
      return std::make_unique<tValue<double>>(std::bit_cast<double>(_read(8)));
    else
      return std::make_unique<tValue<T>>(static_cast<T>(_read(tNumber<T>::bytes)));
  }
  template <class T>
  tValuePtr _numbers() {
    const std::uint32_t count = _reader.readCount(tNumber<T>::bytes, _code);
    std::vector<T> values;
    values.reserve(count);
    for (std::uint32_t i = 0; i < count && !_reader.hasEnded(); ++i) {
      if constexpr (std::is_same_v<T, double>)
        values.push_back(std::bit_cast<double>(_read(8)));
      else
        values.push_back(static_cast<T>(_read(tNumber<T>::bytes)));
    }
    return std::make_unique<tValue<std::vector<T>>>(values);
  }
  /// The entry of a name table; -50150 for an index outside it.
  bool _name(const tAttributeBlockNames& table, tCaseInsensitiveWString& name, tStatus2& status) {
    const auto index = static_cast<std::uint32_t>(_read(4));
    if (_damaged(status)) return false;
    if (index >= table.size()) return raise(status, kErrorInvalidArgument), false;
    name = table[index];
    return true;
  }

  tRead _record(bool inElementList, tStatus2& status) {
    const auto tag = static_cast<std::uint16_t>(_read(2));
    if (_damaged(status)) return std::nullopt;
    if (tag == kEndMark) return tRead{std::pair<tAttributeID, tValuePtr>{kEndOfBlock, nullptr}};
    const auto length = static_cast<std::uint32_t>(_read(4));
    if (_damaged(status)) return std::nullopt;
    if (tag == static_cast<std::uint16_t>(tTag::elementWise)) {
      if (inElementList) return raise(status, kErrorInvalidArgument), std::nullopt;
      return _elementWise(status);
    }
    if (tag > static_cast<std::uint16_t>(tTag::absoluteTime)) {
      // A record of a kind this reader does not know is skipped whole.
      if (length > _reader.remaining()) return raise(status, kErrorInvalidArgument), std::nullopt;
      _view.skip(length);
      return tRead{std::pair<tAttributeID, tValuePtr>{kSkipped, nullptr}};
    }
    const auto id = static_cast<tAttributeID>(_read(4));
    tValuePtr value;
    switch (static_cast<tTag>(tag)) {
      case tTag::i32:
        value = _number<std::int32_t>();
        break;
      case tTag::u32:
        value = _number<std::uint32_t>();
        break;
      case tTag::i64:
        value = _number<std::int64_t>();
        break;
      case tTag::u64:
        value = _number<std::uint64_t>();
        break;
      case tTag::f64:
        value = _number<double>();
        break;
      case tTag::string:
        value = std::make_unique<tValue<tCaseInsensitiveWString>>(_text());
        break;
      case tTag::i32List:
        value = _numbers<std::int32_t>();
        break;
      case tTag::u32List:
        value = _numbers<std::uint32_t>();
        break;
      case tTag::i64List:
        value = _numbers<std::int64_t>();
        break;
      case tTag::u64List:
        value = _numbers<std::uint64_t>();
        break;
      case tTag::f64List:
        value = _numbers<double>();
        break;
      case tTag::stringList: {
        const std::uint32_t count = _reader.readCount(4, _code);
        std::vector<tCaseInsensitiveWString> texts;
        for (std::uint32_t i = 0; i < count && !_reader.hasEnded(); ++i) texts.push_back(_text());
        value = std::make_unique<tValue<std::vector<tCaseInsensitiveWString>>>(texts);
        break;
      }
      case tTag::channelName:
      case tTag::scaleName: {
        tCaseInsensitiveWString name;
        if (!_name(tag == 12 ? _channelNames : _scaleNames, name, status)) return std::nullopt;
        value = std::make_unique<tValue<tCaseInsensitiveWString>>(name);
        break;
      }
      case tTag::channelNameList:
      case tTag::scaleNameList: {
        const std::uint32_t count = _reader.readCount(4, _code);
        std::vector<tCaseInsensitiveWString> names(count);
        for (auto& name : names)
          if (!_name(tag == 14 ? _channelNames : _scaleNames, name, status)) return std::nullopt;
        value = std::make_unique<tValue<std::vector<tCaseInsensitiveWString>>>(names);
        break;
      }
      case tTag::absoluteTime: {
        std::uint64_t words[4];
        for (std::uint64_t& word : words) word = _read(4);
        tSSTimeAbsolute time;
        time.seconds = static_cast<std::int64_t>(words[0] << 32 | words[1]);
        time.fraction = words[2] << 32 | words[3];
        value = std::make_unique<tValue<tSSTimeAbsolute>>(time);
        break;
      }
      default:
        break;
    }
    if (_damaged(status)) return std::nullopt;
    return tRead{std::pair<tAttributeID, tValuePtr>{id, std::move(value)}};
  }

  template <class T>
  static bool _append(std::vector<T>& list, const iValue& element) {
    const T* typed = as<T>(element);
    if (typed) list.push_back(*typed);
    return typed != nullptr;
  }

  tRead _elementWise(tStatus2& status) {
    std::optional<tAttributeID> id;
    std::vector<tValuePtr> elements;
    for (;;) {
      tRead element = _record(true, status);
      if (!element) return std::nullopt;
      if (!element->second) {
        if (element->first == kEndOfBlock) break;
        continue;
      }
      if (!id) id = element->first;
      elements.push_back(std::move(element->second));
    }
    if (!id) return tRead{std::pair<tAttributeID, tValuePtr>{kSkipped, nullptr}};
    tAttributeType type = declaredType(*id);
    if (type > kAttributeTypeString) {
      // Not declared as a scalar: the first element's kind decides.
      const int rank = elements.front()->rank();
      type = rank == 5    ? kAttributeTypeI32
             : rank == 6  ? kAttributeTypeU32
             : rank == 8  ? kAttributeTypeI64
             : rank == 9  ? kAttributeTypeU64
             : rank == 10 ? kAttributeTypeF64
                          : kAttributeTypeString;
    }
    auto build = [&]<class T>(std::type_identity<T>) -> tValuePtr {
      std::vector<T> list;
      for (const tValuePtr& each : elements)
        if (!_append(list, *each)) return nullptr;
      return std::make_unique<tValue<std::vector<T>>>(list);
    };
    tValuePtr value;
    switch (type) {
      case kAttributeTypeI32:
        value = build(std::type_identity<std::int32_t>{});
        break;
      case kAttributeTypeU32:
        value = build(std::type_identity<std::uint32_t>{});
        break;
      case kAttributeTypeI64:
        value = build(std::type_identity<std::int64_t>{});
        break;
      case kAttributeTypeU64:
        value = build(std::type_identity<std::uint64_t>{});
        break;
      case kAttributeTypeF64:
        value = build(std::type_identity<double>{});
        break;
      default:
        value = build(std::type_identity<tCaseInsensitiveWString>{});
        break;
    }
    if (!value) return raise(status, kErrorWrongClass, {{kUsageAttribute, tPropertyID{*id}}}), std::nullopt;
    return tRead{std::pair<tAttributeID, tValuePtr>{*id, std::move(value)}};
  }

  nQWZYSL100::tArrayReader<unsigned char> _view;
  nQWZYSL100::tByteArrayDataReader _reader;
  const tAttributeBlockNames& _channelNames;
  const tAttributeBlockNames& _scaleNames;
  tLongStatus _code = 0;
};

}  // namespace

void tAttributeDataBlockPropertyBagConverter::convertPropertyBagToBlock(const tPropertyBag& bag,
                                                                        tAttributeBlockBytes& block,
                                                                        tAttributeBlockNames& channelNames,
                                                                        tAttributeBlockNames& scaleNames,
                                                                        tStatus2& status) {
  if (status.isFatal()) return;
  try {
    tBlockWriter writer(channelNames, scaleNames, status);
    for (tAttributeID id : kLeadingAttributes)
      if (const iValue* value = bag.findValue(id)) writer.record(id, *value);
    for (const auto& [id, value] : bag) {
      if (!value ||
          std::find(kLeadingAttributes.begin(), kLeadingAttributes.end(), id) != kLeadingAttributes.end())
        continue;
      writer.record(id, *value);
    }
    writer.finish(block);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tAttributeDataBlockPropertyBagConverter::convertBlockToPropertyBag(
    const tAttributeBlockBytes& block, const tAttributeBlockNames& channelNames,
    const tAttributeBlockNames& scaleNames, tPropertyBag& bag, tStatus2& status) {
  if (status.isFatal() || block.empty()) return;
  try {
    tBlockReader reader(block, channelNames, scaleNames);
    while (reader.record(bag, status)) {
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  if (status.isFatal()) bag.clear();
}

}  // namespace nQWMS100
