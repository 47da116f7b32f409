#pragma once

/// The base of string packs: a registry of string tables by table ID that answers every table but 3 (the
/// value names, which each pack answers itself through getEnumString). The tables belong to the pack,
/// which registers them before the first look-up. No lock: registrations and look-ups must not overlap.

#include <unordered_map>

#include "qwmerc/strings/iStringResource.h"
#include "qwmerc/strings/tStringTableBase.h"

namespace nQWMERC100 {

class tStringResourceBase : public virtual iStringResource {
  QW_CLASS(tStringResourceBase, iStringResource)
 public:
  tStringResourceBase() = default;
  tStringResourceBase(const tStringResourceBase&) = delete;
  tStringResourceBase& operator=(const tStringResourceBase&) = delete;
  ~tStringResourceBase() override = default;

  /// Appends the value name of `value` of the attribute `attributeID`; non-zero when there is one.
  virtual std::uint32_t getEnumString(std::int32_t attributeID, std::int32_t value, tStatus2& status,
                                      std::u16string& output) const = 0;

  std::uint32_t getString(tStringTableID table, std::int32_t code, std::int32_t subIndex, tStatus2& status,
                          std::u16string& output) const override;
  std::uint32_t getString(tStringTableID table, std::int32_t code, tStatus2& status,
                          std::u16string& output) const override;
  /// Appends the text unchanged.
  void addHeader(const std::u16string& text, tStatus2& status, std::u16string& output) const override;
  /// 0: the C layout.
  std::uint32_t isGraphiq() const override { return 0; }

 protected:
  /// An ID that is registered already keeps its first table.
  void _registerStringTable(tStringTableID table, const iStringTable* strings);
  void _unregisterStringTableFor(tStringTableID table);
  std::uint32_t _getTableString(std::int32_t code, tStringTableID table, tStatus2& status,
                                std::u16string& output) const;

 private:
  std::unordered_map<tStringTableID, const iStringTable*> _tables;
  /// Set once a registration could not be stored: the registry then answers nothing.
  bool _failed = false;
};

}  // namespace nQWMERC100
