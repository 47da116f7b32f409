#pragma once

/// Status codes of the support layer: threads, loading, folders and the registry.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorSupportOutOfMemory, -52000, "The support layer ran out of memory while building a text.")
QW_STATUS(kErrorLibraryNotLoaded, -52005, "A library or one of its entry points could not be loaded.")
QW_STATUS(kErrorResourceNotFound, -52006, "A registry value or a system folder could not be read.")
QW_STATUS(kErrorThreadNotCreated, -52008, "A thread could not be created or given its priority.")
QW_STATUS(kErrorThreadWithoutHandle, -52010, "A thread's priority was to change, but no thread is held.")
QW_STATUS(kErrorThreadStillRunning, -52016, "The thread was started before and has not been joined yet.")
