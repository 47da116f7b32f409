#pragma once

/// Status codes of text files, folders, registry values and error-text files.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorPathOrPositionNotAccepted, -50009, "The value is not one the operation accepts: a folder that is not an absolute path (it begins neither with a drive letter nor with a single slash), or a read position setting that the buffered input does not know.")
QW_STATUS(kErrorFileOrValueUnavailable, -50204, "A file, folder or registry value could not be found, opened or read.")
QW_STATUS(kErrorFileWrittenShort, -50208, "A file could not be written completely.")
QW_STATUS(kErrorNoErrorText, -200235, "No error text is known for this status code.")
QW_STATUS(kErrorErrorTextFileDamaged, -200500, "An error-text file could not be opened or is damaged.")
QW_STATUS(kErrorBigEndianText, -223890, "The text file's encoding is not supported: big-endian texts can be neither read nor written.")
