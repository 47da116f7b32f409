/*
 * Tests the class broker: creating objects by name, casting between virtual bases and telling an
 * object's own class. An interface and a concrete class are registered under nTest names, and the
 * fixture enrolls them before each test and withdraws them afterwards. The classes share tObject
 * as a virtual base, so the casts have to reach the same object from whichever base they start.
 */
#include <gtest/gtest.h>

#include "qwkvra/status/general.h"
#include "qwobku/interfaces.h"

namespace {

class iShape : public virtual nQWOBK100::tObject {
  QW_CLASS(iShape, nQWOBK100::tObject)
 public:
  // A pure function makes this class abstract, so the broker can know it by name but cannot create
  // it.
  virtual int corners() const = 0;
};

class tSquare : public virtual iShape, public virtual nQWOBK100::iCloneable {
  QW_CLASS(tSquare, iShape, nQWOBK100::iCloneable)
 public:
  int corners() const override { return 4; }
  nQWOBK100::iCloneable* clone(nQWOBK100::tLongStatus&) const override { return new tSquare(*this); }
};

QW_DEFINE_CLASS(iShape);
QW_DEFINE_CLASS(tSquare);

const nQWOBK100::tRegistration kClasses[] = {
    nQWOBK100::registration<iShape>("nTest::iShape"),
    nQWOBK100::registration<tSquare>("nTest::tSquare"),
};

class Broker : public testing::Test {
 protected:
  void SetUp() override { nQWOBK100::enroll(kClasses); }
  void TearDown() override { nQWOBK100::withdraw(kClasses); }
};

TEST_F(Broker, CreatesByNameAndCastsAcrossVirtualBases) {
  std::int32_t status = 0;
  nQWOBK100::tClass type = nQWOBK100::tClass::forName("nTest::tSquare", status);
  nQWOBK100::tObject* object = type.newInstance(status);
  ASSERT_EQ(status, 0);
  ASSERT_NE(object, nullptr);
  auto* shape = nQWOBK100::classCast<iShape>(object);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->corners(), 4);
  EXPECT_NE(nQWOBK100::classCast<nQWOBK100::iCloneable>(shape), nullptr);
  EXPECT_EQ(nQWOBK100::classCast<nQWOBK100::iExternalizable>(object), nullptr);
  EXPECT_EQ(object->getClass(status), type);
  type.deleteInstance(object, status);
  EXPECT_EQ(status, 0);
}

TEST_F(Broker, AnObjectBuiltDirectlyLearnsItsOwnClassOnce) {
  tSquare square;
  iShape& shape = square;
  std::int32_t failed = -1;
  EXPECT_TRUE(shape.getClass(failed).isEmpty());  // a held error attaches nothing
  EXPECT_TRUE(square.getTObjectClass(failed).isEmpty());
  std::int32_t status = 0;
  // getTObjectClass reports what is stored so far, while getClass looks the class up and stores
  // it. That is why the first answer here is empty and the one after getClass is not.
  EXPECT_TRUE(square.getTObjectClass(status).isEmpty());
  const nQWOBK100::tClass own = tSquare::staticGetClass(status);
  EXPECT_EQ(shape.getClass(status), own);  // the most derived class, asked through a base
  EXPECT_EQ(square.getTObjectClass(status), own);
  EXPECT_EQ(status, 0);

  // A class once stored stays: a copy starts afresh, the original keeps its own.
  tSquare copy(square);
  EXPECT_TRUE(copy.getTObjectClass(status).isEmpty());
  EXPECT_EQ(square.getClass(status), own);
}

TEST_F(Broker, CastsNullToNullAndEveryObjectToItsRoot) {
  EXPECT_EQ(tSquare::___CPPKRLCast(static_cast<tSquare*>(nullptr), &iShape::___classID), nullptr);
  EXPECT_EQ(tSquare::___CPPKRLCast(static_cast<tSquare*>(nullptr), &nQWOBK100::tObject::___classID), nullptr);
  tSquare square;
  const iShape& shape = square;
  // A virtual base may lie at another address than the object itself, so the expected base
  // pointers come from static_cast, not from the bare address of the square.
  EXPECT_EQ(shape.___CPPKRLDynamicCast(&nQWOBK100::tObject::___classID),
            static_cast<const nQWOBK100::tObject*>(&square));
  EXPECT_EQ(shape.___CPPKRLDynamicCast(&tSquare::___classID), &square);
  // A constant object asked through its root still answers for its most derived class.
  const nQWOBK100::tObject& root = square;
  EXPECT_EQ(root.___CPPKRLDynamicCast(&iShape::___classID), static_cast<const iShape*>(&square));
  EXPECT_EQ(root.___CPPKRLDynamicCast(&nQWOBK100::iCloneable::___classID),
            static_cast<const nQWOBK100::iCloneable*>(&square));
}

TEST_F(Broker, RefusesAbstractAndUnknownClasses) {
  // A positive status is a warning and does not stop the lookup; the error -88306 then replaces
  // the 50.
  std::int32_t status = 50;
  EXPECT_EQ(nQWOBK100::tClass::forName("nTest::iShape", status).newInstance(status), nullptr);
  EXPECT_EQ(status, -88306);
  // Cleared so that -88302 below can come from this lookup alone.
  status = 0;
  EXPECT_TRUE(nQWOBK100::tClass::forName("nTest::tCircle", status).isEmpty());
  EXPECT_EQ(status, -88302);
}

}  // namespace
