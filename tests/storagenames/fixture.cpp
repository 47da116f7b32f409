#include "fixture.h"

namespace nTest {

using enum tStorageClass;

iStorageSession* tNamesFixture::open(const std::filesystem::path& path) {
  tStatus2 status;
  iStorageSession* session = nullptr;
  if (path.empty()) {
    session = tStorageSessionBuilderAndBroker::getSession(tURL(), status);
  } else {
    tFileStorageURL url(path.u16string(), tURL::kIni, status);
    session = tStorageSessionBuilderAndBroker::getSession(url, status);
  }
  EXPECT_EQ(status.code, 0) << path;
  if (session) _sessions.push_back(session);
  return session;
}

void tNamesFixture::closeAll() {
  tStatus2 status;
  for (iStorageSession* session : _sessions) tStorageSessionBuilderAndBroker::releaseSession(session, status);
  _sessions.clear();
  tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
}

tNamedConfiguration tNamesFixture::build(tStorageSessionWriterWithLock& writer, std::uint32_t simulated,
                                         bool cable) {
  tNamedConfiguration made;
  tStatus2 status;
  made.device = nStorageSessionMultiClass::createProduct(writer, kNamedDevice, simulated, status);
  EXPECT_EQ(status.code, 0) << "device";
  tCaseInsensitiveWString name;
  writer.getName(made.device, name, status);
  made.accessory = nStorageSessionAccessory::createAccessory(writer, kTerminalBlock, made.device, 0, status);
  EXPECT_EQ(status.code, 0) << "accessory";

  made.teds = nStorageSessionMultiClass::createProduct(writer, kTEDSInterface, simulated, status);
  nStorageSessionTEDSInterface::configureTEDSInterfaceCommunication(writer, made.teds, 3, made.device, 1,
                                                                    status);
  tNames served;
  writer.getAttributeStringVtr(made.teds, 9549, served, status);
  if (!served.empty()) served[0] = tCaseInsensitiveWString(name.str() + u"/ai0");
  writer.setAttributeStringVtr(made.teds, 9549, served, status);
  EXPECT_EQ(status.code, 0) << "TEDS interface";

  if (cable) {
    made.cable = nStorageSessionQLNKCable::createQLNKCable(writer, simulated, status);
    nStorageSessionQLNKCable::connectToQLNKCable(writer, made.cable, made.device, status);
    EXPECT_EQ(status.code, 0) << "cable";
  }

  made.chassis = nStorageSessionMultiClass::createProduct(writer, kLMBRChassis4, simulated, status);
  made.module =
      nStorageSessionMultiClass::createModuleProduct(writer, kLMBRModule770, made.chassis, 1, status);
  nStorageSessionLMBR::configureLMBRChassisCommunication(writer, made.chassis, 0, made.device,
                                                         kLMBRCommThroughSlot, 1, status);
  nStorageSessionLMBR::configureLMBRModuleConnectedDevice(writer, made.module, made.device, status);
  nStorageSessionLMBR::configureLMBRModuleDigitizingDevice(writer, made.module, made.device,
                                                           kLMBRDigitizeParallel, status);
  writer.setAttributeI32(made.module, 9513, 13602, status);
  EXPECT_EQ(status.code, 0) << "signal-conditioning chassis";

  made.modularChassis = nStorageSessionMultiClass::createProduct(writer, kZMODChassis4, simulated, status);
  made.modularModule =
      nStorageSessionMultiClass::createModuleProduct(writer, kZMODInput, made.modularChassis, 1, status);
  EXPECT_EQ(status.code, 0) << "modular chassis";

  tPropertyBag physical, channel;
  physical.setValue(10702, nQWAVL100::tValue(tCaseInsensitiveWString(name.str() + u"/ai0")), status);
  // A sensor record of template 12, one byte in each element.
  physical.setValue(8671,
                    nQWAVL100::tValue(std::vector<std::uint32_t>{0x0D, 0x31, 0x4A, 0x00, 0x12, 0x34, 0x56,
                                                                 0x78, 0x30, 0, 0, 0, 0, 0, 0}),
                    status);
  made.physical = writer.addObject(PhysicalChannel, physical, status);
  channel.setValue(8977, nQWAVL100::tValue(tCaseInsensitiveWString(u"Voltage")), status);
  channel.setValue(6389, nQWAVL100::tValue(tCaseInsensitiveWString(name.str() + u"/ai0:1")), status);
  channel.setValue(6271, nQWAVL100::tValue(std::int32_t{10100}), status);
  channel.setValue(1685, nQWAVL100::tValue(std::int32_t{10322}), status);
  made.channel = writer.addObject(Channel, channel, status);
  EXPECT_EQ(status.code, 0) << "channels";
  return made;
}

tSSGUID tNamesFixture::find(const tStorageSessionReaderWithLock& view, tStorageClass storageClass,
                            std::u16string_view name) {
  tStatus2 status;
  tSSGUID object;
  view.getObjectGUIDFromName(storageClass, tCaseInsensitiveWString(name), object, status);
  EXPECT_EQ(status.code, 0) << narrow(name);
  return object;
}

tCaseInsensitiveWString tNamesFixture::text(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                            tAttributeID id) {
  tStatus2 status;
  tCaseInsensitiveWString value;
  view.getAttributeString(object, id, value, status);
  EXPECT_EQ(status.code, 0) << id;
  return value;
}

tNames tNamesFixture::list(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                           tAttributeID id) {
  tStatus2 status;
  tNames value;
  view.getAttributeStringVtr(object, id, value, status);
  EXPECT_EQ(status.code, 0) << id;
  return value;
}

std::vector<tSSGUID> tNamesFixture::dependencies(const tStorageSessionReaderWithLock& view,
                                                 const tSSGUID& object) {
  tStatus2 status;
  std::vector<tSSGUID> objects;
  view.getDependencies(object, objects, status);
  EXPECT_EQ(status.code, 0);
  return objects;
}

}  // namespace nTest
