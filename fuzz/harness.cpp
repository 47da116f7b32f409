#include "harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

// As in the test programs: the address sanitizer's watch on the thread-local storage of libraries loaded
// by name stays off, since with this C library it can take an allocator header for a block's place and
// size and read that false range at exit (docs/architecture.md).
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

namespace nFuzz {
namespace {

std::filesystem::path homeFolder;
std::filesystem::path seedFolder;

void removeHome() {
  std::error_code ignored;
  if (!homeFolder.empty()) std::filesystem::remove_all(homeFolder, ignored);
}

}  // namespace

const std::filesystem::path& home() { return homeFolder; }

void seed(std::string_view name, std::span<const std::uint8_t> bytes) { writeFile(seedFolder / name, bytes); }

void seed(std::string_view name, std::string_view text) {
  seed(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string textOf(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) fail("the file could not be written", __FILE__, __LINE__);
}

tBytes readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return tBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
  std::abort();
}

}  // namespace nFuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace nFuzz;
  std::string pattern = (std::filesystem::temp_directory_path() / "qwfuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) fail("no home folder", __FILE__, __LINE__);
  homeFolder = pattern;
  setenv("QWKVRF_HOME", homeFolder.c_str(), 1);
  std::atexit(removeHome);
  if (const char* seeds = std::getenv("QW_FUZZ_SEEDS")) {
    seedFolder = seeds;
    std::filesystem::create_directories(seedFolder);
    writeSeeds();
    std::exit(0);
  }
  return 0;
}
