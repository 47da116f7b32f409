#pragma once

/// The simulated expert, with which tasks are configured and driven without hardware: an attribute store
/// over a table of nearly every attribute the library knows, each with a fixed dummy value, and a
/// multi-attribute accessor of two items, "foo1" and "foo2". Every request of an attribute through a get
/// operation is noted process-wide as the last queried attribute ID. Created by class name through the
/// test expert-configuration storage; used by the thread of the task's current operation.

#include <cstdint>

#include "qwmas/assistant/tAttributeStoreExpert.h"

namespace nQWMSAI100 {

using nQWKVRA100::tAttributeID;
using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tDummyExpert;

/// The generated table: a new attribute of the ID with its dummy default and the expert's facade as
/// owner; -200452 for an ID outside the table, null without an error for the one ID that names no class.
nQWMEL200::iAttribute* tDummyExpertGen(const tDummyExpert& expert, tAttributeID id, tStatus2& status);

class tDummyExpert final : public nQWMAS100::tAttributeStoreExpert {
  QW_CLASS(tDummyExpert, nQWMAS100::tAttributeStoreExpert)
 public:
  nQWMEL200::iAttribute* createAttribute(tAttributeID id, tStatus2& status) override;

  /// Shared by every simulated expert of the process.
  static std::uint32_t getLastQueriedAttribute();
  static void clearLastQueriedAttribute();

  /// "foo1" and "foo" reach the first item, "foo2" and "foo" the second (ignoring case); other names none.
  void getNamedAttributes(tAttributeID id, const tCaseInsensitiveWString& itemName,
                          nQWMEL200::tAttributeList& attributes, tStatus2& status) override;
  void getAttributes(tAttributeID id, nQWMEL200::tAttributeList& attributes, tStatus2& status) override;
  void getNamedAttributeOwnerNames(tAttributeID id, const tCaseInsensitiveWString& itemName,
                                   nQWMEL200::tNameList& names, tStatus2& status) override;
  void getAttributeOwnerNames(tAttributeID id, nQWMEL200::tNameList& names, tStatus2& status) override;
  /// The channel experts stay until this expert goes.
  void destroyChannelExpert(const tCaseInsensitiveWString& channelName, tStatus2& status) override;

 protected:
  /// The names of a scoped request are not looked at.
  bool _isInScope(const nQWMEL200::tNameList&) const override { return true; }
  /// -89000, except on the channel side, which answers null.
  void _noteNoObject(nQWMAS100::tAttributeSide side, tStatus2& status) const override;
  void _noteRequested(tAttributeID id) override;

 private:
  nQWMAS100::tAttributeMap _firstItemAttributes;
  nQWMAS100::tAttributeMap _secondItemAttributes;

 public:
  ~tDummyExpert() override;
};

}  // namespace nQWMSAI100
