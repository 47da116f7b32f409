#include <gtest/gtest.h>

#include <memory>

#include "qwmarlet/raise.h"
#include "qwmel/channels/tLocalChannelSpecification.h"
#include "qwmel/channels/tPhysicalChannelConfiguration.h"

namespace {

using namespace nQWMEL200;

tLocalChannelSpecification specification(std::u16string_view name, tNameList scales,
                                         std::u16string_view endpoint, tNameVector physical) {
  tStatus2 status;
  tLocalChannelSpecification made(status);
  made.setName(name, status);
  made.setEndpointDeviceIdentifier(endpoint, status);
  made.getScaleNameListRef(status) = std::move(scales);
  made.getPhysicalChannelNameVtrRef(status) = std::move(physical);
  EXPECT_EQ(status.code, 0);
  return made;
}

TEST(LocalChannelSpecification, EqualIgnoresCaseButNotOrder) {
  const auto base = specification(u"ch", {u"s1", u"s2"}, u"Dev1", {u"Dev1/ai0", u"Dev1/ai1"});
  struct {
    tLocalChannelSpecification other;
    std::uint32_t equal;
  } cases[] = {
      {specification(u"CH", {u"S1", u"s2"}, u"dev1", {u"dev1/AI0", u"Dev1/ai1"}), 1},
      {specification(u"ch", {u"s2", u"s1"}, u"Dev1", {u"Dev1/ai0", u"Dev1/ai1"}), 0},
      {specification(u"ch", {u"s1", u"s2"}, u"Dev1", {u"Dev1/ai1", u"Dev1/ai0"}), 0},
      {specification(u"ch", {u"s1"}, u"Dev1", {u"Dev1/ai0", u"Dev1/ai1"}), 0},
      {specification(u"ch", {u"s1", u"s2"}, u"Dev2", {u"Dev1/ai0", u"Dev1/ai1"}), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(base == c.other, c.equal);
    EXPECT_EQ(base != c.other, !c.equal);
  }
  std::unique_ptr<tLocalChannelSpecification> copy;
  tStatus2 status;
  copy.reset(base.clone(status));
  ASSERT_TRUE(copy);
  EXPECT_EQ(*copy == base, 1u);
}

/// A specification whose own status holds `code`, made by assigning from a copy that failed.
struct tSpecificationWithStatus : tLocalChannelSpecification {
  explicit tSpecificationWithStatus(std::int32_t code)
      : tLocalChannelSpecification(specification(u"n", {}, u"", {})) {
    tStatus2 failing;
    nQWKVRF100::raise(failing, code);
    // The status reaches the own status through assignment from a specification that holds it.
    _inject(failing);
  }
  void _inject(const tStatus2& failing) {
    tStatus2 ignored;
    tLocalChannelSpecification carrier(ignored);
    const_cast<tStatus2&>(carrier.getStatus()) = failing;
    carrier.setName(u"n", ignored);
    static_cast<tLocalChannelSpecification&>(*this) = carrier;
  }
};

TEST(LocalChannelSpecification, AssignmentTakesTheSourcesStatus) {
  const auto filled = specification(u"target", {}, u"", {});
  {
    tSpecificationWithStatus failed(-50352);
    tLocalChannelSpecification target = filled;
    target = failed;
    tStatus2 status;
    EXPECT_TRUE(target.getNameRef(status).empty());
    EXPECT_EQ(status.code, -50352);
  }
  {
    tSpecificationWithStatus warned(50);
    tLocalChannelSpecification target = filled;
    target = warned;
    tStatus2 status;
    EXPECT_EQ(target.getNameRef(status).str(), u"n");
    EXPECT_EQ(status.code, 50);
    target.clearStatus(status);
    EXPECT_EQ(target.getStatus().code, 0);
  }
}

TEST(PhysicalChannelConfiguration, EqualByNamesAndComponentOnly) {
  tStatus2 status;
  const nQWOBK100::tGUID component(tSSGUID{1, 2, 3, {4}});
  tPhysicalChannelConfiguration a(component, {u"Dev1/ai0"}, status);
  tPhysicalChannelConfiguration b(component, {u"DEV1/AI0"}, status);
  b.setEndpointDeviceIdentifier(u"Dev9", status);
  b.setIsEndpoint(1, status);
  EXPECT_EQ(a == b, 1u);
  tPhysicalChannelConfiguration c = b;
  EXPECT_EQ(c.isEndpoint(status), 1u);
  EXPECT_EQ(c.getEndpointDeviceIdentifierRef(status).str(), u"Dev9");
  c.setComponentGUID(nQWOBK100::tGUID(tSSGUID{9}), status);
  EXPECT_EQ(a != c, 1u);
  c.makeEmpty(status);
  EXPECT_EQ(c == tPhysicalChannelConfiguration(), 1u);
  EXPECT_EQ(c.isEndpoint(status), 0u);
  EXPECT_EQ(status.code, 0);
}

TEST(PhysicalChannelConfigurationCursor, StepsFromTheLastToTheFirst) {
  tStatus2 status;
  tPhysicalChannelConfigurationList path;
  for (std::uint32_t i = 1; i <= 3; ++i)
    path.emplace_back(nQWOBK100::tGUID(tSSGUID{i}), tNameVector{}, status);
  tPhysicalChannelConfigurationItr cursor;
  EXPECT_TRUE(cursor.isNull());
  cursor.initialize(tPhysicalChannelConfigurationList{}, status);
  EXPECT_TRUE(cursor.isNull());
  EXPECT_TRUE(cursor.getParentPhysicalChannelConfigurationItr(status).isNull());

  cursor.initialize(path, status);
  std::vector<std::uint32_t> seen;
  for (auto at = cursor; !at.isNull(); at = at.getParentPhysicalChannelConfigurationItr(status))
    seen.push_back(at.getPhysicalChannelConfigurationRef(status).getComponentGUIDRef(status).value.data1);
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{3, 2, 1}));

  tPhysicalChannelConfigurationList one(1);
  cursor.initialize(one, status);
  EXPECT_TRUE(cursor.getParentPhysicalChannelConfigurationItr(status).isNull());
  EXPECT_EQ(status.code, 0);
}

}  // namespace
