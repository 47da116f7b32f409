#include "device.h"

#include "package/startUp.h"
#include "qwmas/channels/tTestExpertConfigurationStorage.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmel/channels/tLocalChannelSpecification.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nTest {

namespace {

/// The catalogue's multifunction PCI device.
constexpr tSSGUID kMultifunctionProduct{
    0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};

}  // namespace

std::string where(const tStatus2& status) {
  return std::string(status.getFile() ? status.getFile() : "") + ":" + std::to_string(status.getLine());
}

void tDeviceTasks::SetUp() {
  nQWKVRF100::startComponents();
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  ASSERT_TRUE(configuration);
  const tSSGUID device =
      configuration->getDeviceConfiguration().createInstanceOfProduct(kMultifunctionProduct, 1, status);
  configuration->saveConfiguration(status);
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
  ASSERT_EQ(status.code, 0) << where(status);

  std::int32_t code = 0;
  library = nQWOSK100::loadDeviceLibrary("simdevice.dll", &code);
  ASSERT_TRUE(library) << code;

  auto& storage = nQWMAS100::tTestExpertConfigurationStorage::getInstanceRef(status);
  for (const char16_t* channel : {u"Dev1/ai0", u"Dev1/ai1", u"Dev1/ai2", u"Dev1/ai3"}) {
    nQWMAS100::tExpertPath path(2);
    path.front().setExpertName("nQWSIMDEV100::tSimulatedDeviceExpert", status);
    path.back().setExpertName("nQWSNSE100::tAIcustomScaleExpert", status);
    for (nQWMAS100::tExpertConfiguration& expert : path) {
      auto& physical = expert.getPhysicalChannelConfigurationRef(status);
      physical.setComponentGUID(nQWOBK100::tGUID(device), status);
      physical.getPhysicalChannelNameVtrRef(status).push_back(tCaseInsensitiveWString(channel));
      expert.setExpertCapabilitiesGUID(nQWOBK100::tGUID(), status);
    }
    storage.storeExpertConfigurationList(tCaseInsensitiveWString(u"Dev1"), tCaseInsensitiveWString(channel),
                                         path, status);
  }
  ASSERT_EQ(status.code, 0) << where(status);
}

void tDeviceTasks::TearDown() {
  tStatus2 ending;
  nQWMAS100::tTestExpertConfigurationStorage::getInstanceRef(ending).makeEmpty(ending);
  std::int32_t code = 0;
  if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
  EXPECT_EQ(code, 0);
  // Every task the test made is gone, and with it every session reference.
  EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(ending), 0u);
  nQWKVRF100::stopComponents();
}

nQWMSAI100::tTask* tDeviceTasks::create(std::u16string_view name) {
  tCaseInsensitiveWString given(name);
  nQWMSAI100::tTask* task = nullptr;
  tStatus2 creating;
  nQWMSAI100::MAPICreateTask(&task, given, u"", u"", nullptr, creating);
  EXPECT_EQ(creating.code, 0) << where(creating);
  EXPECT_TRUE(task);
  return task;
}

void tDeviceTasks::addChannel(nQWMSAI100::tTask* task, const char16_t* name, const char16_t* physical,
                              tStatus2& into) {
  tStatus2 own;
  nQWMEL200::tLocalChannelSpecification specification(own);
  specification.setName(tCaseInsensitiveWString(name), own);
  specification.setEndpointDeviceIdentifier(tCaseInsensitiveWString(u"Dev1"), own);
  specification.getPhysicalChannelNameVtrRef(own).push_back(tCaseInsensitiveWString(physical));
  auto* channels = nQWMSAI100::queryTaskInterface<nQWMAS100::iChannelManager>(*task, own);
  ASSERT_TRUE(channels);
  channels->createLocalChannel(specification, into);
}

nQWMAS100::tTaskStateID tDeviceTasks::state(nQWMSAI100::tTask* task) {
  tStatus2 own;
  nQWMAS100::tTaskStateID current = nQWMAS100::kTaskRunning;
  nQWMSAI100::MAPIGetTaskState(task, &current, own);
  EXPECT_EQ(own.code, 0);
  return current;
}

}  // namespace nTest
