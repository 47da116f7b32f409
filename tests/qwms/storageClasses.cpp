#include <gtest/gtest.h>

#include "qwms/classes/nStorageClassStaticQueries.h"

namespace {

using namespace nQWMS100::nStorageClassStaticQueries;
using enum tStorageClass;

TEST(StorageClassFacts, NameSpacesReplaceWhatTheVectorHeld) {
  const struct {
    tStorageClass storageClass;
    std::size_t size;
    tStorageClass first;
  } cases[] = {{Task, 2, Channel},
               {TerravoxBank, 9, Device},
               {TEDSInterface, 2, LMBRChassis},
               {TrellixCard, 1, TrellixCard}};
  for (const auto& [storageClass, size, first] : cases) {
    std::vector<tStorageClass> classes{Scale, Scale, Scale};
    tStatus2 status;
    getStorageClassesInNameNamespace(storageClass, classes, status);
    EXPECT_EQ(classes.size(), size);
    EXPECT_EQ(classes.front(), first);
    EXPECT_TRUE(status.isNotFatal());
  }
  std::vector<tStorageClass> classes{Scale};
  tStatus2 status;
  getStorageClassesInNameNamespace(static_cast<tStorageClass>(1), classes, status);
  EXPECT_TRUE(classes.empty());
  EXPECT_EQ(status.code, -224509);
}

TEST(StorageClassFacts, AttributeListsPerClass) {
  using tList = std::vector<tAttributeID>;
  const struct {
    tStorageClass storageClass;
    void (*append)(tStorageClass, std::vector<tAttributeID>&, tStatus2&);
    tList expected;
  } cases[] = {
      {Accessory,
       appendStorageClassHiddenAttributeIDs,
       {10688, 12359, 12360, 12361, 12164, 9537, 9539, 9540, 9538}},
      {Device,
       appendStorageClassHiddenAttributeIDs,
       {10688, 12359, 12130, 12308, 12309, 12238, 12360, 12361, 10685}},
      {PhysicalChannel, appendStorageClassInternalAttributeIDs, {10688, 12359, 10871}},
  };
  for (const auto& [storageClass, append, expected] : cases) {
    tList attributes;
    tStatus2 status;
    append(storageClass, attributes, status);
    EXPECT_EQ(attributes, expected) << static_cast<int>(storageClass);
  }
  tList discovered;
  tStatus2 status;
  appendStorageClassDiscoveredDeviceAttributeIDs(Device, discovered, status);
  ASSERT_EQ(discovered.size(), 23u);
  EXPECT_EQ(tList(discovered.end() - 3, discovered.end()), (tList{10685, 8906, 12180}));
  discovered.clear();
  appendStorageClassDiscoveredDeviceAttributeIDs(Channel, discovered, status);
  EXPECT_EQ(discovered.size(), 20u);
  // An error on entry leaves only what needs no class.
  tList hidden;
  tStatus2 failed;
  failed.code = -1;
  appendStorageClassHiddenAttributeIDs(Accessory, hidden, failed);
  EXPECT_EQ(hidden, (tList{12360, 12361, 9537, 9539, 9540, 9538}));
}

TEST(StorageClassFacts, FlagsNamesAndGUIDs) {
  tStatus2 status;
  tAttributeID attribute = -1;
  EXPECT_EQ(getStorageClassNotPresentAttributeID(Accessory, attribute, status), 1u);
  EXPECT_EQ(attribute, 12164);
  EXPECT_EQ(getStorageClassNotPresentAttributeID(TrellixDevice, attribute, status), 1u);
  EXPECT_EQ(attribute, 12127);
  EXPECT_EQ(getStorageClassNotPresentAttributeID(KDMCarrier, attribute, status), 0u);
  EXPECT_TRUE(status.isNotFatal());
  EXPECT_EQ(getStorageClassNotPresentAttributeID(FileHeader, attribute, status), 0u);
  EXPECT_EQ(status.code, -224509);
  status.clear();
  EXPECT_EQ(getStorageClassNameAttributeID(FileHeader, status), 0);
  EXPECT_TRUE(status.isNotFatal());

  tCaseInsensitiveWString name;
  getDefaultNameForStorageClass(ZMODChassis, name, status);
  EXPECT_EQ(name, u"zMOD1");
  EXPECT_EQ(getDefaultNamePrefixForChildModule(ZMODModule, name, status), 1u);
  EXPECT_EQ(name, u"Mod");
  EXPECT_EQ(getDefaultNamePrefixForChildModule(ZMODChassis, name, status), 0u);
  EXPECT_TRUE(name.empty());
  tCaseInsensitiveWString word = u"kept";
  getStorageClassTypeName(Class14799, word, status);
  EXPECT_EQ(word, u"kept");
  EXPECT_EQ(status.code, -224509);
  status.clear();
  getStorageClassTypeName(TrellixCarrier, word, status);
  EXPECT_EQ(word, u"MovraTrellixCarrier");

  tSSGUID guid;
  getClassFromStorageClass(BootLoader, guid, status);
  EXPECT_EQ(guid.data1, 0xA37414E2u);
  std::vector<tStorageClass> hardware{Scale, Task};
  appendHardwareStorageClasses(hardware, status);
  EXPECT_EQ(hardware.size(), 19u);
  std::vector<std::uint32_t> groups;
  appendAttributeGroupsForStorageClass(TEDSInterface, groups, status);
  appendAttributeGroupsForStorageClass(static_cast<tStorageClass>(99), groups, status);
  EXPECT_EQ(groups, (std::vector<std::uint32_t>{5, 4, 0}));
  EXPECT_EQ(status.code, -224509);
}

}  // namespace
