#include "fixture.h"

namespace {

using namespace nTest;
using enum tStorageClass;
using tNames = std::vector<tCaseInsensitiveWString>;

class Renames : public tConditioningFixture {
 protected:
  template <class T>
  static void put(tPropertyBag& bag, tAttributeID id, const T& value) {
    tStatus2 status;
    bag.setValue(id, tValue<T>(value), status);
  }
  static tNames names(std::initializer_list<std::u16string_view> list) {
    tNames result;
    for (auto name : list) result.emplace_back(name);
    return result;
  }
  static tNames list(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tAttributeID id) {
    tStatus2 status;
    tNames value;
    view.getAttributeStringVtr(object, id, value, status);
    EXPECT_EQ(status.code, 0) << id;
    return value;
  }
  static tSSGUID add(tStorageSessionWriterWithLock& writer, tStorageClass storageClass,
                     const tPropertyBag& bag) {
    tStatus2 status;
    const tSSGUID added = writer.addObject(storageClass, bag, status);
    EXPECT_EQ(status.code, 0) << static_cast<int>(storageClass);
    return added;
  }
  static tPropertyBag physicalChannel(std::u16string_view name) {
    tPropertyBag bag;
    put(bag, 10702, tCaseInsensitiveWString(name));
    return bag;
  }
  static tPropertyBag channel(std::u16string_view name, std::u16string_view physical) {
    tPropertyBag bag;
    put(bag, 8977, tCaseInsensitiveWString(name));
    put(bag, 6389, tCaseInsensitiveWString(physical));
    put(bag, 6271, std::int32_t{10100});
    put(bag, 1685, std::int32_t{10322});
    return bag;
  }
};

TEST_F(Renames, ComposedNamesAndNameListsFollowARenamedDevice) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(open(file("lists.ini")), status);
  const tConfiguration built = buildCabledChassis(writer, status);
  tPropertyBag accessory, lookalike, cable, interface;
  put(accessory, 9551, tCaseInsensitiveWString(u"CB-68/Dev1/0"));
  put(accessory, 9539, tCaseInsensitiveWString(u"Dev1"));
  put(lookalike, 9551, tCaseInsensitiveWString(u"CB-68/Dev10/0"));
  put(cable, 9551, tCaseInsensitiveWString(u"QLNKCable0"));
  put(cable, 9543, names({u"Dev1", u"Dev2", u"Dev1"}));
  put(interface, 9551, tCaseInsensitiveWString(u"TEDS1"));
  put(interface, 9548, tCaseInsensitiveWString(u"Dev1"));
  put(interface, 9549, names({u"Dev1/ai0", u"Dev10/ai1", u"nothing"}));
  const tSSGUID connected = add(writer, Accessory, accessory);
  const tSSGUID other = add(writer, Accessory, lookalike);
  const tSSGUID joined = add(writer, QLNKCable, cable);
  const tSSGUID teds = add(writer, TEDSInterface, interface);
  const tSSGUID physical = add(writer, PhysicalChannel, physicalChannel(u"Dev1/ai0"));
  const tSSGUID unslashed = add(writer, PhysicalChannel, physicalChannel(u"Dev1"));
  ASSERT_EQ(status.code, 0);

  writer.setName(built.device, tCaseInsensitiveWString(u"Oven"), 1, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(text(writer, connected, 9551), tCaseInsensitiveWString(u"CB-68/Oven/0"));
  EXPECT_EQ(text(writer, connected, 9539), tCaseInsensitiveWString(u"Oven"));
  EXPECT_EQ(text(writer, other, 9551), tCaseInsensitiveWString(u"CB-68/Dev10/0")) << "whole parts compare";
  EXPECT_EQ(list(writer, joined, 9543), names({u"Oven", u"Dev2", u"Dev1"})) << "the first entry only";
  EXPECT_EQ(text(writer, teds, 9548), tCaseInsensitiveWString(u"Oven"));
  EXPECT_EQ(list(writer, teds, 9549), names({u"Oven/ai0", u"Dev10/ai1", u"nothing"}));
  EXPECT_EQ(text(writer, physical, 10702), tCaseInsensitiveWString(u"Oven/ai0"));
  EXPECT_EQ(text(writer, unslashed, 10702), tCaseInsensitiveWString(u"Dev1"))
      << "a name without a slash stays";
  EXPECT_EQ(text(writer, built.chassis, 9529), tCaseInsensitiveWString(u"Oven"));
  EXPECT_EQ(text(writer, built.module, 9510), tCaseInsensitiveWString(u"Oven"));
  EXPECT_EQ(text(writer, built.module, 9511), tCaseInsensitiveWString(u"Oven"));
}

TEST_F(Renames, ARenamedDeviceIsStillTheOneThatChassisModuleAndChannelsNameInTheFile) {
  const std::filesystem::path path = file("renamed.ini");
  {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(open(path), status);
    buildCabledChassis(writer, status);
    add(writer, Channel, channel(u"Voltage", u"Dev1/ai0:1"));
    writer.save(status);
    ASSERT_EQ(status.code, 0);
    // The save gave the objects the store's GUIDs.
    writer.setName(find(writer, Device, u"Dev1"), tCaseInsensitiveWString(u"Oven"), 1, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  closeAll();
  tStatus2 status;
  tStorageSessionReaderWithLock reader(open(path), status);
  const tSSGUID oven = find(reader, Device, u"Oven");
  const tSSGUID chassis = find(reader, LMBRChassis, u"LM1");
  const tSSGUID module = find(reader, LMBRModule, u"LM1Mod1");
  std::vector<tSSGUID> objects;
  reader.getDependencies(chassis, objects, status);
  EXPECT_EQ(objects, std::vector<tSSGUID>{oven});
  reader.getDependencies(module, objects, status);
  EXPECT_EQ(objects, std::vector<tSSGUID>{oven});
  // The channel writer keeps the list expanded.
  EXPECT_EQ(text(reader, find(reader, Channel, u"Voltage"), 6389),
            tCaseInsensitiveWString(u"Oven/ai0, Oven/ai1"));
  EXPECT_EQ(status.code, 0);
}

TEST_F(Renames, ABanksNameFollowsItsDevice) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(open(file("banks.ini")), status);
  tPropertyBag device, bank, other;
  put(device, 9553, tCaseInsensitiveWString(u"TV1"));
  put(bank, 9553, tCaseInsensitiveWString(u"TV1-Bank2"));
  put(bank, 12657, tCaseInsensitiveWString(u"TV1"));
  put(bank, 12656, std::uint32_t{2});
  put(other, 9553, tCaseInsensitiveWString(u"TV2-Bank1"));
  put(other, 12657, tCaseInsensitiveWString(u"TV2"));
  put(other, 12656, std::uint32_t{1});
  const tSSGUID terravox = add(writer, TerravoxDevice, device);
  const tSSGUID renamed = add(writer, TerravoxBank, bank);
  const tSSGUID kept = add(writer, TerravoxBank, other);
  const tSSGUID physical = add(writer, PhysicalChannel, physicalChannel(u"TV1-Bank2/ai0"));
  ASSERT_EQ(status.code, 0);
  writer.setName(terravox, tCaseInsensitiveWString(u"Lab"), 1, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(text(writer, renamed, 9553), tCaseInsensitiveWString(u"Lab-Bank2"));
  EXPECT_EQ(text(writer, renamed, 12657), tCaseInsensitiveWString(u"Lab"));
  EXPECT_EQ(text(writer, kept, 9553), tCaseInsensitiveWString(u"TV2-Bank1"));
  EXPECT_EQ(text(writer, physical, 10702), tCaseInsensitiveWString(u"Lab-Bank2/ai0"))
      << "the bank's own rename";
}

TEST_F(Renames, TextExportBagsGetTheirComposedNames) {
  tStatus2 status;
  tPropertyBag accessory, bank;
  put(accessory, 9537, tCaseInsensitiveWString(u"CB-68"));
  put(accessory, 9539, tCaseInsensitiveWString(u"Dev1"));
  tStorageSessionClassWriterAccessory::prepareBagForTextExport(accessory, status);
  put(bank, 12657, tCaseInsensitiveWString(u"TV1"));
  tStorageSessionClassWriterTerravoxBank::prepareBagForTextExport(bank, status);
  ASSERT_EQ(status.code, 0);
  tCaseInsensitiveWString name;
  accessory.getTypedAttribute(9551, name, status);
  EXPECT_EQ(name, tCaseInsensitiveWString(u"CB-68/Dev1/65535"));
  bank.getTypedAttribute(9553, name, status);
  EXPECT_EQ(name, tCaseInsensitiveWString(u"TV1-Bank1"));
}

}  // namespace
