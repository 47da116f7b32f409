// The simulated expert's global channels in the configuration store of this machine, and channel tasks
// built on them through the factory, without any device.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "package/startUp.h"
#include "qwmas/assistant/dummyRegistration.h"
#include "qwmas/channels/tTestExpertConfigurationStorage.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/task/tTaskFactory.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmel/channels/tLocalChannelSpecification.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"
#include "qwmsai/dummyExpertHooks.h"
#include "qwmsai/tasks/tTask.h"
#include "support/home.h"
#include "support/registeredHandle.h"

namespace {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWMEL200::tAttribute;
using nQWSDX100::tStatus2;
using tText = tCaseInsensitiveWString;

class tEnvironment : public testing::Environment {
 public:
  void SetUp() override { nQWKVRF100::startComponents(); }
};
[[maybe_unused]] const auto* environment = testing::AddGlobalTestEnvironment(new tEnvironment);

/// Whether the configuration store of this machine holds a global channel of the name.
bool isStored(const char16_t* name) {
  tStatus2 status;
  nQWMS100::tStorageSessionPtr session(nQWMS100::tURL(), status);
  nQWMS100::tStorageSessionSpecReaderWithLock reader(session.get(), status);
  nQWMS100::tChannelSpecification channel;
  const bool found = reader.getChannelSpecification(tText(name), channel, status) == 1;
  EXPECT_EQ(status.code, 0);
  return found;
}

/// Adds or deletes a global channel of the name in the configuration store of this machine.
void storeChannel(const char16_t* name, bool add) {
  tStatus2 status;
  nQWMS100::tStorageSessionPtr session(nQWMS100::tURL(), status);
  nQWMS100::tStorageSessionSpecWriterWithLock writer(session.get(), status);
  if (add) {
    nQWMS100::tChannelSpecification channel;
    channel.setName(tText(name), status);
    channel.setGlobal(1, status);
    writer.addChannel(channel, status);
  } else {
    writer.deleteChannel(tText(name), status);
  }
  writer.save(status);
  EXPECT_EQ(status.code, 0);
}

/// Whether the test expert-configuration storage holds the dummy path of the channel.
bool hasDummyPath(const char16_t* name) {
  tStatus2 status;
  nQWMAS100::tExpertPath path;
  return nQWMAS100::tTestExpertConfigurationStorage::getInstanceRef(status).retrieveExpertConfigurationList(
             tText(u"dummyDevice"), {tText(name)}, path, status) == 1;
}

struct DummyChannels : testing::Test {
  void TearDown() override {
    tStatus2 ending;
    nQWMAS100::tTaskFactory::destroyTask(task, ending);
    EXPECT_EQ(ending.code, 0);
    EXPECT_EQ(unregisterDummyExpertWithMAS(), 0);
    EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(ending), 0u);
  }

  void makeTask(std::uint32_t assistant = 0) {
    task = assistant ? nQWMAS100::tTaskFactory::createAssistantChannelTask(tText(), tText(), status)
                     : nQWMAS100::tTaskFactory::createChannelTask(status);
    ASSERT_EQ(status.code, 0);
    ASSERT_TRUE(task);
  }

  template <class T>
  T* part(tStatus2& into) {
    nQWOBK100::tLongStatus ignored = 0;
    return nQWOBK100::classCast<T>(task->queryInterface(T::staticGetClass(ignored), into));
  }
  nQWMAS100::iChannelManager& channels() { return *part<nQWMAS100::iChannelManager>(status); }

  /// The attribute of the one channel, of the class A.
  template <class A>
  A* channelAttribute(const char16_t* name, std::int32_t id, tStatus2& into) {
    nQWMEL200::tAttributeList attributes;
    channels().getChannelAttributes({tText(name)}, id, attributes, into);
    return attributes.size() == 1 ? nQWOBK100::classCast<A>(attributes.front()) : nullptr;
  }

  /// Whether the task has a root device: the device accessor is routed there.
  bool hasDevice() {
    tStatus2 own;
    return part<nQWMEL200::iDeviceExpertAccessor>(own) != nullptr;
  }

  /// Asks the channel of a task handle for an attribute, as the measurement interface does.
  void channelAttributeOf(nQWMSAI100::tTask& handle, std::int32_t id) {
    tStatus2 own;
    nQWOBK100::tLongStatus ignored = 0;
    auto* manager = nQWOBK100::classCast<nQWMAS100::iChannelManager>(
        handle.queryInterface(nQWMAS100::iChannelManager::staticGetClass(ignored), own));
    nQWMEL200::tAttributeList attributes;
    manager->getChannelAttributes(id, attributes, own);
    EXPECT_EQ(own.code, 0);
  }

  tStatus2 status;
  nQWMAS100::iTask* task = nullptr;
};

TEST_F(DummyChannels, RegisteringAddsOnlyTheMissingChannels) {
  EXPECT_EQ(unregisterDummyExpertWithMAS(), 0);
  EXPECT_EQ(registerDummyExpertWithMAS(3), 0);
  EXPECT_TRUE(isStored(u"dummych1"));
  EXPECT_TRUE(isStored(u"dummych3"));
  EXPECT_FALSE(isStored(u"dummych4"));
  // Fewer than are registered changes nothing; more add the rest.
  EXPECT_EQ(registerDummyExpertWithMAS(2), 0);
  EXPECT_TRUE(isStored(u"dummych3"));
  EXPECT_EQ(registerDummyExpertWithMAS(5), 0);
  EXPECT_TRUE(isStored(u"dummych5"));
  EXPECT_EQ(unregisterDummyExpertWithMAS(), 0);
  for (const char16_t* name : {u"dummych1", u"dummych3", u"dummych5"}) EXPECT_FALSE(isStored(name));
  nQWOBK100::tGUID guid;
  EXPECT_EQ(nQWMAS100::tTestExpertConfigurationStorage::getInstanceRef(status).getDeviceGUID(
                tText(u"dummyDevice"), guid, status),
            0u);
}

TEST_F(DummyChannels, AFailedCallLeavesTheStoreAndTheCountAsTheyWere) {
  // A store that cannot be opened (its folder would lie below a file) fails the call: nothing is counted.
  const std::string home = nTest::home().string();
  { std::ofstream(nTest::home() / "file") << "in the way"; }
  setenv("QWKVRF_HOME", (nTest::home() / "file" / "home").c_str(), 1);
  EXPECT_NE(registerDummyExpertWithMAS(2), 0);
  EXPECT_FALSE(hasDummyPath(u"dummych1"));
  setenv("QWKVRF_HOME", home.c_str(), 1);
  tStatus2 clearing;
  nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(clearing);
  ASSERT_EQ(registerDummyExpertWithMAS(2), 0);
  EXPECT_TRUE(isStored(u"dummych1") && isStored(u"dummych2") && hasDummyPath(u"dummych2"));

  // A channel gone behind the registration's back fails the unregistration, which keeps the rest.
  storeChannel(u"dummych2", false);
  EXPECT_NE(unregisterDummyExpertWithMAS(), 0);
  EXPECT_TRUE(isStored(u"dummych1"));
  EXPECT_TRUE(hasDummyPath(u"dummych1"));
  storeChannel(u"dummych2", true);
  EXPECT_EQ(unregisterDummyExpertWithMAS(), 0);
  EXPECT_FALSE(isStored(u"dummych1") || isStored(u"dummych2") || hasDummyPath(u"dummych1"));
}

TEST_F(DummyChannels, ATaskOfADummyChannelAnswersWithTheDummyValues) {
  ASSERT_EQ(registerDummyExpertWithMAS(2), 0);
  makeTask();
  channels().loadGlobalChannel(tText(u"dummych1"), status);
  task->verify(status);
  ASSERT_EQ(status.code, 0);

  auto* timing = part<nQWMEL200::iTimingExpert>(status);
  ASSERT_TRUE(timing);
  auto* rate = nQWOBK100::classCast<tAttribute<double>>(timing->getAttribute(4932, status));
  ASSERT_TRUE(rate);
  EXPECT_EQ(rate->getCoercedValue(), 763516.74321654);
  auto* type = channelAttribute<tAttribute<std::int32_t>>(u"dummych1", 6271, status);
  ASSERT_TRUE(type);
  EXPECT_EQ(type->getCoercedValue(), static_cast<std::int32_t>(0x83B2D4A3u));

  rate->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 2500.0, status);
  type->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 10100, status);
  task->verify(status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(nQWOBK100::classCast<tAttribute<double>>(timing->getAttribute(4932, status))->getCoercedValue(),
            2500.0);
  EXPECT_EQ(channelAttribute<tAttribute<std::int32_t>>(u"dummych1", 6271, status)->getCoercedValue(), 10100);
  EXPECT_EQ(status.code, 0);
}

TEST_F(DummyChannels, AChannelUnregisteredIsNoLongerStored) {
  ASSERT_EQ(registerDummyExpertWithMAS(2), 0);
  ASSERT_EQ(unregisterDummyExpertWithMAS(), 0);
  makeTask();
  channels().loadGlobalChannel(tText(u"dummych1"), status);
  EXPECT_EQ(status.code, -200488);
}

TEST_F(DummyChannels, RemovingChannelsBeforeTheFirstVerificationTakesTheirDeviceAlong) {
  ASSERT_EQ(registerDummyExpertWithMAS(2), 0);
  makeTask();
  channels().loadGlobalChannel(tText(u"dummych1"), status);
  channels().loadGlobalChannel(tText(u"dummych2"), status);
  ASSERT_EQ(status.code, 0);
  // Both channels are on the one device of the registration.
  channels().removeChannel(tText(u"dummych1"), status);
  EXPECT_TRUE(hasDevice());
  channels().removeChannel(tText(u"dummych2"), status);
  EXPECT_FALSE(hasDevice());
  EXPECT_EQ(status.code, 0);

  // Once verified, the device stays.
  channels().loadGlobalChannel(tText(u"dummych1"), status);
  task->verify(status);
  channels().removeChannel(tText(u"dummych1"), status);
  EXPECT_TRUE(hasDevice());
  EXPECT_EQ(status.code, 0);
}

TEST_F(DummyChannels, ARemovedChannelLeavesTheExpertsThatAnotherRootsPathShares) {
  // Two roots whose paths meet in one module expert, which sits below the first root only.
  auto& storage = nQWMAS100::tTestExpertConfigurationStorage::getInstanceRef(status);
  const struct {
    const char16_t* channel;
    std::uint32_t root;
  } paths[] = {{u"DevX/a", 1}, {u"DevX/b", 2}};
  for (const auto& [channel, root] : paths) {
    nQWMAS100::tExpertPath path(2);
    std::uint32_t device = root;
    for (nQWMAS100::tExpertConfiguration& expert : path) {
      expert.setExpertName("nQWMSAI100::tDummyExpert", status);
      expert.getPhysicalChannelConfigurationRef(status).setComponentGUID(
          nQWOBK100::tGUID(tSSGUID{device, 0, 0, {}}), status);
      device = 3;
    }
    storage.storeExpertConfigurationList(tText(u"DevX"), tText(channel), path, status);
  }
  makeTask();
  for (const char16_t* channel : {u"DevX/a", u"DevX/b"}) {
    tStatus2 own;
    nQWMEL200::tLocalChannelSpecification specification(own);
    specification.setName(tText(channel + 5), own);
    specification.setEndpointDeviceIdentifier(tText(u"DevX"), own);
    specification.getPhysicalChannelNameVtrRef(own).push_back(tText(channel));
    channels().createLocalChannel(specification, status);
  }
  ASSERT_EQ(status.code, 0);
  channels().removeChannel(tText(u"a"), status);
  auto* type = channelAttribute<tAttribute<std::int32_t>>(u"b", 6271, status);
  ASSERT_TRUE(type);
  EXPECT_EQ(type->getCoercedValue(), static_cast<std::int32_t>(0x83B2D4A3u));
  channels().removeChannel(tText(u"b"), status);
  EXPECT_FALSE(hasDevice());
  EXPECT_EQ(status.code, 0);
  storage.makeEmpty(status);
}

TEST_F(DummyChannels, AnEmptiedAssistantTaskStaysOne) {
  makeTask(1);
  tStatus2 own;
  nQWMEL200::tLocalChannelSpecification specification(own);
  specification.setName(tText(u"temperature"), own);
  specification.setEndpointDeviceIdentifier(tText(u"Dev1"), own);
  specification.getPhysicalChannelNameVtrRef(own).push_back(tText(u"Dev1/ai0"));
  channels().createLocalChannel(specification, status);
  ASSERT_EQ(status.code, 0);
  // The assistant's own table answers: its signed attributes start at the largest value.
  auto* type = channelAttribute<tAttribute<std::int32_t>>(u"temperature", 6271, status);
  ASSERT_TRUE(type);
  EXPECT_EQ(type->getCoercedValue(), 2147483647);

  channels().removeChannel(tText(u"temperature"), status);
  EXPECT_EQ(part<nQWMAS100::iAssistantTaskAccessor>(status)->isAssistantTask(status), 1u);
  channels().createLocalChannel(specification, status);
  EXPECT_TRUE(channelAttribute<tAttribute<std::int32_t>>(u"temperature", 6271, status));
  EXPECT_EQ(status.code, 0);
}

TEST_F(DummyChannels, TestHooksReadTheLastQueriedAttributeThroughTheTask) {
  ASSERT_EQ(registerDummyExpertWithMAS(1), 0);
  makeTask();
  channels().loadGlobalChannel(tText(u"dummych1"), status);
  ASSERT_EQ(status.code, 0);
  tText name(u"hooks");
  nTest::tRegisteredHandle registered(std::unique_ptr<nQWMAS100::iTask>(task), name);
  nQWMSAI100::tTask* handle = registered.get();
  task = nullptr;
  ASSERT_EQ(status.code, 0);
  channelAttributeOf(*handle, 0x1310);
  std::uint32_t last = 0;
  nQWMSAI100::MAPITestLastQueriedAttribute(*handle, last, status);
  EXPECT_EQ(last, 0x1310u);
  nQWMSAI100::MAPITestClearLastQueriedAttribute(*handle, status);
  nQWMSAI100::MAPITestLastQueriedAttribute(*handle, last, status);
  EXPECT_EQ(last, 0u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(DummyChannels, TestHooksRefuseATaskOfAnotherDevice) {
  makeTask(1);
  tStatus2 own;
  nQWMEL200::tLocalChannelSpecification specification(own);
  specification.setName(tText(u"temperature"), own);
  channels().createLocalChannel(specification, status);
  tText name(u"hooks");
  nTest::tRegisteredHandle registered(std::unique_ptr<nQWMAS100::iTask>(task), name);
  nQWMSAI100::tTask* handle = registered.get();
  task = nullptr;
  std::uint32_t last = 7;
  nQWMSAI100::MAPITestLastQueriedAttribute(*handle, last, status);
  EXPECT_EQ(status.code, -89000);
  EXPECT_EQ(last, 7u);
}

}  // namespace
