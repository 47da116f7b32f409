// Scanning tasks made from scan lists through the loaded scanning service.

#include <gtest/gtest.h>

#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/switches/scanLists.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwosku/deviceLoader.h"

namespace {

using namespace nQWMS100;
using namespace nQWMSAI100;
using tString = tCaseInsensitiveWString;

constexpr tSSGUID kCarrierProduct{
    0x5B3E8C14, 0x72A9, 0x5D06, {0x9F, 0x41, 0xC8, 0x2D, 0x6A, 0x17, 0xE3, 0xB0}};
constexpr tSSGUID kCardProduct{0xA6D20F93, 0x3E57, 0x5B8C, {0x8D, 0x14, 0xF0, 0x7B, 0x92, 0x5C, 0x61, 0xE4}};
constexpr tSSGUID kSwitchProduct{
    0xE48C71B5, 0x0D26, 0x5A3F, {0xB7, 0xE9, 0x3C, 0x5A, 0x18, 0xF4, 0x02, 0xD7}};

class ScanLists : public testing::Test {
 protected:
  void SetUp() override {
    tStatus2 status;
    iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(tURL(), status);
    {
      tStorageSessionWriterWithLock writer(session, status);
      const tSSGUID carrier = nStorageSessionMultiClass::createProduct(writer, kCarrierProduct, 1, status);
      const tSSGUID device = nStorageSessionTrellix::createTrellixDevice(writer, kSwitchProduct, carrier,
                                                                         tString(u"1-Wire 16x1"), status);
      nStorageSessionTrellix::createTrellixCard(writer, kCardProduct, carrier, 1, device,
                                                tString(u"1-Wire 16x1"), status);
      writer.getName(device, name, status);
      writer.save(status);
    }
    tStorageSessionBuilderAndBroker::releaseSession(session, status);
    std::int32_t code = 0;
    library = nQWOSK100::loadDeviceLibrary("simdevice.dll", &code);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    ASSERT_EQ(code, 0);
  }
  void TearDown() override {
    std::int32_t code = 0;
    if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
  }
  std::u16string item(std::u16string_view what) const { return name.str() + u"/" + std::u16string(what); }

  tString name;
  nQWOSK100::tLibraryHandle library = nullptr;
};

TEST_F(ScanLists, AScanListYieldsATaskThatHoldsItsExpandedList) {
  tStatus2 status;
  tTask* task = nullptr;
  tString taskName(u"Scan");
  const tString scanList(item(u"ch0:1") + u"->" + item(u"com0") + u"; " + item(u"ch5") + u"->" +
                         item(u"com0"));
  MAPICreateSwitchScanlist(&task, taskName, scanList, nullptr, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  ASSERT_TRUE(task);
  tString expanded;
  getSwitchExpandedScanlist(*task, expanded, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(expanded.str(), item(u"ch0") + u"->" + item(u"com0") + u", " + item(u"ch1") + u"->" +
                                item(u"com0") + u"; " + item(u"ch5") + u"->" + item(u"com0"));
  MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0);
}

TEST_F(ScanLists, ScanListsThatNameNoSwitchChannelsMakeNoTask) {
  const struct {
    std::u16string list;
    std::int32_t code;
  } cases[] = {{u"", -200183},
               {item(u"ch0") + u", " + item(u"com0"), -200183},
               {item(u"ch0") + u"->Other/com0", -200183},
               {item(u"ch0:2") + u"->" + item(u"com0:1"), -200183}};
  for (const auto& [list, code] : cases) {
    tStatus2 status;
    tTask* task = reinterpret_cast<tTask*>(1);
    tString taskName(u"Refused");
    MAPICreateSwitchScanlist(&task, taskName, list, nullptr, status);
    EXPECT_EQ(status.code, code) << std::string(list.begin(), list.end());
    EXPECT_EQ(task, nullptr);
  }
  tStatus2 status;
  tString taskName(u"Nowhere");
  MAPICreateSwitchScanlist(nullptr, taskName, tString(item(u"ch0") + u"->" + item(u"com0")), nullptr, status);
  EXPECT_EQ(status.code, -200604);
}

}  // namespace
