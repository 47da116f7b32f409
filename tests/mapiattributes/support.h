#pragma once

// Two kinds of task for the attribute tests: a channel task of the task model over the simulated device,
// behind a measurement-API handle, and a small task whose channels, transactions and devices the test
// lays out itself, so that failures can be placed where a real device never puts them.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qwmas/channels/tTestExpertConfigurationStorage.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/interfaces/syncInterfaces.h"
#include "qwmas/task/tTaskFactory.h"
#include "qwmel/attributes/createAttribute.h"
#include "qwmel/channels/tLocalChannelSpecification.h"
#include "qwmel/ranges/rangeFlyweights.h"
#include "qwmel/ranges/tContinuousRange.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/tasks/tTask.h"
#include "qwsdxu/tStatus2Description.h"
#include "simdevice/experts/classes.h"
#include "simdevice/experts/tSimulatedDeviceExpert.h"
#include "support/registeredHandle.h"
#include "support/reportItems.h"

namespace nTest {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWMEL200::iAttribute;
using nQWMEL200::tAttribute;
using nQWSDX100::tStatus2;
using tNames = std::list<tCaseInsensitiveWString>;

/// The attribute that the status's description names (usage 43), or 0.
inline tAttributeID reportedAttribute(const tStatus2& status) {
  // With no description, or one of another class, the cast gives null. The loop condition then
  // fails at once and the result is 0.
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  for (std::uint32_t index = 0; description && index < description->getNumberOfReportItems(); ++index)
    if (const auto* item = description->getReportableAtIndex<nQWSDX100::tPropertyIDReportable>(index))
      return item->attributeID;
  return 0;
}

// The component GUID shared by the experts of the stored paths. They must agree on it to count as
// parts of one device.
inline const nQWOBK100::tGUID kSimulatedDevice(tSSGUID{0x51D, 1, 2, {}});

/// A channel task over one simulated device "Dev1" with analog-input channels, behind a handle.
class SimulatedTask : public testing::Test {
 protected:
  void SetUp() override {
    // The expert classes are enrolled before anything refers to them by name, and the paths are
    // stored before the task is made.
    nQWSIMDEV100::enrollExpertClasses();
    tStatus2 status;
    auto& storage = nQWMAS100::tTestExpertConfigurationStorage::getInstanceRef(status);
    for (const char16_t* channel : {u"Dev1/ai0", u"Dev1/ai1", u"Dev1/ai2"}) {
      // Each physical channel gets a path of two experts, the device expert in front and the
      // analog-input scale expert behind it. Both carry the same device GUID and the same channel
      // name.
      nQWMAS100::tExpertPath path(2);
      path.front().setExpertName(nQWSIMDEV100::kDeviceExpertClassName, status);
      path.back().setExpertName(nQWSIMDEV100::kAICustomScaleExpertClassName, status);
      for (nQWMAS100::tExpertConfiguration& expert : path) {
        auto& physical = expert.getPhysicalChannelConfigurationRef(status);
        physical.setComponentGUID(kSimulatedDevice, status);
        physical.getPhysicalChannelNameVtrRef(status).push_back(tCaseInsensitiveWString(channel));
        expert.setExpertCapabilitiesGUID(nQWOBK100::tGUID(), status);
      }
      // Stored under the device name and the channel name. addChannel uses the same "Dev1" and
      // must be given one of these three physical names for a path to exist.
      storage.storeExpertConfigurationList(tCaseInsensitiveWString(u"Dev1"), tCaseInsensitiveWString(channel),
                                           path, status);
    }
    task = makeHandle(status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    // The handle goes first, while the classes of its experts are still enrolled. The storage is a
    // shared instance, so its paths have to be emptied or they would carry over into the next
    // test.
    nTest::destroyHandle(task);
    tStatus2 status;
    nQWMAS100::tTestExpertConfigurationStorage::getInstanceRef(status).makeEmpty(status);
    nQWSIMDEV100::withdrawExpertClasses();
    nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
  }

  // The task from the factory passes into the ownership of the handle, and the caller has to
  // dispose of the handle. The expert interfaces are cached before the handle is registered. Null
  // comes back if the factory makes no task.
  nQWMSAI100::tTask* makeHandle(tStatus2& status) {
    nQWMAS100::iTask* made = nQWMAS100::tTaskFactory::createChannelTask(status);
    if (!made) return nullptr;
    tCaseInsensitiveWString name;
    auto* handle = new nQWMSAI100::tTask(std::unique_ptr<nQWMAS100::iTask>(made), name, u"", status);
    handle->cacheExpertInterfaces(status);
    nTest::registerHandle(handle, status);
    return handle;
  }

  // Asks the task for the interface T and casts the answer. Errors stay in local variables and do
  // not reach the test's status. The helpers below use the result directly, so T must be an
  // interface that the task offers.
  template <class T>
  T* part() {
    nQWOBK100::tLongStatus ignored = 0;
    tStatus2 own;
    return nQWOBK100::classCast<T>(task->queryInterface(T::staticGetClass(ignored), own));
  }
  /// Adds the channel `name` on the physical channel "Dev1/aiN".
  void addChannel(const char16_t* name, const char16_t* physical) {
    tStatus2 status;
    nQWMEL200::tLocalChannelSpecification specification(status);
    specification.setName(tCaseInsensitiveWString(name), status);
    specification.setEndpointDeviceIdentifier(tCaseInsensitiveWString(u"Dev1"), status);
    specification.getPhysicalChannelNameVtrRef(status).push_back(tCaseInsensitiveWString(physical));
    // The channel is created through the task's own channel manager, so it is local to this task
    // and not written to the store.
    part<nQWMAS100::iChannelManager>()->createLocalChannel(specification, status);
    // A fatal assertion returns from this helper only. Called from SetUp it still keeps the test
    // body from running; called from a test body, the statements after the call go on.
    ASSERT_EQ(status.code, 0);
  }
  nQWSIMDEV100::tSimulatedDeviceExpert& device() {
    // The simulated device is found as the task's timing expert, so the cast depends on the task
    // being built over that device.
    return *nQWOBK100::classCast<nQWSIMDEV100::tSimulatedDeviceExpert>(part<nQWMEL200::iTimingExpert>());
  }
  /// The device's attribute of the ID in the class T; fails the test when it has none.
  template <class T, class A = tAttribute<T>>
  A& deviceAttribute(tAttributeID id) {
    tStatus2 own;
    A* found = nQWOBK100::classCast<A>(device().getAttribute(id, own));
    EXPECT_TRUE(found) << id;
    return *found;
  }
  nQWMAS100::tVerificationState verification() {
    tStatus2 own;
    return part<nQWMAS100::iStateAccessor>()->getVerificationState(own);
  }

  nQWMSAI100::tTask* task = nullptr;
};

// ---- a task laid out by the test

/// Records every begin and end in one shared log, as "b1" or "e3"; may refuse its begin or end.
class tRecordingTransaction final : public virtual nQWMEL200::iAttributeTransaction {
  QW_CLASS(tRecordingTransaction, nQWMEL200::iAttributeTransaction)
 public:
  // Only a reference to the log is kept, so the log must outlive the transaction. In the laid-out
  // task both belong to the same object.
  tRecordingTransaction(std::vector<std::string>& log, int number) : _log(log), _number(number) {}
  void beginTransaction(tAttributeID, tStatus2& status) override {
    // Logged before the refusal, so a begin that fails still appears in the log, and a test can
    // tell "refused" from "never called".
    _log.push_back("b" + std::to_string(_number));
    // A non-zero code overwrites whatever the status held; zero leaves the status as it was.
    if (beginCode) status.code = beginCode;
  }
  void endTransaction(tAttributeID, tStatus2& status) override {
    _log.push_back("e" + std::to_string(_number));
    if (endCode) status.code = endCode;
  }
  std::int32_t beginCode = 0;
  std::int32_t endCode = 0;

 private:
  std::vector<std::string>& _log;
  int _number;
};

/// One channel of the laid-out task: its objects of one attribute (a channel may have several parts) and
/// its transaction.
struct tLaidOutChannel {
  tCaseInsensitiveWString name;
  // The channel owns its parts, and look-ups hand out bare pointers to them. The list may be
  // empty.
  std::vector<std::unique_ptr<tAttribute<double>>> parts;
  std::unique_ptr<tRecordingTransaction> transaction;
  /// The channel's type (attribute 0x187F) and its physical channels, when the test gives them.
  std::unique_ptr<tAttribute<std::int32_t>> type;
  nQWMEL200::tPhysicalChannelConfigurationList physicalChannels;
};

/// A task whose state transitions do nothing: the laid-out tasks answer look-ups only.
class tIdleTask : public nQWMAS100::iTask {
 public:
  void verify(tStatus2&) override {}
  void reserve(tStatus2&) override {}
  void commit(tStatus2&) override {}
  void start(tStatus2&) override {}
  void stop(tStatus2&) override {}
  void uncommit(tStatus2&) override {}
  void unreserve(tStatus2&) override {}
  void abort(tStatus2&) override {}
};

/// The channels, devices and attribute state of a laid-out task, answering the interfaces that the
/// attribute frame asks for. Every channel holds double attributes of one ID in 0 to 10.
class tLaidOutTask final : public tIdleTask,
                           public virtual nQWMAS100::iChannelManager,
                           public virtual nQWMAS100::iChannelContextExpander,
                           public virtual nQWMAS100::iAttributeStateFacade,
                           public virtual nQWMAS100::iMultiDeviceDeviceAttributeAccessor {
  // The interfaces named here are the same four that queryInterface answers for.
  QW_CLASS(tLaidOutTask, nQWMAS100::iChannelManager, nQWMAS100::iChannelContextExpander,
           nQWMAS100::iAttributeStateFacade, nQWMAS100::iMultiDeviceDeviceAttributeAccessor)
 public:
  // The ID given to the parts that addChannel creates. Channel look-ups do not compare against it:
  // an ID other than kChannelTypeID returns the parts.
  static constexpr tAttributeID kID = 0x17DD;
  static constexpr tAttributeID kChannelTypeID = 0x187F;

  /// A channel with `parts` objects, each holding `value`.
  void addChannel(const char16_t* name, std::uint32_t parts = 1, double value = 1) {
    tStatus2 status;
    // Growing the vector may move the channel records, so a reference to a record must not be kept
    // across calls. Parts and transactions are held by pointer and stay where they are.
    auto& channel = channels.emplace_back();
    channel.name = tCaseInsensitiveWString(name);
    for (std::uint32_t part = 0; part < parts; ++part) {
      auto* attribute = nQWMEL200::createAttribute<tAttribute<double>>(kID, nullptr, value, status);
      tStatus2 unused;
      // The attribute is given the address of a member of this task, so the attributes may be used
      // only while the task exists and stays in place.
      attribute->setRange(nQWMEL200::tContinuousRange<double>::getInstancePtr(unused), &_range);
      channel.parts.emplace_back(attribute);
    }
    // The size already includes the new channel, so numbering starts at 1: the first channel logs
    // "b1" and "e1".
    channel.transaction = std::make_unique<tRecordingTransaction>(log, static_cast<int>(channels.size()));
  }
  /// Gives the last channel a type and the physical channels of one device.
  void describeLastChannel(std::int32_t type, const nQWOBK100::tGUID& device,
                           nQWMEL200::tNameVector physical) {
    tStatus2 status;
    // Needs at least one channel, and has to be called before the next one is added, since it
    // works on the last in the list.
    auto& channel = channels.back();
    channel.type.reset(
        nQWMEL200::createAttribute<tAttribute<std::int32_t>>(kChannelTypeID, nullptr, type, status));
    // Each call adds another record, so describing the same channel twice gives it the physical
    // channels of two devices, while the type is replaced.
    channel.physicalChannels.emplace_back(device, physical, status);
  }
  /// A device attribute of a task-level ID; `T` is the attribute's value type.
  template <class T>
  tAttribute<T>& addDeviceAttribute(tAttributeID id, const T& value) {
    tStatus2 status;
    auto* attribute = nQWMEL200::createAttribute<tAttribute<T>>(id, nullptr, value, status);
    // The task owns the attribute, and the returned reference stays valid as the list grows.
    // Adding the same ID twice imitates two devices that both carry it.
    devices.emplace_back(attribute);
    return *attribute;
  }

  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2&) override {
    // Counted before the answer is chosen, so a refused query counts too. Tests can use the number
    // to see whether interfaces are fetched again or reused.
    ++queries;
    const auto* record = type.record();
    // Classes are compared by the address of their record. The four known ones get this same
    // object back, and for another class the answer is null with the status untouched.
    if (record == &nQWMAS100::iChannelManager::___myClassImplementation ||
        record == &nQWMAS100::iChannelContextExpander::___myClassImplementation ||
        record == &nQWMAS100::iAttributeStateFacade::___myClassImplementation ||
        record == &nQWMAS100::iMultiDeviceDeviceAttributeAccessor::___myClassImplementation)
      return &___OBKGetTObject();
    return nullptr;
  }

  void setNotVerified(tStatus2&) override { ++markedNotVerified; }
  void verifyIfNeeded(tStatus2&) override { ++verified; }

  void getChannelAttributes(tAttributeID id, nQWMEL200::tAttributeList& attributes,
                            tStatus2& status) override {
    // An empty name list stands for all channels, which is how the overloads without names work.
    getChannelAttributes({}, id, attributes, status);
  }
  void getChannelAttributes(const tNames& names, tAttributeID id, nQWMEL200::tAttributeList& attributes,
                            tStatus2&) override {
    for (auto* channel : select(names)) {
      if (id == kChannelTypeID) {
        // At most one object per channel, and none for a channel whose type was not set. The
        // result can therefore be shorter than the list of channels.
        if (channel->type) attributes.push_back(channel->type.get());
        continue;
      }
      for (auto& part : channel->parts) attributes.push_back(part.get());
    }
  }
  void getChannelAttributesAndTransactions(tAttributeID id, nQWMEL200::tAttributeList& attributes,
                                           nQWMAS100::tAttributeTransactionList& transactions,
                                           tStatus2& status) override {
    getChannelAttributesAndTransactions({}, id, attributes, transactions, status);
  }
  void getChannelAttributesAndTransactions(const tNames& names, tAttributeID id,
                                           nQWMEL200::tAttributeList& attributes,
                                           nQWMAS100::tAttributeTransactionList& transactions,
                                           tStatus2& status) override {
    getChannelAttributes(names, id, attributes, status);
    // One transaction per channel, not per part: two channels with 2 parts and 1 part give three
    // attributes but two transactions. The lists must not be paired by index.
    for (auto* channel : select(names)) transactions.push_back(channel->transaction.get());
  }
  void expandChannelContext(tAttributeID id, tNames& contexts, tStatus2& status) override {
    expandChannelContext(id, {}, contexts, status);
  }
  void expandChannelContext(tAttributeID, const tNames& names, tNames& contexts, tStatus2&) override {
    // The name is repeated for each part, so the contexts line up with the parts from
    // getChannelAttributes. Channel A with two parts and B with one give A, A, B.
    for (auto* channel : select(names))
      for (std::size_t part = 0; part < channel->parts.size(); ++part) contexts.push_back(channel->name);
  }
  void getNamedDeviceAttributes(tAttributeID id, const tCaseInsensitiveWString&,
                                nQWMAS100::tAttributeVector& attributes, tStatus2& status) override {
    // The device name is ignored: attributes of the ID come back whichever device is asked for.
    getDeviceAttributes(id, attributes, status);
  }
  void getDeviceAttributes(tAttributeID id, nQWMAS100::tAttributeVector& attributes,
                           tStatus2& status) override {
    getAvailableDeviceAttributes(id, attributes, status);
  }
  void getAvailableDeviceAttributes(tAttributeID id, nQWMAS100::tAttributeVector& attributes,
                                    tStatus2& status) override {
    // Appends the matches in the order in which they were added. Finding none is not an error
    // here, so the list may simply stay as it was.
    for (auto& attribute : devices)
      if (attribute->getID(status) == id) attributes.push_back(attribute.get());
  }

  // Not used by the attribute frame.
  void createLocalChannel(const nQWMEL200::tLocalChannelSpecification&, tStatus2&) override {}
  void loadGlobalChannel(const tCaseInsensitiveWString&, tStatus2&) override {}
  void getChannelNames(tNames& names, tStatus2&) override {
    // Unlike the look-ups above, which append, this one replaces the caller's list.
    names.clear();
    for (auto& channel : channels) names.push_back(channel.name);
  }
  void getChannelNamesWithAttribute(tAttributeID, tNames&, tStatus2&) override {}
  void getPhysicalChannelConfigurations(const tNames& names,
                                        nQWMEL200::tPhysicalChannelConfigurationList& records,
                                        tStatus2&) override {
    // Records follow the order of the channels in the task, and a channel that was never described
    // contributes none.
    for (auto* channel : select(names))
      records.insert(records.end(), channel->physicalChannels.begin(), channel->physicalChannels.end());
  }
  void saveChannel(const tCaseInsensitiveWString&, const tCaseInsensitiveWString&,
                   const tCaseInsensitiveWString&, std::uint32_t, std::uint32_t, std::uint32_t, tStatus2&,
                   std::uint32_t, std::uint32_t) override {}
  void saveChannel(const tCaseInsensitiveWString&, const tCaseInsensitiveWString&, tStatus2&, std::uint32_t,
                   std::uint32_t) override {}
  void makeChannelLocal(const tCaseInsensitiveWString&, tStatus2&) override {}
  void copyChannelsTo(nQWOBK100::tObject*, tStatus2&) override {}
  void loadGlobalChannels(const tNames&, tStatus2&) override {}
  void removeChannel(const tCaseInsensitiveWString&, tStatus2&) override {}
  std::uint32_t isChannelGlobal(const tCaseInsensitiveWString&, tStatus2&) override { return 0; }
  void getCanonicalChannelName(const tCaseInsensitiveWString&, tCaseInsensitiveWString&, tStatus2&) override {
  }

  /// A double attribute of every part of the named channel.
  tAttribute<double>& part(std::size_t channel, std::size_t part = 0) {
    return *channels[channel].parts[part];
  }
  // The index starts at 0 while the log counts from 1, so transaction(0) is the one that writes
  // "b1".
  tRecordingTransaction& transaction(std::size_t channel) { return *channels[channel].transaction; }

  std::vector<tLaidOutChannel> channels;
  std::vector<std::unique_ptr<nQWMEL200::tAttributeBase>> devices;
  std::vector<std::string> log;
  int queries = 0;
  int markedNotVerified = 0;
  int verified = 0;

 private:
  // Walks the channels, not the names, so the result keeps the task's order: for channels A, B, C
  // the names C, A give A, C. A repeated name selects its channel once and an unknown name is
  // skipped silently. The pointers hold until the next channel is added.
  std::vector<tLaidOutChannel*> select(const tNames& names) {
    std::vector<tLaidOutChannel*> selected;
    for (auto& channel : channels)
      if (names.empty() || std::find(names.begin(), names.end(), channel.name) != names.end())
        selected.push_back(&channel);
    return selected;
  }

  // One range object shared by the parts of this task's channels. Values from 0 to 10 lie inside
  // it, as does the default value 1 of addChannel.
  nQWMEL200::tContinuousRangeFlyweight<double> _range{0, 10};
};

}  // namespace nTest
