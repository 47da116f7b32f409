#pragma once

/// The states of the text translator. The translator renders no piece itself: it hands every piece of a
/// report item to its current state, and picks the state afresh at each item's usage. Every operation takes
/// the status last; all but translateHeader return the piece's text, possibly empty. Once the status holds
/// an error, every piece is empty except the copy of a non-empty string.

#include <cstdint>
#include <string>

#include "qwmerc/strings/iStringResource.h"
#include "qwmerc/valueFormatting.h"
#include "qwobku/tGUID.h"
#include "qwosku/types.h"

namespace nQWMERC100 {

class iTranslatorState {
 public:
  virtual ~iTranslatorState() = default;
  virtual std::u16string translateI64(const std::int64_t& value, tStatus2& status) = 0;
  virtual std::u16string translateF64(double value, tStatus2& status) = 0;
  virtual std::u16string translateU32(std::uint32_t value, tStatus2& status) = 0;
  virtual std::u16string translateU64(const std::uint64_t& value, tStatus2& status) = 0;
  virtual std::u16string translateString(const std::u16string& value, tStatus2& status) = 0;
  virtual std::u16string translateI32(std::int32_t value, tStatus2& status) = 0;
  virtual std::u16string translateNewline(tStatus2& status) = 0;
  virtual std::u16string translateListSeparator(tStatus2& status) = 0;
  virtual std::u16string translateUsage(std::uint32_t usage, tStatus2& status) = 0;
  virtual std::u16string translateItemEnd(tStatus2& status) = 0;
  virtual std::u16string translateUsageSeparator(tStatus2& status) = 0;
  virtual std::u16string translateRangeSeparator(tStatus2& status) = 0;
  /// Works on the item's text built so far, in place.
  virtual void translateHeader(std::u16string& text, tStatus2& status) = 0;
  virtual std::u16string translateGUID(const nQWOBK100::tGUID& value, tStatus2& status) = 0;
  virtual std::u16string translatePropertyID(std::int32_t attributeID, tStatus2& status) = 0;
  virtual std::u16string translateEnumValue(std::int32_t attributeID, std::int32_t value,
                                            tStatus2& status) = 0;
  virtual std::u16string translateEmptyContainer(tStatus2& status) = 0;
  virtual std::u16string translateTimeAbsolute(const tSSTimeAbsolute& value, tStatus2& status) = 0;
};

/// Renders nothing: every piece is empty and a header stays as it is. The other states start from it.
class tSilentTranslatorState : public virtual iTranslatorState {
 public:
  std::u16string translateI64(const std::int64_t&, tStatus2&) override { return {}; }
  std::u16string translateF64(double, tStatus2&) override { return {}; }
  std::u16string translateU32(std::uint32_t, tStatus2&) override { return {}; }
  std::u16string translateU64(const std::uint64_t&, tStatus2&) override { return {}; }
  std::u16string translateString(const std::u16string&, tStatus2&) override { return {}; }
  std::u16string translateI32(std::int32_t, tStatus2&) override { return {}; }
  std::u16string translateNewline(tStatus2&) override { return {}; }
  std::u16string translateListSeparator(tStatus2&) override { return {}; }
  std::u16string translateUsage(std::uint32_t, tStatus2&) override { return {}; }
  std::u16string translateItemEnd(tStatus2&) override { return {}; }
  std::u16string translateUsageSeparator(tStatus2&) override { return {}; }
  std::u16string translateRangeSeparator(tStatus2&) override { return {}; }
  void translateHeader(std::u16string&, tStatus2&) override {}
  std::u16string translateGUID(const nQWOBK100::tGUID&, tStatus2&) override { return {}; }
  std::u16string translatePropertyID(std::int32_t, tStatus2&) override { return {}; }
  std::u16string translateEnumValue(std::int32_t, std::int32_t, tStatus2&) override { return {}; }
  std::u16string translateEmptyContainer(tStatus2&) override { return {}; }
  std::u16string translateTimeAbsolute(const tSSTimeAbsolute&, tStatus2&) override { return {}; }
};

/// Renders every piece: numbers, strings, labels and separators from the string resource, device names
/// and times. Without a string resource the looked-up pieces are empty.
class tReportableTranslatorState : public virtual iTranslatorState {
 public:
  std::u16string translateI64(const std::int64_t& value, tStatus2& status) override;
  std::u16string translateF64(double value, tStatus2& status) override;
  std::u16string translateU32(std::uint32_t value, tStatus2& status) override;
  std::u16string translateU64(const std::uint64_t& value, tStatus2& status) override;
  /// An empty string is term 24.
  std::u16string translateString(const std::u16string& value, tStatus2& status) override;
  std::u16string translateI32(std::int32_t value, tStatus2& status) override;
  std::u16string translateNewline(tStatus2& status) override;
  std::u16string translateListSeparator(tStatus2& status) override;
  std::u16string translateUsage(std::uint32_t usage, tStatus2& status) override;
  std::u16string translateItemEnd(tStatus2& status) override;
  std::u16string translateUsageSeparator(tStatus2& status) override;
  std::u16string translateRangeSeparator(tStatus2& status) override;
  /// Replaces the text with what the resource's addHeader makes of it.
  void translateHeader(std::u16string& text, tStatus2& status) override;
  /// The configured device name, or term 9.
  std::u16string translateGUID(const nQWOBK100::tGUID& value, tStatus2& status) override;
  /// The attribute's name, as table 2 has it; the ID in decimal without a resource.
  std::u16string translatePropertyID(std::int32_t attributeID, tStatus2& status) override;
  /// The value's name, or the value in decimal.
  std::u16string translateEnumValue(std::int32_t attributeID, std::int32_t value, tStatus2& status) override;
  std::u16string translateEmptyContainer(tStatus2& status) override;
  /// Date, time and " UTC"; -50175 when the time has no file time.
  std::u16string translateTimeAbsolute(const tSSTimeAbsolute& value, tStatus2& status) override;

  const iStringResource* stringResource = nullptr;
  std::uint32_t precision = 0;

 private:
  std::u16string _look(tStringTableID table, std::int32_t code, tStatus2& status) const;

  /// The side of the limit that the item's usage gives: its numbers show values that the limit allows.
  tLimitSide _limitSide = tLimitSide::kNone;
};

/// Hides an item.
class tNullTranslatorState : public tSilentTranslatorState {};

/// Renders like the state it wraps, without the separator after the usage label: header items.
class tIndentableTranslatorState : public virtual iTranslatorState {
 public:
  explicit tIndentableTranslatorState(iTranslatorState& inner) : _inner(inner) {}

  std::u16string translateI64(const std::int64_t& v, tStatus2& s) override {
    return _inner.translateI64(v, s);
  }
  std::u16string translateF64(double v, tStatus2& s) override { return _inner.translateF64(v, s); }
  std::u16string translateU32(std::uint32_t v, tStatus2& s) override { return _inner.translateU32(v, s); }
  std::u16string translateU64(const std::uint64_t& v, tStatus2& s) override {
    return _inner.translateU64(v, s);
  }
  std::u16string translateString(const std::u16string& v, tStatus2& s) override {
    return _inner.translateString(v, s);
  }
  std::u16string translateI32(std::int32_t v, tStatus2& s) override { return _inner.translateI32(v, s); }
  std::u16string translateNewline(tStatus2& s) override { return _inner.translateNewline(s); }
  std::u16string translateListSeparator(tStatus2& s) override { return _inner.translateListSeparator(s); }
  std::u16string translateUsage(std::uint32_t u, tStatus2& s) override { return _inner.translateUsage(u, s); }
  std::u16string translateItemEnd(tStatus2& s) override { return _inner.translateItemEnd(s); }
  std::u16string translateUsageSeparator(tStatus2&) override { return {}; }
  std::u16string translateRangeSeparator(tStatus2& s) override { return _inner.translateRangeSeparator(s); }
  void translateHeader(std::u16string& text, tStatus2& s) override { _inner.translateHeader(text, s); }
  std::u16string translateGUID(const nQWOBK100::tGUID& v, tStatus2& s) override {
    return _inner.translateGUID(v, s);
  }
  std::u16string translatePropertyID(std::int32_t id, tStatus2& s) override {
    return _inner.translatePropertyID(id, s);
  }
  std::u16string translateEnumValue(std::int32_t id, std::int32_t v, tStatus2& s) override {
    return _inner.translateEnumValue(id, v, s);
  }
  std::u16string translateEmptyContainer(tStatus2& s) override { return _inner.translateEmptyContainer(s); }
  std::u16string translateTimeAbsolute(const tSSTimeAbsolute& v, tStatus2& s) override {
    return _inner.translateTimeAbsolute(v, s);
  }

 private:
  iTranslatorState& _inner;
};

/// Renders nothing and keeps the last value of type T that it was given: the item that sets the number
/// of digits of later doubles.
template <class T>
class tCapturingTranslatorState : public tSilentTranslatorState {
 public:
  explicit tCapturingTranslatorState(T initial) : defaultValue(initial), capturedValue(initial) {}
  std::u16string translateU32(std::uint32_t value, tStatus2&) override {
    if constexpr (std::is_same_v<T, std::uint32_t>) capturedValue = value;
    return {};
  }

  T defaultValue;
  T capturedValue;
};

extern template class tCapturingTranslatorState<std::uint32_t>;

}  // namespace nQWMERC100
