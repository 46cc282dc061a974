; The running mark of a folder, as the program makes it for the folder it
; runs from (runningMarkName in platform/core/SystemFiles_win.cpp): the
; folder's full path in its long form, without a closing backslash,
; upper-cased in the invariant locale, its UTF-16 hashed with SHA-256; the
; name is "Quarzel.Running." and the first 16 bytes of the hash in hex.
; Takes the folder from the stack, leaves the name there.
!macro QuarzelRunningMark UN
Function ${UN}QuarzelRunningMark
  Exch $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  System::Call 'kernel32::GetFullPathNameW(w r0, i ${NSIS_MAX_STRLEN}, w .r1, p 0) i .r2'
  ${If} $2 = 0
    StrCpy $1 $0
  ${EndIf}
  System::Call 'kernel32::GetLongPathNameW(w r1, w .r2, i ${NSIS_MAX_STRLEN}) i .r3'
  ${If} $3 <> 0
    StrCpy $1 $2
  ${EndIf}
  ${Do}
    StrLen $2 $1
    StrCpy $3 $1 1 -1
    ${If} $2 <= 3
    ${OrIf} $3 != "\"
      ${Break}
    ${EndIf}
    StrCpy $1 $1 -1
  ${Loop}
  ; LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE
  System::Call 'kernel32::LCMapStringEx(w "", i 0x200, w r1, i -1, w .r2, i ${NSIS_MAX_STRLEN}, p 0, p 0, p 0) i .r3'
  ${If} $3 <> 0
    StrCpy $1 $2
  ${EndIf}
  StrLen $2 $1
  IntOp $2 $2 * 2
  ; PROV_RSA_AES, CRYPT_VERIFYCONTEXT; CALG_SHA_256; HP_HASHVAL
  System::Call 'advapi32::CryptAcquireContextW(*p .r3, p 0, p 0, i 24, i 0xF0000000) i .r5'
  System::Call 'advapi32::CryptCreateHash(p r3, i 0x800c, p 0, i 0, *p .r4) i .r5'
  System::Call 'advapi32::CryptHashData(p r4, w r1, i r2, i 0) i .r5'
  System::Alloc 32
  Pop $2
  System::Call 'advapi32::CryptGetHashParam(p r4, i 2, p r2, *i 32, i 0) i .r5'
  System::Call 'advapi32::CryptDestroyHash(p r4)'
  System::Call 'advapi32::CryptReleaseContext(p r3, i 0)'
  StrCpy $0 "Quarzel.Running."
  StrCpy $3 $2
  ${For} $4 1 16
    System::Call '*$3(&i1 .r1)'
    IntOp $1 $1 & 0xff
    IntFmt $1 "%02x" $1
    StrCpy $0 "$0$1"
    IntPtrOp $3 $3 + 1
  ${Next}
  System::Free $2
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd
!macroend
