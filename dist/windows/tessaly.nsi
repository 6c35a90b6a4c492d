; The Windows installer: installs Tessaly for the current user, with no administrator rights,
; into %LOCALAPPDATA%\Programs\Tessaly, with a Start menu entry and an uninstaller. "Open with"
; for .xml files is offered as a component the user may choose; it never takes the default
; program of .xml files.
;
; The folder of the program can be put on the user's PATH (a component, off unless chosen; in a
; silent install with /ADDTOPATH), so that `tessaly convert` works in any console; the uninstaller
; takes it off again.
;
; makensis -DVERSION=1.0 -DSTAGE=<folder of the portable zip's files> -DICON=<tessaly.ico>
;          -DOUTFILE=<setup.exe>
; A 64-bit installer, like the program: it runs wherever tessaly.exe does.
Target amd64-unicode
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "StrFunc.nsh"
!include "WinMessages.nsh"
${Using:StrFunc} UnStrRep

!define APP "Tessaly"
!define EXE "tessaly.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessaly"
!define OPEN_WITH_KEY "Software\Classes\Applications\${EXE}"
!define ENVIRONMENT_KEY "Environment"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${APP}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
SetCompressor /SOLID lzma

; The program's own icon for the installer, the uninstaller and their windows.
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\licenses\Tessaly.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The installer speaks the user's language as the program does: Japanese on a Japanese Windows,
; English (the first, and so the default) elsewhere.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"
LangString OpenWithSection ${LANG_ENGLISH} "Add to $\"Open with$\" (.xml)"
LangString OpenWithSection ${LANG_JAPANESE} "「プログラムから開く」に追加（.xml）"
LangString PathSection ${LANG_ENGLISH} "Add to PATH for the command line"
LangString PathSection ${LANG_JAPANESE} "コマンドラインで使えるように PATH に追加"

Section "Tessaly" SecProgram
  SectionIn RO
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\${EXE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Tessaly maintainers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; "Apps & features" shows the size in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Off unless chosen: the program's folder at the end of the user's PATH, once.
Section /o "$(PathSection)" SecPath
  ReadRegStr $0 HKCU "${ENVIRONMENT_KEY}" "Path"
  ${If} $0 == ""
    WriteRegExpandStr HKCU "${ENVIRONMENT_KEY}" "Path" "$INSTDIR"
  ${ElseIf} "$0" != "$INSTDIR"
    WriteRegExpandStr HKCU "${ENVIRONMENT_KEY}" "Path" "$0;$INSTDIR"
  ${EndIf}
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "AddedToPath" 1
  ; Programs started afterwards (Explorer among them) read the new PATH.
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=500
SectionEnd

Function .onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/ADDTOPATH" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${SecPath} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

; Off unless chosen: adds Tessaly to the "Open with" list of .xml files.
Section /o "$(OpenWithSection)" SecOpenWith
  WriteRegStr HKCU "${OPEN_WITH_KEY}\shell\open\command" "" '"$INSTDIR\${EXE}" "%1"'
  WriteRegStr HKCU "${OPEN_WITH_KEY}\SupportedTypes" ".xml" ""
  WriteRegStr HKCU "Software\Classes\.xml\OpenWithList\${EXE}" "" ""
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  ; The folder is taken off PATH only if the installer put it there, wherever it now stands.
  ReadRegDWORD $1 HKCU "${UNINSTALL_KEY}" "AddedToPath"
  ${If} $1 == 1
    ReadRegStr $0 HKCU "${ENVIRONMENT_KEY}" "Path"
    ${UnStrRep} $0 ";$0;" ";$INSTDIR;" ";"
    ; Without the separators added for the search.
    StrCpy $0 "$0" "" 1
    StrCpy $0 "$0" -1
    ${If} $0 == ""
      DeleteRegValue HKCU "${ENVIRONMENT_KEY}" "Path"
    ${Else}
      WriteRegExpandStr HKCU "${ENVIRONMENT_KEY}" "Path" "$0"
    ${EndIf}
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=500
  ${EndIf}
  Delete "$SMPROGRAMS\${APP}.lnk"
  DeleteRegKey HKCU "${OPEN_WITH_KEY}"
  DeleteRegKey HKCU "Software\Classes\.xml\OpenWithList\${EXE}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Only what the installer put there: the installed files are listed in uninstall.txt.
  !include "${STAGE_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
