// A channel task's channels named by their own names or by physical channel names of a device of the
// hardware configuration, with aliases and ports that stand for their lines, and the attributes and
// contexts that such names collect. The device's experts are the test's, found through the test
// expert-configuration storage.

#include <gtest/gtest.h>

#include <map>

#include "package/startUp.h"
#include "qwkvra/attributes/all.h"
#include "qwkvra/status/tasks.h"
#include "qwmarlet/raise.h"
#include "qwmas/channels/tChannelTaskExpertData.h"
#include "qwmas/channels/tTestExpertConfigurationStorage.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmel/channels/tLocalChannelSpecification.h"
#include "qwmel/interfaces/experts.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/session/tURL.h"
#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace {

using namespace nQWMAS100;
using nQWMEL200::tAttribute;
using tNames = std::list<tCaseInsensitiveWString>;

class tEnvironment : public testing::Environment {
 public:
  void SetUp() override { nQWKVRF100::startComponents(); }
};
[[maybe_unused]] const auto* environment = testing::AddGlobalTestEnvironment(new tEnvironment);

/// A catalogue device whose product names no expert: 32 analog inputs, two ports of eight lines, four
/// counters that are also called counter0 to counter3.
constexpr tSSGUID kProductWithoutExpert{
    0x6E1F4B27, 0x8C3A, 0x5D92, {0xB4, 0xE0, 0x17, 0xA9, 0xC2, 0xD6, 0x3F, 0x58}};

constexpr tAttributeID kSingle = kAttrRangeMaximum;
constexpr tAttributeID kPerLine = kAttrRangeMinimum;

tCaseInsensitiveWString name(std::u16string_view text) { return tCaseInsensitiveWString(text); }

/// Holds kSingle once; a channel of several lines holds kPerLine once per line and answers for them by
/// their physical channel names ("Dev1/port1/line0").
class tLinesChannelExpert : public virtual nQWMEL200::iChannelExpert,
                            public virtual nQWMEL200::iChannelExpertMultiAttributeAccessor {
  QW_CLASS(tLinesChannelExpert, nQWMEL200::iChannelExpert, nQWMEL200::iChannelExpertMultiAttributeAccessor)
 public:
  explicit tLinesChannelExpert(const nQWMEL200::tNameVector& lines) {
    for (const tCaseInsensitiveWString& line : lines)
      members.try_emplace(u"Dev1/" + line.str(), kPerLine, status);
  }
  void configureChannel(nQWOBK100::tObject*, tStatus2&) override {}
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList&,
                                           tStatus2& status) override {
    return getAttribute(id, status);
  }
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) override {
    if (id == kSingle) return &single;
    if (id == kPerLine && members.size() > 1) nQWKVRF100::raise(status, kErrorAttributeHeldPerMember);
    if (id == kPerLine && members.size() == 1) return &members.begin()->second;
    return nullptr;
  }
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2&) override {
    nQWOBK100::tLongStatus ignored = 0;
    if (members.size() > 1 && type == iChannelExpertMultiAttributeAccessor::staticGetClass(ignored))
      return &___OBKGetTObject();
    return nullptr;
  }
  void releaseChannel(nQWOBK100::tObject*, tStatus2&) override {}
  void exportUserDesiredValues(nQWOBK100::iObjectWriter&, tStatus2&) override {}

  void getNamedAttributes(tAttributeID id, const tCaseInsensitiveWString& physical,
                          nQWMEL200::tAttributeList& attributes, tStatus2&) override {
    auto found = members.find(physical.str());
    if (id == kPerLine && found != members.end()) attributes.push_back(&found->second);
  }
  void getAttributes(tAttributeID id, nQWMEL200::tAttributeList& attributes, tStatus2&) override {
    if (id == kPerLine)
      for (auto& [line, attribute] : members) attributes.push_back(&attribute);
  }
  void getNamedAttributeOwnerNames(tAttributeID id, const tCaseInsensitiveWString& physical, tNames& names,
                                   tStatus2&) override {
    if (id == kPerLine && members.count(physical.str())) names.push_back(physical);
  }
  void getAttributeOwnerNames(tAttributeID id, tNames& names, tStatus2&) override {
    if (id == kPerLine)
      for (auto& [line, attribute] : members) names.push_back(name(line));
  }

  tStatus2 status;
  tAttribute<double> single{kSingle, status};
  std::map<std::u16string, tAttribute<double>> members;
};
QW_DEFINE_CLASS(tLinesChannelExpert);

/// The lines of each channel that the test adds, by channel name: the stored expert paths do not carry them.
std::map<std::u16string, nQWMEL200::tNameVector> gLines;

class tLinesDeviceExpert : public virtual nQWMEL200::iDeviceExpert {
  QW_CLASS(tLinesDeviceExpert, nQWMEL200::iDeviceExpert)
 public:
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass&, tStatus2&) override { return nullptr; }
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID, const nQWMEL200::tNameList&, tStatus2&) override {
    return nullptr;
  }
  nQWMEL200::iAttribute* getAttribute(tAttributeID, tStatus2&) override { return nullptr; }
  void initialize(nQWMEL200::iTaskFacade*, nZYS::IzysUnknown*, tStatus2&) override {}
  void linkToParent(iDeviceExpert*, tStatus2&) override {}
  void linkChild(iDeviceExpert*, tStatus2&) override {}
  nQWMEL200::iChannelExpert* createChannelExpert(const tCaseInsensitiveWString& channel,
                                                 const nQWMEL200::tPhysicalChannelConfigurationList&,
                                                 tStatus2&) override {
    auto made = std::make_unique<tLinesChannelExpert>(gLines[channel.str()]);
    return _channels.insert_or_assign(channel.str(), std::move(made)).first->second.get();
  }
  void destroyChannelExpert(const tCaseInsensitiveWString& channel, tStatus2&) override {
    _channels.erase(channel.str());
  }
  void exportUserDesiredValues(nQWOBK100::iObjectWriter&, tStatus2&) override {}
  void beginVerification(tStatus2&) override {}
  void verify(tStatus2&) override {}
  void endVerification(tStatus2&) override {}

 private:
  std::map<std::u16string, std::unique_ptr<tLinesChannelExpert>> _channels;
};
QW_DEFINE_CLASS(tLinesDeviceExpert);

const nQWOBK100::tRegistration kTestClasses[] = {
    nQWOBK100::registration<tLinesDeviceExpert>("test::tLinesDeviceExpert"),
};

/// The task's channels: A on ai0, B on ai1, C on ctr0, D on the port port0 (a member per line), E on all
/// lines of port0 and F on its first two.
struct ChannelNames : testing::Test {
  void SetUp() override {
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    ASSERT_TRUE(configuration);
    configuration->getDeviceConfiguration().createInstanceOfProduct(kProductWithoutExpert, 1, status);
    configuration->saveConfiguration(status);
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    nQWOBK100::enroll(kTestClasses);
    tExpertConfiguration expert;
    expert.setExpertName("test::tLinesDeviceExpert", status);
    expert.getPhysicalChannelConfigurationRef(status).setComponentGUID(nQWOBK100::tGUID(tSSGUID{7, 0, 0, {}}),
                                                                       status);
    auto& storage = tTestExpertConfigurationStorage::getInstanceRef(status);
    for (std::u16string channel : {u"ai0", u"ai1", u"ctr0", u"port0"})
      storage.storeExpertConfigurationList(name(u"Dev1"), name(channel), {expert}, status);
    for (int line = 0; line < 8; ++line)
      storage.storeExpertConfigurationList(
          name(u"Dev1"), name(u"port0/line" + std::u16string(1, u'0' + line)), {expert}, status);
    nQWMS100::tURL local(status);
    nQWMS100::iStorageSession* session = nQWMS100::tStorageSessionBuilderAndBroker::getSession(local, status);
    data = std::make_unique<tChannelTaskExpertData>(session, status);
    add(u"A", {u"ai0"});
    add(u"B", {u"ai1"});
    add(u"C", {u"ctr0"});
    const std::initializer_list<const char16_t*> lines = {u"port0/line0", u"port0/line1", u"port0/line2",
                                                          u"port0/line3", u"port0/line4", u"port0/line5",
                                                          u"port0/line6", u"port0/line7"};
    add(u"D", {u"port0"}, lines);
    add(u"E", lines);
    add(u"F", {u"port0/line0", u"port0/line1"});
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  void TearDown() override {
    tStatus2 own;
    data->reset(own);
    data.reset();
    tTestExpertConfigurationStorage::getInstanceRef(own).makeEmpty(own);
    nQWOBK100::withdraw(kTestClasses);
    gLines.clear();
    // The task held the only reference to its session.
    EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(own), 0u);
    EXPECT_EQ(own.code, 0);
  }

  /// A channel on the physical channels, whose expert holds a member per line (by default the physical
  /// channels themselves).
  void add(const char16_t* channel, std::initializer_list<const char16_t*> physical,
           std::initializer_list<const char16_t*> lines = {}) {
    nQWMEL200::tLocalChannelSpecification specification(status);
    specification.setName(name(channel), status);
    specification.setEndpointDeviceIdentifier(name(u"Dev1"), status);
    for (const char16_t* each : physical)
      specification.getPhysicalChannelNameVtrRef(status).push_back(name(each));
    for (const char16_t* each : lines.size() ? lines : physical) gLines[channel].push_back(name(each));
    data->createLocalChannel(specification, status);
  }
  tChannelInstanceData& record(const char16_t* channel) {
    std::vector<tChannelInstanceData*> found;
    data->resolveChannels(name(channel), found, status);
    return *found.front();
  }
  tLinesChannelExpert& expert(const char16_t* channel) {
    return dynamic_cast<tLinesChannelExpert&>(*record(channel).channelExpert);
  }

  tStatus2 status;
  std::unique_ptr<tChannelTaskExpertData> data;
};

TEST_F(ChannelNames, PhysicalChannelNamesResolveByNameAliasAndPort) {
  const struct {
    std::u16string_view name;
    tNames channels;
  } cases[] = {
      {u"a", {name(u"A")}},
      {u"Dev1/ai0", {name(u"A")}},
      {u"/Dev1/ai0", {name(u"A")}},
      {u"dev1/AI1", {name(u"B")}},
      {u"Dev1/counter0", {name(u"C")}},
      {u"Dev1/ctr0", {name(u"C")}},
      // The port itself, and the channel that holds all its lines.
      {u"Dev1/port0", {name(u"D"), name(u"E")}},
      // A line: through the port that stands for it, and the channels that hold it.
      {u"Dev1/port0/line3", {name(u"D"), name(u"E")}},
      {u"Dev1/port0/line1", {name(u"D"), name(u"E"), name(u"F")}},
  };
  for (const auto& [text, channels] : cases) {
    std::vector<tChannelInstanceData*> found;
    tStatus2 own;
    data->resolveChannels(name(text), found, own);
    tNames names;
    for (const tChannelInstanceData* each : found) names.push_back(each->name);
    EXPECT_EQ(own.code, 0) << std::string(text.begin(), text.end());
    EXPECT_EQ(names, channels) << std::string(text.begin(), text.end());
  }
  for (std::u16string_view unknown : {u"Dev1", u"Dev1/ai5", u"Other/ai0", u"", u"Dev1/counter9"}) {
    std::vector<tChannelInstanceData*> found;
    tStatus2 own;
    data->resolveChannels(name(unknown), found, own);
    EXPECT_EQ(own.code, -200486) << std::string(unknown.begin(), unknown.end());
    EXPECT_TRUE(found.empty());
  }
  tCaseInsensitiveWString canonical;
  data->getCanonicalChannelName(name(u"DEV1/COUNTER0"), canonical, status);
  EXPECT_EQ(canonical.str(), u"C");
}

TEST_F(ChannelNames, APortIsTheChannelOfExactlyItsLines) {
  const struct {
    std::u16string_view name;
    const char16_t* channel;
    std::uint32_t expected;
  } cases[] = {
      {u"Dev1/port0", u"E", 1},    {u"Dev1/port0", u"F", 0}, {u"Dev1/port0", u"D", 1},
      {u"Dev1/counter0", u"C", 1}, {u"Dev1/ai0", u"A", 1},   {u"Other/ai0", u"A", 0},
      {u"ai0", u"A", 0},           {u"Dev1/ai0", u"B", 0},   {u"Dev1/port0/line3", u"D", 0},
  };
  for (const auto& [text, channel, expected] : cases) {
    EXPECT_EQ(data->isPhysicalChannelOfChannel(name(text), record(channel), status), expected)
        << std::string(text.begin(), text.end());
  }
  EXPECT_EQ(status.code, 0);
}

TEST_F(ChannelNames, AttributesAndContextsOfANameMatchOneForOne) {
  const struct {
    std::u16string_view name;
    tAttributeID id;
    std::size_t count;
  } cases[] = {
      {u"A", kSingle, 1},
      {u"Dev1/ai1", kSingle, 1},
      {u"E", kPerLine, 8},
      {u"Dev1/port0/line5", kPerLine, 2},
      {u"Dev1/port0/line0", kPerLine, 3},
  };
  for (const auto& [text, id, count] : cases) {
    nQWMEL200::tAttributeList attributes;
    tNames contexts;
    tStatus2 own;
    data->getChannelAttributes({name(text)}, id, attributes, own);
    data->expandChannelContext(id, {name(text)}, contexts, own);
    EXPECT_EQ(own.code, 0) << std::string(text.begin(), text.end());
    EXPECT_EQ(attributes.size(), count) << std::string(text.begin(), text.end());
    EXPECT_EQ(contexts.size(), count) << std::string(text.begin(), text.end());
  }
  // A line's attribute is that line's, in channel order.
  nQWMEL200::tAttributeList attributes;
  data->getChannelAttributes({name(u"Dev1/port0/line0")}, kPerLine, attributes, status);
  ASSERT_EQ(attributes.size(), 3u);
  EXPECT_EQ(attributes[0], &expert(u"D").members.at(u"Dev1/port0/line0"));
  EXPECT_EQ(attributes[1], &expert(u"E").members.at(u"Dev1/port0/line0"));
  EXPECT_EQ(attributes[2], &expert(u"F").members.at(u"Dev1/port0/line0"));
}

std::u16string textAtUsage(const tStatus2& status, std::int32_t usage) {
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  std::uint32_t index = 0;
  tStatus2 own;
  if (!description || !description->findMatchingUsageType(usage, index, own)) return {};
  const auto* item =
      description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<std::u16string>>(index);
  return item && !item->values.empty() ? item->values.front() : std::u16string();
}

TEST_F(ChannelNames, ANameThatHoldsNoneOfTheAttributesSaysWhy) {
  const struct {
    const char16_t* channel;
    std::u16string_view requested;
    tAttributeID id;
    std::int32_t code;
  } cases[] = {
      // Another channel's physical channel, or a single attribute asked for by one line.
      {u"A", u"Dev1/ai1", kSingle, -200641},
      {u"E", u"Dev1/port0/line0", kSingle, -200641},
      // Attributes that the channel does not hold, or no line that it holds.
      {u"A", u"A", kAttrResolution, -200452},
      {u"E", u"Dev1/ai0", kPerLine, -200452},
  };
  for (const auto& [channel, requested, id, code] : cases) {
    nQWMEL200::tAttributeList attributes;
    tStatus2 own;
    data->collectChannelAttributes(record(channel), id, name(requested), attributes, own);
    EXPECT_EQ(own.code, code) << std::string(requested.begin(), requested.end());
    EXPECT_TRUE(attributes.empty());
    EXPECT_EQ(textAtUsage(own, 0), channel);
    if (code == -200641) {
      EXPECT_EQ(textAtUsage(own, 30), requested);
    }
    tNames contexts;
    tStatus2 expanding;
    data->expandChannelContextOfChannel(record(channel), id, name(requested), contexts, expanding);
    EXPECT_EQ(expanding.code < 0, true) << std::string(requested.begin(), requested.end());
    EXPECT_TRUE(contexts.empty());
  }
}

}  // namespace
