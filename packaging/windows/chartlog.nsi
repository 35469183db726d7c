; The Windows installer (tools/package-windows.sh builds it with NSIS):
; chartlog.exe into Program Files, a Start-menu entry "Dudaziz AR", the view
; files (.HSV) opening in the program, an entry under "Apps" with the
; uninstaller; the uninstaller takes all of it away again. Defines from the
; command line: VERSION, EXE (the program), ICON, OUTFILE.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define PRODUCT "Dudaziz AR"
!define PROGID "Chartlog.View"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Chartlog"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTKEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\chartlog.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "merovantix"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "merovantix"

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Programm"
  SetOutPath "$INSTDIR"
  File "/oname=chartlog.exe" "${EXE}"
  SetOutPath "$INSTDIR\help"
  File "/oname=hilfe.html" "${HELP}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\chartlog.exe" "" "$INSTDIR\chartlog.exe" 0

  ; A double click on a view opens it in the program.
  WriteRegStr HKLM "Software\Classes\.HSV" "" "${PROGID}"
  WriteRegStr HKLM "Software\Classes\${PROGID}" "" "${PRODUCT} Ansicht"
  WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\chartlog.exe,0"
  WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\chartlog.exe" "%1"'

  WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTKEY}" "Publisher" "merovantix"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\chartlog.exe,0"
  WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoRepair" 1
  ; Explorer shows the new file type at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\chartlog.exe"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$INSTDIR\help\hilfe.html"
  RMDir "$INSTDIR\help"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"

  ; The file type only while it is still ours.
  ReadRegStr $0 HKLM "Software\Classes\.HSV" ""
  StrCmp $0 "${PROGID}" 0 +2
    DeleteRegKey HKLM "Software\Classes\.HSV"
  DeleteRegKey HKLM "Software\Classes\${PROGID}"
  DeleteRegKey HKLM "${UNINSTKEY}"
  ; The settings of the user who uninstalls; the views and history files
  ; are the user's documents and stay.
  DeleteRegKey HKCU "Software\merovantix\Chartlog"
  DeleteRegKey /ifempty HKCU "Software\merovantix"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
