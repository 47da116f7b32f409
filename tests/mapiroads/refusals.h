#pragma once

// What a client sees of a refused setting: the outcome of verifying a task, the report that a console
// client reads, and the channels that a task holds afterwards.

#include <initializer_list>
#include <string>
#include <vector>

#include "fixture.h"

namespace mapiroads {

/// Verifies the task and gives back the outcome.
tStatus2 verify(tTask* task);
/// The report that a console client reads, in English.
std::string reportOf(const tStatus2& status);
/// The names of the channels that the task holds.
std::vector<std::u16string> channelsOf(tTask* task);
/// Expects `status` to hold `code`, with a report that holds each of the lines.
void expectRefused(const tStatus2& status, std::int32_t code, std::initializer_list<const char*> lines);

}  // namespace mapiroads
