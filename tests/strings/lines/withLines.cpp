// Built with line tables whatever the build type: the stack printer's test looks its address up.

#include "lines/withLines.h"

namespace nTest {

int functionWithLines(int x) { return x * 5 + 2; }

}  // namespace nTest
