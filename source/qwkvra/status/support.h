#pragma once

/// Status codes of the support layer: threads, loading, folders and the registry.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorThreadNotCreated, -52008, "A thread could not be created or given its priority.")
QW_STATUS(kErrorThreadWithoutHandle, -52010, "A thread's priority was to change, but no thread is held.")
QW_STATUS(kErrorThreadStillRunning, -52016, "The thread was started before and has not been joined yet.")
