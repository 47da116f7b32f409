#include <gtest/gtest.h>

#include <unistd.h>

#include "qwms/session/tURL.h"

namespace {

using namespace nQWMS100;

std::string narrow(std::u16string_view text) { return {text.begin(), text.end()}; }
std::u16string wide(std::string_view text) { return {text.begin(), text.end()}; }

std::u16string ownHostName() {
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  return wide(name);
}

TEST(StorageURL, ClassifiesAndNormalisesTexts) {
  const std::u16string host = ownHostName();
  const struct {
    std::u16string text;
    std::u16string normalised;
    std::uint32_t type;
    std::uint32_t locality;
    std::u16string hostPart;
  } cases[] = {
      {u"", u"", 1, 0, u"127.0.0.1"},
      {u"127.0.0.1", u"", 1, 0, u"127.0.0.1"},
      {host, u"", 1, 0, u"127.0.0.1"},
      {u"localhost", u"", 1, 0, u"127.0.0.1"},
      {u"198.51.100.7", u"198.51.100.7", 1, 1, u"198.51.100.7"},
      {u"198.51.100.7:5000", u"198.51.100.7", 1, 1, u"198.51.100.7"},
      {host + u":5000", u"", 1, 0, u"127.0.0.1"},
      {u"rig::RT::", u"rig::RT::", 1, 1, u"rig"},
      {u"rig::RT::target", u"rig::RT::target", 1, 1, u"rig"},
      {u"rig::RT::target:5", u"rig::RT::target", 1, 1, u"rig"},
      {u"{00000000-0000-0000-0000-00000000000A}.zys",
       u"127.0.0.1:ZYSOFFLINESTORAGE={00000000-0000-0000-0000-00000000000A}", 2, 0, u"127.0.0.1"},
      {u"store.zys", u"", 1, 0, u"127.0.0.1"},
      {u"/data/mt{00000000-0000-0000-0000-000000000001}.zys",
       u"/data/mt{00000000-0000-0000-0000-000000000001}.zys", 3, 0, u"127.0.0.1"},
      {u"127.0.0.1:INIFILESTORAGE=/tmp/a.ini", u"127.0.0.1:INIFILESTORAGE=/tmp/a.ini", 0, 0, u"127.0.0.1"},
      {host + u":JSONFILESTORAGE=/tmp/a.json", u"127.0.0.1:JSONFILESTORAGE=/tmp/a.json", 0, 0, u"127.0.0.1"},
      // The order of classification: an offline tag inside a path wins, an in-memory tag does not.
      {u"127.0.0.1:INIFILESTORAGE=/x:ZYSOFFLINESTORAGE=y", u"127.0.0.1:ZYSOFFLINESTORAGE=y", 2, 0,
       u"127.0.0.1"},
      {u"127.0.0.1:INIFILESTORAGE=/x:INMEMORYSTORAGE=y", u"127.0.0.1:INIFILESTORAGE=/x:INMEMORYSTORAGE=y", 0,
       0, u"127.0.0.1"},
      {u"198.51.100.7:INMEMORYSTORAGE={00000000-0000-0000-0000-000000000000}",
       u"198.51.100.7:INMEMORYSTORAGE={00000000-0000-0000-0000-000000000000}", 4, 1, u"198.51.100.7"},
  };
  for (const auto& [text, normalised, type, locality, hostPart] : cases) {
    tStatus2 status;
    tURL url(text, status);
    ASSERT_TRUE(status.isNotFatal()) << narrow(text) << " " << status.code;
    EXPECT_EQ(url.getAsString(status), normalised) << narrow(text);
    EXPECT_EQ(url.getBackingStoreType(status), type) << narrow(text);
    EXPECT_EQ(url.getBackingStoreLocality(status), locality) << narrow(text);
    EXPECT_EQ(url.getIPv4NetworkAddressPortion(status), hostPart) << narrow(text);
  }
}

TEST(StorageURL, LocalStoreFormsAreEqual) {
  tStatus2 status;
  tLocalZYSGlobalSystemStorageURL local(status);
  tZYSGlobalSystemStorageURL named(ownHostName(), status);
  tURL loopback(u"127.0.0.1", status);
  ASSERT_EQ(status.code, 0);
  EXPECT_TRUE(local == tURL());
  EXPECT_TRUE(named == tURL());
  EXPECT_TRUE(loopback == local);
  EXPECT_FALSE(loopback != local);
  EXPECT_EQ(tURL().getHashCode(), 0u);
  EXPECT_EQ(tURL(u"ab", status).getHashCode(), 583u);
}

TEST(StorageURL, GUIDTextsNameTheStore) {
  const struct {
    std::u16string text;
    std::string guid;
  } cases[] = {
      {u"", "{509E1DB5-B477-49b8-AF59-114DC801074C}"},
      {u"198.51.100.7", "{509E1DB5-B477-49b8-AF59-114DC801074C}"},
      {u"127.0.0.1:INIFILESTORAGE=abc", "{98500190-D23C-B04F-D696-3F7D28E17F72}"},
      {u"127.0.0.1:ZYSOFFLINESTORAGE={0A1B2C3D-0000-0000-0000-00000000000A}",
       "{0A1B2C3D-0000-0000-0000-00000000000A}"},
      {u"127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-000000000007}",
       "{00000000-0000-0000-0000-000000000007}"},
      {u"/data/mt{00000000-0000-0000-0000-000000000001}.zys", "{00000000-0000-0000-0000-000000000001}"},
  };
  for (const auto& [text, guid] : cases) {
    tStatus2 status;
    std::string result;
    tURL(text, status).getGUIDAsStringForURL(result, status);
    EXPECT_EQ(status.code, 0) << narrow(text);
    EXPECT_EQ(result, guid) << narrow(text);
  }
}

TEST(StorageURL, CarriedGUIDTextMustBeOneBracedGUID) {
  // The text becomes a lock-file name: anything but a GUID is refused.
  const std::u16string texts[] = {
      u"127.0.0.1:ZYSOFFLINESTORAGE=../x", u"127.0.0.1:INMEMORYSTORAGE={../../etc}",
      u"127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-000000000007}x", u"/data/mt{../x}.zys"};
  for (const auto& text : texts) {
    tStatus2 status;
    tURL url(text, status);
    ASSERT_EQ(status.code, 0) << narrow(text);
    std::string result = "unchanged";
    url.getGUIDAsStringForURL(result, status);
    EXPECT_EQ(status.code, -50150) << narrow(text);
    EXPECT_EQ(result, "unchanged");
  }
}

TEST(StorageURL, BuildersMakeTheirTexts) {
  tStatus2 status;
  const tSSGUID store{0x0A1B2C3D, 0x0001, 0x0002, {0, 1, 2, 3, 4, 5, 6, 0xAB}};
  EXPECT_EQ(tZYSOfflineStorageURL(store, status).getAsString(status),
            u"127.0.0.1:ZYSOFFLINESTORAGE={0A1B2C3D-0001-0002-0001-0203040506AB}");
  EXPECT_EQ(tInMemoryStorageSingletonURL(u"127.0.0.1", status).getAsString(status),
            u"127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-000000000000}");
  EXPECT_EQ(tInMemoryStorageURL(store, u"198.51.100.7", status).getBackingStoreLocality(status),
            tURL::kRemote);
  EXPECT_EQ(tFileStorageURL(u"/tmp/a.txt", tURL::kTabDelimited, status).getAsString(status),
            u"127.0.0.1:TABDELIMITEDFILESTORAGE=/tmp/a.txt");
  EXPECT_EQ(tFileStorageURL(u"/tmp/a.txt", tURL::kTabDelimited, status).getFileFormat(status),
            tURL::kTabDelimited);
  ASSERT_EQ(status.code, 0);

  tStatus2 thisMachine;
  tInMemoryStorageURL named(store, ownHostName(), thisMachine);
  EXPECT_EQ(thisMachine.code, -50150);
  EXPECT_FALSE(named.hasRecord());

  std::u16string contents;
  tStatus2 tabbed;
  tStringStorageURL unsupported(contents, tURL::kTabDelimited, tabbed);
  EXPECT_EQ(tabbed.code, -229751);
}

TEST(StorageURL, StringStorageAcceptsOnlyRegisteredLiveAddresses) {
  std::u16string contents = u"[one]";
  tStatus2 status;
  auto url = std::make_unique<tStringStorageURL>(contents, tURL::kJson, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(url->getStringFormat(status), tURL::kJson);
  const std::u16string text = url->getAsString(status);

  // The same text names the same object while a URL holds it.
  auto again = std::make_unique<tURL>(text, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_TRUE(*again == *url);
  again->setStringBackingContents(u"[two]", status);
  EXPECT_EQ(contents, u"[two]");
  std::u16string read;
  url->getStringBackingContents(read, status);
  EXPECT_EQ(read, u"[two]");

  const std::u16string refused[] = {u"127.0.0.1:INISTRINGSTORAGE=zz", u"127.0.0.1:INISTRINGSTORAGE=",
                                    u"127.0.0.1:INISTRINGSTORAGE=00007FFF12345678"};
  for (const auto& other : refused) {
    tStatus2 failed;
    tURL bad(other, failed);
    EXPECT_EQ(failed.code, -229750) << narrow(other);
    EXPECT_FALSE(bad.hasRecord());
  }

  // Once no URL holds the address any more, its text names nothing.
  url.reset();
  again.reset();
  tStatus2 stale;
  tURL late(text, stale);
  EXPECT_EQ(stale.code, -229750);
}

TEST(StorageURL, WithoutRecordEverythingReportsAndNothingMatches) {
  tStatus2 failed;
  tURL none(u"127.0.0.1:INISTRINGSTORAGE=zz", failed);
  tStatus2 status;
  EXPECT_EQ(none.getBackingStoreType(status), tURL::kConfigurationStore);
  EXPECT_EQ(status.code, -50150);
  EXPECT_FALSE(none == tURL());
  EXPECT_FALSE(none != tURL());
  tURL target(u"198.51.100.7", status = {});
  target = none;
  EXPECT_EQ(target.getAsString(status), u"198.51.100.7");
  tURL copy(none);
  EXPECT_FALSE(copy.hasRecord());

  std::u16string contents;
  tStatus2 notString;
  tURL(u"198.51.100.7", notString).getStringBackingContents(contents, notString);
  EXPECT_EQ(notString.code, -50256);
  tStatus2 notStringSet;
  tURL(u"198.51.100.7", notStringSet).setStringBackingContents(contents, notStringSet);
  EXPECT_EQ(notStringSet.code, -50150);
}

}  // namespace
