// Client events on a task made through the measurement interface over "Dev1", a simulated multifunction
// device of the local store whose driver library the device loader has started: the registration
// functions, the task model's states and the device's buffered stream together.

#include <gtest/gtest.h>

#include <thread>

#include "eventTask.h"
#include "package/startUp.h"
#include "qwmas/channels/tTestExpertConfigurationStorage.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmel/channels/tLocalChannelSpecification.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/events/eventRegistration.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwosku/deviceLoader.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace {

using namespace nQWMSAI100;
using nQWKVRS100::tCaseInsensitiveWString;
using nTest::tSeen;

/// The catalogue's multifunction PCI device.
constexpr tSSGUID kMultifunctionProduct{
    0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};

std::string where(const tStatus2& status) {
  return std::string(status.getFile() ? status.getFile() : "") + ":" + std::to_string(status.getLine());
}

class EventRoads : public testing::Test {
 protected:
  void SetUp() override {
    nQWKVRF100::startComponents();
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    ASSERT_TRUE(configuration);
    const tSSGUID device =
        configuration->getDeviceConfiguration().createInstanceOfProduct(kMultifunctionProduct, 1, status);
    configuration->saveConfiguration(status);
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    std::int32_t code = 0;
    library = nQWOSK100::loadDeviceLibrary("simdevice.dll", &code);
    ASSERT_TRUE(library) << code;
    nQWMAS100::tExpertPath path(2);
    path.front().setExpertName("nQWSIMDEV100::tSimulatedDeviceExpert", status);
    path.back().setExpertName("nQWSNSE100::tAIcustomScaleExpert", status);
    for (nQWMAS100::tExpertConfiguration& expert : path) {
      auto& physical = expert.getPhysicalChannelConfigurationRef(status);
      physical.setComponentGUID(nQWOBK100::tGUID(device), status);
      physical.getPhysicalChannelNameVtrRef(status).push_back(tCaseInsensitiveWString(u"Dev1/ai0"));
      expert.setExpertCapabilitiesGUID(nQWOBK100::tGUID(), status);
    }
    nQWMAS100::tTestExpertConfigurationStorage::getInstanceRef(status).storeExpertConfigurationList(
        tCaseInsensitiveWString(u"Dev1"), tCaseInsensitiveWString(u"Dev1/ai0"), path, status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
  void TearDown() override {
    tStatus2 ending;
    nQWMAS100::tTestExpertConfigurationStorage::getInstanceRef(ending).makeEmpty(ending);
    std::int32_t code = 0;
    if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
    EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(ending), 0u);
    nQWKVRF100::stopComponents();
  }

  /// A task of one voltage channel with a finite sample clock of `samples` at `rate` per second.
  tTask* createFiniteTask(std::uint64_t samples, double rate) {
    tCaseInsensitiveWString name;
    tTask* task = nullptr;
    MAPICreateTask(&task, name, u"", u"", nullptr, status);
    EXPECT_EQ(status.code, 0) << where(status);
    if (!task) return nullptr;
    nQWMEL200::tLocalChannelSpecification specification(status);
    specification.setName(tCaseInsensitiveWString(u"Voltage"), status);
    specification.setEndpointDeviceIdentifier(tCaseInsensitiveWString(u"Dev1"), status);
    specification.getPhysicalChannelNameVtrRef(status).push_back(tCaseInsensitiveWString(u"Dev1/ai0"));
    queryTaskInterface<nQWMAS100::iChannelManager>(*task, status)->createLocalChannel(specification, status);
    auto* timing = queryTaskInterface<nQWMAS100::iMultiDeviceTimingExpert>(*task, status);
    auto attribute = [&]<class T>(tAttributeID id, T value) {
      nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(timing->getClockMasterTimingAttribute(id, status))
          ->setUserDesiredValue(1, value, status);
    };
    attribute(4935, std::int32_t{10388});
    attribute(4864, std::int32_t{10178});
    attribute(4880, samples);
    attribute(4932, rate);
    EXPECT_EQ(status.code, 0) << where(status);
    return task;
  }
  void registerEvents(tTask& task, std::uint32_t options) {
    registerDoneStatusEvent(task, new nTest::tDoneAction(seen), options, status);
    registerEveryNSamplesAcqIntoBufferEvent(task, 100, new nTest::tSamplesAction(seen), options, status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
  void destroy(tTask* task) {
    tStatus2 destroying;
    MAPIDestroyTask(task, nullptr, destroying);
    EXPECT_EQ(destroying.code, 0);
    // The callback thread may give up the last adapter after the task is gone.
    seen.waitForDeleted(2);
  }

  tSeen seen;
  tStatus2 status;
  nQWOSK100::tLibraryHandle library = nullptr;
};

TEST_F(EventRoads, FiniteRunCallsBackEveryHundredSamplesAndDoneOnceAndTheControlSettlesCallbacks) {
  for (std::uint32_t options : {0u, 1u}) {
    SCOPED_TRACE(options);
    seen.deleted = seen.done = seen.failed = seen.samples = 0;
    seen.samplesData = 0;
    tTask* task = createFiniteTask(1000, 4000.0);
    ASSERT_TRUE(task);
    registerEvents(*task, options);
    std::uint32_t hadActiveObserver = 0;
    MAPIControl130(task, kControlStart, hadActiveObserver, status);
    ASSERT_EQ(status.code, 0) << where(status);
    seen.waitForDone(1);
    // Callbacks queued on the callback thread are settled inside the control: its caller sees none.
    MAPIControl130(task, kControlStop, hadActiveObserver, status);
    EXPECT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(hadActiveObserver, options ? 0u : 1u);
    {
      std::lock_guard guard(seen.lock);
      EXPECT_EQ(seen.done, 1);
      EXPECT_EQ(seen.failed, 0);
      // One callback per software action: a buffer position that moved over several intervals at once
      // reports them together, with their number as the callback's data.
      EXPECT_EQ(seen.samplesData, 10u);
      EXPECT_GE(seen.samples, 1);
      EXPECT_LE(seen.samples, 10);
    }
    destroy(task);
  }
}

TEST_F(EventRoads, RegistrationRulesOfATaskOfTheDevice) {
  tTask* task = createFiniteTask(1000, 4000.0);
  ASSERT_TRUE(task);
  registerDoneStatusEvent(*task, new nTest::tDoneAction(seen), 0, status);
  registerEveryNSamplesAcqIntoBufferEvent(*task, 100, new nTest::tSamplesAction(seen), 1, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 mixed;
  MAPIControl(task, kControlVerify, mixed);
  EXPECT_EQ(mixed.code, -200978);

  tStatus2 removed;
  unregisterEvent(*task, 12580, removed);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  nTest::tDoneAction kept(seen);
  tStatus2 late;
  EXPECT_EQ(registerDoneStatusEvent(*task, &kept, 0, late), 0xFFFFFFFFu);
  EXPECT_EQ(late.code, -200960);
  MAPIWaitUntilDone(task, -1.0, status);
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(task);
}

TEST_F(EventRoads, AbortFromAnotherThreadEndsABlockedWaitAndTheTaskRunsAgain) {
  tTask* task = createFiniteTask(1000, 1000.0);
  ASSERT_TRUE(task);
  registerEvents(*task, 0);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  {
    std::unique_lock guard(seen.lock);
    seen.changed.wait(guard, [&] { return seen.samples > 0; });
  }
  tStatus2 waited;
  std::thread waiter([&] { MAPIWaitUntilDone(task, -1.0, waited); });
  tStatus2 aborted;
  std::thread aborter([&] { MAPIAbort(task, aborted); });
  aborter.join();
  waiter.join();
  EXPECT_EQ(aborted.code, 0);
  EXPECT_TRUE(waited.code == -88709 || waited.code == -88710) << waited.code;
  seen.waitForDone(1);
  int reported = 0;
  {
    std::lock_guard guard(seen.lock);
    reported = seen.done + seen.failed;
    EXPECT_EQ(reported, 1);
  }

  // The same task starts again, fires its events to the end of the run, and stops.
  const std::uint64_t before = seen.samplesData;
  std::uint32_t hadActiveObserver = 0;
  MAPIControl130(task, kControlStart, hadActiveObserver, status);
  ASSERT_EQ(status.code, 0) << where(status);
  seen.waitForDone(reported + 1);
  MAPIControl130(task, kControlStop, hadActiveObserver, status);
  EXPECT_EQ(status.code, 0) << where(status);
  {
    std::lock_guard guard(seen.lock);
    EXPECT_EQ(seen.done + seen.failed, reported + 1);
    EXPECT_EQ(seen.samplesData - before, 10u);
  }
  destroy(task);
}

}  // namespace
