#pragma once

/// How the measurement API reaches the attribute objects of a task: through the interfaces that the task
/// offers by class, for its channels, its devices, its timing and clock- and trigger-master devices, its
/// reader and its writer. The functions here find the objects, bracket channel writes in the channels'
/// attribute transactions, move the task's attributes between verified and not verified, and name the
/// channel or device of a failure. The typed reads and writes over these lists are in
/// attributeTemplates.h.
///
/// Nothing here owns an attribute object or takes a lock: the objects belong to the task's experts, and
/// excluding other users of the task is the caller's business. Every function takes the status last and
/// does nothing (returning null or false) when it already holds an error, unless it says otherwise.

#include <cstdint>
#include <list>
#include <vector>

#include "qwkvra/rows.h"
#include "qwkvra/status/general.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmarlet/raise.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/interfaces/syncInterfaces.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmsai/tasks/tTask.h"

namespace nQWAVL100 {
class iValue;
}

namespace nQWMSAI100 {

using nQWKVRA100::tAttributeID;
using nQWKVRA100::tStatusCode;
using nQWKVRS100::tCaseInsensitiveWString;
using nQWMAS100::iTask;
using nQWSDX100::tStatus2;

using tNameList = std::list<tCaseInsensitiveWString>;
/// Attribute objects in the order the task's interface gives them; not owned.
using tAttributeList = nQWMEL200::tAttributeList;
using tAttributeTransactionList = nQWMAS100::tAttributeTransactionList;

/// False, and -200088, for a null task handle; false when the status holds an error.
bool isUsableTask(const tTask* task, tStatus2& status);

// ---- transactions and the task's verification state

/// Begins each transaction in order; at the first failure ends, newest first, those already begun, each
/// under a status of its own. The caller's status keeps the begin error.
void beginAttributeTransaction(const tAttributeTransactionList& transactions, tAttributeID id,
                               tStatus2& status);
/// Ends every transaction in order, each under a fresh status merged into the caller's: the first error,
/// else the first warning, survives. Runs also when the status holds an error.
void endAttributeTransaction(const tAttributeTransactionList& transactions, tAttributeID id,
                             tStatus2& status);
/// Moves a verified task's attributes back to not verified; -89000 when the task has no attribute-state
/// facade.
void setAttributeStateNotVerified(iTask& task, tStatus2& status);
/// Verifies the task's attributes, so that coerced values are current; -89000 as above, and -200478 naming
/// the task for a task without channels.
void verifyAttributes(iTask& task, tStatus2& status);

// ---- channels

/// The attribute objects of the ID on the listed channels, all channels for an empty list; -200452 when
/// the task has no channel manager.
void getChannelAttributeList(iTask& task, tAttributeID id, const tNameList& channels,
                             tAttributeList& attributes, tStatus2& status);
/// The same, also collecting the attribute transactions of the channels' experts.
void getChannelAttributeList(iTask& task, tAttributeID id, const tNameList& channels,
                             tAttributeList& attributes, tAttributeTransactionList& transactions,
                             tStatus2& status);
/// The one attribute object of one channel: -200643 for several names or a named channel with other than
/// one object, -200642 for no name and a task with other than one object.
nQWMEL200::iAttribute* getChannelAttributePtr(tTask& task, tNameList channels, tAttributeID id,
                                              tStatus2& status);
/// The channel of the `index`th object of getChannelAttributeList over the same names; `name` stays as it
/// is for an index past the end.
void getChannelAttributeErrorContext(iTask& task, tAttributeID id, const tNameList& channels,
                                     std::uint32_t index, tCaseInsensitiveWString& name, tStatus2& status);

// ---- timing, clock and trigger masters

/// Timing attribute objects of the ID on every device (empty list) or on each listed device in list order;
/// -200452 when the task offers no multi-device timing expert.
void getTimingAttributePtrList(iTask& task, const tNameList& devices, tAttributeID id,
                               tAttributeList& attributes, tStatus2& status);
/// One object per listed device from the clock master, or the clock master's own for an empty list.
void getClockMasterTimingAttributePtrList(iTask& task, const tNameList& devices, tAttributeID id,
                                          tAttributeList& attributes, tStatus2& status);
void getTriggerMasterTimingAttributePtrList(iTask& task, const tNameList& devices, tAttributeID id,
                                            tAttributeList& attributes, tStatus2& status);
/// True for the IDs that the trigger-master devices serve, false for those of the clock masters.
bool isTriggerMasterTimingAttribute(tAttributeID id);

// ---- reader, writer and devices

/// The reader expert's (writer expert's) object of the ID: -200092 without that expert, -200452 when it
/// has no such object.
nQWMEL200::iAttribute* getReadAttributePtr(tTask& task, tAttributeID id, tStatus2& status);
nQWMEL200::iAttribute* getWriteAttributePtr(tTask& task, tAttributeID id, tStatus2& status);

/// The multi-attribute objects of the ID on every device (empty list) or on each listed device; -200452
/// when the task has no device multi-attribute accessor.
void getDeviceMultiAttributeList(iTask& task, tAttributeID id, const tNameList& devices,
                                 tAttributeList& attributes, tStatus2& status);
/// -200625 for several devices or a named device with other than one object, -200624 for no device and a
/// task with other than one object.
nQWMEL200::iAttribute* getDeviceMultiAttributePtr(tTask& task, const tNameList& devices, tAttributeID id,
                                                  tStatus2& status);
void getDeviceMultiAttributeErrorContext(iTask& task, tAttributeID id, const tNameList& devices,
                                         std::uint32_t index, tCaseInsensitiveWString& name,
                                         tStatus2& status);
/// The device attribute objects of the ID on every device, or on the named one; -89000 when the task has
/// no multi-device device attribute accessor.
void getDeviceAttributePtrVtr(iTask& task, tAttributeID id, nQWMAS100::tAttributeVector& attributes,
                              tStatus2& status);
void getDeviceAttributePtrVtr(iTask& task, tAttributeID id, nQWMAS100::tAttributeVector& attributes,
                              const tCaseInsensitiveWString& device, tStatus2& status);

// ---- device capabilities outside a task

/// A capability attribute of a device, or of its physical channel ("Dev1/ai0"), read, written or reset
/// through the device's driver client; the name may carry "::||::hostname=" or "::||::URL=". -200197
/// naming the device and the attribute when the driver client cannot do it.
void getDeviceCapabilitiesAttribute(const tCaseInsensitiveWString& name, tAttributeID& id,
                                    nQWAVL100::iValue& value, tStatus2& status);
void setDeviceCapabilitiesAttribute(const tCaseInsensitiveWString& name, tAttributeID& id,
                                    const nQWAVL100::iValue& value, tStatus2& status);
void resetDeviceCapabilitiesAttribute(const tCaseInsensitiveWString& name, tAttributeID& id,
                                      tStatus2& status);

// ---- casts

/// The object as a double (32-bit signed) attribute: null at once when the status is negative; null and
/// -89000 (unless an error is held) for a null object or one of another class.
nQWMEL200::tAttribute<double>* castToF64Attribute(nQWMEL200::iAttribute* attribute,
                                                  nQWOBK100::tLongStatus* status);
nQWMEL200::tAttribute<std::int32_t>* castToI32Attribute(nQWMEL200::iAttribute* attribute,
                                                        nQWOBK100::tLongStatus* status);

}  // namespace nQWMSAI100
