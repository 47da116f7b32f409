// The French texts of the reports. A row names the constant of the English row, the English text that it
// translates, and the translation, which keeps every placeholder and value marker of the English. No
// include guard: qwkvra/translations.cpp includes it as data.

// clang-format off

// qwkvra/status/accessories.h
QW_TRANSLATED_MESSAGE(kErrorTedsMalformed, "The TEDS data is malformed or ends before one of its fields.", "Les données TEDS sont mal formées ou s'arrêtent avant l'un de leurs champs.")
QW_TRANSLATED_MESSAGE(kErrorVirtualTedsFileUnreadable, "The virtual TEDS file cannot be opened.", "Le fichier TEDS virtuel ne peut pas être ouvert.")
QW_TRANSLATED_MESSAGE(kErrorVirtualTedsTemplatesInvalid, "The templates of the virtual TEDS file cannot be read.", "Les modèles du fichier TEDS virtuel ne peuvent pas être lus.")
QW_TRANSLATED_MESSAGE(kErrorVirtualTedsPathEmpty, "No virtual TEDS file was named.", "Aucun fichier TEDS virtuel n'a été nommé.")
QW_TRANSLATED_MESSAGE(kErrorVirtualTedsNotSupported, "The device does not support virtual TEDS on its channels.", "Le périphérique ne prend pas en charge le TEDS virtuel sur ses voies.")
QW_TRANSLATED_MESSAGE(kErrorConnectorOutOfRange, "The device has no accessory connector of that number.", "Le périphérique n'a pas de connecteur d'accessoire de ce numéro.")
QW_TRANSLATED_MESSAGE(kErrorAccessoryConnectorTaken, "Another accessory is plugged into the same connector of the device.", "Un autre accessoire est branché sur le même connecteur du périphérique.")
QW_TRANSLATED_MESSAGE(kErrorAccessorySettingUnsupported, "The accessory's class does not support one of its settings.", "La classe de l'accessoire ne prend pas en charge l'un de ses réglages.")
QW_TRANSLATED_MESSAGE(kErrorTEDSCommunicationUnsupported, "The device cannot read TEDS through that connector.", "Le périphérique ne peut pas lire de TEDS par ce connecteur.")
QW_TRANSLATED_MESSAGE(kErrorTEDSInterfaceTooManyChannels, "The TEDS interface lists more channels than its class serves.", "L'interface TEDS énumère plus de voies que sa classe n'en sert.")
QW_TRANSLATED_MESSAGE(kErrorTEDSChannelServedTwice, "Another TEDS interface already serves the channel.", "Une autre interface TEDS sert déjà cette voie.")
QW_TRANSLATED_MESSAGE(kErrorTEDSInterfaceAddressOutOfRange, "The address of the TEDS interface lies outside 0 to 23.", "L'adresse de l'interface TEDS est en dehors de 0 à 23.")
QW_TRANSLATED_MESSAGE(kErrorBootLoaderNumberInUse, "Another boot loader of the destination has this identification number.", "Un autre chargeur d'amorçage de la destination a ce numéro d'identification.")

// qwkvra/status/attributeAccess.h
QW_TRANSLATED_MESSAGE(kErrorSeveralDevicesForOneAttribute, "The request names more than one device, or the device named has several objects of this attribute; name exactly one.", "La requête nomme plus d'un périphérique, ou le périphérique nommé a plusieurs objets de cet attribut ; nommez-en exactement un.")
QW_TRANSLATED_MESSAGE(kErrorNoSingleDeviceAttribute, "No device was named and the task does not have exactly one object of this attribute; name the device.", "Aucun périphérique n'a été nommé et la tâche n'a pas exactement un objet de cet attribut ; nommez le périphérique.")
QW_TRANSLATED_MESSAGE(kErrorNoSingleChannelAttribute, "No channel was named and the task does not have exactly one object of this attribute; name the channel.", "Aucune voie n'a été nommée et la tâche n'a pas exactement un objet de cet attribut ; nommez la voie.")
QW_TRANSLATED_MESSAGE(kErrorSeveralChannelsForOneAttribute, "The request names more than one channel, or the channel named has several objects of this attribute; name exactly one.", "La requête nomme plus d'une voie, ou la voie nommée a plusieurs objets de cet attribut ; nommez-en exactement une.")
QW_TRANSLATED_MESSAGE(kErrorNamedChannelsDisagree, "The channels named have different values for this attribute; ask for one channel at a time.", "Les voies nommées ont des valeurs différentes pour cet attribut ; interrogez une voie à la fois.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelsDisagree, "The channels of the task have different values for this attribute; ask for one channel at a time.", "Les voies de la tâche ont des valeurs différentes pour cet attribut ; interrogez une voie à la fois.")
QW_TRANSLATED_MESSAGE(kErrorChannelPartsDisagree, "The parts of the channel named have different values for this attribute.", "Les parties de la voie nommée ont des valeurs différentes pour cet attribut.")
QW_TRANSLATED_MESSAGE(kErrorMasterDevicesDisagree, "The devices of the task have different values for this attribute; ask for one device at a time.", "Les périphériques de la tâche ont des valeurs différentes pour cet attribut ; interrogez un périphérique à la fois.")
QW_TRANSLATED_MESSAGE(kErrorSoftwareTriggerUnknown, "The software trigger is not one that a task can be sent.", "Ce déclenchement logiciel ne fait pas partie de ceux qu'une tâche peut recevoir.")
QW_TRANSLATED_MESSAGE(kErrorSoftwareTriggerNotSupported, "The device does not support this software trigger.", "Le périphérique ne prend pas en charge ce déclenchement logiciel.")
QW_TRANSLATED_MESSAGE(kErrorSignalNotExportable, "The signal is not one that a task can export.", "Ce signal ne fait pas partie de ceux qu'une tâche peut exporter.")
QW_TRANSLATED_MESSAGE(kErrorSignalExportNotSupported, "The devices of the task cannot export this signal.", "Les périphériques de la tâche ne peuvent pas exporter ce signal.")
QW_TRANSLATED_MESSAGE(kErrorTaskNotSingleChannel, "No channel was named and the task does not have exactly one channel; name the channel.", "Aucune voie n'a été nommée et la tâche n'a pas exactement une voie ; nommez la voie.")
QW_TRANSLATED_MESSAGE(kErrorSeveralChannelsNamed, "The request names more than one channel; name exactly one.", "La requête nomme plus d'une voie ; nommez-en exactement une.")
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelsNotCommitted, "The physical channels of a channel can be changed only while the task is committed.", "Les voies physiques d'une voie ne peuvent être modifiées que pendant que la tâche est validée.")
QW_TRANSLATED_MESSAGE(kErrorProjectChannelNotFound, "The project holds no channel of that name.", "Le projet ne contient aucune voie de ce nom.")
QW_TRANSLATED_MESSAGE(kErrorProjectChannelWithoutDataType, "The measurement of the project channel has no data type that a project can store.", "La mesure de la voie du projet n'a aucun type de données qu'un projet puisse enregistrer.")
QW_TRANSLATED_MESSAGE(kErrorChannelHasNoDataSheet, "The physical channel has no sensor data sheet (TEDS).", "La voie physique n'a pas de fiche technique de capteur (TEDS).")

// qwkvra/status/attributes.h
QW_TRANSLATED_MESSAGE(kErrorAttributeChangedWhileRunning, "The attribute cannot be changed while the task is running.", "L'attribut ne peut pas être modifié pendant que la tâche s'exécute.")
QW_TRANSLATED_MESSAGE(kErrorAttributeNotRetrievable, "The value of the attribute can be read back only while the task holds its resources and is not being verified.", "La valeur de l'attribut ne peut être relue que lorsque la tâche détient ses ressources et n'est pas en cours de vérification.")

// qwkvra/status/broker.h
QW_TRANSLATED_MESSAGE(kErrorObjectsNestedTooDeeply, "The objects in the data are nested more deeply than a reader accepts.", "Les objets des données sont imbriqués plus profondément qu'un lecteur ne l'accepte.")
QW_TRANSLATED_MESSAGE(kErrorListenerNameTaken, "A socket listener of that name is already registered.", "Un écouteur de socket de ce nom est déjà enregistré.")
QW_TRANSLATED_MESSAGE(kErrorListenerNotFound, "No socket listener of that name is registered.", "Aucun écouteur de socket de ce nom n'est enregistré.")
QW_TRANSLATED_MESSAGE(kErrorHostUnreachable, "The remote-call server of that host cannot be reached.", "Le serveur d'appels distants de cet hôte est injoignable.")

// qwkvra/status/channelCreation.h
QW_TRANSLATED_MESSAGE(kErrorNoPhysicalChannels, "The physical channel string names no channel.", "La chaîne de voies physiques ne nomme aucune voie.")
QW_TRANSLATED_MESSAGE(kErrorPortWithoutLines, "One channel per line was asked for, but the physical channel names a whole port. Name its lines, as in port0/line0:7.", "Une voie par ligne a été demandée, mais la voie physique nomme un port entier. Nommez ses lignes, comme dans port0/line0:7.")
QW_TRANSLATED_MESSAGE(kErrorChannelTypeNotSet, "The channel type could not be set on the new channel.", "Le type de voie n'a pas pu être défini sur la nouvelle voie.")
QW_TRANSLATED_MESSAGE(kErrorInputMeasurementTypeNotSet, "The measurement type could not be set on the new input channel.", "Le type de mesure n'a pas pu être défini sur la nouvelle voie d'entrée.")
QW_TRANSLATED_MESSAGE(kErrorOutputTypeNotSet, "The output type could not be set on the new output channel.", "Le type de sortie n'a pas pu être défini sur la nouvelle voie de sortie.")
QW_TRANSLATED_MESSAGE(kErrorLineGroupingInvalid, "The line grouping is neither one channel per line nor one channel for all lines.", "Le regroupement des lignes n'est ni une voie par ligne, ni une voie pour toutes les lignes.")
QW_TRANSLATED_MESSAGE(kErrorChannelTypeMismatch, "The task already holds channels of another type. A task holds channels of one type only.", "La tâche contient déjà des voies d'un autre type. Une tâche ne contient des voies que d'un seul type.")
QW_TRANSLATED_MESSAGE(kErrorTrailingNumberTooLarge, "The number at the end of the name is too large.", "Le nombre à la fin du nom est trop grand.")
QW_TRANSLATED_MESSAGE(kErrorChannelStringEmpty, "A channel string expands to no channel.", "Une chaîne de voies, une fois développée, ne donne aucune voie.")
QW_TRANSLATED_MESSAGE(kErrorMoreThanOnePhysicalChannel, "The string names more than one physical channel where one is required.", "La chaîne nomme plus d'une voie physique là où une seule est requise.")
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelWithoutTEDS, "The physical channel cannot carry a sensor data sheet.", "La voie physique ne peut pas porter de fiche technique de capteur.")
QW_TRANSLATED_MESSAGE(kErrorNoRosetteMeasurementType, "No rosette measurement type was requested; a strain rosette needs at least one.", "Aucun type de mesure de rosette n'a été demandé ; une rosette de jauges de contrainte en demande au moins un.")
QW_TRANSLATED_MESSAGE(kErrorChannelsOnSeveralDevices, "The channels lie on more than one device; they must all be on one device.", "Les voies se trouvent sur plus d'un périphérique ; elles doivent toutes se trouver sur un même périphérique.")

// qwkvra/status/classAccessors.h
QW_TRANSLATED_MESSAGE(kErrorLoadedChannelUnnamed, "The channel depends on another channel but does not name it.", "La voie dépend d'une autre voie mais ne la nomme pas.")
QW_TRANSLATED_MESSAGE(kErrorExpertChannelKindMissing, "The channel names the channels it depends on but not what kind of dependency it is.", "La voie nomme les voies dont elle dépend, mais pas la nature de cette dépendance.")
QW_TRANSLATED_MESSAGE(kErrorTwoDependenciesExpected, "This kind of channel depends on exactly two other channels.", "Ce genre de voie dépend d'exactement deux autres voies.")
QW_TRANSLATED_MESSAGE(kErrorThreeDependenciesExpected, "This kind of channel depends on exactly three other channels.", "Ce genre de voie dépend d'exactement trois autres voies.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelCannotBeLocked, "A channel of a task cannot be locked on its own; lock the task instead.", "Une voie d'une tâche ne peut pas être verrouillée seule ; verrouillez plutôt la tâche.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelCannotBeProtected, "A channel of a task cannot be protected against deletion on its own; protect the task instead.", "Une voie d'une tâche ne peut pas être protégée seule contre la suppression ; protégez plutôt la tâche.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelGlobalOnlySetting, "The setting is only for global channels, not for a channel of a task.", "Le réglage ne concerne que les voies globales, pas une voie d'une tâche.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelAuthor, "A channel of a task has no author of its own; the task's author applies.", "Une voie d'une tâche n'a pas d'auteur propre ; l'auteur de la tâche s'applique.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelGlobalOnlySetting8979, "This setting is only for global channels, not for a channel of a task.", "Ce réglage ne concerne que les voies globales, pas une voie d'une tâche.")

// qwkvra/status/classReaders.h
QW_TRANSLATED_MESSAGE(kErrorDeviceNotPresentOnDiscoverableBus, "The device is configured but not present, although the system finds devices of its bus by itself.", "Le périphérique est configuré mais absent, bien que le système trouve lui-même les périphériques de son bus.")
QW_TRANSLATED_MESSAGE(kErrorTableScaleListLengths, "The scaled values and the raw values of the table scale differ in number.", "Les valeurs mises à l'échelle et les valeurs brutes de l'échelle par table diffèrent en nombre.")
QW_TRANSLATED_MESSAGE(kErrorForwardCoefficientsEmpty, "The polynomial scale has no forward coefficients.", "L'échelle polynomiale n'a pas de coefficients directs.")
QW_TRANSLATED_MESSAGE(kErrorReverseCoefficientsEmpty, "The polynomial scale has no reverse coefficients.", "L'échelle polynomiale n'a pas de coefficients inverses.")
QW_TRANSLATED_MESSAGE(kErrorSettingNamesForeignChannel, "A task setting names a channel of the task that the task does not hold.", "Un réglage de la tâche nomme une voie de la tâche que la tâche ne contient pas.")
QW_TRANSLATED_MESSAGE(kErrorRequiredAttributeMissing, "The stored object lacks an attribute that it needs.", "Il manque à l'objet enregistré un attribut dont il a besoin.")
QW_TRANSLATED_MESSAGE(kErrorProductTypeAndNumberDisagree, "The product type and the product number of the device name different classes.", "Le type de produit et le numéro de produit du périphérique désignent des classes différentes.")
QW_TRANSLATED_MESSAGE(kErrorProductTypeUnknown, "No device class of the destination has this product type, or the stored class is not the one it names.", "Aucune classe de périphérique de la destination n'a ce type de produit, ou la classe enregistrée n'est pas celle qu'il désigne.")
QW_TRANSLATED_MESSAGE(kErrorProductNumberUnknown, "No device class of the destination has this product number.", "Aucune classe de périphérique de la destination n'a ce numéro de produit.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelListMissing, "The task has no channel list.", "La tâche n'a pas de liste de voies.")
QW_TRANSLATED_MESSAGE(kErrorChannelOfAnotherTask, "The task lists a channel that belongs to another task.", "La tâche liste une voie qui appartient à une autre tâche.")
QW_TRANSLATED_MESSAGE(kErrorChannelTaskMissing, "The task that the channel belongs to is not stored.", "La tâche à laquelle la voie appartient n'est pas enregistrée.")
QW_TRANSLATED_MESSAGE(kErrorChannelListedTwice, "The task's channel list holds a channel twice.", "La liste de voies de la tâche contient deux fois une même voie.")
QW_TRANSLATED_MESSAGE(kErrorSecondListNamesTwice, "The task's second channel list holds a channel twice.", "La seconde liste de voies de la tâche contient deux fois une même voie.")
QW_TRANSLATED_MESSAGE(kErrorChannelListEmpty, "The task's channel list is empty.", "La liste de voies de la tâche est vide.")
QW_TRANSLATED_MESSAGE(kErrorSecondListNotPartOfChannels, "The task's second channel list is not a proper part of its channel list.", "La seconde liste de voies de la tâche n'est pas un sous-ensemble strict de sa liste de voies.")
QW_TRANSLATED_MESSAGE(kErrorIVISimulationNotAllowed, "The device's class does not allow instrument-driver simulation.", "La classe du périphérique n'autorise pas la simulation par le pilote d'instrument.")
QW_TRANSLATED_MESSAGE(kErrorClassNotSupportedOnPlatform, "The device's class is not supported on the platform of the storage.", "La classe du périphérique n'est pas prise en charge sur la plate-forme du stockage.")
QW_TRANSLATED_MESSAGE(kErrorChannelNotListedByTask, "The task that the channel belongs to does not list it.", "La tâche à laquelle la voie appartient ne la liste pas.")
QW_TRANSLATED_MESSAGE(kErrorReferencedObjectsMissing, "Objects that the stored object names are not stored.", "Des objets que l'objet enregistré nomme ne sont pas enregistrés.")
QW_TRANSLATED_MESSAGE(kErrorNetworkNameInUse, "Another device of the same class has this network name.", "Un autre périphérique de la même classe porte ce nom réseau.")
QW_TRANSLATED_MESSAGE(kErrorNetworkAddressInUse, "Another device of the same class has this network address.", "Un autre périphérique de la même classe a cette adresse réseau.")
QW_TRANSLATED_MESSAGE(kErrorNetworkIdentifierInUse, "Another device of the same class has this network identifier.", "Un autre périphérique de la même classe a cet identifiant réseau.")
QW_TRANSLATED_MESSAGE(kErrorBothSimulations, "A device cannot be simulated both by the driver and by the instrument driver.", "Un périphérique ne peut pas être simulé à la fois par le pilote et par le pilote d'instrument.")
QW_TRANSLATED_MESSAGE(kErrorDeviceIdentifierInUse, "Another device of the destination has this identifier.", "Un autre périphérique de la destination a cet identifiant.")

// qwkvra/status/conditioning.h
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicatorAddressInUse, "Another chassis or interface already uses this address on the same communicating device.", "Un autre châssis ou une autre interface utilise déjà cette adresse sur le même périphérique de communication.")
QW_TRANSLATED_MESSAGE(kErrorLMBRSlotOutOfRange, "The slot is not one of the chassis's slots.", "L'emplacement ne fait pas partie des emplacements du châssis.")
QW_TRANSLATED_MESSAGE(kErrorLMBRChannelOffsetWithoutParallelMode, "A cabled channel offset is given for a module that is not digitized in parallel.", "Un décalage des voies câblées est donné pour un module qui n'est pas numérisé en parallèle.")
QW_TRANSLATED_MESSAGE(kErrorLMBRModuleSimulationDiffersFromChassis, "The module's simulated setting differs from that of its chassis.", "Le réglage de simulation du module diffère de celui de son châssis.")
QW_TRANSLATED_MESSAGE(kErrorLMBRSystemStorageRefusesDigitizingModule, "A digitizing module cannot be copied into the system configuration.", "Un module de numérisation ne peut pas être copié dans la configuration du système.")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicatorOnWrongBus, "The communicating device is not on a bus that this communication mode can use.", "Le périphérique de communication n'est pas sur un bus que ce mode de communication peut utiliser.")
QW_TRANSLATED_MESSAGE(kErrorLMBRChassisAddressTooHigh, "The chassis address is above the highest address allowed.", "L'adresse du châssis dépasse l'adresse la plus haute autorisée.")
QW_TRANSLATED_MESSAGE(kErrorSimulationDiffersFromRelative, "The object's simulated setting differs from that of an object that it communicates through, is cabled to or joins.", "Le réglage de simulation de l'objet diffère de celui d'un objet par lequel il communique, auquel il est câblé ou qu'il relie.")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommModeUnsupported, "The chassis does not support this communication mode.", "Le châssis ne prend pas en charge ce mode de communication.")
QW_TRANSLATED_MESSAGE(kErrorLMBRDigitizerCannotDigitizeOffset, "The digitizing device cannot digitize the module at this cabled channel offset.", "Le périphérique de numérisation ne peut pas numériser le module avec ce décalage des voies câblées.")
QW_TRANSLATED_MESSAGE(kErrorLMBRDigitizerCannotMultiplex, "The digitizing device cannot digitize the module in multiplexed mode.", "Le périphérique de numérisation ne peut pas numériser le module en mode multiplexé.")
QW_TRANSLATED_MESSAGE(kErrorLMBRDigitizationUnsupported, "The module cannot be digitized this way or by this digitizer.", "Le module ne peut pas être numérisé de cette façon ou par ce numériseur.")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicationSlotNeedsOffsetZero, "A module in the communication slot, digitized by the communicating device, needs the first cabled channel offset.", "Un module de l'emplacement de communication, numérisé par le périphérique de communication, doit utiliser le premier décalage des voies câblées.")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicatorUnsupported, "The communicating device cannot drive a signal-conditioning chassis.", "Le périphérique de communication ne peut pas piloter un châssis de conditionnement de signaux.")
QW_TRANSLATED_MESSAGE(kErrorLMBRChassisWithoutModules, "The chassis holds no module that can carry its communication.", "Le châssis ne contient aucun module pouvant porter sa communication.")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicatorNotPresent, "The communicating device is configured but not present.", "Le périphérique de communication est configuré mais absent.")

// qwkvra/status/conversions.h
QW_TRANSLATED_MESSAGE(kErrorConversionToNarrow, "A text could not be converted to the narrow code page.", "Un texte n'a pas pu être converti dans la page de codes des caractères étroits.")
QW_TRANSLATED_MESSAGE(kErrorConversionToWide, "A text could not be converted to wide characters.", "Un texte n'a pas pu être converti en caractères larges.")

// qwkvra/status/deviceClients.h
QW_TRANSLATED_MESSAGE(kErrorDriverNotInstalled, "The driver software of the device is not installed.", "Le logiciel pilote du périphérique n'est pas installé.")
QW_TRANSLATED_MESSAGE(kErrorNoCalibrationInterface, "The device does not support the requested calibration operation.", "Le périphérique ne prend pas en charge l'opération d'étalonnage demandée.")
QW_TRANSLATED_MESSAGE(kErrorNoDriverClient, "The device has no driver client: its driver offers no device-level operations.", "Le périphérique n'a pas de client de pilote : son pilote n'offre aucune opération au niveau du périphérique.")
QW_TRANSLATED_MESSAGE(kWarningNetworkDeviceAlreadyStored, "The network device is in the configuration already; its stored name is returned.", "Le périphérique réseau figure déjà dans la configuration ; son nom enregistré est renvoyé.")
QW_TRANSLATED_MESSAGE(kErrorObjectNotInStore, "The configuration store holds no object of that GUID.", "La base de configuration ne contient aucun objet de ce GUID.")
QW_TRANSLATED_MESSAGE(kErrorNoClassForProductNumber, "No device class has the product number that the network device reports.", "Aucune classe de périphérique n'a le numéro de produit que signale le périphérique réseau.")

// qwkvra/status/deviceTasks.h
QW_TRANSLATED_MESSAGE(kErrorDeviceNotInTask, "The device is not one of the task's devices.", "Le périphérique ne fait pas partie des périphériques de la tâche.")
QW_TRANSLATED_MESSAGE(kErrorDeviceAlreadyInTask, "A device of that name is already in the task.", "Un périphérique de ce nom figure déjà dans la tâche.")

// qwkvra/status/devices.h
QW_TRANSLATED_MESSAGE(kErrorDeviceAttributeMissing, "The device holds no usable value for the requested attribute.", "Le périphérique ne détient aucune valeur utilisable pour l'attribut demandé.")
QW_TRANSLATED_MESSAGE(kWarningDeviceNotFound, "No device with the requested identity was found.", "Aucun périphérique ayant l'identité demandée n'a été trouvé.")

// qwkvra/status/driverServices.h
QW_TRANSLATED_MESSAGE(kErrorDeviceIdentifierNotFound, "No device with that identifier is known to the driver services.", "Aucun périphérique ayant cet identifiant n'est connu des services du pilote.")

// qwkvra/status/errorText.h
QW_TRANSLATED_MESSAGE(kErrorMemoryFull, "The memory for a text or a record ran out.", "La mémoire pour un texte ou un enregistrement est épuisée.")
QW_TRANSLATED_MESSAGE(kErrorInvalidParameter, "A parameter passed to a support function is not valid.", "Un paramètre passé à une fonction utilitaire n'est pas valide.")
QW_TRANSLATED_MESSAGE(kErrorResourceNotFound, "A folder, file, registry value or entry point that the operation needs was not found.", "Un dossier, un fichier, une valeur de registre ou un point d'entrée dont l'opération a besoin est introuvable.")
QW_TRANSLATED_MESSAGE(kErrorUnsupportedFormat, "The text is not in a format that the conversion supports.", "Le texte n'est pas dans un format que la conversion prend en charge.")

// qwkvra/status/events.h
QW_TRANSLATED_MESSAGE(kErrorEventSampleIntervalZero, "The number of samples between two every-N-samples events must be greater than zero.", "Le nombre d'échantillons entre deux événements tous les N échantillons doit être supérieur à zéro.")
QW_TRANSLATED_MESSAGE(kErrorSignalEventOnDevices, "The devices of the task already carry a signal event; the new registration replaced it on them.", "Les périphériques de la tâche portent déjà un événement de signal ; le nouvel enregistrement l'y a remplacé.")
QW_TRANSLATED_MESSAGE(kErrorSignalEventRegistered, "A signal event is already registered for the task; unregister it first.", "Un événement de signal est déjà enregistré pour la tâche ; annulez d'abord son enregistrement.")
QW_TRANSLATED_MESSAGE(kErrorDoneEventRegistered, "A done event is already registered for the task; unregister it first.", "Un événement de fin est déjà enregistré pour la tâche ; annulez d'abord son enregistrement.")
QW_TRANSLATED_MESSAGE(kErrorAcquiredSamplesEventRegistered, "An every-N-samples-acquired event is already registered for the task; unregister it first.", "Un événement tous les N échantillons acquis est déjà enregistré pour la tâche ; annulez d'abord son enregistrement.")
QW_TRANSLATED_MESSAGE(kErrorTransferredSamplesEventRegistered, "An every-N-samples-transferred event is already registered for the task; unregister it first.", "Un événement tous les N échantillons transférés est déjà enregistré pour la tâche ; annulez d'abord son enregistrement.")
QW_TRANSLATED_MESSAGE(kErrorTransferredSamplesEventUnsupported, "The devices of the task cannot report every N samples transferred from the buffer.", "Les périphériques de la tâche ne peuvent pas signaler chaque bloc de N échantillons transférés depuis la mémoire tampon.")
QW_TRANSLATED_MESSAGE(kErrorAcquiredSamplesEventUnsupported, "The devices of the task cannot report every N samples acquired into the buffer.", "Les périphériques de la tâche ne peuvent pas signaler chaque bloc de N échantillons acquis dans la mémoire tampon.")
QW_TRANSLATED_MESSAGE(kErrorSignalEventUnsupported, "The devices of the task cannot report signal events.", "Les périphériques de la tâche ne peuvent pas signaler d'événements de signal.")
QW_TRANSLATED_MESSAGE(kErrorSignalEventSignalRefused, "The devices of the task cannot report this signal as an event.", "Les périphériques de la tâche ne peuvent pas notifier ce signal sous forme d'événement.")

// qwkvra/status/files.h
QW_TRANSLATED_MESSAGE(kErrorPathOrPositionNotAccepted, "The value is not one the operation accepts: a folder that is not an absolute path (it begins neither with a drive letter nor with a single slash), or a read position setting that the buffered input does not know.", "La valeur n'est pas de celles que l'opération accepte : un dossier qui n'est pas un chemin absolu (il ne commence ni par une lettre de lecteur ni par une barre oblique unique), ou un réglage de position de lecture que l'entrée tamponnée ne connaît pas.")
QW_TRANSLATED_MESSAGE(kErrorFileOrValueUnavailable, "A file, folder or registry value could not be found, opened or read.", "Un fichier, un dossier ou une valeur de registre n'a pas pu être trouvé, ouvert ou lu.")
QW_TRANSLATED_MESSAGE(kErrorFileWrittenShort, "A file could not be written completely.", "Un fichier n'a pas pu être écrit entièrement.")
QW_TRANSLATED_MESSAGE(kErrorNoErrorText, "No error text is known for this status code.", "Aucun texte d'erreur n'est connu pour ce code d'état.")
QW_TRANSLATED_MESSAGE(kErrorErrorTextFileDamaged, "An error-text file could not be opened or is damaged.", "Un fichier de textes d'erreur n'a pas pu être ouvert ou est endommagé.")
QW_TRANSLATED_MESSAGE(kErrorBigEndianText, "The text file's encoding is not supported: big-endian texts can be neither read nor written.", "Le codage du fichier texte n'est pas pris en charge : les textes gros-boutistes ne peuvent être ni lus ni écrits.")

// qwkvra/status/fit.h
QW_TRANSLATED_MESSAGE(kErrorFitNoMemory, "The scratch storage of a numerical computation cannot be allocated.", "La mémoire de travail d'un calcul numérique ne peut pas être allouée.")
QW_TRANSLATED_MESSAGE(kErrorFitSizeTooSmall, "A size or count of a numerical computation is below 1.", "Une taille ou un nombre d'éléments d'un calcul numérique est inférieur à 1.")
QW_TRANSLATED_MESSAGE(kErrorFitNegativeDimension, "A matrix product was given a negative dimension.", "Un produit matriciel a reçu une dimension négative.")
QW_TRANSLATED_MESSAGE(kErrorFitNoCoefficients, "A fit must solve for at least one coefficient.", "Un ajustement doit déterminer au moins un coefficient.")
QW_TRANSLATED_MESSAGE(kErrorFitTooFewPoints, "There are too few points for the number of coefficients to fit.", "Il y a trop peu de points pour le nombre de coefficients à ajuster.")
QW_TRANSLATED_MESSAGE(kErrorFitSingular, "The matrix is singular: a triangular factor has a zero on its diagonal.", "La matrice est singulière : un facteur triangulaire a un zéro sur sa diagonale.")
QW_TRANSLATED_MESSAGE(kErrorFitPointCountTooLarge, "The number of points is too large for a fit.", "Le nombre de points est trop grand pour un ajustement.")
QW_TRANSLATED_MESSAGE(kErrorFitUnknownMode, "The algorithm or mode code is not one of the known codes.", "Le code d'algorithme ou de mode ne fait pas partie des codes connus.")
QW_TRANSLATED_MESSAGE(kErrorFitNoConvergence, "The singular value decomposition did not converge.", "La décomposition en valeurs singulières n'a pas convergé.")
QW_TRANSLATED_MESSAGE(kErrorFitInvalidValues, "The data holds infinite, NaN or extreme values.", "Les données contiennent des valeurs infinies, NaN ou extrêmes.")
QW_TRANSLATED_MESSAGE(kErrorFitNotPositiveDefinite, "The matrix is not positive definite or is ill-conditioned.", "La matrice n'est pas définie positive ou est mal conditionnée.")
QW_TRANSLATED_MESSAGE(kErrorFitNegativeCount, "The polynomial order or the number of fixed coefficients is negative.", "L'ordre du polynôme ou le nombre de coefficients fixés est négatif.")
QW_TRANSLATED_MESSAGE(kErrorFitNaNInData, "The data of a median holds NaN.", "Les données d'une médiane contiennent NaN.")
QW_TRANSLATED_MESSAGE(kErrorFitRobustFailed, "The robust fit failed: its residual is invalid or too many points lost their weight.", "L'ajustement robuste a échoué : son résidu n'est pas valide ou trop de points ont perdu leur poids.")
QW_TRANSLATED_MESSAGE(kWarningFitZeroPivot, "A column of the LU factorisation had no nonzero pivot.", "Une colonne de la factorisation LU n'avait aucun pivot non nul.")
QW_TRANSLATED_MESSAGE(kWarningFitOrderLimited, "Only the powers up to 25 are fitted; the higher coefficients are 0.", "Seules les puissances jusqu'à 25 sont ajustées ; les coefficients supérieurs valent 0.")

// qwkvra/status/general.h
QW_TRANSLATED_MESSAGE(kErrorMissingObject, "An object that the operation needs is missing.", "Un objet dont l'opération a besoin est absent.")
QW_TRANSLATED_MESSAGE(kErrorInvalidArgument, "An argument or a stored value is not valid for this operation.", "Un argument ou une valeur enregistrée n'est pas valide pour cette opération.")
QW_TRANSLATED_MESSAGE(kErrorUnsupported, "The requested kind of operation or value is not supported.", "Le genre d'opération ou de valeur demandé n'est pas pris en charge.")
QW_TRANSLATED_MESSAGE(kErrorOutOfMemory, "There is not enough memory to complete the operation.", "La mémoire ne suffit pas pour terminer l'opération.")
QW_TRANSLATED_MESSAGE(kErrorClassNotFound, "No class of the requested name is registered.", "Aucune classe du nom demandé n'est enregistrée.")
QW_TRANSLATED_MESSAGE(kErrorAbstractClass, "The class is abstract: it has no objects to create or delete.", "La classe est abstraite : elle n'a pas d'objets à créer ou à supprimer.")
QW_TRANSLATED_MESSAGE(kErrorWrongClass, "The object is not of the requested class.", "L'objet n'est pas de la classe demandée.")
QW_TRANSLATED_MESSAGE(kWarningEndOfData, "The end of the data, or of the room for it, was reached.", "La fin des données, ou de l'espace qui leur est réservé, a été atteinte.")

// qwkvra/status/humanReadable.h
QW_TRANSLATED_MESSAGE(kErrorIniFileNotWritable, "The configuration file could not be created or replaced.", "Le fichier de configuration n'a pas pu être créé ou remplacé.")
QW_TRANSLATED_MESSAGE(kErrorIniFileReadFailed, "The configuration file could not be read completely.", "Le fichier de configuration n'a pas pu être lu entièrement.")
QW_TRANSLATED_MESSAGE(kErrorTextEncodingNotSupported, "The text encoding of the configuration is not supported.", "Le codage du texte de la configuration n'est pas pris en charge.")
QW_TRANSLATED_MESSAGE(kErrorTimeTextMalformed, "The text does not hold a time of the form year-month-dayThour:minute:secondZ UTC.", "Le texte ne contient pas une heure de la forme année-mois-jourTheure:minute:secondeZ UTC.")
QW_TRANSLATED_MESSAGE(kErrorTimeTextNotACalendarTime, "The time in the text is not a valid calendar time.", "L'heure du texte n'est pas une heure calendaire valide.")
QW_TRANSLATED_MESSAGE(kErrorAttributeNamedTwice, "The object names the same attribute twice.", "L'objet nomme deux fois le même attribut.")
QW_TRANSLATED_MESSAGE(kErrorObjectUnreadableWhileCollected, "A stored object could not be read completely while the configuration was saved.", "Un objet enregistré n'a pas pu être lu entièrement pendant l'enregistrement de la configuration.")
QW_TRANSLATED_MESSAGE(kErrorConfigurationLineMalformed, "A line of the configuration is neither a section, a key nor a comment.", "Une ligne de la configuration n'est ni une section, ni une clé, ni un commentaire.")
QW_TRANSLATED_MESSAGE(kErrorConfigurationVersionMissing, "The configuration has no header with its major and minor version.", "La configuration n'a pas d'en-tête donnant ses versions majeure et mineure.")
QW_TRANSLATED_MESSAGE(kErrorTableRowBeforeClassTable, "A row of values stands before the first table of objects.", "Une ligne de valeurs se trouve avant la première table d'objets.")
QW_TRANSLATED_MESSAGE(kErrorTableCellWithoutColumn, "A value stands in a column that has no name.", "Une valeur se trouve dans une colonne qui n'a pas de nom.")
QW_TRANSLATED_MESSAGE(kErrorTableMarkerUnknown, "The table marker names no kind of stored object.", "Le marqueur de table ne désigne aucun genre d'objet enregistré.")
QW_TRANSLATED_MESSAGE(kErrorTableCellEscapeInvalid, "A backslash in the cell starts no known escape sequence.", "Une barre oblique inverse de la cellule ne commence aucune séquence d'échappement connue.")
QW_TRANSLATED_MESSAGE(kErrorSectionNameMalformed, "The section name is not a type word, a blank and an object name.", "Le nom de section n'est pas formé d'un mot de type, d'un espace et d'un nom d'objet.")
QW_TRANSLATED_MESSAGE(kErrorTypeWordUnknown, "The type word names no kind of stored object.", "Le mot de type ne désigne aucun genre d'objet enregistré.")
QW_TRANSLATED_MESSAGE(kErrorAttributeTypeNotConvertible, "The value is not of the type that is needed here: an attribute type that cannot be written as text, or a custom channel property that already holds a value of another kind.", "La valeur n'est pas du type requis ici : un type d'attribut qui ne peut pas être écrit sous forme de texte, ou une propriété de voie personnalisée qui contient déjà une valeur d'un autre genre.")
QW_TRANSLATED_MESSAGE(kErrorEnumerationValueWithoutText, "The value of the enumerated attribute has no text.", "La valeur de l'attribut énuméré n'a pas de texte.")
QW_TRANSLATED_MESSAGE(kWarningObjectUnreadableWhileCollected, "A stored object was read only in part.", "Un objet enregistré n'a été lu qu'en partie.")
QW_TRANSLATED_MESSAGE(kWarningEnumerationValueWrittenInvalid, "An enumerated value without text was written as <INVALID>.", "Une valeur énumérée sans texte a été écrite sous la forme <INVALID>.")

// qwkvra/status/lists.h
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelsOnSeveralDevices, "The physical channels lie on more than one device; they must all lie on the same device.", "Les voies physiques se trouvent sur plus d'un périphérique ; elles doivent toutes se trouver sur le même périphérique.")
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelNotOnDevice, "The physical channel does not exist on its device, or its name does not begin with the device name and a slash.", "La voie physique n'existe pas sur son périphérique, ou son nom ne commence pas par le nom du périphérique et une barre oblique.")
QW_TRANSLATED_MESSAGE(kErrorNameEmpty, "The name is empty.", "Le nom est vide.")
QW_TRANSLATED_MESSAGE(kErrorRangeSyntax, "A range is not a prefix with a first number, a colon and a last number.", "Une plage n'est pas formée d'un préfixe suivi d'un premier nombre, d'un deux-points et d'un dernier nombre.")
QW_TRANSLATED_MESSAGE(kErrorNameInvalidCharacter, "The name holds a character that names of this kind may not hold.", "Le nom contient un caractère que les noms de ce genre ne peuvent pas contenir.")
QW_TRANSLATED_MESSAGE(kErrorNameStartsWithSpace, "The name begins with a space.", "Le nom commence par un espace.")
QW_TRANSLATED_MESSAGE(kErrorNameEndsWithSpace, "The name ends with a space.", "Le nom se termine par un espace.")
QW_TRANSLATED_MESSAGE(kErrorNameStartsWithUnderscore, "The name begins with an underscore.", "Le nom commence par un trait de soulignement.")
QW_TRANSLATED_MESSAGE(kErrorRangeTooLarge, "A range names too many items: its bounds lie too far apart.", "Une plage nomme trop d'éléments : ses bornes sont trop éloignées l'une de l'autre.")
QW_TRANSLATED_MESSAGE(kErrorRangeBoundTooLarge, "A bound of a range is a number larger than a range may hold.", "Une borne d'une plage est un nombre plus grand qu'une plage ne peut en contenir.")
QW_TRANSLATED_MESSAGE(kErrorNameTooLong, "The name is too long for a name of this kind.", "Le nom est trop long pour un nom de ce genre.")
QW_TRANSLATED_MESSAGE(kErrorPortNameInvalid, "The name is not a device, a slash, the word port and a port number.", "Le nom n'est pas formé d'un périphérique, d'une barre oblique, du mot port et d'un numéro de port.")

// qwkvra/status/logging.h
QW_TRANSLATED_MESSAGE(kErrorFileLibraryUnbound, "The streaming data file library could not be loaded, or it lacks an entry point.", "La bibliothèque de fichiers de données en flux n'a pas pu être chargée, ou il lui manque un point d'entrée.")
QW_TRANSLATED_MESSAGE(kErrorFileLibraryNotFreed, "The system refused to free the streaming data file library.", "Le système a refusé de libérer la bibliothèque de fichiers de données en flux.")
QW_TRANSLATED_MESSAGE(kErrorLogFileAccessDenied, "The log file cannot be opened: access to it was denied.", "Le fichier journal ne peut pas être ouvert : l'accès à ce fichier a été refusé.")
QW_TRANSLATED_MESSAGE(kErrorLogFileNotFound, "The log file, or the folder that should hold it, does not exist, or the path cannot name a file.", "Le fichier journal, ou le dossier qui devrait le contenir, n'existe pas, ou le chemin ne peut pas désigner un fichier.")
QW_TRANSLATED_MESSAGE(kErrorLogFileInUse, "The log file is in use by another program or another task.", "Le fichier journal est utilisé par un autre programme ou une autre tâche.")
QW_TRANSLATED_MESSAGE(kErrorLogFileDiskFull, "There is not enough room on the disk for the log file.", "L'espace disque ne suffit pas pour le fichier journal.")
QW_TRANSLATED_MESSAGE(kErrorLogFileDamaged, "The file is not a log file, or its records are damaged.", "Le fichier n'est pas un fichier journal, ou ses enregistrements sont endommagés.")
QW_TRANSLATED_MESSAGE(kErrorLogFileLibraryMissing, "The streaming data file library is not installed, or it is not complete.", "La bibliothèque de fichiers de données en flux n'est pas installée, ou elle est incomplète.")
QW_TRANSLATED_MESSAGE(kErrorLogFileExists, "The log file exists already, and the logging operation creates a new file only.", "Le fichier journal existe déjà, et l'opération de journalisation ne peut que créer un nouveau fichier.")
QW_TRANSLATED_MESSAGE(kErrorLogFileVersion, "The installed streaming data file library does not write the log file version that this library needs.", "La bibliothèque de fichiers de données en flux installée n'écrit pas la version de fichier journal dont cette bibliothèque a besoin.")
QW_TRANSLATED_MESSAGE(kErrorLogFileFailed, "The streaming data file library failed; its status is attached.", "La bibliothèque de fichiers de données en flux a échoué ; son état est joint.")
QW_TRANSLATED_MESSAGE(kErrorLogPulseChannel, "Pulse measurements cannot be logged.", "Les mesures d'impulsions ne peuvent pas être journalisées.")
QW_TRANSLATED_MESSAGE(kErrorLogChannelKindRestricted, "Channels of this kind can be logged only in tasks that acquire without end.", "Les voies de ce genre ne peuvent être journalisées que dans des tâches qui acquièrent en continu.")
QW_TRANSLATED_MESSAGE(kErrorLogScaleUnsupported, "The scaling of the channel cannot be described in a log file.", "La mise à l'échelle de la voie ne peut pas être décrite dans un fichier journal.")
QW_TRANSLATED_MESSAGE(kErrorReadInLogOnlyMode, "Data cannot be read while the task logs without reading.", "Les données ne peuvent pas être lues pendant que la tâche journalise sans lire.")
QW_TRANSLATED_MESSAGE(kErrorLoggingPositionFixed, "The read position of a logged task cannot be changed while it logs.", "La position de lecture d'une tâche journalisée ne peut pas être modifiée pendant la journalisation.")
QW_TRANSLATED_MESSAGE(kErrorLogWriteSizeMisaligned, "The logging write size is not a multiple of the disk's sector size.", "La taille d'écriture de la journalisation n'est pas un multiple de la taille de secteur du disque.")
QW_TRANSLATED_MESSAGE(kWarningLogWriteSizeRounded, "The logging write size was rounded down to a multiple of the disk's sector size; a buffer size that is a multiple of the value given lets it stay as set.", "La taille d'écriture de la journalisation a été arrondie par défaut à un multiple de la taille de secteur du disque ; une taille de mémoire tampon multiple de la valeur donnée lui permet de rester telle que définie.")
QW_TRANSLATED_MESSAGE(kErrorNewLogFileWithoutPath, "A new log file was asked for before a new file path was given.", "Un nouveau fichier journal a été demandé avant qu'un nouveau chemin de fichier ne soit donné.")
QW_TRANSLATED_MESSAGE(kErrorNewLogFilePathPending, "A new file path was given, but no new log file was asked for: the block was not logged.", "Un nouveau chemin de fichier a été donné, mais aucun nouveau fichier journal n'a été demandé : le bloc n'a pas été journalisé.")

// qwkvra/status/measurementTasks.h
QW_TRANSLATED_MESSAGE(kErrorTaskNotRegistered, "The task is not valid: it was never created, or it has been destroyed.", "La tâche n'est pas valide : elle n'a jamais été créée, ou elle a été détruite.")
QW_TRANSLATED_MESSAGE(kErrorTaskInterfaceMissing, "The task has no channels, reader or writer for this operation.", "La tâche n'a pas de voies, de module de lecture ou de module d'écriture pour cette opération.")
QW_TRANSLATED_MESSAGE(kErrorTimingSourceUnknown, "No timing source of this name exists.", "Aucune source de cadencement de ce nom n'existe.")
QW_TRANSLATED_MESSAGE(kErrorTimingSourceWrongKind, "The timing source is not of the kind that this attribute belongs to.", "La source de cadencement n'est pas du genre auquel cet attribut appartient.")
QW_TRANSLATED_MESSAGE(kErrorNoValidTimestampWait, "The task cannot wait for a valid timestamp.", "La tâche ne peut pas attendre un horodatage valide.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasTimingSource, "The task already has a timing source, or the timing source name is taken by another task.", "La tâche a déjà une source de cadencement, ou le nom de la source de cadencement est pris par une autre tâche.")
QW_TRANSLATED_MESSAGE(kErrorTaskNameTaken, "A task of that name already exists, live or stored.", "Une tâche de ce nom existe déjà, active ou enregistrée.")
QW_TRANSLATED_MESSAGE(kErrorTaskNameTakenOnOtherStorage, "A task of that name already exists on another storage.", "Une tâche de ce nom existe déjà sur un autre stockage.")
QW_TRANSLATED_MESSAGE(kErrorAutoCreateNameMissing, "No task name or global channel names were given.", "Aucun nom de tâche ni aucun nom de voie globale n'a été donné.")
QW_TRANSLATED_MESSAGE(kErrorNeitherTaskNorChannel, "The name is neither a stored task nor a stored global channel.", "Le nom n'est ni une tâche enregistrée ni une voie globale enregistrée.")
QW_TRANSLATED_MESSAGE(kErrorControlActionInvalid, "The control action is not valid.", "L'action de contrôle n'est pas valide.")
QW_TRANSLATED_MESSAGE(kErrorNoWaitForNextSampleClock, "The device cannot wait for the next sample clock.", "Le périphérique ne peut pas attendre la prochaine impulsion de l'horloge d'échantillonnage.")
QW_TRANSLATED_MESSAGE(kErrorImportHoldsOtherObjects, "The configuration text holds objects other than one task, its channels and their scales.", "Le texte de configuration contient d'autres objets qu'une tâche, ses voies et leurs échelles.")
QW_TRANSLATED_MESSAGE(kErrorImportTaskCount, "The configuration text must hold exactly one task.", "Le texte de configuration doit contenir exactement une tâche.")
QW_TRANSLATED_MESSAGE(kErrorImportTaskNotUnnamed, "The task of the configuration text must be named <unnamedTask>.", "La tâche du texte de configuration doit s'appeler <unnamedTask>.")
QW_TRANSLATED_MESSAGE(kErrorGlobalChannelUnknown, "No stored global channel has that name, or a copy would take the name of its source.", "Aucune voie globale enregistrée n'a ce nom, ou une copie prendrait le nom de sa source.")
QW_TRANSLATED_MESSAGE(kErrorTimingContextInvalid, "The name is not a timing context of the task.", "Le nom n'est pas un contexte de cadencement de la tâche.")

// qwkvra/status/measurementUtilities.h
QW_TRANSLATED_MESSAGE(kErrorValueOutOfUnsigned64Range, "The value cannot be converted to an unsigned 64-bit integer: it is negative, too large or not a number.", "La valeur ne peut pas être convertie en entier non signé de 64 bits : elle est négative, trop grande ou n'est pas un nombre.")
QW_TRANSLATED_MESSAGE(kErrorTooFewReverseFitSamples, "The reverse polynomial needs at least one sample.", "Le polynôme inverse a besoin d'au moins un échantillon.")
QW_TRANSLATED_MESSAGE(kErrorInvalidReversePolynomialOrder, "The order of the reverse polynomial is not valid.", "L'ordre du polynôme inverse n'est pas valide.")
QW_TRANSLATED_MESSAGE(kErrorReversePolynomialFitFailed, "The reverse polynomial coefficients cannot be computed.", "Les coefficients du polynôme inverse ne peuvent pas être calculés.")
QW_TRANSLATED_MESSAGE(kErrorPolynomialCoefficientsEmpty, "The polynomial scale has neither forward nor reverse coefficients.", "L'échelle polynomiale n'a ni coefficients directs ni coefficients inverses.")
QW_TRANSLATED_MESSAGE(kErrorNullPointer, "A pointer or array that the operation needs was not given.", "Un pointeur ou un tableau dont l'opération a besoin n'a pas été donné.")
QW_TRANSLATED_MESSAGE(kErrorTooFewScaledTableValues, "The table scale needs at least two scaled values.", "L'échelle par table a besoin d'au moins deux valeurs mises à l'échelle.")
QW_TRANSLATED_MESSAGE(kErrorTooFewRawTableValues, "The table scale needs at least two raw values.", "L'échelle par table a besoin d'au moins deux valeurs brutes.")
QW_TRANSLATED_MESSAGE(kErrorScaleAttributeNotForType, "The attribute does not apply to this type of scale.", "L'attribut ne s'applique pas à ce type d'échelle.")
QW_TRANSLATED_MESSAGE(kErrorCalibrationHandleUnknown, "The calibration session handle is not valid.", "Le descripteur de la session d'étalonnage n'est pas valide.")

// qwkvra/status/numbers.h
QW_TRANSLATED_MESSAGE(kErrorUnableToConvert, "A text could not be converted to a number.", "Un texte n'a pas pu être converti en nombre.")
QW_TRANSLATED_MESSAGE(kErrorNumberOutOfRange, "A number or size is out of the range that the operation can hold.", "Un nombre ou une taille sort de la plage que l'opération peut contenir.")

// qwkvra/status/platform.h
QW_TRANSLATED_MESSAGE(kErrorWaitTimedOut, "The wait ended before the object was signalled.", "L'attente a pris fin avant que l'objet ne soit signalé.")
QW_TRANSLATED_MESSAGE(kErrorModuleNotFound, "The module could not be found or loaded.", "Le module n'a pas pu être trouvé ou chargé.")

// qwkvra/status/ranges.h
QW_TRANSLATED_MESSAGE(kErrorValueOutOfRange, "The requested value is outside the range that the attribute allows.", "La valeur demandée est hors de la plage que l'attribut accepte.")
QW_TRANSLATED_MESSAGE(kErrorUnknownCoercionMode, "The range names a coercion mode other than exact, down, up or nearest.", "La plage nomme un mode de coercition autre que exact, vers le bas, vers le haut ou au plus proche.")

// qwkvra/status/scalerStages.h
QW_TRANSLATED_MESSAGE(kErrorDigitalLineValueNotBinary, "A value written to a digital line must be 0 or 1.", "Une valeur écrite sur une ligne numérique doit valoir 0 ou 1.")
QW_TRANSLATED_MESSAGE(kErrorPortWiderThan8BitFormat, "The channel's port has more lines than an 8-bit port value holds.", "Le port de la voie a plus de lignes qu'une valeur de port de 8 bits n'en contient.")
QW_TRANSLATED_MESSAGE(kErrorPortWiderThan32BitFormat, "The channel's port has more lines than a 32-bit port value holds.", "Le port de la voie a plus de lignes qu'une valeur de port de 32 bits n'en contient.")
QW_TRANSLATED_MESSAGE(kErrorPortWiderThan16BitFormat, "The channel's port has more lines than a 16-bit port value holds.", "Le port de la voie a plus de lignes qu'une valeur de port de 16 bits n'en contient.")
QW_TRANSLATED_MESSAGE(kErrorWritePortWiderThan8BitFormat, "The channel's port has more lines than the 8-bit port values written to it.", "Le port de la voie a plus de lignes que les valeurs de port de 8 bits qui y sont écrites.")
QW_TRANSLATED_MESSAGE(kErrorWritePortWiderThan32BitFormat, "The channel's port has more lines than the 32-bit port values written to it.", "Le port de la voie a plus de lignes que les valeurs de port de 32 bits qui y sont écrites.")
QW_TRANSLATED_MESSAGE(kErrorWritePortWiderThan16BitFormat, "The channel's port has more lines than the 16-bit port values written to it.", "Le port de la voie a plus de lignes que les valeurs de port de 16 bits qui y sont écrites.")
QW_TRANSLATED_MESSAGE(kErrorPulseDutyCycleOutOfRange, "The duty cycle cannot be generated at this frequency with the counter's timebase.", "Le rapport cyclique ne peut pas être généré à cette fréquence avec la base de temps du compteur.")
QW_TRANSLATED_MESSAGE(kErrorPulseFrequencyOutOfRange, "The pulse frequency lies outside what the counter can generate with its timebase.", "La fréquence des impulsions sort de ce que le compteur peut générer avec sa base de temps.")
QW_TRANSLATED_MESSAGE(kErrorPulseHighTimeOutOfRange, "The high time of the pulse lies outside what the counter can generate.", "La durée de l'état haut de l'impulsion sort de ce que le compteur peut générer.")
QW_TRANSLATED_MESSAGE(kErrorPulseLowTimeOutOfRange, "The low time of the pulse lies outside what the counter can generate.", "La durée de l'état bas de l'impulsion sort de ce que le compteur peut générer.")
QW_TRANSLATED_MESSAGE(kErrorPulseHighTicksOutOfRange, "The high phase needs more or fewer timebase ticks than the counter can count.", "La phase haute demande plus ou moins de tops de la base de temps que le compteur ne peut en compter.")
QW_TRANSLATED_MESSAGE(kErrorPulseLowTicksOutOfRange, "The low phase needs more or fewer timebase ticks than the counter can count.", "La phase basse demande plus ou moins de tops de la base de temps que le compteur ne peut en compter.")

// qwkvra/status/scalers.h
QW_TRANSLATED_MESSAGE(kErrorScaledFormatNotSupported, "The requested values cannot be delivered: the scaler does not deliver or accept the requested format, or the task has no channel of the type that the read asks for.", "Les valeurs demandées ne peuvent pas être fournies : le convertisseur d'échelle ne fournit ni n'accepte le format demandé, ou la tâche n'a pas de voie du type que la lecture demande.")
QW_TRANSLATED_MESSAGE(kErrorRawFormatTooNarrowToRead, "The requested integer format is narrower than the raw samples it would hold.", "Le format entier demandé est plus étroit que les échantillons bruts qu'il contiendrait.")
QW_TRANSLATED_MESSAGE(kErrorRawFormatTooNarrowToWrite, "The integer format given is narrower than the raw samples it would fill.", "Le format entier donné est plus étroit que les échantillons bruts qu'il remplirait.")
QW_TRANSLATED_MESSAGE(kErrorValueOutsideScaledLimits, "A value to be written lies outside the limits of the channel, or is not a number.", "Une valeur à écrire sort des limites de la voie, ou n'est pas un nombre.")
QW_TRANSLATED_MESSAGE(kErrorSensorMappingUnknown, "The sensor's data sheet names a mapping from electrical value to reading that is not known.", "La fiche technique du capteur désigne une correspondance entre valeur électrique et lecture qui n'est pas connue.")

// qwkvra/status/specifications.h
QW_TRANSLATED_MESSAGE(kErrorScaleNameInUse, "A scale of that name is already stored.", "Une échelle de ce nom est déjà enregistrée.")
QW_TRANSLATED_MESSAGE(kErrorScaleNotFound, "No scale of that name exists.", "Aucune échelle de ce nom n'existe.")
QW_TRANSLATED_MESSAGE(kErrorAttributeNotPermitted, "The stored object holds an attribute that its kind may not hold.", "L'objet enregistré contient un attribut que son genre ne peut pas contenir.")
QW_TRANSLATED_MESSAGE(kErrorNameWithoutSlash, "The name holds no \"/\" between its two parts.", "Le nom ne contient pas de \"/\" entre ses deux parties.")
QW_TRANSLATED_MESSAGE(kErrorTextDoesNotFitType, "The text does not fit the type of the attribute.", "Le texte ne correspond pas au type de l'attribut.")
QW_TRANSLATED_MESSAGE(kErrorNumberInTextUnconvertible, "A number in the text cannot be converted.", "Un nombre du texte ne peut pas être converti.")

// qwkvra/status/storage.h
QW_TRANSLATED_MESSAGE(kErrorNameInUse, "Another object of that kind already has this name.", "Un autre objet de ce genre porte déjà ce nom.")
QW_TRANSLATED_MESSAGE(kErrorDiscoveredDeviceRestricted, "A device that the operating system finds cannot be added or replaced here.", "Un périphérique que le système d'exploitation trouve ne peut pas être ajouté ou remplacé ici.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelMissing, "A channel that the task lists as its own is not stored.", "Une voie que la tâche liste comme la sienne n'est pas enregistrée.")
QW_TRANSLATED_MESSAGE(kErrorAttributeMissing, "The stored object does not have the attribute.", "L'objet enregistré n'a pas cet attribut.")
QW_TRANSLATED_MESSAGE(kErrorObjectNotDeletable, "The object may not be deleted.", "L'objet ne peut pas être supprimé.")
QW_TRANSLATED_MESSAGE(kErrorStorageFormatUnknown, "The storage URL asks for a file format that this kind of store has no form for.", "L'URL de stockage demande un format de fichier pour lequel ce genre de base n'a pas de forme.")
QW_TRANSLATED_MESSAGE(kErrorStorageContentsUnreadable, "The file or text of the store cannot be read.", "Le fichier ou le texte de la base ne peut pas être lu.")

// qwkvra/status/storageAccess.h
QW_TRANSLATED_MESSAGE(kErrorDiscoveredDeviceSimulation, "A device that the operating system finds cannot be switched to simulation here.", "Un périphérique que le système d'exploitation trouve ne peut pas être passé en simulation ici.")

// qwkvra/status/storageClasses.h
QW_TRANSLATED_MESSAGE(kErrorTokenUnknown, "The token does not name an object of this kind.", "Le jeton ne désigne aucun objet de ce genre.")
QW_TRANSLATED_MESSAGE(kErrorAccessoryWithoutAssociations, "The accessory class lists no objects that it goes with.", "La classe d'accessoire ne liste aucun objet avec lequel elle s'utilise.")
QW_TRANSLATED_MESSAGE(kErrorProductTypeAmbiguous, "Several products have this product type and the connector lists none of them.", "Plusieurs produits ont ce type de produit et le connecteur n'en liste aucun.")
QW_TRANSLATED_MESSAGE(kErrorPXIPositionInvalid, "A PXI chassis or slot number must be 1 or more.", "Un numéro de châssis ou d'emplacement PXI doit valoir 1 ou plus.")
QW_TRANSLATED_MESSAGE(kErrorClassNotInstalledOnHost, "The class is not installed on the host whose configuration store was asked.", "La classe n'est pas installée sur l'hôte dont la base de configuration a été interrogée.")
QW_TRANSLATED_MESSAGE(kErrorNoMatchingAssociation, "The class lists no object of the kind that the capability needs.", "La classe ne liste aucun objet du genre dont la capacité a besoin.")
QW_TRANSLATED_MESSAGE(kErrorClassOfWrongKind, "The class is not of the kind that this question is about.", "La classe n'est pas du genre sur lequel porte cette question.")
QW_TRANSLATED_MESSAGE(kErrorSeveralClassesMatch, "Several classes answer to the number where one was expected.", "Plusieurs classes répondent au numéro là où une seule était attendue.")

// qwkvra/status/store.h
QW_TRANSLATED_MESSAGE(kErrorStoreObjectNotFound, "The configuration store holds no such object.", "La base de configuration ne contient aucun objet correspondant.")
QW_TRANSLATED_MESSAGE(kErrorChannelStreamTooNew, "A stored channel was written by a newer version and cannot be read.", "Une voie enregistrée a été écrite par une version plus récente et ne peut pas être lue.")
QW_TRANSLATED_MESSAGE(kErrorTaskStreamTooNew, "A stored task was written by a newer version and cannot be read.", "Une tâche enregistrée a été écrite par une version plus récente et ne peut pas être lue.")
QW_TRANSLATED_MESSAGE(kErrorDeviceNotFound, "No device of that name is configured.", "Aucun périphérique de ce nom n'est configuré.")
QW_TRANSLATED_MESSAGE(kErrorRemoteStoreUnreachable, "The configuration store of the remote host cannot be reached.", "La base de configuration de l'hôte distant est injoignable.")
QW_TRANSLATED_MESSAGE(kErrorStoreChangedMeanwhile, "Another client changed the configuration store since this writer began; nothing was saved.", "Un autre client a modifié la base de configuration depuis le début de cette écriture ; rien n'a été enregistré.")
QW_TRANSLATED_MESSAGE(kErrorStoreObjectMissing, "The object is not in the configuration store.", "L'objet ne figure pas dans la base de configuration.")
QW_TRANSLATED_MESSAGE(kErrorConfigurationStoreMissing, "The configuration store or its hardware configuration is not available.", "La base de configuration ou sa configuration matérielle n'est pas disponible.")
QW_TRANSLATED_MESSAGE(kErrorNoSuchCapability, "The class does not have this capability.", "La classe n'a pas cette capacité.")
QW_TRANSLATED_MESSAGE(kErrorUnknownStorageClass, "The storage class is not one that this question knows.", "La classe de stockage ne fait pas partie de celles que cette question connaît.")
QW_TRANSLATED_MESSAGE(kErrorStoreOperationUnsupported, "The configuration store does not support this operation or value.", "La base de configuration ne prend pas en charge cette opération ou cette valeur.")
QW_TRANSLATED_MESSAGE(kErrorOfflineStoreUnavailable, "The offline configuration-store file cannot be opened.", "Le fichier de la base de configuration hors ligne ne peut pas être ouvert.")
QW_TRANSLATED_MESSAGE(kErrorLocalStoreUnavailable, "The configuration store of this machine cannot be opened.", "La base de configuration de cette machine ne peut pas être ouverte.")
QW_TRANSLATED_MESSAGE(kErrorAttributeBlockEnded, "The attribute data block ended.", "Le bloc de données d'attributs s'est terminé.")
QW_TRANSLATED_MESSAGE(kErrorCatalogueEntryInvalid, "An entry of the product catalogue is not valid.", "Une entrée du catalogue de produits n'est pas valide.")

// qwkvra/status/streamBuffers.h
QW_TRANSLATED_MESSAGE(kErrorReadTimedOut, "The read did not complete before the time-out: fewer samples than asked for were acquired in time.", "La lecture ne s'est pas terminée avant l'expiration du délai : moins d'échantillons que demandé ont été acquis à temps.")
QW_TRANSLATED_MESSAGE(kErrorReadPastEnd, "The samples asked for lie beyond the end of the finished acquisition.", "Les échantillons demandés se trouvent au-delà de la fin de l'acquisition terminée.")
QW_TRANSLATED_MESSAGE(kErrorReferenceTriggerTimedOut, "The reference trigger did not occur, or the acquisition did not end, before the time-out.", "Le déclenchement de référence ne s'est pas produit, ou l'acquisition ne s'est pas terminée, avant l'expiration du délai.")
QW_TRANSLATED_MESSAGE(kErrorReadNotStarted, "The samples asked for are not in the buffer, and the stream is not running to acquire them.", "Les échantillons demandés ne sont pas dans la mémoire tampon, et le flux ne s'exécute pas pour les acquérir.")
QW_TRANSLATED_MESSAGE(kErrorReadBeforeStart, "The read position lies before the first sample of the acquisition.", "La position de lecture se trouve avant le premier échantillon de l'acquisition.")
QW_TRANSLATED_MESSAGE(kErrorNoReferenceTrigger, "The read position is relative to a reference trigger, but the acquisition has none.", "La position de lecture est relative à un déclenchement de référence, mais l'acquisition n'en a pas.")
QW_TRANSLATED_MESSAGE(kErrorWriteBeforeStart, "The write position lies before the first sample of the generation.", "La position d'écriture se trouve avant le premier échantillon de la génération.")
QW_TRANSLATED_MESSAGE(kErrorWritePastEnd, "The samples cannot be written: the generation has already finished.", "Les échantillons ne peuvent pas être écrits : la génération est déjà terminée.")
QW_TRANSLATED_MESSAGE(kErrorWriteTimedOut, "The write did not complete before the time-out: the buffer had no room for all the samples in time.", "L'écriture ne s'est pas terminée avant l'expiration du délai : la mémoire tampon n'avait pas de place à temps pour tous les échantillons.")
QW_TRANSLATED_MESSAGE(kErrorWriteExceedsBuffer, "The samples written before the start do not fit the buffer.", "Les échantillons écrits avant le démarrage ne tiennent pas dans la mémoire tampon.")
QW_TRANSLATED_MESSAGE(kErrorStartBelowTransferCondition, "Too few samples were written before the start to fill the device's first transfer.", "Trop peu d'échantillons ont été écrits avant le démarrage pour remplir le premier transfert du périphérique.")
QW_TRANSLATED_MESSAGE(kErrorWriteWithOnboardMemoryOnly, "Samples cannot be written while the generation runs from the device's memory only.", "Les échantillons ne peuvent pas être écrits pendant que la génération s'exécute uniquement depuis la mémoire du périphérique.")
QW_TRANSLATED_MESSAGE(kErrorQueryWithOnboardMemoryOnly, "The free space and the samples generated are unknown while the generation runs from the device's memory only.", "L'espace libre et les échantillons générés sont inconnus pendant que la génération s'exécute uniquement depuis la mémoire du périphérique.")
QW_TRANSLATED_MESSAGE(kErrorStartWithoutSamples, "The output cannot start: no samples were written to its buffer.", "La sortie ne peut pas démarrer : aucun échantillon n'a été écrit dans sa mémoire tampon.")
QW_TRANSLATED_MESSAGE(kErrorPrefetchTimedOut, "The device did not take the samples written before the start within 10 seconds.", "Le périphérique n'a pas récupéré les échantillons écrits avant le démarrage dans un délai de 10 secondes.")
QW_TRANSLATED_MESSAGE(kWarningOldSamplesRegenerated, "The output regenerated samples of its buffer that had already been generated, because new ones were not written in time.", "La sortie a régénéré des échantillons de sa mémoire tampon qui avaient déjà été générés, car les nouveaux n'ont pas été écrits à temps.")
QW_TRANSLATED_MESSAGE(kErrorChannelCountMismatch, "The number of channels given differs from the number expected.", "Le nombre de voies donné diffère du nombre attendu.")
QW_TRANSLATED_MESSAGE(kErrorScaledWidthMismatch, "A scaler delivers values of a width other than the width required.", "Un convertisseur d'échelle fournit des valeurs d'une largeur autre que la largeur requise.")

// qwkvra/status/streamExperts.h
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoInput, "The task reads no input: it has no input channel or no input stream is reserved.", "La tâche ne lit aucune entrée : elle n'a pas de voie d'entrée ou aucun flux d'entrée n'est réservé.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoOutput, "The task writes no output: it has no output channel or no output stream is reserved.", "La tâche n'écrit aucune sortie : elle n'a pas de voie de sortie ou aucun flux de sortie n'est réservé.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoCounterOutput, "The task has no counter output to write to.", "La tâche n'a pas de sortie de compteur dans laquelle écrire.")
QW_TRANSLATED_MESSAGE(kErrorWriteChannelTypeMissing, "The task has no output channel of the kind that the write asks for.", "La tâche n'a pas de voie de sortie du genre que l'écriture demande.")
QW_TRANSLATED_MESSAGE(kErrorReadChannelCountMismatch, "The number of channels of the read differs from the number that the data holds.", "Le nombre de voies de la lecture diffère du nombre que contiennent les données.")
QW_TRANSLATED_MESSAGE(kErrorWriteChannelCountMismatch, "The number of channels of the write differs from the number that the data holds.", "Le nombre de voies de l'écriture diffère du nombre que contiennent les données.")
QW_TRANSLATED_MESSAGE(kErrorChannelToReadNotReadable, "A channel named for reading cannot be read.", "Une voie nommée pour la lecture ne peut pas être lue.")
QW_TRANSLATED_MESSAGE(kErrorCustomPropertyNameInvalid, "A custom channel property must have a name that begins with the custom prefix and is not reserved.", "Une propriété de voie personnalisée doit avoir un nom qui commence par le préfixe personnalisé et n'est pas réservé.")
QW_TRANSLATED_MESSAGE(kErrorReadSettingNeedsReservedTask, "The read setting can be applied or read back only while the task's input is reserved.", "Le réglage de lecture ne peut être appliqué ou relu que pendant que l'entrée de la tâche est réservée.")
QW_TRANSLATED_MESSAGE(kErrorWriteSettingNeedsReservedTask, "The write setting can be applied or read back only while the task's output is reserved.", "Le réglage d'écriture ne peut être appliqué ou relu que pendant que la sortie de la tâche est réservée.")
QW_TRANSLATED_MESSAGE(kErrorReadValueNeedsBuffer, "This read value is known only for a buffered input.", "Cette valeur de lecture n'est connue que pour une entrée tamponnée.")
QW_TRANSLATED_MESSAGE(kErrorWriteValueNeedsBuffer, "This write value is known only for a buffered output.", "Cette valeur d'écriture n'est connue que pour une sortie tamponnée.")
QW_TRANSLATED_MESSAGE(kErrorDefaultReadCountUnknown, "A read of the default number of samples is not possible for this input; give the number of samples.", "Une lecture du nombre d'échantillons par défaut n'est pas possible pour cette entrée ; donnez le nombre d'échantillons.")
QW_TRANSLATED_MESSAGE(kErrorWriteRelativeToUnknown, "The write position setting holds a value that the buffered output does not know.", "Le réglage de position d'écriture contient une valeur que la sortie tamponnée ne connaît pas.")
QW_TRANSLATED_MESSAGE(kErrorCompressionModesDiffer, "The channels of the task must use the same sample packing and packed sample size.", "Les voies de la tâche doivent utiliser le même compactage des échantillons et la même taille d'échantillon compacté.")
QW_TRANSLATED_MESSAGE(kErrorCompressionSettingsDiffer, "Packed samples need the same raw sample size, justification and resolution on every channel.", "Les échantillons compactés exigent la même taille d'échantillon brut, la même justification et la même résolution sur chaque voie.")
QW_TRANSLATED_MESSAGE(kErrorCompressionNotPossible, "The samples of this channel cannot be packed.", "Les échantillons de cette voie ne peuvent pas être compactés.")
QW_TRANSLATED_MESSAGE(kErrorCompressionResolutionTooSmall, "The packed sample size is larger than the resolution of the channel.", "La taille d'échantillon compacté est supérieure à la résolution de la voie.")
QW_TRANSLATED_MESSAGE(kErrorLoggingOutputTask, "An output task cannot log its data.", "Une tâche de sortie ne peut pas journaliser ses données.")
QW_TRANSLATED_MESSAGE(kErrorLoggingNeedsBuffer, "Logging without reading needs a buffered input.", "La journalisation sans lecture nécessite une entrée tamponnée.")
QW_TRANSLATED_MESSAGE(kErrorLoggingSettingConflict, "This setting cannot be used together with the logging mode of the task.", "Ce réglage ne peut pas être utilisé avec le mode de journalisation de la tâche.")
QW_TRANSLATED_MESSAGE(kErrorLoggingWriteSizeTooLarge, "The file write size is larger than a quarter of the input buffer, or one write would not fit in memory.", "La taille d'écriture du fichier est supérieure au quart de la mémoire tampon d'entrée, ou une écriture ne tiendrait pas en mémoire.")
QW_TRANSLATED_MESSAGE(kErrorLoggingSamplesPerFileNotMultiple, "The number of samples per log file must be a multiple of the file write size.", "Le nombre d'échantillons par fichier journal doit être un multiple de la taille d'écriture du fichier.")

// qwkvra/status/streamExtras.h
QW_TRANSLATED_MESSAGE(kErrorNotSerialisable, "These settings are not meant to leave the process: they cannot be written or read.", "Ces réglages ne sont pas destinés à quitter le processus : ils ne peuvent être ni écrits ni lus.")
QW_TRANSLATED_MESSAGE(kErrorEveryNLinkerMissing, "The buffered stream of an every-N-samples event is missing, or it cannot register such events on this platform.", "Le flux tamponné d'un événement tous les N échantillons est absent, ou il ne peut pas enregistrer de tels événements sur cette plate-forme.")

// qwkvra/status/streams.h
QW_TRANSLATED_MESSAGE(kWarningWaitTimedOut, "The time-out passed before the stream reached the position waited for.", "Le délai a expiré avant que le flux n'atteigne la position attendue.")
QW_TRANSLATED_MESSAGE(kWarningPeerStatus, "The other side of the stream reported a status, which is attached.", "L'autre côté du flux a signalé un état, qui est joint.")
QW_TRANSLATED_MESSAGE(kErrorPeerStatus, "The other side of the stream failed or ended before the data asked for; its status is attached.", "L'autre côté du flux a échoué ou s'est terminé avant les données demandées ; son état est joint.")
QW_TRANSLATED_MESSAGE(kWarningOverwriteSeen, "Data of the buffer was overwritten before it was read.", "Des données de la mémoire tampon ont été écrasées avant d'être lues.")
QW_TRANSLATED_MESSAGE(kWarningPeerBehind, "The other side of the stream lies behind this side's position.", "L'autre côté du flux est en retard sur la position de ce côté-ci.")
QW_TRANSLATED_MESSAGE(kWarningDataOverwritten, "Some of the data asked for was overwritten in the buffer before it could be read.", "Une partie des données demandées a été écrasée dans la mémoire tampon avant de pouvoir être lue.")
QW_TRANSLATED_MESSAGE(kWarningPositionBehindPeer, "The position of the stream lies behind the position of its other side.", "La position du flux est en retard sur la position de son autre côté.")
QW_TRANSLATED_MESSAGE(kErrorPositionBeforeStart, "The position asked for lies before the first sample of the stream.", "La position demandée se trouve avant le premier échantillon du flux.")
QW_TRANSLATED_MESSAGE(kErrorTimerState, "The timer is not in the state that the operation needs.", "Le minuteur n'est pas dans l'état dont l'opération a besoin.")
QW_TRANSLATED_MESSAGE(kWarningClockWentBack, "The clock went back while the timer ran; the interval was not counted.", "L'horloge a reculé pendant que le minuteur tournait ; l'intervalle n'a pas été compté.")
QW_TRANSLATED_MESSAGE(kErrorRuntimeAborted, "The stream runtime was aborted.", "L'environnement d'exécution des flux a été interrompu.")
QW_TRANSLATED_MESSAGE(kErrorStreamAborted, "The stream was aborted.", "Le flux a été interrompu.")
QW_TRANSLATED_MESSAGE(kErrorStreamRuntime88700, "The stream runtime reported an error of its own; a detach ignores it.", "L'environnement d'exécution des flux a signalé une erreur qui lui est propre ; un détachement l'ignore.")
QW_TRANSLATED_MESSAGE(kErrorRuntimeRefusedUse, "The stream runtime refused the use of its streams: it is not connected, or has no stream to serve.", "L'environnement d'exécution des flux a refusé l'utilisation de ses flux : il n'est pas connecté, ou n'a aucun flux à servir.")
QW_TRANSLATED_MESSAGE(kErrorKernelObjectWithdrawn, "The kernel component withdrew the object before it was closed.", "Le composant noyau a retiré l'objet avant qu'il ne soit fermé.")
QW_TRANSLATED_MESSAGE(kErrorSamplesNoLongerAvailable, "The samples asked for are no longer in the buffer: the reader fell behind.", "Les échantillons demandés ne sont plus dans la mémoire tampon : le lecteur a pris du retard.")
QW_TRANSLATED_MESSAGE(kErrorOutputUnderrun, "The output ran out of samples to generate before the next ones were written.", "La sortie a manqué d'échantillons à générer avant que les suivants ne soient écrits.")

// qwkvra/status/stringTable.h
QW_TRANSLATED_MESSAGE(kErrorUnknownAttributeName, "The attribute string table knows no attribute of this name in the requested group.", "La table des chaînes d'attributs ne connaît aucun attribut de ce nom dans le groupe demandé.")
QW_TRANSLATED_MESSAGE(kErrorAttributeNotInGroup, "The attribute string table does not know this attribute in the requested group.", "La table des chaînes d'attributs ne connaît pas cet attribut dans le groupe demandé.")
QW_TRANSLATED_MESSAGE(kErrorStringTableMissing, "The attribute string table library is not available.", "La bibliothèque de la table des chaînes d'attributs n'est pas disponible.")
QW_TRANSLATED_MESSAGE(kErrorNotAnEnumerationText, "The text names no value of the attribute's enumeration.", "Le texte ne désigne aucune valeur de l'énumération de l'attribut.")

// qwkvra/status/support.h
QW_TRANSLATED_MESSAGE(kErrorThreadNotCreated, "A thread could not be created or given its priority.", "Un thread n'a pas pu être créé ou recevoir sa priorité.")
QW_TRANSLATED_MESSAGE(kErrorThreadWithoutHandle, "A thread's priority was to change, but no thread is held.", "La priorité d'un thread devait changer, mais aucun thread n'est détenu.")
QW_TRANSLATED_MESSAGE(kErrorThreadStillRunning, "The thread was started before and has not been joined yet.", "Le thread a été démarré auparavant et n'a pas encore été rejoint.")

// qwkvra/status/switches.h
QW_TRANSLATED_MESSAGE(kErrorCableDeviceTaken, "The device is already joined by another trigger-bus cable.", "Le périphérique est déjà relié par un autre câble de bus de déclenchement.")
QW_TRANSLATED_MESSAGE(kErrorCableDeviceUnsupported, "The device does not support trigger-bus cables.", "Le périphérique ne prend pas en charge les câbles de bus de déclenchement.")
QW_TRANSLATED_MESSAGE(kErrorSwitchTopologyNotListed, "The switch card's topology is not one that its class offers.", "La topologie de la carte de commutation ne fait pas partie de celles que propose sa classe.")
QW_TRANSLATED_MESSAGE(kErrorSwitchDeviceWithoutCards, "The switch device has no cards.", "Le commutateur n'a aucune carte.")
QW_TRANSLATED_MESSAGE(kErrorSwitchSimulationDiffers, "The switch's simulation setting differs from that of the object it belongs to.", "Le réglage de simulation du commutateur diffère de celui de l'objet auquel il appartient.")
QW_TRANSLATED_MESSAGE(kErrorSwitchCardsInSeveralCarriers, "The cards of one switch device sit in different carriers.", "Les cartes d'un même commutateur occupent des supports différents.")
QW_TRANSLATED_MESSAGE(kErrorSwitchSlotOutOfRange, "The switch card's slot is not a slot of its carrier.", "L'emplacement de la carte de commutation n'est pas un emplacement de son support.")
QW_TRANSLATED_MESSAGE(kErrorSwitchTopologyDiffersFromDevice, "A card of the simulated switch has another topology than its switch device.", "Une carte du commutateur simulé a une autre topologie que son commutateur.")
QW_TRANSLATED_MESSAGE(kErrorSwitchCardNotPlaceable, "A card of the simulated carrier names a slot that the carrier does not have.", "Une carte du support simulé nomme un emplacement que le support n'a pas.")

// qwkvra/status/synchronization.h
QW_TRANSLATED_MESSAGE(kErrorAttributeNotSupported, "The attribute is not supported by the device or channel, or does not apply to it.", "L'attribut n'est pas pris en charge par le périphérique ou la voie, ou ne s'y applique pas.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoDevice, "The task has no device to which this request could go.", "La tâche n'a aucun périphérique auquel cette requête pourrait s'adresser.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasSeveralDevices, "The request names no device, but the task has several root devices.", "La requête ne nomme aucun périphérique, mais la tâche a plusieurs périphériques racines.")
QW_TRANSLATED_MESSAGE(kErrorDeviceAddedAfterStrategyChosen, "No new device can be added to the task once its synchronisation was chosen.", "Aucun nouveau périphérique ne peut être ajouté à la tâche une fois sa synchronisation choisie.")
QW_TRANSLATED_MESSAGE(kErrorStoredChannelMissing, "No stored channel has that name.", "Aucune voie enregistrée ne porte ce nom.")
QW_TRANSLATED_MESSAGE(kErrorNoTimingExpert, "A device of the task has no timing settings.", "Un périphérique de la tâche n'a pas de réglages de cadencement.")
QW_TRANSLATED_MESSAGE(kErrorNoApplicableSyncStrategy, "None of the synchronisation strategies that the devices share applies to this task.", "Aucune des stratégies de synchronisation que partagent les périphériques ne s'applique à cette tâche.")
QW_TRANSLATED_MESSAGE(kErrorNoCommonSyncStrategy, "The devices of the task share no synchronisation strategy.", "Les périphériques de la tâche ne partagent aucune stratégie de synchronisation.")
QW_TRANSLATED_MESSAGE(kErrorDeviceListsNoSyncStrategy, "A device of the task names no synchronisation strategy.", "Un périphérique de la tâche ne nomme aucune stratégie de synchronisation.")
QW_TRANSLATED_MESSAGE(kErrorNoneFound, "Nothing of the kind asked for was found: the device offers no stream or terminal, or a physical channel name has no device part.", "Rien du genre demandé n'a été trouvé : le périphérique n'offre aucun flux ni aucun terminal, ou un nom de voie physique n'a pas de partie périphérique.")
QW_TRANSLATED_MESSAGE(kErrorDevicesDisagreeOnControlGate, "The devices of the task disagree on how their control operations are gated.", "Les périphériques de la tâche ne s'accordent pas sur la façon dont leurs opérations de contrôle sont conditionnées.")
QW_TRANSLATED_MESSAGE(kErrorTerminalNotFound, "No device of the configuration has a terminal of that name.", "Aucun périphérique de la configuration n'a de terminal de ce nom.")
QW_TRANSLATED_MESSAGE(kErrorTriggerSourceWithoutDevice, "A trigger source of a task with several devices must name its device, as in /Dev1/PFI0.", "Une source de déclenchement d'une tâche à plusieurs périphériques doit nommer son périphérique, comme dans /Dev1/PFI0.")
QW_TRANSLATED_MESSAGE(kErrorTimingSettingForOneDevice, "This timing setting applies to every device of the task and cannot be set for one device.", "Ce réglage de cadencement s'applique à tous les périphériques de la tâche et ne peut pas être réglé pour un seul périphérique.")
QW_TRANSLATED_MESSAGE(kErrorPXIDeviceWithoutChassis, "A PXI device of the task has no chassis recorded in the configuration.", "Un périphérique PXI de la tâche n'a pas de châssis enregistré dans la configuration.")
QW_TRANSLATED_MESSAGE(kErrorDeviceSettingRefusedWithSeveralDevices, "A device of the task holds a setting that a task with several devices cannot use.", "Un périphérique de la tâche a un réglage qu'une tâche à plusieurs périphériques ne peut pas utiliser.")
QW_TRANSLATED_MESSAGE(kErrorHandshakingWithSeveralDevices, "A task with several devices cannot use this handshaking setting.", "Une tâche à plusieurs périphériques ne peut pas utiliser ce réglage de protocole d'échange.")
QW_TRANSLATED_MESSAGE(kErrorChannelsDisagreeOnSetting, "The channels of a task with several devices must agree on this setting.", "Les voies d'une tâche à plusieurs périphériques doivent s'accorder sur ce réglage.")
QW_TRANSLATED_MESSAGE(kErrorClockDeviceNotTimebaseMaster, "The device that gives the sample clock must also be the one with the best timebase.", "Le périphérique qui donne l'horloge d'échantillonnage doit aussi être celui qui a la meilleure base de temps.")
QW_TRANSLATED_MESSAGE(kErrorDevicesCannotBeSynchronised, "The devices of the task cannot be synchronised with each other.", "Les périphériques de la tâche ne peuvent pas être synchronisés entre eux.")
QW_TRANSLATED_MESSAGE(kErrorTriggerSourceNotInTask, "The trigger source is not a channel of a device of the task.", "La source de déclenchement n'est pas une voie d'un périphérique de la tâche.")
QW_TRANSLATED_MESSAGE(kErrorTriggerMastersDiffer, "The start and reference triggers must come from the same device.", "Les déclenchements de démarrage et de référence doivent venir du même périphérique.")
QW_TRANSLATED_MESSAGE(kErrorTriggerMasterMadeFollower, "The device that exports the triggers is set to follow, but no start trigger is configured.", "Le périphérique qui exporte les déclenchements est réglé pour suivre, mais aucun déclenchement de démarrage n'est configuré.")

// qwkvra/status/tasks.h
QW_TRANSLATED_MESSAGE(kErrorTaskRunning, "The operation cannot be performed while the task is running.", "L'opération ne peut pas être effectuée pendant que la tâche s'exécute.")
QW_TRANSLATED_MESSAGE(kErrorTimeoutInvalid, "The time-out is not valid: give a non-negative number of seconds, or -1 to wait without limit.", "Le délai d'attente n'est pas valide : donnez un nombre de secondes non négatif, ou -1 pour attendre sans limite.")
QW_TRANSLATED_MESSAGE(kErrorWaitUntilDoneTimedOut, "The wait for the task to finish ended before the task was done.", "L'attente de la fin de la tâche s'est terminée avant que la tâche ne soit achevée.")
QW_TRANSLATED_MESSAGE(kErrorTaskNotRunningForSoftwareEvent, "A software event can be sent only while the task is running.", "Un événement logiciel ne peut être envoyé que pendant que la tâche s'exécute.")
QW_TRANSLATED_MESSAGE(kErrorSoftwareEventUnknown, "The software event is unknown or not enabled.", "L'événement logiciel est inconnu ou n'est pas activé.")
QW_TRANSLATED_MESSAGE(kErrorEventStreamFailed, "The stream of the task's events failed, and the task was aborted.", "Le flux des événements de la tâche a échoué, et la tâche a été interrompue.")
QW_TRANSLATED_MESSAGE(kErrorCallbacksQueued, "Event callbacks were queued for the task; cancel its notifications and try again.", "Des rappels d'événements ont été mis en file d'attente pour la tâche ; annulez ses notifications et réessayez.")
QW_TRANSLATED_MESSAGE(kErrorEventOptionsDiffer, "All event registrations of a task must use the same options.", "Tous les enregistrements d'événements d'une tâche doivent utiliser les mêmes options.")
QW_TRANSLATED_MESSAGE(kErrorEventRegistrationWhileRunning, "Events cannot be registered or unregistered while the task is running.", "Il n'est pas possible d'enregistrer des événements ni d'en annuler l'enregistrement pendant que la tâche s'exécute.")
QW_TRANSLATED_MESSAGE(kErrorWriteOnDemandWithoutAutoStart, "An on-demand output task must be started before it is written to when auto-start is off.", "Une tâche de sortie à la demande doit être démarrée avant d'y écrire lorsque le démarrage automatique est désactivé.")
QW_TRANSLATED_MESSAGE(kErrorEventObserversNeedStart, "A task with registered events must be started before it is read or written.", "Une tâche ayant des événements enregistrés doit être démarrée avant toute lecture ou écriture.")
QW_TRANSLATED_MESSAGE(kErrorBufferSizedByWriteAgain, "The output buffer was already sized by the first write of this run.", "La mémoire tampon de sortie a déjà été dimensionnée par la première écriture de cette exécution.")
QW_TRANSLATED_MESSAGE(kErrorEventAlreadyRegistered, "An event of this type is already registered for the task.", "Un événement de ce type est déjà enregistré pour la tâche.")
QW_TRANSLATED_MESSAGE(kErrorEventUnregistrationWhileRunning, "Events cannot be unregistered while the task is running.", "L'enregistrement des événements ne peut pas être annulé pendant que la tâche s'exécute.")
QW_TRANSLATED_MESSAGE(kErrorSoftwareActionStreamFailed, "The stream of the runtime's software actions failed.", "Le flux des actions logicielles de l'environnement d'exécution a échoué.")
QW_TRANSLATED_MESSAGE(kErrorAutoStartWithEventObservers, "Auto-start cannot be on for a read of a task with registered events; start the task first.", "Le démarrage automatique ne peut pas être activé pour la lecture d'une tâche ayant des événements enregistrés ; démarrez d'abord la tâche.")
QW_TRANSLATED_MESSAGE(kErrorReadOnDemandWithoutAutoStart, "An on-demand task must be started before it is read when auto-start is off.", "Une tâche à la demande doit être démarrée avant d'être lue lorsque le démarrage automatique est désactivé.")
QW_TRANSLATED_MESSAGE(kErrorReadSinglePointWithoutAutoStart, "A single-point task must be started before it is read when auto-start is off.", "Une tâche point par point doit être démarrée avant d'être lue lorsque le démarrage automatique est désactivé.")
QW_TRANSLATED_MESSAGE(kErrorReadUnbufferedWithoutAutoStart, "A task without an input buffer must be started before it is read when auto-start is off.", "Une tâche sans mémoire tampon d'entrée doit être démarrée avant d'être lue lorsque le démarrage automatique est désactivé.")
QW_TRANSLATED_MESSAGE(kErrorReadNotStartedWithoutAutoStart, "The task must be committed or started before it is read when auto-start is off.", "La tâche doit être validée ou démarrée avant d'être lue lorsque le démarrage automatique est désactivé.")
QW_TRANSLATED_MESSAGE(kErrorWriteUnbufferedWithoutAutoStart, "A task without an output buffer must be started before it is written to when auto-start is off.", "Une tâche sans mémoire tampon de sortie doit être démarrée avant d'y écrire lorsque le démarrage automatique est désactivé.")
QW_TRANSLATED_MESSAGE(kErrorWriteSinglePointWithoutAutoStart, "A single-point task must be started before it is written to when auto-start is off.", "Une tâche point par point doit être démarrée avant d'y écrire lorsque le démarrage automatique est désactivé.")
QW_TRANSLATED_MESSAGE(kWarningSavedSettingSkipped, "A saved setting was not restored: this version does not know it, or the task no longer has it.", "Un réglage enregistré n'a pas été restauré : cette version ne le connaît pas, ou la tâche ne l'a plus.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoChannels, "The task has no channels; add channels before it is verified or run.", "La tâche n'a pas de voies ; ajoutez des voies avant de la vérifier ou de l'exécuter.")
QW_TRANSLATED_MESSAGE(kErrorChannelNameInTask, "A channel of that name is already in the task.", "Une voie de ce nom figure déjà dans la tâche.")
QW_TRANSLATED_MESSAGE(kErrorStoredTaskNotFound, "No task of that name is stored.", "Aucune tâche de ce nom n'est enregistrée.")
QW_TRANSLATED_MESSAGE(kWarningStoredChannelNotFound, "A stored channel named by the task does not exist, and it was left out.", "Une voie enregistrée que nomme la tâche n'existe pas, et elle a été omise.")
QW_TRANSLATED_MESSAGE(kErrorStoredTaskNameInUse, "A task of that name is already stored.", "Une tâche de ce nom est déjà enregistrée.")
QW_TRANSLATED_MESSAGE(kErrorStoredChannelNameInUse, "A channel of that name is already stored.", "Une voie de ce nom est déjà enregistrée.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoUserChannels, "The task has no channel that was added to it directly.", "La tâche n'a aucune voie qui lui ait été ajoutée directement.")
QW_TRANSLATED_MESSAGE(kErrorMixedSimulatedDevices, "Simulated and real devices cannot be used in the same task.", "Des périphériques simulés et réels ne peuvent pas être utilisés dans la même tâche.")
QW_TRANSLATED_MESSAGE(kErrorDeviceNotPresent, "The device is not present in the system.", "Le périphérique n'est pas présent dans le système.")
QW_TRANSLATED_MESSAGE(kErrorRemoteDeviceClient, "The device on the remote system cannot be reached.", "Le périphérique du système distant est injoignable.")
QW_TRANSLATED_MESSAGE(kErrorAttributeHeldPerMember, "The attribute is held once per physical channel of the channel; ask for it by physical channel.", "L'attribut est détenu une fois par voie physique de la voie ; interrogez-le par voie physique.")
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelNotOfChannel, "The physical channel named is not one of the channel's, or the channel holds the attribute for none of its physical channels.", "La voie physique nommée ne fait pas partie de celles de la voie, ou la voie ne détient l'attribut pour aucune de ses voies physiques.")

// qwkvra/status/time.h
QW_TRANSLATED_MESSAGE(kErrorValueNotAccepted, "A unit, mode or kind is not one of those that the operation accepts.", "Une unité, un mode ou un genre ne fait pas partie de ceux que l'opération accepte.")
QW_TRANSLATED_MESSAGE(kErrorTimeOutOfRange, "A time or a count of time units does not fit the range of its type.", "Une durée ou un nombre d'unités de temps ne tient pas dans la plage de son type.")

// qwkvra/status/translators.h
QW_TRANSLATED_MESSAGE(kErrorCodePageConversion, "A text could not be converted from its code page.", "Un texte n'a pas pu être converti depuis sa page de codes.")
QW_TRANSLATED_MESSAGE(kErrorLanguageUnsupported, "The translator has no texts in the requested language.", "Le traducteur n'a pas de textes dans la langue demandée.")
QW_TRANSLATED_MESSAGE(kErrorFlavourUnsupported, "The translator does not render texts for the requested interface.", "Le traducteur ne produit pas de textes pour l'interface demandée.")

// qwkvra/status/version.h
QW_TRANSLATED_MESSAGE(kErrorVersionRangeEmpty, "A value lies outside the range it may take: a range of versions whose upper bound lies below its lower bound, a size above the largest allowed, or a sample rate that is negative or not a number.", "Une valeur sort de la plage qu'elle peut prendre : une plage de versions dont la borne supérieure est inférieure à la borne inférieure, une taille supérieure à la plus grande autorisée, ou une fréquence d'échantillonnage négative ou qui n'est pas un nombre.")
QW_TRANSLATED_MESSAGE(kErrorVersionTooNew, "The caller needs a newer version of the library than the one installed.", "L'appelant a besoin d'une version de la bibliothèque plus récente que celle qui est installée.")
QW_TRANSLATED_MESSAGE(kErrorVersionTooOld, "The caller accepts only versions of the library older than the oldest one it is compatible with.", "L'appelant n'accepte que des versions de la bibliothèque plus anciennes que la plus ancienne avec laquelle il est compatible.")

// qwkvra/usages/accessories.h
QW_TRANSLATED_LABEL(kUsageAccessoryName, "Accessory", "Accessoire")
QW_TRANSLATED_LABEL(kUsageConnector, "Connector", "Connecteur")
QW_TRANSLATED_LABEL(kUsageTEDSInterfaceName, "TEDS interface", "Interface TEDS")

// qwkvra/usages/channelCreation.h
QW_TRANSLATED_LABEL(kUsageFirstChannelOfTask, "Channel in the task", "Voie de la tâche")
QW_TRANSLATED_LABEL(kUsageNameWithNumber, "Name", "Nom")
QW_TRANSLATED_LABEL(kUsageChannelKind, "Type of channel", "Type de voie")
QW_TRANSLATED_LABEL(kUsageLargestNumber, "Largest number allowed", "Plus grand nombre autorisé")
QW_TRANSLATED_LABEL(kUsageReferenceDevice, "Device of the first channel", "Périphérique de la première voie")

// qwkvra/usages/classReaders.h
QW_TRANSLATED_LABEL(kUsageOwningChannel, "Channel the scale belongs to", "Voie à laquelle appartient l'échelle")
QW_TRANSLATED_LABEL(kUsageMissingLoadedChannel, "Missing channel", "Voie manquante")
QW_TRANSLATED_LABEL(kUsageMissingTask, "Missing task", "Tâche manquante")
QW_TRANSLATED_LABEL(kUsageMissingPhysicalChannel, "Missing physical channel", "Voie physique manquante")
QW_TRANSLATED_LABEL(kUsageMissingListedChannel, "Missing channel of the list", "Voie manquante de la liste")
QW_TRANSLATED_LABEL(kUsageClassText, "Class", "Classe")

// qwkvra/usages/conditioning.h
QW_TRANSLATED_LABEL(kUsageModuleName, "Module", "Module")
QW_TRANSLATED_LABEL(kUsageChassisAddress, "Chassis address", "Adresse du châssis")
QW_TRANSLATED_LABEL(kUsageChassisName, "Chassis", "Châssis")

// qwkvra/usages/deviceClients.h
QW_TRANSLATED_LABEL(kUsageProductTypeShown, "Product type", "Type de produit")

// qwkvra/usages/general.h
QW_TRANSLATED_LABEL(kUsageChannelName, "Channel", "Voie")
QW_TRANSLATED_LABEL(kUsageDevice, "Device", "Périphérique")
QW_TRANSLATED_LABEL(kUsageAllowedValues, "Allowed values", "Valeurs autorisées")
QW_TRANSLATED_LABEL(kUsageNumber, "Number", "Nombre")
QW_TRANSLATED_LABEL(kUsagePhysicalChannel, "Physical channel", "Voie physique")
QW_TRANSLATED_LABEL(kUsageRequestedValue, "Requested value", "Valeur demandée")
QW_TRANSLATED_LABEL(kUsageAttribute, "Attribute", "Attribut")
QW_TRANSLATED_LABEL(kUsageAttributeValue, "Value of the attribute", "Valeur de l'attribut")
QW_TRANSLATED_LABEL(kUsageMaximum, "Maximum value", "Valeur maximale")
QW_TRANSLATED_LABEL(kUsageMinimum, "Minimum value", "Valeur minimale")
QW_TRANSLATED_LABEL(kUsageScaleName, "Scale", "Échelle")
QW_TRANSLATED_LABEL(kUsageTaskName, "Task", "Tâche")
QW_TRANSLATED_LABEL(kUsageInternalDetail, "Internal detail", "Détail interne")
QW_TRANSLATED_LABEL(kUsageStep, "Step", "Pas")

// qwkvra/usages/humanReadable.h
QW_TRANSLATED_LABEL(kUsageLineNumber, "Line", "Ligne")
QW_TRANSLATED_LABEL(kUsageValueText, "Value", "Valeur")
QW_TRANSLATED_LABEL(kUsageColumnIndex, "Column", "Colonne")
QW_TRANSLATED_LABEL(kUsageMarkerText, "Marker", "Marqueur")

// qwkvra/usages/lists.h
QW_TRANSLATED_LABEL(kUsageOffendingName, "Name", "Nom")
QW_TRANSLATED_LABEL(kUsageCharacterPosition, "Position of the character", "Position du caractère")
QW_TRANSLATED_LABEL(kUsageRangeSizeLimit, "Largest number of items in a range", "Plus grand nombre d'éléments d'une plage")
QW_TRANSLATED_LABEL(kUsageRangeBoundLimit, "Largest bound of a range", "Plus grande borne d'une plage")

// qwkvra/usages/logging.h
QW_TRANSLATED_LABEL(kUsageSuggestedValue, "Suggested value", "Valeur suggérée")
QW_TRANSLATED_LABEL(kUsageAcceptedValues, "Accepted values", "Valeurs acceptées")
QW_TRANSLATED_LABEL(kUsageMeasurementType, "Measurement type", "Type de mesure")
QW_TRANSLATED_LABEL(kUsageWriteSize, "Write size", "Taille d'écriture")

// qwkvra/usages/measurementTasks.h
QW_TRANSLATED_LABEL(kUsageTimingSourceName, "Timing Source", "Source de cadencement")
QW_TRANSLATED_LABEL(kUsageSignal, "Signal", "Signal")

// qwkvra/usages/ranges.h
QW_TRANSLATED_LABEL(kUsageAttributeWithoutValues, "Attribute that allows no value", "Attribut qui n'autorise aucune valeur")

// qwkvra/usages/reporting.h
QW_TRANSLATED_LABEL(kUsageRangeAttribute, "Property", "Propriété")

// qwkvra/usages/scalers.h
QW_TRANSLATED_LABEL(kUsageLowerLimit, "Lower limit", "Limite inférieure")
QW_TRANSLATED_LABEL(kUsageUpperLimit, "Upper limit", "Limite supérieure")
QW_TRANSLATED_LABEL(kUsageOffendingValue, "Value", "Valeur")
QW_TRANSLATED_LABEL(kUsagePermittedValues, "Permitted values", "Valeurs permises")
QW_TRANSLATED_LABEL(kUsagePortWidth, "Port width", "Largeur du port")
QW_TRANSLATED_LABEL(kUsageDataPortWidth, "Port width of the data", "Largeur de port des données")
QW_TRANSLATED_LABEL(kUsageRequestedScaledFormat, "Requested format", "Format demandé")
QW_TRANSLATED_LABEL(kUsageSupportedScaledFormats, "Supported formats", "Formats pris en charge")

// qwkvra/usages/specifications.h
QW_TRANSLATED_LABEL(kUsageScaleLookedUp, "Scale", "Échelle")

// qwkvra/usages/storage.h
QW_TRANSLATED_LABEL(kUsageNameLookedUp, "Name looked up", "Nom recherché")
QW_TRANSLATED_LABEL(kUsageNameChecked, "Name", "Nom")
QW_TRANSLATED_LABEL(kUsageSlotNumber, "Slot", "Emplacement")
QW_TRANSLATED_LABEL(kUsageUnsignedNumber, "Number", "Nombre")
QW_TRANSLATED_LABEL(kUsageObjectName, "Object", "Objet")
QW_TRANSLATED_LABEL(kUsageNumberList, "Numbers", "Nombres")

// qwkvra/usages/store.h
QW_TRANSLATED_LABEL(kUsageClassName, "Class", "Classe")

// qwkvra/usages/streamBuffers.h
QW_TRANSLATED_LABEL(kUsageScaledWidth, "Width of the scaled values", "Largeur des valeurs mises à l'échelle")
QW_TRANSLATED_LABEL(kUsageChannelsGiven, "Number of channels given", "Nombre de voies données")
QW_TRANSLATED_LABEL(kUsageChannelsExpected, "Number of channels expected", "Nombre de voies attendues")
QW_TRANSLATED_LABEL(kUsageSamplesWritten, "Samples written", "Échantillons écrits")
QW_TRANSLATED_LABEL(kUsageLargestBufferSize, "Largest possible buffer size", "Plus grande taille de mémoire tampon possible")
QW_TRANSLATED_LABEL(kUsageRequestedReadPosition, "Position asked for", "Position demandée")
QW_TRANSLATED_LABEL(kUsageRequestedWritePosition, "Position to write", "Position d'écriture")
QW_TRANSLATED_LABEL(kUsageRequiredWidth, "Width required", "Largeur requise")
QW_TRANSLATED_LABEL(kUsageRequestedBufferSize, "Buffer size asked for", "Taille de mémoire tampon demandée")

// qwkvra/usages/streamExperts.h
QW_TRANSLATED_LABEL(kUsageRequestedChannelType, "Channel type asked for", "Type de voie demandé")
QW_TRANSLATED_LABEL(kUsagePresentChannelTypes, "Channel types of the task", "Types de voies de la tâche")
QW_TRANSLATED_LABEL(kUsageGivenValue, "Value given", "Valeur donnée")
QW_TRANSLATED_LABEL(kUsageText, "Text", "Texte")
QW_TRANSLATED_LABEL(kUsageNextAllowedValue, "Next allowed value", "Valeur autorisée suivante")

// qwkvra/usages/streamExtras.h
QW_TRANSLATED_LABEL(kUsageChannelTypeProperty, "Channel type", "Type de voie")
QW_TRANSLATED_LABEL(kUsageMeasurementTypeProperty, "Measurement type", "Type de mesure")

// qwkvra/usages/switches.h
QW_TRANSLATED_LABEL(kUsageSwitchTopology, "Topology", "Topologie")
QW_TRANSLATED_LABEL(kUsageCableName, "Cable", "Câble")

// qwkvra/usages/synchronization.h
QW_TRANSLATED_LABEL(kUsageAttributeQualifier, "Qualifier", "Qualificatif")

// qwkvra/usages/tasks.h
QW_TRANSLATED_LABEL(kUsageTimeout, "Time-out (seconds)", "Délai d'attente (secondes)")

// qwkvra/reportTerms.h
QW_TRANSLATED_TERM(kTermListSeparator, ", ", ", ")
QW_TRANSLATED_TERM(kTermMessageHeader, "Message:", "Message :")
QW_TRANSLATED_TERM(kTermSecondaryTextHeader, "More information:", "Informations complémentaires :")
QW_TRANSLATED_TERM(kTermFileHeader, "File: ", "Fichier : ")
QW_TRANSLATED_TERM(kTermLineHeader, "Line: ", "Ligne : ")
QW_TRANSLATED_TERM(kTermStatusCodeHeader, "Status code: ", "Code d'état : ")
QW_TRANSLATED_TERM(kTermExtraTextHeader, "Details: ", "Détails : ")
QW_TRANSLATED_TERM(kTermUnknownDevice, "(unknown device)", "(périphérique inconnu)")
QW_TRANSLATED_TERM(kTermAllowedValuesHeader, "Allowed values: ", "Valeurs autorisées : ")
QW_TRANSLATED_TERM(kTermRangeSeparator, " to ", " à ")
QW_TRANSLATED_TERM(kTermIntervalHeader, "Step: ", "Pas : ")
QW_TRANSLATED_TERM(kTermNoValueAllowed, "none", "aucune")
QW_TRANSLATED_TERM(kTermCallStackHeader, "Call stack:", "Pile d'appels :")
QW_TRANSLATED_TERM(kTermConflictingAttributesHeader, "These attribute settings conflict:", "Ces réglages d'attributs sont en conflit :")
QW_TRANSLATED_TERM(kTermLabelSuffix, ": ", " : ")
QW_TRANSLATED_TERM(kTermMinimumHeader, "Minimum: ", "Minimum : ")
QW_TRANSLATED_TERM(kTermMaximumHeader, "Maximum: ", "Maximum : ")
QW_TRANSLATED_TERM(kTermComponentHeader, "Component: ", "Composant : ")
QW_TRANSLATED_TERM(kTermEmptyText, "\"\"", "\"\"")
QW_TRANSLATED_TERM(kTermEmptyList, "(none)", "(aucun)")
// qwkvra/status/modularChassis.h and qwkvra/usages/modularChassis.h
QW_TRANSLATED_MESSAGE(kErrorSlotTaken, "Another object of the configuration is stored in the same slot.", "Un autre objet de la configuration est enregistré dans le même emplacement.")
QW_TRANSLATED_MESSAGE(kErrorModuleSimulationDiffersFromChassis, "The module is simulated and its chassis is not, or the other way round.", "Le module est simulé et son châssis ne l'est pas, ou l'inverse.")
QW_TRANSLATED_MESSAGE(kErrorModuleSlotOutsideChassis, "The module's slot is not one of its chassis's slots.", "L'emplacement du module n'est pas l'un des emplacements de son châssis.")
QW_TRANSLATED_MESSAGE(kErrorModuleNotInChassisFamily, "The module does not belong to the family of modules that its chassis takes.", "Le module n'appartient pas à la famille de modules que son châssis accepte.")
QW_TRANSLATED_LABEL(kUsageModularModuleName, "Module", "Module")
QW_TRANSLATED_LABEL(kUsageModuleUnderCheck, "Module checked", "Module vérifié")
QW_TRANSLATED_LABEL(kUsageModularChassisName, "Chassis", "Châssis")
QW_TRANSLATED_MESSAGE(kErrorLinkedModulesDifferInSimulation, "Two modules that a port link joins are not both simulated or both real.", "Deux modules qu'une liaison de port relie ne sont pas tous deux simulés ou tous deux réels.")
QW_TRANSLATED_MESSAGE(kErrorPortLinkOfSelf, "The port is linked to itself.", "Le port est lié à lui-même.")
QW_TRANSLATED_MESSAGE(kErrorPortLinkNotToPortZero, "A port link joins port 0 of one module to a port other than 0 of another.", "Une liaison de port relie le port 0 d'un module à un port autre que 0 d'un autre.")
QW_TRANSLATED_MESSAGE(kErrorPortLinkNotReturned, "The linked module's port does not link back to this port.", "Le port du module lié ne renvoie pas à ce port.")
QW_TRANSLATED_LABEL(kUsagePortLink, "Port link", "Liaison de port")
QW_TRANSLATED_LABEL(kUsagePortCount, "Ports", "Ports")
QW_TRANSLATED_LABEL(kUsagePortLinkCount, "Port links", "Liaisons de port")
QW_TRANSLATED_MESSAGE(kErrorRealModuleInUnreadyChassis, "A real module that is present sits in a chassis that cannot take it yet.", "Un module réel présent se trouve dans un châssis qui ne peut pas encore l'accepter.")
QW_TRANSLATED_MESSAGE(kErrorModuleNotInDiscoveredChassis, "The chassis that the system finds holds no module of this product type in that slot.", "Le châssis que le système trouve ne contient aucun module de ce type de produit dans cet emplacement.")
// qwkvra/status/kdm.h
QW_TRANSLATED_MESSAGE(kErrorKDMConnectorCannotDigitize, "The device's connector cannot digitize a signal-conditioning carrier.", "Le connecteur du périphérique ne peut pas numériser un support de conditionnement de signal.")
QW_TRANSLATED_MESSAGE(kErrorKDMCarrierMissing, "No carrier bears the name that the module names.", "Aucun support ne porte le nom que le module indique.")
QW_TRANSLATED_MESSAGE(kErrorKDMSlotOutOfRange, "The slot is not one of the carrier's slots.", "L'emplacement n'est pas l'un des emplacements du support.")
QW_TRANSLATED_MESSAGE(kErrorKDMSlotRefusesModule, "The carrier's slot does not take a module of this kind.", "L'emplacement du support n'accepte pas un module de ce type.")
QW_TRANSLATED_MESSAGE(kErrorKDMModuleSimulationDiffersFromCarrier, "The module's simulated setting differs from that of its carrier.", "Le réglage de simulation du module diffère de celui de son support.")
QW_TRANSLATED_MESSAGE(kErrorKDMSecondStageModuleNeedsNone, "The module in the second-stage slot cannot work there.", "Le module de l'emplacement du second étage ne peut pas y fonctionner.")
QW_TRANSLATED_MESSAGE(kErrorKDMFirstStageNeedsSecondStage, "The module in the first-stage slot needs a module in its second-stage slot.", "Le module de l'emplacement du premier étage a besoin d'un module dans son emplacement du second étage.")
QW_TRANSLATED_MESSAGE(kErrorKDMStagesDoNotPair, "The modules of the first-stage and second-stage slots cannot work together.", "Les modules des emplacements du premier et du second étage ne peuvent pas fonctionner ensemble.")
QW_TRANSLATED_MESSAGE(kErrorKDMSecondStageNeedsFirstStage, "The module in the second-stage slot needs a module in its first-stage slot.", "Le module de l'emplacement du second étage a besoin d'un module dans son emplacement du premier étage.")

// qwkvra/usages/kdm.h
QW_TRANSLATED_LABEL(kUsageKDMModuleName, "Module", "Module")
QW_TRANSLATED_LABEL(kUsageKDMObjectName, "Name", "Nom")

// qwkvra/status/terravox.h and qwkvra/usages/terravox.h
QW_TRANSLATED_MESSAGE(kErrorBankSimulationDiffersFromDevice, "The bank is simulated and its device is not, or the other way round.", "La banque est simulée et son périphérique ne l'est pas, ou l'inverse.")
QW_TRANSLATED_MESSAGE(kErrorBankClassNotOfDevice, "The bank's class is not the class that its device has at the bank's position.", "La classe de la banque n'est pas celle que son périphérique a à la position de la banque.")
QW_TRANSLATED_MESSAGE(kErrorBankNumberOutsideDevice, "The bank number is not one of its device's banks.", "Le numéro de banque n'est pas l'une des banques de son périphérique.")
QW_TRANSLATED_MESSAGE(kErrorBankMissingOnFoundDevice, "The device was found by the system and has no such bank.", "Le périphérique a été trouvé par le système et n'a pas de telle banque.")
QW_TRANSLATED_MESSAGE(kErrorBankNameNotFromDevice, "The bank's name is not its device's name followed by -Bank and the bank number.", "Le nom de la banque n'est pas le nom de son périphérique suivi de -Bank et du numéro de banque.")
QW_TRANSLATED_LABEL(kUsageBankName, "Bank", "Banque")
// qwkvra/status/calibration.h
QW_TRANSLATED_MESSAGE(kErrorCalibrationCouplingInvalid, "The coupling is not one that this calibration step accepts.", "Le couplage n'est pas l'un de ceux que cette étape d'étalonnage accepte.")
QW_TRANSLATED_MESSAGE(kErrorCalibrationKindInvalid, "The kind of adjustment is not one that this calibration step accepts.", "Le genre d'ajustement n'est pas l'un de ceux que cette étape d'étalonnage accepte.")
QW_TRANSLATED_MESSAGE(kErrorCalibrationPasswordRefused, "The external calibration password is not correct.", "Le mot de passe d'étalonnage externe n'est pas correct.")
QW_TRANSLATED_MESSAGE(kErrorCalibrationStorageOutOfOrder, "The calibration storage was used out of order.", "La mémoire d'étalonnage a été utilisée dans le désordre.")
QW_TRANSLATED_MESSAGE(kErrorCalibrationNoSession, "The calibration step needs an open calibration session on the device.", "L'étape d'étalonnage nécessite une session d'étalonnage ouverte sur le périphérique.")
QW_TRANSLATED_MESSAGE(kErrorCalibrationValueCountMismatch, "The number of values differs from the number of physical channels.", "Le nombre de valeurs diffère du nombre de voies physiques.")
QW_TRANSLATED_LABEL(kUsagePhysicalChannelCount, "Number of physical channels", "Nombre de voies physiques")
QW_TRANSLATED_LABEL(kUsageValueCount, "Number of values", "Nombre de valeurs")

// clang-format on
