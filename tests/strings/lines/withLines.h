#pragma once

namespace nTest {

/// Defined on line 7 of its source file, which is built with debug information.
inline constexpr int kLineOfFunctionWithLines = 7;
[[gnu::noinline]] int functionWithLines(int x);

}  // namespace nTest
