#pragma once

/// Status codes of the human-readable configuration: INI, JSON and tab-delimited texts and files.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorIniFileNotWritable, -50209, "The configuration file could not be created or replaced.")
QW_STATUS(kErrorIniFileReadFailed, -50207, "The configuration file could not be read completely.")
QW_STATUS(kErrorTextEncodingNotSupported, -201017, "The text encoding of the configuration is not supported.")
QW_STATUS(kErrorTimeTextMalformed, -201036, "The text does not hold a time of the form year-month-dayThour:minute:secondZ UTC.")
QW_STATUS(kErrorTimeTextNotACalendarTime, -201037, "The time in the text is not a valid calendar time.")
QW_STATUS(kErrorAttributeNamedTwice, -201055, "The object names the same attribute twice.")
QW_STATUS(kErrorObjectUnreadableWhileCollected, -201059, "A stored object could not be read completely while the configuration was saved.")
QW_STATUS(kErrorConfigurationLineMalformed, -201060, "A line of the configuration is neither a section, a key nor a comment.")
QW_STATUS(kErrorConfigurationVersionMissing, -201064, "The configuration has no header with its major and minor version.")
QW_STATUS(kErrorTableRowBeforeClassTable, -201065, "A row of values stands before the first table of objects.")
QW_STATUS(kErrorTableCellWithoutColumn, -201066, "A value stands in a column that has no name.")
QW_STATUS(kErrorTableMarkerUnknown, -201067, "The table marker names no kind of stored object.")
QW_STATUS(kErrorTableCellEscapeInvalid, -201068, "A backslash in the cell starts no known escape sequence.")
QW_STATUS(kErrorSectionNameMalformed, -201077, "The section name is not a type word, a blank and an object name.")
QW_STATUS(kErrorTypeWordUnknown, -201078, "The type word names no kind of stored object.")
QW_STATUS(kErrorAttributeTypeNotConvertible, -229778, "The value is not of the type that is needed here: an attribute type that cannot be written as text, or a custom channel property that already holds a value of another kind.")
QW_STATUS(kErrorEnumerationValueWithoutText, -229781, "The value of the enumerated attribute has no text.")
QW_STATUS(kWarningObjectUnreadableWhileCollected, 201059, "A stored object was read only in part.")
QW_STATUS(kWarningEnumerationValueWrittenInvalid, 200044, "An enumerated value without text was written as <INVALID>.")
// clang-format on
