; SPDX-License-Identifier: MIT
; The Windows installer: a per-user install that needs no administrator, with a
; Start-menu shortcut and an uninstaller in the user's "Apps" list that removes
; exactly the files it installed. Built by the windows-installer target, which
; defines VERSION, VERSION_QUAD, PUBLISHER, COPYRIGHT, FILES (the laid-out
; folder's file lists, from installer-files.cmake), ICON and OUTFILE.
; Neither replaces nor removes anything while the installed program runs: a
; silent one then ends with status 2, a shown one asks for the program to be closed.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user

!define PRODUCT "Dornavey Animation"
!define PROGRAM "dornavey-animation.exe"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!include "${FILES}"

Name "${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; A second install goes where the first one went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "${COPYRIGHT}"

!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE LeaveDirectory
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; WaitUntilClosed (the folder on the stack): while the program in that folder
; runs, asks for it to be closed; $R0 is 1 when it still runs (the user
; cancelled, or nobody can be asked). Windows lets nobody open a program's file
; for writing while it runs.
!macro WaitUntilClosed un
Function ${un}WaitUntilClosed
    Exch $R2
    Push $R1
    StrCpy $R0 0
    ${If} ${FileExists} "$R2\${PROGRAM}"
        ${Do}
            ClearErrors
            FileOpen $R1 "$R2\${PROGRAM}" a
            ${IfNot} ${Errors}
                FileClose $R1
                ${ExitDo}
            ${EndIf}
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
                "${PRODUCT} is running. Please close it, then choose Retry." \
                /SD IDCANCEL IDRETRY retry
            StrCpy $R0 1
            ${ExitDo}
            retry:
        ${Loop}
    ${EndIf}
    Pop $R1
    Pop $R2
FunctionEnd
!macroend
!insertmacro WaitUntilClosed ""
!insertmacro WaitUntilClosed "un."

; ClosedOrFail un folder: ends the install or uninstall, with nothing changed,
; while the program in the folder runs.
!macro ClosedOrFail un folder
    Push "${folder}"
    Call ${un}WaitUntilClosed
    ${If} $R0 = 1
        SetErrorLevel 2
        Abort "${PRODUCT} is running: nothing was changed."
    ${EndIf}
!macroend

; SameFolder: $R0 is 1 when the two folders (or files) on the stack are one;
; Windows' names are the same in any case.
!macro SameFolder un
Function ${un}SameFolder
    Exch $R1
    Exch
    Exch $R2
    StrCpy $R0 0
    ${If} $R1 != ""
    ${AndIf} $R2 != ""
        GetFullPathName $R1 "$R1"
        GetFullPathName $R2 "$R2"
        ${If} $R1 != ""
        ${AndIf} $R1 == $R2
            StrCpy $R0 1
        ${EndIf}
    ${EndIf}
    Pop $R2
    Pop $R1
FunctionEnd
!macroend
!insertmacro SameFolder ""
!insertmacro SameFolder "un."

; OwnsEntry: $R0 is 1 when the Apps entry names $INSTDIR as its program's folder.
!macro OwnsEntry un
Function ${un}OwnsEntry
    Push $0
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    Push $0
    Push $INSTDIR
    Call ${un}SameFolder
    Pop $0
FunctionEnd
!macroend
!insertmacro OwnsEntry ""
!insertmacro OwnsEntry "un."

; RemoveFolder: removes the folder in $R1 once it is empty, with the $R2 folders
; above it that its install made, each once it is empty.
!macro RemoveFolder un
Function ${un}RemoveFolder
    RMDir "$R1"
    ${DoWhile} $R2 > 0
        ${GetParent} "$R1" $R1
        RMDir "$R1"
        IntOp $R2 $R2 - 1
    ${Loop}
FunctionEnd
!macroend
!insertmacro RemoveFolder ""
!insertmacro RemoveFolder "un."

; The folder chosen, before anything is written to it or removed: the program
; there, and the copy the Apps entry names elsewhere, which goes first.
Function LeaveDirectory
    Push $INSTDIR
    Call WaitUntilClosed
    ${If} $R0 = 1
        Abort
    ${EndIf}
    ReadRegStr $R3 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R3 != ""
        Push $R3
        Call WaitUntilClosed
        ${If} $R0 = 1
            Abort
        ${EndIf}
    ${EndIf}
FunctionEnd

; RemoveOtherCopy: one program in the Apps list, one shortcut: the copy that the
; entry names in another folder is uninstalled before this one goes in, by its
; own uninstaller, which knows its own files. Run in place (_?=), it cannot
; remove itself or its folder, so that is done here, with the folders above
; that its install made.
Function RemoveOtherCopy
    Call OwnsEntry
    ReadRegStr $R1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R0 = 1
    ${OrIf} $R1 == ""
    ${OrIfNot} ${FileExists} "$R1\${UNINSTALLER}"
        Return
    ${EndIf}
    !insertmacro ClosedOrFail "" "$R1"
    ReadRegDWORD $R2 HKCU "${UNINSTALL_KEY}" "MadeParentFolder"
    ClearErrors
    ExecWait '"$R1\${UNINSTALLER}" /S _?=$R1' $R0
    ${If} ${Errors}
    ${OrIf} $R0 <> 0
        SetErrorLevel 2
        Abort "The copy of ${PRODUCT} in $R1 could not be uninstalled: nothing was changed."
    ${EndIf}
    Delete "$R1\${UNINSTALLER}"
    Call RemoveFolder
FunctionEnd

Section
    !insertmacro ClosedOrFail "" "$INSTDIR"
    Call RemoveOtherCopy
    ; The folders above the program's that this install makes,
    ; %LOCALAPPDATA%\Programs by default, go with the program too. Installed
    ; again in place, it keeps those that the first install made.
    StrCpy $1 0
    StrCpy $0 "$INSTDIR"
    ${Do}
        ${GetParent} "$0" $0
        ${If} $0 == ""
        ${OrIf} ${FileExists} "$0\*.*"
            ${ExitDo}
        ${EndIf}
        IntOp $1 $1 + 1
    ${Loop}
    Call OwnsEntry
    ${If} $R0 = 1
        ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "MadeParentFolder"
        ${If} $0 > $1
            StrCpy $1 $0
        ${EndIf}
    ${EndIf}
    !insertmacro InstallFiles
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    ; The shortcut starts the program in its own folder.
    SetOutPath "$INSTDIR"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\${PROGRAM}$\",0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\${UNINSTALLER}$\""
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\${UNINSTALLER}$\" /S"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${INSTALLED_KB}
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "MadeParentFolder" $1
SectionEnd

; un.OwnsShortcut: $R0 is 1 when the Start-menu shortcut starts this copy's
; program. Its target is read as Windows resolves it, from its item list,
; which holds the folders' whole names.
Function un.OwnsShortcut
    Push $0
    Push $1
    Push $2
    Push $3
    StrCpy $3 ""
    ; CLSID_ShellLink, IID_IShellLinkW, IID_IPersistFile.
    System::Call "ole32::CoCreateInstance(g '{00021401-0000-0000-C000-000000000046}', p 0, i 1, g '{000214F9-0000-0000-C000-000000000046}', *p .r1) i .r0"
    ${If} $0 = 0
        System::Call "$1->0(g '{0000010b-0000-0000-C000-000000000046}', *p .r2) i .r0"
        ${If} $0 = 0
            System::Call "$2->5(w '${SHORTCUT}', i 0) i .r0"
            ${If} $0 = 0
                System::Call "$1->4(*p .r0)"
                System::Call "shell32::SHGetPathFromIDListW(p r0, w .r3)"
                System::Call "ole32::CoTaskMemFree(p r0)"
            ${EndIf}
            System::Call "$2->2()"
        ${EndIf}
        System::Call "$1->2()"
    ${EndIf}
    Push $3
    Push "$INSTDIR\${PROGRAM}"
    Call un.SameFolder
    Pop $3
    Pop $2
    Pop $1
    Pop $0
FunctionEnd

; Only the files this installer put there: a folder the user chose, or added
; files to, keeps everything else; and the Apps entry and the shortcut only
; when they are this copy's, not those of a later install elsewhere.
Section "Uninstall"
    !insertmacro ClosedOrFail "un." "$INSTDIR"
    Call un.OwnsShortcut
    ${If} $R0 = 1
        Delete "${SHORTCUT}"
    ${EndIf}
    !insertmacro UninstallFiles
    Delete "$INSTDIR\${UNINSTALLER}"
    StrCpy $R1 "$INSTDIR"
    StrCpy $R2 0
    Call un.OwnsEntry
    ${If} $R0 = 1
        ReadRegDWORD $R2 HKCU "${UNINSTALL_KEY}" "MadeParentFolder"
    ${EndIf}
    Call un.RemoveFolder
    ${If} $R0 = 1
        DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${EndIf}
SectionEnd
