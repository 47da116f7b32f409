#include "fixture.h"

#include "os/loader.h"
#include "package/startUp.h"
#include "qwmerc/reporter/tErrorReporter.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "support/simulatedDevice.h"

namespace mapiverify {

std::string where(const tStatus2& status) {
  return std::to_string(status.code) + " at " + (status.getFile() ? status.getFile() : "") + ":" +
         std::to_string(status.getLine());
}

void tVerifyingRoad::SetUp() {
  nQWKVRF100::startComponents();
  library = nTest::addSimulatedDevice(status);
  ASSERT_TRUE(library) << where(status);
  std::string error;
  ASSERT_TRUE(nOS::loadLibrary("libqwstringpacks.so", error)) << error;
}

void tVerifyingRoad::TearDown() {
  std::int32_t code = 0;
  if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
  EXPECT_EQ(code, 0);
  tStatus2 ending;
  EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(ending), 0u);
  nQWKVRF100::stopComponents();
}

tTask* tVerifyingRoad::createTask() {
  tCaseInsensitiveWString name;
  tTask* task = nullptr;
  tStatus2 creating;
  nQWMSAI100::MAPICreateTask(&task, name, u"", u"", nullptr, creating);
  EXPECT_EQ(creating.code, 0) << where(creating);
  EXPECT_TRUE(task);
  return task;
}

void tVerifyingRoad::destroy(tTask* task) {
  tStatus2 ending;
  nQWMSAI100::MAPIDestroyTask(task, nullptr, ending);
  EXPECT_EQ(ending.code, 0) << where(ending);
}

tStatus2 tVerifyingRoad::verify(tTask* task) {
  tStatus2 verifying;
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, verifying);
  return verifying;
}

std::vector<std::u16string> tVerifyingRoad::channelsOf(tTask* task) {
  tStatus2 reading;
  nQWMEL200::tNameList names;
  nQWMSAI100::get1273(task, names, reading);
  EXPECT_EQ(reading.code, 0) << where(reading);
  std::vector<std::u16string> result;
  for (const auto& name : names) result.emplace_back(name.view());
  return result;
}

std::vector<double> tVerifyingRoad::read(tTask* task, std::uint64_t count, tStatus2& status) {
  std::vector<double> values;
  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  if (!reader) return values;
  values.assign(reader->getNumberOfChannels(0, status) * count, 0.0);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> scaled(nQWMSRL100::kFormatF64);
  scaled.setDestination(values.data());
  std::uint64_t read = 0;
  reader->read(0, count, scaled, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
               status);
  values.resize(read);
  return values;
}

void expectRefused(const tStatus2& status, std::int32_t code, std::initializer_list<const char*> lines) {
  EXPECT_EQ(status.code, code) << where(status);
  const std::string report = tVerifyingRoad::reportOf(status);
  for (const char* line : lines)
    EXPECT_NE(report.find(std::string(line) + "\n"), std::string::npos) << line << " in\n" << report;
}

std::string tVerifyingRoad::reportOf(const tStatus2& status) {
  std::u16string text;
  nQWMERC100::tErrorReporter("nQWCESR100::tCEnglishStringPack").createErrorReport(status, nullptr, text);
  return {text.begin(), text.end()};
}

}  // namespace mapiverify
