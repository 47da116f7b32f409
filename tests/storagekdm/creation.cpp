#include "fixture.h"

namespace {

using namespace nTest;

class Creation : public tKDMFixture {};

TEST_F(Creation, EachProductIsCreatedSimulatedSavedAndReadBackInANewSession) {
  const std::filesystem::path path = file("kdm.ini");
  {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(open(path), status);
    const tConfiguration made = buildCabledCarrier(writer, 1, {kModuleV10, kModuleT20, kModuleS2}, status);
    nStorageSessionMultiClass::createModuleProduct(writer, kPowerModule, made.carrier, 8, status);
    const tSSGUID second = nStorageSessionMultiClass::createProduct(writer, kCarrier16D, 1, status);
    nStorageSessionMultiClass::createModuleProduct(writer, kModuleV10, second, 1, status);
    ASSERT_EQ(status.code, 0);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  closeAll();
  const struct {
    tSSGUID classID;
    tStorageClass storageClass;
    std::u16string_view name, parentName;
    tAttributeID numberAttribute;
    std::uint32_t productNumber;
  } expected[] = {
      {kCarrier8, tStorageClass::KDMCarrier, u"KDM1", u"", 9534, 30130},
      {kCarrier16D, tStorageClass::KDMCarrier, u"KDM2", u"", 9534, 30131},
      {kModuleV10, tStorageClass::KDMModule, u"KDM1Mod1", u"KDM1", 8989, 30132},
      {kModuleT20, tStorageClass::KDMModule, u"KDM1Mod2", u"KDM1", 8989, 30133},
      {kModuleS2, tStorageClass::KDMModule, u"KDM1Mod3", u"KDM1", 8989, 30134},
      {kPowerModule, tStorageClass::KDMModule, u"KDM1Mod8", u"KDM1", 8989, 30135},
      {kModuleV10, tStorageClass::KDMModule, u"KDM2Mod1", u"KDM2", 8989, 30132},
  };
  tStatus2 status;
  tStorageSessionReaderWithLock reader(open(path), status);
  for (const auto& object : expected) {
    const tSSGUID stored = find(reader, object.storageClass, object.name);
    ASSERT_FALSE(stored.isNull()) << narrow(object.name);
    EXPECT_EQ(reader.getStorageClassForObject(stored, status), object.storageClass) << narrow(object.name);
    tSSGUID classID, parent;
    reader.getClassIDForObject(stored, classID, status);
    EXPECT_EQ(classID, object.classID) << narrow(object.name);
    reader.getParent(stored, parent, status);
    EXPECT_EQ(parent, object.parentName.empty() ? tSSGUID{}
                                                : find(reader, tStorageClass::KDMCarrier, object.parentName))
        << narrow(object.name);
    EXPECT_EQ(reader.getAttributeU32(stored, object.numberAttribute, status), object.productNumber);
    EXPECT_EQ(reader.isSimulated(stored, status), 1u) << narrow(object.name);
    EXPECT_EQ(status.code, 0) << narrow(object.name);
  }
  const tSSGUID carrier = find(reader, tStorageClass::KDMCarrier, u"KDM1");
  EXPECT_EQ(text(reader, carrier, 9535), tCaseInsensitiveWString(u"Dev1"));
  EXPECT_EQ(reader.getAttributeU32(carrier, 9558, status), 0u);
  std::vector<tSSGUID> children, dependencies;
  reader.getChildren(carrier, children, status);
  EXPECT_EQ(children.size(), 4u);
  reader.getDependencies(carrier, dependencies, status);
  EXPECT_EQ(dependencies, std::vector<tSSGUID>{find(reader, tStorageClass::Device, u"Dev1")});
}

TEST_F(Creation, ACarrierCreatedRealStoresNoSimulatedFlagAndNeitherDoItsModules) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(open(file("real.ini")), status);
  const tSSGUID carrier = nStorageSessionMultiClass::createProduct(writer, kCarrier8, 0, status);
  const tSSGUID module =
      nStorageSessionMultiClass::createModuleProduct(writer, kModuleV10, carrier, 1, status);
  ASSERT_EQ(status.code, 0);
  for (const auto& [object, attribute] : {std::pair{carrier, 10687}, std::pair{module, 8906}}) {
    tStatus2 reading;
    writer.getAttributeU32(object, attribute, reading);
    EXPECT_EQ(reading.code, -201266) << attribute;
  }
  EXPECT_EQ(writer.isSimulated(module, status), 0u);
}

TEST_F(Creation, AnUnknownClassGivesItsCodeAndTheAllZeroGUID) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(open(file("none.ini")), status);
  const tSSGUID unknown{0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
  EXPECT_TRUE(nStorageSessionMultiClass::createModuleProduct(writer, unknown, {}, 1, status).isNull());
  EXPECT_EQ(status.code, -224509);
}

}  // namespace
