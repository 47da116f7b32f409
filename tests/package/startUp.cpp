/*
 * Checks what the library sets up when it starts: classes that can be found by name and a cache of
 * constant strings. Two tests read that state as the start left it, through tClass::forName and by
 * comparing the cache with literals. The last test tears the state down with stopComponents and
 * builds it up again with startComponents. Registry and cache are reached through static members,
 * so that test has to end with the components started.
 */
#include <gtest/gtest.h>

#include "package/startUp.h"
#include "qwmsai/tConstCache.h"
#include "qwobku/tObject.h"

namespace {

using nQWMSAI100::tConstCache;
using nQWOBK100::tClass;

// The classes that this library registers, under the exact names that other libraries ask for.
constexpr const char* kConcreteClasses[] = {
    "nQWMSTS100::tGenericStatusDescription",
    "nQWMSTS100::tGenericStatusDescriptionWithF64",
    "nQWMSTS100::tVariantAttributeData<i32>",
    "nQWMSTS100::tVariantAttributeData<u32>",
    "nQWMSTS100::tVariantAttributeData<u64>",
    "nQWMSTS100::tVariantAttributeData<f64>",
    "nQWMSTS100::tVariantAttributeData<_STL::wstring>",
    "nQWMSTS100::tConflictingAttributesStatusDescription",
    "nQWMSL100::tEmbeddedStatusStatusDescription",
};

// A name counts as known when the lookup returns a class and also leaves the status at 0; a class
// returned together with an error or a warning is a miss.
bool knows(const char* name) {
  std::int32_t status = 0;
  return !tClass::forName(name, status).isEmpty() && status == 0;
}

TEST(StartUp, RegistersEveryClassUnderItsExactName) {
  for (const char* name : kConcreteClasses) {
    std::int32_t status = 0;
    tClass type = tClass::forName(name, status);
    nQWOBK100::tObject* object = type.newInstance(status);
    // Fatal, because the lines below call through the pointer.
    ASSERT_NE(object, nullptr) << name;
    // Every class answers for the root class, from whichever part it is asked.
    EXPECT_EQ(object->___CPPKRLDynamicCast(&nQWOBK100::tObject::___classID), &object->___OBKGetTObject())
        << name;
    EXPECT_EQ(object->getClass(status), type) << name;
    EXPECT_EQ(type.getName(status), name);
    type.deleteInstance(object, status);
    EXPECT_EQ(status, 0) << name;
  }
  // Near misses: a space after the bracket, the standard library's string type, int for i32, and a
  // lower-case namespace. The lookup compares names exactly and brings no spelling into a common
  // form.
  for (const char* name : {"nQWMSTS100::tVariantAttributeData< _STL::wstring>",
                           "nQWMSTS100::tVariantAttributeData<std::u16string>",
                           "nQWMSTS100::tVariantAttributeData<int>", "nqwmsts100::tGenericStatusDescription"})
    EXPECT_FALSE(knows(name)) << name;
}

TEST(StartUp, BuildsTheConstantStrings) {
  const struct {
    std::u16string_view wide;
    std::u16string_view expected;
  } wide[] = {
      {tConstCache::emptyStrW, u""},
      {tConstCache::fwdSlashW, u"/"},
      {tConstCache::numericsW, u"0123456789"},
      {tConstCache::underScoreW, u"_"},
      {tConstCache::whiteSpaceW, u" \t\n"},
      {tConstCache::commaW, u","},
      {tConstCache::commaSpaceW, u", "},
      {tConstCache::colonW, u":"},
      {tConstCache::portW, u"port"},
      {tConstCache::lineW, u"line"},
      {tConstCache::unnamedTaskW, u"_unnamedTask<"},
      {tConstCache::greaterThanW, u">"},
  };
  for (const auto& [text, expected] : wide) EXPECT_EQ(text, expected);
  const struct {
    const std::string& narrow;
    std::string_view expected;
  } narrow[] = {
      {tConstCache::emptyStrMB, ""},
      {tConstCache::fwdSlashMB, "/"},
      {tConstCache::numericsMB, "0123456789"},
      {tConstCache::whiteSpaceMB, " \t\n"},
      {tConstCache::commaMB, ","},
      {tConstCache::commaSpaceMB, ", "},
  };
  for (const auto& [text, expected] : narrow) EXPECT_EQ(text, expected);
  EXPECT_TRUE(tConstCache::emptyListW.empty());
  EXPECT_TRUE(tConstCache::emptyGUID.isNull());
}

TEST(StartUp, UndoesEverythingInReverseAndBuildsItAgain) {
  nQWKVRF100::stopComponents();
  // After the stop the lookup has to miss for every name that the first test found, and the cached
  // strings are empty rather than holding their old text.
  for (const char* name : kConcreteClasses) EXPECT_FALSE(knows(name)) << name;
  EXPECT_TRUE(tConstCache::commaSpaceW.empty());
  nQWKVRF100::stopComponents();  // a second stop finds nothing to undo

  nQWKVRF100::startComponents();
  for (const char* name : kConcreteClasses) EXPECT_TRUE(knows(name)) << name;
  EXPECT_EQ(tConstCache::commaSpaceW.str(), u", ");
  nQWSDX100::tStatus2 status;
  // The status is made after the restart, so a code other than 0 can come only from this check.
  tConstCache::verifyCacheCreation(status);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
