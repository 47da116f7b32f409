#pragma once

/// The expert data of a channel task: the task's channels, each a record with the channel expert and the
/// device expert that serve it, and the task-side interfaces through which channels are added, listed,
/// removed and saved, and through which channel-name and scale-name attributes reach the task's name
/// tables. Channel order is the order of adding. Owned by its channel task; used by the task's one caller
/// thread.

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "qwmas/experts/tTaskExpertData.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmel/interfaces/iChannelTaskFacade.h"

namespace nQWMSEL200 {
class iStreamExpert;
}

namespace nQWTVC100 {
class tDeviceConfiguration;
class tPhysicalChannelInfo;
class tTVCConfiguration;
}  // namespace nQWTVC100

namespace nQWMS100 {
class tChannelSpecification;
class tChannelTaskSpecification;
class tScaleSpecification;
class tURL;
}  // namespace nQWMS100

namespace nQWMAS100 {

class iStateAccessor;
class iChannelSpecificationLoader;

/// One stored channel to bring into the task.
struct tChannelLoadRequest {
  tCaseInsensitiveWString channelName;
  /// The task whose own channel is looked for first; empty for a global channel.
  tCaseInsensitiveWString taskName;
  std::uint32_t isListed = 1;
  std::uint32_t isExplicit = 1;
  std::uint32_t isExpertLoaded = 0;
};

/// One channel of a task.
struct tChannelInstanceData {
  tChannelInstanceData(const tCaseInsensitiveWString& name, const nQWOBK100::tGUID& componentGUID,
                       const nQWMEL200::tNameVector& physicalChannelNames,
                       const tCaseInsensitiveWString& endpointDeviceIdentifier, const tNameList& scaleNames,
                       std::uint32_t isExplicit, std::uint32_t isGlobal, std::uint32_t isListed,
                       std::uint32_t isExpertLoaded, tStatus2& status);

  tCaseInsensitiveWString name;
  nQWMEL200::tPhysicalChannelConfiguration physicalChannel;
  tCaseInsensitiveWString endpointDeviceIdentifier;
  tNameList scaleNames;
  std::uint32_t isExplicit = 0;
  std::uint32_t isGlobal = 0;
  std::uint32_t isListed = 0;
  std::uint32_t isExpertLoaded = 0;
  nQWMEL200::iChannelExpert* channelExpert = nullptr;
  nQWMEL200::iDeviceExpert* deviceExpert = nullptr;
  tDeviceExpertKey deviceExpertKey;
  std::vector<std::uint32_t> productNumbers;
  /// One entry per dependency added, so a name added twice is here twice.
  tNameList secondaryChannels;
  std::uint32_t dependencyCount = 0;
};

/// The magnitude of `value`, 2147483648 for the most negative one.
std::uint32_t absoluteValue(std::int32_t value);

class tChannelTaskExpertData : public tTaskExpertData,
                               public virtual iChannelContextExpander,
                               public virtual iChannelManager,
                               public virtual iTaskManager,
                               public virtual iAssistantTaskAccessor,
                               public virtual iDeviceNamesAccessor {
  QW_CLASS(tChannelTaskExpertData, tTaskExpertData, iChannelContextExpander, iChannelManager, iTaskManager,
           iAssistantTaskAccessor, iDeviceNamesAccessor)
 public:
  /// Takes the session as tTaskExpertData does.
  tChannelTaskExpertData(nQWMS100::iStorageSession*& session, tStatus2& status);
  /// No session, for the object broker's factory.
  tChannelTaskExpertData();
  ~tChannelTaskExpertData() override;
  tChannelTaskExpertData(const tChannelTaskExpertData&) = delete;
  tChannelTaskExpertData& operator=(const tChannelTaskExpertData&) = delete;

  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;
  void verify(tStatus2& status) override;

  void initialize(nQWMEL200::iChannelTaskFacade* facade, iStateAccessor* stateAccessor,
                  nQWMSEL200::iStreamExpert* streamExpert, tObserverManager* observers,
                  tTaskStateObserverRegistrarImplementation* registrar, tStatus2& status);
  /// The initialisation above, then the task stored under `taskName` in the task's storage is restored;
  /// -200485 when none is stored under that name.
  void initialize(nQWMEL200::iChannelTaskFacade* facade, iStateAccessor* stateAccessor,
                  nQWMSEL200::iStreamExpert* streamExpert, tObserverManager* observers,
                  tTaskStateObserverRegistrarImplementation* registrar,
                  const tCaseInsensitiveWString& taskName, tStatus2& status);

  /// Builds the task's channels, then its device, timing, read and write settings and its description.
  virtual void restoreFromSpecification(iChannelSpecificationLoader& loader,
                                        const nQWMS100::tChannelTaskSpecification& specification,
                                        tStatus2& status);
  /// As restoreFromSpecification, on another reference to `session`, which replaces the task's session on
  /// success; on failure the task keeps its session.
  virtual void restoreFromSpecificationInSession(const nQWMS100::tChannelTaskSpecification& specification,
                                                 nQWMS100::iStorageSession* session,
                                                 iChannelSpecificationLoader& loader, tStatus2& status);
  /// Brings one stored channel into the task.
  void loadChannel(iChannelSpecificationLoader& loader, const tChannelLoadRequest& request, tStatus2& status);
  /// All or nothing: on an error the requests before the failing one are undone.
  void loadChannels(iChannelSpecificationLoader& loader, const std::vector<tChannelLoadRequest>& requests,
                    tStatus2& status);
  /// Fills a fresh channel specification from the record, its attribute block last.
  void saveChannelSpecification(nQWMS100::tChannelSpecification& specification,
                                const tChannelInstanceData& record, tStatus2& status);
  void saveChannelAttributes(nQWMS100::tChannelSpecification& specification, tStatus2& status);
  void restoreChannelAttributes(const tCaseInsensitiveWString& name,
                                const nQWMS100::tChannelSpecification& specification, tStatus2& status);
  /// The task specification's channel list and blocks, the local channels' specifications and, with a
  /// session, the custom scales they use (each once).
  void buildTaskSpecification(nQWMS100::iStorageSession* session, nQWMS100::tChannelTaskSpecification& task,
                              std::vector<nQWMS100::tChannelSpecification>& channels,
                              std::vector<nQWMS100::tScaleSpecification>& scales, tStatus2& status);

  // What the channel-task facade forwards.
  virtual nQWMEL200::iChannelExpert* getChannelExpertPtr(const tCaseInsensitiveWString& name,
                                                         tStatus2& status);
  virtual void createLocalSecondaryChannel(const nQWMEL200::tLocalChannelSpecification& specification,
                                           const tCaseInsensitiveWString& primaryChannelName,
                                           tStatus2& status);
  virtual void loadGlobalSecondaryChannel(const tCaseInsensitiveWString& name,
                                          const tCaseInsensitiveWString& primaryChannelName,
                                          tStatus2& status);
  virtual std::uint32_t isChannelInTask(const tCaseInsensitiveWString& name, tStatus2& status);
  virtual void addSecondaryChannelDependency(const tCaseInsensitiveWString& secondaryName,
                                             const tCaseInsensitiveWString& primaryName, tStatus2& status);
  virtual void releaseSecondaryChannelDependency(const tCaseInsensitiveWString& secondaryName,
                                                 const tCaseInsensitiveWString& primaryName,
                                                 tStatus2& status);
  virtual void reclassifyChannelIfLocal(const tCaseInsensitiveWString& name, std::uint32_t isExplicit,
                                        tStatus2& status);
  virtual std::uint32_t translateFromNameToTableIndex(const tCaseInsensitiveWString& name,
                                                      nQWMEL200::iChannelTaskFacade::tTable table,
                                                      tStatus2& status);
  virtual const tCaseInsensitiveWString& translateFromTableIndexToName(
      std::uint32_t index, nQWMEL200::iChannelTaskFacade::tTable table, tStatus2& status);
  virtual void reclassifyChannel(const tCaseInsensitiveWString& name, std::uint32_t isExplicit,
                                 tStatus2& status);

  // iChannelManager
  void createLocalChannel(const nQWMEL200::tLocalChannelSpecification& specification,
                          tStatus2& status) override;
  void loadGlobalChannel(const tCaseInsensitiveWString& name, tStatus2& status) override;
  void getChannelNames(tNameList& names, tStatus2& status) override;
  void getChannelAttributes(tAttributeID id, tAttributeList& attributes, tStatus2& status) override;
  void getChannelAttributes(const tNameList& channelNames, tAttributeID id, tAttributeList& attributes,
                            tStatus2& status) override;
  void getChannelNamesWithAttribute(tAttributeID id, tNameList& names, tStatus2& status) override;
  void getPhysicalChannelConfigurations(const tNameList& channelNames,
                                        nQWMEL200::tPhysicalChannelConfigurationList& configurations,
                                        tStatus2& status) override;
  void saveChannel(const tCaseInsensitiveWString& channelName, const tCaseInsensitiveWString& saveAs,
                   const tCaseInsensitiveWString& author, std::uint32_t locked,
                   std::uint32_t deletionProhibited, std::uint32_t savedFromInterface, tStatus2& status,
                   std::uint32_t overwrite, std::uint32_t reportVerificationErrors) override;
  void saveChannel(const tCaseInsensitiveWString& channelName, const tCaseInsensitiveWString& saveAs,
                   tStatus2& status, std::uint32_t overwrite,
                   std::uint32_t reportVerificationErrors) override;
  void makeChannelLocal(const tCaseInsensitiveWString& name, tStatus2& status) override;
  void copyChannelsTo(nQWOBK100::tObject* target, tStatus2& status) override;
  void loadGlobalChannels(const tNameList& names, tStatus2& status) override;
  void removeChannel(const tCaseInsensitiveWString& name, tStatus2& status) override;
  std::uint32_t isChannelGlobal(const tCaseInsensitiveWString& name, tStatus2& status) override;
  void getChannelAttributesAndTransactions(tAttributeID id, tAttributeList& attributes,
                                           tAttributeTransactionList& transactions,
                                           tStatus2& status) override;
  void getChannelAttributesAndTransactions(const tNameList& channelNames, tAttributeID id,
                                           tAttributeList& attributes,
                                           tAttributeTransactionList& transactions,
                                           tStatus2& status) override;
  void getCanonicalChannelName(const tCaseInsensitiveWString& name, tCaseInsensitiveWString& canonical,
                               tStatus2& status) override;

  // iTaskManager
  void saveTask(const tCaseInsensitiveWString& taskName, const tCaseInsensitiveWString& author,
                std::uint32_t locked, std::uint32_t deletionProhibited, std::uint32_t savedFromInterface,
                tStatus2& status, std::uint32_t overwrite, std::uint32_t reportVerificationErrors) override;
  void saveTask(const tCaseInsensitiveWString& taskName, tStatus2& status, std::uint32_t overwrite,
                std::uint32_t reportVerificationErrors) override;
  void setTaskDescription(const tCaseInsensitiveWString& description, tStatus2& status) override;
  void getTaskDescription(tCaseInsensitiveWString& description, tStatus2& status) override;
  void saveTaskToString(const nQWMS100::tURL& scales, const tCaseInsensitiveWString& taskName,
                        std::uint32_t format, std::u16string& text, tStatus2& status) override;
  void saveTaskToString(const nQWMS100::tURL& scales, const tCaseInsensitiveWString& taskName,
                        const tCaseInsensitiveWString& author, std::uint32_t reportVerificationErrors,
                        std::uint32_t format, std::u16string& text, tStatus2& status) override;

  // iChannelContextExpander
  void expandChannelContext(tAttributeID id, tNameList& contexts, tStatus2& status) override;
  void expandChannelContext(tAttributeID id, const tNameList& channelNames, tNameList& contexts,
                            tStatus2& status) override;

  // iAssistantTaskAccessor, iDeviceNamesAccessor
  std::uint32_t isAssistantTask(tStatus2& status) override;
  void getEndpointDeviceIdentifier(const tCaseInsensitiveWString& channelName, std::u16string& identifier,
                                   tStatus2& status) override;
  void getDeviceNames(tNameList& names, tStatus2& status) override;

  /// Tells the stream expert and the device expert to forget the channel, erases the record, and makes the
  /// task not verified; -200486 for a name that is not a channel of the task.
  void removeChannelRecord(const tCaseInsensitiveWString& name, tStatus2& status);
  /// Takes a channel whose load failed out again, with those of its dependencies that it brought in alone
  /// (not explicit, not needed by another channel, not yet its secondary channel); names that are not in
  /// the task are skipped.
  void removeChannelAndDependencies(const tCaseInsensitiveWString& name,
                                    const std::vector<tCaseInsensitiveWString>& dependencies,
                                    tStatus2& status);
  /// Adds the record and creates its experts; on success the expert data owns it and `record` is null.
  void addChannel(std::unique_ptr<tChannelInstanceData>& record, tStatus2& status);
  /// The expert path of the channel (its devices' experts, root first, then one sensor expert per scale
  /// name), the product number and component GUID of each device; the path stays empty on an error, and a
  /// channel whose devices name no expert gives -200170 unless the hardware configuration failed.
  void buildExpertConfigurations(const tChannelInstanceData& record, tExpertPath& path,
                                 std::vector<std::uint32_t>& productNumbers, tGUIDVector& components,
                                 tStatus2& status);
  /// Lists the record (not owned on failure).
  void registerChannel(tChannelInstanceData* record, tStatus2& status);
  /// Has the device expert at the end of the path make the channel's expert.
  void createChannelExpert(tChannelInstanceData& record, const tExpertPath& path, tStatus2& status);
  /// Adds the stored channel with the channels it depends on, or none of them.
  void loadChannelFromSpecification(iChannelSpecificationLoader& loader,
                                    const nQWMS100::tChannelSpecification& specification,
                                    std::uint32_t isExplicit, std::uint32_t isListed,
                                    std::uint32_t isExpertLoaded, tStatus2& status);
  /// The component GUID of the endpoint device; the null GUID for an assistant task.
  nQWOBK100::tGUID getEndpointDeviceGUID(const tCaseInsensitiveWString& identifier, tStatus2& status);
  /// The channel experts of the explicit channels, in channel order; -200352 for none.
  void getExplicitChannelExperts(std::vector<nQWMEL200::iChannelExpert*>& experts, tStatus2& status);
  // Names that clients give channels by: the channel's own, or "device/channel" of a physical channel
  // (a leading "/" allowed), whose channel part may be an alias or a port that stands for its lines.

  /// The channel of that name alone, else every channel on the physical channel so named, in channel
  /// order; -200486 for none.
  void resolveChannels(const tCaseInsensitiveWString& name, std::vector<tChannelInstanceData*>& matches,
                       tStatus2& status);
  /// The device part before the first "/" and the channel part after it; -229666 without one.
  void splitPhysicalChannelName(const tCaseInsensitiveWString& name, tCaseInsensitiveWString& device,
                                tCaseInsensitiveWString& channel, tStatus2& status) const;
  /// Fills `channels` with the device's physical channels and answers the position of the one named (by
  /// its name, or by an alias unless it is composite), or the list's size for none.
  std::size_t findPhysicalChannel(const tSSGUID& device, const tCaseInsensitiveWString& channel,
                                  std::vector<nQWTVC100::tPhysicalChannelInfo>& channels, tStatus2& status);
  /// 1 when the physical channel so named is the channel's, or the port that stands for exactly its lines.
  std::uint32_t isPhysicalChannelOfChannel(const tCaseInsensitiveWString& name,
                                           const tChannelInstanceData& record, tStatus2& status);
  /// The channels, in channel order, on that physical channel of the device: by its name or an alias,
  /// through a port that includes it, or, for a port, holding all its lines.
  void findChannelsOfPhysicalChannel(const tCaseInsensitiveWString& device,
                                     const tCaseInsensitiveWString& channel,
                                     std::vector<tChannelInstanceData*>& matches, tStatus2& status);
  /// Appends the channel's attributes of the ID that `requested` (its name, or a physical channel name)
  /// names: -200452 when it holds none, -200641 when the physical channel is not one of its members.
  void collectChannelAttributes(const tChannelInstanceData& record, tAttributeID id,
                                const tCaseInsensitiveWString& requested, tAttributeList& attributes,
                                tStatus2& status);
  /// Appends one context name for every attribute that collectChannelAttributes would append.
  void expandChannelContextOfChannel(const tChannelInstanceData& record, tAttributeID id,
                                     const tCaseInsensitiveWString& requested, tNameList& contexts,
                                     tStatus2& status);

  /// Tells the stream expert the task's streams, terminals and channels; part of the verification.
  void configureStreams(tStatus2& status);
  std::uint32_t hasStreamTerminals() const { return _hasStreamTerminals; }
  std::uint32_t wasVerificationStarted() const { return _verificationStarted; }

 protected:
  tChannelInstanceData* _find(const tCaseInsensitiveWString& name) const;
  /// -200486 with the name when it is not a channel of the task.
  tChannelInstanceData* _require(const tCaseInsensitiveWString& name, tStatus2& status) const;
  /// -200479 and true while the task runs.
  bool _isRunning(tStatus2& status);
  /// The hardware configuration's GUID of the device so named; false when it knows none.
  bool _findDeviceGUID(const tCaseInsensitiveWString& device, tSSGUID& guid);
  /// Erases and destroys the record. Before the first verification the device experts go with the last
  /// channel that uses them.
  void _eraseChannelRecord(const tCaseInsensitiveWString& name, tStatus2& status);
  /// The device part of the path: the hardware configuration's components of the channel's device, else
  /// what the test expert-configuration storage holds for the channel.
  void _addDeviceComponents(const tChannelInstanceData& record, tExpertPath& path,
                            std::vector<std::uint32_t>& productNumbers, tGUIDVector& components,
                            tStatus2& status);
  void _mirrorListedFlag(tChannelInstanceData& record, tStatus2& status);
  /// The record's physical channel names into the channel expert's list of them, set by the driver.
  void _mirrorPhysicalChannels(tChannelInstanceData& record, tStatus2& status);
  /// -201003 for a configured device that is not present, naming the configured devices of its product.
  void _requirePresentDevice(nQWTVC100::tDeviceConfiguration& devices, const tSSGUID& device,
                             const tCaseInsensitiveWString& identifier, tStatus2& status);
  /// -201235 for a module of a modular chassis whose chassis is not stored.
  void _requireModuleInChassis(nQWTVC100::tTVCConfiguration& configuration, const tSSGUID& device,
                               const tCaseInsensitiveWString& identifier, tStatus2& status);
  void _destroyAllRecords();
  /// The session that a save writes to: the system's store when saved from the interface, else the
  /// task's own; opened on first use.
  nQWMS100::iStorageSession* _saveSession(std::uint32_t savedFromInterface, tStatus2& status);
  /// 1 when the task is no assistant task and verifies; verification errors reach `status` only when
  /// `report` is set.
  std::uint32_t _verifyForSave(std::uint32_t report, tStatus2& status);
  /// Listed channels in the order of `order`, the others after them as they were.
  void _orderChannels(const std::vector<tCaseInsensitiveWString>& order);

  struct tNameHash {
    std::size_t operator()(const tCaseInsensitiveWString& name) const;
  };

  std::unordered_map<tCaseInsensitiveWString, tChannelInstanceData*, tNameHash> _channelMap;
  std::vector<tChannelInstanceData*> _channels;
  nQWMSEL200::iStreamExpert* _streamExpert = nullptr;
  nQWMEL200::iChannelTaskFacade* _channelTaskFacade = nullptr;
  iStateAccessor* _stateAccessor = nullptr;
  nQWMS100::tChannelTaskSpecification* _taskSpecificationBeingSaved = nullptr;
  nQWMS100::tChannelSpecification* _channelSpecificationBeingSaved = nullptr;
  const nQWMS100::tChannelTaskSpecification* _taskSpecificationBeingRestored = nullptr;
  const nQWMS100::tChannelSpecification* _channelSpecificationBeingRestored = nullptr;
  std::uint32_t _verificationStarted = 0;
  nQWMS100::iStorageSession* _taskStorageSession = nullptr;
  nQWMS100::iStorageSession* _systemStorageSession = nullptr;
  tCaseInsensitiveWString _taskDescription;
  std::uint32_t _hasStreamTerminals = 0;
  /// The name tables in use outside a save or a restore.
  std::vector<tCaseInsensitiveWString> _ownChannelNameTable;
  std::vector<tCaseInsensitiveWString> _ownScaleNameTable;
};

}  // namespace nQWMAS100
