; Gives the Start-menu shortcut the program's AppUserModelID, the one the
; program gives itself: Windows then groups its windows under the shortcut's
; taskbar button, pinned or not. Through the shell link's property store
; (IShellLinkW, IPersistFile, IPropertyStore: PKEY_AppUserModel_ID).
; $0 the shortcut's path; leaves nothing on the stack.
!macro QuarzelSetAppUserModelId LINK ID
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  StrCpy $0 "${LINK}"
  ; CLSID_ShellLink, CLSCTX_INPROC_SERVER, IID_IShellLinkW
  System::Call 'ole32::CoCreateInstance(g "{00021401-0000-0000-C000-000000000046}", p 0, i 1, g "{000214F9-0000-0000-C000-000000000046}", *p .r1) i .r5'
  ${If} $5 == 0
    ; IShellLinkW::QueryInterface(IID_IPersistFile); IPersistFile::Load(path, STGM_READWRITE)
    System::Call '$1->0(g "{0000010b-0000-0000-C000-000000000046}", *p .r2) i .r5'
    System::Call '$2->5(w r0, i 2) i .r5'
    ; QueryInterface(IID_IPropertyStore)
    System::Call '$1->0(g "{886D8EEB-8CF2-4446-8D02-CDBA1DBDCF99}", *p .r3) i .r5'
    ${If} $5 == 0
      ; PROPERTYKEY {9F4C2855-9F79-4B39-A8D0-E1D42DE1D5F3}, 5 and a PROPVARIANT of VT_LPWSTR (31)
      System::Call '*(g "{9F4C2855-9F79-4B39-A8D0-E1D42DE1D5F3}", i 5) p .r4'
      System::Call '*(&i2 31, &i2 0, &i2 0, &i2 0, w "${ID}", p 0) p .r0'
      System::Call '$3->6(p r4, p r0) i .r5'   ; SetValue
      System::Call '$3->7() i .r5'             ; Commit
      System::Free $4
      System::Free $0
      System::Call '$3->2()'                   ; Release
      System::Call '$2->6(p 0, i 1) i .r5'     ; IPersistFile::Save(NULL, TRUE)
    ${EndIf}
    System::Call '$2->2()'
    System::Call '$1->2()'
  ${EndIf}
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
!macroend
