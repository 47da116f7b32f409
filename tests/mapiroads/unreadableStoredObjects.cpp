// A product that the store keeps but cannot read as a device (a module saved without its chassis) is
// refused for the reason that its reader gives, naming the object and its class, and not as a device that
// is not configured; a name that the store does not hold is still refused as not configured. A task does not
// take such a module's channels either: it is not there to read.

#include "qwmsai/attributes/deviceAttributes.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "refusals.h"
#include "zyscatalogue/tCatalogue.h"

namespace mapiroads {
namespace {

std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

/// The class of the catalogue's product of that name; fails the test without one.
tSSGUID productNamed(const std::string& product) {
  nZYSCatalogue::tCatalogue catalogue;
  std::string entry, error;
  EXPECT_TRUE(catalogue.load(nZYSCatalogue::installedCatalogue(), entry, error)) << entry << ": " << error;
  for (const nZYSCatalogue::tClass& each : catalogue.classes())
    if (each.name == product) return each.id;
  ADD_FAILURE() << product << " is not in the catalogue";
  return {};
}

/// Stores one instance of the product alone and gives back its device name.
std::string storeAlone(const std::string& product) {
  tStatus2 status;
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  if (!configuration) {
    ADD_FAILURE() << where(status);
    return "";
  }
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  const tSSGUID made = devices.createInstanceOfProduct(productNamed(product), 1, status);
  tCaseInsensitiveWString name;
  devices.getDeviceIdentifier(made, name, status);
  configuration->saveConfiguration(status);
  EXPECT_EQ(status.code, 0) << product << ": " << reportOf(status);
  tStatus2 closing;
  nQWTVC100::tTVCConfiguration::finalize(configuration, closing);
  return narrow(name.view());
}

tStatus2 askProductNumber(const std::string& device) {
  tStatus2 status;
  std::uint32_t number = 0;
  nQWMSAI100::get231D(tCaseInsensitiveWString(std::u16string(device.begin(), device.end())), number, status);
  return status;
}

using UnreadableStoredObjects = tMeasurementRoad;

TEST_F(UnreadableStoredObjects, AreRefusedForTheirReadersReasonNamingTheObjectAndItsClass) {
  const struct {
    const char* product;
    const char* classWord;
  } kUnreadable[] = {
      {"QW ZM-9201", "MovraZMODModule"},
      {"QW LMC-770", "MovraLMBRModule"},
  };
  for (const auto& each : kUnreadable) {
    SCOPED_TRACE(each.product);
    const std::string device = storeAlone(each.product);
    ASSERT_FALSE(device.empty());
    // The module's place cannot be read without its chassis.
    expectRefused(askProductNumber(device), -50150,
                  {("Object: " + device).c_str(), (std::string("Class: ") + each.classWord).c_str()});
  }
  expectRefused(askProductNumber("NoSuchDevice"), -200220, {"Name looked up: NoSuchDevice"});
}

TEST_F(UnreadableStoredObjects, AModuleWithoutItsChassisIsRefusedToATaskNamingItAndTheTaskKeepsNoChannel) {
  const std::string device = storeAlone("QW ZM-9201");
  ASSERT_FALSE(device.empty());
  tTask* task = createTask(u"Alone");
  const std::u16string physical = std::u16string(device.begin(), device.end()) + u"/ai0";
  tStatus2 refused;
  addVoltageChannels(task, physical.c_str(), refused);
  expectRefused(refused, -201235, {("Device: " + device).c_str(), "Task: Alone"});
  // Nothing was taken: the task has no channel to verify, and reads no samples.
  EXPECT_TRUE(channelsOf(task).empty());
  EXPECT_EQ(verify(task).code, -200478);
  destroy(task);
}

}  // namespace
}  // namespace mapiroads
