/*
 * Tests how a status takes an error code together with report items, which describe the failure by
 * usage number and typed value. Items are gathered in a builder or listed inline; raise applies
 * the merge rule, and if the new code wins, its items replace the old description. Descriptions
 * survive being written to bytes and read back. Further helpers add items to a description already
 * held or to a builder, and some of them stop when the status they are given holds an error. Casts
 * that report failure in a status come last.
 */
#include <gtest/gtest.h>

#include "qwkvra/status/general.h"
#include "qwkvra/usages.h"
#include "qwmarlet/checkedCast.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwmarlet/tGenericStatusDescription.h"
#include "qwmsts/tGenericStatusDescription.h"
#include "qwsdxu/tStatus2Description.h"
#include "support/byteStreams.h"

namespace {

using namespace nQWKVRF100;
using nQWSDX100::tIntrinsicTypeReportable;
using nQWSDX100::tStatus2Description;

// Gives null both for a status without a description and for one whose description has another
// class.
const tStatus2Description* descriptionOf(const tStatus2& status) {
  return dynamic_cast<const tStatus2Description*>(status.getDescription());
}

// A missing item or one of another type gives an empty list, so a wrong type fails the comparison
// instead of dereferencing null.
template <class T>
std::vector<T> valuesAt(const tStatus2Description& description, std::uint32_t index) {
  const auto* item = description.getReportableAtIndex<tIntrinsicTypeReportable<T>>(index);
  return item ? item->values : std::vector<T>{};
}

TEST(Raise, BuiltErrorTravelsAsBytesAndStays) {
  tStatus2 status;
  nQWMARLET_1_0::tGenericStatusDescription builder;
  addAttributeIDReportItem(builder, kUsageAttribute, 6389);
  addI32ReportItem(builder, kUsageNumber, -12);
  tStatus2 s;
  // A separate status is used for building the text item, which leaves the one under test alone
  // until the raise.
  builder.addReportItem(kUsageChannelName, tIntrinsicTypeReportable<std::u16string>(u"Dev1/ai3", s), s);
  raise(status, kErrorInvalidArgument, builder);
  // Must stay directly below the raise, whose line it works out.
  const std::uint32_t line = std::source_location::current().line() - 1;

  nTest::tBytesOut out;
  nQWOBK100::tLongStatus streams = 0;
  status.writeExternal(out.stream(), streams);
  nTest::tBytesIn in(out.bytes());
  tStatus2 read;
  read.readExternal(in.stream(), streams);
  ASSERT_EQ(streams, 0);

  // An error is already held, so neither the second error nor the warning may change the code, the
  // place or the items.
  raise(read, kErrorOutOfMemory);
  raise(read, kWarningEndOfData);
  // The original and the copy read from bytes must agree in everything checked, including the
  // order of the items.
  for (const tStatus2* each : {&status, &read}) {
    EXPECT_EQ(each->code, -50150);
    EXPECT_EQ(std::string(each->getComponent()), "qwkvrfu");
    EXPECT_EQ(std::string(each->getFile()), "tests/qwmarlet/raise.cpp");
    EXPECT_EQ(each->getLine(), line);
    const tStatus2Description* description = descriptionOf(*each);
    ASSERT_NE(description, nullptr);
    ASSERT_EQ(description->getNumberOfReportItems(), 3u);
    EXPECT_EQ(description->getUsageTypeAtIndex(0), 43);
    const auto* attribute = description->getReportableAtIndex<nQWSDX100::tPropertyIDReportable>(0);
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->attributeID, 6389);
    EXPECT_EQ(description->getUsageTypeAtIndex(1), 24);
    EXPECT_EQ(valuesAt<std::int32_t>(*description, 1), std::vector<std::int32_t>{-12});
    EXPECT_EQ(description->getUsageTypeAtIndex(2), 0);
    EXPECT_EQ(valuesAt<std::u16string>(*description, 2), std::vector<std::u16string>{u"Dev1/ai3"});
  }
}

TEST(Raise, KeepsACopyOfTheBuilderAsAPlainDescription) {
  tStatus2 status;
  {
    // The builder dies with this block, so what the status holds afterwards must not depend on it.
    nQWMARLET_1_0::tGenericStatusDescription builder;
    raise(status, kErrorMissingObject, builder);
  }
  ASSERT_NE(status.getDescription(), nullptr);
  nQWOBK100::tLongStatus s = 0;
  // The builder's own class does not travel along; even without items a plain description is left.
  EXPECT_EQ(status.getDescription()->getClass(s).getName(s), "nQWSDX100::tStatus2Description");
  EXPECT_EQ(descriptionOf(status)->getNumberOfReportItems(), 0u);
}

TEST(Raise, BuilderFailuresNeverReachTheCaller) {
  tStatus2 status;
  nQWMARLET_1_0::tGenericStatusDescription builder;
  // Puts the builder itself into an error, after which added items are dropped.
  builder.buildStatus().code = kErrorOutOfMemory;
  addAttributeIDReportItem(builder, kUsageAttribute, 6389);
  nQWMSAI100::addU32ReportItem(builder, kUsageNumber, 3);
  raise(status, kErrorInvalidArgument, builder);
  // The caller still gets the code it raised, not the builder's.
  EXPECT_EQ(status.code, -50150);
  EXPECT_EQ(descriptionOf(status)->getNumberOfReportItems(), 0u);
}

TEST(Raise, TakesItemsInline) {
  const std::vector<std::uint32_t> counts = {1, 2};
  const std::vector<tSSGUID> devices = {tSSGUID{.data1 = 1}, tSSGUID{.data1 = 2}};
  const std::int32_t modes[] = {10, 11};
  const std::u16string name = u"Task A";
  tStatus2 status;
  // The C++ type of each value chooses the kind of item: -5 becomes a signed 32-bit value, 5u an
  // unsigned one, and the shifts by 40 need 64 bits. Single values and lists share one form, a
  // list becoming one item with several values.
  raise(status, kErrorInvalidArgument,
        {{kUsageAttribute, tPropertyID{6389}},
         {kUsageAttributeValue, tEnumProperty{6389, 10}},
         {kUsageAllowedValues, tEnumProperty{6389, modes}},
         {kUsageNumber, -5},
         {kUsageNumber, 5u},
         {kUsageNumber, std::int64_t{-1} << 40},
         {kUsageNumber, std::uint64_t{1} << 40},
         {kUsageNumber, 0.25},
         {kUsageChannelName, u"Dev1/ai0"},
         {kUsageChannelName, name},
         {kUsageDevice, devices[0]},
         {kUsageDevice, devices},
         {kUsageAllowedValues, counts}});
  const tStatus2Description* d = descriptionOf(status);
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->getNumberOfReportItems(), 13u);
  EXPECT_EQ(d->getReportableAtIndex<nQWSDX100::tPropertyIDReportable>(0)->attributeID, 6389);
  EXPECT_EQ(d->getReportableAtIndex<nQWSDX100::tEnumPropertyReportable>(1)->values,
            std::vector<std::int32_t>{10});
  EXPECT_EQ(d->getReportableAtIndex<nQWSDX100::tEnumPropertyReportable>(2)->values,
            (std::vector<std::int32_t>{10, 11}));
  EXPECT_EQ(valuesAt<std::int32_t>(*d, 3), std::vector<std::int32_t>{-5});
  EXPECT_EQ(valuesAt<std::uint32_t>(*d, 4), std::vector<std::uint32_t>{5});
  EXPECT_EQ(valuesAt<std::int64_t>(*d, 5), std::vector<std::int64_t>{-1099511627776});
  EXPECT_EQ(valuesAt<std::uint64_t>(*d, 6), std::vector<std::uint64_t>{1099511627776});
  EXPECT_EQ(valuesAt<double>(*d, 7), std::vector<double>{0.25});
  EXPECT_EQ(valuesAt<std::u16string>(*d, 8), std::vector<std::u16string>{u"Dev1/ai0"});
  EXPECT_EQ(valuesAt<std::u16string>(*d, 9), std::vector<std::u16string>{u"Task A"});
  EXPECT_EQ(valuesAt<tSSGUID>(*d, 10), std::vector<tSSGUID>{devices[0]});
  EXPECT_EQ(valuesAt<tSSGUID>(*d, 11), devices);
  EXPECT_EQ(valuesAt<std::uint32_t>(*d, 12), counts);
  for (std::uint32_t each = 0; each < d->getNumberOfReportItems(); ++each)
    EXPECT_NE(d->getReportablePtrAtIndex(each), nullptr) << each;
}

TEST(Raise, FollowsTheMergeRuleWithOrWithoutItems) {
  // A held error stays, a held warning yields to an error but not to another warning, and 0 does
  // not clear what is held.
  const struct {
    std::int32_t held, raised, expected;
  } cases[] = {{200024, -200197, -200197},
               {200024, 200057, 200024},
               {-200452, -7, -200452},
               {-200452, 7, -200452},
               {0, 0, 0},
               {50, 0, 50}};
  for (const auto& [held, code, expected] : cases) {
    for (bool withItems : {false, true}) {
      tStatus2 status;
      // A nonzero first raise leaves one item, so that the counts below tell whose description is
      // held.
      raise(status, held, {{kUsageNumber, 1}});
      if (withItems) {
        raise(status, code, {{kUsageNumber, 2}, {kUsageNumber, 3}});
      } else {
        raise(status, code);
      }
      EXPECT_EQ(status.code, expected) << held << " then " << code;
      // A held code that stays keeps its one item. With 200024 followed by -200197 the description
      // is replaced, not extended: two items if some were given, otherwise none. A status at 0 has
      // no items even when some were passed.
      const std::uint32_t items = expected == 0 ? 0 : expected == held ? 1 : withItems ? 2 : 0;
      const tStatus2Description* d = descriptionOf(status);
      EXPECT_EQ(d ? d->getNumberOfReportItems() : 0u, items) << held << " then " << code;
    }
  }
}

TEST(Raise, NamesAnAttribute) {
  const struct {
    std::int32_t held, raised, expected;
  } cases[] = {{0, -200197, -200197}, {200024, -200197, -200197}, {200024, 200057, 200024}, {0, 0, 0}};
  for (const auto& [held, code, expected] : cases) {
    tStatus2 status;
    raise(status, held);
    // File and line come from the arguments, but the component argument is not used: the status
    // names qwkvrfu instead.
    setStatusWithAttributeID(6389, code, "ignored", "source/qwmsai/timing.cpp", 77, status);
    EXPECT_EQ(status.code, expected);
    if (expected == code && code != 0) {
      EXPECT_EQ(std::string(status.getComponent()), "qwkvrfu");
      EXPECT_EQ(std::string(status.getFile()), "source/qwmsai/timing.cpp");
      EXPECT_EQ(status.getLine(), 77u);
      ASSERT_NE(descriptionOf(status), nullptr);
      EXPECT_EQ(descriptionOf(status)->getUsageTypeAtIndex(0), 43);
    }
  }
}

TEST(ReportItems, ChannelNameOnlyWhereNoChannelOrDeviceIsNamed) {
  // A device or channel name already present stops the addition, as the first item or a later one;
  // an attribute does not.
  const struct {
    std::vector<tUsage> usages;
    bool added;
  } cases[] = {{{}, true},
               {{kUsageAttribute}, true},
               {{kUsageDevice}, false},
               {{kUsageAttribute, kUsageChannelName}, false}};
  for (const auto& [usages, added] : cases) {
    tStatus2 status;
    nQWMARLET_1_0::tGenericStatusDescription builder;
    for (tUsage usage : usages) addI32ReportItem(builder, usage, 1);
    raise(status, kErrorInvalidArgument, builder);
    // Works on the description inside the status, so the item arrives without a new raise and the
    // code stays.
    addChannelNameReportItem(status.editDescription(), u"ai0");
    const tStatus2Description* d = descriptionOf(status);
    ASSERT_EQ(d->getNumberOfReportItems(), usages.size() + (added ? 1 : 0));
    if (added) {
      EXPECT_EQ(d->getUsageTypeAtIndex(d->getNumberOfReportItems() - 1), 0);
      EXPECT_EQ(valuesAt<std::u16string>(*d, d->getNumberOfReportItems() - 1),
                std::vector<std::u16string>{u"ai0"});
    }
    EXPECT_EQ(status.code, -50150);
  }
  // A null description is accepted and ignored.
  addChannelNameReportItem(nullptr, u"ai0");
}

TEST(ReportItems, ChannelNameInSerialisableDescriptions) {
  const struct {
    tUsage usage;
    bool added;
  } cases[] = {{kUsageAttribute, true}, {kUsageDevice, false}, {kUsageChannelName, false}};
  for (const auto& [usage, added] : cases) {
    nQWMSTS100::tGenericStatusDescription generic;
    generic.set(usage, std::int32_t{1});
    tStatus2 status;
    raise(status, kErrorInvalidArgument, generic);
    addChannelNameReportItem(status.editDescription(), u"ai0");
    // Unlike the builder above, this description keeps its class when raised, so the cast must
    // succeed.
    const auto* held = dynamic_cast<const nQWMSTS100::tGenericStatusDescription*>(status.getDescription());
    ASSERT_NE(held, nullptr);
    // Holds one entry per item, which makes its size the item count.
    const auto& control = held->getUsageAndDataTypeVector();
    ASSERT_EQ(control.size(), added ? 2u : 1u) << usage;
    if (added) {
      EXPECT_EQ(control.back().usage, 0);
    }
  }
}

TEST(ReportItems, DoublesAndTextsGoToTheGivenStatus) {
  tStatus2Description d;
  tStatus2 status;
  // The two helpers take the description and the usage in a different order.
  nQWMSRL100::addDoubleReportItem(d, 430, 1.5, status);
  nQWMEL200::addWideStringReportItem(83, 6389, u"/Dev1/PFI0", d, status);
  ASSERT_EQ(d.getNumberOfReportItems(), 2u);
  EXPECT_EQ(d.getUsageTypeAtIndex(0), 430);
  EXPECT_EQ(valuesAt<double>(d, 0), std::vector<double>{1.5});
  EXPECT_EQ(d.getUsageTypeAtIndex(1), 83);
  EXPECT_EQ(valuesAt<std::u16string>(d, 1), std::vector<std::u16string>{u"/Dev1/PFI0"});
  // With an error held, both calls below leave the description at two items.
  raise(status, kErrorOutOfMemory);
  nQWMSRL100::addDoubleReportItem(d, 431, 2.5, status);
  nQWMEL200::addWideStringReportItem(83, 6389, u"x", d, status);
  EXPECT_EQ(d.getNumberOfReportItems(), 2u);
}

TEST(ReportItems, UnsignedCountsGoToTheBuilder) {
  tStatus2 status;
  nQWMARLET_1_0::tGenericStatusDescription builder;
  nQWMSAI100::addU32ReportItem(builder, 45, 4);
  nQWMSAI100::addU32ReportItem(builder, 271, 3);
  raise(status, kErrorInvalidArgument, builder);
  const tStatus2Description* d = descriptionOf(status);
  ASSERT_EQ(d->getNumberOfReportItems(), 2u);
  EXPECT_EQ(d->getUsageTypeAtIndex(0), 45);
  EXPECT_EQ(valuesAt<std::uint32_t>(*d, 0), std::vector<std::uint32_t>{4});
  EXPECT_EQ(d->getUsageTypeAtIndex(1), 271);
  EXPECT_EQ(valuesAt<std::uint32_t>(*d, 1), std::vector<std::uint32_t>{3});
  // These helpers take no status, so a failure while adding would show in the builder's own.
  EXPECT_EQ(builder.buildStatus().code, 0);
}

TEST(CheckedCast, RefusesNullAndOtherClasses) {
  tStatus2 s;
  nQWSDX100::tPropertyIDReportable item(43, s);
  // Starts from a warning to show that a failed cast overwrites it with -89000.
  nQWOBK100::tLongStatus status = 50;
  EXPECT_EQ(checkedCast<nQWSDX100::iVariantReportable>(nullptr, status), nullptr);
  EXPECT_EQ(status, -89000);
  status = 0;
  EXPECT_EQ(checkedCast<tStatus2Description>(&item, status), nullptr);
  EXPECT_EQ(status, -89000);
  status = 0;
  EXPECT_NE(checkedCast<nQWSDX100::iVariantReportable>(&item, status), nullptr);
  EXPECT_EQ(status, 0);
  // A held error makes even a valid cast return null, and is itself kept.
  status = -1;
  EXPECT_EQ(checkedCast<nQWSDX100::iVariantReportable>(&item, status), nullptr);
  EXPECT_EQ(status, -1);
}

}  // namespace
