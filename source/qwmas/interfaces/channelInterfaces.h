#pragma once

/// What the measurement and configuration interfaces ask of a task's channels, devices and saved form,
/// answered by the channel-task and device-task expert data through the task's interface query. Every
/// operation takes the status last and does nothing when it already holds an error. Used by the task's
/// one caller thread.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "qwkvra/rows.h"
#include "qwmel/attributes/iAttribute.h"
#include "qwmel/channels/tPhysicalChannelConfiguration.h"
#include "qwmel/interfaces/experts.h"
#include "qwobku/tObject.h"

namespace nQWMEL200 {
class iAttributeTransaction;
class tLocalChannelSpecification;
}  // namespace nQWMEL200

namespace nQWMS100 {
class tURL;
}

namespace nQWMAS100 {

using nQWKVRA100::tAttributeID;
using nQWKVRS100::tCaseInsensitiveWString;
using nQWMEL200::tAttributeList;
using nQWMEL200::tNameList;
using nQWSDX100::tStatus2;

class tDevicePathSpecification;

using tAttributeTransactionList = std::vector<nQWMEL200::iAttributeTransaction*>;

/// Adds, lists, saves and removes the task's channels. Channel order is the order of adding.
class iChannelManager : public virtual nQWOBK100::tObject {
  QW_CLASS(iChannelManager, nQWOBK100::tObject)
 public:
  /// -200489 for a name already in the task, -200479 while the task runs.
  virtual void createLocalChannel(const nQWMEL200::tLocalChannelSpecification& specification,
                                  tStatus2& status) = 0;
  virtual void loadGlobalChannel(const tCaseInsensitiveWString& name, tStatus2& status) = 0;
  virtual void getChannelNames(tNameList& names, tStatus2& status) = 0;
  /// The attribute of every channel, appended; -200452 when a channel lacks it.
  virtual void getChannelAttributes(tAttributeID id, tAttributeList& attributes, tStatus2& status) = 0;
  virtual void getChannelAttributes(const tNameList& channelNames, tAttributeID id,
                                    tAttributeList& attributes, tStatus2& status) = 0;
  /// The channels whose expert holds the attribute; the list is emptied first.
  virtual void getChannelNamesWithAttribute(tAttributeID id, tNameList& names, tStatus2& status) = 0;
  virtual void getPhysicalChannelConfigurations(const tNameList& channelNames,
                                                nQWMEL200::tPhysicalChannelConfigurationList& configurations,
                                                tStatus2& status) = 0;
  /// Saves one channel as a stored global channel.
  virtual void saveChannel(const tCaseInsensitiveWString& channelName, const tCaseInsensitiveWString& saveAs,
                           const tCaseInsensitiveWString& author, std::uint32_t locked,
                           std::uint32_t deletionProhibited, std::uint32_t savedFromInterface,
                           tStatus2& status, std::uint32_t overwrite,
                           std::uint32_t reportVerificationErrors) = 0;
  /// The same with an empty author and the three flags 0.
  virtual void saveChannel(const tCaseInsensitiveWString& channelName, const tCaseInsensitiveWString& saveAs,
                           tStatus2& status, std::uint32_t overwrite,
                           std::uint32_t reportVerificationErrors) = 0;
  virtual void makeChannelLocal(const tCaseInsensitiveWString& name, tStatus2& status) = 0;
  /// Copies every channel into another task's expert data.
  virtual void copyChannelsTo(nQWOBK100::tObject* target, tStatus2& status) = 0;
  virtual void loadGlobalChannels(const tNameList& names, tStatus2& status) = 0;
  /// -200486 for a name that is not in the task.
  virtual void removeChannel(const tCaseInsensitiveWString& name, tStatus2& status) = 0;
  virtual std::uint32_t isChannelGlobal(const tCaseInsensitiveWString& name, tStatus2& status) = 0;
  virtual void getChannelAttributesAndTransactions(tAttributeID id, tAttributeList& attributes,
                                                   tAttributeTransactionList& transactions,
                                                   tStatus2& status) = 0;
  virtual void getChannelAttributesAndTransactions(const tNameList& channelNames, tAttributeID id,
                                                   tAttributeList& attributes,
                                                   tAttributeTransactionList& transactions,
                                                   tStatus2& status) = 0;
  /// The name as the task spells it.
  virtual void getCanonicalChannelName(const tCaseInsensitiveWString& name,
                                       tCaseInsensitiveWString& canonical, tStatus2& status) = 0;
};

/// Saves the whole task.
class iTaskManager : public virtual nQWOBK100::tObject {
  QW_CLASS(iTaskManager, nQWOBK100::tObject)
 public:
  /// -200484 for a stored task of that name without `overwrite`.
  virtual void saveTask(const tCaseInsensitiveWString& taskName, const tCaseInsensitiveWString& author,
                        std::uint32_t locked, std::uint32_t deletionProhibited,
                        std::uint32_t savedFromInterface, tStatus2& status, std::uint32_t overwrite,
                        std::uint32_t reportVerificationErrors) = 0;
  virtual void saveTask(const tCaseInsensitiveWString& taskName, tStatus2& status, std::uint32_t overwrite,
                        std::uint32_t reportVerificationErrors) = 0;
  virtual void setTaskDescription(const tCaseInsensitiveWString& description, tStatus2& status) = 0;
  virtual void getTaskDescription(tCaseInsensitiveWString& description, tStatus2& status) = 0;
  /// The task with its local channels and the custom scales they use (taken from the storage of
  /// `scales`), as the text of a string storage in `format` (nQWMS100::tURL::tFileFormat). Author "movra",
  /// verification errors reported.
  virtual void saveTaskToString(const nQWMS100::tURL& scales, const tCaseInsensitiveWString& taskName,
                                std::uint32_t format, std::u16string& text, tStatus2& status) = 0;
  virtual void saveTaskToString(const nQWMS100::tURL& scales, const tCaseInsensitiveWString& taskName,
                                const tCaseInsensitiveWString& author, std::uint32_t reportVerificationErrors,
                                std::uint32_t format, std::u16string& text, tStatus2& status) = 0;
};

/// Expands attribute contexts over the task's channels for the measurement interface.
class iChannelContextExpander : public virtual nQWOBK100::tObject {
  QW_CLASS(iChannelContextExpander, nQWOBK100::tObject)
 public:
  virtual void expandChannelContext(tAttributeID id, tNameList& contexts, tStatus2& status) = 0;
  virtual void expandChannelContext(tAttributeID id, const tNameList& channelNames, tNameList& contexts,
                                    tStatus2& status) = 0;
};

class iAssistantTaskAccessor : public virtual nQWOBK100::tObject {
  QW_CLASS(iAssistantTaskAccessor, nQWOBK100::tObject)
 public:
  virtual std::uint32_t isAssistantTask(tStatus2& status) = 0;
  virtual void getEndpointDeviceIdentifier(const tCaseInsensitiveWString& channelName,
                                           std::u16string& identifier, tStatus2& status) = 0;
};

class iDeviceNamesAccessor : public virtual nQWOBK100::tObject {
  QW_CLASS(iDeviceNamesAccessor, nQWOBK100::tObject)
 public:
  virtual void getDeviceNames(tNameList& names, tStatus2& status) = 0;
};

/// The devices of a device task, each with its expert path.
class iDevicePathManager : public virtual nQWOBK100::tObject {
  QW_CLASS(iDevicePathManager, nQWOBK100::tObject)
 public:
  /// A failure leaves no entry behind.
  virtual void addDevicePath(const tDevicePathSpecification& path, tStatus2& status) = 0;
  /// One attribute per device, in device order.
  virtual void getDeviceAttributes(tAttributeID id, tAttributeList& attributes, tStatus2& status) = 0;
  virtual void getDeviceAttributes(const tNameList& deviceNames, tAttributeID id, tAttributeList& attributes,
                                   tStatus2& status) = 0;
  virtual void getDeviceNames(tNameList& names, tStatus2& status) = 0;
};

}  // namespace nQWMAS100
