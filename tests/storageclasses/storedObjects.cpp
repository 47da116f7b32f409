// Creation, default names and the common questions about stored objects, over the session views of an
// in-memory store.

#include <gtest/gtest.h>

#include "qwavl/tValue.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/classFactsFromCapabilities.h"
#include "qwms/classes/storedObjectKinds.h"
#include "storagerw/testViews.h"

namespace {

using namespace nQWMS100;
using nQWAVL100::tValue;
using nTest::usagesOf;

constexpr tSSGUID kPXIProduct{0x89A156B5, 0x604F, 0x5A50, {0x99, 0xAE, 0x18, 0x49, 0x5B, 0x19, 0xB1, 0x26}};
constexpr tSSGUID kNetworkProduct{
    0x65A74FAA, 0x60AA, 0x5151, {0xAE, 0xC3, 0x39, 0xD5, 0x2D, 0x65, 0x9A, 0xA8}};

/// The device reader of the views' stand-ins, but with the product class that the device's product type
/// names, as the device class reader resolves it.
class tProductDeviceReader final : public iStorageSessionClassReader {
 public:
  // Reads the product type from attribute 1585 and asks the capabilities table which classes carry
  // it, taking the first one. When the read fails fatally or the table has no match, classID keeps
  // the caller's value.
  void getClassIDForObject(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& classID,
                           tStatus2& status) const override {
    tCaseInsensitiveWString type;
    view.getAttributeString(object, 1585, type, status);
    std::vector<tSSGUID> classes;
    // The order of the two conditions matters: the lookup runs only with a product type that was
    // read, and front() runs only after the lookup has answered nonzero, since front() on an empty
    // vector is undefined.
    if (status.isNotFatal() &&
        tCapabilitiesAccessor::getClassIDsFromProductType(tURL(), type, classes, status))
      classID = classes.front();
  }
  // clang-format off
  void getClassIDsForProperties(const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, tGUIDList& classIDs, tStatus2& status) const override { _base.getClassIDsForProperties(view, properties, classIDs, status); }
  void getName(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tCaseInsensitiveWString& name, tStatus2& status) const override { _base.getName(view, object, name, status); }
  void getParent(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& parent, tStatus2& status) const override { _base.getParent(view, object, parent, status); }
  void getDependencies(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects, tStatus2& status) const override { _base.getDependencies(view, object, objects, status); }
  // Adds nothing to the list and leaves the status alone, so a device always appears to have no
  // children, whatever the store holds.
  void getChildren(const tStorageSessionReaderWithLock&, const tSSGUID&, tGUIDList&, tStatus2&) const override {}
  std::uint32_t isSimulated(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const override { return _base.isSimulated(view, object, status); }
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description, tStatus2& status) const override { return _base.isInIllegalState(view, object, description, status); }
  std::uint32_t isInIllegalStateForDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const override { return _base.isInIllegalStateForDestination(view, object, destination, description, status); }
  std::uint32_t isInInvalidState(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description, tStatus2& status) const override { return _base.isInInvalidState(view, object, description, status); }
  void getMatchingObjectsInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tDefaultMatchSelectionContext context, tStorageSessionReaderWithLock& destination, tGUIDList& matches, tSSGUID& defaultMatch, tStatus2& status) const override { _base.getMatchingObjectsInDestination(view, object, context, destination, matches, defaultMatch, status); }
  void getMatchingObjectInDestinationParent(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStorageSessionReaderWithLock& destination, const tSSGUID& destinationParent, tSSGUID& match, tStatus2& status) const override { _base.getMatchingObjectInDestinationParent(view, object, destination, destinationParent, match, status); }
  std::uint32_t isSimulatableInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStorageSessionReaderWithLock& destination, tStatus2& status) const override { return _base.isSimulatableInDestination(view, object, destination, status); }
  std::uint32_t isOSDiscoveredDevice(const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, tStatus2& status) const override { return _base.isOSDiscoveredDevice(view, properties, status); }
  std::uint32_t isOSDiscoveredDevice(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const override { return _base.isOSDiscoveredDevice(view, object, status); }
  std::uint32_t isDeletable(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const override { return _base.isDeletable(view, object, status); }
  std::uint32_t isDeletedWithParent(const tStorageSessionReaderWithLock& view, const tSSGUID& parent, const tSSGUID& child, tStatus2& status) const override { return _base.isDeletedWithParent(view, parent, child, status); }
  std::uint32_t isOnDiscoverableBus(const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, tStatus2& status) const override { return _base.isOnDiscoverableBus(view, properties, status); }
  std::uint32_t isOnDiscoverableBus(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const override { return _base.isOnDiscoverableBus(view, object, status); }
  std::uint32_t isCompatibleWithProperties(const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, const tSSGUID& object, tStatus2& status) const override { return _base.isCompatibleWithProperties(view, properties, object, status); }
  void getDigitizer(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& digitizer, tStatus2& status) const override { _base.getDigitizer(view, object, digitizer, status); }
  std::uint32_t getNumberOfConnectorsForAccessories(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const override { return _base.getNumberOfConnectorsForAccessories(view, object, status); }
  void getSupportedClassIDs(const tStorageSessionReaderWithLock& view, const tSSGUID& object, std::uint32_t connector, tNameList& productNames, tStatus2& status) const override { _base.getSupportedClassIDs(view, object, connector, productNames, status); }
  void appendObjectsAffectedByChanges(const tStorageSessionReaderWithLock& view, tStorageClass changedClass, const tGUIDSet& changed, tGUIDSet& affected, tStatus2& status) const override { _base.appendObjectsAffectedByChanges(view, changedClass, changed, affected, status); }
  void appendObjectsAffectedByChangesFirstPass(const tStorageSessionReaderWithLock& view, tStorageClass changedClass, const tGUIDSet& changed, tGUIDSet& affected, tStatus2& status) const override { _base.appendObjectsAffectedByChangesFirstPass(view, changedClass, changed, affected, status); }
  std::uint32_t needsPostSaveAction(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const override { return _base.needsPostSaveAction(view, object, status); }
  // clang-format on

 private:
  nTest::tTestReader _base{tStorageClass::Device};
};

class StoredObjects : public nTest::tViewFixture {
 protected:
  // Puts the product-aware reader in place for devices. Its address is handed over, so it has to
  // stay alive while it is registered; as a member it lives as long as the fixture.
  void registerOwnReaders() override { registerClassReader(tStorageClass::Device, &_deviceReader); }

  /// A stored PXI device of the product at a chassis position.
  static tPropertyBag pxiDevice(std::u16string_view name, std::uint32_t chassis, std::uint32_t slot) {
    tStatus2 status;
    tPropertyBag bag = named(tStorageClass::Device, name);
    // Attribute 1585 is the one tProductDeviceReader turns into a class, so without it a stored
    // device would not resolve to the PXI product.
    bag.setValue(1585, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(u"PXI-7732")), status);
    // 9001 carries the chassis and 9002 the slot, both as unsigned 32-bit values. The slot search
    // is checked against this pair, and a created device is read back through the same two
    // attributes.
    bag.setValue(9001, tValue<std::uint32_t>(chassis), status);
    bag.setValue(9002, tValue<std::uint32_t>(slot), status);
    return bag;
  }

  tProductDeviceReader _deviceReader;
};

TEST_F(StoredObjects, SimulatedPXIDeviceTakesTheFirstFreeSlotAndIsStoredSimulated) {
  iStorageSession* shared = session();
  tStatus2 status;
  tSSGUID created;
  {
    // The writer lives only inside this block, so it is gone before the reader below opens the
    // same session, and what the reader finds is what save left there.
    tStorageSessionWriterWithLock writer(shared, status);
    // Slots 2, 3 and 5 of chassis 2 are taken; slot 0 is none and another chassis does not count.
    for (auto [name, chassis, slot] :
         {std::tuple{u"A", 2u, 2u}, {u"B", 2u, 3u}, {u"C", 2u, 5u}, {u"D", 2u, 0u}, {u"E", 1u, 4u}})
      writer.addObject(tStorageClass::Device, pxiDevice(name, chassis, slot), status);
    // The 1 asks for a simulated device. On chassis 2 the search finds slots 2 and 3 taken and
    // stops at 4. E also sits in slot 4, but on chassis 1, so it does not block it.
    created = nStorageSessionDevice::createDevice(writer, kPXIProduct, 1, status);
    // These checks stop the test on failure, because saving and reading back make no sense without
    // a created device.
    ASSERT_EQ(status.code, 0);
    ASSERT_FALSE(created.isNull());
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  tStorageSessionReaderWithLock reader(shared, status);
  tSSGUID stored;
  // Looks the device up by name instead of using the GUID from creation, which also shows that it
  // was stored under the default name Dev1.
  reader.getObjectGUIDFromName(tStorageClass::Device, u"Dev1", stored, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(reader.isSimulated(stored, status), 1u);
  EXPECT_EQ(reader.getAttributeU32(stored, 9001, status), 2u);
  EXPECT_EQ(reader.getAttributeU32(stored, 9002, status), 4u);
  // The same number that capability 12632 gives for this product class.
  EXPECT_EQ(reader.getAttributeU32(stored, 8989, status), 30044u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(StoredObjects, EmptyChassisAndStoredSlotsBelowTheFirstGiveSlotTwo) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session(), status);
  // The search begins at slot 2, so an empty chassis gives 2 and not 0 or 1.
  EXPECT_EQ(nStorageSessionMultiClass::getNextFreePXISlot(writer, 2, status), 2u);
  writer.addObject(tStorageClass::Device, pxiDevice(u"A", 2, 0), status);
  writer.addObject(tStorageClass::Device, pxiDevice(u"B", 2, 1), status);
  // Devices in slots 0 and 1 lie below the start of the search and do not change the answer.
  // Nothing has been saved up to here, so the search works on the writer's own view, including
  // objects just added.
  EXPECT_EQ(nStorageSessionMultiClass::getNextFreePXISlot(writer, 2, status), 2u);
  writer.addObject(tStorageClass::Device, pxiDevice(u"C", 2, 2), status);
  // With slot 2 now taken the search moves on by one, to 3.
  EXPECT_EQ(nStorageSessionMultiClass::getNextFreePXISlot(writer, 2, status), 3u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(StoredObjects, RealNetworkDeviceHasPlaceholderAddressesAndNoSimulatedFlag) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session(), status);
  // The 0 asks for a real device, in contrast to the 1 used for simulated ones.
  const tSSGUID created = nStorageSessionDevice::createDevice(writer, kNetworkProduct, 0, status);
  ASSERT_EQ(status.code, 0);
  tPropertyBag bag;
  writer.getProperties(created, bag, status);
  // Checks that the property is absent, not that it is 0: a stored zero would fail here too. The
  // same goes for the chassis number, which a network device does not get.
  EXPECT_FALSE(bag.contains(8906));
  EXPECT_FALSE(bag.contains(9001));
  // All three address attributes have to hold the same placeholder text; the attribute number is
  // printed with a failure to show which one does not.
  for (tAttributeID address : {10891, 10892, 10893}) {
    tCaseInsensitiveWString text;
    writer.getAttributeString(created, address, text, status);
    EXPECT_EQ(text.str(), u"0.0.0.0") << address;
  }
  EXPECT_EQ(status.code, 0);
}

TEST_F(StoredObjects, BootLoaderIsNamedByItsOwnGUID) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session(), status);
  const tSSGUID created = nStorageSessionBootLoader::createBootLoader(writer, kPXIProduct, 0, status);
  ASSERT_EQ(status.code, 0);
  // A GUID in text form has 36 characters, 32 hexadecimal digits and 4 hyphens; the last place is
  // for the terminating zero.
  char text[37];
  // The error pointer may be null when the caller does not want a code, just as the buffer is null
  // in the second call below.
  formatGUID(created, text, nullptr);
  tCaseInsensitiveWString name;
  writer.getName(created, name, status);
  // The range stops after 36 characters, so the terminating zero does not become part of the
  // expected name.
  EXPECT_EQ(name.str(), std::u16string(text, text + 36));
  // The text must be in lower case and without braces. The name comparison alone would not show
  // this, since both sides could share the same wrong form.
  EXPECT_EQ(std::string(text).find_first_of("ABCDEF{}"), std::string::npos);
  std::int32_t code = 0;
  // Without a buffer there is nowhere to write the text, and the failure comes back through the
  // code pointer instead of a status object.
  formatGUID(created, nullptr, &code);
  EXPECT_EQ(code, -50004);
}

TEST_F(StoredObjects, DefaultNamesOfPXIDevicesAndTheirShape) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session(), status);
  tCaseInsensitiveWString name;
  // Chassis 1 and slot 4 are put straight into the name, giving PXI1Slot4 while no object uses it.
  nStorageSessionMultiClass::generateDefaultNameForPXIDevice(writer, 1, 4, name, status);
  EXPECT_EQ(name.str(), u"PXI1Slot4");
  writer.addObject(tStorageClass::Device, named(tStorageClass::Device, u"PXI1Slot4"), status);
  // The same position is asked for again after a device has taken the name, so a suffix makes it
  // unique. Counting starts at 2, with the plain name as the first.
  nStorageSessionMultiClass::generateDefaultNameForPXIDevice(writer, 1, 4, name, status);
  EXPECT_EQ(name.str(), u"PXI1Slot4_2");
  EXPECT_EQ(status.code, 0);
  // A chassis number of 0 is refused. The check for code 0 comes before this call because the
  // error then stays in the shared status.
  nStorageSessionMultiClass::generateDefaultNameForPXIDevice(writer, 0, 4, name, status);
  EXPECT_EQ(status.code, -201151);

  // A name looks default when it is the class's prefix, in either case, followed by nothing but
  // digits or by nothing at all. Dev17 and dev fit; Device1 has further letters after the prefix,
  // and 17 has no prefix.
  const struct {
    std::u16string_view name;
    std::uint32_t looksDefault;
  } shapes[] = {{u"Dev17", 1}, {u"dev", 1}, {u"Device1", 0}, {u"17", 0}};
  for (const auto& [text, expected] : shapes) {
    // The shared status already holds -201151 from the refused chassis, so each shape gets its
    // own.
    tStatus2 own;
    EXPECT_EQ(nStorageSessionMultiClass::doesNameLookDefaultForSpecificClass(
                  writer, kPXIProduct, tCaseInsensitiveWString(text), own),
              expected)
        << nTest::narrow(text);
  }
}

TEST_F(StoredObjects, PresenceSerialNumbersAndNamesAcrossTheNameSpace) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session(), status);
  // Has neither of the two properties set on B below, and is added first so that the serial number
  // search has an object without a number to get past.
  const tSSGUID unnumbered =
      writer.addObject(tStorageClass::Device, named(tStorageClass::Device, u"A"), status);
  tPropertyBag numbered = named(tStorageClass::Device, u"B");
  // 1586 is the serial number that the search below looks for.
  numbered.setValue(1586, tValue<std::uint32_t>(77), status);
  numbered.setValue(10685, tValue<std::uint32_t>(1), status);
  const tSSGUID device = writer.addObject(tStorageClass::Device, numbered, status);
  const tSSGUID module =
      writer.addObject(tStorageClass::ZMODModule, named(tStorageClass::ZMODModule, u"M"), status);
  const tSSGUID channel =
      writer.addObject(tStorageClass::Channel, named(tStorageClass::Channel, u"T/a"), status);
  ASSERT_EQ(status.code, 0);

  // The two devices differ, apart from their names, only in properties 1586 and 10685; the one
  // without them counts as present and the one with them does not.
  EXPECT_EQ(nStorageSessionMultiClass::isPresent(writer, unnumbered, status), 1u);
  EXPECT_EQ(nStorageSessionMultiClass::isPresent(writer, device, status), 0u);
  EXPECT_EQ(nStorageSessionMultiClass::isPresent(writer, channel, status), 1u);
  EXPECT_EQ(nStorageSessionChannel::isLocalChannel(writer, channel, status), 1u);

  // The object without a serial number does not hide the one that has it.
  tSSGUID found;
  EXPECT_EQ(
      nStorageSessionMultiClass::findObjectBySerialNumber(writer, tStorageClass::Device, 77, found, status),
      1u);
  EXPECT_EQ(found, device);
  // A serial number that nobody has is answered with 0 and a null GUID. The variable still held
  // the device from the search before, so the null shows that it was reset. The check for code 0
  // further down shows that such a miss is no error.
  EXPECT_EQ(
      nStorageSessionMultiClass::findObjectBySerialNumber(writer, tStorageClass::Device, 78, found, status),
      0u);
  EXPECT_TRUE(found.isNull());

  // The question is put for the Device class but finds a module, because both classes share one
  // name space. The lower-case m finds M, as names are compared without regard to case.
  nStorageSessionMultiClass::getObjectGUIDFromNameInNamespace(writer, tStorageClass::Device, u"m", found,
                                                              status);
  EXPECT_EQ(found, module);
  EXPECT_EQ(status.code, 0);
  // Unlike a missing serial number, a missing name is an error, and its report carries usage 53.
  // The result is still reset, from the module found just before to null.
  nStorageSessionMultiClass::getObjectGUIDFromNameInNamespace(writer, tStorageClass::Device, u"Z", found,
                                                              status);
  EXPECT_EQ(status.code, -200220);
  EXPECT_EQ(usagesOf(status), (std::vector<tUsage>{53}));
  EXPECT_TRUE(found.isNull());
}

TEST_F(StoredObjects, SwitchDeviceWithoutCardsHasNoSlot) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session(), status);
  const tSSGUID device =
      writer.addObject(tStorageClass::TrellixDevice, named(tStorageClass::TrellixDevice, u"S"), status);
  // No slot is reported as the largest unsigned 32-bit value rather than 0, together with an error
  // whose report has one item of usage 1.
  EXPECT_EQ(nStorageSessionTrellix::getTrellixDeviceSlot(writer, device, status), 0xFFFFFFFFu);
  EXPECT_EQ(status.code, -201233);
  EXPECT_EQ(usagesOf(status), (std::vector<tUsage>{1}));
}

TEST_F(StoredObjects, CustomScaleNameIsChosenByTheChannelType) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session(), status);
  // Stores a channel whose type sits in 6271 and, when asked, a scale name in 6112. The type comes
  // in as a general value so that the rows can store the same number signed or unsigned.
  const auto add = [&](std::u16string_view name, const nQWAVL100::iValue& type, bool withScale) {
    tPropertyBag bag = named(tStorageClass::Channel, name);
    bag.setValue(6271, type, status);
    if (withScale) bag.setValue(6112, tValue<tCaseInsensitiveWString>(u"Gain"), status);
    return writer.addObject(tStorageClass::Channel, bag, status);
  };
  // Building this table adds the channels, one per row. Type 10100 reads the name from 6112
  // whether stored signed or unsigned, so both give Gain. If 6112 is missing, or the type is
  // 10132, the caller's text stays without an error. Type 77 is not known and fails with -200077,
  // also leaving the text.
  const struct {
    tSSGUID channel;
    std::u16string_view expected;
    std::int32_t code;
  } cases[] = {
      {add(u"signed", tValue<std::int32_t>(10100), true), u"Gain", 0},
      {add(u"unsigned", tValue<std::uint32_t>(10100), true), u"Gain", 0},
      {add(u"without", tValue<std::int32_t>(10100), false), u"kept", 0},
      {add(u"none", tValue<std::int32_t>(10132), true), u"kept", 0},
      {add(u"unknown", tValue<std::int32_t>(77), true), u"kept", -200077},
  };
  // Checked here because the rows above have already written to the store; a channel that was not
  // added would make the loop meaningless.
  ASSERT_EQ(status.code, 0);
  for (const auto& [channel, expected, code] : cases) {
    tStatus2 own;
    // The preset text makes an untouched output visible, which three of the five rows expect. The
    // status is local because the last row ends in an error.
    tCaseInsensitiveWString name(u"kept");
    nStorageSessionChannel::getStringAttributeSelectedByType(writer, channel, name, own);
    EXPECT_EQ(name.str(), expected);
    EXPECT_EQ(own.code, code);
  }
}

TEST_F(StoredObjects, DisplayTextAndConnectorSupportOfADeviceClass) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session(), status);
  // The store holds no other device, so the new one gets the default name Dev1, which the display
  // text below relies on.
  const tSSGUID device = nStorageSessionDevice::createDevice(writer, kPXIProduct, 1, status);
  tPropertyBag bag;
  writer.getProperties(device, bag, status);
  tCaseInsensitiveWString text;
  // Joins the product's text with the quoted object name. The name is taken from the property bag,
  // not looked up in the store, so the bag has to be filled from the device first.
  formatDisplayNameForClass(tURL(), kPXIProduct, bag, text, status);
  EXPECT_EQ(text.str(), u"QW PXI-7732: \"Dev1\"");
  // A device without accessory connectors supports none of their features.
  EXPECT_EQ(nStorageSessionDevice::isKDMDigitizationSupported(writer, device, status), 0u);
  EXPECT_EQ(nStorageSessionDevice::isTedsCommunicationSupported(writer, device, status), 0u);
  EXPECT_EQ(nStorageSessionDevice::isLMBRDigitizationSupported(writer, device, status), 0u);
  EXPECT_EQ(status.code, 0);
  tStatus2 unnamed;
  // The class is the same as before, but the empty bag has no name to show, so the call fails with
  // -201266 instead of giving a text without one.
  formatDisplayNameForClass(tURL(), kPXIProduct, tPropertyBag(), text, unnamed);
  EXPECT_EQ(unnamed.code, -201266);
}

}  // namespace
