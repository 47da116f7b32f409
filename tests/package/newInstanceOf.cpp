/*
 * Checks that newInstanceOf creates an object from a class looked up by name and returns it as the
 * wanted interface, or returns null and leaves no object behind. Each test runs with the classes
 * enrolled by SetUp and withdrawn by TearDown. The `live` counter, kept by tSquare's constructor
 * and destructor, shows whether an object was left over.
 */
#include <gtest/gtest.h>

#include "qwmuck/newInstanceOf.h"

namespace {

using nQWKVRF100::newInstanceOf;
using nQWOBK100::tClass;

int live = 0;

class iShape : public virtual nQWOBK100::tObject {
  QW_CLASS(iShape, nQWOBK100::tObject)
 public:
  virtual int corners() const = 0;
};

// tSquare does not derive from this interface, so asking for it on a square gives the
// wrong-interface case.
class iColoured : public virtual nQWOBK100::tObject {
  QW_CLASS(iColoured, nQWOBK100::tObject)
};

class tSquare : public virtual iShape {
  QW_CLASS(tSquare, iShape)
 public:
  tSquare() { ++live; }
  ~tSquare() override { --live; }
  int corners() const override { return 4; }
};

QW_DEFINE_CLASS(iShape);
QW_DEFINE_CLASS(iColoured);
QW_DEFINE_CLASS(tSquare);

// iShape is abstract but still registered, so its name can be looked up and the refusal comes from
// creating an instance. iColoured serves only as a requested type and needs no name.
const nQWOBK100::tRegistration kClasses[] = {
    nQWOBK100::registration<iShape>("nTest::iShape"),
    nQWOBK100::registration<tSquare>("nTest::tSquare"),
};

class NewInstanceOf : public testing::Test {
 protected:
  void SetUp() override { nQWOBK100::enroll(kClasses); }
  void TearDown() override {
    nQWOBK100::withdraw(kClasses);
    // The counter is not reset between tests, so an object left by one test also fails the later
    // ones.
    EXPECT_EQ(live, 0);
  }
  static tClass named(const char* name) {
    std::int32_t status = 0;
    return tClass::forName(name, status);
  }
};

TEST_F(NewInstanceOf, GivesTheWantedInterfaceAndDeletesThroughTheClass) {
  nQWSDX100::tStatus2 status;
  status.code = 200;  // a warning does not stop creation
  iShape* shape = newInstanceOf<iShape>(named("nTest::tSquare"), status);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->corners(), 4);
  EXPECT_EQ(status.code, 200);
  EXPECT_EQ(live, 1);
  nQWMAS100::deleteObjectThroughClass(shape, status);
  EXPECT_EQ(live, 0);
  EXPECT_EQ(status.code, 200);
}

TEST_F(NewInstanceOf, FailsWithoutLeavingAnObject) {
  const struct {
    const char* what;
    const char* name;
    std::int32_t held, expected;
  } cases[] = {
      {"wrong interface", "nTest::tSquare", 0, -89000},
      {"wrong interface over a warning", "nTest::tSquare", 200, -89000},
      {"an interface", "nTest::iShape", 0, -88306},
      {"an interface over a warning", "nTest::iShape", 200, -88306},
      {"a held error", "nTest::tSquare", -1, -1},
  };
  // A held warning such as 200 is replaced by the new error, while a held error such as -1 is kept
  // and still yields null.
  for (const auto& [what, name, held, expected] : cases) {
    nQWSDX100::tStatus2 status;
    status.code = held;
    EXPECT_EQ(newInstanceOf<iColoured>(named(name), status), nullptr) << what;
    EXPECT_EQ(status.code, expected) << what;
    EXPECT_EQ(live, 0) << what;
  }
}

TEST_F(NewInstanceOf, RecordsWhereTheWrongClassWasFound) {
  nQWSDX100::tStatus2 status;
  newInstanceOf<iColoured>(named("nTest::tSquare"), status);
  EXPECT_EQ(status.code, -89000);
  EXPECT_STREQ(status.getComponent(), "qwkvrfu");
  EXPECT_STREQ(status.getFile(), "source/qwmuck/newInstanceOf.cpp");
}

TEST_F(NewInstanceOf, DeletingThroughAnInterfaceIsRefused) {
  std::int32_t status = 0;
  // Even a null instance is refused, with the same code as creating through an interface.
  tClass::forName("nTest::iShape", status).deleteInstance(nullptr, status);
  EXPECT_EQ(status, -88306);
}

}  // namespace
