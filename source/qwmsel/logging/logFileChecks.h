#pragma once

/// The checks of a task's log-file settings that its verification makes, so that a file that the writer
/// could not open or make is refused before the task reserves anything, with the error that opening it
/// would give, naming the path.

#include <cstdint>
#include <string>
#include <string_view>

#include "qwsdxu/tStatus2.h"

namespace nQWMSEL200 {

using nQWSDX100::tStatus2;

/// Refuses, for the logging file operation (attribute 11975), a path that names no file that the
/// operation could open or make now: -201304 for an empty path or one with a zero, a folder, a device or
/// pipe, a missing folder or, to open, a missing file; -201311 for a file that exists, to create one;
/// -201306 for a file or folder that this process may not write; -201303 for a file to open that is no
/// streaming data file. Does nothing when the status holds an error.
void checkLogFileCanOpen(const std::u16string& path, std::int32_t operation, tStatus2& status);

/// Refuses a folder, given for the next spanned log files, that cannot hold them now: -201304 for one that
/// is missing or no folder, -201306 for one that this process may not write, naming the path. Does
/// nothing when the status holds an error.
void checkLogFolderCanHoldFiles(const std::u16string& path, tStatus2& status);

/// Refuses a reservation of file space (attribute 12230, in samples of `bytesPerSample` bytes) that the
/// disk of the log file does not have now: -201305 naming the attribute, the samples asked for and the most
/// that the room holds. Does nothing when the status holds an error or the disk does not tell its room.
void checkLogReservation(const std::u16string& path, std::uint64_t samples, std::uint64_t bytesPerSample,
                         tStatus2& status);

/// Refuses a group name that the file cannot hold as it is, as UTF-8 text without a zero: -200552 naming
/// the attribute (11974), the position of the first character that it cannot hold (a zero or half of a
/// surrogate pair) and the name. Does nothing when the status holds an error.
void checkLogGroupName(std::u16string_view group, tStatus2& status);

/// Refuses a new log file asked of a task whose logging mode (attribute 11973) is `mode`, when that mode
/// logs nothing: -201298 naming the request (attribute 12266), the logging mode, its value and the modes
/// that log. Does nothing when the status holds an error or the mode logs.
void checkNewFileIsLogged(std::int32_t mode, tStatus2& status);

}  // namespace nQWMSEL200
