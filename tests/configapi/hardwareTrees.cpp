// Chassis, modules, accessories and distributed devices through the configuration client interface:
// their tree, their deletion, their checks and the renames that their references follow.

#include "adders.h"
#include "qwdpai/sessions/configUISessions.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "storagenames/fixture.h"
#include "support/home.h"

namespace {

using namespace nTest;
using enum nQWKVRA100::tStorageClass;
using tStorageClass = nQWKVRA100::tStorageClass;

// The catalogue's modular chassis of four and eight slots, its analog-input and digital modules (two ports
// each) and a module of another family.
constexpr tSSGUID kChassis4 = kZMODChassis4;
constexpr tSSGUID kChassis8{0x8E2D5F14, 0x6A37, 0x5B09, {0xB1, 0xC8, 0x3D, 0x94, 0xE0, 0x7A, 0x62, 0xF5}};
constexpr tSSGUID kInputModule = kZMODInput;
constexpr tSSGUID kDigitalModule{
    0x1C8F3E52, 0xD7A0, 0x5B94, {0xA3, 0x6E, 0x90, 0xB4, 0xC2, 0x5F, 0x7E, 0x1D}};
constexpr tSSGUID kForeignModule{
    0xE74B9D20, 0x5F18, 0x5C3A, {0xB9, 0xD7, 0x48, 0xA6, 0xC0, 0x3E, 0x1F, 0x95}};
// The first test reads this attribute to tell the module put in slot 1 from the one in slot 2.
constexpr api::tAttributeID kModuleSlot = 10680;
// The catalogue's distributed device of three banks.
constexpr tSSGUID kBankDevice{0xC2A8F3D1, 0x6E47, 0x5B09, {0x8D, 0x15, 0xB4, 0xE0, 0x7A, 0x93, 0xC6, 0x2F}};

/// The objects of a class in the store of this machine, as a new reader sees them.
std::vector<tSSGUID> stored(tStorageClass storageClass) {
  // Each call opens its own session and reader, so the result is what has been saved, even when
  // the caller has a writer open with pending changes.
  tClientSession store(u"");
  tReading reader(store.session);
  tGUIDs objects;
  tStatus2 status;
  api::getAllObjectIDsForClass(reader, storageClass, objects, status);
  EXPECT_EQ(status.code, 0);
  return objects.items;
}

// The status is local, so a failed call does not disturb the caller's status and shows only in the
// text returned. A writer can be passed too, to read names before they are saved.
std::u16string nameOf(api::tReader* reader, const tSSGUID& object) {
  tTexts name;
  tStatus2 status;
  api::getObjectName(reader, object, name, status);
  return first(name);
}

std::u16string textOf(api::tReader* reader, const tSSGUID& object, api::tAttributeID attribute) {
  tTexts text;
  tStatus2 status;
  api::getObjectStringProperty(reader, object, attribute, text, status);
  return first(text);
}

std::vector<std::u16string> listOf(api::tReader* reader, const tSSGUID& object, api::tAttributeID attribute) {
  tTexts texts;
  tStatus2 status;
  api::getObjectStringVtrProperty(reader, object, attribute, texts, status);
  return texts.items;
}

/// Products made in an editing session over the store of this machine and saved there; the status of the
/// save. `parents` gives, for each product, the index of its parent among the earlier ones (-1 for none).
std::int32_t saveProducts(std::initializer_list<std::tuple<tSSGUID, int, std::uint32_t>> products,
                          std::uint32_t simulated = 1) {
  tStatus2 status;
  const std::uint32_t token = api::getConfigUISession(u"", 1, status);
  std::vector<tSSGUID> made;
  // A parent is looked up in the list of products already made, so it must stand before its
  // children. For example {kTerminalBlock, 1, 0} goes under made[1], the input module of the first
  // test, and -1 gives a null parent.
  for (const auto& [classID, parent, slot] : products) {
    tSSGUID object{};
    api::createNewObjectForInMemoryStorageSession(token, classID, parent < 0 ? tSSGUID{} : made[parent], None,
                                                  simulated, slot, object, status);
    made.push_back(object);
  }
  // Making the products must succeed even where the caller expects an error, so an expected code
  // such as -201159 can come only from the steps after this one.
  EXPECT_EQ(status.code, 0);
  tSSGUID saved{};
  // Only the first product is passed to the save and the rest of the tree goes with it, so the
  // root must come first in the list and the list must not be empty.
  api::saveObjectInSourceStorage(token, made.front(), saved, status);
  // The token is given back whether or not the save succeeded, so a refused tree leaves no editing
  // session open for the fixture to count.
  api::releaseConfigUISession(token, status);
  return status.code;
}

class HardwareTrees : public testing::Test {
 protected:
  void TearDown() override {
    tStatus2 status;
    // The sessions a test body holds in local variables are gone by now, so a count above zero
    // means that some reference was never given back.
    EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
  }
};

TEST_F(HardwareTrees, AModularChassisIsOneTreeThatADeleteWithChildrenRemoves) {
  // The indexes build chassis, then input module in slot 1 and digital module in slot 2, both
  // under index 0, then the terminal block under index 1. The terminal block is the accessory
  // found later.
  ASSERT_EQ(saveProducts(
                {{kChassis8, -1, 0}, {kInputModule, 0, 1}, {kDigitalModule, 0, 2}, {kTerminalBlock, 1, 0}}),
            0);
  const tSSGUID chassis = stored(ZMODChassis).at(0);
  tStatus2 status;
  tClientSession store(u"");
  tSSGUID input{}, digital{};
  {
    tWriting writer(store.session);
    tGUIDs modules;
    api::getObjectChildren(writer, chassis, modules, status);
    ASSERT_EQ(modules.items.size(), 2u);
    // The order of the children is not relied on: slot 1 picks the input module and any other slot
    // the digital one. If both modules gave the same answer, one variable would stay null and the
    // checks below would stop the test.
    for (const tSSGUID& module : modules.items)
      (api::getObjectU32Property(writer, module, kModuleSlot, status) == 1 ? input : digital) = module;
    ASSERT_FALSE(input.isNull());
    ASSERT_FALSE(digital.isNull());
    // Port 1 of the input module is linked to port 0 of the digital module, and back.
    const std::u16string inputName = nameOf(writer, input), digitalName = nameOf(writer, digital);
    // These strings need names of their own because the arrays below hold pointers into them until
    // the calls are made.
    const std::u16string toDigital = digitalName + u"/port0", toInput = inputName + u"/port1";
    // The position in a list is the port number: the second entry of the input module is its port
    // 1, and the first entry of the digital module is its port 0. A port without a link says None.
    const char16_t* inputLinks[] = {u"None", toDigital.c_str()};
    const char16_t* digitalLinks[] = {toInput.c_str(), u"None"};
    api::setObjectStringVtrProperty(writer, input, 12296, 2, inputLinks, status);
    api::setObjectStringVtrProperty(writer, digital, 12296, 2, digitalLinks, status);
    // The channel is given no parent here; it is found under the input module later, and its name,
    // which starts with that module's name, is the only tie set between them.
    const std::u16string channelName = inputName + u"/ai0";
    const char16_t* names[] = {u"PhysicalChannelObjectName"};
    const char16_t* values[] = {channelName.c_str()};
    tSSGUID channel{};
    api::createObject(writer, PhysicalChannel, 1, names, values, channel, status);
    const std::uint32_t teds[] = {0x0D, 0x31, 0x4A, 0x00, 0x12, 0x34, 0x56, 0x78, 0x30, 0, 0, 0, 0, 0, 0};
    api::setObjectU32VtrProperty(writer, channel, 8671, std::size(teds), teds, status);
    api::setObjectU32Property(writer, channel, 10871, 1, status);
    api::save(writer, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  {
    tReading reader(store.session);
    const std::vector<tSSGUID> accessories = stored(Accessory), channels = stored(PhysicalChannel);
    ASSERT_EQ(accessories.size(), 1u);
    ASSERT_EQ(channels.size(), 1u);
    tGUIDs children, dependencies, chassisDependencies;
    // The children are compared as sets, so their order does not matter. The parent of each object
    // is then asked for as well, to check the tree in both directions.
    api::getObjectChildren(reader, input, children, status);
    EXPECT_EQ(std::set<tSSGUID>(children.items.begin(), children.items.end()),
              (std::set<tSSGUID>{accessories[0], channels[0]}));
    for (const tSSGUID& child : {digital, input}) {
      tSSGUID parent{};
      api::getObjectParent(reader, child, parent, status);
      EXPECT_EQ(parent, chassis);
    }
    for (const tSSGUID& child : {accessories[0], channels[0]}) {
      tSSGUID parent{};
      api::getObjectParent(reader, child, parent, status);
      EXPECT_EQ(parent, input);
    }
    // The link between ports makes the digital module the input module's only dependency. Neither
    // the parent chassis nor the children count, and the chassis itself depends on nothing.
    api::getDependencies(reader, input, dependencies, status);
    EXPECT_EQ(dependencies.items, std::vector<tSSGUID>{digital});
    api::getDependencies(reader, chassis, chassisDependencies, status);
    EXPECT_TRUE(chassisDependencies.items.empty());
    EXPECT_EQ(status.code, 0);
  }
  {
    tWriting writer(store.session);
    // Only the chassis is named; the 1 takes its children along, down to the accessory and the
    // channel two levels below. Each of the four classes must be empty afterwards.
    api::deleteObject(writer, chassis, 1, status);
    api::save(writer, status);
    ASSERT_EQ(status.code, 0);
  }
  for (tStorageClass storageClass : {ZMODChassis, ZMODModule, Accessory, PhysicalChannel})
    EXPECT_TRUE(stored(storageClass).empty()) << static_cast<int>(storageClass);
}

TEST_F(HardwareTrees, AModulePastTheLastSlotOrOfAnotherFamilyIsNotSaved) {
  // Each case has one thing wrong: slot 5 is one past the end of a four-slot chassis, while the
  // foreign module sits in slot 1, which exists.
  const struct {
    tSSGUID module;
    std::uint32_t slot;
    std::int32_t code;
  } cases[] = {
      {kInputModule, 5, -201159},  // the chassis has four slots
      {kForeignModule, 1, -201384},
  };
  for (const auto& [module, slot, code] : cases) {
    EXPECT_EQ(saveProducts({{kChassis4, -1, 0}, {module, 0, slot}}), code) << slot;
    // The chassis would be valid alone, yet it must not be stored either: a refused save keeps
    // nothing of the tree. This also leaves the next case an empty store.
    EXPECT_TRUE(stored(ZMODChassis).empty());
    EXPECT_TRUE(stored(ZMODModule).empty());
  }
}

TEST_F(HardwareTrees, RenamingADistributedDeviceRenamesItsBanksAndWhatNamesThem) {
  ASSERT_EQ(saveProducts({{kBankDevice, -1, 0}}), 0);
  // The second device is there to show that the rename touches only the device it is given.
  ASSERT_EQ(saveProducts({{kBankDevice, -1, 0}}), 0);
  tStatus2 status;
  tClientSession store(u"");
  tSSGUID device{};
  {
    tWriting writer(store.session);
    // Either device will do, since the other one is later found by comparing identifiers and not
    // by position.
    device = stored(TerravoxDevice).at(0);
    const std::u16string bank1 = nameOf(writer, device) + u"-Bank1";
    // The range covers two channels, ai0 and ai1. After the rename it is read back written out, as
    // Rack-Bank1/ai0, Rack-Bank1/ai1.
    const std::u16string physical = bank1 + u"/ai0", range = bank1 + u"/ai0:1";
    const char16_t* channelNames[] = {u"ChannelName", u"PhysicalChannelName"};
    const char16_t* channelValues[] = {u"Volts", range.c_str()};
    tSSGUID channel{};
    api::createObject(writer, Channel, 2, channelNames, channelValues, channel, status);
    api::setObjectI32Property(writer, channel, 6271, 10100, status);
    api::setObjectI32Property(writer, channel, 1685, 10322, status);
    api::save(writer, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    // A bank keeps no stored physical channel (it reads no sensor records), so the one that names it is
    // followed in the writer and dropped before the save.
    const char16_t* physicalNames[] = {u"PhysicalChannelObjectName"};
    const char16_t* physicalValues[] = {physical.c_str()};
    tSSGUID made{};
    api::createObject(writer, PhysicalChannel, 1, physicalNames, physicalValues, made, status);
    api::setObjectName(writer, device, u"Rack", 1, status);
    // Read through the same writer before a save, so the names that refer to the device must
    // change with the rename itself and not only when the changes are stored.
    EXPECT_EQ(nameOf(writer, made), u"Rack-Bank1/ai0");
    api::deleteObject(writer, made, 0, status);
    api::save(writer, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  tReading reader(store.session);
  tGUIDs banks;
  api::getObjectChildren(reader, device, banks, status);
  ASSERT_EQ(banks.items.size(), 3u);
  std::set<std::u16string> bankNames;
  // Each bank must follow the rename twice, in its own name and in the attribute that holds the
  // name of its device.
  for (const tSSGUID& bank : banks.items) {
    bankNames.insert(nameOf(reader, bank));
    EXPECT_EQ(textOf(reader, bank, 12657), u"Rack");
  }
  EXPECT_EQ(bankNames, (std::set<std::u16string>{u"Rack-Bank1", u"Rack-Bank2", u"Rack-Bank3"}));
  tSSGUID channel{};
  api::getObjectIDForName(reader, Channel, u"Volts", channel, status);
  EXPECT_EQ(textOf(reader, channel, 6389), u"Rack-Bank1/ai0, Rack-Bank1/ai1");
  // The other device keeps its banks' names.
  const std::vector<tSSGUID> devices = stored(TerravoxDevice);
  // The test keeps the identifier of the renamed device, which the rename does not change, so the
  // one that differs is the other device.
  const tSSGUID other = devices[0] == device ? devices[1] : devices[0];
  tGUIDs otherBanks;
  api::getObjectChildren(reader, other, otherBanks, status);
  // A backward search from position 0 can match only at the start, so a result of 0 means that the
  // bank's name begins with its own device's name and -Bank.
  for (const tSSGUID& bank : otherBanks.items)
    EXPECT_EQ(nameOf(reader, bank).rfind(nameOf(reader, other) + u"-Bank", 0), 0u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(HardwareTrees, RealDistributedDevicesMayNotShareAnAddressAndSimulatedOnesMay) {
  // Both passes do the same work and differ only in the simulated flag. The first expects the save
  // to be refused with -201370, the second expects it to succeed.
  for (const std::uint32_t simulated : {0u, 1u}) {
    ASSERT_EQ(saveProducts({{kBankDevice, -1, 0}}, simulated), 0);
    ASSERT_EQ(saveProducts({{kBankDevice, -1, 0}}, simulated), 0);
    tStatus2 status;
    tClientSession store(u"");
    tWriting writer(store.session);
    const std::vector<tSSGUID> devices = stored(TerravoxDevice);
    ASSERT_EQ(devices.size(), 2u);
    for (const tSSGUID& device : devices)
      api::setObjectStringProperty(writer, device, 10892, u"10.0.0.7", status);
    api::save(writer, status);
    EXPECT_EQ(status.code, simulated ? 0 : -201370) << simulated;
    // The cleanup has its own status because the first pass leaves an error in the other one.
    tStatus2 clearing;
    // After a refused save the shared address is still pending in the writer, so it is dropped
    // before the deletions. Both devices must go, because the next pass expects to find exactly
    // two.
    api::revert(writer, clearing);
    for (const tSSGUID& device : devices) api::deleteObject(writer, device, 1, clearing);
    api::save(writer, clearing);
    EXPECT_EQ(clearing.code, 0);
  }
}

class RenamesThroughTheClient : public tNamesFixture {};

TEST_F(RenamesThroughTheClient, EveryReferenceFollowsTheRenamedDeviceThroughAFile) {
  const std::filesystem::path path = home() / "renamed.ini";
  // Kept outside the block because the client part below has to find the device by the name it had
  // before.
  std::u16string oldName;
  {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(open(path), status);
    const tNamedConfiguration made = build(writer);
    constexpr tSSGUID kKDMCarrier8{
        0x6D3A0E51, 0x92B4, 0x5C07, {0xA1, 0xE8, 0x4F, 0x2B, 0x7C, 0x90, 0xD3, 0x16}};
    const tSSGUID carrier = nStorageSessionMultiClass::createProduct(writer, kKDMCarrier8, 1, status);
    tCaseInsensitiveWString name;
    writer.getName(made.device, name, status);
    oldName = name.str();
    // The carrier refers to the device by name through this attribute, like the objects that build
    // makes, and must read Oven at the end.
    writer.setAttributeString(carrier, 9535, name, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  // The sessions used to write the file are closed before the client interface opens the same
  // file.
  closeAll();
  tTexts url;
  tStatus2 status;
  api::constructINIFileStorageURL(path.u16string().c_str(), url, status);
  {
    tClientSession file(first(url));
    tWriting writer(file.session);
    tSSGUID device{};
    api::getObjectIDForName(writer, Device, oldName.c_str(), device, status);
    api::setObjectName(writer, device, u"Oven", 1, status);
    api::save(writer, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  // The cache is emptied between the rename and the checks, so that they read what was saved to
  // the file and not a session kept in memory.
  nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
  tClientSession file(first(url));
  tReading reader(file.session);
  // Each of these classes must hold exactly one object. An EXPECT does not stop the test, so an
  // empty list gives a null identifier here instead of an access past its end.
  auto only = [&](tStorageClass storageClass) {
    tGUIDs objects;
    api::getAllObjectIDsForClass(reader, storageClass, objects, status);
    EXPECT_EQ(objects.items.size(), 1u) << static_cast<int>(storageClass);
    return objects.items.empty() ? tSSGUID{} : objects.items[0];
  };
  const tSSGUID accessory = only(Accessory), teds = only(TEDSInterface), cable = only(QLNKCable),
                physical = only(PhysicalChannel), chassis = only(LMBRChassis), module = only(LMBRModule),
                carrier = only(KDMCarrier);
  tSSGUID oven{}, channel{};
  api::getObjectIDForName(reader, Device, u"Oven", oven, status);
  api::getObjectIDForName(reader, Channel, u"Voltage", channel, status);
  ASSERT_EQ(status.code, 0);
  // The device's name stands in the middle of this one, so the rename has to replace a part inside
  // a name and not just its start.
  EXPECT_EQ(nameOf(reader, accessory), u"TB-4300/Oven/0");
  EXPECT_EQ(textOf(reader, accessory, 9539), u"Oven");
  EXPECT_EQ(listOf(reader, cable, 9543), std::vector<std::u16string>{u"Oven"});
  EXPECT_EQ(textOf(reader, teds, 9548), u"Oven");
  // Only the first entry of the list is compared; at() throws on an empty list, which fails the
  // test.
  EXPECT_EQ(listOf(reader, teds, 9549).at(0), u"Oven/ai0");
  EXPECT_EQ(textOf(reader, chassis, 9529), u"Oven");
  EXPECT_EQ(textOf(reader, module, 9510), u"Oven");
  EXPECT_EQ(textOf(reader, module, 9511), u"Oven");
  EXPECT_EQ(textOf(reader, carrier, 9535), u"Oven");
  EXPECT_EQ(nameOf(reader, physical), u"Oven/ai0");
  EXPECT_EQ(textOf(reader, channel, 6389), u"Oven/ai0, Oven/ai1");
  // Every dependency names a stored object, and the renamed device is among them.
  std::set<tSSGUID> dependedOn;
  // The dependencies are gathered in a set, so a device that several objects refer to is checked
  // once.
  for (const tSSGUID& object : {accessory, teds, cable, physical, chassis, module, carrier, channel}) {
    tGUIDs dependencies;
    api::getDependencies(reader, object, dependencies, status);
    dependedOn.insert(dependencies.items.begin(), dependencies.items.end());
  }
  for (const tSSGUID& dependency : dependedOn)
    EXPECT_NE(api::getStorageClassForObject(reader, dependency, status), None);
  // Without this check, empty dependency lists would pass the loop above unnoticed.
  EXPECT_TRUE(dependedOn.count(oven));
  EXPECT_EQ(status.code, 0);
}

}  // namespace
