; The Windows installer: puts the VST3 bundle where every host looks, registers an uninstaller under
; Add/Remove Programs and leaves the user's presets and settings alone when it removes the product.
;
; makensis -DVERSION=1.1.1 -DBUNDLE=<path of "Tal Equalizer.vst3"> -DOUTFILE=<path of the .exe> installer.nsi
; (scripts/package.sh passes these; the version comes from the project's one version.)

!ifndef VERSION
    !error "-DVERSION=... is missing"
!endif
!ifndef BUNDLE
    !error "-DBUNDLE=... is missing"
!endif
!ifndef OUTFILE
    !error "-DOUTFILE=... is missing"
!endif

!define PRODUCT "Tal Equalizer"
!define PUBLISHER "Wrenfield Audio"
!define WEBSITE "https://www.wrenfield-audio.com"
!define BUNDLE_DIR "$COMMONFILES64\VST3\${PRODUCT}.vst3"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Unicode true
; A 64-bit installer for a 64-bit plug-in: it reaches the 64-bit Common Files folder and registry
; view directly, and a 32-bit Windows refuses to start it at all, with its own message that the
; program cannot run on this PC.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PUBLISHER}\${PRODUCT}"
BrandingText "${PUBLISHER}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PUBLISHER}"

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_NOAUTOCLOSE
!define MUI_WELCOMEPAGE_TEXT "This installs ${PRODUCT} ${VERSION}, a VST3 equalizer by ${PUBLISHER}, into the VST3 folder that every host searches:$\r$\n$\r$\n${BUNDLE_DIR}$\r$\n$\r$\nAn earlier version there is replaced. Your presets and settings are kept."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; A system-wide VST3 folder and the machine's uninstall list need administrator rights; without
; them every write below would fail one by one.
!macro RequireAdministrator
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "admin"
        MessageBox MB_ICONSTOP|MB_OK "${PRODUCT} is installed for all users of this computer, which needs administrator rights. Run the setup again as an administrator." /SD IDOK
        SetErrorLevel 740
        Quit
    ${EndIf}
!macroend

Function .onInit
    !insertmacro RequireAdministrator
    SetRegView 64
FunctionEnd

Section "Install"
    ; Replace the whole bundle, so that files an earlier version had and this one dropped do not stay.
    RMDir /r "${BUNDLE_DIR}"
    ClearErrors
    SetOutPath "${BUNDLE_DIR}"
    File /r "${BUNDLE}/*"
    ${If} ${Errors}
        Abort "Could not write ${BUNDLE_DIR}."
    ${EndIf}

    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    ${GetSize} "${BUNDLE_DIR}" "/S=0K" $0 $1 $2
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${WEBSITE}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "${BUNDLE_DIR}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
    !insertmacro RequireAdministrator
    SetRegView 64
FunctionEnd

; Presets and settings live under the user's roaming application-data folder and are the user's:
; nothing here touches them.
Section "Uninstall"
    RMDir /r "${BUNDLE_DIR}"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    RMDir "$INSTDIR\.."
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
