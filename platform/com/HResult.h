/*
 * Status codes are kept as a signed 32-bit integer so that a failure, whose top bit is set, reads
 * as negative. The constants are written as unsigned hexadecimal and converted through hresult,
 * and SUCCEEDED and FAILED test only the sign.
 */
#pragma once
// Status codes of component calls: 0 is success, a set top bit is a failure.

#include <cstdint>

using HRESULT = std::int32_t;

// The unsigned literal is converted modulo 2^32, which C++20 defines, so a code such as
// 0x80004005u becomes a negative value.
constexpr HRESULT hresult(std::uint32_t code) { return static_cast<HRESULT>(code); }

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_UNEXPECTED = hresult(0x8000FFFFu);
inline constexpr HRESULT E_NOTIMPL = hresult(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = hresult(0x80004002u);
inline constexpr HRESULT E_POINTER = hresult(0x80004003u);
inline constexpr HRESULT E_FAIL = hresult(0x80004005u);
inline constexpr HRESULT E_OUTOFMEMORY = hresult(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = hresult(0x80070057u);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = hresult(0x80040110u);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = hresult(0x80040111u);
inline constexpr HRESULT REGDB_E_WRITEREGDB = hresult(0x80040151u);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = hresult(0x80040154u);
inline constexpr HRESULT CO_E_CLASSSTRING = hresult(0x800401F3u);
inline constexpr HRESULT CO_E_DLLNOTFOUND = hresult(0x800401F8u);
inline constexpr HRESULT CO_E_ERRORINDLL = hresult(0x800401F9u);
inline constexpr HRESULT SELFREG_E_CLASS = hresult(0x80040201u);
inline constexpr HRESULT STG_E_LOCKVIOLATION = hresult(0x80030021u);

// S_FALSE (1) counts as success too, so a caller that must tell it from S_OK compares against the
// constant.
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }
