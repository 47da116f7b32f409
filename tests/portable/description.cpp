// What the explorer is told about an item, and the identifiers that the expert makes.

#include "portableFixture.h"
#include "qwms/session/tStorageSession.h"

namespace {

using namespace nTest;

// Keeps what describeItem hands to its sink, so that a test can check it after the call. One
// instance serves one described item, because the related items pile up over calls and nothing
// clears them.
struct tDescriptions final : tStackObject<iItemDescriptionSink> {
  // The parent is reduced to whether there was one, so no pointer into the expert's data outlives
  // the call.
  tResult describe(const std::u16string& displayText, std::uint64_t icon, const QWIM* parent,
                   const std::u16string&, std::uint32_t flag) override {
    text = displayText;
    this->icon = icon;
    hasParent = parent != nullptr;
    this->flag = flag;
    return kResultOK;
  }
  // The GUIDs are stored in the order of the calls, which lets a test check which related item
  // came first.
  tResult addRelatedItem(std::uint32_t, const QWIM& item) override {
    related.push_back(item.objectID);
    return kResultOK;
  }
  std::u16string text;
  std::uint64_t icon = 0;
  bool hasParent = false;
  // The starting 9 is neither of the values the tests expect, 0 and 1, so a describe that never
  // ran cannot pass for either.
  std::uint32_t flag = 9;
  std::vector<tSSGUID> related;
};

TEST_F(tPortableFixture, AChassisAndItsModuleAreDescribedWithTheirIconsParentsAndRelatedItems) {
  tStatus2 status;
  saveConfiguration(status);
  tExpert expert(session, openFile("destination.ini"), iMovraPCExpert::kHardwareItems, status);
  ASSERT_EQ(status.code, 0);
  // The reader lives only inside the lambda, so it is gone before describeItem runs. Errors are
  // not checked here but stay in the shared status.
  const auto itemOf = [&](tStorageClass storageClass, const tString& name) {
    tStorageSessionReaderWithLock reader(session, status);
    tSSGUID object;
    reader.getObjectGUIDFromName(storageClass, name, object, status);
    tQWIM item;
    expert.translator.getItemForGUID(reader, object, item.record, status);
    return item;
  };
  const tQWIM chassis = itemOf(tStorageClass::ZMODChassis, names[0]);
  const tQWIM module = itemOf(tStorageClass::ZMODModule, names[1]);
  tDescriptions described;
  expert.expert->describeItem(&chassis.record, &described, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(described.text, u"zMOD-9174: \"" + names[0].str() + u"\"");
  // The test's icon provider answers 1000 plus the index, so 1020 means the expert asked for icon
  // index 20, and 1022 below means index 22.
  EXPECT_EQ(described.icon, 1020u);  // simulated chassis
  EXPECT_FALSE(described.hasParent);
  EXPECT_EQ(described.flag, 0u);
  // Exactly one entry is required: 0 would mean that the module is missing, 2 that it was reported
  // twice. Other related items are left open.
  EXPECT_EQ(std::count(described.related.begin(), described.related.end(), module.record.objectID), 1);

  tDescriptions child;
  expert.expert->describeItem(&module.record, &child, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(child.icon, 1022u);  // simulated module
  EXPECT_TRUE(child.hasParent);
  EXPECT_EQ(child.flag, 1u);
  // This has to be an ASSERT, since front() on an empty vector is undefined.
  ASSERT_FALSE(child.related.empty());
  EXPECT_EQ(child.related.front(), chassis.record.objectID);  // the parent comes first
}

TEST_F(tPortableFixture, IdentifiersOfTheConfigurationStoreCarryItsKindAndClassChainAndOthersTheirTypeGUID) {
  tStatus2 status;
  saveConfiguration(status);
  iStorageSession* file = openFile("scales.ini");
  tCopiedPairs copied;
  copyAll(session, file, copied, status);
  // An ASSERT that fails inside copyAll leaves only that helper and not this test, so the status
  // is checked again before the file is used.
  ASSERT_EQ(status.code, 0);
  for (iStorageSession* source : {session, file}) {
    tExpert expert(source, openFile("destination.ini"), iMovraPCExpert::kAllItems, status);
    tStorageSessionReaderWithLock reader(source, status);
    tSSGUID scale;
    // The scale is looked up by name in each store, so the test does not depend on both stores
    // giving it the same GUID.
    reader.getObjectGUIDFromName(tStorageClass::Scale, u"Gain", scale, status);
    tQWIM item;
    expert.expert->makeItemIdentifier(&reader, &scale, item.record, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    EXPECT_EQ(item.record.objectID, scale);
    EXPECT_EQ(item.record.location, nullptr);  // this machine's store names no location
    if (source == session) {
      EXPECT_EQ(item.record.providerID, kConfigurationStoreItemProvider);
      EXPECT_GE(item.record.childCount, 1u);  // the scale's class and its bases
    } else {
      // A polynomial scale is of the linear kind.
      EXPECT_EQ(item.record.providerID,
                (tSSGUID{0x21D1E663, 0x560A, 0x3C9B, {0xBA, 0x68, 0xB3, 0x3D, 0x24, 0x53, 0x17, 0x45}}));
      EXPECT_EQ(item.record.childCount, 0u);
    }
  }
}

TEST_F(tPortableFixture, ATaskOfTheConfigurationStoreHasAUserInterfaceBlobAndAScaleHasNone) {
  tStatus2 status;
  saveConfiguration(status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  tExpert expert(session, openFile("destination.ini"), iMovraPCExpert::kAllItems, status);
  tStorageSessionReaderWithLock reader(session, status);
  tSSGUID blob;
  // The blob's GUID is read straight from the session, past the expert, to have an independent
  // value to compare with.
  dynamic_cast<tStorageSession&>(*session).getGUIBlobID(tStorageClass::Task, u"T1", blob, status);
  for (const auto& [storageClass, name, expected] :
       {std::tuple{tStorageClass::Task, u"T1", !blob.isNull()}, {tStorageClass::Scale, u"Gain", false}}) {
    tSSGUID object;
    reader.getObjectGUIDFromName(storageClass, name, object, status);
    tQWIM item, found;
    expert.expert->makeItemIdentifier(&reader, &object, item.record, status);
    // Having no blob is an ordinary answer: the call returns false for the scale and the status
    // must still be 0.
    EXPECT_EQ(expert.expert->getGUIBlobItemIdentifier(&item.record, found.record, status), expected)
        << narrowed(name);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    if (expected) {
      EXPECT_EQ(found.record.objectID, blob);
      EXPECT_EQ(found.record.providerID, kConfigurationStoreItemProvider);
    }
  }
  // The task's expected result is derived from this blob, so with a null blob the loop would
  // expect false and pass. This check rules that out.
  EXPECT_FALSE(blob.isNull());
}

}  // namespace
