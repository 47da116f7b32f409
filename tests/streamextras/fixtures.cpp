/*
 * Defines, in one translation unit, what QW_CLASS declares for tRecordedActions.
 */
#include "fixtures.h"

QW_DEFINE_CLASS(streamextras::tRecordedActions);
