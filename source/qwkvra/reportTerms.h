#pragma once

/// The auxiliary terms of the string packs: the words and labels of the report layout, each with its
/// English text. Those that end a piece of text carry their own punctuation.

#include "qwkvra/rows.h"

// clang-format off
QW_TERM(kTermListSeparator, 0, ", ")
QW_TERM(kTermMessageHeader, 3, "Message:")
QW_TERM(kTermSecondaryTextHeader, 4, "More information:")
QW_TERM(kTermFileHeader, 5, "File: ")
QW_TERM(kTermLineHeader, 6, "Line: ")
QW_TERM(kTermStatusCodeHeader, 7, "Status code: ")
QW_TERM(kTermExtraTextHeader, 8, "Details: ")
QW_TERM(kTermUnknownDevice, 9, "(unknown device)")
QW_TERM(kTermAllowedValuesHeader, 12, "Allowed values: ")
QW_TERM(kTermRangeSeparator, 14, " to ")
QW_TERM(kTermIntervalHeader, 15, "Step: ")
QW_TERM(kTermNoValueAllowed, 17, "none")
QW_TERM(kTermCallStackHeader, 18, "Call stack:")
QW_TERM(kTermConflictingAttributesHeader, 19, "These attribute settings conflict:")
QW_TERM(kTermLabelSuffix, 20, ": ")
QW_TERM(kTermMinimumHeader, 21, "Minimum: ")
QW_TERM(kTermMaximumHeader, 22, "Maximum: ")
QW_TERM(kTermComponentHeader, 23, "Component: ")
QW_TERM(kTermEmptyText, 24, "\"\"")
QW_TERM(kTermEmptyList, 26, "(none)")
/// What a carried status says when it is the other side's own mark that it finished the stream.
QW_TERM(kTermStreamFinishedByOtherSide, 27, "The other side of the stream finished it without an error.")
/// The message of code 0, which the status string table gives in each language.
QW_TERM(kTermOperationSucceeded, 1000, "The operation completed without an error.")
// clang-format on
