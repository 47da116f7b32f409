// Channel tasks made by the factory over the simulated device and driven through their life cycle.

#include <gtest/gtest.h>

#include <vector>

#include "qwmas/channels/tTestExpertConfigurationStorage.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/task/tChannelTask.h"
#include "qwmas/task/tDeviceTask.h"
#include "qwmas/task/tTaskFactory.h"
#include "qwmel/channels/tLocalChannelSpecification.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "simdevice/experts/classes.h"

namespace {

using namespace nQWMAS100;

/// The catalogue's multifunction PCI device.
constexpr tSSGUID kMultifunctionProduct{
    0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};

// Sets up a simulated device, the expert paths of its two channels and an empty channel task, in
// that order. TearDown destroys the task before it empties the path storage and withdraws the
// expert classes.
struct ChannelTask : testing::Test {
  void SetUp() override {
    // Dev1, a simulated device of the store, whose experts the device library registers.
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    ASSERT_TRUE(configuration);
    // Kept as a value of its own, because the configuration is finalized before the identifier is
    // written into the expert paths below.
    const nQWOBK100::tGUID device(
        configuration->getDeviceConfiguration().createInstanceOfProduct(kMultifunctionProduct, 1, status));
    configuration->saveConfiguration(status);
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    ASSERT_EQ(status.code, 0);
    nQWSIMDEV100::enrollExpertClasses();
    auto& storage = tTestExpertConfigurationStorage::getInstanceRef(status);
    // Each physical channel gets a path of two experts, the device expert in front and the
    // custom-scale expert behind it. Both are given the same device and the same physical channel.
    for (const char16_t* channel : {u"Dev1/ai0", u"Dev1/ai1"}) {
      tExpertPath path(2);
      path.front().setExpertName(nQWSIMDEV100::kDeviceExpertClassName, status);
      path.back().setExpertName(nQWSIMDEV100::kAICustomScaleExpertClassName, status);
      for (tExpertConfiguration& expert : path) {
        auto& physical = expert.getPhysicalChannelConfigurationRef(status);
        physical.setComponentGUID(device, status);
        physical.getPhysicalChannelNameVtrRef(status).push_back(tCaseInsensitiveWString(channel));
        expert.setExpertCapabilitiesGUID(nQWOBK100::tGUID(), status);
      }
      // Stored under the device name and the channel name, the same two texts that add() puts into
      // a channel's specification. A test can therefore add Dev1/ai0 and Dev1/ai1.
      storage.storeExpertConfigurationList(tCaseInsensitiveWString(u"Dev1"), tCaseInsensitiveWString(channel),
                                           path, status);
    }
    task = tTaskFactory::createChannelTask(status);
    ASSERT_EQ(status.code, 0);
    ASSERT_TRUE(task);
  }
  void TearDown() override {
    // A fresh status, since destroyTask does nothing when the status already holds an error. With
    // the test's own status, a test that ended in an error would keep its task alive.
    tStatus2 destroying;
    tTaskFactory::destroyTask(task, destroying);
    EXPECT_EQ(destroying.code, 0);
    EXPECT_EQ(task, nullptr);
    // The first call has set the pointer to null, so this one passes a null task.
    tTaskFactory::destroyTask(task, destroying);
    // The storage is a shared instance that outlives the fixture, so it is emptied here and SetUp
    // fills it anew for the next test.
    tTestExpertConfigurationStorage::getInstanceRef(destroying).makeEmpty(destroying);
    nQWSIMDEV100::withdrawExpertClasses();
    // The destroyed task held the only reference to its session.
    EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(destroying), 0u);
  }

  // Asks the task for one of its interfaces. The status of the query is local and dropped, so the
  // lookup works whatever the test's status holds, and a caller judges the result by the pointer.
  template <class T>
  T* part() {
    nQWOBK100::tLongStatus ignored = 0;
    tStatus2 own;
    return nQWOBK100::classCast<T>(task->queryInterface(T::staticGetClass(ignored), own));
  }
  // Adds a voltage channel on Dev1. Problems in filling the specification stay in the local
  // status; the caller's status gets what the creation itself reports.
  void add(const char16_t* name, const char16_t* physical, tStatus2& into) {
    tStatus2 own;
    nQWMEL200::tLocalChannelSpecification specification(own);
    specification.setName(tCaseInsensitiveWString(name), own);
    specification.setEndpointDeviceIdentifier(tCaseInsensitiveWString(u"Dev1"), own);
    specification.getPhysicalChannelNameVtrRef(own).push_back(tCaseInsensitiveWString(physical));
    part<iChannelManager>()->createLocalChannel(specification, into);
  }
  // Uses its own status, so a test can ask for the state after a call that failed.
  tTaskStateID state() {
    tStatus2 own;
    return part<iStateAccessor>()->getTaskState(own);
  }

  tStatus2 status;
  iTask* task = nullptr;
};

TEST_F(ChannelTask, AnswersReadsAndWritesThroughItsOwnExperts) {
  auto* channelTask = dynamic_cast<tChannelTask*>(task);
  ASSERT_TRUE(channelTask);
  ASSERT_TRUE(channelTask->getStreamExpert());
  // Compares addresses: the interface query and the getters must lead to the same expert objects,
  // not to equal copies.
  EXPECT_EQ(part<nQWMSEL200::iReaderExpert>(), &channelTask->getReaderExpert());
  EXPECT_EQ(part<nQWMSEL200::iWriterExpert>(), &channelTask->getWriterExpert());
  EXPECT_EQ(part<nQWMSEL200::iStreamExpert>(), channelTask->getStreamExpert());
  EXPECT_TRUE(part<iChannelManager>());
  EXPECT_EQ(state(), kTaskNotVerified);
}

TEST_F(ChannelTask, AnEmptyTaskIsRefusedAndStaysUsable) {
  // The refusal goes into its own status, because add and verify below need one without an error
  // to show that the task is still usable.
  tStatus2 empty;
  task->start(empty);
  EXPECT_EQ(empty.code, -200478);
  EXPECT_EQ(state(), kTaskNotVerified);
  add(u"Voltage", u"Dev1/ai0", status);
  task->verify(status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(state(), kTaskVerified);
}

TEST_F(ChannelTask, StepsUpToCommitAndBackEndWhereTheCallerLeftThem) {
  add(u"Voltage", u"Dev1/ai0", status);
  // Commit alone takes the task through the reserved state without the caller asking for it, so
  // uncommit goes back to verified. In the second round reserve is called first, and the same
  // uncommit then stops at reserved.
  task->commit(status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(state(), kTaskCommitted);
  task->uncommit(status);
  EXPECT_EQ(state(), kTaskVerified);
  task->reserve(status);
  task->commit(status);
  task->uncommit(status);
  EXPECT_EQ(state(), kTaskReserved);
  task->unreserve(status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(state(), kTaskVerified);
}

TEST_F(ChannelTask, TheChannelFacadeWrapperReachesOnlyAChannelTasksChannels) {
  add(u"Voltage", u"Dev1/ai0", status);
  tChannelTaskFacade channels(&dynamic_cast<tChannelTask*>(task)->getFacade(), status);
  const tCaseInsensitiveWString name(u"Voltage");
  EXPECT_EQ(channels.isChannelInTask(tCaseInsensitiveWString(u"VOLTAGE"), status), 1u);
  EXPECT_EQ(channels.isChannelInTask(tCaseInsensitiveWString(u"Other"), status), 0u);
  constexpr auto kNames = nQWMEL200::iChannelTaskFacade::kChannelNameTable;
  // Goes from name to index and back, so the test depends on no particular index value.
  const std::uint32_t index = channels.translateFromNameToTableIndex(name, kNames, status);
  EXPECT_EQ(channels.translateFromTableIndexToName(index, kNames, status), name);
  EXPECT_EQ(status.code, 0);
  // After an error nothing is asked.
  tStatus2 failed;
  // The code must still be -201000 after both calls, whose neutral answers are 0 and an empty
  // name.
  nQWKVRF100::setStatusCode(failed, -201000, nullptr, "test", "test", 1);
  EXPECT_EQ(channels.isChannelInTask(name, failed), 0u);
  EXPECT_TRUE(channels.translateFromTableIndexToName(index, kNames, failed).empty());
  EXPECT_EQ(failed.code, -201000);

  iTask* device = tTaskFactory::createDeviceTask(status);
  ASSERT_TRUE(device);
  // Neither a device task's facade nor a null one can serve as a channel facade. The casts to the
  // common base give both entries of the list one type.
  for (nQWMEL200::iTaskFacade* facade :
       {static_cast<nQWMEL200::iTaskFacade*>(&dynamic_cast<tDeviceTask*>(device)->getFacade()),
        static_cast<nQWMEL200::iTaskFacade*>(nullptr)}) {
    tStatus2 refused;
    tChannelTaskFacade none(facade, refused);
    EXPECT_EQ(refused.code, -89000);
    // A fresh status shows that the wrapper left without a facade answers 0 quietly; the refusal
    // was reported once, by its constructor.
    tStatus2 quiet;
    EXPECT_EQ(none.isChannelInTask(name, quiet), 0u);
    EXPECT_EQ(quiet.code, 0);
  }
  tTaskFactory::destroyTask(device, status);
}

TEST(TaskFactory, BuildsEmptyAssistantAndLoadedTasksAndGivesTheSessionBackOnFailure) {
  tStatus2 status;
  const tCaseInsensitiveWString noName;
  for (std::uint32_t assistant : {0u, 1u}) {
    // Value 1 takes the assistant route and 0 the loading route, and the loop variable is at the
    // same time the answer expected from isAssistantTask.
    iTask* task = assistant ? tTaskFactory::createAssistantChannelTask(noName, nQWMS100::tURL(), status)
                            : tTaskFactory::loadChannelTask(noName, status);
    ASSERT_TRUE(task);
    auto* data = dynamic_cast<tChannelTask*>(task);
    EXPECT_EQ(data->getExpertData().isAssistantTask(status), assistant);
    tTaskFactory::destroyTask(task, status);
    EXPECT_EQ(task, nullptr);
  }
  ASSERT_EQ(status.code, 0);

  const nQWMS100::tURL local;
  // Counted before the failing load and compared after it: a load that took a session and then
  // found no task must have given its reference back.
  const std::uint32_t held =
      nQWMS100::tStorageSessionBuilderAndBroker::testing_getReferenceCount(local, status);
  tStatus2 unknown;
  EXPECT_EQ(tTaskFactory::loadChannelTask(tCaseInsensitiveWString(u"NoSuchTask"), unknown), nullptr);
  EXPECT_EQ(unknown.code, -200485);
  EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::testing_getReferenceCount(local, status), held);

  tStatus2 badText;
  EXPECT_EQ(
      tTaskFactory::createChannelTask(tCaseInsensitiveWString(u"127.0.0.1:INISTRINGSTORAGE=12"), badText),
      nullptr);
  // Any error will do here, as long as it is negative; a positive code would be a warning.
  EXPECT_LT(badText.code, 0);

  // A store without devices of its own is paired with the configuration store of this machine.
  const nQWMS100::tURL memory(u"127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-000000000104}", status);
  iTask* paired = tTaskFactory::createChannelTask(memory, status);
  ASSERT_TRUE(paired);
  // The session comes back as an interface, and the two URLs are read from the concrete class. A
  // null here would mean another kind of session.
  auto* session = dynamic_cast<nQWMS100::tStorageSession*>(
      dynamic_cast<tChannelTask*>(paired)->getExpertData().getStorageSession());
  ASSERT_TRUE(session);
  EXPECT_EQ(session->getPrimaryURL(), memory);
  EXPECT_TRUE(session->hasSecondaryAccessor());
  EXPECT_EQ(session->getSecondaryURL(), nQWMS100::tLocalZYSGlobalSystemStorageURL(status));
  tTaskFactory::destroyTask(paired, status);

  // With an error already in the status, nothing is built and nothing is destroyed.
  iTask* kept = tTaskFactory::createChannelTask(status);
  ASSERT_TRUE(kept);
  // unknown still holds -200485 from the failed load and serves here as the status with an error.
  EXPECT_EQ(tTaskFactory::createChannelTask(unknown), nullptr);
  tTaskFactory::destroyTask(kept, unknown);
  EXPECT_NE(kept, nullptr);
  // The same task goes away once the status is free of errors, which lets the count below reach 0.
  tTaskFactory::destroyTask(kept, status);
  EXPECT_EQ(kept, nullptr);
  // Reaches 0 only if each task built in this test, and each failed attempt, has given up its
  // session.
  EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
}

}  // namespace
