#pragma once

#include <filesystem>

namespace nTest {

/// The running test's own $QWKVRF_HOME: empty when the test starts, removed when it ends.
std::filesystem::path home();

}  // namespace nTest
