// A file that two sessions of different processes hold: a save never writes over what the other saved
// meanwhile.

#include "fileStores.h"
#include "qwdpai/configurationSessions.h"
#include "support/childProcess.h"
#include "support/englishReport.h"

namespace {

using namespace nTest;
namespace api = nQWDPAI100;

/// The sample scale under another name, saved through a writer of the session.
void saveScale(iStorageSession* session, const char16_t* name, tStatus2& status) {
  tPropertyBag scale = sampleObjects()[2].properties;
  put(scale, 8978, tCaseInsensitiveWString(name));
  tStorageSessionWriterWithLock* writer = api::beginWriteOperation(session, status);
  if (!writer) return;
  writer->addObject(tStorageClass::Scale, scale, status);
  api::save(writer, status);
  api::endWriteOperation(writer, status);
}

/// Saves the scale "FromChild" into the store of the URL in the first argument.
QW_CHILD_ROLE(saveScaleIntoFile) {
  const std::string& text = channel.arguments().at(0);
  const std::u16string url(text.begin(), text.end());
  tStatus2 status;
  iStorageSession* session = api::getSession(url.c_str(), status);
  saveScale(session, u"FromChild", status);
  api::releaseSession(session, status);
  channel.send(std::to_string(status.code));
  return 0;
}

std::vector<std::u16string> scalesIn(const std::u16string& url) {
  tStatus2 status;
  iStorageSession* session = api::getSession(url.c_str(), status);
  std::vector<std::u16string> names;
  for (const auto& [key, bytes] : contentsOf(session))
    if (key.first == static_cast<std::uint32_t>(tStorageClass::Scale)) names.push_back(key.second);
  api::releaseSession(session, status);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ConcurrentFileSaves, ASaveOverAFileThatAnotherProcessSavedMeanwhileIsRefusedByName) {
  for (const char* kind : {"INIFILESTORAGE", "TABDELIMITEDFILESTORAGE", "JSONFILESTORAGE"}) {
    const std::filesystem::path file = home() / (std::string("shared-") + kind);
    const std::string text = std::string("127.0.0.1:") + kind + "=" + file.string();
    const std::u16string url(text.begin(), text.end());
    tStatus2 status;
    iStorageSession* session = api::getSession(url.c_str(), status);
    ASSERT_NE(session, nullptr) << kind;
    saveScale(session, u"First", status);
    ASSERT_EQ(status.code, 0) << kind;
    {
      tChild child("saveScaleIntoFile", {text});
      ASSERT_EQ(child.receive(), "0") << kind;
    }
    // This session read the file before the other process saved into it.
    tStatus2 stale;
    saveScale(session, u"Late", stale);
    EXPECT_EQ(stale.code, -201232) << kind;
    const std::string report = englishReport(stale);
    EXPECT_NE(report.find("\nConfiguration file: " + file.string() + "\n"), std::string::npos) << report;
    api::releaseSession(session, status);
    EXPECT_EQ(scalesIn(url), (std::vector<std::u16string>{u"First", u"FromChild"})) << kind;
    // A session that reads the file anew saves beside the other's work.
    session = api::getSession(url.c_str(), status);
    saveScale(session, u"Late", status);
    api::releaseSession(session, status);
    EXPECT_EQ(status.code, 0) << kind;
    EXPECT_EQ(scalesIn(url), (std::vector<std::u16string>{u"First", u"FromChild", u"Late"})) << kind;
    tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
  }
}

}  // namespace
