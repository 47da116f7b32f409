#include <gmock/gmock.h>

#include <cstdlib>
#include <system_error>

#include "support/childProcess.h"
#include "support/home.h"

namespace {

/// Gives every test a fresh $QWKVRF_HOME.
class tHomeKeeper : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    std::string folder = std::filesystem::temp_directory_path() / "qwkvrf-test-XXXXXX";
    if (!mkdtemp(folder.data())) throw std::system_error(errno, std::generic_category(), folder);
    setenv("QWKVRF_HOME", folder.c_str(), 1);
    _folder = folder;
  }

  void OnTestEnd(const testing::TestInfo&) override {
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }

  std::filesystem::path _folder;
};

}  // namespace

std::filesystem::path nTest::home() { return std::getenv("QWKVRF_HOME"); }

int main(int argc, char** argv) {
  if (int code = 0; nTest::runChildRoleIfAsked(argc, argv, code)) return code;
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new tHomeKeeper);
  return RUN_ALL_TESTS();
}
