#pragma once

/// The expert of every channel and scale of a task made for the interactive assistant: an attribute store
/// whose table is the assistant's whole knowledge of attributes (an ID outside it does not exist for an
/// assistant task and is answered with null, without an error). It saves the channel type and the
/// measurement type first, so that a loaded channel knows its kind before its other settings. Created by
/// class name; used by the thread of the task's current operation.

#include "qwmas/assistant/tAttributeStoreExpert.h"

namespace nQWMAS100 {

class tAssistantTaskExpert final : public tAttributeStoreExpert {
  QW_CLASS(tAssistantTaskExpert, tAttributeStoreExpert)
 public:
  nQWMEL200::iAttribute* createAttribute(tAttributeID id, tStatus2& status) override;

  /// One attribute per ID, whatever the device name; null, appended too, for an ID outside the table.
  void getNamedAttributes(tAttributeID id, const tCaseInsensitiveWString& deviceName,
                          nQWMEL200::tAttributeList& attributes, tStatus2& status) override;
  void getAttributes(tAttributeID id, nQWMEL200::tAttributeList& attributes, tStatus2& status) override;
  /// The assistant names no devices.
  void getNamedAttributeOwnerNames(tAttributeID id, const tCaseInsensitiveWString& deviceName,
                                   nQWMEL200::tNameList& names, tStatus2& status) override;
  void getAttributeOwnerNames(tAttributeID id, nQWMEL200::tNameList& names, tStatus2& status) override;

 protected:
  /// A request within named objects reaches nothing.
  bool _isInScope(const nQWMEL200::tNameList& names) const override { return names.empty(); }
  void _noteNoObject(tAttributeSide, tStatus2&) const override {}
  /// The channel type, its measurement type and 0x2268 first, then the rest.
  void _exportChannelAttributes(nQWOBK100::iObjectWriter& writer, tStatus2& status) override;
};

}  // namespace nQWMAS100
