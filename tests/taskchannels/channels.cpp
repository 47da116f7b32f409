// Channels of a channel task's expert data over a device known only to the test expert-configuration
// storage, whose expert makes plain channel experts.

#include <gtest/gtest.h>

#include <map>

#include "qwmas/channels/tChannelTaskExpertData.h"
#include "qwmas/channels/tTestExpertConfigurationStorage.h"
#include "qwmel/channels/tLocalChannelSpecification.h"
#include "qwmel/interfaces/experts.h"

namespace {

using namespace nQWMAS100;
using nQWMEL200::tNameList;

class tPlainChannelExpert : public virtual nQWMEL200::iChannelExpert {
  QW_CLASS(tPlainChannelExpert, nQWMEL200::iChannelExpert)
 public:
  void configureChannel(nQWOBK100::tObject*, tStatus2&) override {}
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID, const tNameList&, tStatus2&) override {
    return nullptr;
  }
  nQWMEL200::iAttribute* getAttribute(tAttributeID, tStatus2&) override { return nullptr; }
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass&, tStatus2&) override { return nullptr; }
  void releaseChannel(nQWOBK100::tObject*, tStatus2&) override {}
  void exportUserDesiredValues(nQWOBK100::iObjectWriter&, tStatus2&) override {}
};
QW_DEFINE_CLASS(tPlainChannelExpert);

class tPlainDeviceExpert : public virtual nQWMEL200::iDeviceExpert {
  QW_CLASS(tPlainDeviceExpert, nQWMEL200::iDeviceExpert)
 public:
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass&, tStatus2&) override { return nullptr; }
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID, const tNameList&, tStatus2&) override {
    return nullptr;
  }
  nQWMEL200::iAttribute* getAttribute(tAttributeID, tStatus2&) override { return nullptr; }
  void initialize(nQWMEL200::iTaskFacade*, nZYS::IzysUnknown*, tStatus2&) override {}
  void linkToParent(iDeviceExpert*, tStatus2&) override {}
  void linkChild(iDeviceExpert*, tStatus2&) override {}
  nQWMEL200::iChannelExpert* createChannelExpert(const tCaseInsensitiveWString& name,
                                                 const nQWMEL200::tPhysicalChannelConfigurationList&,
                                                 tStatus2&) override {
    return &_channels[std::u16string(name.data(), name.size())];
  }
  void destroyChannelExpert(const tCaseInsensitiveWString& name, tStatus2&) override {
    _channels.erase(std::u16string(name.data(), name.size()));
  }
  void exportUserDesiredValues(nQWOBK100::iObjectWriter&, tStatus2&) override {}
  void beginVerification(tStatus2&) override {}
  void verify(tStatus2&) override {}
  void endVerification(tStatus2&) override {}

 private:
  std::map<std::u16string, tPlainChannelExpert> _channels;
};
QW_DEFINE_CLASS(tPlainDeviceExpert);

const nQWOBK100::tRegistration kTestClasses[] = {
    nQWOBK100::registration<tPlainDeviceExpert>("test::tPlainDeviceExpert"),
};

struct ChannelTask : testing::Test {
  void SetUp() override {
    nQWOBK100::enroll(kTestClasses);
    tExpertConfiguration expert;
    expert.setExpertName("test::tPlainDeviceExpert", status);
    expert.getPhysicalChannelConfigurationRef(status).setComponentGUID(nQWOBK100::tGUID(tSSGUID{7, 0, 0, {}}),
                                                                       status);
    expert.setExpertCapabilitiesGUID(nQWOBK100::tGUID(), status);
    auto& storage = tTestExpertConfigurationStorage::getInstanceRef(status);
    for (const char16_t* channel : {u"ai0", u"ai1"})
      storage.storeExpertConfigurationList(tCaseInsensitiveWString(u"TestDev"),
                                           tCaseInsensitiveWString(channel), {expert}, status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    // The experts go while their class is still enrolled.
    tStatus2 clearing;
    data.reset(clearing);
    EXPECT_EQ(clearing.code, 0);
    tTestExpertConfigurationStorage::getInstanceRef(status).makeEmpty(status);
    nQWOBK100::withdraw(kTestClasses);
  }

  void add(const char16_t* name, const char16_t* physical, tStatus2& into) {
    tStatus2 own;
    nQWMEL200::tLocalChannelSpecification specification(own);
    specification.setName(tCaseInsensitiveWString(name), own);
    specification.setEndpointDeviceIdentifier(tCaseInsensitiveWString(u"testdev"), own);
    specification.getPhysicalChannelNameVtrRef(own).push_back(tCaseInsensitiveWString(physical));
    data.createLocalChannel(specification, into);
  }

  tNameList names() {
    tNameList listed;
    data.getChannelNames(listed, status);
    return listed;
  }

  tStatus2 status;
  nQWMS100::iStorageSession* noSession = nullptr;
  tChannelTaskExpertData data{noSession, status};
};

TEST_F(ChannelTask, AddsChannelsInOrderAndRefusesADuplicateNameInAnyCase) {
  add(u"Voltage", u"ai0", status);
  add(u"Second", u"ai1", status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(names(), (tNameList{tCaseInsensitiveWString(u"Voltage"), tCaseInsensitiveWString(u"Second")}));
  EXPECT_NE(data.getChannelExpertPtr(tCaseInsensitiveWString(u"voltage"), status), nullptr);
  EXPECT_EQ(data.getVerificationState(), kNotVerified);

  tStatus2 duplicate;
  add(u"VOLTAGE", u"ai1", duplicate);
  EXPECT_EQ(duplicate.code, -200489);
  EXPECT_EQ(names().size(), 2u);
}

TEST_F(ChannelTask, RemovesChannelsAndReportsUnknownNames) {
  add(u"Voltage", u"ai0", status);
  data.removeChannel(tCaseInsensitiveWString(u"voltage"), status);
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(names().empty());
  tStatus2 unknown;
  data.removeChannel(tCaseInsensitiveWString(u"Voltage"), unknown);
  EXPECT_EQ(unknown.code, -200486);
}

TEST_F(ChannelTask, AChannelOnADeviceWithoutExpertsIsRefused) {
  tStatus2 own;
  nQWMEL200::tLocalChannelSpecification specification(own);
  specification.setName(tCaseInsensitiveWString(u"Nowhere"), own);
  specification.setEndpointDeviceIdentifier(tCaseInsensitiveWString(u"OtherDev"), own);
  specification.getPhysicalChannelNameVtrRef(own).push_back(tCaseInsensitiveWString(u"ai0"));
  data.createLocalChannel(specification, own);
  EXPECT_EQ(own.code, -200170);
  EXPECT_TRUE(names().empty());
}

TEST_F(ChannelTask, VerifyingAnEmptyTaskGivesNoChannels) {
  data.setVerificationState(kNotVerified);
  data.verify(status);
  EXPECT_EQ(status.code, -200478);
  EXPECT_EQ(data.wasVerificationStarted(), 0u);
}

TEST_F(ChannelTask, NameTablesOutsideASaveAreTheTasksOwn) {
  using tTable = nQWMEL200::iChannelTaskFacade::tTable;
  EXPECT_EQ(
      data.translateFromNameToTableIndex(tCaseInsensitiveWString(u"a"), tTable::kChannelNameTable, status),
      0u);
  EXPECT_EQ(
      data.translateFromNameToTableIndex(tCaseInsensitiveWString(u"b"), tTable::kChannelNameTable, status),
      1u);
  EXPECT_EQ(
      data.translateFromNameToTableIndex(tCaseInsensitiveWString(u"A"), tTable::kChannelNameTable, status),
      0u);
  EXPECT_EQ(
      data.translateFromNameToTableIndex(tCaseInsensitiveWString(u"s"), tTable::kScaleNameTable, status), 0u);
  EXPECT_EQ(data.translateFromTableIndexToName(1, tTable::kChannelNameTable, status),
            tCaseInsensitiveWString(u"b"));
  ASSERT_EQ(status.code, 0);
  data.translateFromTableIndexToName(2, tTable::kChannelNameTable, status);
  EXPECT_EQ(status.code, -50150);
}

TEST(TestExpertConfigurationStorage, FindsPathsIgnoringCaseAndSkipsEmptyOnes) {
  tStatus2 status;
  auto& storage = tTestExpertConfigurationStorage::getInstanceRef(status);
  storage.makeEmpty(status);
  tExpertConfiguration expert;
  expert.setExpertName("x", status);
  const nQWOBK100::tGUID capabilities(tSSGUID{9, 0, 0, {}});
  expert.setExpertCapabilitiesGUID(capabilities, status);
  storage.storeExpertConfigurationList(tCaseInsensitiveWString(u"Empty"), tCaseInsensitiveWString(u"ch"), {},
                                       status);
  storage.storeExpertConfigurationList(tCaseInsensitiveWString(u"Dev"), tCaseInsensitiveWString(u"ch"),
                                       {expert}, status);
  tExpertPath path;
  EXPECT_EQ(storage.retrieveExpertConfigurationList(tCaseInsensitiveWString(u"dev"),
                                                    {tCaseInsensitiveWString(u"CH")}, path, status),
            1u);
  EXPECT_EQ(path.size(), 1u);
  nQWOBK100::tGUID guid;
  EXPECT_EQ(storage.getDeviceGUID(tCaseInsensitiveWString(u"DEV"), guid, status), 1u);
  EXPECT_EQ(guid, capabilities);
  EXPECT_EQ(storage.getDeviceGUID(tCaseInsensitiveWString(u"empty"), guid, status), 0u);
  EXPECT_EQ(storage.removeExpertConfigurationList(tCaseInsensitiveWString(u"Dev"),
                                                  tCaseInsensitiveWString(u"ch"), status),
            1u);
  EXPECT_EQ(storage.removeExpertConfigurationList(tCaseInsensitiveWString(u"Dev"),
                                                  tCaseInsensitiveWString(u"ch"), status),
            0u);
  storage.makeEmpty(status);
}

}  // namespace
