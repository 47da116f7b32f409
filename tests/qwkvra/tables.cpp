/*
 * Checks the status and usage tables for duplicates and looks up their English texts and labels.
 * The first test walks whole tables, so a row added later is covered too; the others pin single
 * entries by number.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "qwkvra/tables.h"

namespace {

// Works for both tables because the number column is passed as a pointer to member. insert reports
// whether the value was new, so a repeat shows up as false.
template <class Rows, class Number>
void expectEachOnce(const Rows& rows, Number number) {
  std::set<std::int32_t> numbers;
  std::set<std::string> names;
  for (const auto& row : rows) {
    EXPECT_TRUE(numbers.insert(row.*number).second)
        << row.*number << " has two rows, one of them " << row.name;
    EXPECT_TRUE(names.insert(row.name).second) << row.name << " names two rows";
  }
}

TEST(Tables, NoNumberHasTwoRows) {
  ASSERT_FALSE(statusRows().empty());
  ASSERT_FALSE(usageRows().empty());
  expectEachOnce(statusRows(), &tStatusRow::code);
  expectEachOnce(usageRows(), &tUsageRow::usage);
  for (const tStatusRow& row : statusRows()) {
    EXPECT_NE(row.code, 0) << row.name;
    EXPECT_FALSE(std::string_view(row.message).empty()) << row.name;
  }
}

TEST(Tables, FindMessagesAndLabels) {
  EXPECT_EQ(englishMessage(-50352), "There is not enough memory to complete the operation.");
  EXPECT_EQ(englishMessage(88800), "The end of the data, or of the room for it, was reached.");
  // An unknown number yields an empty text, which is why the rows above must have a non-empty one.
  EXPECT_EQ(englishMessage(-1), "");
  EXPECT_EQ(usageLabel(43), "Attribute");
  // 0 is a real usage, though no status row may use it as a code.
  EXPECT_EQ(usageLabel(0), "Channel");
  EXPECT_EQ(usageLabel(-7), "");
}

TEST(Tables, ACodeWithTwoMeaningsReadsTrueForBoth) {
  // Each number stands for two refusals; its text must speak of both.
  const struct {
    std::int32_t code;
    const char* first;
    const char* second;
  } cases[] = {
      {-201380, "no network device", "simulated both"},
      {-200197, "lacks the attribute", "accessory class"},
      {-200826, "TEDS data", "templates"},
      {-200088, "handle", "no task of this name was saved"},
  };
  for (const auto& [code, first, second] : cases) {
    const std::string_view message = englishMessage(code);
    EXPECT_NE(message.find(first), std::string_view::npos) << code << ": " << message;
    EXPECT_NE(message.find(second), std::string_view::npos) << code << ": " << message;
  }
}

}  // namespace
