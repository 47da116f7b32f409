#pragma once

// A copy of the installation that lacks one library, for tests of a client whose library is missing: the
// test program is copied into it and run there in a child role (childProcess.h), whose lines come back.

#include <string>
#include <vector>

namespace nTest {

/// Runs the test program in `role` from an installation under the test's home whose library folder holds
/// everything but `library` (a file name such as "libqwrtxapi.so"); the lines that the role sent.
std::vector<std::string> runWithoutLibrary(const std::string& library, const std::string& role);

}  // namespace nTest
