// Conflicts that items meet in a destination, and how the user's choices are applied.

#include "portableFixture.h"
#include "qwms/classes/kdmObjects.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "storagekdm/fixture.h"

namespace {

using namespace nTest;

/// The one conflict of the item, with the creator's reference; null when it has none.
IpcConflict* conflictOf(tExpert& expert, const tQWIM& item, tStatus2& status) {
  // The enumerator hands over references. The caller gets the first one and has to pass it on or
  // release it; any further ones are released here, so that a failed expectation does not leak
  // them too.
  tConflictList conflicts;
  expert.expert->getConflicts(&item.record, conflicts, status);
  EXPECT_LE(conflicts.size(), 1u);
  for (std::size_t extra = 1; extra < conflicts.size(); ++extra) conflicts[extra]->Release();
  return conflicts.empty() ? nullptr : conflicts.front();
}

// Finds an item by the name its object has in `store`, which has to be the store that the items
// came from. The result points into `items`, so that vector has to outlive it; it is null when no
// name matches.
const tQWIM* itemNamed(const std::vector<tQWIM>& items, iStorageSession* store, const tString& name) {
  tStatus2 status;
  tStorageSessionReaderWithLock reader(store, status);
  for (const tQWIM& item : items) {
    tString each;
    // Each item gets its own status, so an object whose name cannot be read is passed over and the
    // search goes on.
    tStatus2 own;
    reader.getName(item.record.objectID, each, own);
    if (own.isNotFatal() && each == name) return &item;
  }
  return nullptr;
}

// Sets up a source and a destination whose chassis no longer share a name. The source has names[1]
// and names[2] in slots 1 and 2; the destination's "Rack" has names[1] and, in slot 3, "Extra".
// One module therefore matches, one is missing and one is surplus.
class tChassisConflict : public tPortableFixture {
 protected:
  /// The configuration copied into the file, whose chassis is then renamed "Rack", loses its second module
  /// and gains one in slot 3.
  void SetUp() override {
    // The base class goes first, because the steps below use the session and the names it
    // provides.
    tPortableFixture::SetUp();
    tStatus2 status;
    saveConfiguration(status);
    // A fatal failure in SetUp keeps the test body from running, so no test works on a half-built
    // destination.
    ASSERT_EQ(status.code, 0);
    destination = openFile("destination.ini");
    tCopiedPairs copied;
    copyAll(session, destination, copied, status);
    ASSERT_EQ(status.code, 0);
    tStorageSessionWriterWithLock writer(destination, status);
    tSSGUID chassis, second;
    writer.getObjectGUIDFromName(tStorageClass::ZMODChassis, names[0], chassis, status);
    writer.getObjectGUIDFromName(tStorageClass::ZMODModule, names[2], second, status);
    // The second module's properties are read before the module is deleted, because they serve as
    // the pattern for the extra one. Slot, chassis and name are then put anew, and the chassis is
    // given as "Rack", the name it has had since the rename above.
    tPropertyBag module;
    writer.getProperties(second, module, status);
    writer.setName(chassis, u"Rack", 1, status);
    writer.deleteObject(second, 1, status);
    put(module, 10680, std::uint32_t{3});
    put(module, 10679, u"Rack");
    put(module, nameAttribute(), u"Extra");
    writer.addObject(tStorageClass::ZMODModule, module, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  // Asks the storage class which attribute holds a module's name, where slot and chassis are
  // addressed by number.
  static tAttributeID nameAttribute() {
    tStatus2 status;
    return nStorageClassStaticQueries::getStorageClassNameAttributeID(tStorageClass::ZMODModule, status);
  }
  // Null until SetUp has opened the file; the tests use the session without releasing it.
  iStorageSession* destination = nullptr;
};

TEST_F(tChassisConflict, SelectingTheMatchingChassisReplacesItMergesMatchingModulesAndDeletesTheOthers) {
  tStatus2 status;
  tExpert expert(session, destination, iMovraPCExpert::kHardwareItems, status);
  const std::vector<tQWIM> items = expert.items(status);
  const tQWIM* chassis = itemNamed(items, session, names[0]);
  ASSERT_NE(chassis, nullptr);
  tResolved resolved;
  IpcConflict* conflict = conflictOf(expert, *chassis, status);
  ASSERT_NE(conflict, nullptr);
  // Tests that put a conflict into `resolved` do not release it themselves; those that keep it out
  // do.
  resolved.conflicts.push_back(conflict);
  IpcConflictChoice* choice = nullptr;
  ASSERT_EQ(conflict->QueryInterface(kIIDConflictChoice, reinterpret_cast<void**>(&choice)), 0);
  std::uint32_t count = 0, category = 0;
  choice->GetChoiceCount(&count);
  choice->GetCategory(&category);
  EXPECT_EQ(category, 1u);
  ASSERT_GE(count, 1u);
  tQWIM rack;
  tAutomationString name = nullptr;
  // Starts at a value other than the expected 1, so the check below passes only if GetChoice has
  // written it.
  std::uint32_t firstCode = 9;
  ASSERT_EQ(choice->GetChoice(0, &rack.record, &name, nullptr, &firstCode), 0);
  EXPECT_EQ(std::u16string(name), u"Rack");
  EXPECT_EQ(firstCode, 1u);
  // The string belongs to the caller and is freed once the comparison above has copied its text.
  movraSysFreeString(name);
  EXPECT_EQ(choice->SelectChoice(&rack.record, 0), 0);
  EXPECT_EQ(choice->IsUnresolved(), 0u);
  // The choice is another interface of the conflict with a reference of its own. It can go before
  // the apply, because `resolved` still holds the conflict and with it the selection.
  choice->Release();

  tCopiedPairs copied;
  // Only the chassis is passed. Its modules are brought over with it, which is why the checks
  // below look at modules as well.
  expert.apply({*chassis}, resolved, copied, status);
  expert.expert->saveDestination(0, 0, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  // The chassis took the source's name, its first module was merged, the extra one deleted, the second
  // added again.
  EXPECT_EQ(namesIn(destination, tStorageClass::ZMODChassis), std::vector<tString>{names[0]});
  EXPECT_EQ(namesIn(destination, tStorageClass::ZMODModule), (std::vector<tString>{names[1], names[2]}));
  tStorageSessionReaderWithLock reader(destination, status);
  // Collected as a set, so the order of the two modules does not matter. Slots 1 and 2 show that
  // the second module came back in its own place and did not inherit slot 3 from "Extra".
  std::set<std::uint32_t> slots;
  for (const tString& module : {names[1], names[2]}) {
    tSSGUID object;
    reader.getObjectGUIDFromName(tStorageClass::ZMODModule, module, object, status);
    slots.insert(reader.getAttributeU32(object, 10680, status));
  }
  EXPECT_EQ(slots, (std::set<std::uint32_t>{1, 2}));
  // Three pairs from one item passed: the chassis and its two modules. The deleted "Extra" adds
  // none.
  EXPECT_EQ(copied.pairs.size(), 3u + 0u);
}

TEST_F(tPortableFixture, AReplacementThatMakesANewObjectIsReportedUnderTheNewObjectsIdentifier) {
  tStatus2 status;
  saveConfiguration(status);
  iStorageSession* destination = openFile("destination.ini");
  tCopiedPairs first;
  copyAll(session, destination, first, status);
  // Keeps the identifier of the chassis that is to be replaced, to be compared with the reported
  // one at the end.
  tSSGUID rack;
  {
    // The destination's chassis is a real one: a simulated source takes its place as a new object.
    tStorageSessionWriterWithLock writer(destination, 1, status);
    // The writer lives in a scope of its own, so its lock is gone before the expert works on the
    // same store.
    writer.getObjectGUIDFromName(tStorageClass::ZMODChassis, names[0], rack, status);
    writer.setName(rack, u"Rack", 1, status);
    writer.setSimulation(rack, 0, status);
    writer.save(status);
    // Looked up again under the new name after the save, so the identifier is the one that the
    // store holds now.
    writer.getObjectGUIDFromName(tStorageClass::ZMODChassis, u"Rack", rack, status);
  }
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  tExpert expert(session, destination, iMovraPCExpert::kHardwareItems, status);
  const std::vector<tQWIM> items = expert.items(status);
  const tQWIM* chassis = itemNamed(items, session, names[0]);
  ASSERT_NE(chassis, nullptr);
  IpcConflict* conflict = conflictOf(expert, *chassis, status);
  ASSERT_NE(conflict, nullptr) << status.code;
  tResolved resolved;
  resolved.conflicts.push_back(conflict);
  IpcConflictChoice* choice = nullptr;
  conflict->QueryInterface(kIIDConflictChoice, reinterpret_cast<void**>(&choice));
  tQWIM match;
  // The selection is built from the known identifier instead of being read with GetChoice: the
  // translator fills in the rest of the record from the destination.
  match.record.objectID = rack;
  {
    tStorageSessionReaderWithLock reader(destination, status);
    expert.translator.getItemForGUID(reader, rack, match.record, status);
  }
  choice->SelectChoice(&match.record, 0);
  // Shows that the conflict took the hand-built record as a selection; without one the apply would
  // be refused.
  ASSERT_EQ(choice->IsUnresolved(), 0u);
  choice->Release();
  tCopiedPairs copied;
  expert.apply({*chassis}, resolved, copied, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  // The pair is searched for by its source identifier, because the apply may report the modules
  // too and their order is not relied on here.
  const auto pair = std::find_if(copied.pairs.begin(), copied.pairs.end(), [&](const auto& each) {
    return each.first.record.objectID == chassis->record.objectID;
  });
  ASSERT_NE(pair, copied.pairs.end());
  // An identifier that is neither the old chassis's nor null means that a new object was made and
  // that the sink was told about that one.
  EXPECT_NE(pair->second.record.objectID, rack);
  EXPECT_FALSE(pair->second.record.objectID.isNull());
  expert.expert->saveDestination(0, 0, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  // One chassis is left under the source's name, so the new object took the place of "Rack"
  // instead of standing beside it.
  EXPECT_EQ(namesIn(destination, tStorageClass::ZMODChassis), std::vector<tString>{names[0]});
}

TEST_F(tChassisConflict, AChoiceLeftWithoutASelectionIsRefusedBeforeAnythingChanges) {
  tStatus2 status;
  // Taken before the expert exists, so a change made by building it or by listing its items would
  // show up as well.
  const std::uint64_t before = changeNumber(destination);
  tExpert expert(session, destination, iMovraPCExpert::kHardwareItems, status);
  const std::vector<tQWIM> items = expert.items(status);
  const tQWIM* chassis = itemNamed(items, session, names[0]);
  ASSERT_NE(chassis, nullptr);
  tResolved resolved;
  IpcConflict* conflict = conflictOf(expert, *chassis, status);
  ASSERT_NE(conflict, nullptr);
  resolved.conflicts.push_back(conflict);
  IpcConflictChoice* choice = nullptr;
  conflict->QueryInterface(kIIDConflictChoice, reinterpret_cast<void**>(&choice));
  // A null record takes the selection away, which leaves the conflict unresolved.
  choice->SelectChoice(nullptr, 0);
  EXPECT_EQ(choice->IsUnresolved(), 1u);
  choice->Release();
  tCopiedPairs copied;
  expert.apply({*chassis}, resolved, copied, status);
  EXPECT_EQ(status.code, -50150);
  EXPECT_TRUE(copied.pairs.empty());
  // The save gets a fresh status, since the other one still holds -50150. Even a save that starts
  // without an error has to leave the change number as it was, which shows that the refused apply
  // left nothing pending.
  tStatus2 saving;
  expert.expert->saveDestination(0, 0, saving);
  EXPECT_EQ(changeNumber(destination), before);
  EXPECT_EQ(namesIn(destination, tStorageClass::ZMODChassis), std::vector<tString>{u"Rack"});
}

TEST_F(tChassisConflict, AFailingConflictEnumeratorEndsTheApplyWithItsResult) {
  // The first result is translated into a status code of the library, -50401. The second arrives
  // as its own bits: 0x80070057 read as a signed 32-bit number is -2147024809.
  for (const auto& [result, code] : {std::pair{kResultStoreObjectNotFound, -50401},
                                     {kResultInvalidArgument, static_cast<std::int32_t>(0x80070057)}}) {
    // Status, expert and sink are made anew in each round, so the error of the first round cannot
    // decide the second.
    tStatus2 status;
    tExpert expert(session, destination, iMovraPCExpert::kHardwareItems, status);
    const std::vector<tQWIM> items = expert.items(status);
    tResolved resolved;
    // Makes the enumerator itself fail, as opposed to returning a conflict that nobody has
    // resolved.
    resolved.failWith = result;
    tCopiedPairs copied;
    expert.apply(items, resolved, copied, status);
    EXPECT_EQ(status.code, code);
    EXPECT_TRUE(copied.pairs.empty());
  }
}

/// The text of the file edited as by hand, for a store that holds what no save would write.
void rewrite(const std::filesystem::path& path, const std::string& from, const std::string& to) {
  std::string text;
  {
    // Binary mode here and in the write below keeps the line ends as they are, so the edited text
    // is the only difference. The scope closes the file before it is written again.
    std::ifstream in(path, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    text = read.str();
  }
  // Finds the first occurrence, and only that one is replaced. Without the check, replace would
  // throw for a position of npos.
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file, so the caller can open it at once.
  std::ofstream(path, std::ios::binary) << text;
}

TEST_F(tPortableFixture, AnObjectWhoseDependencyIsInNeitherStoreGetsAMissingDependencyConflictNamingIt) {
  // Builds a module on a carrier that is connected to a device. The module refers to its carrier
  // by name, and the edit turns that name from KDM1 into KDM9, which neither store has.
  const auto kdm = [](tStorageSessionWriterWithLock& writer, tStatus2& status) {
    const tSSGUID device = nStorageSessionMultiClass::createProduct(writer, kCarrierDevice, 1, status);
    const tSSGUID carrier = nStorageSessionMultiClass::createProduct(writer, kCarrier8, 1, status);
    nStorageSessionKDM::configureKDMCarrierConnectedDev(writer, carrier, device, 0, status);
    nStorageSessionMultiClass::createModuleProduct(writer, kModuleV10, carrier, 1, status);
  };
  // Builds task T9 with the channel T9/ai0. The edit renames the task's section to T8 and leaves
  // the channel alone, so the channel belongs to a task that is no longer there.
  const auto task = [](tStorageSessionWriterWithLock& writer, tStatus2& status) {
    tPropertyBag owner, channel;
    put(owner, 4726, u"T9");
    put(owner, 4723, std::vector<tString>{u"T9/ai0"});
    put(channel, 8977, u"T9/ai0");
    put(channel, 6271, std::int32_t{10100});
    put(channel, 1685, std::int32_t{10322});
    put(channel, 6389, u"Dev1/ai0");
    writer.addObject(tStorageClass::Task, owner, status);
    writer.addObject(tStorageClass::Channel, channel, status);
  };
  const struct {
    const char* file;
    std::function<void(tStorageSessionWriterWithLock&, tStatus2&)> make;
    std::string from, to;  // the edit that takes the dependency away
    iMovraPCExpert::tObjectSelection selection;
    const char16_t* item;
    const char16_t* missing;
    std::uint32_t missingClass;
    std::int32_t code;
  } cases[] = {
      {"kdm.ini", kdm, "ModuleCarrierName = KDM1", "ModuleCarrierName = KDM9", iMovraPCExpert::kHardwareItems,
       u"KDM1Mod1", u"KDM9", 14805, -201050},
      {"task.ini", task, "[MovraTask T9]", "[MovraTask T8]", iMovraPCExpert::kSoftwareItems, u"T9/ai0", u"T9",
       14796, -201073},
  };
  for (const auto& [name, make, from, to, selection, itemName, missingName, missingClass, code] : cases) {
    tStatus2 status;
    iStorageSession* source = openFile(name);
    {
      tStorageSessionWriterWithLock writer(source, status);
      make(writer, status);
      writer.save(status);
    }
    ASSERT_EQ(status.code, 0) << name;
    // The text may be edited only when no session holds the file. The session is released, taken
    // off the fixture's list so that it is not kept there after its release, and the cache is
    // cleared, so that openFile below reads the edited text and not a kept copy.
    tStorageSessionBuilderAndBroker::releaseSession(source, status);
    files.pop_back();
    tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
    rewrite(home() / name, from, to);
    source = openFile(name);

    // The destination is empty, so it cannot supply the dependency that the edit took out of the
    // source.
    tExpert expert(source, openFile("empty.ini"), selection, status);
    const std::vector<tQWIM> items = expert.items(status);
    const tQWIM* item = itemNamed(items, source, itemName);
    ASSERT_NE(item, nullptr) << name;
    IpcConflict* conflict = conflictOf(expert, *item, status);
    ASSERT_NE(conflict, nullptr) << name;
    ASSERT_EQ(status.code, 0);
    // A second interface of the same conflict with its own reference, which is why both pointers
    // are released at the end of the round.
    iMovraConflictMissingDependency* missing = nullptr;
    ASSERT_EQ(
        conflict->QueryInterface(kIIDMovraConflictMissingDependency, reinterpret_cast<void**>(&missing)), 0);
    std::u16string text;
    std::uint32_t storageClass = 0, kind = 0, category = 0;
    // Receives the error that the conflict carries. Read into `status`, the expected -201050 or
    // -201073 would look like a failure of the calls themselves.
    tStatus2 kept;
    missing->getText(text, status);
    missing->getMissingStorageClass(storageClass, status);
    missing->getConflictKind(kind, status);
    missing->getStatus(kept);
    conflict->GetCategory(&category);
    EXPECT_EQ(text, missingName) << name;
    EXPECT_EQ(storageClass, missingClass) << name;
    EXPECT_EQ(kind, 2u);
    // The chassis conflict that offered a choice had category 1.
    EXPECT_EQ(category, 2u);
    EXPECT_EQ(kept.code, code) << name;
    // The kind of a missing dependency is fixed.
    missing->setConflictKind(5, status);
    // From here on `status` holds an error on purpose; it ends with this round, and the next one
    // starts with a new one.
    EXPECT_EQ(status.code, -50256);
    missing->Release();
    conflict->Release();
  }
}

TEST_F(tPortableFixture, APXIDeviceIsMatchedByItsPositionAmongDevicesOfItsProduct) {
  constexpr tSSGUID kPXIDevice{0x89A156B5, 0x604F, 0x5A50, {0x99, 0xAE, 0x18, 0x49, 0x5B, 0x19, 0xB1, 0x26}};
  // Adds devices of one product that differ in name, chassis and slot, and returns the session it
  // was given, so that opening and filling a store fit into one expression.
  const auto store =
      [&](iStorageSession* into,
          std::initializer_list<std::tuple<const char16_t*, std::uint32_t, std::uint32_t>> devices) {
        tStatus2 status;
        tStorageSessionWriterWithLock writer(into, 1, status);
        for (const auto& [name, chassis, slot] : devices) {
          tPropertyBag bag;
          put(bag, 10688, kPXIDevice);
          put(bag, 9553, name);
          put(bag, 1585, u"PXI-7732");
          put(bag, 8989, std::uint32_t{30044});
          put(bag, 9001, chassis);
          put(bag, 9002, slot);
          writer.addObject(tStorageClass::Device, bag, status);
        }
        writer.save(status);
        EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
        return into;
      };
  // The configuration store's real PXI devices are the system's: clearing it keeps them.
  iStorageSession* source = store(openFile("pxi.ini"), {{u"PXI1", 1, 3}});
  // The source's PXI1 sits in chassis 1, slot 3. DevB has the same place and DevA is one slot
  // below, so only the position can tell the two candidates apart.
  iStorageSession* destination = store(session, {{u"DevA", 1, 2}, {u"DevB", 1, 3}});
  tStatus2 status;
  // Position decides where the destination is rebuilt from the source: cleared, by the system's writer.
  tExpert expert(source, destination, iMovraPCExpert::kHardwareItems, status,
                 iMovraPCExpert::kFlagInternalDestination | iMovraPCExpert::kFlagClearDestination);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  const std::vector<tQWIM> items = expert.items(status);
  ASSERT_EQ(items.size(), 1u);
  IpcConflict* conflict = conflictOf(expert, items[0], status);
  ASSERT_NE(conflict, nullptr);
  IpcConflictChoice* choice = nullptr;
  ASSERT_EQ(conflict->QueryInterface(kIIDConflictChoice, reinterpret_cast<void**>(&choice)), 0);
  std::uint32_t count = 0;
  choice->GetChoiceCount(&count);
  std::vector<std::u16string> offered;
  // Collects the choices whose first code is 3. Both devices are among them, whatever their slot:
  // the position decides which one is proposed, not which ones are offered.
  for (std::uint32_t index = 0; index < count; ++index) {
    tQWIM item;
    tAutomationString name = nullptr;
    std::uint32_t firstCode = 0;
    choice->GetChoice(static_cast<std::int32_t>(index), &item.record, &name, nullptr, &firstCode);
    if (firstCode == 3) offered.emplace_back(name);
    movraSysFreeString(name);
  }
  EXPECT_EQ(offered, (std::vector<std::u16string>{u"DevA", u"DevB"}));
  // No selection has been made by the test, so this reads the expert's own proposal. It is DevB,
  // although DevA comes first in the list; taking the first candidate would fail here.
  std::uint32_t selected = 0;
  tAutomationString name = nullptr;
  EXPECT_EQ(choice->GetSelectedChoice(&selected, nullptr, &name, nullptr, nullptr), 0);
  // Fatal, because building a string from a null pointer is undefined.
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::u16string(name), u"DevB");
  movraSysFreeString(name);
  choice->Release();
  conflict->Release();
}

/// The catalogue's distributed acquisition device with two analog input banks and an analog output bank.
constexpr tSSGUID kTerravoxDevice{
    0xC2A8F3D1, 0x6E47, 0x5B09, {0x8D, 0x15, 0xB4, 0xE0, 0x7A, 0x93, 0xC6, 0x2F}};

TEST_F(tPortableFixture, ADistributedDeviceCopiedBackOntoItselfKeepsItsBanks) {
  tStatus2 status;
  tString name;
  {
    tStorageSessionWriterWithLock writer(session, status);
    const tSSGUID device = nStorageSessionMultiClass::createProduct(writer, kTerravoxDevice, 1, status);
    writer.getName(device, name, status);
    writer.save(status);
  }
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  // The bank names are noted before the round trip, to be compared with the store's at the end.
  const std::vector<tString> banks = namesIn(session, tStorageClass::TerravoxBank);
  ASSERT_EQ(banks.size(), 3u);
  iStorageSession* file = openFile("terravox.ini");
  // The first pass exports the device into the file, the second brings it back into the store it
  // came from. The first result is saved before the second expert reads it.
  for (auto [from, to] : {std::pair{session, file}, {file, session}}) {
    tExpert expert(from, to, iMovraPCExpert::kAllItems, status);
    const std::vector<tQWIM> items = expert.items(status);
    tResolved resolved;
    expert.collectConflicts(items, resolved, status);
    // Back in the store, the device meets itself: the choice that the expert proposes merges it.
    for (IpcConflict* conflict : resolved.conflicts) {
      IpcConflictChoice* choice = nullptr;
      // Conflicts that offer no choice are passed over and stay in `resolved` as they are.
      if (conflict->QueryInterface(kIIDConflictChoice, reinterpret_cast<void**>(&choice)) != 0) continue;
      // A selection that the expert has proposed is kept. Where there is none, the first choice is
      // taken, since the apply refuses a choice without a selection.
      if (choice->IsUnresolved()) {
        tQWIM first;
        choice->GetChoice(0, &first.record, nullptr, nullptr, nullptr);
        choice->SelectChoice(&first.record, 0);
      }
      choice->Release();
    }
    tCopiedPairs copied;
    expert.apply(items, resolved, copied, status);
    expert.expert->saveDestination(0, 0, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  // A single device under its old name: the way back made no second one. The banks compared below
  // are neither doubled nor lost.
  EXPECT_EQ(namesIn(session, tStorageClass::TerravoxDevice), std::vector<tString>{name});
  EXPECT_EQ(namesIn(session, tStorageClass::TerravoxBank), banks);
}

TEST_F(tPortableFixture, ATaskThatReplacesADestinationTaskLeavesNoneOfItsOwnChannelsBehind) {
  tStatus2 status;
  saveConfiguration(status);
  iStorageSession* destination = openFile("tasks.ini");
  {
    // The destination's T1 has a channel of its own that the configuration's T1 lacks.
    tStorageSessionWriterWithLock writer(destination, status);
    tPropertyBag task;
    put(task, 4726, u"T1");
    // The task lists two channels, while the source's T1 has T1/ai0 alone. That one is to be
    // replaced, and T1/extra has to go with the old task.
    put(task, 4723, std::vector<tString>{u"T1/ai0", u"T1/extra"});
    writer.addObject(tStorageClass::Task, task, status);
    for (const char16_t* name : {u"T1/ai0", u"T1/extra"}) {
      tPropertyBag channel;
      put(channel, 8977, name);
      put(channel, 6271, std::int32_t{10100});
      put(channel, 1685, std::int32_t{10322});
      // Differs from what the source's channel uses, so the last check can tell whether T1/ai0 was
      // replaced or merely left in place.
      put(channel, 6389, tString(u"Dev9/ai5"));
      writer.addObject(tStorageClass::Channel, channel, status);
    }
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  tExpert expert(session, destination, iMovraPCExpert::kAllItems, status);
  const std::vector<tQWIM> items = expert.items(status);
  const tQWIM* task = itemNamed(items, session, u"T1");
  ASSERT_TRUE(task);
  IpcConflict* conflict = conflictOf(expert, *task, status);
  ASSERT_TRUE(conflict);
  IpcConflictChoice* choice = nullptr;
  ASSERT_EQ(conflict->QueryInterface(kIIDConflictChoice, reinterpret_cast<void**>(&choice)), 0);
  tQWIM replaced;
  choice->GetChoice(0, &replaced.record, nullptr, nullptr, nullptr);
  choice->SelectChoice(&replaced.record, 0);
  choice->Release();
  tResolved resolved;
  resolved.conflicts.push_back(conflict);
  tCopiedPairs copied;
  expert.apply({*task}, resolved, copied, status);
  expert.expert->saveDestination(0, 0, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  // Covers every channel of the destination, so T1/extra would be seen even if no task listed it
  // any more.
  EXPECT_EQ(namesIn(destination, tStorageClass::Channel), std::vector<tString>{u"T1/ai0"});
  tStorageSessionReaderWithLock reader(destination, status);
  // Both objects are looked up by name after the apply, since a replacement may have a new
  // identifier.
  tSSGUID replacing, channel;
  reader.getObjectGUIDFromName(tStorageClass::Task, u"T1", replacing, status);
  reader.getObjectGUIDFromName(tStorageClass::Channel, u"T1/ai0", channel, status);
  std::vector<tString> listed;
  reader.getAttributeStringVtr(replacing, 4723, listed, status);
  // The task's own list has to agree with the stored channels; a name left in it would refer to a
  // channel that is gone.
  EXPECT_EQ(listed, std::vector<tString>{u"T1/ai0"});
  tString physical;
  reader.getAttributeString(channel, 6389, physical, status);
  EXPECT_EQ(physical.str(), names[1].str() + u"/ai0");
  EXPECT_EQ(status.code, 0);
}

}  // namespace
