// Every declaration without what its window adds: what the component library serves
// when no window is wanted.

#include "Declarations.h"

#include "forms/declarations/pit16a/Pit16A.h"
#include "forms/declarations/pit28/Pit28.h"
#include "forms/declarations/pit28a/Pit28A.h"
#include "forms/declarations/pit28b/Pit28B.h"
#include "forms/declarations/pit36/Pit36.h"
#include "forms/declarations/pit37/Pit37.h"
#include "forms/declarations/pit40/Pit40.h"
#include "forms/declarations/pitc/PitC.h"
#include "forms/declarations/pitd/PitD.h"
#include "forms/declarations/pitm/PitM.h"
#include "forms/declarations/pito/PitO.h"

namespace quarn::forms {

// Each factory returns a new declaration owned by the caller, built from the declaration class
// alone, without the commands, keys and clicks its window adds.
std::unique_ptr<Declaration> makePit37Data()
{
    return std::make_unique<Pit37>();
}

std::unique_ptr<Declaration> makePit16AData()
{
    return std::make_unique<Pit16A>();
}

std::unique_ptr<Declaration> makePitDData()
{
    return std::make_unique<PitD>();
}

std::unique_ptr<Declaration> makePitOData()
{
    return std::make_unique<PitO>();
}

// These factories keep no state, so each call gives an independent declaration.
std::unique_ptr<Declaration> makePitMData()
{
    return std::make_unique<PitM>();
}

std::unique_ptr<Declaration> makePitCData()
{
    return std::make_unique<PitC>();
}

std::unique_ptr<Declaration> makePit40Data()
{
    return std::make_unique<Pit40>();
}

std::unique_ptr<Declaration> makePit36Data()
{
    return std::make_unique<Pit36>();
}

// The three PIT-28 variants have separate classes and separate factories.
std::unique_ptr<Declaration> makePit28Data()
{
    return std::make_unique<Pit28>();
}

std::unique_ptr<Declaration> makePit28AData()
{
    return std::make_unique<Pit28A>();
}

std::unique_ptr<Declaration> makePit28BData()
{
    // Every declaration listed in Declarations.h has its data-side factory here, in the same
    // order.
    return std::make_unique<Pit28B>();
}

} // namespace quarn::forms
