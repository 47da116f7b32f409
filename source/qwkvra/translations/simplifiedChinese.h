// The simplified-Chinese texts of the reports. A row names the constant of the English row, the English text
// that it translates, and the translation, which keeps every placeholder and value marker of the English. No
// include guard: qwkvra/translations.cpp includes it as data.

// clang-format off

// qwkvra/status/accessories.h
QW_TRANSLATED_MESSAGE(kErrorTedsMalformed, "The TEDS data is malformed or ends before one of its fields.", "TEDS 数据格式错误，或在某个字段之前结束。")
QW_TRANSLATED_MESSAGE(kErrorVirtualTedsFileUnreadable, "The virtual TEDS file cannot be opened.", "无法打开虚拟 TEDS 文件。")
QW_TRANSLATED_MESSAGE(kErrorVirtualTedsTemplatesInvalid, "The templates of the virtual TEDS file cannot be read.", "无法读取虚拟 TEDS 文件的模板。")
QW_TRANSLATED_MESSAGE(kErrorVirtualTedsPathEmpty, "No virtual TEDS file was named.", "未指定虚拟 TEDS 文件。")
QW_TRANSLATED_MESSAGE(kErrorVirtualTedsNotSupported, "The device does not support virtual TEDS on its channels.", "该设备的通道不支持虚拟 TEDS。")
QW_TRANSLATED_MESSAGE(kErrorConnectorOutOfRange, "The device has no accessory connector of that number.", "该设备没有此编号的附件连接器。")
QW_TRANSLATED_MESSAGE(kErrorAccessoryConnectorTaken, "Another accessory is plugged into the same connector of the device.", "该设备的同一连接器上已插有另一个附件。")
QW_TRANSLATED_MESSAGE(kErrorAccessorySettingUnsupported, "The accessory's class does not support one of its settings.", "附件的类不支持其某项设置。")
QW_TRANSLATED_MESSAGE(kErrorTEDSCommunicationUnsupported, "The device cannot read TEDS through that connector.", "该设备无法通过该连接器读取 TEDS。")
QW_TRANSLATED_MESSAGE(kErrorTEDSInterfaceTooManyChannels, "The TEDS interface lists more channels than its class serves.", "TEDS 接口列出的通道多于其类所能服务的数量。")
QW_TRANSLATED_MESSAGE(kErrorTEDSChannelServedTwice, "Another TEDS interface already serves the channel.", "另一个 TEDS 接口已在服务该通道。")
QW_TRANSLATED_MESSAGE(kErrorTEDSInterfaceAddressOutOfRange, "The address of the TEDS interface lies outside 0 to 23.", "TEDS 接口的地址超出 0 到 23 的范围。")
QW_TRANSLATED_MESSAGE(kErrorBootLoaderNumberInUse, "Another boot loader of the destination has this identification number.", "目标中的另一个引导加载程序具有此标识号。")

// qwkvra/status/attributeAccess.h
QW_TRANSLATED_MESSAGE(kErrorSeveralDevicesForOneAttribute, "The request names more than one device, or the device named has several objects of this attribute; name exactly one.", "请求指定了多个设备，或所指定的设备具有该属性的多个对象；请只指定一个。")
QW_TRANSLATED_MESSAGE(kErrorNoSingleDeviceAttribute, "No device was named and the task does not have exactly one object of this attribute; name the device.", "未指定设备，而任务中该属性的对象不是恰好一个；请指定设备。")
QW_TRANSLATED_MESSAGE(kErrorNoSingleChannelAttribute, "No channel was named and the task does not have exactly one object of this attribute; name the channel.", "未指定通道，而任务中该属性的对象不是恰好一个；请指定通道。")
QW_TRANSLATED_MESSAGE(kErrorSeveralChannelsForOneAttribute, "The request names more than one channel, or the channel named has several objects of this attribute; name exactly one.", "请求指定了多个通道，或所指定的通道具有该属性的多个对象；请只指定一个。")
QW_TRANSLATED_MESSAGE(kErrorNamedChannelsDisagree, "The channels named have different values for this attribute; ask for one channel at a time.", "所指定的各通道在该属性上的值不同；请每次查询一个通道。")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelsDisagree, "The channels of the task have different values for this attribute; ask for one channel at a time.", "任务的各通道在该属性上的值不同；请每次查询一个通道。")
QW_TRANSLATED_MESSAGE(kErrorChannelPartsDisagree, "The parts of the channel named have different values for this attribute.", "所指定通道的各部分在该属性上的值不同。")
QW_TRANSLATED_MESSAGE(kErrorMasterDevicesDisagree, "The devices of the task have different values for this attribute; ask for one device at a time.", "任务的各设备在该属性上的值不同；请每次查询一个设备。")
QW_TRANSLATED_MESSAGE(kErrorSoftwareTriggerUnknown, "The software trigger is not one that a task can be sent.", "该软件触发不是可以发送给任务的触发。")
QW_TRANSLATED_MESSAGE(kErrorSoftwareTriggerNotSupported, "The device does not support this software trigger.", "设备不支持该软件触发。")
QW_TRANSLATED_MESSAGE(kErrorSignalNotExportable, "The signal is not one that a task can export.", "该信号不是任务可以导出的信号。")
QW_TRANSLATED_MESSAGE(kErrorSignalExportNotSupported, "The devices of the task cannot export this signal.", "任务的设备无法导出该信号。")
QW_TRANSLATED_MESSAGE(kErrorTaskNotSingleChannel, "No channel was named and the task does not have exactly one channel; name the channel.", "未指定通道，而任务的通道不是恰好一个；请指定通道。")
QW_TRANSLATED_MESSAGE(kErrorSeveralChannelsNamed, "The request names more than one channel; name exactly one.", "请求指定了多个通道；请只指定一个。")
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelsNotCommitted, "The physical channels of a channel can be changed only while the task is committed.", "通道的物理通道只能在任务处于已提交状态时更改。")
QW_TRANSLATED_MESSAGE(kErrorProjectChannelNotFound, "The project holds no channel of that name.", "项目中没有该名称的通道。")
QW_TRANSLATED_MESSAGE(kErrorProjectChannelWithoutDataType, "The measurement of the project channel has no data type that a project can store.", "项目通道的测量没有项目可以存储的数据类型。")
QW_TRANSLATED_MESSAGE(kErrorChannelHasNoDataSheet, "The physical channel has no sensor data sheet (TEDS).", "物理通道没有传感器数据表 (TEDS)。")

// qwkvra/status/attributes.h
QW_TRANSLATED_MESSAGE(kErrorAttributeChangedWhileRunning, "The attribute cannot be changed while the task is running.", "任务运行期间不能更改该属性。")
QW_TRANSLATED_MESSAGE(kErrorAttributeNotRetrievable, "The value of the attribute can be read back only while the task holds its resources and is not being verified.", "只有在任务占有其资源且未在验证时，才能读回该属性的值。")

// qwkvra/status/broker.h
QW_TRANSLATED_MESSAGE(kErrorObjectsNestedTooDeeply, "The objects in the data are nested more deeply than a reader accepts.", "数据中对象的嵌套深度超出了读取器所能接受的程度。")
QW_TRANSLATED_MESSAGE(kErrorListenerNameTaken, "A socket listener of that name is already registered.", "该名称的套接字监听器已经注册。")
QW_TRANSLATED_MESSAGE(kErrorListenerNotFound, "No socket listener of that name is registered.", "没有注册该名称的套接字监听器。")
QW_TRANSLATED_MESSAGE(kErrorHostUnreachable, "The remote-call server of that host cannot be reached.", "无法连接该主机的远程调用服务器。")

// qwkvra/status/channelCreation.h
QW_TRANSLATED_MESSAGE(kErrorNoPhysicalChannels, "The physical channel string names no channel.", "物理通道字符串没有指定任何通道。")
QW_TRANSLATED_MESSAGE(kErrorPortWithoutLines, "One channel per line was asked for, but the physical channel names a whole port. Name its lines, as in port0/line0:7.", "请求的是每条线路一个通道，但物理通道指定的是整个端口。请指定其线路，例如 port0/line0:7。")
QW_TRANSLATED_MESSAGE(kErrorChannelTypeNotSet, "The channel type could not be set on the new channel.", "无法在新通道上设置通道类型。")
QW_TRANSLATED_MESSAGE(kErrorInputMeasurementTypeNotSet, "The measurement type could not be set on the new input channel.", "无法在新输入通道上设置测量类型。")
QW_TRANSLATED_MESSAGE(kErrorOutputTypeNotSet, "The output type could not be set on the new output channel.", "无法在新输出通道上设置输出类型。")
QW_TRANSLATED_MESSAGE(kErrorLineGroupingInvalid, "The line grouping is neither one channel per line nor one channel for all lines.", "线路分组既不是每条线路一个通道，也不是所有线路一个通道。")
QW_TRANSLATED_MESSAGE(kErrorChannelTypeMismatch, "The task already holds channels of another type. A task holds channels of one type only.", "任务中已有另一种类型的通道。一个任务只能包含一种类型的通道。")
QW_TRANSLATED_MESSAGE(kErrorTrailingNumberTooLarge, "The number at the end of the name is too large.", "名称末尾的数字太大。")
QW_TRANSLATED_MESSAGE(kErrorChannelStringEmpty, "A channel string expands to no channel.", "通道字符串展开后没有任何通道。")
QW_TRANSLATED_MESSAGE(kErrorMoreThanOnePhysicalChannel, "The string names more than one physical channel where one is required.", "在只需要一个物理通道的地方，字符串指定了多个物理通道。")
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelWithoutTEDS, "The physical channel cannot carry a sensor data sheet.", "该物理通道不能带有传感器数据表。")
QW_TRANSLATED_MESSAGE(kErrorNoRosetteMeasurementType, "No rosette measurement type was requested; a strain rosette needs at least one.", "未请求任何花瓣测量类型；应变花至少需要一个。")
QW_TRANSLATED_MESSAGE(kErrorChannelsOnSeveralDevices, "The channels lie on more than one device; they must all be on one device.", "这些通道位于多个设备上；它们必须全部位于一个设备上。")

// qwkvra/status/classAccessors.h
QW_TRANSLATED_MESSAGE(kErrorLoadedChannelUnnamed, "The channel depends on another channel but does not name it.", "该通道依赖另一个通道，但没有指定它。")
QW_TRANSLATED_MESSAGE(kErrorExpertChannelKindMissing, "The channel names the channels it depends on but not what kind of dependency it is.", "该通道指定了它所依赖的通道，但没有指定依赖的种类。")
QW_TRANSLATED_MESSAGE(kErrorTwoDependenciesExpected, "This kind of channel depends on exactly two other channels.", "这种通道恰好依赖两个其他通道。")
QW_TRANSLATED_MESSAGE(kErrorThreeDependenciesExpected, "This kind of channel depends on exactly three other channels.", "这种通道恰好依赖三个其他通道。")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelCannotBeLocked, "A channel of a task cannot be locked on its own; lock the task instead.", "任务中的通道不能单独锁定；请改为锁定任务。")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelCannotBeProtected, "A channel of a task cannot be protected against deletion on its own; protect the task instead.", "任务中的通道不能单独设置删除保护；请改为保护任务。")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelGlobalOnlySetting, "The setting is only for global channels, not for a channel of a task.", "该设置仅用于全局通道，不适用于任务中的通道。")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelAuthor, "A channel of a task has no author of its own; the task's author applies.", "任务中的通道没有自己的作者；以任务的作者为准。")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelGlobalOnlySetting8979, "This setting is only for global channels, not for a channel of a task.", "此设置仅用于全局通道，不适用于任务中的通道。")

// qwkvra/status/classReaders.h
QW_TRANSLATED_MESSAGE(kErrorDeviceNotPresentOnDiscoverableBus, "The device is configured but not present, although the system finds devices of its bus by itself.", "设备已配置但不存在，尽管系统会自行查找其总线上的设备。")
QW_TRANSLATED_MESSAGE(kErrorTableScaleListLengths, "The scaled values and the raw values of the table scale differ in number.", "表标度的标度值与原始值个数不同。")
QW_TRANSLATED_MESSAGE(kErrorForwardCoefficientsEmpty, "The polynomial scale has no forward coefficients.", "多项式标度没有正向系数。")
QW_TRANSLATED_MESSAGE(kErrorReverseCoefficientsEmpty, "The polynomial scale has no reverse coefficients.", "多项式标度没有反向系数。")
QW_TRANSLATED_MESSAGE(kErrorSettingNamesForeignChannel, "A task setting names a channel of the task that the task does not hold.", "任务的某项设置指定了任务中并不包含的任务通道。")
QW_TRANSLATED_MESSAGE(kErrorRequiredAttributeMissing, "The stored object lacks an attribute that it needs.", "存储的对象缺少它所需的属性。")
QW_TRANSLATED_MESSAGE(kErrorProductTypeAndNumberDisagree, "The product type and the product number of the device name different classes.", "设备的产品类型与产品编号指向不同的类。")
QW_TRANSLATED_MESSAGE(kErrorProductTypeUnknown, "No device class of the destination has this product type, or the stored class is not the one it names.", "目标中没有具有该产品类型的设备类，或存储的类不是该产品类型所指的类。")
QW_TRANSLATED_MESSAGE(kErrorProductNumberUnknown, "No device class of the destination has this product number.", "目标中没有具有该产品编号的设备类。")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelListMissing, "The task has no channel list.", "任务没有通道列表。")
QW_TRANSLATED_MESSAGE(kErrorChannelOfAnotherTask, "The task lists a channel that belongs to another task.", "任务列出了属于另一个任务的通道。")
QW_TRANSLATED_MESSAGE(kErrorChannelTaskMissing, "The task that the channel belongs to is not stored.", "通道所属的任务未被存储。")
QW_TRANSLATED_MESSAGE(kErrorChannelListedTwice, "The task's channel list holds a channel twice.", "任务的通道列表中同一通道出现了两次。")
QW_TRANSLATED_MESSAGE(kErrorSecondListNamesTwice, "The task's second channel list holds a channel twice.", "任务的第二个通道列表中同一通道出现了两次。")
QW_TRANSLATED_MESSAGE(kErrorChannelListEmpty, "The task's channel list is empty.", "任务的通道列表为空。")
QW_TRANSLATED_MESSAGE(kErrorSecondListNotPartOfChannels, "The task's second channel list is not a proper part of its channel list.", "任务的第二个通道列表不是其通道列表的真子集。")
QW_TRANSLATED_MESSAGE(kErrorIVISimulationNotAllowed, "The device's class does not allow instrument-driver simulation.", "设备的类不允许由仪器驱动程序进行仿真。")
QW_TRANSLATED_MESSAGE(kErrorClassNotSupportedOnPlatform, "The device's class is not supported on the platform of the storage.", "设备的类在该存储的平台上不受支持。")
QW_TRANSLATED_MESSAGE(kErrorChannelNotListedByTask, "The task that the channel belongs to does not list it.", "通道所属的任务没有列出该通道。")
QW_TRANSLATED_MESSAGE(kErrorReferencedObjectsMissing, "Objects that the stored object names are not stored.", "存储的对象所指定的对象未被存储。")
QW_TRANSLATED_MESSAGE(kErrorNetworkNameInUse, "Another device of the same class has this network name.", "同一类的另一个设备已使用该网络名称。")
QW_TRANSLATED_MESSAGE(kErrorNetworkAddressInUse, "Another device of the same class has this network address.", "同一类的另一个设备已使用该网络地址。")
QW_TRANSLATED_MESSAGE(kErrorNetworkIdentifierInUse, "Another device of the same class has this network identifier.", "同一类的另一个设备已使用该网络标识符。")
QW_TRANSLATED_MESSAGE(kErrorBothSimulations, "A device cannot be simulated both by the driver and by the instrument driver.", "设备不能同时由驱动程序和仪器驱动程序仿真。")
QW_TRANSLATED_MESSAGE(kErrorDeviceIdentifierInUse, "Another device of the destination has this identifier.", "目标中的另一个设备已使用该标识符。")

// qwkvra/status/conditioning.h
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicatorAddressInUse, "Another chassis or interface already uses this address on the same communicating device.", "同一通信设备上的另一个机箱或接口已在使用此地址。")
QW_TRANSLATED_MESSAGE(kErrorLMBRSlotOutOfRange, "The slot is not one of the chassis's slots.", "该插槽不是机箱的插槽。")
QW_TRANSLATED_MESSAGE(kErrorLMBRChannelOffsetWithoutParallelMode, "A cabled channel offset is given for a module that is not digitized in parallel.", "为未以并行方式数字化的模块指定了接线通道偏移。")
QW_TRANSLATED_MESSAGE(kErrorLMBRModuleSimulationDiffersFromChassis, "The module's simulated setting differs from that of its chassis.", "模块的仿真设置与其机箱的设置不同。")
QW_TRANSLATED_MESSAGE(kErrorLMBRSystemStorageRefusesDigitizingModule, "A digitizing module cannot be copied into the system configuration.", "数字化模块不能复制到系统配置中。")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicatorOnWrongBus, "The communicating device is not on a bus that this communication mode can use.", "通信设备不在此通信模式可以使用的总线上。")
QW_TRANSLATED_MESSAGE(kErrorLMBRChassisAddressTooHigh, "The chassis address is above the highest address allowed.", "机箱地址高于允许的最高地址。")
QW_TRANSLATED_MESSAGE(kErrorSimulationDiffersFromRelative, "The object's simulated setting differs from that of an object that it communicates through, is cabled to or joins.", "对象的仿真设置与其通信所经由的对象、与其电缆连接的对象或其连接的对象的设置不同。")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommModeUnsupported, "The chassis does not support this communication mode.", "机箱不支持此通信模式。")
QW_TRANSLATED_MESSAGE(kErrorLMBRDigitizerCannotDigitizeOffset, "The digitizing device cannot digitize the module at this cabled channel offset.", "数字化设备无法在此接线通道偏移下对模块进行数字化。")
QW_TRANSLATED_MESSAGE(kErrorLMBRDigitizerCannotMultiplex, "The digitizing device cannot digitize the module in multiplexed mode.", "数字化设备无法以多路复用方式对模块进行数字化。")
QW_TRANSLATED_MESSAGE(kErrorLMBRDigitizationUnsupported, "The module cannot be digitized this way or by this digitizer.", "模块无法以这种方式或由此数字化器进行数字化。")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicationSlotNeedsOffsetZero, "A module in the communication slot, digitized by the communicating device, needs the first cabled channel offset.", "位于通信插槽并由通信设备数字化的模块需要使用第一个接线通道偏移。")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicatorUnsupported, "The communicating device cannot drive a signal-conditioning chassis.", "通信设备无法驱动信号调理机箱。")
QW_TRANSLATED_MESSAGE(kErrorLMBRChassisWithoutModules, "The chassis holds no module that can carry its communication.", "机箱中没有可承载其通信的模块。")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicatorNotPresent, "The communicating device is configured but not present.", "通信设备已配置但不存在。")

// qwkvra/status/conversions.h
QW_TRANSLATED_MESSAGE(kErrorConversionToNarrow, "A text could not be converted to the narrow code page.", "无法将文本转换为窄字符代码页。")
QW_TRANSLATED_MESSAGE(kErrorConversionToWide, "A text could not be converted to wide characters.", "无法将文本转换为宽字符。")

// qwkvra/status/deviceClients.h
QW_TRANSLATED_MESSAGE(kErrorDriverNotInstalled, "The driver software of the device is not installed.", "设备的驱动程序软件未安装。")
QW_TRANSLATED_MESSAGE(kErrorNoCalibrationInterface, "The device does not support the requested calibration operation.", "设备不支持所请求的校准操作。")
QW_TRANSLATED_MESSAGE(kErrorNoDriverClient, "The device has no driver client: its driver offers no device-level operations.", "设备没有驱动程序客户端：其驱动程序不提供设备级操作。")
QW_TRANSLATED_MESSAGE(kWarningNetworkDeviceAlreadyStored, "The network device is in the configuration already; its stored name is returned.", "网络设备已在配置中；返回其已存储的名称。")
QW_TRANSLATED_MESSAGE(kErrorObjectNotInStore, "The configuration store holds no object of that GUID.", "配置存储中没有该 GUID 的对象。")
QW_TRANSLATED_MESSAGE(kErrorNoClassForProductNumber, "No device class has the product number that the network device reports.", "没有设备类具有网络设备报告的产品编号。")

// qwkvra/status/deviceTasks.h
QW_TRANSLATED_MESSAGE(kErrorDeviceNotInTask, "The device is not one of the task's devices.", "该设备不是任务的设备之一。")
QW_TRANSLATED_MESSAGE(kErrorDeviceAlreadyInTask, "A device of that name is already in the task.", "任务中已有该名称的设备。")

// qwkvra/status/devices.h
QW_TRANSLATED_MESSAGE(kErrorDeviceAttributeMissing, "The device holds no usable value for the requested attribute.", "设备没有所请求属性的可用值。")
QW_TRANSLATED_MESSAGE(kWarningDeviceNotFound, "No device with the requested identity was found.", "未找到具有所请求标识的设备。")

// qwkvra/status/driverServices.h
QW_TRANSLATED_MESSAGE(kErrorDeviceIdentifierNotFound, "No device with that identifier is known to the driver services.", "驱动程序服务中没有具有该标识符的已知设备。")

// qwkvra/status/errorText.h
QW_TRANSLATED_MESSAGE(kErrorMemoryFull, "The memory for a text or a record ran out.", "用于文本或记录的内存已耗尽。")
QW_TRANSLATED_MESSAGE(kErrorInvalidParameter, "A parameter passed to a support function is not valid.", "传递给支持函数的参数无效。")
QW_TRANSLATED_MESSAGE(kErrorResourceNotFound, "A folder, file, registry value or entry point that the operation needs was not found.", "未找到操作所需的文件夹、文件、注册表值或入口点。")
QW_TRANSLATED_MESSAGE(kErrorUnsupportedFormat, "The text is not in a format that the conversion supports.", "文本的格式不是该转换所支持的格式。")

// qwkvra/status/events.h
QW_TRANSLATED_MESSAGE(kErrorEventSampleIntervalZero, "The number of samples between two every-N-samples events must be greater than zero.", "两次每 N 个采样事件之间的采样数必须大于零。")
QW_TRANSLATED_MESSAGE(kErrorSignalEventOnDevices, "The devices of the task already carry a signal event; the new registration replaced it on them.", "任务的设备上已有信号事件；新的注册已在这些设备上将其替换。")
QW_TRANSLATED_MESSAGE(kErrorSignalEventRegistered, "A signal event is already registered for the task; unregister it first.", "任务已注册信号事件；请先取消注册。")
QW_TRANSLATED_MESSAGE(kErrorDoneEventRegistered, "A done event is already registered for the task; unregister it first.", "任务已注册完成事件；请先取消注册。")
QW_TRANSLATED_MESSAGE(kErrorAcquiredSamplesEventRegistered, "An every-N-samples-acquired event is already registered for the task; unregister it first.", "任务已注册每采集 N 个采样时触发的事件；请先取消注册。")
QW_TRANSLATED_MESSAGE(kErrorTransferredSamplesEventRegistered, "An every-N-samples-transferred event is already registered for the task; unregister it first.", "任务已注册每传输 N 个采样时触发的事件；请先取消注册。")
QW_TRANSLATED_MESSAGE(kErrorTransferredSamplesEventUnsupported, "The devices of the task cannot report every N samples transferred from the buffer.", "任务的设备无法在每从缓冲区传输 N 个采样时进行报告。")
QW_TRANSLATED_MESSAGE(kErrorAcquiredSamplesEventUnsupported, "The devices of the task cannot report every N samples acquired into the buffer.", "任务的设备无法在每向缓冲区采集 N 个采样时进行报告。")
QW_TRANSLATED_MESSAGE(kErrorSignalEventUnsupported, "The devices of the task cannot report signal events.", "任务的设备无法报告信号事件。")
QW_TRANSLATED_MESSAGE(kErrorSignalEventSignalRefused, "The devices of the task cannot report this signal as an event.", "任务的设备无法将该信号作为事件报告。")

// qwkvra/status/files.h
QW_TRANSLATED_MESSAGE(kErrorPathOrPositionNotAccepted, "The value is not one the operation accepts: a folder that is not an absolute path (it begins neither with a drive letter nor with a single slash), or a read position setting that the buffered input does not know.", "该值不是操作所接受的值：不是绝对路径的文件夹（既不以驱动器号开头，也不以单个斜杠开头），或缓冲输入无法识别的读取位置设置。")
QW_TRANSLATED_MESSAGE(kErrorFileOrValueUnavailable, "A file, folder or registry value could not be found, opened or read.", "无法找到、打开或读取文件、文件夹或注册表值。")
QW_TRANSLATED_MESSAGE(kErrorFileWrittenShort, "A file could not be written completely.", "无法完整写入文件。")
QW_TRANSLATED_MESSAGE(kErrorNoErrorText, "No error text is known for this status code.", "该状态代码没有已知的错误文本。")
QW_TRANSLATED_MESSAGE(kErrorErrorTextFileDamaged, "An error-text file could not be opened or is damaged.", "无法打开错误文本文件，或该文件已损坏。")
QW_TRANSLATED_MESSAGE(kErrorBigEndianText, "The text file's encoding is not supported: big-endian texts can be neither read nor written.", "不支持该文本文件的编码：大端序文本既不能读取也不能写入。")

// qwkvra/status/fit.h
QW_TRANSLATED_MESSAGE(kErrorFitNoMemory, "The scratch storage of a numerical computation cannot be allocated.", "无法分配数值计算的工作存储区。")
QW_TRANSLATED_MESSAGE(kErrorFitSizeTooSmall, "A size or count of a numerical computation is below 1.", "数值计算的大小或计数小于 1。")
QW_TRANSLATED_MESSAGE(kErrorFitNegativeDimension, "A matrix product was given a negative dimension.", "矩阵乘积被指定了负的维数。")
QW_TRANSLATED_MESSAGE(kErrorFitNoCoefficients, "A fit must solve for at least one coefficient.", "拟合必须至少求解一个系数。")
QW_TRANSLATED_MESSAGE(kErrorFitTooFewPoints, "There are too few points for the number of coefficients to fit.", "相对于要拟合的系数个数，点数太少。")
QW_TRANSLATED_MESSAGE(kErrorFitSingular, "The matrix is singular: a triangular factor has a zero on its diagonal.", "矩阵是奇异的：某个三角因子的对角线上有零。")
QW_TRANSLATED_MESSAGE(kErrorFitPointCountTooLarge, "The number of points is too large for a fit.", "点数太多，无法进行拟合。")
QW_TRANSLATED_MESSAGE(kErrorFitUnknownMode, "The algorithm or mode code is not one of the known codes.", "算法或模式代码不是已知代码之一。")
QW_TRANSLATED_MESSAGE(kErrorFitNoConvergence, "The singular value decomposition did not converge.", "奇异值分解未收敛。")
QW_TRANSLATED_MESSAGE(kErrorFitInvalidValues, "The data holds infinite, NaN or extreme values.", "数据包含无穷大、NaN 或极端值。")
QW_TRANSLATED_MESSAGE(kErrorFitNotPositiveDefinite, "The matrix is not positive definite or is ill-conditioned.", "矩阵不是正定矩阵，或是病态矩阵。")
QW_TRANSLATED_MESSAGE(kErrorFitNegativeCount, "The polynomial order or the number of fixed coefficients is negative.", "多项式阶数或固定系数的个数为负。")
QW_TRANSLATED_MESSAGE(kErrorFitNaNInData, "The data of a median holds NaN.", "中位数的数据包含 NaN。")
QW_TRANSLATED_MESSAGE(kErrorFitRobustFailed, "The robust fit failed: its residual is invalid or too many points lost their weight.", "稳健拟合失败：其残差无效，或失去权重的点太多。")
QW_TRANSLATED_MESSAGE(kWarningFitZeroPivot, "A column of the LU factorisation had no nonzero pivot.", "LU 分解的某一列没有非零主元。")
QW_TRANSLATED_MESSAGE(kWarningFitOrderLimited, "Only the powers up to 25 are fitted; the higher coefficients are 0.", "只拟合最高到 25 次的幂；更高次的系数为 0。")

// qwkvra/status/general.h
QW_TRANSLATED_MESSAGE(kErrorMissingObject, "An object that the operation needs is missing.", "缺少操作所需的对象。")
QW_TRANSLATED_MESSAGE(kErrorInvalidArgument, "An argument or a stored value is not valid for this operation.", "参数或存储的值对该操作无效。")
QW_TRANSLATED_MESSAGE(kErrorUnsupported, "The requested kind of operation or value is not supported.", "不支持所请求种类的操作或值。")
QW_TRANSLATED_MESSAGE(kErrorOutOfMemory, "There is not enough memory to complete the operation.", "内存不足，无法完成该操作。")
QW_TRANSLATED_MESSAGE(kErrorClassNotFound, "No class of the requested name is registered.", "没有注册所请求名称的类。")
QW_TRANSLATED_MESSAGE(kErrorAbstractClass, "The class is abstract: it has no objects to create or delete.", "该类是抽象类：它没有可创建或删除的对象。")
QW_TRANSLATED_MESSAGE(kErrorWrongClass, "The object is not of the requested class.", "对象不属于所请求的类。")
QW_TRANSLATED_MESSAGE(kWarningEndOfData, "The end of the data, or of the room for it, was reached.", "已到达数据的末尾，或其存放空间的末尾。")

// qwkvra/status/humanReadable.h
QW_TRANSLATED_MESSAGE(kErrorIniFileNotWritable, "The configuration file could not be created or replaced.", "无法创建或替换配置文件。")
QW_TRANSLATED_MESSAGE(kErrorIniFileReadFailed, "The configuration file could not be read completely.", "无法完整读取配置文件。")
QW_TRANSLATED_MESSAGE(kErrorTextEncodingNotSupported, "The text encoding of the configuration is not supported.", "不支持该配置的文本编码。")
QW_TRANSLATED_MESSAGE(kErrorTimeTextMalformed, "The text does not hold a time of the form year-month-dayThour:minute:secondZ UTC.", "文本中没有 年-月-日T时:分:秒Z UTC 形式的时间。")
QW_TRANSLATED_MESSAGE(kErrorTimeTextNotACalendarTime, "The time in the text is not a valid calendar time.", "文本中的时间不是有效的日历时间。")
QW_TRANSLATED_MESSAGE(kErrorAttributeNamedTwice, "The object names the same attribute twice.", "对象两次指定了同一属性。")
QW_TRANSLATED_MESSAGE(kErrorObjectUnreadableWhileCollected, "A stored object could not be read completely while the configuration was saved.", "保存配置时，无法完整读取某个存储的对象。")
QW_TRANSLATED_MESSAGE(kErrorConfigurationLineMalformed, "A line of the configuration is neither a section, a key nor a comment.", "配置中的某一行既不是节，也不是键或注释。")
QW_TRANSLATED_MESSAGE(kErrorConfigurationVersionMissing, "The configuration has no header with its major and minor version.", "配置中没有注明其主版本号和次版本号的头部。")
QW_TRANSLATED_MESSAGE(kErrorTableRowBeforeClassTable, "A row of values stands before the first table of objects.", "一行值位于第一个对象表之前。")
QW_TRANSLATED_MESSAGE(kErrorTableCellWithoutColumn, "A value stands in a column that has no name.", "一个值位于没有名称的列中。")
QW_TRANSLATED_MESSAGE(kErrorTableMarkerUnknown, "The table marker names no kind of stored object.", "表标记不指向任何种类的存储对象。")
QW_TRANSLATED_MESSAGE(kErrorTableCellEscapeInvalid, "A backslash in the cell starts no known escape sequence.", "单元格中的反斜杠没有开始任何已知的转义序列。")
QW_TRANSLATED_MESSAGE(kErrorSectionNameMalformed, "The section name is not a type word, a blank and an object name.", "节名称不是由类型词、空格和对象名称组成。")
QW_TRANSLATED_MESSAGE(kErrorTypeWordUnknown, "The type word names no kind of stored object.", "类型词不指向任何种类的存储对象。")
QW_TRANSLATED_MESSAGE(kErrorAttributeTypeNotConvertible, "The value is not of the type that is needed here: an attribute type that cannot be written as text, or a custom channel property that already holds a value of another kind.", "该值不是此处所需的类型：无法以文本写出的属性类型，或已包含另一种值的自定义通道特性。")
QW_TRANSLATED_MESSAGE(kErrorEnumerationValueWithoutText, "The value of the enumerated attribute has no text.", "枚举属性的值没有文本。")
QW_TRANSLATED_MESSAGE(kWarningObjectUnreadableWhileCollected, "A stored object was read only in part.", "只读取了存储对象的一部分。")
QW_TRANSLATED_MESSAGE(kWarningEnumerationValueWrittenInvalid, "An enumerated value without text was written as <INVALID>.", "没有文本的枚举值已写为 <INVALID>。")

// qwkvra/status/lists.h
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelsOnSeveralDevices, "The physical channels lie on more than one device; they must all lie on the same device.", "这些物理通道位于多个设备上；它们必须全部位于同一设备上。")
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelNotOnDevice, "The physical channel does not exist on its device, or its name does not begin with the device name and a slash.", "该物理通道在其设备上不存在，或其名称不以设备名称和斜杠开头。")
QW_TRANSLATED_MESSAGE(kErrorNameEmpty, "The name is empty.", "名称为空。")
QW_TRANSLATED_MESSAGE(kErrorRangeSyntax, "A range is not a prefix with a first number, a colon and a last number.", "范围不是由前缀加第一个数字、冒号和最后一个数字组成。")
QW_TRANSLATED_MESSAGE(kErrorNameInvalidCharacter, "The name holds a character that names of this kind may not hold.", "名称中包含此类名称不得包含的字符。")
QW_TRANSLATED_MESSAGE(kErrorNameStartsWithSpace, "The name begins with a space.", "名称以空格开头。")
QW_TRANSLATED_MESSAGE(kErrorNameEndsWithSpace, "The name ends with a space.", "名称以空格结尾。")
QW_TRANSLATED_MESSAGE(kErrorNameStartsWithUnderscore, "The name begins with an underscore.", "名称以下划线开头。")
QW_TRANSLATED_MESSAGE(kErrorRangeTooLarge, "A range names too many items: its bounds lie too far apart.", "范围指定的项目太多：其边界相距太远。")
QW_TRANSLATED_MESSAGE(kErrorRangeBoundTooLarge, "A bound of a range is a number larger than a range may hold.", "范围的某个边界是一个大于范围所能容纳的数字。")
QW_TRANSLATED_MESSAGE(kErrorNameTooLong, "The name is too long for a name of this kind.", "对于此类名称而言，该名称太长。")
QW_TRANSLATED_MESSAGE(kErrorPortNameInvalid, "The name is not a device, a slash, the word port and a port number.", "名称不是由设备、斜杠、单词 port 和端口号组成。")

// qwkvra/status/logging.h
QW_TRANSLATED_MESSAGE(kErrorFileLibraryUnbound, "The streaming data file library could not be loaded, or it lacks an entry point.", "无法加载流数据文件库，或该库缺少入口点。")
QW_TRANSLATED_MESSAGE(kErrorFileLibraryNotFreed, "The system refused to free the streaming data file library.", "系统拒绝释放流数据文件库。")
QW_TRANSLATED_MESSAGE(kErrorLogFileAccessDenied, "The log file cannot be opened: access to it was denied.", "无法打开日志文件：访问被拒绝。")
QW_TRANSLATED_MESSAGE(kErrorLogFileNotFound, "The log file, or the folder that should hold it, does not exist, or the path cannot name a file.", "日志文件或应包含它的文件夹不存在，或该路径无法指向文件。")
QW_TRANSLATED_MESSAGE(kErrorLogFileInUse, "The log file is in use by another program or another task.", "日志文件正被另一个程序或另一个任务使用。")
QW_TRANSLATED_MESSAGE(kErrorLogFileDiskFull, "There is not enough room on the disk for the log file.", "磁盘上没有足够的空间存放日志文件。")
QW_TRANSLATED_MESSAGE(kErrorLogFileDamaged, "The file is not a log file, or its records are damaged.", "该文件不是日志文件，或其记录已损坏。")
QW_TRANSLATED_MESSAGE(kErrorLogFileLibraryMissing, "The streaming data file library is not installed, or it is not complete.", "流数据文件库未安装，或不完整。")
QW_TRANSLATED_MESSAGE(kErrorLogFileExists, "The log file exists already, and the logging operation creates a new file only.", "日志文件已存在，而该记录日志操作只创建新文件。")
QW_TRANSLATED_MESSAGE(kErrorLogFileVersion, "The installed streaming data file library does not write the log file version that this library needs.", "已安装的流数据文件库不写入本库所需版本的日志文件。")
QW_TRANSLATED_MESSAGE(kErrorLogFileFailed, "The streaming data file library failed; its status is attached.", "流数据文件库失败；已附上其状态。")
QW_TRANSLATED_MESSAGE(kErrorLogPulseChannel, "Pulse measurements cannot be logged.", "脉冲测量无法记录日志。")
QW_TRANSLATED_MESSAGE(kErrorLogChannelKindRestricted, "Channels of this kind can be logged only in tasks that acquire without end.", "这种通道只能在无限采集的任务中记录日志。")
QW_TRANSLATED_MESSAGE(kErrorLogScaleUnsupported, "The scaling of the channel cannot be described in a log file.", "无法在日志文件中描述该通道的标度。")
QW_TRANSLATED_MESSAGE(kErrorReadInLogOnlyMode, "Data cannot be read while the task logs without reading.", "任务只记录日志而不读取时，无法读取数据。")
QW_TRANSLATED_MESSAGE(kErrorLoggingPositionFixed, "The read position of a logged task cannot be changed while it logs.", "记录日志的任务在记录期间不能更改其读取位置。")
QW_TRANSLATED_MESSAGE(kErrorLogWriteSizeMisaligned, "The logging write size is not a multiple of the disk's sector size.", "记录日志的写入大小不是磁盘扇区大小的倍数。")
QW_TRANSLATED_MESSAGE(kWarningLogWriteSizeRounded, "The logging write size was rounded down to a multiple of the disk's sector size; a buffer size that is a multiple of the value given lets it stay as set.", "记录日志的写入大小已向下舍入为磁盘扇区大小的倍数；若缓冲区大小为所给值的倍数，则写入大小可保持所设之值。")
QW_TRANSLATED_MESSAGE(kErrorNewLogFileWithoutPath, "A new log file was asked for before a new file path was given.", "在给出新的文件路径之前就请求了新的日志文件。")
QW_TRANSLATED_MESSAGE(kErrorNewLogFilePathPending, "A new file path was given, but no new log file was asked for: the block was not logged.", "已给出新的文件路径，但未请求新的日志文件：该数据块未被记录。")

// qwkvra/status/measurementTasks.h
QW_TRANSLATED_MESSAGE(kErrorTaskNotRegistered, "The task is not valid: it was never created, or it has been destroyed.", "任务无效：它从未被创建，或已被销毁。")
QW_TRANSLATED_MESSAGE(kErrorTaskInterfaceMissing, "The task has no channels, reader or writer for this operation.", "任务没有用于该操作的通道、读取器或写入器。")
QW_TRANSLATED_MESSAGE(kErrorTimingSourceUnknown, "No timing source of this name exists.", "不存在该名称的定时源。")
QW_TRANSLATED_MESSAGE(kErrorTimingSourceWrongKind, "The timing source is not of the kind that this attribute belongs to.", "该定时源不是此属性所属的种类。")
QW_TRANSLATED_MESSAGE(kErrorNoValidTimestampWait, "The task cannot wait for a valid timestamp.", "任务无法等待有效的时间戳。")
QW_TRANSLATED_MESSAGE(kErrorTaskHasTimingSource, "The task already has a timing source, or the timing source name is taken by another task.", "任务已有定时源，或该定时源名称已被另一个任务占用。")
QW_TRANSLATED_MESSAGE(kErrorTaskNameTaken, "A task of that name already exists, live or stored.", "该名称的任务已存在（已创建或已存储）。")
QW_TRANSLATED_MESSAGE(kErrorTaskNameTakenOnOtherStorage, "A task of that name already exists on another storage.", "该名称的任务已存在于另一个存储中。")
QW_TRANSLATED_MESSAGE(kErrorAutoCreateNameMissing, "No task name or global channel names were given.", "未给出任务名称，也未给出全局通道名称。")
QW_TRANSLATED_MESSAGE(kErrorNeitherTaskNorChannel, "The name is neither a stored task nor a stored global channel.", "该名称既不是已存储的任务，也不是已存储的全局通道。")
QW_TRANSLATED_MESSAGE(kErrorControlActionInvalid, "The control action is not valid.", "控制动作无效。")
QW_TRANSLATED_MESSAGE(kErrorNoWaitForNextSampleClock, "The device cannot wait for the next sample clock.", "设备无法等待下一个采样时钟。")
QW_TRANSLATED_MESSAGE(kErrorImportHoldsOtherObjects, "The configuration text holds objects other than one task, its channels and their scales.", "配置文本中包含除一个任务、其通道及其标度以外的对象。")
QW_TRANSLATED_MESSAGE(kErrorImportTaskCount, "The configuration text must hold exactly one task.", "配置文本必须恰好包含一个任务。")
QW_TRANSLATED_MESSAGE(kErrorImportTaskNotUnnamed, "The task of the configuration text must be named <unnamedTask>.", "配置文本中的任务必须命名为 <unnamedTask>。")
QW_TRANSLATED_MESSAGE(kErrorGlobalChannelUnknown, "No stored global channel has that name, or a copy would take the name of its source.", "没有该名称的已存储全局通道，或副本将采用其源的名称。")
QW_TRANSLATED_MESSAGE(kErrorTimingContextInvalid, "The name is not a timing context of the task.", "该名称不是任务的定时上下文。")

// qwkvra/status/measurementUtilities.h
QW_TRANSLATED_MESSAGE(kErrorValueOutOfUnsigned64Range, "The value cannot be converted to an unsigned 64-bit integer: it is negative, too large or not a number.", "该值无法转换为无符号 64 位整数：它为负、太大或不是数字。")
QW_TRANSLATED_MESSAGE(kErrorTooFewReverseFitSamples, "The reverse polynomial needs at least one sample.", "反向多项式至少需要一个采样。")
QW_TRANSLATED_MESSAGE(kErrorInvalidReversePolynomialOrder, "The order of the reverse polynomial is not valid.", "反向多项式的阶数无效。")
QW_TRANSLATED_MESSAGE(kErrorReversePolynomialFitFailed, "The reverse polynomial coefficients cannot be computed.", "无法计算反向多项式的系数。")
QW_TRANSLATED_MESSAGE(kErrorPolynomialCoefficientsEmpty, "The polynomial scale has neither forward nor reverse coefficients.", "多项式标度既没有正向系数也没有反向系数。")
QW_TRANSLATED_MESSAGE(kErrorNullPointer, "A pointer or array that the operation needs was not given.", "未给出操作所需的指针或数组。")
QW_TRANSLATED_MESSAGE(kErrorTooFewScaledTableValues, "The table scale needs at least two scaled values.", "表标度至少需要两个标度值。")
QW_TRANSLATED_MESSAGE(kErrorTooFewRawTableValues, "The table scale needs at least two raw values.", "表标度至少需要两个原始值。")
QW_TRANSLATED_MESSAGE(kErrorScaleAttributeNotForType, "The attribute does not apply to this type of scale.", "该属性不适用于此类型的标度。")
QW_TRANSLATED_MESSAGE(kErrorCalibrationHandleUnknown, "The calibration session handle is not valid.", "校准会话句柄无效。")

// qwkvra/status/numbers.h
QW_TRANSLATED_MESSAGE(kErrorUnableToConvert, "A text could not be converted to a number.", "无法将文本转换为数字。")
QW_TRANSLATED_MESSAGE(kErrorNumberOutOfRange, "A number or size is out of the range that the operation can hold.", "数字或大小超出了操作所能容纳的范围。")

// qwkvra/status/platform.h
QW_TRANSLATED_MESSAGE(kErrorWaitTimedOut, "The wait ended before the object was signalled.", "在对象发出信号之前等待已结束。")
QW_TRANSLATED_MESSAGE(kErrorModuleNotFound, "The module could not be found or loaded.", "无法找到或加载该模块。")

// qwkvra/status/ranges.h
QW_TRANSLATED_MESSAGE(kErrorValueOutOfRange, "The requested value is outside the range that the attribute allows.", "请求的值超出了该属性允许的范围。")
QW_TRANSLATED_MESSAGE(kErrorUnknownCoercionMode, "The range names a coercion mode other than exact, down, up or nearest.", "该范围指定的强制转换模式不是精确、向下、向上或最接近中的任何一种。")

// qwkvra/status/scalerStages.h
QW_TRANSLATED_MESSAGE(kErrorDigitalLineValueNotBinary, "A value written to a digital line must be 0 or 1.", "写入数字线路的值必须为 0 或 1。")
QW_TRANSLATED_MESSAGE(kErrorPortWiderThan8BitFormat, "The channel's port has more lines than an 8-bit port value holds.", "通道端口的线路数多于 8 位端口值所能容纳的线路数。")
QW_TRANSLATED_MESSAGE(kErrorPortWiderThan32BitFormat, "The channel's port has more lines than a 32-bit port value holds.", "通道端口的线路数多于 32 位端口值所能容纳的线路数。")
QW_TRANSLATED_MESSAGE(kErrorPortWiderThan16BitFormat, "The channel's port has more lines than a 16-bit port value holds.", "通道端口的线路数多于 16 位端口值所能容纳的线路数。")
QW_TRANSLATED_MESSAGE(kErrorWritePortWiderThan8BitFormat, "The channel's port has more lines than the 8-bit port values written to it.", "通道端口的线路数多于写入它的 8 位端口值。")
QW_TRANSLATED_MESSAGE(kErrorWritePortWiderThan32BitFormat, "The channel's port has more lines than the 32-bit port values written to it.", "通道端口的线路数多于写入它的 32 位端口值。")
QW_TRANSLATED_MESSAGE(kErrorWritePortWiderThan16BitFormat, "The channel's port has more lines than the 16-bit port values written to it.", "通道端口的线路数多于写入它的 16 位端口值。")
QW_TRANSLATED_MESSAGE(kErrorPulseDutyCycleOutOfRange, "The duty cycle cannot be generated at this frequency with the counter's timebase.", "使用计数器的时基，无法在此频率下生成该占空比。")
QW_TRANSLATED_MESSAGE(kErrorPulseFrequencyOutOfRange, "The pulse frequency lies outside what the counter can generate with its timebase.", "脉冲频率超出了计数器利用其时基所能生成的范围。")
QW_TRANSLATED_MESSAGE(kErrorPulseHighTimeOutOfRange, "The high time of the pulse lies outside what the counter can generate.", "脉冲的高电平时间超出了计数器所能生成的范围。")
QW_TRANSLATED_MESSAGE(kErrorPulseLowTimeOutOfRange, "The low time of the pulse lies outside what the counter can generate.", "脉冲的低电平时间超出了计数器所能生成的范围。")
QW_TRANSLATED_MESSAGE(kErrorPulseHighTicksOutOfRange, "The high phase needs more or fewer timebase ticks than the counter can count.", "高电平阶段所需的时基计时单位数超出了计数器所能计数的范围。")
QW_TRANSLATED_MESSAGE(kErrorPulseLowTicksOutOfRange, "The low phase needs more or fewer timebase ticks than the counter can count.", "低电平阶段所需的时基计时单位数超出了计数器所能计数的范围。")

// qwkvra/status/scalers.h
QW_TRANSLATED_MESSAGE(kErrorScaledFormatNotSupported, "The requested values cannot be delivered: the scaler does not deliver or accept the requested format, or the task has no channel of the type that the read asks for.", "无法提供所请求的值：标度器不提供或不接受所请求的格式，或任务中没有读取所要求类型的通道。")
QW_TRANSLATED_MESSAGE(kErrorRawFormatTooNarrowToRead, "The requested integer format is narrower than the raw samples it would hold.", "所请求的整数格式比它要容纳的原始采样更窄。")
QW_TRANSLATED_MESSAGE(kErrorRawFormatTooNarrowToWrite, "The integer format given is narrower than the raw samples it would fill.", "所给的整数格式比它要填充的原始采样更窄。")
QW_TRANSLATED_MESSAGE(kErrorValueOutsideScaledLimits, "A value to be written lies outside the limits of the channel, or is not a number.", "要写入的值超出了通道的限值，或不是数字。")
QW_TRANSLATED_MESSAGE(kErrorSensorMappingUnknown, "The sensor's data sheet names a mapping from electrical value to reading that is not known.", "传感器的数据表指定了一种未知的从电气值到读数的映射。")

// qwkvra/status/specifications.h
QW_TRANSLATED_MESSAGE(kErrorScaleNameInUse, "A scale of that name is already stored.", "该名称的标度已经存储。")
QW_TRANSLATED_MESSAGE(kErrorScaleNotFound, "No scale of that name exists.", "不存在该名称的标度。")
QW_TRANSLATED_MESSAGE(kErrorAttributeNotPermitted, "The stored object holds an attribute that its kind may not hold.", "存储的对象包含其种类不允许包含的属性。")
QW_TRANSLATED_MESSAGE(kErrorNameWithoutSlash, "The name holds no \"/\" between its two parts.", "名称的两个部分之间没有 \"/\"。")
QW_TRANSLATED_MESSAGE(kErrorTextDoesNotFitType, "The text does not fit the type of the attribute.", "文本不符合该属性的类型。")
QW_TRANSLATED_MESSAGE(kErrorNumberInTextUnconvertible, "A number in the text cannot be converted.", "无法转换文本中的数字。")

// qwkvra/status/storage.h
QW_TRANSLATED_MESSAGE(kErrorNameInUse, "Another object of that kind already has this name.", "该种类的另一个对象已使用此名称。")
QW_TRANSLATED_MESSAGE(kErrorDiscoveredDeviceRestricted, "A device that the operating system finds cannot be added or replaced here.", "操作系统发现的设备不能在此添加或替换。")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelMissing, "A channel that the task lists as its own is not stored.", "任务列为其自身的通道未被存储。")
QW_TRANSLATED_MESSAGE(kErrorAttributeMissing, "The stored object does not have the attribute.", "存储的对象没有该属性。")
QW_TRANSLATED_MESSAGE(kErrorObjectNotDeletable, "The object may not be deleted.", "该对象不能删除。")
QW_TRANSLATED_MESSAGE(kErrorStorageFormatUnknown, "The storage URL asks for a file format that this kind of store has no form for.", "存储 URL 请求了一种此类存储没有对应形式的文件格式。")
QW_TRANSLATED_MESSAGE(kErrorStorageContentsUnreadable, "The file or text of the store cannot be read.", "无法读取存储的文件或文本。")

// qwkvra/status/storageAccess.h
QW_TRANSLATED_MESSAGE(kErrorDiscoveredDeviceSimulation, "A device that the operating system finds cannot be switched to simulation here.", "操作系统发现的设备不能在此切换为仿真。")

// qwkvra/status/storageClasses.h
QW_TRANSLATED_MESSAGE(kErrorTokenUnknown, "The token does not name an object of this kind.", "该令牌不指向此种类的对象。")
QW_TRANSLATED_MESSAGE(kErrorAccessoryWithoutAssociations, "The accessory class lists no objects that it goes with.", "附件类没有列出与其配套的对象。")
QW_TRANSLATED_MESSAGE(kErrorProductTypeAmbiguous, "Several products have this product type and the connector lists none of them.", "有多个产品具有此产品类型，而连接器没有列出其中任何一个。")
QW_TRANSLATED_MESSAGE(kErrorPXIPositionInvalid, "A PXI chassis or slot number must be 1 or more.", "PXI 机箱号或插槽号必须为 1 或更大。")
QW_TRANSLATED_MESSAGE(kErrorClassNotInstalledOnHost, "The class is not installed on the host whose configuration store was asked.", "所查询配置存储的主机上未安装该类。")
QW_TRANSLATED_MESSAGE(kErrorNoMatchingAssociation, "The class lists no object of the kind that the capability needs.", "该类没有列出该功能所需种类的对象。")
QW_TRANSLATED_MESSAGE(kErrorClassOfWrongKind, "The class is not of the kind that this question is about.", "该类不是此查询所涉及的种类。")
QW_TRANSLATED_MESSAGE(kErrorSeveralClassesMatch, "Several classes answer to the number where one was expected.", "在预期只有一个类的地方，有多个类对应该编号。")

// qwkvra/status/store.h
QW_TRANSLATED_MESSAGE(kErrorStoreObjectNotFound, "The configuration store holds no such object.", "配置存储中没有这样的对象。")
QW_TRANSLATED_MESSAGE(kErrorChannelStreamTooNew, "A stored channel was written by a newer version and cannot be read.", "存储的通道由较新的版本写入，无法读取。")
QW_TRANSLATED_MESSAGE(kErrorTaskStreamTooNew, "A stored task was written by a newer version and cannot be read.", "存储的任务由较新的版本写入，无法读取。")
QW_TRANSLATED_MESSAGE(kErrorDeviceNotFound, "No device of that name is configured.", "没有配置该名称的设备。")
QW_TRANSLATED_MESSAGE(kErrorRemoteStoreUnreachable, "The configuration store of the remote host cannot be reached.", "无法连接远程主机的配置存储。")
QW_TRANSLATED_MESSAGE(kErrorStoreChangedMeanwhile, "Another client changed the configuration store since this writer began; nothing was saved.", "自本写入器开始写入以来，另一个客户端更改了配置存储；未保存任何内容。")
QW_TRANSLATED_MESSAGE(kErrorStoreObjectMissing, "The object is not in the configuration store.", "该对象不在配置存储中。")
QW_TRANSLATED_MESSAGE(kErrorConfigurationStoreMissing, "The configuration store or its hardware configuration is not available.", "配置存储或其硬件配置不可用。")
QW_TRANSLATED_MESSAGE(kErrorNoSuchCapability, "The class does not have this capability.", "该类没有此功能。")
QW_TRANSLATED_MESSAGE(kErrorUnknownStorageClass, "The storage class is not one that this question knows.", "该存储类不是此查询所识别的类。")
QW_TRANSLATED_MESSAGE(kErrorStoreOperationUnsupported, "The configuration store does not support this operation or value.", "配置存储不支持此操作或值。")
QW_TRANSLATED_MESSAGE(kErrorOfflineStoreUnavailable, "The offline configuration-store file cannot be opened.", "无法打开离线配置存储文件。")
QW_TRANSLATED_MESSAGE(kErrorLocalStoreUnavailable, "The configuration store of this machine cannot be opened.", "无法打开本机的配置存储。")
QW_TRANSLATED_MESSAGE(kErrorAttributeBlockEnded, "The attribute data block ended.", "属性数据块已结束。")
QW_TRANSLATED_MESSAGE(kErrorCatalogueEntryInvalid, "An entry of the product catalogue is not valid.", "产品目录中的某个条目无效。")

// qwkvra/status/streamBuffers.h
QW_TRANSLATED_MESSAGE(kErrorReadTimedOut, "The read did not complete before the time-out: fewer samples than asked for were acquired in time.", "读取未在超时前完成：在规定时间内采集的采样少于所请求的数量。")
QW_TRANSLATED_MESSAGE(kErrorReadPastEnd, "The samples asked for lie beyond the end of the finished acquisition.", "所请求的采样位于已完成采集的末尾之后。")
QW_TRANSLATED_MESSAGE(kErrorReferenceTriggerTimedOut, "The reference trigger did not occur, or the acquisition did not end, before the time-out.", "参考触发在超时前未发生，或采集在超时前未结束。")
QW_TRANSLATED_MESSAGE(kErrorReadNotStarted, "The samples asked for are not in the buffer, and the stream is not running to acquire them.", "所请求的采样不在缓冲区中，且流未在运行以采集它们。")
QW_TRANSLATED_MESSAGE(kErrorReadBeforeStart, "The read position lies before the first sample of the acquisition.", "读取位置位于采集的第一个采样之前。")
QW_TRANSLATED_MESSAGE(kErrorNoReferenceTrigger, "The read position is relative to a reference trigger, but the acquisition has none.", "读取位置是相对于参考触发的，但该采集没有参考触发。")
QW_TRANSLATED_MESSAGE(kErrorWriteBeforeStart, "The write position lies before the first sample of the generation.", "写入位置位于生成的第一个采样之前。")
QW_TRANSLATED_MESSAGE(kErrorWritePastEnd, "The samples cannot be written: the generation has already finished.", "无法写入采样：生成已经结束。")
QW_TRANSLATED_MESSAGE(kErrorWriteTimedOut, "The write did not complete before the time-out: the buffer had no room for all the samples in time.", "写入未在超时前完成：缓冲区未能及时为所有采样腾出空间。")
QW_TRANSLATED_MESSAGE(kErrorWriteExceedsBuffer, "The samples written before the start do not fit the buffer.", "启动前写入的采样无法放入缓冲区。")
QW_TRANSLATED_MESSAGE(kErrorStartBelowTransferCondition, "Too few samples were written before the start to fill the device's first transfer.", "启动前写入的采样太少，不足以填满设备的第一次传输。")
QW_TRANSLATED_MESSAGE(kErrorWriteWithOnboardMemoryOnly, "Samples cannot be written while the generation runs from the device's memory only.", "当生成仅从设备内存运行时，无法写入采样。")
QW_TRANSLATED_MESSAGE(kErrorQueryWithOnboardMemoryOnly, "The free space and the samples generated are unknown while the generation runs from the device's memory only.", "当生成仅从设备内存运行时，可用空间和已生成的采样均未知。")
QW_TRANSLATED_MESSAGE(kErrorStartWithoutSamples, "The output cannot start: no samples were written to its buffer.", "输出无法启动：没有向其缓冲区写入任何采样。")
QW_TRANSLATED_MESSAGE(kErrorPrefetchTimedOut, "The device did not take the samples written before the start within 10 seconds.", "设备未在 10 秒内取走启动前写入的采样。")
QW_TRANSLATED_MESSAGE(kWarningOldSamplesRegenerated, "The output regenerated samples of its buffer that had already been generated, because new ones were not written in time.", "由于新采样未能及时写入，输出重新生成了其缓冲区中已生成过的采样。")
QW_TRANSLATED_MESSAGE(kErrorChannelCountMismatch, "The number of channels given differs from the number expected.", "所给的通道数与预期的数量不同。")
QW_TRANSLATED_MESSAGE(kErrorScaledWidthMismatch, "A scaler delivers values of a width other than the width required.", "标度器提供的值的宽度与所需宽度不同。")

// qwkvra/status/streamExperts.h
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoInput, "The task reads no input: it has no input channel or no input stream is reserved.", "任务不读取任何输入：它没有输入通道，或未预留输入流。")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoOutput, "The task writes no output: it has no output channel or no output stream is reserved.", "任务不写入任何输出：它没有输出通道，或未预留输出流。")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoCounterOutput, "The task has no counter output to write to.", "任务没有可写入的计数器输出。")
QW_TRANSLATED_MESSAGE(kErrorWriteChannelTypeMissing, "The task has no output channel of the kind that the write asks for.", "任务没有写入所要求种类的输出通道。")
QW_TRANSLATED_MESSAGE(kErrorReadChannelCountMismatch, "The number of channels of the read differs from the number that the data holds.", "读取的通道数与数据中包含的数量不同。")
QW_TRANSLATED_MESSAGE(kErrorWriteChannelCountMismatch, "The number of channels of the write differs from the number that the data holds.", "写入的通道数与数据中包含的数量不同。")
QW_TRANSLATED_MESSAGE(kErrorChannelToReadNotReadable, "A channel named for reading cannot be read.", "为读取而指定的某个通道无法读取。")
QW_TRANSLATED_MESSAGE(kErrorCustomPropertyNameInvalid, "A custom channel property must have a name that begins with the custom prefix and is not reserved.", "自定义通道特性的名称必须以自定义前缀开头，且不是保留名称。")
QW_TRANSLATED_MESSAGE(kErrorReadSettingNeedsReservedTask, "The read setting can be applied or read back only while the task's input is reserved.", "只有在任务的输入已预留时，才能应用或读回该读取设置。")
QW_TRANSLATED_MESSAGE(kErrorWriteSettingNeedsReservedTask, "The write setting can be applied or read back only while the task's output is reserved.", "只有在任务的输出已预留时，才能应用或读回该写入设置。")
QW_TRANSLATED_MESSAGE(kErrorReadValueNeedsBuffer, "This read value is known only for a buffered input.", "此读取值仅在缓冲输入时可知。")
QW_TRANSLATED_MESSAGE(kErrorWriteValueNeedsBuffer, "This write value is known only for a buffered output.", "此写入值仅在缓冲输出时可知。")
QW_TRANSLATED_MESSAGE(kErrorDefaultReadCountUnknown, "A read of the default number of samples is not possible for this input; give the number of samples.", "此输入无法按默认采样数读取；请给出采样数。")
QW_TRANSLATED_MESSAGE(kErrorWriteRelativeToUnknown, "The write position setting holds a value that the buffered output does not know.", "写入位置设置中包含缓冲输出无法识别的值。")
QW_TRANSLATED_MESSAGE(kErrorCompressionModesDiffer, "The channels of the task must use the same sample packing and packed sample size.", "任务的通道必须使用相同的采样打包方式和相同的打包采样大小。")
QW_TRANSLATED_MESSAGE(kErrorCompressionSettingsDiffer, "Packed samples need the same raw sample size, justification and resolution on every channel.", "打包采样要求每个通道具有相同的原始采样大小、对齐方式和分辨率。")
QW_TRANSLATED_MESSAGE(kErrorCompressionNotPossible, "The samples of this channel cannot be packed.", "此通道的采样无法打包。")
QW_TRANSLATED_MESSAGE(kErrorCompressionResolutionTooSmall, "The packed sample size is larger than the resolution of the channel.", "打包采样大小大于通道的分辨率。")
QW_TRANSLATED_MESSAGE(kErrorLoggingOutputTask, "An output task cannot log its data.", "输出任务无法记录其数据。")
QW_TRANSLATED_MESSAGE(kErrorLoggingNeedsBuffer, "Logging without reading needs a buffered input.", "不读取的日志记录需要缓冲输入。")
QW_TRANSLATED_MESSAGE(kErrorLoggingSettingConflict, "This setting cannot be used together with the logging mode of the task.", "此设置不能与任务的日志记录模式一起使用。")
QW_TRANSLATED_MESSAGE(kErrorLoggingWriteSizeTooLarge, "The file write size is larger than a quarter of the input buffer, or one write would not fit in memory.", "文件写入大小大于输入缓冲区的四分之一，或一次写入无法放入内存。")
QW_TRANSLATED_MESSAGE(kErrorLoggingSamplesPerFileNotMultiple, "The number of samples per log file must be a multiple of the file write size.", "每个日志文件的采样数必须是文件写入大小的倍数。")

// qwkvra/status/streamExtras.h
QW_TRANSLATED_MESSAGE(kErrorNotSerialisable, "These settings are not meant to leave the process: they cannot be written or read.", "这些设置不应离开进程：它们既不能写出也不能读入。")
QW_TRANSLATED_MESSAGE(kErrorEveryNLinkerMissing, "The buffered stream of an every-N-samples event is missing, or it cannot register such events on this platform.", "缺少每 N 个采样事件的缓冲流，或在此平台上无法注册此类事件。")

// qwkvra/status/streams.h
QW_TRANSLATED_MESSAGE(kWarningWaitTimedOut, "The time-out passed before the stream reached the position waited for.", "在流到达所等待的位置之前已超时。")
QW_TRANSLATED_MESSAGE(kWarningPeerStatus, "The other side of the stream reported a status, which is attached.", "流的另一端报告了一个状态，已附上该状态。")
QW_TRANSLATED_MESSAGE(kErrorPeerStatus, "The other side of the stream failed or ended before the data asked for; its status is attached.", "流的另一端在所请求的数据之前失败或结束；已附上其状态。")
QW_TRANSLATED_MESSAGE(kWarningOverwriteSeen, "Data of the buffer was overwritten before it was read.", "缓冲区中的数据在被读取之前已被覆盖。")
QW_TRANSLATED_MESSAGE(kWarningPeerBehind, "The other side of the stream lies behind this side's position.", "流的另一端落后于本端的位置。")
QW_TRANSLATED_MESSAGE(kWarningDataOverwritten, "Some of the data asked for was overwritten in the buffer before it could be read.", "所请求的部分数据在被读取之前已在缓冲区中被覆盖。")
QW_TRANSLATED_MESSAGE(kWarningPositionBehindPeer, "The position of the stream lies behind the position of its other side.", "流的位置落后于其另一端的位置。")
QW_TRANSLATED_MESSAGE(kErrorPositionBeforeStart, "The position asked for lies before the first sample of the stream.", "所请求的位置位于流的第一个采样之前。")
QW_TRANSLATED_MESSAGE(kErrorTimerState, "The timer is not in the state that the operation needs.", "计时器不处于该操作所需的状态。")
QW_TRANSLATED_MESSAGE(kWarningClockWentBack, "The clock went back while the timer ran; the interval was not counted.", "计时器运行期间时钟回拨；该时间间隔未被计入。")
QW_TRANSLATED_MESSAGE(kErrorRuntimeAborted, "The stream runtime was aborted.", "流运行时已中止。")
QW_TRANSLATED_MESSAGE(kErrorStreamAborted, "The stream was aborted.", "流已中止。")
QW_TRANSLATED_MESSAGE(kErrorStreamRuntime88700, "The stream runtime reported an error of its own; a detach ignores it.", "流运行时报告了其自身的错误；分离操作会忽略它。")
QW_TRANSLATED_MESSAGE(kErrorRuntimeRefusedUse, "The stream runtime refused the use of its streams: it is not connected, or has no stream to serve.", "流运行时拒绝了对其流的使用：它未连接，或没有可提供的流。")
QW_TRANSLATED_MESSAGE(kErrorKernelObjectWithdrawn, "The kernel component withdrew the object before it was closed.", "内核组件在对象关闭之前将其撤回。")
QW_TRANSLATED_MESSAGE(kErrorSamplesNoLongerAvailable, "The samples asked for are no longer in the buffer: the reader fell behind.", "所请求的采样已不在缓冲区中：读取器落后了。")
QW_TRANSLATED_MESSAGE(kErrorOutputUnderrun, "The output ran out of samples to generate before the next ones were written.", "在写入下一批采样之前，输出已用完要生成的采样。")

// qwkvra/status/stringTable.h
QW_TRANSLATED_MESSAGE(kErrorUnknownAttributeName, "The attribute string table knows no attribute of this name in the requested group.", "属性字符串表的所请求组中没有该名称的属性。")
QW_TRANSLATED_MESSAGE(kErrorAttributeNotInGroup, "The attribute string table does not know this attribute in the requested group.", "属性字符串表的所请求组中没有该属性。")
QW_TRANSLATED_MESSAGE(kErrorStringTableMissing, "The attribute string table library is not available.", "属性字符串表库不可用。")
QW_TRANSLATED_MESSAGE(kErrorNotAnEnumerationText, "The text names no value of the attribute's enumeration.", "该文本不指向属性枚举中的任何值。")

// qwkvra/status/support.h
QW_TRANSLATED_MESSAGE(kErrorThreadNotCreated, "A thread could not be created or given its priority.", "无法创建线程或为其设置优先级。")
QW_TRANSLATED_MESSAGE(kErrorThreadWithoutHandle, "A thread's priority was to change, but no thread is held.", "试图更改线程的优先级，但未持有任何线程。")
QW_TRANSLATED_MESSAGE(kErrorThreadStillRunning, "The thread was started before and has not been joined yet.", "该线程此前已启动，尚未被联接。")

// qwkvra/status/switches.h
QW_TRANSLATED_MESSAGE(kErrorCableDeviceTaken, "The device is already joined by another trigger-bus cable.", "该设备已由另一根触发总线电缆连接。")
QW_TRANSLATED_MESSAGE(kErrorCableDeviceUnsupported, "The device does not support trigger-bus cables.", "该设备不支持触发总线电缆。")
QW_TRANSLATED_MESSAGE(kErrorSwitchTopologyNotListed, "The switch card's topology is not one that its class offers.", "开关卡的拓扑不是其类所提供的拓扑之一。")
QW_TRANSLATED_MESSAGE(kErrorSwitchDeviceWithoutCards, "The switch device has no cards.", "开关设备没有卡。")
QW_TRANSLATED_MESSAGE(kErrorSwitchSimulationDiffers, "The switch's simulation setting differs from that of the object it belongs to.", "开关的仿真设置与其所属对象的设置不同。")
QW_TRANSLATED_MESSAGE(kErrorSwitchCardsInSeveralCarriers, "The cards of one switch device sit in different carriers.", "同一开关设备的卡位于不同的载板中。")
QW_TRANSLATED_MESSAGE(kErrorSwitchSlotOutOfRange, "The switch card's slot is not a slot of its carrier.", "开关卡的插槽不是其载板的插槽。")
QW_TRANSLATED_MESSAGE(kErrorSwitchTopologyDiffersFromDevice, "A card of the simulated switch has another topology than its switch device.", "仿真开关的一块卡的拓扑与其开关设备的拓扑不同。")
QW_TRANSLATED_MESSAGE(kErrorSwitchCardNotPlaceable, "A card of the simulated carrier names a slot that the carrier does not have.", "仿真载板的一块卡指定了载板没有的插槽。")

// qwkvra/status/synchronization.h
QW_TRANSLATED_MESSAGE(kErrorAttributeNotSupported, "The attribute is not supported by the device or channel, or does not apply to it.", "设备或通道不支持该属性，或该属性不适用于它。")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoDevice, "The task has no device to which this request could go.", "任务没有可接收此请求的设备。")
QW_TRANSLATED_MESSAGE(kErrorTaskHasSeveralDevices, "The request names no device, but the task has several root devices.", "请求未指定设备，而任务有多个根设备。")
QW_TRANSLATED_MESSAGE(kErrorDeviceAddedAfterStrategyChosen, "No new device can be added to the task once its synchronisation was chosen.", "一旦选定了任务的同步方式，就不能再向任务添加新设备。")
QW_TRANSLATED_MESSAGE(kErrorStoredChannelMissing, "No stored channel has that name.", "没有该名称的已存储通道。")
QW_TRANSLATED_MESSAGE(kErrorNoTimingExpert, "A device of the task has no timing settings.", "任务中的某个设备没有定时设置。")
QW_TRANSLATED_MESSAGE(kErrorNoApplicableSyncStrategy, "None of the synchronisation strategies that the devices share applies to this task.", "各设备共有的同步策略都不适用于此任务。")
QW_TRANSLATED_MESSAGE(kErrorNoCommonSyncStrategy, "The devices of the task share no synchronisation strategy.", "任务的各设备没有共同的同步策略。")
QW_TRANSLATED_MESSAGE(kErrorDeviceListsNoSyncStrategy, "A device of the task names no synchronisation strategy.", "任务中的某个设备未指定任何同步策略。")
QW_TRANSLATED_MESSAGE(kErrorNoneFound, "Nothing of the kind asked for was found: the device offers no stream or terminal, or a physical channel name has no device part.", "未找到所请求种类的任何内容：设备不提供流或端子，或某个物理通道名称没有设备部分。")
QW_TRANSLATED_MESSAGE(kErrorDevicesDisagreeOnControlGate, "The devices of the task disagree on how their control operations are gated.", "任务的各设备在其控制操作的门控方式上不一致。")
QW_TRANSLATED_MESSAGE(kErrorTerminalNotFound, "No device of the configuration has a terminal of that name.", "配置中没有设备具有该名称的终端。")
QW_TRANSLATED_MESSAGE(kErrorTriggerSourceWithoutDevice, "A trigger source of a task with several devices must name its device, as in /Dev1/PFI0.", "具有多个设备的任务的触发源必须指明其设备，例如 /Dev1/PFI0。")
QW_TRANSLATED_MESSAGE(kErrorTimingSettingForOneDevice, "This timing setting applies to every device of the task and cannot be set for one device.", "此定时设置适用于任务的所有设备，不能只为一个设备设置。")
QW_TRANSLATED_MESSAGE(kErrorPXIDeviceWithoutChassis, "A PXI device of the task has no chassis recorded in the configuration.", "任务中的某个 PXI 设备在配置中没有记录机箱。")
QW_TRANSLATED_MESSAGE(kErrorDeviceSettingRefusedWithSeveralDevices, "A device of the task holds a setting that a task with several devices cannot use.", "任务中的某个设备具有多设备任务无法使用的设置。")
QW_TRANSLATED_MESSAGE(kErrorHandshakingWithSeveralDevices, "A task with several devices cannot use this handshaking setting.", "具有多个设备的任务无法使用此握手设置。")
QW_TRANSLATED_MESSAGE(kErrorChannelsDisagreeOnSetting, "The channels of a task with several devices must agree on this setting.", "具有多个设备的任务的各通道必须在此设置上一致。")
QW_TRANSLATED_MESSAGE(kErrorClockDeviceNotTimebaseMaster, "The device that gives the sample clock must also be the one with the best timebase.", "提供采样时钟的设备也必须是具有最佳时基的设备。")
QW_TRANSLATED_MESSAGE(kErrorDevicesCannotBeSynchronised, "The devices of the task cannot be synchronised with each other.", "任务的各设备无法相互同步。")
QW_TRANSLATED_MESSAGE(kErrorTriggerSourceNotInTask, "The trigger source is not a channel of a device of the task.", "触发源不是任务中设备的通道。")
QW_TRANSLATED_MESSAGE(kErrorTriggerMastersDiffer, "The start and reference triggers must come from the same device.", "开始触发和参考触发必须来自同一设备。")
QW_TRANSLATED_MESSAGE(kErrorTriggerMasterMadeFollower, "The device that exports the triggers is set to follow, but no start trigger is configured.", "导出触发的设备被设置为跟随，但未配置开始触发。")

// qwkvra/status/tasks.h
QW_TRANSLATED_MESSAGE(kErrorTaskRunning, "The operation cannot be performed while the task is running.", "任务运行期间无法执行该操作。")
QW_TRANSLATED_MESSAGE(kErrorTimeoutInvalid, "The time-out is not valid: give a non-negative number of seconds, or -1 to wait without limit.", "超时无效：请给出非负的秒数，或给出 -1 以无限等待。")
QW_TRANSLATED_MESSAGE(kErrorWaitUntilDoneTimedOut, "The wait for the task to finish ended before the task was done.", "在任务完成之前，等待任务结束的操作已结束。")
QW_TRANSLATED_MESSAGE(kErrorTaskNotRunningForSoftwareEvent, "A software event can be sent only while the task is running.", "只能在任务运行期间发送软件事件。")
QW_TRANSLATED_MESSAGE(kErrorSoftwareEventUnknown, "The software event is unknown or not enabled.", "该软件事件未知或未启用。")
QW_TRANSLATED_MESSAGE(kErrorEventStreamFailed, "The stream of the task's events failed, and the task was aborted.", "任务的事件流失败，任务已中止。")
QW_TRANSLATED_MESSAGE(kErrorCallbacksQueued, "Event callbacks were queued for the task; cancel its notifications and try again.", "任务的事件回调已在队列中；请取消其通知后重试。")
QW_TRANSLATED_MESSAGE(kErrorEventOptionsDiffer, "All event registrations of a task must use the same options.", "一个任务的所有事件注册必须使用相同的选项。")
QW_TRANSLATED_MESSAGE(kErrorEventRegistrationWhileRunning, "Events cannot be registered or unregistered while the task is running.", "任务运行期间不能注册或取消注册事件。")
QW_TRANSLATED_MESSAGE(kErrorWriteOnDemandWithoutAutoStart, "An on-demand output task must be started before it is written to when auto-start is off.", "自动启动关闭时，按需输出任务必须先启动才能写入。")
QW_TRANSLATED_MESSAGE(kErrorEventObserversNeedStart, "A task with registered events must be started before it is read or written.", "已注册事件的任务必须先启动才能读取或写入。")
QW_TRANSLATED_MESSAGE(kErrorBufferSizedByWriteAgain, "The output buffer was already sized by the first write of this run.", "输出缓冲区的大小已由本次运行的第一次写入确定。")
QW_TRANSLATED_MESSAGE(kErrorEventAlreadyRegistered, "An event of this type is already registered for the task.", "任务已注册此类型的事件。")
QW_TRANSLATED_MESSAGE(kErrorEventUnregistrationWhileRunning, "Events cannot be unregistered while the task is running.", "任务运行期间不能取消注册事件。")
QW_TRANSLATED_MESSAGE(kErrorSoftwareActionStreamFailed, "The stream of the runtime's software actions failed.", "运行时的软件动作流失败。")
QW_TRANSLATED_MESSAGE(kErrorAutoStartWithEventObservers, "Auto-start cannot be on for a read of a task with registered events; start the task first.", "读取已注册事件的任务时不能开启自动启动；请先启动任务。")
QW_TRANSLATED_MESSAGE(kErrorReadOnDemandWithoutAutoStart, "An on-demand task must be started before it is read when auto-start is off.", "自动启动关闭时，按需任务必须先启动才能读取。")
QW_TRANSLATED_MESSAGE(kErrorReadSinglePointWithoutAutoStart, "A single-point task must be started before it is read when auto-start is off.", "自动启动关闭时，单点任务必须先启动才能读取。")
QW_TRANSLATED_MESSAGE(kErrorReadUnbufferedWithoutAutoStart, "A task without an input buffer must be started before it is read when auto-start is off.", "自动启动关闭时，没有输入缓冲区的任务必须先启动才能读取。")
QW_TRANSLATED_MESSAGE(kErrorReadNotStartedWithoutAutoStart, "The task must be committed or started before it is read when auto-start is off.", "自动启动关闭时，任务必须先提交或启动才能读取。")
QW_TRANSLATED_MESSAGE(kErrorWriteUnbufferedWithoutAutoStart, "A task without an output buffer must be started before it is written to when auto-start is off.", "自动启动关闭时，没有输出缓冲区的任务必须先启动才能写入。")
QW_TRANSLATED_MESSAGE(kErrorWriteSinglePointWithoutAutoStart, "A single-point task must be started before it is written to when auto-start is off.", "自动启动关闭时，单点任务必须先启动才能写入。")
QW_TRANSLATED_MESSAGE(kWarningSavedSettingSkipped, "A saved setting was not restored: this version does not know it, or the task no longer has it.", "未恢复某项已保存的设置：此版本无法识别它，或任务已不再具有它。")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoChannels, "The task has no channels; add channels before it is verified or run.", "任务没有通道；请在验证或运行之前添加通道。")
QW_TRANSLATED_MESSAGE(kErrorChannelNameInTask, "A channel of that name is already in the task.", "任务中已有该名称的通道。")
QW_TRANSLATED_MESSAGE(kErrorStoredTaskNotFound, "No task of that name is stored.", "没有存储该名称的任务。")
QW_TRANSLATED_MESSAGE(kWarningStoredChannelNotFound, "A stored channel named by the task does not exist, and it was left out.", "任务所指定的某个已存储通道不存在，已将其略去。")
QW_TRANSLATED_MESSAGE(kErrorStoredTaskNameInUse, "A task of that name is already stored.", "该名称的任务已经存储。")
QW_TRANSLATED_MESSAGE(kErrorStoredChannelNameInUse, "A channel of that name is already stored.", "该名称的通道已经存储。")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoUserChannels, "The task has no channel that was added to it directly.", "任务没有直接添加给它的通道。")
QW_TRANSLATED_MESSAGE(kErrorMixedSimulatedDevices, "Simulated and real devices cannot be used in the same task.", "仿真设备和真实设备不能在同一任务中使用。")
QW_TRANSLATED_MESSAGE(kErrorDeviceNotPresent, "The device is not present in the system.", "系统中不存在该设备。")
QW_TRANSLATED_MESSAGE(kErrorRemoteDeviceClient, "The device on the remote system cannot be reached.", "无法连接远程系统上的设备。")
QW_TRANSLATED_MESSAGE(kErrorAttributeHeldPerMember, "The attribute is held once per physical channel of the channel; ask for it by physical channel.", "该属性按通道的每个物理通道各保存一份；请按物理通道查询。")
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelNotOfChannel, "The physical channel named is not one of the channel's, or the channel holds the attribute for none of its physical channels.", "所指定的物理通道不属于该通道，或该通道没有为其任何物理通道保存该属性。")

// qwkvra/status/time.h
QW_TRANSLATED_MESSAGE(kErrorValueNotAccepted, "A unit, mode or kind is not one of those that the operation accepts.", "单位、模式或种类不是该操作所接受的。")
QW_TRANSLATED_MESSAGE(kErrorTimeOutOfRange, "A time or a count of time units does not fit the range of its type.", "时间或时间单位数超出了其类型的范围。")

// qwkvra/status/translators.h
QW_TRANSLATED_MESSAGE(kErrorCodePageConversion, "A text could not be converted from its code page.", "无法从其代码页转换文本。")
QW_TRANSLATED_MESSAGE(kErrorLanguageUnsupported, "The translator has no texts in the requested language.", "翻译器没有所请求语言的文本。")
QW_TRANSLATED_MESSAGE(kErrorFlavourUnsupported, "The translator does not render texts for the requested interface.", "翻译器不为所请求的接口生成文本。")

// qwkvra/status/version.h
QW_TRANSLATED_MESSAGE(kErrorVersionRangeEmpty, "A value lies outside the range it may take: a range of versions whose upper bound lies below its lower bound, a size above the largest allowed, or a sample rate that is negative or not a number.", "某个值超出了它可取的范围：上限低于下限的版本范围、超过允许最大值的大小，或为负或不是数字的采样率。")
QW_TRANSLATED_MESSAGE(kErrorVersionTooNew, "The caller needs a newer version of the library than the one installed.", "调用方需要比已安装版本更新的库版本。")
QW_TRANSLATED_MESSAGE(kErrorVersionTooOld, "The caller accepts only versions of the library older than the oldest one it is compatible with.", "调用方只接受比其所兼容的最旧版本还要旧的库版本。")

// qwkvra/usages/accessories.h
QW_TRANSLATED_LABEL(kUsageAccessoryName, "Accessory", "附件")
QW_TRANSLATED_LABEL(kUsageConnector, "Connector", "连接器")
QW_TRANSLATED_LABEL(kUsageTEDSInterfaceName, "TEDS interface", "TEDS 接口")

// qwkvra/usages/channelCreation.h
QW_TRANSLATED_LABEL(kUsageFirstChannelOfTask, "Channel in the task", "任务中的通道")
QW_TRANSLATED_LABEL(kUsageNameWithNumber, "Name", "名称")
QW_TRANSLATED_LABEL(kUsageChannelKind, "Type of channel", "通道类型")
QW_TRANSLATED_LABEL(kUsageLargestNumber, "Largest number allowed", "允许的最大数字")
QW_TRANSLATED_LABEL(kUsageReferenceDevice, "Device of the first channel", "第一个通道的设备")

// qwkvra/usages/classReaders.h
QW_TRANSLATED_LABEL(kUsageOwningChannel, "Channel the scale belongs to", "标度所属的通道")
QW_TRANSLATED_LABEL(kUsageMissingLoadedChannel, "Missing channel", "缺少的通道")
QW_TRANSLATED_LABEL(kUsageMissingTask, "Missing task", "缺少的任务")
QW_TRANSLATED_LABEL(kUsageMissingPhysicalChannel, "Missing physical channel", "缺少的物理通道")
QW_TRANSLATED_LABEL(kUsageMissingListedChannel, "Missing channel of the list", "列表中缺少的通道")
QW_TRANSLATED_LABEL(kUsageClassText, "Class", "类")

// qwkvra/usages/conditioning.h
QW_TRANSLATED_LABEL(kUsageModuleName, "Module", "模块")
QW_TRANSLATED_LABEL(kUsageChassisAddress, "Chassis address", "机箱地址")
QW_TRANSLATED_LABEL(kUsageChassisName, "Chassis", "机箱")

// qwkvra/usages/deviceClients.h
QW_TRANSLATED_LABEL(kUsageProductTypeShown, "Product type", "产品类型")

// qwkvra/usages/general.h
QW_TRANSLATED_LABEL(kUsageChannelName, "Channel", "通道")
QW_TRANSLATED_LABEL(kUsageDevice, "Device", "设备")
QW_TRANSLATED_LABEL(kUsageAllowedValues, "Allowed values", "允许的值")
QW_TRANSLATED_LABEL(kUsageNumber, "Number", "数字")
QW_TRANSLATED_LABEL(kUsagePhysicalChannel, "Physical channel", "物理通道")
QW_TRANSLATED_LABEL(kUsageRequestedValue, "Requested value", "请求的值")
QW_TRANSLATED_LABEL(kUsageAttribute, "Attribute", "属性")
QW_TRANSLATED_LABEL(kUsageAttributeValue, "Value of the attribute", "属性的值")
QW_TRANSLATED_LABEL(kUsageMaximum, "Maximum value", "最大值")
QW_TRANSLATED_LABEL(kUsageMinimum, "Minimum value", "最小值")
QW_TRANSLATED_LABEL(kUsageScaleName, "Scale", "标度")
QW_TRANSLATED_LABEL(kUsageTaskName, "Task", "任务")
QW_TRANSLATED_LABEL(kUsageInternalDetail, "Internal detail", "内部详细信息")
QW_TRANSLATED_LABEL(kUsageStep, "Step", "步长")

// qwkvra/usages/humanReadable.h
QW_TRANSLATED_LABEL(kUsageLineNumber, "Line", "行")
QW_TRANSLATED_LABEL(kUsageValueText, "Value", "值")
QW_TRANSLATED_LABEL(kUsageColumnIndex, "Column", "列")
QW_TRANSLATED_LABEL(kUsageMarkerText, "Marker", "标记")

// qwkvra/usages/lists.h
QW_TRANSLATED_LABEL(kUsageOffendingName, "Name", "名称")
QW_TRANSLATED_LABEL(kUsageCharacterPosition, "Position of the character", "字符的位置")
QW_TRANSLATED_LABEL(kUsageRangeSizeLimit, "Largest number of items in a range", "范围中项目的最大数量")
QW_TRANSLATED_LABEL(kUsageRangeBoundLimit, "Largest bound of a range", "范围边界的最大值")

// qwkvra/usages/logging.h
QW_TRANSLATED_LABEL(kUsageSuggestedValue, "Suggested value", "建议的值")
QW_TRANSLATED_LABEL(kUsageAcceptedValues, "Accepted values", "接受的值")
QW_TRANSLATED_LABEL(kUsageMeasurementType, "Measurement type", "测量类型")
QW_TRANSLATED_LABEL(kUsageWriteSize, "Write size", "写入大小")

// qwkvra/usages/measurementTasks.h
QW_TRANSLATED_LABEL(kUsageTimingSourceName, "Timing Source", "定时源")
QW_TRANSLATED_LABEL(kUsageSignal, "Signal", "信号")

// qwkvra/usages/ranges.h
QW_TRANSLATED_LABEL(kUsageAttributeWithoutValues, "Attribute that allows no value", "不允许任何值的属性")

// qwkvra/usages/reporting.h
QW_TRANSLATED_LABEL(kUsageRangeAttribute, "Property", "特性")

// qwkvra/usages/scalers.h
QW_TRANSLATED_LABEL(kUsageLowerLimit, "Lower limit", "下限")
QW_TRANSLATED_LABEL(kUsageUpperLimit, "Upper limit", "上限")
QW_TRANSLATED_LABEL(kUsageOffendingValue, "Value", "值")
QW_TRANSLATED_LABEL(kUsagePermittedValues, "Permitted values", "许可的值")
QW_TRANSLATED_LABEL(kUsagePortWidth, "Port width", "端口宽度")
QW_TRANSLATED_LABEL(kUsageDataPortWidth, "Port width of the data", "数据的端口宽度")
QW_TRANSLATED_LABEL(kUsageRequestedScaledFormat, "Requested format", "请求的格式")
QW_TRANSLATED_LABEL(kUsageSupportedScaledFormats, "Supported formats", "支持的格式")

// qwkvra/usages/specifications.h
QW_TRANSLATED_LABEL(kUsageScaleLookedUp, "Scale", "标度")

// qwkvra/usages/storage.h
QW_TRANSLATED_LABEL(kUsageNameLookedUp, "Name looked up", "查找的名称")
QW_TRANSLATED_LABEL(kUsageNameChecked, "Name", "名称")
QW_TRANSLATED_LABEL(kUsageSlotNumber, "Slot", "插槽")
QW_TRANSLATED_LABEL(kUsageUnsignedNumber, "Number", "数字")
QW_TRANSLATED_LABEL(kUsageObjectName, "Object", "对象")
QW_TRANSLATED_LABEL(kUsageNumberList, "Numbers", "数字列表")

// qwkvra/usages/store.h
QW_TRANSLATED_LABEL(kUsageClassName, "Class", "类")

// qwkvra/usages/streamBuffers.h
QW_TRANSLATED_LABEL(kUsageScaledWidth, "Width of the scaled values", "标度后数值的宽度")
QW_TRANSLATED_LABEL(kUsageChannelsGiven, "Number of channels given", "给定的通道数")
QW_TRANSLATED_LABEL(kUsageChannelsExpected, "Number of channels expected", "预期的通道数")
QW_TRANSLATED_LABEL(kUsageSamplesWritten, "Samples written", "已写入的采样")
QW_TRANSLATED_LABEL(kUsageLargestBufferSize, "Largest possible buffer size", "可能的最大缓冲区大小")
QW_TRANSLATED_LABEL(kUsageRequestedReadPosition, "Position asked for", "请求的位置")
QW_TRANSLATED_LABEL(kUsageRequestedWritePosition, "Position to write", "要写入的位置")
QW_TRANSLATED_LABEL(kUsageRequiredWidth, "Width required", "所需的宽度")
QW_TRANSLATED_LABEL(kUsageRequestedBufferSize, "Buffer size asked for", "请求的缓冲区大小")

// qwkvra/usages/streamExperts.h
QW_TRANSLATED_LABEL(kUsageRequestedChannelType, "Channel type asked for", "请求的通道类型")
QW_TRANSLATED_LABEL(kUsagePresentChannelTypes, "Channel types of the task", "任务的通道类型")
QW_TRANSLATED_LABEL(kUsageGivenValue, "Value given", "给定的值")
QW_TRANSLATED_LABEL(kUsageText, "Text", "文本")
QW_TRANSLATED_LABEL(kUsageNextAllowedValue, "Next allowed value", "下一个允许的值")

// qwkvra/usages/streamExtras.h
QW_TRANSLATED_LABEL(kUsageChannelTypeProperty, "Channel type", "通道类型")
QW_TRANSLATED_LABEL(kUsageMeasurementTypeProperty, "Measurement type", "测量类型")

// qwkvra/usages/switches.h
QW_TRANSLATED_LABEL(kUsageSwitchTopology, "Topology", "拓扑")
QW_TRANSLATED_LABEL(kUsageCableName, "Cable", "电缆")

// qwkvra/usages/synchronization.h
QW_TRANSLATED_LABEL(kUsageAttributeQualifier, "Qualifier", "限定符")

// qwkvra/usages/tasks.h
QW_TRANSLATED_LABEL(kUsageTimeout, "Time-out (seconds)", "超时（秒）")

// qwkvra/reportTerms.h
QW_TRANSLATED_TERM(kTermListSeparator, ", ", "、")
QW_TRANSLATED_TERM(kTermMessageHeader, "Message:", "消息：")
QW_TRANSLATED_TERM(kTermSecondaryTextHeader, "More information:", "更多信息：")
QW_TRANSLATED_TERM(kTermFileHeader, "File: ", "文件：")
QW_TRANSLATED_TERM(kTermLineHeader, "Line: ", "行：")
QW_TRANSLATED_TERM(kTermStatusCodeHeader, "Status code: ", "状态代码：")
QW_TRANSLATED_TERM(kTermExtraTextHeader, "Details: ", "详细信息：")
QW_TRANSLATED_TERM(kTermUnknownDevice, "(unknown device)", "（未知设备）")
QW_TRANSLATED_TERM(kTermAllowedValuesHeader, "Allowed values: ", "允许的值：")
QW_TRANSLATED_TERM(kTermRangeSeparator, " to ", " 至 ")
QW_TRANSLATED_TERM(kTermIntervalHeader, "Step: ", "步长：")
QW_TRANSLATED_TERM(kTermNoValueAllowed, "none", "无")
QW_TRANSLATED_TERM(kTermCallStackHeader, "Call stack:", "调用堆栈：")
QW_TRANSLATED_TERM(kTermConflictingAttributesHeader, "These attribute settings conflict:", "以下属性设置相互冲突：")
QW_TRANSLATED_TERM(kTermLabelSuffix, ": ", "：")
QW_TRANSLATED_TERM(kTermMinimumHeader, "Minimum: ", "最小值：")
QW_TRANSLATED_TERM(kTermMaximumHeader, "Maximum: ", "最大值：")
QW_TRANSLATED_TERM(kTermComponentHeader, "Component: ", "组件：")
QW_TRANSLATED_TERM(kTermEmptyText, "\"\"", "\"\"")
QW_TRANSLATED_TERM(kTermEmptyList, "(none)", "（无）")
// qwkvra/status/modularChassis.h and qwkvra/usages/modularChassis.h
QW_TRANSLATED_MESSAGE(kErrorSlotTaken, "Another object of the configuration is stored in the same slot.", "配置中的另一个对象存储在同一插槽中。")
QW_TRANSLATED_MESSAGE(kErrorModuleSimulationDiffersFromChassis, "The module is simulated and its chassis is not, or the other way round.", "模块是仿真的而其机箱不是，或者相反。")
QW_TRANSLATED_MESSAGE(kErrorModuleSlotOutsideChassis, "The module's slot is not one of its chassis's slots.", "模块的插槽不是其机箱的插槽之一。")
QW_TRANSLATED_MESSAGE(kErrorModuleNotInChassisFamily, "The module does not belong to the family of modules that its chassis takes.", "模块不属于其机箱所接受的模块系列。")
QW_TRANSLATED_LABEL(kUsageModularModuleName, "Module", "模块")
QW_TRANSLATED_LABEL(kUsageModuleUnderCheck, "Module checked", "所检查的模块")
QW_TRANSLATED_LABEL(kUsageModularChassisName, "Chassis", "机箱")
QW_TRANSLATED_MESSAGE(kErrorLinkedModulesDifferInSimulation, "Two modules that a port link joins are not both simulated or both real.", "端口链接所连接的两个模块并非都是仿真的或都是真实的。")
QW_TRANSLATED_MESSAGE(kErrorPortLinkOfSelf, "The port is linked to itself.", "端口链接到了它自身。")
QW_TRANSLATED_MESSAGE(kErrorPortLinkNotToPortZero, "A port link joins port 0 of one module to a port other than 0 of another.", "端口链接须将一个模块的端口 0 连接到另一个模块的非 0 端口。")
QW_TRANSLATED_MESSAGE(kErrorPortLinkNotReturned, "The linked module's port does not link back to this port.", "所链接模块的端口没有链接回此端口。")
QW_TRANSLATED_LABEL(kUsagePortLink, "Port link", "端口链接")
QW_TRANSLATED_LABEL(kUsagePortCount, "Ports", "端口")
QW_TRANSLATED_LABEL(kUsagePortLinkCount, "Port links", "端口链接列表")
QW_TRANSLATED_MESSAGE(kErrorRealModuleInUnreadyChassis, "A real module that is present sits in a chassis that cannot take it yet.", "存在的真实模块位于尚不能接受它的机箱中。")
QW_TRANSLATED_MESSAGE(kErrorModuleNotInDiscoveredChassis, "The chassis that the system finds holds no module of this product type in that slot.", "系统找到的机箱在该插槽中没有此产品类型的模块。")
// qwkvra/status/kdm.h
QW_TRANSLATED_MESSAGE(kErrorKDMConnectorCannotDigitize, "The device's connector cannot digitize a signal-conditioning carrier.", "设备的连接器无法数字化信号调理载板。")
QW_TRANSLATED_MESSAGE(kErrorKDMCarrierMissing, "No carrier bears the name that the module names.", "没有载板具有模块所指定的名称。")
QW_TRANSLATED_MESSAGE(kErrorKDMSlotOutOfRange, "The slot is not one of the carrier's slots.", "该插槽不是载板的插槽。")
QW_TRANSLATED_MESSAGE(kErrorKDMSlotRefusesModule, "The carrier's slot does not take a module of this kind.", "载板的插槽不接受此类模块。")
QW_TRANSLATED_MESSAGE(kErrorKDMModuleSimulationDiffersFromCarrier, "The module's simulated setting differs from that of its carrier.", "模块的仿真设置与其载板的不同。")
QW_TRANSLATED_MESSAGE(kErrorKDMSecondStageModuleNeedsNone, "The module in the second-stage slot cannot work there.", "第二级插槽中的模块无法在该处工作。")
QW_TRANSLATED_MESSAGE(kErrorKDMFirstStageNeedsSecondStage, "The module in the first-stage slot needs a module in its second-stage slot.", "第一级插槽中的模块需要其第二级插槽中有模块。")
QW_TRANSLATED_MESSAGE(kErrorKDMStagesDoNotPair, "The modules of the first-stage and second-stage slots cannot work together.", "第一级和第二级插槽中的模块无法协同工作。")
QW_TRANSLATED_MESSAGE(kErrorKDMSecondStageNeedsFirstStage, "The module in the second-stage slot needs a module in its first-stage slot.", "第二级插槽中的模块需要其第一级插槽中有模块。")

// qwkvra/usages/kdm.h
QW_TRANSLATED_LABEL(kUsageKDMModuleName, "Module", "模块")
QW_TRANSLATED_LABEL(kUsageKDMObjectName, "Name", "名称")

// qwkvra/status/terravox.h and qwkvra/usages/terravox.h
QW_TRANSLATED_MESSAGE(kErrorBankSimulationDiffersFromDevice, "The bank is simulated and its device is not, or the other way round.", "组已仿真而其设备未仿真，或者相反。")
QW_TRANSLATED_MESSAGE(kErrorBankClassNotOfDevice, "The bank's class is not the class that its device has at the bank's position.", "组的类不是其设备在该组位置上的类。")
QW_TRANSLATED_MESSAGE(kErrorBankNumberOutsideDevice, "The bank number is not one of its device's banks.", "组号不是其设备的任何一个组。")
QW_TRANSLATED_MESSAGE(kErrorBankMissingOnFoundDevice, "The device was found by the system and has no such bank.", "该设备由系统发现，并且没有这样的组。")
QW_TRANSLATED_MESSAGE(kErrorBankNameNotFromDevice, "The bank's name is not its device's name followed by -Bank and the bank number.", "组的名称不是其设备名称后跟 -Bank 和组号。")
QW_TRANSLATED_LABEL(kUsageBankName, "Bank", "组")
// qwkvra/status/calibration.h
QW_TRANSLATED_MESSAGE(kErrorCalibrationCouplingInvalid, "The coupling is not one that this calibration step accepts.", "该耦合方式不是此校准步骤所接受的。")
QW_TRANSLATED_MESSAGE(kErrorCalibrationKindInvalid, "The kind of adjustment is not one that this calibration step accepts.", "该调整类型不是此校准步骤所接受的。")
QW_TRANSLATED_MESSAGE(kErrorCalibrationPasswordRefused, "The external calibration password is not correct.", "外部校准密码不正确。")
QW_TRANSLATED_MESSAGE(kErrorCalibrationStorageOutOfOrder, "The calibration storage was used out of order.", "校准存储的使用顺序不正确。")
QW_TRANSLATED_MESSAGE(kErrorCalibrationNoSession, "The calibration step needs an open calibration session on the device.", "此校准步骤需要设备上已打开的校准会话。")
QW_TRANSLATED_MESSAGE(kErrorCalibrationValueCountMismatch, "The number of values differs from the number of physical channels.", "值的数量与物理通道的数量不同。")
QW_TRANSLATED_LABEL(kUsagePhysicalChannelCount, "Number of physical channels", "物理通道数")
QW_TRANSLATED_LABEL(kUsageValueCount, "Number of values", "值的数量")

// clang-format on
