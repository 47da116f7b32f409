// One object of every storage class, made through the configuration client interface and saved in the
// store of this machine; another process finds each once, legal, and able to take its own bag back.

#include <sstream>

#include "adders.h"
#include "qwdpai/sessions/configUISessions.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "support/childProcess.h"

namespace {

using namespace nTest;
using enum nQWKVRA100::tStorageClass;
using tStorageClass = nQWKVRA100::tStorageClass;

constexpr tStorageClass kEveryClass[] = {
    Channel,        Task,        Scale,         Device,        QLNKCable,       LMBRChassis,  LMBRModule,
    Accessory,      KDMCarrier,  KDMModule,     TEDSInterface, PhysicalChannel, ZMODChassis,  ZMODModule,
    TrellixCarrier, TrellixCard, TrellixDevice, BootLoader,    TerravoxDevice,  TerravoxBank,
};

/// A product of the catalogue and, for a module or accessory, the index of its parent among the earlier
/// ones and its slot or connector.
struct tProduct {
  tSSGUID classID;
  int parent;
  std::uint32_t slot;
};

constexpr tProduct kProducts[] = {
    {{0x6E1D2A47, 0x93B8, 0x5C05, {0x8F, 0x3A, 0xD2, 0x7C, 0x4B, 0x91, 0xE0, 0x6A}}, -1, 0},  // device
    {{0x9A3C6E10, 0x5B27, 0x5F48, {0xA1, 0xD9, 0x3E, 0x07, 0xC6, 0xB2, 0xF8, 0x14}},
     0,
     0},  // its terminal block
    {{0x5F2A9D36, 0xC81E, 0x5B07, {0x9E, 0x44, 0x0D, 0x7B, 0x3A, 0x61, 0xE8, 0x25}},
     -1,
     0},  // TEDS interface
    {{0x84972AE2, 0x2F19, 0x3A7E, {0xD2, 0x3B, 0x87, 0x92, 0x35, 0x26, 0xE5, 0x1C}}, -1, 0},  // trigger cable
    {{0x5B2E91C4, 0x7D30, 0x5A86, {0xB1, 0xF2, 0x0C, 0x9A, 0x4E, 0x6D, 0x3B, 0x71}},
     -1,
     0},  // conditioning chassis
    {{0x0D8F2A63, 0x91B4, 0x5C7E, {0xA0, 0x35, 0x6E, 0x2B, 0x9F, 0x14, 0xC8, 0xD7}}, 4, 1},   // its module
    {{0x6D3A0E51, 0x92B4, 0x5C07, {0xA1, 0xE8, 0x4F, 0x2B, 0x7C, 0x90, 0xD3, 0x16}}, -1, 0},  // carrier
    {{0x0E7C93A1, 0x4D58, 0x5B2F, {0x8E, 0x16, 0xC3, 0xA9, 0xF0, 0x72, 0x5B, 0x84}}, 6, 1},   // its module
    {{0x4B7A2C90, 0x3E15, 0x5D68, {0x9A, 0x41, 0x0C, 0x6E, 0x2F, 0x8B, 0x17, 0xD3}},
     -1,
     0},  // modular chassis
    {{0x6D13B8E7, 0x2C94, 0x5A0F, {0x97, 0xE3, 0x5B, 0x28, 0xD1, 0xF0, 0x4C, 0x6A}}, 8, 1},  // its module
    {{0x5B3E8C14, 0x72A9, 0x5D06, {0x9F, 0x41, 0xC8, 0x2D, 0x6A, 0x17, 0xE3, 0xB0}},
     -1,
     0},  // switch carrier
    {{0xA81D3F62, 0x9B04, 0x5E7C, {0x8A, 0x35, 0xC2, 0xF6, 0xD1, 0x9B, 0x07, 0xE4}}, -1, 0},  // boot loader
    {{0xE4B2096F, 0x71C3, 0x5D8A, {0xA6, 0xE5, 0x2F, 0x90, 0xC8, 0x4D, 0x13, 0xB7}},
     -1,
     0},  // one-bank device
};

/// Makes an object of the class from attribute names and value texts.
tSSGUID createFromTexts(api::tWriter* writer, tStorageClass storageClass,
                        std::initializer_list<std::pair<const char16_t*, std::u16string>> pairs,
                        tStatus2& status) {
  std::vector<const char16_t*> names, values;
  for (const auto& [name, value] : pairs) {
    names.push_back(name);
    values.push_back(value.c_str());
  }
  tSSGUID made{};
  api::createObject(writer, storageClass, static_cast<std::uint32_t>(names.size()), names.data(),
                    values.data(), made, status);
  return made;
}

std::u16string nameOf(api::tReader* reader, const tSSGUID& object) {
  tTexts name;
  tStatus2 status;
  api::getObjectName(reader, object, name, status);
  return first(name);
}

TEST(EveryStorageClass, OneObjectOfEachIsStoredOnceLegalAndTakesItsOwnBagBack) {
  tStatus2 status;
  const std::uint32_t token = api::getConfigUISession(u"", 1, status);
  std::vector<tSSGUID> made;
  for (const auto& [classID, parent, slot] : kProducts) {
    tSSGUID object{};
    api::createNewObjectForInMemoryStorageSession(token, classID, parent < 0 ? tSSGUID{} : made[parent], None,
                                                  1, slot, object, status);
    ASSERT_EQ(status.code, 0) << made.size();
    made.push_back(object);
  }
  // The boot loader is known by its number.
  constexpr std::size_t kBootLoader = 11;
  api::setInMemoryStorageAttributeU32(token, made[kBootLoader], 12359, 7, status);
  tSSGUID saved{};
  api::saveObjectInSourceStorage(token, made.front(), saved, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  api::releaseConfigUISession(token, status);
  {
    tClientSession store(u"");
    tWriting writer(store.session);
    tGUIDs devices, carriers;
    api::getAllObjectIDsForClass(writer, Device, devices, status);
    api::getAllObjectIDsForClass(writer, TrellixCarrier, carriers, status);
    const std::u16string device = nameOf(writer, devices.items.at(0)),
                         carrier = nameOf(writer, carriers.items.at(0));
    createFromTexts(writer, TrellixDevice,
                    {{u"TrellixName", u"Switch1"},
                     {u"SwitchProductType", u"SW-2810"},
                     {u"SwitchTopology", u"1-Wire 16x1"},
                     {u"SwitchIsSimulated", u"1"}},
                    status);
    createFromTexts(writer, TrellixCard,
                    {{u"TrellixName", carrier + u"/1"},
                     {u"SwitchProductType", u"PXI-2810"},
                     {u"SwitchTopology", u"1-Wire 16x1"},
                     {u"SwitchIsSimulated", u"1"},
                     {u"CardDevice", u"Switch1"},
                     {u"CardCarrier", carrier},
                     {u"CardSlot", u"1"}},
                    status);
    const tSSGUID physical =
        createFromTexts(writer, PhysicalChannel, {{u"PhysicalChannelObjectName", device + u"/ai0"}}, status);
    const std::uint32_t teds[] = {0x0D, 0x31, 0x4A, 0x00, 0x12, 0x34, 0x56, 0x78, 0x30, 0, 0, 0, 0, 0, 0};
    api::setObjectU32VtrProperty(writer, physical, 8671, std::size(teds), teds, status);
    api::setObjectU32Property(writer, physical, 10871, 1, status);
    const tSSGUID scale =
        createFromTexts(writer, Scale, {{u"ScaleName", u"Gain"}, {u"ScaleType", u"10449"}}, status);
    const double coefficients[] = {0.5, 2};
    api::setObjectF64VtrProperty(writer, scale, 4660, 2, coefficients, status);
    api::setObjectF64VtrProperty(writer, scale, 4661, 2, coefficients, status);
    api::setObjectI32Property(writer, scale, 6391, 10302, status);
    // The channel belongs to the task.
    const tSSGUID task = createFromTexts(writer, Task, {{u"TaskName", u"Run"}}, status);
    const char16_t* channels[] = {u"Run/ai0"};
    api::setObjectStringVtrProperty(writer, task, 4723, 1, channels, status);
    const tSSGUID channel = createFromTexts(writer, Channel, {{u"ChannelName", u"Run/ai0"}}, status);
    api::setObjectStringProperty(writer, channel, 6389, (device + u"/ai0").c_str(), status);
    api::setObjectI32Property(writer, channel, 6271, 10100, status);
    api::setObjectI32Property(writer, channel, 1685, 10322, status);
    api::save(writer, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  tStatus2 clearing;
  nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(clearing);

  tChild child("checkEveryClass");
  for (tStorageClass storageClass : kEveryClass) {
    const std::string line = child.receive();
    EXPECT_EQ(line, std::to_string(static_cast<int>(storageClass)) + " once legal unchanged");
  }
  EXPECT_EQ(child.receive(), "done");
  EXPECT_EQ(child.wait(), 0);
}

QW_CHILD_ROLE(checkEveryClass) {
  tClientSession store(u"");
  for (tStorageClass storageClass : kEveryClass) {
    tStatus2 status;
    std::ostringstream line;
    line << static_cast<int>(storageClass);
    tGUIDs objects;
    {
      tReading reader(store.session);
      api::getAllObjectIDsForClass(reader, storageClass, objects, status);
      line << (objects.items.size() == 1 ? " once" : " " + std::to_string(objects.items.size()) + " times");
      for (const tSSGUID& object : objects.items) {
        tStatus2 reason;
        const bool illegal = reader->isInIllegalState(object, reason, status) != 0;
        line << (illegal ? " illegal " + std::to_string(reason.code) : " legal");
        if (api::getStorageClassForObject(reader, object, status) != storageClass) line << " elsewhere";
      }
    }
    for (const tSSGUID& object : objects.items) {
      nQWMS100::tPropertyBag before, after;
      tWriting writer(store.session);
      writer->getProperties(object, before, status);
      for (const auto& [attribute, value] : before)
        if (value) writer->setAttributeValue(object, attribute, *value, status);
      api::save(writer, status);
      writer->getProperties(object, after, status);
      line << (status.isFatal()  ? " refused " + std::to_string(status.code)
               : before == after ? " unchanged"
                                 : " changed");
    }
    channel.send(line.str());
  }
  channel.send("done");
  return 0;
}

}  // namespace
