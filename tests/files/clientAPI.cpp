#include "fileStores.h"
#include "qwdpai/configurationSessions.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwms/session/tStorageSession.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace {

using namespace nTest;
namespace api = nQWDPAI100;

/// Counts its calls and keeps the last text.
class tTexts final : public api::tWideTextAdder {
 public:
  void add(const char16_t* const& item, tStatus2&) override {
    ++calls;
    text = item;
  }
  int calls = 0;
  std::u16string text;
};

TEST(ConfigurationClientAPI, BuildsURLTextsAndDeliversOneTextAlsoOnFailure) {
  const struct {
    std::function<void(api::tWideTextAdder&, tStatus2&)> construct;
    std::u16string expected;
    std::int32_t code;
  } cases[] = {
      {[](auto& adder, auto& status) { api::constructLocalZYSGlobalSystemStorageURL(adder, status); },
       u"127.0.0.1", 0},
      {[](auto& adder, auto& status) {
         api::constructInMemoryStorageSingletonURL(u"127.0.0.1", adder, status);
       },
       u"127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-000000000000}", 0},
      {[](auto& adder, auto& status) { api::constructINIFileStorageURL(u"/tmp/a.ini", adder, status); },
       u"127.0.0.1:INIFILESTORAGE=/tmp/a.ini", 0},
      {[](auto& adder, auto& status) {
         api::constructTabDelimitedTXTFileStorageURL(u"/tmp/a.txt", adder, status);
       },
       u"127.0.0.1:TABDELIMITEDFILESTORAGE=/tmp/a.txt", 0},
      {[](auto& adder, auto& status) {
         api::constructInMemoryStorageURL(tSSGUID{}, u"localhost", adder, status);
       },
       u"", -50150},
  };
  for (const auto& [construct, expected, code] : cases) {
    tTexts texts;
    tStatus2 status;
    construct(texts, status);
    EXPECT_EQ(texts.calls, 1) << narrow(expected);
    EXPECT_EQ(texts.text, expected);
    EXPECT_EQ(status.code, code) << narrow(expected);
  }
}

TEST(ConfigurationClientAPI, OpensOnlyStringStoresThatThisProcessMade) {
  tStatus2 status;
  EXPECT_EQ(api::getSession(u"127.0.0.1:INISTRINGSTORAGE=00007F0012345678", status), nullptr);
  EXPECT_EQ(status.code, -229750);
  EXPECT_EQ(tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);

  std::u16string text;
  tStatus2 made;
  tStringStorageURL url(text, tURL::kIni, made);
  iStorageSession* session = api::getSession(url.getAsString(made).c_str(), made);
  EXPECT_NE(session, nullptr);
  EXPECT_EQ(made.code, 0);
  api::releaseSession(session, made);
}

TEST(ConfigurationClientAPI, SavesThroughHandlesAndKeepsTheOrderOfAPair) {
  const std::u16string file = u"127.0.0.1:INIFILESTORAGE=" + (home() / "api.ini").u16string();
  const std::u16string other = u"127.0.0.1:JSONFILESTORAGE=" + (home() / "api.json").u16string();
  tStatus2 status;
  iStorageSession* session = api::getSession(file.c_str(), status);
  ASSERT_NE(session, nullptr);
  tStorageSessionWriterWithLock* writer = api::beginWriteOperation(session, status);
  ASSERT_NE(writer, nullptr);
  writer->addObject(tStorageClass::Scale, sampleObjects()[2].properties, status);
  api::save(writer, status);
  api::endWriteOperation(writer, status);
  tStorageSessionReaderWithLock* reader = api::beginReadOperation(session, status);
  EXPECT_EQ(api::getLastChangeNumber(reader, status), 1u);
  api::endReadOperation(reader, status);
  api::releaseSession(session, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_NE(bytesOfFile(home() / "api.ini").find("[MovraScale Scale"), std::string::npos);

  iStorageSession* pair = api::getSession(file.c_str(), other.c_str(), status);
  ASSERT_NE(pair, nullptr);
  tURL primary;
  auto* concrete = dynamic_cast<tStorageSession*>(pair);
  ASSERT_NE(concrete, nullptr);
  concrete->getPrimaryAccessor(status)->getURL(primary, status);
  EXPECT_EQ(primary.getAsString(status), file);
  // A session over a file has no configuration store behind it.
  tStatus2 noStore;
  EXPECT_EQ(api::getTVCConfigPtrForSession(pair, noStore), nullptr);
  EXPECT_EQ(noStore.code, -50150);
  api::releaseSession(pair, status);
  tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
  EXPECT_EQ(status.code, 0);
}

TEST(ConfigurationClientAPI, AnOfflineStoreKeepsItsTargetHostAndTheHardwareConfigurationHasAHandle) {
  tStatus2 status;
  iStorageSession* offline =
      api::getSession(u"127.0.0.1:ZYSOFFLINESTORAGE={00000000-0000-0000-0000-00000000000A}", status);
  ASSERT_NE(offline, nullptr) << status.code;
  tTexts before;
  api::getTargetHostnameForAssistantInSession(offline, before, status);
  EXPECT_EQ(before.text, u"127.0.0.1");
  std::uint32_t changed = 99;
  api::setTargetHostnameForAssistantInSession(offline, u"Bench7", changed, status);
  EXPECT_EQ(changed, 0u);
  api::setTargetHostnameForAssistantInSession(offline, u"Bench8", changed, status);
  EXPECT_EQ(changed, 1u);
  tTexts after;
  api::getTargetHostnameForAssistantInSession(offline, after, status);
  EXPECT_EQ(after.text, u"Bench8");
  EXPECT_EQ(after.calls, 1);

  const std::uint32_t handle = api::getTVCConfigHandleForSession(offline, status);
  EXPECT_NE(handle, 0u);
  EXPECT_EQ(api::getTVCConfigHandleForSession(offline, status), handle);
  EXPECT_EQ(nQWTVC100::tTVCConfiguration::handleToPtr(handle, status),
            api::getTVCConfigPtrForSession(offline, status));
  EXPECT_EQ(status.code, 0);

  // The store of this machine is no offline store; a file has no hardware configuration at all.
  iStorageSession* local = api::getSession(u"127.0.0.1", status);
  ASSERT_NE(local, nullptr);
  tTexts own;
  api::getTargetHostnameForAssistantInSession(local, own, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(own.calls, 1);
  tStatus2 notOffline;
  api::setTargetHostnameForAssistantInSession(local, u"Bench7", changed, notOffline);
  EXPECT_EQ(notOffline.code, -50150);
  iStorageSession* file =
      api::getSession((u"127.0.0.1:INIFILESTORAGE=" + (home() / "t.ini").u16string()).c_str(), status);
  tStatus2 noStore;
  EXPECT_EQ(api::getTVCConfigHandleForSession(file, noStore), 0u);
  EXPECT_EQ(noStore.code, -50150);
  api::setTargetHostnameForAssistantInSession(file, u"Bench7", changed, status);
  EXPECT_EQ(status.code, 0);
  tStatus2 unknown;
  EXPECT_EQ(nQWTVC100::tTVCConfiguration::handleToPtr(handle + 1000, unknown), nullptr);
  EXPECT_EQ(unknown.code, -50150);

  for (iStorageSession* session : {offline, local, file}) api::releaseSession(session, status);
  EXPECT_EQ(tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
  tStatus2 gone;
  EXPECT_EQ(nQWTVC100::tTVCConfiguration::handleToPtr(handle, gone), nullptr);
  EXPECT_EQ(gone.code, -50150);
}

TEST(ConfigurationClientAPI, NullHandlesAndHeldErrors) {
  tStatus2 untouched;
  api::endReadOperation(nullptr, untouched);
  api::endWriteOperation(nullptr, untouched);
  api::releaseSession(nullptr, untouched);
  EXPECT_EQ(untouched.code, 0);
  tStatus2 missing;
  api::save(nullptr, missing);
  EXPECT_EQ(missing.code, -50004);
  tStatus2 notASession;
  EXPECT_EQ(api::beginReadOperation(nullptr, notASession), nullptr);
  EXPECT_EQ(notASession.code, -201234);

  tStatus2 status;
  iStorageSession* session =
      api::getSession((u"127.0.0.1:INIFILESTORAGE=" + (home() / "held.ini").u16string()).c_str(), status);
  tStatus2 held;
  nQWKVRF100::raise(held, -50150);
  EXPECT_EQ(api::beginReadOperation(session, held), nullptr);
  EXPECT_EQ(held.code, -50150);
  // A release under a held error does nothing: the session stays until released with a clear status.
  api::releaseSession(session, held);
  EXPECT_EQ(tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 1u);
  api::releaseSession(session, status);
  EXPECT_EQ(tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
}

}  // namespace
