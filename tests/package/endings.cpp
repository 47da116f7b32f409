// Every way a process can end with the library loaded ends cleanly: a program linked with it, and a host
// that loads it by name, returning from main with the library still loaded, unloading it first, or
// calling exit from another thread, with the library idle, serving remote calls or running a task.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

#include <pthread.h>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/childProcess.h"
#include "support/simulatedDevice.h"

extern char** environ;

namespace {

/// How the program ended: "exit N" or "signal N".
std::string ending(int state) {
  return WIFEXITED(state) ? "exit " + std::to_string(WEXITSTATUS(state))
                          : "signal " + std::to_string(WTERMSIG(state));
}

std::string runHost(const char* end, const char* use) {
  const char* arguments[] = {QW_LIBRARY_HOST, QW_LIBRARY, end, use, nullptr};
  pid_t child = -1;
  if (posix_spawn(&child, QW_LIBRARY_HOST, nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
    return "not started";
  int state = 0;
  while (waitpid(child, &state, 0) < 0) {
  }
  return ending(state);
}

void storeDevice() {
  nQWSDX100::tStatus2 status;
  nTest::storeDevices({{nTest::kMultifunctionProduct, 1}}, status);
  ASSERT_EQ(status.code, 0);
}

TEST(Endings, AHostThatLoadsTheLibraryByNameEndsCleanly) {
  storeDevice();
  for (const char* end : {"return", "close", "thread"})
    for (const char* use : {"load", "initialize", QW_HOST_PLUGIN})
      EXPECT_EQ(runHost(end, use), "exit 0") << end << " after " << use;
}

void* endProcess(void*) { std::exit(0); }

/// Starts the plug-in's acquisition in this program, which is linked with the library, and ends as the
/// argument says: "return" from main or "thread", exit from another thread.
QW_CHILD_ROLE(linkedEnding) {
  void* plugin = dlopen(QW_HOST_PLUGIN, RTLD_NOW);
  auto* start = plugin ? reinterpret_cast<std::int32_t (*)()>(dlsym(plugin, "startAcquisition")) : nullptr;
  if (!start || start() != 0) return 4;
  if (channel.arguments().at(0) == "thread") {
    pthread_t ender;
    if (pthread_create(&ender, nullptr, endProcess, nullptr) != 0) return 5;
    for (;;) pause();
  }
  return 0;
}

TEST(Endings, ALinkedProgramWithATaskRunningEndsCleanly) {
  storeDevice();
  for (const std::string end : {"return", "thread"}) {
    nTest::tChild child("linkedEnding", {end});
    EXPECT_EQ(child.wait(), 0) << end;
  }
}

TEST(Endings, ALibraryDestroysItsStaticsInReverseOrderWhenUnloaded) {
  void* library = dlopen(QW_STATICS_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  auto* make = reinterpret_cast<int (*)(int*)>(dlsym(library, "makeRecordedStatics"));
  ASSERT_NE(make, nullptr);
  std::vector<int> record(1000, 0);
  const int made = make(record.data());
  ASSERT_EQ(dlclose(library), 0);
  // A static made while another is destroyed is destroyed next.
  std::vector<int> expected;
  for (int index = made; index-- > 0;) {
    expected.push_back(index);
    if (index > 0 && index % 50 == 0) expected.push_back(-index);
  }
  record.resize(expected.size() + 1);
  expected.push_back(0);
  EXPECT_EQ(record, expected);
}

}  // namespace
