/*
 * Loads a shared library at run time, calls one of its functions, creates an object of one of its
 * classes by name and unloads it, twice over. The package event log and the class registry, both
 * outside the library, show whether loading registered it and unloading removed its traces.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <vector>

#include "qwobku/tObject.h"
#include "qwosku/events.h"
#include "qwosku/version.h"
#include "qwsdxu/tStatus2.h"

namespace {

std::vector<std::int32_t> loggedEvents() {
  std::vector<std::int32_t> events;
  for (const auto& record : nQWOSK100::packageEventLog()) events.push_back(record.event);
  return events;
}

bool knows(const char* name) {
  std::int32_t status = 0;
  return !nQWOBK100::tClass::forName(name, status).isEmpty() && status == 0;
}

template <class Function>
Function* symbol(void* library, const char* name) {
  return reinterpret_cast<Function*>(dlsym(library, name));
}

using tCompareVersion = void(const tSSVersion&, const tSSVersion&, std::int32_t&, const char*);

constexpr const char* kClassName = "nQWMSTS100::tGenericStatusDescription";

TEST(Loading, LoadUseAndUnloadTwice) {
  nQWOSK100::clearEventLogs();
  // Were the class known already, finding it after the load would prove nothing.
  ASSERT_FALSE(knows(kClassName));
  for (int round = 0; round < 2; ++round) {
    // RTLD_LOCAL keeps the library's symbols out of the global scope, so the function is fetched
    // through the handle.
    void* library = dlopen(QW_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_EQ(loggedEvents(), (std::vector<std::int32_t>{0, 2})) << round;

    // dlsym takes the mangled name of a C++ function, which must match the signature in
    // `tCompareVersion`.
    auto* compareVersion =
        symbol<tCompareVersion>(library, "_ZN10nQWKVRF10014compareVersionERK10tSSVersionS2_RiPKc");
    ASSERT_NE(compareVersion, nullptr);
    const struct {
      std::uint32_t upper, lower;
      std::int32_t expected;
    } cases[] = {{0x1260C001, 0x1260C001, 0},
                 {0x01204010, 0x01204011, -50000},
                 {0x0120400F, 0x01000000, -50253},
                 {0x20000000, 0x1260C002, -50252}};
    for (const auto& [upper, lower, expected] : cases) {
      std::int32_t status = 0;
      compareVersion(tSSVersion(upper), tSSVersion(lower), status, "loading test");
      EXPECT_EQ(status, expected);
    }

    // A class of the library is created and deleted by name while it is loaded.
    std::int32_t status = 0;
    nQWOBK100::tClass type = nQWOBK100::tClass::forName(kClassName, status);
    nQWOBK100::tObject* object = type.newInstance(status);
    EXPECT_NE(object, nullptr);
    // Deleted before dlclose, since the object's code is unmapped with the library.
    type.deleteInstance(object, status);
    EXPECT_EQ(status, 0);

    EXPECT_EQ(dlclose(library), 0);
    // The log still holds the load's 0 and 2, so unloading added 3 and then 1.
    EXPECT_EQ(loggedEvents(), (std::vector<std::int32_t>{0, 2, 3, 1})) << round;
    EXPECT_FALSE(knows(kClassName)) << round;
    // Emptied so that the second round again expects just {0, 2} after its load.
    nQWOSK100::clearEventLogs();
  }
}

}  // namespace
