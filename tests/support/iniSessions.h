#pragma once

/// A test that opens sessions of INI files in its home and lets go of them at its end.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/session/tURL.h"
#include "support/home.h"

namespace nTest {

class tIniSessionsFixture : public testing::Test {
 protected:
  void TearDown() override {
    nQWSDX100::tStatus2 status;
    for (nQWMS100::iStorageSession* session : _sessions)
      nQWMS100::tStorageSessionBuilderAndBroker::releaseSession(session, status);
  }

  std::filesystem::path file(const char* name) const { return home() / name; }

  /// A session of the INI file; it is released at the end of the test.
  nQWMS100::iStorageSession* open(const std::filesystem::path& path) {
    nQWSDX100::tStatus2 status;
    nQWMS100::tFileStorageURL url(path.u16string(), nQWMS100::tURL::kIni, status);
    nQWMS100::iStorageSession* session = nQWMS100::tStorageSessionBuilderAndBroker::getSession(url, status);
    EXPECT_EQ(status.code, 0) << path;
    if (session) _sessions.push_back(session);
    return session;
  }
  /// Lets go of the sessions, so that the next open reads the file anew.
  void closeAll() {
    TearDown();
    _sessions.clear();
    nQWSDX100::tStatus2 status;
    nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
  }

 private:
  std::vector<nQWMS100::iStorageSession*> _sessions;
};

}  // namespace nTest
