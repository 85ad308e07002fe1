#pragma once
// The factories of the declaration modules in this folder, one line per module, e.g.
//
//   std::unique_ptr<Declaration> makePit37(); // Pit37.cpp
//
// A module's class is served once its factory is named in its row of the class table
// (forms/FormClasses.cpp). Every .cpp file of this folder is built into zefo_2000.
// Each factory makes the declaration with what its window adds; its data side alone
// comes from make<Name>Data (DataSides.cpp), which the component library serves until
// a window is wanted.

#include "forms/model/Declaration.h"

#include <memory>

namespace quarn::forms {

std::unique_ptr<Declaration> makePit37(); // Pit37.cpp
std::unique_ptr<Declaration> makePit16A(); // TfrmPit16A.cpp
std::unique_ptr<Declaration> makePitD(); // TfrmPitD.cpp
std::unique_ptr<Declaration> makePitO(); // TfrmPitO.cpp
std::unique_ptr<Declaration> makePitM(); // TfrmPitM.cpp
std::unique_ptr<Declaration> makePitC(); // TfrmPitC.cpp
std::unique_ptr<Declaration> makePit40(); // TfrmPit40.cpp
std::unique_ptr<Declaration> makePit36(); // TfrmPit36.cpp
std::unique_ptr<Declaration> makePit28(); // TfrmPit28.cpp
std::unique_ptr<Declaration> makePit28A(); // TfrmPit28A.cpp
std::unique_ptr<Declaration> makePit28B(); // TfrmPit28B.cpp

std::unique_ptr<Declaration> makePit37Data();
std::unique_ptr<Declaration> makePit16AData();
std::unique_ptr<Declaration> makePitDData();
std::unique_ptr<Declaration> makePitOData();
std::unique_ptr<Declaration> makePitMData();
std::unique_ptr<Declaration> makePitCData();
std::unique_ptr<Declaration> makePit40Data();
std::unique_ptr<Declaration> makePit36Data();
std::unique_ptr<Declaration> makePit28Data();
std::unique_ptr<Declaration> makePit28AData();
std::unique_ptr<Declaration> makePit28BData();

} // namespace quarn::forms
