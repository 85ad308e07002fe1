#pragma once
// Every class identifier and type library identifier of the system, in one place.

#include "platform/com/Guid.h"

// Tax form server "zefo_2000": one class per declaration type and the help viewer.
inline constexpr CLSID CLSID_Pit36_2000 = makeGuid("{5DEB70CD-EBDA-405E-8F7C-7963435B9E12}");
inline constexpr CLSID CLSID_Pit37_2000 = makeGuid("{DB1FCCA0-328A-40A2-8DD9-20AF9672F641}");
inline constexpr CLSID CLSID_Pit40_2000 = makeGuid("{36C9480E-FC8E-4D2A-973C-2C5D97C22A4E}");
inline constexpr CLSID CLSID_Pit28_2000 = makeGuid("{A27A1D54-B5D0-4D11-91D0-367861630AE1}");
inline constexpr CLSID CLSID_Pit28A_2000 = makeGuid("{9AA6AAE6-B8DC-47EB-B563-95FC57A7F948}");
inline constexpr CLSID CLSID_Pit28B_2000 = makeGuid("{5C1470C5-F7D7-4605-95D3-E8EE2488BDE2}");
inline constexpr CLSID CLSID_Pit16A_2000 = makeGuid("{6A1CCA28-48A6-4101-B2FB-A5BF42CD1079}");
inline constexpr CLSID CLSID_PitD_2000 = makeGuid("{01E1749B-B457-4E6B-A77B-818C88E8463F}");
inline constexpr CLSID CLSID_PitO_2000 = makeGuid("{767B3EE5-CF0D-11D4-9ED7-8D1CD9E42A70}");
inline constexpr CLSID CLSID_PitM_2000 = makeGuid("{D5547806-F9D8-4E04-A892-1FC2B69F8067}");
inline constexpr CLSID CLSID_PitC_2000 = makeGuid("{9EF056EC-937F-4F1D-A980-91A80788595C}");
inline constexpr CLSID CLSID_QuarnHelpViewer = makeGuid("{05E345B7-E19E-4D4E-A3B3-781AC5BAF16B}");
inline constexpr GUID LIBID_zefo_2000 = makeGuid("{767B3EE6-CF0D-11D4-9ED7-8D1CD9E42A70}");

// Tax calculator "quarn_obliczenia".
inline constexpr CLSID CLSID_PodatekDochodowy = makeGuid("{66F6E6BF-3016-4356-A2B6-62486341054F}");
inline constexpr GUID LIBID_quarn_obliczenia = makeGuid("{3D22C443-2C3E-4EB6-B244-E5EFC0744793}");

// Print manager "quarnprintmanager".
inline constexpr CLSID CLSID_QuarnPrintManager = makeGuid("{42AFFDA4-CF6A-11D4-9ED7-C2EFFE772973}");
inline constexpr GUID LIBID_quarnprintmanager = makeGuid("{42AFFDA1-CF6A-11D4-9ED7-C2EFFE772973}");

// Importer "movax_2000_com".
inline constexpr CLSID CLSID_MOVAX_2000 = makeGuid("{1CA0DFD1-6CCF-4A64-A9D7-7FA4185F3729}");
inline constexpr GUID LIBID_movax_2000_com = makeGuid("{713A3E33-922E-4DAF-8F85-07C797E88B1F}");

// Forms database "formsdb" (the store of filled forms).
inline constexpr CLSID CLSID_FormsDatabase = makeGuid("{C73FC9A8-231A-4966-873F-37B13AB9A467}");
inline constexpr GUID LIBID_formsdb = makeGuid("{5F0B6D1E-2C47-4A8E-9B13-7D2E4C6A8F01}");
