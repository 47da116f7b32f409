// The German texts of the reports. A row names the constant of the English row, the English text that it
// translates, and the translation, which keeps every placeholder and value marker of the English. No
// include guard: qwkvra/translations.cpp includes it as data.

// clang-format off

// qwkvra/status/accessories.h
QW_TRANSLATED_MESSAGE(kErrorTedsMalformed, "The TEDS data is malformed or ends before one of its fields.", "Die TEDS-Daten sind fehlerhaft oder enden vor einem ihrer Felder.")
QW_TRANSLATED_MESSAGE(kErrorVirtualTedsFileUnreadable, "The virtual TEDS file cannot be opened.", "Die virtuelle TEDS-Datei kann nicht geöffnet werden.")
QW_TRANSLATED_MESSAGE(kErrorVirtualTedsTemplatesInvalid, "The templates of the virtual TEDS file cannot be read.", "Die Vorlagen der virtuellen TEDS-Datei können nicht gelesen werden.")
QW_TRANSLATED_MESSAGE(kErrorVirtualTedsPathEmpty, "No virtual TEDS file was named.", "Es wurde keine virtuelle TEDS-Datei genannt.")
QW_TRANSLATED_MESSAGE(kErrorVirtualTedsNotSupported, "The device does not support virtual TEDS on its channels.", "Das Gerät unterstützt auf seinen Kanälen kein virtuelles TEDS.")
QW_TRANSLATED_MESSAGE(kErrorConnectorOutOfRange, "The device has no accessory connector of that number.", "Das Gerät hat keinen Zubehöranschluss dieser Nummer.")
QW_TRANSLATED_MESSAGE(kErrorAccessoryConnectorTaken, "Another accessory is plugged into the same connector of the device.", "Ein anderes Zubehör steckt am selben Anschluss des Geräts.")
QW_TRANSLATED_MESSAGE(kErrorAccessorySettingUnsupported, "The accessory's class does not support one of its settings.", "Die Klasse des Zubehörs unterstützt eine seiner Einstellungen nicht.")
QW_TRANSLATED_MESSAGE(kErrorTEDSCommunicationUnsupported, "The device cannot read TEDS through that connector.", "Das Gerät kann über diesen Anschluss kein TEDS lesen.")
QW_TRANSLATED_MESSAGE(kErrorTEDSInterfaceTooManyChannels, "The TEDS interface lists more channels than its class serves.", "Die TEDS-Schnittstelle nennt mehr Kanäle, als ihre Klasse bedient.")
QW_TRANSLATED_MESSAGE(kErrorTEDSChannelServedTwice, "Another TEDS interface already serves the channel.", "Eine andere TEDS-Schnittstelle bedient den Kanal bereits.")
QW_TRANSLATED_MESSAGE(kErrorTEDSInterfaceAddressOutOfRange, "The address of the TEDS interface lies outside 0 to 23.", "Die Adresse der TEDS-Schnittstelle liegt außerhalb von 0 bis 23.")
QW_TRANSLATED_MESSAGE(kErrorBootLoaderNumberInUse, "Another boot loader of the destination has this identification number.", "Ein anderer Bootloader des Ziels hat diese Identifikationsnummer.")

// qwkvra/status/attributeAccess.h
QW_TRANSLATED_MESSAGE(kErrorSeveralDevicesForOneAttribute, "The request names more than one device, or the device named has several objects of this attribute; name exactly one.", "Die Anfrage nennt mehr als ein Gerät, oder das genannte Gerät hat mehrere Objekte dieses Attributs; nennen Sie genau eines.")
QW_TRANSLATED_MESSAGE(kErrorNoSingleDeviceAttribute, "No device was named and the task does not have exactly one object of this attribute; name the device.", "Es wurde kein Gerät genannt, und die Task hat nicht genau ein Objekt dieses Attributs; nennen Sie das Gerät.")
QW_TRANSLATED_MESSAGE(kErrorNoSingleChannelAttribute, "No channel was named and the task does not have exactly one object of this attribute; name the channel.", "Es wurde kein Kanal genannt, und die Task hat nicht genau ein Objekt dieses Attributs; nennen Sie den Kanal.")
QW_TRANSLATED_MESSAGE(kErrorSeveralChannelsForOneAttribute, "The request names more than one channel, or the channel named has several objects of this attribute; name exactly one.", "Die Anfrage nennt mehr als einen Kanal, oder der genannte Kanal hat mehrere Objekte dieses Attributs; nennen Sie genau einen.")
QW_TRANSLATED_MESSAGE(kErrorNamedChannelsDisagree, "The channels named have different values for this attribute; ask for one channel at a time.", "Die genannten Kanäle haben für dieses Attribut unterschiedliche Werte; fragen Sie jeweils einen Kanal ab.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelsDisagree, "The channels of the task have different values for this attribute; ask for one channel at a time.", "Die Kanäle der Task haben für dieses Attribut unterschiedliche Werte; fragen Sie jeweils einen Kanal ab.")
QW_TRANSLATED_MESSAGE(kErrorChannelPartsDisagree, "The parts of the channel named have different values for this attribute.", "Die Teile des genannten Kanals haben für dieses Attribut unterschiedliche Werte.")
QW_TRANSLATED_MESSAGE(kErrorMasterDevicesDisagree, "The devices of the task have different values for this attribute; ask for one device at a time.", "Die Geräte der Task haben für dieses Attribut unterschiedliche Werte; fragen Sie jeweils ein Gerät ab.")
QW_TRANSLATED_MESSAGE(kErrorSoftwareTriggerUnknown, "The software trigger is not one that a task can be sent.", "Dieser Software-Trigger gehört nicht zu denen, die an eine Task gesendet werden können.")
QW_TRANSLATED_MESSAGE(kErrorSoftwareTriggerNotSupported, "The device does not support this software trigger.", "Das Gerät unterstützt diesen Software-Trigger nicht.")
QW_TRANSLATED_MESSAGE(kErrorSignalNotExportable, "The signal is not one that a task can export.", "Dieses Signal gehört nicht zu denen, die eine Task exportieren kann.")
QW_TRANSLATED_MESSAGE(kErrorSignalExportNotSupported, "The devices of the task cannot export this signal.", "Die Geräte der Task können dieses Signal nicht exportieren.")
QW_TRANSLATED_MESSAGE(kErrorTaskNotSingleChannel, "No channel was named and the task does not have exactly one channel; name the channel.", "Es wurde kein Kanal genannt, und die Task hat nicht genau einen Kanal; nennen Sie den Kanal.")
QW_TRANSLATED_MESSAGE(kErrorSeveralChannelsNamed, "The request names more than one channel; name exactly one.", "Die Anfrage nennt mehr als einen Kanal; nennen Sie genau einen.")
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelsNotCommitted, "The physical channels of a channel can be changed only while the task is committed.", "Die physikalischen Kanäle eines Kanals können nur geändert werden, während die Task festgeschrieben ist.")
QW_TRANSLATED_MESSAGE(kErrorProjectChannelNotFound, "The project holds no channel of that name.", "Das Projekt enthält keinen Kanal dieses Namens.")
QW_TRANSLATED_MESSAGE(kErrorProjectChannelWithoutDataType, "The measurement of the project channel has no data type that a project can store.", "Die Messung des Projektkanals hat keinen Datentyp, den ein Projekt speichern kann.")
QW_TRANSLATED_MESSAGE(kErrorChannelHasNoDataSheet, "The physical channel has no sensor data sheet (TEDS).", "Der physikalische Kanal hat kein Sensordatenblatt (TEDS).")

// qwkvra/status/attributes.h
QW_TRANSLATED_MESSAGE(kErrorAttributeChangedWhileRunning, "The attribute cannot be changed while the task is running.", "Das Attribut kann nicht geändert werden, während die Task läuft.")
QW_TRANSLATED_MESSAGE(kErrorAttributeNotRetrievable, "The value of the attribute can be read back only while the task holds its resources and is not being verified.", "Der Wert des Attributs kann nur zurückgelesen werden, während die Task ihre Ressourcen belegt und nicht geprüft wird.")

// qwkvra/status/broker.h
QW_TRANSLATED_MESSAGE(kErrorObjectsNestedTooDeeply, "The objects in the data are nested more deeply than a reader accepts.", "Die Objekte in den Daten sind tiefer verschachtelt, als ein Leser zulässt.")
QW_TRANSLATED_MESSAGE(kErrorListenerNameTaken, "A socket listener of that name is already registered.", "Ein Socket-Listener dieses Namens ist bereits registriert.")
QW_TRANSLATED_MESSAGE(kErrorListenerNotFound, "No socket listener of that name is registered.", "Kein Socket-Listener dieses Namens ist registriert.")
QW_TRANSLATED_MESSAGE(kErrorHostUnreachable, "The remote-call server of that host cannot be reached.", "Der Fernaufruf-Server dieses Hosts ist nicht erreichbar.")

// qwkvra/status/channelCreation.h
QW_TRANSLATED_MESSAGE(kErrorNoPhysicalChannels, "The physical channel string names no channel.", "Die Zeichenkette der physikalischen Kanäle nennt keinen Kanal.")
QW_TRANSLATED_MESSAGE(kErrorPortWithoutLines, "One channel per line was asked for, but the physical channel names a whole port. Name its lines, as in port0/line0:7.", "Es wurde ein Kanal pro Leitung verlangt, aber der physikalische Kanal nennt einen ganzen Port. Nennen Sie seine Leitungen, wie in port0/line0:7.")
QW_TRANSLATED_MESSAGE(kErrorChannelTypeNotSet, "The channel type could not be set on the new channel.", "Der Kanaltyp konnte für den neuen Kanal nicht festgelegt werden.")
QW_TRANSLATED_MESSAGE(kErrorInputMeasurementTypeNotSet, "The measurement type could not be set on the new input channel.", "Die Messart konnte für den neuen Eingangskanal nicht festgelegt werden.")
QW_TRANSLATED_MESSAGE(kErrorOutputTypeNotSet, "The output type could not be set on the new output channel.", "Die Ausgabeart konnte für den neuen Ausgangskanal nicht festgelegt werden.")
QW_TRANSLATED_MESSAGE(kErrorLineGroupingInvalid, "The line grouping is neither one channel per line nor one channel for all lines.", "Die Gruppierung der Leitungen ist weder ein Kanal pro Leitung noch ein Kanal für alle Leitungen.")
QW_TRANSLATED_MESSAGE(kErrorChannelTypeMismatch, "The task already holds channels of another type. A task holds channels of one type only.", "Die Task enthält bereits Kanäle eines anderen Typs. Eine Task enthält nur Kanäle eines Typs.")
QW_TRANSLATED_MESSAGE(kErrorTrailingNumberTooLarge, "The number at the end of the name is too large.", "Die Zahl am Ende des Namens ist zu groß.")
QW_TRANSLATED_MESSAGE(kErrorChannelStringEmpty, "A channel string expands to no channel.", "Eine Kanalzeichenkette ergibt keinen Kanal.")
QW_TRANSLATED_MESSAGE(kErrorMoreThanOnePhysicalChannel, "The string names more than one physical channel where one is required.", "Die Zeichenkette nennt mehr als einen physikalischen Kanal, wo nur einer verlangt ist.")
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelWithoutTEDS, "The physical channel cannot carry a sensor data sheet.", "Der physikalische Kanal kann kein Sensordatenblatt tragen.")
QW_TRANSLATED_MESSAGE(kErrorNoRosetteMeasurementType, "No rosette measurement type was requested; a strain rosette needs at least one.", "Es wurde kein Rosetten-Messtyp angefordert; eine Dehnungsmessrosette braucht mindestens einen.")
QW_TRANSLATED_MESSAGE(kErrorChannelsOnSeveralDevices, "The channels lie on more than one device; they must all be on one device.", "Die Kanäle liegen auf mehr als einem Gerät; sie müssen alle auf einem Gerät liegen.")

// qwkvra/status/classAccessors.h
QW_TRANSLATED_MESSAGE(kErrorLoadedChannelUnnamed, "The channel depends on another channel but does not name it.", "Der Kanal hängt von einem anderen Kanal ab, nennt ihn aber nicht.")
QW_TRANSLATED_MESSAGE(kErrorExpertChannelKindMissing, "The channel names the channels it depends on but not what kind of dependency it is.", "Der Kanal nennt die Kanäle, von denen er abhängt, aber nicht die Art der Abhängigkeit.")
QW_TRANSLATED_MESSAGE(kErrorTwoDependenciesExpected, "This kind of channel depends on exactly two other channels.", "Diese Art von Kanal hängt von genau zwei anderen Kanälen ab.")
QW_TRANSLATED_MESSAGE(kErrorThreeDependenciesExpected, "This kind of channel depends on exactly three other channels.", "Diese Art von Kanal hängt von genau drei anderen Kanälen ab.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelCannotBeLocked, "A channel of a task cannot be locked on its own; lock the task instead.", "Ein Kanal einer Task kann nicht für sich allein gesperrt werden; sperren Sie stattdessen die Task.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelCannotBeProtected, "A channel of a task cannot be protected against deletion on its own; protect the task instead.", "Ein Kanal einer Task kann nicht für sich allein vor dem Löschen geschützt werden; schützen Sie stattdessen die Task.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelGlobalOnlySetting, "The setting is only for global channels, not for a channel of a task.", "Die Einstellung gilt nur für globale Kanäle, nicht für einen Kanal einer Task.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelAuthor, "A channel of a task has no author of its own; the task's author applies.", "Ein Kanal einer Task hat keinen eigenen Autor; es gilt der Autor der Task.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelGlobalOnlySetting8979, "This setting is only for global channels, not for a channel of a task.", "Diese Einstellung gilt nur für globale Kanäle, nicht für einen Kanal einer Task.")

// qwkvra/status/classReaders.h
QW_TRANSLATED_MESSAGE(kErrorDeviceNotPresentOnDiscoverableBus, "The device is configured but not present, although the system finds devices of its bus by itself.", "Das Gerät ist konfiguriert, aber nicht vorhanden, obwohl das System die Geräte seines Busses selbst findet.")
QW_TRANSLATED_MESSAGE(kErrorTableScaleListLengths, "The scaled values and the raw values of the table scale differ in number.", "Die skalierten Werte und die Rohwerte der Tabellenskalierung unterscheiden sich in ihrer Anzahl.")
QW_TRANSLATED_MESSAGE(kErrorForwardCoefficientsEmpty, "The polynomial scale has no forward coefficients.", "Die polynomiale Skalierung hat keine Vorwärtskoeffizienten.")
QW_TRANSLATED_MESSAGE(kErrorReverseCoefficientsEmpty, "The polynomial scale has no reverse coefficients.", "Die polynomiale Skalierung hat keine Rückwärtskoeffizienten.")
QW_TRANSLATED_MESSAGE(kErrorSettingNamesForeignChannel, "A task setting names a channel of the task that the task does not hold.", "Eine Einstellung der Task nennt einen Kanal der Task, den die Task nicht enthält.")
QW_TRANSLATED_MESSAGE(kErrorRequiredAttributeMissing, "The stored object lacks an attribute that it needs.", "Dem gespeicherten Objekt fehlt ein Attribut, das es benötigt.")
QW_TRANSLATED_MESSAGE(kErrorProductTypeAndNumberDisagree, "The product type and the product number of the device name different classes.", "Produkttyp und Produktnummer des Geräts bezeichnen verschiedene Klassen.")
QW_TRANSLATED_MESSAGE(kErrorProductTypeUnknown, "No device class of the destination has this product type, or the stored class is not the one it names.", "Keine Geräteklasse des Ziels hat diesen Produkttyp, oder die gespeicherte Klasse ist nicht die, die er bezeichnet.")
QW_TRANSLATED_MESSAGE(kErrorProductNumberUnknown, "No device class of the destination has this product number.", "Keine Geräteklasse des Ziels hat diese Produktnummer.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelListMissing, "The task has no channel list.", "Die Task hat keine Kanalliste.")
QW_TRANSLATED_MESSAGE(kErrorChannelOfAnotherTask, "The task lists a channel that belongs to another task.", "Die Task führt einen Kanal auf, der zu einer anderen Task gehört.")
QW_TRANSLATED_MESSAGE(kErrorChannelTaskMissing, "The task that the channel belongs to is not stored.", "Die Task, zu der der Kanal gehört, ist nicht gespeichert.")
QW_TRANSLATED_MESSAGE(kErrorChannelListedTwice, "The task's channel list holds a channel twice.", "Die Kanalliste der Task enthält einen Kanal zweimal.")
QW_TRANSLATED_MESSAGE(kErrorSecondListNamesTwice, "The task's second channel list holds a channel twice.", "Die zweite Kanalliste der Task enthält einen Kanal zweimal.")
QW_TRANSLATED_MESSAGE(kErrorChannelListEmpty, "The task's channel list is empty.", "Die Kanalliste der Task ist leer.")
QW_TRANSLATED_MESSAGE(kErrorSecondListNotPartOfChannels, "The task's second channel list is not a proper part of its channel list.", "Die zweite Kanalliste der Task ist keine echte Teilmenge ihrer Kanalliste.")
QW_TRANSLATED_MESSAGE(kErrorIVISimulationNotAllowed, "The device's class does not allow instrument-driver simulation.", "Die Klasse des Geräts lässt keine Simulation durch den Instrumententreiber zu.")
QW_TRANSLATED_MESSAGE(kErrorClassNotSupportedOnPlatform, "The device's class is not supported on the platform of the storage.", "Die Klasse des Geräts wird auf der Plattform des Speichers nicht unterstützt.")
QW_TRANSLATED_MESSAGE(kErrorChannelNotListedByTask, "The task that the channel belongs to does not list it.", "Die Task, zu der der Kanal gehört, führt ihn nicht auf.")
QW_TRANSLATED_MESSAGE(kErrorReferencedObjectsMissing, "Objects that the stored object names are not stored.", "Objekte, die das gespeicherte Objekt nennt, sind nicht gespeichert.")
QW_TRANSLATED_MESSAGE(kErrorNetworkNameInUse, "Another device of the same class has this network name.", "Ein anderes Gerät derselben Klasse hat diesen Netzwerknamen.")
QW_TRANSLATED_MESSAGE(kErrorNetworkAddressInUse, "Another device of the same class has this network address.", "Ein anderes Gerät derselben Klasse hat diese Netzwerkadresse.")
QW_TRANSLATED_MESSAGE(kErrorNetworkIdentifierInUse, "Another device of the same class has this network identifier.", "Ein anderes Gerät derselben Klasse hat diese Netzwerkkennung.")
QW_TRANSLATED_MESSAGE(kErrorBothSimulations, "A device cannot be simulated both by the driver and by the instrument driver.", "Ein Gerät kann nicht zugleich vom Treiber und vom Instrumententreiber simuliert werden.")
QW_TRANSLATED_MESSAGE(kErrorDeviceIdentifierInUse, "Another device of the destination has this identifier.", "Ein anderes Gerät des Ziels hat diese Kennung.")

// qwkvra/status/conditioning.h
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicatorAddressInUse, "Another chassis or interface already uses this address on the same communicating device.", "Ein anderes Chassis oder eine andere Schnittstelle verwendet diese Adresse bereits am selben kommunizierenden Gerät.")
QW_TRANSLATED_MESSAGE(kErrorLMBRSlotOutOfRange, "The slot is not one of the chassis's slots.", "Der Steckplatz gehört nicht zu den Steckplätzen des Chassis.")
QW_TRANSLATED_MESSAGE(kErrorLMBRChannelOffsetWithoutParallelMode, "A cabled channel offset is given for a module that is not digitized in parallel.", "Für ein Modul, das nicht parallel digitalisiert wird, ist ein Versatz der verkabelten Kanäle angegeben.")
QW_TRANSLATED_MESSAGE(kErrorLMBRModuleSimulationDiffersFromChassis, "The module's simulated setting differs from that of its chassis.", "Die Simulationseinstellung des Moduls weicht von der seines Chassis ab.")
QW_TRANSLATED_MESSAGE(kErrorLMBRSystemStorageRefusesDigitizingModule, "A digitizing module cannot be copied into the system configuration.", "Ein digitalisierendes Modul kann nicht in die Systemkonfiguration kopiert werden.")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicatorOnWrongBus, "The communicating device is not on a bus that this communication mode can use.", "Das kommunizierende Gerät liegt nicht an einem Bus, den dieser Kommunikationsmodus verwenden kann.")
QW_TRANSLATED_MESSAGE(kErrorLMBRChassisAddressTooHigh, "The chassis address is above the highest address allowed.", "Die Chassisadresse liegt über der höchsten zulässigen Adresse.")
QW_TRANSLATED_MESSAGE(kErrorSimulationDiffersFromRelative, "The object's simulated setting differs from that of an object that it communicates through, is cabled to or joins.", "Die Simulationseinstellung des Objekts weicht von der eines Objekts ab, über das es kommuniziert, mit dem es verkabelt ist oder das es verbindet.")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommModeUnsupported, "The chassis does not support this communication mode.", "Das Chassis unterstützt diesen Kommunikationsmodus nicht.")
QW_TRANSLATED_MESSAGE(kErrorLMBRDigitizerCannotDigitizeOffset, "The digitizing device cannot digitize the module at this cabled channel offset.", "Das digitalisierende Gerät kann das Modul bei diesem Versatz der verkabelten Kanäle nicht digitalisieren.")
QW_TRANSLATED_MESSAGE(kErrorLMBRDigitizerCannotMultiplex, "The digitizing device cannot digitize the module in multiplexed mode.", "Das digitalisierende Gerät kann das Modul nicht im Multiplexbetrieb digitalisieren.")
QW_TRANSLATED_MESSAGE(kErrorLMBRDigitizationUnsupported, "The module cannot be digitized this way or by this digitizer.", "Das Modul kann nicht auf diese Weise oder durch diesen Digitalisierer digitalisiert werden.")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicationSlotNeedsOffsetZero, "A module in the communication slot, digitized by the communicating device, needs the first cabled channel offset.", "Ein Modul im Kommunikationssteckplatz, das vom kommunizierenden Gerät digitalisiert wird, braucht den ersten Versatz der verkabelten Kanäle.")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicatorUnsupported, "The communicating device cannot drive a signal-conditioning chassis.", "Das kommunizierende Gerät kann kein Signalaufbereitungs-Chassis betreiben.")
QW_TRANSLATED_MESSAGE(kErrorLMBRChassisWithoutModules, "The chassis holds no module that can carry its communication.", "Das Chassis enthält kein Modul, das seine Kommunikation tragen kann.")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicatorNotPresent, "The communicating device is configured but not present.", "Das kommunizierende Gerät ist konfiguriert, aber nicht vorhanden.")

// qwkvra/status/conversions.h
QW_TRANSLATED_MESSAGE(kErrorConversionToNarrow, "A text could not be converted to the narrow code page.", "Ein Text konnte nicht in die Codepage für schmale Zeichen umgewandelt werden.")
QW_TRANSLATED_MESSAGE(kErrorConversionToWide, "A text could not be converted to wide characters.", "Ein Text konnte nicht in breite Zeichen umgewandelt werden.")

// qwkvra/status/deviceClients.h
QW_TRANSLATED_MESSAGE(kErrorDriverNotInstalled, "The driver software of the device is not installed.", "Die Treibersoftware des Geräts ist nicht installiert.")
QW_TRANSLATED_MESSAGE(kErrorNoCalibrationInterface, "The device does not support the requested calibration operation.", "Das Gerät unterstützt den angeforderten Kalibriervorgang nicht.")
QW_TRANSLATED_MESSAGE(kErrorNoDriverClient, "The device has no driver client: its driver offers no device-level operations.", "Das Gerät hat keinen Treiber-Client: Sein Treiber bietet keine Vorgänge auf Geräteebene.")
QW_TRANSLATED_MESSAGE(kWarningNetworkDeviceAlreadyStored, "The network device is in the configuration already; its stored name is returned.", "Das Netzwerkgerät ist bereits in der Konfiguration; sein gespeicherter Name wird zurückgegeben.")
QW_TRANSLATED_MESSAGE(kErrorObjectNotInStore, "The configuration store holds no object of that GUID.", "Der Konfigurationsspeicher enthält kein Objekt mit dieser GUID.")
QW_TRANSLATED_MESSAGE(kErrorNoClassForProductNumber, "No device class has the product number that the network device reports.", "Keine Geräteklasse hat die Produktnummer, die das Netzwerkgerät meldet.")

// qwkvra/status/deviceTasks.h
QW_TRANSLATED_MESSAGE(kErrorDeviceNotInTask, "The device is not one of the task's devices.", "Das Gerät gehört nicht zu den Geräten der Task.")
QW_TRANSLATED_MESSAGE(kErrorDeviceAlreadyInTask, "A device of that name is already in the task.", "Ein Gerät dieses Namens ist bereits in der Task.")

// qwkvra/status/devices.h
QW_TRANSLATED_MESSAGE(kErrorDeviceAttributeMissing, "The device holds no usable value for the requested attribute.", "Das Gerät hat keinen verwendbaren Wert für das angeforderte Attribut.")
QW_TRANSLATED_MESSAGE(kWarningDeviceNotFound, "No device with the requested identity was found.", "Es wurde kein Gerät mit der angeforderten Identität gefunden.")

// qwkvra/status/driverServices.h
QW_TRANSLATED_MESSAGE(kErrorDeviceIdentifierNotFound, "No device with that identifier is known to the driver services.", "Den Treiberdiensten ist kein Gerät mit dieser Kennung bekannt.")

// qwkvra/status/errorText.h
QW_TRANSLATED_MESSAGE(kErrorMemoryFull, "The memory for a text or a record ran out.", "Der Speicher für einen Text oder einen Datensatz ist erschöpft.")
QW_TRANSLATED_MESSAGE(kErrorInvalidParameter, "A parameter passed to a support function is not valid.", "Ein an eine Hilfsfunktion übergebener Parameter ist ungültig.")
QW_TRANSLATED_MESSAGE(kErrorResourceNotFound, "A folder, file, registry value or entry point that the operation needs was not found.", "Ein Ordner, eine Datei, ein Registrierungswert oder ein Einsprungpunkt, den der Vorgang benötigt, wurde nicht gefunden.")
QW_TRANSLATED_MESSAGE(kErrorUnsupportedFormat, "The text is not in a format that the conversion supports.", "Der Text liegt nicht in einem Format vor, das die Umwandlung unterstützt.")

// qwkvra/status/events.h
QW_TRANSLATED_MESSAGE(kErrorEventSampleIntervalZero, "The number of samples between two every-N-samples events must be greater than zero.", "Die Anzahl der Samples zwischen zwei Ereignissen alle N Samples muss größer als null sein.")
QW_TRANSLATED_MESSAGE(kErrorSignalEventOnDevices, "The devices of the task already carry a signal event; the new registration replaced it on them.", "Die Geräte der Task tragen bereits ein Signalereignis; die neue Registrierung hat es dort ersetzt.")
QW_TRANSLATED_MESSAGE(kErrorSignalEventRegistered, "A signal event is already registered for the task; unregister it first.", "Für die Task ist bereits ein Signalereignis registriert; melden Sie es zuerst ab.")
QW_TRANSLATED_MESSAGE(kErrorDoneEventRegistered, "A done event is already registered for the task; unregister it first.", "Für die Task ist bereits ein Fertig-Ereignis registriert; melden Sie es zuerst ab.")
QW_TRANSLATED_MESSAGE(kErrorAcquiredSamplesEventRegistered, "An every-N-samples-acquired event is already registered for the task; unregister it first.", "Für die Task ist bereits ein Ereignis alle N erfassten Samples registriert; melden Sie es zuerst ab.")
QW_TRANSLATED_MESSAGE(kErrorTransferredSamplesEventRegistered, "An every-N-samples-transferred event is already registered for the task; unregister it first.", "Für die Task ist bereits ein Ereignis alle N übertragenen Samples registriert; melden Sie es zuerst ab.")
QW_TRANSLATED_MESSAGE(kErrorTransferredSamplesEventUnsupported, "The devices of the task cannot report every N samples transferred from the buffer.", "Die Geräte der Task können nicht jeweils N aus dem Puffer übertragene Samples melden.")
QW_TRANSLATED_MESSAGE(kErrorAcquiredSamplesEventUnsupported, "The devices of the task cannot report every N samples acquired into the buffer.", "Die Geräte der Task können nicht jeweils N in den Puffer erfasste Samples melden.")
QW_TRANSLATED_MESSAGE(kErrorSignalEventUnsupported, "The devices of the task cannot report signal events.", "Die Geräte der Task können keine Signalereignisse melden.")
QW_TRANSLATED_MESSAGE(kErrorSignalEventSignalRefused, "The devices of the task cannot report this signal as an event.", "Die Geräte der Task können dieses Signal nicht als Ereignis melden.")

// qwkvra/status/files.h
QW_TRANSLATED_MESSAGE(kErrorPathOrPositionNotAccepted, "The value is not one the operation accepts: a folder that is not an absolute path (it begins neither with a drive letter nor with a single slash), or a read position setting that the buffered input does not know.", "Der Wert gehört nicht zu denen, die der Vorgang akzeptiert: ein Ordner, der kein absoluter Pfad ist (er beginnt weder mit einem Laufwerksbuchstaben noch mit einem einzelnen Schrägstrich), oder eine Einstellung der Leseposition, die der gepufferte Eingang nicht kennt.")
QW_TRANSLATED_MESSAGE(kErrorFileOrValueUnavailable, "A file, folder or registry value could not be found, opened or read.", "Eine Datei, ein Ordner oder ein Registrierungswert konnte nicht gefunden, geöffnet oder gelesen werden.")
QW_TRANSLATED_MESSAGE(kErrorFileWrittenShort, "A file could not be written completely.", "Eine Datei konnte nicht vollständig geschrieben werden.")
QW_TRANSLATED_MESSAGE(kErrorNoErrorText, "No error text is known for this status code.", "Für diesen Statuscode ist kein Fehlertext bekannt.")
QW_TRANSLATED_MESSAGE(kErrorErrorTextFileDamaged, "An error-text file could not be opened or is damaged.", "Eine Fehlertextdatei konnte nicht geöffnet werden oder ist beschädigt.")
QW_TRANSLATED_MESSAGE(kErrorBigEndianText, "The text file's encoding is not supported: big-endian texts can be neither read nor written.", "Die Codierung der Textdatei wird nicht unterstützt: Big-Endian-Texte können weder gelesen noch geschrieben werden.")

// qwkvra/status/fit.h
QW_TRANSLATED_MESSAGE(kErrorFitNoMemory, "The scratch storage of a numerical computation cannot be allocated.", "Der Arbeitsbereich einer numerischen Berechnung kann nicht zugewiesen werden.")
QW_TRANSLATED_MESSAGE(kErrorFitSizeTooSmall, "A size or count of a numerical computation is below 1.", "Eine Größe oder Anzahl einer numerischen Berechnung ist kleiner als 1.")
QW_TRANSLATED_MESSAGE(kErrorFitNegativeDimension, "A matrix product was given a negative dimension.", "Ein Matrixprodukt hat eine negative Dimension erhalten.")
QW_TRANSLATED_MESSAGE(kErrorFitNoCoefficients, "A fit must solve for at least one coefficient.", "Eine Anpassung muss mindestens einen Koeffizienten bestimmen.")
QW_TRANSLATED_MESSAGE(kErrorFitTooFewPoints, "There are too few points for the number of coefficients to fit.", "Für die Anzahl der anzupassenden Koeffizienten gibt es zu wenige Punkte.")
QW_TRANSLATED_MESSAGE(kErrorFitSingular, "The matrix is singular: a triangular factor has a zero on its diagonal.", "Die Matrix ist singulär: Ein Dreiecksfaktor hat eine Null auf seiner Diagonale.")
QW_TRANSLATED_MESSAGE(kErrorFitPointCountTooLarge, "The number of points is too large for a fit.", "Die Anzahl der Punkte ist für eine Anpassung zu groß.")
QW_TRANSLATED_MESSAGE(kErrorFitUnknownMode, "The algorithm or mode code is not one of the known codes.", "Der Algorithmus- oder Moduscode gehört nicht zu den bekannten Codes.")
QW_TRANSLATED_MESSAGE(kErrorFitNoConvergence, "The singular value decomposition did not converge.", "Die Singulärwertzerlegung ist nicht konvergiert.")
QW_TRANSLATED_MESSAGE(kErrorFitInvalidValues, "The data holds infinite, NaN or extreme values.", "Die Daten enthalten unendliche, NaN- oder extreme Werte.")
QW_TRANSLATED_MESSAGE(kErrorFitNotPositiveDefinite, "The matrix is not positive definite or is ill-conditioned.", "Die Matrix ist nicht positiv definit oder schlecht konditioniert.")
QW_TRANSLATED_MESSAGE(kErrorFitNegativeCount, "The polynomial order or the number of fixed coefficients is negative.", "Die Ordnung des Polynoms oder die Anzahl der festgelegten Koeffizienten ist negativ.")
QW_TRANSLATED_MESSAGE(kErrorFitNaNInData, "The data of a median holds NaN.", "Die Daten eines Medians enthalten NaN.")
QW_TRANSLATED_MESSAGE(kErrorFitRobustFailed, "The robust fit failed: its residual is invalid or too many points lost their weight.", "Die robuste Anpassung ist fehlgeschlagen: Ihr Residuum ist ungültig, oder zu viele Punkte haben ihr Gewicht verloren.")
QW_TRANSLATED_MESSAGE(kWarningFitZeroPivot, "A column of the LU factorisation had no nonzero pivot.", "Eine Spalte der LU-Zerlegung hatte kein von null verschiedenes Pivotelement.")
QW_TRANSLATED_MESSAGE(kWarningFitOrderLimited, "Only the powers up to 25 are fitted; the higher coefficients are 0.", "Nur die Potenzen bis 25 werden angepasst; die höheren Koeffizienten sind 0.")

// qwkvra/status/general.h
QW_TRANSLATED_MESSAGE(kErrorMissingObject, "An object that the operation needs is missing.", "Ein Objekt, das der Vorgang benötigt, fehlt.")
QW_TRANSLATED_MESSAGE(kErrorInvalidArgument, "An argument or a stored value is not valid for this operation.", "Ein Argument oder ein gespeicherter Wert ist für diesen Vorgang ungültig.")
QW_TRANSLATED_MESSAGE(kErrorUnsupported, "The requested kind of operation or value is not supported.", "Die angeforderte Art von Vorgang oder Wert wird nicht unterstützt.")
QW_TRANSLATED_MESSAGE(kErrorOutOfMemory, "There is not enough memory to complete the operation.", "Für diesen Vorgang reicht der Speicher nicht aus.")
QW_TRANSLATED_MESSAGE(kErrorClassNotFound, "No class of the requested name is registered.", "Keine Klasse des angeforderten Namens ist registriert.")
QW_TRANSLATED_MESSAGE(kErrorAbstractClass, "The class is abstract: it has no objects to create or delete.", "Die Klasse ist abstrakt: Sie hat keine Objekte, die erstellt oder gelöscht werden können.")
QW_TRANSLATED_MESSAGE(kErrorWrongClass, "The object is not of the requested class.", "Das Objekt gehört nicht zur angeforderten Klasse.")
QW_TRANSLATED_MESSAGE(kWarningEndOfData, "The end of the data, or of the room for it, was reached.", "Das Ende der Daten oder des Platzes für sie wurde erreicht.")

// qwkvra/status/humanReadable.h
QW_TRANSLATED_MESSAGE(kErrorIniFileNotWritable, "The configuration file could not be created or replaced.", "Die Konfigurationsdatei konnte nicht erstellt oder ersetzt werden.")
QW_TRANSLATED_MESSAGE(kErrorIniFileReadFailed, "The configuration file could not be read completely.", "Die Konfigurationsdatei konnte nicht vollständig gelesen werden.")
QW_TRANSLATED_MESSAGE(kErrorTextEncodingNotSupported, "The text encoding of the configuration is not supported.", "Die Textcodierung der Konfiguration wird nicht unterstützt.")
QW_TRANSLATED_MESSAGE(kErrorTimeTextMalformed, "The text does not hold a time of the form year-month-dayThour:minute:secondZ UTC.", "Der Text enthält keine Zeit der Form Jahr-Monat-TagTStunde:Minute:SekundeZ UTC.")
QW_TRANSLATED_MESSAGE(kErrorTimeTextNotACalendarTime, "The time in the text is not a valid calendar time.", "Die Zeit im Text ist keine gültige Kalenderzeit.")
QW_TRANSLATED_MESSAGE(kErrorAttributeNamedTwice, "The object names the same attribute twice.", "Das Objekt nennt dasselbe Attribut zweimal.")
QW_TRANSLATED_MESSAGE(kErrorObjectUnreadableWhileCollected, "A stored object could not be read completely while the configuration was saved.", "Ein gespeichertes Objekt konnte beim Speichern der Konfiguration nicht vollständig gelesen werden.")
QW_TRANSLATED_MESSAGE(kErrorConfigurationLineMalformed, "A line of the configuration is neither a section, a key nor a comment.", "Eine Zeile der Konfiguration ist weder ein Abschnitt noch ein Schlüssel noch ein Kommentar.")
QW_TRANSLATED_MESSAGE(kErrorConfigurationVersionMissing, "The configuration has no header with its major and minor version.", "Die Konfiguration hat keinen Kopf mit ihrer Haupt- und Nebenversion.")
QW_TRANSLATED_MESSAGE(kErrorTableRowBeforeClassTable, "A row of values stands before the first table of objects.", "Eine Zeile mit Werten steht vor der ersten Tabelle von Objekten.")
QW_TRANSLATED_MESSAGE(kErrorTableCellWithoutColumn, "A value stands in a column that has no name.", "Ein Wert steht in einer Spalte, die keinen Namen hat.")
QW_TRANSLATED_MESSAGE(kErrorTableMarkerUnknown, "The table marker names no kind of stored object.", "Die Tabellenmarkierung bezeichnet keine Art gespeicherter Objekte.")
QW_TRANSLATED_MESSAGE(kErrorTableCellEscapeInvalid, "A backslash in the cell starts no known escape sequence.", "Ein umgekehrter Schrägstrich in der Zelle leitet keine bekannte Escape-Sequenz ein.")
QW_TRANSLATED_MESSAGE(kErrorSectionNameMalformed, "The section name is not a type word, a blank and an object name.", "Der Abschnittsname besteht nicht aus einem Typwort, einem Leerzeichen und einem Objektnamen.")
QW_TRANSLATED_MESSAGE(kErrorTypeWordUnknown, "The type word names no kind of stored object.", "Das Typwort bezeichnet keine Art gespeicherter Objekte.")
QW_TRANSLATED_MESSAGE(kErrorAttributeTypeNotConvertible, "The value is not of the type that is needed here: an attribute type that cannot be written as text, or a custom channel property that already holds a value of another kind.", "Der Wert hat nicht den hier benötigten Typ: ein Attributtyp, der nicht als Text geschrieben werden kann, oder eine benutzerdefinierte Kanaleigenschaft, die bereits einen Wert anderer Art enthält.")
QW_TRANSLATED_MESSAGE(kErrorEnumerationValueWithoutText, "The value of the enumerated attribute has no text.", "Der Wert des Aufzählungsattributs hat keinen Text.")
QW_TRANSLATED_MESSAGE(kWarningObjectUnreadableWhileCollected, "A stored object was read only in part.", "Ein gespeichertes Objekt wurde nur teilweise gelesen.")
QW_TRANSLATED_MESSAGE(kWarningEnumerationValueWrittenInvalid, "An enumerated value without text was written as <INVALID>.", "Ein Aufzählungswert ohne Text wurde als <INVALID> geschrieben.")

// qwkvra/status/lists.h
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelsOnSeveralDevices, "The physical channels lie on more than one device; they must all lie on the same device.", "Die physikalischen Kanäle liegen auf mehr als einem Gerät; sie müssen alle auf demselben Gerät liegen.")
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelNotOnDevice, "The physical channel does not exist on its device, or its name does not begin with the device name and a slash.", "Der physikalische Kanal existiert auf seinem Gerät nicht, oder sein Name beginnt nicht mit dem Gerätenamen und einem Schrägstrich.")
QW_TRANSLATED_MESSAGE(kErrorNameEmpty, "The name is empty.", "Der Name ist leer.")
QW_TRANSLATED_MESSAGE(kErrorRangeSyntax, "A range is not a prefix with a first number, a colon and a last number.", "Ein Bereich besteht nicht aus einem Präfix mit einer ersten Zahl, einem Doppelpunkt und einer letzten Zahl.")
QW_TRANSLATED_MESSAGE(kErrorNameInvalidCharacter, "The name holds a character that names of this kind may not hold.", "Der Name enthält ein Zeichen, das Namen dieser Art nicht enthalten dürfen.")
QW_TRANSLATED_MESSAGE(kErrorNameStartsWithSpace, "The name begins with a space.", "Der Name beginnt mit einem Leerzeichen.")
QW_TRANSLATED_MESSAGE(kErrorNameEndsWithSpace, "The name ends with a space.", "Der Name endet mit einem Leerzeichen.")
QW_TRANSLATED_MESSAGE(kErrorNameStartsWithUnderscore, "The name begins with an underscore.", "Der Name beginnt mit einem Unterstrich.")
QW_TRANSLATED_MESSAGE(kErrorRangeTooLarge, "A range names too many items: its bounds lie too far apart.", "Ein Bereich nennt zu viele Elemente: Seine Grenzen liegen zu weit auseinander.")
QW_TRANSLATED_MESSAGE(kErrorRangeBoundTooLarge, "A bound of a range is a number larger than a range may hold.", "Eine Grenze eines Bereichs ist eine größere Zahl, als ein Bereich enthalten darf.")
QW_TRANSLATED_MESSAGE(kErrorNameTooLong, "The name is too long for a name of this kind.", "Der Name ist für einen Namen dieser Art zu lang.")
QW_TRANSLATED_MESSAGE(kErrorPortNameInvalid, "The name is not a device, a slash, the word port and a port number.", "Der Name besteht nicht aus einem Gerät, einem Schrägstrich, dem Wort port und einer Portnummer.")

// qwkvra/status/logging.h
QW_TRANSLATED_MESSAGE(kErrorFileLibraryUnbound, "The streaming data file library could not be loaded, or it lacks an entry point.", "Die Bibliothek für Streaming-Datendateien konnte nicht geladen werden, oder ihr fehlt ein Einsprungpunkt.")
QW_TRANSLATED_MESSAGE(kErrorFileLibraryNotFreed, "The system refused to free the streaming data file library.", "Das System hat sich geweigert, die Bibliothek für Streaming-Datendateien freizugeben.")
QW_TRANSLATED_MESSAGE(kErrorLogFileAccessDenied, "The log file cannot be opened: access to it was denied.", "Die Protokolldatei kann nicht geöffnet werden: Der Zugriff auf sie wurde verweigert.")
QW_TRANSLATED_MESSAGE(kErrorLogFileNotFound, "The log file, or the folder that should hold it, does not exist, or the path cannot name a file.", "Die Protokolldatei oder der Ordner, der sie enthalten soll, existiert nicht, oder der Pfad kann keine Datei bezeichnen.")
QW_TRANSLATED_MESSAGE(kErrorLogFileInUse, "The log file is in use by another program or another task.", "Die Protokolldatei wird von einem anderen Programm oder einer anderen Task verwendet.")
QW_TRANSLATED_MESSAGE(kErrorLogFileDiskFull, "There is not enough room on the disk for the log file.", "Auf dem Datenträger ist nicht genug Platz für die Protokolldatei.")
QW_TRANSLATED_MESSAGE(kErrorLogFileDamaged, "The file is not a log file, or its records are damaged.", "Die Datei ist keine Protokolldatei, oder ihre Datensätze sind beschädigt.")
QW_TRANSLATED_MESSAGE(kErrorLogFileLibraryMissing, "The streaming data file library is not installed, or it is not complete.", "Die Bibliothek für Streaming-Datendateien ist nicht installiert oder nicht vollständig.")
QW_TRANSLATED_MESSAGE(kErrorLogFileExists, "The log file exists already, and the logging operation creates a new file only.", "Die Protokolldatei existiert bereits, und der Protokollierungsvorgang erstellt ausschließlich neue Dateien.")
QW_TRANSLATED_MESSAGE(kErrorLogFileVersion, "The installed streaming data file library does not write the log file version that this library needs.", "Die installierte Bibliothek für Streaming-Datendateien schreibt nicht die Version der Protokolldatei, die diese Bibliothek benötigt.")
QW_TRANSLATED_MESSAGE(kErrorLogFileFailed, "The streaming data file library failed; its status is attached.", "Die Bibliothek für Streaming-Datendateien ist fehlgeschlagen; ihr Status ist beigefügt.")
QW_TRANSLATED_MESSAGE(kErrorLogPulseChannel, "Pulse measurements cannot be logged.", "Impulsmessungen können nicht protokolliert werden.")
QW_TRANSLATED_MESSAGE(kErrorLogChannelKindRestricted, "Channels of this kind can be logged only in tasks that acquire without end.", "Kanäle dieser Art können nur in Tasks protokolliert werden, die kontinuierlich erfassen.")
QW_TRANSLATED_MESSAGE(kErrorLogScaleUnsupported, "The scaling of the channel cannot be described in a log file.", "Die Skalierung des Kanals kann in einer Protokolldatei nicht beschrieben werden.")
QW_TRANSLATED_MESSAGE(kErrorReadInLogOnlyMode, "Data cannot be read while the task logs without reading.", "Es können keine Daten gelesen werden, während die Task ohne Lesen protokolliert.")
QW_TRANSLATED_MESSAGE(kErrorLoggingPositionFixed, "The read position of a logged task cannot be changed while it logs.", "Die Leseposition einer protokollierten Task kann während der Protokollierung nicht geändert werden.")
QW_TRANSLATED_MESSAGE(kErrorLogWriteSizeMisaligned, "The logging write size is not a multiple of the disk's sector size.", "Die Schreibgröße der Protokollierung ist kein Vielfaches der Sektorgröße des Datenträgers.")
QW_TRANSLATED_MESSAGE(kWarningLogWriteSizeRounded, "The logging write size was rounded down to a multiple of the disk's sector size; a buffer size that is a multiple of the value given lets it stay as set.", "Die Schreibgröße der Protokollierung wurde auf ein Vielfaches der Sektorgröße des Datenträgers abgerundet; eine Puffergröße, die ein Vielfaches des angegebenen Werts ist, belässt sie wie eingestellt.")
QW_TRANSLATED_MESSAGE(kErrorNewLogFileWithoutPath, "A new log file was asked for before a new file path was given.", "Eine neue Protokolldatei wurde verlangt, bevor ein neuer Dateipfad angegeben wurde.")
QW_TRANSLATED_MESSAGE(kErrorNewLogFilePathPending, "A new file path was given, but no new log file was asked for: the block was not logged.", "Ein neuer Dateipfad wurde angegeben, aber keine neue Protokolldatei verlangt: Der Block wurde nicht protokolliert.")

// qwkvra/status/measurementTasks.h
QW_TRANSLATED_MESSAGE(kErrorTaskNotRegistered, "The task is not valid: it was never created, or it has been destroyed.", "Die Task ist ungültig: Sie wurde nie erstellt, oder sie wurde zerstört.")
QW_TRANSLATED_MESSAGE(kErrorTaskInterfaceMissing, "The task has no channels, reader or writer for this operation.", "Die Task hat für diesen Vorgang keine Kanäle, keinen Leser oder keinen Schreiber.")
QW_TRANSLATED_MESSAGE(kErrorTimingSourceUnknown, "No timing source of this name exists.", "Es gibt keine Taktquelle dieses Namens.")
QW_TRANSLATED_MESSAGE(kErrorTimingSourceWrongKind, "The timing source is not of the kind that this attribute belongs to.", "Die Taktquelle ist nicht von der Art, zu der dieses Attribut gehört.")
QW_TRANSLATED_MESSAGE(kErrorNoValidTimestampWait, "The task cannot wait for a valid timestamp.", "Die Task kann nicht auf einen gültigen Zeitstempel warten.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasTimingSource, "The task already has a timing source, or the timing source name is taken by another task.", "Die Task hat bereits eine Taktquelle, oder der Name der Taktquelle ist von einer anderen Task belegt.")
QW_TRANSLATED_MESSAGE(kErrorTaskNameTaken, "A task of that name already exists, live or stored.", "Eine Task dieses Namens existiert bereits, aktiv oder gespeichert.")
QW_TRANSLATED_MESSAGE(kErrorTaskNameTakenOnOtherStorage, "A task of that name already exists on another storage.", "Eine Task dieses Namens existiert bereits in einem anderen Speicher.")
QW_TRANSLATED_MESSAGE(kErrorAutoCreateNameMissing, "No task name or global channel names were given.", "Es wurden weder ein Task-Name noch Namen globaler Kanäle angegeben.")
QW_TRANSLATED_MESSAGE(kErrorNeitherTaskNorChannel, "The name is neither a stored task nor a stored global channel.", "Der Name ist weder eine gespeicherte Task noch ein gespeicherter globaler Kanal.")
QW_TRANSLATED_MESSAGE(kErrorControlActionInvalid, "The control action is not valid.", "Die Steueraktion ist ungültig.")
QW_TRANSLATED_MESSAGE(kErrorNoWaitForNextSampleClock, "The device cannot wait for the next sample clock.", "Das Gerät kann nicht auf den nächsten Abtasttakt warten.")
QW_TRANSLATED_MESSAGE(kErrorImportHoldsOtherObjects, "The configuration text holds objects other than one task, its channels and their scales.", "Der Konfigurationstext enthält andere Objekte als eine Task, ihre Kanäle und deren Skalierungen.")
QW_TRANSLATED_MESSAGE(kErrorImportTaskCount, "The configuration text must hold exactly one task.", "Der Konfigurationstext muss genau eine Task enthalten.")
QW_TRANSLATED_MESSAGE(kErrorImportTaskNotUnnamed, "The task of the configuration text must be named <unnamedTask>.", "Die Task des Konfigurationstexts muss <unnamedTask> heißen.")
QW_TRANSLATED_MESSAGE(kErrorGlobalChannelUnknown, "No stored global channel has that name, or a copy would take the name of its source.", "Kein gespeicherter globaler Kanal hat diesen Namen, oder eine Kopie würde den Namen ihrer Quelle erhalten.")
QW_TRANSLATED_MESSAGE(kErrorTimingContextInvalid, "The name is not a timing context of the task.", "Der Name ist kein Taktkontext der Task.")

// qwkvra/status/measurementUtilities.h
QW_TRANSLATED_MESSAGE(kErrorValueOutOfUnsigned64Range, "The value cannot be converted to an unsigned 64-bit integer: it is negative, too large or not a number.", "Der Wert kann nicht in eine vorzeichenlose 64-Bit-Ganzzahl umgewandelt werden: Er ist negativ, zu groß oder keine Zahl.")
QW_TRANSLATED_MESSAGE(kErrorTooFewReverseFitSamples, "The reverse polynomial needs at least one sample.", "Das Rückwärtspolynom benötigt mindestens ein Sample.")
QW_TRANSLATED_MESSAGE(kErrorInvalidReversePolynomialOrder, "The order of the reverse polynomial is not valid.", "Die Ordnung des Rückwärtspolynoms ist ungültig.")
QW_TRANSLATED_MESSAGE(kErrorReversePolynomialFitFailed, "The reverse polynomial coefficients cannot be computed.", "Die Koeffizienten des Rückwärtspolynoms können nicht berechnet werden.")
QW_TRANSLATED_MESSAGE(kErrorPolynomialCoefficientsEmpty, "The polynomial scale has neither forward nor reverse coefficients.", "Die polynomiale Skalierung hat weder Vorwärts- noch Rückwärtskoeffizienten.")
QW_TRANSLATED_MESSAGE(kErrorNullPointer, "A pointer or array that the operation needs was not given.", "Ein Zeiger oder Array, das der Vorgang benötigt, wurde nicht angegeben.")
QW_TRANSLATED_MESSAGE(kErrorTooFewScaledTableValues, "The table scale needs at least two scaled values.", "Die Tabellenskalierung benötigt mindestens zwei skalierte Werte.")
QW_TRANSLATED_MESSAGE(kErrorTooFewRawTableValues, "The table scale needs at least two raw values.", "Die Tabellenskalierung benötigt mindestens zwei Rohwerte.")
QW_TRANSLATED_MESSAGE(kErrorScaleAttributeNotForType, "The attribute does not apply to this type of scale.", "Das Attribut gilt nicht für diesen Skalierungstyp.")
QW_TRANSLATED_MESSAGE(kErrorCalibrationHandleUnknown, "The calibration session handle is not valid.", "Das Handle der Kalibriersitzung ist ungültig.")

// qwkvra/status/numbers.h
QW_TRANSLATED_MESSAGE(kErrorUnableToConvert, "A text could not be converted to a number.", "Ein Text konnte nicht in eine Zahl umgewandelt werden.")
QW_TRANSLATED_MESSAGE(kErrorNumberOutOfRange, "A number or size is out of the range that the operation can hold.", "Eine Zahl oder Größe liegt außerhalb des Bereichs, den der Vorgang aufnehmen kann.")

// qwkvra/status/platform.h
QW_TRANSLATED_MESSAGE(kErrorWaitTimedOut, "The wait ended before the object was signalled.", "Das Warten endete, bevor das Objekt signalisiert wurde.")
QW_TRANSLATED_MESSAGE(kErrorModuleNotFound, "The module could not be found or loaded.", "Das Modul konnte nicht gefunden oder geladen werden.")

// qwkvra/status/ranges.h
QW_TRANSLATED_MESSAGE(kErrorValueOutOfRange, "The requested value is outside the range that the attribute allows.", "Der angeforderte Wert liegt außerhalb des Bereichs, den das Attribut zulässt.")
QW_TRANSLATED_MESSAGE(kErrorUnknownCoercionMode, "The range names a coercion mode other than exact, down, up or nearest.", "Der Bereich nennt einen anderen Angleichungsmodus als exakt, abwärts, aufwärts oder nächstgelegen.")

// qwkvra/status/scalerStages.h
QW_TRANSLATED_MESSAGE(kErrorDigitalLineValueNotBinary, "A value written to a digital line must be 0 or 1.", "Ein auf eine digitale Leitung geschriebener Wert muss 0 oder 1 sein.")
QW_TRANSLATED_MESSAGE(kErrorPortWiderThan8BitFormat, "The channel's port has more lines than an 8-bit port value holds.", "Der Port des Kanals hat mehr Leitungen, als ein 8-Bit-Portwert fasst.")
QW_TRANSLATED_MESSAGE(kErrorPortWiderThan32BitFormat, "The channel's port has more lines than a 32-bit port value holds.", "Der Port des Kanals hat mehr Leitungen, als ein 32-Bit-Portwert fasst.")
QW_TRANSLATED_MESSAGE(kErrorPortWiderThan16BitFormat, "The channel's port has more lines than a 16-bit port value holds.", "Der Port des Kanals hat mehr Leitungen, als ein 16-Bit-Portwert fasst.")
QW_TRANSLATED_MESSAGE(kErrorWritePortWiderThan8BitFormat, "The channel's port has more lines than the 8-bit port values written to it.", "Der Port des Kanals hat mehr Leitungen als die 8-Bit-Portwerte, die auf ihn geschrieben werden.")
QW_TRANSLATED_MESSAGE(kErrorWritePortWiderThan32BitFormat, "The channel's port has more lines than the 32-bit port values written to it.", "Der Port des Kanals hat mehr Leitungen als die 32-Bit-Portwerte, die auf ihn geschrieben werden.")
QW_TRANSLATED_MESSAGE(kErrorWritePortWiderThan16BitFormat, "The channel's port has more lines than the 16-bit port values written to it.", "Der Port des Kanals hat mehr Leitungen als die 16-Bit-Portwerte, die auf ihn geschrieben werden.")
QW_TRANSLATED_MESSAGE(kErrorPulseDutyCycleOutOfRange, "The duty cycle cannot be generated at this frequency with the counter's timebase.", "Das Tastverhältnis kann bei dieser Frequenz mit der Zeitbasis des Zählers nicht erzeugt werden.")
QW_TRANSLATED_MESSAGE(kErrorPulseFrequencyOutOfRange, "The pulse frequency lies outside what the counter can generate with its timebase.", "Die Impulsfrequenz liegt außerhalb dessen, was der Zähler mit seiner Zeitbasis erzeugen kann.")
QW_TRANSLATED_MESSAGE(kErrorPulseHighTimeOutOfRange, "The high time of the pulse lies outside what the counter can generate.", "Die High-Zeit des Impulses liegt außerhalb dessen, was der Zähler erzeugen kann.")
QW_TRANSLATED_MESSAGE(kErrorPulseLowTimeOutOfRange, "The low time of the pulse lies outside what the counter can generate.", "Die Low-Zeit des Impulses liegt außerhalb dessen, was der Zähler erzeugen kann.")
QW_TRANSLATED_MESSAGE(kErrorPulseHighTicksOutOfRange, "The high phase needs more or fewer timebase ticks than the counter can count.", "Die High-Phase benötigt mehr oder weniger Ticks der Zeitbasis, als der Zähler zählen kann.")
QW_TRANSLATED_MESSAGE(kErrorPulseLowTicksOutOfRange, "The low phase needs more or fewer timebase ticks than the counter can count.", "Die Low-Phase benötigt mehr oder weniger Ticks der Zeitbasis, als der Zähler zählen kann.")

// qwkvra/status/scalers.h
QW_TRANSLATED_MESSAGE(kErrorScaledFormatNotSupported, "The requested values cannot be delivered: the scaler does not deliver or accept the requested format, or the task has no channel of the type that the read asks for.", "Die angeforderten Werte können nicht geliefert werden: Der Skalierer liefert oder akzeptiert das angeforderte Format nicht, oder die Task hat keinen Kanal des Typs, den der Lesevorgang verlangt.")
QW_TRANSLATED_MESSAGE(kErrorRawFormatTooNarrowToRead, "The requested integer format is narrower than the raw samples it would hold.", "Das angeforderte Ganzzahlformat ist schmaler als die Roh-Samples, die es aufnehmen würde.")
QW_TRANSLATED_MESSAGE(kErrorRawFormatTooNarrowToWrite, "The integer format given is narrower than the raw samples it would fill.", "Das angegebene Ganzzahlformat ist schmaler als die Roh-Samples, die es füllen würde.")
QW_TRANSLATED_MESSAGE(kErrorValueOutsideScaledLimits, "A value to be written lies outside the limits of the channel, or is not a number.", "Ein zu schreibender Wert liegt außerhalb der Grenzen des Kanals oder ist keine Zahl.")
QW_TRANSLATED_MESSAGE(kErrorSensorMappingUnknown, "The sensor's data sheet names a mapping from electrical value to reading that is not known.", "Das Datenblatt des Sensors nennt eine Zuordnung vom elektrischen Wert zum Messwert, die nicht bekannt ist.")

// qwkvra/status/specifications.h
QW_TRANSLATED_MESSAGE(kErrorScaleNameInUse, "A scale of that name is already stored.", "Eine Skalierung dieses Namens ist bereits gespeichert.")
QW_TRANSLATED_MESSAGE(kErrorScaleNotFound, "No scale of that name exists.", "Es gibt keine Skalierung dieses Namens.")
QW_TRANSLATED_MESSAGE(kErrorAttributeNotPermitted, "The stored object holds an attribute that its kind may not hold.", "Das gespeicherte Objekt enthält ein Attribut, das seine Art nicht enthalten darf.")
QW_TRANSLATED_MESSAGE(kErrorNameWithoutSlash, "The name holds no \"/\" between its two parts.", "Der Name enthält kein \"/\" zwischen seinen beiden Teilen.")
QW_TRANSLATED_MESSAGE(kErrorTextDoesNotFitType, "The text does not fit the type of the attribute.", "Der Text passt nicht zum Typ des Attributs.")
QW_TRANSLATED_MESSAGE(kErrorNumberInTextUnconvertible, "A number in the text cannot be converted.", "Eine Zahl im Text kann nicht umgewandelt werden.")

// qwkvra/status/storage.h
QW_TRANSLATED_MESSAGE(kErrorNameInUse, "Another object of that kind already has this name.", "Ein anderes Objekt dieser Art hat bereits diesen Namen.")
QW_TRANSLATED_MESSAGE(kErrorDiscoveredDeviceRestricted, "A device that the operating system finds cannot be added or replaced here.", "Ein Gerät, das das Betriebssystem findet, kann hier nicht hinzugefügt oder ersetzt werden.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelMissing, "A channel that the task lists as its own is not stored.", "Ein Kanal, den die Task als ihren eigenen aufführt, ist nicht gespeichert.")
QW_TRANSLATED_MESSAGE(kErrorAttributeMissing, "The stored object does not have the attribute.", "Das gespeicherte Objekt hat das Attribut nicht.")
QW_TRANSLATED_MESSAGE(kErrorObjectNotDeletable, "The object may not be deleted.", "Das Objekt darf nicht gelöscht werden.")
QW_TRANSLATED_MESSAGE(kErrorStorageFormatUnknown, "The storage URL asks for a file format that this kind of store has no form for.", "Die Speicher-URL verlangt ein Dateiformat, für das diese Art von Speicher keine Form hat.")
QW_TRANSLATED_MESSAGE(kErrorStorageContentsUnreadable, "The file or text of the store cannot be read.", "Die Datei oder der Text des Speichers kann nicht gelesen werden.")

// qwkvra/status/storageAccess.h
QW_TRANSLATED_MESSAGE(kErrorDiscoveredDeviceSimulation, "A device that the operating system finds cannot be switched to simulation here.", "Ein Gerät, das das Betriebssystem findet, kann hier nicht auf Simulation umgestellt werden.")

// qwkvra/status/storageClasses.h
QW_TRANSLATED_MESSAGE(kErrorTokenUnknown, "The token does not name an object of this kind.", "Das Token bezeichnet kein Objekt dieser Art.")
QW_TRANSLATED_MESSAGE(kErrorAccessoryWithoutAssociations, "The accessory class lists no objects that it goes with.", "Die Zubehörklasse führt keine Objekte auf, mit denen sie zusammen verwendet wird.")
QW_TRANSLATED_MESSAGE(kErrorProductTypeAmbiguous, "Several products have this product type and the connector lists none of them.", "Mehrere Produkte haben diesen Produkttyp, und der Anschluss führt keines davon auf.")
QW_TRANSLATED_MESSAGE(kErrorPXIPositionInvalid, "A PXI chassis or slot number must be 1 or more.", "Eine PXI-Chassis- oder Steckplatznummer muss 1 oder größer sein.")
QW_TRANSLATED_MESSAGE(kErrorClassNotInstalledOnHost, "The class is not installed on the host whose configuration store was asked.", "Die Klasse ist auf dem Host, dessen Konfigurationsspeicher abgefragt wurde, nicht installiert.")
QW_TRANSLATED_MESSAGE(kErrorNoMatchingAssociation, "The class lists no object of the kind that the capability needs.", "Die Klasse führt kein Objekt der Art auf, die die Fähigkeit benötigt.")
QW_TRANSLATED_MESSAGE(kErrorClassOfWrongKind, "The class is not of the kind that this question is about.", "Die Klasse ist nicht von der Art, um die es bei dieser Frage geht.")
QW_TRANSLATED_MESSAGE(kErrorSeveralClassesMatch, "Several classes answer to the number where one was expected.", "Mehrere Klassen entsprechen der Nummer, wo nur eine erwartet wurde.")

// qwkvra/status/store.h
QW_TRANSLATED_MESSAGE(kErrorStoreObjectNotFound, "The configuration store holds no such object.", "Der Konfigurationsspeicher enthält kein solches Objekt.")
QW_TRANSLATED_MESSAGE(kErrorChannelStreamTooNew, "A stored channel was written by a newer version and cannot be read.", "Ein gespeicherter Kanal wurde von einer neueren Version geschrieben und kann nicht gelesen werden.")
QW_TRANSLATED_MESSAGE(kErrorTaskStreamTooNew, "A stored task was written by a newer version and cannot be read.", "Eine gespeicherte Task wurde von einer neueren Version geschrieben und kann nicht gelesen werden.")
QW_TRANSLATED_MESSAGE(kErrorDeviceNotFound, "No device of that name is configured.", "Kein Gerät dieses Namens ist konfiguriert.")
QW_TRANSLATED_MESSAGE(kErrorRemoteStoreUnreachable, "The configuration store of the remote host cannot be reached.", "Der Konfigurationsspeicher des entfernten Hosts ist nicht erreichbar.")
QW_TRANSLATED_MESSAGE(kErrorStoreChangedMeanwhile, "Another client changed the configuration store since this writer began; nothing was saved.", "Ein anderer Client hat den Konfigurationsspeicher geändert, seit dieser Schreiber begonnen hat; es wurde nichts gespeichert.")
QW_TRANSLATED_MESSAGE(kErrorStoreObjectMissing, "The object is not in the configuration store.", "Das Objekt ist nicht im Konfigurationsspeicher.")
QW_TRANSLATED_MESSAGE(kErrorConfigurationStoreMissing, "The configuration store or its hardware configuration is not available.", "Der Konfigurationsspeicher oder seine Hardwarekonfiguration ist nicht verfügbar.")
QW_TRANSLATED_MESSAGE(kErrorNoSuchCapability, "The class does not have this capability.", "Die Klasse hat diese Fähigkeit nicht.")
QW_TRANSLATED_MESSAGE(kErrorUnknownStorageClass, "The storage class is not one that this question knows.", "Die Speicherklasse gehört nicht zu denen, die diese Frage kennt.")
QW_TRANSLATED_MESSAGE(kErrorStoreOperationUnsupported, "The configuration store does not support this operation or value.", "Der Konfigurationsspeicher unterstützt diesen Vorgang oder Wert nicht.")
QW_TRANSLATED_MESSAGE(kErrorOfflineStoreUnavailable, "The offline configuration-store file cannot be opened.", "Die Datei des Offline-Konfigurationsspeichers kann nicht geöffnet werden.")
QW_TRANSLATED_MESSAGE(kErrorLocalStoreUnavailable, "The configuration store of this machine cannot be opened.", "Der Konfigurationsspeicher dieses Rechners kann nicht geöffnet werden.")
QW_TRANSLATED_MESSAGE(kErrorAttributeBlockEnded, "The attribute data block ended.", "Der Datenblock der Attribute ist zu Ende.")
QW_TRANSLATED_MESSAGE(kErrorCatalogueEntryInvalid, "An entry of the product catalogue is not valid.", "Ein Eintrag des Produktkatalogs ist ungültig.")

// qwkvra/status/streamBuffers.h
QW_TRANSLATED_MESSAGE(kErrorReadTimedOut, "The read did not complete before the time-out: fewer samples than asked for were acquired in time.", "Der Lesevorgang wurde vor Ablauf des Zeitlimits nicht abgeschlossen: Es wurden rechtzeitig weniger Samples erfasst als verlangt.")
QW_TRANSLATED_MESSAGE(kErrorReadPastEnd, "The samples asked for lie beyond the end of the finished acquisition.", "Die verlangten Samples liegen hinter dem Ende der abgeschlossenen Erfassung.")
QW_TRANSLATED_MESSAGE(kErrorReferenceTriggerTimedOut, "The reference trigger did not occur, or the acquisition did not end, before the time-out.", "Der Referenztrigger ist vor Ablauf des Zeitlimits nicht eingetreten, oder die Erfassung ist bis dahin nicht beendet worden.")
QW_TRANSLATED_MESSAGE(kErrorReadNotStarted, "The samples asked for are not in the buffer, and the stream is not running to acquire them.", "Die verlangten Samples sind nicht im Puffer, und der Stream läuft nicht, um sie zu erfassen.")
QW_TRANSLATED_MESSAGE(kErrorReadBeforeStart, "The read position lies before the first sample of the acquisition.", "Die Leseposition liegt vor dem ersten Sample der Erfassung.")
QW_TRANSLATED_MESSAGE(kErrorNoReferenceTrigger, "The read position is relative to a reference trigger, but the acquisition has none.", "Die Leseposition bezieht sich auf einen Referenztrigger, aber die Erfassung hat keinen.")
QW_TRANSLATED_MESSAGE(kErrorWriteBeforeStart, "The write position lies before the first sample of the generation.", "Die Schreibposition liegt vor dem ersten Sample der Erzeugung.")
QW_TRANSLATED_MESSAGE(kErrorWritePastEnd, "The samples cannot be written: the generation has already finished.", "Die Samples können nicht geschrieben werden: Die Erzeugung ist bereits beendet.")
QW_TRANSLATED_MESSAGE(kErrorWriteTimedOut, "The write did not complete before the time-out: the buffer had no room for all the samples in time.", "Der Schreibvorgang wurde vor Ablauf des Zeitlimits nicht abgeschlossen: Der Puffer hatte nicht rechtzeitig Platz für alle Samples.")
QW_TRANSLATED_MESSAGE(kErrorWriteExceedsBuffer, "The samples written before the start do not fit the buffer.", "Die vor dem Start geschriebenen Samples passen nicht in den Puffer.")
QW_TRANSLATED_MESSAGE(kErrorStartBelowTransferCondition, "Too few samples were written before the start to fill the device's first transfer.", "Vor dem Start wurden zu wenige Samples geschrieben, um die erste Übertragung des Geräts zu füllen.")
QW_TRANSLATED_MESSAGE(kErrorWriteWithOnboardMemoryOnly, "Samples cannot be written while the generation runs from the device's memory only.", "Samples können nicht geschrieben werden, während die Erzeugung nur aus dem Speicher des Geräts läuft.")
QW_TRANSLATED_MESSAGE(kErrorQueryWithOnboardMemoryOnly, "The free space and the samples generated are unknown while the generation runs from the device's memory only.", "Der freie Platz und die erzeugten Samples sind unbekannt, während die Erzeugung nur aus dem Speicher des Geräts läuft.")
QW_TRANSLATED_MESSAGE(kErrorStartWithoutSamples, "The output cannot start: no samples were written to its buffer.", "Die Ausgabe kann nicht starten: Es wurden keine Samples in ihren Puffer geschrieben.")
QW_TRANSLATED_MESSAGE(kErrorPrefetchTimedOut, "The device did not take the samples written before the start within 10 seconds.", "Das Gerät hat die vor dem Start geschriebenen Samples nicht innerhalb von 10 Sekunden übernommen.")
QW_TRANSLATED_MESSAGE(kWarningOldSamplesRegenerated, "The output regenerated samples of its buffer that had already been generated, because new ones were not written in time.", "Die Ausgabe hat bereits erzeugte Samples ihres Puffers erneut erzeugt, weil neue nicht rechtzeitig geschrieben wurden.")
QW_TRANSLATED_MESSAGE(kErrorChannelCountMismatch, "The number of channels given differs from the number expected.", "Die Anzahl der angegebenen Kanäle weicht von der erwarteten Anzahl ab.")
QW_TRANSLATED_MESSAGE(kErrorScaledWidthMismatch, "A scaler delivers values of a width other than the width required.", "Ein Skalierer liefert Werte einer anderen Breite als der erforderlichen.")

// qwkvra/status/streamExperts.h
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoInput, "The task reads no input: it has no input channel or no input stream is reserved.", "Die Task liest keinen Eingang: Sie hat keinen Eingangskanal, oder es ist kein Eingangs-Stream reserviert.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoOutput, "The task writes no output: it has no output channel or no output stream is reserved.", "Die Task schreibt keine Ausgabe: Sie hat keinen Ausgangskanal, oder es ist kein Ausgangs-Stream reserviert.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoCounterOutput, "The task has no counter output to write to.", "Die Task hat keinen Zählerausgang, auf den geschrieben werden kann.")
QW_TRANSLATED_MESSAGE(kErrorWriteChannelTypeMissing, "The task has no output channel of the kind that the write asks for.", "Die Task hat keinen Ausgangskanal der Art, die der Schreibvorgang verlangt.")
QW_TRANSLATED_MESSAGE(kErrorReadChannelCountMismatch, "The number of channels of the read differs from the number that the data holds.", "Die Anzahl der Kanäle des Lesevorgangs weicht von der Anzahl ab, die die Daten enthalten.")
QW_TRANSLATED_MESSAGE(kErrorWriteChannelCountMismatch, "The number of channels of the write differs from the number that the data holds.", "Die Anzahl der Kanäle des Schreibvorgangs weicht von der Anzahl ab, die die Daten enthalten.")
QW_TRANSLATED_MESSAGE(kErrorChannelToReadNotReadable, "A channel named for reading cannot be read.", "Ein zum Lesen genannter Kanal kann nicht gelesen werden.")
QW_TRANSLATED_MESSAGE(kErrorCustomPropertyNameInvalid, "A custom channel property must have a name that begins with the custom prefix and is not reserved.", "Eine benutzerdefinierte Kanaleigenschaft muss einen Namen haben, der mit dem benutzerdefinierten Präfix beginnt und nicht reserviert ist.")
QW_TRANSLATED_MESSAGE(kErrorReadSettingNeedsReservedTask, "The read setting can be applied or read back only while the task's input is reserved.", "Die Leseeinstellung kann nur angewendet oder zurückgelesen werden, während der Eingang der Task reserviert ist.")
QW_TRANSLATED_MESSAGE(kErrorWriteSettingNeedsReservedTask, "The write setting can be applied or read back only while the task's output is reserved.", "Die Schreibeinstellung kann nur angewendet oder zurückgelesen werden, während der Ausgang der Task reserviert ist.")
QW_TRANSLATED_MESSAGE(kErrorReadValueNeedsBuffer, "This read value is known only for a buffered input.", "Dieser Lesewert ist nur für einen gepufferten Eingang bekannt.")
QW_TRANSLATED_MESSAGE(kErrorWriteValueNeedsBuffer, "This write value is known only for a buffered output.", "Dieser Schreibwert ist nur für einen gepufferten Ausgang bekannt.")
QW_TRANSLATED_MESSAGE(kErrorDefaultReadCountUnknown, "A read of the default number of samples is not possible for this input; give the number of samples.", "Ein Lesevorgang mit der Standardanzahl von Samples ist für diesen Eingang nicht möglich; geben Sie die Anzahl der Samples an.")
QW_TRANSLATED_MESSAGE(kErrorWriteRelativeToUnknown, "The write position setting holds a value that the buffered output does not know.", "Die Einstellung der Schreibposition enthält einen Wert, den der gepufferte Ausgang nicht kennt.")
QW_TRANSLATED_MESSAGE(kErrorCompressionModesDiffer, "The channels of the task must use the same sample packing and packed sample size.", "Die Kanäle der Task müssen dasselbe Packverfahren für Samples und dieselbe gepackte Sample-Größe verwenden.")
QW_TRANSLATED_MESSAGE(kErrorCompressionSettingsDiffer, "Packed samples need the same raw sample size, justification and resolution on every channel.", "Gepackte Samples benötigen auf jedem Kanal dieselbe Roh-Sample-Größe, Ausrichtung und Auflösung.")
QW_TRANSLATED_MESSAGE(kErrorCompressionNotPossible, "The samples of this channel cannot be packed.", "Die Samples dieses Kanals können nicht gepackt werden.")
QW_TRANSLATED_MESSAGE(kErrorCompressionResolutionTooSmall, "The packed sample size is larger than the resolution of the channel.", "Die gepackte Sample-Größe ist größer als die Auflösung des Kanals.")
QW_TRANSLATED_MESSAGE(kErrorLoggingOutputTask, "An output task cannot log its data.", "Eine Ausgabe-Task kann ihre Daten nicht protokollieren.")
QW_TRANSLATED_MESSAGE(kErrorLoggingNeedsBuffer, "Logging without reading needs a buffered input.", "Protokollieren ohne Lesen benötigt einen gepufferten Eingang.")
QW_TRANSLATED_MESSAGE(kErrorLoggingSettingConflict, "This setting cannot be used together with the logging mode of the task.", "Diese Einstellung kann nicht zusammen mit dem Protokollierungsmodus der Task verwendet werden.")
QW_TRANSLATED_MESSAGE(kErrorLoggingWriteSizeTooLarge, "The file write size is larger than a quarter of the input buffer, or one write would not fit in memory.", "Die Schreibgröße der Datei ist größer als ein Viertel des Eingangspuffers, oder ein Schreibvorgang würde nicht in den Speicher passen.")
QW_TRANSLATED_MESSAGE(kErrorLoggingSamplesPerFileNotMultiple, "The number of samples per log file must be a multiple of the file write size.", "Die Anzahl der Samples pro Protokolldatei muss ein Vielfaches der Schreibgröße der Datei sein.")

// qwkvra/status/streamExtras.h
QW_TRANSLATED_MESSAGE(kErrorNotSerialisable, "These settings are not meant to leave the process: they cannot be written or read.", "Diese Einstellungen sind nicht dafür gedacht, den Prozess zu verlassen: Sie können weder geschrieben noch gelesen werden.")
QW_TRANSLATED_MESSAGE(kErrorEveryNLinkerMissing, "The buffered stream of an every-N-samples event is missing, or it cannot register such events on this platform.", "Der gepufferte Stream eines Ereignisses alle N Samples fehlt, oder er kann solche Ereignisse auf dieser Plattform nicht registrieren.")

// qwkvra/status/streams.h
QW_TRANSLATED_MESSAGE(kWarningWaitTimedOut, "The time-out passed before the stream reached the position waited for.", "Das Zeitlimit lief ab, bevor der Stream die erwartete Position erreichte.")
QW_TRANSLATED_MESSAGE(kWarningPeerStatus, "The other side of the stream reported a status, which is attached.", "Die andere Seite des Streams hat einen Status gemeldet, der beigefügt ist.")
QW_TRANSLATED_MESSAGE(kErrorPeerStatus, "The other side of the stream failed or ended before the data asked for; its status is attached.", "Die andere Seite des Streams ist fehlgeschlagen oder hat vor den verlangten Daten geendet; ihr Status ist beigefügt.")
QW_TRANSLATED_MESSAGE(kWarningOverwriteSeen, "Data of the buffer was overwritten before it was read.", "Daten des Puffers wurden überschrieben, bevor sie gelesen wurden.")
QW_TRANSLATED_MESSAGE(kWarningPeerBehind, "The other side of the stream lies behind this side's position.", "Die andere Seite des Streams liegt hinter der Position dieser Seite.")
QW_TRANSLATED_MESSAGE(kWarningDataOverwritten, "Some of the data asked for was overwritten in the buffer before it could be read.", "Ein Teil der verlangten Daten wurde im Puffer überschrieben, bevor er gelesen werden konnte.")
QW_TRANSLATED_MESSAGE(kWarningPositionBehindPeer, "The position of the stream lies behind the position of its other side.", "Die Position des Streams liegt hinter der Position seiner anderen Seite.")
QW_TRANSLATED_MESSAGE(kErrorPositionBeforeStart, "The position asked for lies before the first sample of the stream.", "Die verlangte Position liegt vor dem ersten Sample des Streams.")
QW_TRANSLATED_MESSAGE(kErrorTimerState, "The timer is not in the state that the operation needs.", "Der Timer ist nicht in dem Zustand, den der Vorgang benötigt.")
QW_TRANSLATED_MESSAGE(kWarningClockWentBack, "The clock went back while the timer ran; the interval was not counted.", "Die Uhr ist zurückgegangen, während der Timer lief; das Intervall wurde nicht gezählt.")
QW_TRANSLATED_MESSAGE(kErrorRuntimeAborted, "The stream runtime was aborted.", "Die Stream-Laufzeitumgebung wurde abgebrochen.")
QW_TRANSLATED_MESSAGE(kErrorStreamAborted, "The stream was aborted.", "Der Stream wurde abgebrochen.")
QW_TRANSLATED_MESSAGE(kErrorStreamRuntime88700, "The stream runtime reported an error of its own; a detach ignores it.", "Die Stream-Laufzeitumgebung hat einen eigenen Fehler gemeldet; ein Abkoppeln ignoriert ihn.")
QW_TRANSLATED_MESSAGE(kErrorRuntimeRefusedUse, "The stream runtime refused the use of its streams: it is not connected, or has no stream to serve.", "Die Stream-Laufzeitumgebung hat die Nutzung ihrer Streams verweigert: Sie ist nicht verbunden oder hat keinen Stream zu bedienen.")
QW_TRANSLATED_MESSAGE(kErrorKernelObjectWithdrawn, "The kernel component withdrew the object before it was closed.", "Die Kernelkomponente hat das Objekt zurückgezogen, bevor es geschlossen wurde.")
QW_TRANSLATED_MESSAGE(kErrorSamplesNoLongerAvailable, "The samples asked for are no longer in the buffer: the reader fell behind.", "Die verlangten Samples sind nicht mehr im Puffer: Der Leser ist in Rückstand geraten.")
QW_TRANSLATED_MESSAGE(kErrorOutputUnderrun, "The output ran out of samples to generate before the next ones were written.", "Der Ausgabe sind die zu erzeugenden Samples ausgegangen, bevor die nächsten geschrieben wurden.")

// qwkvra/status/stringTable.h
QW_TRANSLATED_MESSAGE(kErrorUnknownAttributeName, "The attribute string table knows no attribute of this name in the requested group.", "Die Attribut-Zeichenkettentabelle kennt in der angeforderten Gruppe kein Attribut dieses Namens.")
QW_TRANSLATED_MESSAGE(kErrorAttributeNotInGroup, "The attribute string table does not know this attribute in the requested group.", "Die Attribut-Zeichenkettentabelle kennt dieses Attribut in der angeforderten Gruppe nicht.")
QW_TRANSLATED_MESSAGE(kErrorStringTableMissing, "The attribute string table library is not available.", "Die Bibliothek der Attribut-Zeichenkettentabelle ist nicht verfügbar.")
QW_TRANSLATED_MESSAGE(kErrorNotAnEnumerationText, "The text names no value of the attribute's enumeration.", "Der Text bezeichnet keinen Wert der Aufzählung des Attributs.")

// qwkvra/status/support.h
QW_TRANSLATED_MESSAGE(kErrorThreadNotCreated, "A thread could not be created or given its priority.", "Ein Thread konnte nicht erstellt werden oder seine Priorität nicht erhalten.")
QW_TRANSLATED_MESSAGE(kErrorThreadWithoutHandle, "A thread's priority was to change, but no thread is held.", "Die Priorität eines Threads sollte geändert werden, aber es ist kein Thread zugeordnet.")
QW_TRANSLATED_MESSAGE(kErrorThreadStillRunning, "The thread was started before and has not been joined yet.", "Der Thread wurde bereits gestartet und noch nicht zusammengeführt.")

// qwkvra/status/switches.h
QW_TRANSLATED_MESSAGE(kErrorCableDeviceTaken, "The device is already joined by another trigger-bus cable.", "Das Gerät ist bereits mit einem anderen Trigger-Bus-Kabel verbunden.")
QW_TRANSLATED_MESSAGE(kErrorCableDeviceUnsupported, "The device does not support trigger-bus cables.", "Das Gerät unterstützt keine Trigger-Bus-Kabel.")
QW_TRANSLATED_MESSAGE(kErrorSwitchTopologyNotListed, "The switch card's topology is not one that its class offers.", "Die Topologie der Schalterkarte gehört nicht zu denen, die ihre Klasse anbietet.")
QW_TRANSLATED_MESSAGE(kErrorSwitchDeviceWithoutCards, "The switch device has no cards.", "Das Schaltergerät hat keine Karten.")
QW_TRANSLATED_MESSAGE(kErrorSwitchSimulationDiffers, "The switch's simulation setting differs from that of the object it belongs to.", "Die Simulationseinstellung des Schalters weicht von der des Objekts ab, zu dem er gehört.")
QW_TRANSLATED_MESSAGE(kErrorSwitchCardsInSeveralCarriers, "The cards of one switch device sit in different carriers.", "Die Karten eines Schaltergeräts stecken in verschiedenen Trägern.")
QW_TRANSLATED_MESSAGE(kErrorSwitchSlotOutOfRange, "The switch card's slot is not a slot of its carrier.", "Der Steckplatz der Schalterkarte ist kein Steckplatz ihres Trägers.")
QW_TRANSLATED_MESSAGE(kErrorSwitchTopologyDiffersFromDevice, "A card of the simulated switch has another topology than its switch device.", "Eine Karte des simulierten Schalters hat eine andere Topologie als ihr Schaltergerät.")
QW_TRANSLATED_MESSAGE(kErrorSwitchCardNotPlaceable, "A card of the simulated carrier names a slot that the carrier does not have.", "Eine Karte des simulierten Trägers nennt einen Steckplatz, den der Träger nicht hat.")

// qwkvra/status/synchronization.h
QW_TRANSLATED_MESSAGE(kErrorAttributeNotSupported, "The attribute is not supported by the device or channel, or does not apply to it.", "Das Attribut wird vom Gerät oder Kanal nicht unterstützt oder ist dort nicht anwendbar.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoDevice, "The task has no device to which this request could go.", "Die Task hat kein Gerät, an das diese Anfrage gehen könnte.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasSeveralDevices, "The request names no device, but the task has several root devices.", "Die Anfrage nennt kein Gerät, aber die Task hat mehrere Stammgeräte.")
QW_TRANSLATED_MESSAGE(kErrorDeviceAddedAfterStrategyChosen, "No new device can be added to the task once its synchronisation was chosen.", "Der Task kann kein neues Gerät hinzugefügt werden, sobald ihre Synchronisation gewählt wurde.")
QW_TRANSLATED_MESSAGE(kErrorStoredChannelMissing, "No stored channel has that name.", "Kein gespeicherter Kanal hat diesen Namen.")
QW_TRANSLATED_MESSAGE(kErrorNoTimingExpert, "A device of the task has no timing settings.", "Ein Gerät der Task hat keine Takteinstellungen.")
QW_TRANSLATED_MESSAGE(kErrorNoApplicableSyncStrategy, "None of the synchronisation strategies that the devices share applies to this task.", "Keine der Synchronisationsstrategien, die die Geräte gemeinsam haben, ist auf diese Task anwendbar.")
QW_TRANSLATED_MESSAGE(kErrorNoCommonSyncStrategy, "The devices of the task share no synchronisation strategy.", "Die Geräte der Task haben keine gemeinsame Synchronisationsstrategie.")
QW_TRANSLATED_MESSAGE(kErrorDeviceListsNoSyncStrategy, "A device of the task names no synchronisation strategy.", "Ein Gerät der Task nennt keine Synchronisationsstrategie.")
QW_TRANSLATED_MESSAGE(kErrorNoneFound, "Nothing of the kind asked for was found: the device offers no stream or terminal, or a physical channel name has no device part.", "Es wurde nichts der verlangten Art gefunden: Das Gerät bietet keinen Stream und kein Terminal, oder ein Name eines physikalischen Kanals hat keinen Geräteteil.")
QW_TRANSLATED_MESSAGE(kErrorDevicesDisagreeOnControlGate, "The devices of the task disagree on how their control operations are gated.", "Die Geräte der Task sind sich nicht einig, wie ihre Steuervorgänge freigegeben werden.")
QW_TRANSLATED_MESSAGE(kErrorTerminalNotFound, "No device of the configuration has a terminal of that name.", "Kein Gerät der Konfiguration hat ein Terminal dieses Namens.")
QW_TRANSLATED_MESSAGE(kErrorTriggerSourceWithoutDevice, "A trigger source of a task with several devices must name its device, as in /Dev1/PFI0.", "Eine Triggerquelle einer Task mit mehreren Geräten muss ihr Gerät nennen, wie in /Dev1/PFI0.")
QW_TRANSLATED_MESSAGE(kErrorTimingSettingForOneDevice, "This timing setting applies to every device of the task and cannot be set for one device.", "Diese Timing-Einstellung gilt für alle Geräte der Task und kann nicht für ein einzelnes Gerät gesetzt werden.")
QW_TRANSLATED_MESSAGE(kErrorPXIDeviceWithoutChassis, "A PXI device of the task has no chassis recorded in the configuration.", "Für ein PXI-Gerät der Task ist in der Konfiguration kein Chassis eingetragen.")
QW_TRANSLATED_MESSAGE(kErrorDeviceSettingRefusedWithSeveralDevices, "A device of the task holds a setting that a task with several devices cannot use.", "Ein Gerät der Task hat eine Einstellung, die eine Task mit mehreren Geräten nicht verwenden kann.")
QW_TRANSLATED_MESSAGE(kErrorHandshakingWithSeveralDevices, "A task with several devices cannot use this handshaking setting.", "Eine Task mit mehreren Geräten kann diese Handshaking-Einstellung nicht verwenden.")
QW_TRANSLATED_MESSAGE(kErrorChannelsDisagreeOnSetting, "The channels of a task with several devices must agree on this setting.", "Die Kanäle einer Task mit mehreren Geräten müssen in dieser Einstellung übereinstimmen.")
QW_TRANSLATED_MESSAGE(kErrorClockDeviceNotTimebaseMaster, "The device that gives the sample clock must also be the one with the best timebase.", "Das Gerät, das den Abtasttakt liefert, muss auch das mit der besten Zeitbasis sein.")
QW_TRANSLATED_MESSAGE(kErrorDevicesCannotBeSynchronised, "The devices of the task cannot be synchronised with each other.", "Die Geräte der Task können nicht miteinander synchronisiert werden.")
QW_TRANSLATED_MESSAGE(kErrorTriggerSourceNotInTask, "The trigger source is not a channel of a device of the task.", "Die Triggerquelle ist kein Kanal eines Geräts der Task.")
QW_TRANSLATED_MESSAGE(kErrorTriggerMastersDiffer, "The start and reference triggers must come from the same device.", "Start- und Referenztrigger müssen vom selben Gerät kommen.")
QW_TRANSLATED_MESSAGE(kErrorTriggerMasterMadeFollower, "The device that exports the triggers is set to follow, but no start trigger is configured.", "Das Gerät, das die Trigger exportiert, ist als Folger eingestellt, aber kein Starttrigger ist konfiguriert.")

// qwkvra/status/tasks.h
QW_TRANSLATED_MESSAGE(kErrorTaskRunning, "The operation cannot be performed while the task is running.", "Der Vorgang kann nicht ausgeführt werden, während die Task läuft.")
QW_TRANSLATED_MESSAGE(kErrorTimeoutInvalid, "The time-out is not valid: give a non-negative number of seconds, or -1 to wait without limit.", "Das Zeitlimit ist ungültig: Geben Sie eine nicht negative Anzahl von Sekunden an oder -1, um ohne Begrenzung zu warten.")
QW_TRANSLATED_MESSAGE(kErrorWaitUntilDoneTimedOut, "The wait for the task to finish ended before the task was done.", "Das Warten auf das Ende der Task endete, bevor die Task fertig war.")
QW_TRANSLATED_MESSAGE(kErrorTaskNotRunningForSoftwareEvent, "A software event can be sent only while the task is running.", "Ein Software-Ereignis kann nur gesendet werden, während die Task läuft.")
QW_TRANSLATED_MESSAGE(kErrorSoftwareEventUnknown, "The software event is unknown or not enabled.", "Das Software-Ereignis ist unbekannt oder nicht aktiviert.")
QW_TRANSLATED_MESSAGE(kErrorEventStreamFailed, "The stream of the task's events failed, and the task was aborted.", "Der Stream der Ereignisse der Task ist fehlgeschlagen, und die Task wurde abgebrochen.")
QW_TRANSLATED_MESSAGE(kErrorCallbacksQueued, "Event callbacks were queued for the task; cancel its notifications and try again.", "Für die Task wurden Ereignis-Callbacks in die Warteschlange gestellt; brechen Sie ihre Benachrichtigungen ab und versuchen Sie es erneut.")
QW_TRANSLATED_MESSAGE(kErrorEventOptionsDiffer, "All event registrations of a task must use the same options.", "Alle Ereignisregistrierungen einer Task müssen dieselben Optionen verwenden.")
QW_TRANSLATED_MESSAGE(kErrorEventRegistrationWhileRunning, "Events cannot be registered or unregistered while the task is running.", "Ereignisse können nicht registriert oder abgemeldet werden, während die Task läuft.")
QW_TRANSLATED_MESSAGE(kErrorWriteOnDemandWithoutAutoStart, "An on-demand output task must be started before it is written to when auto-start is off.", "Eine Ausgabe-Task auf Anforderung muss gestartet werden, bevor auf sie geschrieben wird, wenn der automatische Start aus ist.")
QW_TRANSLATED_MESSAGE(kErrorEventObserversNeedStart, "A task with registered events must be started before it is read or written.", "Eine Task mit registrierten Ereignissen muss gestartet werden, bevor sie gelesen oder beschrieben wird.")
QW_TRANSLATED_MESSAGE(kErrorBufferSizedByWriteAgain, "The output buffer was already sized by the first write of this run.", "Der Ausgabepuffer wurde bereits durch den ersten Schreibvorgang dieses Laufs bemessen.")
QW_TRANSLATED_MESSAGE(kErrorEventAlreadyRegistered, "An event of this type is already registered for the task.", "Für die Task ist bereits ein Ereignis dieses Typs registriert.")
QW_TRANSLATED_MESSAGE(kErrorEventUnregistrationWhileRunning, "Events cannot be unregistered while the task is running.", "Ereignisse können nicht abgemeldet werden, während die Task läuft.")
QW_TRANSLATED_MESSAGE(kErrorSoftwareActionStreamFailed, "The stream of the runtime's software actions failed.", "Der Stream der Software-Aktionen der Laufzeitumgebung ist fehlgeschlagen.")
QW_TRANSLATED_MESSAGE(kErrorAutoStartWithEventObservers, "Auto-start cannot be on for a read of a task with registered events; start the task first.", "Der automatische Start kann für einen Lesevorgang einer Task mit registrierten Ereignissen nicht eingeschaltet sein; starten Sie zuerst die Task.")
QW_TRANSLATED_MESSAGE(kErrorReadOnDemandWithoutAutoStart, "An on-demand task must be started before it is read when auto-start is off.", "Eine Task auf Anforderung muss gestartet werden, bevor sie gelesen wird, wenn der automatische Start aus ist.")
QW_TRANSLATED_MESSAGE(kErrorReadSinglePointWithoutAutoStart, "A single-point task must be started before it is read when auto-start is off.", "Eine Einzelpunkt-Task muss gestartet werden, bevor sie gelesen wird, wenn der automatische Start aus ist.")
QW_TRANSLATED_MESSAGE(kErrorReadUnbufferedWithoutAutoStart, "A task without an input buffer must be started before it is read when auto-start is off.", "Eine Task ohne Eingangspuffer muss gestartet werden, bevor sie gelesen wird, wenn der automatische Start aus ist.")
QW_TRANSLATED_MESSAGE(kErrorReadNotStartedWithoutAutoStart, "The task must be committed or started before it is read when auto-start is off.", "Die Task muss festgeschrieben oder gestartet werden, bevor sie gelesen wird, wenn der automatische Start aus ist.")
QW_TRANSLATED_MESSAGE(kErrorWriteUnbufferedWithoutAutoStart, "A task without an output buffer must be started before it is written to when auto-start is off.", "Eine Task ohne Ausgabepuffer muss gestartet werden, bevor auf sie geschrieben wird, wenn der automatische Start aus ist.")
QW_TRANSLATED_MESSAGE(kErrorWriteSinglePointWithoutAutoStart, "A single-point task must be started before it is written to when auto-start is off.", "Eine Einzelpunkt-Task muss gestartet werden, bevor auf sie geschrieben wird, wenn der automatische Start aus ist.")
QW_TRANSLATED_MESSAGE(kWarningSavedSettingSkipped, "A saved setting was not restored: this version does not know it, or the task no longer has it.", "Eine gespeicherte Einstellung wurde nicht wiederhergestellt: Diese Version kennt sie nicht, oder die Task hat sie nicht mehr.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoChannels, "The task has no channels; add channels before it is verified or run.", "Die Task hat keine Kanäle; fügen Sie Kanäle hinzu, bevor sie geprüft oder ausgeführt wird.")
QW_TRANSLATED_MESSAGE(kErrorChannelNameInTask, "A channel of that name is already in the task.", "Ein Kanal dieses Namens ist bereits in der Task.")
QW_TRANSLATED_MESSAGE(kErrorStoredTaskNotFound, "No task of that name is stored.", "Es ist keine Task dieses Namens gespeichert.")
QW_TRANSLATED_MESSAGE(kWarningStoredChannelNotFound, "A stored channel named by the task does not exist, and it was left out.", "Ein gespeicherter Kanal, den die Task nennt, existiert nicht und wurde ausgelassen.")
QW_TRANSLATED_MESSAGE(kErrorStoredTaskNameInUse, "A task of that name is already stored.", "Eine Task dieses Namens ist bereits gespeichert.")
QW_TRANSLATED_MESSAGE(kErrorStoredChannelNameInUse, "A channel of that name is already stored.", "Ein Kanal dieses Namens ist bereits gespeichert.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoUserChannels, "The task has no channel that was added to it directly.", "Die Task hat keinen Kanal, der ihr direkt hinzugefügt wurde.")
QW_TRANSLATED_MESSAGE(kErrorMixedSimulatedDevices, "Simulated and real devices cannot be used in the same task.", "Simulierte und reale Geräte können nicht in derselben Task verwendet werden.")
QW_TRANSLATED_MESSAGE(kErrorDeviceNotPresent, "The device is not present in the system.", "Das Gerät ist im System nicht vorhanden.")
QW_TRANSLATED_MESSAGE(kErrorRemoteDeviceClient, "The device on the remote system cannot be reached.", "Das Gerät auf dem entfernten System ist nicht erreichbar.")
QW_TRANSLATED_MESSAGE(kErrorAttributeHeldPerMember, "The attribute is held once per physical channel of the channel; ask for it by physical channel.", "Das Attribut wird einmal pro physikalischem Kanal des Kanals geführt; fragen Sie es für jeden physikalischen Kanal einzeln ab.")
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelNotOfChannel, "The physical channel named is not one of the channel's, or the channel holds the attribute for none of its physical channels.", "Der genannte physikalische Kanal gehört nicht zu denen des Kanals, oder der Kanal führt das Attribut für keinen seiner physikalischen Kanäle.")

// qwkvra/status/time.h
QW_TRANSLATED_MESSAGE(kErrorValueNotAccepted, "A unit, mode or kind is not one of those that the operation accepts.", "Eine Einheit, ein Modus oder eine Art gehört nicht zu denen, die der Vorgang akzeptiert.")
QW_TRANSLATED_MESSAGE(kErrorTimeOutOfRange, "A time or a count of time units does not fit the range of its type.", "Eine Zeit oder eine Anzahl von Zeiteinheiten passt nicht in den Bereich ihres Typs.")

// qwkvra/status/translators.h
QW_TRANSLATED_MESSAGE(kErrorCodePageConversion, "A text could not be converted from its code page.", "Ein Text konnte nicht aus seiner Codepage umgewandelt werden.")
QW_TRANSLATED_MESSAGE(kErrorLanguageUnsupported, "The translator has no texts in the requested language.", "Der Übersetzer hat keine Texte in der angeforderten Sprache.")
QW_TRANSLATED_MESSAGE(kErrorFlavourUnsupported, "The translator does not render texts for the requested interface.", "Der Übersetzer gibt keine Texte für die angeforderte Schnittstelle aus.")

// qwkvra/status/version.h
QW_TRANSLATED_MESSAGE(kErrorVersionRangeEmpty, "A value lies outside the range it may take: a range of versions whose upper bound lies below its lower bound, a size above the largest allowed, or a sample rate that is negative or not a number.", "Ein Wert liegt außerhalb des Bereichs, den er annehmen darf: ein Versionsbereich, dessen Obergrenze unter seiner Untergrenze liegt, eine Größe über der größten zulässigen oder eine Abtastrate, die negativ oder keine Zahl ist.")
QW_TRANSLATED_MESSAGE(kErrorVersionTooNew, "The caller needs a newer version of the library than the one installed.", "Der Aufrufer benötigt eine neuere Version der Bibliothek als die installierte.")
QW_TRANSLATED_MESSAGE(kErrorVersionTooOld, "The caller accepts only versions of the library older than the oldest one it is compatible with.", "Der Aufrufer akzeptiert nur Versionen der Bibliothek, die älter sind als die älteste, mit der er kompatibel ist.")

// qwkvra/usages/accessories.h
QW_TRANSLATED_LABEL(kUsageAccessoryName, "Accessory", "Zubehör")
QW_TRANSLATED_LABEL(kUsageConnector, "Connector", "Anschluss")
QW_TRANSLATED_LABEL(kUsageTEDSInterfaceName, "TEDS interface", "TEDS-Schnittstelle")

// qwkvra/usages/channelCreation.h
QW_TRANSLATED_LABEL(kUsageFirstChannelOfTask, "Channel in the task", "Kanal der Task")
QW_TRANSLATED_LABEL(kUsageNameWithNumber, "Name", "Name")
QW_TRANSLATED_LABEL(kUsageChannelKind, "Type of channel", "Kanaltyp")
QW_TRANSLATED_LABEL(kUsageLargestNumber, "Largest number allowed", "Größte zulässige Zahl")
QW_TRANSLATED_LABEL(kUsageReferenceDevice, "Device of the first channel", "Gerät des ersten Kanals")

// qwkvra/usages/classReaders.h
QW_TRANSLATED_LABEL(kUsageOwningChannel, "Channel the scale belongs to", "Kanal, zu dem die Skalierung gehört")
QW_TRANSLATED_LABEL(kUsageMissingLoadedChannel, "Missing channel", "Fehlender Kanal")
QW_TRANSLATED_LABEL(kUsageMissingTask, "Missing task", "Fehlende Task")
QW_TRANSLATED_LABEL(kUsageMissingPhysicalChannel, "Missing physical channel", "Fehlender physikalischer Kanal")
QW_TRANSLATED_LABEL(kUsageMissingListedChannel, "Missing channel of the list", "Fehlender Kanal der Liste")
QW_TRANSLATED_LABEL(kUsageClassText, "Class", "Klasse")

// qwkvra/usages/conditioning.h
QW_TRANSLATED_LABEL(kUsageModuleName, "Module", "Modul")
QW_TRANSLATED_LABEL(kUsageChassisAddress, "Chassis address", "Chassisadresse")
QW_TRANSLATED_LABEL(kUsageChassisName, "Chassis", "Chassis")

// qwkvra/usages/deviceClients.h
QW_TRANSLATED_LABEL(kUsageProductTypeShown, "Product type", "Produkttyp")

// qwkvra/usages/general.h
QW_TRANSLATED_LABEL(kUsageChannelName, "Channel", "Kanal")
QW_TRANSLATED_LABEL(kUsageDevice, "Device", "Gerät")
QW_TRANSLATED_LABEL(kUsageAllowedValues, "Allowed values", "Zulässige Werte")
QW_TRANSLATED_LABEL(kUsageNumber, "Number", "Zahl")
QW_TRANSLATED_LABEL(kUsagePhysicalChannel, "Physical channel", "Physikalischer Kanal")
QW_TRANSLATED_LABEL(kUsageRequestedValue, "Requested value", "Angeforderter Wert")
QW_TRANSLATED_LABEL(kUsageAttribute, "Attribute", "Attribut")
QW_TRANSLATED_LABEL(kUsageAttributeValue, "Value of the attribute", "Wert des Attributs")
QW_TRANSLATED_LABEL(kUsageMaximum, "Maximum value", "Höchstwert")
QW_TRANSLATED_LABEL(kUsageMinimum, "Minimum value", "Mindestwert")
QW_TRANSLATED_LABEL(kUsageScaleName, "Scale", "Skalierung")
QW_TRANSLATED_LABEL(kUsageTaskName, "Task", "Task")
QW_TRANSLATED_LABEL(kUsageInternalDetail, "Internal detail", "Internes Detail")
QW_TRANSLATED_LABEL(kUsageStep, "Step", "Schrittweite")

// qwkvra/usages/humanReadable.h
QW_TRANSLATED_LABEL(kUsageLineNumber, "Line", "Zeile")
QW_TRANSLATED_LABEL(kUsageValueText, "Value", "Wert")
QW_TRANSLATED_LABEL(kUsageColumnIndex, "Column", "Spalte")
QW_TRANSLATED_LABEL(kUsageMarkerText, "Marker", "Markierung")

// qwkvra/usages/lists.h
QW_TRANSLATED_LABEL(kUsageOffendingName, "Name", "Name")
QW_TRANSLATED_LABEL(kUsageCharacterPosition, "Position of the character", "Position des Zeichens")
QW_TRANSLATED_LABEL(kUsageRangeSizeLimit, "Largest number of items in a range", "Größte Anzahl von Elementen eines Bereichs")
QW_TRANSLATED_LABEL(kUsageRangeBoundLimit, "Largest bound of a range", "Größte Grenze eines Bereichs")

// qwkvra/usages/logging.h
QW_TRANSLATED_LABEL(kUsageSuggestedValue, "Suggested value", "Vorgeschlagener Wert")
QW_TRANSLATED_LABEL(kUsageAcceptedValues, "Accepted values", "Akzeptierte Werte")
QW_TRANSLATED_LABEL(kUsageMeasurementType, "Measurement type", "Messart")
QW_TRANSLATED_LABEL(kUsageWriteSize, "Write size", "Schreibgröße")

// qwkvra/usages/measurementTasks.h
QW_TRANSLATED_LABEL(kUsageTimingSourceName, "Timing Source", "Taktquelle")
QW_TRANSLATED_LABEL(kUsageSignal, "Signal", "Signal")

// qwkvra/usages/ranges.h
QW_TRANSLATED_LABEL(kUsageAttributeWithoutValues, "Attribute that allows no value", "Attribut, das keinen Wert zulässt")

// qwkvra/usages/reporting.h
QW_TRANSLATED_LABEL(kUsageRangeAttribute, "Property", "Eigenschaft")

// qwkvra/usages/scalers.h
QW_TRANSLATED_LABEL(kUsageLowerLimit, "Lower limit", "Untergrenze")
QW_TRANSLATED_LABEL(kUsageUpperLimit, "Upper limit", "Obergrenze")
QW_TRANSLATED_LABEL(kUsageOffendingValue, "Value", "Wert")
QW_TRANSLATED_LABEL(kUsagePermittedValues, "Permitted values", "Erlaubte Werte")
QW_TRANSLATED_LABEL(kUsagePortWidth, "Port width", "Portbreite")
QW_TRANSLATED_LABEL(kUsageDataPortWidth, "Port width of the data", "Portbreite der Daten")
QW_TRANSLATED_LABEL(kUsageRequestedScaledFormat, "Requested format", "Angefordertes Format")
QW_TRANSLATED_LABEL(kUsageSupportedScaledFormats, "Supported formats", "Unterstützte Formate")

// qwkvra/usages/specifications.h
QW_TRANSLATED_LABEL(kUsageScaleLookedUp, "Scale", "Skalierung")

// qwkvra/usages/storage.h
QW_TRANSLATED_LABEL(kUsageNameLookedUp, "Name looked up", "Gesuchter Name")
QW_TRANSLATED_LABEL(kUsageNameChecked, "Name", "Name")
QW_TRANSLATED_LABEL(kUsageSlotNumber, "Slot", "Steckplatz")
QW_TRANSLATED_LABEL(kUsageUnsignedNumber, "Number", "Zahl")
QW_TRANSLATED_LABEL(kUsageObjectName, "Object", "Objekt")
QW_TRANSLATED_LABEL(kUsageNumberList, "Numbers", "Zahlen")

// qwkvra/usages/store.h
QW_TRANSLATED_LABEL(kUsageClassName, "Class", "Klasse")

// qwkvra/usages/streamBuffers.h
QW_TRANSLATED_LABEL(kUsageScaledWidth, "Width of the scaled values", "Breite der skalierten Werte")
QW_TRANSLATED_LABEL(kUsageChannelsGiven, "Number of channels given", "Anzahl der angegebenen Kanäle")
QW_TRANSLATED_LABEL(kUsageChannelsExpected, "Number of channels expected", "Anzahl der erwarteten Kanäle")
QW_TRANSLATED_LABEL(kUsageSamplesWritten, "Samples written", "Geschriebene Samples")
QW_TRANSLATED_LABEL(kUsageLargestBufferSize, "Largest possible buffer size", "Größtmögliche Puffergröße")
QW_TRANSLATED_LABEL(kUsageRequestedReadPosition, "Position asked for", "Angeforderte Position")
QW_TRANSLATED_LABEL(kUsageRequestedWritePosition, "Position to write", "Schreibposition")
QW_TRANSLATED_LABEL(kUsageRequiredWidth, "Width required", "Erforderliche Breite")
QW_TRANSLATED_LABEL(kUsageRequestedBufferSize, "Buffer size asked for", "Angeforderte Puffergröße")

// qwkvra/usages/streamExperts.h
QW_TRANSLATED_LABEL(kUsageRequestedChannelType, "Channel type asked for", "Angeforderter Kanaltyp")
QW_TRANSLATED_LABEL(kUsagePresentChannelTypes, "Channel types of the task", "Kanaltypen der Task")
QW_TRANSLATED_LABEL(kUsageGivenValue, "Value given", "Angegebener Wert")
QW_TRANSLATED_LABEL(kUsageText, "Text", "Text")
QW_TRANSLATED_LABEL(kUsageNextAllowedValue, "Next allowed value", "Nächster zulässiger Wert")

// qwkvra/usages/streamExtras.h
QW_TRANSLATED_LABEL(kUsageChannelTypeProperty, "Channel type", "Kanaltyp")
QW_TRANSLATED_LABEL(kUsageMeasurementTypeProperty, "Measurement type", "Messart")

// qwkvra/usages/switches.h
QW_TRANSLATED_LABEL(kUsageSwitchTopology, "Topology", "Topologie")
QW_TRANSLATED_LABEL(kUsageCableName, "Cable", "Kabel")

// qwkvra/usages/synchronization.h
QW_TRANSLATED_LABEL(kUsageAttributeQualifier, "Qualifier", "Qualifizierer")

// qwkvra/usages/tasks.h
QW_TRANSLATED_LABEL(kUsageTimeout, "Time-out (seconds)", "Zeitlimit (Sekunden)")

// qwkvra/reportTerms.h
QW_TRANSLATED_TERM(kTermListSeparator, ", ", ", ")
QW_TRANSLATED_TERM(kTermMessageHeader, "Message:", "Meldung:")
QW_TRANSLATED_TERM(kTermSecondaryTextHeader, "More information:", "Weitere Informationen:")
QW_TRANSLATED_TERM(kTermFileHeader, "File: ", "Datei: ")
QW_TRANSLATED_TERM(kTermLineHeader, "Line: ", "Zeile: ")
QW_TRANSLATED_TERM(kTermStatusCodeHeader, "Status code: ", "Statuscode: ")
QW_TRANSLATED_TERM(kTermExtraTextHeader, "Details: ", "Einzelheiten: ")
QW_TRANSLATED_TERM(kTermUnknownDevice, "(unknown device)", "(unbekanntes Gerät)")
QW_TRANSLATED_TERM(kTermAllowedValuesHeader, "Allowed values: ", "Zulässige Werte: ")
QW_TRANSLATED_TERM(kTermRangeSeparator, " to ", " bis ")
QW_TRANSLATED_TERM(kTermIntervalHeader, "Step: ", "Schrittweite: ")
QW_TRANSLATED_TERM(kTermNoValueAllowed, "none", "keine")
QW_TRANSLATED_TERM(kTermCallStackHeader, "Call stack:", "Aufrufliste:")
QW_TRANSLATED_TERM(kTermConflictingAttributesHeader, "These attribute settings conflict:", "Diese Attributeinstellungen widersprechen sich:")
QW_TRANSLATED_TERM(kTermLabelSuffix, ": ", ": ")
QW_TRANSLATED_TERM(kTermMinimumHeader, "Minimum: ", "Minimum: ")
QW_TRANSLATED_TERM(kTermMaximumHeader, "Maximum: ", "Maximum: ")
QW_TRANSLATED_TERM(kTermComponentHeader, "Component: ", "Komponente: ")
QW_TRANSLATED_TERM(kTermEmptyText, "\"\"", "\"\"")
QW_TRANSLATED_TERM(kTermEmptyList, "(none)", "(keine)")
// qwkvra/status/modularChassis.h and qwkvra/usages/modularChassis.h
QW_TRANSLATED_MESSAGE(kErrorSlotTaken, "Another object of the configuration is stored in the same slot.", "Ein anderes Objekt der Konfiguration ist im selben Steckplatz gespeichert.")
QW_TRANSLATED_MESSAGE(kErrorModuleSimulationDiffersFromChassis, "The module is simulated and its chassis is not, or the other way round.", "Das Modul ist simuliert und sein Chassis nicht, oder umgekehrt.")
QW_TRANSLATED_MESSAGE(kErrorModuleSlotOutsideChassis, "The module's slot is not one of its chassis's slots.", "Der Steckplatz des Moduls ist keiner der Steckplätze seines Chassis.")
QW_TRANSLATED_MESSAGE(kErrorModuleNotInChassisFamily, "The module does not belong to the family of modules that its chassis takes.", "Das Modul gehört nicht zu der Modulfamilie, die sein Chassis aufnimmt.")
QW_TRANSLATED_LABEL(kUsageModularModuleName, "Module", "Modul")
QW_TRANSLATED_LABEL(kUsageModuleUnderCheck, "Module checked", "Geprüftes Modul")
QW_TRANSLATED_LABEL(kUsageModularChassisName, "Chassis", "Chassis")
QW_TRANSLATED_MESSAGE(kErrorLinkedModulesDifferInSimulation, "Two modules that a port link joins are not both simulated or both real.", "Zwei Module, die eine Portverbindung verbindet, sind nicht beide simuliert oder beide real.")
QW_TRANSLATED_MESSAGE(kErrorPortLinkOfSelf, "The port is linked to itself.", "Der Port ist mit sich selbst verbunden.")
QW_TRANSLATED_MESSAGE(kErrorPortLinkNotToPortZero, "A port link joins port 0 of one module to a port other than 0 of another.", "Eine Portverbindung verbindet Port 0 eines Moduls mit einem anderen Port als 0 eines anderen.")
QW_TRANSLATED_MESSAGE(kErrorPortLinkNotReturned, "The linked module's port does not link back to this port.", "Der Port des verbundenen Moduls verbindet nicht zurück zu diesem Port.")
QW_TRANSLATED_LABEL(kUsagePortLink, "Port link", "Portverbindung")
QW_TRANSLATED_LABEL(kUsagePortCount, "Ports", "Ports")
QW_TRANSLATED_LABEL(kUsagePortLinkCount, "Port links", "Portverbindungen")
QW_TRANSLATED_MESSAGE(kErrorRealModuleInUnreadyChassis, "A real module that is present sits in a chassis that cannot take it yet.", "Ein reales, vorhandenes Modul sitzt in einem Chassis, das es noch nicht aufnehmen kann.")
QW_TRANSLATED_MESSAGE(kErrorModuleNotInDiscoveredChassis, "The chassis that the system finds holds no module of this product type in that slot.", "Das Chassis, das das System findet, enthält in diesem Steckplatz kein Modul dieses Produkttyps.")
// qwkvra/status/kdm.h
QW_TRANSLATED_MESSAGE(kErrorKDMConnectorCannotDigitize, "The device's connector cannot digitize a signal-conditioning carrier.", "Der Anschluss des Geräts kann keinen Signalkonditionierungsträger digitalisieren.")
QW_TRANSLATED_MESSAGE(kErrorKDMCarrierMissing, "No carrier bears the name that the module names.", "Kein Träger trägt den Namen, den das Modul nennt.")
QW_TRANSLATED_MESSAGE(kErrorKDMSlotOutOfRange, "The slot is not one of the carrier's slots.", "Der Steckplatz ist keiner der Steckplätze des Trägers.")
QW_TRANSLATED_MESSAGE(kErrorKDMSlotRefusesModule, "The carrier's slot does not take a module of this kind.", "Der Steckplatz des Trägers nimmt kein Modul dieser Art auf.")
QW_TRANSLATED_MESSAGE(kErrorKDMModuleSimulationDiffersFromCarrier, "The module's simulated setting differs from that of its carrier.", "Die Simulationseinstellung des Moduls weicht von der seines Trägers ab.")
QW_TRANSLATED_MESSAGE(kErrorKDMSecondStageModuleNeedsNone, "The module in the second-stage slot cannot work there.", "Das Modul im Steckplatz der zweiten Stufe kann dort nicht arbeiten.")
QW_TRANSLATED_MESSAGE(kErrorKDMFirstStageNeedsSecondStage, "The module in the first-stage slot needs a module in its second-stage slot.", "Das Modul im Steckplatz der ersten Stufe braucht ein Modul in seinem Steckplatz der zweiten Stufe.")
QW_TRANSLATED_MESSAGE(kErrorKDMStagesDoNotPair, "The modules of the first-stage and second-stage slots cannot work together.", "Die Module der Steckplätze der ersten und der zweiten Stufe können nicht zusammenarbeiten.")
QW_TRANSLATED_MESSAGE(kErrorKDMSecondStageNeedsFirstStage, "The module in the second-stage slot needs a module in its first-stage slot.", "Das Modul im Steckplatz der zweiten Stufe braucht ein Modul in seinem Steckplatz der ersten Stufe.")

// qwkvra/usages/kdm.h
QW_TRANSLATED_LABEL(kUsageKDMModuleName, "Module", "Modul")
QW_TRANSLATED_LABEL(kUsageKDMObjectName, "Name", "Name")

// qwkvra/status/terravox.h and qwkvra/usages/terravox.h
QW_TRANSLATED_MESSAGE(kErrorBankSimulationDiffersFromDevice, "The bank is simulated and its device is not, or the other way round.", "Die Bank ist simuliert und ihr Gerät nicht, oder umgekehrt.")
QW_TRANSLATED_MESSAGE(kErrorBankClassNotOfDevice, "The bank's class is not the class that its device has at the bank's position.", "Die Klasse der Bank ist nicht die Klasse, die ihr Gerät an der Position der Bank hat.")
QW_TRANSLATED_MESSAGE(kErrorBankNumberOutsideDevice, "The bank number is not one of its device's banks.", "Die Banknummer ist keine der Bänke ihres Geräts.")
QW_TRANSLATED_MESSAGE(kErrorBankMissingOnFoundDevice, "The device was found by the system and has no such bank.", "Das Gerät wurde vom System gefunden und hat keine solche Bank.")
QW_TRANSLATED_MESSAGE(kErrorBankNameNotFromDevice, "The bank's name is not its device's name followed by -Bank and the bank number.", "Der Name der Bank ist nicht der Name ihres Geräts, gefolgt von -Bank und der Banknummer.")
QW_TRANSLATED_LABEL(kUsageBankName, "Bank", "Bank")
// qwkvra/status/calibration.h
QW_TRANSLATED_MESSAGE(kErrorCalibrationCouplingInvalid, "The coupling is not one that this calibration step accepts.", "Die Kopplung gehört nicht zu denen, die dieser Kalibrierschritt annimmt.")
QW_TRANSLATED_MESSAGE(kErrorCalibrationKindInvalid, "The kind of adjustment is not one that this calibration step accepts.", "Die Art der Justierung gehört nicht zu denen, die dieser Kalibrierschritt annimmt.")
QW_TRANSLATED_MESSAGE(kErrorCalibrationPasswordRefused, "The external calibration password is not correct.", "Das Passwort für die externe Kalibrierung ist nicht korrekt.")
QW_TRANSLATED_MESSAGE(kErrorCalibrationStorageOutOfOrder, "The calibration storage was used out of order.", "Der Kalibrierspeicher wurde in falscher Reihenfolge verwendet.")
QW_TRANSLATED_MESSAGE(kErrorCalibrationNoSession, "The calibration step needs an open calibration session on the device.", "Der Kalibrierschritt erfordert eine offene Kalibriersitzung auf dem Gerät.")
QW_TRANSLATED_MESSAGE(kErrorCalibrationValueCountMismatch, "The number of values differs from the number of physical channels.", "Die Anzahl der Werte weicht von der Anzahl der physikalischen Kanäle ab.")
QW_TRANSLATED_LABEL(kUsagePhysicalChannelCount, "Number of physical channels", "Anzahl der physikalischen Kanäle")
QW_TRANSLATED_LABEL(kUsageValueCount, "Number of values", "Anzahl der Werte")

// clang-format on
