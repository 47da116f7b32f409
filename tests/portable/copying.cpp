// Exporting the configuration store into a file through the portable-configuration expert, and
// importing such a file into an empty store.

#include "portableFixture.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwms/classes/accessoryKinds.h"
#include "qwms/classes/storedObjectKinds.h"
#include "support/reportItems.h"

namespace {

using namespace nTest;

// Runs one configuration through four stages: export into a file, reading the file in a new
// session, an import that is taken back, and an import that is kept. Each stage works on what the
// one before it left.
TEST_F(tPortableFixture, ExportsAChassisAScaleAndATaskToAFileAndImportsThemIntoAnEmptyStore) {
  tStatus2 status;
  saveConfiguration(status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  // Compared after the copy, because an export may only read the configuration store.
  const std::uint64_t sourceBefore = changeNumber(session);

  iStorageSession* file = openFile("exported.ini");
  tCopiedPairs exported;
  copyAll(session, file, exported, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(changeNumber(session), sourceBefore);

  // The sink got one pair per copied object, in name order of the destination.
  std::vector<std::u16string> reported;
  {
    tStorageSessionReaderWithLock source(session, status);
    for (const auto& [from, to] : exported.pairs) {
      // The name is read in the source, by the identifier of the pair's first half. It also serves
      // as the name in the destination, since the file was empty and nothing had to be renamed.
      tString name;
      source.getName(from.record.objectID, name, status);
      reported.push_back(name.str());
      EXPECT_EQ(from.record.providerID, to.record.providerID) << narrowed(name.str());
    }
  }
  // The order is checked with the library's own comparator for slash-separated names, as in
  // T1/ai0, and not with a plain string comparison.
  EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end(),
                             nQWKVRF100::nQWMARLET_1_0::nParseUtilities::tSlashSeparatedNameLess()));
  for (const tString& name :
       {names[0], names[1], names[2], tString(u"Gain"), tString(u"T1"), tString(u"T1/ai0")})
    EXPECT_EQ(std::count(reported.begin(), reported.end(), name.str()), 1) << narrowed(name.str());

  // A new session of the file finds everything, with its references.
  tStorageSessionBuilderAndBroker::releaseSession(file, status);
  // The released session must not stay on the fixture's list. The cache is cleared next, so that
  // the file is really read again and the checks below do not see what the export left in memory.
  files.clear();
  tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
  file = openFile("exported.ini");
  EXPECT_EQ(namesIn(file, tStorageClass::ZMODChassis), std::vector<tString>{names[0]});
  EXPECT_EQ(namesIn(file, tStorageClass::ZMODModule), (std::vector<tString>{names[1], names[2]}));
  EXPECT_EQ(namesIn(file, tStorageClass::Scale), std::vector<tString>{u"Gain"});
  EXPECT_EQ(namesIn(file, tStorageClass::Task), std::vector<tString>{u"T1"});
  {
    tStorageSessionReaderWithLock reader(file, status);
    tSSGUID channel, chassis, parent;
    reader.getObjectGUIDFromName(tStorageClass::Channel, u"T1/ai0", channel, status);
    reader.getObjectGUIDFromName(tStorageClass::ZMODChassis, names[0], chassis, status);
    tString physical, scale;
    reader.getAttributeString(channel, 6389, physical, status);
    reader.getAttributeString(channel, 6112, scale, status);
    EXPECT_EQ(physical.str(), names[1].str() + u"/ai0");
    EXPECT_EQ(scale, u"Gain");
    // References are resolved inside the file: each module's parent has to be the chassis found in
    // this store, not an identifier carried over from the source.
    for (const tString& module : {names[1], names[2]}) {
      tSSGUID object;
      reader.getObjectGUIDFromName(tStorageClass::ZMODModule, module, object, status);
      reader.getParent(object, parent, status);
      EXPECT_EQ(parent, chassis) << narrowed(module.str());
    }
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }

  // Imported into an empty store, then reverted: the store is as it was.
  iStorageSession* empty = openFile("imported.ini");
  {
    tExpert expert(file, empty, iMovraPCExpert::kAllItems, status);
    const std::vector<tQWIM> items = expert.items(status);
    // Left empty, because an empty store has nothing that the items could conflict with.
    tResolved resolved;
    tCopiedPairs imported;
    expert.apply(items, resolved, imported, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    EXPECT_EQ(imported.pairs.size(), exported.pairs.size());
    // The revert comes before the save, so the save has nothing to write. Anything that the revert
    // missed would be stored by it and found by the checks below.
    expert.expert->revertDestination(0, 0, status);
    expert.expert->saveDestination(0, 0, status);
    ASSERT_EQ(status.code, 0);
  }
  for (tStorageClass storageClass :
       {tStorageClass::ZMODChassis, tStorageClass::Scale, tStorageClass::Task, tStorageClass::Channel})
    EXPECT_TRUE(namesIn(empty, storageClass).empty()) << static_cast<int>(storageClass);
  // A new sink, separate from the one that received the pairs of the reverted import. The same
  // session is used again, which shows that the revert left it fit for another import.
  tCopiedPairs imported;
  copyAll(file, empty, imported, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(namesIn(empty, tStorageClass::ZMODModule), (std::vector<tString>{names[1], names[2]}));
  EXPECT_EQ(namesIn(empty, tStorageClass::Task), std::vector<tString>{u"T1"});
}

TEST_F(tPortableFixture, ADeviceImportedIntoTheConfigurationStoreLeavesItsIdentityBehind) {
  tStatus2 status;
  iStorageSession* file = openFile("devices.ini");
  {
    tPropertyBag device;
    put(device, 9553, u"Bench1");
    put(device, 1585, u"ENET-7732");
    put(device, 8906, std::uint32_t{1});
    // This value and the address under 12200 are read back at the end, from the store and from the
    // file, to see where they were kept.
    put(device, 1586, std::uint32_t{0x1234});
    put(device, 10891, u"box");
    put(device, 10892, u"10.0.0.1");
    put(device, 12200, u"00:80:2F:11:22:33");
    put(device, 12201, u"id-1");
    put(device, 10893, u"10.0.1.1");
    put(device, 12258, u"00:80:2F:11:22:34");
    tStorageSessionWriterWithLock writer(file, 1, status);
    writer.addObject(tStorageClass::Device, device, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  {
    tExpert expert(file, session, iMovraPCExpert::kAllItems, status);
    const std::vector<tQWIM> items = expert.items(status);
    tResolved resolved;
    // Collected although the list has to be empty: no device in the configuration store may claim
    // to match this one.
    expert.collectConflicts(items, resolved, status);
    EXPECT_TRUE(resolved.conflicts.empty());
    tCopiedPairs imported;
    expert.apply(items, resolved, imported, status);
    expert.expert->saveDestination(0, 0, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  // The serial number names one piece of hardware: the configuration store does not take it from a file.
  tStorageSessionReaderWithLock reader(session, status);
  tSSGUID stored;
  reader.getObjectGUIDFromName(tStorageClass::Device, u"Bench1", stored, status);
  // The attribute reads as 0 and the call reports no error, as the status check below confirms.
  EXPECT_EQ(reader.getAttributeU32(stored, 1586, status), 0u);
  tString address;
  reader.getAttributeString(stored, 12200, address, status);
  // The address is replaced by one of zeros, not left out or empty.
  EXPECT_EQ(address, u"00:00:00:00:00:00");
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  // The file keeps what it had.
  tStorageSessionReaderWithLock inFile(file, status);
  // Looked up again, since `stored` held the identifier of the device in the configuration store
  // and the file may know its device under another one.
  inFile.getObjectGUIDFromName(tStorageClass::Device, u"Bench1", stored, status);
  EXPECT_EQ(inFile.getAttributeU32(stored, 1586, status), 0x1234u);
}

TEST_F(tPortableFixture, AccessoriesNamedByTheirDisplayNameStayBehindWhenTheirDeviceIsCopied) {
  // A simulated device with two connectors: a sensor box, which is named by its display name, on the first
  // and a terminal block on the second.
  constexpr tSSGUID kTwoConnectorDevice{
      0x2B7E51C4, 0x0F6A, 0x5D83, {0x9C, 0x1E, 0x84, 0xA6, 0xD0, 0xF3, 0xB5, 0x72}};
  constexpr tSSGUID kTerminalBlock{
      0x9A3C6E10, 0x5B27, 0x5F48, {0xA1, 0xD9, 0x3E, 0x07, 0xC6, 0xB2, 0xF8, 0x14}};
  constexpr tSSGUID kSensorBox{0xC4D81F25, 0x73A0, 0x5E6B, {0x8F, 0x12, 0x6B, 0x9E, 0x0A, 0x4D, 0x3C, 0x71}};
  tStatus2 status;
  tString device, box, block;
  {
    tStorageSessionWriterWithLock writer(session, status);
    const tSSGUID host = nStorageSessionDevice::createDevice(writer, kTwoConnectorDevice, 1, status);
    const tSSGUID sensorBox = nStorageSessionAccessory::createAccessory(writer, kSensorBox, host, 0, status);
    const tSSGUID terminalBlock =
        nStorageSessionAccessory::createAccessory(writer, kTerminalBlock, host, 1, status);
    // Names are given by the store when the objects are made, so they are read back here instead
    // of being written as literals.
    writer.getName(host, device, status);
    writer.getName(sensorBox, box, status);
    writer.getName(terminalBlock, block, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  iStorageSession* file = openFile("accessories.ini");
  {
    tExpert expert(session, file, iMovraPCExpert::kAllItems, status);
    const std::vector<tQWIM> items = expert.items(status);
    tResolved resolved;
    expert.collectConflicts(items, resolved, status);
    // Leaving the sensor box behind is not a conflict: the user is asked nothing and the copy
    // succeeds.
    EXPECT_TRUE(resolved.conflicts.empty());
    tCopiedPairs exported;
    expert.apply(items, resolved, exported, status);
    expert.expert->saveDestination(0, 0, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  EXPECT_EQ(namesIn(file, tStorageClass::Device), std::vector<tString>{device});
  // The terminal block is still copied, so it is the kind of accessory that decides and not
  // accessories as such. The box's name is printed if the check fails.
  EXPECT_EQ(namesIn(file, tStorageClass::Accessory), std::vector<tString>{block}) << narrowed(box.str());
}

}  // namespace

namespace nTest {
namespace {

// A file that is not there would open as an empty store: the import would copy nothing and say that it
// did. The file is named, the destination keeps what it held, and no file is made.
TEST_F(tPortableFixture, AnImportFromAFileThatIsNotThereIsRefusedNamingIt) {
  tStatus2 status;
  saveConfiguration(status);
  ASSERT_EQ(status.code, 0);
  // Noted before the attempt, so the comparison below shows that the refusal took nothing from the
  // store.
  const std::vector<tString> tasks = namesIn(session, tStorageClass::Task);
  iStorageSession* missing = openFile("missing.ini");
  {
    // Takes the expected error, apart from the status that the other steps use. Building the
    // expert already reports it, before any item is listed or applied.
    tStatus2 refused;
    tExpert expert(missing, session, iMovraPCExpert::kAllItems, refused);
    EXPECT_EQ(refused.code, -229753);
    // The status carries the full path as its report item 437, so the message can name the file.
    EXPECT_EQ(reportedText(refused, 437), (home() / "missing.ini").u16string());
  }
  EXPECT_EQ(namesIn(session, tStorageClass::Task), tasks);
  // Checked after the expert is gone, so neither opening the session nor ending the expert may
  // have made the file.
  EXPECT_FALSE(std::filesystem::exists(home() / "missing.ini"));
}

}  // namespace
}  // namespace nTest
