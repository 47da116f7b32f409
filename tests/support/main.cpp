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

#if defined(__SANITIZE_ADDRESS__)
/// The address sanitizer's watch on the thread-local storage of libraries loaded by name stays off. With
/// this C library the runtime learns the size of no such block, except when the block lies 16 bytes past
/// the start of a page: it then takes the 16 bytes before it, the allocator's own header, for a record
/// of the block's place and size, and the leak check at exit reads that garbage range and fails ("Tracer
/// caught signal 11"). The log-file library and what it loads (HDF5, GnuTLS) have such storage, and
/// where its block lands depends on every allocation made before. Without the watch the leak check scans
/// what it scans now, and never a false range.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

int main(int argc, char** argv) {
  if (int code = 0; nTest::runChildRoleIfAsked(argc, argv, code)) return code;
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new tHomeKeeper);
  return RUN_ALL_TESTS();
}
