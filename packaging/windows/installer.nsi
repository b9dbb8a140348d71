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

; WaitUntilClosed: while the program in $INSTDIR runs, asks for it to be closed;
; $R0 is 1 when it still runs (the user cancelled, or nobody can be asked).
; Windows lets nobody open a program's file for writing while it runs.
!macro WaitUntilClosed un
Function ${un}WaitUntilClosed
    StrCpy $R0 0
    ${IfNot} ${FileExists} "$INSTDIR\${PROGRAM}"
        Return
    ${EndIf}
    ${Do}
        ClearErrors
        FileOpen $R1 "$INSTDIR\${PROGRAM}" a
        ${IfNot} ${Errors}
            FileClose $R1
            Return
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "${PRODUCT} is running. Please close it, then choose Retry." \
            /SD IDCANCEL IDRETRY retry
        StrCpy $R0 1
        Return
        retry:
    ${Loop}
FunctionEnd
!macroend
!insertmacro WaitUntilClosed ""
!insertmacro WaitUntilClosed "un."

; ClosedOrFail: ends the install or uninstall, with nothing changed, while the program runs.
!macro ClosedOrFail un
    Call ${un}WaitUntilClosed
    ${If} $R0 = 1
        SetErrorLevel 2
        Abort "${PRODUCT} is running: nothing was changed."
    ${EndIf}
!macroend

; The folder chosen, before anything is written to it.
Function LeaveDirectory
    Call WaitUntilClosed
    ${If} $R0 = 1
        Abort
    ${EndIf}
FunctionEnd

Section
    !insertmacro ClosedOrFail ""
    ; The folder that holds the program's, %LOCALAPPDATA%\Programs by default,
    ; goes with the program too if this install made it.
    ${GetParent} "$INSTDIR" $0
    ${IfNot} ${FileExists} "$0\*.*"
        WriteRegDWORD HKCU "${UNINSTALL_KEY}" "MadeParentFolder" 1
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
SectionEnd

; Only the files this installer put there: a folder the user chose, or added
; files to, keeps everything else.
Section "Uninstall"
    !insertmacro ClosedOrFail "un."
    Delete "${SHORTCUT}"
    !insertmacro UninstallFiles
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "MadeParentFolder"
    ${If} $0 = 1
        ${GetParent} "$INSTDIR" $0
        RMDir "$0"
    ${EndIf}
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
