#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "libraries.h"
#include "logReader.h"
#include "qwdynlib/vdsf/vdsfBinding.h"
#include "support/home.h"

namespace {

namespace fs = std::filesystem;
using namespace nQWKVRF100;

using nLogTest::partialLibrary;
using nLogTest::realLibrary;

/// How many modules of the process were loaded from `file`.
int loadedFrom(const fs::path& file) {
  int count = 0;
  for (const nOS::tModule& module : nOS::listModules())
    if (fs::weakly_canonical(module.path) == fs::weakly_canonical(file)) ++count;
  return count;
}

void rebuildPath() { buildVdsfLibraryPath(vdsfLibraryPath(), kOsKindDesktop); }

class ScopedOs {
 public:
  explicit ScopedOs(const char* value) {
    if (const char* old = std::getenv("OS")) _old = old;
    value ? setenv("OS", value, 1) : unsetenv("OS");
  }
  ~ScopedOs() { _old.empty() ? unsetenv("OS") : setenv("OS", _old.c_str(), 1); }

 private:
  std::string _old;
};

TEST(VdsfBinding, TheKindComesFromTheVariableOS) {
  const struct {
    const char* value;
    std::int32_t kind;
  } cases[] = {{"PHARLAP", 1},   {"pharlapETS", 1},
               {"PharLap 2", 1}, {"Windows_NT", 2},
               {nullptr, 2},     {"PHARLA", 2},
               {"", 2},          {"PHARLAP-but-far-too-long-for-the-sixty-four-byte-buffer-it-goes-in", 2}};
  for (const auto& [value, kind] : cases) {
    ScopedOs os(value);
    EXPECT_EQ(determineOsKind(), kind) << (value ? value : "(unset)");
  }
}

TEST(VdsfBinding, PathFollowsTheKindAndTheRegistry) {
  char path[kVdsfPathBytes];
  buildVdsfLibraryPath(path, kOsKindRealTime);
  EXPECT_STREQ(path, "vdsf.dll");

  std::ofstream(nTest::home() / "registry")
      << "[SOFTWARE\\Quorwell\\Common\\Installer]\nQWSHAREDDIR = string: x\n";
  buildVdsfLibraryPath(path, kOsKindDesktop);
  EXPECT_STREQ(path, "C:\\Program Files\\Quorwell\\Shared\\vdsf\\vdsf.dll");

  std::ofstream(nTest::home() / "registry")
      << "[SOFTWARE\\Quorwell\\Common\\Installer]\nQWSHAREDDIR64 = string: \"/opt/shared\"\n";
  buildVdsfLibraryPath(path, kOsKindDesktop);
  EXPECT_STREQ(path, "/opt/shared\\vdsf\\vdsf.dll");
  rebuildPath();
}

TEST(VdsfBinding, BindsTheRegisteredLibraryOnceFromManyThreads) {
  fs::path loaded = nLogTest::registerSharedFolder(realLibrary());
  rebuildPath();
  ASSERT_FALSE(isVdsfBound());
  EXPECT_EQ(vdsfEntryPoint(nVDSF::kVdsFileOpenExU_NT), nullptr);

  std::vector<std::int32_t> results(8, 1);
  std::vector<std::thread> threads;
  for (std::int32_t& result : results)
    threads.emplace_back([&result] { result = loadVdsfLibrary(vdsfLibraryPath()); });
  for (std::thread& thread : threads) thread.join();
  for (std::int32_t result : results) EXPECT_EQ(result, 0);
  EXPECT_TRUE(isVdsfBound());
  EXPECT_NE(vdsfEntryPoint(nVDSF::kVdsFileOpenExU_NT), nullptr);
  EXPECT_NE(vdsfEntryPoint(nVDSF::kVdsFileInMemBlockSizeGet_NT), nullptr);
  EXPECT_EQ(loadedFrom(loaded), 1);
  // The binding told the library the kind of this system, which its files record.
  const fs::path file = nTest::home() / "kind.h5";
  std::uint64_t handle = 0;
  auto open = reinterpret_cast<nVDSF::tVdsFileOpenExU_NT>(vdsfEntryPoint(nVDSF::kVdsFileOpenExU_NT));
  auto close = reinterpret_cast<nVDSF::tVdsFileClose_NT>(vdsfEntryPoint(nVDSF::kVdsFileClose_NT));
  ASSERT_EQ(open(file.c_str(), nVDSF::kVdsCreateOrReplace, 0x300, nVDSF::kVdsFormatVersion, &handle), 0);
  ASSERT_EQ(close(handle), 0);
  EXPECT_EQ(nLogTest::readLogFile(file).osKind, getOsKind());

  // One load was held: giving it back unloads the library.
  EXPECT_EQ(unloadVdsfLibrary(), 0);
  EXPECT_FALSE(isVdsfBound());
  EXPECT_EQ(loadedFrom(loaded), 0);
  EXPECT_EQ(loadVdsfLibrary(vdsfLibraryPath()), 0);
  EXPECT_EQ(loadVdsfLibrary(vdsfLibraryPath()), 0);
  EXPECT_EQ(unloadVdsfLibrary(), 0);
  EXPECT_EQ(loadedFrom(loaded), 0);
}

TEST(VdsfBinding, ALibraryLackingOneNameStaysUnboundAndTheNextUseTriesAgain) {
  fs::path loaded = nLogTest::registerSharedFolder(partialLibrary());
  rebuildPath();
  EXPECT_EQ(loadVdsfLibrary(vdsfLibraryPath()), -2519);
  EXPECT_FALSE(isVdsfBound());
  EXPECT_EQ(vdsfEntryPoint(nVDSF::kVdsSetOS_NT), nullptr);
  EXPECT_EQ(loadedFrom(loaded), 0) << "a refused library stays loaded";
  EXPECT_EQ(loadVdsfLibrary(vdsfLibraryPath()), -2519);

  // The complete library in its place binds at the next use.
  fs::copy_file(realLibrary(), loaded, fs::copy_options::overwrite_existing);
  EXPECT_EQ(loadVdsfLibrary(vdsfLibraryPath()), 0);
  EXPECT_TRUE(isVdsfBound());
  EXPECT_EQ(unloadVdsfLibrary(), 0);
}

TEST(VdsfBinding, AMissingLibraryGivesTheBindingError) {
  std::ofstream(nTest::home() / "registry")
      << "[SOFTWARE\\Quorwell\\Common\\Installer]\nQWSHAREDDIR64 = string: \""
      << (nTest::home() / "none").string() << "\"\n";
  rebuildPath();
  EXPECT_EQ(loadVdsfLibrary(vdsfLibraryPath()), -2519);
  EXPECT_FALSE(isVdsfBound());
}

TEST(VdsfFileLocks, OneLockPerPathHeldByItsGuard) {
  using tManager = vdsFileLockGuard::vdsFileLockManager;
  const std::size_t before = tManager::lockCount();
  bool sameFree = true, otherFree = false;
  {
    vdsFileLockGuard held("/data/run.h5");
    EXPECT_EQ(tManager::lockFor("/data/run.h5"), tManager::lockFor("/data/run.h5"));
    std::thread other([&] {
      nOS::tCriticalSection* same = tManager::lockFor("/data/run.h5");
      sameFree = same->tryLock();
      if (sameFree) same->unlock();
      nOS::tCriticalSection* elsewhere = tManager::lockFor("/data/other.h5");
      otherFree = elsewhere->tryLock();
      if (otherFree) elsewhere->unlock();
    });
    other.join();
  }
  EXPECT_FALSE(sameFree) << "a guard holds its path's lock";
  EXPECT_TRUE(otherFree) << "another path has a lock of its own";
  EXPECT_EQ(tManager::lockCount(), before + 2);
  std::thread after([&] {
    nOS::tCriticalSection* same = tManager::lockFor("/data/run.h5");
    sameFree = same->tryLock();
    if (sameFree) same->unlock();
  });
  after.join();
  EXPECT_TRUE(sameFree) << "the guard gives its lock back";
}

}  // namespace
