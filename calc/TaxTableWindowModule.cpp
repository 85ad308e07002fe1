// The window module of the tax calculator: its tax table window.

#include "TfrmTabelaPodatkowa.h"

extern "C" __attribute__((visibility("default"))) quarn::calc::TaxTableWindow* quarnWindowModule()
{
    return new quarn::calc::TfrmTabelaPodatkowa();
}
