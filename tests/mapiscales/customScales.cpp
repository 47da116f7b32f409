// Custom scales through the measurement API: the working set, the store, a second process, and the
// number utilities behind polynomial scales.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "qwms/accessors/tStorageAccessorInMemory.h"
#include "qwms/scales/tScaleManager.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"
#include "qwmsai/scales/customScales.h"
#include "qwmsai/scales/scaleAttributes.h"
#include "qwmsai/utilities/numberConversions.h"
#include "qwmsai/utilities/storageNames.h"
#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"
#include "support/childProcess.h"
#include "support/englishReport.h"

// Creates, changes, saves and deletes scales through the MAPI calls, then checks the outcome by
// two routes: a reader on a broker session shows what the store holds, and a scale manager shows
// what this process sees, unsaved changes included. The difference between the two routes is what
// most of the scale tests assert. Sessions come from a shared broker, so the helpers release what
// they take, and the fixture clears the broker's cache after each of its tests. Refusals are
// listed in tables whose rows each run on a fresh status, so that a code left by one row cannot
// pass for that of the next. The remaining tests need no fixture: they cover name splitting,
// storage URLs, cache clearing and number conversion.
extern "C" std::int32_t clearCaches();

namespace {

using namespace nQWMSAI100;
using nQWMS100::iStorageSession;
using nQWMS100::tScaleSpecification;
using tBroker = nQWMS100::tStorageSessionBuilderAndBroker;

/// Lets go of the sessions that the broker keeps alive, so that each test ends with none.
class CustomScales : public testing::Test {
 protected:
  // gtest also runs this after a test body that a failed ASSERT cut short, so sessions cached by a
  // failing test do not reach the next one.
  void TearDown() override {
    tStatus2 status;
    tBroker::clearCacheAndGetReferenceCount(status);
  }
};

/// The scale as the store of `url` holds it; false when it holds none.
bool readStored(const char16_t* name, tScaleSpecification& found, const tURL& url = tURL()) {
  tStatus2 status;
  iStorageSession* session = tBroker::getSession(url, status);
  std::uint32_t stored = 0;
  {
    // The reader has a block of its own so that it is destroyed before releaseSession gives up the
    // session it was built on.
    nQWMS100::tStorageSessionSpecReaderWithLock reader(session, status);
    stored = reader.getScaleSpecification(name, found, status);
  }
  // Releasing gets its own status: the answer below depends on the read alone, and an error of the
  // read is not handed to the release.
  tStatus2 releasing;
  tBroker::releaseSession(session, releasing);
  // Any non-zero code gives false, even when a scale was found. A failed read and a missing scale
  // therefore look alike to callers; a test that must tell them apart has to look at a status
  // itself.
  return stored == 1 && status.code == 0;
}

bool isStored(const char16_t* name, const tURL& url = tURL()) {
  tScaleSpecification found;
  return readStored(name, found, url);
}

/// The scale as this process sees it: its working copy, else the stored one.
tScaleSpecification readWorking(const char16_t* name) {
  tStatus2 status;
  nQWMS100::tScaleManager manager(tURL(), tURL(), status);
  tScaleSpecification found;
  manager.getScale(name, found, status);
  // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. After a failure
  // the caller still gets a specification, possibly a default one, and its own comparisons go on.
  EXPECT_EQ(status.code, 0) << "reading "
                            << std::string(name, name + std::char_traits<char16_t>::length(name));
  return found;
}

/// The report items of the status as "usage=value" words: texts as they stand, attributes by number.
std::string reportItems(const tStatus2& status) {
  // The cast gives null when the status has no description or one of another type. The loop
  // condition tests for that, so the result is then an empty string.
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  std::string items;
  for (std::uint32_t index = 0; description && index < description->getNumberOfReportItems(); ++index) {
    // The usage number is written before the value is looked at, so an item that is neither text
    // nor an attribute still shows, as in "271=".
    items += (items.empty() ? "" : " ") + std::to_string(description->getUsageTypeAtIndex(index)) + "=";
    using tText = nQWSDX100::tIntrinsicTypeReportable<std::u16string>;
    // Takes only the first string of the item and cuts each UTF-16 unit down to a char, which
    // keeps ASCII names readable but not other text.
    if (const auto* text = description->getReportableAtIndex<tText>(index); text && !text->values.empty())
      for (char16_t unit : text->values.front()) items += static_cast<char>(unit);
    if (const auto* id = description->getReportableAtIndex<nQWSDX100::tPropertyIDReportable>(index))
      items += std::to_string(id->attributeID);
  }
  return items;
}

using tValues = std::vector<double>;

// Looks the scale up through a manager built on an open session instead of on URLs. It also finds
// scales that are not saved yet: the first test gets true here for a scale while isStored still
// says false.
bool foundForSensors(const char16_t* name) {
  tStatus2 status;
  iStorageSession* session = tBroker::getSession(tURL(), status);
  tScaleSpecification found;
  std::uint32_t result = 0;
  {
    // As in readStored, the block ends the manager's life before its session is released.
    nQWMS100::tScaleManagerForSNSE manager(session, status);
    result = manager.retrieveScale(name, found, status);
  }
  tStatus2 releasing;
  tBroker::releaseSession(session, releasing);
  return result == 1;
}

TEST_F(CustomScales, ACreatedScaleIsSeenOverASessionAndStoredOnlyWhenSaved) {
  tStatus2 status;
  tCaseInsensitiveWString created;
  MAPICreateLinScale(u"Gain", 2.0, 1.0, 10302, u"mV", created, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(created, tCaseInsensitiveWString(u"Gain"));
  // Asked in lower case and before any save, so this checks both that the lookup ignores case and
  // that it sees the working copy.
  EXPECT_TRUE(foundForSensors(u"gain"));
  EXPECT_FALSE(isStored(u"Gain"));

  tCaseInsensitiveWString saveAs;
  // The first of the three numbers decides about a scale already stored under the name: with 0 the
  // save is refused, as the first row below shows, and with 1 it replaces the stored one. The
  // second is what get22D5 reads back further down.
  MAPISaveScale(u"Gain", saveAs, u"me", 0, 1, 1, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_TRUE(isStored(u"Gain"));

  const struct {
    const char* what;
    std::function<void(tStatus2&)> call;
    std::int32_t code;
  } refusals[] = {
      {"save over the stored scale",
       [](tStatus2& s) {
         tCaseInsensitiveWString as;
         MAPISaveScale(u"Gain", as, u"", 0, 1, 1, s);
       },
       -200356},
      {"save an unknown name",
       [](tStatus2& s) {
         tCaseInsensitiveWString as;
         MAPISaveScale(u"Nothing", as, u"", 0, 1, 1, s);
       },
       -200378},
      {"create the saved name again",
       [](tStatus2& s) {
         // Filled beforehand so that the check for an empty name proves that the refused call
         // cleared it.
         tCaseInsensitiveWString name = u"kept";
         // Differs from the stored name only in case and is still refused. Only a stored name
         // blocks creation; a name that exists just as a working copy may be created again, as a
         // later test shows.
         MAPICreateLinScale(u"GAIN", 1.0, 0.0, 10302, u"V", name, s);
         EXPECT_TRUE(name.empty());
       },
       -200356},
      {"table getter on a linear scale",
       [](tStatus2& s) {
         // Starts with one value, so that finding it empty shows that the getter clears its output
         // on a refusal.
         std::vector<double> values{1.0};
         get1236(u"Gain", values, s);
         EXPECT_TRUE(values.empty());
       },
       -200601},
      {"save as a task-local name",
       [](tStatus2& s) {
         tCaseInsensitiveWString as = u"T/Gain";
         // Passes 1 for overwriting, so the refusal cannot come from the scale that is already
         // stored and must come from the new name with its slash.
         MAPISaveScale(u"Gain", as, u"", 1, 1, 1, s);
       },
       -50256},
  };
  for (const auto& [what, call, code] : refusals) {
    tStatus2 refused;
    call(refused);
    EXPECT_EQ(refused.code, code) << what;
  }
  tStatus2 reading;
  double slope = 0.0;
  get1227(u"Gain", slope, reading);
  // The refused creation above asked for a slope of 1.0; still reading 2.0 shows that it changed
  // nothing.
  EXPECT_EQ(slope, 2.0);
  // 7 is neither of the values expected from a permission, so a getter that wrote nothing would be
  // noticed.
  std::uint32_t editing = 7;
  get22D5(u"Gain", editing, reading);
  EXPECT_EQ(editing, 1u);
  tCaseInsensitiveWString author;
  get22D4(u"Gain", author, reading);
  EXPECT_EQ(author, tCaseInsensitiveWString(u"me"));
  EXPECT_EQ(reading.code, 0);
}

TEST_F(CustomScales, TypeMismatchesAndShortVectorsNameTheScaleAndLeaveItAlone) {
  tStatus2 status;
  // Raw values come first, scaled values second. Their lengths may differ: three against five is
  // accepted here, and only the minimum of two for each is enforced below.
  MAPICreateScaleTable(u"Lookup", {0.0, 1.0, 2.0}, {0.0, 10.0, 20.0, 30.0, 40.0}, status);
  MAPICreateScalePolynomial(u"Curve", {0.0, 2.0}, {0.0, 0.5}, status);
  MAPICreateScaleLinear(u"Line", 2.0, 1.0, status);
  ASSERT_EQ(status.code, 0);
  double slope = 5.0;
  get1227(u"Lookup", slope, status);
  EXPECT_EQ(status.code, -200601);
  // The refused getter overwrites the 5.0 with 0, so callers cannot count on their old value
  // surviving.
  EXPECT_EQ(slope, 0.0);
  // 4647 is hexadecimal 1227, the number in the name of the getter that refused.
  EXPECT_EQ(reportItems(status), "151=Lookup 166=4647");

  const struct {
    std::function<void(tStatus2&)> call;
    // The expected codes tell which vector is at fault. For a polynomial, both empty gives
    // -200404, only the forward one empty -200405, only the reverse one empty -200406. For a
    // table, short raw values give -200434 and short scaled values -200433.
    std::int32_t code;
  } cases[] = {
      {[](tStatus2& s) { set1234(u"Curve", {}, s); }, -200405},
      {[](tStatus2& s) { set1235(u"Curve", {}, s); }, -200406},
      {[](tStatus2& s) { set1236(u"Lookup", {1.0}, s); }, -200433},
      {[](tStatus2& s) { set1237(u"Lookup", {1.0}, s); }, -200434},
      {[](tStatus2& s) { set1227(u"Curve", 1.0, s); }, -200601},
      {[](tStatus2& s) { set1234(u"Line", {1.0}, s); }, -200601},
      {[](tStatus2& s) { MAPICreateScalePolynomial(u"P", {}, {}, s); }, -200404},
      {[](tStatus2& s) { MAPICreateScalePolynomial(u"P", {}, {1.0}, s); }, -200405},
      {[](tStatus2& s) { MAPICreateScalePolynomial(u"P", {1.0}, {}, s); }, -200406},
      // The store is reached before the values are looked at.
      {[](tStatus2& s) {
         MAPICreateScalePolynomial(u"P::||::URL=127.0.0.1:INISTRINGSTORAGE=12345", {}, {}, s);
       },
       -229750},
      {[](tStatus2& s) {
         MAPICreateScaleTable(u"T", {1.0}, {1.0, 2.0}, s);
       },
       -200434},
      {[](tStatus2& s) {
         MAPICreateScaleTable(u"T", {1.0, 2.0}, {1.0}, s);
       },
       -200433},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    tStatus2 refused;
    cases[i].call(refused);
    EXPECT_EQ(refused.code, cases[i].code) << i;
  }
  tStatus2 setting;
  set1236(u"Lookup", {1.0}, setting);
  // 4662 is hexadecimal 1236, the setting that refused. The items 271 and 116 are of types that
  // reportItems does not print, so nothing follows their equals signs.
  EXPECT_EQ(reportItems(setting), "145=Lookup 43=4662 271= 116=") << "the scale and the setting that refused";
  tStatus2 reading;
  // set1236 was refused twice by now, once in the table and once above; all five values must still
  // be there.
  EXPECT_EQ(readWorking(u"Lookup").getTableScaleScaledValuesRef(reading),
            (tValues{0.0, 10.0, 20.0, 30.0, 40.0}));
  EXPECT_FALSE(isStored(u"P")) << "no refused scale is created";

  tValues forward;
  get1234(u"Curve", forward, reading);
  EXPECT_EQ(forward, (tValues{0.0, 2.0}));
  set1234(u"Curve", {1.0, 3.0}, reading);
  get1234(u"Curve", forward, reading);
  EXPECT_EQ(forward, (tValues{1.0, 3.0}));
  tValues reverse;
  get1235(u"Curve", reverse, reading);
  EXPECT_EQ(reverse, (tValues{0.0, 0.5})) << "setting forward coefficients keeps the reverse ones";
  EXPECT_EQ(reading.code, 0);
}

TEST_F(CustomScales, EachKindKeepsTheShapeOfItsVectors) {
  tStatus2 status;
  MAPICreateScaleLinear(u"Flat", 0.0, 3.0, status);
  MAPICreateScaleMapRanges(u"Span", 0.0, 10.0, -5.0, 5.0, status);
  ASSERT_EQ(status.code, 0);
  const tScaleSpecification flat = readWorking(u"Flat");
  // Coefficients are stored lowest power first, so slope 0 and intercept 3 become {3, 0}.
  EXPECT_EQ(flat.getPolyScaleForwardCoeffsRef(status), (tValues{3.0, 0.0}));
  EXPECT_EQ(flat.getPolyScaleReverseCoeffsRef(status), (tValues{0.0, 0.0})) << "a slope of 0 inverts to 0";
  const tScaleSpecification span = readWorking(u"Span");
  // A map of ranges is kept in the table vectors with two points each: the first pair of arguments
  // ends up as scaled values, the second pair as raw values.
  EXPECT_EQ(span.getTableScaleScaledValuesRef(status), (tValues{0.0, 10.0}));
  EXPECT_EQ(span.getTableScaleRawValuesRef(status), (tValues{-5.0, 5.0}));
  std::int32_t type = 0;
  get1929(u"span", type, status);
  EXPECT_EQ(type, 10448);

  MAPICreateScaleLinear(u"Gain", 2.0, 3.0, status);
  // The inverse of y = 2x + 3 is x = -1.5 + 0.5y, hence {-1.5, 0.5}.
  EXPECT_EQ(readWorking(u"Gain").getPolyScaleReverseCoeffsRef(status), (tValues{-1.5, 0.5}));
  set1227(u"Gain", 0.0, status);
  // Setting the slope recomputes the reverse coefficients as well. For linear scales the two
  // vectors move together, unlike polynomial scales, where setting one leaves the other alone.
  EXPECT_EQ(readWorking(u"Gain").getPolyScaleReverseCoeffsRef(status), (tValues{0.0, 0.0}));
  double intercept = 0.0;
  get1228(u"Gain", intercept, status);
  EXPECT_EQ(intercept, 3.0);

  // A name created twice before it is saved is the second scale, without complaint.
  MAPICreateScaleTable(u"Gain", {0.0, 1.0}, {0.0, 4.0}, status);
  EXPECT_EQ(status.code, 0);
  get1929(u"Gain", type, status);
  // The type went from linear to table, so the second creation replaced the whole scale and did
  // not merge into the first.
  EXPECT_EQ(type, 10450);

  // The older forms name the scale they made, also into the very string that named it.
  tCaseInsensitiveWString name = u"Units";
  // The same string is both the name read and the name written, so the call must not clear its
  // output before it has used its input.
  MAPICreateMapScale(name, 0.0, 1.0, 0.0, 2.0, 10302, u"kPa", name, status);
  EXPECT_EQ(name, tCaseInsensitiveWString(u"Units"));
  tCaseInsensitiveWString units;
  get191B(u"Units", units, status);
  EXPECT_EQ(units, tCaseInsensitiveWString(u"kPa"));
  std::int32_t raw = 0;
  get18F7(u"Units", raw, status);
  EXPECT_EQ(raw, 10302);
  EXPECT_EQ(status.code, 0);
}

TEST_F(CustomScales, SavingWritesThePermissionsAndTheStoreKeepsThemApartFromTheWorkingCopy) {
  tStatus2 status;
  MAPICreateScaleLinear(u"Plain", 1.0, 0.0, status);
  MAPISaveScaleConfig(u"Plain", status);
  ASSERT_EQ(status.code, 0);
  tScaleSpecification stored;
  ASSERT_TRUE(readStored(u"Plain", stored));
  // This short form of saving takes no author and no permissions; the stored scale then has an
  // empty author, is not locked and may be deleted.
  EXPECT_EQ(stored.getAuthorRef(status), tCaseInsensitiveWString());
  EXPECT_EQ(stored.isLockedInPrx(status), 0u);
  EXPECT_EQ(stored.isDeletionFromPrxProhibited(status), 0u);

  MAPICreateScaleLinear(u"Guarded", 1.0, 0.0, status);
  tCaseInsensitiveWString saveAs;
  MAPISaveScale(u"Guarded", saveAs, u"lab", 0, 0, 0, 0, status);
  ASSERT_EQ(status.code, 0);
  // Starting from 7 makes the zeros below values that the getters really wrote.
  std::uint32_t editing = 7, deleting = 7;
  get22D5(u"Guarded", editing, status);
  get22D6(u"Guarded", deleting, status);
  EXPECT_EQ(editing, 0u);
  EXPECT_EQ(deleting, 0u);

  // A change of a stored scale is the process's until it is saved.
  set191B(u"Guarded", u"bar", status);
  tCaseInsensitiveWString units;
  get191B(u"Guarded", units, status);
  EXPECT_EQ(units, tCaseInsensitiveWString(u"bar"));
  ASSERT_TRUE(readStored(u"Guarded", stored));
  // The scale was made without units, so an empty text here means that the change to "bar" has not
  // reached the store.
  EXPECT_EQ(stored.getEngineeringUnitsRef(status), tCaseInsensitiveWString());
  // Overwriting must be 1 now, since the scale is already stored.
  MAPISaveScale(u"Guarded", saveAs, u"lab", 1, 1, 1, status);
  ASSERT_TRUE(readStored(u"Guarded", stored));
  EXPECT_EQ(stored.getEngineeringUnitsRef(status), tCaseInsensitiveWString(u"bar"));
  EXPECT_EQ(status.code, 0);

  MAPICreateScaleLinear(u"Unsaved", 1.0, 0.0, status);
  tStatus2 unsaved;
  editing = 7;
  get22D5(u"Unsaved", editing, unsaved);
  EXPECT_EQ(unsaved.code, -200378);
  // The permission belongs to the stored scale, so an unsaved one has none to report. Here the
  // refused getter leaves its output as it was, whereas get1227 sets it to 0 on a type mismatch.
  EXPECT_EQ(editing, 7u);
}

TEST(ScaleStorage, OnlyAHostNameSuffixSavesElsewhereThanThisMachinesStore) {
  tStatus2 status;
  const tURL local = nQWMS100::tLocalZYSGlobalSystemStorageURL(status);
  const tURL host(u"lab7", status);
  const tURL inMemory(u"127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-000000000000}", status);
  ASSERT_EQ(status.code, 0);
  const struct {
    std::u16string_view name;
    // The last row binds this reference to a temporary tURL(). Brace initialization of an
    // aggregate extends the life of that temporary to that of the array; with a constructor in
    // this struct the reference would dangle.
    const tURL& named;
    const tURL& saving;
  } cases[] = {
      {u"Far::||::HOSTNAME=lab7", host, host},
      {u"Mem::||::URL=127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-000000000000}", inMemory, local},
      {u"Here", tURL(), local},
  };
  for (const auto& [name, named, saving] : cases) {
    tURL gotNamed, gotBacking, gotSaving;
    tCaseInsensitiveWString plain;
    resolveScaleStorageURLs(name, gotNamed, gotBacking, gotSaving, plain, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_TRUE(gotNamed == named);
    // The in-memory row is the telling one: its suffix names the in-memory store, yet the URL for
    // saving is the local one. Only the host name carries through to both.
    EXPECT_TRUE(gotSaving == saving);
    EXPECT_EQ(plain.view().find(u':'), std::u16string_view::npos);
  }
}

TEST_F(CustomScales, DeletingDropsTheWorkingCopyFirstAndTheGUIDIsOnlyForStoredScales) {
  tStatus2 status;
  MAPICreateScaleLinear(u"s0", 1.0, 0.0, status);
  MAPICreateScaleLinear(u"s1", 1.0, 0.0, status);
  tCaseInsensitiveWString saveAs;
  MAPISaveScale(u"s0", saveAs, u"", 0, 1, 1, status);
  ASSERT_EQ(status.code, 0);
  tSSGUID guid{};
  MAPIGetScaleGUID(u"s0", &guid, status);
  // This also leaves a non-zero GUID in the variable, which the refused call for s1 must reset to
  // zeros.
  EXPECT_NE(guid, tSSGUID{});
  tStatus2 unsaved;
  MAPIGetScaleGUID(u"s1", &guid, unsaved);
  EXPECT_EQ(unsaved.code, -201233);
  EXPECT_EQ(guid, tSSGUID{});

  // The range stands for s0 and s1. One call removes both, although s0 is in the store and s1
  // exists only as a working copy.
  MAPIDeleteScaleConfig(u"s0:1", status);
  EXPECT_EQ(status.code, 0);
  EXPECT_FALSE(isStored(u"s0"));
  tStatus2 again;
  MAPIDeleteScaleConfig(u"s1", again);
  EXPECT_EQ(again.code, -200378);
  EXPECT_EQ(reportItems(again), "151=s1");

  // Saved and then changed: the first deletion drops the change, the second the stored scale.
  MAPICreateScaleLinear(u"a", 1.0, 0.0, status);
  MAPICreateScaleLinear(u"b", 1.0, 0.0, status);
  MAPISaveScaleConfig(u"a", status);
  MAPISaveScaleConfig(u"b", status);
  set1227(u"a", 5.0, status);
  MAPIDeleteScaleConfig(u"a", status);
  ASSERT_EQ(status.code, 0);
  EXPECT_TRUE(isStored(u"a"));
  double slope = 0.0;
  get1227(u"a", slope, status);
  // With the working copy that had slope 5 gone, the read falls back to the stored scale and its
  // slope of 1.
  EXPECT_EQ(slope, 1.0);
  MAPIDeleteScaleConfig(u"a, b", status);
  EXPECT_EQ(status.code, 0);
  EXPECT_FALSE(isStored(u"a"));
  EXPECT_FALSE(isStored(u"b"));
}

TEST(ClearCaches, KeepsTheInMemoryStoreAliveForOpenSessions) {
  tStatus2 status;
  nQWMS100::tInMemoryStorageSingletonURL url(u"127.0.0.1", status);
  iStorageSession* session = tBroker::getSession(url, status);
  ASSERT_EQ(status.code, 0);
  MAPICreateScaleLinear(u"InMemory::||::URL=127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-000000000000}",
                        3.0, 0.0, status);
  ASSERT_EQ(status.code, 0);
  // Called on purpose with the session still open; the block below checks that the session goes on
  // working.
  EXPECT_EQ(clearCaches(), 0);
  {
    // The open session still reaches the store it had.
    nQWMS100::tStorageSessionSpecReaderWithLock reader(session, status);
    tScaleSpecification none;
    EXPECT_EQ(reader.getScaleSpecification(u"Nothing", none, status), 0u);
    EXPECT_EQ(status.code, 0);
  }
  tStatus2 releasing;
  // The reader is gone by now and this was the test's open session, so the store may end here.
  // Releasing any earlier would defeat the check above.
  tBroker::releaseSession(session, releasing);
  EXPECT_EQ(releasing.code, 0);
  // After the last session the store is no longer handed out.
  tStatus2 later;
  EXPECT_EQ(nQWMS100::tStorageAccessorInMemorySingleton::getInstance(later), nullptr);
  EXPECT_EQ(clearCaches(), 0);
}

TEST(NumberUtilities, ConvertExactlyAndRefuseWhatDoesNotFit) {
  const struct {
    double value;
    // For refused values this is 7, the value the result starts with: a refusal must not write to
    // the output.
    std::uint64_t expected;
    std::int32_t code;
  } cases[] = {
      {4294967296.0, 4294967296ull, 0},
      {18446744073709549568.0, 18446744073709549568ull, 0},
      {-1.0, 7, -200394},
      {18446744073709551616.0, 7, -200394},
      {NAN, 7, -200394},
  };
  for (const auto& [value, expected, code] : cases) {
    tStatus2 status;
    std::uint64_t result = 7;
    // 18446744073709549568 is 2^64 - 2048, the largest double below 2^64, because doubles of that
    // size are 2048 apart. The next one, 2^64 itself, no longer fits in 64 bits and is refused,
    // like negative numbers and NaN.
    f64_convertToU64(value, result, status);
    EXPECT_EQ(status.code, code) << value;
    EXPECT_EQ(result, expected) << value;
  }
  tStatus2 status;
  double back = 0.0;
  u64_convertToF64(18446744073709549568ull, back, status);
  EXPECT_EQ(back, 18446744073709549568.0);
}

TEST(NumberUtilities, ReversePolynomialInvertsTheForwardOne) {
  tStatus2 status;
  const double forward[] = {0.0, 2.0};
  // Order 1 produces two coefficients, so the array needs order + 1 places. The nines show that
  // both were written.
  double reverse[2] = {9.0, 9.0};
  calculateReversePolyCoeff(forward, 2, 10.0, 0.0, 11, 1, reverse, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_NEAR(reverse[0], 0.0, 1e-12);
  // The forward polynomial y = 2x inverts to x = 0.5y. A small tolerance allows for rounding in
  // the computation.
  EXPECT_NEAR(reverse[1], 0.5, 1e-12);
  double untouched[1] = {9.0};
  // With no forward coefficients and order -1 the call succeeds without writing anything. An order
  // of -2 is refused below.
  calculateReversePolyCoeff(nullptr, 0, 10.0, 0.0, 11, -1, untouched, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(untouched[0], 9.0);

  const struct {
    std::int32_t samples, order;
    bool arrays;
    std::int32_t code;
  } refusals[] = {
      {0, 1, true, -200401}, {11, -2, true, -200402}, {11, 1, false, -200604}, {1, 1, true, -200403}};
  for (const auto& [samples, order, arrays, code] : refusals) {
    tStatus2 refused;
    // The row {1, 1} fails because a single sample cannot determine the two coefficients of a
    // first-order polynomial. Rows with arrays set to false pass a null output instead.
    calculateReversePolyCoeff(forward, 2, 10.0, 0.0, samples, order, arrays ? reverse : nullptr, refused);
    EXPECT_EQ(refused.code, code) << samples << " " << order;
  }
}

TEST(CompositeNames, SplitAtEitherMarkerInAnyCase) {
  const struct {
    std::u16string_view composite, name, suffix;
  } cases[] = {{u"Dev1::||::hostname=lab7", u"Dev1", u"lab7"},
               {u"Dev1::||::url=127.0.0.1:INMEMORYSTORAGE=x", u"Dev1", u"127.0.0.1:INMEMORYSTORAGE=x"},
               {u"Dev1", u"Dev1", u""}};
  for (const auto& [composite, name, suffix] : cases) {
    tStatus2 status;
    // The suffix starts as "old", so the row without a marker proves that it is emptied and not
    // just left alone.
    tCaseInsensitiveWString gotName, gotSuffix = u"old";
    parseCompositeDeviceName(composite, gotSuffix, gotName, status);
    EXPECT_EQ(gotName.str(), name);
    EXPECT_EQ(gotSuffix.str(), suffix);
  }
}

}  // namespace

TEST_F(CustomScales, RefusedValuesAreReportedWithTheScaleTheSettingAndWhatItTakes) {
  const struct {
    std::function<void(tStatus2&)> call;
    std::int32_t code;
    std::vector<std::string> lines;
  } cases[] = {
      {[](tStatus2& s) { MAPICreateScalePolynomial(u"P", {}, {}, s); }, -200404, {"Scale: P"}},
      {[](tStatus2& s) { MAPICreateScalePolynomial(u"P", {}, {1.0}, s); },
       -200405,
       {"Scale: P", "Attribute: ScalePolynomialForwardCoefficients", "Number of values: 0",
        "Minimum value: 1"}},
      {[](tStatus2& s) { MAPICreateScalePolynomial(u"P", {1.0}, {}, s); },
       -200406,
       {"Scale: P", "Attribute: ScalePolynomialReverseCoefficients", "Number of values: 0"}},
      {[](tStatus2& s) {
         MAPICreateScaleTable(u"T", {}, {1.0, 2.0}, s);
       },
       -200434,
       {"Scale: T", "Attribute: ScaleTableRawValues", "Number of values: 0", "Minimum value: 2"}},
      {[](tStatus2& s) {
         MAPICreateScaleTable(u"T", {1.0, 2.0}, {1.0}, s);
       },
       -200433,
       {"Scale: T", "Attribute: ScaleTableScaledValues", "Number of values: 1", "Minimum value: 2"}},
      {[](tStatus2& s) {
         tCaseInsensitiveWString created;
         MAPICreateTableScale(u"T", {1.0}, {1.0, 2.0}, 10348, u"mm", created, s);
       },
       -200434,
       {"Scale: T", "Number of values: 1"}},
      {[](tStatus2& s) {
         MAPICreateScaleTable(u"Lookup", {0.0, 1.0}, {0.0, 10.0}, s);
         // Runs on the same status as the creation before it. Had that failed, its code would show
         // here instead of the expected one.
         set1237(u"Lookup", {1.0}, s);
       },
       -200434,
       {"Scale: Lookup", "Attribute: ScaleTableRawValues", "Number of values: 1", "Minimum value: 2"}},
      {[](tStatus2& s) {
         MAPICreateScalePolynomial(u"Curve", {0.0, 2.0}, {0.0, 0.5}, s);
         set1235(u"Curve", {}, s);
       },
       -200406,
       {"Scale: Curve", "Attribute: ScalePolynomialReverseCoefficients", "Number of values: 0"}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    tStatus2 refused;
    cases[i].call(refused);
    EXPECT_EQ(refused.code, cases[i].code) << i;
    const std::string report = nTest::englishReport(refused);
    for (const std::string& line : cases[i].lines)
      EXPECT_NE(report.find("\n" + line + "\n"), std::string::npos) << i << ": " << line << " in\n" << report;
  }
}

namespace {

// Compares bytes because == takes -0.0 and 0.0 as equal and a NaN as unequal to itself. Empty
// vectors are handled first, since their data pointer may be null and memcmp must not be given
// one.
bool sameBits(const tValues& a, const tValues& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

TEST_F(CustomScales, EachKindIsStoredAsItWasMadeToTheLastBit) {
  tStatus2 status;
  // Extreme and signed numbers, a long table and text beyond ASCII, with quotes, as a client may give them.
  std::vector<double> many(2000);
  // The added 1e-17 is meant to reach the last bits: at i = 1 it exceeds half the spacing of
  // doubles near 0.1, about 1.4e-17, and so moves the value to the next double. Storing with fewer
  // digits would lose that.
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<double>(i) * 0.1 + 1e-17 * i;
  const double tiny = std::numeric_limits<double>::denorm_min(), huge = std::numeric_limits<double>::max();
  const tCaseInsensitiveWString text(u"µm/°C \u4e2d \"quoted\" 'and'; --");
  tCaseInsensitiveWString made;
  MAPICreateLinScale(u"Third", 1.0 / 3.0, -0.0, 10302, text, made, status);
  MAPICreateMapScale(u"Widest", -huge, huge, tiny, 2 * tiny, 10302, u"", made, status);
  MAPICreatePolynomialScale(u"Curve", {1e-300, 2.5, -3.25e10}, {0.1, 0.2, 0.3, 0.4, 0.5}, 10348, u"x", made,
                            status);
  MAPICreateTableScale(u"Long", many, {0.0, 1.0, 2.0}, 10348, u"y", made, status);
  set1226(u"Long", text, status);
  ASSERT_EQ(status.code, 0);
  for (const char16_t* name : {u"Third", u"Widest", u"Curve", u"Long"}) {
    const std::string named(name, name + std::char_traits<char16_t>::length(name));
    // Read before the save. Afterwards readWorking could fall back to the stored scale, and the
    // comparison would hold the store against itself.
    const tScaleSpecification working = readWorking(name);
    tCaseInsensitiveWString saveAs;
    MAPISaveScale(name, saveAs, text, 0, 1, 1, status);
    ASSERT_EQ(status.code, 0) << named;
    tScaleSpecification stored;
    ASSERT_TRUE(readStored(name, stored)) << named;
    EXPECT_EQ(stored.getScaleType(status), working.getScaleType(status)) << named;
    EXPECT_EQ(stored.getDescRef(status), working.getDescRef(status)) << named;
    EXPECT_EQ(stored.getEngineeringUnitsRef(status), working.getEngineeringUnitsRef(status)) << named;
    EXPECT_EQ(stored.getRawUnits(status), working.getRawUnits(status)) << named;
    // Compared with the text given to the save and not with the working copy, which was read
    // before any author was set.
    EXPECT_EQ(stored.getAuthorRef(status), text) << named;
    EXPECT_TRUE(
        sameBits(stored.getPolyScaleForwardCoeffsRef(status), working.getPolyScaleForwardCoeffsRef(status)))
        << named;
    EXPECT_TRUE(
        sameBits(stored.getPolyScaleReverseCoeffsRef(status), working.getPolyScaleReverseCoeffsRef(status)))
        << named;
    EXPECT_TRUE(sameBits(stored.getTableScaleRawValuesRef(status), working.getTableScaleRawValuesRef(status)))
        << named;
    EXPECT_TRUE(
        sameBits(stored.getTableScaleScaledValuesRef(status), working.getTableScaleScaledValuesRef(status)))
        << named;
    // All four vectors are read for every kind of scale, so the getters of the specification must
    // leave the status at 0 also for vectors that the kind does not use.
    EXPECT_EQ(status.code, 0) << named;
  }
  // Read back through the measurement interface once this process keeps no copy of its own.
  clearCaches();
  tCaseInsensitiveWString description;
  get1226(u"Long", description, status);
  EXPECT_EQ(description, text);
  tValues raw;
  get1237(u"Long", raw, status);
  EXPECT_TRUE(sameBits(raw, many));
  double intercept = 1.0;
  get1228(u"Third", intercept, status);
  // -0.0 == 0.0 is true, so only the sign bit shows that the minus sign survived storing. The
  // variable starts at 1.0 to rule out an unwritten result.
  EXPECT_TRUE(intercept == 0.0 && std::signbit(intercept));
  EXPECT_EQ(status.code, 0);
}

}  // namespace
