# Tests that need what only a desktop or phone process has: other processes (a second game, a
# killed writer, strace's injected faults), Linux's own file system behaviour (FIFOs, names that
# are not UTF-8, its error texts), the environment's locale and SDL's preference folder. They
# carry the label "native"; the browser build's unit tests (`ctest --preset web`, under Node.js)
# leave that label out, and the page's own tests (tests/web/) cover what a browser has instead.
# Included by CTest after each test folder's discovered tests (cmake/Unread.cmake); a name that
# folder does not have is passed over.
foreach(name
    # other processes
    DataDirectoryLockTest.OneGameAtATimeAndTheSecondIsToldWhoHasIt
    DataDirectoryLockTest.AKilledHolderLeavesTheDirectoryFree
    DataDirectoryLockTest.AProgramTheGameStartedDoesNotHoldTheLockAfterIt
    WriteTextFileAtomicTest.AWriterKilledAtRandomMomentsAlwaysLeavesOneWholeRecord
    WriteTextFileAtomicTest.InjectedFaultsAreReportedAndKeepTheOldFileWhole
    SaveSystemTest.ASaverKilledAtRandomMomentsAlwaysLeavesAWholeRecordItSaved
    SaveSystemTest.InjectedFaultsAreLoggedWithTheSavePrefixAndKeepTheOldFileWhole
    SaveSystemTest.ATransientErrorOnOpeningAnAbsentFileDoesNotBlockItsSaves
    DataDirectoryLockTest.DeletingTheLockFileDoesNotLetASecondGameIn
    # Linux's file system, locale and folders
    ReadTextFileTest.ReadsRegularFilesUpToTheLimitOnly
    FileOperationsTest.ARemovedFileIsNamedWithItsControlsAndBadBytesEscaped
    CreateDataDirectoryTest.APathThatCannotBeAFolderSaysWhy
    ResolveAppDataDirectoryTest.CommandLineThenEnvironmentThenPreferencePath
    DeviceLocaleTest.OnlyDatesTakeOnTheEnvironmentsLocale
    # files dated through std::filesystem, which libc++ 13 cannot do on 32-bit WebAssembly
    SettledFileWatcherTest.AChangeIsToldAtTheFirstLookThatFindsNothingNew
    SettledFileWatcherTest.ASaveOfSeveralFilesIsOneChangeWithEachFileOnceByKind
    # the content tool's picture messages are the desktop image library's own words
    MediaCheckTest.NamesEveryFileTheGameCannotUseAndWhatToDo
    # runs Graphviz and librsvg's rsvg-convert
    StoryMapRender.TwoHundredConversationsRenderShortEnoughWithEveryNameReadable)
  set_tests_properties(${name} PROPERTIES LABELS native)
endforeach()
