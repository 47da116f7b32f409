#include <gtest/gtest.h>

#include "qwobku/tObject.h"

namespace {

using nQWOBK100::tClass;

class tFirst : public virtual nQWOBK100::tObject {
  QW_CLASS(tFirst, nQWOBK100::tObject)
};
class tSecond : public virtual nQWOBK100::tObject {
  QW_CLASS(tSecond, nQWOBK100::tObject)
};
class tThird : public virtual nQWOBK100::tObject {
  QW_CLASS(tThird, nQWOBK100::tObject)
};

QW_DEFINE_CLASS(tFirst);
QW_DEFINE_CLASS(tSecond);
QW_DEFINE_CLASS(tThird);

const nQWOBK100::tRegistration kEarlier[] = {nQWOBK100::registration<tFirst>("nTest::tShared")};
// The same name again, and one of its own.
const nQWOBK100::tRegistration kLater[] = {
    nQWOBK100::registration<tSecond>("nTest::tShared"),
    nQWOBK100::registration<tThird>("nTest::tOwn"),
};

const nQWOBK100::tClassImplementation* found(const char* name) {
  std::int32_t status = 0;
  const tClass type = tClass::forName(name, status);
  EXPECT_EQ(status, type.isEmpty() ? -88302 : 0) << name;
  return type.record();
}

// Lists are enrolled when the broker is first asked, but every answer is the one that enrolling each list
// at once, in order, would give.
TEST(Enrolment, AnswersAsIfEveryListWereEnrolledWhenTaken) {
  nQWOBK100::enroll(kEarlier);
  nQWOBK100::enroll(kLater);
  // A record asked directly, before any name was looked up.
  EXPECT_TRUE(tThird::___myClassImplementation.isEnrolled());
  EXPECT_EQ(tThird::___myClassImplementation.name(), "nTest::tOwn");
  EXPECT_EQ(found("nTest::tShared"), &tFirst::___myClassImplementation);
  EXPECT_FALSE(tSecond::___myClassImplementation.isEnrolled());
  nQWOBK100::withdraw(kLater);
  nQWOBK100::withdraw(kEarlier);
  EXPECT_EQ(found("nTest::tShared"), nullptr);
}

TEST(Enrolment, AListWithdrawnBeforeAnyQueryLeavesTheNamesAsTheyWere) {
  nQWOBK100::enroll(kEarlier);
  nQWOBK100::enroll(kLater);
  // The last list goes without ever being enrolled.
  nQWOBK100::withdraw(kLater);
  EXPECT_EQ(found("nTest::tOwn"), nullptr);
  EXPECT_EQ(found("nTest::tShared"), &tFirst::___myClassImplementation);
  nQWOBK100::withdraw(kEarlier);

  // An earlier list that goes while a later one waits: the later one was refused the shared name when it
  // was taken, and withdrawing the earlier one does not hand the name over.
  nQWOBK100::enroll(kEarlier);
  nQWOBK100::enroll(kLater);
  nQWOBK100::withdraw(kEarlier);
  EXPECT_EQ(found("nTest::tShared"), nullptr);
  EXPECT_EQ(found("nTest::tOwn"), &tThird::___myClassImplementation);
  nQWOBK100::withdraw(kLater);
  EXPECT_EQ(found("nTest::tOwn"), nullptr);
}

}  // namespace
