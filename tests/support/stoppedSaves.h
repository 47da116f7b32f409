#pragma once

// Stops a child process in the middle of a file save, so that a test can kill it there or let another
// save run meanwhile. The stand-in lies over the system's `linkat` and `rename`, which the library's saves
// call last: a file written and flushed is named with `linkat` (when it was written unnamed) and put in
// the target's place with `rename`. A test program that uses it exports both names (see its
// CMakeLists.txt).

#include <string>

#include "support/childProcess.h"

namespace nTest {

enum class tSaveStep { none, naming, renaming };

/// "naming" or "renaming".
tSaveStep saveStepNamed(const std::string& name);

/// The next save of this process that reaches `step` sends "stopped" on the channel and goes on only when
/// a line arrives (or stays there when the parent has gone).
void stopNextSaveAt(tSaveStep step, tChildChannel& channel);

}  // namespace nTest
