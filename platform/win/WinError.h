#pragma once

// Error values of the platform layers, in one place: every layer that reports a Win32 error number
// or a generic HRESULT takes it from here, so that no two headers define one name. The numbers
// are those the original platform uses, so that code which logs or compares them keeps its
// meaning. The window and kernel calls of this folder record their failure in the calling
// thread's last-error value; the calls of platform/ipc and platform/registry return one of these
// values directly (ERROR_SUCCESS when they succeed). Values of one interface only (the device's
// D3DERR_*) stay with that interface.

#include "platform/win/WinApi.h"
#include "platform/win/WinTypes.h"

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;         //< no mailslot, pipe or program of that name
constexpr DWORD ERROR_ACCESS_DENIED = 5;          //< peer of another user; unsafe runtime folder
constexpr DWORD ERROR_INVALID_HANDLE = 6;         //< unknown or closed kernel handle
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_OUTOFMEMORY = 14;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;     //< bad argument; message larger than allowed
constexpr DWORD ERROR_BROKEN_PIPE = 109;          //< the other end of a pipe was closed
constexpr DWORD ERROR_SEM_TIMEOUT = 121;          //< a mailslot read found no message in time
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;  //< the next mailslot message does not fit
constexpr DWORD ERROR_INVALID_NAME = 123;         //< a name that cannot become a socket path
constexpr DWORD ERROR_ALREADY_EXISTS = 183;       //< a slot, pipe or instance of that name runs
constexpr DWORD ERROR_BAD_PIPE = 230;             //< pipe operation in the wrong state
constexpr DWORD ERROR_PIPE_BUSY = 231;            //< the pipe's one instance is taken
constexpr DWORD ERROR_NO_DATA = 232;              //< non-blocking pipe read found nothing
constexpr DWORD ERROR_PIPE_NOT_CONNECTED = 233;   //< no client on the server end
constexpr DWORD ERROR_MORE_DATA = 234;            //< message or value longer than the buffer
constexpr DWORD ERROR_NO_MORE_ITEMS = 259;        //< a registry enumeration ran past the end
constexpr DWORD ERROR_PIPE_CONNECTED = 535;       //< not an error: a client is connected already
constexpr DWORD ERROR_PIPE_LISTENING = 536;       //< non-blocking connect: no client yet
constexpr DWORD ERROR_OPERATION_ABORTED = 995;    //< a blocking wait ended by Close
constexpr DWORD ERROR_BADDB = 1009;               //< a damaged hive (reads fail until a change replaces it)
constexpr DWORD ERROR_CANTREAD = 1012;            //< a hive file could not be read
constexpr DWORD ERROR_CANTWRITE = 1013;           //< a hive file could not be written
constexpr DWORD ERROR_KEY_DELETED = 1018;         //< the key was deleted while its handle was open
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD ERROR_TIMEOUT = 1460;
constexpr DWORD ERROR_NOT_SUPPORTED = 50;
constexpr DWORD ERROR_GEN_FAILURE = 31;           //< a system call failed for another reason

/** Results of the COM-shaped calls (the device, the XML DOM, GUIDs): negative means failure. */
using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

/** The calling thread's last-error value, as set by the calls of this layer. */
WQ_WIN_API DWORD GetLastError();
WQ_WIN_API void SetLastError(DWORD error);
