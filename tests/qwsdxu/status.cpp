#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "qwsdxu/checks.h"
#include "qwsdxu/classes.h"
#include "qwsdxu/iReportableTranslator.h"
#include "qwsdxu/tStatus2.h"
#include "qwsdxu/tStatus2Description.h"
#include "support/allocations.h"
#include "support/byteStreams.h"

namespace {

using namespace nQWSDX100;

class tClasses : public testing::Environment {
  void SetUp() override { startUp(); }
  void TearDown() override { shutDown(); }
};
const auto* const classes = testing::AddGlobalTestEnvironment(new tClasses);

/// Words every piece so that the order of the walk shows in the text.
class tPlainTranslator : public iReportableTranslator,
                         public virtual iReportableTranslatorForEmptyContainers,
                         public virtual iReportableTranslatorForI64 {
  QW_CLASS(tPlainTranslator, iReportableTranslatorForEmptyContainers, iReportableTranslatorForI64)
 public:
  explicit tPlainTranslator(bool withExtensions = true) : _withExtensions(withExtensions) {}

  nQWOBK100::tObject* queryExtension(const nQWOBK100::tClass& extension, tStatus2&) const override {
    nQWOBK100::tLongStatus ignored = 0;
    if (!_withExtensions) return nullptr;
    if (extension == iReportableTranslatorForEmptyContainers::staticGetClass(ignored) ||
        extension == iReportableTranslatorForI64::staticGetClass(ignored))
      return const_cast<tPlainTranslator*>(this);
    return nullptr;
  }
  std::u16string translateF64(double v, tStatus2&) const override { return ascii(std::to_string(v)); }
  std::u16string translateU32(std::uint32_t v, tStatus2&) const override {
    return ascii(std::to_string(v) + "u");
  }
  std::u16string translateU64(const std::uint64_t& v, tStatus2&) const override {
    return ascii(std::to_string(v) + "uu");
  }
  std::u16string translateString(const std::u16string& v, tStatus2&) const override {
    return u"'" + v + u"'";
  }
  std::u16string translateI32(std::int32_t v, tStatus2&) const override { return ascii(std::to_string(v)); }
  std::u16string translateNewline(tStatus2&) const override { return u"/"; }
  std::u16string translateListSeparator(tStatus2&) const override { return u","; }
  std::u16string translateUsage(std::uint32_t usage, tStatus2&) const override {
    return ascii("[" + std::to_string(usage) + "]");
  }
  std::u16string translateItemEnd(tStatus2&) const override { return u";"; }
  std::u16string translateUsageSeparator(tStatus2&) const override { return u":"; }
  std::u16string translateRangeSeparator(tStatus2&) const override { return u"-"; }
  void translateHeader(std::u16string& text, tStatus2&) const override { text += u"^"; }
  std::u16string translateGUID(const tSSGUID& v, tStatus2&) const override {
    return ascii("{" + std::to_string(v.data1) + "}");
  }
  std::u16string translatePropertyID(std::int32_t id, tStatus2&) const override {
    return ascii("attr" + std::to_string(id));
  }
  std::u16string translateEnumValue(std::int32_t id, std::int32_t v, tStatus2&) const override {
    return ascii(std::to_string(id) + "=" + std::to_string(v));
  }
  std::u16string translateEmptyContainer(tStatus2&) const override { return u"none"; }
  std::u16string translateI64(const std::int64_t& v, tStatus2&) const override {
    return ascii(std::to_string(v) + "ll");
  }

 private:
  static std::u16string ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }
  bool _withExtensions;
};

QW_DEFINE_CLASS(tPlainTranslator);

std::string narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

/// A description with an item of every kind.
tStatus2Description everyKind() {
  tStatus2 s;
  tStatus2Description d;
  const std::int32_t numbers[] = {3, 4, 5};
  const std::int32_t states[] = {10, 11};
  d.addReportItem(43, tPropertyIDReportable(1234, s), s);
  d.addReportItem(83, tEnumPropertyReportable(1234, states, s), s);
  d.addReportItem(19, tIntrinsicTypeReportable<std::int32_t>(std::span<const std::int32_t>(numbers), s), s);
  d.addReportItem(24, tIntrinsicTypeReportable<std::uint32_t>(7u, s), s);
  d.addReportItem(36, tIntrinsicTypeReportable<std::int64_t>(-1LL << 40, s), s);
  d.addReportItem(48, tIntrinsicTypeReportable<std::uint64_t>(1ULL << 63, s), s);
  d.addReportItem(200, tIntrinsicTypeReportable<double>(0.5, s), s);
  d.addReportItem(0, tIntrinsicTypeReportable<std::u16string>(u"Dev1/ai0\u00e9", s), s);
  d.addReportItem(1, tGUIDReportable(tSSGUID{.data1 = 0xDEADBEEF, .data4 = {1, 2, 3, 4, 5, 6, 7, 8}}, s), s);
  d.addReportItem(
      171, tIntrinsicTypeReportable<tSSTimeAbsolute>(tSSTimeAbsolute{.fraction = 9, .seconds = -2}, s), s);
  d.addNewline(s);
  EXPECT_EQ(s.code, 0);
  return d;
}

tStatus2 raised(std::int32_t code, const iStatus2Description* description = nullptr) {
  tStatus2 status;
  status._allocateImplementationObject(code, "qwkvrfu", "source/qwms/tURL.cpp", 412, description);
  return status;
}

std::vector<std::uint8_t> bytesOf(const tStatus2& status) {
  nTest::tBytesOut out;
  nQWOBK100::tLongStatus s = 0;
  status.writeExternal(out.stream(), s);
  EXPECT_EQ(s, 0);
  return out.bytes();
}

TEST(Status, ClearStatusCostsNoAllocation) {
  nTest::tAllocationWatch watch;
  tStatus2 status;
  tStatus2 copy(status);
  tStatus2 assigned;
  assigned = copy;
  tStatus2 moved(std::move(copy));
  EXPECT_FALSE(status.isFatal() || assigned.isWarning() || !moved.isNotFatal());
  assigned.code = -50150;  // a bare code, as the broker's calls leave it
  tStatus2 bare(assigned);
  EXPECT_EQ(bare.code, -50150);
  bare.clear();
  EXPECT_EQ(watch.count, 0u);
}

TEST(Status, MergesByTheRule) {
  const struct {
    std::int32_t held, raised, expected;
  } cases[] = {{0, 0, 0},
               {0, 5, 5},
               {0, -7, -7},
               {200024, -200197, -200197},
               {200024, 200057, 200024},
               {-200452, -7, -200452},
               {-200452, 5, -200452},
               {-200452, 0, -200452}};
  for (const auto& [held, code, expected] : cases) {
    tStatus2 status = held ? raised(held) : tStatus2();
    status.setCodeByRule(code, "qwkvrfu", "other.cpp", 1, nullptr);
    EXPECT_EQ(status.code, expected) << held << " then " << code;
    EXPECT_EQ(std::string(status.getFile()), expected == code && code != held ? "other.cpp"
                                             : held                           ? "source/qwms/tURL.cpp"
                                                                              : "")
        << held << " then " << code;
  }
}

TEST(Status, RaisesAgainWithItsOwnTextsAndDescription) {
  // A warning raised again as an error, keeping where it came from and what it said.
  tStatus2Description d = everyKind();
  tStatus2 status = raised(200024, &d);
  status.setCodeByRule(-200024, status.getComponent(), status.getFile(), status.getLine(),
                       status.getDescription());
  EXPECT_EQ(status.code, -200024);
  EXPECT_EQ(std::string(status.getComponent()), "qwkvrfu");
  EXPECT_EQ(std::string(status.getFile()), "source/qwms/tURL.cpp");
  EXPECT_EQ(status.getLine(), 412u);
  const auto* kept = dynamic_cast<const tStatus2Description*>(status.getDescription());
  ASSERT_NE(kept, nullptr);
  tStatus2 comparing;
  EXPECT_TRUE(kept->isEqual(d, comparing));

  status.setDescription(status.getDescription());
  kept = dynamic_cast<const tStatus2Description*>(status.getDescription());
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->getNumberOfReportItems(), 11u);
}

TEST(Status, CopiesShareUntilOneChangesItsDescription) {
  tStatus2Description d = everyKind();
  tStatus2 first = raised(-50150, &d);
  tStatus2 second = first;
  EXPECT_EQ(first.getDescription(), second.getDescription());
  auto* own = dynamic_cast<tStatus2Description*>(second.editDescription());
  ASSERT_NE(own, nullptr);
  tStatus2 s;
  own->addReportItem(24, tIntrinsicTypeReportable<std::int32_t>(1, s), s);
  EXPECT_EQ(dynamic_cast<const tStatus2Description*>(first.getDescription())->getNumberOfReportItems(), 11u);
  EXPECT_EQ(own->getNumberOfReportItems(), 12u);
  EXPECT_EQ(std::string(second.getFile()), "source/qwms/tURL.cpp");
  EXPECT_EQ(second.getLine(), 412u);
}

TEST(Status, RecordsReturnAddressesAtTheRaise) {
  tStatus2 status = raised(-50150);
  EXPECT_NE(status.getReturnAddresses()[0], 0u);
  EXPECT_EQ(tStatus2().getReturnAddresses()[0], 0u);
}

TEST(Status, ExternalFormRoundTrips) {
  tStatus2Description d = everyKind();
  tStatus2 original = raised(-201028, &d);
  const std::vector<std::uint8_t> bytes = bytesOf(original);
  EXPECT_LT(bytes.size(), 3068u);

  nTest::tBytesIn in(bytes);
  nQWOBK100::tLongStatus s = 0;
  tStatus2 copy;
  copy.readExternal(in.stream(), s);
  ASSERT_EQ(s, 0);
  EXPECT_EQ(in.stream().remaining(), 0u);
  EXPECT_EQ(copy.code, -201028);
  EXPECT_EQ(std::string(copy.getComponent()), "qwkvrfu");
  EXPECT_EQ(std::string(copy.getFile()), "source/qwms/tURL.cpp");
  EXPECT_EQ(copy.getLine(), 412u);
  EXPECT_TRUE(std::ranges::equal(copy.getReturnAddresses(), original.getReturnAddresses()));
  const auto* read = dynamic_cast<const tStatus2Description*>(copy.getDescription());
  ASSERT_NE(read, nullptr);
  tStatus2 comparing;
  EXPECT_TRUE(read->isEqual(d, comparing));
  EXPECT_EQ(comparing.code, 0);
}

TEST(Status, BareCodesAndClearStatusesRoundTrip) {
  for (std::int32_t code : {0, -50150, 88800}) {
    tStatus2 original;
    original.code = code;
    nTest::tBytesIn in(bytesOf(original));
    nQWOBK100::tLongStatus s = 0;
    tStatus2 copy = raised(-1);
    copy.readExternal(in.stream(), s);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(copy.code, code);
    EXPECT_EQ(copy.getDescription(), nullptr);
    EXPECT_EQ(copy.getLine(), 0u);
  }
}

TEST(Status, ShortDataLeavesTheStatusAsItWas) {
  tStatus2Description d = everyKind();
  const std::vector<std::uint8_t> bytes = bytesOf(raised(-201028, &d));
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    for (nQWOBK100::tLongStatus held : {0, 50}) {
      nTest::tBytesIn in(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + length));
      nQWOBK100::tLongStatus s = held;
      tStatus2 target = raised(7);
      target.readExternal(in.stream(), s);
      ASSERT_EQ(target.code, 7) << length;
      ASSERT_EQ(s, held ? held : 88800) << length;
    }
  }
}

TEST(Status, KeepsTheCodeWhenTheDescriptionIsNoDescription) {
  // Written by hand: a status whose description is of a class that is no status description.
  tStatus2 status = raised(-200488);
  nTest::tBytesOut out;
  nQWOBK100::tLongStatus s = 0;
  std::vector<std::uint8_t> bytes = bytesOf(status);
  bytes.back() = 1;  // "a description follows"
  out.append(bytes, s);
  tPropertyIDReportable item(43, status);
  out.stream().writeObject(&item, s);
  nTest::tBytesIn in(out.bytes());
  tStatus2 copy;
  copy.readExternal(in.stream(), s);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(copy.code, -200488);
  EXPECT_EQ(copy.getDescription(), nullptr);
}

TEST(Reportables, HugeCountsEndAtTheData) {
  nTest::tBytesOut out;
  nQWOBK100::tLongStatus s = 0;
  out.stream().writeU32(0xFFFFFFFF, s);
  out.stream().writeI32(3, s);
  out.stream().writeI32(4, s);
  for (nQWOBK100::tLongStatus held : {0, 50}) {
    nTest::tBytesIn in(out.bytes());
    tStatus2 building;
    tIntrinsicTypeReportable<std::int32_t> item(9, building);
    nTest::tAllocationWatch watch;
    nQWOBK100::tLongStatus status = held;
    item.readExternal(in.stream(), status);
    EXPECT_EQ(status, held ? held : 88800);
    EXPECT_TRUE(item.values.empty());
    EXPECT_LT(watch.largest, 1024u);
  }
  nTest::tBytesIn in(out.bytes());
  tStatus2Description description;
  s = 0;
  description.readExternal(in.stream(), s);
  EXPECT_EQ(s, 88800);
  EXPECT_EQ(description.getNumberOfReportItems(), 0u);
}

TEST(Reportables, CompareByClassAndValue) {
  tStatus2 s;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    std::unique_ptr<iVariantReportable> a, b;
    bool equal;
  } cases[] = {
      {std::make_unique<tIntrinsicTypeReportable<double>>(nan, s),
       std::make_unique<tIntrinsicTypeReportable<double>>(nan, s), false},
      {std::make_unique<tIntrinsicTypeReportable<double>>(1.0, s),
       std::make_unique<tIntrinsicTypeReportable<double>>(1.0, s), true},
      {std::make_unique<tIntrinsicTypeReportable<std::int32_t>>(1, s),
       std::make_unique<tIntrinsicTypeReportable<double>>(1.0, s), false},
      {std::make_unique<tIntrinsicTypeReportable<std::u16string>>(u"Dev1/ai0", s),
       std::make_unique<tIntrinsicTypeReportable<std::u16string>>(u"dev1/AI0", s), false},
      {std::make_unique<tPropertyIDReportable>(43, s), std::make_unique<tPropertyIDReportable>(43, s), true},
      {std::make_unique<tPropertyIDReportable>(43, s), std::make_unique<tEnumPropertyReportable>(43, 1, s),
       false},
      {std::make_unique<tEnumPropertyReportable>(43, 1, s),
       std::make_unique<tEnumPropertyReportable>(44, 1, s), false},
  };
  for (std::size_t each = 0; each < std::size(cases); ++each) {
    EXPECT_EQ(cases[each].a->isEqual(*cases[each].b, s), cases[each].equal) << each;
    EXPECT_EQ(s.code, 0) << each;
  }
}

TEST(Reportables, ClonesAreIndependent) {
  tStatus2 s;
  const std::int32_t values[] = {3, 4, 5};
  tIntrinsicTypeReportable<std::int32_t> item(std::span<const std::int32_t>(values), s);
  nQWOBK100::tLongStatus status = 0;
  std::unique_ptr<iVariantReportable> copy(item.cloneReportable(status));
  ASSERT_NE(copy, nullptr);
  item.values[0] = 9;
  auto* cast = nQWOBK100::classCast<tIntrinsicTypeReportable<std::int32_t>>(
      static_cast<nQWOBK100::tObject*>(copy.get()));
  ASSERT_NE(cast, nullptr);
  EXPECT_EQ(cast->values, (std::vector<std::int32_t>{3, 4, 5}));
}

TEST(Reportables, ConstructorsGivenAnErrorBuildNothing) {
  tStatus2 s = raised(-50352);
  EXPECT_TRUE(tIntrinsicTypeReportable<std::u16string>(u"x", s).values.empty());
  EXPECT_TRUE(tEnumPropertyReportable(43, 1, s).values.empty());
  tStatus2Description d;
  d.addReportItem(0, tPropertyIDReportable(1, s), s);
  EXPECT_EQ(d.getNumberOfReportItems(), 0u);
}

TEST(Description, SearchesAndInserts) {
  tStatus2 s;
  tStatus2Description d;
  for (std::int32_t usage : {43, 0, 43})
    d.addReportItem(usage, tIntrinsicTypeReportable<std::int32_t>(usage, s), s);
  d.insertReportItemAtIndex(0, 1, tIntrinsicTypeReportable<std::int32_t>(1, s), s);
  d.insertReportItemAtIndex(99, 24, tIntrinsicTypeReportable<std::int32_t>(24, s), s);
  std::vector<std::int32_t> usages;
  for (std::uint32_t each = 0; each < d.getNumberOfReportItems(); ++each)
    usages.push_back(d.getUsageTypeAtIndex(each));
  EXPECT_EQ(usages, (std::vector<std::int32_t>{1, 43, 0, 43, 24}));
  std::uint32_t index = 0;
  ASSERT_TRUE(d.findMatchingUsageType(43, index, s));
  EXPECT_EQ(index, 1u);
  ASSERT_TRUE(d.findMatchingUsageType(43, index, s, index + 1));
  EXPECT_EQ(index, 3u);
  EXPECT_FALSE(d.findMatchingUsageType(43, index, s, index + 1));
  EXPECT_FALSE(d.findMatchingUsageType(19, index, s));
  EXPECT_EQ(d.getReportablePtrAtIndex(5), nullptr);
  EXPECT_EQ(d.getUsageTypeAtIndex(5), -1);
  ASSERT_NE(d.getReportableAtIndex<tIntrinsicTypeReportable<std::int32_t>>(4), nullptr);
  EXPECT_EQ(d.getReportableAtIndex<tIntrinsicTypeReportable<double>>(4), nullptr);
  d.makeEmpty();
  EXPECT_EQ(d.getNumberOfReportItems(), 0u);
}

TEST(Description, ReportsItemsInOrder) {
  tStatus2 s;
  std::u16string text;
  everyKind().generateReport(tPlainTranslator(), text, s);
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(narrow(text),
            "[43]:^attr1234;[83]:^1234=10,1234=11;[19]:^3,4,5;[24]:^7u;[36]:^-1099511627776ll;"
            "[48]:^9223372036854775808uu;[200]:^0.500000;[0]:^'Dev1/ai0\xe9';[1]:^{3735928559};[171]:^;"
            "[223]/;");
}

TEST(Description, EmptyListsAndLongValuesNeedTheExtensions) {
  tStatus2 s;
  tStatus2Description d;
  d.addReportItem(19, tIntrinsicTypeReportable<std::int32_t>(std::span<const std::int32_t>(), s), s);
  d.addReportItem(36, tIntrinsicTypeReportable<std::int64_t>(5, s), s);
  const struct {
    bool extensions;
    const char* expected;
  } cases[] = {{true, "[19]:^none;[36]:^5ll;"}, {false, "[19]:^;[36]:^;"}};
  for (const auto& [extensions, expected] : cases) {
    std::u16string text;
    d.generateReport(tPlainTranslator(extensions), text, s);
    EXPECT_EQ(narrow(text), expected);
  }
}

TEST(Description, ClonesThroughTheBrokerByName) {
  nQWOBK100::tLongStatus s = 0;
  const char* names[] = {"nQWSDX100::tStatus2Description",
                         "nQWSDX100::tPropertyIDReportable",
                         "nQWSDX100::tEnumPropertyReportable",
                         "nQWSDX100::tGUIDReportable",
                         "nQWSDX100::tNewlineReportable",
                         "nQWSDX100::tIntrinsicTypeReportable<i32>",
                         "nQWSDX100::tIntrinsicTypeReportable<u32>",
                         "nQWSDX100::tIntrinsicTypeReportable<i64>",
                         "nQWSDX100::tIntrinsicTypeReportable<u64>",
                         "nQWSDX100::tIntrinsicTypeReportable<f64>",
                         "nQWSDX100::tIntrinsicTypeReportable<_STL::wstring>",
                         "nQWSDX100::tIntrinsicTypeReportable<tSSTimeAbsolute>"};
  for (const char* name : names) {
    nQWOBK100::tClass type = nQWOBK100::tClass::forName(name, s);
    nQWOBK100::tObject* object = type.newInstance(s);
    ASSERT_EQ(s, 0) << name;
    EXPECT_NE(nQWOBK100::classCast<nQWOBK100::iCloneableExternalizable>(object), nullptr) << name;
    EXPECT_EQ(object->getClass(s), type) << name;
    type.deleteInstance(object, s);
  }
  for (const char* name : {"nQWSDX100::iStatus2Description", "nQWSDX100::iVariantReportable"}) {
    s = 0;
    EXPECT_EQ(nQWOBK100::tClass::forName(name, s).newInstance(s), nullptr);
    EXPECT_EQ(s, -88306) << name;
  }
}

TEST(Checks, FailuresTraceWhenSwitchedOn) {
  std::vector<std::string> lines;
  tTrace::getInstance().capture([&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_TRUE(evalCheck(true, "fine"));
  EXPECT_FALSE(evalCheck(false, "count <= capacity"));
  setChecksEnabled(false);
  EXPECT_FALSE(evalCheck(false, "unseen"));
  setChecksEnabled(true);
  tTrace::getInstance().capture({});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("tests/qwsdxu/status.cpp("), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("check failed: count <= capacity"), std::string::npos) << lines[0];
}

}  // namespace
