/*
 * Stores devices in in-memory sessions and checks what the class readers and writers make of them:
 * which attributes a device may or must carry, which destination device becomes the default match,
 * and how a rename carries over to the channels that name the device. Helpers build property bags,
 * a writer adds them, and the result is either saved and read back or judged unsaved and then
 * reverted. A verdict is a status code plus the usages of its report items, so both must agree for
 * a case to pass. Objects are looked up again after a save instead of keeping the GUIDs from
 * before it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fixture.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwsdxu/reportables.h"

namespace {

using namespace nTest;
using enum tStorageClass;

/// A device of the catalogue's PXI, PCI or network product.
tPropertyBag device(std::u16string_view name, std::uint32_t productNumber, std::uint32_t simulated = 1) {
  // One status serves the three calls and is dropped, so a value that cannot be set shows up
  // later, in the test that uses the bag. The location is left out on purpose: cases add it
  // themselves or use simulatedPXI().
  tStatus2 status;
  tPropertyBag bag;
  bag.setValue(9553, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(name)), status);
  bag.setValue(8989, tValue<std::uint32_t>(productNumber), status);
  bag.setValue(8906, tValue<std::uint32_t>(simulated), status);
  return bag;
}

constexpr std::uint32_t kPCI = 30043, kPXI = 30044, kNetwork = 30045;
// The class given to createDevice() and expected back from attribute 10688 after the save.
constexpr tSSGUID kPXIClass{0x89A156B5, 0x604F, 0x5A50, {0x99, 0xAE, 0x18, 0x49, 0x5B, 0x19, 0xB1, 0x26}};

/// The attribute that the status's report item at the index names; 0 for another kind of item.
std::int32_t attributeAt(const tStatus2& status, std::uint32_t index) {
  // The pointer form of dynamic_cast yields null for a null or foreign description, so a status
  // without a report also ends in 0.
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  const auto* item =
      description ? description->getReportableAtIndex<nQWSDX100::tPropertyIDReportable>(index) : nullptr;
  return item ? item->attributeID : 0;
}

// A legal device as it stands: chassis 1 and slot 2 complete it. Taking the slot (9002) away makes
// it illegal with -201151.
tPropertyBag simulatedPXI(std::u16string_view name) {
  tPropertyBag bag = device(name, kPXI);
  tStatus2 status;
  bag.setValue(9001, tValue<std::uint32_t>(1), status);
  bag.setValue(9002, tValue<std::uint32_t>(2), status);
  return bag;
}

class DeviceReader : public tReaderFixture {};

TEST_F(DeviceReader, ASavedDeviceKeepsItsClassAndAForbiddenAttributeFailsTheNextSave) {
  iStorageSession* shared = session();
  tStatus2 status;
  {
    tStorageSessionWriterWithLock writer(shared, status);
    ASSERT_NE(nStorageSessionDevice::createDevice(writer, kPXIClass, 1, status), tSSGUID{});
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  // Taken after the good save, so that the refused save further down can be shown to have written
  // nothing.
  const std::uint64_t saved = changeNumber(shared);
  tSSGUID dev;
  {
    tStorageSessionReaderWithLock reader(shared, status);
    tGUIDList devices;
    reader.appendObjectsForStorageClass(Device, devices, status);
    ASSERT_EQ(devices.size(), 1u);
    // The GUID comes from the store and not from createDevice(), because a save can give an object
    // a new one.
    dev = devices.front();
    tSSGUID classID;
    reader.getAttributeGUID(dev, 10688, classID, status);
    EXPECT_EQ(classID, kPXIClass);
    EXPECT_EQ(reader.isSimulated(dev, status), 1u);
    EXPECT_EQ(status.code, 0);
  }
  {
    tStorageSessionWriterWithLock writer(shared, status);
    // Setting the attribute succeeds although a PXI device may not have it; the rule is applied
    // when the writer saves.
    writer.setAttributeString(dev, 10891, u"box", status);
    ASSERT_EQ(status.code, 0);
    writer.save(status);
    EXPECT_EQ(status.code, -201040);
    // The check itself reports the attribute (43), and the save adds the object (409). The same
    // violation judged without a save gives 43 alone.
    EXPECT_EQ(usagesOf(status), (std::vector<tUsage>{43, 409}));
    EXPECT_EQ(attributeAt(status, 0), 10891);
  }
  EXPECT_EQ(changeNumber(shared), saved);
  // Two statuses, because the reader must stay usable while the read of the missing attribute is
  // expected to fail.
  tStatus2 reading, absent;
  tStorageSessionReaderWithLock reader(shared, reading);
  tCaseInsensitiveWString network;
  reader.getAttributeString(dev, 10891, network, absent);
  // The unsaved change went away with its writer, so the stored device has no such attribute.
  EXPECT_EQ(absent.code, -201266);
}

TEST_F(DeviceReader, FindsTheFirstReasonWhyADeviceIsIllegal) {
  // The bag is taken by value, so each case changes its own copy. The stored type follows the
  // argument: 1u is stored as std::uint32_t, while a tCaseInsensitiveWString under 9002 makes the
  // case of the wrong type.
  auto with = [](tPropertyBag bag, tAttributeID id, auto value) {
    tStatus2 status;
    bag.setValue(id, tValue<decltype(value)>(value), status);
    return bag;
  };
  auto without = [](tPropertyBag bag, tAttributeID id) {
    bag.removeAttribute(id);
    return bag;
  };
  // A code of 0 marks a legal device and goes with an empty usage list; a negative code is the
  // reason expected for an illegal one.
  const struct {
    const char* what;
    tPropertyBag bag;
    std::int32_t code;
    std::vector<tUsage> usages;
  } cases[] = {
      {"a simulated PXI device", simulatedPXI(u"Dev1"), 0, {}},
      {"a PCI device with its location", with(with(device(u"Dev1", kPCI), 8999, 1u), 9000, 2u), 0, {}},
      {"a network name on a PCI device",
       with(device(u"Dev1", kPCI), 10891, tCaseInsensitiveWString(u"n")),
       -201040,
       {43}},
      {"a PCI location on a PXI device", with(simulatedPXI(u"Dev1"), 8999, 1u), -201040, {43}},
      {"a PXI location on a PCI device", with(device(u"Dev1", kPCI), 9002, 1u), -201040, {43}},
      {"a simulated PXI device without its slot",
       without(simulatedPXI(u"Dev1"), 9002),
       -201151,
       {43, 43, 43}},
      {"a slot of the wrong type",
       with(simulatedPXI(u"Dev1"), 9002, tCaseInsensitiveWString(u"2")),
       -89000,
       {43}},
      {"a network device without its name", device(u"Dev1", kNetwork), -201039, {43}},
      {"a name against the rules", simulatedPXI(u" Dev1"), -200552, {194, 177, 1}},
      {"an unknown product number", device(u"Dev1", 99), -201058, {292}},
      {"a type text of another product",
       with(simulatedPXI(u"Dev1"), 1585, tCaseInsensitiveWString(u"PCI-7732")),
       -201041,
       {291}},
  };
  for (const auto& [what, bag, code, usages] : cases) {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(session(), status);
    // Adding accepts an illegal bag without complaint, which is what lets the check below be
    // tested on its own.
    const tSSGUID dev = writer.addObject(Device, bag, status);
    ASSERT_EQ(status.code, 0) << what;
    // The verdict goes to reason, while status tells whether the check could be carried out; an
    // illegal device leaves status at 0.
    tStatus2 reason;
    EXPECT_EQ(writer.isInIllegalState(dev, reason, status), code < 0 ? 1u : 0u) << what;
    EXPECT_EQ(reason.code, code) << what;
    EXPECT_EQ(usagesOf(reason), usages) << what;
    EXPECT_EQ(status.code, 0) << what;
    // Drops the unsaved device, so the next case, which usually reuses the name Dev1, does not
    // meet this one.
    writer.revert(status);
  }
}

TEST_F(DeviceReader, ADifferentStoredClassIsIllegal) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session(), status);
  tPropertyBag bag = simulatedPXI(u"Dev1");
  // The rest of the bag is legal, as the first case of the previous test shows, so the foreign
  // class ID is the one thing that can be refused.
  bag.setValue(10688, tValue<tSSGUID>(tSSGUID{1}), status);
  const tSSGUID dev = writer.addObject(Device, bag, status);
  tStatus2 reason;
  EXPECT_EQ(writer.isInIllegalState(dev, reason, status), 1u);
  EXPECT_EQ(reason.code, -201057);
}

TEST_F(DeviceReader, ChoosesTheDefaultMatchByTheContext) {
  // Setting 9002 again replaces slot 2 from simulatedPXI(); the chassis stays 1 for every device
  // made here.
  auto located = [](std::u16string_view name, std::uint32_t slot, std::uint32_t serial) {
    tPropertyBag bag = simulatedPXI(name);
    tStatus2 status;
    bag.setValue(9002, tValue<std::uint32_t>(slot), status);
    bag.setValue(1586, tValue<std::uint32_t>(serial), status);
    return bag;
  };
  // Slot 3 leads to C alone. Slot 2 leads to A and B, so the serial number decides: 7 picks A, 9
  // fits neither, and 8 belongs to C in another slot, which does not count. Under context 2 the
  // name B wins although its serial number differs.
  const struct {
    const char* what;
    std::int32_t context;
    tPropertyBag source;
    int expected;  // index into the destination's devices; -1 for none
  } cases[] = {
      {"the same slot", 0, located(u"Src", 3, 9), 1},
      {"the same slot, then the same serial number", 1, located(u"Src", 2, 7), 0},
      {"the same slot and no serial number to tell", 0, located(u"Src", 2, 9), -1},
      {"the serial number of a device in another slot", 0, located(u"Src", 2, 8), -1},
      {"the same name", 2, located(u"B", 2, 5), 2},
      {"no name to go by", 3, located(u"Src", 3, 9), -1},
      {"a context that chooses nothing", 4, located(u"Src", 3, 9), -1},
  };
  // A and C share slot 2 of chassis 1 and differ in their serial numbers; B is in slot 3; the PCI device
  // is of another class and never matches.
  tStatus2 status;
  // A second store, so the source writer and the destination writer can be open side by side.
  tStorageSessionWriterWithLock destination(session(2), status);
  // Index 0 is A in slot 2 with serial number 7, index 1 is C in slot 3 with 8, and index 2 is B
  // in slot 2 with 6.
  const tSSGUID targets[] = {destination.addObject(Device, located(u"A", 2, 7), status),
                             destination.addObject(Device, located(u"C", 3, 8), status),
                             destination.addObject(Device, located(u"B", 2, 6), status)};
  destination.addObject(Device, device(u"P", kPCI), status);
  ASSERT_EQ(status.code, 0);
  for (const auto& [what, context, source, expected] : cases) {
    tStorageSessionWriterWithLock writer(session(), status);
    const tSSGUID object = writer.addObject(Device, source, status);
    tGUIDList matches;
    // Starts as a non-null GUID, so a null result proves that the call cleared it.
    tSSGUID defaultMatch{1};
    writer.getMatchingObjectsInDestination(object, static_cast<tDefaultMatchSelectionContext>(context),
                                           destination, matches, defaultMatch, status);
    EXPECT_EQ(status.code, 0) << what;
    // Both lists are sorted because the order of the matches is not part of what is tested.
    std::sort(matches.begin(), matches.end());
    tGUIDList all(std::begin(targets), std::end(targets));
    std::sort(all.begin(), all.end());
    EXPECT_EQ(matches, all) << what;
    EXPECT_EQ(defaultMatch, expected < 0 ? tSSGUID{} : targets[expected]) << what;
    // Reverts the source alone; the destination keeps its four unsaved devices for all cases.
    writer.revert(status);
  }
}

}  // namespace

namespace {

class DeviceRenames : public tReaderFixture {};

TEST_F(DeviceRenames, TwoDevicesSwapNamesThroughAThirdAndTheChannelsFollow) {
  iStorageSession* shared = session();
  tStatus2 status;
  {
    tStorageSessionWriterWithLock writer(shared, status);
    writer.addObject(Device, device(u"Dev1", kPCI), status);
    writer.addObject(Device, device(u"Dev2", kPCI), status);
    // A channel refers to its device by the text in front of the slash, not by GUID, so a rename
    // has to rewrite that text.
    writer.addObject(Channel, channel(u"volts", u"Dev1/ai0"), status);
    writer.addObject(Channel, channel(u"amps", u"Dev2/ai1"), status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  tSSGUID first, second;
  {
    tStorageSessionWriterWithLock writer(shared, status);
    first = find(writer, Device, u"Dev1");
    second = find(writer, Device, u"Dev2");
    // A name in use is refused, so the first device must step aside before the second can take
    // Dev1. The channel volts goes from Dev1/ai0 by way of Spare/ai0 to Dev2/ai0; with the steps
    // in another order a rename would meet a taken name.
    writer.setName(first, u"Spare", 1, status);
    writer.setName(second, u"Dev1", 1, status);
    writer.setName(first, u"Dev2", 1, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  tStorageSessionReaderWithLock reader(shared, status);
  // The lower-case spelling also shows that names are looked up without regard to case.
  EXPECT_EQ(find(reader, Device, u"dev2"), first);
  EXPECT_EQ(find(reader, Device, u"Dev1"), second);
  EXPECT_EQ(find(reader, Device, u"Spare"), tSSGUID{});
  EXPECT_EQ(text(reader, find(reader, Channel, u"volts"), 6389).str(), u"Dev2/ai0");
  EXPECT_EQ(text(reader, find(reader, Channel, u"amps"), 6389).str(), u"Dev1/ai1");
}

TEST_F(DeviceRenames, ATakenNameIsRefusedAndNoReferenceMoves) {
  iStorageSession* shared = session();
  tStatus2 status;
  {
    tStorageSessionWriterWithLock writer(shared, status);
    writer.addObject(Device, device(u"Dev1", kPCI), status);
    writer.addObject(Device, device(u"Dev2", kPCI), status);
    writer.addObject(Channel, channel(u"volts", u"Dev1/ai0"), status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  const std::uint64_t saved = changeNumber(shared);
  tStorageSessionWriterWithLock writer(shared, status);
  const tSSGUID first = find(writer, Device, u"Dev1");
  // The refusal gets its own status, so status stays at 0 for the save below.
  tStatus2 refused;
  // Differs from the other device's name in case alone, and still counts as taken.
  writer.setName(first, u"DEV2", 1, refused);
  EXPECT_EQ(refused.code, -201028);
  EXPECT_EQ(usagesOf(refused), std::vector<tUsage>{287});
  EXPECT_EQ(find(writer, Device, u"Dev1"), first);
  EXPECT_EQ(text(writer, find(writer, Channel, u"volts"), 6389).str(), u"Dev1/ai0");
  // With nothing pending the save succeeds and leaves the change number alone; a half-done rename
  // would show up here.
  writer.save(status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(changeNumber(shared), saved);
}

}  // namespace
