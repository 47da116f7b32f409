#pragma once

/// The entry points of the streaming data file library, in the order of its binding table. The library
/// exports exactly these names (its version script is made from this list) and the framework binds
/// them in this order. CALL names an entry point with its parameters; STUB one that answers
/// kVdsNotSupported and does nothing. Every entry point returns a library status (0: success).

#include <cstdint>

// clang-format off
#define QW_VDSF_ENTRY_POINTS(CALL, STUB) \
  CALL(VdsSetOS_NT, (std::int32_t kind)) \
  STUB(VdsSetAPIFlags_NT) \
  STUB(VdsOpenFilesGetCnt_NT) \
  STUB(VdsFileVersionGetById_NT) \
  STUB(VdsFileVersionGetA_NT) \
  STUB(VdsGetDllVersion_NT) \
  STUB(VdsFileOpenA_NT) \
  STUB(VdsFileOpenExA_NT) \
  STUB(VdsFileOpenInMemA_NT) \
  STUB(VdsFileInMemDumpToDiskA_NT) \
  STUB(VdsFileOpenExFileInfoA_NT) \
  STUB(VdsGetFilePathA_NT) \
  STUB(VdsFileLock_NT) \
  STUB(VdsFileDefragmentA_NT) \
  STUB(VdsFileDefragmentExA_NT) \
  STUB(VdsFileGetDefragmentProgress_NT) \
  STUB(VdsFileSetDefragmentProgressSwitch_NT) \
  STUB(VdsFileIsFragmented_NT) \
  STUB(VdsIsDefragmentNeededA_NT) \
  STUB(VdsFileFormatConvertA_NT) \
  CALL(VdsFileClose_NT, (std::uint64_t file)) \
  STUB(VdsFileGetObjCnt_NT) \
  STUB(VdsFileGetObjPathA_NT) \
  STUB(VdsFileGetObjIdFromPathA_NT) \
  STUB(VdsFilePropGetIdByNameA_NT) \
  STUB(VdsFileBufGetObjIdFromPathA_NT) \
  STUB(VdsFileDiskPropSet_NT) \
  STUB(VdsFileDiskPropGet_NT) \
  STUB(VdsFileBufIsTransactionPending_NT) \
  STUB(VdsFileBufFilterAddA_NT) \
  STUB(VdsFileBufPropFilterAddA_NT) \
  STUB(VdsFileBufFilterClear_NT) \
  STUB(VdsFileBufIteratorSet_NT) \
  STUB(VdsFileBufIteratorSetA_NT) \
  STUB(VdsFileBufIteratorGroupPathGet_NT) \
  STUB(VdsFileBufIteratorGroupPathGetA_NT) \
  STUB(VdsFileBufIteratorGroupSetActiveStatus_NT) \
  STUB(VdsFileBufRead_NT) \
  STUB(VdsFileBufReadEx_NT) \
  STUB(VdsFileBufReadMulti_NT) \
  STUB(VdsFileDataDeleteA_NT) \
  STUB(VdsFileBufClear_NT) \
  CALL(VdsFileBufFlush_NT, (std::int32_t flag, std::uint64_t file)) \
  STUB(VdsFileBufIsOutdated_NT) \
  STUB(VdsSgmtRawSet_NT) \
  STUB(VdsFileBufGetObjCnt_NT) \
  STUB(VdsFileBufGetFirstObjId_NT) \
  STUB(VdsFileBufGetNextObjId_NT) \
  STUB(VdsFileBufGetObjPathA_NT) \
  STUB(VdsFileBufSetObjPathA_NT) \
  STUB(VdsFileBufHasPathUpdate_NT) \
  STUB(VdsFileBufListGroupNamesA_NT) \
  STUB(VdsFileBufListChannelNamesA_NT) \
  STUB(VdsFileBufErrorSet_NT) \
  STUB(VdsFileBufErrorGet_NT) \
  STUB(VdsObjCreateA_NT) \
  STUB(VdsObjCreateExA_NT) \
  STUB(VdsObjCreateOrGetA_NT) \
  STUB(VdsObjCreateOrGetExA_NT) \
  STUB(VdsObjGetType_NT) \
  STUB(VdsObjGetPropCnt_NT) \
  STUB(VdsObjGetIdxCnt_NT) \
  STUB(VdsObjGetIdxCntIM_NT) \
  STUB(VdsObjSetIdx_NT) \
  CALL(VdsObjRawSet_NT, (std::int32_t type, std::uint64_t count, const void* values, std::uint64_t file, std::uint64_t object)) \
  STUB(VdsObjRawGetCnt_NT) \
  STUB(VdsObjRawGetCntIM_NT) \
  STUB(VdsObjRawMinBufSizeSet_NT) \
  STUB(VdsObjRawMinBufSizeGet_NT) \
  STUB(VdsObjRawGetType_NT) \
  STUB(VdsObjRawGetIM_NT) \
  STUB(VdsObjRawGetIM64_NT) \
  STUB(VdsObjRawSetStringA_NT) \
  STUB(VdsObjRawGetStringA_NT) \
  STUB(VdsObjRawGetString64A_NT) \
  STUB(VdsObjRawGetSize_NT) \
  STUB(VdsObjRawGetCntAll_NT) \
  STUB(VdsObjRawGetSizeAll_NT) \
  STUB(VdsPropGetIdByNameA_NT) \
  STUB(VdsPropGetInfoA_NT) \
  STUB(VdsPropGetA_NT) \
  STUB(VdsPropSetA_NT) \
  STUB(VdsCreateObjPathA_NT) \
  STUB(VdsCreateObjPathEx_NT) \
  STUB(VdsGroupNameFromObjPathA_NT) \
  STUB(VdsChannelNameFromObjPathA_NT) \
  STUB(VdsMemAlloc_NT) \
  CALL(VdsMemFree_NT, (std::uint64_t memory)) \
  STUB(VdsFileBufDump_NT) \
  STUB(VdsDbgDump_NT) \
  STUB(VdsObjHasPathUpdate_NT) \
  CALL(VdsScaleCreateLinear_NT, (double m, double b, std::uint64_t input, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreatePolynomial_NT, (const double* coefficients, std::uint32_t count, std::uint64_t input, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreateThermocouple_NT, (std::uint32_t type, std::uint32_t direction, std::uint64_t input, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreateRTD_NT, (double current, double r0, double a, double b, double c, double leadResistance, std::int32_t configuration, std::uint64_t input, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreateTable_NT, (const double* x, std::uint32_t xCount, const double* y, std::uint32_t yCount, std::uint64_t input, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreateStrain_NT, (std::uint32_t bridge, double poisson, double gageResistance, double leadResistance, double initialVoltage, double gageFactor, double gainAdjustment, double excitation, std::uint64_t input, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreateThermistor_NT, (std::int32_t configuration, std::uint32_t excitationKind, double excitation, double r1, double leadResistance, double a, double b, double c, double temperatureOffset, std::uint64_t input, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreateReciprocal_NT, (std::uint64_t input, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreateAdd_NT, (std::uint64_t first, std::uint64_t second, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreateSubtract_NT, (std::uint64_t first, std::uint64_t second, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreatePieceWisePolynomial_NT, (const double* const* pieces, const std::uint32_t* counts, std::uint32_t pieceCount, const double* ranges, std::uint32_t rangeCount, std::uint64_t input, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreateSoftwareQuarterBridgeCompletion_NT, (double r0, std::uint64_t input, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreateResistance_NT, (double leakage, std::uint64_t input, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  STUB(VdsScaleCreateGPSOffset_NT) \
  CALL(VdsScaleCreatePositionEncoder_NT, (double factor, std::uint64_t input, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreateTEDSLinear_NT, (std::int32_t mapping, double m, double b, std::uint64_t input, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreateTEDSPieceWisePolynomial_NT, (const double* const* pieces, const std::uint32_t* counts, std::uint32_t pieceCount, const double* breakpoints, std::uint32_t breakpointCount, std::uint64_t input, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreateSampleClockedPeriod_NT, (std::uint64_t first, std::uint64_t second, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreateRosetteStrain_NT, (std::uint32_t rosetteType, std::uint32_t measurementType, double orientation, std::uint64_t first, std::uint64_t second, std::uint64_t third, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreateCounterAdding_NT, (std::uint32_t dataType, std::uint64_t first, std::uint64_t second, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreateMasking_NT, (std::int32_t replacement, std::uint64_t values, std::uint64_t mask, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreateCounterStatus_NT, (std::uint64_t mask, std::uint64_t input, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreateDividing_NT, (std::uint32_t numeratorType, std::uint32_t denominatorType, std::uint64_t numerator, std::uint64_t denominator, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleCreateFormatChanging_NT, (std::uint32_t dataType, std::uint32_t stream, std::uint32_t offset, std::uint32_t sampleFormat, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsScaleSetRawWidthChunkSize_NT, (const std::uint32_t* widths, std::uint32_t count, std::uint64_t chunkSize, std::uint64_t file)) \
  CALL(VdsScaleCreateDigitalLine_NT, (std::uint32_t stream, std::uint32_t offset, std::uint32_t bit, std::uint32_t inverted, std::uint64_t file, std::uint64_t channel, std::uint64_t* scale)) \
  CALL(VdsFileInitMultiOverlaps_NT, (std::uint32_t slots, std::uint64_t file)) \
  CALL(VdsFileFlushRawData_NT, (const std::uint8_t* const* blocks, const std::uint32_t* byteCounts, std::int32_t flag, std::uint64_t file, std::uint64_t totalBytes)) \
  CALL(VdsFileWaitIOCompleted_NT, (std::uint64_t file)) \
  CALL(VdsFileFlushMetaData_NT, (std::int32_t flag, std::uint64_t file)) \
  STUB(VdsGetDiskSectorSize_NT) \
  CALL(VdsGetDskSctrSizeFromPathU_NT, (const char* path, std::uint32_t* sectorSize)) \
  CALL(VdsObjExistsU_NT, (std::uint64_t path, std::uint64_t file, std::uint32_t* exists)) \
  CALL(VdsCreateObjPathU_NT, (std::uint64_t* path, const char* group, const char* channel)) \
  CALL(VdsObjCreateOrGetU_NT, (std::uint64_t path, std::uint64_t file, std::uint64_t* object)) \
  CALL(VdsPropSetU_NT, (std::uint64_t file, std::uint64_t object, const char* name, std::int32_t type, const void* value)) \
  STUB(VdsFileGetObjIdFromPathU_NT) \
  CALL(VdsFileOpenExU_NT, (const char* path, std::int32_t mode, std::uint32_t flags, std::uint32_t version, std::uint64_t* file)) \
  STUB(VdsFileGetObjPathU_NT) \
  STUB(VdsFilePropGetIdByNameU_NT) \
  STUB(VdsFileBufGetObjIdFromPathU_NT) \
  STUB(VdsFileBufFilterAddU_NT) \
  STUB(VdsFileBufPropFilterAddU_NT) \
  STUB(VdsFileBufGetObjPathU_NT) \
  STUB(VdsObjCreateU_NT) \
  STUB(VdsObjRawSetStringU_NT) \
  STUB(VdsObjRawGetString64U_NT) \
  STUB(VdsPropGetIdByNameU_NT) \
  STUB(VdsPropGetInfoU_NT) \
  STUB(VdsPropGetU_NT) \
  STUB(VdsGroupNameFromObjPathU_NT) \
  STUB(VdsChannelNameFromObjPathU_NT) \
  STUB(VdsGetFilePathU_NT) \
  STUB(VdsFileDefragmentU_NT) \
  STUB(VdsFileDefragmentExU_NT) \
  STUB(VdsFileBufIteratorGroupPathGetU_NT) \
  STUB(VdsFileBufIteratorSetU_NT) \
  STUB(VdsObjCreateOrGetExU_NT) \
  STUB(VdsObjCreateExU_NT) \
  STUB(VdsFileOpenInMemU_NT) \
  STUB(VdsFileInMemDumpToDiskU_NT) \
  STUB(VdsFileDataDeleteU_NT) \
  STUB(VdsFileVersionGetU_NT) \
  STUB(VdsIsDefragmentNeededU_NT) \
  STUB(VdsFileFormatConvertU_NT) \
  STUB(VdsFileOpenExFileInfoU_NT) \
  STUB(VdsFileOpenU_NT) \
  STUB(VdsFileBufSetObjPathU_NT) \
  STUB(VdsFileBufListGroupNamesU_NT) \
  STUB(VdsFileBufListChannelNamesU_NT) \
  STUB(VdsObjRawGetStringU_NT) \
  STUB(VdsIsFileAdv_NT) \
  STUB(VdsAdvIsFileAsync_NT) \
  STUB(VdsAdvIsFileUnbufed_NT) \
  CALL(VdsAdvReserveFileSize_NT, (std::uint64_t bytes, std::int32_t flag, std::uint64_t file)) \
  STUB(VdsAdvConfigAsyncWrite_NT) \
  STUB(VdsAdvConfigAsyncRead_NT) \
  STUB(VdsAdvGetTotalOverlaps_NT) \
  STUB(VdsAdvSetAsyncReadTotalSize_NT) \
  STUB(VdsAdvGetReadBufSize_NT) \
  STUB(VdsAdvSetNextFilePos_NT) \
  STUB(VdsAdvWriteRawData_NT) \
  STUB(VdsAdvReadRawData_NT) \
  STUB(VdsAdvWaitFreeBuffer_NT) \
  STUB(VdsAdvRegisteAutoDelFunc_NT) \
  STUB(VdsAdvStartAsyncRead_NT) \
  STUB(VdsAdvIsAsyncReadInProcess_NT) \
  STUB(VdsAdvGetPendingOpsNum_NT) \
  STUB(VdsAdvGetFinishedOpsNum_NT) \
  STUB(VdsAdvStopAsyncRead_NT) \
  STUB(VdsAdvFileClose_NT) \
  STUB(VdsAdvFetchCompletedRead_NT) \
  STUB(VdsAdvFlushBufedMetaData_NT) \
  STUB(VdsAdvRecordBuf_NT) \
  STUB(VdsAdvGetAsyncDataMode_NT) \
  STUB(VdsAdvDecreaseConstBufRefNum_NT) \
  STUB(VdsAdvGetConstCopiedBufPtr_NT) \
  STUB(VdsEDVRGetRawSizeToRead_NT) \
  STUB(VdsEDVRConfigAsyncWrite_NT) \
  STUB(VdsEDVRConfigAsyncRead_NT) \
  STUB(VdsEDVRWriteRawData_NT) \
  STUB(VdsEDVRReadRawData_NT) \
  STUB(VdsEDVRRegisterReleaseFunc_NT) \
  STUB(VdsEDVRRegisterUnlockFunc_NT) \
  STUB(VdsEDVRRegisterDataRefContext_NT) \
  STUB(VdsEDVRReleaseDataRefIfNotPending_NT) \
  STUB(VdsEDVRGetPendingOpsNum_NT) \
  STUB(VdsAdvIsEDVRAsyncIOConfigured_NT) \
  STUB(VdsAdvClearIdx_NT) \
  STUB(VdsAdvMTGetCallbackThreadId_NT) \
  STUB(VdsConvertToFullType_NT) \
  STUB(VdsGetLengthOfType_NT) \
  STUB(VdsAdvMTGetRawSizeToRead_NT) \
  STUB(VdsAdvMTConfigAsyncWrite_NT) \
  STUB(VdsAdvMTConfigAsyncRead_NT) \
  STUB(VdsAdvMTWriteRawData_NT) \
  STUB(VdsAdvMTReadRawData_NT) \
  STUB(VdsAdvMTGetPendingOpsNum_NT) \
  STUB(VdsAdvMTIsAsyncIOConfigured_NT) \
  STUB(VdsFileIsSubObjSkippedA_NT) \
  STUB(VdsFileIsSubObjSkippedU_NT) \
  STUB(VdsFileInMemReadBytes_NT) \
  STUB(VdsIsFileInMem_NT) \
  STUB(VdsFileInMemBlockSizeSet_NT) \
  STUB(VdsFileInMemBlockSizeGet_NT)
// clang-format on
