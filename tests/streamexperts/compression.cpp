#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "fixture.h"
#include "qwmsel/experts/tScalingExpert.h"
#include "qwmsel/expressions/dataSpecifications.h"
#include "qwsdxu/tStatus2Description.h"

namespace {

using namespace nQWMSEL200;
using streamexperts::tFacade;

/// An analog input channel that holds only the numbers the compression checks read.
class tPackedChannel final : public nQWMEL200::iChannelExpert {
  QW_CLASS(tPackedChannel, nQWMEL200::iChannelExpert)
 public:
  explicit tPackedChannel(std::map<tAttributeID, std::uint32_t> numbers) {
    tStatus2 status;
    _type.setDefaultValue(10100, status);
    for (const auto& [id, value] : numbers) {
      auto& attribute =
          *_numbers.emplace(id, std::make_unique<nQWMEL200::tAttribute<std::uint32_t>>(id, status))
               .first->second;
      attribute.setDefaultValue(value, status);
    }
  }
  void configureChannel(nQWOBK100::tObject*, tStatus2&) override {}
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList&,
                                           tStatus2& s) override {
    return getAttribute(id, s);
  }
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2&) override {
    if (id == 6271) return &_type;
    auto found = _numbers.find(id);
    return found == _numbers.end() ? nullptr : found->second.get();
  }
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass&, tStatus2&) override { return nullptr; }
  void releaseChannel(nQWOBK100::tObject*, tStatus2&) override {}
  void exportUserDesiredValues(nQWOBK100::iObjectWriter&, tStatus2&) override {}

 private:
  nQWMEL200::tAttribute<std::int32_t> _type{6271, *std::make_unique<tStatus2>()};
  std::map<tAttributeID, std::unique_ptr<nQWMEL200::tAttribute<std::uint32_t>>> _numbers;
};

QW_DEFINE_CLASS(tPackedChannel);

class tNoStreams final : public iPrimitiveIDToStreamIDMap {
 public:
  std::uint32_t getStreamID(const std::uint32_t&, tStatus2&) const override { return 0; }
};

TEST(Compression, ChannelsThatDifferAreNamedWithTheirValues) {
  const struct {
    const char* what;
    std::uint32_t mode1, bits1;
    std::int32_t code;
    tAttributeID attribute;
  } cases[] = {
      {"modes", 12556, 16, -200959, 8920},
      {"raw widths", 12555, 32, -200955, 8922},
  };
  for (const auto& [what, mode1, bits1, code, attribute] : cases) {
    tFacade facade;
    tNoStreams streams;
    tScalingExpert expert(0);
    tStatus2 status;
    expert.initialize(facade, streams, status);
    tPackedChannel first({{8920, 12555}, {8922, 16}, {5989, 12}});
    tPackedChannel second({{8920, mode1}, {8922, bits1}, {5989, 12}});
    const tInputDataSpecification leaf(0, 0, kSpecificationI16, 16, status);
    expert.configureChannel(tCaseInsensitiveWString(u"A"), &first, &leaf, status);
    expert.configureChannel(tCaseInsensitiveWString(u"B"), &second, &leaf, status);
    ASSERT_EQ(status.code, 0) << what;
    expert.prepare(status);
    EXPECT_EQ(status.code, code) << what;
    const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
    ASSERT_NE(description, nullptr) << what;
    ASSERT_EQ(description->getNumberOfReportItems(), 7u) << what;
    const std::int32_t usages[] = {0, 43, 25, 223, 0, 43, 25};
    for (std::uint32_t i = 0; i < 7; ++i) EXPECT_EQ(description->getUsageTypeAtIndex(i), usages[i]) << what;
    const auto* name =
        description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<std::u16string>>(4);
    ASSERT_NE(name, nullptr) << what;
    EXPECT_EQ(name->values, std::vector<std::u16string>{u"B"}) << what;
    const auto* id = description->getReportableAtIndex<nQWSDX100::tPropertyIDReportable>(1);
    ASSERT_NE(id, nullptr) << what;
    EXPECT_EQ(id->attributeID, attribute) << what;
  }
}

}  // namespace
