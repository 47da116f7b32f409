#pragma once

// Child processes for tests that need several processes: the test program runs itself again in a role
// that a test file registers, with a line channel to the parent. The child keeps the parent's
// $QWKVRF_HOME and does not run the tests.
//
//   QW_CHILD_ROLE(holdLock) { ... channel.send("locked"); channel.receive(); ... return 0; }
//   nTest::tChild child("holdLock");
//   EXPECT_EQ(child.receive(), "locked");

#include <sys/types.h>

#include <string>
#include <vector>

namespace nTest {

/// The child's end: lines to and from the parent.
class tChildChannel {
 public:
  tChildChannel(int in, int out) : _in(in), _out(out) {}
  void send(const std::string& line);
  /// The next line; empty when the parent has gone.
  std::string receive();
  const std::vector<std::string>& arguments() const { return _arguments; }
  std::vector<std::string> _arguments;

 private:
  int _in, _out;
  std::string _buffer;
};

using tChildRole = int (*)(tChildChannel& channel);

struct tChildRoleRegistration {
  tChildRoleRegistration(const char* name, tChildRole role);
};

#define QW_CHILD_ROLE(name)                                                                  \
  int childRole_##name(nTest::tChildChannel& channel);                                       \
  const nTest::tChildRoleRegistration childRoleRegistration_##name(#name, childRole_##name); \
  int childRole_##name([[maybe_unused]] nTest::tChildChannel& channel)

/// The parent's end. The destructor kills a child that still runs and waits for it.
class tChild {
 public:
  explicit tChild(const std::string& role, const std::vector<std::string>& arguments = {});
  ~tChild();
  tChild(const tChild&) = delete;
  tChild& operator=(const tChild&) = delete;

  void send(const std::string& line);
  /// The next line; empty when the child ended without one.
  std::string receive();
  /// Whether a line arrives within `milliseconds`; used to show that a child is still blocked.
  bool hasLineWithin(int milliseconds);
  /// Waits for the end; the exit code, or 128 and the signal.
  int wait();
  void kill();
  pid_t pid() const { return _pid; }

 private:
  pid_t _pid = -1;
  int _toChild = -1, _fromChild = -1;
  std::string _buffer;
  int _exit = -1;
};

/// Runs the role that the environment names, when this process was started as a child.
bool runChildRoleIfAsked(int argc, char** argv, int& exitCode);

}  // namespace nTest
