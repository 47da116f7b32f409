/*
 * Checks what an attribute keeps and what it reports when a value outside its range is set. The
 * helper builds an attribute over one kind of range, has it refuse a value and turns the status
 * into a text; the test then compares the texts of four kinds. The texts come from a string pack
 * class in a shared library, which static initialization loads before the test runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "os/loader.h"
#include "qwmel/attributes/createAttribute.h"
#include "qwmel/ranges/tRangeFactory.h"
#include "qwmerc/reporter/tErrorReporter.h"

namespace {

using namespace nQWMEL200;

/// The attribute ChannelType.
constexpr tAttributeID kChannelType = 6271;

/// The string packs are a device library: loaded once, for the whole test program.
const bool kPacksLoaded = [] {
  std::string error;
  // Just the success is kept; the test asserts it first, since without the pack there would be no
  // texts to compare.
  return nOS::loadLibrary("libqwstringpacks.so", error) != nullptr;
}();

/// Sets `accepted` (when given) and then `refused` on a new attribute with the default 1 and the range of
/// `flyweight`; checks that the refusal keeps what the attribute had, and answers the report of the
/// refusal.
template <class Flyweight>
std::u16string reportOfRefusal(const Flyweight& flyweight, std::optional<std::uint32_t> accepted,
                               std::uint32_t refused) {
  tStatus2 status;
  std::unique_ptr<tAttribute<std::uint32_t>> attribute(
      createAttribute<tAttribute<std::uint32_t>>(kChannelType, nullptr, 1, status));
  // The flyweight is the caller's temporary, which lives until this function has returned and so
  // outlasts the attribute that gets its address.
  attribute->setRange(tRangeFactory::getRangeInstancePtr(flyweight, status), &flyweight);
  if (accepted) {
    EXPECT_EQ(attribute->setUserDesiredValue(1, *accepted, status), 1u);
  }
  const std::uint32_t state = attribute->getValueState();
  const std::uint32_t coerced = attribute->getCoercedValue();
  // Marked as verified, so that a refusal which reset the mark would be noticed below.
  attribute->setVerified(1);

  // The setter answers 0 for a refused value and 1 for an accepted one.
  EXPECT_EQ(attribute->setUserDesiredValue(1, refused, status), 0u);
  EXPECT_EQ(status.code, -200077);
  EXPECT_EQ(attribute->getValueState(), state);
  EXPECT_EQ(attribute->getCoercedValue(), coerced);
  // Both values agree before the refusal, also without an accepted value, when both are the
  // default 1.
  EXPECT_EQ(attribute->getUserDesiredValue(), coerced);
  EXPECT_EQ(attribute->isVerified(), 1u);

  nQWMERC100::tErrorReporter reporter("nQWCESR100::tCEnglishStringPack");
  std::u16string text;
  reporter.createErrorReport(status, nullptr, text);
  return text;
}

TEST(AttributeRefusal, ReportNamesTheAttributeTheValueAndWhatTheRangeAllows) {
  ASSERT_TRUE(kPacksLoaded);
  const std::uint32_t allowed[] = {1, 4, 9};
  // The refused values miss in different ways: 5 lies above 1 to 3, 12 is above 10 and off the
  // step of 5, and 2 falls between the allowed 1 and 4. The reports are made while this table is
  // built, so failures inside the helper carry no trace of the kind.
  const struct {
    const char* kind;
    std::u16string text;
    std::u16string range;
  } cases[] = {
      {"continuous",
       reportOfRefusal(tContinuousRangeFlyweight<std::uint32_t>{.minimum = 1, .maximum = 3}, 2, 5),
       u"Requested value: 5\nMaximum value: 3\nMinimum value: 1\n"},
      {"interval",
       reportOfRefusal(tIntervalRangeFlyweight<std::uint32_t>{.minimum = 0, .maximum = 10, .interval = 5}, 5,
                       12),
       u"Requested value: 12\nMaximum value: 10\nMinimum value: 0\nStep: 5\n"},
      {"discrete",
       reportOfRefusal(tDiscreteRangeFlyweight<std::uint32_t>{.values = allowed, .count = 3}, 4, 2),
       u"Requested value: 2\nAllowed values: 1, 4, 9\n"},
      {"empty", reportOfRefusal(tEmptyRangeFlyweight<std::uint32_t>{}, std::nullopt, 2),
       u"Requested value: 2\n"},
  };
  for (const auto& [kind, text, range] : cases) {
    SCOPED_TRACE(kind);
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(text.rfind(u"Message:\nThe requested value is outside the range that the attribute allows.", 0),
              0u);
    EXPECT_NE(text.find(u"ChannelType"), std::u16string::npos);
    EXPECT_NE(text.find(range), std::u16string::npos);
    EXPECT_TRUE(text.ends_with(u"\n\nStatus code: -200077"));
  }
}

}  // namespace
