/*
 * Runs the test program again as a child process and exchanges text lines with it over two pipes.
 * The parent names a role in an environment variable; the new process looks that role up among
 * those registered at static initialization and calls it with a channel on descriptors 3 and 4.
 * Both ends share the same line functions.
 */
#include "support/childProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <stdexcept>

namespace nTest {

namespace {

constexpr const char* kRoleVariable = "QW_TEST_CHILD_ROLE";
constexpr int kChildIn = 3, kChildOut = 4;

// Being local to the function, the map exists before the first registration, whatever order the
// files' static objects are built in.
std::map<std::string, tChildRole>& roles() {
  static std::map<std::string, tChildRole> registered;
  return registered;
}

// A write may take only part of the text, so it repeats from where the last one stopped.
void writeLine(int fd, const std::string& line) {
  std::string text = line + "\n";
  for (std::size_t done = 0; done < text.size();) {
    ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

// Bytes after the newline stay in the buffer for the next call: reading "a\nb" returns "a" and
// keeps "b".
std::string readLine(int fd, std::string& buffer) {
  for (;;) {
    if (std::size_t end = buffer.find('\n'); end != std::string::npos) {
      std::string line = buffer.substr(0, end);
      buffer.erase(0, end + 1);
      return line;
    }
    char chunk[256];
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got <= 0) return {};
    buffer.append(chunk, static_cast<std::size_t>(got));
  }
}

}  // namespace

void tChildChannel::send(const std::string& line) { writeLine(_out, line); }
std::string tChildChannel::receive() { return readLine(_in, _buffer); }

tChildRoleRegistration::tChildRoleRegistration(const char* name, tChildRole role) { roles()[name] = role; }

tChild::tChild(const std::string& role, const std::vector<std::string>& arguments) {
  int down[2], up[2];
  if (::pipe(down) != 0 || ::pipe(up) != 0) throw std::runtime_error("pipe");
  std::vector<std::string> words{"/proc/self/exe"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // putenv keeps this pointer instead of copying, so the string must live until execv.
  std::string variable = std::string(kRoleVariable) + "=" + role;
  _pid = ::fork();
  if (_pid < 0) throw std::runtime_error("fork");
  if (_pid == 0) {
    ::dup2(down[0], kChildIn);
    ::dup2(up[1], kChildOut);
    for (int fd : {down[0], down[1], up[0], up[1]})
      if (fd != kChildIn && fd != kChildOut) ::close(fd);
    ::putenv(variable.data());
    ::execv("/proc/self/exe", argv.data());
    ::_exit(127);
  }
  ::close(down[0]);
  ::close(up[1]);
  _toChild = down[1];
  _fromChild = up[0];
}

tChild::~tChild() {
  if (_exit < 0) {
    kill();
    wait();
  }
  ::close(_toChild);
  ::close(_fromChild);
}

void tChild::send(const std::string& line) { writeLine(_toChild, line); }
std::string tChild::receive() { return readLine(_fromChild, _buffer); }

bool tChild::hasLineWithin(int milliseconds) {
  // A line already read into the buffer would be invisible to poll.
  if (_buffer.find('\n') != std::string::npos) return true;
  pollfd watched{_fromChild, POLLIN, 0};
  return ::poll(&watched, 1, milliseconds) > 0;
}

int tChild::wait() {
  if (_exit >= 0) return _exit;
  int state = 0;
  while (::waitpid(_pid, &state, 0) < 0) {
  }
  // Exit code 3 gives 3; death by SIGKILL, signal 9, gives 137.
  _exit = WIFEXITED(state) ? WEXITSTATUS(state) : 128 + WTERMSIG(state);
  return _exit;
}

void tChild::kill() {
  // Once the child is reaped, its process ID may belong to another process.
  if (_exit < 0) ::kill(_pid, SIGKILL);
}

bool runChildRoleIfAsked(int argc, char** argv, int& exitCode) {
  const char* role = std::getenv(kRoleVariable);
  if (!role) return false;
  ::unsetenv(kRoleVariable);
  auto found = roles().find(role);
  if (found == roles().end()) {
    // Returning true with this code keeps a process with an unknown role from running the tests.
    exitCode = 126;
    return true;
  }
  tChildChannel channel(kChildIn, kChildOut);
  for (int i = 1; i < argc; ++i) channel._arguments.emplace_back(argv[i]);
  exitCode = found->second(channel);
  return true;
}

}  // namespace nTest
